// Picture cells whose bitmap comes from an image file (the product thumbnails),
// and the cell under a point (where a list shows the hand).
#include "GridState.h"

#include "../../ui/GdiInternal.h"

#include <platform/Paths.h>

#include <QImage>
#include <QString>

using namespace platform::kits::grid;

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

BOOL SSGetCellFromPixel(HWND grid, long* col, long* row, int x, int y)
{
    const GridState* s = GridOf(grid);
    long c = 0, r = 0;
    if (s == nullptr || !HitCell(grid, *s, POINT{x, y}, &c, &r))
        return FALSE;
    if (col != nullptr)
        *col = c;
    if (row != nullptr)
        *row = r;
    return TRUE;
}
