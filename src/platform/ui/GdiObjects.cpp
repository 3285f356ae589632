// Pens, brushes, fonts and palettes; the stock objects; DeleteObject and GetObject.
#include "DcImpl.h"
#include "StockObjects.h"

#include <platform/ui/GdiObjects.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace platform::ui::gdi {

// Builds pens, brushes, fonts and palettes as shared objects and answers the handle calls about
// them. A Create call checks its arguments, a Make helper fills the object, and Register puts it
// in the handle table and returns its number. Stock objects take the same helpers but are built on
// first request and then kept under their index. Calls that receive a handle look it up first and
// switch on the object's kind before casting, so a dead handle ends in a zero, null or FALSE
// result. The ToQ methods translate the stored description into Qt's terms each time they are
// called.
QPen PenObject::ToQPen() const
{
    if (IsNull())
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(log.lopnColor), Width());
    switch (Style()) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Horizontal lines are the starting value for a hatch, so HS_HORIZONTAL needs no case of its own.
// BS_NULL, an unlisted style and a pattern without pixels all give a brush that paints nothing.
QBrush BrushObject::ToQBrush() const
{
    switch (log.lbStyle) {
    case BS_SOLID: return QBrush(ToQColor(log.lbColor));
    case BS_HATCHED: {
        Qt::BrushStyle style = Qt::HorPattern;
        switch (static_cast<int>(log.lbHatch)) {
        case HS_VERTICAL: style = Qt::VerPattern; break;
        case HS_FDIAGONAL: style = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: style = Qt::BDiagPattern; break;
        case HS_CROSS: style = Qt::CrossPattern; break;
        case HS_DIAGCROSS: style = Qt::DiagCrossPattern; break;
        default: break;
        }
        return QBrush(ToQColor(log.lbColor), style);
    }
    case BS_PATTERN: return pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(pattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// Counts the rectangles Qt needs for the region: a plain box is one and simple, an L shape takes
// two and is complex. Emptiness is tested first because an empty region would otherwise count as
// complex.
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Gives null for a refused size or failed allocation, so callers must test the result. The limit
// is 134,217,728 pixels, or 512 MiB at four bytes each: 16384 by 8192 just passes. The product is
// taken as long long because two large ints could overflow before the comparison. The image has
// 32-bit pixels whatever bitsPixel says; that number is only stored for later queries.
std::shared_ptr<BitmapObject> NewBitmap(int width, int height, int bitsPixel, std::uint32_t fill)
{
    // Refuse sizes no screen needs rather than exhaust memory.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 27))
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->image.fill(fill);
    bitmap->bitsPixel = bitsPixel;
    return bitmap;
}

std::shared_ptr<BitmapObject> BitmapFromImage(const QImage& image, int bitsPixel)
{
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bitmap->image.isNull())
        return nullptr;
    // When the format already matches, convertToFormat returns an image sharing the same pixels.
    // Equal addresses reveal that case; after a real conversion the pixels are already separate
    // and no second copy is made.
    if (bitmap->image.constBits() == image.constBits())
        bitmap->image.detach();  // never share pixels with the caller's image
    bitmap->bitsPixel = bitsPixel;
    return bitmap;
}

namespace {

// A positive height is the whole cell and a negative one the em size, as MakeFontFace reads them.
// The copy stops at LF_FACESIZE - 1 characters, leaving the last slot for the terminator.
LOGFONTW StockFont(int height, const char16_t* face)
{
    LOGFONTW log;
    log.lfHeight = height;
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = GB2312_CHARSET;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        log.lfFaceName[i] = face[i];
    return log;
}

// The mask drops the top byte of the colour, so only red, green and blue are stored and reported
// back. The width is kept as given; PenObject::Width raises anything below 1 to 1 when drawing.
std::shared_ptr<PenObject> MakePen(UINT style, int width, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->log.lopnStyle = style;
    pen->log.lopnWidth = POINT{width, 0};
    pen->log.lopnColor = color & 0x00FFFFFFu;
    return pen;
}

std::shared_ptr<BrushObject> MakeBrush(UINT style, COLORREF color, ULONG_PTR hatch)
{
    auto brush = std::make_shared<BrushObject>();
    brush->log.lbStyle = style;
    brush->log.lbColor = color & 0x00FFFFFFu;
    brush->log.lbHatch = hatch;
    return brush;
}

// The face is worked out once, here, and stays with the font. Changing log afterwards would leave
// the metrics behind, and a font made before the GUI application exists keeps its estimated
// widths.
std::shared_ptr<FontObject> MakeFont(const LOGFONTW& log)
{
    auto font = std::make_shared<FontObject>();
    font->log = log;
    font->face = MakeFontFace(log);
    return font;
}

// An index of our own that shares the stock cache. It must differ from every stock index handled
// in MakeStock.
constexpr int kDefaultBitmap = 1000;

std::shared_ptr<GdiObject> MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return MakeBrush(BS_SOLID, RGB(255, 255, 255), 0);
    case LTGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(192, 192, 192), 0);
    case GRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(128, 128, 128), 0);
    case DKGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(64, 64, 64), 0);
    case BLACK_BRUSH: return MakeBrush(BS_SOLID, RGB(0, 0, 0), 0);
    case NULL_BRUSH: return MakeBrush(BS_NULL, 0, 0);
    case WHITE_PEN: return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return MakePen(PS_NULL, 1, 0);
    case SYSTEM_FONT:
    // Cell height 16; the table gives this face 0.859 + 0.141 = 1 em per cell, so the em is 16
    // too.
    case DEVICE_DEFAULT_FONT: return MakeFont(StockFont(16, u"System"));
    case SYSTEM_FIXED_FONT: return MakeFont(StockFont(16, u"新宋体"));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT: return MakeFont(StockFont(-12, u"新宋体"));
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return MakeFont(StockFont(-12, u"宋体"));
    case DEFAULT_PALETTE: return std::make_shared<PaletteObject>();
    // One opaque black pixel, described to callers as one bit deep.
    case kDefaultBitmap: return NewBitmap(1, 1, 1, 0xFF000000u);
    default: return nullptr;
    }
}

// The lock is held from lookup to insertion, so two threads asking for the same index get the same
// handle and only one object is built. RegisterObject takes the table's mutex inside this one;
// code holding the table's mutex must therefore not call here. An unknown index yields a null
// object, hence a null handle, which is not cached.
void* Stock(int index)
{
    static std::mutex mutex;
    static std::map<int, void*> handles;
    std::lock_guard lock(mutex);
    const auto it = handles.find(index);
    if (it != handles.end())
        return it->second;
    void* handle = RegisterObject(MakeStock(index), true);
    if (handle)
        handles.emplace(index, handle);
    return handle;
}

// With no buffer, the answer is the size the caller has to provide. Otherwise a short buffer gets
// just the leading bytes: with size 4, four bytes are written and 4 is returned. The copy is
// bytewise, so T must be trivially copyable.
template <typename T>
int CopyOut(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return static_cast<int>(sizeof(T));
    const int bytes = std::min<int>(size, static_cast<int>(sizeof(T)));
    if (bytes <= 0)
        return 0;
    std::memcpy(buffer, &value, static_cast<std::size_t>(bytes));
    return bytes;
}

BITMAP DescribeBitmap(const BitmapObject& bitmap)
{
    BITMAP bm;
    bm.bmWidth = bitmap.Width();
    bm.bmHeight = bitmap.Height();
    bm.bmWidthBytes = bitmap.WidthBytes();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(bitmap.bitsPixel);
    // The caller's pointer is only ours to give for a DIB section.
    bm.bmBits = bitmap.dibSection ? const_cast<uchar*>(bitmap.image.constBits()) : nullptr;
    return bm;
}

} // namespace

// The default bitmap's private index is hidden here, so GetStockObject(1000) gives null and only
// DefaultBitmapHandle reaches it.
void* StockHandle(int index) { return index == kDefaultBitmap ? nullptr : Stock(index); }

void* DefaultBitmapHandle() { return Stock(kDefaultBitmap); }

// A brush argument may be a system colour index plus one instead of a handle, the one added so
// that colour 0 differs from null. Value 6 therefore means GetSysColor(5). The brush is made
// afresh on each call and is not registered, so it lives only as long as the returned pointer.
std::shared_ptr<BrushObject> SystemColorBrush(const void* handle)
{
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == 0 || value > COLOR_MENUBAR + 1)
        return nullptr;
    return MakeBrush(BS_SOLID, GetSysColor(static_cast<int>(value) - 1), 0);
}

std::shared_ptr<BrushObject> BrushOf(const void* handle)
{
    // Real handles begin at 0x10000, above the colour numbers, so the two readings of the argument
    // cannot clash.
    if (auto brush = FindAs<BrushObject>(handle))
        return brush;
    return SystemColorBrush(handle);
}

} // namespace platform::ui::gdi

using namespace platform::ui::gdi;

HGDIOBJ GetStockObject(int index) { return StockHandle(index); }

BOOL DeleteObject(HGDIOBJ object)
{
    const auto found = FindObject(object);
    // A handle not in the table is given the kind Dc, so the next test turns it away and found is
    // not null below.
    const Kind kind = found ? found->GetKind() : Kind::Dc;
    if (kind == Kind::Dc || kind == Kind::Icon || kind == Kind::ImageList)
        return FALSE;  // these have their own calls
    // Deleting a stock object reports success though nothing is removed. UnregisterObject would
    // answer false for it.
    if (IsStockObject(object))
        return TRUE;
    return UnregisterObject(object, found->GetKind()) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    const auto found = FindObject(object);
    if (!found)
        return 0;
    switch (found->GetKind()) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Dc:
        // Only a DC needs its object examined, since memory and other DCs share one kind.
        return std::static_pointer_cast<DeviceContext>(found)->GetTarget() == DeviceContext::Target::Memory
            ? OBJ_MEMDC
            : OBJ_DC;
    default: return 0;
    }
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    const auto found = FindObject(object);
    // Size matters only when there is a buffer; a null buffer asks for the needed size and passes
    // with any size.
    if (!found || (buffer && size <= 0))
        return 0;
    switch (found->GetKind()) {
    case Kind::Pen: return CopyOut(std::static_pointer_cast<PenObject>(found)->log, size, buffer);
    case Kind::Brush: return CopyOut(std::static_pointer_cast<BrushObject>(found)->log, size, buffer);
    case Kind::Font: return CopyOut(std::static_pointer_cast<FontObject>(found)->log, size, buffer);
    case Kind::Palette: {
        // A palette reports just its entry count, as a WORD; the colours come from
        // GetPaletteEntries.
        const auto count = static_cast<WORD>(std::static_pointer_cast<PaletteObject>(found)->entries.size());
        return CopyOut(count, size, buffer);
    }
    case Kind::Bitmap: {
        const auto& bitmap = *std::static_pointer_cast<BitmapObject>(found);
        // A DIB section answers with the long structure when the buffer can hold it or when only
        // the size is asked. A caller with room for just a BITMAP falls through to the short
        // answer.
        if (bitmap.dibSection && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
            DIBSECTION section;
            section.dsBm = DescribeBitmap(bitmap);
            section.dsBmih.biWidth = bitmap.Width();
            // The sign carries the row order: 100 rows stored bottom row first give 100, stored
            // top row first -100.
            section.dsBmih.biHeight = bitmap.bottomUp ? bitmap.Height() : -bitmap.Height();
            section.dsBmih.biBitCount = 32;
            section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap.image.sizeInBytes());
            return CopyOut(section, size, buffer);
        }
        return CopyOut(DescribeBitmap(bitmap), size, buffer);
    }
    default: return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // A negative width is stored as 0, which still draws one pixel wide and counts as a thin pen.
    return Register<HPEN>(MakePen(static_cast<UINT>(style), std::max(width, 0), color));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return Register<HBRUSH>(MakeBrush(BS_SOLID, color, 0)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // The range test relies on the hatch constants running without gaps between these two.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return Register<HBRUSH>(MakeBrush(BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    const auto source = FindAs<BitmapObject>(bitmap);
    if (!source)
        return nullptr;
    // The bitmap's handle goes into lbHatch, where CreateBrushIndirect looks for it when given
    // this description. It does not keep the bitmap alive.
    auto brush = MakeBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap));
    // The brush owns its copy, so the bitmap may be redrawn or deleted later without changing the
    // brush. The copy also puts bottom-up rows into top-down order.
    brush->pattern = source->TopDownCopy();
    return Register<HBRUSH>(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return Register<HBRUSH>(MakeBrush(BS_NULL, 0, 0));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font)
        return nullptr;
    LOGFONTW log = *font;
    // The caller's name may fill the whole array, so the copy is cut to end in a zero; the
    // caller's own structure stays untouched.
    log.lfFaceName[LF_FACESIZE - 1] = 0;
    return Register<HFONT>(MakeFont(log));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // Comparing with 0 before narrowing keeps any nonzero flag set; a plain cast would turn 256
    // into 0.
    log.lfItalic = static_cast<BYTE>(italic != 0);
    log.lfUnderline = static_cast<BYTE>(underline != 0);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        log.lfFaceName[i] = faceName[i];
    return CreateFontIndirectW(&log);
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette)
        return nullptr;
    auto object = std::make_shared<PaletteObject>();
    // The caller must supply palNumEntries entries in a row from palPalEntry; they are copied, so
    // the structure can be freed afterwards.
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return Register<HPALETTE>(std::move(object));
}

// The palette has no entries and the DC is ignored, so a query for its entries reports 0.
HPALETTE CreateHalftonePalette(HDC) { return Register<HPALETTE>(std::make_shared<PaletteObject>()); }

// Without a buffer the total is returned, whatever start and count say. Otherwise copying stops at
// the palette's end or at count, whichever comes first: with 16 entries, start 10 and count 20
// copy 6. A start beyond the end copies none.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    const auto object = FindAs<PaletteObject>(palette);
    if (!object)
        return 0;
    const UINT size = static_cast<UINT>(object->entries.size());
    if (!entries)
        return size;
    UINT copied = 0;
    for (UINT i = start; i < size && copied < count; ++i, ++copied)
        entries[copied] = object->entries[i];
    return copied;
}
