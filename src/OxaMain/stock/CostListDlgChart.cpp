// CCostListDlg: the chart mode — the mode switch, the chart type and top count,
// the recount and the drawing of the largest closing amounts.
#include "stock/CostListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/DateListDlg.h"
#include "framework/ExcelSheetSave.h"
#include "framework/RecordIds.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

#include <algorithm>

namespace {

// Falls back to two decimals when there is no main dialog to read the setting from.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

// Flips whichever mode is current, and both mode buttons end up here. It works as a pair of
// buttons because LayoutControls enables only the button of the mode that is not showing. Going
// back to the list asks the service for nothing; entering the chart queries again.
void CCostListDlg::ToggleChartMode()
{
    HideCategoryTree();
    if (m_chartMode) {
        m_chartMode = false;
        m_btnLedger.EnableWindow(TRUE);
        // Shown for the moment only: LayoutControls, through LayoutGrid, hides them again when the
        // rows do not all fit.
        for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBarMid, &m_btnBarDown})
            pBar->ShowWindow(SW_SHOW);
        LayoutControls();
        return;
    }
    // The flag has to change before LayoutControls, which picks grid or chart placement by it.
    // Requery comes before DrawChart.
    m_chartMode = true;
    LayoutControls();
    Requery();
    DrawChart(m_topCount, m_pieChart ? CHART_TYPE_PIE_2D : CHART_TYPE_BAR_2D);
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBarMid, &m_btnBarDown})
        pBar->ShowWindow(SW_HIDE);
}

void CCostListDlg::OnChartModeButton()
{
    ToggleChartMode();
    m_lblMode.SetWindowText(u"图形模式");
    if (g_pMainDlg != nullptr)
        g_pMainDlg->PostRedrawControl(this, &m_lblMode);
    EnableOutput(false);
}

void CCostListDlg::OnListModeButton()
{
    ToggleChartMode();
    m_lblMode.SetWindowText(u"列表模式");
    if (g_pMainDlg != nullptr)
        g_pMainDlg->PostRedrawControl(this, &m_lblMode);
    EnableOutput(true);
}

void CCostListDlg::OnBarChart()
{
    m_pieChart = false;
    CountChartRows();
    DrawChart(m_topCount, CHART_TYPE_BAR_2D);
    m_barRadio.SetRadio(1);
    m_pieRadio.SetRadio(0);
}

void CCostListDlg::OnPieChart()
{
    m_pieChart = true;
    CountChartRows();
    DrawChart(m_topCount, CHART_TYPE_PIE_2D);
    m_barRadio.SetRadio(0);
    m_pieRadio.SetRadio(1);
}

// UpdateData comes first so that the members hold what the controls show. The list opens under the
// top-count edit, and the choice comes back through OnListChoice.
void CCostListDlg::OnTopCountDropDown()
{
    UpdateData(TRUE);
    HideCategoryTree();
    if (!CDateListDlg::MakeOnce(m_listPopup, this))
        return;
    m_btnTopDrop.SetFocus();
    m_listPopup->ShowDropDown(m_editTop.GetSafeHwnd(), nullptr, nullptr, g_pMainDlg, 1);
}

LRESULT CCostListDlg::OnListChoice(WPARAM, LPARAM lParam)
{
    // The period's choice waits for 统计.
    if (static_cast<int>(lParam) != IDC_TOP)
        return 1;
    m_editTop.GetWindowText(m_topCountText);
    if (!m_topCountText.IsEmpty()) {
        // _wtoi gives 0 for text that does not start with a number, and DrawChart then hides the
        // chart.
        m_topCount = _wtoi(m_topCountText.GetString());
        CountChartRows();
        DrawChart(m_topCount, m_pieChart ? CHART_TYPE_PIE_2D : CHART_TYPE_BAR_2D);
    }
    return 1;
}

// Asks the service again and counts every row of the reply; the zero-stock and zero-movement
// filters play no part here. When an id look-up fails, the earlier count stays in force.
void CCostListDlg::CountChartRows()
{
    CString strProduct, strCategory;
    ReadFilterTexts(strProduct, strCategory);
    CMVGetJsonData client;
    int nCategoryId = 0;
    if (!records::LookUpId(client, u"ptypes", 0, strCategory, nCategoryId))
        return;
    int nProductId = 0;
    if (!records::LookUpId(client, u"products", 0, strProduct, nProductId))
        return;
    Json::Value reply;
    if (!client.ReportStockStat(nCategoryId, nProductId, m_sysBll.CTime2CString(m_fromDate),
                                m_sysBll.CTime2CString(m_toDate), strProduct, reply)) {
        m_chart.ShowWindow(SW_HIDE);
        return;
    }
    m_chartRowCount = static_cast<int>(costlist::ReadStockRows(reply).size());
}

// Shows the nCount largest closing amounts. It runs its own report request instead of using
// m_rows, so the chart does not depend on what the grid holds.
void CCostListDlg::DrawChart(int nCount, int nChartType)
{
    const excelsheet::WaitCursor wait;
    // A top count of 10 with 4 counted rows gives 4. Zero or less on either side leaves nothing to
    // draw, and the chart window is hidden.
    const int n = std::min(nCount, m_chartRowCount);
    if (n <= 0) {
        m_chart.ShowWindow(SW_HIDE);
        return;
    }
    m_chart.ShowWindow(SW_SHOW);
    // The text standing for all products is no product name, so it is emptied before it can go out
    // as a filter. The category gets the same treatment in a local copy, leaving its member alone.
    if (m_productText == m_allProductsText)
        m_productText.Empty();
    const CString strCategory = m_categoryText == m_allCategoriesText ? CString() : m_categoryText;
    CMVGetJsonData client;
    // Without a category the chart asks for the root category.
    int nCategoryId = 1;
    if (!records::LookUpId(client, u"ptypes", 0, strCategory, nCategoryId))
        return;
    int nProductId = 0;
    if (!records::LookUpId(client, u"products", _wtoi(m_pickedProductId.GetString()), m_productText, nProductId))
        return;
    Json::Value reply;
    if (!client.ReportStockStat(nCategoryId, nProductId, m_sysBll.CTime2CString(m_fromDate),
                                m_sysBll.CTime2CString(m_toDate), m_productText, reply)) {
        m_chart.ShowWindow(SW_HIDE);
        return;
    }
    const std::vector<costlist::StockRow> rows = costlist::ReadStockRows(reply);
    // The reply is a fresh one and may be shorter than the earlier count, so the limit is taken
    // again.
    const int m = std::min(n, static_cast<int>(rows.size()));
    ChartData data;
    for (const costlist::ChartEntry& entry : costlist::ChartEntries(rows, m, MoneyDecimals()))
        data.push_back({entry.label, entry.value});
    m_chart.SetChartType(nChartType);
    m_chart.SetChartData(data);
    m_chart.SetColumnLabel(CString());
    const long series = m_chart.GetSeriesCount();
    const ChartPointLabels labels{CHART_LABEL_ABOVE, costlist::ChartValueFormat(MoneyDecimals())};
    // Series are numbered from 1. The second bound keeps the loop within the series the control
    // really made from the data.
    for (long k = 1; k <= m && k <= series; ++k)
        m_chart.SetDataPointLabels(k, labels);
    m_chart.Refresh();
    m_chart.Repaint(TRUE);
}
