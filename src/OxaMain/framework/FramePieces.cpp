// The skin-piece frames of the small dialogs and popups.
#include "framework/FramePieces.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kKey = 0xFF00FF;
constexpr int kSideWidth = 5;

// A missing piece counts as 0 by 0, so the edges next to a missing corner run on to the window's
// border.
CSize SizeOf(CVantorWTS& wts, HBITMAP bitmap)
{
    CSize size(0, 0);
    if (bitmap)
        wts.GetBitmapSize(bitmap, size);
    return size;
}

void Piece(CVantorWTS& wts, CDC& dc, HBITMAP bitmap, const CRect& rect, COLORREF transparent)
{
    if (bitmap)
        wts.DrawBitmap(&dc, bitmap, rect, transparent, 255);
}

} // namespace

// The slots and the names are matched by position alone, so a name in the wrong place puts its
// picture on the wrong side. The array reference makes the compiler insist on exactly 8 names.
void FramePieces::LoadFromCache(const char16_t* const (&names)[8])
{
    CSkinImageMgr* cache = CSkinImageMgr::GetInstance();
    HBITMAP* const slots[8] = {&topLeft, &topMid, &topRight, &bottomLeft, &bottomMid, &bottomRight, &leftMid, &rightMid};
    for (int i = 0; i < 8; ++i)
        *slots[i] = cache->GetItemHandle(names[i]);
}

// With a width of 300 and top corners 10 and 12 wide, the top edge is stretched from x 10 to 288.
// Its height is the right corner's, not its own.
void DrawFramePieces(CDC& dc, const FramePieces& f, int R, int B, const FrameSpans& spans)
{
    CVantorWTS wts;
    const CSize tl = SizeOf(wts, f.topLeft);
    const CSize tr = SizeOf(wts, f.topRight);
    const CSize bl = SizeOf(wts, f.bottomLeft);
    const CSize br = SizeOf(wts, f.bottomRight);
    const CSize bm = SizeOf(wts, f.bottomMid);
    Piece(wts, dc, f.topLeft, CRect(0, 0, tl.cx, tl.cy), spans.cornerKey);
    Piece(wts, dc, f.topRight, CRect(R - tr.cx, 0, R, tr.cy), spans.cornerKey);
    Piece(wts, dc, f.topMid, CRect(tl.cx, 0, R - tr.cx, tr.cy), 0x000000);
    Piece(wts, dc, f.bottomLeft, CRect(0, B - bl.cy, bl.cx, B), spans.cornerKey);
    Piece(wts, dc, f.bottomRight, CRect(R - br.cx, B - br.cy, R, B), spans.cornerKey);
    // Drawn after the left corner, so the overlap covers it: a corner 10 wide with an overlap of 3
    // starts the edge at x 7.
    Piece(wts, dc, f.bottomMid, CRect(bl.cx - spans.bottomMidOverlap, B - bm.cy, R - br.cx, B), 0x000000);
    // With a height of 200, sideTop 30 and sideBottomInset 10, the sides run from y 30 to 190
    // whatever the corners measure.
    Piece(wts, dc, f.leftMid, CRect(0, spans.sideTop, kSideWidth, B - spans.sideBottomInset), kKey);
    Piece(wts, dc, f.rightMid, CRect(R - kSideWidth, spans.sideTop, R, B - spans.sideBottomInset), kKey);
}

void DrawBetweenEdges(CDC& dc, const FramePieces& pieces, HBITMAP hPicture, int nLeft, int nRight, int nHeight,
                      COLORREF crKey)
{
    if (hPicture == nullptr)
        return;
    // The band is bounded by the edge pieces' own heights; a missing edge counts as 0, and the
    // picture then reaches the window's border there.
    CVantorWTS wts;
    const CSize top = SizeOf(wts, pieces.topMid);
    const CSize bottom = SizeOf(wts, pieces.bottomMid);
    wts.DrawBitmap(&dc, hPicture, CRect(nLeft, top.cy, nRight, nHeight - bottom.cy), crKey, 255);
}

void DrawFrameTitle(CDC& dc, const CString& strText, const CRect& rect, COLORREF crText)
{
    if (strText.IsEmpty())
        return;
    CFont font;
    // The size is in tenths of a point, so 100 is 10 points, converted with the resolution of dc.
    font.CreatePointFont(100, u"宋体", &dc);
    CFont* pOld = dc.SelectObject(&font);
    dc.SetTextColor(crText);
    dc.SetBkMode(TRANSPARENT);
    CRect band = rect;
    dc.DrawText(strText, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The old font goes back in before the local one is destroyed, since a font must not be
    // deleted while a device context holds it.
    dc.SelectObject(pOld);
}
