// CActiveNoteMainDlg: the window, its pages, layout and keys, and closing with its reads.
#include "notes/ActiveNoteMainDlg.h"

#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/NoteGridSteps.h"
#include "notes/NoteTable.h"

#include "framework/CloseBoxImages.h"
#include "host/MainHost.h"

#include <Widgetry/SkinSubWindow.h>

namespace {

// Builds the window's template in memory. The button positions are starting values, since
// LayoutControls moves every one of them in pixels when the window opens.
platform::DialogTemplate MemoWindowTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // 692 x 452 pixels at this layer's dialog units: room for the 31 day buttons and 12 rows.
    dialog.cx = 461;
    // At 1.5 pixels a unit across and 1.625 down, 461 x 278 units come to 691.5 x 451.75, rounded
    // to the 692 x 452 named above.
    dialog.cy = 278;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CActiveNoteMainDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kSkin = BS_OWNERDRAW | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_ADD, u"BUTTON", u"添加备忘", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 10, 24, 47, 16},
        {D::IDC_PREV_YEAR, u"BUTTON", u"", kSkin, 0, 63, 24, 12, 16},
        {D::IDC_YEAR, u"BUTTON", u"", kSkin, 0, 75, 24, 51, 16},
        {D::IDC_NEXT_YEAR, u"BUTTON", u"", kSkin, 0, 126, 24, 12, 16},
        {D::IDC_PREV_MONTH, u"BUTTON", u"", kSkin, 0, 145, 24, 12, 16},
        {D::IDC_MONTH, u"BUTTON", u"", kSkin, 0, 157, 24, 51, 16},
        {D::IDC_NEXT_MONTH, u"BUTTON", u"", kSkin, 0, 208, 24, 12, 16},
        {D::IDC_CALENDAR_VIEW, u"BUTTON", u"", kSkin, 0, 299, 24, 18, 16},
        {D::IDC_LIST_VIEW, u"BUTTON", u"", kSkin, 0, 317, 24, 18, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 321, 0, 25, 16},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_memoWindowTemplate(CActiveNoteMainDlg::IDD, MemoWindowTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CActiveNoteMainDlg, CDialog)
ON_MESSAGE(CActiveNoteMainDlg::WM_ADD_NOTE_AT, &CActiveNoteMainDlg::OnAddNoteAt)
ON_MESSAGE(CActiveNoteMainDlg::WM_SHOW_PERIOD, &CActiveNoteMainDlg::OnShowPeriod)
ON_MESSAGE(CActiveNoteMainDlg::WM_NOTE_ACTION, &CActiveNoteMainDlg::OnNoteAction)
ON_MESSAGE(popups::kMsgYearMonth, &CActiveNoteMainDlg::OnPickerChoice)
END_MESSAGE_MAP()

CActiveNoteMainDlg::CActiveNoteMainDlg(CWnd* pParent) : CDialog(IDD, pParent), m_tmCurrent(CTime::GetCurrentTime()) {}

// After OnCloseButton both page pointers are null and nothing is left to do here. Otherwise each
// page's window is destroyed before its object is deleted, because the object still receives
// messages while its window goes.
CActiveNoteMainDlg::~CActiveNoteMainDlg()
{
    // A window destroyed without its close button (the program ending) frees its pages here.
    for (CWnd* pPage : {static_cast<CWnd*>(m_pGridPage), static_cast<CWnd*>(m_pCalendarPage)})
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    delete m_pGridPage;
    delete m_pCalendarPage;
}

void CActiveNoteMainDlg::DoDataExchange(CDataExchange* pDX)
{
    // Runs inside CDialog::OnInitDialog; before that the button members have no window and must
    // not be moved or styled.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_YEAR, m_btnYear);
    DDX_Control(pDX, IDC_PREV_YEAR, m_btnPrevYear);
    DDX_Control(pDX, IDC_PREV_MONTH, m_btnPrevMonth);
    DDX_Control(pDX, IDC_NEXT_YEAR, m_btnNextYear);
    DDX_Control(pDX, IDC_NEXT_MONTH, m_btnNextMonth);
    DDX_Control(pDX, IDC_MONTH, m_btnMonth);
    DDX_Control(pDX, IDC_LIST_VIEW, m_btnListView);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
    DDX_Control(pDX, IDC_CALENDAR_VIEW, m_btnCalendarView);
    DDX_Control(pDX, IDC_ADD, m_btnAdd);
}

// Binds the controls, styles them, creates the pages and then picks the first view: the calendar
// when memos stay unread, otherwise the list, filled according to m_nMode. Layout comes last, when
// buttons and pages exist.
BOOL CActiveNoteMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Taken before any view is shown, because ShowNotes already overwrites m_tmCurrent through the
    // list page's SelectDay.
    m_tmReminder = m_tmCurrent;
    SetWindowText(CString(CMainHost::kProductName) + u"-备忘录");
    // The looks set in InitButtonImages need this path.
    m_strWorkPath = m_wts.GetWorkPath(0);
    InitButtonImages();
    InitYearMonthPickers();
    CreatePages();
    if (m_bKeepUnread) {
        OnCalendarView();
    } else {
        // A mode other than these two loads nothing here, so the list opens with m_notes as it
        // stands.
        if (m_nMode == MODE_ONE_NOTE)
            LoadSingleNote();
        else if (m_nMode == MODE_DUE_NOTES)
            LoadDueNotes();
        // The button of the view on display is disabled and the other one enabled, so only a real
        // change of view can be clicked.
        m_btnCalendarView.EnableWindow(TRUE);
        m_btnListView.EnableWindow(FALSE);
        // A page pointer is null when its window could not be created; the window then opens
        // without that page.
        if (m_pGridPage != nullptr)
            m_pGridPage->ShowNotes(m_tmCurrent, m_notes);
        if (m_pCalendarPage != nullptr)
            m_pCalendarPage->ShowWindow(SW_HIDE);
    }
    CSkinSubWindow::SubclassWindow(m_hWnd, 0, 1);
    // Resizing the list page here triggers its OnSize, which arranges the day buttons and the
    // grid.
    LayoutControls();
    return TRUE;
}

void CActiveNoteMainDlg::InitButtonImages()
{
    notegrid::SetViewButtonLooks(m_btnCalendarView, m_btnListView, m_strWorkPath);
    SetStandardCloseImages(m_btnClose, m_strWorkPath);
    notegrid::SetYearMonthLooks(m_btnPrevYear, m_btnYear, m_btnNextYear, m_btnPrevMonth, m_btnMonth, m_btnNextMonth,
                                m_strWorkPath);
}

void CActiveNoteMainDlg::InitYearMonthPickers()
{
    m_btnMonth.SetTextPos(CPoint(-33, 0));
    m_btnYear.SetTextPos(CPoint(-15, 0));
    // The pickers start from m_tmCurrent, so the opener has to set the date before the window is
    // shown.
    m_pickers.Init(this, m_btnYear, m_btnMonth, m_tmCurrent);
}

// A pointer is stored only after Create succeeds; on failure the object is deleted at once.
// Elsewhere a non-null pointer therefore means a page that was created. A page that exists already
// is kept.
void CActiveNoteMainDlg::CreatePages()
{
    if (m_pGridPage == nullptr) {
        auto* pPage = new CActiveNoteGridDlg(this);
        if (pPage->Create(CActiveNoteGridDlg::IDD, this))
            m_pGridPage = pPage;
        else
            delete pPage;
    }
    if (m_pCalendarPage == nullptr) {
        auto* pPage = new CActNoteCalendarDlg(this);
        if (pPage->Create(CActNoteCalendarDlg::IDD, this))
            m_pCalendarPage = pPage;
        else
            delete pPage;
    }
}

void CActiveNoteMainDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    // Buttons on the left have fixed places, those on the right follow the width. With w = 692 the
    // calendar button spans 621 to 649, the list button 649 to 676 and the close box 654 to 692
    // above them.
    const int w = client.Width();
    const int h = client.Height();
    m_btnAdd.MoveWindow(CRect(15, 36, 85, 61));
    m_btnPrevYear.MoveWindow(CRect(95, 36, 113, 61));
    m_btnYear.MoveWindow(CRect(113, 36, 189, 61));
    m_btnNextYear.MoveWindow(CRect(189, 36, 207, 61));
    m_btnPrevMonth.MoveWindow(CRect(217, 36, 235, 61));
    m_btnMonth.MoveWindow(CRect(235, 36, 311, 61));
    m_btnNextMonth.MoveWindow(CRect(311, 36, 329, 61));
    m_btnCalendarView.MoveWindow(CRect(w - 71, 36, w - 43, 61));
    m_btnListView.MoveWindow(CRect(w - 43, 36, w - 16, 61));
    // Both pages get the same rectangle, as one is shown in place of the other. A client area of
    // 692 x 452 leaves them 690 x 376, and the row of 31 day buttons, which ends at 676, fits into
    // that width.
    const CRect page(1, 71, w - 1, h - 5);
    for (CWnd* pPage : {static_cast<CWnd*>(m_pGridPage), static_cast<CWnd*>(m_pCalendarPage)})
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->MoveWindow(&page);
    m_btnClose.MoveWindow(CRect(w - 38, 0, w, 24));
    CenterWindow();
}

BOOL CActiveNoteMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Other notifications of the same buttons must not run the click handlers.
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_ADD: OnAddNote(); return TRUE;
    case IDC_CALENDAR_VIEW: OnCalendarView(); return TRUE;
    case IDC_LIST_VIEW: OnListView(); return TRUE;
    case IDC_CLOSE_BOX: OnCloseButton(); return TRUE;
    case IDC_YEAR: OnYearButton(); return TRUE;
    case IDC_MONTH: OnMonthButton(); return TRUE;
    case IDC_PREV_YEAR: OnPrevYear(); return TRUE;
    case IDC_NEXT_YEAR: OnNextYear(); return TRUE;
    case IDC_PREV_MONTH: OnPrevMonth(); return TRUE;
    case IDC_NEXT_MONTH: OnNextMonth(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CActiveNoteMainDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Escape is swallowed and so does not close the window.
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->wParam != VK_RETURN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    // Only direct children count. A control on one of the pages has the page as its parent, and
    // its ID must not be matched against this window's buttons.
    if (hFocus != nullptr && ::GetParent(hFocus) == m_hWnd) {
        // The focused button of the window's own row does what a click does.
        switch (::GetDlgCtrlID(hFocus)) {
        case IDC_ADD:
        case IDC_YEAR:
        case IDC_MONTH:
        case IDC_PREV_YEAR:
        case IDC_NEXT_YEAR:
        case IDC_PREV_MONTH:
        case IDC_NEXT_MONTH:
        case IDC_CALENDAR_VIEW:
        case IDC_LIST_VIEW:
            // Sent through OnCommand in the form of a click, so key and mouse share one path. The
            // close box is not in the list, so Return does not close the window.
            OnCommand(MAKEWPARAM(::GetDlgCtrlID(hFocus), BN_CLICKED), reinterpret_cast<LPARAM>(hFocus));
            break;
        default:
            break;
        }
    }
    // Return goes no further even if no button matched, which keeps it from the dialog's default
    // handling.
    return TRUE;
}

// Closes in a fixed order: unregister the window, mark memos read, free pickers and pages, then
// end the window itself. The last step may delete this object.
void CActiveNoteMainDlg::OnCloseButton()
{
    // Cleared only if it still points here, so that another memo window's registration survives.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_pMemoWnd == this)
        g_pMainDlg->m_pMemoWnd = nullptr;
    // Only a window opened for a reminder marks anything read: one memo by its ID in mode 3, or in
    // mode 4 those due at m_tmReminder, not at the date browsed to since.
    if (!m_bKeepUnread) {
        try {
            if (m_nMode == MODE_ONE_NOTE)
                MarkNoteRead(m_nNoteId);
            else if (m_nMode == MODE_DUE_NOTES)
                MarkDueNotesRead(m_tmReminder, g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString());
        } catch (...) {
            // The window closes whatever the reads did.
        }
    }
    m_pickers.Free();
    for (CWnd** ppPage : {reinterpret_cast<CWnd**>(&m_pGridPage), reinterpret_cast<CWnd**>(&m_pCalendarPage)}) {
        if (*ppPage == nullptr)
            continue;
        // Windows are destroyed first and the objects deleted below, so no page object disappears
        // under a live window.
        if ((*ppPage)->GetSafeHwnd() != nullptr)
            (*ppPage)->DestroyWindow();
    }
    delete m_pGridPage;
    // Set to null so that the destructor, which runs later, does not delete the page a second
    // time.
    m_pGridPage = nullptr;
    delete m_pCalendarPage;
    m_pCalendarPage = nullptr;
    // For a modeless window DestroyWindow leads to PostNcDestroy and delete this, so no member may
    // be used after this branch. A modal window only ends its loop here and is not deleted by this
    // class.
    if (m_bFreeOnDestroy)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void CActiveNoteMainDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_bFreeOnDestroy) {
        // Repeated here for a window that was destroyed without passing through OnCloseButton; the
        // global pointer would otherwise outlive the object.
        if (g_pMainDlg != nullptr && g_pMainDlg->m_pMemoWnd == this)
            g_pMainDlg->m_pMemoWnd = nullptr;
        // Has to be the last statement that runs. It requires a modeless window to have been
        // allocated with new.
        delete this;
    }
}

// ---- the memo table ----

int CActiveNoteMainDlg::SaveNote(CAcctiveNoteInfo note, CString& strError)
{
    // note is this method's own copy, so the caller's record stays as it was whatever the call
    // does with it.
    return notes::SaveNote(note, strError);
}

CString CActiveNoteMainDlg::QueryNoteById(int nId)
{
    return notes::QueryNoteById(nId);
}

CString CActiveNoteMainDlg::QueryDayNotes(CString strTime, CString strUserName)
{
    return notes::QueryDayNotes(strTime, strUserName);
}

CString CActiveNoteMainDlg::QueryMonthNotes(CString strTime, CString strUserName)
{
    return notes::QueryMonthNotes(strTime, strUserName);
}

CString CActiveNoteMainDlg::QueryDueNotes(CString strUserName, CTime tm)
{
    return notes::QueryDueNotes(strUserName, tm);
}

int CActiveNoteMainDlg::ToggleCancel(int nId)
{
    // Does not reload, unlike DeleteNote; a caller that wants the views to show the new state has
    // to see to that.
    return notes::ToggleCancel(nId);
}

void CActiveNoteMainDlg::DeleteNote(int nId)
{
    // The views are reloaded only when the delete reports success; after a failure they stay as
    // they are.
    if (notes::DeleteNote(nId))
        Reload();
}

int CActiveNoteMainDlg::MarkNoteRead(int nId)
{
    // The result is handed back unchanged; OnCloseButton ignores it, since closing does not depend
    // on it.
    return notes::MarkNoteRead(nId);
}

int CActiveNoteMainDlg::MarkDueNotesRead(CTime tm, CString strUserName)
{
    // Works on the time it is given, not on m_tmCurrent, so the caller decides which moment counts
    // as due.
    return notes::MarkDueNotesRead(tm, strUserName);
}
