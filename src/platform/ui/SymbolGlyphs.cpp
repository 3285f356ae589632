// The symbol face's glyphs as shapes.
#include "SymbolGlyphs.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace platform::ui::gdi {
namespace {

// A triangle with its base along one whole side of the box and its tip at the middle of the
// opposite side. Any direction other than the three named points down.
QPolygonF Triangle(const QRectF& box, char16_t direction)
{
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const double cx = box.center().x(), cy = box.center().y();
    switch (direction) {
    case u'<':
        return QPolygonF({QPointF(r, t), QPointF(l, cy), QPointF(r, b)});
    case u'>':
        return QPolygonF({QPointF(l, t), QPointF(r, cy), QPointF(l, b)});
    case u'^':
        return QPolygonF({QPointF(l, b), QPointF(cx, t), QPointF(r, b)});
    default:
        return QPolygonF({QPointF(l, t), QPointF(cx, b), QPointF(r, t)});
    }
}

void DrawGlyph(QPainter& painter, char16_t ch, const QRectF& cell)
{
    const double s = cell.height();
    // Stroke width follows the cell: an eighth of its height, rounded, but at least one pixel. A
    // height of 16 gives 2, and a height of 10 gives 1.
    const double line = std::max(1.0, std::round(s / 8));
    // Read before the pen is replaced below, since the caller's pen is what carries the text
    // colour.
    const QColor colour = painter.pen().color();
    // A quarter of the height is left free on each side, so a cell of 16 keeps a picture area of 8
    // by 8.
    const QRectF inner = cell.adjusted(s / 4, s / 4, -s / 4, -s / 4);
    QPen pen(colour, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (ch) {
    case u'r': // close: a cross
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
        break;
    case u'0': // minimise: a bar at the foot
        painter.fillRect(QRectF(inner.left(), inner.bottom() - line, inner.width(), line), colour);
        break;
    case u'1': // maximise: a box with a thick top
        painter.drawRect(inner);
        painter.fillRect(QRectF(inner.left(), inner.top(), inner.width(), 2 * line), colour);
        break;
    case u'2': { // restore: two boxes, the front one lower left
        const double part = inner.width() * 0.7;
        const QRectF back(inner.right() - part, inner.top(), part, part);
        const QRectF front(inner.left(), inner.bottom() - part, part, part);
        // The back box shows only where the front one leaves it.
        painter.save();
        // Intersecting keeps any clip the caller has set. The clip is dropped again before the
        // front box is drawn, as it would hide that box.
        painter.setClipRegion(QRegion(cell.toAlignedRect()).subtracted(QRegion(front.toAlignedRect())),
                              Qt::IntersectClip);
        painter.drawRect(back);
        painter.restore();
        painter.drawRect(front);
        break;
    }
    case u'a':
    case u'b': { // check mark
        QPainterPath tick;
        tick.moveTo(inner.left(), inner.center().y());
        tick.lineTo(inner.left() + inner.width() * 0.35, inner.bottom() - inner.height() * 0.1);
        tick.lineTo(inner.right(), inner.top());
        painter.drawPath(tick);
        break;
    }
    case u'h':
    case u'i':
    case u'n': { // bullet
        const double d = s / 3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d));
        break;
    }
    case u'3':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
    case u'8': { // arrows: 3-6 left, right, up, down; 7 and 8 the small left and right
        // Indexed by the distance from '3', so '6' finds 'v' at 3, and '7' and '8' find the second
        // pair at 4 and 5.
        static const char16_t kDirections[] = u"<>^v<>";
        const bool small = ch >= u'7';
        // The small arrows lose another sixteenth of the height on each side: in a cell of 16 they
        // are 6 across instead of 8.
        const QRectF box = small ? inner.adjusted(s / 16, s / 16, -s / 16, -s / 16) : inner;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(Triangle(box, kDirections[ch - u'3']));
        break;
    }
    default: // letters the face has no picture for show nothing
        break;
    }
}

} // namespace

// Each symbol takes a square cell as wide as the face is high, whatever the letter: 3 letters at
// height 16 with 1 extra come to 51.
double SymbolAdvance(const FontFace& face, const QString& text, int charExtra)
{
    return static_cast<double>(text.size()) * (face.height + charExtra);
}

// Ordinary faces go straight to Qt's text drawing at the baseline. For the symbol face each UTF-16
// unit is drawn as a picture in its own square cell, and the painter's state is put back at the
// end.
void DrawFaceText(QPainter& painter, const FontFace& face, const QString& text, double x, double baseline)
{
    if (!face.symbols) {
        painter.drawText(QPointF(x, baseline), text);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen pen = painter.pen();
    // Cells are placed by their top edge while the caller gives the baseline, so the ascent is
    // taken off.
    const double top = baseline - face.ascent;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Needed for each letter, because DrawGlyph takes its colour from the pen and leaves
        // another one behind. After an arrow or a bullet that is Qt::NoPen, whose colour is black.
        painter.setPen(pen);
        DrawGlyph(painter, text.at(i).unicode(), QRectF(x + i * face.height, top, face.height, face.height));
    }
    painter.restore();
}

} // namespace platform::ui::gdi
