// CActiveNoteDlg: the window, its two views, the year and month, the keys, the
// cursor over the calendar and closing.
#include "notes/ActiveNoteDlg.h"

#include "notes/CalendarCursor.h"
#include "notes/NoteGridSteps.h"

#include "framework/DecorativeBar.h"
#include "framework/PopupSupport.h"

#include <Widgetry/SkinSubWindow.h>
#include <platform/kits/Grid.h>

namespace {

// A control placed by its pixels in a window of 692 x 452 (this layer's dialog
// units are 1.5 pixels across and 13/8 down).
platform::DialogItem At(int id, const char16_t* cls, const char16_t* text, DWORD style, int left, int top, int right,
                        int bottom)
{
    // Integer division rounds down: the window's 692 x 452 pixels become 461 x 278, the size given
    // to the template below.
    const auto x = [](int px) { return px * 2 / 3; };
    const auto y = [](int px) { return px * 8 / 13; };
    // Width and height come from the converted edges, not from converted lengths, so neighbours
    // still meet after rounding. The year button, 113 to 189, becomes 75 to 126 and is 51 wide;
    // converting its 76 pixels directly would give 50 and leave a gap before the next button.
    return {id, cls, text, style, 0, x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
}

platform::DialogTemplate MonthViewTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 461;
    dialog.cy = 278;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CActiveNoteDlg;
    constexpr int W = 692;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kSkin = BS_OWNERDRAW | WS_TABSTOP | kShown;
    dialog.items = {
        At(D::IDC_ADD, u"BUTTON", u"添加备忘", kSkin, 15, 36, 85, 61),
        At(D::IDC_PREV_YEAR, u"BUTTON", u"", kSkin, 95, 36, 113, 61),
        At(D::IDC_YEAR, u"BUTTON", u"", kSkin, 113, 36, 189, 61),
        At(D::IDC_NEXT_YEAR, u"BUTTON", u"", kSkin, 189, 36, 207, 61),
        At(D::IDC_PREV_MONTH, u"BUTTON", u"", kSkin, 217, 36, 235, 61),
        At(D::IDC_MONTH, u"BUTTON", u"", kSkin, 235, 36, 311, 61),
        At(D::IDC_NEXT_MONTH, u"BUTTON", u"", kSkin, 311, 36, 329, 61),
        At(D::IDC_CALENDAR_VIEW, u"BUTTON", u"日历", kSkin, W - 71, 36, W - 43, 61),
        At(D::IDC_LIST_VIEW, u"BUTTON", u"列表", kSkin, W - 43, 36, W - 16, 61),
        At(D::IDC_CALENDAR, u"STATIC", u"", SS_NOTIFY | kShown, 1, 71, W - 1, 447),
        At(D::IDC_WHOLE_MONTH, u"BUTTON", u"整月", kSkin, 15, 71, 56, 96),
        At(D::IDC_SPARE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 10, 106, 10, 131),
        At(D::IDC_PREV_DAY, u"BUTTON", u"前一天", kSkin, W - 146, 106, W - 86, 131),
        At(D::IDC_NEXT_DAY, u"BUTTON", u"后一天", kSkin, W - 76, 106, W - 16, 131),
        At(D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 1, 141, W - 1, 443),
        At(D::IDC_BAR_TOP, u"BUTTON", u"", BS_OWNERDRAW | kShown, W - 16, 141, W - 1, 159),
        At(D::IDC_BAR_MIDDLE, u"BUTTON", u"", BS_OWNERDRAW | kShown, W - 16, 159, W - 1, 425),
        At(D::IDC_BAR_BOTTOM, u"BUTTON", u"", BS_OWNERDRAW | kShown, W - 16, 425, W - 1, 443),
        At(D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, W - 38, 0, W, 24),
    };
    // Day buttons take the ids right after IDC_WHOLE_MONTH, 2218 for day 1 to 2248 for day 31.
    // Each is 20 pixels wide, so day 31 spans 656 to 676, which is W - 16, the right margin of the
    // other rows.
    for (int day = 1; day <= 31; ++day) {
        CString caption;
        caption.Format(u"%d", day);
        dialog.items.push_back(
            At(D::IDC_WHOLE_MONTH + day, u"BUTTON", caption.GetString(), kSkin, 56 + 20 * (day - 1), 71, 56 + 20 * day, 96));
    }
    return dialog;
}

const platform::DialogTemplateRegistrar g_monthViewTemplate(CActiveNoteDlg::IDD, MonthViewTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CActiveNoteDlg, CDialog)
ON_WM_SETCURSOR()
ON_MESSAGE(WM_CAL_LOOKNOTE, &CActiveNoteDlg::OnLookDay)
ON_MESSAGE(WM_CAL_DAYDBLCLK, &CActiveNoteDlg::OnDayDoubleClick)
ON_MESSAGE(WM_CAL_ADDNOTE, &CActiveNoteDlg::OnAddOnDay)
ON_MESSAGE(SSM_CLICK, &CActiveNoteDlg::OnGridActiveCell)
ON_MESSAGE(popups::kMsgYearMonth, &CActiveNoteDlg::OnPickerChoice)
END_MESSAGE_MAP()

CActiveNoteDlg::CActiveNoteDlg(CWnd* pParent) : CDialog(IDD, pParent), m_tmPage(CTime::GetCurrentTime()) {}

CActiveNoteDlg::~CActiveNoteDlg() = default;

// Attaches the members to the template's controls. Nothing may use a button or the calendar as a
// window before this has run from the base OnInitDialog.
void CActiveNoteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_PREV_YEAR, m_btnPrevYear);
    DDX_Control(pDX, IDC_NEXT_YEAR, m_btnNextYear);
    DDX_Control(pDX, IDC_YEAR, m_btnYear);
    DDX_Control(pDX, IDC_PREV_MONTH, m_btnPrevMonth);
    DDX_Control(pDX, IDC_NEXT_MONTH, m_btnNextMonth);
    DDX_Control(pDX, IDC_MONTH, m_btnMonth);
    DDX_Control(pDX, IDC_CALENDAR_VIEW, m_btnCalendarView);
    DDX_Control(pDX, IDC_LIST_VIEW, m_btnListView);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
    DDX_Control(pDX, IDC_CALENDAR, m_calendar);
    DDX_Control(pDX, IDC_WHOLE_MONTH, m_btnWholeMonth);
    for (int day = 1; day <= 31; ++day)
        DDX_Control(pDX, IDC_WHOLE_MONTH + day, m_btnDays[static_cast<size_t>(day - 1)]);
    DDX_Control(pDX, IDC_PREV_DAY, m_btnPrevDay);
    DDX_Control(pDX, IDC_NEXT_DAY, m_btnNextDay);
    DDX_Control(pDX, IDC_SPARE, m_btnSpare);
    DDX_Control(pDX, IDC_BAR_TOP, m_btnBarTop);
    DDX_Control(pDX, IDC_BAR_MIDDLE, m_btnBarMiddle);
    DDX_Control(pDX, IDC_BAR_BOTTOM, m_btnBarBottom);
}

// The order matters: the base call attaches the controls, the work path is needed by the images,
// and the pickers and the grid must be ready before the first load, which reads the year and month
// from the pickers and writes into the grid.
BOOL CActiveNoteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strWorkPath = m_wts.GetWorkPath(0);
    SetWindowText(u"备忘录");
    InitButtonImages();
    m_btnCalendarView.SetWindowText(u"");
    m_btnListView.SetWindowText(u"");
    m_btnMonth.SetTextPos(CPoint(-33, 0));
    m_btnYear.SetTextPos(CPoint(-15, 0));
    m_pickers.Init(this, m_btnYear, m_btnMonth, m_tmPage);
    notegrid::InitGrid(Grid(), SS_RESIZE_OFF);
    notegrid::InitCellTypes(Grid());
    CRect grid;
    ::GetClientRect(Grid(), &grid);
    notegrid::SizeColumns(Grid(), grid.Width());
    // The caller picks the starting view through m_bListView before the window opens. The calendar
    // view ignores m_nOpenMode and loads the pickers' month; modes 3 and 4 count only for the
    // list.
    if (!m_bListView) {
        OnCalendarView();
    } else {
        if (m_nOpenMode == 3 || m_nOpenMode == 4)
            LoadOpeningNotes();
        else
            LoadNotes(BuildDateText(1), 0);
        // Both calls below depend on the load above: this one reads the grid's row count and the
        // next one reads the loaded date.
        ShowListControls(true);
        ShowDayButtons(SW_SHOW);
        MarkWholeMonthButton();
    }
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    return TRUE;
}

// Gives the buttons their pictures, with every path built on m_strWorkPath, which must already be
// set.
void CActiveNoteDlg::InitButtonImages()
{
    notegrid::SetViewButtonLooks(m_btnCalendarView, m_btnListView, m_strWorkPath);
    const CString add = m_strWorkPath + u"\\Skin2\\btn\\btns_on.bmp";
    m_btnAdd.SetImage(add, add, add, add, 0);
    notegrid::SetYearMonthLooks(m_btnPrevYear, m_btnYear, m_btnNextYear, m_btnPrevMonth, m_btnMonth, m_btnNextMonth,
                                m_strWorkPath);
    notegrid::SetWholeMonthLook(m_btnWholeMonth, m_strWorkPath, u"btn_allmonth_normal.bmp");
    for (CSkinBtn& button : m_btnDays)
        notegrid::SetDayLook(button, m_strWorkPath);
    SkinDecorativeBar(m_btnBarTop, m_btnBarMiddle, m_btnBarBottom);
    const CString close = m_strWorkPath + u"\\Skin2\\standard\\";
    m_btnClose.SetImage(close + u"close_normal.bmp", close + u"close_over.bmp", close + u"close_down.bmp",
                        close + u"close_normal.bmp", 0);
}

// The list's controls or the calendar.
void CActiveNoteDlg::ShowListControls(bool bList)
{
    // Keeps the flag in step with what is shown, after the caller's initial choice has been used.
    m_bListView = bList ? 1 : 0;
    // The button of the current view is disabled, so a click can only switch to the other one.
    m_btnListView.EnableWindow(bList ? FALSE : TRUE);
    m_btnCalendarView.EnableWindow(bList ? TRUE : FALSE);
    ::ShowWindow(Grid(), bList ? SW_SHOW : SW_HIDE);
    // The bar appears only in the list and only while the rows fit on one page. The count is that
    // of the last fill, so callers load first.
    ShowDecorativeBar(m_btnBarTop, m_btnBarMiddle, m_btnBarBottom, bList && SSGetMaxRows(Grid()) <= notegrid::kRowsPerPage);
    m_calendar.EnableWindow(bList ? FALSE : TRUE);
    m_calendar.ShowWindow(bList ? SW_HIDE : SW_SHOW);
}

// Goes back to the whole month, even if the list was showing one day. Hiding the day buttons also
// resets the selected day to the loaded date's day, here 1.
void CActiveNoteDlg::OnCalendarView()
{
    LoadNotes(BuildDateText(1), 0);
    ShowListControls(false);
    ShowDayButtons(SW_HIDE);
}

// Loads first because ShowDayButtons takes the number of days and the selected day from the date
// LoadNotes stores.
void CActiveNoteDlg::OnListView()
{
    LoadNotes(BuildDateText(1), 0);
    ShowListControls(true);
    ShowDayButtons(SW_SHOW);
    MarkWholeMonthButton();
}

// Answers the pickers' message by loading the newly chosen month from its first day. In the list
// the day buttons are laid out again, since the month may have a different number of days; behind
// the calendar they stay hidden.
LRESULT CActiveNoteDlg::OnPickerChoice(WPARAM, LPARAM)
{
    LoadNotes(BuildDateText(1), 0);
    if (!m_calendar.IsWindowVisible())
        ShowDayButtons(SW_SHOW);
    return 0;
}

// Sends each control's notification to its handler: the grid first, then the row of day buttons by
// id range, then the single buttons. Anything not recognised goes to the base class.
BOOL CActiveNoteDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The grid reports through WM_COMMAND too. Its two click codes run OnGridClick and its other
    // codes end here, so they can't be taken for button clicks below.
    if (nId == IDC_GRID) {
        if (nCode == SSN_BUTTONCLICKED || nCode == SSN_CHECKCHANGED)
            OnGridClick();
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nId >= IDC_DAY_FIRST && nId <= IDC_DAY_LAST) {
        // Subtracting the whole-month id gives the day itself: 2218 - 2217 = 1 and 2248 - 2217 =
        // 31. This holds only while the ids stay consecutive.
        OnDayButton(nId - IDC_WHOLE_MONTH);
        return TRUE;
    }
    // A year or month step starts the month over: no day is selected, 整月 is marked.
    const auto stepped = [this](bool bYear, int nDelta) {
        if (bYear)
            m_pickers.StepYear(nDelta);
        else
            m_pickers.StepMonth(nDelta);
        // Zero stands for no selected day. Set after the step, it also replaces any day that
        // OnPickerChoice selects while the step runs. No memos are loaded here; that is done in
        // OnPickerChoice.
        m_nSelectedDay = 0;
        MarkWholeMonthButton();
    };
    switch (nId) {
    case IDC_CLOSE_BOX: OnCloseButton(); return TRUE;
    case IDC_CALENDAR_VIEW: OnCalendarView(); return TRUE;
    case IDC_LIST_VIEW: OnListView(); return TRUE;
    case IDC_ADD: OnAdd(); return TRUE;
    case IDC_WHOLE_MONTH: OnWholeMonth(); return TRUE;
    case IDC_PREV_DAY: OnPrevDay(); return TRUE;
    case IDC_NEXT_DAY: OnNextDay(); return TRUE;
    // Only opens the popup; the choice comes back later as kMsgYearMonth to OnPickerChoice.
    case IDC_YEAR: m_pickers.ShowYearPicker(); return TRUE;
    case IDC_MONTH: m_pickers.ShowMonthPicker(); return TRUE;
    case IDC_PREV_YEAR: stepped(true, -1); return TRUE;
    case IDC_NEXT_YEAR: stepped(true, 1); return TRUE;
    case IDC_PREV_MONTH: stepped(false, -1); return TRUE;
    case IDC_NEXT_MONTH: stepped(false, 1); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

// Gives the grid first call on the arrow keys, then drops Escape and Enter so that neither closes
// the window nor presses a button.
BOOL CActiveNoteDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Up and Down in the grid walk its rows round.
    if (notegrid::StepOnArrowKey(Grid(), pMsg))
        return TRUE;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
    case VK_RETURN:
        return TRUE;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Asks for the calendar's own cursor only while it is visible; in the list view the default
// handling applies.
BOOL CActiveNoteDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_calendar.IsWindowVisible() && notes::SetCalendarCursor(m_calendar))
        return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// Moves the row highlight to the cell just clicked and remembers that row.
LRESULT CActiveNoteDlg::OnGridActiveCell(WPARAM, LPARAM)
{
    m_nHighlightRow = notegrid::HighlightActiveRow(Grid());
    return 0;
}

// Frees the pickers and the calendar while the window still exists, then ends the dialog. OnOK and
// OnCancel are empty in the class, so the usual dialog exits do nothing. The result is IDCANCEL
// even if memos were changed, since those were stored at once.
void CActiveNoteDlg::OnCloseButton()
{
    m_pickers.Free();
    m_calendar.DoRelease();
    EndDialog(IDCANCEL);
}
