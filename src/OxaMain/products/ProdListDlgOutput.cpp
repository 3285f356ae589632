// CProdListDlg: the export of the listed products, the print and preview of
// the grid's rows on "ProdStockBill.ndf", and the stock report.
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"
#include "print/ReportPrint.h"
#include "products/ProdListExportRules.h"

#include <platform/kits/Grid.h>

namespace {

// The product list leaves the window by two routes. The export queries the service again with the
// current category and search text, while print and preview read the rows the grid holds at that
// moment, so the two can differ. Printing runs from PrintList through PreparePrint to
// FillPrintVariables, and the dialog opens only if that chain delivers rows. The stock report is
// another page, reached by its title through the main window.
const char16_t* const kStockReportTitle = u"库存统计报告";

} // namespace

void CProdListDlg::ApplySearchTextRule()
{
    // Emptying the member itself means the query afterwards gets an empty search and not the
    // placeholder text.
    if (prodexport::IsNoSearch(m_strSearch, m_strSearchHint))
        m_strSearch.Empty();
}

void CProdListDlg::OnExport()
{
    // Cleaning comes first, so the placeholder check sees the same text the query would get.
    CMVGetJsonData::CleanInputText(m_strSearch);
    ApplySearchTextRule();
    m_lblProgress.SetWindowText(u"正在导出中，请稍候...");
    m_lblProgress.ShowWindow(SW_SHOW);
    m_lblProgress.UpdateWindow();
    {
        excelsheet::WaitCursor wait;
        CMVGetJsonData client;
        Json::Value category;
        Json::Value reply;
        // A failed request was reported by the client; nothing is written.
        if (client.ReadRecord(u"ptypes", 0, m_strCategoryFilter, u"id", category)) {
            // The filter is a category name but the query takes an id, so the record is read
            // first.
            const int nTypeId = JsonInt(JsonMember(category, "id"));
            // One column set feeds both the query and the sheet, which keeps the requested fields
            // in step with headers, kinds and decimals.
            const prodexport::ExportColumns columns = prodexport::Columns(CountDecimals(), PriceDecimals());
            if (client.QueryProducts(nTypeId, m_strSearch, columns.strFields, reply))
                CUtils::ExportTypedRowsToExcel(prodexport::ExportTitle(m_strCategoryFilter), reply, columns.strHeaders,
                                               columns.strFields, columns.strKinds, columns.strDecimals, m_bShowAll);
        }
    }
    m_lblProgress.ShowWindow(SW_HIDE);
    // The label is shared with the import, so its wording is put back once hidden.
    m_lblProgress.SetWindowText(u"正在导入中，请稍候...");
}

void CProdListDlg::OnPrint()
{
    PrintList(2);
}

void CProdListDlg::OnPreview()
{
    PrintList(4);
}

void CProdListDlg::PrintList(int nMode)
{
    ApplySearchTextRule();
    CPrintDlg dlg(nullptr);
    if (PreparePrint(nMode, dlg))
        dlg.DoModal();
}

BOOL CProdListDlg::PreparePrint(int nMode, CPrintDlg& dlg)
{
    PrintVariableMap vars;
    int nRows = 0;
    // A failed shop query and a list without rows both end here, before the dialog is set up.
    if (!FillPrintVariables(vars, nRows) || nRows == 0)
        return FALSE;
    SetUpReportPrint(dlg, u"货品库存", u"ProdStockBill.ndf", vars, nRows, nMode);
    return TRUE;
}

BOOL CProdListDlg::FillPrintVariables(PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return FALSE;
    prodexport::PrintContext ctx;
    ctx.pShop = &shop;
    // The same right decides in the layout whether purchase prices are masked, so paper and screen
    // follow one rule.
    ctx.bMayShowCosts = g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"0100");
    ctx.bUseSymbol = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0;
    std::vector<prodexport::PrintRow> rows;
    if (const HWND hGrid = Grid()) {
        const long nLast = SSGetMaxRows(hGrid);
        for (long nRow = 1; nRow <= nLast; ++nRow) {
            prodexport::PrintRow r;
            r.strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
            // The grid is padded with blank rows to fill a page, so the first empty name ends the
            // list: 12 products in a 22-row grid give 12 printed rows.
            if (r.strName.IsEmpty())
                break;
            r.strCode = CUtils::GetCellText(hGrid, COL_CODE, nRow);
            r.strUnit = CUtils::GetCellText(hGrid, COL_UNIT, nRow);
            r.strCategory = CUtils::GetCellText(hGrid, COL_CATEGORY, nRow);
            r.strStock = CUtils::GetCellFloatText(hGrid, COL_STOCK, nRow, CountDecimals());
            r.strPurPrice = CUtils::GetCellFloatText(hGrid, COL_PUR_PRICE, nRow, PriceDecimals());
            r.strSalePrice = CUtils::GetCellFloatText(hGrid, COL_SALE_PRICE, nRow, PriceDecimals());
            r.strTradePrice = CUtils::GetCellFloatText(hGrid, COL_TRADE_PRICE, nRow, PriceDecimals());
            rows.push_back(r);
        }
    }
    // The count comes from the rules function, not from rows.size(), and PreparePrint refuses to
    // print when it is 0.
    nRows = prodexport::FillPrintVariables(ctx, rows, vars);
    return TRUE;
}

// The dispatcher brings the page forward or opens it after the right "0500",
// and says so when it is refused.
void CProdListDlg::OnStockReport()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(kStockReportTitle);
}

void CProdListDlg::OpenStockReportFor(const CString& strName)
{
    if (g_pMainDlg == nullptr)
        return;
    g_pMainDlg->OpenPageByTitle(kStockReportTitle);
    // Only a stock page that exists is told which product to show.
    if (g_pMainDlg->FindPage(kStockReportTitle) == nullptr)
        return;
    // SendMessage returns only after the page has handled the message, so the pointer into strName
    // stays valid throughout; a posted message could outlive the string.
    CWnd* pPage = g_pMainDlg->GetActivePage();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->SendMessage(WM_SHOW_STOCK_REPORT, reinterpret_cast<WPARAM>(kStockReportTitle),
                           reinterpret_cast<LPARAM>(strName.GetString()));
}
