// CVantorWTS: loading pictures, drawing bitmaps (keyed, sliced, gradients),
// copying what windows show, saving BMP files, window regions and child windows.
#include <Widgetry/VantorWTS.h>

#include "SkinSlices.h"

#include <platform/Paths.h>
#include <platform/ui/Window.h>

#include <cstdio>
#include <cstring>
#include <vector>

using platform::ui::Picture;
using widgetry::Box;
using widgetry::SelectedBitmap;

namespace {

// Loads pictures, paints bitmaps and gradients, copies window contents into bitmaps, writes BMP
// files and adjusts window shapes and child windows. Keyed drawing turns a request into slices,
// each a source box paired with a destination box, and sends them through DrawKeyedSlices to
// DrawKeyed; Draw9grid and StretchBitmap copy without a key colour. The background copies all read
// from the parent's device context at the place the window covers. Child window operations run as
// callbacks of EnumChildWindows, with their data packed into its LPARAM. Bitmaps returned by the
// copying methods belong to the caller, who must delete them.
constexpr int kGradientBands = 128;
constexpr int kDefaultCorner = 36; // the corner squares of ChangeWindowRgn
// AnimateWindow's flags that say what the window ends as.
constexpr DWORD kAnimateHide = 0x00010000;
constexpr DWORD kAnimateActivate = 0x00020000;

HDC HdcOf(CDC* dc)
{
    return dc ? dc->GetSafeHdc() : nullptr;
}

// One part of a bitmap stretched to the size of its place and drawn there as a
// picture, so that the key colour is left out and the opacity applies.
void DrawKeyed(HDC dc, HDC source, const widgetry::Slice& slice, COLORREF key, int alpha)
{
    const Box& to = slice.dest;
    if (to.IsEmpty() || slice.src.IsEmpty())
        return;
    // Opaque: one keyed stretch, without the copy a picture needs for its opacity.
    if (alpha >= 255) {
        TransparentBlt(dc, to.x, to.y, to.cx, to.cy, source, slice.src.x, slice.src.y, slice.src.cx, slice.src.cy, key);
        return;
    }
    // Below full opacity the part is first stretched to its final size, so the picture is drawn
    // one to one and only has to apply key and alpha.
    HBITMAP stretched = CreateCompatibleBitmap(dc, to.cx, to.cy);
    if (!stretched)
        return;
    {
        // The inner block ends the selection before the picture is made from the bitmap and before
        // the bitmap is deleted; GDI does not delete a bitmap that is still selected into a device
        // context.
        SelectedBitmap canvas(dc, stretched);
        // This mode drops or repeats pixels and does not average them. Averaging would mix the key
        // colour with its neighbours, and the mixed pixels would no longer match the key.
        SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
        widgetry::StretchSlice(canvas.Dc(), source, widgetry::Slice{Box{0, 0, to.cx, to.cy}, slice.src});
    }
    Picture picture;
    if (picture.CreateFromBitmap(stretched)) {
        picture.SetTransparentColor(key);
        picture.SetAlpha(static_cast<BYTE>(alpha));
        picture.Draw(dc, to.Rect());
    }
    DeleteObject(stretched);
}

// The bitmap is selected once for all slices, which are drawn in array order, so a later slice
// covers an earlier one where they overlap.
template <std::size_t N>
void DrawKeyedSlices(CDC* dc, HBITMAP bitmap, const std::array<widgetry::Slice, N>& slices, COLORREF key, int alpha)
{
    SelectedBitmap source(HdcOf(dc), bitmap);
    for (const auto& slice : slices)
        DrawKeyed(HdcOf(dc), source.Dc(), slice, key, alpha);
}

// A new bitmap compatible with dc holding width x height pixels of dc from x, y.
HBITMAP CopyArea(HDC dc, int x, int y, int width, int height)
{
    // Null when the bitmap cannot be created, and the callers pass that on as their result.
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    if (copy) {
        SelectedBitmap target(dc, copy);
        BitBlt(target.Dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
    }
    return copy;
}

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // The rectangle comes in screen coordinates, so both corners are converted to keep its size
    // along with its position.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A colour channel of gradient band i: from + i * (to - from) / 128, truncated.
int BandChannel(int from, int to, int band)
{
    // From 0 to 255, band 64 gives 127.5 and so 127. The last band, 127, gives 253: the end colour
    // itself is approached but not reached when the channels are this far apart.
    return static_cast<int>(static_cast<float>(from) + static_cast<float>(band) * static_cast<float>(to - from) /
                                                           static_cast<float>(kGradientBands));
}

// An image without pixels stands for a bitmap that could not be read; otherwise pixels holds
// exactly width * height * 4 bytes with no padding between rows.
struct FileImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // 32 bits a pixel, rows bottom-up
};

// The bitmap as the rows of a 32-bit BMP file. 24-bit pixels get a zero fourth
// byte; bitmaps of fewer bits (monochrome) are converted to 32 bits the same
// way, so every bitmap saves as what it shows.
FileImage BottomUpPixels(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    FileImage image{info.bmWidth, info.bmHeight, {}};
    const std::size_t width = static_cast<std::size_t>(info.bmWidth);
    const std::size_t height = static_cast<std::size_t>(info.bmHeight);
    image.pixels.assign(width * height * 4, 0);
    if (info.bmBitsPixel == 24 || info.bmBitsPixel == 32) {
        // Rows in the bitmap may be longer than their pixels because of alignment, so source rows
        // are stepped by the stride and target rows by the width alone.
        const std::size_t stride = static_cast<std::size_t>(info.bmWidthBytes);
        const std::size_t bytesPerPixel = info.bmBitsPixel / 8;
        // A stride too short for one row of pixels would make the copy below read beyond the rows,
        // so such a bitmap is refused.
        if (stride < width * bytesPerPixel)
            return {};
        std::vector<unsigned char> rows(stride * height, 0);
        GetBitmapBits(bitmap, static_cast<LONG>(rows.size()), rows.data());
        for (std::size_t r = 0; r < height; ++r) {
            for (std::size_t x = 0; x < width; ++x) {
                const unsigned char* from = &rows[r * stride + x * bytesPerPixel];
                // GetBitmapBits delivers the top row first and the file wants the bottom row
                // first, so the rows are turned over: with a height of 3, row 0 goes to row 2.
                unsigned char* to = &image.pixels[((height - 1 - r) * width + x) * 4];
                std::memcpy(to, from, 3);
                to[3] = bytesPerPixel == 4 ? from[3] : 0;
            }
        }
        return image;
    }
    BITMAPINFO request{};
    request.bmiHeader.biWidth = info.bmWidth;
    request.bmiHeader.biHeight = info.bmHeight; // bottom-up, as the file wants
    request.bmiHeader.biBitCount = 32;
    HDC probe = CreateCompatibleDC(nullptr);
    GetDIBits(probe, bitmap, 0, static_cast<UINT>(info.bmHeight), image.pixels.data(), &request, DIB_RGB_COLORS);
    DeleteDC(probe);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 0;
    return image;
}

// Low byte first, as BMP files need on any machine. The pointer is taken by reference and moves
// on, so successive calls fill the header in order: 19778 is 0x4D42 and is written as 0x42, 0x4D,
// the letters "BM".
void Put16(unsigned char*& out, unsigned value)
{
    *out++ = static_cast<unsigned char>(value & 0xFF);
    *out++ = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Put32(unsigned char*& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// found carries the address of the int in FindChildPoupWindow. Returning FALSE ends the
// enumeration, as one popup is enough for the answer.
BOOL FindPopup(HWND child, LPARAM found)
{
    if (static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)) & WS_POPUP) {
        *reinterpret_cast<int*>(found) = 1;
        return FALSE;
    }
    return TRUE;
}

// dx and dy travel as the low and high 16 bits of the enumeration's value.
BOOL MoveByOffset(HWND child, LPARAM offset)
{
    HWND parent = GetParent(child);
    if (!parent)
        return FALSE;
    // The cast to short brings the sign back: -5 travels as 0xFFFB and would otherwise be read as
    // 65531.
    const int dx = static_cast<short>(LOWORD(offset));
    const int dy = static_cast<short>(HIWORD(offset));
    // MoveWindow expects a child's position in its parent's client coordinates, so the screen
    // rectangle is converted before the offset is added.
    const RECT place = RectInParent(child, parent);
    MoveWindow(child, place.left + dx, place.top + dy, place.right - place.left, place.bottom - place.top, TRUE);
    return TRUE;
}

// Marks the child's whole client area for repainting without having its background erased first.
BOOL InvalidateWithoutErase(HWND child, LPARAM)
{
    InvalidateRect(child, nullptr, FALSE);
    return TRUE;
}

} // namespace

HBITMAP CVantorWTS::LoadImageFile(const char16_t* path)
{
    return LoadImageFile(nullptr, path);
}

// Null when there is no path or the picture does not load, so the caller must test the result. dc
// may be null and is then handed on as a null handle.
HBITMAP CVantorWTS::LoadImageFile(CDC* dc, const char16_t* path)
{
    Picture picture;
    if (!path || !picture.Load(CString(path)))
        return nullptr;
    return picture.MakeBitmap(HdcOf(dc));
}

Picture CVantorWTS::LoadAnyTypePicture(CString path, int fullPath)
{
    Picture picture;
    if (path.IsEmpty())
        return picture;
    // The work path has no backslash at its end and none is added here, so a relative path must
    // begin with one, as in "\skin\a.png".
    if (!fullPath)
        path = GetWorkPath(0) + path;
    if (!FileIsExist(path))
        return picture;
    // The first bytes read as text (up to a zero byte) choose the format tried first.
    char head[64] = {};
    // Also the first guess when the file cannot be opened here or matches none of the marks below.
    Picture::Format format = Picture::Format::Bmp;
    if (std::FILE* file = std::fopen(platform::NativePath(path).c_str(), "rb")) {
        // Only 32 of the 64 zeroed bytes are filled, so strstr always finds an end. The JPEG
        // searches begin at byte 5 because byte 4, the high byte of the segment length, is zero in
        // a usual JFIF file and would end a search from the start.
        if (std::fread(head, 1, 32, file) > 0) {
            if (std::strstr(head, "BM"))
                format = Picture::Format::Bmp;
            else if (std::strstr(head + 5, "JFIF"))
                format = Picture::Format::Jpeg;
            else if (std::strstr(head, "GIF89a"))
                format = Picture::Format::Gif;
            else if (std::strstr(head + 5, "xif"))
                format = Picture::Format::Jpeg;
            else if (std::strstr(head, "NG"))
                format = Picture::Format::Png;
        }
        std::fclose(file);
    }
    picture.Load(path, format); // falls back to what the data turns out to be
    return picture;
}

void CVantorWTS::GetBitmapSize(HBITMAP bitmap, CSize& size)
{
    const SIZE found = widgetry::BitmapSize(bitmap);
    size = CSize(found.cx, found.cy);
}

COLORREF CVantorWTS::GetBitmapColor(HBITMAP bitmap, int x, int y)
{
    // 0 is also the value of black, so the result alone does not tell a missing bitmap from a
    // black pixel.
    if (!bitmap)
        return 0;
    SelectedBitmap probe(nullptr, bitmap);
    return GetPixel(probe.Dc(), x, y);
}

void CVantorWTS::DrawBitmap(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha)
{
    const SIZE size = widgetry::BitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0)
        return;
    // The whole bitmap is passed as a single slice, which lets it share the key and opacity
    // handling of the stretched forms.
    const std::array<widgetry::Slice, 1> whole{
        {{Box{rect.left, rect.top, rect.Width(), rect.Height()}, Box{0, 0, size.cx, size.cy}}}};
    DrawKeyedSlices(dc, bitmap, whole, transparent, alpha);
}

// endWidth is used for both the left and the right end, measured in pixels.
void CVantorWTS::StretchBitmapH(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha, int endWidth)
{
    const SIZE size = widgetry::BitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0)
        return;
    DrawKeyedSlices(dc, bitmap, widgetry::HorizontalSlices(rect, size.cx, size.cy, endWidth, endWidth), transparent,
                    alpha);
}

void CVantorWTS::StretchBitmapV(CDC* dc, HBITMAP bitmap, CRect rect, COLORREF transparent, int alpha, int endHeight)
{
    const SIZE size = widgetry::BitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0)
        return;
    DrawKeyedSlices(dc, bitmap, widgetry::VerticalSlices(rect, size.cx, size.cy, endHeight, endHeight), transparent,
                    alpha);
}

// Draws the frame first and then fills the middle in one of two ways. Neither key colour nor
// opacity applies here. Returns 1 once drawn, 0 without a device context or with an empty bitmap.
int CVantorWTS::Draw9grid(HBITMAP bitmap, HDC dc, CRect dest, CRect margins, int drawCentre)
{
    const SIZE size = widgetry::BitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0)
        return 0;
    SelectedBitmap source(dc, bitmap);
    const auto slices = widgetry::NineSlices(dest, size.cx, size.cy, margins);
    widgetry::BlitFrame(dc, source.Dc(), slices);
    if (drawCentre) {
        widgetry::StretchSlice(dc, source.Dc(), slices[widgetry::kCentre]);
    } else {
        // The skins' band: from x = -1 past the right edge, over both side edges.
        const int top = dest.top + margins.top;
        // The box takes x, y, width and height. For a dest of 0, 0, 200, 100 and a top margin of
        // 30, the band starts at -1, 30 and is 202 wide and 65 high, so it ends at x = 201 and y =
        // 95.
        const widgetry::Slice band{Box{-1, top, dest.right + 2, dest.bottom - 5 - top},
                                   Box{0, margins.top, size.cx, size.cy - margins.top - margins.bottom}};
        widgetry::StretchSlice(dc, source.Dc(), band);
    }
    return 1;
}

void CVantorWTS::StretchBitmap(CDC* dc, int x, int y, int cx, int cy, CBitmap* bitmap)
{
    if (!bitmap)
        return;
    const SIZE size = widgetry::BitmapSize(*bitmap);
    StretchBitmap(dc, x, y, cx, cy, bitmap, 0, 0, size.cx, size.cy);
}

void CVantorWTS::StretchBitmap(CDC* dc, int x, int y, int cx, int cy, CBitmap* bitmap, int xSrc, int ySrc, int cxSrc,
                               int cySrc)
{
    // Checks the handle as well as the pointer, since a CBitmap object can exist without a bitmap
    // attached.
    if (!dc || !bitmap || !bitmap->GetSafeHandle())
        return;
    SelectedBitmap source(HdcOf(dc), *bitmap);
    ::StretchBlt(HdcOf(dc), x, y, cx, cy, source.Dc(), xSrc, ySrc, cxSrc, cySrc, SRCCOPY);
}

void CVantorWTS::DrawIconW(CDC* dc, HICON icon, int x, int y, int size)
{
    if (dc)
        DrawIconEx(HdcOf(dc), x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}

void CVantorWTS::DrawGradientRect(HDC dc, int vertical, const RECT& rect, COLORREF from, COLORREF to)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!dc || width <= 0 || height <= 0)
        return;
    // The bands are painted into a bitmap of their own, so dc receives the finished gradient in
    // one copy.
    HBITMAP bands = CreateCompatibleBitmap(dc, width, height);
    if (!bands)
        return;
    {
        SelectedBitmap canvas(dc, bands);
        const float step = static_cast<float>(vertical ? height : width) / static_cast<float>(kGradientBands);
        for (int i = 0; i < kGradientBands; ++i) {
            // A band ends where the next one starts, since both use the same product, so no gaps
            // appear. With 200 pixels the step is 1.5625: band 0 covers 0 to 1, band 1 covers 1 to
            // 3, and the last ends at 200. Under 128 pixels some bands are empty.
            const int start = static_cast<int>(static_cast<float>(i) * step);
            const int end = static_cast<int>(static_cast<float>(i + 1) * step);
            const RECT band = vertical ? RECT{0, start, width, end} : RECT{start, 0, end, height};
            HBRUSH brush = CreateSolidBrush(RGB(BandChannel(GetRValue(from), GetRValue(to), i),
                                                BandChannel(GetGValue(from), GetGValue(to), i),
                                                BandChannel(GetBValue(from), GetBValue(to), i)));
            FillRect(canvas.Dc(), &band, brush);
            // A brush is made for every band and must be freed in the same turn, or a single call
            // would leave 128 of them behind.
            DeleteObject(brush);
        }
        BitBlt(dc, rect.left, rect.top, width, height, canvas.Dc(), 0, 0, SRCCOPY);
    }
    DeleteObject(bands);
}

COLORREF CVantorWTS::AlphaPixel(COLORREF back, COLORREF front, BYTE alpha)
{
    // Dividing by 256 means 0 gives exactly the back colour, while 255 stays just short of the
    // front: white over black gives 254. An alpha of 128 mixes in equal halves, so 0 and 200 give
    // 100.
    const double a = alpha / 256.0;
    const auto blend = [a](int b, int f) { return static_cast<int>(f * a + b * (1 - a)); };
    return RGB(blend(GetRValue(back), GetRValue(front)), blend(GetGValue(back), GetGValue(front)),
               blend(GetBValue(back), GetBValue(front)));
}

HBITMAP CVantorWTS::CopyDCToBitmap(HDC dc, RECT* rect)
{
    if (!dc || IsRectEmpty(rect))
        return nullptr;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    if (copy) {
        SelectedBitmap target(dc, copy);
        ::StretchBlt(target.Dc(), 0, 0, width, height, dc, rect->left, rect->top, width, height, SRCCOPY);
    }
    return copy;
}

HBITMAP CVantorWTS::GetBackBitmap(HWND window)
{
    HWND parent = GetParent(window);
    if (!parent)
        return nullptr;
    RECT client{};
    GetClientRect(window, &client);
    // The position is that of the window's outer rectangle and the size that of its client area;
    // for a window without a frame the two agree.
    const RECT place = RectInParent(window, parent);
    HDC dc = GetDC(parent);
    HBITMAP copy = CopyArea(dc, place.left, place.top, client.right, client.bottom);
    ReleaseDC(parent, dc);
    return copy;
}

HBITMAP CVantorWTS::GetBackBitmap(HWND window, CRect rect)
{
    HWND parent = GetParent(window);
    if (!parent)
        return nullptr;
    // The rectangle is handed over as two points, its corners, and converted in place. It was
    // passed by value, so the caller's copy stays as it was.
    MapWindowPoints(window, parent, reinterpret_cast<POINT*>(static_cast<RECT*>(&rect)), 2);
    HDC dc = GetDC(parent);
    // The skins that use this are drawn 2 pixels lower than the rectangle.
    HBITMAP copy = CopyArea(dc, rect.left, rect.top + 2, rect.Width(), rect.Height());
    ReleaseDC(parent, dc);
    return copy;
}

HBITMAP CVantorWTS::GetBackBitmapW(HWND window)
{
    HWND parent = GetParent(window);
    if (!parent)
        return nullptr;
    // Copies the full outer rectangle, frame included, where GetBackBitmap takes only the client
    // size.
    RECT place = RectInParent(window, parent);
    HDC dc = GetDC(parent);
    HBITMAP copy = CopyDCToBitmap(dc, &place);
    ReleaseDC(parent, dc);
    return copy;
}

// Returns 0 when the file was opened and 1 when it was not, the reverse of the methods here that
// answer 1 for success. A bitmap that cannot be read still produces a file, with a header giving
// width and height 0 and no pixels.
int CVantorWTS::SaveHBitmapToFile(HBITMAP bitmap, const char* path)
{
    const FileImage image = BottomUpPixels(bitmap);
    std::FILE* file = path ? std::fopen(platform::NativePath(CString(path)).c_str(), "wb") : nullptr;
    if (!file)
        return 1;
    // 14 bytes of file header and 40 of information header; the 54 written below as the pixel
    // offset must match this size.
    unsigned char header[54] = {};
    unsigned char* out = header;
    Put16(out, 19778); // "BM"
    Put32(out, 0);     // file size, left 0
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 54); // pixel data offset
    Put32(out, 40); // information header size
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(image.height)); // positive: bottom-up
    Put16(out, 1);
    Put16(out, 32); // the remaining 24 bytes stay 0: BI_RGB, no size, resolutions or colours
    std::fwrite(header, 1, sizeof header, file);
    if (!image.pixels.empty())
        std::fwrite(image.pixels.data(), 1, image.pixels.size(), file);
    std::fclose(file);
    return 0;
}

// Starts from the full client rectangle and cuts out each pixel of the key colour in the four
// corner squares. Pixels elsewhere are not looked at, so the key colour may appear inside the
// window without making a hole. dc must already hold the window's picture.
void CVantorWTS::ChangeWindowRgn(HWND window, CDC* dc, COLORREF key, int cornerSize)
{
    if (!window || !dc)
        return;
    const int n = cornerSize <= 0 ? kDefaultCorner : cornerSize;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    HRGN region = CreateRectRgn(0, 0, width, height);
    // Squares that overlap (a window under 2n) are examined twice, to the same result.
    for (const int top : {0, height - n}) {
        for (const int left : {0, width - n}) {
            for (int y = top; y < top + n; ++y) {
                for (int x = left; x < left + n; ++x) {
                    if (dc->GetPixel(x, y) != key)
                        continue;
                    HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
                    CombineRgn(region, region, dot, RGN_DIFF);
                    DeleteObject(dot);
                }
            }
        }
    }
    if (!SetWindowRgn(window, region, TRUE))
        DeleteObject(region);  // only a window that took it owns it
}

// The shape comes from the two ellipse sizes alone: dc is only tested for null and none of its
// pixels are read.
void CVantorWTS::ChangeWindowRgnByPixel(HWND window, CDC* dc, int ellipseWidth, int ellipseHeight)
{
    if (!window || !dc)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // A rounded region leaves out its right and bottom edges, so 1 is added to keep the last
    // column and row. A window that accepts the region owns it from then on.
    SetWindowRgn(window, CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, ellipseWidth, ellipseHeight),
                 TRUE);
}

// Our windows have no layered-window attributes to set (no per-window opacity
// or key colour), so this only toggles the style and answers 1.
int CVantorWTS::SetAplha(HWND window, UINT alpha, COLORREF key, int flags)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // The exclusive or flips the style, so a second call undoes the first; alpha, key and flags
    // have no part in it.
    SetWindowLongPtrW(window, GWL_EXSTYLE, style ^ static_cast<LONG_PTR>(WS_EX_LAYERED));
    return 1;
}

// There is no window animation here: the window just ends as the flags ask,
// hidden or shown (activated with the activate flag), at once.
int CVantorWTS::ShowWindowAnimate(HWND window, DWORD time, DWORD flags)
{
    if (!IsWindow(window))
        return 0;
    if (flags & kAnimateHide)
        ShowWindow(window, SW_HIDE);
    else
        ShowWindow(window, (flags & kAnimateActivate) ? SW_SHOW : SW_SHOWNA);
    return 1;
}

int CVantorWTS::FindChildPoupWindow(HWND window)
{
    int found = 0;
    // The enumeration finishes before the call returns, so passing the address of a local variable
    // is sound.
    EnumChildWindows(window, FindPopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CVantorWTS::MoveChildWindow(HWND window, int dx, int dy)
{
    // Each offset is packed into 16 bits, so values from -32768 to 32767 arrive unchanged.
    EnumChildWindows(window, MoveByOffset, MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Repaints the children but does not change whether they are visible.
void CVantorWTS::ShowChildWindow(HWND window)
{
    EnumChildWindows(window, InvalidateWithoutErase, 0);
}

void CVantorWTS::SetDrawMode(HWND, CDC*) {}
