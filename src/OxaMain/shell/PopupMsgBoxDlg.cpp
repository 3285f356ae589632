// CPopupMsgBoxDlg: the reminder popup (dialog 290).
#include "shell/PopupMsgBoxDlg.h"

#include "shell/MVMainDlg.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>

#include <memory>

namespace {

constexpr const char16_t* kStockWarningTitle = u"库存预警提醒";
constexpr COLORREF kTextColour = RGB(40, 50, 100);
constexpr DWORD kAnimateHide = 0x00010000;   // AW_HIDE
constexpr DWORD kAnimateBlend = 0x00080000;  // AW_BLEND
constexpr DWORD kFadeMs = 1000;

platform::DialogTemplate PopupTemplate()
{
    platform::DialogTemplate dialog;
    // No WS_VISIBLE here: the popup is shown later by ID_TIMER_SHOW.
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 136;
    dialog.cy = 86;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CPopupMsgBoxDlg;
    constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_FIRST_ACTION, u"BUTTON", u"不再提醒", kButton, 0, 9, 48, 28, 10},
        {D::IDC_SECOND_ACTION, u"BUTTON", u"详情", kButton, 0, 101, 48, 28, 10},
        {D::IDC_PREVIOUS, u"BUTTON", u"<", kButton, 0, 74, 2, 12, 8},
        {D::IDC_NEXT, u"BUTTON", u">", kButton, 0, 123, 2, 12, 8},
        {D::IDC_PAGE, u"BUTTON", u"", kButton, 0, 87, 2, 19, 8},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_popupTemplate(CPopupMsgBoxDlg::IDD, PopupTemplate());

// The n-th "~" field of a record (from 0); empty when it has fewer.
CString Field(const CString& strRecord, int n)
{
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tilde = strRecord.Find(u'~', start);
        if (tilde < 0)
            return CString();
        start = tilde + 1;
    }
    const int end = strRecord.Find(u'~', start);
    // In "7~Text~10:30" field 1 starts at 2 and ends before the "~" at 6, giving "Text"; field 2
    // has no "~" after it and takes the rest.
    return end < 0 ? strRecord.Mid(start) : strRecord.Mid(start, end - start);
}

} // namespace

platform::DialogTemplate CPopupMsgBoxDlg::Template()
{
    return PopupTemplate();
}

BEGIN_MESSAGE_MAP(CPopupMsgBoxDlg, CDialog)
    ON_BN_CLICKED(CPopupMsgBoxDlg::IDC_FIRST_ACTION, &CPopupMsgBoxDlg::OnFirstAction)
    ON_BN_CLICKED(CPopupMsgBoxDlg::IDC_SECOND_ACTION, &CPopupMsgBoxDlg::OnSecondAction)
    ON_BN_CLICKED(CPopupMsgBoxDlg::IDC_PREVIOUS, &CPopupMsgBoxDlg::OnPrevious)
    ON_BN_CLICKED(CPopupMsgBoxDlg::IDC_NEXT, &CPopupMsgBoxDlg::OnNext)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_SKINPAINT, &CPopupMsgBoxDlg::OnSkinPaint)
END_MESSAGE_MAP()

CPopupMsgBoxDlg::CPopupMsgBoxDlg(CString strTitle, const CStringArray& records, int bAutoClose, int nDelayMs)
    : CDialog(IDD, nullptr), m_strTitle(strTitle), m_bAutoClose(bAutoClose), m_nDelayMs(nDelayMs)
{
    m_arrRecords.Copy(records);
    // An empty list becomes one empty record, so there is a first record to read below.
    if (m_arrRecords.IsEmpty())
        m_arrRecords.Add(CString());
    m_strCurrent = m_arrRecords.GetAt(0);
    if (g_pMainDlg != nullptr)
        m_hAnswerWnd = g_pMainDlg->GetSafeHwnd();
}

void CPopupMsgBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIRST_ACTION, m_btnFirst);
    DDX_Control(pDX, IDC_SECOND_ACTION, m_btnSecond);
    DDX_Control(pDX, IDC_PREVIOUS, m_btnPrevious);
    DDX_Control(pDX, IDC_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_PAGE, m_btnPage);
}

BOOL CPopupMsgBoxDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPopupMsgBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    if (g_pMainDlg != nullptr)
        MainWindow()->m_arrPopupNotices.Add(this);
    m_font.CreatePointFont(100, u"宋体");

    for (CSkinBtn* pButton : {&m_btnFirst, &m_btnSecond, &m_btnPrevious, &m_btnNext, &m_btnPage})
        pButton->SetColor(kTextColour, RGB(0, 102, 204));
    const int count = RecordCount();
    if (count == 1) {
        for (CSkinBtn* pButton : {&m_btnPrevious, &m_btnNext, &m_btnPage})
            pButton->ShowWindow(SW_HIDE);
        m_btnSecond.SetWindowText(u"查看详情");
        m_btnFirst.SetWindowText(u"忽略");
    } else {
        ShowPage();
        m_btnSecond.SetWindowText(u"查看全部");
        m_btnFirst.SetWindowText(u"忽略全部");
        m_btnPrevious.EnableWindow(FALSE);
        m_btnNext.EnableWindow(TRUE);
    }
    // Comes after the choice by record count because it overrides that layout: no paging, other
    // captions. The kind set here also decides what the buttons do and that the record is drawn
    // whole instead of its field 1.
    if (m_strTitle == kStockWarningTitle) {
        for (CSkinBtn* pButton : {&m_btnPrevious, &m_btnNext, &m_btnPage})
            pButton->ShowWindow(SW_HIDE);
        m_btnFirst.SetWindowText(u"查看明细");
        m_btnSecond.SetWindowText(u"取消");
        m_nKind = KIND_STOCK_WARNING;
    }

    ShowWindow(SW_HIDE);
    SetTimer(ID_TIMER_SHOW, 1000);
    // Counted from now, not from when the popup appears: a delay of 3000 leaves about 2000 ms on
    // screen, since showing waits for the 1000 ms timer.
    if (m_bAutoClose)
        SetTimer(ID_TIMER_AUTO_CLOSE, static_cast<UINT>(m_nDelayMs > 0 ? m_nDelayMs : 0));
    CSkinSubWindow::SubclassWindow(m_hWnd, 0, 0);
    if (g_pMainDlg != nullptr)
        MainWindow()->ArrangePopupNotices();
    return TRUE;
}

// Swallows IDOK, which Enter can raise; the base class would end the dialog.
void CPopupMsgBoxDlg::OnOK() {}

// Replaces the base call to EndDialog, which would hide a modeless dialog without destroying it.
void CPopupMsgBoxDlg::OnCancel()
{
    Close();
}

// The object frees itself with its window, so it has to be created with new. It leaves the main
// window's care before the remaining popups are arranged, and the delete stays last because no
// member may be used after it.
void CPopupMsgBoxDlg::PostNcDestroy()
{
    if (g_pMainDlg != nullptr) {
        MainWindow()->RemoveChildWindow(this);
        MainWindow()->ArrangePopupNotices();
    }
    delete this;
}

// Destroying the window leads through PostNcDestroy to the deletion of this object. Callers
// therefore make it their last step and touch no member afterwards.
void CPopupMsgBoxDlg::Close()
{
    DestroyWindow();
}

void CPopupMsgBoxDlg::ShowPage()
{
    CString strPage;
    strPage.Format(u"%d/%d", m_nCurrent, RecordCount());
    m_btnPage.SetWindowText(strPage);
    m_btnPage.Invalidate();
}

// m_nCurrent counts pages from 1 while the records count from 0: going back from page 3 makes it 2
// and reads record 1. Page 1 is the floor, where the button is disabled.
void CPopupMsgBoxDlg::OnPrevious()
{
    m_nCurrent -= 1;
    if (m_nCurrent <= 0) {
        m_nCurrent = 1;
        m_btnPrevious.EnableWindow(FALSE);
        return;
    }
    m_strCurrent = m_arrRecords.GetAt(m_nCurrent - 1);
    ShowPage();
    Invalidate();
    // Repaints at once, so the text changes together with the page label.
    UpdateWindow();
    m_btnNext.EnableWindow(TRUE);
    if (m_nCurrent == 1)
        m_btnPrevious.EnableWindow(FALSE);
}

void CPopupMsgBoxDlg::OnNext()
{
    const int count = RecordCount();
    if (m_nCurrent >= count) {
        m_nCurrent = count;
        m_btnNext.EnableWindow(FALSE);
        return;
    }
    // Read before the increment: on page 2 of 3, index 2 is already the third record; the page
    // then becomes 3 and the button is disabled.
    m_strCurrent = m_arrRecords.GetAt(m_nCurrent);
    m_nCurrent += 1;
    ShowPage();
    Invalidate();
    UpdateWindow();
    if (m_nCurrent == count)
        m_btnNext.EnableWindow(FALSE);
    m_btnPrevious.EnableWindow(TRUE);
}

// Kinds 1 and 2 come from the first button, 3 and 4 from the second; odd ones stand for a single
// record, even ones for several. Odd kinds carry field 0 as a number in lParam, 0 if it is not
// numeric; even kinds carry a pointer to a CString that the receiver must free.
void CPopupMsgBoxDlg::Answer(int nKind, const CString& strField)
{
    if (m_hAnswerWnd == nullptr)
        return;
    if (nKind == 2 || nKind == 4) {
        // The receiver reads the time after this window is gone: a copy of its own, freed there.
        auto pTime = std::make_unique<CString>(strField);
        // Ownership passes on only when the post succeeded; otherwise the unique_ptr frees the
        // copy here.
        if (::PostMessageW(m_hAnswerWnd, CMVMainDlg::WM_POPUP_NOTICE_ANSWER, static_cast<WPARAM>(nKind),
                           reinterpret_cast<LPARAM>(pTime.get())))
            pTime.release();
        return;
    }
    ::PostMessageW(m_hAnswerWnd, CMVMainDlg::WM_POPUP_NOTICE_ANSWER, static_cast<WPARAM>(nKind),
                   static_cast<LPARAM>(_wtoi(strField)));
}

void CPopupMsgBoxDlg::OnFirstAction()
{
    if (m_nKind == KIND_STOCK_WARNING) {
        if (m_hAnswerWnd != nullptr)
            ::PostMessageW(m_hAnswerWnd, CMVMainDlg::WM_OPEN_STOCK_WARNINGS, 0, 0);
    } else if (RecordCount() == 1) {
        Answer(1, Field(m_strCurrent, 0));
    } else {
        // Field 2 comes from the record on the page being shown, so paging changes what is sent.
        Answer(2, Field(m_strCurrent, 2));
    }
    for (UINT_PTR id = 1; id <= 3; ++id)
        KillTimer(id);
    Close();
}

void CPopupMsgBoxDlg::OnSecondAction()
{
    if (m_nKind == KIND_STOCK_WARNING) {
        CVantorWTS wts;
        // Cancelling a stock warning posts nothing. The fade needs a living window and so comes
        // before Close.
        wts.ShowWindowAnimate(m_hWnd, kFadeMs, kAnimateBlend | kAnimateHide);
    } else if (RecordCount() == 1) {
        Answer(3, Field(m_strCurrent, 0));
    } else {
        Answer(4, Field(m_strCurrent, 2));
    }
    for (UINT_PTR id = 1; id <= 3; ++id)
        KillTimer(id);
    Close();
}

// Both the cursor and the window rectangle are in screen coordinates, so nothing needs mapping.
// The buttons count as inside; the right and bottom edges do not.
BOOL CPopupMsgBoxDlg::CursorInside() const
{
    CPoint point;
    ::GetCursorPos(&point);
    CRect rect;
    GetWindowRect(&rect);
    return rect.PtInRect(point);
}

void CPopupMsgBoxDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == ID_TIMER_SHOW) {
        KillTimer(ID_TIMER_SHOW);
        ShowWindow(SW_SHOW);
    } else if (nIDEvent == ID_TIMER_AUTO_CLOSE) {
        // Windows timers repeat, so each is stopped at its first tick; here that must also precede
        // Close, after which the object is gone.
        KillTimer(ID_TIMER_AUTO_CLOSE);
        if (CursorInside())
            m_bCloseOnLeave = TRUE;
        else
            Close();
    }
}

void CPopupMsgBoxDlg::OnMouseMove(UINT, CPoint)
{
    if (m_bTracking)
        return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    // One request yields one leave message, so the flag saves asking again on each move. If the
    // request fails the flag stays FALSE and the next move retries.
    m_bTracking = ::TrackMouseEvent(&track);
}

void CPopupMsgBoxDlg::OnMouseLeave()
{
    m_bTracking = FALSE;
    // Moving onto one of the buttons also raises this message, so the cursor's real place is
    // checked before closing.
    if (m_bCloseOnLeave && !CursorInside())
        Close();
}

CString CPopupMsgBoxDlg::DrawnText() const
{
    return m_nKind == KIND_STOCK_WARNING ? m_strCurrent : Field(m_strCurrent, 1);
}

// Measures with the font selected in the DC, so the caller has to select m_font first. Stock
// warnings get a fixed box; other texts are centred vertically in theirs.
CRect CPopupMsgBoxDlg::TextBox(CDC* pDC, const CRect& client) const
{
    if (m_nKind == KIND_STOCK_WARNING)
        return CRect(10, client.top + 32, client.right - 10, client.bottom - 40);
    CRect box(5, 39, client.right - 5, client.bottom - 47);
    box.DeflateRect(2, 2);
    CRect measured = box;
    const CString strText = DrawnText();
    pDC->DrawText(strText, strText.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    // In a client area 130 high the box runs from 41 to 81, so 40 high; a text of 18 leaves 22
    // spare and the box becomes 52 to 70. A text taller than the box leaves it unchanged.
    const int spare = box.Height() - measured.Height();
    if (spare > 0) {
        box.top += spare / 2;
        box.bottom -= spare / 2;
    }
    const int half = client.Height() / 2;
    if (box.top > half)
        box.OffsetRect(0, box.top - half);
    if (box.top < 30)
        box.OffsetRect(0, 35);
    // Keeps the text above the row of buttons at the bottom.
    if (box.bottom > client.bottom - 48)
        box.bottom = client.bottom - 48;
    return box;
}

LRESULT CPopupMsgBoxDlg::OnSkinPaint(WPARAM wParam, LPARAM lParam)
{
    const auto* pClient = reinterpret_cast<const RECT*>(lParam);
    CString strTitle;
    GetWindowText(strTitle);
    // Without a DC, a rectangle or a window title, no text is drawn.
    if (wParam == 0 || pClient == nullptr || strTitle.IsEmpty())
        return 0;
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CFont* pOld = pDC->SelectObject(&m_font);
    pDC->SetTextColor(kTextColour);
    pDC->SetBkMode(TRANSPARENT);
    CRect box = TextBox(pDC, CRect(*pClient));
    const CString strText = DrawnText();
    pDC->DrawText(strText, strText.GetLength(), &box, DT_WORDBREAK | DT_LEFT);
    // Puts the caller's font back, so the DC does not keep a font owned by this dialog.
    pDC->SelectObject(pOld);
    return 0;
}
