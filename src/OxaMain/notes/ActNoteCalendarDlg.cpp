// CActNoteCalendarDlg: the calendar page, its cursor and the calendar's two buttons.
#include "notes/ActNoteCalendarDlg.h"

#include "notes/CalendarCursor.h"

namespace {

platform::DialogTemplate CalendarPageTemplate()
{
    platform::DialogTemplate dialog;
    // There is no WS_VISIBLE, so the page starts hidden and appears when ShowCalendar is called.
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 344;
    dialog.cy = 176;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CActNoteCalendarDlg::IDC_CALENDAR, u"STATIC", u"", SS_NOTIFY | WS_CHILD | WS_VISIBLE, 0, 0, 0, 344, 176},
    };
    return dialog;
}

// Built during static initialization, so the template is handed over under IDD before the
// program's main code can open the page.
const platform::DialogTemplateRegistrar g_calendarPageTemplate(CActNoteCalendarDlg::IDD, CalendarPageTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CActNoteCalendarDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_CAL_LOOKNOTE, &CActNoteCalendarDlg::OnViewDayMemos)
ON_MESSAGE(WM_CAL_ADDNOTE, &CActNoteCalendarDlg::OnAddDayMemo)
END_MESSAGE_MAP()

CActNoteCalendarDlg::CActNoteCalendarDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_dtShown(COleDateTime::GetCurrentTime())
{
}

CActNoteCalendarDlg::~CActNoteCalendarDlg() = default;

void CActNoteCalendarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALENDAR, m_calendar);
}

BOOL CActNoteCalendarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

// Fills the calendar before showing the page, so the previous month isn't seen first.
void CActNoteCalendarDlg::ShowCalendar(COleDateTime date, CStringArray& texts)
{
    m_dtShown = date;
    m_calendar.SetTime(date, texts);
    ShowWindow(SW_SHOW);
}

BOOL CActNoteCalendarDlg::DestroyWindow()
{
    // Released before the base call, while the calendar's window still exists.
    m_calendar.DoRelease();
    return CDialog::DestroyWindow();
}

// Building the CPaintDC validates the update region even though nothing is drawn; without it
// Windows would keep sending WM_PAINT.
void CActNoteCalendarDlg::OnPaint()
{
    // The calendar covers the page.
    CPaintDC dc(this);
}

BOOL CActNoteCalendarDlg::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which avoids a flash of page colour under the calendar.
    return TRUE;
}

void CActNoteCalendarDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before DoDataExchange has attached the calendar, and a minimized size is
    // no use for laying it out.
    if (m_calendar.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    CRect page;
    GetWindowRect(&page);
    // Turns the screen rectangle into page coordinates while keeping its size: (100, 50)-(616,
    // 336) becomes (0, 0)-(516, 286). This fits because the page has no border or caption.
    page.MoveToXY(0, 0);
    m_calendar.MoveWindow(&page);
}

BOOL CActNoteCalendarDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The calendar covers the page: the page's point is the calendar's.
    if (IsWindowVisible() && notes::SetCalendarCursor(m_calendar))
        return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// Formats the day as text for the parent, then hides the page. The parent gets a pointer into a
// local string, so this must stay a SendMessage; a posted message would arrive after the string is
// gone.
LRESULT CActNoteCalendarDlg::OnViewDayMemos(WPARAM wParam, LPARAM)
{
    const auto* pDate = reinterpret_cast<const SYSTEMTIME*>(wParam);
    if (pDate == nullptr)
        return 0;
    CString text;
    text.Format(u"%04d-%02d-%02d", pDate->wYear, pDate->wMonth, pDate->wDay);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SHOW_PERIOD, reinterpret_cast<WPARAM>(text.GetString()), 0);
    // The parent's handler has run in between and may have destroyed this page, so the handle is
    // checked again.
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    return 0;
}

// Works like OnViewDayMemos but adds the time and leaves the page shown. 5 March 2024, 9:07 is
// sent as "2024-03-05 09:07", again valid only during the call.
LRESULT CActNoteCalendarDlg::OnAddDayMemo(WPARAM wParam, LPARAM)
{
    const auto* pDate = reinterpret_cast<const SYSTEMTIME*>(wParam);
    if (pDate == nullptr)
        return 0;
    CString text;
    text.Format(u"%d-%02d-%02d %02d:%02d", pDate->wYear, pDate->wMonth, pDate->wDay, pDate->wHour, pDate->wMinute);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_ADD_NOTE_AT, reinterpret_cast<WPARAM>(text.GetString()), 0);
    return 0;
}
