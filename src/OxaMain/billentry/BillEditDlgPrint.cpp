// CBillEditDlg: the bill on its print template. It runs on the window's thread
// after the save, with the stored bill still on the screen, and reads the
// header controls and the item grid as they stand.
#include "billentry/BillEditDlg.h"
#include "billentry/BillJsonReads.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "billentry/BillPrintRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

#include <exception>
#include <optional>

using billlines::Fmt;

using billjson::AsInt;
using billjson::AsReal;
using billjson::AsText;

namespace {

// Reads the number at the start of the text. Blank text, or text that starts with no number, gives
// 0, so an empty paid field counts as nothing paid.
double Value(const CString& strText)
{
    return wcstod(strText.GetString(), nullptr);
}

void Put(PrintVariableMap& vars, const CString& strRow, const char16_t* pszName, const CString& strValue,
         const CString& strType)
{
    CMVGetJsonData::SetPrintVariable(strRow, pszName, strValue, strType, vars);
}

// Variables of the bill as a whole are filed under row "-1". PutLineVariables files its own under
// "1", "2" and so on, so names used in both places, such as DiscountAmount, do not overwrite each
// other.
void PutBill(PrintVariableMap& vars, const char16_t* pszName, const CString& strValue,
             const CString& strType = billprint::kVarchar)
{
    Put(vars, u"-1", pszName, strValue, strType);
}

// The mask goes out as varchar even for variables that otherwise carry a money or price type,
// because it is not an amount to be formatted.
void PutMasked(PrintVariableMap& vars, const CString& strRow, const char16_t* pszName)
{
    Put(vars, strRow, pszName, billprint::kMasked, billprint::kVarchar);
}

} // namespace

// Picks title, note type and template by mode, has BuildPrintVariables collect the values and
// hands them to the modal print dialog. A bill in neither sale nor purchase mode prints nothing.
void CBillEditDlg::PrintBill(int nAction)
{
    m_strBillCode = ControlText(IDC_CODE);
    CString strTitle, strNoteType, strFile;
    if (IsSaleMode()) {
        strTitle = u"销售单打印";
        strNoteType = u"销售单";
        strFile = u"SaleBill.ndf";
    } else if (IsPurchaseMode()) {
        strTitle = u"进货单打印";
        strNoteType = u"进货单";
        strFile = u"PurBill.ndf";
    } else {
        return;
    }
    PrintVariableMap vars;
    int nLines = 0;
    // Nothing opens when a read failed or when the grid has no named line; BuildPrintVariables has
    // then left nLines at 0 or returned FALSE.
    if (!BuildPrintVariables(vars, nLines) || nLines < 1)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_printVars = vars;
    dlg.m_noteFileName = strFile;
    dlg.m_noteTypeName = strNoteType;
    dlg.m_startMode = nAction;
    dlg.m_title = strTitle;
    dlg.m_entryCount = nLines;
    dlg.m_copies = 1;
    dlg.DoModal();
}

// Fills vars in dependent steps: the partner's balance is needed for the amounts, and the line
// totals for the bill totals. Returns FALSE when the shop or partner cannot be read or an
// exception is thrown. nLines comes back as the number of named lines.
BOOL CBillEditDlg::BuildPrintVariables(PrintVariableMap& vars, int& nLines)
{
    nLines = 0;
    try {
        // Without a main window the symbol setting counts as off. The types chosen here serve the
        // line variables; the bill's own amounts use kMoneyType whatever the setting.
        const bool bUseSymbol = MainDlg() != nullptr && MainDlg()->m_nIsUseSymbol != 0;
        const billprint::LineTypes types = billprint::TypesFor(bUseSymbol);
        const int M = billcells::DecimalsNow().nMoney;

        if (!PutShopVariables(vars))
            return FALSE;
        CString strCurAmount;
        bool bMember = false;
        double dYuan = 0;
        // Also yields the balance text for HisAmount and the member data for CurScore, so it has
        // to run before both.
        if (!PutPartnerVariables(vars, strCurAmount, bMember, dYuan))
            return FALSE;

        PutBill(vars, u"BillDate", ControlText(IDC_DATE));
        PutBill(vars, u"ExpressNum", ControlText(IDC_TRACKING));
        PutBill(vars, u"ExpressCom", ControlText(IDC_COURIER));
        PutBill(vars, u"BillCode", ControlText(IDC_CODE));
        PutBill(vars, u"BillType", m_strMode);
        const CString strRemark = ControlText(IDC_REMARK);
        // The prompt standing in an unused remark field is not a remark and prints as empty.
        PutBill(vars, u"Remark", strRemark == m_strRemarkPrompt ? CString() : strRemark);
        PutBill(vars, u"UserName", ControlText(IDC_SALESMAN));

        CString strGetAmount;
        if (HidesPurchasePrices()) {
            for (const char16_t* name : {u"DiscountAmount", u"OweAmount", u"GetAmount", u"HisAmount", u"HisAmountRMB"})
                PutMasked(vars, u"-1", name);
            strGetAmount = billprint::kMasked;
        } else {
            const CString strDue = ControlText(IDC_DUE);
            strGetAmount = ControlText(IDC_PAID);
            // Works on the rounded texts, so that the printed figures agree with each other. With
            // 100 due, 30 paid and a current balance of 500, OweAmount is 70 and HisAmount is 500
            // - 70 = 430, the balance without this bill.
            const CString strOwe = Fmt(Value(strDue) - Value(strGetAmount), M);
            const CString strHis = Fmt(Value(strCurAmount) - Value(strOwe), M);
            PutBill(vars, u"DiscountAmount", strDue, billprint::kMoneyType);
            PutBill(vars, u"OweAmount", strOwe, billprint::kMoneyType);
            PutBill(vars, u"GetAmount", strGetAmount, billprint::kMoneyType);
            PutBill(vars, u"HisAmount", strHis, billprint::kMoneyType);
            // Converted from the rounded text rather than from the raw difference, so both forms
            // of the amount state the same value.
            PutBill(vars, u"HisAmountRMB", m_sysBll.Double2RMB(Value(strHis)));
        }

        PutBill(vars, u"SettleAcct", AccountText());
        if (!m_strOrderCode.IsEmpty()) {
            PutBill(vars, u"SaleOrderCode", m_strOrderCode);
            PutBill(vars, u"SaleCodeRemark", u"订单编号");
        }
        CString strRate;
        strRate.Format(u"%0.2lf", Value(ControlText(IDC_RATE)));
        PutBill(vars, u"DisCountRate", strRate);
        CString strPoints;
        // A member's points are worked out with the yuan value of the level; a partner who is no
        // member passes nullopt instead of 0, which keeps the two cases apart.
        strPoints.Format(
            u"%d", billprint::EarnedPoints(Value(strGetAmount), bMember ? std::optional<double>(dYuan) : std::nullopt));
        PutBill(vars, u"CurScore", strPoints);

        double dCount = 0, dAmount = 0;
        // Adds to nLines, dCount and dAmount, which all start at 0; the totals below are valid
        // only after this call.
        PutLineVariables(vars, types.money, types.price, nLines, dCount, dAmount);

        // With hidden prices the lines add nothing to dAmount, so the mask is printed instead of a
        // misleading total of 0.
        if (HidesPurchasePrices()) {
            PutMasked(vars, u"-1", u"BillAmount");
            PutMasked(vars, u"-1", u"BillAmountRMB");
        } else {
            const CString strBillAmount = Fmt(dAmount, M);
            PutBill(vars, u"BillAmount", strBillAmount, billprint::kMoneyType);
            PutBill(vars, u"BillAmountRMB", m_sysBll.Double2RMB(Value(strBillAmount)));
        }
        PutBill(vars, u"Count", Fmt(dCount, billcells::DecimalsNow().nCount), billprint::kCountType);
        return TRUE;
    } catch (const std::exception&) {
        ShowReadError(u"打印数据时，读取Json数据失败!%d");
        // Lines may already have been counted when the exception came, so the count is taken back
        // along with the failure.
        nLines = 0;
        return FALSE;
    }
}

CString CBillEditDlg::ControlText(int nId)
{
    CString strText;
    GetDlgItemText(nId, strText);
    return strText;
}

// Only a failed read stops the print. An empty answer still returns TRUE and leaves the three
// store variables unset.
BOOL CBillEditDlg::PutShopVariables(PrintVariableMap& vars)
{
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    if (!shop.isNull()) {
        PutBill(vars, u"StoreName", AsText(shop["name"]));
        PutBill(vars, u"StoreAddr", AsText(shop["addr"]));
        PutBill(vars, u"StoreLink", AsText(shop["contact"]));
    }
    return TRUE;
}

// Puts the partner's name first, then whatever the service knows about it. The out parameters are
// reset at the start, so each early return leaves an empty balance and no membership.
BOOL CBillEditDlg::PutPartnerVariables(PrintVariableMap& vars, CString& strCurAmount, bool& bMember, double& dYuan)
{
    strCurAmount.Empty();
    bMember = false;
    dYuan = 0;
    const CString strName = billprint::PrintedPartnerName(ControlText(IDC_PARTNER), m_strPartnerPrompt, m_strMode);
    PutBill(vars, u"CompanyName", strName);

    CMVGetJsonData client;
    Json::Value partner;
    if (!client.ReadRecord(u"companies", 0, strName,
                           u"id,tye,linkman,mobile,tel,fax,remark,mail,qq,addr,postcode,cur_amt,init_amt", partner))
        return FALSE;
    // A partner without a record is no error: the bill prints with the name alone, and the empty
    // balance text later reads as 0.
    if (!partner.isObject() || partner["id"].isNull())
        return TRUE;

    const int M = billcells::DecimalsNow().nMoney;
    const struct {
        const char16_t* name;
        const char* key;
    } texts[] = {{u"Contact", "linkman"}, {u"Tel", "tel"}, {u"Fax", "fax"},      {u"CustomerRemark", "remark"},
                 {u"Email", "mail"},      {u"QQ", "qq"},   {u"Address", "addr"}, {u"PostCode", "postcode"}};
    for (const auto& t : texts)
        PutBill(vars, t.name, AsText(partner[t.key]));
    PutBill(vars, u"InitAmount", Fmt(AsReal(partner["init_amt"]), M), billprint::kMoneyType);
    strCurAmount = Fmt(billprint::PrintedBalance(AsReal(partner["cur_amt"]), AsInt(partner["tye"]), IsSaleMode()), M);
    PutBill(vars, u"CurAmount", strCurAmount, billprint::kMoneyType);
    PutBill(vars, u"CurAmountRMB", m_sysBll.Double2RMB(Value(strCurAmount)));

    // The partner's id is an integer of the service's own record.
    CString strSql;
    // The join gives a row only for a partner that is a member and whose level exists.
    strSql.Format(u"SELECT %s from members, levels where company_id=%d AND levels.id=level_id", u"cur_score,yuan",
                  AsInt(partner["id"]));
    Json::Value members;
    int nScore = 0;
    // A failed or empty answer counts as no membership: the score prints as 0 and the print goes
    // on, unlike a failed read of the partner above.
    if (client.SelectSql(strSql, members) && members["rows"].isArray() && !members["rows"].empty()) {
        const CString strFields = CMVGetJsonData::JoinFieldNames(members, u"flds");
        // If several rows come back, the last one counts. Its cells have no names, so their
        // positions are looked up in the field list; a field that is not found reads as a null
        // value.
        const Json::Value& last = members["rows"][members["rows"].size() - 1];
        const int nScoreAt = CMVGetJsonData::GetFieldIndex(strFields, u"cur_score");
        const int nYuanAt = CMVGetJsonData::GetFieldIndex(strFields, u"yuan");
        const Json::Value none;
        nScore = AsInt(nScoreAt >= 0 ? last[nScoreAt] : none);
        dYuan = AsReal(nYuanAt >= 0 ? last[nYuanAt] : none);
        bMember = true;
    }
    CString strScore;
    strScore.Format(u"%d", nScore);
    PutBill(vars, u"Score", strScore);
    return TRUE;
}

void CBillEditDlg::PutLineVariables(PrintVariableMap& vars, const CString& strMoneyType, const CString& strPriceType,
                                    int& nLines, double& dCount, double& dAmount)
{
    const HWND hGrid = ItemGrid();
    const billlines::Decimals dec = billcells::DecimalsNow();
    const long nRows = billcells::RowCount(hGrid);
    for (long nRow = 1; nRow <= nRows; ++nRow) {
        if (!billcells::IsNamed(hGrid, nRow))
            continue;
        const int nLine = nLines + 1;
        CString strRow;
        strRow.Format(u"%d", nLine);
        // The kCol values are roles here; m_nCol turns a role into the column to read.
        const auto text = [&](int nRole) { return billcells::Text(hGrid, m_nCol[nRole], nRow); };
        const auto number = [&](int nRole) { return billcells::Number(hGrid, m_nCol[nRole], nRow); };
        Put(vars, strRow, u"RowNo", strRow, billprint::kVarchar);
        Put(vars, strRow, u"ProductName", text(kColName), billprint::kVarchar);
        Put(vars, strRow, u"ProductCode", text(kColCode), billprint::kVarchar);
        const CString strBaseUnit = text(kColBaseUnit);
        Put(vars, strRow, u"UnitName", strBaseUnit.IsEmpty() ? text(kColUnit) : strBaseUnit, billprint::kVarchar);
        Put(vars, strRow, u"ProdType", text(kColCategory), billprint::kVarchar);
        const CString strCount = Fmt(number(kColQty), dec.nCount);
        Put(vars, strRow, u"ItemCount", strCount, billprint::kCountType);
        const bool bMasked = HidesPurchasePrices();
        // Stays empty when prices are masked, so the line adds 0 to dAmount.
        CString strAmount;
        if (bMasked) {
            for (const char16_t* name : {u"Price", u"DiscountAmount", u"OriginalPrice", u"Amount"})
                PutMasked(vars, strRow, name);
        } else {
            const double dPrice = number(kColPrice);
            strAmount = Fmt(number(kColAmount), dec.nMoney);
            Put(vars, strRow, u"Price", Fmt(dPrice, dec.nPrice), strPriceType);
            // At line level this variable carries the unit price again, always with two decimals,
            // while Price follows the decimals set for prices.
            Put(vars, strRow, u"DiscountAmount", Fmt(dPrice, 2), strPriceType);
            Put(vars, strRow, u"OriginalPrice", Fmt(number(kColListPrice), dec.nPrice), strPriceType);
            Put(vars, strRow, u"Amount", strAmount, strMoneyType);
        }
        Put(vars, strRow, u"DIsRate", Fmt(number(kColRate), 2), billprint::kVarchar);
        Put(vars, strRow, u"ItemRemark", text(kColRemark), billprint::kVarchar);
        // Sums the formatted texts so that the total matches the printed column. With two
        // decimals, two amounts of 1.004 print as 1.00 each and total 2.00, where the raw sum
        // would print 2.01.
        dCount += Value(strCount);
        dAmount += Value(strAmount);
        nLines = nLine;
    }
}
