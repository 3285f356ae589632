// CMainPanel: the template, the three panels it fills by the operator's rights,
// the layout and the titles its panels report.
#include "shell/MainPanel.h"

#include "shell/HomeOpen.h"
#include "shell/MVMainDlg.h"

namespace {

// Builds the home page from three child windows: a tile strip along the bottom, a list above it on
// the left and a report column on the right. OnInitDialog creates and fills them, asking the main
// window for the operator's rights, and lays them out once all three exist; later size changes run
// the same layout. A choice in the tiles or the reports comes back as a message that points to a
// title, and both handlers pass it on to OpenHomeTitle.
constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr const char16_t* kReportTitle = u"报表中心";
constexpr const char16_t* kReportLogo = u"\\skin2\\report_logo.bmp";
const CRect kFirstRect(0, 0, 100, 100);

platform::DialogTemplate MainPanelTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    dialog.cx = 388;
    dialog.cy = 284;
    constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {CMainPanel::IDC_BUTTON_1, u"BUTTON", u"", kButton, 0, 4, 4, 50, 14},
        {CMainPanel::IDC_BUTTON_2, u"BUTTON", u"", kButton, 0, 58, 4, 50, 14},
        {CMainPanel::IDC_BUTTON_3, u"BUTTON", u"", kButton, 0, 112, 4, 50, 14},
        {CMainPanel::IDC_BUTTON_4, u"BUTTON", u"", kButton, 0, 166, 4, 50, 14},
    };
    return dialog;
}

// Registered during static initialisation under the dialog's id, which is all the constructor
// passes to the base class.
const platform::DialogTemplateRegistrar g_mainPanelTemplate(CMainPanel::IDD, MainPanelTemplate());

// One tile and the right it needs; the order of the table is the order on the strip.
struct BaseDataSpec {
    const char16_t* right;
    const char16_t* title;
    const char16_t* icon;
};

constexpr BaseDataSpec kBaseData[] = {
    {u"1000", u"货品库存", u"F1060_B.png"},        {u"1100", u"客户欠款", u"F1070_B.png"},
    {u"1300", u"供应商欠款", u"F1080_B.png"},      {u"1800", u"结算账户", u"F1090_B.png"},
    {u"1200", u"客户报价", u"F1050_B.png"},        {u"1700", u"打印模板设置", u"F3050_B.png"},
    {u"2800", u"数据备份恢复", u"DataBackup.png"},
};

// Listed whatever the rights: the dispatcher checks the right when a report opens.
constexpr const char16_t* kReports[] = {
    u"库存统计报告", u"库存预警报告", u"应收欠款报告", u"应收对账单",   u"应付欠款报告",   u"应付对账单",
    u"资金统计报告", u"利润统计报告", u"销售统计报告", u"进货统计报告", u"销售订单查询",   u"销售单查询",
    u"进货单查询",   u"收款单查询",   u"付款单查询",   u"经营业绩报告", u"营业员销售统计",
};
constexpr const char16_t* kCashierReport = u"收银统计报告";
constexpr const char16_t* kCashierRight = u"2801";

// Without a main window no right is held, so the tiles and the cashier report are left out.
BOOL Holds(const char16_t* right)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(right);
}

void MoveChild(CWnd& child, int x, int y, int cx, int cy)
{
    if (child.GetSafeHwnd() != nullptr)
        child.MoveWindow(x, y, cx, cy, TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CMainPanel, CBaseDlg)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HOME_TILE_CLICKED, &CMainPanel::OnTileClicked)
    ON_MESSAGE(WM_HOME_REPORT_CHOSEN, &CMainPanel::OnReportChosen)
END_MESSAGE_MAP()

CMainPanel::CMainPanel() : CBaseDlg(IDD, nullptr) {}

CMainPanel::~CMainPanel()
{
    // The window goes while this object and its child members are still whole. Left to the base
    // destructor, the destroy message would no longer reach this class's OnDestroy.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void CMainPanel::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BUTTON_1, m_btn1);
    DDX_Control(pDX, IDC_BUTTON_2, m_btn2);
    DDX_Control(pDX, IDC_BUTTON_3, m_btn3);
    DDX_Control(pDX, IDC_BUTTON_4, m_btn4);
}

BOOL CMainPanel::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_btn1.ShowWindow(SW_HIDE);
    m_btn2.ShowWindow(SW_HIDE);
    m_btn3.ShowWindow(SW_HIDE);

    // The children start at a placeholder size of 100 x 100; Layout gives them their real places
    // at the end.
    m_wndBaseData.Create(kFirstRect, this, IDC_BASE_DATA);
    AddBaseDataTiles();
    m_wndHomeList.Create(kFirstRect, this, IDC_HOME_LIST);
    m_wndHomeList.LoadItems();
    m_wndReports.Create(kReportTitle, kFirstRect, this, IDC_REPORTS);
    m_wndReports.SetLogo(kReportLogo);
    AddReports();

    m_btn4.ShowWindow(SW_HIDE);
    // A size message that came earlier found a child missing and was ignored, so the first real
    // layout is made here.
    Layout();
    return TRUE;
}

void CMainPanel::AddBaseDataTiles()
{
    int number = 0;
    for (const BaseDataSpec& tile : kBaseData) {
        // The number grows only for tiles that are added, so it has no gaps: with just rights 1000
        // and 1300 held, the tiles get 0 and 1.
        if (Holds(tile.right))
            m_wndBaseData.AddItem(number++, tile.title, tile.icon);
    }
}

void CMainPanel::AddReports()
{
    for (const char16_t* title : kReports)
        m_wndReports.AddReport(title);
    if (Holds(kCashierRight))
        m_wndReports.AddReport(kCashierReport);
}

void CMainPanel::Refresh(int)
{
    if (m_wndReports.GetSafeHwnd() != nullptr)
        m_wndReports.RefreshWarningCount();
}

void CMainPanel::Layout()
{
    // All three windows must exist, as size messages can come during creation; a minimised panel
    // has no useful client area.
    if (m_wndBaseData.GetSafeHwnd() == nullptr || m_wndHomeList.GetSafeHwnd() == nullptr ||
        m_wndReports.GetSafeHwnd() == nullptr || IsIconic())
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    // In a client area of 876 x 496 the strip takes the bottom 105 pixels from y 391, the list 706
    // x 391 at the top left and the reports 170 x 391 from x 706.
    MoveChild(m_wndBaseData, client.left, client.bottom - kStripHeight, W, kStripHeight);
    MoveChild(m_wndHomeList, client.left, client.top, W - kReportWidth, H - kStripHeight);
    MoveChild(m_wndReports, client.right - kReportWidth, client.top, kReportWidth, H - kStripHeight);
}

void CMainPanel::OnSize(UINT nType, int cx, int cy)
{
    CBaseDlg::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        Layout();
}

void CMainPanel::OnPaint()
{
    // Constructed before any early return, because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap canvas;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&dc) ||
        !canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kCanvas);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The canvas must be out of the memory DC before it is destroyed: a bitmap still selected
    // cannot be deleted.
    memory.SelectObject(oldBitmap);
}

// The panel is a page, not a window to drag: the base dialog's move stays off.
void CMainPanel::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
}

BOOL CMainPanel::PreTranslateMessage(MSG* pMsg)
{
    // Stopped before dispatch, so neither key reaches the focused child or the dialog's own key
    // handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CBaseDlg::PreTranslateMessage(pMsg);
}

void CMainPanel::OnDestroy()
{
    if (m_wndBaseData.GetSafeHwnd() != nullptr)
        m_wndBaseData.DestroyWindow();
    if (m_wndReports.GetSafeHwnd() != nullptr)
        m_wndReports.DestroyWindow();
    CBaseDlg::OnDestroy();
}

// wParam points to a CString that stays the sender's: it is read during the call and not kept, so
// the sender must keep it alive until this returns. A null pointer is ignored.
LRESULT CMainPanel::OpenChosenTitle(WPARAM wParam)
{
    const auto* pTitle = reinterpret_cast<const CString*>(wParam);
    if (pTitle != nullptr)
        OpenHomeTitle(*pTitle, 1);
    return 0;
}

LRESULT CMainPanel::OnTileClicked(WPARAM wParam, LPARAM)
{
    return OpenChosenTitle(wParam);
}

LRESULT CMainPanel::OnReportChosen(WPARAM wParam, LPARAM)
{
    return OpenChosenTitle(wParam);
}
