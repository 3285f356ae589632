// What the screen DC draws: lines mixed by XOR over every window of the
// program (a drag's track line), kept as a sparse mask of screen pixels that
// each window XORs over what it shows. The windows' own pixels never change, so
// nothing needs repainting when the line goes. Internal to the ui module.
#pragma once

#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <vector>

class QPainter;
class QImage;
class QWidget;

namespace platform::ui {

// XORs mask (red, green, blue bits) into each screen pixel and repaints the
// windows there. A pixel whose mask comes back to 0 is plain again.
void XorScreenPixels(const std::vector<QPoint>& screenPoints, std::uint32_t mask);
// The mask at a screen pixel (0 where nothing is drawn).
std::uint32_t ScreenOverlayAt(QPoint screenPoint);
// Draws the overlay over a widget's painting of image (its pixels in the
// widget's coordinates) within region.
void PaintScreenOverlay(QPainter& painter, const QWidget& widget, const QImage& image, const QRegion& region);

} // namespace platform::ui
