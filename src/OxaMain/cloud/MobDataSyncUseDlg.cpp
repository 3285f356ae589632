// CMobDataSyncUseDlg: the window, its controls, layout and painting.
#include "cloud/MobDataSyncUseDlg.h"

#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CMobDataSyncUseDlg;

constexpr COLORREF kTextColour = RGB(67, 67, 67);
constexpr COLORREF kTipColour = RGB(255, 255, 204);
constexpr COLORREF kRuleColour = RGB(178, 178, 178);

platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 329;
    dialog.cy = 208;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_SYNC, u"BUTTON", u"", kButton | kShown, 0, 108, 37, 135, 46},
        {D::IDC_FORCE_SYNC, u"BUTTON", u"强制同步全部数据", kButton | kShown, 0, 250, 67, 70, 15},
        {D::IDC_AUTO_SYNC, u"BUTTON", u"启用自动同步", kButton | kShown, 0, 108, 95, 80, 12},
        {D::IDC_UNUSED_CHECK, u"BUTTON", u"", kButton, 0, 10, 110, 60, 12},
        {D::IDC_UNUSED_LINK, u"BUTTON", u"发送下载地址到手机", kButton, 0, 133, 128, 73, 18},
        {D::IDC_SHOW_LINK, u"BUTTON", u"发送下载地址到手机", kButton | kShown, 0, 133, 168, 73, 18},
        {D::IDC_PHONE, u"EDIT", u"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 133, 168, 133, 15},
        {D::IDC_SEND_LINK, u"BUTTON", u"发送", kButton, 0, 266, 168, 40, 15},
        {D::IDC_CANCEL_LINK, u"BUTTON", u"取消", kButton, 0, 308, 168, 40, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_pageTemplate(CMobDataSyncUseDlg::IDD, PageTemplate());

void DrawPicture(CSkinImage* pImage, CDC& dc, int x, int y)
{
    if (pImage != nullptr && pImage->GetWidth() > 0)
        pImage->Draw(dc.GetSafeHdc(), x, y);
}

} // namespace

BEGIN_MESSAGE_MAP(CMobDataSyncUseDlg, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_SYNC, &CMobDataSyncUseDlg::OnSync)
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_FORCE_SYNC, &CMobDataSyncUseDlg::OnForceSync)
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_AUTO_SYNC, &CMobDataSyncUseDlg::OnAutoSync)
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_SHOW_LINK, &CMobDataSyncUseDlg::OnShowLinkEntry)
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_SEND_LINK, &CMobDataSyncUseDlg::OnSendLink)
ON_BN_CLICKED(CMobDataSyncUseDlg::IDC_CANCEL_LINK, &CMobDataSyncUseDlg::OnCancelLinkEntry)
ON_MESSAGE(CMobDataSyncUseDlg::WM_SYNC_DONE, &CMobDataSyncUseDlg::OnSyncDone)
ON_MESSAGE(CMobDataSyncUseDlg::WM_SMS_DONE, &CMobDataSyncUseDlg::OnSmsDone)
END_MESSAGE_MAP()

CMobDataSyncUseDlg::CMobDataSyncUseDlg(CWnd* pParent) : CDialog(IDD, pParent), m_sync(u"local")
{
    CSkinImageMgr* pCache = CSkinImageMgr::GetInstance();
    m_pBottom = pCache->GetImage(u"\\skin2\\advance\\item_bk.bmp");
    m_pAppleUser = pCache->GetImage(u"\\skin2\\advance\\appleuser.png");
    m_pAppleLink = pCache->GetImage(u"\\skin2\\advance\\applelink.png");
    m_pAndroidUser = pCache->GetImage(u"\\skin2\\advance\\andrioduser.png");
    m_pAndroidLink = pCache->GetImage(u"\\skin2\\advance\\androidlink.png");
}

CMobDataSyncUseDlg::~CMobDataSyncUseDlg() = default;

void CMobDataSyncUseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYNC, m_btnSync);
    DDX_Control(pDX, IDC_FORCE_SYNC, m_btnForceSync);
    DDX_Control(pDX, IDC_AUTO_SYNC, m_chkAutoSync);
    DDX_Control(pDX, IDC_UNUSED_CHECK, m_chkUnused);
    DDX_Control(pDX, IDC_UNUSED_LINK, m_btnUnusedLink);
    DDX_Control(pDX, IDC_SHOW_LINK, m_btnShowLink);
    DDX_Control(pDX, IDC_PHONE, m_editPhone);
    DDX_Control(pDX, IDC_SEND_LINK, m_btnSendLink);
    DDX_Control(pDX, IDC_CANCEL_LINK, m_btnCancelLink);
}

void CMobDataSyncUseDlg::InitSyncUser()
{
    m_sync.SetUserType(u"local");
}

BOOL CMobDataSyncUseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitSyncUser();
    m_chkUnused.ShowWindow(SW_HIDE);
    m_btnUnusedLink.ShowWindow(SW_HIDE);

    const CString strSkin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\";
    m_btnSync.SetImage(strSkin + u"advance\\datasync_normal.bmp", strSkin + u"advance\\datasync_press.bmp",
                       strSkin + u"advance\\datasync_down.bmp", strSkin + u"advance\\datasync_normal.bmp", 0);
    m_btnSendLink.SetImage(strSkin + u"btn\\btn_printr_nomal.bmp", strSkin + u"btn\\btn_printr_on.bmp",
                           strSkin + u"btn\\btn_printr_press.bmp", strSkin + u"btn\\btn_printr_disable.bmp", 0);
    m_btnCancelLink.SetImage(strSkin + u"btn\\btn_normal.bmp", strSkin + u"btn\\btn_on.bmp",
                             strSkin + u"btn\\btn_press.bmp", strSkin + u"btn\\btn_disable.bmp", 0);
    for (CSkinBtn* pLink : {&m_btnForceSync, &m_btnShowLink}) {
        pLink->SetColor(RGB(55, 127, 199), RGB(0, 160, 235));
        pLink->SetFontType(400, 1);
    }
    m_chkAutoSync.SetCheckSkin(strSkin + u"login\\ChexBox.bmp", 16, 16);
    m_chkAutoSync.SetCheck(0);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_fontText.GetSafeHandle() != nullptr)
        m_editPhone.SetFont(&g_pMainDlg->m_fontText);
    m_editPhone.SetDecimalDigits(0);
    m_editPhone.SetIntegerDigits(11);
    m_editPhone.SetPositiveNumber(TRUE);
    m_btnShowLink.ShowWindow(SW_SHOW);
    LayoutControls();
    return TRUE;
}

BOOL CMobDataSyncUseDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CMobDataSyncUseDlg::LayoutControls()
{
    if (m_btnSync.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    for (int id : {IDC_SYNC, IDC_FORCE_SYNC, IDC_AUTO_SYNC, IDC_UNUSED_LINK, IDC_SHOW_LINK})
        GetDlgItem(id)->MoveWindow(phonesync::PageControlRect(id, client.Width(), client.Height()));
    if (m_nLinkMode == 2)
        PlaceLinkRow();
}

void CMobDataSyncUseDlg::PlaceLinkRow()
{
    CRect client;
    GetClientRect(&client);
    for (int id : {IDC_PHONE, IDC_SEND_LINK, IDC_CANCEL_LINK})
        GetDlgItem(id)->MoveWindow(phonesync::PageControlRect(id, client.Width(), client.Height()));
}

void CMobDataSyncUseDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

BOOL CMobDataSyncUseDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMobDataSyncUseDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    PaintPage(paint.Memory(), paint.Width(), paint.Height());
    CPen pen(PS_SOLID, 1, kRuleColour);
    CPen* pOld = paint.Memory().SelectObject(&pen);
    for (int above : {171, 104}) {
        paint.Memory().MoveTo(0, paint.Height() - above);
        paint.Memory().LineTo(paint.Width(), paint.Height() - above);
    }
    paint.Memory().SelectObject(pOld);
    paint.Show();
}

void CMobDataSyncUseDlg::PaintPage(CDC& dc, int nWidth, int nHeight)
{
    const int x0 = phonesync::PageColumn(nWidth);
    const int h = nHeight;
    const int nImage = m_pBottom != nullptr ? m_pBottom->GetHeight() : 0;
    if (nImage > 0)
        m_pBottom->StretchBlt(dc.GetSafeHdc(), 0, h - nImage, nWidth, nImage, 0, 0, 2, nImage);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    const bool bFonts = g_pMainDlg != nullptr && g_pMainDlg->m_fontBold.GetSafeHandle() != nullptr;
    CFont* pOld = nullptr;
    if (m_bTipShown) {
        CRect strip(0, 0, nWidth, 30);
        dc.FillSolidRect(strip, kTipColour);
        if (bFonts)
            pOld = dc.SelectObject(&g_pMainDlg->m_fontBold);
        dc.DrawText(m_strTip, -1, &strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (bFonts) {
        CFont* pPrev = dc.SelectObject(&g_pMainDlg->m_fontText);
        if (pOld == nullptr)
            pOld = pPrev;
    }

    const CString strLast = phonesync::ReadLastSyncTime();
    if (!strLast.IsEmpty()) {
        m_strLastSync = strLast;
        CString strLine;
        strLine.Format(u"最后一次同步时间：%s", m_strLastSync.GetString());
        CRect rc(x0 + 155, 180, x0 + 530, 205);
        dc.DrawText(strLine, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    DrawPicture(m_pAppleUser, dc, 40, h - 165);
    DrawPicture(m_pAppleLink, dc, 250, h - 165);
    CRect review(x0 + 200, h - 145, x0 + 530, h - 133);
    dc.DrawText(u"应用正在上架审核中，请耐心等待", -1, &review, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawPicture(m_pAndroidUser, dc, 40, h - 80);
    if (m_nLinkMode != 2) {
        DrawPicture(m_pAndroidLink, dc, x0 + 460, h - 98);
        CRect caption(x0 + 310, h - 56, x0 + 480, h - 44);
        dc.DrawText(u"扫描二维码直接下载手机版", -1, &caption, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

void CMobDataSyncUseDlg::RepaintBand(int nTop, int nBottom, BOOL bErase)
{
    CRect client;
    GetClientRect(&client);
    CRect band(client.left, nTop, client.right, nBottom);
    InvalidateRect(&band, bErase);
}

BOOL CMobDataSyncUseDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bBusy) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}
