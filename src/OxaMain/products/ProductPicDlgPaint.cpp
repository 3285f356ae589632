// CProductPicDlg: the paint, the previews, the crop frame and its drags.
#include "products/ProductPicDlg.h"

#include <Widgetry/VantorWTS.h>

namespace {

// Paints the dialog into an off-screen bitmap and copies that to the window in one blit. On the
// way it fits the picture into its area, notes where it landed in m_rcPicture, and cuts the
// previews from the same canvas. The mouse handlers share m_crop, m_nDragMode and m_ptLast: a move
// without a drag hit-tests the frame and stores the mode, a press turns that mode into a drag, and
// further moves shift the frame as an inverted outline. The release marks the crop changed and
// repaints at once, so the previews follow the new frame.
constexpr COLORREF kBackColor = RGB(247, 252, 255);
constexpr COLORREF kAreaColor = RGB(126, 160, 226);
constexpr COLORREF kFrameColor = RGB(255, 0, 0);
constexpr COLORREF kTitleColor = RGB(40, 50, 100);
constexpr int kCaptionStrip = 25; // a press above it moves the window

// A copy of a bitmap, for a control that deletes the bitmaps it is given.
HBITMAP CopyBitmap(HDC compatible, HBITMAP source)
{
    BITMAP info{};
    if (source == nullptr || !::GetObjectW(source, sizeof info, &info))
        return nullptr;
    HDC dc = ::CreateCompatibleDC(compatible);
    // A bitmap can be selected into one DC at a time, so the source must not be selected elsewhere
    // when this runs.
    HGDIOBJ old = ::SelectObject(dc, source);
    RECT all{0, 0, info.bmWidth, info.bmHeight};
    HBITMAP copy = CVantorWTS().CopyDCToBitmap(dc, &all);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return copy;
}

// A null answer means the mode has no cursor of its own, and SetDragCursor then leaves the current
// one alone.
LPCWSTR CursorOfMode(int nMode)
{
    switch (nMode) {
    case piccrop::kMove: return IDC_SIZEALL;
    case piccrop::kLeft:
    case piccrop::kRight: return IDC_SIZEWE;
    case piccrop::kTop:
    case piccrop::kBottom: return IDC_SIZENS;
    case piccrop::kTopLeft:
    case piccrop::kBottomRight: return IDC_SIZENWSE;
    case piccrop::kBottomLeft:
    case piccrop::kTopRight: return IDC_SIZENESW;
    default: return nullptr;
    }
}

} // namespace

void CProductPicDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    // Returning here is enough to end the paint: CPaintDC validates the update region, so no
    // further WM_PAINT comes for it.
    if (W <= 0 || H <= 0)
        return;
    CDC canvas;
    CBitmap bitmap;
    if (!canvas.CreateCompatibleDC(&paint) || !bitmap.CreateCompatibleBitmap(&paint, W, H))
        return;
    CBitmap* oldBitmap = canvas.SelectObject(&bitmap);
    CVantorWTS wts;

    canvas.FillSolidRect(&client, kBackColor);
    if (m_hBackground != nullptr)
        wts.Draw9grid(m_hBackground, canvas.GetSafeHdc(), client, CRect(25, 40, 10, 50), 1);

    // In a client area of 800 x 600 the right edge is 600 - 64 = 536 and the bottom 542, so the
    // area measures 526 x 507.
    const CRect area(10, 35, W * 3 / 4 - 64, H - 58);
    canvas.Draw3dRect(&area, kAreaColor, kAreaColor);
    DrawPicture(canvas, area);

    if (m_hDecoration != nullptr && m_btnSmallPreview.m_hWnd) {
        CRect box;
        m_btnSmallPreview.GetWindowRect(&box);
        ScreenToClient(&box);
        // The decoration reaches 10 pixels past the small preview on each side, so it shows as a
        // border around that button.
        box.InflateRect(10, 10);
        wts.DrawBitmap(&canvas, m_hDecoration, box, m_crTransparent, 255);
    }

    CString title;
    GetWindowText(title);
    if (!title.IsEmpty()) {
        CFont font;
        // The size is in tenths of a point: 100 is 10 points.
        font.CreatePointFont(100, u"宋体", &canvas);
        CFont* oldFont = canvas.SelectObject(&font);
        canvas.SetTextColor(kTitleColor);
        canvas.SetBkMode(TRANSPARENT);
        CRect strip(32, 7, client.right - 60, 27);
        canvas.DrawText(title, &strip, DT_VCENTER | DT_END_ELLIPSIS);
        canvas.SelectObject(oldFont);
    }

    // A picture that does not decode gets no frame and no previews.
    if (m_image.IsValid()) {
        // The first paint with a valid picture takes the whole drawn picture as the crop. The
        // previews are cut before DrawCropFrame runs; in the other order the red line and handles
        // would be copied into them.
        if (!m_crop.IsSet()) {
            m_crop.Set(m_rcPicture);
            UpdateCropPreview(canvas);
        } else if (m_bCropChanged) {
            UpdateCropPreview(canvas);
        }
        DrawCropFrame(canvas, m_crop.Frame(), kFrameColor);
    }

    paint.BitBlt(0, 0, W, H, &canvas, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, and the local bitmap is destroyed
    // before the canvas, so it has to come out here.
    canvas.SelectObject(oldBitmap);
}

// Leaves its result in m_rcPicture, in client coordinates: OnPaint takes the first crop from it,
// and OnMouseMove keeps the frame within it. It is emptied when the image is not valid.
void CProductPicDlg::DrawPicture(CDC& dc, const CRect& area)
{
    if (!m_image.IsValid()) {
        m_rcPicture.SetRectEmpty();
        return;
    }
    CRect inner = area;
    // Keeps the picture clear of the area's border: 526 x 507 leaves 520 x 501.
    inner.DeflateRect(3, 3);
    const CSize image(static_cast<int>(m_image.GetWidth()), static_cast<int>(m_image.GetHeight()));
    const CSize drawn = piccrop::FitPictureSize(image, inner.Size());
    m_rcPicture = piccrop::CentreIn(inner, drawn);
    if (!m_rcPicture.IsRectEmpty())
        m_image.Draw(dc.GetSafeHdc(), m_rcPicture);
}

// Cuts the crop from the canvas, so it holds the picture's pixels as scaled for the screen, not
// those of the image file.
void CProductPicDlg::UpdateCropPreview(CDC& canvas)
{
    CRect part = piccrop::CropFrame::Normalised(m_crop.Frame());
    HBITMAP crop = CVantorWTS().CopyDCToBitmap(canvas.GetSafeHdc(), &part);
    if (m_hCropBitmap != nullptr)
        ::DeleteObject(m_hCropBitmap);
    // The dialog keeps this handle for itself and deletes it at the next update; the boxes hold
    // only copies, so that deletion does not touch them.
    m_hCropBitmap = crop;
    // Each box deletes what it is given: every state gets a copy of its own.
    for (CSkinBtn* box : {&m_btnLargePreview, &m_btnSmallPreview}) {
        HDC dc = canvas.GetSafeHdc();
        box->SetImage(CopyBitmap(dc, crop), CopyBitmap(dc, crop), CopyBitmap(dc, crop), CopyBitmap(dc, crop));
        if (box->m_hWnd)
            box->Invalidate(FALSE);
    }
}

void CProductPicDlg::DrawCropFrame(CDC& dc, const CRect& frame, COLORREF color)
{
    CPen pen(PS_SOLID, 1, color);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&frame);
    dc.SelectObject(oldPen);
    if (oldBrush != nullptr)
        dc.SelectObject(oldBrush);
    // The handle squares are asked of m_crop, so it must hold the frame being drawn before the
    // loop.
    m_crop.Set(frame);
    for (int handle = 0; handle < piccrop::CropFrame::kHandles; ++handle) {
        const CRect square = m_crop.HandleRect(handle);
        dc.FillSolidRect(&square, color);
    }
}

void CProductPicDlg::SetDragCursor(int nMode)
{
    if (LPCWSTR cursor = CursorOfMode(nMode))
        ::SetCursor(::LoadCursorW(nullptr, cursor));
}

void CProductPicDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // The strip is tested before the drag mode: a press at y 1 to 24 is passed on as a caption
    // press and starts no crop drag, even over a handle.
    if (point.x > client.left && point.x < client.right && point.y > client.top &&
        point.y < client.top + kCaptionStrip) {
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    } else if (m_nDragMode > 0) {
        m_bDragging = TRUE;
        m_ptStart = point;
        m_ptLast = point;
        SetDragCursor(m_nDragMode);
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CProductPicDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging && m_nDragMode > 0) {
        SetDragCursor(m_nDragMode);
        const CRect old = m_crop.Frame();
        // The shift counts from the last accepted point, not from the press: from (100, 100) to
        // (104, 98) it is 4 and -2.
        const CRect moved =
            piccrop::CropFrame::Moved(old, m_nDragMode, point.x - m_ptLast.x, point.y - m_ptLast.y);
        // A refused step changes neither m_crop nor m_ptLast, so the next shift still counts from
        // the last point the frame followed.
        if (!piccrop::CropFrame::Within(moved, m_rcPicture)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
        } else {
            // The rubber band: each outline inverted on the window, so drawing
            // the old one again takes it away.
            CClientDC dc(this);
            // R2_NOT inverts what is on the screen and ignores the pen's colour. Only the outline
            // follows the drag; the handles are drawn at their new places by the repaint on
            // release.
            const int oldMode = dc.SetROP2(R2_NOT);
            CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
            CPen pen(PS_DASH, 1, RGB(0, 0, 0));
            CPen* oldPen = dc.SelectObject(&pen);
            dc.Rectangle(&old);
            dc.Rectangle(&moved);
            dc.SelectObject(oldPen);
            if (oldBrush != nullptr)
                dc.SelectObject(oldBrush);
            dc.SetROP2(oldMode);
            m_crop.Set(moved);
            m_ptLast = point;
            CDialog::OnMouseMove(nFlags, point);
            return;
        }
    }
    // The mode stored here is what the next press acts on; OnLButtonDown does no hit test of its
    // own.
    m_nDragMode = m_crop.HitTest(point);
    if (m_nDragMode == piccrop::kNone)
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    SetDragCursor(m_nDragMode);
    CDialog::OnMouseMove(nFlags, point);
}

void CProductPicDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        // Must be set before the redraw: RDW_UPDATENOW runs OnPaint before RedrawWindow returns,
        // and OnPaint reads the flag to cut new previews.
        m_bCropChanged = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_nDragMode = piccrop::kNone;
    m_bDragging = FALSE;
    CDialog::OnLButtonUp(nFlags, point);
}
