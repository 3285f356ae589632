// CSkinImage: loading a skin picture and drawing it whole, stretched, keyed and sliced.
#include <Widgetry/SkinImage.h>

#include "SkinSlices.h"

using platform::ui::Picture;
using widgetry::Box;
using widgetry::SelectedBitmap;

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255); // the transparent colour of skin pictures

// A part of a decoded picture drawn (stretched, alpha kept) into its place.
void DrawPart(const Picture& picture, HDC dc, const widgetry::Slice& slice)
{
    picture.Crop(slice.src.Rect()).Draw(dc, slice.dest.Rect());
}

} // namespace

CSkinImage::CSkinImage() = default;

CSkinImage::~CSkinImage()
{
    Release();
}

// Frees the bitmap, so a handle given out by GetImageHandle dies here. Each load of a recognised
// type passes through this first, even one that then fails.
void CSkinImage::Release()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_image.Clear();
    m_strFile.Empty();
    m_nWidth = m_nHeight = 0;
}

// A null bitmap gives 0 x 0, so the stored size never outlives the picture it came from.
void CSkinImage::SizeFromBitmap()
{
    const SIZE size = widgetry::BitmapSize(m_hBitmap);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
}

// The last three characters of the path choose the loader, ignoring case; any other ending, such
// as "jpeg", returns 0 and keeps the current picture. The path is taken by value, so Release
// emptying m_strFile cannot disturb it.
int CSkinImage::LoadImageW(CString path)
{
    const CString extension = path.Right(3);
    if (extension.CompareNoCase(u"BMP") == 0) {
        Release();
        m_hBitmap = static_cast<HBITMAP>(
            ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
        // The decoder is tried only when the system loader fails; after a system load m_image
        // stays cleared.
        if (!m_hBitmap && m_image.Load(path))
            m_hBitmap = m_image.MakeBitmap();
        SizeFromBitmap();
        m_strFile = path;
        return 1; // a BMP counts as loaded even when unreadable
    }
    if (extension.CompareNoCase(u"PNG") == 0) {
        Release();
        if (!m_image.Load(path, Picture::Format::Png))
            return 0;
        // No bitmap is made for a PNG here: while m_hBitmap is null, the drawing methods use
        // m_image and keep its alpha.
        m_nWidth = m_image.GetWidth();
        m_nHeight = m_image.GetHeight();
        m_strFile = path;
        return 1;
    }
    if (extension.CompareNoCase(u"JPG") == 0) {
        Release();
        if (!m_image.Load(path, Picture::Format::Jpeg))
            return 0;
        m_hBitmap = m_image.MakeBitmap();
        SizeFromBitmap();
        m_strFile = path;
        return 1;
    }
    return 0;
}

// Makes the bitmap on first request and keeps ownership, so callers must not delete it. For a PNG
// this also changes later drawing: BitBlt, TransparentBlt, StretchBlt and the sliced methods test
// m_hBitmap first, and from then on take the bitmap path instead of the alpha one.
HBITMAP CSkinImage::GetImageHandle()
{
    if (!m_hBitmap && m_image.IsValid()) {
        m_hBitmap = m_image.MakeBitmap();
        SizeFromBitmap();
    }
    return m_hBitmap;
}

// The size and source offset apply only to a bitmap; a decoded picture is drawn whole at x, y. The
// result is 1 either way.
int CSkinImage::BitBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc)
{
    if (m_hBitmap) {
        SelectedBitmap source(dc, m_hBitmap);
        ::BitBlt(dc, x, y, cx, cy, source.Dc(), xSrc, ySrc, SRCCOPY);
    } else {
        m_image.Draw(dc, x, y);
    }
    return 1;
}

int CSkinImage::BitBlt(HDC dc, int x, int y)
{
    return BitBlt(dc, x, y, m_nWidth, m_nHeight, 0, 0);
}

// Scales a source area of the full picture size into cx by cy. Only the bitmap path reports GDI's
// result; the picture path returns 0 even after drawing.
int CSkinImage::TransparentBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc)
{
    if (m_hBitmap) {
        SelectedBitmap source(dc, m_hBitmap);
        return ::TransparentBlt(dc, x, y, cx, cy, source.Dc(), xSrc, ySrc, m_nWidth, m_nHeight, kKeyColour);
    }
    m_image.Draw(dc, RECT{x, y, x + cx, y + cy});
    return 0;
}

int CSkinImage::TransparentBlt(HDC dc, int x, int y)
{
    return TransparentBlt(dc, x, y, m_nWidth, m_nHeight, 0, 0);
}

int CSkinImage::StretchBlt(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc)
{
    if (m_hBitmap) {
        SelectedBitmap source(dc, m_hBitmap);
        return ::StretchBlt(dc, x, y, cx, cy, source.Dc(), xSrc, ySrc, cxSrc, cySrc, SRCCOPY);
    }
    DrawPart(m_image, dc, widgetry::Slice{Box{x, y, cx, cy}, Box{xSrc, ySrc, cxSrc, cySrc}});
    return 1;
}

// The end pieces keep their widths and the middle takes up the rest: a picture 30 wide with ends
// of 10, drawn 100 wide, stretches its middle 10 to 80. All three stretch to the height of dest.
int CSkinImage::StretchBltEx(HDC dc, CRect dest, int leftWidth, int rightWidth)
{
    if (!m_hBitmap && !m_image.IsValid())
        return 0;
    const auto slices = widgetry::HorizontalSlices(dest, m_nWidth, m_nHeight, leftWidth, rightWidth);
    if (!m_hBitmap) {
        for (const auto& slice : slices)
            DrawPart(m_image, dc, slice);
        return 1;
    }
    SelectedBitmap source(dc, m_hBitmap);
    // Only the ends drop the key colour; the middle is copied opaque.
    widgetry::KeyedSlice(dc, source.Dc(), slices[0], kKeyColour);
    widgetry::StretchSlice(dc, source.Dc(), slices[1]);
    widgetry::KeyedSlice(dc, source.Dc(), slices[2], kKeyColour);
    return 1;
}

// Draws from the decoded picture alone and never looks at m_hBitmap.
int CSkinImage::Draw(HDC dc, int x, int y)
{
    return m_image.Draw(dc, x, y) ? 1 : 0;
}

int CSkinImage::Draw(HDC dc, CRect dest)
{
    return m_image.Draw(dc, dest) ? 1 : 0;
}

int CSkinImage::Draw9grid(HDC dc, CRect dest, CRect margins)
{
    // Forces a bitmap even for a PNG, so every piece is copied opaque, corners included.
    HBITMAP bitmap = GetImageHandle();
    if (!bitmap)
        return 0;
    SelectedBitmap source(dc, bitmap);
    const auto slices = widgetry::NineSlices(dest, m_nWidth, m_nHeight, margins);
    widgetry::BlitFrame(dc, source.Dc(), slices);
    widgetry::StretchSlice(dc, source.Dc(), slices[widgetry::kCentre]);
    return 1;
}

int CSkinImage::Draw9gridTransparent(HDC dc, CRect dest, CRect margins)
{
    // With margins of 5, a 20 x 20 picture drawn into 100 x 60 stretches its 10 x 10 centre to 90
    // x 50.
    const auto slices = widgetry::NineSlices(dest, m_nWidth, m_nHeight, margins);
    if (!m_hBitmap) {
        // A PNG: its alpha channel does the corners' transparency.
        if (m_image.IsValid())
            for (const auto& slice : slices)
                DrawPart(m_image, dc, slice);
        return 1;
    }
    SelectedBitmap source(dc, m_hBitmap);
    // These loops depend on the order of NinePiece: corners first, then edges, then the centre.
    for (int i = widgetry::kTopLeft; i <= widgetry::kBottomLeft; ++i)
        widgetry::KeyedSlice(dc, source.Dc(), slices[i], kKeyColour);
    for (int i = widgetry::kLeft; i <= widgetry::kBottom; ++i)
        widgetry::StretchSlice(dc, source.Dc(), slices[i]);
    // HALFTONE averages pixels for a smoother centre; the caller's mode is put back because the DC
    // is not ours.
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    widgetry::StretchSlice(dc, source.Dc(), slices[widgetry::kCentre]);
    SetStretchBltMode(dc, oldMode);
    return 1;
}
