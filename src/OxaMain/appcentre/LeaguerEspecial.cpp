// CLeaguerEspecial: the tiles, their layout and where they lead.
#include "appcentre/LeaguerEspecial.h"

#include "appcentre/printmode/PrintModePage.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CLeaguerEspecial;

struct Tile {
    int id;
    const char16_t* text;
    const char16_t* logo;
    const char16_t* title;
    bool needsAccount;
};
constexpr Tile kTiles[] = {
    {D::IDC_POINTS, u"客户积分管理", u"\\skin2\\4.0\\会员尊享\\客户积分管理.png", u"客户积分管理", true},
    {D::IDC_PHONE_SYNC, u"手机数据同步", u"\\skin2\\4.0\\会员尊享\\手机数据同步.png", u"手机数据同步", true},
    {D::IDC_CLOUD_SYNC, u"云同步", u"\\skin2\\4.0\\会员尊享\\云同步.png", u"云同步", true},
    {D::IDC_BACKUP, u"安全备份服务", u"\\skin2\\4.0\\会员尊享\\安全备份服务.png", u"安全备份服务", true},
    {D::IDC_PHONE_APP, u"手机端", u"\\skin2\\4.0\\会员尊享\\手机端.png", u"APP下载", false},
};

platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page(334, 209);
    constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    for (int i = 0; i < 5; ++i)
        dialog.items.push_back({kTiles[i].id, u"BUTTON", kTiles[i].text, kButton, 0, 10 + 65 * i, 60, 58, 58});
    dialog.items.push_back({D::IDC_READY, u"BUTTON", u"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 10, 10});
    return dialog;
}

platform::DialogTemplate AdvTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 180;
    dialog.cy = 120;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    for (int i = 0; i < 8; ++i)
        dialog.items.push_back(
            {2685 + i, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 5, 5 + 14 * i, 60, 12});
    return dialog;
}

const platform::DialogTemplateRegistrar g_pageTemplate(CLeaguerEspecial::IDD, PageTemplate());
const platform::DialogTemplateRegistrar g_advTemplate(CLeaguerEspecial_ADV::IDD, AdvTemplate());

} // namespace

CLeaguerEspecial_ADV::CLeaguerEspecial_ADV(CWnd* pParent) : CDialog(IDD, pParent) {}

void CLeaguerEspecial_ADV::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, 2685 + i, m_btns[i]);
}

BEGIN_MESSAGE_MAP(CLeaguerEspecial, CDialog)
    ON_COMMAND_RANGE(CLeaguerEspecial::IDC_POINTS, CLeaguerEspecial::IDC_PHONE_APP, &CLeaguerEspecial::OnTile)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLeaguerEspecial::CLeaguerEspecial(CWnd* pParent) : CDialog(IDD, pParent) {}

CLeaguerEspecial::~CLeaguerEspecial() = default;

void CLeaguerEspecial::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i)
        DDX_Control(pDX, kTiles[i].id, m_btnTiles[i]);
}

BOOL CLeaguerEspecial::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_panelAdv.Create(CLeaguerEspecial_ADV::IDD, this);
    m_feedback.Create(CADV_Top_Register_Login::IDD, this);
    m_panelAdv.ShowWindow(SW_HIDE);
    m_feedback.ShowWindow(SW_HIDE);
    for (int i = 0; i < 5; ++i) {
        CSkinButton& tile = m_btnTiles[i];
        tile.SetBackgroundImage(u"\\skin2\\4.0\\会员尊享\\selected_bg.png", u"\\skin2\\4.0\\会员尊享\\selected.png",
                                u"\\skin2\\4.0\\会员尊享\\selected.png", u"\\skin2\\4.0\\会员尊享\\selected_bg.png",
                                u"\\skin2\\4.0\\会员尊享\\selected_bg.png");
        tile.SetWindowText(kTiles[i].text);
        tile.SetLogoImage(kTiles[i].logo, CPoint(18, 13), CPoint(6, 63));
    }
    return TRUE;
}

BOOL CLeaguerEspecial::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CLeaguerEspecial::OnTile(UINT nID)
{
    for (const Tile& tile : kTiles) {
        if (static_cast<int>(nID) != tile.id)
            continue;
        // A registered member signs in here (the dialog's sign-in page).
        if (tile.needsAccount && !printmode::EnsureCloudAccount(2))
            return;
        OpenTitle(tile.title);
        return;
    }
}

void CLeaguerEspecial::OpenTitle(const CString& strTitle)
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(strTitle, 0);
}

void CLeaguerEspecial::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (GetDlgItem(IDC_READY) == nullptr || nType == SIZE_MINIMIZED)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_feedback.GetSafeHwnd() != nullptr) {
        m_feedback.ShowWindow(SW_SHOW);
        m_feedback.MoveWindow(CRect(client.right - 268, client.top, client.right, client.bottom), TRUE);
        m_panelAdv.ShowWindow(SW_HIDE);
        CRect column(client.right - 268, client.top, client.right, client.top + 100);
        InvalidateRect(&column, TRUE);
    }
    const int w = client.Width() - 250;
    const int h = client.Height();
    const int x0 = client.left + (w - 490) / 2;
    const int y0 = client.top + (h - 138) / 2;
    const int order[] = {IDC_POINTS, IDC_CLOUD_SYNC, IDC_BACKUP, IDC_PHONE_APP, IDC_PHONE_SYNC};
    for (int n = 0; n < 5; ++n)
        if (CWnd* pTile = GetDlgItem(order[n]))
            pTile->MoveWindow(CRect(x0 + 98 * n, y0, x0 + 98 * n + 88, y0 + 88), TRUE);
    if (CWnd* pHidden = GetDlgItem(IDC_PHONE_SYNC))
        pHidden->ShowWindow(SW_HIDE);
}

void CLeaguerEspecial::OnPaint()
{
    OffscreenPaint paint(this);
    paint.ShapeWindow(GetSafeHwnd(), m_shapedSize, RGB(255, 200, 255), GetSystemMetrics(SM_CXDLGFRAME));
}
