// CDlgUpLoadThree: the page's window, its state read from the service, its
// layout and painting, the links and the automatic-synchronisation switch.
#include "cloud/DlgUpLoadThree.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "framework/NotProvided.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>

namespace {

using D = CDlgUpLoadThree;

constexpr COLORREF kBackground = RGB(248, 249, 254);
constexpr COLORREF kNetIdColour = RGB(58, 133, 198);
constexpr const char16_t* kLastSyncPrefix = u"最近一次同步时间: ";
constexpr const char16_t* kForceTip =
    u"云同步功能报错怎么办，强制同步可解决几\r\n乎所有问题，强制同步时间较长，耐心等候\r\n请不要断网哦!";

// The positions are only starting values in dialog units; LayoutControls replaces them. Items
// without WS_VISIBLE start hidden: OnInitDialog shows the chat link, and the bind button too when
// binding is offered, while the progress bar, busy picture and status line stay hidden at opening.
platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 500;
    dialog.cy = 260;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {D::IDC_LAST_SYNC, u"STATIC", u"", SS_LEFT | WS_VISIBLE, 0, 100, 20, 166, 12},
        {D::IDC_SYNC, u"BUTTON", u"", kOwner | WS_VISIBLE, 0, 170, 50, 97, 90},
        {D::IDC_FORCE, u"BUTTON", u"强制同步全部数据", kOwner | WS_VISIBLE, 0, 176, 170, 86, 12},
        {D::IDC_BIND, u"BUTTON", u"", kOwner, 0, 15, 50, 97, 90},
        {D::IDC_REPORTS, u"BUTTON", u"", kOwner | WS_VISIBLE, 0, 318, 50, 97, 90},
        {D::IDC_PROGRESS, u"msctls_progress32", u"", 0, 0, 0, 248, 500, 12},
        {D::IDC_BUSY, u"STATIC", u"", SS_LEFT, 0, 23, 224, 16, 16},
        {D::IDC_STATUS, u"STATIC", u"", SS_LEFT, 0, 52, 226, 440, 16},
        {D::IDC_AUTO_SYNC, u"BUTTON", u"自动云同步", kOwner | kShown, 0, 193, 194, 70, 12},
        {D::IDC_GUIDE, u"BUTTON", u"", kOwner | WS_VISIBLE, 0, 400, 0, 10, 10},
        {D::IDC_CHAT, u"BUTTON", u"解绑请联系客服QQ", kOwner, 0, 260, 20, 103, 12},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_pageTemplate(CDlgUpLoadThree::IDD, PageTemplate());

// OnInitDialog reads the automatic-sync setting through this path and OnAutoSync writes it, so
// both use the same file. The path is built at each call and follows the current value of
// g_strWorkPath.
CString SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

void MakeFont(CFont& font, int nHeight, const char16_t* face)
{
    font.CreateFont(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// The normal picture is passed for the last two states as well, so the button changes its look
// only for the hover state.
void SetPictures(CSkinButton& button, const char16_t* normal, const char16_t* hover)
{
    button.SetBackgroundImage(normal, hover, normal, normal);
}

// The window test matters because layout can run from WM_SIZE before the controls are attached.
void Place(CWnd& control, const CRect& rect)
{
    if (control.GetSafeHwnd() != nullptr)
        control.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgUpLoadThree, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_BN_CLICKED(CDlgUpLoadThree::IDC_CHAT, &CDlgUpLoadThree::OnChat)
ON_BN_CLICKED(CDlgUpLoadThree::IDC_REPORTS, &CDlgUpLoadThree::OnReports)
ON_BN_CLICKED(CDlgUpLoadThree::IDC_SYNC, &CDlgUpLoadThree::OnSyncNow)
ON_BN_CLICKED(CDlgUpLoadThree::IDC_FORCE, &CDlgUpLoadThree::OnForceSync)
ON_BN_CLICKED(CDlgUpLoadThree::IDC_BIND, &CDlgUpLoadThree::OnBindShop)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_BN_CLICKED(CDlgUpLoadThree::IDC_GUIDE, &CDlgUpLoadThree::OnGuide)
ON_BN_CLICKED(CDlgUpLoadThree::IDC_AUTO_SYNC, &CDlgUpLoadThree::OnAutoSync)
END_MESSAGE_MAP()

CDlgUpLoadThree::CDlgUpLoadThree(CWnd* pParent) : CDialog(IDD, pParent), m_link(std::make_shared<Link>())
{
    // The link is a shared object of its own, so a worker holding it can still look at pPage after
    // the page is gone and find null there.
    m_link->pPage = this;
    m_pQrPicture = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\手机数据同步-二维码.png");
    MakeFont(m_fontStatus, 13, u"宋体");
    MakeFont(m_fontHeader, 40, u"Arial");
}

CDlgUpLoadThree::~CDlgUpLoadThree()
{
    // OnDestroy also clears this pointer; doing it here covers a page whose window could not be
    // created and which therefore got no WM_DESTROY.
    m_link->pPage = nullptr;
}

void CDlgUpLoadThree::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAST_SYNC, m_lblLastSync);
    DDX_Control(pDX, IDC_SYNC, m_btnSync);
    DDX_Control(pDX, IDC_FORCE, m_lnkForce);
    DDX_Control(pDX, IDC_BIND, m_btnBind);
    DDX_Control(pDX, IDC_REPORTS, m_btnReports);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_BUSY, m_picBusy);
    DDX_Control(pDX, IDC_STATUS, m_lblStatus);
    DDX_Control(pDX, IDC_AUTO_SYNC, m_chkAutoSync);
    DDX_Control(pDX, IDC_GUIDE, m_btnGuide);
    DDX_Control(pDX, IDC_CHAT, m_lnkChat);
}

BOOL CDlgUpLoadThree::PreTranslateMessage(MSG* pMsg)
{
    return cloudsync::IsClosingKey(pMsg) ? TRUE : CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgUpLoadThree::OnInitDialog()
{
    // The control members are attached to their windows in this call, so it has to come before the
    // styling.
    CDialog::OnInitDialog();
    const CString work = CVantorWTS().GetWorkPath(0);
    SetPictures(m_btnReports, u"\\skin2\\uploadnet\\云报表_默认.png", u"\\skin2\\uploadnet\\云报表_滑过.png");
    m_chkAutoSync.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);

    // A missing file or key reads as "1", the same value OnAutoSync writes for a checked box. The
    // size passed is one less than the buffer, so the text ends with a zero.
    std::vector<char16_t> value(256, 0);
    ::GetPrivateProfileStringW(u"AutoSync", u"bAutoSync", u"1", value.data(), 255, SettingsFile());
    m_chkAutoSync.SetCheck(cloudsync::AutoSyncOn(CString(value.data())) ? 1 : 0);
    m_chkAutoSync.SetPopUpTip(u"定时同步上传数据");

    m_lnkChat.SetColor(RGB(0, 160, 235), RGB(46, 145, 235));
    m_lnkChat.ShowWindow(SW_SHOW);
    m_lnkChat.SetFontType(13, 1);

    // The busy picture is loaded and drawn once now, then hidden until it is needed. If the file
    // cannot be loaded, the page goes on without it.
    if (m_picBusy.Load(work + u"\\skin2\\uploadnet\\yy.gif")) {
        m_picBusy.Draw();
        m_picBusy.SetBkColor(RGB(255, 255, 255));
        m_picBusy.ShowWindow(SW_HIDE);
    }
    m_btnGuide.SetImage(work + u"\\skin2\\uploadnet\\icon操作指引.png", work + u"\\skin2\\uploadnet\\icon操作指引.png",
                        work + u"\\skin2\\uploadnet\\icon操作指引.png", work + u"\\skin2\\uploadnet\\icon操作指引.png", 1);
    m_btnGuide.SetPopUpTip(u"云同步操作功能指引", true);

    // An empty time stands for a failed read as well as for no time given; the label then stays
    // empty and does not show the prefix alone.
    const CString lastSync = GetLastSyncTime();
    if (!lastSync.IsEmpty())
        m_strLastSync = kLastSyncPrefix + lastSync;
    m_lblLastSync.SetTextColor(kNetIdColour);
    m_lblLastSync.SetWindowText(m_strLastSync);

    // The binding state has to be known before the button pictures are chosen and before
    // BindOffered is asked below.
    m_bBound = IsShopBound() ? 1 : 0;
    SetPictureButtons();

    m_lnkForce.SetColor(RGB(46, 145, 235), RGB(0, 160, 235));
    m_lnkForce.SetTextHeight(13);
    m_lnkForce.ShowWindow(SW_SHOW);
    m_lnkForce.SetFontType(13, 1);
    m_lnkForce.SetPopUpTip(kForceTip, true);
    SetPictures(m_btnBind, u"\\skin2\\uploadnet\\绑定_默认.png", u"\\skin2\\uploadnet\\绑定_滑过.png");

    m_lblStatus.SetTextColor(RGB(46, 145, 235));
    m_lblStatus.SetTextFont(m_fontStatus);
    m_lblStatus.ShowWindow(SW_HIDE);

    m_progress.SetRange(0, 100);

    // The order counts from here on: the layout depends on the length of the net id, and
    // BindOffered depends on the number of cloud shops, so both are loaded before the bind button
    // is shown and the controls are placed.
    LoadNetId();
    m_nCloudShops = LoadCloudShops();
    m_tip.Create(this, TRUE);
    m_btnBind.ShowWindow(cloudsync::BindOffered(m_bBound, m_nCloudShops) ? SW_SHOW : SW_HIDE);

    LayoutControls();
    LoadDigitImages();
    return TRUE;
}

// Only the picture depends on the binding: a bound store gets the cloud-sync picture, an unbound
// one the add-shop picture. The click goes to OnSyncNow in both cases.
void CDlgUpLoadThree::SetPictureButtons()
{
    if (m_bBound)
        SetPictures(m_btnSync, u"\\skin2\\uploadnet\\云同步_默认.png", u"\\skin2\\uploadnet\\云同步_滑过.png");
    else
        SetPictures(m_btnSync, u"\\skin2\\uploadnet\\新增店铺_默认.png", u"\\skin2\\uploadnet\\新增店铺_滑过.png");
}

// A failed read or a null reply leaves m_strNetId as it was. The container relies on this when it
// sets the id just before calling here.
void CDlgUpLoadThree::LoadNetId()
{
    Json::Value reply;
    if (!CMVGetJsonData().ReadNetId(reply) || reply.isNull())
        return;
    m_strNetId = JsonText(JsonMember(reply, "netid"));
    m_strNetId.Trim();
}

// Fills m_cloudShops with names by guid and returns its size, or -1 when the query fails, so that
// a failure differs from an account with no shops. Shops without a name are skipped, and a
// repeated guid keeps the last name: on an empty map, the rows (g1, A), (g2, empty), (g1, B) leave
// g1 with B and give 1. The map is not emptied first, so a second call adds to it.
int CDlgUpLoadThree::LoadCloudShops()
{
    Json::Value reply;
    const CString fields = u"guid,name";
    if (!CMVGetJsonData().QueryCloudShops(fields, reply))
        return -1;
    // Each row is an array without field names, so a value is found by its field's place in the
    // same list that was sent with the query.
    const int nGuid = CMVGetJsonData::GetFieldIndex(fields, u"guid");
    const int nName = CMVGetJsonData::GetFieldIndex(fields, u"name");
    const Json::Value& rows = JsonMember(reply, "rows");
    if (rows.isArray()) {
        for (const Json::Value& row : rows) {
            if (!row.isArray())
                continue;
            // A row that is too short yields a null value here in place of an out-of-range access.
            const CString name = JsonText(row.get(static_cast<Json::ArrayIndex>(nName), Json::Value()));
            if (!name.IsEmpty())
                m_cloudShops[JsonText(row.get(static_cast<Json::ArrayIndex>(nGuid), Json::Value()))] = name;
        }
    }
    return static_cast<int>(m_cloudShops.size());
}

// A failed call and a null reply count as not bound, just like a state of 0.
BOOL CDlgUpLoadThree::IsShopBound()
{
    Json::Value reply;
    return CMVGetJsonData().ReadShopBindState(reply) && !reply.isNull() && JsonInt(JsonMember(reply, "state")) != 0;
}

// Gives an empty string when the read fails or the reply is null; OnInitDialog tests for that.
CString CDlgUpLoadThree::GetLastSyncTime()
{
    Json::Value reply;
    if (!CMVGetJsonData().ReadLastSyncTime(reply) || reply.isNull())
        return CString();
    return JsonText(JsonMember(reply, "sync_at"));
}

void CDlgUpLoadThree::LoadDigitImages()
{
    m_digits.clear();
    const CString folder = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\uploadnet\\";
    for (int digit = 0; digit <= 9; ++digit) {
        CString file;
        file.Format(u"%s%d.png", folder.GetString(), digit);
        // Loading stops at the first gap so that an image's index stays equal to its digit. If the
        // picture for 7 is missing, the list holds 0 to 6; skipping only that one would put the
        // picture of 8 at index 7.
        if (!CVantorWTS().FileIsExist(file))
            break;
        auto image = std::make_unique<CxImage>();
        image->Load(file, CXIMAGE_FORMAT_PNG);
        m_digits.push_back(std::move(image));
    }
}

// Computes the page's geometry from the client size, the length of the net id and whether binding
// is offered, then moves the controls. OnPaint makes the same calculation for the painted text, so
// the inputs in both places have to stay the same.
void CDlgUpLoadThree::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const bool bOffered = cloudsync::BindOffered(m_bBound, m_nCloudShops);
    const cloudsync::PageLayout p =
        cloudsync::LayoutPage(client.Width(), client.Height(), m_strNetId.GetLength(), bOffered);
    // The bind button is only shown here; hiding it is left to OnInitDialog and OnPaint.
    if (bOffered && m_btnBind.GetSafeHwnd() != nullptr) {
        Place(m_btnBind, p.bind);
        m_btnBind.ShowWindow(SW_SHOW);
    }
    Place(m_btnSync, p.incremental);
    Place(m_btnReports, p.reports);
    Place(m_lnkForce, p.forced);
    Place(m_chkAutoSync, p.autoSync);
    Place(m_lblLastSync, p.lastSync);
    Place(m_lnkChat, p.chat);
    Place(m_btnGuide, p.guide);
    // These three are placed even while hidden, so they are already in position when a
    // synchronisation shows them.
    if (m_picBusy.GetSafeHwnd() != nullptr) {
        Place(m_progress, p.progress);
        Place(m_picBusy, p.busy);
        Place(m_lblStatus, p.status);
    }
}

void CDlgUpLoadThree::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

BOOL CDlgUpLoadThree::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole area itself, so erasing first would only cause flicker.
    return TRUE;
}

void CDlgUpLoadThree::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const int W = paint.Width(), H = paint.Height();
    memory.FillSolidRect(CRect(0, 0, W, H), kBackground);
    memory.SetBkMode(TRANSPARENT);

    // The layout is repeated at painting because the net id can change without a new size: the
    // container sets it and then only invalidates the page.
    LayoutControls();
    const bool bOffered = cloudsync::BindOffered(m_bBound, m_nCloudShops);
    const cloudsync::PageLayout p = cloudsync::LayoutPage(W, H, m_strNetId.GetLength(), bOffered);
    const int x0 = p.x0, y0 = p.y0, k = p.shift;
    // The picture keeps its distance from the bottom right corner: on a page of 1000 by 600 it is
    // drawn at 864, 459.
    if (m_pQrPicture != nullptr)
        m_pQrPicture->TransparentBlt(memory.GetSafeHdc(), W - 136, H - 141);

    constexpr UINT kLine = DT_SINGLELINE | DT_LEFT;
    auto text = [&memory](const CString& s, CRect box) { memory.DrawText(s, s.GetLength(), &box, kLine); };
    CFont* pOldFont = memory.SelectObject(&m_fontHeader);
    memory.SetTextColor(RGB(67, 67, 67));
    text(u"网络账号:", CRect(x0 + 130, y0 - 20, x0 + 285, y0 + 20));
    m_btnBind.ShowWindow(bOffered ? SW_SHOW : SW_HIDE);

    memory.SetTextColor(kNetIdColour);
    // Without any digit pictures the id is drawn as text in the header font, in a box as wide as
    // the measured text. An empty id also comes here and draws nothing.
    if (m_strNetId.IsEmpty() || m_digits.empty()) {
        const CSize size = memory.GetTextExtent(m_strNetId);
        text(m_strNetId, CRect(x0 + 295, y0 - 20, x0 + 295 + size.cx, y0 + 20));
    } else {
        for (int i = 0; i < m_strNetId.GetLength(); ++i) {
            // A digit whose picture is missing is drawn as the picture of 0.
            int digit = cloudsync::DigitIndex(m_strNetId[i]);
            if (digit >= static_cast<int>(m_digits.size()))
                digit = 0;
            // Each digit gets a cell 20 wide and 28 high. The third one, with i at 2, runs from x0
            // + 335 to x0 + 355.
            const CRect box(x0 + 295 + 20 * i, y0 - 15, x0 + 315 + 20 * i, y0 + 13);
            m_digits[static_cast<size_t>(digit)]->Draw(memory.GetSafeHdc(), box);
        }
    }

    // The main window's font is used only if that window exists and its font has been created;
    // otherwise the page's own small font takes its place.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        memory.SelectObject(&g_pMainDlg->m_font);
    else
        memory.SelectObject(&m_fontStatus);
    memory.SetTextColor(RGB(143, 143, 143));
    // This caption belongs to the bind button and appears only together with it. The other two are
    // moved sideways by k, the shift that LayoutPage returns.
    if (bOffered)
        text(u"多终端管理一家店铺请使用绑定功能", CRect(x0 + 10, y0 + 226, x0 + 210, y0 + 246));
    text(u"上传本地数据，获取最新变动数据", CRect(x0 + 240 + k, y0 + 226, x0 + 440 + k, y0 + 246));
    text(u"所有分店库存、销售单汇总数据", CRect(x0 + 470 + k, y0 + 226, x0 + 670 + k, y0 + 246));
    // The font from before the header font goes back in, so neither the page's nor the main
    // window's font stays selected in the memory context.
    memory.SelectObject(pOldFont);
}

// Gives the status line a white background and the progress bar a hollow brush, which paints
// nothing. Both are stock brushes, so there is nothing to create or delete; other controls get the
// default handling.
HBRUSH CDlgUpLoadThree::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->m_hWnd == m_lblStatus.m_hWnd) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    if (pWnd != nullptr && pWnd->m_hWnd == m_progress.m_hWnd) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The address is built at the click from the current m_strNetId, so it follows an id set after the
// page was created.
void CDlgUpLoadThree::OnReports()
{
    OpenServiceAddress(host::CloudReportAddress(host::ReadServiceAddress(u"CloudReportsPage"), m_strNetId), this);
}

void CDlgUpLoadThree::OnGuide()
{
    OpenServiceAddress(host::ReadServicePage(u"CloudSyncGuidePage"), this);
}

void CDlgUpLoadThree::OnChat()
{
    OpenServiceAddress(host::ReadServicePage(u"ServiceChatPage"), this);
}

// Flips the box and saves the new state at once, with no separate confirmation: a checked box
// becomes unchecked and "0" is written, which OnInitDialog reads the next time the page is
// created.
void CDlgUpLoadThree::OnAutoSync()
{
    // The box does not change its own mark (see CGrapChexBox).
    m_chkAutoSync.SetCheck(m_chkAutoSync.GetCheck() ? 0 : 1);
    ::WritePrivateProfileStringW(u"AutoSync", u"bAutoSync", m_chkAutoSync.GetCheck() ? u"1" : u"0", SettingsFile());
}

void CDlgUpLoadThree::OnDestroy()
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
    // The page object can outlive its window, since the container owns it, so the shop list and
    // the digit pictures are released here and not left to the destructor.
    m_cloudShops.clear();
    m_digits.clear();
    // A worker still running reports to nothing from now on.
    m_link->pPage = nullptr;
    if (g_pMainDlg != nullptr)
        g_pMainDlg->m_bCloudSync = 0;
    CDialog::OnDestroy();
}
