// CTBOrderDlg: the page, its grid, the list from the mirror and the grid's buttons.
#include "onlineshop/TBOrderDlg.h"

#include "client/LocalService.h"

#include "onlineshop/TBDeliverDlg.h"
#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/kits/Grid.h>

namespace {

using D = CTBOrderDlg;

platform::DialogTemplate OrderTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT | DS_CONTROL;
    dialog.cx = 600;
    dialog.cy = 360;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    // The grid and the confirm button go without this style. OnInitDialog shows the grid once it
    // is set up; the confirm button stays hidden.
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_READ, u"BUTTON", u"读取订单", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 7, 6, 87, 18},
        {D::IDC_SEARCH, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 390, 6, 120, 18},
        {D::IDC_QUERY, u"BUTTON", u"查询(&S)", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 517, 6, 67, 18},
        {D::IDC_CONFIRM, u"BUTTON", u"确认发货(&O)", BS_OWNERDRAW | WS_TABSTOP, 0, 100, 6, 60, 18},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP, 0, 7, 31, 586, 320},
    };
    return dialog;
}

// Registers the template during static initialization under the id that the constructor passes to
// CDialog, so it is there before a page can be created.
const platform::DialogTemplateRegistrar g_orderTemplate(CTBOrderDlg::IDD, OrderTemplate());

// COLORREF holds blue, green, red from the high byte down: 0xFFEBE1 is red 225, green 235, blue
// 255, a light blue, and 0x643728 is red 40, green 55, blue 100.
constexpr COLORREF kHighlightBack = 0xFFEBE1;
constexpr COLORREF kRowText = 0x643728;
constexpr COLORREF kNormalBack = 0xFFFFFF;
constexpr long kStaticStyle = 73;

// Indexed by grid column, with entry 0 for the row header: 13 entries for kColumns = 12. A change
// to enum Column needs the same change here and in kShares.
const char16_t* const kHeaders[] = {u"行号", u"订单编号", u"买家旺号", u"收货人", u"电话", u"地址", u"商品",
                                    u"金额", u"留言备注", u"操作", u"操作", u"操作", u"tid"};
// Same index as kHeaders. The positive shares add up to 0.78; the goods column has -1, and the
// print and key columns have 0.
const double kShares[] = {0.04, 0.1, 0.1, 0.1, 0.1, 0.08, -1, 0.08, 0.08, 0.05, 0, 0.05, 0};

} // namespace

BEGIN_MESSAGE_MAP(CTBOrderDlg, CDialog)
    ON_BN_CLICKED(CTBOrderDlg::IDC_READ, &CTBOrderDlg::OnRead)
    ON_BN_CLICKED(CTBOrderDlg::IDC_QUERY, &CTBOrderDlg::OnQuery)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(SSM_DBLCLK, &CTBOrderDlg::OnGridDblClick)
    ON_MESSAGE(SSM_CLICK, &CTBOrderDlg::OnGridClick)
    ON_MESSAGE(shoppage::WM_PAGE_STEP, &CTBOrderDlg::OnPageStep)
END_MESSAGE_MAP()

CTBOrderDlg::CTBOrderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTBOrderDlg::~CTBOrderDlg() = default;

void CTBOrderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_READ, m_btnRead);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_CONFIRM, m_btnConfirm);
}

// Builds the request path for one page of orders with the status WAIT_SELLER_SEND_GOODS.
// TradesPath(1, 10) ends in "page_no=1&page_size=10"; OnRead starts the count at page 1.
CString CTBOrderDlg::TradesPath(int nPage, int nPageSize)
{
    CString path;
    path.Format(u"/taobao/taobao/trades/get?format=json&start_created=&end_created=&status=WAIT_SELLER_SEND_GOODS"
                u"&buyer_nick=&type=&page_no=%d&page_size=%d",
                nPage, nPageSize);
    return path;
}

BOOL CTBOrderDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button and edit members; the calls on
    // them below depend on it.
    CDialog::OnInitDialog();
    m_worker.ResetStop();
    m_read.reading = 0;
    m_tooltip.Create(this, TRUE);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(2, 3000);
    // Until this handle is set, OnSize returns early, so a size message during creation moves
    // nothing.
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    SetUpGrid();
    m_editSearch.SetTips(tborder::kSearchCue);
    if (g_pMainDlg != nullptr)
        m_editSearch.SetFont(&g_pMainDlg->m_font);
    m_btnRead.SetWindowText(u"读取已付款未发货订单");
    m_btnQuery.SetWindowText(u"订单查询");
    // The region table fills beside the first list, with a client of its own.
    m_importer.Start([this] { ImportRegions(); });
    ::ShowWindow(m_hGrid, SW_SHOW);
    // Lists what the mirror already holds; the gateway is asked only when the user presses the
    // read button.
    LoadOrders();
    m_btnQuery.ShowWindow(SW_SHOW);
    m_editSearch.ShowWindow(SW_SHOW);
    return TRUE;
}

void CTBOrderDlg::SetUpGrid()
{
    if (m_hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(m_hGrid, 1, 0);
    SSSetMaxCols(m_hGrid, kColumns);
    SSSetMaxRows(m_hGrid, kInitialRows);
    // Row 0 is the header row, and column 0 is included because the row header has a caption too.
    for (int col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, 0, kHeaders[col]);
    SSSetCursor(m_hGrid, SS_CURSOR_DEFAULT, ::LoadCursor(nullptr, IDC_ARROW));
    SSSetCursor(m_hGrid, SS_CURSOR_BUTTON, ::LoadCursor(nullptr, IDC_HAND));
    // The height for all rows comes first and the header's own height after it, so that the header
    // ends up with 30 and not 65.
    SSSetRowHeightInPixels(m_hGrid, SS_ALL, 65);
    SSSetRowHeightInPixels(m_hGrid, 0, 30);
    SSSetRowMerge(m_hGrid, SS_HEADER_ROWS, SS_MERGE_RESTRICTED);
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, kStaticStyle);
    // The two text ranges leave out COL_PAYMENT, which gets a currency type with two decimals
    // below. The button columns start as text as well; FillRows turns them into buttons only in
    // rows that hold an order.
    SSSetCellTypeRange(m_hGrid, COL_TID, SS_ALL, COL_GOODS, SS_ALL, &text);
    SSSetCellTypeRange(m_hGrid, COL_REMARKS, SS_ALL, COL_KEY, SS_ALL, &text);
    SS_CELLTYPE money;
    SSSetTypeCurrencyEx(m_hGrid, &money, 0, 2, -999999999999.0, 999999999999.0, u'.', u',', FALSE, TRUE);
    SSSetCellTypeRange(m_hGrid, COL_PAYMENT, SS_ALL, COL_PAYMENT, SS_ALL, &money);
}

// Swallows Escape and Enter, which CDialog would otherwise turn into cancel and OK and so end the
// page. Enter acts only while the read button has the focus; in the search box it does not start a
// query.
BOOL CTBOrderDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (pMsg->wParam == VK_RETURN && ::GetFocus() == m_btnRead.GetSafeHwnd())
            OnRead();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The grid's button notification is taken as a command, and the pressed cell is read from the
// grid's active cell. That is why RefreshHighlight must leave the active cell alone when it lies
// in a button column.
BOOL CTBOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GRID && HIWORD(wParam) == SSN_BUTTONCLICKED) {
        long nCol = 0;
        long nRow = 0;
        SSGetActiveCell(m_hGrid, &nCol, &nRow);
        OnGridButtonAt(nCol, nRow);
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_CONFIRM)
        return TRUE; // hidden; its command does nothing
    return CDialog::OnCommand(wParam, lParam);
}

// Both workers are told to stop before either is joined, so they wind down at the same time. The
// joins come before the base call because the jobs use this object and its grid.
void CTBOrderDlg::OnDestroy()
{
    m_worker.Stop();
    m_importer.Stop();
    m_worker.Join();
    m_importer.Join();
    CDialog::OnDestroy();
}

LRESULT CTBOrderDlg::OnPageStep(WPARAM wParam, LPARAM lParam)
{
    return shoppage::RunStep(wParam, lParam);
}

// Keeps the search box and the query button at the right edge. At a client width of 800 the box
// spans 490 to 670, the button 680 to 780, and the grid area 10 to 790.
void CTBOrderDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!::IsWindow(m_btnRead.GetSafeHwnd()) || m_hGrid == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_btnRead.MoveWindow(10, 10, 130, 30, TRUE);
    m_editSearch.MoveWindow(rc.right - 310, 10, 180, 30, TRUE);
    m_btnQuery.MoveWindow(rc.right - 130 + 10, 10, 100, 30, TRUE);
    shoppage::PlaceGrid(m_hGrid, CRect(rc.left + 10, 50, rc.right - 10, rc.bottom - 12), 75, kColumns + 1, kShares);
}

// Reporting the background as erased avoids a flash before OnPaint draws the frame.
BOOL CTBOrderDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTBOrderDlg::OnPaint()
{
    shoppage::PaintFrame(this);
}

CString CTBOrderDlg::CellText(long nCol, long nRow) const
{
    return CUtils::GetCellText(m_hGrid, nCol, nRow);
}

// The cue can come back as the window's text; it counts as no search, or the list would be
// searched for the cue itself.
CString CTBOrderDlg::SearchText()
{
    CString strText;
    m_editSearch.GetWindowText(strText);
    if (strText == tborder::kSearchCue)
        strText.Empty();
    CSysBLL::GetSafeString(strText);
    return strText;
}

void CTBOrderDlg::SetButtons(BOOL bEnable)
{
    m_btnRead.EnableWindow(bEnable);
    m_btnQuery.EnableWindow(bEnable);
}

// Returns 1 when the query ran, even if it found no rows, and -1 when it failed. LoadOrders passes
// the user's search text, AppendReadOrders a single tid.
int CTBOrderDlg::QueryOrders(CString strSearch, Json::Value& reply)
{
    return m_data.SelectSql(tborder::QueryOrdersSql(strSearch), reply) ? 1 : -1;
}

// The variant of GoodsTexts for one order; an order without lines, or a failed query, gives an
// empty string.
CString CTBOrderDlg::GetGoodsText(CString strTid)
{
    const std::map<CString, CString> texts = GoodsTexts(tborder::OrderLinesSql(strTid));
    const auto found = texts.find(strTid);
    return found != texts.end() ? found->second : CString();
}

// Groups the lines by tid and joins each group into one text. The query must return the columns
// tid, title and num; lines keep their row order within an order. Two rows of one tid and one of
// another give two entries, and a failed query gives an empty map.
std::map<CString, CString> CTBOrderDlg::GoodsTexts(const CString& strSql)
{
    std::map<CString, CString> texts;
    Json::Value reply;
    if (!m_data.SelectSql(strSql, reply))
        return texts;
    const ReplyColumns col(reply);
    std::map<CString, std::vector<std::pair<CString, CString>>> lines;
    for (const Json::Value& row : ReplyRows(reply))
        lines[JsonText(RowCell(row, col(u"tid")))].push_back(
            {JsonText(RowCell(row, col(u"title"))), JsonText(RowCell(row, col(u"num")))});
    for (const auto& [tid, items] : lines)
        texts[tid] = tborder::GoodsText(items);
    return texts;
}

// Shared by LoadOrders, which fills from row 1, and by the read, which appends below the rows
// already there. It writes to the grid, so a worker has to call it through OnPageThread.
void CTBOrderDlg::FillRows(const Json::Value& reply, long nFirstRow)
{
    const Json::Value& rows = ReplyRows(reply);
    // Leaving here also avoids a goods query with an empty IN list.
    if (rows.empty())
        return;
    // The goods of every listed order with one query, not one per row.
    CString strTids;
    const ReplyColumns col(reply);
    for (const Json::Value& row : rows)
        strTids += (strTids.IsEmpty() ? u"" : u",") + SqlQuoted(JsonText(RowCell(row, col(u"tid"))));
    const std::map<CString, CString> goods =
        GoodsTexts(u"SELECT tid, title, num FROM net_tbbillitem WHERE tid IN (" + strTids + u") ORDER BY rowid");
    // The three button types are built once and applied to every filled row; index 0 to 2 matches
    // COL_SHIP to COL_DELETE, the columns 9 to 11.
    SS_CELLTYPE buttons[3];
    const char16_t* const captions[] = {u"发货", u"打印", u"删除"};
    for (int i = 0; i < 3; ++i)
        SSSetTypeButton(m_hGrid, &buttons[i], SSB_PUSH, captions[i], 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x6F5033);
    // The grid grows to the last row at once.
    const long nLast = nFirstRow + static_cast<long>(rows.size()) - 1;
    // Four orders from row 3 on need row 6. The grid is only enlarged here, so rows from earlier
    // pages stay; LoadOrders is what makes it small again.
    if (SSGetMaxRows(m_hGrid) < nLast)
        SSSetMaxRows(m_hGrid, nLast);
    long nRow = nFirstRow;
    for (const Json::Value& row : rows) {
        auto text = [&](const char16_t* name) { return JsonText(RowCell(row, col(name))); };
        const CString strTid = text(u"tid");
        SSSetData(m_hGrid, COL_TID, nRow, strTid);
        SSSetData(m_hGrid, COL_BUYER, nRow, text(u"buyer_nick"));
        SSSetData(m_hGrid, COL_RECEIVER, nRow, text(u"receiver_name"));
        SSSetData(m_hGrid, COL_MOBILE, nRow, text(u"receiver_mobile"));
        SSSetData(m_hGrid, COL_ADDRESS, nRow,
                  text(u"receiver_state") + text(u"receiver_city") + text(u"receiver_district") +
                      text(u"receiver_address"));
        // An order without stored lines is missing from the map and gets an empty goods cell.
        const auto found = goods.find(strTid);
        SSSetData(m_hGrid, COL_GOODS, nRow, found != goods.end() ? found->second : CString());
        SSSetData(m_hGrid, COL_PAYMENT, nRow, text(u"payment"));
        SSSetData(m_hGrid, COL_REMARKS, nRow,
                  tborder::RemarksText(text(u"buyer_message"), text(u"buyer_memo"), text(u"seller_memo")));
        for (int i = 0; i < 3; ++i)
            SSSetCellType(m_hGrid, COL_SHIP + i, nRow, &buttons[i]);
        // The key column repeats the tid for OnGridButtonAt, which reads the order of a pressed
        // button from here.
        SSSetData(m_hGrid, COL_KEY, nRow, strTid);
        ++nRow;
    }
}

// Rebuilds the whole list from the mirror. If the query fails, the grid stays empty.
void CTBOrderDlg::LoadOrders()
{
    if (m_hGrid == nullptr)
        return;
    const CString strSearch = SearchText();
    // Going back to five rows drops the surplus of a longer earlier list; FillRows enlarges the
    // grid again when needed.
    SSSetMaxRows(m_hGrid, kInitialRows);
    SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, kStaticStyle);
    // Clearing the data leaves the cell types as they are, so the button columns are turned back
    // into text; otherwise empty rows would keep the buttons of the previous list.
    SSSetCellTypeRange(m_hGrid, COL_SHIP, 1, COL_DELETE, SS_ALL, &text);
    Json::Value reply;
    if (QueryOrders(strSearch, reply) == 1)
        FillRows(reply, 1);
    RefreshHighlight();
}

// Marks the row of the active cell. With the active cell in the header row or column, as the grid
// handlers set it during a read, the colours stay as they are.
void CTBOrderDlg::RefreshHighlight()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (nCol <= 0 || nRow <= 0)
        return;
    // The whole grid goes back to normal first, which also removes the mark from the row chosen
    // before.
    SSSetColorRange(m_hGrid, 1, 1, kColumns, SSGetMaxRows(m_hGrid), kNormalBack, kRowText);
    SSSetColorRange(m_hGrid, 1, nRow, kColumns, nRow, kHighlightBack, kRowText);
    m_nHighlightRow = nRow;
    // A button cell keeps the active cell: its press is read from it when released.
    if (nCol < COL_SHIP || nCol > COL_DELETE)
        SSSetActiveCell(m_hGrid, 1, nRow);
}

void CTBOrderDlg::OnQuery()
{
    LoadOrders();
}

// During a read the active cell is parked at 0, 0, so no order is selected while rows are still
// being added.
LRESULT CTBOrderDlg::OnGridDblClick(WPARAM, LPARAM)
{
    if (m_read.reading.load() != 0) {
        SSSetActiveCell(m_hGrid, 0, 0);
        return 0;
    }
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    SSSetActiveCell(m_hGrid, 1, nRow);
    return 0;
}

LRESULT CTBOrderDlg::OnGridClick(WPARAM, LPARAM lParam)
{
    if (m_read.reading.load() != 0) {
        SSSetActiveCell(m_hGrid, 0, 0);
        return 0;
    }
    // The click's cell is the active cell (the notification carries it).
    if (const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam))
        SSSetActiveCell(m_hGrid, pCell->col, pCell->row);
    RefreshHighlight();
    return 0;
}

INT_PTR CTBOrderDlg::RunDelivery(const CString& strTid)
{
    CTBDeliverDlg dialog(strTid, g_pMainDlg != nullptr ? g_pMainDlg->GetShopNick() : CString(), this);
    return dialog.DoModal();
}

// Runs the action of a pressed button. A read in progress refuses it, because the mirror and the
// grid are being refilled. The header row and rows without a key, such as the blank ones of a
// short list, do nothing.
void CTBOrderDlg::OnGridButtonAt(long nCol, long nRow)
{
    if (m_read.reading.load() != 0) {
        SSSetActiveCell(m_hGrid, 0, 0);
        return;
    }
    const CString strTid = CellText(COL_KEY, nRow);
    if (strTid.IsEmpty() || nRow <= 0)
        return;
    switch (nCol) {
    case COL_SHIP:
        if (shoppage::HostOf(this) == nullptr || shoppage::CheckReady(this, 1) == 0)
            return;
        // A cancelled delivery leaves both the mirror and the grid untouched; otherwise the order
        // is removed from the mirror, as it no longer waits for shipping.
        if (RunDelivery(strTid) == IDCANCEL)
            return;
        SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
        DeleteOrders(strTid);
        break;
    case COL_PRINT:
        PrintExpressWaybill(strTid);
        break;
    case COL_DELETE:
        if (ShowMessageBox(u"青禾簿", u"您确认删除该订单吗？（只删除青禾簿中的订单数据， 不影响淘宝网上的）", 32, 4,
                           nullptr) != 1)
            return;
        DeleteOrders(strTid);
        break;
    default:
        return;
    }
    LoadOrders();
    // After a delete the following order moves up into this row. Column 0 takes the active cell
    // off the button column, so it does not rest on that order's button.
    SSSetActiveCell(m_hGrid, 0, nRow);
}

// Sends the statements one at a time and stops at the first failure; those already done stay in
// force. ReadOrdersWorker passes an empty tid to clear the mirror before a read.
int CTBOrderDlg::DeleteOrders(CString strTid)
{
    const CStringArray sqls = tborder::DeleteOrderStatements(strTid);
    for (INT_PTR i = 0; i < sqls.GetSize(); ++i) {
        Json::Value reply;
        if (!m_data.ExecSql(sqls[i], reply))
            return -1;
    }
    return 1;
}

int CTBOrderDlg::PrintExpressWaybill(CString strTid)
{
    // The path is built at the first call and kept, so a later change of g_strWorkPath has no
    // effect on it.
    if (m_strWaybillPath.IsEmpty()) {
        m_strWaybillPath = g_strWorkPath + u"\\" + kWaybillProgram;
    }
    if (!CUtils::FileExists(m_strWaybillPath)) {
        shoppage::Report(this, shopgw::kCodeStatus, u"快递打印程序不存在，无法打印快递单");
        return 0;
    }
    if (strTid.IsEmpty())
        return 0;
    // The program is not shipped, and the order's waybill data is empty: nothing more.
    return 0;
}
