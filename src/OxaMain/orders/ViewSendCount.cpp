// CViewSendCount: the execution view of one sale order — its template, the grid
// of the sales bills made from the order, placing under the list's row, keys,
// opening a bill, hiding on focus loss, layout and painting.
#include "orders/ViewSendCount.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using V = CViewSendCount;

// OpenSelectedBill sends this to the sales bill page with the bill's id as LPARAM. The page has to
// handle the same number.
constexpr UINT kBillPageMessage = 2326;
constexpr int kHeaderHeight = 26;
// Also the distance PlaceFor moves down from the top of the list's row, so it takes the list's
// rows to be as high as the ones here.
constexpr int kRowHeight = 22;
constexpr int kShareWidth = 550;
constexpr int kShareReserve = 16;
constexpr COLORREF kFill = 0xFAFAFA;
constexpr COLORREF kRule = 0xB2B2B2;
constexpr COLORREF kKey = 0xFF00FF;
const char16_t* const kSalesBillTitle = u"销售单";

// Placed and sized by OnSize; the template only names the controls.
platform::DialogTemplate ViewTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 370;
    dialog.cy = 118;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.caption = u"订单执行情况";
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW;
    dialog.items = {
        {V::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 1, 1, 360, 90},
        {V::IDC_TITLE, u"BUTTON", u"", kButton, 0, 3, 100, 130, 14},
        {V::IDC_CLOSE, u"BUTTON", u"关闭", kButton | WS_TABSTOP, 0, 300, 100, 50, 14},
        {V::IDC_SCROLL_UP, u"BUTTON", u"", kButton, 0, 360, 1, 10, 12},
        {V::IDC_SCROLL_BAR, u"BUTTON", u"", kButton, 0, 360, 13, 10, 60},
        {V::IDC_SCROLL_DOWN, u"BUTTON", u"", kButton, 0, 360, 73, 10, 12},
    };
    return dialog;
}

// Registered during static initialisation, before a view can be created from IDD.
const platform::DialogTemplateRegistrar g_viewTemplate(CViewSendCount::IDD, ViewTemplate());

int PriceDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

const Json::Value& RowCell(const Json::Value& row, int index)
{
    // Static because a reference to it is returned. It stands in for a field the reply does not
    // name and for a row shorter than the field list, so one odd row does not break the load.
    static const Json::Value none;
    if (index < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(index) >= row.size())
        return none;
    return row[static_cast<Json::ArrayIndex>(index)];
}

} // namespace

BEGIN_MESSAGE_MAP(CViewSendCount, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_BN_CLICKED(CViewSendCount::IDC_CLOSE, &CViewSendCount::OnCloseButton)
ON_MESSAGE(CViewSendCount::WM_GRID_ACTIVATE, &CViewSendCount::OnGridActivate)
ON_MESSAGE(CViewSendCount::WM_GRID_SELECT, &CViewSendCount::OnGridSelect)
END_MESSAGE_MAP()

CViewSendCount::CViewSendCount(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The main window's popup list holds a plain pointer to this view, which the destructor has to
    // take out again.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->m_arrPopups.Add(this);
}

CViewSendCount::~CViewSendCount()
{
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
    if (g_pMainDlg == nullptr)
        return;
    CPtrArray& popups = g_pMainDlg->m_arrPopups;
    // Runs backwards because RemoveAt shifts the later entries down. It goes on after a hit, so a
    // view listed twice leaves no dangling pointer.
    for (int i = static_cast<int>(popups.GetSize()) - 1; i >= 0; --i)
        if (popups.GetAt(i) == this)
            popups.RemoveAt(i);
}

void CViewSendCount::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
}

HWND CViewSendCount::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CViewSendCount::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"订单执行情况");
    InitGrid();

    CVantorWTS wts;
    const CString strWork = wts.GetWorkPath(0);
    SkinBarPictures(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown, strWork);
    m_btnScrollUp.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnScrollBar.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetAlignLeft(TRUE);
    m_btnTitle.SetColor(0x3C3C3C, 0x3C3C3C);

    // Frees a bitmap left from an earlier creation of the window, which would otherwise leak when
    // the handle is overwritten.
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
    m_hBackground = wts.LoadImageFile(strWork + u"\\skin2\\standard\\windowbk.bmp");
    return TRUE;
}

void CViewSendCount::InitGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    // Column 0 holds the row headers and is not counted, hence one less than COL_COUNT.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    SSSetMaxRows(hGrid, kStartRows);
    const char16_t* const headers[COL_COUNT] = {u"行号",     u"单据日期", u"单据编号", u"发货金额",
                                                u"收款金额", u"说明",     u"ID"};
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // Written once. LoadExecution clears from kFirstBillRow on and rewrites just the two sums, so
    // the caption lasts as long as the totals row lies above the bill rows.
    SSSetData(hGrid, COL_DATE, kTotalsRow, u"合计");
    // The ID column has a share of 0 but must still be filled, since OpenSelectedBill reads the
    // bill's id from it.
    const double shares[COL_COUNT] = {0, 0.15, 0.25, 0.15, 0.15, -1, 0};
    CUtils::SetColumnWidthsByShareEx(hGrid, kShareWidth, COL_COUNT, shares, kShareReserve);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetUserResizeCols(hGrid, SS_RESIZE_OFF);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SetUpRows(1, kStartRows);
}

// Row heights and cell types of rows nFirst to nLast (rows a longer list added).
void CViewSendCount::SetUpRows(long nFirst, long nLast)
{
    if (nLast < nFirst)
        return;
    const HWND hGrid = Grid();
    for (long row = nFirst; row <= nLast; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_ELLIPSIS);
    for (long col : {static_cast<long>(COL_DATE), static_cast<long>(COL_CODE), static_cast<long>(COL_REMARK),
                     static_cast<long>(COL_ID)})
        SSSetCellTypeRange(hGrid, col, nFirst, col, nLast, &type);
    // The same type structure is filled a second time, so the text type has to be applied to its
    // columns before this call.
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, PriceDecimals(),
                        -999999999999.0, 999999999999.0, u'.', u',', FALSE, TRUE);
    // One range covers both amounts, which requires COL_DELIVERED and COL_RECEIVED to stay next to
    // each other.
    SSSetCellTypeRange(hGrid, COL_DELIVERED, nFirst, COL_RECEIVED, nLast, &type);
}

// ---- loading and placing ----

void CViewSendCount::ShowForOrder(HWND hCallerGrid)
{
    // Loading comes before the window is shown, so the view does not appear with the previous
    // order's bills. The hide timer already runs when this returns, but its first tick waits for
    // the message loop, by which time the focus has been set.
    LoadExecution();
    CPoint corner(0, 0);
    if (hCallerGrid != nullptr && ::IsWindow(hCallerGrid)) {
        long nCol = 0;
        long nRow = 0;
        SSGetActiveCell(hCallerGrid, &nCol, &nRow);
        SSSetActiveCell(hCallerGrid, nCol, nRow);
        CRect grid;
        ::GetWindowRect(hCallerGrid, &grid);
        ::InvalidateRect(hCallerGrid, nullptr, TRUE);
        CRect cell(0, 0, 0, 0);
        SSGetCellRect(hCallerGrid, 1, nRow, &cell);
        corner = PlaceFor(grid, cell);
    }
    SetWindowPos(nullptr, corner.x, corner.y, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    // The view hides once the focus is outside it, so it starts with the focus.
    ::SetFocus(Grid());
}

CPoint CViewSendCount::PlaceFor(const CRect& grid, const CRect& cell)
{
    if (cell.left > grid.left && cell.top == 0)
        return CPoint(grid.left + 40, grid.top + 48);
    if (cell.left > grid.left && cell.top > grid.top)
        return CPoint(grid.left + 40, grid.bottom);
    // The usual place is just below the row, with the cell's position added to the grid's screen
    // position. A grid at (200, 150) and a cell at (30, 88) give (230, 260), which is 150 + 88 +
    // 22 down.
    return CPoint(grid.left + cell.left, grid.top + cell.top + kRowHeight);
}

void CViewSendCount::LoadExecution()
{
    // Reads the order named by m_nOrderId and titles the view with m_strOrderCode, so both have to
    // be set before the call. The view is reused from order to order, which is why rows and sums
    // are reset on each load.
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const HWND hGrid = Grid();
    SSClearDataRange(hGrid, 0, kFirstBillRow, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));

    CMVGetJsonData client;
    Json::Value reply;
    // The early return has to put the cursor back itself, or the wait cursor would stay.
    if (!client.ReadSaleOrderToExecute(m_nOrderId, reply)) {
        ::SetCursor(hOld);
        return;
    }

    const int nDecimals = PriceDecimals();
    m_dDeliveredSum = 0;
    m_dReceivedSum = 0;
    // Each row is an array without keys. The positions come from the reply's own field names, so a
    // changed field order on the server does no harm.
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const Json::Value& rows = JsonMember(reply, "rows");
    if (!reply.isNull() && rows.isArray()) {
        const int nDate = CMVGetJsonData::GetFieldIndex(strFields, u"opt_on");
        const int nCode = CMVGetJsonData::GetFieldIndex(strFields, u"code");
        const int nDelivered = CMVGetJsonData::GetFieldIndex(strFields, u"disc_amt");
        const int nReceived = CMVGetJsonData::GetFieldIndex(strFields, u"pay_amt");
        const int nRemark = CMVGetJsonData::GetFieldIndex(strFields, u"remark");
        const int nId = CMVGetJsonData::GetFieldIndex(strFields, u"id");
        long r = kFirstBillRow;
        for (const Json::Value& row : rows) {
            const double dDelivered = JsonReal(RowCell(row, nDelivered));
            const double dReceived = JsonReal(RowCell(row, nReceived));
            CString strId;
            strId.Format(u"%d", JsonInt(RowCell(row, nId)));
            const long nHad = SSGetMaxRows(hGrid);
            // The grid grows a row at a time and does not shrink here. Heights and cell types are
            // set for the new rows alone, as the earlier ones keep theirs.
            if (nHad < r) {
                SSSetMaxRows(hGrid, r);
                SetUpRows(nHad + 1, r);
            }
            SSSetData(hGrid, COL_DATE, r, JsonText(RowCell(row, nDate)));
            SSSetData(hGrid, COL_CODE, r, JsonText(RowCell(row, nCode)));
            SSSetData(hGrid, COL_DELIVERED, r, CUtils::FormatNumber(dDelivered, nDecimals));
            SSSetData(hGrid, COL_RECEIVED, r, CUtils::FormatNumber(dReceived, nDecimals));
            SSSetData(hGrid, COL_REMARK, r, JsonText(RowCell(row, nRemark)));
            SSSetData(hGrid, COL_ID, r, strId);
            m_dDeliveredSum += dDelivered;
            m_dReceivedSum += dReceived;
            ++r;
        }
    }
    // The sums are formatted from the unrounded amounts, so they can differ in the last decimal
    // from the sum of the figures shown.
    SSSetData(hGrid, COL_DELIVERED, kTotalsRow, CUtils::FormatNumber(m_dDeliveredSum, nDecimals));
    SSSetData(hGrid, COL_RECEIVED, kTotalsRow, CUtils::FormatNumber(m_dReceivedSum, nDecimals));

    SSSetActiveCell(hGrid, COL_DATE, kFirstBillRow);
    HighlightActiveRow();
    if (!m_strOrderCode.IsEmpty())
        m_btnTitle.SetWindowText(u"订单" + m_strOrderCode + u"的执行情况");
    // The skin's bar stands in for the grid's scroll bar while every row fits.
    const int nShow = SSGetMaxRows(hGrid) <= kStartRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* pButton : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        pButton->ShowWindow(nShow);
    // Setting a timer with an id already in use on the window replaces it, so repeated loads do
    // not pile up timers.
    SetTimer(kHideTimer, kHideTimerMs, nullptr);
    ::SetCursor(hOld);
}

void CViewSendCount::HighlightActiveRow()
{
    const long nRow =
        pagesteps::HighlightActiveRow(Grid(), m_crHighlightBack, m_crHighlightText, m_crNormalBack, m_crNormalText);
    // The last highlighted row is kept when the grid reports no valid row.
    if (nRow > 0)
        m_nHighlightRow = nRow;
}

// ---- opening a bill ----

int CViewSendCount::OpenSelectedBill()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
    // Taken by row from the ID column, so it does not matter which column was clicked.
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    // The totals row ends quietly, while a blank bill row gets the message below.
    if (nRow == kTotalsRow)
        return 0;
    if (strId.IsEmpty()) {
        ShowMessageBox(CMainHost::kProductName, u"请选择单据！", 96, 0);
        return 0;
    }
    if (g_pMainDlg == nullptr)
        return 0;
    // The dispatcher checks the right; a refusal leaves no page of the title.
    g_pMainDlg->OpenPageByTitle(kSalesBillTitle);
    CWnd* pPage = g_pMainDlg->FindPage(kSalesBillTitle);
    int nOpened = 0;
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        // SendMessage returns after the page has handled the bill, so the tab comes forward with
        // the bill already passed to it.
        pPage->SendMessage(kBillPageMessage, 2, static_cast<LPARAM>(_wtoi(strId.GetString())));
        g_pMainDlg->OpenPageByTitle(kSalesBillTitle); // brings the tab forward
        nOpened = 1;
    }
    // The view hides even when no page was opened; the return value is what tells the two cases
    // apart.
    HideView();
    return nOpened;
}

LRESULT CViewSendCount::OnGridActivate(WPARAM, LPARAM)
{
    OpenSelectedBill();
    return 0;
}

LRESULT CViewSendCount::OnGridSelect(WPARAM, LPARAM)
{
    HighlightActiveRow();
    return 0;
}

// ---- keys ----

bool CViewSendCount::GridFocused(HWND hTarget) const
{
    const HWND hGrid = Grid();
    // The key's target counts besides the focus, because the grid may have a child window of its
    // own that receives the keys.
    return pagesteps::FocusInGrid(hGrid) || (hGrid != nullptr && (hTarget == hGrid || ::IsChild(hGrid, hTarget)));
}

void CViewSendCount::MoveActiveRow(bool bDown)
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const long nLast = SSGetMaxRows(hGrid);
    // Wraps at both ends: with 8 rows, Down on 8 goes to 1 and Up on 1 goes to 8. The last row is
    // the grid's row count, so blank rows are stepped through too.
    if (bDown)
        nRow = nRow >= nLast ? 1 : nRow + 1;
    else
        nRow = nRow <= 1 ? nLast : nRow - 1;
    SSSetActiveCell(hGrid, nCol, nRow);
    HighlightActiveRow();
}

BOOL CViewSendCount::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        switch (pMsg->wParam) {
        // Swallowed here, so Esc neither hides the view nor reaches the dialog.
        case VK_ESCAPE:
            return TRUE;
        case VK_RETURN:
            // The key still goes on to the base class after the bill is opened, which can do no
            // more than call the empty OnOK.
            if (GridFocused(pMsg->hwnd))
                OpenSelectedBill();
            break;
        case VK_DOWN:
        case VK_UP:
            if (GridFocused(pMsg->hwnd)) {
                MoveActiveRow(pMsg->wParam == VK_DOWN);
                // Consumed, or the grid would handle the same arrow key and move a second time.
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The view is only ever hidden: Enter and Esc reaching the dialog end nothing.
void CViewSendCount::OnOK() {}

void CViewSendCount::OnCancel() {}

// ---- hiding ----

void CViewSendCount::HideView()
{
    // A hidden view needs no focus check; the next successful load starts the timer again.
    KillTimer(kHideTimer);
    ShowWindow(SW_HIDE);
}

bool CViewSendCount::FocusInView() const
{
    // GetFocus gives null when the focus lies in another thread's window, so switching to another
    // program hides the view as well.
    const HWND hFocus = ::GetFocus();
    return pagesteps::FocusInGrid(Grid()) ||
           (hFocus != nullptr && (hFocus == m_btnClose.GetSafeHwnd() || hFocus == m_btnTitle.GetSafeHwnd()));
}

void CViewSendCount::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHideTimer && !FocusInView())
        HideView();
    CDialog::OnTimer(nIDEvent);
}

void CViewSendCount::OnCloseButton()
{
    HideView();
}

void CViewSendCount::OnClose()
{
    // Does not call the base class, which would destroy the window; hidden, it can be shown again
    // for the next order.
    HideView();
}

// ---- layout and painting ----

void CViewSendCount::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive during creation, before the controls are attached. DoDataExchange
    // attaches m_btnScrollDown last, so a handle there means that the other buttons have theirs.
    if (nType == SIZE_MINIMIZED || m_btnScrollDown.GetSafeHwnd() == nullptr)
        return;
    const int L = 0, T = 0, R = cx, B = cy;
    ::MoveWindow(Grid(), L + 2, T + 2, R - 4 - (L + 2), B - 35 - (T + 2), TRUE);
    // The three pictures form one strip whose right edge meets the grid's at R - 4. With B at 300
    // they span 2 to 20, 20 to 245 and 245 to 263, inside the grid's end at 265.
    m_btnScrollUp.MoveWindow(R - 19, T + 2, 15, 18);
    m_btnScrollBar.MoveWindow(R - 19, T + 20, 15, B - 55 - (T + 20));
    m_btnScrollDown.MoveWindow(R - 19, B - 55, 15, 18);
    m_btnTitle.MoveWindow(L + 5, B - 33, 200, 25);
    m_btnClose.MoveWindow(R - 90, B - 33, 80, 25);
}

BOOL CViewSendCount::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because OnPaint fills the whole area from memory and a
    // separate erase would flicker.
    return TRUE;
}

void CViewSendCount::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& mem = paint.Memory();
    const int w = paint.Width();
    const int h = paint.Height();
    // Filled first so that the view has a plain background when the bitmap could not be loaded.
    mem.FillSolidRect(0, 0, w, h, kFill);
    CVantorWTS wts;
    if (m_hBackground != nullptr)
        wts.Draw9grid(m_hBackground, mem.GetSafeHdc(), CRect(0, 0, w, h), CRect(25, 40, 10, 50), 0);
    // Takes the memory picture and the key colour, so the background has to be drawn into it
    // before this call.
    wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    CPen pen(PS_SOLID, 1, kRule);
    CPen* pOld = mem.SelectObject(&pen);
    // These lines have fixed coordinates and do not follow the window as OnSize's controls do. A
    // change of kWidth or kHeight needs them adjusted by hand.
    mem.MoveTo(4, 39);
    mem.LineTo(539, 39);
    mem.MoveTo(4, 39);
    mem.LineTo(4, 264);
    // The old pen goes back before the local one is destroyed, since a pen still selected into a
    // device context cannot be deleted.
    mem.SelectObject(pOld);
    paint.Show();
}
