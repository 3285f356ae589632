// The chart's window: what Refresh fixed, drawn as a Qt chart into the paint DC.
#include "ChartState.h"

#include "../../ui/GdiInternal.h"

#include <platform/QtText.h>
#include <platform/ui/Gdi.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform::kits::chart {
namespace {

// Draws one chart window from a snapshot of its settings. DrawnOf makes that snapshot, with the
// value labels already formatted as text, and RenderChart builds a throwaway Qt chart from it, as
// bars or a pie, and renders it into an image. ChartProc answers the window's messages and has
// Paint blit that image into the paint DC. Later changes to the settings therefore stay off the
// screen until a new snapshot is taken, while the font is read afresh at each paint.
const QColor kSliceColours[] = {
    QColor(79, 129, 189), QColor(192, 80, 77),  QColor(155, 187, 89), QColor(128, 100, 162),
    QColor(75, 172, 198), QColor(247, 150, 70), QColor(44, 77, 117),  QColor(119, 44, 42),
};

// Turns NaN and infinities into 0, so that the axis range computed from the values stays finite.
double Finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// A category axis keeps one of equal names: blank or repeated labels get
// invisible marks so that every entry keeps its own bar.
QStringList CategoryNames(const ChartData& entries)
{
    QStringList names;
    std::set<QString> seen;
    for (const ChartEntry& e : entries) {
        QString name = ToQString(e.label);
        // insert reports false while the name is taken, and each pass adds one more zero-width
        // space: three entries called "A" end up with no, one and two marks.
        while (!seen.insert(name).second)
            name += QChar(0x200B);
        names << name;
    }
    return names;
}

// Builds one bar set with entry i at category i, an order PaintBarLabels relies on. The chart
// takes ownership of the series and the axes, and the series of the set, so nothing is deleted
// here.
void BuildBar(QChart& chart, const ChartDrawn& drawn, const QFont& font)
{
    auto* set = new QBarSet(ToQString(drawn.columnLabel));
    set->setColor(kSliceColours[0]);
    // Starting both at 0 keeps the base line of the bars inside the range, even when all values
    // have the same sign.
    double low = 0, high = 0;
    for (const ChartEntry& e : drawn.entries) {
        const double v = Finite(e.value);
        set->append(v);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    auto* series = new QBarSeries();
    series->append(set);
    chart.addSeries(series);
    auto* categories = new QBarCategoryAxis();
    categories->append(CategoryNames(drawn.entries));
    categories->setTitleText(ToQString(drawn.axisTitle));
    categories->setLabelsFont(font);
    categories->setTitleFont(font);
    chart.addAxis(categories, Qt::AlignBottom);
    // Attaching works only when the chart already holds both the series and the axis, hence the
    // add calls before it.
    series->attachAxis(categories);
    auto* values = new QValueAxis();
    // Room above the highest bar for its label.
    const double span = std::max(1.0, high - low);
    // Values 20 and 50 give a span of 50 and a range of 0 to 56; values -10 and 40 give -15 to 46.
    // The minimum span of 1 keeps the range from collapsing when all values are 0.
    values->setRange(low < 0 ? low - span * 0.1 : 0.0, high + span * 0.12);
    values->setLabelsFont(font);
    values->setTitleText(ToQString(drawn.valueAxisTitle));
    values->setTitleFont(font);
    // Rounds the range set above to even tick values, so it has to come after setRange.
    values->applyNiceNumbers();
    chart.addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart.legend()->setVisible(!drawn.columnLabel.IsEmpty());
    chart.legend()->setFont(font);
}

// Appends one slice per entry, zero values included, so that slices, point labels and legend
// markers can be matched by index.
void BuildPie(QChart& chart, const ChartDrawn& drawn, const QFont& font)
{
    auto* series = new QPieSeries();
    series->setPieSize(0.62);
    series->setHorizontalPosition(0.4);
    for (size_t i = 0; i < drawn.entries.size(); ++i) {
        // A slice cannot be negative.
        auto* slice = series->append(QString(), std::max(0.0, Finite(drawn.entries[i].value)));
        // The palette repeats: with eight colours the ninth entry has the first one again.
        slice->setColor(kSliceColours[i % std::size(kSliceColours)]);
        slice->setLabelFont(font);
        if (i < drawn.pointLabels.size() && !drawn.pointLabels[i].IsEmpty()) {
            slice->setLabel(ToQString(drawn.pointLabels[i]));
            slice->setLabelVisible(true);
            slice->setLabelPosition(QPieSlice::LabelOutside);
        }
    }
    chart.addSeries(series);
    chart.legend()->setVisible(true);
    chart.legend()->setAlignment(Qt::AlignRight);
    chart.legend()->setFont(font);
    // The legend would show the slices' own labels, which hold the formatted values, so the
    // markers are given the entries' names instead. They exist only once the series is in the
    // chart.
    const QList<QLegendMarker*> markers = chart.legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < static_cast<qsizetype>(drawn.entries.size()); ++i)
        markers[i]->setLabel(ToQString(drawn.entries[static_cast<size_t>(i)].label));
}

// The bars' value labels go above each bar, in the host's format, which the
// chart's own labels cannot show.
void PaintBarLabels(QPainter& p, QChart& chart, const ChartDrawn& drawn, const QFont& font)
{
    const QList<QAbstractSeries*> all = chart.series();
    if (all.isEmpty())
        return;
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (size_t i = 0; i < drawn.entries.size() && i < drawn.pointLabels.size(); ++i) {
        const QString text = ToQString(drawn.pointLabels[i]);
        if (text.isEmpty())
            continue;
        const double v = Finite(drawn.entries[i].value);
        // Category i is centred at x = i on the axis. A negative bar hangs below zero, so its
        // label sits above the zero line rather than at the bar's end.
        const QPointF top = chart.mapToPosition(QPointF(static_cast<double>(i), std::max(0.0, v)), all.front());
        const int w = metrics.horizontalAdvance(text);
        // The point is the left end of the text's base line: half the width centres it, and the
        // descent plus 2 pixels keeps its tails off the bar.
        p.drawText(QPointF(top.x() - w / 2.0, top.y() - metrics.descent() - 2), text);
    }
}

} // namespace

ChartDrawn DrawnOf(const ChartState& s)
{
    ChartDrawn d;
    d.chartType = s.chartType;
    d.entries = s.data;
    d.title = s.title;
    d.axisTitle = s.axisTitles[CHART_AXIS_X];
    d.valueAxisTitle = s.axisTitles[CHART_AXIS_Y];
    d.columnLabel = s.columnLabel;
    // The snapshot holds either one label per entry or none at all; the drawing code checks the
    // index against the label count for that reason.
    if (s.pointLabels.locationType != CHART_LABEL_NONE)
        for (const ChartEntry& e : s.data)
            d.pointLabels.push_back(FormatChartValue(e.value, s.pointLabels.valueFormat));
    return d;
}

QImage RenderChart(const ChartDrawn& drawn, const QSize& size, const QFont& font)
{
    // At least one pixel each way, because a painter cannot open an image of no size.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QGraphicsScene scene;
    auto* chart = new QChart();
    // The scene owns the chart from here on and deletes it when it goes out of scope.
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setTheme(QChart::ChartThemeLight);
    QFont titleFont = font;
    titleFont.setBold(true);
    // A font sized in pixels reports a point size of -1, and the title then falls back to 12
    // points. A 10 point font gives a 13 point title.
    titleFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.3 : 12);
    chart->setTitleFont(titleFont);
    chart->setTitle(ToQString(drawn.title));
    if (!drawn.entries.empty()) {
        if (drawn.chartType == CHART_TYPE_PIE_2D)
            BuildPie(*chart, drawn, font);
        else
            BuildBar(*chart, drawn, font);
    }
    // The chart, the scene and the image share one size and origin, so chart positions are image
    // pixels. PaintBarLabels depends on that.
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(image.size())));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
    scene.render(&p, QRectF(image.rect()), scene.sceneRect());
    // Runs after the render, so the labels lie on top of the bars.
    if (drawn.chartType != CHART_TYPE_PIE_2D && !drawn.entries.empty())
        PaintBarLabels(p, *chart, drawn, font);
    return image;
}

ChartState* ChartOf(HWND hwnd)
{
    ui::WindowRecord* r = ui::Record(hwnd);
    // The window procedure identifies the class. Without this test ControlOf would read another
    // control's state as a ChartState.
    if (!r || !r->cls || r->cls->proc != &ChartProc)
        return nullptr;
    return &ui::ControlOf<ChartState>(*r);
}

namespace {

void Paint(HWND hwnd, const ChartState& s, WPARAM wParam)
{
    ui::PaintControl(
        hwnd,
        [&](HDC dc, ui::WindowRecord&) {
            RECT rc{};
            GetClientRect(hwnd, &rc);
            const QSize size(rc.right - rc.left, rc.bottom - rc.top);
            if (size.isEmpty())
                return;
            // Before the first Refresh the chart is a blank sheet.
            QImage shown(size, QImage::Format_ARGB32_Premultiplied);
            if (s.refreshed)
                shown = RenderChart(s.drawn, size, ui::QtFontOf(s.font));
            else
                shown.fill(Qt::white);
            HBITMAP bitmap = ui::CreateBitmapFromImage(shown);
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(dc, 0, 0, size.width(), size.height(), memory, 0, 0, SRCCOPY);
            // The bitmap must be out of the DC before it is deleted.
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(bitmap);
        },
        wParam);
}

} // namespace

LRESULT ChartProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ChartState* s = ChartOf(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    if (ui::HandleFontMessage(hwnd, *s, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(hwnd, *s, wParam);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase as done: Paint covers the whole client area, and erasing first would
        // flicker.
        return 1;
    case WM_SIZE:
        // The layout depends on the window's size, so the whole chart is redrawn, not just the
        // newly exposed strip.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::kits::chart
