/*
 * Turns a laid-out page into QPainter calls. PaintNotePage draws the design background if asked,
 * then hands the items in page order to DrawItem, which chooses the drawing by the object's type.
 * Coordinates stay in 0.1 mm until options.toDevice maps them; its horizontal scale alone also
 * sets pen widths and font sizes, so both axes need the same scale. DrawItem leaves its pen and
 * brush set, and the painter's state is restored once at the end of the page.
 */
#include "NotePainter.h"

#include "../../ui/FontFace.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace platform::kits::print {
namespace {

// An inch is 72 points or 254 units of 0.1 mm, so a 10 point font is about 35.3 units high.
constexpr double kPointIn01mm = 254.0 / 72.0;

// Red is in the lowest byte, as in a Windows COLORREF: 0x0000FF is red and 0xFF0000 is blue. The
// top byte is ignored.
QColor ColourOf(std::uint32_t ref)
{
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}

Qt::Alignment AlignmentOf(NoteAlign align)
{
    switch (align) {
    case NoteAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case NoteAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case NoteAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QPen LinePen(const NoteObject& o, double scale)
{
    QPen pen(ColourOf(o.lineColor));
    // A thin line never falls below one device unit: width 1 at scale 0.4 would give 0.4 and is
    // drawn as 1.
    pen.setWidthF(std::max(1.0, o.lineWidth * scale));
    // Flat caps end the line exactly at its end points; square ones would lengthen it by half the
    // pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void DrawText(QPainter& p, const NoteObject& o, const NotePlaced& item, const QRectF& box, double scale,
              bool printer)
{
    if (item.text.isEmpty())
        return;
    p.save();
    // Text longer than its box is cut off at the edge. Intersecting keeps a clip the painter
    // already has, and the restore below frees the next item from this one.
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(NoteQtFont(o.font, scale, printer));
    p.setPen(ColourOf(o.textColor));
    p.drawText(box, static_cast<int>(AlignmentOf(o.align)) | Qt::TextSingleLine, item.text);
    p.restore();
}

// Needs item.object to be set; PaintNotePage skips items without one.
void DrawItem(QPainter& p, const NotePlaced& item, const NotePaintOptions& options)
{
    const NoteObject& o = *item.object;
    const double scale = options.toDevice.m11();
    const QRectF box = options.toDevice.mapRect(QRectF(item.x, item.y, item.width, item.height)).normalized();
    switch (o.type) {
    case NOTE_TYPE_LINE:
    case NOTE_TYPE_TABLE: // the rulings of the detail rows
        p.setPen(LinePen(o, scale));
        // Lines use the raw end points and not the normalized box, which would lose the slope:
        // width 100 with height -50 must run upwards.
        p.drawLine(options.toDevice.map(QPointF(item.x, item.y)),
                   options.toDevice.map(QPointF(item.x + item.width, item.y + item.height)));
        break;
    case NOTE_TYPE_RECTANGLE:
        p.setPen(LinePen(o, scale));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    case NOTE_TYPE_PICTURE: {
        // Data that cannot be decoded gives a null image and draws nothing; otherwise the picture
        // is stretched to the box.
        const QImage picture = QImage::fromData(o.picture);
        if (!picture.isNull())
            p.drawImage(box, picture);
        break;
    }
    default:
        if (options.design) {
            // Texts have no frame on paper; the designer needs to see where they lie.
            QPen frame(QColor(180, 180, 180));
            frame.setStyle(Qt::DotLine);
            frame.setCosmetic(true);
            p.setPen(frame);
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        }
        DrawText(p, o, item, box, scale, options.printer);
        break;
    }
}

void DrawDesignBackground(QPainter& p, const NoteTemplate& t, const NotePaintOptions& options)
{
    const NotePreprinted& form = t.preprinted;
    if (form.shown && !form.picture.isEmpty()) {
        const QImage picture = QImage::fromData(form.picture);
        if (!picture.isNull()) {
            p.save();
            // Half opacity keeps the objects, which are drawn later on top, easy to tell from the
            // form.
            p.setOpacity(0.5);
            p.drawImage(options.toDevice.mapRect(QRectF(form.x, form.y, form.width, form.height)), picture);
            p.restore();
        }
    }
    const NotePaper& paper = t.paper;
    // What the margins leave of the paper: 2100 wide with 100 on both sides gives a frame from 100
    // to 2000.
    const QRectF inner(paper.marginLeft, paper.marginTop,
                       options.paper.width() - paper.marginLeft - paper.marginRight,
                       options.paper.height() - paper.marginTop - paper.marginBottom);
    QPen pen(QColor(160, 190, 230));
    pen.setStyle(Qt::DashLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(options.toDevice.mapRect(inner));
}

} // namespace

QFont NoteQtFont(const NoteFont& font, double devicePer01mm, bool printer)
{
    QString family = ui::gdi::MappedFamily(font.family);
    if (printer)
        family = family.contains(QStringLiteral("Mono")) ? QStringLiteral("WenQuanYi Zen Hei Mono")
                                                          : QStringLiteral("WenQuanYi Zen Hei");
    QFont f(family);
    // The size is in device pixels, so it follows the given scale and not the device's own dpi:
    // 10.5 points at scale 1 is 37.04, rounded to 37. Qt accepts no pixel size below 1.
    f.setPixelSize(std::max(1, qRound(font.pointSize10 / 10.0 * kPointIn01mm * devicePer01mm)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    return f;
}

void PaintNotePage(QPainter& painter, const NoteTemplate& t, const NotePage& page, const NotePaintOptions& options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (options.design)
        DrawDesignBackground(painter, t, options);
    for (const NotePlaced& item : page.items) {
        if (!item.object)
            continue;
        const bool hidden = !item.object->printVisible;
        if (hidden && !options.design)
            continue;
        // Set anew for each item, so a faded object does not fade those after it.
        painter.setOpacity(hidden ? 0.35 : 1.0);
        DrawItem(painter, item, options);
    }
    painter.restore();
}

} // namespace platform::kits::print
