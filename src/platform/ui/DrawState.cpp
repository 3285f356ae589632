// DrawState: text, an icon or a bitmap, normal, embossed or in one colour.
#include "DrawSupport.h"
#include "StockObjects.h"
#include "SymbolGlyphs.h"
#include "TextLayout.h"

#include <platform/ui/GdiDraw.h>
#include <platform/ui/GdiText.h>
#include <platform/ui/SysMetrics.h>

using namespace platform::ui::gdi;

namespace {

// What the item covers: alpha is the coverage, colour is unused.
QImage TextShape(const DeviceContext& dc, const QString& text, bool prefixed, QSize size, UINT flags)
{
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; without a font this transparent
    // shape is the result.
    shape.fill(0);
    if (!dc.State().font || !FontsAvailable())
        return shape;
    const FontFace& face = dc.State().font->face;
    const TextMeasure measure(face, dc.State().charExtra, 8 * std::max(1, face.aveCharWidth));
    LayoutOptions options;
    options.width = size.width();
    options.format = DT_SINGLELINE | (prefixed ? 0u : DT_NOPREFIX) | ((flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0u);
    const std::vector<TextLine> lines = LayoutText(text, measure, options);
    QPainter painter(&shape);
    painter.setFont(face.font);
    painter.setPen(Qt::white);
    for (const TextLine& line : lines) {
        int x = 0;
        // Text wider than the shape gets a negative x and loses its left end: 60 wide in 50 starts
        // at -10.
        if (flags & DSS_RIGHT)
            x = size.width() - line.width;
        if (!(flags & DSS_PREFIXONLY))
            DrawFaceText(painter, face, line.text, x, face.ascent);
        // Runs for DSS_PREFIXONLY too, which leaves out the letters but keeps these lines. Each
        // starts at the advance of the text before the marked character.
        for (int position : line.underlined) {
            const double start = measure.Advance(line.text.left(position), false);
            const double width = measure.Advance(line.text.mid(position, 1), false, start);
            painter.fillRect(QRectF(x + start, face.ascent + 1, width, 1), Qt::white);
        }
    }
    return shape;
}

// Derives coverage from colour alone: 0x00FFFFFF and 0xFFFFFFFF both become 0, while 0xFFFEFFFF
// becomes fully opaque. The rows must be 32 bits per pixel.
QImage BitmapShape(const QImage& picture)
{
    QImage shape(picture.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(shape.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            to[x] = (from[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? 0u : 0xFFFFFFFFu;  // white is the background
    }
    return shape;
}

// Keeps the alpha of the shape and swaps in one colour. The target format is premultiplied, so
// each channel is scaled by alpha: red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
QImage Colored(const QImage& shape, COLORREF color)
{
    QImage out(shape.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor base = ToQColor(color);
    for (int y = 0; y < shape.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(shape.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < shape.width(); ++x) {
            const int a = static_cast<int>(from[x] >> 24);
            to[x] = (std::uint32_t(a) << 24) | (std::uint32_t(base.red() * a / 255) << 16)
                | (std::uint32_t(base.green() * a / 255) << 8) | std::uint32_t(base.blue() * a / 255);
        }
    }
    return out;
}

void Put(DeviceContext& dc, const QImage& image, QPoint at)
{
    // The bounds are device coordinates, while drawImage takes logical ones. The painter closes on
    // return, so one Put is finished before the next begins.
    DcPainter painter(dc, dc.ToDevice(QRect(at, image.size())));
    if (painter.IsActive())
        painter->drawImage(at, image);
}

} // namespace

BOOL DrawStateW(HDC handle, HBRUSH brush, DRAWSTATEPROC output, LPARAM data, WPARAM extra, int x, int y, int width,
                int height, UINT flags)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    const UINT type = flags & 0x000F;
    QImage picture;  // the item as drawn normally
    QImage shape;
    QString text;
    if (type == DST_TEXT || type == DST_PREFIXTEXT) {
        const auto* chars = reinterpret_cast<LPCWSTR>(data);
        if (!chars)
            return FALSE;
        int length = static_cast<int>(extra);
        // A length of zero or below means the string ends at its first null; a positive length is
        // taken as given and needs no terminator.
        if (length <= 0)
            for (length = 0; chars[length];)
                ++length;
        text = QString::fromUtf16(chars, length);
        if (width <= 0 || height <= 0) {
            SIZE size{};
            GetTextExtentPoint32W(handle, chars, length, &size);
            width = width > 0 ? width : size.cx;
            height = height > 0 ? height : size.cy;
        }
        // A QImage with a zero side is null and cannot be painted on, hence at least 1 by 1.
        shape = TextShape(*dc, text, type == DST_PREFIXTEXT, QSize(std::max(width, 1), std::max(height, 1)), flags);
        picture = Colored(shape, dc->State().textColor);
    } else if (type == DST_ICON) {
        const auto icon = FindAs<IconObject>(reinterpret_cast<HGDIOBJ>(data));
        if (!icon)
            return FALSE;
        const QSize size(width > 0 ? width : icon->image.width(), height > 0 ? height : icon->image.height());
        picture = icon->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Colored reads only alpha, so the icon itself serves as its shape.
        shape = picture;
    } else if (type == DST_BITMAP) {
        const auto bitmap = FindAs<BitmapObject>(reinterpret_cast<HGDIOBJ>(data));
        if (!bitmap)
            return FALSE;
        QImage full = bitmap->TopDownCopy();
        const QSize size(width > 0 ? width : full.width(), height > 0 ? height : full.height());
        // Unlike an icon, a bitmap is cut from its top left corner rather than scaled.
        picture = full.copy(QRect(QPoint(0, 0), size));
        shape = BitmapShape(picture);
    } else if (type == DST_COMPLEX) {
        if (!output)
            return FALSE;
        POINT old{};
        // Shifts the origin so that the callback need not add x and y. The old origin is put back
        // as an absolute position, which also undoes any move the callback made.
        OffsetViewportOrgEx(handle, x, y, &old);
        const BOOL result = output(handle, data, extra, width, height);
        SetViewportOrgEx(handle, old.x, old.y, nullptr);
        return result;
    } else {
        return FALSE;
    }

    const QPoint at(x, y);
    if (flags & DSS_DISABLED) {
        // The highlight goes down first, one pixel right and below, and the shadow then covers all
        // but its edge. In the other order the highlight would hide part of the shadow.
        Put(*dc, Colored(shape, GetSysColor(COLOR_3DHILIGHT)), at + QPoint(1, 1));
        Put(*dc, Colored(shape, GetSysColor(COLOR_3DSHADOW)), at);
    } else if (flags & DSS_MONO) {
        const auto fill = BrushOf(brush);
        // The caller's brush comes first, then the one selected into the DC, then 0, which is
        // black.
        const COLORREF color = fill ? fill->log.lbColor : (dc->State().brush ? dc->State().brush->log.lbColor : 0);
        Put(*dc, Colored(shape, color), at);
    } else {
        Put(*dc, picture, at);
    }
    return TRUE;
}
