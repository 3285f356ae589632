// CInsertList: the owner-drawn rows and the hover tracking.
#include "framework/InsertList.h"

#include <Widgetry/SkinImage.h>

BEGIN_MESSAGE_MAP(CInsertList, CListCtrl)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The handle is cleared after the delete, so a second call on the same variable does nothing.
void FreeBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
}

// The picture's inner part stretched over the row less a pixel at both sides.
void DrawRowImage(CVantorWTS& wts, CDC* pDC, HBITMAP image, const CRect& row)
{
    if (!image)
        return;
    BITMAP info{};
    if (!::GetObjectW(image, sizeof(info), &info))
        return;
    // The source starts at (2, 2) and is 6 narrower and 4 lower than the picture, so its rim is
    // not stretched along: of a 100 by 30 picture, 94 by 26 pixels are used.
    wts.StretchBitmap(pDC, row.left + 1, row.top, row.Width() - 2, row.Height(), CBitmap::FromHandle(image), 2, 2,
                      info.bmWidth - 6, info.bmHeight - 4);
}

} // namespace

CInsertList::CInsertList()
{
    // The two row pictures are loaded by full path and belong to this object, which frees them in
    // its destructor. The close picture comes from the cache by a path under the work folder and
    // must not be freed here.
    const CString work = m_wts.GetWorkPath();
    FreeBitmap(m_hHoverImage);
    m_hHoverImage = m_wts.LoadImageFile(work + u"\\skin2\\main\\ComSelet_press.bmp");
    FreeBitmap(m_hSelectImage);
    m_hSelectImage = m_wts.LoadImageFile(work + u"\\skin2\\main\\ComSelet_on.bmp");
    m_pCloseImage = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\main\\Btn_close_ComSelect.png");
}

CInsertList::~CInsertList()
{
    FreeBitmap(m_hHoverImage);
    FreeBitmap(m_hSelectImage);
}

// Nothing is redrawn here; the flag shows at the next painting of a row.
void CInsertList::SetShowDeleteButton(int nFlag)
{
    m_bShowDeleteButton = nFlag;
}

// A row with right 200 and top 0 gives (180, 4) to (198, 25), a box of 18 by 21. DrawItem places
// the picture with the same function, so a hit test against it matches what is seen.
CRect CInsertList::CloseImageRect(const CRect& row)
{
    return CRect(row.right - 20, row.top + 4, row.right - 2, row.top + 25);
}

void CInsertList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || static_cast<int>(lpDrawItemStruct->itemID) == -1)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    // The saved state brings back the text colour and background mode changed below, as the device
    // context belongs to the caller.
    const int saved = pDC->SaveDC();
    const int item = static_cast<int>(lpDrawItemStruct->itemID);
    const CRect row(lpDrawItemStruct->rcItem);

    LVITEM state{};
    state.mask = LVIF_STATE;
    state.iItem = item;
    // GetItem returns only the state bits named in this mask; with a mask of 0 the selection would
    // never be seen.
    state.stateMask = 0xFFFFFF;
    GetItem(&state);
    pDC->SetTextColor(kTextColour);
    bool highlighted = false;
    // Selection is tested before hover, so a selected row under the mouse keeps the selected look.
    if (state.state & LVIS_SELECTED) {
        pDC->SetTextColor(kSelectedTextColour);
        DrawRowImage(m_wts, pDC, m_hSelectImage, row);
        highlighted = true;
    } else if (item == m_nHoverItem) {
        DrawRowImage(m_wts, pDC, m_hHoverImage, row);
        highlighted = true;
    } else {
        pDC->FillSolidRect(&row, kBackColour);
    }
    if (m_pCloseImage && m_pCloseImage->GetWidth() > 0 && m_bShowDeleteButton && highlighted) {
        const CRect close = CloseImageRect(row);
        if (!m_pCloseImage->Draw(pDC->GetSafeHdc(), close.left, close.top))
            m_pCloseImage->TransparentBlt(pDC->GetSafeHdc(), close.left, close.top);
    }
    CRect text = row;
    text.left += 3;
    // Every row gives up this space, highlighted or not, so the text does not shift when the close
    // picture appears. It ends 4 pixels before the picture, which starts at right - 20.
    if (m_bShowDeleteButton)
        text.right -= 24;
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetItemText(item, 0), &text, DT_SINGLELINE | DT_VCENTER);
    pDC->RestoreDC(saved);
}

// The mouse is held while it moves over the rows, so leaving them is seen.
void CInsertList::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect area;
    GetWindowRect(&area);
    ScreenToClient(&area);
    // The strip at the right lies outside the hover area, so the capture is released there and a
    // scroll bar can receive its own clicks.
    area.right -= kScrollStrip;
    if (area.PtInRect(point) && IsWindowVisible()) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
        const int row = HitTest(point);
        // On blank space below the rows HitTest gives -1 and the last hovered row stays lit; a
        // repaint happens only when the row really changes.
        if (row != -1 && row != m_nHoverItem) {
            m_nHoverItem = row;
            Invalidate(FALSE);
        }
    } else {
        // Outside the rows (or hidden with its drop-down) the mouse is given back at once,
        // whether or not a row was hovered: a held capture would swallow the next click elsewhere.
        if (m_nHoverItem != -1) {
            m_nHoverItem = -1;
            Invalidate(FALSE);
        }
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
    }
    CListCtrl::OnMouseMove(nFlags, point);
}

BOOL CInsertList::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return FALSE;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, kBackColour);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before both are destroyed, because a selected
    // bitmap cannot be deleted.
    memory.SelectObject(old);
    return FALSE;
}
