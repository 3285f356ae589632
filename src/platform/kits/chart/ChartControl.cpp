// The chart wrapper's calls: they set what the chart holds; Refresh fixes it
// and the window draws it.
#include "ChartState.h"

#include <cmath>
#include <cstdio>

using namespace platform::kits::chart;

// Setters change the values held in the window's ChartState and do not ask for a repaint. Refresh
// turns them into the drawn snapshot that GetDrawn returns, so the other getters can be ahead of
// it until the next Refresh. Without a state, setters do nothing and getters return their
// fallback. FormatChartValue stands apart and needs no window.
IMPLEMENT_DYNAMIC(CMSChart, CWnd)

namespace {

template <typename F> void OnChart(const CMSChart& chart, F&& f)
{
    if (ChartState* s = ChartOf(chart.GetSafeHwnd()))
        f(*s);
}

// T is deduced from the fallback too, so callers pass 0L, not 0, for a long result.
template <typename T, typename F> T FromChart(const CMSChart& chart, T fallback, F&& f)
{
    ChartState* s = ChartOf(chart.GetSafeHwnd());
    return s ? f(*s) : fallback;
}

// Checked before axisTitles is indexed, so other axis numbers never reach the subscript.
bool KnownAxis(long axis)
{
    return axis == CHART_AXIS_X || axis == CHART_AXIS_Y;
}

} // namespace

BOOL CMSChart::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(CHART_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CMSChart::SetChartType(long type)
{
    OnChart(*this, [&](ChartState& s) {
        // Any other type is ignored and the earlier one stays.
        if (type == CHART_TYPE_BAR_2D || type == CHART_TYPE_PIE_2D)
            s.chartType = type;
    });
}
long CMSChart::GetChartType() const
{
    return FromChart(*this, 0L, [](ChartState& s) { return s.chartType; });
}
void CMSChart::SetChartData(const ChartData& rows)
{
    OnChart(*this, [&](ChartState& s) { s.data = rows; });
}
ChartData CMSChart::GetChartData() const
{
    return FromChart(*this, ChartData{}, [](ChartState& s) { return s.data; });
}
void CMSChart::SetTitleText(const CString& text)
{
    OnChart(*this, [&](ChartState& s) { s.title = text; });
}
CString CMSChart::GetTitleText() const
{
    return FromChart(*this, CString(), [](ChartState& s) { return s.title; });
}
void CMSChart::SetAxisTitle(long axis, const CString& text)
{
    OnChart(*this, [&](ChartState& s) {
        if (KnownAxis(axis))
            s.axisTitles[axis] = text;
    });
}
CString CMSChart::GetAxisTitle(long axis) const
{
    return FromChart(*this, CString(), [&](ChartState& s) { return KnownAxis(axis) ? s.axisTitles[axis] : CString(); });
}
void CMSChart::SetColumnLabel(const CString& text)
{
    OnChart(*this, [&](ChartState& s) { s.columnLabel = text; });
}
CString CMSChart::GetColumnLabel() const
{
    return FromChart(*this, CString(), [](ChartState& s) { return s.columnLabel; });
}
long CMSChart::GetSeriesCount() const
{
    // All rows form a single series: five rows give 1, no rows give 0.
    return FromChart(*this, 0L, [](ChartState& s) { return s.data.empty() ? 0L : 1L; });
}
void CMSChart::SetDataPointLabels(long series, const ChartPointLabels& labels)
{
    OnChart(*this, [&](ChartState& s) {
        // Series count from 1. Labels given while there is no data are dropped, so SetChartData
        // has to come first.
        if (series == 1 && !s.data.empty())
            s.pointLabels = labels;
    });
}
ChartPointLabels CMSChart::GetDataPointLabels(long series) const
{
    return FromChart(*this, ChartPointLabels{},
                     [&](ChartState& s) { return series == 1 ? s.pointLabels : ChartPointLabels{}; });
}
void CMSChart::Refresh()
{
    OnChart(*this, [&](ChartState& s) {
        // Taken from the values held now; a setter called afterwards shows in GetDrawn only after
        // another Refresh.
        s.drawn = DrawnOf(s);
        s.refreshed = true;
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    });
}
// Paints at once through UpdateWindow instead of waiting for the message queue, but takes no new
// snapshot.
void CMSChart::Repaint(BOOL bErase)
{
    ::InvalidateRect(GetSafeHwnd(), nullptr, bErase);
    ::UpdateWindow(GetSafeHwnd());
}
ChartDrawn CMSChart::GetDrawn() const
{
    return FromChart(*this, ChartDrawn{}, [](ChartState& s) { return s.drawn; });
}

CString FormatChartValue(double value, const CString& valueFormat)
{
    // NaN and infinities give an empty text.
    if (!std::isfinite(value))
        return CString();
    // Only the unbroken run of zeros after the first point sets the decimals: "0.00" gives 2,
    // "0.0#" gives 1, "0" gives 0.
    const int point = valueFormat.Find(u'.');
    int decimals = 0;
    if (point >= 0)
        while (point + 1 + decimals < valueFormat.GetLength() && valueFormat[point + 1 + decimals] == u'0')
            ++decimals;
    char buffer[64];
    if (valueFormat.IsEmpty())
        std::snprintf(buffer, sizeof buffer, "%g", value);
    else {
        // Halves round away from zero, as a shop reads amounts; printf would round them to even.
        const double scale = std::pow(10.0, decimals);
        // With "0.00", 0.125 scales to 12.5, rounds to 13 and prints as 0.13.
        const double rounded = std::round(value * scale) / scale;
        // Scaling can overflow: 1e308 times 100 is infinite, so the unrounded value is printed
        // instead.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::isfinite(rounded) ? rounded : value);
    }
    // With "0.00", -0.001 prints as "-0.00", made up only of '-', '0' and '.', and loses its sign;
    // "-0.05" holds another digit and keeps it.
    CString text;
    for (const char* p = buffer; *p; ++p)
        text += static_cast<char16_t>(*p);
    // "-0.00" reads as a loss where there is none.
    if (text.GetLength() > 1 && text[0] == u'-' && text.SpanIncluding(u"-0.") == text)
        text = text.Mid(1);
    return text;
}
