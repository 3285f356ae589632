// Recipes for faces and frames: buttons, caption buttons, window frames and their pieces, strips and fills.
#include "Recipes.h"

#include "Glyphs.h"
#include "Palette.h"
#include "RecipeSupport.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace skingen {
namespace {

constexpr double kFaceRadius = 4.0;
// The smallest radius that leaves the corner pixel wholly outside the arc, so that it keys exactly.
constexpr double kKeyedRadius = 3.5;
// Window corners: small enough that every cut pixel lies in the 3 x 3 corner squares a region is taken from.
constexpr double kWindowRadius = 4.0;

QRectF canvasRect(const SkinEntry& entry)
{
    return QRectF(0.0, 0.0, entry.width, entry.height);
}

void fillVertical(QPainter& painter, const QPainterPath& shape, double top, double bottom, const QColor& upper,
                  const QColor& lower)
{
    QLinearGradient gradient(0.0, top, 0.0, bottom);
    gradient.setColorAt(0.0, upper);
    gradient.setColorAt(1.0, lower);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(shape);
}

void strokeInside(QPainter& painter, const QRectF& rect, double radius, std::uint8_t corners, const QColor& colour)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.0));
    painter.drawPath(roundedShape(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max(0.0, radius - 0.5), corners));
}

// A blue band this high belongs to a main window: a caption row over a row of big buttons.
constexpr int kShellHeaderBand = 100;
constexpr double kShellCaptionRow = 31.0;
constexpr double kShellStatusStrip = 28.0;

// The main window's header and status strip: the caption row keeps the blue of the title bands, the
// button row under it is a lighter blue that dark captions read well on, and a thin strip closes the
// window at the bottom.
void drawShellHeader(QPainter& painter, const QSizeF& size, int band)
{
    const double w = size.width();
    QLinearGradient caption(0.0, 0.0, 0.0, kShellCaptionRow);
    caption.setColorAt(0.0, frame::blueBandTop);
    caption.setColorAt(1.0, frame::blueBandBottom);
    painter.fillRect(QRectF(0.0, 0.0, w, kShellCaptionRow), caption);
    QLinearGradient buttons(0.0, kShellCaptionRow, 0.0, band);
    buttons.setColorAt(0.0, QColor(0xDD, 0xEA, 0xF8));
    buttons.setColorAt(1.0, QColor(0xC3, 0xD8, 0xF1));
    painter.fillRect(QRectF(0.0, kShellCaptionRow, w, band - kShellCaptionRow), buttons);
    painter.fillRect(QRectF(0.0, band - 1.0, w, 1.0), QColor(0xA6, 0xC2, 0xE3));
    const double strip = size.height() - kShellStatusStrip;
    QLinearGradient status(0.0, strip, 0.0, size.height());
    status.setColorAt(0.0, QColor(0xE6, 0xEE, 0xF8));
    status.setColorAt(1.0, QColor(0xD2, 0xDF, 0xEF));
    painter.fillRect(QRectF(0.0, strip, w, kShellStatusStrip), status);
    painter.fillRect(QRectF(0.0, strip, w, 1.0), QColor(0xC0, 0xD1, 0xE6));
}

// A frame of the given size: a title band `band` pixels high over a light body, rounded where corners say.
void drawFrame(QPainter& painter, const QSizeF& size, Tone tone, int band, std::uint8_t corners, bool buttonBar,
               Glyph glyph)
{
    const QRectF rect(QPointF(0.0, 0.0), size);
    const QPainterPath shape = roundedShape(rect, kWindowRadius, corners);
    const bool blue = tone == Tone::Blue;
    const QColor bandTop = blue ? frame::blueBandTop : (tone == Tone::Light ? frame::body : frame::bandTop);
    const QColor bandBottom = blue ? frame::blueBandBottom : (tone == Tone::Light ? frame::body : frame::bandBottom);
    const QColor edge = blue ? frame::blueBandBottom.darker(115) : frame::edge;

    painter.setPen(Qt::NoPen);
    painter.setBrush(frame::body);
    painter.drawPath(shape);
    painter.save();
    painter.setClipPath(shape);
    if (blue && band >= kShellHeaderBand) {
        drawShellHeader(painter, size, band);
    } else if (band > 0) {
        QLinearGradient gradient(0.0, 0.0, 0.0, band);
        gradient.setColorAt(0.0, bandTop);
        gradient.setColorAt(1.0, bandBottom);
        painter.fillRect(QRectF(0.0, 0.0, size.width(), band), gradient);
        if (blue) {
            // Below a blue title band the header fades into the body.
            QLinearGradient header(0.0, band, 0.0, band + 50.0);
            header.setColorAt(0.0, QColor(0xE4, 0xEE, 0xFA));
            header.setColorAt(1.0, frame::body);
            painter.fillRect(QRectF(0.0, band, size.width(), 50.0), header);
        } else {
            painter.fillRect(QRectF(0.0, band - 1.0, size.width(), 1.0), frame::line);
        }
    }
    if (buttonBar && size.height() >= 100.0) {
        painter.fillRect(QRectF(0.0, size.height() - 44.0, size.width(), 44.0), frame::bar);
        painter.fillRect(QRectF(0.0, size.height() - 45.0, size.width(), 1.0), frame::line);
    }
    if (glyph != Glyph::None && band > 0) {
        const double side = band * 0.5;
        const QRectF disc = centredSquare(QRectF(0.0, 0.0, size.width(), band), side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawEllipse(disc.adjusted(-side * 0.2, -side * 0.2, side * 0.2, side * 0.2));
        drawGlyph(painter, glyph, disc, Qt::white, bandBottom);
    }
    painter.restore();
    strokeInside(painter, rect, kWindowRadius, corners, edge);
}

} // namespace

void paintButton(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    const Shades shades = faceShades(entry.tone, entry.state);
    const double radius = std::clamp(std::min(rect.width(), rect.height()) / 4.0, kKeyedRadius, kFaceRadius);
    fillVertical(painter, roundedShape(rect, radius, entry.corners), 0.0, rect.height(), shades.top, shades.bottom);
    strokeInside(painter, rect, radius, entry.corners, shades.edge);
    if (entry.n == 1 && entry.glyph != Glyph::None) {
        // A caption button's mark: at the right end, the caption moved clear of it by the screen.
        const double side = std::min(rect.height() * 0.6, 16.0);
        const QRectF box(rect.right() - 4.0 - side, rect.center().y() - side / 2.0, side, side);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawGlyph(painter, entry.glyph, box, shades.ink, shades.bottom);
        painter.restore();
        return;
    }
    drawContent(painter, entry, rect.adjusted(3.0, 2.0, -3.0, -2.0), shades.ink, shades.bottom);
}

void paintFlatButton(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    // A close button turns red when touched, on a blue caption (Light) as on a grey one.
    const bool red = entry.tone == Tone::Red || (entry.tone == Tone::Light && entry.glyph == Glyph::Cross);
    const bool onBlue = entry.tone == Tone::Light;
    QColor face = Qt::transparent;
    QColor ink = onBlue ? QColor(0xF4, 0xF7, 0xFB) : toneColour(Tone::Slate);
    switch (entry.state) {
    case State::Hover:
        face = red ? toneColour(Tone::Red) : (onBlue ? QColor(255, 255, 255, 64) : QColor(0xD5, 0xDE, 0xE9));
        ink = red || onBlue ? QColor(Qt::white) : QColor(0x3C, 0x46, 0x50);
        break;
    case State::Pressed:
        face = red ? toneColour(Tone::Red).darker(125) : (onBlue ? QColor(0, 0, 0, 48) : QColor(0xC3, 0xCF, 0xDD));
        ink = red || onBlue ? QColor(Qt::white) : QColor(0x3C, 0x46, 0x50);
        break;
    case State::Disabled:
        ink = onBlue ? QColor(255, 255, 255, 110) : QColor(0xC0, 0xC6, 0xCE);
        break;
    default:
        break;
    }
    if (face.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawPath(roundedShape(rect, kWindowRadius, entry.corners));
    } else if (entry.n > 0 && !onBlue) {
        // Drawn by buttons that key only their corners: the face is the title band (n pixels high) it sits on.
        fillVertical(painter, roundedShape(rect, kWindowRadius, entry.corners), 0.0, entry.n, frame::bandTop,
                     frame::bandBottom);
    }
    const double side = std::clamp(std::min(rect.width(), rect.height()) * 0.5, 8.0, 16.0);
    drawGlyph(painter, entry.glyph, centredSquare(rect, side), ink, face.alpha() > 0 ? face : QColor(Qt::white));
}

void paintFrame(QPainter& painter, const SkinEntry& entry)
{
    drawFrame(painter, QSizeF(entry.width, entry.height), entry.tone, entry.n, entry.corners,
              entry.tone == Tone::Slate, entry.glyph);
}

void paintFramePiece(QPainter& painter, const SkinEntry& entry)
{
    // The piece is cut from a frame drawn large enough to hold it at its place.
    const double w = entry.width, h = entry.height;
    const QSizeF whole(2.0 * w + 40.0, 2.0 * h + 2.0 * std::max(entry.n, 1) + 40.0);
    QPointF origin;
    switch (entry.edge) {
    case Edge::TopLeft: origin = {0.0, 0.0}; break;
    case Edge::Top: origin = {(whole.width() - w) / 2.0, 0.0}; break;
    case Edge::TopRight: origin = {whole.width() - w, 0.0}; break;
    case Edge::Left: origin = {0.0, (whole.height() - h) / 2.0}; break;
    case Edge::Right: origin = {whole.width() - w, (whole.height() - h) / 2.0}; break;
    case Edge::BottomLeft: origin = {0.0, whole.height() - h}; break;
    case Edge::Bottom: origin = {(whole.width() - w) / 2.0, whole.height() - h}; break;
    case Edge::BottomRight: origin = {whole.width() - w, whole.height() - h}; break;
    case Edge::NoEdge: return;
    }
    painter.save();
    painter.translate(-origin);
    drawFrame(painter, whole, entry.tone, entry.n, entry.corners != NoCorner ? AllCorners : NoCorner, false,
              Glyph::None);
    painter.restore();
}

void paintBand(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    const Shades shades = bandShades(entry.tone, entry.state);
    fillVertical(painter, roundedShape(rect, kFaceRadius, entry.corners), 0.0, rect.height(), shades.top,
                 shades.bottom);

    // Border on the closed sides: those with a rounded corner, and top or bottom as n asks.
    const std::uint8_t c = entry.corners;
    const bool left = c & (TopLeftCorner | BottomLeftCorner);
    const bool right = c & (TopRightCorner | BottomRightCorner);
    const bool top = (c & TopCorners) || entry.n >= 2 || left || right;
    const bool bottom = (c & BottomCorners) || entry.n >= 1 || ((left || right) && !(c & TopCorners));
    if (!(left || right || top || bottom))
        return;
    painter.save();
    painter.setClipRect(rect.adjusted(left ? 0.0 : 1.0, top ? 0.0 : 1.0, right ? 0.0 : -1.0, bottom ? 0.0 : -1.0));
    strokeInside(painter, rect, kFaceRadius, c, shades.edge);
    painter.restore();
}

void paintColumn(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    const Shades shades = bandShades(entry.tone, entry.state);
    QLinearGradient gradient(0.0, 0.0, rect.width(), 0.0);
    gradient.setColorAt(0.0, shades.top);
    gradient.setColorAt(1.0, shades.bottom);
    painter.fillRect(rect, gradient);
    painter.fillRect(QRectF(0.0, 0.0, 1.0, rect.height()), shades.edge);
    if (entry.n > 0)
        painter.fillRect(QRectF(rect.width() - 1.0, 0.0, 1.0, rect.height()), shades.edge);
}

void paintFill(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    painter.fillRect(rect, tintColour(entry.tone, entry.state));
    if (entry.n > 0) {
        const double b = std::min<double>(entry.n, std::min(rect.width(), rect.height()) / 2.0);
        const QColor edge = bandShades(entry.tone, entry.state == State::Normal ? State::Hover : entry.state).edge;
        QPainterPath border;
        border.addRect(rect);
        border.addRect(rect.adjusted(b, b, -b, -b));
        painter.setPen(Qt::NoPen);
        painter.setBrush(edge);
        painter.drawPath(border);
    }
}

void paintLine(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect = canvasRect(entry);
    const bool blue = entry.tone == Tone::Blue;
    const QColor dark = blue ? frame::blueBandBottom.darker(125) : frame::line.darker(110);
    const QColor light = blue ? frame::blueBandTop.lighter(118) : QColor(Qt::white);
    painter.fillRect(rect, blue ? frame::blueBandTop : frame::body);
    if (rect.width() >= rect.height()) {
        const double y = std::floor((rect.height() - 2.0) / 2.0);
        painter.fillRect(QRectF(0.0, y, rect.width(), 1.0), dark);
        painter.fillRect(QRectF(0.0, y + 1.0, rect.width(), 1.0), light);
    } else {
        const double x = std::floor((rect.width() - 2.0) / 2.0);
        painter.fillRect(QRectF(x, 0.0, 1.0, rect.height()), dark);
        painter.fillRect(QRectF(x + 1.0, 0.0, 1.0, rect.height()), light);
    }
}

void paintTile(QPainter& painter, const SkinEntry& entry)
{
    // Tiles are coloured in every tone but Light, which stays a white tile for dark grounds.
    const QRectF rect = canvasRect(entry);
    const Shades shades = entry.tone == Tone::Light ? faceShades(entry.tone, entry.state)
                                                    : colouredFace(toneColour(entry.tone), entry.state);
    const double radius = std::max(kKeyedRadius, std::min(rect.width(), rect.height()) / 5.0);
    fillVertical(painter, roundedShape(rect, radius, entry.corners), 0.0, rect.height(), shades.top, shades.bottom);
    const double side = std::min(rect.width(), rect.height());
    if (entry.glyph != Glyph::None) {
        drawGlyph(painter, entry.glyph, centredSquare(rect, side * 0.62), shades.ink, shades.bottom);
    } else if (entry.label) {
        painter.setFont(labelFont(side * 0.78, true));
        painter.setPen(shades.ink);
        painter.drawText(rect, Qt::AlignCenter, QString::fromUtf8(entry.label));
    }
}

} // namespace skingen
