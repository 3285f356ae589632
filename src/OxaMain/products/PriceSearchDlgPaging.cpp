// CPriceSearchDlg: the page bar — ten numbered page buttons between "<<" and
// ">>", what each does to the page window, their captions, visibility, place and
// highlight; the no-result block; where the controls go for the client size.
#include "products/PriceSearchDlg.h"

#include "client/LocalService.h"
#include "framework/PageSteps.h"

namespace {

// Window changes only where something changes: the bar and the no-result block are
// brought up to date by every paint.
void ShowIf(CWnd* pWnd, bool bShow)
{
    // Forwarded to the class's own ShowControl, so the page bar and the no-result block judge
    // visibility by the same test.
    CPriceSearchDlg::ShowControl(pWnd, bShow);
}

// The text is read back first because writing even an unchanged text can make a control repaint,
// and this runs on each paint. A null pointer or a window not yet created is skipped.
void SetTextIf(CWnd* pWnd, const CString& strText)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CString strShown;
    pWnd->GetWindowText(strShown);
    if (strShown != strText)
        pWnd->SetWindowText(strText);
}

// The null test lets callers pass a GetDlgItem result straight in, although PlaceIfMoved needs a
// real object.
void MoveIf(CWnd* pWnd, const CRect& rc)
{
    if (pWnd != nullptr)
        pagesteps::PlaceIfMoved(*pWnd, rc);
}

} // namespace

// Tests the control's own WS_VISIBLE bit instead of IsWindowVisible, which would also report a
// shown control as hidden while its parent is hidden.
void CPriceSearchDlg::ShowControl(CWnd* pWnd, bool bShow)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ((pWnd->GetStyle() & WS_VISIBLE) != 0) != bShow)
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The three steps each build the bar from the same m_paging and client width, so neither may
// change between them or captions, visibility and places would disagree. Without records the whole
// bar is hidden and nothing is placed.
void CPriceSearchDlg::UpdatePageBar()
{
    if (m_arrRecords.GetSize() == 0) {
        ShowIf(&m_btnPrev, false);
        ShowIf(&m_btnNext, false);
        for (CSkinBtn& button : m_btnPages)
            ShowIf(&button, false);
        return;
    }
    SetPageCaptions();
    ShowPageButtons();
    PlacePageButtons();
}

void CPriceSearchDlg::SetPageCaptions()
{
    CRect client;
    GetClientRect(&client);
    const pricesearch::PageBar bar = pricesearch::BuildPageBar(m_paging, client.Width());
    for (int k = 0; k < pricesearch::kPageButtons; ++k) {
        CString caption;
        caption.Format(u"%d", bar.captions[static_cast<size_t>(k)]);
        SetTextIf(&m_btnPages[k], caption);
    }
}

void CPriceSearchDlg::ShowPageButtons()
{
    CRect client;
    GetClientRect(&client);
    const pricesearch::PageBar bar = pricesearch::BuildPageBar(m_paging, client.Width());
    for (int k = 0; k < pricesearch::kPageButtons; ++k)
        ShowIf(&m_btnPages[k], bar.shown[static_cast<size_t>(k)]);
    ShowIf(&m_btnNext, bar.showNext);
    ShowIf(&m_btnPrev, bar.showPrev);
}

// Lays out only the shown buttons, from left to right. A hidden one does not advance the running
// left edge, so with "<<" hidden the first shown page button starts at bar.firstLeft itself.
void CPriceSearchDlg::PlacePageButtons()
{
    CRect client;
    GetClientRect(&client);
    const pricesearch::PageBar bar = pricesearch::BuildPageBar(m_paging, client.Width());
    const int top = client.bottom - pricesearch::kPageBarRise;
    int left = bar.firstLeft;
    const auto place = [&](CWnd* pButton, bool bShown) {
        if (!bShown)
            return;
        MoveIf(pButton, CRect(left, top, left + pricesearch::kPageButtonWidth, top + pricesearch::kPageButtonHeight));
        left += pricesearch::kPageButtonWidth + pricesearch::kPageButtonGap;
    };
    place(&m_btnPrev, bar.showPrev);
    for (int k = 0; k < pricesearch::kPageButtons; ++k)
        place(&m_btnPages[k], bar.shown[static_cast<size_t>(k)]);
    place(&m_btnNext, bar.showNext);
}

// k counts from 1 while m_btnPages counts from 0, so k = 1 lights m_btnPages[0]. A repeated k
// returns early and spares reloading the bitmaps. Only the first image differs between the
// buttons.
void CPriceSearchDlg::HighlightPageButton(int k)
{
    if (k == m_nHighlightedButton)
        return;
    m_nHighlightedButton = k;
    const CString strNormal = g_strWorkPath + u"\\Skin2\\page_normal.bmp";
    const CString strOn = g_strWorkPath + u"\\Skin2\\page_on.bmp";
    for (int i = 1; i <= pricesearch::kPageButtons; ++i) {
        CSkinBtn& button = m_btnPages[i - 1];
        button.SetImage(i == k ? strOn : strNormal, strOn, strOn, strOn, 0);
        if (button.GetSafeHwnd() != nullptr)
            button.Invalidate(FALSE);
    }
}

void CPriceSearchDlg::ShowNoResult(BOOL bShow)
{
    const pricesearch::NoResultTexts texts = pricesearch::NoResultLines(m_strSearch);
    const bool bText = !texts.title.IsEmpty();
    SetTextIf(&m_stNoneLine1, texts.line1);
    if (bText) {
        SetTextIf(&m_stNoneTitle, texts.title);
        SetTextIf(&m_stNoneLine2, texts.line2);
        SetTextIf(GetDlgItem(IDC_RESULT_LINE), CString());
    }
    // An empty text leaves only its one line: the others may still hold an earlier search's.
    ShowIf(&m_stNoneTitle, bShow && bText);
    ShowIf(&m_stNoneLine1, bShow != FALSE);
    ShowIf(&m_stNoneLine2, bShow && bText);
    ShowIf(&m_btnNonePicture, bShow != FALSE);
}

void CPriceSearchDlg::LayoutControls()
{
    // A size message can arrive while the dialog is still being created, before its controls have
    // windows.
    if (m_btnEditRow.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    if (!m_bResultsMode)
        return;
    if (m_arrRecords.GetSize() > 0) {
        MoveIf(GetDlgItem(IDC_RESULT_LINE), CRect(10, 5, 660, 30));
        MoveIf(GetDlgItem(IDC_ADD_PRODUCT), CRect(w - 457, 5, w - 377, 30));
        return;
    }
    // Positions hang on the middle of the client area. For w = 1000 the picture spans 290 to 370
    // and the texts start at 375, five pixels to its right.
    MoveIf(&m_stNoneTitle, CRect(w / 2 - 125, 224, w / 2 + 625, 249));
    MoveIf(&m_stNoneLine1, CRect(w / 2 - 125, 254, w / 2 + 575, 279));
    MoveIf(&m_stNoneLine2, CRect(w / 2 - 125, 281, w / 2 + 615, 306));
    MoveIf(GetDlgItem(IDC_ADD_PRODUCT), CRect(w / 2 - 75, 306, w / 2 + 25, 331));
    MoveIf(&m_btnNonePicture, CRect(w / 2 - 210, 225, w / 2 - 130, 305));
}

void CPriceSearchDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
    // The height decides how many rows make a page, so after a resize the page covers other
    // records and has to be queried again.
    m_nRowsPerPage = pricesearch::RowsPerPage(cy);
    if (m_bResultsMode && m_arrRecords.GetSize() > 0 && IsWindowVisible()) {
        Invalidate(FALSE);
        RunQuery();
        Invalidate(FALSE);
    }
}

// The callers' Press functions have already worked on m_paging when this runs. RunQuery must come
// before the hot row test, which has to judge the new records.
void CPriceSearchDlg::GoToPage(int nHighlight)
{
    RunQuery();
    HighlightPageButton(nHighlight);
    // A hot slot that the new page leaves empty keeps no "修改".
    if (!SlotHoldsRecord(m_nHotRow))
        m_btnEditRow.ShowWindow(SW_HIDE);
    Invalidate(FALSE);
}

// Button numbers run from 1, as in HighlightPageButton, and an id outside the table does nothing.
void CPriceSearchDlg::OnPageButton(UINT nId)
{
    for (int k = 1; k <= pricesearch::kPageButtons; ++k) {
        if (kPageButtonIds[k - 1] == static_cast<int>(nId)) {
            GoToPage(pricesearch::PressPageButton(m_paging, k));
            return;
        }
    }
}

void CPriceSearchDlg::OnPrevGroup()
{
    GoToPage(pricesearch::PressPrevGroup(m_paging));
}

void CPriceSearchDlg::OnNextGroup()
{
    GoToPage(pricesearch::PressNextGroup(m_paging));
}
