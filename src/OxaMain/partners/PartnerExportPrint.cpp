// The export of a partner list through the typed sheet export (a fresh query:
// also partners the grid leaves out), and its print from the grid as shown.
#include "partners/PartnerExportPrint.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

#include <platform/kits/Grid.h>

namespace partners {

namespace {

// Exports a partner list to a sheet and prepares the same kind of list for printing.
// ExportPartners sends a new query with the view's filter and hands the reply to the typed export,
// showing the progress label meanwhile. Printing instead reads the grid: PrintPartnerList has
// PreparePartnerPrint fill the variables and the dialog, and opens it only if there is at least
// one entry. Both paths take their input from a PartnerListView and fall back to the customer kind
// when it names none.
void ShowExportProgress(const PartnerListView& view, bool bShow)
{
    if (view.pProgressLabel == nullptr || view.pProgressLabel->GetSafeHwnd() == nullptr)
        return;
    if (bShow)
        view.pProgressLabel->SetWindowText(u"正在导出中，请稍候...");
    view.pProgressLabel->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

const PartnerListKind& KindOf(const PartnerListView& view)
{
    return view.pKind != nullptr ? *view.pKind : kCustomerListKind;
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

// Ten headers, with the balance in ninth place. Their order has to match kExportFields and the
// decimals list in ExportPartners, since the columns are paired by position.
CString ExportHeaders(const PartnerListKind& kind)
{
    CString headers;
    headers.Format(u"%s,联系人,联系电话,传真号码,电子邮箱,QQ号码,联系地址,邮政编码,%s,备注", kind.pszNameHeader,
                   kind.pszBalanceHeader);
    return headers;
}

int ExportPartners(const PartnerListView& view)
{
    const PartnerListKind& kind = KindOf(view);
    CString filter = view.strFilter;
    // The box may still show its cue, which is no search text; the filter is then emptied so that
    // the query is not narrowed by it.
    if (filter == view.strSearchCue || IsNoSearch(kind, filter))
        filter.Empty();
    ShowExportProgress(view, true);
    Json::Value reply;
    if (!CMVGetJsonData().QueryCompanies(kind.nType, filter, kExportFields, reply)) {
        // The label is hidden on this way out too, or it would go on announcing a running export.
        ShowExportProgress(view, false);
        return -1; // the request layer has shown why
    }
    CString decimals;
    // One entry for each of the ten columns; only the ninth, the balance, gets the money decimals.
    // With two decimals the text is "-1,-1,-1,-1,-1,-1,-1,-1,2,-1".
    decimals.Format(u"-1,-1,-1,-1,-1,-1,-1,-1,%d,-1", MoneyDecimals());
    const int nResult = CUtils::ExportTypedRowsToExcel(kind.pszPageTitle, reply, ExportHeaders(kind), kExportFields,
                                                       kExportKinds, decimals, view.bShowZeroBalance);
    ShowExportProgress(view, false);
    return nResult;
}

BOOL FillPartnerPrintVariables(const PartnerListView& view, PrintVariableMap& vars, int& nEntryCount)
{
    // Set to zero before anything can fail, so the caller does not see an old count after an early
    // return.
    nEntryCount = 0;
    const CString moneyType =
        g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0 ? CString(u"varMoneyfloat") : CString(u"varchar");
    Json::Value shop;
    // A failed read stops the print, whereas a reply without a shop name only leaves out the store
    // variables.
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return FALSE;
    if (shop.isObject() && !JsonMember(shop, "name").isNull()) {
        // The store values go under row "-1", apart from the list rows, which are numbered from
        // "1".
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", JsonText(JsonMember(shop, "name")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreAddr", JsonText(JsonMember(shop, "addr")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreLink", JsonText(JsonMember(shop, "contact")), u"varchar", vars);
    }
    const HWND grid = view.hListGrid;
    // No grid still counts as success but leaves zero entries, which PreparePartnerPrint then
    // refuses.
    if (grid == nullptr)
        return TRUE;
    const long rows = SSGetMaxRows(grid);
    for (long n = 1; n <= rows; ++n) {
        const CString name = CUtils::GetCellText(grid, 2, n);
        if (name.IsEmpty())
            break; // the list ends at its first empty row
        CString row;
        row.Format(u"%ld", n);
        CMVGetJsonData::SetPrintVariable(row, u"RowNo", row, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"CompanyName", name, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"Contact", CUtils::GetCellText(grid, 3, n), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"Tel", CUtils::GetCellText(grid, 4, n), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"Fax", CUtils::GetCellText(grid, 5, n), u"varchar", vars);
        // The balance is formatted with the money decimals and is the one row value stored under
        // moneyType instead of varchar.
        CMVGetJsonData::SetPrintVariable(row, u"CurAmount", CUtils::GetCellFloatText(grid, 6, n, MoneyDecimals()),
                                         moneyType, vars);
        ++nEntryCount;
    }
    return TRUE;
}

bool PreparePartnerPrint(const PartnerListView& view, int nAction, CPrintDlg& dlg)
{
    PrintVariableMap vars;
    int nEntries = 0;
    // Returns before dlg is touched, so a refused print leaves the dialog object as it was.
    if (!FillPartnerPrintVariables(view, vars, nEntries) || nEntries < 1)
        return false;
    // Type 1 means customers and selects the receivable wording and form file; any other type gets
    // the supplier ones.
    const bool bCustomers = KindOf(view).nType == 1;
    dlg.m_printVars = vars;
    // As many entries as detail rows: one more printed an empty line (and a page at a full page).
    dlg.m_entryCount = nEntries;
    dlg.m_copies = 1;
    dlg.m_noteTypeName = bCustomers ? u"应收欠款" : u"应付欠款";
    dlg.m_noteFileName = bCustomers ? u"CustListBill.ndf" : u"SupListBill.ndf";
    dlg.m_title = bCustomers ? u"客户欠款打印" : u"供应商欠款打印";
    dlg.m_startMode = nAction;
    return true;
}

void PrintPartnerList(const PartnerListView& view, int nAction)
{
    CPrintDlg dlg(nullptr);
    if (PreparePartnerPrint(view, nAction, dlg))
        dlg.DoModal();
}

} // namespace partners
