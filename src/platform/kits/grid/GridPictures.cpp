// Picture cells whose bitmap comes from an image file (the product thumbnails).
#include "GridState.h"

#include "../../ui/GdiInternal.h"

#include <platform/Paths.h>

#include <QImage>
#include <QString>

namespace {

constexpr int kThumbSide = 24;

} // namespace

SS_CELLTYPE* SSSetTypePictureFile(HWND grid, SS_CELLTYPE* type, const char16_t* path)
{
    if (type == nullptr || path == nullptr || *path == 0)
        return nullptr;
    QImage image(QString::fromStdString(platform::NativePath(CString(path))));
    if (image.isNull())
        return nullptr;
    image = image.scaled(kThumbSide, kThumbSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const HBITMAP bitmap = platform::ui::CreateBitmapFromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    if (bitmap == nullptr)
        return nullptr;
    // The grid takes the bitmap over with the first cell that shows it.
    return SSSetTypePicture(grid, type, bitmap);
}
