// CProfitListDlg: the chart of the largest profits, the chart and list modes and
// the bar and pie switches.
#include "receivables/ProfitListDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"

#include <algorithm>

using namespace profit;

// ---- the chart ----

void CProfitListDlg::ShowTopChart(int nTop, int nChartType)
{
    int nCount = std::min(nTop, m_nSummaryRows);
    if (nCount <= 0) {
        m_frame.HideChart();
        return;
    }
    m_frame.m_nChartType = nChartType == 1 ? 1 : 0;
    m_frame.ShowChart();
    const excelsheet::WaitCursor wait;
    ReadNameBox();
    const CString strCategory = CategoryFilter(BoxText(m_edCategory));

    // The summary again: by partner with the named partner; by product of all products (or of the
    // category) whatever the name box says. A failure keeps what the chart shows.
    CMVGetJsonData client;
    int nPartnerId = 0;
    if (!PartnerIdFor(client, m_strName, nPartnerId))
        return;
    const CString strStart = m_frame.StartText();
    const CString strEnd = m_frame.EndText();
    Json::Value reply;
    if (m_nView == kProductView) {
        int nCategoryId = 0;
        if (!LookUpCategory(client, strCategory, nCategoryId))
            return;
        if (!client.ReportProductProfit(nCategoryId, 0, strStart, strEnd, reply))
            return;
    } else if (!client.ReportCustomerProfit(nPartnerId, strStart, strEnd, reply)) {
        return;
    }
    const std::vector<SummaryRow> rows = ReadSummary(reply);
    nCount = std::min(nCount, static_cast<int>(rows.size()));
    if (nCount < 1) {
        m_frame.HideChart();
        return;
    }
    m_frame.DrawChart(ChartEntries(rows, m_nView, nCount), ChartTitle(m_nView), ChartAxisTitle(m_nView));
}

// ---- the modes ----

void CProfitListDlg::OnChartMode()
{
    m_btnLevel.EnableWindow(FALSE);
    m_frame.m_bChartMode = true;
    ShowGridOrChart(true);
    ReadNameBox();
    RunStatistics();
    m_frame.ShowDrawnBar(false);
    SetModeLabel(u"图形模式");
    EnableOutput(false);
}

void CProfitListDlg::OnListMode()
{
    m_btnLevel.EnableWindow(TRUE);
    m_frame.m_bChartMode = false;
    // The grid of the last run comes back; the drawn bar as its rows say.
    ShowGridOrChart(false);
    SetModeLabel(u"列表模式");
    EnableOutput(true);
}

void CProfitListDlg::OnBarChart()
{
    ChooseChartType(0);
}

void CProfitListDlg::OnPieChart()
{
    ChooseChartType(1);
}

void CProfitListDlg::ChooseChartType(int nType)
{
    m_frame.m_nChartType = nType;
    m_frame.m_rdBar.SetRadio(nType == 0 ? 1 : 0);
    m_frame.m_rdPie.SetRadio(nType == 1 ? 1 : 0);
    ReadNameBox();
    RunStatistics();
    m_frame.ShowDrawnBar(false);
}
