// What the rest of the ui module (the window core, the MFC classes) takes from
// the drawing objects. Internal to the ui module.
#pragma once

#include <platform/ui/GdiTypes.h>

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <optional>

namespace platform::ui {

// The region's pixels (empty for a dead handle), and a new region of pixels.
QRegion RegionOf(HRGN region);
HRGN CreateRegion(const QRegion& region);

// A bitmap's pixels, top-down (a null image for a dead handle), and a new
// bitmap of an image's pixels (32 bits a pixel, premultiplied alpha).
QImage BitmapImage(HBITMAP bitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);

// Icons and cursors: the picture and hot spot, and a new icon of a picture.
struct IconPicture {
    QImage image;  // ARGB32 premultiplied
    QPoint hotspot;
    bool cursor = false;
};
std::optional<IconPicture> IconOf(HICON icon);
HICON CreateIconFromPicture(const IconPicture& picture);

} // namespace platform::ui
