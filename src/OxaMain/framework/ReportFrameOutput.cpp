// CReportFrame: list and chart mode with the chart type, drawing the chart, the
// print's header, money and copies, and the export of the grid.
#include "framework/ReportFrame.h"

#include "client/MVGetJsonData.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

namespace {

// The fallback of 2 matches the "%.02f" that MoneyFormat falls back to.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

CString MoneyFormat()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
}

} // namespace

// ---- list and chart ----

void CReportFrame::OnChartModeButton()
{
    // The mode is set before LayOut and the requery, because both the layout and PrepareRows read
    // it.
    m_bChartMode = true;
    if (const HWND hGrid = Grid())
        ::ShowWindow(hGrid, SW_HIDE);
    LayOut();
    Requery();
    // Hidden once more after the page's own load has run.
    ShowDrawnBar(false);
}

void CReportFrame::OnListModeButton()
{
    // No requery here: the grid still has its rows, and LayOut sizes it from the stored row count.
    m_bChartMode = false;
    LayOut();
}

void CReportFrame::OnBarRadio()
{
    // Set ahead of the requery, since DrawChart takes the type through ChartTypeCode.
    m_nChartType = 0;
    Requery();
    if (m_rdBar.GetSafeHwnd() != nullptr)
        m_rdBar.SetRadio(1);
    if (m_rdPie.GetSafeHwnd() != nullptr)
        m_rdPie.SetRadio(0);
    ShowDrawnBar(false);
}

void CReportFrame::OnPieRadio()
{
    m_nChartType = 1;
    Requery();
    if (m_rdBar.GetSafeHwnd() != nullptr)
        m_rdBar.SetRadio(0);
    if (m_rdPie.GetSafeHwnd() != nullptr)
        m_rdPie.SetRadio(1);
    ShowDrawnBar(false);
}

long CReportFrame::ChartTypeCode() const
{
    return m_nChartType == 1 ? CHART_TYPE_PIE_2D : CHART_TYPE_BAR_2D;
}

void CReportFrame::ShowChart()
{
    if (m_chart.GetSafeHwnd() != nullptr)
        m_chart.ShowWindow(SW_SHOW);
}

void CReportFrame::HideChart()
{
    if (m_chart.GetSafeHwnd() != nullptr)
        m_chart.ShowWindow(SW_HIDE);
}

void CReportFrame::DrawChart(const ChartData& entries, const CString& strTitle, const CString& strAxisTitle)
{
    if (m_chart.GetSafeHwnd() == nullptr)
        return;
    // An empty list hides the chart, so an earlier drawing does not stay on view; the next draw
    // with entries shows it again.
    if (entries.empty()) {
        HideChart();
        return;
    }
    ShowChart();
    m_chart.SetChartType(ChartTypeCode());
    m_chart.SetChartData(entries);
    m_chart.SetTitleText(strTitle);
    m_chart.SetAxisTitle(CHART_AXIS_X, strAxisTitle);
    m_chart.SetColumnLabel(CString());
    const ChartPointLabels labels{CHART_LABEL_ABOVE, reportframe::ChartValueFormat(MoneyDecimals())};
    // Asked only after the data is set. Labels are numbered from 1 and stop at the smaller count:
    // five entries with three series label 1 to 3.
    const long nSeries = m_chart.GetSeriesCount();
    const long nCount = static_cast<long>(entries.size());
    for (long k = 1; k <= nCount && k <= nSeries; ++k)
        m_chart.SetDataPointLabels(k, labels);
    m_chart.Refresh();
    m_chart.Repaint(TRUE);
}

// The plotted number equals the money text shown: 1234.567 under "%.02f" becomes 1234.57.
double CReportFrame::ChartValue(double dValue) const
{
    return reportframe::ChartValue(dValue, MoneyFormat());
}

// ---- printing and export ----

bool CReportFrame::BeginPrint(PrintVariableMap& vars) const
{
    return BeginPrint(vars, StartText(), EndText());
}

bool CReportFrame::BeginPrint(PrintVariableMap& vars, const CString& strFrom, const CString& strTo) const
{
    // A failed header returns before the period is added, and the caller must not print.
    if (!ReadShopPrintHeader(vars))
        return false;
    CMVGetJsonData::SetPrintVariable(u"-1", m_variation.periodStartName, strFrom, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", m_variation.periodEndName, strTo, u"varchar", vars);
    return true;
}

const char16_t* CReportFrame::RowMoneyType() const
{
    return reportframe::RowMoneyType(g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0);
}

CString CReportFrame::Money(double dValue) const
{
    return reportframe::MoneyText(dValue, MoneyFormat());
}

CString CReportFrame::MoneyFormat() const
{
    // The global qualifier picks the function above; without it this method would call itself
    // endlessly.
    return ::MoneyFormat();
}

int CReportFrame::CopiesForPrint() const
{
    return m_variation.keepCopies ? m_nPrintCopies : 1;
}

void CReportFrame::KeepCopies(int nCopies)
{
    // RunPrint passes back the designer's count; one below 1 is ignored, so the kept number stays
    // at least 1.
    if (m_variation.keepCopies && nCopies >= 1)
        m_nPrintCopies = nCopies;
}

BOOL CReportFrame::ExportGrid(const CString& strTitle)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return FALSE;
    return CUtils::ExportGridToExcelFile(hGrid, strTitle) != 0 ? TRUE : FALSE;
}
