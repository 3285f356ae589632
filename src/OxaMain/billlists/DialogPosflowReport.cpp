// CDialogPosflowReport: the window — template, controls, set-up, layout,
// painting and the period.
#include "billlists/DialogPosflowReport.h"

#include "framework/DateListDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

namespace {

using D = CDialogPosflowReport;

constexpr COLORREF kTitleText = 0x3C3C3C;
// In client pixels. The drawn scroll bar starts here and OnPaint passes the same value on, so both
// must move together.
constexpr int kGridTop = 80;
constexpr int kScrollWidth = 15;
constexpr int kScrollEnd = 18;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate PosflowTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    using pagetemplate::kButton;
    using pagetemplate::kShown;
    // Positions are in dialog units. The order of the entries is also the order in which Tab walks
    // the controls, and each id bound in DoDataExchange must appear here, or the binding fails
    // when the dialog opens.
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 10, 3, 60, 14},
        {D::IDC_SEARCH, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 250, 3, 120, 14},
        {D::IDC_PERIOD, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 372, 3, 25, 14},
        {D::IDC_PERIOD_DROP, u"BUTTON", u"", kButton, 0, 397, 3, 12, 14},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 410, 3, 45, 14},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 456, 5, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 463, 3, 45, 14},
        {D::IDC_QUERY, u"BUTTON", u"统计(&F)", kButton | BS_DEFPUSHBUTTON, 0, 600, 3, 30, 14},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 5, 22, 30, 14},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 40, 22, 30, 14},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 70, 22, 20, 14},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 640, 340},
        {D::IDC_SCROLL_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 40, 8, 10},
        {D::IDC_SCROLL_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 50, 8, 280},
        {D::IDC_SCROLL_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 330, 8, 10},
        {D::IDC_FIRST_PAGE, u"BUTTON", u"", kButton, 0, 280, 405, 6, 4},
        {D::IDC_PREV_PAGE, u"BUTTON", u"", kButton, 0, 290, 405, 6, 4},
        {D::IDC_PAGE_BOX, u"EDIT", u"0", kShown | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_CENTER, 0, 300, 403, 10, 8},
        {D::IDC_NEXT_PAGE, u"BUTTON", u"", kButton, 0, 312, 405, 6, 4},
        {D::IDC_LAST_PAGE, u"BUTTON", u"", kButton, 0, 322, 405, 6, 4},
        {D::IDC_PAGE_INFO, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 330, 403, 60, 8},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_posflowTemplate(CDialogPosflowReport::IDD, PosflowTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDialogPosflowReport, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CDialogPosflowReport::IDC_QUERY, &CDialogPosflowReport::OnQuery)
ON_BN_CLICKED(CDialogPosflowReport::IDC_FIRST_PAGE, &CDialogPosflowReport::OnFirstPage)
ON_BN_CLICKED(CDialogPosflowReport::IDC_PREV_PAGE, &CDialogPosflowReport::OnPrevPage)
ON_BN_CLICKED(CDialogPosflowReport::IDC_NEXT_PAGE, &CDialogPosflowReport::OnNextPage)
ON_BN_CLICKED(CDialogPosflowReport::IDC_LAST_PAGE, &CDialogPosflowReport::OnLastPage)
ON_BN_CLICKED(CDialogPosflowReport::IDC_PERIOD_DROP, &CDialogPosflowReport::OnPeriodDrop)
ON_EN_SETFOCUS(CDialogPosflowReport::IDC_PERIOD, &CDialogPosflowReport::OnPeriodEditFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, CDialogPosflowReport::IDC_FROM, &CDialogPosflowReport::OnDateFromChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CDialogPosflowReport::IDC_TO, &CDialogPosflowReport::OnDateToChange)
ON_BN_CLICKED(CDialogPosflowReport::IDC_PRINT, &CDialogPosflowReport::OnPrint)
ON_BN_CLICKED(CDialogPosflowReport::IDC_PREVIEW, &CDialogPosflowReport::OnPreview)
ON_BN_CLICKED(CDialogPosflowReport::IDC_EXPORT, &CDialogPosflowReport::OnExport)
ON_CONTROL(SSN_BUTTONCLICKED, CDialogPosflowReport::IDC_GRID, &CDialogPosflowReport::OnGridNotify)
ON_MESSAGE(CDialogPosflowReport::WM_GRID_SELECT, &CDialogPosflowReport::OnGridSelect)
ON_MESSAGE(CDialogPosflowReport::WM_GRID_ACTIVATE, &CDialogPosflowReport::OnGridClick)
ON_MESSAGE(CDialogPosflowReport::WM_PERIOD_CHOSEN, &CDialogPosflowReport::OnPeriodChosen)
END_MESSAGE_MAP()

CDialogPosflowReport::CDialogPosflowReport(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy clears the pointer after freeing the popup, so this delete only acts when the popup is
// still held.
CDialogPosflowReport::~CDialogPosflowReport()
{
    delete m_periodPopup;
}

void CDialogPosflowReport::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Control attaches a member to its control in the first exchange and leaves it alone in
    // later ones. Until then the members have no window, which OnSize relies on.
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_DROP, m_btnPeriodDrop);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    DDX_Control(pDX, IDC_FIRST_PAGE, m_btnFirstPage);
    DDX_Control(pDX, IDC_PREV_PAGE, m_btnPrevPage);
    DDX_Control(pDX, IDC_NEXT_PAGE, m_btnNextPage);
    DDX_Control(pDX, IDC_LAST_PAGE, m_btnLastPage);
    DDX_Control(pDX, IDC_PAGE_BOX, m_editPage);
    DDX_Control(pDX, IDC_PAGE_INFO, m_btnPageInfo);
    // The two dates are the only values exchanged: UpdateData(TRUE) reads both pickers into the
    // members, UpdateData(FALSE) writes both members into the pickers.
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_dateTo);
}

// Looks the grid up by id on each call. OnInitDialog keeps the handle in m_grid, which the layout
// code uses.
HWND CDialogPosflowReport::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

// The period starts as the current month up to today: the first eight characters of today's date
// text, with "01" added, give its first day. That matches the 本月 put into the period box.
BOOL CDialogPosflowReport::OnInitDialog()
{
    // The members go into the pickers with the base initialisation's exchange.
    m_dateFrom = m_sysBll.CString2CTime(m_sysBll.GetTimeNowShort().Left(8) + u"01");
    m_dateTo = CTime::GetCurrentTime();
    // Runs the first exchange, which attaches the controls. InitSkins and the other calls below
    // work on those members and can't come earlier.
    CDialog::OnInitDialog();
    InitSkins();

    // m_grid is null up to here, so a WM_SIZE sent while the window is being created ends early in
    // OnSize.
    m_grid = Grid();
    SetupGrid();
    m_editPeriod.SetWindowText(u"本月");
    UpdateData(FALSE);
    SetColumnTypes();

    m_editSearch.SetTips(m_searchTip);
    EnableOutput(FALSE);
    UpdateData(FALSE);
    // The window opens with a query already run. It comes last, after the dates, the grid and the
    // column types have been set.
    OnQuery();
    return TRUE;
}

void CDialogPosflowReport::InitSkins()
{
    // Without a main window the controls keep the font they have. SetFont stores only the handle,
    // so the main window's font must live longer than these controls.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_editSearch), static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_dtTo),
              static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_lblTo), static_cast<CWnd*>(&m_editPage)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    m_workPath = m_wts.GetWorkPath(0);
    // Kept in a member because OnPaint needs it for every repaint.
    m_titleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");

    // The work path is used as a folder without a closing backslash; the picture names below are
    // appended to this text.
    const CString strSkin = m_workPath + u"\\Skin2\\";
    m_btnPeriodDrop.SetWindowText(u"");
    m_btnPeriodDrop.SetImage(strSkin + u"droparrow_normal.bmp", strSkin + u"droparrow_on.bmp",
                             strSkin + u"droparrow_press.bmp", strSkin + u"droparrow_disable.bmp", 0);
    // These buttons look the same in every state, so one picture is passed for all four, unlike
    // the drop button above with its four. The flag tells SetImage which entries are PNG files.
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
        BOOL png;
    } single[] = {{&m_btnScrollUp, u"verbar\\verbar_up.bmp", FALSE},
                  {&m_btnScrollBar, u"verbar\\verbar.bmp", FALSE},
                  {&m_btnScrollDown, u"verbar\\verbar_down.bmp", FALSE},
                  {&m_btnFirstPage, u"tab_head.png", TRUE},
                  {&m_btnPrevPage, u"tab_pre.png", TRUE},
                  {&m_btnNextPage, u"tab_next.png", TRUE},
                  {&m_btnLastPage, u"tab_tail.png", TRUE}};
    for (const auto& part : single) {
        const CString strPath = strSkin + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, part.png);
    }
    // The bar parts, like the title below, are drawn as buttons but have no click handler in the
    // message map. They are given a null hover cursor.
    for (CSkinBtn* part : {&m_btnScrollDown, &m_btnScrollBar, &m_btnScrollUp})
        part->SetHoverCursor(static_cast<HICON>(nullptr));

    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    m_btnTitle.SetWindowText(u"收银统计报告");
    m_btnPreview.SetWindowText(u"预览");
    m_btnPreview.SetPrintButtonMode(1);

    m_editPage.SetPositiveNumber(TRUE);
    m_editPage.SetDecimalDigits(0);
    m_editPage.SetWindowText(u"0");
    m_btnPrint.SetPrintButtonMode(0);
}

// ---- layout ----

void CDialogPosflowReport::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are attached or the grid handle is set. A minimised
    // window reports no usable size, and the offsets below would then give negative positions.
    if (m_btnQuery.GetSafeHwnd() == nullptr || m_grid == nullptr || nType == SIZE_MINIMIZED)
        return;
    ::ShowWindow(m_grid, SW_HIDE);
    // The grid is hidden around the layout so that it doesn't repaint at every step. The early
    // return above comes before the hiding, so it can't leave the grid hidden.
    LayoutControls(cx, cy);
    ::ShowWindow(m_grid, SW_SHOW);
}

// The filter row hangs on the right edge, the title and the output buttons on the left, and the
// pager on the middle and the bottom edge. With W = 1000 the search box runs from 426 to 666 and
// the query button from 930 to 990; the first-page button starts at 500 - 70 = 430.
void CDialogPosflowReport::LayoutControls(int W, int H)
{
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_editSearch), static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_btnPeriodDrop),
          static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo), static_cast<CWnd*>(&m_btnQuery),
          static_cast<CWnd*>(&m_lblTo), static_cast<CWnd*>(&m_btnTitle), static_cast<CWnd*>(&m_btnPrint),
          static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)})
        pWnd->ShowWindow(SW_SHOW);
    const int c = W / 2;
    // The period box, its drop button and the first date picker share their edges (W - 289 and W -
    // 264) and look like one control. A change to one width has to be carried through to its
    // neighbours.
    const struct {
        CWnd* wnd;
        CRect rect;
    } places[] = {
        {&m_btnTitle, CRect(15, 3, 135, 27)},
        {&m_editSearch, CRect(W - 574, 3, W - 334, 27)},
        {&m_editPeriod, CRect(W - 329, 3, W - 289, 27)},
        {&m_btnPeriodDrop, CRect(W - 289, 3, W - 264, 27)},
        {&m_dtFrom, CRect(W - 264, 3, W - 179, 27)},
        {&m_lblTo, CRect(W - 178, 3, W - 166, 27)},
        {&m_dtTo, CRect(W - 165, 3, W - 80, 27)},
        {&m_btnQuery, CRect(W - 70, 3, W - 10, 27)},
        {&m_btnExport, CRect(10, 42, 70, 67)},
        {&m_btnPrint, CRect(80, 42, 140, 67)},
        {&m_btnPreview, CRect(140, 42, 180, 67)},
        {&m_btnFirstPage, CRect(c - 70, H - 23, c - 58, H - 15)},
        {&m_btnPrevPage, CRect(c - 50, H - 23, c - 38, H - 15)},
        {&m_editPage, CRect(c - 28, H - 27, c - 8, H - 11)},
        {&m_btnNextPage, CRect(c + 2, H - 23, c + 14, H - 15)},
        {&m_btnLastPage, CRect(c + 22, H - 23, c + 34, H - 15)},
        {&m_btnPageInfo, CRect(c + 39, H - 27, c + 162, H - 11)},
    };
    for (const auto& place : places)
        place.wnd->MoveWindow(place.rect, TRUE);
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_btnFirstPage), static_cast<CWnd*>(&m_btnPrevPage), static_cast<CWnd*>(&m_editPage),
          static_cast<CWnd*>(&m_btnNextPage), static_cast<CWnd*>(&m_btnLastPage), static_cast<CWnd*>(&m_btnPageInfo)})
        pWnd->ShowWindow(SW_SHOW);
    // Has the strip behind the pager painted again after the buttons have moved. OnEraseBkgnd
    // draws nothing, so the background there comes from OnPaint.
    InvalidateRect(CRect(10, H - 23, c + 134, H - 15), TRUE);
    LayoutGrid();
    // Each layout puts the active cell back on the first payment, so a selection made further down
    // doesn't survive a resize. Row 1 is the totals row, which is why the payments start at 2.
    SSSetActiveCell(m_grid, COL_DATE, kFirstPaymentRow);
}

// The drawn bar stands in for the grid's own while every row fits.
void CDialogPosflowReport::LayoutScrollBar()
{
    // GetWindowRect answers in screen coordinates, while MoveWindow wants client ones for a child,
    // hence the conversion. Only the grid's bottom edge is then used.
    CRect client;
    GetClientRect(&client);
    CRect grid;
    ::GetWindowRect(m_grid, &grid);
    ScreenToClient(&grid);
    const int W = client.Width();
    // The three parts fill the height without gaps. With the grid's bottom at 600 the up arrow
    // takes 80 to 98, the bar 98 to 582 and the down arrow 582 to 600, all 15 pixels wide at the
    // right edge.
    m_btnScrollUp.MoveWindow(CRect(W - kScrollWidth, kGridTop, W, kGridTop + kScrollEnd), TRUE);
    m_btnScrollBar.MoveWindow(CRect(W - kScrollWidth, kGridTop + kScrollEnd, W, grid.bottom - kScrollEnd), TRUE);
    m_btnScrollDown.MoveWindow(CRect(W - kScrollWidth, grid.bottom - kScrollEnd, W, grid.bottom), TRUE);
    // With 16 visible rows, a grid of 16 rows still shows the drawn bar; from 17 rows on it is
    // hidden and gives way to the grid's own.
    const int nShow = m_visibleRows >= SSGetMaxRows(m_grid) ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* part : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown}) {
        part->ShowWindow(nShow);
        // Raised above the other child windows so that the grid can't cover the parts. Position,
        // size and activation stay as they are.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// ---- painting ----

BOOL CDialogPosflowReport::OnEraseBkgnd(CDC*)
{
    // Reports the background as done; OnPaint draws it, which avoids flicker.
    return TRUE;
}

void CDialogPosflowReport::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_titleBitmap, kGridTop, -1);
}

void CDialogPosflowReport::OnDestroy()
{
    // The popup may never have been opened, or its window may be gone while the object remains, so
    // both are tested. The pointer is cleared because the destructor deletes it again.
    if (m_periodPopup != nullptr && m_periodPopup->GetSafeHwnd() != nullptr)
        m_periodPopup->DestroyWindow();
    delete m_periodPopup;
    m_periodPopup = nullptr;
    CDialog::OnDestroy();
}

// ---- the period ----

void CDialogPosflowReport::OnPeriodDrop()
{
    // When MakeOnce answers false the list is not opened, and m_periodPopup isn't used.
    if (!CDateListDlg::MakeOnce(m_periodPopup, this))
        return;
    // The list gets the window handles of the period box and both pickers, not the dates held in
    // the members.
    m_periodPopup->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg,
                                0);
}

void CDialogPosflowReport::OnPeriodEditFocus()
{
    // The focus leaves the read-only box before the list opens. If it stayed there, a second click
    // on the box would raise no EN_SETFOCUS, and the list would not open again.
    m_btnPeriodDrop.SetFocus();
    OnPeriodDrop();
}

// The new period counts from the next query on.
LRESULT CDialogPosflowReport::OnPeriodChosen(WPARAM, LPARAM)
{
    // The members m_dateFrom and m_dateTo are not refreshed here; they take the pickers' values at
    // the next UpdateData(TRUE).
    return 0;
}

void CDialogPosflowReport::OnDateFromChange(NMHDR*, LRESULT* pResult)
{
    // Reads both pickers, so the last day used in the correction is also the one on screen and not
    // an older value.
    UpdateData(TRUE);
    m_dateFrom = posflow::CorrectFirstDay(m_dateFrom, m_dateTo, CTime::GetCurrentTime());
    // A day picked by hand no longer fits a named period such as 本月, so the box changes to 自定义.
    m_editPeriod.SetWindowText(u"自定义");
    // Puts the corrected day back into the picker, which would otherwise go on showing the day the
    // user chose. No query is started from here.
    UpdateData(FALSE);
    RedrawWindow();
    *pResult = 0;
}

// The mirror of OnDateFromChange: here the last day is corrected, with the first day and today as
// the values to check against.
void CDialogPosflowReport::OnDateToChange(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_dateTo = posflow::CorrectLastDay(m_dateTo, m_dateFrom, CTime::GetCurrentTime());
    m_editPeriod.SetWindowText(u"自定义");
    UpdateData(FALSE);
    // Repaints at once instead of waiting for the next WM_PAINT.
    RedrawWindow();
    *pResult = 0;
}
