// CAccProfitDlg: printing and previewing the current view on its template, and
// the export of the grid. The print reads the dates as the pickers hold them
// and asks the service again; it does not read the grid.
#include "finance/AccProfitDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "finance/AccProfitRules.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

namespace {

// Without a main window the two formats keep the defaults of the structure, and only the row type
// is set.
accprofit::PrintMoney PrintMoneyOf(const char16_t* rowType)
{
    accprofit::PrintMoney money;
    money.rowType = rowType;
    if (g_pMainDlg != nullptr) {
        money.priceFormat = g_pMainDlg->m_strPriceFormat;
        money.moneyFormat = g_pMainDlg->m_strMoneyFormat;
    }
    return money;
}

} // namespace

void CAccProfitDlg::OnPrint()
{
    PrintReport(2);
}

void CAccProfitDlg::OnPreview()
{
    PrintReport(4);
}

void CAccProfitDlg::PrintReport(int nAction)
{
    // Brings the picker dates into the frame before StartText and EndText are read, so a date
    // changed since the last 统计 is the one printed.
    UpdateData(TRUE);
    const bool bDetail = m_nViewMode == 2;
    ReportPrintJob job;
    // The item and category are those of the row last opened, so the detail print covers the entry
    // list on screen. Both fill methods write the variables and the line count directly into the
    // job.
    const BOOL bOk = bDetail ? FillDetailPrintData(m_strCategory, m_strItem, m_frame.StartText(), m_frame.EndText(),
                                                   job.vars, job.rows)
                             : FillSummaryPrintData(m_strCategory, m_strItem, m_frame.StartText(), m_frame.EndText(),
                                                    job.vars, job.rows);
    // A failed request or a report without lines opens no print window.
    if (!bOk || job.rows < 1)
        return;
    job.file = bDetail ? u"AccReportProfitList.ndf" : u"AccReportProfit.ndf";
    job.noteType = bDetail ? accprofit::kDetailTitle : accprofit::kTitle;
    job.title = bDetail ? u"经营业绩报告打印" : accprofit::kTitle;
    job.action = nAction;
    m_frame.RunPrint<CPrintDlg>(job);
}

BOOL CAccProfitDlg::FillSummaryPrintData(const CString& strCategory, const CString& strItem, const CString& strFrom,
                                         const CString& strTo, PrintVariableMap& vars, int& nLines)
{
    // Set before anything can fail, so the caller never sees an old count next to FALSE.
    nLines = 0;
    if (!m_frame.BeginPrint(vars, strFrom, strTo))
        return FALSE;
    Json::Value reply;
    if (!CMVGetJsonData().ReportFundStat(strFrom, strTo, reply))
        return FALSE;
    // The reply goes through the same ReadFundStat as the grid's summary, so print and screen
    // interpret it alike.
    nLines = accprofit::PutSummaryPrint(accprofit::ReadFundStat(reply), strCategory, strItem,
                                        PrintMoneyOf(m_frame.RowMoneyType()), vars);
    return TRUE;
}

BOOL CAccProfitDlg::FillDetailPrintData(const CString& strCategory, const CString& strItem, const CString& strFrom,
                                        const CString& strTo, PrintVariableMap& vars, int& nLines)
{
    nLines = 0;
    if (!m_frame.BeginPrint(vars, strFrom, strTo))
        return FALSE;
    CMVGetJsonData client;
    // With no item name the lookup is skipped and the detail is asked for with id 0.
    int nItemId = 0;
    if (!strItem.IsEmpty()) {
        Json::Value record;
        // The record is looked up by its name, with -1 in the place of the id; the id found is
        // what the detail request needs.
        if (!client.ReadRecord(u"projects", -1, strItem, u"id", record))
            return FALSE;
        nItemId = JsonInt(JsonMember(record, "id"));
    }
    Json::Value reply;
    if (!client.ReportFundStatDetail(nItemId, strFrom, strTo, reply))
        return FALSE;
    // An entry's amount is what the item is (the service signs it so): printed as an income item's.
    const accprofit::PrintMoney money = PrintMoneyOf(m_frame.RowMoneyType());
    // The detail lines use the structure of the fund statistics, which has a single format. Only
    // the money format is carried over; the price format has no use here.
    accreport::PrintMoney lineMoney;
    lineMoney.rowType = money.rowType;
    lineMoney.format = money.moneyFormat;
    nLines = accreport::PutDetailPrint(accprofit::ReadEntries(reply, strItem), accprofit::kIncomeItem, strCategory,
                                       strItem, lineMoney, vars);
    return TRUE;
}

void CAccProfitDlg::OnExport()
{
    // In contrast to printing, this takes the grid as it stands and sends no request. The title
    // depends on the view and, for the entries, on the item's name.
    m_frame.ExportGrid(accprofit::ExportTitle(m_nViewMode == 2, m_strItem));
}
