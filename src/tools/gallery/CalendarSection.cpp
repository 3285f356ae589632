/*
 * Hosts a calendar control in a child dialog and reports what the control sends back. The template
 * is registered under IDD at start-up, data exchange ties the control to m_calendar, and
 * OnInitDialog then loads a month and imitates a mouse move over one day. Messages from the
 * calendar carry a solar and a lunar date, which NoteDates turns into one line of text for the
 * page. The point methods work out where a day's buttons are, from the strip the control reports
 * and whether the day has a text.
 */
#include "CalendarSection.h"

#include "SectionSupport.h"
#include "Sections.h"

namespace gallery {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 420;
constexpr RECT kCaptionRect{4, 3, 200, 19};
// Both buttons are 80 pixels wide with 4 between them: this one spans 396 to 476, the next 480 to
// 560, flush with the right edge.
constexpr RECT kShow2026Rect{kWidth - 164, 1, kWidth - 84, 21};
constexpr RECT kShow2100Rect{kWidth - 80, 1, kWidth, 21};
constexpr RECT kCalendarRect{0, 24, kWidth, kHeight};
// The demo's hot day: it has a text, so both note buttons show.
constexpr int kHotDay = 8;

// The template's items are shown.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc)
{
    return PixelItem(id, cls, text, style | WS_VISIBLE, rc);
}

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(kWidth, kHeight);
    dialog.items = {
        Item(CCalendarSection::IDC_CAPTION, u"STATIC", u"CCalendarCtrl", SS_LEFT, kCaptionRect),
        Item(CCalendarSection::IDC_SHOW_2026, u"BUTTON", u"2026年12月", BS_PUSHBUTTON | WS_TABSTOP, kShow2026Rect),
        Item(CCalendarSection::IDC_SHOW_2100, u"BUTTON", u"2100年12月", BS_PUSHBUTTON | WS_TABSTOP, kShow2100Rect),
        Item(CCalendarSection::IDC_CALENDAR, u"STATIC", u"", SS_LEFT | SS_NOTIFY, kCalendarRect),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_section(CCalendarSection::IDD, SectionTemplate());

QString DateText(const SYSTEMTIME* st)
{
    // Pads with zeros, so 8 December 2026 gives 2026-12-08. The pointer is not checked here;
    // NoteDates does that first.
    return QString::asprintf("%04d-%02d-%02d", st->wYear, st->wMonth, st->wDay);
}

} // namespace

BEGIN_MESSAGE_MAP(CCalendarSection, CDialog)
ON_MESSAGE(WM_CAL_LOOKNOTE, &CCalendarSection::OnLookNote)
ON_MESSAGE(WM_CAL_DAYDBLCLK, &CCalendarSection::OnDayDblClk)
ON_MESSAGE(WM_CAL_ADDNOTE, &CCalendarSection::OnAddNote)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CCalendarSection::CCalendarSection(CWnd* pParent) : CDialog(IDD, pParent) {}

void CCalendarSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Runs inside CDialog::OnInitDialog, so m_calendar has no window until that base call has
    // returned.
    DDX_Control(pDX, IDC_CALENDAR, m_calendar);
}

BOOL CCalendarSection::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<int, RECT> places[] = {
        {IDC_CAPTION, kCaptionRect},
        {IDC_SHOW_2026, kShow2026Rect},
        {IDC_SHOW_2100, kShow2100Rect},
        {IDC_CALENDAR, kCalendarRect},
    };
    for (const auto& [id, rect] : places)
        PlaceItem(this, id, rect);
    // Comes before DayRect below, so that the cell asked for belongs to the month on show.
    ShowMonth(2026, 12);
    // A processed move makes the hot day, as the mouse would.
    const CRect cell = DayRect(kHotDay);
    // Sent straight to the control in its own client pixels, so it is handled before this method
    // returns and the real cursor stays where it is.
    m_calendar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.top + 10));
    return TRUE;
}

void CCalendarSection::OnDestroy()
{
    // A parent gets WM_DESTROY before its children do, so the calendar's window still exists at
    // this point.
    m_calendar.DoRelease();
    CDialog::OnDestroy();
}

void CCalendarSection::ShowMonth(int nYear, int nMonth)
{
    CStringArray texts;
    if (nYear == 2026 && nMonth == 12) {
        // One entry per day, indexed by day minus one: texts[7] belongs to the 8th, which is
        // kHotDay, texts[17] to the 18th and texts[30] to the 31st.
        texts.SetSize(31);
        texts[7] = u"进货 可乐 5箱";
        texts[17] = u"会员日";
        texts[30] = u"盘点";
    } else {
        // Other months pass one empty entry, not an empty array.
        texts.Add(u"");
    }
    m_calendar.SetTime(COleDateTime(nYear, nMonth, 1, 0, 0, 0), texts);
}

CRect CCalendarSection::DayRect(int nDay)
{
    return m_calendar.GetDayRect(nDay);
}

CPoint CCalendarSection::AddButtonPoint(int nDay)
{
    const CRect strip = m_calendar.GetDayButtonStrip(nDay);
    // With no strip for this day the result is a default point, which callers must not take for a
    // button position.
    if (strip.IsRectEmpty())
        return {};
    // A day with a text has two buttons side by side, and the add button is the right one. For a
    // strip from 100 to 180 the point is at x = 160 with a text and x = 140 without.
    const bool bTwo = !m_calendar.GetDayText(nDay).IsEmpty();
    return {bTwo ? strip.left + strip.Width() * 3 / 4 : strip.CenterPoint().x, strip.CenterPoint().y};
}

CPoint CCalendarSection::ViewButtonPoint(int nDay)
{
    const CRect strip = m_calendar.GetDayButtonStrip(nDay);
    if (strip.IsRectEmpty())
        return {};
    // The middle of the left half, x = 120 for a strip from 100 to 180. The day's text is not
    // looked at, so the point means the view button just for days that have one.
    return {strip.left + strip.Width() / 4, strip.CenterPoint().y};
}

BOOL CCalendarSection::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SHOW_2026:
            ShowMonth(2026, 12);
            return TRUE;
        case IDC_SHOW_2100:
            ShowMonth(2100, 12);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCalendarSection::NoteDates(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Both message parameters are pointers to dates. They are read while the message is being
    // handled, and nothing keeps them afterwards.
    const auto* date = reinterpret_cast<const SYSTEMTIME*>(wParam);
    const auto* lunarDate = reinterpret_cast<const SYSTEMTIME*>(lParam);
    if (date == nullptr || lunarDate == nullptr)
        return;
    // The message number fills %1 first; the two-argument call then fills %2 and %3 in a single
    // pass.
    NotePageMessage(this, QString("%1 %2 农历 %3").arg(nMsg).arg(DateText(date), DateText(lunarDate)));
}

LRESULT CCalendarSection::OnLookNote(WPARAM wParam, LPARAM lParam)
{
    NoteDates(WM_CAL_LOOKNOTE, wParam, lParam);
    return 0;
}

LRESULT CCalendarSection::OnDayDblClk(WPARAM wParam, LPARAM lParam)
{
    NoteDates(WM_CAL_DAYDBLCLK, wParam, lParam);
    return 0;
}

LRESULT CCalendarSection::OnAddNote(WPARAM wParam, LPARAM lParam)
{
    NoteDates(WM_CAL_ADDNOTE, wParam, lParam);
    return 0;
}

std::unique_ptr<CDialog> MakeCalendarSection(CWnd* page)
{
    return MakeSection<CCalendarSection>(page);
}

} // namespace gallery
