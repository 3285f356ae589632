// CPartnerListDlg: placing the controls on every resize and whenever the card
// opens or closes, the card's show and hide, and painting.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerListRules.h"

#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

using namespace partners;

namespace {

constexpr COLORREF kRule = 0xB2B2B2;

// Without a main dialog no right is granted, so the layout is computed as for a user with none.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

} // namespace

void CPartnerListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before the buttons have windows,
    // and a minimized window has no useful size to lay out.
    if (nType == SIZE_MINIMIZED || m_btnNew.GetSafeHwnd() == nullptr)
        return;
    LayoutControls(m_bCardWanted);
    if (ListGrid() != nullptr)
        ::RedrawWindow(ListGrid(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CPartnerListDlg::SetColumnWidths(int nWidth)
{
    const auto shares =
        PartnerColumnShares(Right(m_kind.pszRightDelete) != FALSE, Right(m_kind.pszRightModify) != FALSE,
                            Right(m_kind.pszRightMoney) != FALSE);
    // Both grids get the same shares, which keeps the total under its balance column. The array
    // must hold at least kListColumns + 1 entries, as only its pointer is passed.
    CUtils::SetColumnWidthsByShare(ListGrid(), nWidth, kListColumns + 1, shares.data());
    CUtils::SetColumnWidthsByShare(TotalGrid(), nWidth, kListColumns + 1, shares.data());
}

// The drawn scroll bar stands in for the grid's own while every row fits.
void CPartnerListDlg::ShowScrollLook()
{
    const HWND hGrid = ListGrid();
    if (hGrid == nullptr)
        return;
    // With 14 visible rows, 14 grid rows still show the drawn bar and 15 hide it.
    const int nShow = SSGetMaxRows(hGrid) > m_nVisibleRows ? SW_HIDE : SW_SHOW;
    for (CSkinBtn* pPart : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        pPart->ShowWindow(nShow);
        if (nShow == SW_SHOW)
            pPart->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The one place where size, rights and card state become positions. ComputePartnerLayout returns
// the rectangles; the code then moves the controls, renews the grid, shows or hides the card and
// applies the rights, in that order. The active cell ends at 1, 1, so read the selected row before
// calling this.
void CPartnerListDlg::LayoutControls(BOOL bCard)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    PartnerLayoutRights rights;
    rights.bNew = Right(m_kind.pszRightNew) != FALSE;
    rights.bImport = Right(m_kind.pszRightImport) != FALSE;
    rights.bExport = Right(m_kind.pszRightExport) != FALSE;
    rights.bPrint = Right(m_kind.pszRightPrint) != FALSE;
    const PartnerListLayout at = ComputePartnerLayout(m_kind, W, H, bCard != FALSE, rights);

    m_btnTitle.MoveWindow(at.title, TRUE);
    m_btnFind.MoveWindow(at.find, TRUE);
    m_btnDrop.MoveWindow(at.drop, TRUE);
    m_editSearch.MoveWindow(at.search, TRUE);
    m_lblSearch.MoveWindow(at.searchLabel, TRUE);
    m_btnNew.MoveWindow(at.newPartner, TRUE);
    m_btnImport.MoveWindow(at.import, TRUE);
    m_btnExport.MoveWindow(at.exportButton, TRUE);
    m_btnPrint.MoveWindow(at.print, TRUE);
    m_btnPreview.MoveWindow(at.preview, TRUE);
    m_btnHideZero.MoveWindow(at.hideZero, TRUE);
    CRect progress;
    m_lblProgress.GetWindowRect(&progress);
    // Only the width is used, as GetWindowRect gives screen coordinates. The label keeps it and is
    // set against the right edge: W 1000 and width 120 give 875 to 995.
    const int nProgressWidth = progress.Width();
    m_lblProgress.MoveWindow(CRect(W - 5 - nProgressWidth, 52, W - 5, 77), TRUE);

    m_bCardShown = bCard;
    if (bCard) {
        for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
            m_cardLabels[f].MoveWindow(at.cardLabels[f], TRUE);
            m_cardEdits[f]->MoveWindow(at.cardEdits[f], TRUE);
        }
        m_btnSave.MoveWindow(at.save, TRUE);
        m_btnCancel.MoveWindow(at.cancel, TRUE);
    }

    m_nGridTop = at.nGridTop;
    m_nFooterHeight = kListFooterHeight;
    // Set before the grid is renewed, since LoadPartnerList and ShowScrollLook both depend on it.
    m_nVisibleRows = at.nVisibleRows;
    const HWND hGrid = ListGrid();
    ::MoveWindow(hGrid, at.listGrid.left, at.listGrid.top, at.listGrid.Width(), at.listGrid.Height(), TRUE);
    ::MoveWindow(TotalGrid(), at.totalGrid.left, at.totalGrid.top, at.totalGrid.Width(), at.totalGrid.Height(), TRUE);
    m_btnBarUp.MoveWindow(at.barUp, TRUE);
    m_btnBar.MoveWindow(at.bar, TRUE);
    m_btnBarDown.MoveWindow(at.barDown, TRUE);
    SetColumnWidths(W);

    // Kinds with this flag fill the list again on every layout, resizes included; the others keep
    // their rows and only renew the scroll look.
    if (m_kind.bLayoutReloads) {
        SSSetMaxRows(hGrid, m_nVisibleRows);
        LoadPartnerList();
        SSSetActiveCell(hGrid, 1, 1);
        ShowScrollLook();
    } else {
        ShowScrollLook();
        SSSetActiveCell(hGrid, 1, 1);
    }
    ShowCardControls(bCard ? SW_SHOW : SW_HIDE);

    m_btnReportIcon.MoveWindow(at.reportIcon, TRUE);
    m_btnReportLink.MoveWindow(at.reportLink, TRUE);
    m_btnStatementIcon.MoveWindow(at.statementIcon, TRUE);
    m_btnStatementLink.MoveWindow(at.statementLink, TRUE);
    // Has to come after ShowCardControls, which shows the report icon whatever the rights are.
    if (m_kind.bLayoutHidesReport) {
        const int nShow = Right(m_kind.pszReportRight) ? SW_SHOW : SW_HIDE;
        m_btnReportIcon.ShowWindow(nShow);
        m_btnReportLink.ShowWindow(nShow);
    }
    // Runs after the buttons have been shown without regard to rights.
    ApplyRights();
    InvalidateRect(nullptr, FALSE);
}

// nShowCommand applies to the card's controls alone; the list's controls and the grid are shown in
// either case, even those that depend on a right.
void CPartnerListDlg::ShowCardControls(int nShowCommand)
{
    for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
        m_cardLabels[f].ShowWindow(nShowCommand);
        m_cardEdits[f]->ShowWindow(nShowCommand);
    }
    m_btnSave.ShowWindow(nShowCommand);
    m_btnCancel.ShowWindow(nShowCommand);
    for (CWnd* pWnd :
         std::initializer_list<CWnd*>{&m_btnTitle, &m_btnNew, &m_btnImport, &m_btnExport, &m_editSearch, &m_lblSearch,
                                      &m_btnFind, &m_btnHideZero, &m_btnReportIcon, &m_btnStatementIcon,
                                      &m_btnStatementLink, &m_btnPrint, &m_btnPreview, &m_btnDrop})
        pWnd->ShowWindow(SW_SHOW);
    ::ShowWindow(ListGrid(), SW_SHOW);
}

// Reports the background as erased, because OnPaint draws it off screen and shows it in one step;
// a separate erase would flicker.
BOOL CPartnerListDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPartnerListDlg::OnPaint()
{
    CVantorWTS wts;
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    const int h = paint.Height();
    CDC& dc = paint.Memory();
    if (m_hBackBitmap != nullptr) {
        wts.StretchBitmapV(&dc, m_hBackBitmap, CRect(0, 79, w, 299), 0xFF00FF, 255, 4);
        wts.DrawBitmap(&dc, m_hBackBitmap, CRect(0, h - 55, w, h), 0, 255);
    }
    paint.DrawTitleStrip(wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    wts.ChangeWindowRgn(GetSafeHwnd(), &dc, 0xFF00FF, 0);
    // The rule below is drawn straight to the screen, so it has to follow this copy or be painted
    // over. It fills the one pixel row above the grid: a grid top of 120 puts it at y 119.
    paint.Show();
    paint.Screen().FillSolidRect(CRect(0, m_nGridTop - 1, w, m_nGridTop), kRule);
}

void CPartnerListDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRepaintTimer) {
        // Stopping the timer first makes it fire once per start; otherwise the area would be
        // repainted at every interval.
        KillTimer(kRepaintTimer);
        CRect rc(10, 80, 808, 254);
        InvalidateRect(&rc, TRUE);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}
