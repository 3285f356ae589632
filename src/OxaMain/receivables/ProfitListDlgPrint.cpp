// CProfitListDlg: printing and preview of the four reports through the print
// designer, and the export of the grid. The print asks the service again with
// the boxes' filters; it does not read the grid.
#include "receivables/ProfitListDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/RecordIds.h"
#include "framework/ShopPrintHeader.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

using namespace profit;

namespace {

// The shop's header and the period; false when the shop could not be read.
bool PrintHeader(const CString& strStart, const CString& strEnd, PrintVariableMap& vars)
{
    if (!ReadShopPrintHeader(vars))
        return false;
    CMVGetJsonData::SetPrintVariable(u"-1", u"BillSdt", strStart, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"BillEdt", strEnd, u"varchar", vars);
    return true;
}

} // namespace

// Print and preview run the same job; only the action number handed on differs, 2 here and 4 for
// the preview.
void CProfitListDlg::OnPrint()
{
    PrintReport(2);
}

void CProfitListDlg::OnPreview()
{
    PrintReport(4);
}

void CProfitListDlg::OnExport()
{
    m_frame.ExportGrid(CString());
}

// Gathers the filters, has the builder of the current level fill job.vars and job.rows, then adds
// the names and hands the job to the frame. The job is local, so whatever a failed build left in
// it is dropped on return.
void CProfitListDlg::PrintReport(int nAction)
{
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    // The filters of this print only: the page's own name and category texts stay as the runs left them.
    CString strName;
    CString strCategory;
    PrintFilters(m_nView, BoxText(m_edName), BoxText(m_edCategory), strName, strCategory);
    ReportPrintJob job;
    const CString strStart = m_frame.StartText();
    const CString strEnd = m_frame.EndText();
    const BOOL bOk = m_nLevel == kDetailLevel
                         ? BuildDetailPrintData(m_nView, strName, strStart, strEnd, job.vars, job.rows)
                         : BuildSummaryPrintData(m_nView, strName, strStart, strEnd, job.vars, job.rows);
    // Success and row count are tested apart because a build can succeed with no rows; either case
    // ends without a print dialog.
    if (!bOk || job.rows <= 0)
        return;
    const PrintJobNames names = JobNames(m_nView, m_nLevel);
    job.file = names.file;
    job.noteType = names.noteType;
    job.title = names.title;
    job.action = nAction;
    m_frame.RunPrint<CPrintDlg>(job);
}

namespace {

// Without the main dialog the money format, the count decimals and the cost right keep the
// defaults of PrintFormats; the row money type is set either way.
PrintFormats FormatsOfPrint(const CReportFrame& frame)
{
    PrintFormats formats;
    formats.rowMoneyType = frame.RowMoneyType();
    if (g_pMainDlg != nullptr) {
        formats.moneyFormat = g_pMainDlg->m_strMoneyFormat;
        formats.countDecimals = g_pMainDlg->m_nCountDecimals;
        formats.showCost = g_pMainDlg->HasRight(u"0100") != FALSE;
    }
    return formats;
}

} // namespace

BOOL CProfitListDlg::BuildSummaryPrintData(int nView, const CString& strName, const CString& strStart,
                                           const CString& strEnd, PrintVariableMap& vars, int& nRows)
{
    return BuildPrintData(false, nView, strName, strStart, strEnd, vars, nRows);
}

BOOL CProfitListDlg::BuildDetailPrintData(int nView, const CString& strName, const CString& strStart,
                                          const CString& strEnd, PrintVariableMap& vars, int& nRows)
{
    return BuildPrintData(true, nView, strName, strStart, strEnd, vars, nRows);
}

// The header goes in first, then view and level choose the request, then the reply's rows are
// written into vars. nRows stays 0 on a failing return, though vars may already hold the header by
// then.
BOOL CProfitListDlg::BuildPrintData(bool bDetail, int nView, const CString& strName, const CString& strStart,
                                    const CString& strEnd, PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    if (!PrintHeader(strStart, strEnd, vars))
        return FALSE;
    CMVGetJsonData client;
    Json::Value reply;
    if (nView != kProductView) {
        int nPartnerId = 0;
        // A partner picked in the page counts only while strName is still the name it was picked
        // under; PartnerIdFor decides that.
        if (!PartnerIdFor(client, strName, nPartnerId))
            return FALSE;
        const BOOL bOk = bDetail ? client.ReportCustomerProfitDetail(nPartnerId, strStart, strEnd, reply)
                                 : client.ReportCustomerProfit(nPartnerId, strStart, strEnd, reply);
        if (!bOk)
            return FALSE;
    } else if (!bDetail) {
        // The same name looked up as a category and as a product: one of them names it.
        int nCategoryId = 0;
        // Both ids go out in one request. The product is looked up with key 0, so by its name
        // alone and not by a pick made in the page.
        int nProductId = 0;
        if (!LookUpCategory(client, strName, nCategoryId) ||
            !records::LookUpId(client, u"products", 0, strName, nProductId))
            return FALSE;
        if (!client.ReportProductProfit(nCategoryId, nProductId, strStart, strEnd, reply))
            return FALSE;
    } else {
        // The product wins over the category. Product id 12 skips the category look-up; product 0
        // with category 7 goes through CategoryDetail; with both 0 the request carries product id
        // 0, which asks for every product.
        int nProductId = 0;
        if (!records::LookUpId(client, u"products", 0, strName, nProductId))
            return FALSE;
        int nCategoryId = 0;
        if (nProductId <= 0 && !LookUpCategory(client, strName, nCategoryId))
            return FALSE;
        const bool bCategory = nProductId <= 0 && nCategoryId > 0;
        const bool bOk = bCategory ? CategoryDetail(client, nCategoryId, strStart, strEnd, reply)
                                   : client.ReportProductProfitDetail(nProductId, strStart, strEnd, reply) != FALSE;
        if (!bOk)
            return FALSE;
    }
    const PrintFormats formats = FormatsOfPrint(m_frame);
    // The two readers expect different field names, so reader and writer must follow the same
    // bDetail that chose the request.
    nRows = bDetail ? PutDetailPrint(ReadDetail(reply), nView, formats, vars)
                    : PutSummaryPrint(ReadSummary(reply), nView, formats, vars);
    return TRUE;
}
