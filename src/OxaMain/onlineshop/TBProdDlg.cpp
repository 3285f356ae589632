// CTBProdDlg: the page, its grid, the list from the mirror, the row highlight, the
// keys and the worker states of message 2339.
#include "onlineshop/TBProdDlg.h"

#include "client/LocalService.h"

#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

namespace {

using D = CTBProdDlg;

// Positions here are dialog units and only matter until the first OnSize, which lays the controls
// out again in pixels. The cancel and sync-settings buttons get width 0 and no WS_VISIBLE, so they
// exist for DDX_Control without being seen.
platform::DialogTemplate ProdTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT | DS_CONTROL;
    dialog.cx = 343;
    dialog.cy = 189;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_READ, u"BUTTON", u"读取淘宝网宝贝资料", kButton, 0, 7, 6, 87, 18},
        {D::IDC_CANCEL_READ, u"BUTTON", u"取消读取", BS_OWNERDRAW | WS_TABSTOP, 0, 163, 12, 0, 12},
        {D::IDC_ALL_ITEMS, u"BUTTON", u"所有宝贝", kButton, 0, 97, 12, 66, 12},
        {D::IDC_FILTER, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 40, 6, 106, 18},
        {D::IDC_QUERY, u"BUTTON", u"查 询", kButton, 0, 150, 6, 26, 18},
        {D::IDC_COPY, u"BUTTON", u"批量复制宝贝名称", kButton, 0, 180, 6, 66, 18},
        {D::IDC_SAVE, u"BUTTON", u"保存到门市版货品资料", kButton, 0, 250, 6, 86, 18},
        {D::IDC_SYNC_SETTINGS, u"BUTTON", u"同步设置", BS_OWNERDRAW, 0, 337, 6, 0, 18},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 7, 31, 329, 150},
    };
    return dialog;
}

// Registered during static initialisation, before a page can be built, because the constructor
// hands CDialog only the number IDD and the template has to be found by it.
const platform::DialogTemplateRegistrar g_prodTemplate(CTBProdDlg::IDD, ProdTemplate());

constexpr COLORREF kHighlightBack = RGB(225, 235, 255);
constexpr COLORREF kNormalBack = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(190, 190, 190);

// One entry per grid column, from the row header at index 0 to COL_VALUE at 11, which is why
// OnSize passes kColumns + 1. Item id, online state, product id, SKU id and value have share 0. A
// new Column value needs a matching entry here and in kSecondHeaders, at the same index.
const double kShares[] = {0.03, 0, 0, 0.1, -1, 0.08, 0.25, 0.05, 0.1, 0, 0, 0};
const char16_t* const kSecondHeaders[] = {u"行号", u"num_iid", u"商品状态", u"商家编码", u"宝贝名称", u"货品代码",
                                          u"品名规格", u"", u"同步状态", u"货品ID", u"关联ID", u"Value"};

} // namespace

// The read, copy and save buttons have no entry here because OnCommand catches their clicks first.
// The grid reports through registered SSM messages, and the shop events and worker states share
// WM_SHOP_EVENT.
BEGIN_MESSAGE_MAP(CTBProdDlg, CDialog)
    ON_BN_CLICKED(CTBProdDlg::IDC_QUERY, &CTBProdDlg::OnQuery)
    ON_BN_CLICKED(CTBProdDlg::IDC_ALL_ITEMS, &CTBProdDlg::OnAllItems)
    ON_BN_CLICKED(CTBProdDlg::IDC_CANCEL_READ, &CTBProdDlg::OnCancelRead)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(CTBMenuWnd::WM_SHOP_EVENT, &CTBProdDlg::OnShopEvent)
    ON_MESSAGE(shoppage::WM_PAGE_STEP, &CTBProdDlg::OnPageStep)
    ON_MESSAGE(SSM_DBLCLK, &CTBProdDlg::OnGridDblClick)
    ON_MESSAGE(SSM_CLICK, &CTBProdDlg::OnGridClick)
    ON_MESSAGE(SSM_KEYUP, &CTBProdDlg::OnGridKeyUp)
    ON_MESSAGE(SSM_LEAVECELL, &CTBProdDlg::OnGridLeaveCell)
    ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CTBProdDlg::OnProductsPicked)
END_MESSAGE_MAP()

CTBProdDlg::CTBProdDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy has already destroyed the picker's window by now; this frees the C++ object that
// MakeOnce put into m_pPicker. Deleting null is harmless when the picker was never opened.
CTBProdDlg::~CTBProdDlg()
{
    delete m_pPicker;
}

void CTBProdDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_READ, m_btnRead);
    DDX_Control(pDX, IDC_CANCEL_READ, m_btnCancel);
    DDX_Control(pDX, IDC_ALL_ITEMS, m_chkAll);
    DDX_Control(pDX, IDC_FILTER, m_editFilter);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_COPY, m_btnCopy);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_SYNC_SETTINGS, m_btnSyncSettings);
}

// Builds the request path for one page: page 2 with size 50 gives page_no=2&page_size=50. Both
// date parameters stay in the path even when the default empty strings are passed, and their text
// goes in unchanged.
CString CTBProdDlg::ItemsPath(int nPage, int nPageSize, const CString& strStartModified,
                              const CString& strEndModified)
{
    CString path;
    path.Format(u"/taobao/taobao/items/onsale/get?format=json&page_no=%d&page_size=%d&caller=tlx&start_modified=%s"
                u"&end_modified=%s&needsku=1",
                nPage, nPageSize, strStartModified.GetString(), strEndModified.GetString());
    return path;
}

// The order matters: DDX has to attach the controls before they are used, m_hGrid has to be set
// before SetUpGrid and ClearGrid, which do nothing on a null handle, and LoadProdList comes last
// because it fills the prepared grid.
BOOL CTBProdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_worker.ResetStop();
    m_nPageSize = 50;
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    SetUpGrid();
    m_btnSyncSettings.ShowWindow(SW_HIDE);
    m_btnCopy.ShowWindow(SW_SHOW);
    m_btnSave.ShowWindow(SW_SHOW);
    m_btnCancel.ShowWindow(SW_HIDE);
    m_btnRead.SetWindowText(kReadCaption);
    CVantorWTS wts;
    m_chkAll.SetCheckSkin(wts.GetWorkPath(0) + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
    // The main window may not exist, in which case the filter keeps the dialog's own font.
    if (g_pMainDlg != nullptr)
        m_editFilter.SetFont(&g_pMainDlg->m_font);
    m_editFilter.SetTips(tbitem::kFilterCue);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetDirection(16);
    m_tooltip.Create(this, TRUE);
    ClearGrid(kInitialRows);
    LoadProdList();
    return TRUE;
}

// Sets the two header rows, the row heights, the borders and the cell types. The upper header
// groups columns 1 to 4 under the shop and 5 to 9 under the local product; the lower one names
// each column.
void CTBProdDlg::SetUpGrid()
{
    if (m_hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(m_hGrid, 1, 0);
    SSSetMaxCols(m_hGrid, kColumns);
    SSSetMaxRows(m_hGrid, kInitialRows);
    SSSetColHeaderRows(m_hGrid, 2);
    // Starts at 0 so that the row header gets its text too, and runs to kColumns inclusive, so it
    // reads all 12 entries of kSecondHeaders.
    for (int col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, SS_HEADER_ROW2, kSecondHeaders[col]);
    SSSetData(m_hGrid, 0, 0, u"行号");
    SSAddCellSpan(m_hGrid, 0, 0, 1, 2);
    SSSetData(m_hGrid, COL_ITEM, 0, u"淘宝网");
    SSAddCellSpan(m_hGrid, COL_ITEM, 0, 4, 1);
    SSSetData(m_hGrid, COL_CODE, 0, u"青禾簿");
    SSAddCellSpan(m_hGrid, COL_CODE, 0, 5, 1);
    // Name and picker share one lower heading, so the "…" cell looks like part of the name field.
    SSAddCellSpan(m_hGrid, COL_NAME, SS_HEADER_ROW2, 2, 1);
    // The general height goes first; the calls for rows 1 and 0 then override it.
    SSSetRowHeightInPixels(m_hGrid, SS_ALL, 30);
    SSSetRowHeightInPixels(m_hGrid, 1, 25);
    SSSetRowHeightInPixels(m_hGrid, 0, 30);
    SSSetUserResizeRows(m_hGrid, SS_RESIZE_OFF);
    SSSetUserResizeCols(m_hGrid, SS_RESIZE_ON);
    SSSetUserResizeCol(m_hGrid, COL_PICKER, SS_RESIZE_OFF);
    SSSetBorder(m_hGrid, COL_NAME, SS_ALL, SS_BORDER_TOP, SS_BORDERSTYLE_BLANK, RGB(255, 255, 255));
    SSSetBorder(m_hGrid, COL_PICKER, SS_ALL, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kBorder);
    SSSetBorder(m_hGrid, COL_LINK, SS_ALL, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kBorder);
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    // These columns are static text so the user can't type into them. Only code and name become
    // edit cells below; the picker column gets its type in HighlightActiveRow.
    for (long col : {static_cast<long>(COL_ITEM), static_cast<long>(COL_STATE_ONLINE), static_cast<long>(COL_SELLER_CODE),
                     static_cast<long>(COL_TITLE), static_cast<long>(COL_LINK), static_cast<long>(COL_PRODUCT_ID),
                     static_cast<long>(COL_SKU_ID), static_cast<long>(COL_VALUE)})
        SSSetCellTypeRange(m_hGrid, col, SS_ALL, col, SS_ALL, &text);
    SS_CELLTYPE edit;
    SSSetTypeEdit(m_hGrid, &edit, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER, 200);
    SSSetCellTypeRange(m_hGrid, COL_CODE, SS_ALL, COL_NAME, SS_ALL, &edit);
}

void CTBProdDlg::ClearGrid(long nRows)
{
    if (m_hGrid == nullptr)
        return;
    SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
    SSSetMaxRows(m_hGrid, nRows);
}

// Enter and Escape are swallowed here so that CDialog never turns them into OK or Cancel, which
// would end this child page. Enter still starts a save when the save button has the focus.
BOOL CTBProdDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            if (::GetFocus() == m_btnSave.GetSafeHwnd())
                OnSaveButton();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        // True only when the key goes to a child window of the grid, such as the edit control of
        // an open cell, and not to the grid itself.
        const bool inGrid = m_hGrid != nullptr && pMsg->hwnd != m_hGrid && ::IsChild(m_hGrid, pMsg->hwnd);
        // Up and Down are kept from the cell's edit control. With the picker open the active row
        // stays put, and OnGridKeyUp moves the picker's selection when the key is released.
        if (inGrid && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN)) {
            const bool pickerShown = m_pPicker != nullptr && ::IsWindowVisible(m_pPicker->GetSafeHwnd());
            if (!pickerShown && pMsg->wParam == VK_DOWN) {
                long nCol = 0;
                long nRow = 0;
                SSGetActiveCell(m_hGrid, &nCol, &nRow);
                long nNext = nRow + 1;
                // Wraps before the last row: with 17 rows, Down on row 16 computes 17 and goes to
                // row 1.
                if (nNext >= SSGetMaxRows(m_hGrid))
                    nNext = 1;
                SSSetActiveCell(m_hGrid, nCol, nNext);
                HighlightActiveRow();
            }
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CTBProdDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nId == IDC_GRID) {
        // The picker closes when the grid loses the focus, except when the picker itself became
        // the active window; otherwise clicking into it would hide it before a product could be
        // chosen.
        if (nCode == SSN_KILLFOCUS && m_pPicker != nullptr && ::IsWindowVisible(m_pPicker->GetSafeHwnd()) &&
            ::GetActiveWindow() != m_pPicker->GetSafeHwnd())
            m_pPicker->ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (nCode == BN_CLICKED) {
        switch (nId) {
        case IDC_READ:
            OnReadButton();
            return TRUE;
        case IDC_COPY:
            OnCopyNames();
            return TRUE;
        case IDC_SAVE:
            OnSaveButton();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The worker's function holds this pointer, so the thread is stopped and joined before the picker
// and the controls are torn down.
void CTBProdDlg::OnDestroy()
{
    m_worker.Stop();
    m_worker.Join();
    if (m_pPicker != nullptr && ::IsWindow(m_pPicker->GetSafeHwnd()))
        m_pPicker->DestroyWindow();
    CDialog::OnDestroy();
}

// Runs a step handed over by the worker. Window messages are handled on the thread that owns the
// page, which lets the step touch the grid and the controls.
LRESULT CTBProdDlg::OnPageStep(WPARAM wParam, LPARAM lParam)
{
    return shoppage::RunStep(wParam, lParam);
}

void CTBProdDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before the buttons are attached
    // and m_hGrid is set.
    if (!::IsWindow(m_btnRead.GetSafeHwnd()) || m_hGrid == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int R = rc.right;
    const int B = rc.bottom;
    // Read button and checkbox keep to the left edge; the rest is measured from the right. With R
    // = 1000 the filter covers 550 to 710, query 711 to 751, copy 756 to 856 and save 861 to 991,
    // so a narrow window makes the two groups overlap.
    m_btnRead.MoveWindow(10, 10, 130, 30, TRUE);
    m_chkAll.MoveWindow(145, 20, 100, 20, TRUE);
    m_btnCancel.MoveWindow(245, 20, 0, 20, TRUE);
    m_editFilter.MoveWindow(R - 450, 10, 160, 30, TRUE);
    m_btnQuery.MoveWindow(R - 289, 10, 40, 30, TRUE);
    m_btnCopy.MoveWindow(R - 244, 10, 100, 30, TRUE);
    m_btnSave.MoveWindow(R - 139, 10, 130, 30, TRUE);
    m_btnSyncSettings.MoveWindow(R - 9, 10, 0, 30, TRUE);
    shoppage::PlaceGrid(m_hGrid, CRect(10, 50, R - 10, B - 10), 30, kColumns + 1, kShares, 16);
}

// Reports the background as erased so Windows doesn't fill it first, which would flicker; the
// painting is left to OnPaint.
BOOL CTBProdDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTBProdDlg::OnPaint()
{
    shoppage::PaintFrame(this);
}

// Timers 10 and 20 are one-shot: each is killed on its first tick. Timer 20 also repaints a fixed
// rectangle near the top of the page.
void CTBProdDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 10) {
        KillTimer(10);
        return;
    }
    if (nIDEvent == 20) {
        KillTimer(20);
        CRect rc(50, 50, 500, 100);
        InvalidateRect(&rc);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

CString CTBProdDlg::CellText(long nCol, long nRow) const
{
    return CUtils::GetCellText(m_hGrid, nCol, nRow);
}

void CTBProdDlg::SetCellText(long nCol, long nRow, const CString& strText)
{
    SSSetData(m_hGrid, nCol, nRow, strText);
}

void CTBProdDlg::OnQuery()
{
    LoadProdList();
}

void CTBProdDlg::OnAllItems()
{
    // An owner-drawn button doesn't toggle itself on a click, so the check is flipped by hand.
    m_chkAll.SetCheck(m_chkAll.GetCheck() ? 0 : 1);
}

void CTBProdDlg::OnCancelRead()
{
    AskCancel();
}

// Refills the grid from the local mirror. The grid is cleared before the query, so a failed query
// or an empty result leaves blank rows and the old row count. An exception ends the fill quietly
// and keeps the rows written so far.
void CTBProdDlg::LoadProdList()
{
    if (m_hGrid == nullptr)
        return;
    try {
        CString strFilter;
        m_editFilter.GetWindowText(strFilter);
        // The cue text can come back as the control's text; without this test it would be used as
        // a search word.
        if (strFilter == tbitem::kFilterCue)
            strFilter.Empty();
        // GetSafeString changes strFilter in place and has to run before ListSql builds the text
        // into a statement.
        CSysBLL::GetSafeString(strFilter);
        SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
        Json::Value reply;
        if (!m_data.SelectSql(tbitem::ListSql(strFilter), reply))
            return;
        const Json::Value& rows = ReplyRows(reply);
        if (rows.empty())
            return;
        // Columns are found by name, so the order of fields in the query may change without
        // touching the loop.
        const ReplyColumns col(reply);
        const int cNumIid = col(u"num_iid"), cOuter = col(u"outer_id"), cTitle = col(u"title");
        const int cSku = col(u"sku_id"), cStatus = col(u"Status"), cCode = col(u"ProductCode");
        const int cName = col(u"ProductName");
        // The rows end two past the last listed one.
        SSSetMaxRows(m_hGrid, static_cast<long>(rows.size()) + 2);
        long nRow = 1;
        for (const Json::Value& row : rows) {
            SSSetData(m_hGrid, COL_ITEM, nRow, JsonText(RowCell(row, cNumIid)));
            SSSetData(m_hGrid, COL_SELLER_CODE, nRow, JsonText(RowCell(row, cOuter)));
            SSSetData(m_hGrid, COL_TITLE, nRow, JsonText(RowCell(row, cTitle)));
            // Only a row with Status above 0 shows a local product and the linked mark.
            // SaveProdRow reads that mark back from the grid to decide whether a row still needs
            // work.
            if (JsonInt(RowCell(row, cStatus)) > 0) {
                SSSetData(m_hGrid, COL_CODE, nRow, JsonText(RowCell(row, cCode)));
                SSSetData(m_hGrid, COL_NAME, nRow, JsonText(RowCell(row, cName)));
                SSSetData(m_hGrid, COL_LINK, nRow, tbitem::kLinked);
            }
            SSSetData(m_hGrid, COL_SKU_ID, nRow, JsonText(RowCell(row, cSku)));
            ++nRow;
        }
    } catch (...) {
    }
}

// Moves the highlight and the single "…" cell to the active row. Header rows are ignored, and
// m_nHighlightRow remembers which row to restore next time.
void CTBProdDlg::HighlightActiveRow()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return;
    const long nLast = SSGetMaxRows(m_hGrid);
    // The list may have become shorter since the last highlight, so the old row is restored only
    // if it still exists.
    if (m_nHighlightRow > 0 && m_nHighlightRow <= nLast) {
        SSSetColorRange(m_hGrid, 0, m_nHighlightRow, COL_PRODUCT_ID, m_nHighlightRow, kNormalBack, RGB(60, 60, 60));
        SSSetBorder(m_hGrid, COL_NAME, m_nHighlightRow, SS_BORDER_TOP, SS_BORDERSTYLE_SOLID, RGB(255, 255, 255));
    }
    SSSetColorRange(m_hGrid, 0, nRow, COL_PRODUCT_ID, nRow, kHighlightBack, RGB(60, 60, 60));
    SS_CELLTYPE picker;
    SSSetTypeStaticText(m_hGrid, &picker, 76);
    SSSetCellTypeRange(m_hGrid, COL_PICKER, 1, COL_PICKER, SS_ALL, &picker);
    // The whole picker column is emptied before the active row gets its mark, so no earlier "…"
    // stays behind. The cell's own colour has to follow the row's colour range, which covers this
    // column too.
    SSClearDataRange(m_hGrid, COL_PICKER, 1, COL_PICKER, SS_ALL);
    SSSetData(m_hGrid, COL_PICKER, nRow, u"…");
    SSSetColor(m_hGrid, COL_PICKER, nRow, kHighlightBack, RGB(128, 138, 135));
    SSSetBorder(m_hGrid, COL_NAME, nRow, SS_BORDER_TOP, SS_BORDERSTYLE_SOLID, kHighlightBack);
    SSSetBorder(m_hGrid, COL_NAME, nRow, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, RGB(178, 178, 178));
    m_nHighlightRow = nRow;
}

// One message carries both the gateway's codes and the worker's states, so their numbers must stay
// distinct. The text pointer is used only during the call and not kept.
LRESULT CTBProdDlg::OnShopEvent(WPARAM wParam, LPARAM lParam)
{
    const int nCode = static_cast<int>(wParam);
    const auto* pszText = reinterpret_cast<const char16_t*>(lParam);
    switch (nCode) {
    case shopgw::kCodeStatus:
    case shopgw::kCodeStatusCleared:
    case shopgw::kCodeSignedIn:
        // A hidden page drops the text, so it doesn't report over the page the user is looking at.
        if (pszText != nullptr && IsWindowVisible())
            shoppage::Report(this, shopgw::kCodeStatus, pszText);
        break;
    case WORKER_READING:
        // The read button stays visible during a read and becomes its cancel button; the controls
        // that could start other work are hidden.
        m_btnRead.SetWindowText(kCancelCaption);
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCopy),
                           static_cast<CWnd*>(&m_btnQuery), static_cast<CWnd*>(&m_editFilter)})
            pWnd->ShowWindow(SW_HIDE);
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        break;
    case WORKER_ENDED:
    case WORKER_STOPPED:
    case WORKER_DONE: {
        // All three endings restore the controls, release m_bBusy and reload the list from the
        // mirror, so a stopped run also shows what it managed to write.
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCopy),
                           static_cast<CWnd*>(&m_btnQuery), static_cast<CWnd*>(&m_editFilter)})
            pWnd->ShowWindow(SW_SHOW);
        m_btnRead.SetWindowText(kReadCaption);
        m_bBusy = false;
        LoadProdList();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        if (nCode == WORKER_DONE) {
            // Stores yesterday's date, so a run that finishes on 15 May writes 14 May. A stopped
            // or ended run leaves the stored date as it was.
            const CString strDay = CUtils::FormatDate(CTime::GetCurrentTime() - CTimeSpan(1, 0, 0, 0));
            WritePrivateProfileStringW(u"SYSCONFIG", u"PLUD", strDay, g_strWorkPath + u"\\TBExp.ini");
        }
        break;
    }
    case WORKER_SAVING:
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnRead), static_cast<CWnd*>(&m_btnSave),
                           static_cast<CWnd*>(&m_btnCopy), static_cast<CWnd*>(&m_btnQuery),
                           static_cast<CWnd*>(&m_editFilter)})
            pWnd->ShowWindow(SW_HIDE);
        break;
    default:
        break;
    }
    return 0;
}

// SendMessage returns only after the page has handled the state, so callers on the worker may pass
// the address of a local string. Nothing is sent once the window is gone.
void CTBProdDlg::Tell(int nState, const CString* pText)
{
    if (::IsWindow(m_hWnd))
        SendMessage(CTBMenuWnd::WM_SHOP_EVENT, static_cast<WPARAM>(nState),
                    pText != nullptr ? reinterpret_cast<LPARAM>(pText->GetString()) : 0);
}

LRESULT CTBProdDlg::OnGridDblClick(WPARAM wParam, LPARAM)
{
    if (m_bBusy.load() || static_cast<int>(wParam) != IDC_GRID)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    // In the name column a double click selects the whole text for overtyping. Elsewhere the
    // active cell moves to column 0, the row header, so no data cell stays active.
    if (nCol == COL_NAME)
        SSSetEditSel(m_hGrid, 0, -1);
    else
        SSSetActiveCell(m_hGrid, 0, nRow);
    return 0;
}

LRESULT CTBProdDlg::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    if (m_bBusy.load())
        return 0;
    if (static_cast<int>(wParam) != IDC_GRID) {
        if (m_pPicker != nullptr)
            m_pPicker->ShowWindow(SW_HIDE);
        return 0;
    }
    // The active cell is moved to the clicked one first, since everything below,
    // HighlightActiveRow included, works from the active cell.
    if (const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam))
        SSSetActiveCell(m_hGrid, pCell->col, pCell->row);
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    // Only code, name and picker, columns 5 to 7, keep the active cell. A click on the picker
    // opens an unfiltered product list, but only on a row that holds an item.
    if (nCol < COL_CODE || nCol > COL_PICKER) {
        if (m_pPicker != nullptr)
            m_pPicker->ShowWindow(SW_HIDE);
        SSSetActiveCell(m_hGrid, 0, nRow);
    } else if (nCol == COL_PICKER && !CellText(COL_ITEM, nRow).IsEmpty()) {
        ShowProductPicker(CString());
    }
    HighlightActiveRow();
    return 0;
}
