// CAccTypeListDlg: the layout with and without the edit panel, the keys and painting.
#include "finance/AccTypeListDlg.h"

#include "finance/AccTypeListRules.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

namespace rules = acctypelist;

namespace {

// Places the controls, answers the keys and paints the page. LayoutPage is the centre: it copies
// m_bPanelOpen to m_bPanelShown, derives the grid's top and row count from the space left, and
// ends by making row 1 active and focusing the grid. Callers that want another focus must set it
// afterwards. Key presses go through PreTranslateMessage before the controls get them, and
// painting uses the grid top that the last layout stored.
constexpr int kListWidth = 105; // the kind filter beside the grid
// Shares of the grid width less its scroll bar; -1 takes the rest, 0 hides the column.
constexpr double kShares[] = {0.06, -1, 0, 0.2, 0.15, 0, 0, 0, 0.06, 0.06};

} // namespace

void CAccTypeListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are bound, and a minimised window has no useful size.
    if (nType == SIZE_MINIMIZED || m_btnAdd.GetSafeHwnd() == nullptr)
        return;
    LayoutPage();
}

void CAccTypeListDlg::LayoutPage()
{
    const HWND hGrid = ItemGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    using pagesteps::Place;

    Place(m_btnCaption, 15, 5, 118, 30);
    Place(m_btnAdd, 10, 45, 90, 70);
    int nBandBottom = 70;
    m_bPanelShown = m_bPanelOpen;
    if (m_bPanelOpen) {
        Place(m_lblName, 10, 90, 110, 114);
        Place(m_edName, 110, 90, 520, 114);
        Place(m_chkProfit, 530, 97, 700, 121);
        Place(m_lblKind, 710, 90, 783, 114);
        Place(m_edKind, 783, 90, 833, 114);
        Place(m_btnKindDrop, 833, 90, 858, 114);
        Place(m_btnSave, 728, 124, 788, 149);
        Place(m_btnClosePanel, 798, 124, 858, 149);
        nBandBottom = 149;
    }

    // As many rows as fit below the last band; the grid keeps every item.
    m_nGridTop = nBandBottom + 10;
    m_nRowsPerPage = rules::RowsPerPage(H, m_nGridTop, SSGetMaxRows(hGrid));
    // The counter is one past the last item, so one is taken off to get the item count.
    SSSetMaxRows(hGrid, rules::GridRowCount(m_nRowsPerPage, m_nRowCounter - 1));
    const int nGridBottom = m_nGridTop + m_nRowsPerPage * rules::kRowHeight + rules::kHeaderHeight;
    ::MoveWindow(hGrid, kListWidth, m_nGridTop, W - kListWidth, nGridBottom - m_nGridTop, TRUE);
    Place(m_lstKindFilter, 0, m_nGridTop, kListWidth, nGridBottom);
    // The table needs one share for each column from 0 to COL_LAST. With 1000 px to share, the
    // fixed columns take 60 + 200 + 150 + 60 + 60 = 530, and the name gets the other 470.
    CUtils::SetColumnWidthsByShare(hGrid, W - kListWidth, COL_LAST + 1, kShares);
    PlaceGridBar();

    SSSetActiveCell(hGrid, COL_NAME, 1);
    ::SetFocus(hGrid);
    HighlightActiveRow();
    ShowPanelControls(m_bPanelOpen);
    pagesteps::Show(m_btnAdd, g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"1401"));
    pagesteps::Show(m_lstKindFilter, true);
    ::ShowWindow(hGrid, SW_SHOW);
    // The background is not erased because OnPaint draws it; the strip above y = 45 is left out.
    InvalidateRect(CRect(0, 45, W, nGridBottom + 1), FALSE);
}

// The drawn bar stands in for the grid's scroll bar while every item fits.
void CAccTypeListDlg::PlaceGridBar()
{
    // With 17 rows on the page, 17 items still pass this test and 18 do not.
    PlaceDecorativeBar(*this, ItemGrid(), m_btnBarUp, m_btnBar, m_btnBarDown, m_nRowCounter - 1 <= m_nRowsPerPage);
}

void CAccTypeListDlg::ShowPanelControls(bool bShow)
{
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_lblName, &m_edName, &m_chkProfit, &m_lblKind, &m_edKind,
                                                   &m_btnKindDrop, &m_btnSave, &m_btnClosePanel})
        pagesteps::Show(*pWnd, bShow);
}

// ---- keys ----

BOOL CAccTypeListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The balloon gets each message first, including those that the key handling below swallows.
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.RelayEvent(pMsg);
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    HideBalloon();
    const HWND hFocus = ::GetFocus();
    switch (pMsg->wParam) {
    // CDialog would turn Escape into a cancel command, so the key is taken here.
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN:
        // Enter works on the add button and in the name field; elsewhere it is swallowed, so it
        // never becomes the dialog's OK command.
        if (hFocus != nullptr && hFocus == m_btnAdd.GetSafeHwnd())
            NewItem();
        else if (hFocus != nullptr && hFocus == m_edName.GetSafeHwnd())
            SaveItem();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // When the focus is outside the grid this returns false, and the arrow key goes on to the
        // control that has it.
        if (StepActiveRow(pMsg->wParam == VK_DOWN))
            return TRUE;
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The grid never sees Up and Down: the active cell wraps between row 1 and the last row.
bool CAccTypeListDlg::StepActiveRow(bool bDown)
{
    const HWND hGrid = ItemGrid();
    if (!pagesteps::FocusInGrid(hGrid))
        return false;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, nCol, rules::StepRow(nRow, SSGetMaxRows(hGrid), bDown));
    // The grid does not receive the key, so the highlight is moved here.
    HighlightActiveRow();
    return true;
}

// ---- painting ----

BOOL CAccTypeListDlg::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids a flash before OnPaint draws the page.
    return TRUE;
}

void CAccTypeListDlg::OnPaint()
{
    // Passing m_nGridTop lets the painted page follow the panel as it opens and closes.
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleSkin, m_nGridTop, 0, m_hBandSkin, 79, 199);
}
