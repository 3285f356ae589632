// CActiveNoteGridDlg: the page's template, set-up, layout and paint.
#include "notes/ActiveNoteGridDlg.h"

#include "notes/NoteGridSteps.h"

#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"

#include <platform/kits/Grid.h>

namespace {

// Builds the page's template in memory. The coordinates here are only starting values: once the
// controls are bound, OnSize moves each of them to pixel positions worked out from the page's
// width.
platform::DialogTemplate GridPageTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 344;
    dialog.cy = 176;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    using D = CActiveNoteGridDlg;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kSkin = BS_OWNERDRAW | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_WHOLE_MONTH, u"BUTTON", u"整月", kSkin, 0, 10, 0, 27, 16},
        {D::IDC_NEXT_DAY, u"BUTTON", u"后一天", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 300, 23, 40, 16},
        {D::IDC_PREV_DAY, u"BUTTON", u"前一天", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 254, 23, 40, 16},
        {D::IDC_SPARE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 7, 23, 0, 16},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 1, 46, 342, 128},
        {D::IDC_BAR_TOP, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 333, 46, 10, 12},
        {D::IDC_BAR_MIDDLE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 333, 58, 10, 104},
        {D::IDC_BAR_BOTTOM, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 333, 162, 10, 12},
    };
    for (int day = 1; day <= 31; ++day) {
        CString caption;
        caption.Format(u"%d", day);
        // Day d gets ID 2217 + d and x = 37 + 13 * (d - 1), so day 31 is control 2248 at x = 427.
        // That is beyond the template's width of 344 until OnSize places the row.
        dialog.items.push_back({D::IDC_WHOLE_MONTH + day, u"BUTTON", caption.GetString(), kSkin, 0, 37 + 13 * (day - 1), 0, 13, 16});
    }
    return dialog;
}

const platform::DialogTemplateRegistrar g_gridPageTemplate(CActiveNoteGridDlg::IDD, GridPageTemplate());

// The three bytes are equal, so COLORREF's blue-green-red order makes no difference here.
constexpr COLORREF kLine = 0xB2B2B2;

} // namespace

BEGIN_MESSAGE_MAP(CActiveNoteGridDlg, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(CActiveNoteGridDlg::WM_MARK_WHOLE_MONTH, &CActiveNoteGridDlg::OnMarkWholeMonth)
ON_MESSAGE(SSM_CLICK, &CActiveNoteGridDlg::OnGridActiveCell)
ON_MESSAGE(SSM_DBLCLK, &CActiveNoteGridDlg::OnGridRowOpen)
END_MESSAGE_MAP()

CActiveNoteGridDlg::CActiveNoteGridDlg(CWnd* pParent) : CDialog(IDD, pParent), m_tmPage(CTime::GetCurrentTime()) {}

CActiveNoteGridDlg::~CActiveNoteGridDlg() = default;

void CActiveNoteGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Control IDs count days from 1 and the array from 0, so day d is bound to element d - 1, the
    // same mapping DayButton uses.
    for (int day = 1; day <= 31; ++day)
        DDX_Control(pDX, IDC_WHOLE_MONTH + day, m_btnDays[static_cast<size_t>(day - 1)]);
    DDX_Control(pDX, IDC_BAR_TOP, m_btnBarTop);
    DDX_Control(pDX, IDC_BAR_BOTTOM, m_btnBarBottom);
    DDX_Control(pDX, IDC_BAR_MIDDLE, m_btnBarMiddle);
    DDX_Control(pDX, IDC_NEXT_DAY, m_btnNextDay);
    DDX_Control(pDX, IDC_PREV_DAY, m_btnPrevDay);
    DDX_Control(pDX, IDC_SPARE, m_btnSpare);
    DDX_Control(pDX, IDC_WHOLE_MONTH, m_btnWholeMonth);
}

BOOL CActiveNoteGridDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which gives the button members their windows; the styling
    // below needs them.
    CDialog::OnInitDialog();
    // Must be set before InitButtonImages, which passes this path to the calls that set the looks.
    m_strWorkPath = m_wts.GetWorkPath(0);
    notegrid::InitGrid(Grid(), SS_RESIZE_ON);
    notegrid::InitCellTypes(Grid());
    InitButtonImages();
    return TRUE;
}

void CActiveNoteGridDlg::InitButtonImages()
{
    SkinDecorativeBar(m_btnBarTop, m_btnBarMiddle, m_btnBarBottom);
    notegrid::SetWholeMonthLook(m_btnWholeMonth, m_strWorkPath, u"btn_allmonth_press.bmp");
    for (CSkinBtn& button : m_btnDays)
        notegrid::SetDayLook(button, m_strWorkPath);
    // Comes after the loop, which has just given all 31 buttons the plain look and would wipe
    // today's.
    ApplyTodayLook();
}

BOOL CActiveNoteGridDlg::DestroyWindow()
{
    m_notes.clear();
    return CDialog::DestroyWindow();
}

void CActiveNoteGridDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can also arrive while the dialog is being created, before DoDataExchange has bound
    // the buttons; moving them then would act on members without a window.
    if (nType == SIZE_MINIMIZED || m_btnWholeMonth.GetSafeHwnd() == nullptr)
        return;
    CRect page;
    GetWindowRect(&page);
    // Only the width steers the layout. With w = 690 the next-day button spans 614 to 674 and the
    // previous-day button 544 to 604, which leaves a gap of 10 between them.
    const int w = page.Width();
    m_btnWholeMonth.MoveWindow(CRect(15, 0, 56, 25));
    for (int day = 1; day <= 31; ++day)
        m_btnDays[static_cast<size_t>(day - 1)].MoveWindow(CRect(56 + 20 * (day - 1), 0, 56 + 20 * day, 25));
    // The spare button's right edge lies left of its left edge: it never shows.
    m_btnSpare.MoveWindow(CRect(10, 35, -140, 60));
    m_btnNextDay.MoveWindow(CRect(w - 76, 35, w - 16, 60));
    m_btnPrevDay.MoveWindow(CRect(w - 146, 35, w - 86, 60));
    // The height is the header plus a full page of rows, whatever the page's own height, so no row
    // is cut off by the grid's edge.
    const CRect grid(1, 70, w - 1, 70 + notegrid::kRowsPerPage * notegrid::kRowHeight + notegrid::kHeaderHeight);
    ::MoveWindow(Grid(), grid.left, grid.top, grid.Width(), grid.Height(), TRUE);
    notegrid::SizeColumns(Grid(), grid.Width());
    // Placed last, because the bar's three parts take their position from the finished grid
    // rectangle.
    PlaceDecorativeBar(m_btnBarTop, m_btnBarMiddle, m_btnBarBottom, grid, true);
}

void CActiveNoteGridDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    m_wts.ChangeWindowRgn(m_hWnd, &paint.Memory(), 0xFF00FF, 0);
    paint.Show();
    // The line is drawn straight to the screen after Show; drawn earlier, it would be covered by
    // the copied picture.
    CDC& dc = paint.Screen();
    CPen pen(PS_SOLID, 1, kLine);
    CPen* pOldPen = dc.SelectObject(&pen);
    // y = 69 is the pixel row just above the grid, whose top OnSize sets to 70.
    dc.MoveTo(-1, 69);
    dc.LineTo(paint.Width() - 16, 69);
    // The old pen goes back before pen is destroyed at the end of the method, since a GDI object
    // must not be deleted while it is selected.
    dc.SelectObject(pOldPen);
}

BOOL CActiveNoteGridDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so Windows does not fill it before OnPaint copies the
    // finished picture, which would flicker.
    return TRUE;
}

LRESULT CActiveNoteGridDlg::OnMarkWholeMonth(WPARAM, LPARAM)
{
    MarkWholeMonthButton();
    return 0;
}
