// CBillRptDetail: printing and preview of the lines, the export of the grid
// and the way back to the summary.
#include "billlists/BillRptDetail.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

// The parent does the switching: this window just sends WM_PAGE_SWITCH with 2 and waits until it
// is handled. Without a parent nothing happens.
void CBillRptDetail::OnBack()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_PAGE_SWITCH, 2, 0);
}

void CBillRptDetail::OnPrint()
{
    // The number passes unread through PrintReport and PreparePrint into the dialog's m_startMode:
    // 2 for print, 4 for preview.
    PrintReport(2);
}

void CBillRptDetail::OnPreview()
{
    PrintReport(4);
}

void CBillRptDetail::OnExport()
{
    // The title is built from members, so the controls are read into them first.
    UpdateData(TRUE);
    CUtils::ExportGridToExcelFile(Grid(), rptdetail::ExportTitle(IsSaleMode(), m_strPartner, m_strFrom, m_strTo));
}

void CBillRptDetail::PrintReport(int nOperation)
{
    CPrintDlg dlg(nullptr);
    if (PreparePrint(nOperation, dlg))
        dlg.DoModal();
}

// Fills dlg but does not show it. The tests come before the first assignment, so on false dlg is
// as it was and PrintReport opens nothing.
bool CBillRptDetail::PreparePrint(int nOperation, CPrintDlg& dlg)
{
    rptdetail::PrintKind kind;
    if (!rptdetail::PrintKindFor(m_strMode, kind))
        return false;
    PrintVariableMap vars;
    int nLines = 0;
    // An empty reply still returns TRUE with a count of 0, so the count needs its own test to keep
    // an empty print from opening. It is read after the call has succeeded.
    if (!FillPrintVariables(m_strPartner, kind.kind, m_strProduct, m_strFrom, m_strTo, vars, nLines) || nLines < 1)
        return false;
    dlg.m_printVars = vars;
    dlg.m_entryCount = nLines;
    dlg.m_copies = 1;
    dlg.m_noteTypeName = kind.noteType;
    dlg.m_title = kind.title;
    dlg.m_noteFileName = kind.file;
    dlg.m_startMode = nOperation;
    return true;
}

// Requests the lines anew instead of reading them from the grid. Shop and header values go in
// under row "-1", the lines under "1", "2" and so on. On FALSE vars may already hold header
// values, so the caller must not use it.
BOOL CBillRptDetail::FillPrintVariables(const CString& strPartner, int nKind, const CString& strProduct,
                                        const CString& strFrom, const CString& strTo, PrintVariableMap& vars,
                                        int& nLines)
{
    const bool bSymbol = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0;
    const CString strMoneyType = bSymbol ? u"varMoneyfloat" : u"varchar";
    const CString strPriceType = bSymbol ? u"varPricefloat" : u"varchar";

    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    auto header = [&](const char16_t* name, const CString& value) {
        CMVGetJsonData::SetPrintVariable(u"-1", name, value, u"varchar", vars);
    };
    if (!shop.isNull()) {
        header(u"StoreName", JsonText(JsonMember(shop, "name")));
        header(u"StoreAddr", JsonText(JsonMember(shop, "addr")));
        header(u"StoreLink", JsonText(JsonMember(shop, "contact")));
    }
    header(u"BeginDate", strFrom);
    header(u"EndDate", strTo);
    // "全部" is for the printed header; the request below still gets the empty name.
    header(u"CompanyName", strPartner.IsEmpty() ? CString(u"全部") : strPartner);

    // The same product the page shows: by its id as well, since names may repeat.
    int nProductId = 0;
    // With no product named the id stays 0. A name that cannot be looked up ends the print, as an
    // id of 0 would stand for no product and bring back lines of other ones.
    if (!strProduct.IsEmpty() && !LookUpProduct(strProduct, nProductId))
        return FALSE;
    nLines = 0;
    ResultTable lines;
    if (!RequestDetail(nKind, nProductId, strPartner, strFrom, strTo, lines))
        return FALSE;

    const CString strCount = g_pMainDlg != nullptr ? g_pMainDlg->m_strCountFormat : CString(u"%.02f");
    const CString strPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
    const CString strMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    // The columns are found once, before the loop, so each row is read by index and not by name.
    const rptdetail::Columns columns = rptdetail::FindColumns(lines);
    for (int row = 0; row < lines.RowCount(); ++row) {
        const rptdetail::Line line = rptdetail::ReadLine(lines, row, columns, true);
        ++nLines;
        CString strRow;
        // The line number is both the key the row's variables are stored under and the printed
        // RowNo.
        strRow.Format(u"%d", nLines);
        auto put = [&](const char16_t* name, const CString& value, const CString& type) {
            CMVGetJsonData::SetPrintVariable(strRow, name, value, type, vars);
        };
        put(u"RowNo", strRow, u"varchar");
        put(u"BillDate", line.date, u"varchar");
        put(u"BillCode", line.code, u"varchar");
        put(u"CompanyName1", line.partner, u"varchar");
        put(u"ProdName", line.productName, u"varchar");
        put(u"ProdCode", line.productCode, u"varchar");
        put(u"UnitName", line.unitName, u"varchar");
        put(u"ItemCount", rptdetail::FormatWith(strCount, line.qty), u"varCountfloat");
        put(u"ItemAmount", rptdetail::FormatWith(strMoney, line.amount), strMoneyType);
        put(u"Price", rptdetail::FormatWith(strPrice, line.price), strPriceType);
        put(u"DisAmount", rptdetail::FormatWith(strPrice, line.discount), strPriceType);
        put(u"RealAmount", rptdetail::FormatWith(strMoney, line.actual), strMoneyType);
    }
    return TRUE;
}
