// Recipes for marks and symbols: icons, check and radio marks and their strips, dots, digits, spinners.
#include "Recipes.h"

#include "Glyphs.h"
#include "Palette.h"
#include "RecipeSupport.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

namespace skingen {
namespace {

// The colours of one mark: its face, its one-pixel outline, and the tick drawn on the face.
struct MarkShades {
    QColor fill;
    QColor edge;
    QColor sign;
};

// Disabled is tested first, so it wins over checked and never shows blue. A checked mark has a
// blue face with a white sign, an unchecked one a pale face; states without a case of their own
// take the normal colours.
MarkShades markShades(State state, bool checked)
{
    const QColor blue = toneColour(Tone::Blue);
    if (state == State::Disabled)
        return {checked ? QColor(0xC9, 0xCE, 0xD6) : QColor(0xEE, 0xF0, 0xF3), QColor(0xC4, 0xC9, 0xD0),
                QColor(0xF4, 0xF5, 0xF7)};
    if (checked) {
        switch (state) {
        case State::Hover: return {blue.lighter(115), blue, Qt::white};
        case State::Pressed: return {blue.darker(120), blue.darker(135), Qt::white};
        default: return {blue, blue.darker(120), Qt::white};
        }
    }
    switch (state) {
    case State::Hover: return {QColor(0xEE, 0xF5, 0xFD), blue, blue};
    case State::Pressed: return {QColor(0xDC, 0xE8, 0xF6), blue.darker(110), blue};
    default: return {Qt::white, QColor(0x8C, 0x9D, 0xB2), blue};
    }
}

void drawCheckBox(QPainter& painter, const QRectF& box, State state, bool checked)
{
    const MarkShades shades = markShades(state, checked);
    painter.setPen(QPen(shades.edge, 1.0));
    painter.setBrush(shades.fill);
    // The half-pixel inset centres the one-pixel outline on pixel rows, so it stays sharp and
    // inside the box: a 14-pixel box gets a 13-pixel path whose stroke covers exactly 14.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    if (checked)
        drawGlyph(painter, Glyph::Tick, box.adjusted(1.0, 1.0, -1.0, -1.0), shades.sign, shades.fill);
}

void drawRadioMark(QPainter& painter, const QRectF& box, State state, bool chosen)
{
    // The face stays the unchecked one even when chosen, since a radio mark shows its choice by
    // the dot. Only the outline is borrowed from the checked colours.
    MarkShades shades = markShades(state, false);
    if (chosen && state != State::Disabled)
        shades.edge = markShades(state, true).edge;
    painter.setPen(QPen(shades.edge, 1.0));
    painter.setBrush(shades.fill);
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    if (chosen) {
        // A disabled dot has its own grey, darker than the checked disabled face, to stand out on
        // the pale disc.
        const QColor dot = state == State::Disabled ? QColor(0xB5, 0xBB, 0xC4) : markShades(state, true).fill;
        drawGlyph(painter, Glyph::Dot, box, dot, shades.fill);
    }
}

// The mark box of a strip cell: square, in the top 16 rows, centred across the cell.
QRectF markBox(const QRectF& cell)
{
    const double rows = std::min(cell.height(), 16.0);
    // Leaves one pixel free on each side but never goes below 7. A cell 16 wide and 48 high gives
    // rows = 16 and side = 14, placed 1 pixel in from the left and the top; a cell narrower than 7
    // is overdrawn on both sides.
    const double side = std::max(7.0, std::min(cell.width(), rows) - 2.0);
    return QRectF(cell.left() + (cell.width() - side) / 2.0, cell.top() + (rows - side) / 2.0, side, side);
}

// Draws one step of the animation into cell, for the strip and the separate frames alike. The
// shape follows from the cell's proportions, and frame counts from 0 to frames - 1.
void drawSpinnerFrame(QPainter& painter, const QRectF& cell, int frame, int frames, Tone tone)
{
    const QColor strong = toneColour(tone);
    const QColor weak = mix(strong, Qt::white, 0.72);
    painter.setPen(Qt::NoPen);
    if (cell.width() >= 2.0 * cell.height()) {
        // A wide box: three dots, the bright one stepping along.
        const double step = cell.width() / 3.0;
        for (int i = 0; i < 3; ++i) {
            // The bright dot depends on frame alone, so the loop closes evenly when frames is a
            // multiple of 3. With 8 frames the last one lights dot 1 and the next round starts
            // again at dot 0.
            const bool active = i == frame % 3;
            const double radius = cell.height() * (active ? 0.3 : 0.2);
            painter.setBrush(active ? strong : weak);
            painter.drawEllipse(QPointF(cell.left() + step * (i + 0.5), cell.center().y()), radius, radius);
        }
        return;
    }
    const double side = std::min(cell.width(), cell.height());
    const double width = std::max(1.5, side * 0.12);
    // The pen straddles the ring's outline, so its width is taken off the diameter, plus one pixel
    // of margin. A cell of 32 gives a width of 3.84 and a ring of 27.16, which paints 31 across.
    const QRectF ring = centredSquare(cell, side - width - 1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(weak, width));
    painter.drawEllipse(ring);
    painter.setPen(QPen(strong, width, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 90 * 16
    // is the top and subtracting turns clockwise. Frame 1 of 8 starts at 1440 - 720 = 720, which
    // is 45 degrees on. The arc then runs 100 degrees clockwise.
    const int start = 90 * 16 - frame * (360 * 16 / std::max(1, frames));
    painter.drawArc(ring, start, -100 * 16);
}

} // namespace

void paintIcon(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect(0.0, 0.0, entry.width, entry.height);
    const QRectF box = centredSquare(rect, std::min(rect.width(), rect.height()));
    QColor ink = entry.tone == Tone::Light ? QColor(Qt::white) : toneColour(entry.tone);
    // Hover is the only state that changes an icon; the others are drawn in the plain ink.
    if (entry.state == State::Hover)
        ink = ink.darker(115);
    // Paper is the colour set against the ink, so white ink gets blue paper in place of white.
    const QColor paper = entry.tone == Tone::Light ? toneColour(Tone::Blue) : QColor(Qt::white);
    if (entry.label == nullptr) {
        drawGlyph(painter, entry.glyph, box, ink, paper);
        return;
    }
    // An icon with its caption: the glyph in the left square, the text after it.
    const QRectF square(0.0, 0.0, rect.height(), rect.height());
    drawGlyph(painter, entry.glyph, square, ink, paper);
    painter.setFont(labelFont(rect.height() * 0.7));
    painter.setPen(ink);
    // The text starts 8 pixels after the square: at a height of 20 the glyph takes 0 to 20 and the
    // caption begins at 28, in a 14-pixel font.
    painter.drawText(rect.adjusted(rect.height() + 8.0, 0.0, 0.0, 0.0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(entry.label));
}

void paintIconStrip(QPainter& painter, const SkinEntry& entry)
{
    // Cell i carries the i-th glyph from the entry's on, in the tones in turn, so that the pictures of a
    // toolbar tell apart at a glance.
    static constexpr Tone kTones[] = {Tone::Blue, Tone::Green, Tone::Orange, Tone::Red, Tone::Slate};
    const int cells = std::max(entry.n, 1);
    const double side = static_cast<double>(entry.width) / cells;
    for (int i = 0; i < cells; ++i) {
        // Relies on the order of the Glyph enumerators: reordering them changes the strip's
        // pictures, and the n - 1 values after the entry's glyph must be glyphs too. The tones
        // repeat after five cells.
        const auto glyph = static_cast<Glyph>(static_cast<int>(entry.glyph) + i);
        const QRectF cell(i * side, 0.0, side, entry.height);
        drawGlyph(painter, glyph, centredSquare(cell, std::min(side, static_cast<double>(entry.height))),
                  toneColour(kTones[i % std::size(kTones)]), Qt::white);
    }
}

void paintCheck(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect(0.0, 0.0, entry.width, entry.height);
    drawCheckBox(painter, centredSquare(rect, std::min(rect.width(), rect.height())), entry.state,
                 entry.glyph == Glyph::Tick);
}

void paintRadio(QPainter& painter, const SkinEntry& entry)
{
    const QRectF rect(0.0, 0.0, entry.width, entry.height);
    drawRadioMark(painter, centredSquare(rect, std::min(rect.width(), rect.height())), entry.state,
                  entry.glyph == Glyph::Dot);
}

void paintCheckStrip(QPainter& painter, const SkinEntry& entry)
{
    // From the left: unchecked, unchecked pressed, disabled, checked, checked pressed.
    struct Cell { State state; bool checked; };
    constexpr Cell cells[] = {{State::Normal, false}, {State::Pressed, false}, {State::Disabled, false},
                              {State::Normal, true}, {State::Pressed, true}};
    // The limit keeps i inside cells. A smaller n drops states from the right, so 3 leaves out
    // both checked ones, and the cells are spread over the full width by count, not by the n asked
    // for.
    const int count = std::clamp(entry.n, 1, 5);
    for (int i = 0; i < count; ++i)
        drawCheckBox(painter, markBox(stripCell(entry, i, count)), cells[i].state, cells[i].checked);
}

void paintRadioStrip(QPainter& painter, const SkinEntry& entry)
{
    // From the left: unchecked, unchecked hover, checked, checked hover.
    struct Cell { State state; bool chosen; };
    constexpr Cell cells[] = {{State::Normal, false}, {State::Hover, false}, {State::Normal, true},
                              {State::Hover, true}};
    // Limited to the four states in cells, as in the check strip; with n = 2 just the unchecked
    // pair is drawn.
    const int count = std::clamp(entry.n, 1, 4);
    for (int i = 0; i < count; ++i)
        drawRadioMark(painter, markBox(stripCell(entry, i, count)), cells[i].state, cells[i].chosen);
}

void paintDotStrip(QPainter& painter, const SkinEntry& entry)
{
    // n numbered columns; the upper row shows an idle picture's dot, the lower row the current one.
    const int count = std::max(1, entry.n);
    const double cellHeight = entry.height / 2.0;
    for (int column = 0; column < count; ++column) {
        const QRectF cell = stripCell(entry, column, count);
        for (int row = 0; row < 2; ++row) {
            // stripCell spans the full height, so only its left edge and width are used and the
            // row sets the rest. An entry 32 high has rows of 16, and with columns at least as
            // wide the dots are 15 across.
            const QRectF place(cell.left(), row * cellHeight, cell.width(), cellHeight);
            const QRectF dot = centredSquare(place, std::min(place.width(), place.height()) - 1.0);
            const bool current = row == 1;
            painter.setPen(QPen(current ? toneColour(Tone::Blue).darker(115) : QColor(0xA9, 0xB7, 0xC8), 1.0));
            painter.setBrush(current ? toneColour(Tone::Blue) : QColor(Qt::white));
            painter.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.setFont(labelFont(dot.height() * 0.72, true));
            // Text takes the pen's colour, so the outline's pen has to be replaced before the
            // number is drawn.
            painter.setPen(current ? QColor(Qt::white) : toneColour(Tone::Slate));
            painter.drawText(dot, Qt::AlignCenter, QString::number(column + 1));
        }
    }
}

void paintDigit(QPainter& painter, const SkinEntry& entry)
{
    // The whole height serves as the pixel size, so the digit grows with the entry; the width
    // plays no part in it.
    painter.setFont(labelFont(entry.height, true));
    painter.setPen(toneColour(entry.tone));
    painter.drawText(QRectF(0.0, 0.0, entry.width, entry.height), Qt::AlignCenter,
                     QString::fromUtf8(entry.label ? entry.label : ""));
}

void paintDigitSheet(QPainter& painter, const SkinEntry& entry)
{
    // Columns 0 to 9; one row per grade: good, middling, poor.
    constexpr Tone grades[] = {Tone::Green, Tone::Orange, Tone::Red};
    const int rows = std::max(1, entry.n);
    // Kept fractional so that the rows fill the sheet when the height doesn't divide evenly. A
    // sheet 60 high with 3 rows has cells of 20 and a 19-pixel font.
    const double cellHeight = static_cast<double>(entry.height) / rows;
    painter.setFont(labelFont(cellHeight * 0.95, true));
    for (int row = 0; row < rows; ++row) {
        // A fourth row and those after it go through the grades again from green.
        painter.setPen(toneColour(grades[row % 3]));
        for (int digit = 0; digit < 10; ++digit) {
            const QRectF cell = stripCell(entry, digit, 10);
            painter.drawText(QRectF(cell.left(), row * cellHeight, cell.width(), cellHeight), Qt::AlignCenter,
                             QString::number(digit));
        }
    }
}

void paintSpinnerStrip(QPainter& painter, const SkinEntry& entry)
{
    // n is both the number of cells and the number of steps in a full turn, so the strip holds
    // exactly one round.
    const int frames = std::max(1, entry.n);
    for (int k = 0; k < frames; ++k)
        drawSpinnerFrame(painter, stripCell(entry, k, frames), k, frames, entry.tone);
}

// Gives each step an image of its own, using the same drawing as the strip. drawEntry calls it
// directly, so it makes its own canvases and sets antialiasing itself.
std::vector<QImage> spinnerFrames(const SkinEntry& entry)
{
    std::vector<QImage> frames;
    const int count = std::max(1, entry.n);
    for (int k = 0; k < count; ++k) {
        QImage canvas(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
        // One failed canvas discards the frames already drawn, so the caller gets a whole
        // animation or an empty list.
        if (canvas.isNull())
            return {};
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawSpinnerFrame(painter, QRectF(0.0, 0.0, entry.width, entry.height), k, count, entry.tone);
        // Ends painting before the canvas is copied into the list, while the painter object itself
        // still exists.
        painter.end();
        frames.push_back(canvas);
    }
    return frames;
}

} // namespace skingen
