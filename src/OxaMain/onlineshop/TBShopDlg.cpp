/*
 * Shows four facts about the signed-in shop and saves them locally. A sign-in event starts
 * ReadShopInfo on m_worker, which asks the gateway first for the shop and then for its item count,
 * and reports the outcome back to OnShopEvent through Tell. Title, address and count are shared
 * between the worker and the painting thread, so they are touched only under m_lock; the nick is
 * kept by the main window instead. OnSync later sends the title and address to the store record.
 * The worker must be stopped and joined before the window goes.
 */
#include "onlineshop/TBShopDlg.h"

#include "client/LocalService.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ShopGateway.h"
#include "onlineshop/ShopPageFrame.h"
#include "onlineshop/TBMenuWnd.h"
#include "onlineshop/TBProdDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>
#include <platform/Profile.h>

namespace {

using D = CTBShopDlg;

platform::DialogTemplate ShopTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT | DS_CONTROL;
    dialog.cx = 420;
    dialog.cy = 240;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        {D::IDC_SYNC, u"BUTTON", u"同步至门市版(&S)", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 0, 13, 135, 87, 22},
    };
    return dialog;
}

// Constructed at static initialisation, so the template is registered under IDD before a page is
// created from it.
const platform::DialogTemplateRegistrar g_shopTemplate(CTBShopDlg::IDD, ShopTemplate());

// COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red and 0x434343 a dark
// grey.
constexpr COLORREF kLabelColour = 0x434343;
constexpr COLORREF kValueColour = 0x0000FF;

CString TBExpFile()
{
    return g_strWorkPath + u"\\TBExp.ini";
}

// The marketplace's address of a shop by its numeric id: [OnlineServices]
// ShopAddressPattern with "%s" for the id (http or https); empty without one.
CString ShopAddressFor(const CString& strSid)
{
    CString strPattern = host::ReadSystemSetting(u"OnlineServices", u"ShopAddressPattern", u"", 512);
    strPattern.Trim();
    if (strSid.IsEmpty() || strPattern.Find(u"%s") < 0 || host::ReadServicePage(u"ShopAddressPattern").IsEmpty())
        return CString();
    // Replace, unlike Format, leaves other percent signs in the pattern as they are.
    strPattern.Replace(u"%s", strSid);
    return strPattern;
}

} // namespace

BEGIN_MESSAGE_MAP(CTBShopDlg, CDialog)
    ON_BN_CLICKED(CTBShopDlg::IDC_SYNC, &CTBShopDlg::OnSync)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(CTBMenuWnd::WM_SHOP_EVENT, &CTBShopDlg::OnShopEvent)
    ON_MESSAGE(shoppage::WM_PAGE_STEP, &CTBShopDlg::OnPageStep)
END_MESSAGE_MAP()

CTBShopDlg::CTBShopDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CTBShopDlg::~CTBShopDlg() = default;

void CTBShopDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYNC, m_btnSync);
}

BOOL CTBShopDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The browser control of the resource shows nothing: it is left out.
    m_btnSync.ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CTBShopDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape are swallowed here, because the base dialog would turn them into OK and
    // Cancel and so end this child page.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// The worker uses this page's members and window, so it is told to stop and waited for before the
// base class handles the destruction.
void CTBShopDlg::OnDestroy()
{
    m_worker.Stop();
    m_worker.Join();
    CDialog::OnDestroy();
}

void CTBShopDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before DoDataExchange has attached the button.
    if (!::IsWindow(m_btnSync.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    m_btnSync.MoveWindow(20, client.top + 220, 130, 35, TRUE);
}

BOOL CTBShopDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the window from an off-screen picture; erasing first would only add flicker.
    return TRUE;
}

void CTBShopDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    DrawShopInfo(dc);
    // A rule one pixel high: in a window 400 pixels high it fills y 252 up to 253.
    dc.FillSolidRect(CRect(0, paint.Height() - 148, paint.Width(), paint.Height() - 147), 0xB2B2B2);
    paint.Show();
}

void CTBShopDlg::DrawShopInfo(CDC& dc)
{
    CString values[4];
    {
        // The values are copied under the lock and drawn after it is released, so a slow paint
        // does not hold up the worker.
        std::lock_guard<std::mutex> guard(m_lock);
        values[0] = m_strShopTitle.IsEmpty() ? CString(u"等待获取") : m_strShopTitle;
        values[2] = m_strShopAddress;
        values[3].Format(u"%d", m_nItemCount);
    }
    const CString strNick = g_pMainDlg != nullptr ? g_pMainDlg->GetShopNick() : CString();
    values[1] = strNick.IsEmpty() ? CString(u"等待获取") : strNick;
    const char16_t* const labels[] = {u"店铺名称：", u"店主旺号：", u"店铺网址：", u"宝贝总数："};
    dc.SetBkMode(TRANSPARENT);
    CFont* pOld = g_pMainDlg != nullptr ? dc.SelectObject(&g_pMainDlg->m_font) : nullptr;
    for (int i = 0; i < 4; ++i) {
        // Rows are 25 pixels apart: the first starts at 40, the fourth at 115.
        const int top = 40 + 25 * i;
        CRect label(30, top, 90, top + 25);
        CRect value(90, top, 300, top + 25);
        dc.SetTextColor(kLabelColour);
        dc.DrawText(labels[i], &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        dc.SetTextColor(kValueColour);
        dc.DrawText(values[i], &value, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    }
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

// Returns a copy made under the lock, so the caller can use it while a read replaces the member.
CString CTBShopDlg::ShopTitle() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strShopTitle;
}

CString CTBShopDlg::ShopAddress() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strShopAddress;
}

int CTBShopDlg::ItemCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nItemCount;
}

LRESULT CTBShopDlg::OnPageStep(WPARAM wParam, LPARAM lParam)
{
    return shoppage::RunStep(wParam, lParam);
}

LRESULT CTBShopDlg::OnShopEvent(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case shopgw::kCodeSignedIn:
        // One read at a time: a second sign-in while one reads adds nothing.
        if (!m_worker.Running()) {
            // A stop flag left set from an earlier run would end the new read at its first check,
            // so it is cleared before Start.
            m_worker.ResetStop();
            m_worker.Start([this] { ReadShopInfo(); });
        }
        break;
    case kReadDone:
        m_btnSync.ShowWindow(SW_SHOW);
        shoppage::Report(this, shopgw::kCodeStatus, u"更新网店信息成功，欢迎使用青禾簿!");
        break;
    case kReadFailed:
        shoppage::Report(this, shopgw::kCodeStatus, u"读取店铺信息过程中有错误出现!");
        break;
    default:
        break;
    }
    return 0;
}

// SendMessage runs OnShopEvent on the window's own thread and returns only when it is done, so the
// worker may call this.
void CTBShopDlg::Tell(int nOutcome)
{
    if (::IsWindow(m_hWnd))
        SendMessage(CTBMenuWnd::WM_SHOP_EVENT, static_cast<WPARAM>(nOutcome), 0);
}

// Runs on the worker. An empty first reply or a stop ends it without an outcome, an expired
// session goes to SessionLapsed, and other failures end in kReadFailed. What was stored before a
// later step failed stays stored.
void CTBShopDlg::ReadShopInfo()
{
    shoppage::Report(this, shopgw::kCodeStatus, u"正在读取网店最新数据...");
    CString strReply = shoppage::Read(kShopPath, m_worker.StopFlag());
    if (strReply.IsEmpty() || m_worker.Stopped())
        return;
    const shopgw::PageReply shop = shopgw::ReadPageReply(strReply, "shop_get_response");
    if (shop.kind == shopgw::PageReplyKind::Expired) {
        shoppage::SessionLapsed(this);
        return;
    }
    // A shop reply counts only with a nick in it, so a reply without one changes none of the
    // stored values.
    if (shop.kind != shopgw::PageReplyKind::Response || !shopgw::Present(shop.response, "nick")) {
        Tell(kReadFailed);
        return;
    }
    const CString strSid = JsonText(JsonMember(shop.response, "sid"));
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_strShopTitle = JsonText(JsonMember(shop.response, "title"));
        m_strShopAddress = ShopAddressFor(strSid);
    }
    if (g_pMainDlg != nullptr)
        g_pMainDlg->SetShopNick(JsonText(JsonMember(shop.response, "nick")));
    const CString strFile = TBExpFile();
    // An empty title or address is not written, which keeps the value saved by an earlier read.
    if (!ShopTitle().IsEmpty())
        WritePrivateProfileStringW(u"SYSCONFIG", u"ShopTitle", ShopTitle(), strFile);
    if (!ShopAddress().IsEmpty())
        WritePrivateProfileStringW(u"SYSCONFIG", u"ShopAddress", ShopAddress(), strFile);

    // A failed request leaves the shop's reply in place, which holds no item count.
    CString strItems = shoppage::Read(CTBProdDlg::ItemsPath(1, 1, u"2010-01-01"), m_worker.StopFlag());
    if (m_worker.Stopped())
        return;
    if (!strItems.IsEmpty())
        strReply = strItems;
    const shopgw::PageReply items = shopgw::ReadPageReply(strReply, "item_get_response");
    if (items.kind != shopgw::PageReplyKind::Response || items.response.isNull()) {
        Tell(kReadFailed);
        return;
    }
    // Without a total the count falls back to 0 and the read counts as failed, although title and
    // address are already updated.
    if (!shopgw::Present(items.response, "totalResult")) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_nItemCount = 0;
        }
        Tell(kReadFailed);
        return;
    }
    const CString strCount = JsonText(JsonMember(items.response, "totalResult"));
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_nItemCount = strCount.IsEmpty() ? 0 : _wtoi(strCount);
    }
    WritePrivateProfileStringW(u"SYSCONFIG", u"ProdCount", strCount, strFile);
    // The repaint is handed to the page's thread, ahead of the success message.
    shoppage::OnPageThread(this, [this] { Invalidate(FALSE); });
    Tell(kReadDone);
}

// Sends what the last read stored; nothing is fetched here. An empty title means there is nothing
// to send, and the caption changes only once the store record has been updated.
void CTBShopDlg::OnSync()
{
    if (!shopgw::GatewayConfigured()) {
        shoppage::Report(this, shopgw::kCodeStatus, shopgw::kNotConfigured);
        return;
    }
    const CString strTitle = ShopTitle();
    if (strTitle.IsEmpty())
        return;
    CMVGetJsonData data;
    if (!data.UpdateShopInfo(CString(), CString(), strTitle, ShopAddress(), CString(), CString(), CString()))
        return;
    if (g_pMainDlg != nullptr)
        g_pMainDlg->SetCaptionText(strTitle);
    shoppage::Report(this, shopgw::kCodeStatusCleared, u"店铺信息同步成功！");
}
