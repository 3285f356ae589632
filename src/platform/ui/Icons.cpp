// Icons and cursors: made from bitmaps or pictures, taken apart again, drawn.
#include "DrawSupport.h"
#include "GdiInternal.h"
#include "StockObjects.h"

#include <platform/ui/GdiDraw.h>
#include <platform/ui/GdiObjects.h>
#include <platform/ui/SysMetrics.h>

using namespace platform::ui::gdi;

namespace {

// Icons and cursors are one kind of object: a premultiplied picture, a hot spot and a flag that
// tells them apart. Every icon made here is registered by this function, which turns a null image
// into a null handle. No mask is stored: CreateIconIndirect works it into the picture's alpha, and
// GetIconInfo and DrawIconEx rebuild it from there, taking alpha below 0x80 as transparent.
HICON NewIcon(QImage image, QPoint hotspot, bool cursor)
{
    if (image.isNull())
        return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    icon->hotspot = hotspot;
    icon->cursor = cursor;
    return Register<HICON>(std::move(icon));
}

// A one-bit mask is set (transparent) where its pixel is not black.
bool MaskSet(const QImage& mask, int x, int y)
{
    // A mask smaller than the picture leaves the pixels beyond its edge uncut.
    if (x >= mask.width() || y >= mask.height())
        return false;
    // One-bit bitmaps are held as 32-bit pixels as well. The top byte is left out because black is
    // stored as 0xFF000000, which must count as not set.
    return (reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y))[x] & 0x00FFFFFFu) != 0;
}

} // namespace

namespace platform::ui {

// The picture is a deep copy, so the caller may change its pixels without touching the icon.
std::optional<IconPicture> IconOf(HICON handle)
{
    const auto icon = FindAs<IconObject>(handle);
    if (!icon)
        return std::nullopt;
    return IconPicture{icon->image.copy(), icon->hotspot, icon->cursor};
}

HICON CreateIconFromPicture(const IconPicture& picture) { return NewIcon(picture.image, picture.hotspot, picture.cursor); }

} // namespace platform::ui

HICON CreateIconIndirect(ICONINFO* info)
{
    if (!info)
        return nullptr;
    const auto mask = FindAs<BitmapObject>(info->hbmMask);
    const auto color = FindAs<BitmapObject>(info->hbmColor);
    // Either bitmap is enough: colour alone gives an uncut picture, a mask alone a black and white
    // one.
    if (!mask && !color)
        return nullptr;
    QImage image;
    const QImage maskImage = mask ? mask->TopDownCopy() : QImage();
    if (color) {
        image = color->TopDownCopy();
        // A picture with its own alpha needs no mask; otherwise the mask cuts it out.
        if (!(color->bitsPixel == 32 && HasAlpha(image)) && !maskImage.isNull()) {
            // The picture's size rules, not the mask's. Zero clears the colour along with the
            // alpha, as a premultiplied transparent pixel must have none.
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (MaskSet(maskImage, x, y))
                        row[x] = 0;
            }
        }
    } else {
        // A one-bit icon: the mask's top half cuts out, its bottom half is the picture.
        const int height = maskImage.height() / 2;
        // A mask 64 high makes an icon 32 high; one of a single row has no two halves and is
        // refused.
        if (height <= 0)
            return nullptr;
        image = QImage(maskImage.width(), height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            // The top half is asked first, so a pixel set in both halves is transparent. In a 32
            // by 64 mask, pixel (3, 5) is decided by (3, 5) and then (3, 37).
            for (int x = 0; x < image.width(); ++x)
                row[x] = MaskSet(maskImage, x, y) ? 0u : (MaskSet(maskImage, x, y + height) ? 0xFFFFFFFFu : 0xFF000000u);
        }
    }
    return NewIcon(image, QPoint(static_cast<int>(info->xHotspot), static_cast<int>(info->yHotspot)), !info->fIcon);
}

BOOL GetIconInfo(HICON handle, ICONINFO* info)
{
    const auto icon = FindAs<IconObject>(handle);
    if (!icon || !info)
        return FALSE;
    const QImage& image = icon->image;
    auto color = BitmapFromImage(image, 32);
    auto mask = NewBitmap(image.width(), image.height(), 1, 0xFF000000u);
    // Tested before anything is written to info, so a failed call leaves it as it was.
    if (!color || !mask)
        return FALSE;
    // One bit cannot hold a soft edge: alpha 0x7F becomes white (transparent), 0x80 black
    // (opaque). The colour bitmap is made from the full picture.
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(mask->image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            to[x] = (from[x] >> 24) < 0x80 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    info->fIcon = icon->cursor ? FALSE : TRUE;
    info->xHotspot = static_cast<DWORD>(icon->hotspot.x());
    info->yHotspot = static_cast<DWORD>(icon->hotspot.y());
    // Both bitmaps are new and belong to the caller, who must delete them. Registering moves them
    // away, so the mask has to be filled before this point.
    info->hbmColor = Register<HBITMAP>(std::move(color));
    info->hbmMask = Register<HBITMAP>(std::move(mask));
    return TRUE;
}

HICON CopyIcon(HICON handle)
{
    const auto icon = FindAs<IconObject>(handle);
    return icon ? NewIcon(icon->image.copy(), icon->hotspot, icon->cursor) : nullptr;
}

BOOL DestroyIcon(HICON icon) { return UnregisterObject(icon, Kind::Icon) ? TRUE : FALSE; }

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int width, int height, UINT, HBRUSH flickerFreeBrush,
                UINT flags)
{
    const auto dc = DcOf(handle);
    const auto icon = FindAs<IconObject>(iconHandle);
    if (!dc || !icon)
        return FALSE;
    // A side of zero or less takes the system's icon size with DI_DEFAULTSIZE, otherwise the
    // picture's own; each side is settled by itself.
    if (width <= 0)
        width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->image.width();
    if (height <= 0)
        height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->image.height();
    const QRect target(x, y, width, height);
    // The background goes down before the icon. The fill works in device coordinates, unlike the
    // drawing below, which uses the logical target.
    if (const auto brush = BrushOf(flickerFreeBrush))
        FillDeviceRegion(*dc, QRegion(dc->ToDevice(target)), *brush);
    DcPainter painter(*dc, dc->ToDevice(target));
    // An inactive painter still counts as success; FALSE is kept for a handle that finds no DC or
    // icon.
    if (!painter.IsActive())
        return TRUE;
    // Smoothing only when the size changes, so that a one-to-one drawing keeps its exact pixels.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, target.size() != icon->image.size());
    // DI_NORMAL is DI_MASK and DI_IMAGE together (3), so both bits must be compared; a plain bit
    // test would take DI_IMAGE alone for it.
    if ((flags & DI_NORMAL) == DI_NORMAL) {
        painter->drawImage(target, icon->image);
    } else if (flags & DI_IMAGE) {
        // The picture alone, as its opaque colours.
        QImage opaque = icon->image.convertToFormat(QImage::Format_RGB32);
        painter->drawImage(target, opaque);
    } else if (flags & DI_MASK) {
        // Black and white by the same 0x80 limit as in GetIconInfo, drawn as an opaque picture.
        QImage mask(icon->image.size(), QImage::Format_RGB32);
        for (int row = 0; row < mask.height(); ++row) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(icon->image.constScanLine(row));
            auto* to = reinterpret_cast<std::uint32_t*>(mask.scanLine(row));
            for (int column = 0; column < mask.width(); ++column)
                to[column] = (from[column] >> 24) < 0x80 ? 0xFFFFFFFFu : 0xFF000000u;
        }
        painter->drawImage(target, mask);
    }
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    // With DI_DEFAULTSIZE the zeros mean the system's icon size, not the picture's.
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
