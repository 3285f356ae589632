// COrderBillListDlg: the window — template, the three grids, the splitter,
// layout, painting and the message map.
#include "orders/OrderBillListDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/ViewSendCount.h"

#include <Widgetry/SkinImage.h>

#include <algorithm>

namespace {

using D = COrderBillListDlg;
namespace lc = orderlistcol;
namespace dc = orderlinecol;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr COLORREF kRule = 0xB2B2B2;
constexpr int kHeaderHeight = 26;
// This height also turns pixels into row counts in LayoutControls and OnSplitterMoved. InitGrids
// gives the grids the same constants; a height set there by hand would make those counts wrong.
constexpr int kRowHeight = 22;
constexpr int kTotalsHeight = 25;
constexpr int kStripWidth = 15;
// Height of the arrow piece at either end of a drawn strip; the bar fills the space between the
// two.
constexpr int kStripEnd = 18;
constexpr int kShareReserve = 16;
// This lower limit holds in LayoutControls only. Dragging the splitter can bring the list down to
// one row.
constexpr int kMinListRows = 6;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate OrderListTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    using pagetemplate::kButton;
    using pagetemplate::kShown;
    // Each id that DoDataExchange binds needs an item here, including the ship-all button that is
    // created without the visible style. The splitter is not among them, because OnInitDialog
    // creates it.
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 10, 3, 60, 14},
        {D::IDC_SEARCH, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 100, 3, 100, 14},
        {D::IDC_SEARCH_PICK, u"BUTTON", u"", kButton, 0, 200, 3, 12, 14},
        {D::IDC_STATE_LABEL, u"STATIC", u"订单状态", kShown, 0, 215, 5, 30, 12},
        {D::IDC_STATE, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 245, 3, 25, 14},
        {D::IDC_STATE_PICK, u"BUTTON", u"", kButton, 0, 270, 3, 12, 14},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期", kShown, 0, 285, 5, 15, 12},
        {D::IDC_PERIOD, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 300, 3, 25, 14},
        {D::IDC_PERIOD_PICK, u"BUTTON", u"", kButton, 0, 325, 3, 12, 14},
        {D::IDC_FROM_LABEL, u"STATIC", u"从", kShown, 0, 0, 0, 0, 0},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 338, 3, 45, 14},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 384, 5, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 391, 3, 45, 14},
        {D::IDC_QUERY, u"BUTTON", u"查找(&Q)", kButton | BS_DEFPUSHBUTTON, 0, 440, 3, 30, 14},
        {D::IDC_BACK, u"BUTTON", u"返回(&R)", kButton, 0, 3, 22, 40, 14},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 48, 22, 30, 14},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 78, 22, 20, 14},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 104, 22, 40, 14},
        {D::IDC_EXECUTION, u"BUTTON", u"查看订单执行(&F)", kButton, 0, 150, 22, 50, 14},
        {D::IDC_LIST_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 640, 150},
        {D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", kShown, 0, 0, 190, 640, 14},
        {D::IDC_LIST_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 40, 8, 10},
        {D::IDC_LIST_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 50, 8, 130},
        {D::IDC_LIST_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 180, 8, 10},
        {D::IDC_DETAIL_TITLE, u"BUTTON", u"", kButton, 0, 10, 210, 100, 14},
        {D::IDC_DETAIL_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 225, 640, 160},
        {D::IDC_DETAIL_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 225, 8, 10},
        {D::IDC_DETAIL_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 235, 8, 140},
        {D::IDC_DETAIL_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 375, 8, 10},
        {D::IDC_MAKE_SALE, u"BUTTON", u"生成销售单(&S)", kButton, 0, 560, 390, 60, 14},
        {D::IDC_SHIP_ALL, u"BUTTON", u"全部发货", kButton, 0, 500, 392, 40, 10},
        {D::IDC_SHIP_ALL_BUTTON, u"BUTTON", u"全部发货(&A)", WS_CHILD | BS_OWNERDRAW, 0, 440, 390, 50, 14},
    };
    return dialog;
}

// Constructed at program start, this object enters the template under the same IDD that the
// constructor hands to CDialog.
const platform::DialogTemplateRegistrar g_orderListTemplate(COrderBillListDlg::IDD, OrderListTemplate());

// Without a main window no right is granted, so the layout then hides the commands that depend on
// one.
bool Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

} // namespace

// Routing goes by control id or message, so a control added to the template does nothing until it
// has an entry here. The list grid reports its cell buttons through SSN_BUTTONCLICKED, while
// clicks, double clicks and focus come as messages of their own.
BEGIN_MESSAGE_MAP(COrderBillListDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_EN_CHANGE(COrderBillListDlg::IDC_SEARCH, &COrderBillListDlg::OnSearchChange)
ON_EN_KILLFOCUS(COrderBillListDlg::IDC_SEARCH, &COrderBillListDlg::OnSearchKillFocus)
ON_EN_SETFOCUS(COrderBillListDlg::IDC_STATE, &COrderBillListDlg::OnStateSetFocus)
ON_EN_SETFOCUS(COrderBillListDlg::IDC_PERIOD, &COrderBillListDlg::OnPeriodSetFocus)
ON_BN_CLICKED(COrderBillListDlg::IDC_SEARCH_PICK, &COrderBillListDlg::OnSearchPick)
ON_BN_CLICKED(COrderBillListDlg::IDC_STATE_PICK, &COrderBillListDlg::OnStatePick)
ON_BN_CLICKED(COrderBillListDlg::IDC_PERIOD_PICK, &COrderBillListDlg::OnPeriodPick)
ON_BN_CLICKED(COrderBillListDlg::IDC_QUERY, &COrderBillListDlg::OnQuery)
ON_BN_CLICKED(COrderBillListDlg::IDC_BACK, &COrderBillListDlg::OnBack)
ON_BN_CLICKED(COrderBillListDlg::IDC_PRINT, &COrderBillListDlg::OnPrint)
ON_BN_CLICKED(COrderBillListDlg::IDC_PREVIEW, &COrderBillListDlg::OnPreview)
ON_BN_CLICKED(COrderBillListDlg::IDC_EXPORT, &COrderBillListDlg::OnExport)
ON_BN_CLICKED(COrderBillListDlg::IDC_EXECUTION, &COrderBillListDlg::OnExecution)
ON_BN_CLICKED(COrderBillListDlg::IDC_MAKE_SALE, &COrderBillListDlg::OnMakeSale)
ON_BN_CLICKED(COrderBillListDlg::IDC_SHIP_ALL, &COrderBillListDlg::OnShipAll)
ON_NOTIFY(DTN_DATETIMECHANGE, COrderBillListDlg::IDC_FROM, &COrderBillListDlg::OnFromDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, COrderBillListDlg::IDC_TO, &COrderBillListDlg::OnToDateChange)
ON_NOTIFY(kSplitterMoved, COrderBillListDlg::IDC_SPLITTER, &COrderBillListDlg::OnSplitterMoved)
ON_CONTROL(SSN_BUTTONCLICKED, COrderBillListDlg::IDC_LIST_GRID, &COrderBillListDlg::OnListButton)
ON_MESSAGE(COrderBillListDlg::WM_GRID_CLICK, &COrderBillListDlg::OnGridClick)
ON_MESSAGE(COrderBillListDlg::WM_GRID_DBLCLK, &COrderBillListDlg::OnGridDblClk)
ON_MESSAGE(COrderBillListDlg::WM_GRID_FOCUS, &COrderBillListDlg::OnGridFocus)
ON_MESSAGE(COrderBillListDlg::WM_TAB_ACTIVATED, &COrderBillListDlg::OnTabActivated)
ON_MESSAGE(COrderBillListDlg::WM_PERIOD_CHOSEN, &COrderBillListDlg::OnPeriodChosen)
END_MESSAGE_MAP()

COrderBillListDlg::COrderBillListDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The text only means "bill type" and matches no type tested here. The owner has to set 销售
    // before the window is created, otherwise OnInitDialog sets neither the cue nor the two
    // headings.
    m_strBillType = u"单据类型";
}

// OnDestroy normally has deleted these objects and set the pointers to null, and deleting null
// does nothing. The deletes here matter when the object goes away without its window having been
// destroyed.
COrderBillListDlg::~COrderBillListDlg()
{
    delete m_pCompSelect;
    delete m_pPeriodList;
    delete m_pStateList;
    delete m_pExecutionView;
}

// The first call comes from CDialog::OnInitDialog, and until then the control members have no
// window. The two dates travel both ways: UpdateData(FALSE) writes m_tmFrom and m_tmTo into the
// pickers, UpdateData(TRUE) reads them back.
void COrderBillListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_SEARCH_PICK, m_btnSearchPick);
    DDX_Control(pDX, IDC_STATE_LABEL, m_lblState);
    DDX_Control(pDX, IDC_STATE, m_editState);
    DDX_Control(pDX, IDC_STATE_PICK, m_btnStatePick);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_PICK, m_btnPeriodPick);
    DDX_Control(pDX, IDC_FROM_LABEL, m_lblFrom);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_EXECUTION, m_btnExecution);
    DDX_Control(pDX, IDC_DETAIL_TITLE, m_btnDetailTitle);
    DDX_Control(pDX, IDC_MAKE_SALE, m_btnMakeSale);
    DDX_Control(pDX, IDC_SHIP_ALL, m_chkShipAll);
    DDX_Control(pDX, IDC_SHIP_ALL_BUTTON, m_btnShipAllHidden);
    DDX_Control(pDX, IDC_LIST_UP, m_btnListUp);
    DDX_Control(pDX, IDC_LIST_BAR, m_btnListBar);
    DDX_Control(pDX, IDC_LIST_DOWN, m_btnListDown);
    DDX_Control(pDX, IDC_DETAIL_UP, m_btnDetailUp);
    DDX_Control(pDX, IDC_DETAIL_BAR, m_btnDetailBar);
    DDX_Control(pDX, IDC_DETAIL_DOWN, m_btnDetailDown);
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_tmFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_tmTo);
}

// The three grids are looked up by id at each call because no member wraps them. The result is
// null while the window does not exist.
HWND COrderBillListDlg::ListGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_LIST_GRID);
}

HWND COrderBillListDlg::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

HWND COrderBillListDlg::DetailGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_DETAIL_GRID);
}

// The order of the steps matters. The dates are set before the base call, whose data exchange
// writes them to the pickers; grids and skins need the controls which that call binds; and the
// splitter comes late, because its existence is what lets OnSize start laying out.
BOOL COrderBillListDlg::OnInitDialog()
{
    // This month: from its first day to today.
    const CString strToday = m_sysBll.GetTimeNowShort();
    m_tmTo = m_sysBll.CString2CTime(strToday);
    // The first 8 characters are the year and month with their separators, as in yyyy-mm-, so
    // adding 01 gives the first day of the same month.
    m_tmFrom = m_sysBll.CString2CTime(strToday.Left(8) + u"01");
    CDialog::OnInitDialog();
    InitGrids();
    InitSkins();
    m_dtFrom.SetTime(m_tmFrom);
    m_dtTo.SetTime(m_tmTo);
    m_editState.SetWindowText(u"全部");
    m_editPeriod.SetWindowText(u"本月");

    if (m_strBillType == u"销售") {
        m_strCue = u"请输入单据号或客户名或者品名规格或备注或说明或营业员";
        m_btnTitle.SetWindowText(u"销售订单列表");
        m_btnDetailTitle.SetWindowText(u"销售订单明细");
    }
    m_editSearch.SetTips(m_strCue);
    m_editSearch.SetTextLengLimit(100);
    m_editSearch.SetLimitText(100);

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetDirection(16);

    // From here on OnSize passes its sizes to LayoutControls. The position given is provisional,
    // as the layout moves the bar under the totals.
    m_splitter.CreateBar(WS_CHILD | WS_VISIBLE, CRect(0, 300, 640, 304), this, IDC_SPLITTER);
    m_splitter.SetOrientation(CSplitterControl::kHorizontal);

    m_pExecutionView = new CViewSendCount(this);
    // After a failed Create the object is deleted and the pointer set to null, so it is either
    // null or refers to a view with a window. The view stays hidden until it is asked for.
    if (!m_pExecutionView->Create(CViewSendCount::IDD, this)) {
        delete m_pExecutionView;
        m_pExecutionView = nullptr;
    } else {
        m_pExecutionView->ShowWindow(SW_HIDE);
    }
    m_btnShipAllHidden.ShowWindow(SW_HIDE);
    return TRUE;
}

// The list and the total grid get the same lc::kCount columns so that each sum can stand under its
// column; the detail grid has a set of its own. The sort, cell type and width settings go by
// column number, so a new column must be carried through all of them.
void COrderBillListDlg::InitGrids()
{
    const HWND hList = ListGrid();
    const HWND hTotal = TotalGrid();
    const HWND hDetail = DetailGrid();
    // Without a main window the sums are shown with two decimals.
    const int nMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;

    CUtils::SetGridStandardLook(hList, TRUE, FALSE);
    SSSetMaxCols(hList, lc::kCount);
    SSSetRowHeightInPixels(hList, SS_ALL, kRowHeight);
    SetGridRows(hList, m_nListRows);
    // The header height is set after the SS_ALL call, so the general row height cannot replace it.
    SSSetRowHeightInPixels(hList, 0, kHeaderHeight);
    // The texts are matched to columns by position, from the row number in column 0 up to and
    // including lc::kCount. A new column needs its text at the same place, or the loop reads past
    // the end of the table.
    const char16_t* const listHeaders[] = {u"行号", u"单据日期", u"单据编号", u"客户名称", u"金额",
                                           u"定金", u"说明",     u"订单状态", u"制单人",   u"ID",
                                           u"操作", u"操作",     u"操作",     u"Status"};
    for (long col = 0; col <= lc::kCount; ++col)
        SSSetData(hList, col, 0, listHeaders[col]);
    // The three neighbouring columns headed 操作 carry the same text, and merging the header row
    // joins them into one heading.
    SSSetRowMerge(hList, SS_HEADER_ROWS, SS_MERGE_RESTRICTED);
    SSSetUserResizeRows(hList, SS_RESIZE_OFF);
    SSSetUserResizeCols(hList, SS_RESIZE_ON);
    SSSetUserColAction(hList, 1);
    SSSetColUserSortIndicator(hList, lc::kDate, 1);
    // These columns hold commands and not values, so there is nothing to sort by.
    for (long col : {lc::kDelete, lc::kChange, lc::kClose})
        SSSetColUserSortable(hList, col, FALSE);

    CUtils::SetGridStandardLook(hTotal, FALSE, FALSE);
    SSSetMaxCols(hTotal, lc::kCount);
    SSSetMaxRows(hTotal, 1);
    // A header height of 0 hides the header, which leaves the single row of sums visible.
    SSSetRowHeightInPixels(hTotal, 0, 0);
    SSSetRowHeightInPixels(hTotal, 1, kTotalsHeight);
    SSSetUserResizeCols(hTotal, SS_RESIZE_OFF);
    SSSetUserResizeRows(hTotal, SS_RESIZE_OFF);
    SSSetTypeStaticText(hTotal, &m_cellType, 0x2004A);
    SSSetCellTypeRange(hTotal, 0, 1, lc::kCount, 1, &m_cellType);
    SSSetData(hTotal, 0, 1, u"合计");
    SSAddCellSpan(hTotal, 1, 1, 3, 1);
    SSSetTypeCurrencyEx(hTotal, &m_cellType, 0x10C20000, nMoney, -999999999999.0, 999999999999.0, u'.', u',', FALSE,
                        TRUE);
    // The whole row was made static text first, and the amount and deposit columns get the
    // currency type afterwards. The other way round, the static type would replace it.
    SSSetCellTypeRange(hTotal, lc::kAmount, 1, lc::kDeposit, 1, &m_cellType);

    CUtils::SetGridStandardLook(hDetail, TRUE, FALSE);
    SSSetMaxCols(hDetail, dc::kCount);
    SSSetRowHeightInPixels(hDetail, SS_ALL, kRowHeight);
    SetGridRows(hDetail, m_nDetailRows);
    SSSetRowHeightInPixels(hDetail, 0, kHeaderHeight);
    const char16_t* const lineHeaders[] = {u"行号",     u"选择",     u"单据日期", u"单据编号", u"货品代码", u"品名规格",
                                           u"单位",     u"单价",     u"订单数量", u"金额",     u"备注",     u"发货数量",
                                           u"未发货数量", u"本次发货", u"BillID",   u"ItemID"};
    for (long col = 0; col <= dc::kCount; ++col)
        SSSetData(hDetail, col, 0, lineHeaders[col]);
    SSSetUserResizeRows(hDetail, SS_RESIZE_OFF);
    SSSetUserResizeCols(hDetail, SS_RESIZE_OFF);
    SSSetUserColAction(hDetail, 1);
    // Only 本次发货 takes typing; the rest of the lines is shown.
    SSSetTypeStaticText(hDetail, &m_cellType, 73);
    // The range ends at the rows the grid has now. Rows added later get the same type from
    // SetGridRows.
    SSSetCellTypeRange(hDetail, 1, 1, dc::kCount, SSGetMaxRows(hDetail), &m_cellType);
    NumberRows(hList);
    NumberRows(hDetail);
}

void COrderBillListDlg::InitSkins()
{
    // OnPaint draws the title strip with this bitmap.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_editSearch), static_cast<CWnd*>(&m_editPeriod),
                           static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo),
                           static_cast<CWnd*>(&m_editState)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    for (CSkinBtn* pTitle : {&m_btnTitle, &m_btnDetailTitle}) {
        pTitle->SetHoverCursor(static_cast<HICON>(nullptr));
        pTitle->SetFontType(800, 0);
        pTitle->SetColor(kTitleText, kTitleText);
        pTitle->SetAlignLeft(TRUE);
    }
    const CString strWork = m_wts.GetWorkPath(0);
    for (CSkinBtn* pDrop : {&m_btnSearchPick, &m_btnPeriodPick, &m_btnStatePick}) {
        pDrop->SetWindowText(u"");
        pDrop->SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                        strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    }
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    SkinBarPictures(m_btnListUp, m_btnListBar, m_btnListDown, strWork);
    SkinBarPictures(m_btnDetailUp, m_btnDetailBar, m_btnDetailDown, strWork);
    for (CSkinBtn* pPart : {&m_btnListUp, &m_btnListBar, &m_btnDetailUp, &m_btnDetailBar})
        pPart->SetHoverCursor(static_cast<HICON>(nullptr));
    m_chkShipAll.SetCheckSkin(strWork + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
}

// The row count in one step: the data rows' height is the grid's default.
void COrderBillListDlg::SetGridRows(HWND hGrid, long nRows)
{
    // The old count must be read before the new one is set, because only the added rows need the
    // cell type. Going from 10 to 14 rows formats rows 11 to 14. Fewer rows need no formatting,
    // and the list grid gets none here.
    const long nBefore = SSGetMaxRows(hGrid);
    SSSetMaxRows(hGrid, nRows);
    if (nRows > nBefore && hGrid == DetailGrid()) {
        SSSetTypeStaticText(hGrid, &m_cellType, 73);
        SSSetCellTypeRange(hGrid, 1, nBefore + 1, dc::kCount, nRows, &m_cellType);
    }
}

void COrderBillListDlg::NumberRows(HWND hGrid)
{
    pagesteps::NumberRows(hGrid, 1, SSGetMaxRows(hGrid));
}

// ---- layout ----

void COrderBillListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages already arrive while the window is being created, before the controls are
    // bound. The splitter is created late in OnInitDialog, so its handle shows that they are
    // ready. A minimized window has no useful size and keeps its last layout.
    if (m_splitter.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    LayoutControls(cx, cy);
}

// Works from top to bottom: search bar, commands, list, totals, splitter, detail and shipping
// controls, each placed from the bottom of the one before. The row counts and the grid width are
// stored on the way for ApplyColumnWidths and LayoutStrips, which therefore come last. The grids
// stay hidden meanwhile so that they are not redrawn at each step.
void COrderBillListDlg::LayoutControls(int cx, int cy)
{
    const HWND grids[] = {ListGrid(), TotalGrid(), DetailGrid()};
    for (HWND hGrid : grids)
        ::ShowWindow(hGrid, SW_HIDE);

    m_btnTitle.MoveWindow(CRect(20, 5, 110, 29), TRUE);
    // The search bar hangs on the right edge. At a width of 1000 the box runs from 260 to 455. The
    // controls after it take 536 pixels and end at 991; below 841 the box shrinks from 195 to 137
    // pixels and the bar ends 5 pixels from the edge.
    int x = cx < 841 ? cx - 678 : cx - 740;
    const int nSearchRight = cx < 841 ? cx - 541 : cx - 545;
    m_editSearch.MoveWindow(CRect(x, 5, nSearchRight, 29), TRUE);
    x = nSearchRight;
    const struct {
        CWnd* wnd;
        int gap, width;
    } bar[] = {{&m_btnSearchPick, 0, 25}, {&m_lblState, 5, 60}, {&m_editState, 0, 50}, {&m_btnStatePick, 0, 25},
               {&m_lblDate, 5, 30},       {&m_editPeriod, 1, 50}, {&m_btnPeriodPick, 0, 25}, {&m_lblFrom, 0, 0},
               {&m_dtFrom, 1, 90},        {&m_lblTo, 1, 12},    {&m_dtTo, 1, 90},         {&m_btnQuery, 5, 60}};
    for (const auto& item : bar) {
        // The gap goes before a control and the width after it, so x is the right edge of the last
        // one placed. The 从 label has gap and width 0, so it takes no room and cannot be seen.
        x += item.gap;
        item.wnd->MoveWindow(CRect(x, 5, x + item.width, 29), TRUE);
        x += item.width;
    }
    m_btnQuery.SetWindowText(u"查询(&Q)");

    m_btnBack.MoveWindow(CRect(5, 40, 83, 65), TRUE);
    int nRight = 83;
    // A command takes its place only with its right, and nRight moves on only then, so a missing
    // one leaves no hole. With print allowed, export starts at 83 + 110 + 10 = 203; without it, at
    // 93.
    const bool bPrint = Right(u"2703");
    if (bPrint) {
        m_btnPrint.MoveWindow(CRect(nRight + 10, 40, nRight + 70, 65), TRUE);
        m_btnPreview.MoveWindow(CRect(nRight + 70, 40, nRight + 110, 65), TRUE);
        nRight += 110;
    }
    m_btnPrint.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_btnPreview.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    const bool bExport = Right(u"2704");
    if (bExport) {
        m_btnExport.MoveWindow(CRect(nRight + 10, 40, nRight + 88, 65), TRUE);
        nRight += 88;
    }
    m_btnExport.ShowWindow(bExport ? SW_SHOW : SW_HIDE);
    const bool bExecution = Right(u"2707");
    if (bExecution)
        m_btnExecution.MoveWindow(CRect(nRight + 10, 40, nRight + 110, 65), TRUE);
    m_btnExecution.ShowWindow(bExecution ? SW_SHOW : SW_HIDE);

    m_nGridTop = 73;
    const int nDetailArea = static_cast<int>(m_dDetailShare * cy);
    // The 51 pixels equal the header (26) and the totals row (25). With a height of 800 and a
    // detail share of 0.4, the detail area is 320 and the list gets (800 - 320 - 73 - 51) / 22 =
    // 16 rows, ending at 73 + 352 + 26 = 451.
    m_nListRows = std::max((cy - nDetailArea - m_nGridTop - 51) / kRowHeight, kMinListRows);
    const long nListMax = SSGetMaxRows(ListGrid());
    if (m_nListRows < nListMax && m_nListRows > kMinListRows)
        ++m_nListRows;
    // Rows are only added here. The grid may hold more orders than fit on the screen, and lowering
    // the count would cut them off.
    if (nListMax < m_nListRows) {
        SetGridRows(ListGrid(), m_nListRows);
        NumberRows(ListGrid());
    }
    const int nListBottom = m_nGridTop + m_nListRows * kRowHeight + kHeaderHeight;
    ::MoveWindow(ListGrid(), 0, m_nGridTop, cx, nListBottom - m_nGridTop, TRUE);
    ::MoveWindow(TotalGrid(), 0, nListBottom, cx, kTotalsHeight, TRUE);
    m_nGridWidth = cx;

    const int nSplitTop = nListBottom + kTotalsHeight;
    m_splitter.MoveWindow(CRect(0, nSplitTop, cx, nSplitTop + 4), TRUE);
    // The limits keep the bar from closing either grid. With the 16-row example above, the
    // splitter lies at 476 and can move between 149 and 476 + 2 + 320 - 125 = 673.
    m_splitter.SetDragRange(m_nGridTop + 76, nSplitTop + 2 + nDetailArea - 125);

    const int nDetailTitleTop = nSplitTop + 4;
    m_btnDetailTitle.MoveWindow(CRect(20, nDetailTitleTop, 220, nDetailTitleTop + 25), TRUE);
    const int nDetailTop = nDetailTitleTop + 25 + 5;
    // Of the detail area 77 pixels are not grid: 34 go to the splitter, heading and gap above it,
    // and 43 are left for the controls below. An area of 320 gives a height of 243 and (320 - 26 -
    // 77) / 22 = 9 rows. The minimum leaves room for the header and one row.
    const int nDetailHeight = std::max(nDetailArea - 77, kHeaderHeight + kRowHeight);
    m_nDetailRows = std::max((nDetailArea - kHeaderHeight - 77) / kRowHeight, 1);
    if (SSGetMaxRows(DetailGrid()) < m_nDetailRows) {
        SetGridRows(DetailGrid(), m_nDetailRows);
        NumberRows(DetailGrid());
    }
    ::MoveWindow(DetailGrid(), 0, nDetailTop, cx, nDetailHeight, TRUE);

    const bool bShip = Right(u"2709");
    const int nDetailBottom = nDetailTop + nDetailHeight;
    if (bShip) {
        m_btnMakeSale.MoveWindow(CRect(cx - 130, nDetailBottom + 6, cx - 10, nDetailBottom + 31), TRUE);
        m_chkShipAll.MoveWindow(CRect(cx - 210, nDetailBottom + 12, cx - 140, nDetailBottom + 28), TRUE);
    }
    m_btnMakeSale.ShowWindow(bShip ? SW_SHOW : SW_HIDE);
    m_chkShipAll.ShowWindow(bShip ? SW_SHOW : SW_HIDE);

    // Both calls use the grid width set above, and the strips also take their place from the
    // grids, so neither may run before the grids have been moved.
    ApplyColumnWidths();
    LayoutStrips();
    for (HWND hGrid : grids)
        ::ShowWindow(hGrid, SW_SHOW);
    Invalidate(FALSE);
}

// The shares go by position from column 0. The list and the total grid take the same table, so the
// sums stay under their columns; a change for one must hold for both. The three command columns
// get 0.05 only with the rights 2702, 2706 and 2708.
void COrderBillListDlg::ApplyColumnWidths()
{
    const double listShares[lc::kCount + 1] = {
        0.05, 0.10, 0.12, -1, 0.11, 0.11, 0.11, 0.10, 0, 0, Right(u"2702") ? 0.05 : 0, Right(u"2706") ? 0.05 : 0,
        Right(u"2708") ? 0.05 : 0, 0};
    CUtils::SetColumnWidthsByShareEx(ListGrid(), m_nGridWidth, lc::kCount + 1, listShares, kShareReserve);
    CUtils::SetColumnWidthsByShareEx(TotalGrid(), m_nGridWidth, lc::kCount + 1, listShares, kShareReserve);
    const bool bCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    // The product code gets a share only when the main window has product codes switched on. The
    // choice, date, bill number and the two id columns stay in the grid with share 0, so their
    // cells can hold data without taking room.
    const double lineShares[dc::kCount + 1] = {0.05, 0, 0, 0, bCode ? 0.08 : 0, -1, 0.05, 0.10,
                                               0.10, 0.10, 0.10, 0.10, 0.10, 0.10, 0, 0};
    CUtils::SetColumnWidthsByShareEx(DetailGrid(), m_nGridWidth, dc::kCount + 1, lineShares, kShareReserve);
}

// The drawn strips stand in for the grids' scroll bars while every row fits.
void COrderBillListDlg::LayoutStrips()
{
    // Two handles are passed because the list's strip runs from the top of the list to the bottom
    // of the totals, while the detail grid serves as both. With edges at 73 and 476 the arrows
    // take 73 to 91 and 458 to 476, and the bar takes the rest. Window rectangles are in screen
    // coordinates, so they are converted before the parts are moved.
    auto place = [this](HWND hTop, HWND hBottom, CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow) {
        CRect top;
        CRect bottom;
        ::GetWindowRect(hTop, &top);
        ::GetWindowRect(hBottom, &bottom);
        ScreenToClient(&top);
        ScreenToClient(&bottom);
        const int left = m_nGridWidth - kStripWidth;
        up.MoveWindow(CRect(left, top.top, m_nGridWidth, top.top + kStripEnd), TRUE);
        down.MoveWindow(CRect(left, bottom.bottom - kStripEnd, m_nGridWidth, bottom.bottom), TRUE);
        bar.MoveWindow(CRect(left, top.top + kStripEnd, m_nGridWidth, bottom.bottom - kStripEnd), TRUE);
        // A strip lies over the right edge of its grid, so a shown part is raised to the top of
        // the window order, or the grid could cover it. SWP_NOACTIVATE keeps this from changing
        // the active window.
        for (CSkinBtn* part : {&up, &bar, &down}) {
            part->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
            if (bShow)
                part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    };
    place(ListGrid(), TotalGrid(), m_btnListUp, m_btnListBar, m_btnListDown,
          m_nListRows >= SSGetMaxRows(ListGrid()));
    place(DetailGrid(), DetailGrid(), m_btnDetailUp, m_btnDetailBar, m_btnDetailDown,
          m_nDetailRows >= SSGetMaxRows(DetailGrid()));
}

// Shifts the existing windows by the distance dragged instead of running the whole layout.
// Afterwards the row counts are worked out again from the new heights, and rows and strips are
// adjusted to them.
void COrderBillListDlg::OnSplitterMoved(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int d = reinterpret_cast<SplitterNotify*>(pNMHDR)->delta;
    CWnd* pList = CWnd::FromHandle(ListGrid());
    CWnd* pTotal = CWnd::FromHandle(TotalGrid());
    CWnd* pDetail = CWnd::FromHandle(DetailGrid());
    // A positive d means downwards: the list grows by d, the parts between the grids move by d,
    // and the detail grid gives up the same height. With d = 30, a list of 378 becomes 408 and a
    // detail grid of 243 becomes 213, so the controls below need no move.
    CSplitterControl::ResizeHeight(pList, d, 3);
    CSplitterControl::ResizeHeight(&m_btnListBar, d, 3);
    for (CWnd* pMoved : {pTotal, static_cast<CWnd*>(&m_btnListDown), static_cast<CWnd*>(&m_btnDetailTitle),
                         static_cast<CWnd*>(&m_btnDetailUp)})
        CSplitterControl::MoveWindowBy(pMoved, 0, d);
    CSplitterControl::ResizeHeight(pDetail, -d, 4);
    CSplitterControl::ResizeHeight(&m_btnDetailBar, -d, 4);

    CRect list;
    CRect detail;
    pList->GetWindowRect(&list);
    pDetail->GetWindowRect(&detail);
    // Only whole rows count: a list height of 408 gives (408 - 26) / 22 = 17. The limit of 1 keeps
    // the count usable when a grid is very low.
    m_nListRows = std::max((list.Height() - kHeaderHeight) / kRowHeight, 1);
    m_nDetailRows = std::max((detail.Height() - kHeaderHeight) / kRowHeight, 1);
    for (HWND hGrid : {ListGrid(), DetailGrid()}) {
        const long nWanted = hGrid == ListGrid() ? m_nListRows : m_nDetailRows;
        // As in the layout, rows are added to fill the space but not taken away, so loaded orders
        // and lines stay in the grid.
        if (SSGetMaxRows(hGrid) < nWanted) {
            SetGridRows(hGrid, nWanted);
            NumberRows(hGrid);
        }
    }
    // The same condition as in LayoutStrips has to be tested again, since both the visible count
    // and the grid's row count may have changed.
    for (CSkinBtn* part : {&m_btnListUp, &m_btnListBar, &m_btnListDown})
        part->ShowWindow(m_nListRows >= SSGetMaxRows(ListGrid()) ? SW_SHOW : SW_HIDE);
    for (CSkinBtn* part : {&m_btnDetailUp, &m_btnDetailBar, &m_btnDetailDown})
        part->ShowWindow(m_nDetailRows >= SSGetMaxRows(DetailGrid()) ? SW_SHOW : SW_HIDE);
    // RDW_UPDATENOW paints before the handler returns, and RDW_ALLCHILDREN includes the controls
    // that were just moved.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---- painting ----

BOOL COrderBillListDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing it. OnPaint composes the picture off
    // screen, and erasing first would make the window flicker.
    return TRUE;
}

void COrderBillListDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    m_wts.ChangeWindowRgn(m_hWnd, &paint.Memory(), 0xFF00FF, 0);
    // A rule just above each of the two grids.
    for (HWND hGrid : {ListGrid(), DetailGrid()}) {
        CRect rc;
        ::GetWindowRect(hGrid, &rc);
        ScreenToClient(&rc);
        paint.Memory().FillSolidRect(CRect(0, rc.top - 1, w, rc.top), kRule);
    }
    paint.Show();
}

// The popups' windows are destroyed before their objects are deleted, and both happen before the
// base call, while this window still exists. A popup may have an object but no window, hence the
// two tests. Setting the pointers to null keeps the destructor from deleting the objects twice.
void COrderBillListDlg::OnDestroy()
{
    for (CWnd* pPopup : {static_cast<CWnd*>(m_pCompSelect), static_cast<CWnd*>(m_pPeriodList),
                         static_cast<CWnd*>(m_pStateList), static_cast<CWnd*>(m_pExecutionView)}) {
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
    }
    delete m_pCompSelect;
    m_pCompSelect = nullptr;
    delete m_pPeriodList;
    m_pPeriodList = nullptr;
    delete m_pStateList;
    m_pStateList = nullptr;
    delete m_pExecutionView;
    m_pExecutionView = nullptr;
    CDialog::OnDestroy();
}

// ---- the buttons that other files carry out ----

void COrderBillListDlg::OnPrint()
{
    // Open popups are hidden first, here and in the preview and export handlers. PrintList gets 2
    // for printing and 4 for preview, the numbers the edit dialog passes to PrintOrder.
    HidePopups();
    PrintList(2);
}

void COrderBillListDlg::OnPreview()
{
    HidePopups();
    PrintList(4);
}

void COrderBillListDlg::OnExport()
{
    HidePopups();
    ExportOrders();
}

void COrderBillListDlg::OnExecution()
{
    ShowExecution();
}

void COrderBillListDlg::OnMakeSale()
{
    MakeSalesBill();
}

void COrderBillListDlg::OnShipAll()
{
    ShipAll();
}

// The orders are queried each time the tab is activated. The lines are loaded second because they
// belong to an order in the list just read.
LRESULT COrderBillListDlg::OnTabActivated(WPARAM, LPARAM)
{
    QueryOrders();
    LoadOrderLines(1);
    return 0;
}

// Hands the keyboard focus on to the heading, a button that takes no typing, so the reporting grid
// does not keep it.
LRESULT COrderBillListDlg::OnGridFocus(WPARAM, LPARAM)
{
    m_btnTitle.SetFocus();
    return 0;
}
