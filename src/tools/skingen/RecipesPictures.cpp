// Recipes for whole pictures: illustrations, download codes and the scroll-bar parts sheet.
#include "Recipes.h"

#include "Glyphs.h"
#include "Palette.h"
#include "RecipeSupport.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace skingen {
namespace {

// 32-bit FNV-1a over the bytes up to the terminating nul. The text must not be null; an empty one
// returns the starting value.
std::uint32_t hashOf(const char* text)
{
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes from 0x80 up, as in UTF-8 paths, from being sign-extended where char is
    // signed, so the hash is the same on every platform.
    for (const char* c = text; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return hash;
}

// Draws three nested squares of 7, 5 and 3 modules. Each covers the middle of the one before, so
// the order of the fills makes the ring.
void drawFinder(QPainter& painter, double x, double y, double module, const QColor& dark)
{
    painter.fillRect(QRectF(x, y, 7 * module, 7 * module), dark);
    painter.fillRect(QRectF(x + module, y + module, 5 * module, 5 * module), Qt::white);
    painter.fillRect(QRectF(x + 2 * module, y + 2 * module, 3 * module, 3 * module), dark);
}

// One part of the scroll-bar sheet: a small face with an optional arrow.
void drawScrollPart(QPainter& painter, const QRectF& rect, State state, Glyph glyph)
{
    const Shades shades = faceShades(Tone::Slate, state);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, shades.top);
    gradient.setColorAt(1.0, shades.bottom);
    painter.setPen(QPen(shades.edge, 1.0));
    painter.setBrush(gradient);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // rectangle.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    // The glyph square is 2 pixels smaller than the shorter side: 16 in an 18 x 18 part, 13 in a
    // 15 x 15 one.
    if (glyph != Glyph::None)
        drawGlyph(painter, glyph, centredSquare(rect, std::min(rect.width(), rect.height()) - 2.0),
                  toneColour(Tone::Slate), shades.bottom);
}

} // namespace

void paintPicture(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect(0.0, 0.0, entry.width, entry.height);
    // This one colour tints the background, the lower circle, the disc and the label, so Light
    // gets a stronger substitute here.
    const QColor mid = entry.tone == Tone::Light ? QColor(0x9F, 0xB6, 0xD2) : toneColour(entry.tone);
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, mix(mid, Qt::white, 0.86));
    gradient.setColorAt(1.0, mix(mid, Qt::white, 0.97));
    painter.fillRect(rect, gradient);

    // Two soft circles give the panel some depth without drawing attention.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    const double big = std::max(rect.width(), rect.height());
    painter.drawEllipse(QPointF(rect.right() - big * 0.15, rect.top() + big * 0.05), big * 0.35, big * 0.35);
    painter.setBrush(QColor(mid.red(), mid.green(), mid.blue(), 18));
    painter.drawEllipse(QPointF(rect.left() + big * 0.1, rect.bottom()), big * 0.3, big * 0.3);

    // A caption row of the window blue, for a picture that lies under the caption buttons.
    if (entry.n > 0) {
        QLinearGradient band(0.0, 0.0, 0.0, entry.n);
        band.setColorAt(0.0, frame::blueBandTop);
        band.setColorAt(1.0, frame::blueBandBottom);
        painter.fillRect(QRectF(0.0, 0.0, rect.width(), entry.n), band);
    }

    const QString label = entry.label ? QString::fromUtf8(entry.label) : QString();
    if (entry.glyph == Glyph::None && label.isEmpty())
        return;
    // A lone glyph takes 45% of the shorter side. Beside a label the disc is held by height, width
    // and a cap: 326 x 280 gives min(140, 97.8, 64) = 64, while 425 x 32 gives 16.
    const double side = label.isEmpty() ? std::min(rect.width(), rect.height()) * 0.45
                                        : std::min({rect.height() * 0.5, rect.width() * 0.3, 64.0});
    const QRectF disc = label.isEmpty()
        ? centredSquare(rect, side)
        : QRectF(rect.left() + std::max(8.0, rect.width() * 0.08), rect.center().y() - side / 2.0, side, side);
    if (entry.glyph != Glyph::None) {
        painter.setBrush(mid);
        painter.drawEllipse(disc);
        drawGlyph(painter, entry.glyph, disc.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2), Qt::white,
                  mid);
    }
    if (!label.isEmpty()) {
        // The text starts 0.3 of a disc to the right of the disc, or 8 pixels in when there is no
        // glyph.
        const double left = entry.glyph != Glyph::None ? disc.right() + side * 0.3 : rect.left() + 8.0;
        // The clamp keeps captions readable at both extremes: height 280 would ask for 44.8 and
        // gets 22, height 32 would ask for 5.12 and gets 12.
        painter.setFont(labelFont(std::clamp(rect.height() * 0.16, 12.0, 22.0), true));
        painter.setPen(mid.darker(135));
        painter.drawText(QRectF(left, rect.top(), rect.right() - left - 4.0, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, label);
    }
}

void paintQrCode(QPainter& painter, const SkinEntry& entry)
{
    // Stands in for a real code: finder squares and a fixed scatter of modules.
    constexpr int modules = 25;
    const QColor dark = toneColour(Tone::Dark);
    // Modules must have hard edges. The hint stays off when the function returns.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0.0, 0.0, entry.width, entry.height), Qt::white);
    // The integer division gives whole-pixel modules, and the two extra modules leave a white
    // margin: 120 / 27 gives 4, so the code is 100 wide and starts at 10. Pictures under 27 pixels
    // still get modules of 1.
    const double module = std::max(1, std::min(entry.width, entry.height) / (modules + 2));
    const double x0 = (entry.width - module * modules) / 2.0;
    const double y0 = (entry.height - module * modules) / 2.0;
    // Seeding from the path gives each file its own pattern, which comes out the same on every
    // run.
    std::uint32_t state = hashOf(entry.path);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // The generator steps for finder cells too, so changing the finder test leaves the
            // rest of the scatter as it was.
            state = state * 1664525u + 1013904223u;
            // Eight cells are kept clear for a finder of seven, which leaves a white line between
            // it and the scatter.
            const bool inFinder = (row < 8 && column < 8) || (row < 8 && column >= modules - 8) ||
                                  (row >= modules - 8 && column < 8);
            // The top four bits run from 0 to 15, so about 7 in 16 cells turn dark. The low bits
            // of such a generator repeat quickly and would show as a pattern.
            if (!inFinder && (state >> 28) < 7)
                painter.fillRect(QRectF(x0 + column * module, y0 + row * module, module, module), dark);
        }
    }
    drawFinder(painter, x0, y0, module, dark);
    drawFinder(painter, x0 + (modules - 7) * module, y0, module, dark);
    drawFinder(painter, x0, y0 + (modules - 7) * module, module, dark);
}

// All coordinates are absolute pixels and do not scale with the entry, so its size must hold parts
// reaching to x = 119 and y = 115.
void paintScrollSheet(QPainter& painter, const SkinEntry& entry)
{
    // Parts at the rectangles the custom-drawn scroll bar cuts: horizontal parts first, vertical over them.
    painter.fillRect(QRectF(0.0, 0.0, entry.width, entry.height), frame::body);
    constexpr State states[] = {State::Normal, State::Hover, State::Pressed};
    for (int i = 0; i < 3; ++i) {
        drawScrollPart(painter, QRectF(18.0 * i, 0.0, 18.0, 18.0), states[i], Glyph::ArrowLeft);
        drawScrollPart(painter, QRectF(18.0 * i, 19.0, 18.0, 18.0), states[i], Glyph::ArrowRight);
        drawScrollPart(painter, QRectF(54.0, 19.0 * i + 1.0, 18.0, 16.0), states[i], Glyph::None);
    }
    painter.fillRect(QRectF(0.0, 83.0, 4.0, 18.0), QColor(0xEE, 0xF2, 0xF6));
    painter.fillRect(QRectF(4.0, 83.0, 4.0, 18.0), QColor(0xE0, 0xE7, 0xEF));

    // Indexed together with states[], so the hover part lies at 90 and the pressed one at 75.
    // Reordering either array alone would swap the faces.
    constexpr double columns[] = {60.0, 90.0, 75.0}; // normal, hot, pressed
    for (int i = 0; i < 3; ++i) {
        // These cover part of the faces drawn at x = 54 to 72 above, so this loop has to come
        // second.
        drawScrollPart(painter, QRectF(columns[i], 0.0, 15.0, 15.0), states[i], Glyph::ArrowUp);
        drawScrollPart(painter, QRectF(columns[i], 16.0, 15.0, 15.0), states[i], Glyph::ArrowDown);
    }
    painter.fillRect(QRectF(60.0, 36.0, 15.0, 3.0), QColor(0xEE, 0xF2, 0xF6));
    painter.fillRect(QRectF(75.0, 36.0, 15.0, 3.0), QColor(0xE0, 0xE7, 0xEF));
    drawScrollPart(painter, QRectF(106.0, 0.0, 13.0, 14.0), State::Normal, Glyph::None);

    // The size box with a few grip dots.
    painter.fillRect(QRectF(100.0, 100.0, 15.0, 15.0), QColor(0xEE, 0xF2, 0xF6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA9, 0xB7, 0xC8));
    // Rows of one, two and three dots, aligned right at x = 111, form a triangle towards the lower
    // right corner.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j)
            painter.drawRect(QRectF(111.0 - 3.0 * j, 103.0 + 3.0 * i, 1.5, 1.5));
}

} // namespace skingen
