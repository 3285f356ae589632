// Image lists: equally sized pictures with masks, added from bitmaps or icons.
#include "DrawSupport.h"
#include "GdiInternal.h"

#include <platform/ui/ImageList.h>
#include <platform/ui/SysMetrics.h>

#include <vector>

using namespace platform::ui::gdi;

namespace {

// Keeps image lists behind HIMAGELIST handles, each holding its pictures in a vector whose
// positions are the indices callers use. Bitmaps are cut into cells of the list's size and icons
// are scaled to it, so stored pictures share one size. Masking is settled when a picture is added:
// masked-out pixels become fully transparent, and no separate mask is kept. Drawing and icon
// extraction therefore work from the picture's alpha alone, while the background colour is applied
// only at draw time.
struct ImageListObject final : GdiObject {
    static constexpr Kind kKind = Kind::ImageList;
    ImageListObject() : GdiObject(kKind) {}
    QSize size;
    bool masked = false;
    COLORREF background = CLR_NONE;
    std::vector<QImage> images;  // ARGB32 premultiplied, transparent where masked
};

// The returned shared pointer keeps the list alive for the rest of the call. Callers test it for
// null before use.
std::shared_ptr<ImageListObject> ListOf(HIMAGELIST list) { return FindAs<ImageListObject>(list); }

// The pictures of a bitmap, cx columns each; transparent(x, y) says which pixels the mask takes out.
template <typename Transparent>
std::vector<QImage> Slice(const ImageListObject& list, const QImage& source, Transparent transparent)
{
    std::vector<QImage> pictures;
    // Integer division drops a partial last cell: a 50-pixel-wide bitmap in a list 16 wide gives 3
    // pictures and ignores the last 2 columns. A bitmap narrower than one cell gives none.
    const int count = source.width() / list.size.width();
    for (int i = 0; i < count; ++i) {
        QImage picture(list.size, QImage::Format_ARGB32_Premultiplied);
        // Starting from transparent matters when the source is shorter than the list's height,
        // because the rows below it are never written.
        picture.fill(0);
        for (int y = 0; y < list.size.height() && y < source.height(); ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            auto* to = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
            for (int x = 0; x < list.size.width(); ++x) {
                const int sx = i * list.size.width() + x;
                // The source's own alpha is overwritten, so 0x00112233 is stored as 0xFF112233.
                // Pixels end up either opaque or zero, which makes them valid premultiplied values
                // without any multiplication. A list created without ILC_MASK never consults the
                // predicate.
                to[x] = list.masked && transparent(sx, y, from[sx]) ? 0u : (from[sx] | 0xFF000000u);
            }
        }
        pictures.push_back(picture);
    }
    return pictures;
}

// Any non-black mask pixel makes the picture transparent there. Pixels the mask doesn't cover stay
// opaque, so a null mask image takes nothing out.
std::vector<QImage> SliceWithMask(const ImageListObject& list, HBITMAP image, HBITMAP mask)
{
    const QImage source = platform::ui::BitmapImage(image);
    if (source.isNull())
        return {};
    const QImage maskImage = platform::ui::BitmapImage(mask);
    return Slice(list, source, [&maskImage](int x, int y, std::uint32_t) {
        return maskImage.valid(x, y) && (maskImage.pixel(x, y) & 0x00FFFFFFu) != 0;
    });
}

// Returns the index of the first new picture: adding 3 to a list of 4 returns 4. An empty set
// leaves the list alone and returns -1, which is how a failed slice reaches the caller.
int Append(ImageListObject& list, std::vector<QImage> pictures)
{
    if (pictures.empty())
        return -1;
    const int first = static_cast<int>(list.images.size());
    for (QImage& picture : pictures)
        list.images.push_back(std::move(picture));
    return first;
}

// Stretches the icon to the list's size without keeping its proportions. Unlike sliced bitmaps,
// icons keep their own alpha, partial values included, whether or not the list is masked.
QImage IconPictureFor(const ImageListObject& list, HICON icon)
{
    const auto picture = platform::ui::IconOf(icon);
    if (!picture)
        return QImage();
    return picture->image.size() == list.size
        ? picture->image
        : picture->image.scaled(list.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = std::make_shared<ImageListObject>();
    list->size = QSize(cx, cy);
    // ILC_MASK is the only flag that has an effect, and the two trailing count arguments are
    // ignored because the vector grows as needed.
    list->masked = (flags & ILC_MASK) != 0;
    return Register<HIMAGELIST>(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) { return UnregisterObject(list, Kind::ImageList) ? TRUE : FALSE; }

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    const auto list = ListOf(handle);
    return list ? Append(*list, SliceWithMask(*list, image, mask)) : -1;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColor)
{
    const auto list = ListOf(handle);
    if (!list)
        return -1;
    const QImage source = platform::ui::BitmapImage(image);
    if (source.isNull())
        return -1;
    // CLR_NONE takes nothing out; CLR_DEFAULT takes each picture's top-left colour.
    if (maskColor == CLR_NONE)
        return Append(*list, Slice(*list, source, [](int, int, std::uint32_t) { return false; }));
    const int width = list->size.width();
    // Colours are compared on their low 24 bits, so the alpha byte of a source pixel can't prevent
    // a match.
    const std::uint32_t key = ToPixel(maskColor) & 0x00FFFFFFu;
    return Append(*list, Slice(*list, source, [&source, width, key, maskColor](int x, int, std::uint32_t p) {
        // x counts across the whole bitmap, so x - x % width is the left edge of the current cell:
        // with width 16, x = 37 reads the pixel at column 32, row 0. Each picture can thus have
        // its own key colour.
        const std::uint32_t corner =
            maskColor == CLR_DEFAULT ? source.pixel(x - x % width, 0) & 0x00FFFFFFu : key;
        return (p & 0x00FFFFFFu) == corner;
    }));
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask)
{
    const auto list = ListOf(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    std::vector<QImage> pictures = SliceWithMask(*list, image, mask);
    if (pictures.empty())
        return FALSE;
    // Only the first cell is used, however wide the bitmap is.
    list->images[static_cast<std::size_t>(index)] = pictures.front();
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    const auto list = ListOf(handle);
    if (!list)
        return -1;
    QImage picture = IconPictureFor(*list, icon);
    if (picture.isNull())
        return -1;
    // A negative index appends and returns the new position, while an index past the end fails
    // instead of growing the list.
    if (index < 0) {
        list->images.push_back(picture);
        return static_cast<int>(list->images.size()) - 1;
    }
    if (index >= static_cast<int>(list->images.size()))
        return -1;
    list->images[static_cast<std::size_t>(index)] = picture;
    return index;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    const auto list = ListOf(handle);
    if (!list)
        return FALSE;
    // A negative index empties the list, and succeeds even if it was empty already.
    if (index < 0) {
        list->images.clear();
        return TRUE;
    }
    if (index >= static_cast<int>(list->images.size()))
        return FALSE;
    // Later pictures move down by one, so after removing index 1 the former index 2 is found at 1.
    list->images.erase(list->images.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    const auto list = ListOf(handle);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    const auto list = ListOf(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->size.width();
    *cy = list->size.height();
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy)
{
    const auto list = ListOf(handle);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    list->size = QSize(cx, cy);
    // Stored pictures have the old size, so they are dropped and must be added again, even when
    // the new size equals the old one.
    list->images.clear();
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT)
{
    const auto list = ListOf(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size()))
        return nullptr;
    // copy() gives the icon its own pixels, independent of later changes to the list.
    return platform::ui::CreateIconFromPicture(
        platform::ui::IconPicture{list->images[static_cast<std::size_t>(index)].copy(), QPoint(), false});
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
    const auto list = ListOf(handle);
    if (!list)
        return CLR_NONE;
    const COLORREF previous = list->background;
    list->background = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    const auto list = ListOf(handle);
    return list ? list->background : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dcHandle, int x, int y, UINT style)
{
    const auto list = ListOf(handle);
    const auto dc = DcOf(dcHandle);
    if (!list || !dc || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    const QImage& picture = list->images[static_cast<std::size_t>(index)];
    const QRect target(QPoint(x, y), picture.size());
    DcPainter painter(*dc, dc->ToDevice(target));
    // Having nothing to paint on still counts as success; FALSE is kept for bad handles and
    // indices.
    if (!painter.IsActive())
        return TRUE;
    // The mask is rebuilt from alpha: below 128 becomes white, the rest black. It's drawn alone,
    // without background or blend.
    if (style & ILD_MASK) {
        QImage mask(picture.size(), QImage::Format_RGB32);
        for (int row = 0; row < mask.height(); ++row)
            for (int column = 0; column < mask.width(); ++column)
                mask.setPixel(column, row, qAlpha(picture.pixel(column, row)) < 0x80 ? 0xFFFFFFFFu : 0xFF000000u);
        painter->drawImage(target.topLeft(), mask);
        return TRUE;
    }
    // A background colour fills the masked pixels unless the call asks for transparency.
    if (list->background != CLR_NONE && !(style & ILD_TRANSPARENT))
        painter->fillRect(target, ToQColor(list->background));
    painter->drawImage(target.topLeft(), picture);
    if (style & (ILD_BLEND25 | ILD_BLEND50)) {
        QImage tint(picture.size(), QImage::Format_ARGB32_Premultiplied);
        QColor highlight = ToQColor(GetSysColor(COLOR_HIGHLIGHT));
        // 128 and 64 out of 255 are roughly 50 and 25 percent. ILD_BLEND50 wins if both bits are
        // set.
        highlight.setAlpha((style & ILD_BLEND50) ? 128 : 64);
        tint.fill(highlight);
        QPainter mix(&tint);
        // DestinationIn scales the tint by the picture's alpha, so the highlight doesn't spill
        // onto transparent pixels.
        mix.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mix.drawImage(0, 0, picture);
        // Painting on the tint has to finish before it serves as the source of the next draw.
        mix.end();
        painter->drawImage(target.topLeft(), tint);
    }
    return TRUE;
}
