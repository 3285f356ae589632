/*
 * Helpers for painting entries: outlines, fonts, cell geometry and the glyph with its label.
 * drawContent ties them together by measuring the label in the chosen font, placing glyph and text
 * as one centred group, and drawing both in the same ink.
 */
#include "RecipeSupport.h"

#include "Glyphs.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace skingen {

QPainterPath roundedShape(const QRectF& rect, double radius, std::uint8_t corners)
{
    // Limits the radius to half the shorter side so that neighbouring arcs cannot overlap: a 10 x
    // 4 box asked for radius 5 gets 2. A negative radius counts as 0 and gives square corners.
    const double r = std::max(0.0, std::min({radius, rect.width() / 2.0, rect.height() / 2.0}));
    const double d = 2.0 * r;
    const double l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    auto rounded = [corners, r](std::uint8_t bit) { return r > 0.0 && (corners & bit) != 0; };

    QPainterPath path;
    path.moveTo(rounded(TopLeftCorner) ? l + r : l, t);
    // Angles count anticlockwise from three o'clock, so the sweep of -90 runs clockwise like the
    // rest of the outline. arcTo first draws a line to the start of its arc, which supplies the
    // straight edges.
    if (rounded(TopRightCorner))
        path.arcTo(QRectF(rt - d, t, d, d), 90, -90);
    else
        path.lineTo(rt, t);
    if (rounded(BottomRightCorner))
        path.arcTo(QRectF(rt - d, b - d, d, d), 0, -90);
    else
        path.lineTo(rt, b);
    if (rounded(BottomLeftCorner))
        path.arcTo(QRectF(l, b - d, d, d), 270, -90);
    else
        path.lineTo(l, b);
    if (rounded(TopLeftCorner))
        path.arcTo(QRectF(l, t, d, d), 180, -90);
    else
        path.lineTo(l, t);
    path.closeSubpath();
    return path;
}

QFont labelFont(double pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("sans-serif")});
    // Rounds to whole pixels and keeps at least 6, since Qt needs a pixel size above zero.
    font.setPixelSize(std::max(6, static_cast<int>(pixelSize + 0.5)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QRectF centredSquare(const QRectF& rect, double side)
{
    return QRectF(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);
}

QRectF stripCell(const SkinEntry& entry, int index, int count)
{
    // The width stays fractional so that the cells add up to the full strip: 100 over 3 gives
    // 33.33 each. A count below 1 is treated as 1.
    const double width = static_cast<double>(entry.width) / std::max(1, count);
    return QRectF(index * width, 0.0, width, entry.height);
}

void drawContent(QPainter& painter, const SkinEntry& entry, const QRectF& area, const QColor& ink,
                 const QColor& paper)
{
    const bool hasGlyph = entry.glyph != Glyph::None;
    const QString label = entry.label ? QString::fromUtf8(entry.label) : QString();
    if (!hasGlyph && label.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double h = area.height();
    // With both parts present and a height of 60 or more, the glyph goes above the label. At
    // height 100 the font is 16 and the glyph at most 42; at height 30 they sit side by side with
    // a font size of 12.6 and a glyph of at most 18.
    const bool stacked = hasGlyph && !label.isEmpty() && h >= 60.0;
    const double fontSize = stacked ? std::clamp(h * 0.16, 12.0, 20.0) : std::clamp(h * 0.42, 10.0, 18.0);
    const QFont font = labelFont(fontSize, true);
    const QFontMetricsF metrics(font);
    const double textWidth = label.isEmpty() ? 0.0 : metrics.horizontalAdvance(label);

    if (stacked) {
        const double side = std::min(h * 0.42, area.width() * 0.5);
        // Glyph, gap of 4 and text line are centred as one block, so half of the remaining height
        // goes above the glyph.
        const double top = area.top() + (h - side - metrics.height() - 4.0) / 2.0;
        drawGlyph(painter, entry.glyph, QRectF(area.center().x() - side / 2.0, top, side, side), ink, paper);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(area.left(), top + side + 4.0, area.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    } else {
        const double side = hasGlyph ? std::min({h * 0.6, area.width() * 0.8, 20.0}) : 0.0;
        const double gap = hasGlyph && !label.isEmpty() ? 4.0 : 0.0;
        const double left = area.center().x() - (side + gap + textWidth) / 2.0;
        if (hasGlyph)
            drawGlyph(painter, entry.glyph, QRectF(left, area.center().y() - side / 2.0, side, side), ink, paper);
        if (!label.isEmpty()) {
            painter.setFont(font);
            painter.setPen(ink);
            // The box is 2 wider than the measured text, which leaves slack on the right without
            // moving the left-aligned label.
            painter.drawText(QRectF(left + side + gap, area.top(), textWidth + 2.0, h),
                             Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
    // Gives the caller back its own pen, font and render hints; the early return above comes
    // before save, so the pair stays balanced.
    painter.restore();
}

} // namespace skingen
