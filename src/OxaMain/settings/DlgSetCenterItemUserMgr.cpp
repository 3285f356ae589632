// CDlgSetCenterItemUserMgr: the window — template, set-up, layout and painting.
#include "settings/DlgSetCenterItemUserMgr.h"
#include "framework/DecorativeBar.h"

#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <algorithm>

namespace {

using D = CDlgSetCenterItemUserMgr;

// Lays out, fills in and paints the operators' page. OnInitDialog attaches the controls, sets up
// the grid and lays everything out before it asks LoadUserList for the operators, because the list
// is padded to the number of rows the layout found room for. Later sizes come through OnSize to
// LayoutControls. Both LayoutControls and LoadUserList end in LayoutScrollBar, which compares the
// grid's row count with m_nVisibleRows to decide whether the drawn bar shows. m_rcGrid, set by the
// layout, also tells OnPaint where the rules go.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr int kGridLeft = 6;
constexpr int kGridTop = 60;
constexpr int kBottomMargin = 15;
constexpr int kScrollWidth = 15;
constexpr int kScrollEnd = 18;
constexpr COLORREF kRuleColour = RGB(178, 178, 178);

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate UserMgrTemplate()
{
    platform::DialogTemplate dialog;
    // Without WS_VISIBLE the page is created hidden and has to be shown by its owner.
    // WS_CLIPCHILDREN keeps the page's own painting out of the controls.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 460;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    dialog.items = {
        {D::IDC_ADD_USER, u"BUTTON", u"新增用户", kShown | BS_PUSHBUTTON | WS_TABSTOP, 0, 3, 17, 53, 16},
        {D::IDC_HIDE_STOPPED, u"BUTTON", u"隐藏停用的用户", kShown | BS_OWNERDRAW | WS_TABSTOP, 0, 520, 20, 80, 13},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 4, 40, 592, 400},
        {D::IDC_SCROLL_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 586, 40, 10, 12},
        {D::IDC_SCROLL_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 586, 52, 10, 376},
        {D::IDC_SCROLL_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 586, 428, 10, 12},
    };
    return dialog;
}

// Static initialisation registers the template under the same IDD that the constructor hands to
// CDialog.
const platform::DialogTemplateRegistrar g_userMgrTemplate(CDlgSetCenterItemUserMgr::IDD, UserMgrTemplate());

} // namespace

// The grid reports through two entries: OnGridButton carries out the action of a button cell,
// while OnGridClick just moves the highlight.
BEGIN_MESSAGE_MAP(CDlgSetCenterItemUserMgr, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_BN_CLICKED(CDlgSetCenterItemUserMgr::IDC_ADD_USER, &CDlgSetCenterItemUserMgr::OnAddUser)
ON_BN_CLICKED(CDlgSetCenterItemUserMgr::IDC_HIDE_STOPPED, &CDlgSetCenterItemUserMgr::OnHideStopped)
ON_CONTROL(SSN_BUTTONCLICKED, CDlgSetCenterItemUserMgr::IDC_GRID, &CDlgSetCenterItemUserMgr::OnGridButton)
ON_MESSAGE(SSM_CLICK, &CDlgSetCenterItemUserMgr::OnGridClick)
END_MESSAGE_MAP()

CDlgSetCenterItemUserMgr::CDlgSetCenterItemUserMgr(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgSetCenterItemUserMgr::~CDlgSetCenterItemUserMgr() = default;

void CDlgSetCenterItemUserMgr::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADD_USER, m_btnAdd);
    DDX_Control(pDX, IDC_HIDE_STOPPED, m_chkHideStopped);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
}

// The grid has no wrapper member, so its handle is looked up on each call.
HWND CDlgSetCenterItemUserMgr::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

// The layout is done by hand here because OnSize ignores sizes that arrive before the buttons are
// attached. FALSE tells the dialog manager to leave the focus alone: LoadUserList has already put
// it on the grid.
BOOL CDlgSetCenterItemUserMgr::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitSkins();
    InitGrid();
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
    LoadUserList();
    return FALSE;
}

void CDlgSetCenterItemUserMgr::InitGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    // The page tints the active row itself; the grid's own selection look agrees with it.
    SSSetSelColor(hGrid, kActiveBack, RGB(0, 0, 0));
    SSSetColor(hGrid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(0, 0, 0));
    // Columns count from 0, so the highest index, COL_ID = 7, is what goes in here, not the count
    // of 8.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    const char16_t* const headers[COL_COUNT] = {u"行号", u"用户名称", u"管理", u"", u"", u"", u"", u"ID"};
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // The heading over COL_RENAME covers all five action columns (6 - 2 + 1 = 5), which is why the
    // four headings after it are empty.
    SSAddCellSpan(hGrid, COL_RENAME, 0, COL_DELETE - COL_RENAME + 1, 1);
    // m_cellType is a scratch value: every SSSetType call refills it, so each must be followed by
    // its SSSetCellType before the next one.
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    SSSetCellType(hGrid, COL_NAME, SS_ALL, &m_cellType);
    SSSetTypeStaticText(hGrid, &m_cellType, 76);
    SSSetCellType(hGrid, COL_ROW, SS_ALL, &m_cellType);
}

void CDlgSetCenterItemUserMgr::InitSkins()
{
    const CString strWork = CVantorWTS().GetWorkPath(0);
    SkinDecorativeBar(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown);
    m_chkHideStopped.SetCheckSkin(strWork + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
    m_chkHideStopped.SetCtrlBkColor(RGB(255, 255, 255));
}

// ---- layout ----

void CDlgSetCenterItemUserMgr::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The scroll-down button is the last one DoDataExchange attaches, so once it has a window the
    // other controls have theirs too. A minimised size would give a useless layout.
    if (m_btnScrollDown.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    LayoutControls(cx, cy);
}

void CDlgSetCenterItemUserMgr::LayoutControls(int cx, int cy)
{
    m_btnAdd.MoveWindow(5, 25, 80, 24);
    m_chkHideStopped.MoveWindow(cx - 120, 30, 120, 20);

    const HWND hGrid = Grid();
    // Counts whole rows only. With cy = 600, (600 - 60 - 15 - 26) / 23 gives 21 rows. Below cy =
    // 400 the minimum of 13 takes over and the grid keeps that height, even if it runs past the
    // bottom margin.
    m_nVisibleRows = std::max((cy - kGridTop - kBottomMargin - kHeaderHeight) / kRowHeight, int(kMinRows));
    // Empty rows fill the page; more operators than that make the grid scroll.
    const long nRows = std::max<long>(m_nOperatorRows, m_nVisibleRows);
    // Five operators with room for 21 give 21 rows; 30 operators give 30 and the grid scrolls.
    // Added rows need the row height and a number, so both are set again whenever the count
    // changes.
    if (SSGetMaxRows(hGrid) != nRows) {
        SSSetMaxRows(hGrid, nRows);
        SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
        NumberRows();
    }
    const int width = std::max(cx - kGridLeft - 6, 0);
    // The height is an exact number of rows plus the header, so no row is cut at the bottom edge.
    m_rcGrid = CRect(kGridLeft, kGridTop, kGridLeft + width, kGridTop + kHeaderHeight + m_nVisibleRows * kRowHeight);
    ::MoveWindow(hGrid, m_rcGrid.left, m_rcGrid.top, m_rcGrid.Width(), m_rcGrid.Height(), TRUE);
    const double shares[COL_COUNT] = {0.1, -1, 0.15, 0.12, 0.08, 0.08, 0.08, 0};
    CUtils::SetColumnWidthsByShare(hGrid, width, COL_COUNT, shares);
    LayoutScrollBar();
    Invalidate(FALSE);
}

// The drawn bar stands in for the grid's own while every operator fits.
void CDlgSetCenterItemUserMgr::LayoutScrollBar()
{
    const int left = m_rcGrid.right - kScrollWidth;
    m_btnScrollUp.MoveWindow(left, m_rcGrid.top, kScrollWidth, kScrollEnd);
    m_btnScrollBar.MoveWindow(left, m_rcGrid.top + kScrollEnd, kScrollWidth,
                              std::max(m_rcGrid.Height() - 2 * kScrollEnd, 0));
    m_btnScrollDown.MoveWindow(left, m_rcGrid.bottom - kScrollEnd, kScrollWidth, kScrollEnd);
    // Depends on the grid's row count being final, so callers set that first. Padding brings the
    // count up to m_nVisibleRows, and a larger count means there are operators to scroll to.
    const int nShow = SSGetMaxRows(Grid()) <= m_nVisibleRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* part : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown}) {
        part->ShowWindow(nShow);
        // The parts lie over the grid's right edge, so each one is raised above it in the z-order
        // without being moved, sized or activated.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

BOOL CDlgSetCenterItemUserMgr::PreTranslateMessage(MSG* pMsg)
{
    // Swallows Enter and Escape for the page and its controls, so neither key presses a button or
    // reaches the dialog's default handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- painting ----

BOOL CDlgSetCenterItemUserMgr::OnEraseBkgnd(CDC*)
{
    // OnPaint copies a finished picture to the window; erasing first would flicker.
    return TRUE;
}

void CDlgSetCenterItemUserMgr::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CSkinImage* background = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\SetCenter\\setcenter_bg.jpg");
    if (background->GetWidth() > 0 && background->GetHeight() > 0)
        background->StretchBlt(paint.Memory().GetSafeHdc(), 0, 0, paint.Width(), paint.Height(), 0, 0,
                               background->GetWidth(), background->GetHeight());
    CDC& dc = paint.Memory();
    const int x = m_rcGrid.left - 1;
    const int y = m_rcGrid.top - 1;
    dc.FillSolidRect(CRect(x, y, x + 1, m_rcGrid.bottom), kRuleColour);
    // The top rule stops where the scroll bar begins: the grid ends 6 pixels from the right and
    // the bar is 15 wide, which makes 21.
    dc.FillSolidRect(CRect(x, y, std::max(paint.Width() - 21, x), y + 1), kRuleColour);
}
