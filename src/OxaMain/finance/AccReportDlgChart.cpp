// CAccReportDlg: the chart of the largest items of one kind, and the chart
// switches (the frame's, with this page's query behind them).
#include "finance/AccReportDlg.h"

#include "client/MVGetJsonData.h"
#include "finance/AccReportRules.h"
#include "framework/ExcelSheetSave.h"
#include "host/MainHost.h"

#include <algorithm>

void CAccReportDlg::DrawChart()
{
    const int nCount = std::min(m_frame.m_nTopCount, m_nSummaryRows);
    if (nCount <= 0) {
        m_frame.HideChart();
        return;
    }
    m_frame.ShowChart();
    const CString strItem = accreport::FilterText(m_strItem, accreport::kAllItems);
    const int nKind = accreport::KindCode(accreport::FilterText(m_strKind, accreport::kAllKinds));
    std::vector<accreport::ItemTotal> items;
    {
        const excelsheet::WaitCursor wait;
        CMVGetJsonData client;
        int nItemId = -1;
        int nItemKind = 0;
        // By name only; a failed lookup leaves the chart as it was.
        if (!LookUpItem(client, 0, strItem, nItemId, nItemKind))
            return;
        Json::Value reply;
        if (!client.ReportInOutStat(nKind, nItemId, m_frame.StartText(), m_frame.EndText(), reply)) {
            m_frame.HideChart();
            return;
        }
        items = accreport::ReadItemTotals(reply);
    }
    const CString strFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    m_frame.DrawChart(accreport::ChartEntries(items, nKind, nCount, strFormat), accreport::ChartTitle(nKind),
                      accreport::kChartAxisTitle);
}

void CAccReportDlg::OnChartMode()
{
    m_frame.OnChartModeButton();
}

void CAccReportDlg::OnListMode()
{
    m_frame.OnListModeButton();
}

void CAccReportDlg::OnBarChart()
{
    m_frame.OnBarRadio();
}

void CAccReportDlg::OnPieChart()
{
    m_frame.OnPieRadio();
}
