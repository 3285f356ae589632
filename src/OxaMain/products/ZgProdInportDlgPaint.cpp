// CZgProdInportDlg: where the controls go, the paint and the drag.
#include "products/ZgProdInportDlg.h"

#include "framework/FramePieces.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>

namespace {

using Z = CZgProdInportDlg;

constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kBackColor = RGB(247, 252, 255);
constexpr COLORREF kTitleColor = RGB(40, 50, 100);
constexpr COLORREF kGridEdge = RGB(178, 178, 178);
constexpr int kGridLeft = 140;
constexpr int kGridTop = 60;
// 60 + 16 * 23 + 26 = 454: the grid's height follows its rows and header, not the window's height.
constexpr int kGridBottom = kGridTop + Z::kGridRows * Z::kRowHeight + Z::kHeaderHeight;
constexpr int kSeparatorAbove = 44;
constexpr int kButtonWidth = 77;
constexpr int kButtonHeight = 25;
// The popups' frame, its corners' magenta kept to shape the window.
constexpr FrameSpans kSpans{popups::PopupFrame::kSpans.sideTop, popups::PopupFrame::kSpans.sideBottomInset,
                            popups::PopupFrame::kSpans.bottomMidOverlap, 0};

} // namespace

void CZgProdInportDlg::Layout(int R, int B)
{
    // OnPaint runs this on each paint, so controls go through PlaceIfMoved; moving them regardless
    // could cause further paints.
    pagesteps::PlaceIfMoved(m_btnClose, CRect(R - 39, 0, R, 24));
    pagesteps::PlaceIfMoved(m_tree, CRect(10, 59, 135, B - 63));
    pagesteps::PlaceIfMoved(m_chkSelectAll, CRect(R - 58, 40, R - 3, 62));
    pagesteps::PlaceIfMoved(m_btnCancel, CRect(R - 10 - kButtonWidth, B - 10 - kButtonHeight, R - 10, B - 10));
    // At R = 583 this button spans 409 to 486 and 取消(&C) 496 to 573, which leaves a gap of 10
    // pixels.
    pagesteps::PlaceIfMoved(m_btnOK, CRect(R - 20 - 2 * kButtonWidth, B - 10 - kButtonHeight,
                                           R - 20 - kButtonWidth, B - 10));
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CWnd* pGrid = CWnd::FromHandle(hGrid);
    const CRect rcGrid(kGridLeft, kGridTop, R - 10, kGridBottom);
    CRect now;
    // GetWindowRect answers in screen coordinates; they are converted to compare with rcGrid,
    // which is in client coordinates.
    pGrid->GetWindowRect(&now);
    ScreenToClient(&now);
    // An unmoved grid keeps its column widths too; they are shared out again only when its
    // rectangle changes.
    if (now == rcGrid)
        return;
    pagesteps::PlaceIfMoved(*pGrid, rcGrid);
    // One share per column in the order of Column, row numbers first; the hidden ID gets 0.
    const double shares[COL_COUNT] = {0.1, 0.15, -1, 0.1, 0.15, 0.08, 0};
    CUtils::SetColumnWidthsByShare(hGrid, rcGrid.Width(), COL_COUNT, shares);
}

BOOL CZgProdInportDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole area itself, so erasing first would only flicker.
    return TRUE;
}

void CZgProdInportDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int R = paint.Width();
    const int B = paint.Height();
    Layout(R, B);
    CDC& mem = paint.Memory();
    mem.FillSolidRect(0, 0, R, B, kBackColor);
    DrawFramePieces(mem, m_frame, R, B, kSpans);
    CVantorWTS wts;
    if (m_hLine != nullptr) {
        CSize line(0, 0);
        wts.GetBitmapSize(m_hLine, line);
        wts.DrawBitmap(&mem, m_hLine, CRect(5, B - kSeparatorAbove, R - 5, B - kSeparatorAbove + line.cy), 0, 255);
    }
    if (m_hLogo != nullptr)
        wts.DrawBitmap(&mem, m_hLogo, CRect(6, 6, 22, 22), kKey, 255);
    CString strTitle;
    GetWindowText(strTitle);
    DrawFrameTitle(mem, strTitle, CRect(32, 7, R - 120, 27), kTitleColor);
    // The window is reshaped only when its size changed. The shape comes from the key colour in
    // the picture, so the frame must already be drawn in mem.
    if (m_szRegion != CSize(R, B)) {
        m_szRegion = CSize(R, B);
        wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    }
    paint.Show();

    // The grid's own left and top edges, on the screen beside it.
    CPen pen(PS_SOLID, 1, kGridEdge);
    // Drawn after Show, which would otherwise cover the lines. They run at x = 139 and y = 59, one
    // pixel outside the grid's corner at 140, 60.
    CDC& screen = paint.Screen();
    CPen* pOld = screen.SelectObject(&pen);
    screen.MoveTo(kGridLeft - 1, kGridTop - 1);
    screen.LineTo(kGridLeft - 1, kGridBottom);
    screen.MoveTo(kGridLeft - 1, kGridTop - 1);
    screen.LineTo(R - 10, kGridTop - 1);
    // The pen must leave the device context before it is destroyed at the end of the function.
    screen.SelectObject(pOld);
}

// A press on the body moves the window as a press on a caption would.
void CZgProdInportDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Posted, so the move starts only after this handler has returned.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}
