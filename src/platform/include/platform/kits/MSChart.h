// The chart control: a child window class (CHART_CLASSNAME) that draws a table
// of labelled values as a 2-D bar or pie chart, and its wrapper CMSChart. A
// host dialog places it by its template and attaches the wrapper (DDX_Control),
// or creates it with Create. The chart keeps what it was given; it draws only
// on Refresh / Repaint, as the host's call order expects.
#pragma once

#include <platform/CString.h>
#include <platform/mfc/Wnd.h>

#include <vector>

inline constexpr const char16_t* CHART_CLASSNAME = u"MSChart20";

// Chart types (ChartType).
inline constexpr long CHART_TYPE_BAR_2D = 1;
inline constexpr long CHART_TYPE_PIE_2D = 14;

// Data-point label places (LocationType).
inline constexpr long CHART_LABEL_NONE = 0;
inline constexpr long CHART_LABEL_ABOVE = 1;

// The axes (axis title).
inline constexpr long CHART_AXIS_X = 0;
inline constexpr long CHART_AXIS_Y = 1;

// One row of the chart's data: column 0 the label, column 1 the value.
struct ChartEntry {
    CString label;
    double value = 0.0;
    bool operator==(const ChartEntry&) const = default;
};
using ChartData = std::vector<ChartEntry>;

// The labels of one series' data points (DataPoints.Item(-1).DataPointLabel).
struct ChartPointLabels {
    long locationType = CHART_LABEL_NONE;
    CString valueFormat; // "0", "0.0", "0.00", ...; empty: the value as it is
    bool operator==(const ChartPointLabels&) const = default;
};

// What the chart drew last (Refresh / Repaint): the entries it drew and the
// label texts of their data points, in data order.
struct ChartDrawn {
    long chartType = 0;
    ChartData entries;
    std::vector<CString> pointLabels; // empty where the series shows none
    CString title;
    CString axisTitle;      // the category axis
    CString valueAxisTitle; // the value axis
    CString columnLabel;    // the bars' legend; empty: no legend
};

class CMSChart : public CWnd {
    DECLARE_DYNAMIC(CMSChart)
  public:
    CMSChart() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetChartType(long type); // CHART_TYPE_*; another value is ignored
    long GetChartType() const;
    // M rows × 2 columns; one value column, so one series.
    void SetChartData(const ChartData& rows);
    ChartData GetChartData() const;
    void SetTitleText(const CString& text);
    CString GetTitleText() const;
    void SetAxisTitle(long axis, const CString& text); // CHART_AXIS_*
    CString GetAxisTitle(long axis) const;
    void SetColumnLabel(const CString& text); // the value column's legend text
    CString GetColumnLabel() const;

    // Plot.SeriesCollection.Count: 1 with data, 0 without.
    long GetSeriesCount() const;
    // Series 1...: an index outside 1..GetSeriesCount() is ignored.
    void SetDataPointLabels(long series, const ChartPointLabels& labels);
    ChartPointLabels GetDataPointLabels(long series) const;

    void Refresh(); // draws what the chart holds
    void Repaint(BOOL bErase = TRUE);

    ChartDrawn GetDrawn() const;
};

// The text a data-point label shows for a value in a format such as "0.00":
// the value with as many decimals as the format has zeros after its point.
CString FormatChartValue(double value, const CString& valueFormat);
