// CRecPayAdd: the bill on its print template. The save calls PrintBill once the
// bill is stored or found unchanged; the variables are the store's, the
// partner's (found by its exact name), the header's, one group per account row
// and the totals, handed to the designer, which prints or previews and closes.
#include "receivables/RecPayAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"
#include "receivables/RecPayRules.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

constexpr const char16_t* kText = u"varchar";
constexpr const char16_t* kMoney = u"varMoneyfloat";

// Group "-1" holds the values that belong to the bill as a whole; the account rows use their own
// number, "1", "2" and so on, as group. Text is the default type, so amounts that should be
// treated as money must name kMoney.
void Put(PrintVariableMap& vars, const CString& strName, const CString& strValue, const char16_t* pszType = kText)
{
    CMVGetJsonData::SetPrintVariable(u"-1", strName, strValue, pszType, vars);
}

CString Money(double dValue)
{
    return CUtils::FormatNumber(dValue, 2);
}

// The number of the bill-number label: what follows its first ":", the whole text without one.
CString BillCodeOfLabel(const CString& strLabel)
{
    // LoadBill's label "单据编号: 15 " gives " 15 " with its blanks kept. SaveBill puts the bare
    // number on the label before it prints a stored bill; that text has no colon and is taken
    // whole.
    const int nColon = strLabel.Find(u':');
    return nColon < 0 ? strLabel : strLabel.Mid(nColon + 1);
}

} // namespace

// SaveBill passes 4 for a preview and 2 for a print, and the value goes on unchanged as the
// dialog's start mode. The bill is read from the controls and the grid, so it must run before
// LoadBill clears them for the next bill.
void CRecPayAdd::PrintBill(int nAction)
{
    const recpay::BillKind& kind = recpay::KindOf(m_bReceipt);
    // SaveBill prints a newly added bill while m_strBillMark is still empty, so the print right is
    // asked for only when a saved bill is open.
    if (!m_strBillMark.IsEmpty() && g_pMainDlg != nullptr && !g_pMainDlg->CheckRight(kind.pszPrintRight))
        return;
    PrintVariableMap vars;
    int nRows = 0;
    CString strPartner;
    m_edPartner.GetWindowText(strPartner);
    // A failed read and a bill without rows both end here without a dialog. The row count needs
    // its own test, since the fill returns TRUE for an empty grid too.
    if (!FillPrintVariables(kind.nPartnerType, strPartner, vars, nRows) || nRows == 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_noteFileName = kind.pszTemplate;
    dlg.m_noteTypeName = kind.pszTitle;
    dlg.m_title = kind.pszPrintTitle;
    dlg.m_entryCount = nRows;
    dlg.m_copies = 1;
    dlg.m_startMode = nAction;
    dlg.m_printVars = vars;
    dlg.DoModal();
}

// Returns FALSE when the shop or the partner query fails; vars may then be partly filled and must
// not be printed. nRows counts the row groups written.
BOOL CRecPayAdd::FillPrintVariables(int nPartnerType, CString strPartnerName, PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    // The symbol setting decides the type of the row amounts only; the totals and the partner's
    // balances below are put as money either way.
    const CString strAmountType = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0 ? kMoney : kText;

    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    Put(vars, u"StoreName", JsonText(JsonMember(shop, "name")));
    Put(vars, u"StoreAddr", JsonText(JsonMember(shop, "addr")));
    Put(vars, u"StoreLink", JsonText(JsonMember(shop, "contact")));

    Json::Value found;
    if (!client.QueryCompanies(nPartnerType, strPartnerName,
                               u"name,linkman,tel,fax,remark,mail,qq,addr,postcode,cur_amt,init_amt", found))
        return FALSE;
    // The reply's rows are plain arrays and the field names come apart from them, so a value is
    // found by the position of its name in this list.
    const CString strFields = CMVGetJsonData::JoinFieldNames(found, u"flds");
    auto at = [&](const Json::Value& row, const char16_t* pszField) -> const Json::Value& {
        // The lambda returns a reference, so a missing field or a short row needs a null value
        // that outlives the call.
        static const Json::Value none;
        const int n = CMVGetJsonData::GetFieldIndex(strFields, pszField);
        return n >= 0 && row.isArray() && static_cast<Json::ArrayIndex>(n) < row.size()
                   ? row[static_cast<Json::ArrayIndex>(n)]
                   : none;
    };
    static const struct {
        const char16_t* var;
        const char16_t* field;
    } texts[] = {{u"Contact", u"linkman"}, {u"Tel", u"tel"}, {u"Fax", u"fax"},      {u"ProviderRemark", u"remark"},
                 {u"Email", u"mail"},      {u"QQ", u"qq"},   {u"Address", u"addr"}, {u"PostCode", u"postcode"}};
    double dBalance = 0;
    const Json::Value& partners = JsonMember(found, "rows");
    for (Json::ArrayIndex i = 0; partners.isArray() && i < partners.size(); ++i) {
        const Json::Value& row = partners[i];
        // Only an exact name match fills the partner variables. Without one they are not put at
        // all and dBalance stays 0; with several, the last row sets dBalance.
        if (JsonText(at(row, u"name")) != strPartnerName)
            continue;
        for (const auto& t : texts)
            Put(vars, t.var, JsonText(at(row, t.field)));
        dBalance = JsonReal(at(row, u"cur_amt"));
        Put(vars, u"InitAmount", Money(JsonReal(at(row, u"init_amt"))), kMoney);
        Put(vars, u"CurAmount", Money(dBalance), kMoney);
    }

    CString strRemark, strLabel, strCompany;
    m_edRemark.GetWindowText(strRemark);
    m_lblBillNumber.GetWindowText(strLabel);
    m_edPartner.GetWindowText(strCompany);
    // The box can hold its cue as ordinary text, which must not be printed as a company name.
    if (strCompany == recpay::KindOf(m_bReceipt).pszPartnerCue)
        strCompany.Empty();
    CSysBLL sys;
    Put(vars, u"AccountDesp", strRemark);
    Put(vars, u"BillCode", BillCodeOfLabel(strLabel));
    Put(vars, u"AccountDate", sys.CTime2CString(m_tmBillDate));
    Put(vars, u"CompanyName", strCompany);

    const CString strAmountVar = recpay::KindOf(m_bReceipt).pszAmountVar;
    const HWND grid = AccountGrid();
    const long nLast = grid != nullptr ? SSGetMaxRows(grid) : 0;
    double dTotal = 0;
    for (long r = 1; r <= nLast; ++r) {
        const CString strName = CUtils::GetCellText(grid, recpay::kColName, r);
        // The first row without an account name ends the bill; rows below such a gap are neither
        // printed nor added to the total.
        if (strName.IsEmpty())
            break;
        CString strRow;
        // Counted from 1 and used both as the group key and as the printed row number, so nRows
        // may only go up after the whole group is put.
        strRow.Format(u"%d", nRows + 1);
        const CString strAmount = CUtils::GetCellFloatText(grid, recpay::kColAmount, r, 2);
        CMVGetJsonData::SetPrintVariable(strRow, u"RowNo", strRow, kText, vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"SettleAcctName", strName, kText, vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"BankNo", CUtils::GetCellText(grid, recpay::kColBankCode, r), kText,
                                         vars);
        CMVGetJsonData::SetPrintVariable(strRow, strAmountVar, strAmount, strAmountType, vars);
        // The sum is taken from the same two-decimal texts that go into the rows, so the printed
        // total agrees with the printed amounts.
        dTotal += wcstod(strAmount.GetString(), nullptr);
        ++nRows;
    }
    Put(vars, u"SumAmount", Money(dTotal), kMoney);
    // The balance just read plus this bill's total: 300.00 and 200.00 give 500.00.
    Put(vars, u"BeforeAmount", Money(dBalance + dTotal), kMoney);
    Put(vars, u"BillAmountRMB", sys.Double2RMB(dTotal));
    return TRUE;
}
