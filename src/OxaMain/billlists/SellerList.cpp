// CSellerList: the window — template, controls, set-up, layout, painting, the
// two pickers and the keys.
#include "billlists/SellerList.h"
#include "framework/DecorativeBar.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <algorithm>

namespace {

using D = CSellerList;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
constexpr int kTotalsHeight = 25;
// Kept free below the main grid when rows are counted. The totals grid takes 25 of these 36
// pixels.
constexpr int kBottomMargin = 36;
constexpr int kGridTop = 77;
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;
constexpr int kShareReserve = 17;

// Every control is placed again in OnSize; the template names them and gives their texts.
platform::DialogTemplate SellerListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 307;
    dialog.cy = 192;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // The order of the items is also the tab order. IDC_DATE_LABEL has neither WS_VISIBLE nor a
    // size, but it must stay in the list because DoDataExchange attaches m_lblDate to it.
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"营业员销售统计报告 ", kButton, 0, 7, 1, 70, 12},
        {D::IDC_SALESMAN_LABEL, u"STATIC", u"营业员:", kShown, 0, 10, 2, 25, 12},
        {D::IDC_SALESMAN, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 35, 1, 100, 12},
        {D::IDC_SALESMAN_PICK, u"BUTTON", u"", kButton, 0, 135, 1, 12, 12},
        {D::IDC_PERIOD, u"EDIT", u"本月", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 150, 1, 25, 12},
        {D::IDC_PERIOD_PICK, u"BUTTON", u"", kButton, 0, 175, 1, 12, 12},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP | DTS_RIGHTALIGN, 0, 188, 1, 42, 12},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 231, 2, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP | DTS_RIGHTALIGN, 0, 238, 1, 42, 12},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期：", WS_CHILD, 0, 0, 0, 0, 0},
        {D::IDC_STATISTICS, u"BUTTON", u"统计(&S)", kButton, 0, 280, 1, 27, 12},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 5, 20, 25, 12},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 35, 20, 30, 12},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 65, 20, 20, 12},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 38, 307, 130},
        {D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", kShown, 0, 0, 168, 307, 12},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 300, 160, 7, 8},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 300, 46, 7, 114},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 300, 38, 7, 8},
    };
    return dialog;
}

// A static object, so the template is registered under IDD during start-up, before a page can be
// constructed with that id.
const platform::DialogTemplateRegistrar g_sellerListTemplate(CSellerList::IDD, SellerListTemplate());

// Without a main window no right is granted, so Layout then hides export, print and preview.
bool Allowed(const char16_t* right)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(right);
}

} // namespace

// WM_GRID_SELECT and WM_GRID_ACTIVATE carry a grid's control id in wParam, which lets one handler
// serve both the main grid and the totals grid.
BEGIN_MESSAGE_MAP(CSellerList, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CSellerList::IDC_STATISTICS, &CSellerList::OnStatistics)
ON_BN_CLICKED(CSellerList::IDC_PERIOD_PICK, &CSellerList::OnPeriodDropDown)
ON_BN_CLICKED(CSellerList::IDC_SALESMAN_PICK, &CSellerList::OnSalesmanDropDown)
ON_EN_CHANGE(CSellerList::IDC_SALESMAN, &CSellerList::OnSalesmanChange)
ON_EN_KILLFOCUS(CSellerList::IDC_SALESMAN, &CSellerList::OnSalesmanKillFocus)
ON_BN_CLICKED(CSellerList::IDC_PRINT, &CSellerList::OnPrint)
ON_BN_CLICKED(CSellerList::IDC_PREVIEW, &CSellerList::OnPreview)
ON_BN_CLICKED(CSellerList::IDC_EXPORT, &CSellerList::OnExport)
ON_CONTROL(SSN_BUTTONCLICKED, CSellerList::IDC_GRID, &CSellerList::OnGridButton)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CSellerList::OnSalesmanPicked)
ON_MESSAGE(CSellerList::WM_GRID_SELECT, &CSellerList::OnGridSelect)
ON_MESSAGE(CSellerList::WM_GRID_ACTIVATE, &CSellerList::OnGridActivate)
END_MESSAGE_MAP()

CSellerList::CSellerList(CWnd* pParent) : CDialog(IDD, pParent) {}

// Covers a page whose window was never destroyed through OnDestroy. After OnDestroy both pointers
// are null and these deletes do nothing.
CSellerList::~CSellerList()
{
    delete m_pCompSelect;
    delete m_pDateList;
}

// The first run, from CDialog::OnInitDialog, attaches the control members; later runs only move
// the two dates between pickers and members. The salesperson and period texts are not exchanged
// here and are read straight from their edits.
void CSellerList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_SALESMAN_LABEL, m_lblSalesman);
    DDX_Control(pDX, IDC_SALESMAN, m_editSalesman);
    DDX_Control(pDX, IDC_SALESMAN_PICK, m_btnSalesmanPick);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_PICK, m_btnPeriodPick);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_STATISTICS, m_btnStatistics);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_tmFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_tmTo);
}

// Looked up on each call instead of being held in a member. The result is null while the control
// does not exist, which OnSize relies on.
HWND CSellerList::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

HWND CSellerList::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

// Works from m_tmFrom, not from the picker itself. A changed date gets here only after an
// UpdateData(TRUE), which LoadReport, OnPeriodDropDown, OnSalesmanDropDown and OnSalesmanChange
// perform.
CString CSellerList::FromText()
{
    return m_sysBll.CTime2CString(m_tmFrom);
}

CString CSellerList::ToText()
{
    return m_sysBll.CTime2CString(m_tmTo);
}

// Gives an empty text while the edit is not attached yet, the same as for an edit left blank.
CString CSellerList::SalesmanText() const
{
    CString strText;
    if (m_editSalesman.GetSafeHwnd() != nullptr)
        m_editSalesman.GetWindowText(strText);
    return strText;
}

BOOL CSellerList::OnInitDialog()
{
    // This month: from its first day to now.
    m_tmFrom = m_sysBll.CString2CTime(m_sysBll.GetTimeNowShort().Left(8) + u"01");
    m_tmTo = CTime::GetCurrentTime();
    // The base call runs DoDataExchange, which writes both dates to the pickers and attaches the
    // controls. The dates must therefore be set before it, and whatever touches a control member
    // must come after it.
    CDialog::OnInitDialog();
    InitSkins();
    // Has to precede LoadReport, which clears and fills the rows and cell types laid down here.
    SetupGrids();
    m_editPeriod.SetWindowText(u"本月");

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetDirection(16);

    UpdateData(FALSE);
    // The salesperson edit is still empty and nothing has been picked, so this first load runs
    // with operator id 0 and sends no operator query.
    LoadReport();
    return TRUE;
}

void CSellerList::InitSkins()
{
    // Kept for OnPaint; the page itself does not free this handle.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    const CString strWork = m_wts.GetWorkPath(0);
    for (CSkinBtn* pDrop : {&m_btnPeriodPick, &m_btnSalesmanPick}) {
        pDrop->SetWindowText(u"");
        pDrop->SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                        strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    }
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    // Without a main window there is no shared font to take, and the four controls keep the one
    // they have.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_dtTo),
                           static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_editSalesman)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
}

// ---- layout ----

void CSellerList::OnSize(UINT nType, int cx, int cy)
{
    // WM_SIZE can arrive during creation, before DoDataExchange has attached the controls;
    // m_btnPreview stands in for all of them in this test. A minimised page is skipped too, since
    // its size would reduce the row count to the minimum.
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_btnPreview.GetSafeHwnd() == nullptr || Grid() == nullptr)
        return;
    Layout(cx, cy);
}

void CSellerList::Layout(int cx, int cy)
{
    // Both grids stay hidden until their rows, positions and column widths are set, so the steps
    // in between are not drawn.
    const HWND hGrid = Grid();
    const HWND hTotal = TotalGrid();
    ::ShowWindow(hGrid, SW_HIDE);
    ::ShowWindow(hTotal, SW_HIDE);

    const int w = cx;
    // The title keeps its place at the left and the other controls are measured from the right
    // edge. The leftmost of these starts at w - 624, which clears the title's right edge of 155
    // from w = 779 upwards.
    const struct {
        CWnd* wnd;
        int left, right;
    } bar[] = {{&m_btnTitle, 15, 155},
               {&m_btnStatistics, w - 70, w - 10},
               {&m_dtTo, w - 165, w - 80},
               {&m_lblTo, w - 178, w - 166},
               {&m_dtFrom, w - 264, w - 179},
               {&m_btnPeriodPick, w - 289, w - 264},
               {&m_editPeriod, w - 339, w - 289},
               {&m_btnSalesmanPick, w - 374, w - 349},
               {&m_editSalesman, w - 574, w - 374},
               {&m_lblSalesman, w - 624, w - 574}};
    for (const auto& item : bar)
        item.wnd->MoveWindow(CRect(item.left, 3, item.right, 27), TRUE);
    m_btnExport.MoveWindow(CRect(10, 42, 60, 67), TRUE);
    m_btnPrint.MoveWindow(CRect(70, 42, 130, 67), TRUE);
    m_btnPreview.MoveWindow(CRect(130, 42, 170, 67), TRUE);
    // Right 3001 governs print and preview together, 3002 the export. This decides only whether
    // the buttons are visible; LoadReport separately enables or disables them by whether there are
    // lines.
    const bool bPrint = Allowed(u"3001");
    m_btnExport.ShowWindow(Allowed(u"3002") ? SW_SHOW : SW_HIDE);
    m_btnPrint.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_btnPreview.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);

    m_nGridTop = kGridTop;
    // Counts the whole rows that fit, but at least m_nMinRows. For cy = 600 that is (600 - 36 - 77
    // - 26) / 22 = 461 / 22 = 20 rows; for cy = 250 it is 111 / 22 = 5, raised to 7.
    m_nVisibleRows = std::max((cy - kBottomMargin - m_nGridTop - kHeaderHeight) / kRowHeight, m_nMinRows);
    // One more row is squeezed in when the grid holds more than fit. With 20 fitting, a grid of 21
    // rows then shows completely, while one of 22 rows still has to scroll. The count includes
    // blank filler rows.
    const long nRows = SSGetMaxRows(hGrid);
    if (nRows > m_nVisibleRows && m_nVisibleRows > m_nMinRows)
        ++m_nVisibleRows;
    // Rows are only added here, never taken away, so a smaller window cannot cut off report lines.
    // The added filler rows need their height and number as well.
    if (m_nVisibleRows >= nRows) {
        SSSetMaxRows(hGrid, m_nVisibleRows);
        for (long row = 1; row <= m_nVisibleRows; ++row)
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
        NumberRows();
    }
    // With 21 rows this gives 77 + 21 * 22 + 26 = 565, and the totals grid follows directly from
    // 565 to 590.
    const int nGridBottom = m_nGridTop + m_nVisibleRows * kRowHeight + kHeaderHeight;
    ::MoveWindow(hGrid, 0, m_nGridTop, w, nGridBottom - m_nGridTop, TRUE);
    ::MoveWindow(hTotal, 0, nGridBottom, w, kTotalsHeight, TRUE);
    // LayoutBar reads this width, so it must be set before that call.
    m_nGridWidth = w;
    // Both grids get the same shares and reserve, which keeps each total under its column.
    // COL_NAME has -1 in place of a share; the others add up to 0.73.
    const double shares[COL_COUNT] = {0.05, -1, 0.2, 0.2, 0.2, 0.08};
    CUtils::SetColumnWidthsByShareEx(hGrid, m_nGridWidth, COL_COUNT, shares, kShareReserve);
    CUtils::SetColumnWidthsByShareEx(hTotal, m_nGridWidth, COL_COUNT, shares, kShareReserve);
    LayoutBar();
    ::ShowWindow(hGrid, SW_SHOW);
    ::ShowWindow(hTotal, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
    ::InvalidateRect(hTotal, nullptr, TRUE);
    Invalidate(FALSE);
}

// The drawn bar at the main grid's right edge stands in for its own while every row fits.
void CSellerList::LayoutBar()
{
    // The bar is placed from the grid's actual rectangle, so the grid must have been moved
    // already. For 7 rows the grid is 180 pixels high, which leaves 180 - 2 * 18 = 144 for the
    // middle part.
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    ScreenToClient(&grid);
    const int left = m_nGridWidth - kBarWidth;
    m_btnBarUp.MoveWindow(CRect(left, grid.top, m_nGridWidth, grid.top + kBarEnd), TRUE);
    m_btnBar.MoveWindow(CRect(left, grid.top + kBarEnd, m_nGridWidth, grid.bottom - kBarEnd), TRUE);
    m_btnBarDown.MoveWindow(CRect(left, grid.bottom - kBarEnd, m_nGridWidth, grid.bottom), TRUE);
    // LoadReport calls this again after changing the row count, since that can switch the drawn
    // bar on or off without any resize.
    const int nShow = SSGetMaxRows(Grid()) <= m_nVisibleRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* part : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        part->ShowWindow(nShow);
        // The parts lie over the grid, a sibling window, and would be covered by it if they were
        // not raised.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// ---- painting ----

BOOL CSellerList::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, because OnPaint draws the page and a separate erase would
    // flicker.
    return TRUE;
}

void CSellerList::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, m_nGridTop);
}

void CSellerList::OnDestroy()
{
    // The popups go while the page window still exists. Clearing the pointers afterwards keeps the
    // destructor from deleting them twice.
    for (CWnd* pPopup : {static_cast<CWnd*>(m_pCompSelect), static_cast<CWnd*>(m_pDateList)}) {
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
    }
    delete m_pCompSelect;
    m_pCompSelect = nullptr;
    delete m_pDateList;
    m_pDateList = nullptr;
    CDialog::OnDestroy();
}

// ---- the period and the salesperson pickers ----

// The new period takes effect with the next "统计(&S)": the page ignores the popup's notice.
void CSellerList::OnPeriodDropDown()
{
    UpdateData(TRUE);
    if (!CDateListDlg::MakeOnce(m_pDateList, this))
        return;
    m_pDateList->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg, 0);
}

// Shared by the drop-down button, which passes an empty text, and by typing, which passes the
// edit's text. The choice comes back later through OnSalesmanPicked.
void CSellerList::ShowSalesmanPicker(const CString& strText)
{
    if (!CCompSelectDlg::MakeOnce(m_pCompSelect, this))
        return;
    m_pCompSelect->ShowForPartner(strText, 6, m_editSalesman.GetSafeHwnd(), g_pMainDlg, 0, 1, 1);
}

void CSellerList::OnSalesmanDropDown()
{
    UpdateData(TRUE);
    ShowSalesmanPicker(CString());
    // The edit needs the focus after the popup is shown, because OnSalesmanKillFocus closes the
    // popup when the edit loses it.
    m_editSalesman.SetFocus();
}

void CSellerList::OnSalesmanChange()
{
    if (m_editSalesman.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    // A picked id belongs to the text it came with. ResolveSalesperson prefers the id to the name,
    // so a stale one would report on the earlier person. An id therefore survives only if it
    // arrives after the last text change.
    m_strPickedId.Empty();
    // Only what the operator types asks for operators; a text set by the program opens nothing.
    if (::GetFocus() == m_editSalesman.GetSafeHwnd())
        ShowSalesmanPicker(SalesmanText());
}

void CSellerList::OnSalesmanKillFocus()
{
    if (m_pCompSelect == nullptr || m_pCompSelect->GetSafeHwnd() == nullptr || !m_pCompSelect->IsWindowVisible())
        return;
    // The popup must outlive a click into itself, or the choice would be lost. It stays while it
    // is active, holds the focus in a child, or the edit has the focus; otherwise it is deleted
    // and ShowSalesmanPicker makes a new one next time.
    const HWND hPopup = m_pCompSelect->GetSafeHwnd();
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == hPopup || hFocus == m_editSalesman.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(hPopup, hFocus)))
        return;
    m_pCompSelect->DestroyWindow();
    delete m_pCompSelect;
    m_pCompSelect = nullptr;
}

LRESULT CSellerList::OnSalesmanPicked(WPARAM, LPARAM lParam)
{
    // The text is copied at once, so the sender's buffer is not needed after the message. A null
    // pointer leaves no id, and the name decides again.
    const auto* pId = reinterpret_cast<const char16_t*>(lParam);
    m_strPickedId = pId != nullptr ? CString(pId) : CString();
    return 1;
}

void CSellerList::OnStatistics()
{
    LoadReport();
    SSSetActiveCell(Grid(), 0, 1);
}

// ---- keys ----

BOOL CSellerList::PreTranslateMessage(MSG* pMsg)
{
    // CDialog would turn these keys into IDOK and IDCANCEL, whose default handling ends the
    // dialog; the page is a child that must stay open.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
