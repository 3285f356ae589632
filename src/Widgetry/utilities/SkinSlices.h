// Where the pieces of a sliced skin picture come from and where they go: three
// slices along one axis, nine slices for frames. Shared by the skin picture and
// the utility object's bitmap drawing. Internal to the library.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Gdi.h>

#include <array>

namespace widgetry {

struct Box {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool IsEmpty() const { return cx <= 0 || cy <= 0; }
    RECT Rect() const { return RECT{x, y, x + cx, y + cy}; }
};

struct Slice {
    Box dest;
    Box src;
};

// Left, middle and right of a width x height picture drawn into dest.
inline std::array<Slice, 3> HorizontalSlices(const RECT& dest, int width, int height, int leftWidth, int rightWidth)
{
    const int destHeight = dest.bottom - dest.top;
    return {{
        {{dest.left, dest.top, leftWidth, destHeight}, {0, 0, leftWidth, height}},
        {{dest.left + leftWidth, dest.top, dest.right - dest.left - leftWidth - rightWidth, destHeight},
         {leftWidth, 0, width - leftWidth - rightWidth, height}},
        {{dest.right - rightWidth, dest.top, rightWidth, destHeight}, {width - rightWidth, 0, rightWidth, height}},
    }};
}

// Top, middle and bottom.
inline std::array<Slice, 3> VerticalSlices(const RECT& dest, int width, int height, int topHeight, int bottomHeight)
{
    const int destWidth = dest.right - dest.left;
    return {{
        {{dest.left, dest.top, destWidth, topHeight}, {0, 0, width, topHeight}},
        {{dest.left, dest.top + topHeight, destWidth, dest.bottom - dest.top - topHeight - bottomHeight},
         {0, topHeight, width, height - topHeight - bottomHeight}},
        {{dest.left, dest.bottom - bottomHeight, destWidth, bottomHeight},
         {0, height - bottomHeight, width, bottomHeight}},
    }};
}

// The order of NineSlices: four corners (drawn unscaled), four edges, the centre.
enum NinePiece { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kLeft, kTop, kRight, kBottom, kCentre };

// margins carries four widths: left, top, right, bottom.
inline std::array<Slice, 9> NineSlices(const RECT& dest, int width, int height, const RECT& margins)
{
    const int ml = margins.left, mt = margins.top, mr = margins.right, mb = margins.bottom;
    const int L = dest.left, T = dest.top, R = dest.right, B = dest.bottom;
    const int midW = width - ml - mr, midH = height - mt - mb;
    return {{
        {{L, T, ml, mt}, {0, 0, ml, mt}},
        {{R - mr, T, mr, mt}, {width - mr, 0, mr, mt}},
        {{R - mr, B - mb, mr, mb}, {width - mr, height - mb, mr, mb}},
        {{L, B - mb, ml, mb}, {0, height - mb, ml, mb}},
        {{L, T + mt, ml, B - mb - T - mt}, {0, mt, ml, midH}},
        {{L + ml, T, R - mr - L - ml, mt}, {ml, 0, midW, mt}},
        {{R - mr, T + mt, mr, B - mb - T - mt}, {width - mr, mt, mr, midH}},
        {{L + ml, B - mb, R - mr - L - ml, mb}, {ml, height - mb, midW, mb}},
        {{L + ml, T + mt, R - mr - L - ml, B - mb - T - mt}, {ml, mt, midW, midH}},
    }};
}

// One slice from source onto dc: copied at its size, stretched, or stretched
// with the key colour left out.
inline BOOL CopySlice(HDC dc, HDC source, const Slice& s)
{
    return BitBlt(dc, s.dest.x, s.dest.y, s.dest.cx, s.dest.cy, source, s.src.x, s.src.y, SRCCOPY);
}
inline BOOL StretchSlice(HDC dc, HDC source, const Slice& s)
{
    return StretchBlt(dc, s.dest.x, s.dest.y, s.dest.cx, s.dest.cy, source, s.src.x, s.src.y, s.src.cx, s.src.cy,
                      SRCCOPY);
}
inline BOOL KeyedSlice(HDC dc, HDC source, const Slice& s, COLORREF key)
{
    return TransparentBlt(dc, s.dest.x, s.dest.y, s.dest.cx, s.dest.cy, source, s.src.x, s.src.y, s.src.cx, s.src.cy,
                          key);
}

// The four corners unscaled and the four edges stretched; the centre is the caller's.
inline void BlitFrame(HDC dc, HDC source, const std::array<Slice, 9>& slices)
{
    for (int i = kTopLeft; i < kCentre; ++i) {
        if (i <= kBottomLeft)
            CopySlice(dc, source, slices[i]);
        else
            StretchSlice(dc, source, slices[i]);
    }
}

// A memory DC compatible with another DC, holding one bitmap while it lives.
class SelectedBitmap {
public:
    SelectedBitmap(HDC compatible, HBITMAP bitmap) : m_dc(CreateCompatibleDC(compatible))
    {
        if (m_dc)
            m_old = SelectObject(m_dc, bitmap);
    }
    ~SelectedBitmap()
    {
        if (m_dc) {
            SelectObject(m_dc, m_old);
            DeleteDC(m_dc);
        }
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The width and height of a bitmap; 0 x 0 for a null or dead one.
inline SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace widgetry
