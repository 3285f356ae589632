// The popup menus' pictures: the menu background, whose outer band is the menu
// window's frame, and stencils, which the menu recolours by raster operations
// and so must be pure black on the key colour, without antialiasing.
#include "Palette.h"
#include "RecipeSupport.h"
#include "Recipes.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace skingen {
namespace {

constexpr double kMenuRadius = 4.0; // every cut pixel stays inside the 3 x 3 corner squares
constexpr int kMenuFrame = 3;       // the band the menu window takes as its frame
const QColor kIconColumn{0xED, 0xF1, 0xF6};
const QColor kColumnRule{0xDA, 0xE1, 0xEA};

// A solid triangle pointing along the glyph's direction, cut pixel by pixel.
void fillArrow(QPainter& painter, const QRect& area, Glyph glyph)
{
    const bool across = glyph == Glyph::ArrowRight || glyph == Glyph::ArrowLeft;
    const int reach = 4;        // from the base to the tip
    const int half = reach - 1; // the base is 2 * half + 1 pixels long
    const QPoint centre = area.center();
    for (int step = 0; step < reach; ++step) {
        const int spread = half - step;
        const bool forward = glyph == Glyph::ArrowRight || glyph == Glyph::ArrowDown;
        const int along = (forward ? step : -step) + (forward ? -reach / 2 : reach / 2 - 1);
        if (across)
            painter.fillRect(QRect(centre.x() + along, centre.y() - spread, 1, 2 * spread + 1), Qt::black);
        else
            painter.fillRect(QRect(centre.x() - spread, centre.y() + along, 2 * spread + 1, 1), Qt::black);
    }
}

} // namespace

void paintMenuBack(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect(0.0, 0.0, entry.width, entry.height);
    const QPainterPath shape = roundedShape(rect, kMenuRadius, entry.corners);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame::body);
    painter.drawPath(shape);
    // The icon column runs inside the frame, closed by a rule on its right.
    const double top = kMenuFrame;
    const double height = entry.height - 2.0 * kMenuFrame;
    const double column = std::clamp(entry.n, 0, entry.width - 2 * kMenuFrame);
    if (column > 0 && height > 0) {
        painter.fillRect(QRectF(kMenuFrame, top, column, height), kIconColumn);
        painter.fillRect(QRectF(kMenuFrame + column - 1.0, top, 1.0, height), kColumnRule);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(frame::edge, 1.0));
    painter.drawPath(roundedShape(rect.adjusted(0.5, 0.5, -0.5, -0.5), kMenuRadius - 0.5, entry.corners));
}

void paintStencil(QPainter& painter, const SkinEntry& entry)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area(0, 0, entry.width, entry.height);
    switch (entry.glyph) {
    case Glyph::ArrowRight:
    case Glyph::ArrowLeft:
    case Glyph::ArrowUp:
    case Glyph::ArrowDown:
        fillArrow(painter, area, entry.glyph);
        break;
    default:
        painter.fillRect(area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4, -area.height() / 4),
                         Qt::black);
        break;
    }
}

} // namespace skingen
