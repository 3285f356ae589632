// The screen DC's XOR lines over the program's windows.
#include "ScreenOverlay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <map>
#include <utility>

namespace platform::ui {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// Row by row, so that a widget's rows are found without walking the rest.
std::map<std::pair<int, int>, std::uint32_t>& Mask()
{
    // Holds no zero entries, because XorScreenPixels erases a pixel whose bits cancel; an empty
    // map therefore means that nothing is drawn.
    static std::map<std::pair<int, int>, std::uint32_t> mask; // (y, x) -> bits
    return mask;
}

void RepaintAt(const QRect& screenArea)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        const QRect local = QRect(top->mapFromGlobal(screenArea.topLeft()), screenArea.size()) & top->rect();
        if (!local.isEmpty())
            top->update(local);
    }
}

} // namespace

void XorScreenPixels(const std::vector<QPoint>& screenPoints, std::uint32_t mask)
{
    // The top byte is dropped first, so a mask without colour bits counts as nothing to draw.
    mask &= kColourBits;
    if (screenPoints.empty() || mask == 0)
        return;
    auto& pixels = Mask();
    QRect touched;
    for (const QPoint& p : screenPoints) {
        const auto key = std::make_pair(p.y(), p.x());
        // A pixel not yet in the map starts at 0. Drawing 0xFFFFFF twice gives 0xFFFFFF and then
        // 0, so repeating a call removes its line, and a point listed twice in one call cancels
        // itself.
        const std::uint32_t bits = pixels[key] ^ mask;
        if (bits == 0)
            pixels.erase(key);
        else
            pixels[key] = bits;
        // One bounding rectangle is collected, so a slanted line repaints its whole box.
        touched |= QRect(p, QSize(1, 1));
    }
    RepaintAt(touched);
}

std::uint32_t ScreenOverlayAt(QPoint screenPoint)
{
    const auto& pixels = Mask();
    const auto found = pixels.find(std::make_pair(screenPoint.y(), screenPoint.x()));
    return found == pixels.end() ? 0 : found->second;
}

void PaintScreenOverlay(QPainter& painter, const QWidget& widget, const QImage& image, const QRegion& region)
{
    const auto& pixels = Mask();
    if (pixels.empty())
        return;
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    const QRect bounds = region.boundingRect() & image.rect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const int screenY = origin.y() + y;
        // Jumps to the row's first masked pixel at or right of the bounds. QRect's right() is
        // inclusive, hence the <= in the loop.
        auto it = pixels.lower_bound(std::make_pair(screenY, origin.x() + bounds.left()));
        for (; it != pixels.end() && it->first.first == screenY && it->first.second <= origin.x() + bounds.right();
             ++it) {
            const QPoint at(it->first.second - origin.x(), y);
            if (!region.contains(at))
                continue;
            // The mix starts from image, not from what the painter already holds, so painting
            // again gives the same colour: white under 0xFFFFFF comes out black each time.
            const QRgb shown = image.pixel(at) ^ it->second;
            painter.setPen(QColor::fromRgb(shown | 0xFF000000u));
            painter.drawPoint(at);
        }
    }
}

} // namespace platform::ui
