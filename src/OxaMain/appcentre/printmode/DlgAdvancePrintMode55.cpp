/*
 * Lists the account's earlier orders in a grid and installs the templates of the one whose button
 * is clicked. LoadHistory starts the fetch on m_worker, WM_HISTORY_DONE brings control back to the
 * window's thread, and OnHistoryDone fills the grid and hands the result code to OnListMessage,
 * which runs the status line and the refresh button. m_bLoading is read and written only on the
 * window's side and allows one fetch at a time.
 */
#include "appcentre/printmode/DlgAdvancePrintMode55.h"

#include "appcentre/printmode/TemplateInstall.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/WebExchange.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgAdvancePrintMode55;

constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 25;
constexpr DWORD kHistoryLimitMs = 10000;

platform::DialogTemplate HistoryTemplate()
{
    return printmode::PageTemplate(
        230, {
                 {D::IDC_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 13, 22, 394, 160},
                 {D::IDC_REFRESH, u"BUTTON", u"刷新列表", pagetemplate::kButton, 0, 13, 200, 53, 21},
                 {D::IDC_BACK, u"BUTTON", u"返 回", pagetemplate::kButton, 0, 353, 200, 40, 21},
             });
}

const platform::DialogTemplateRegistrar g_historyTemplate(CDlgAdvancePrintMode55::IDD, HistoryTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode55, printmode::CPrintModePage)
    ON_BN_CLICKED(CDlgAdvancePrintMode55::IDC_REFRESH, &CDlgAdvancePrintMode55::OnRefresh)
    ON_BN_CLICKED(CDlgAdvancePrintMode55::IDC_BACK, &CDlgAdvancePrintMode55::OnBack)
    ON_MESSAGE(printmode::WM_STEP_REQUEST, &CDlgAdvancePrintMode55::OnListMessage)
    ON_MESSAGE(CDlgAdvancePrintMode55::kGridClick, &CDlgAdvancePrintMode55::OnGridClick)
    ON_MESSAGE(CDlgAdvancePrintMode55::WM_HISTORY_DONE, &CDlgAdvancePrintMode55::OnHistoryDone)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgAdvancePrintMode55::CDlgAdvancePrintMode55(CWnd* pParent) : CPrintModePage(IDD, pParent) {}

// OnDestroy joins as well; this call covers an object that goes away without that handler having
// run. Normally both happen, so Join has to accept a second call.
CDlgAdvancePrintMode55::~CDlgAdvancePrintMode55()
{
    m_worker.Join();
}

void CDlgAdvancePrintMode55::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
}

BOOL CDlgAdvancePrintMode55::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid is a plain control window without an MFC wrapper, so its handle is kept and passed
    // to the SS functions. InitGrid, LayoutGrid and FillHistory do nothing while it is null.
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    m_btnRefresh.SetWindowText(u"刷新列表");
    printmode::SkinItemButtons({&m_btnRefresh, &m_btnBack});
    InitGrid();
    // A one-shot timer puts the first load off until initialisation has returned, so the page can
    // appear before the account check and the fetch begin.
    SetTimer(kFirstLoadTimer, 100, nullptr);
    return TRUE;
}

void CDlgAdvancePrintMode55::InitGrid()
{
    if (m_hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(m_hGrid, FALSE, FALSE);
    SSSetMaxCols(m_hGrid, kColumns);
    SSSetMaxRows(m_hGrid, 5);
    static const char16_t* const kHeaders[] = {u"行号",     u"订单编号", u"申请时间", u"需求说明",
                                               u"完成时间", u"处理说明", u"操作",     u""};
    // Row 0 is the header row and column 0 the row-number column. The loop runs up to and
    // including kColumns, so kHeaders needs kColumns + 1 entries.
    for (int col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, 0, kHeaders[col]);
    SSSetRowHeightInPixels(m_hGrid, 0, kHeaderHeight);
    for (long row = 1; row <= SSGetMaxRows(m_hGrid); ++row)
        SSSetRowHeightInPixels(m_hGrid, row, kRowHeight);
}

void CDlgAdvancePrintMode55::LayoutGrid()
{
    if (m_hGrid == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect place(client.left + 20, 35, client.right - 20, client.bottom - 60);
    ::MoveWindow(m_hGrid, place.left, place.top, place.Width(), place.Height(), TRUE);
    // Adds enough rows to fill the visible height. A client height of 395 leaves 300 pixels for
    // the grid, which gives 12 rows of 25, so the initial 5 grow to 12. Rows are never taken away
    // here, so a smaller window cannot cut off loaded orders.
    const long fit = place.Height() > 0 ? place.Height() / kRowHeight : 0;
    if (SSGetMaxRows(m_hGrid) < fit) {
        SSSetMaxRows(m_hGrid, fit);
        for (long row = 1; row <= fit; ++row)
            SSSetRowHeightInPixels(m_hGrid, row, kRowHeight);
    }
    // The shares of columns 0 to 6 add up to 1, and the last column gets no width. A changed share
    // has to be balanced by another.
    static const double kShares[kColumns + 1] = {0.06, 0.2, 0.12, 0.2, 0.12, 0.15, 0.15, 0};
    CUtils::SetColumnWidthsByShareEx(m_hGrid, place.Width(), kColumns + 1, kShares, 16);
}

void CDlgAdvancePrintMode55::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_btnBack.GetSafeHwnd() == nullptr)
        return;
    m_btnRefresh.MoveWindow(CRect(20, cy - 45, 100, cy - 10), TRUE);
    m_btnBack.MoveWindow(CRect(cx - 80, cy - 45, cx - 20, cy - 10), TRUE);
    LayoutGrid();
}

void CDlgAdvancePrintMode55::DrawPage(CDC& dc, const CRect& client)
{
    if (m_bStatusShown == 1 && g_pMainDlg != nullptr) {
        CFont* pOld = dc.SelectObject(&g_pMainDlg->m_fontBold);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(250, 0, 0));
        CRect line(20, 10, client.right, 30);
        dc.DrawText(m_strStatus, &line, DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(pOld);
    }
    // Draws the left and top border lines one pixel outside the grid, which LayoutGrid places at
    // 20, 35; both places must change together.
    const COLORREF frame = RGB(178, 178, 178);
    dc.FillSolidRect(CRect(19, 35, 20, client.bottom - 60), frame);
    dc.FillSolidRect(CRect(client.left + 19, 34, client.right - 20, 35), frame);
}

void CDlgAdvancePrintMode55::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kStatusTimer) {
        KillTimer(kStatusTimer);
        m_bStatusShown = 0;
        // Covers the strip in which DrawPage writes the status line; the width is simply larger
        // than the page.
        InvalidateRect(CRect(0, 10, 10000, 30), FALSE);
        return;
    }
    if (nIDEvent == kFirstLoadTimer) {
        KillTimer(kFirstLoadTimer);
        LoadHistory();
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

void CDlgAdvancePrintMode55::OnRefresh()
{
    LoadHistory();
}

void CDlgAdvancePrintMode55::LoadHistory()
{
    // The flag is tested first, so a click during a running fetch does not even reach the account
    // check.
    if (m_bLoading || !printmode::EnsureCloudAccount())
        return;
    const CString strAddress = printmode::HistoryAddress(printmode::CloudAccount());
    m_bLoading = true;
    OnListMessage(0, 0);
    // The address is built beforehand and captured by value, so the worker touches no member of
    // the page. The result code is -1 for a failed fetch, 1 when ReadHistory returns false and 2
    // when it has delivered rows.
    m_worker.Start(GetSafeHwnd(), WM_HISTORY_DONE, [strAddress]() -> Answer {
        Answer answer;
        const CString strReply = strAddress.IsEmpty() ? CString() : host::WebFetch(strAddress, kHistoryLimitMs);
        // Failure arrives as text: besides an empty reply, the words "Error" and "Offline" count
        // as a failed fetch and are not parsed.
        if (strReply.IsEmpty() || strReply == u"Error" || strReply == u"Offline") {
            answer.nResult = -1;
            return answer;
        }
        answer.nResult = printmode::ReadHistory(strReply, answer.rows) ? 2 : 1;
        return answer;
    });
}

LRESULT CDlgAdvancePrintMode55::OnHistoryDone(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Answer answer = m_worker.Take();
    m_bLoading = false;
    // Only code 2 replaces the rows; after a failure or an unreadable reply the previous list
    // stays on screen.
    if (answer.nResult == 2)
        FillHistory(answer.rows);
    // The detour through LPARAM keeps the sign: -1 is widened to all one bits in the WPARAM, and
    // OnListMessage reverses the casts to get -1 again.
    OnListMessage(static_cast<WPARAM>(static_cast<LPARAM>(answer.nResult)), 0);
    return 0;
}

void CDlgAdvancePrintMode55::FillHistory(const std::vector<printmode::HistoryRow>& rows)
{
    if (m_hGrid == nullptr)
        return;
    SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
    SS_CELLTYPE plain;
    SSSetTypeStaticText(m_hGrid, &plain, 0);
    // Clearing the data leaves the cell types alone, so the button column is turned back into
    // plain text first. Otherwise, after a list of 8 orders followed by one of 3, rows 4 to 8
    // would keep their buttons.
    SSSetCellTypeRange(m_hGrid, kColButton, 1, kColButton, SS_ALL, &plain);
    // Grows the grid to one row more than needed, for example 21 for 20 orders, and sets the
    // heights again because new rows start with the default one.
    if (SSGetMaxRows(m_hGrid) < static_cast<long>(rows.size())) {
        SSSetMaxRows(m_hGrid, static_cast<long>(rows.size()) + 1);
        for (long row = 1; row <= SSGetMaxRows(m_hGrid); ++row)
            SSSetRowHeightInPixels(m_hGrid, row, kRowHeight);
    }
    SS_CELLTYPE button;
    SSSetTypeButton(m_hGrid, &button, SSB_PUSH, u"立即使用", RGB(255, 255, 255), RGB(128, 128, 128), RGB(128, 128, 128),
                    RGB(255, 255, 255), RGB(0, 0, 0));
    long row = 1;
    for (const printmode::HistoryRow& history : rows) {
        SSSetData(m_hGrid, 1, row, history.strOrder);
        SSSetData(m_hGrid, 2, row, history.strDate);
        SSSetData(m_hGrid, 3, row, history.strRemark);
        SSSetData(m_hGrid, 4, row, history.strAuditDate);
        SSSetData(m_hGrid, 5, row, history.strAuditInfo);
        SSSetCellType(m_hGrid, kColButton, row, &button);
        ++row;
    }
}

// Takes 0 for a load in progress, -1 for failure and 2 for success; any other value, such as 1,
// just clears the line. Refresh is disabled at 0 and enabled by each of the other codes, so a load
// that reported no result would leave it disabled.
LRESULT CDlgAdvancePrintMode55::OnListMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    const int nState = static_cast<int>(static_cast<LPARAM>(wParam));
    if (nState == 0) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        m_strStatus = u"正在更新数据，请稍候...";
        m_bStatusShown = 1;
        m_btnRefresh.EnableWindow(FALSE);
    } else {
        m_btnRefresh.EnableWindow(TRUE);
        if (nState == -1 || nState == 2) {
            m_strStatus = nState == -1 ? u"刷新数据出错，请检查网络是否畅通！" : u"更新成功！";
            m_bStatusShown = 1;
            // The result text disappears after five seconds, when OnTimer clears the flag and
            // repaints the strip.
            SetTimer(kStatusTimer, 5000, nullptr);
        } else {
            m_strStatus.Empty();
            m_bStatusShown = 0;
        }
    }
    InvalidateRect(CRect(0, 10, 10000, 30), FALSE);
    return 0;
}

LRESULT CDlgAdvancePrintMode55::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    if (m_hGrid == nullptr)
        return 0;
    if (wParam != IDC_GRID) {
        SSSetActiveCell(m_hGrid, 1, 1);
        return 0;
    }
    long col = 0;
    long row = 0;
    CUtils::GetClickedCell(m_hGrid, lParam, col, row);
    // Clicks on the header give row 0 and are ignored.
    if (row < 1)
        return 0;
    if (col == kColButton) {
        const CString strOrder = CUtils::GetCellText(m_hGrid, 1, row);
        // Filler rows below the list have an empty order cell, so length 0 ends here and nothing
        // is installed.
        if (strOrder.GetLength() < 5) {
            SSSetActiveCell(m_hGrid, 0, row);
            return 0;
        }
        InstallOrderTemplates(strOrder);
    }
    // Moves the active cell and then the focus off the clicked button, leaving the grid at its
    // first cell.
    SSSetActiveCell(m_hGrid, 1, row);
    m_btnBack.SetFocus();
    SSSetActiveCell(m_hGrid, 1, 1);
    return 0;
}

// Passes null where the finished-templates page passes its order record, and gives no callback:
// the order comes from the list and not from the wizard's record.
void CDlgAdvancePrintMode55::InstallOrderTemplates(const CString& strOrderCode)
{
    printmode::InstallOrderTemplates(CVantorWTS().GetWorkPath(0), strOrderCode, printmode::CloudAccount(), nullptr);
}

void CDlgAdvancePrintMode55::OnBack()
{
    AskFrame(printmode::kBack);
}

void CDlgAdvancePrintMode55::OnDestroy()
{
    // Timers and worker end before the base handler runs, while the window still exists, because
    // the worker reports to its handle. Join waits for a fetch in progress, so closing the page
    // can take as long as that fetch.
    KillTimer(kStatusTimer);
    KillTimer(kFirstLoadTimer);
    m_worker.Join();
    CDialog::OnDestroy();
}
