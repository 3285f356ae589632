// CDlgManageShop: the shops that move with the migration, listed once half a
// second after opening: the account's other shops, then the local one.
#include "maintenance/DlgManageShop.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/DecorativeBar.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "maintenance/MigrationDialogRules.h"
#include "maintenance/MigrationEngine.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>
#include <platform/kits/Grid.h>

namespace {

using D = CDlgManageShop;

constexpr int kLeft = 720;
constexpr int kTop = 420;
constexpr int kWidth = 480;
constexpr int kHeight = 340;
constexpr int kMargin = 10;
constexpr int kGridTop = 50;
constexpr int kGridBottomGap = 50;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
// Rows prepared before any shop is known: 26 + 9 x 22 = 224 pixels, which fits the 240 left for
// the grid in a client area 340 high (340 - 50 - 50).
constexpr long kStartRows = 9;
constexpr int kShareReserve = 16;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Share -1: the column that takes the rest.
constexpr double kShares[D::COL_COUNT] = {0.1, -1, 0, 0, 0, 0};
const char16_t* const kHeaders[D::COL_COUNT] = {u"序号", u"门店名称", u"最近一笔销售单", u"", u"", u""};

platform::DialogTemplate ManageShopTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 320;  // 480 x 340 pixels; placed by OnInitDialog and OnSize
    dialog.cy = 209;
    dialog.caption = u"店铺管理";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    // The grid and the bar buttons are placed again by OnSize; the IDOK button keeps the position
    // given here.
    dialog.items = {
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 7, 31, 306, 146},
        {IDOK, u"BUTTON", u"全部迁移至青禾簿", kShown | BS_PUSHBUTTON | WS_TABSTOP, 0, 210, 185, 100, 16},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 303, 31, 10, 12},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 303, 43, 10, 122},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 303, 165, 10, 12},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_manageShopTemplate(CDlgManageShop::IDD, ManageShopTemplate());

}  // namespace

BEGIN_MESSAGE_MAP(CDlgManageShop, CDialog)
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgManageShop::CDlgManageShop(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgManageShop::~CDlgManageShop() = default;

void CDlgManageShop::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnMigrateAll);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
}

// Looked up on each call instead of being stored, so it is null while the control does not exist
// yet; the sizing code tests for that.
HWND CDlgManageShop::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CDlgManageShop::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"店铺管理");
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    // Pixels, not dialog units; this replaces the template's size and position.
    MoveWindow(kLeft, kTop, kWidth, kHeight);
    ShowWindow(SW_SHOW);
    InitGrid();
    // The side buttons are drawn only: they carry no action.
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    CRect client;
    GetClientRect(&client);
    // Lays the grid and bar out explicitly, now that the columns are set up and the bar buttons
    // attached.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    // The fill waits for a timer because its requests run on this thread and hold it until they
    // are answered; the window can appear first.
    SetTimer(kFillTimer, kFillTimerMs, nullptr);
    return TRUE;
}

void CDlgManageShop::InitGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    // Column 0 is used as a normal column here, so the highest column index is one less than the
    // count: 5 for six columns.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    SSSetMaxRows(hGrid, kStartRows);
    for (int col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, kHeaders[col]);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    // Row 0 holds the headers, so shop rows start at 1. Rows added later get their height in
    // TakeRow.
    for (long row = 1; row <= kStartRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    SetColumnWidths();
}

void CDlgManageShop::SetColumnWidths()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CRect rc;
    ::GetClientRect(hGrid, &rc);
    // The widths derive from the grid's current client width, so they must be set again after each
    // resize.
    CUtils::SetColumnWidthsByShareEx(hGrid, rc.Width(), COL_COUNT, kShares, kShareReserve);
}

void CDlgManageShop::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    const HWND hGrid = Grid();
    // A size message can arrive before the grid has been created.
    if (hGrid == nullptr)
        return;
    // For a client area of 480 x 340 this is (10, 50) to (470, 290), a grid of 460 x 240 pixels.
    const CRect rcGrid(kMargin, kGridTop, cx - kMargin, cy - kGridBottomGap);
    ::ShowWindow(hGrid, SW_HIDE);
    ::MoveWindow(hGrid, rcGrid.left, rcGrid.top, rcGrid.Width(), rcGrid.Height(), TRUE);
    SetColumnWidths();
    ::ShowWindow(hGrid, SW_SHOW);
    PlaceDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown, rcGrid, true);
}

void CDlgManageShop::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFillTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before the fill: the message box in FillShopList runs its own message loop, where a
    // live timer would fire again and start a second fill.
    KillTimer(kFillTimer);
    FillShopList();
}

// Hands out the next free row and advances m_nNextRow, so two calls never share a row. The grid
// grows only when the prepared rows run out: row 10 raises the maximum from 9 to 10 and gets the
// height that InitGrid gave the first nine.
long CDlgManageShop::TakeRow()
{
    const HWND hGrid = Grid();
    const long row = m_nNextRow++;
    if (row > SSGetMaxRows(hGrid)) {
        SSSetMaxRows(hGrid, row);
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    }
    CUtils::SetGridRowColor(hGrid, row, kWhite, kBlack);
    return row;
}

// Appends rows and does not clear earlier ones, so it is meant to run once per window. A failed
// service request ends it before the local shop is added; a failed local query leaves the rows
// already written.
void CDlgManageShop::FillShopList()
{
    const HWND hGrid = Grid();
    const CString strLocalGuid = g_pMainDlg != nullptr ? g_pMainDlg->m_strShopGuid : CString();
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(11, 3, {{"server_id", m_strServerId}}), reply) != 0) {
        ShowMessageBox(u"提示", u"网络异常，请确认网络情况是否正常！", 96, 0, this);
        return;
    }
    // The local guid is passed along because the local shop gets its own row further down.
    for (const migration_dialogs::ShopRow& shop : migration_dialogs::OtherShops(reply, strLocalGuid)) {
        const long row = TakeRow();
        SSSetData(hGrid, COL_GUID, row, shop.guid);
        SSSetData(hGrid, COL_NAME, row, shop.name);
        SSSetData(hGrid, COL_LAST_SALE, row, shop.lastChange);
    }

    // The local shop: one row, whatever the store's answers hold.
    CMVGetJsonData data;
    Json::Value shopInfo;
    if (!data.SelectSql(u"select * from sysinfo", shopInfo))
        return;
    // With select * the column order is the table's, so the name column is found by its name.
    const int nameAt = ReplyColumns(shopInfo)(u"name");
    // Read before TakeRow advances the counter: it is the number TakeRow will return, and both
    // loops below write to it.
    const long localRow = m_nNextRow;
    bool bTaken = false;
    for (const Json::Value& row : ReplyRows(shopInfo)) {
        // Takes the row on the first record only. Further sysinfo records overwrite the same
        // cells, so the last one shows; with no record no row is taken and the sale is not
        // queried.
        if (!bTaken) {
            TakeRow();
            bTaken = true;
        }
        SSSetData(hGrid, COL_GUID, localRow, strLocalGuid);
        SSSetData(hGrid, COL_NAME, localRow, JsonText(RowCell(row, nameAt)) + u"(本地)");
    }
    if (!bTaken)
        return;
    Json::Value lastSale;
    if (!data.SelectSql(u"select max(revise_at) from sales", lastSale))
        return;
    // The query has a single unnamed column, so it is read by position 0.
    for (const Json::Value& row : ReplyRows(lastSale))
        SSSetData(hGrid, COL_LAST_SALE, localRow, JsonText(RowCell(row, 0)));
}
