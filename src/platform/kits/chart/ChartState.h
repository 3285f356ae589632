// The state of one chart window: what the host set, and what the last Refresh
// drew. Internal to the chart kit.
#pragma once

#include <platform/kits/MSChart.h>

#include "../../ui/ControlSupport.h"

#include <QImage>

#include <memory>

namespace platform::kits::chart {

struct ChartState final : ui::ControlBase {
    long chartType = CHART_TYPE_BAR_2D;
    ChartData data;
    CString title;
    CString axisTitles[2];
    CString columnLabel;
    ChartPointLabels pointLabels; // the one series'
    // Refresh takes a copy of the above; the window paints from it.
    ChartDrawn drawn;
    bool refreshed = false;
};

// The state of a chart window, null for any other handle.
ChartState* ChartOf(HWND hwnd);

// What Refresh fixes from the host's settings.
ChartDrawn DrawnOf(const ChartState& s);

// The chart as a picture of the given size in the given font.
QImage RenderChart(const ChartDrawn& drawn, const QSize& size, const QFont& font);

} // namespace platform::kits::chart
