/*
 * Decides how a picture and its crop frame lie in the chooser, working on plain rectangles without
 * touching a window. A picture is first scaled to its area and then centred there. For a drag,
 * HitTest turns the press into a mode, Moved applies that mode to a frame and returns the result,
 * and Within tells whether the result still lies on the picture. Moved changes nothing in the
 * object: a step takes effect only when the caller passes the new frame to Set.
 */
#include "products/PictureChooserRules.h"

#include "framework/Utils.h"

#include <algorithm>

namespace piccrop {

bool IsAcceptedPictureHeader(const char* bytes, std::size_t count)
{
    return CUtils::PictureKindOfHeader(bytes, count) != CXIMAGE_FORMAT_UNKNOWN;
}

CSize FitPictureSize(CSize image, CSize inner)
{
    // Also keeps a zero height out of the division below.
    if (image.cx <= 0 || image.cy <= 0)
        return CSize(0, 0);
    // A picture exactly as wide or as high as the area goes on to the loop, which returns it
    // unchanged if it fits.
    if (image.cx < inner.cx && image.cy < inner.cy)
        return image;
    // The ratio comes from the original size, so the rounding of one step does not carry into the
    // next.
    const float ratio = static_cast<float>(image.cx) / static_cast<float>(image.cy);
    CSize drawn = image;
    // A 400 x 200 picture in a 100 x 100 area has ratio 2: the height falls 190, 180 and so on
    // down to 50, where the width is 100 and both fit.
    while (drawn.cx > inner.cx || drawn.cy > inner.cy) {
        drawn.cy -= 10;
        // An area too small for any height shows nothing (the steps would go below zero).
        if (drawn.cy <= 0)
            return CSize(0, 0);
        drawn.cx = static_cast<int>(static_cast<float>(drawn.cy) * ratio);
    }
    return drawn;
}

CRect CentreIn(const CRect& inner, CSize drawn)
{
    // Each half is cut separately: a width of 25 in an area 101 wide starts at 50 - 12 = 38.
    const int left = inner.left + inner.Width() / 2 - drawn.cx / 2;
    const int top = inner.top + inner.Height() / 2 - drawn.cy / 2;
    return CRect(left, top, left + drawn.cx, top + drawn.cy);
}

void CropFrame::Clear()
{
    m_frame.SetRectEmpty();
    m_bSet = false;
}

void CropFrame::Set(const CRect& frame)
{
    m_frame = frame;
    m_bSet = true;
}

CRect CropFrame::HandleRect(int nHandle) const
{
    const CRect& f = m_frame;
    const int midX = f.left + f.Width() / 2;
    const int midY = f.top + f.Height() / 2;
    CPoint at;
    switch (nHandle) {
    case kHTopLeft: at = CPoint(f.left, f.top); break;
    case kHLeft: at = CPoint(f.left, midY); break;
    case kHBottomLeft: at = CPoint(f.left, f.bottom); break;
    case kHTop: at = CPoint(midX, f.top); break;
    case kHBottom: at = CPoint(midX, f.bottom); break;
    case kHTopRight: at = CPoint(f.right, f.top); break;
    case kHRight: at = CPoint(f.right, midY); break;
    case kHBottomRight: at = CPoint(f.right, f.bottom); break;
    // An unknown number gives an empty rectangle, which no point can hit.
    default: return CRect();
    }
    // A corner at (100, 50) gives the square from (97, 47) to (103, 53), right and bottom
    // excluded.
    const int half = kHandleSize / 2;
    return CRect(at.x - half, at.y - half, at.x - half + kHandleSize, at.y - half + kHandleSize);
}

int CropFrame::HitTest(CPoint pt) const
{
    if (!m_bSet)
        return kNone;
    // The frame comes first, so only the outer half of a handle resizes.
    if (m_frame.PtInRect(pt))
        return kMove;
    struct Probe {
        int handle;
        int mode;
    };
    // The first match wins, and edges stand before corners. This matters in a small frame: with
    // top 0 and height 8 the left handle covers 1 to 7 and the top-left one -3 to 3, so a press at
    // height 2 in both takes the left edge.
    static constexpr Probe kOrder[] = {
        {kHLeft, kLeft},         {kHRight, kRight},           {kHTop, kTop},
        {kHBottom, kBottom},     {kHTopLeft, kTopLeft},       {kHBottomRight, kBottomRight},
        {kHBottomLeft, kBottomLeft}, {kHTopRight, kTopRight},
    };
    for (const Probe& probe : kOrder)
        if (HandleRect(probe.handle).PtInRect(pt))
            return probe.mode;
    return kNone;
}

// The edges may cross: a frame from 10 to 50 whose left edge moves by 60 comes back as 70 to 50.
// Normalised puts such a frame in order as 50 to 70.
CRect CropFrame::Moved(const CRect& frame, int nMode, int dx, int dy)
{
    CRect f = frame;
    switch (nMode) {
    case kMove: f.OffsetRect(dx, dy); break;
    case kLeft: f.left += dx; break;
    case kRight: f.right += dx; break;
    case kTop: f.top += dy; break;
    case kBottom: f.bottom += dy; break;
    case kTopLeft: f.left += dx; f.top += dy; break;
    case kBottomRight: f.right += dx; f.bottom += dy; break;
    case kBottomLeft: f.left += dx; f.bottom += dy; break;
    case kTopRight: f.top += dy; f.right += dx; break;
    default: break;
    }
    return f;
}

CRect CropFrame::Normalised(const CRect& frame)
{
    return CRect(std::min(frame.left, frame.right), std::min(frame.top, frame.bottom),
                 std::max(frame.left, frame.right), std::max(frame.top, frame.bottom));
}

bool CropFrame::Within(const CRect& frame, const CRect& picture)
{
    // An inverted frame counts with its edges in order, so no edge gets past the picture.
    const CRect f = Normalised(frame);
    return f.left >= picture.left && f.top >= picture.top && f.right <= picture.right && f.bottom <= picture.bottom;
}

} // namespace piccrop
