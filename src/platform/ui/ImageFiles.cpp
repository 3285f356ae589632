// LoadImage and LoadBitmap from files, by path or resource number: BMP bitmaps, icons and cursors.
#include "DcImpl.h"
#include "GdiInternal.h"
#include "NumberedImages.h"

#include <platform/Paths.h>
#include <platform/ui/ImageFiles.h>
#include <platform/ui/SysMetrics.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace platform::ui::gdi;

namespace {

// A resource name given as a number (MAKEINTRESOURCE) rather than a text.
bool IsResourceNumber(LPCWSTR name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

// A file that cannot be opened and an empty one both give an empty array, which LoadImageW takes
// as failure.
QByteArray ReadFile(LPCWSTR name)
{
    QFile file(QString::fromStdString(platform::NativePath(CString(name))));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Reading past the end gives 0, so callers need no length checks of their own. The unsigned casts
// keep bytes from 0x80 up from turning negative: bytes 34 12 give 0x1234.
unsigned ReadLe16(const QByteArray& data, int at)
{
    if (at + 2 > data.size())
        return 0;
    return static_cast<unsigned char>(data[at]) | (static_cast<unsigned>(static_cast<unsigned char>(data[at + 1])) << 8);
}

// The bits a pixel of a BMP file, from its header.
int BmpDepth(const QByteArray& data)
{
    // The last field read below is two bytes at offset 28, hence 30 bytes at least. 0 means that
    // this is no BMP file.
    if (data.size() < 30 || data[0] != 'B' || data[1] != 'M')
        return 0;
    // The old 12-byte header keeps its depth at offset 24, the longer ones, such as the common
    // 40-byte header, at 28.
    const unsigned headerSize = ReadLe16(data, 14);
    return static_cast<int>(headerSize == 12 ? ReadLe16(data, 24) : ReadLe16(data, 28));
}

HANDLE LoadBitmapFile(const QByteArray& data, int cx, int cy, UINT flags)
{
    const int depth = BmpDepth(data);
    if (depth == 0)
        return nullptr;  // LoadImage reads BMP files only
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    // A side not asked for keeps its own length, without regard to proportions: 32 by 32 with cx
    // 64 and cy 0 becomes 64 by 32. The fast scaling only repeats or drops pixels, so it mixes no
    // new colours.
    if (cx > 0 || cy > 0)
        image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    // A DIB section is 32 bits for a 32-bit file and 24 for anything less, even for an 8-bit one;
    // other bitmaps are always 32.
    const int bitsPixel = (flags & LR_CREATEDIBSECTION) ? (depth >= 32 ? 32 : 24) : 32;
    return Register<HBITMAP>(BitmapFromImage(image, bitsPixel));
}

// The hot spot a cursor file gives for its picture number index.
QPoint CursorHotspot(const QByteArray& data, int index)
{
    // Type 2 is a cursor file. In an icon file the same two fields of an entry hold planes and bit
    // depth, which must not be read as a hot spot.
    if (ReadLe16(data, 2) != 2)
        return QPoint();
    // A 6-byte header, then 16 bytes a picture: entry 1 starts at 22, with its hot spot at 26 and
    // 28.
    const int entry = 6 + 16 * index;
    return QPoint(static_cast<int>(ReadLe16(data, entry + 4)), static_cast<int>(ReadLe16(data, entry + 6)));
}

HANDLE LoadIconFile(const QByteArray& data, int cx, int cy, UINT flags, bool cursor)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // A format that cannot tell its number of pictures may report 0; one read is tried all the
    // same.
    const int count = std::max(1, reader.imageCount());
    // With no size asked for and no LR_DEFAULTSIZE, the first readable picture is taken unscaled.
    const bool natural = cx <= 0 && cy <= 0 && !(flags & LR_DEFAULTSIZE);
    // Unlike a bitmap, an icon with one side given takes the system's length for the other.
    const int wantWidth = cx > 0 ? cx : GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    const int wantHeight = cy > 0 ? cy : GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    QImage best;
    int bestIndex = 0;
    long long bestScore = std::numeric_limits<long long>::max();
    for (int i = 0; i < count; ++i) {
        // The first picture is read without a jump, since formats without numbered pictures refuse
        // one. A failed jump ends the search with the best so far.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        if (natural) {
            best = image;
            bestIndex = i;
            break;
        }
        // Nearest size first; among equals the deeper picture.
        const long long score = (std::llabs(image.width() - wantWidth) + std::llabs(image.height() - wantHeight)) * 100
            - image.depth();
        // With 32 by 32 wanted, a 32-bit picture of that size scores -32 and one of 48 by 48
        // scores 3168. On a tie the earlier picture stays.
        if (score < bestScore) {
            bestScore = score;
            best = image;
            bestIndex = i;
        }
    }
    if (best.isNull())
        return nullptr;
    QPoint hotspot = cursor ? CursorHotspot(data, bestIndex) : QPoint();
    // The hot spot is scaled first, while best still has its old size: x 10 in a picture 48 wide
    // becomes 10 * 32 / 48 = 6 at 32 wide.
    if (!natural && best.size() != QSize(wantWidth, wantHeight)) {
        hotspot = QPoint(hotspot.x() * wantWidth / std::max(1, best.width()),
                         hotspot.y() * wantHeight / std::max(1, best.height()));
        best = best.scaled(wantWidth, wantHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return platform::ui::CreateIconFromPicture(
        platform::ui::IconPicture{best.convertToFormat(QImage::Format_ARGB32_Premultiplied), hotspot, cursor});
}

} // namespace

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    // Must come before the number test, which would take null for resource number 0.
    if (!name)
        return nullptr;
    if (IsResourceNumber(name)) {
        if (flags & LR_LOADFROMFILE)
            return nullptr;  // a number is no file name
        return platform::ui::LoadNumberedImage(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)), type, cx, cy,
                                               flags);
    }
    if (!(flags & LR_LOADFROMFILE))
        return nullptr;  // there are no named resources to load from
    const QByteArray data = ReadFile(name);
    if (data.isEmpty())
        return nullptr;
    switch (type) {
    case IMAGE_BITMAP: return LoadBitmapFile(data, cx, cy, flags);
    case IMAGE_ICON: return LoadIconFile(data, cx, cy, flags, false);
    case IMAGE_CURSOR: return LoadIconFile(data, cx, cy, flags, true);
    default: return nullptr;
    }
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    // LoadImageW refuses a path without LR_LOADFROMFILE and a number with it, so the flag follows
    // the kind of name.
    const UINT flags = IsResourceNumber(name) ? 0 : LR_LOADFROMFILE;
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, flags));
}
