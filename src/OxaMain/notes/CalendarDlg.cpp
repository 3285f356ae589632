// CCalendarDlg: the date popup, its months and the chosen date.
#include "notes/CalendarDlg.h"

#include "notes/NoteRules.h"

#include "framework/PageSteps.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

namespace {

platform::DialogTemplate CalendarTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // 290 x 196 pixels at this layer's dialog units: cells tall enough for a day and its lunar text.
    dialog.cx = 193;
    dialog.cy = 121;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CCalendarDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kHidden = WS_CHILD;
    // These places, in dialog units, hold only until the first paint, when LayoutControls sets
    // pixel positions. A control added here therefore needs a place there as well.
    dialog.items = {
        {D::IDC_PREV, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 33, 1, 12, 16},
        {D::IDC_CAPTION, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 45, 1, 53, 16},
        {D::IDC_NEXT, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 98, 1, 12, 16},
        {D::IDC_CAPTION_EDIT, u"EDIT", u"", ES_AUTOHSCROLL | kHidden, 0, 50, 2, 20, 12},
        {D::IDC_YEAR_LABEL, u"STATIC", u"年", kHidden, 0, 70, 2, 8, 12},
        {D::IDC_SPARE_EDIT, u"EDIT", u"", ES_AUTOHSCROLL | kHidden, 0, 78, 2, 12, 12},
        {D::IDC_MONTH_LABEL, u"STATIC", u"月", kHidden, 0, 90, 2, 8, 12},
        {D::IDC_CALENDAR, u"STATIC", u"", SS_NOTIFY | kShown, 0, 1, 17, 143, 61},
        {D::IDC_TODAY, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 1, 80, 143, 17},
    };
    return dialog;
}

// Constructed during static initialisation, so the template is registered under its number before
// any dialog asks for it.
const platform::DialogTemplateRegistrar g_calendarTemplate(CCalendarDlg::IDD, CalendarTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CCalendarDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_HELPINFO()
ON_BN_CLICKED(CCalendarDlg::IDC_PREV, &CCalendarDlg::OnPrevMonth)
ON_BN_CLICKED(CCalendarDlg::IDC_NEXT, &CCalendarDlg::OnNextMonth)
ON_BN_CLICKED(CCalendarDlg::IDC_CAPTION, &CCalendarDlg::OnCaption)
ON_BN_CLICKED(CCalendarDlg::IDC_TODAY, &CCalendarDlg::OnToday)
ON_EN_KILLFOCUS(CCalendarDlg::IDC_CAPTION_EDIT, &CCalendarDlg::OnCaptionKillFocus)
ON_MESSAGE(CCalendar::WM_DAY_CLICKED, &CCalendarDlg::OnDayClicked)
ON_MESSAGE(CCalendar::WM_NO_DAY_CLICKED, &CCalendarDlg::OnNoDayClicked)
END_MESSAGE_MAP()

CCalendarDlg::CCalendarDlg(CWnd* pParent) : CDialog(IDD, pParent), m_dtShown(COleDateTime::GetCurrentTime()) {}

CCalendarDlg::~CCalendarDlg() = default;

void CCalendarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALENDAR, m_calendar);
    DDX_Control(pDX, IDC_PREV, m_btnPrev);
    DDX_Control(pDX, IDC_CAPTION, m_btnCaption);
    DDX_Control(pDX, IDC_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_TODAY, m_btnToday);
    DDX_Control(pDX, IDC_CAPTION_EDIT, m_editCaption);
    DDX_Control(pDX, IDC_SPARE_EDIT, m_editSpare);
    DDX_Control(pDX, IDC_YEAR_LABEL, m_lblYear);
    DDX_Control(pDX, IDC_MONTH_LABEL, m_lblMonth);
}

BOOL CCalendarDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the controls; the
    // images and texts below need them attached.
    CDialog::OnInitDialog();
    m_strWorkPath = CVantorWTS().GetWorkPath(0);
    m_frame.Load();
    const CString folder = m_strWorkPath + u"\\Skin2\\activenote\\";
    m_btnPrev.SetImage(folder + u"btn_prev_normal.bmp", folder + u"btn_prev_press.bmp", folder + u"btn_prev_press.bmp",
                       folder + u"btn_prev_normal.bmp", 0);
    m_btnNext.SetImage(folder + u"btn_next_normal.bmp", folder + u"btn_next_press.bmp", folder + u"btn_next_press.bmp",
                       folder + u"btn_next_normal.bmp", 0);
    m_btnToday.SetHoverCursor(static_cast<HICON>(nullptr));
    ShowMonth(kToday);
    return TRUE;
}

// The popup is shown without a modal loop, so this returns at once and the date arrives later
// through Choose. The anchor is remembered for that and may be closed in the meantime.
void CCalendarDlg::ShowBelow(CWnd* pAnchor)
{
    m_pAnchor = pAnchor;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect anchor(0, 0, 0, 0);
    if (pAnchor != nullptr && pAnchor->GetSafeHwnd() != nullptr)
        pAnchor->GetWindowRect(&anchor);
    CRect own;
    GetWindowRect(&own);
    // Right edges are aligned: an anchor ending at x = 500 and a popup 290 wide put the left side
    // at 210. The move comes before the popup is shown, so it does not jump.
    MoveWindow(anchor.right - own.Width(), anchor.bottom, own.Width(), own.Height(), TRUE);
    ShowMonth(kToday);
    ShowWindow(SW_SHOW);
}

// Any mode other than kToday and kPrevious steps forward. The result replaces m_dtShown and the
// next step starts from it, so a day shortened by a short month is not restored later.
void CCalendarDlg::ShowMonth(int nMode)
{
    if (nMode == kToday) {
        m_dtShown = COleDateTime::GetCurrentTime();
    } else {
        // One calendar month either way, the day kept where the month has it.
        const notes::YearMonth to =
            notes::StepMonth(m_dtShown.GetYear(), m_dtShown.GetMonth(), nMode == kPrevious ? -1 : 1);
        m_dtShown = notes::InMonth(m_dtShown, to.nYear, to.nMonth);
    }
    m_strCaption.Format(u"%d年%02d月", m_dtShown.GetYear(), m_dtShown.GetMonth());
    // Without a window the date and caption are still updated; only the controls are left alone.
    if (GetSafeHwnd() == nullptr)
        return;
    m_btnCaption.SetWindowText(m_strCaption);
    m_editCaption.SetWindowText(m_strCaption);
    // Written in this mode only, so the bottom button keeps today's date while the user pages
    // through other months.
    if (nMode == kToday) {
        CString today;
        today.Format(u"%d年%02d月%02d", m_dtShown.GetYear(), m_dtShown.GetMonth(), m_dtShown.GetDay());
        m_btnToday.SetWindowText(today);
        m_btnToday.Invalidate();
    }
    m_calendar.SetTime(m_dtShown);
    // Forces the paint now, so that quick clicks on the arrows show each month in turn.
    m_calendar.UpdateWindow();
}

// The anchor's window text is the only way the date gets back to the opener. The handle is tested
// because the anchor is not owned and may be gone; the popup hides in either case.
void CCalendarDlg::Choose(int nYear, int nMonth, int nDay)
{
    if (m_pAnchor != nullptr && m_pAnchor->GetSafeHwnd() != nullptr) {
        m_pAnchor->SetWindowText(notes::DateButtonText(nYear, nMonth, nDay));
        m_pAnchor->Invalidate();
    }
    ShowWindow(SW_HIDE);
}

void CCalendarDlg::OnPrevMonth()
{
    ShowMonth(kPrevious);
}

void CCalendarDlg::OnNextMonth()
{
    ShowMonth(kNext);
}

void CCalendarDlg::OnCaption() {}

void CCalendarDlg::OnCaptionKillFocus() {}

void CCalendarDlg::OnToday()
{
    // The clock is read again instead of using m_dtShown, which may stand on a month the user
    // paged to.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    Choose(now.GetYear(), now.GetMonth(), now.GetDay());
}

LRESULT CCalendarDlg::OnDayClicked(WPARAM wParam, LPARAM)
{
    // The pointer leads into the calendar control's own member and is good for the duration of the
    // sent message. Choose takes the three numbers by value.
    const auto* pDate = reinterpret_cast<const SYSTEMTIME*>(wParam);
    if (pDate != nullptr)
        Choose(pDate->wYear, pDate->wMonth, pDate->wDay);
    return 0;
}

LRESULT CCalendarDlg::OnNoDayClicked(WPARAM, LPARAM)
{
    OnToday();
    return 0;
}

BOOL CCalendarDlg::OnHelpInfo(HELPINFO*)
{
    // Only an http(s) address of the setting opens; without one F1 does nothing.
    const CString page = host::ReadServicePage(u"HomePageAddress");
    if (!page.IsEmpty())
        CVantorWTS().OpenUrl(page);
    // TRUE marks the help request as handled even when no page was opened, so it goes no further.
    return TRUE;
}

void CCalendarDlg::OnCancel()
{
    // Escape only hides the popup. The base version would end the dialog, while this window is
    // kept and shown again by ShowBelow.
    ShowWindow(SW_HIDE);
}

void CCalendarDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
}

BOOL CCalendarDlg::OnEraseBkgnd(CDC*)
{
    // The frame paints the background in OnPaint, so erasing it here would only cause flicker.
    return TRUE;
}

void CCalendarDlg::OnPaint()
{
    m_frame.Paint(*this);
    // Placing the controls during a paint makes them follow the window's size without a size
    // handler. It runs on every paint, so it must not move or invalidate a control that is already
    // in place, or painting could keep triggering itself.
    LayoutControls();
}

// Everything hangs on the middle and the edges. With a client of 290 by 196 the middle is 145: the
// previous button spans 87 to 105, the caption 105 to 185 and the next button 185 to 203. The
// calendar gets 2 to 288 across and 26 to 166 down, and the today button lies below it from 169 to
// 194.
void CCalendarDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const int mid = w / 2;
    pagesteps::PlaceIfMoved(m_btnPrev, CRect(mid - 58, 1, mid - 40, 26));
    pagesteps::PlaceIfMoved(m_btnCaption, CRect(mid - 40, 1, mid + 40, 26));
    pagesteps::PlaceIfMoved(m_btnNext, CRect(mid + 40, 1, mid + 58, 26));
    // The hidden pieces inside the caption's span.
    pagesteps::PlaceIfMoved(m_editCaption, CRect(mid - 36, 4, mid - 6, 22));
    pagesteps::PlaceIfMoved(m_lblYear, CRect(mid - 6, 4, mid + 6, 22));
    pagesteps::PlaceIfMoved(m_editSpare, CRect(mid + 6, 4, mid + 24, 22));
    pagesteps::PlaceIfMoved(m_lblMonth, CRect(mid + 24, 4, mid + 36, 22));
    const CRect calendar(2, 26, w - 2, h - 30);
    CRect now;
    m_calendar.GetWindowRect(&now);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
    // compared with the client one.
    ScreenToClient(&now);
    if (now != calendar) {
        // Moved without a repaint, so the Invalidate that follows is what gets the month drawn at
        // its new size.
        m_calendar.MoveWindow(&calendar, FALSE);
        m_calendar.Invalidate(FALSE);
    }
    pagesteps::PlaceIfMoved(m_btnToday, CRect(2, h - 27, w - 2, h - 2));
}
