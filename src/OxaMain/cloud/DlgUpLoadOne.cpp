/*
 * Takes a network account from an edit field, has the local data service bind it and then hands
 * control to the container. OnBindAccount is the centre of this: a refused or empty account ends
 * in a bubble at the field, and an accepted one is sent to the parent with WM_SWITCH_PAGE. The
 * other three buttons open service pages. OnSize and OnPaint use the same fixed pixel grid from
 * the top left corner, so the painted note and the controls have to be moved together.
 */
#include "cloud/DlgUpLoadOne.h"

#include "client/MVGetJsonData.h"
#include "cloud/CloudSyncRules.h"
#include "cloud/DlgUpLoadMain.h"
#include "framework/NotProvided.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/TextRequests.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgUpLoadOne;

platform::DialogTemplate AccountTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 500;
    dialog.cy = 300;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP;
    // These positions are in dialog units and last only until OnSize sets pixel positions. The
    // register and cases links lack WS_VISIBLE and are shown by OnInitDialog once they are styled.
    dialog.items = {
        {D::IDC_ACCOUNT, u"EDIT", u"", ES_AUTOHSCROLL | WS_BORDER | kShown, 0, 139, 213, 183, 13},
        {D::IDC_BIND, u"BUTTON", u"", kOwner | WS_VISIBLE, 0, 325, 212, 95, 17},
        {D::IDC_REGISTER, u"BUTTON", u"还没有网络账号?", kOwner, 0, 423, 212, 73, 17},
        {D::IDC_GUIDE, u"BUTTON", u"操作指引", kOwner | WS_VISIBLE, 0, 139, 253, 37, 17},
        {D::IDC_CASES, u"BUTTON", u"典型案例介绍", kOwner, 0, 189, 253, 53, 17},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_accountTemplate(CDlgUpLoadOne::IDD, AccountTemplate());

// The batch is passed by reference because DeferWindowPos may return a different handle, or null
// on failure, after which the remaining calls do nothing. Corners are turned into a size: 208,
// 320, 483, 340 gives a window 275 wide and 20 high.
void Place(HDWP& batch, CWnd& control, int l, int t, int r, int b)
{
    if (batch != nullptr && control.GetSafeHwnd() != nullptr)
        batch = ::DeferWindowPos(batch, control.m_hWnd, nullptr, l, t, r - l, b - t, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgUpLoadOne, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_BN_CLICKED(CDlgUpLoadOne::IDC_BIND, &CDlgUpLoadOne::OnBindAccount)
ON_BN_CLICKED(CDlgUpLoadOne::IDC_GUIDE, &CDlgUpLoadOne::OnGuide)
ON_BN_CLICKED(CDlgUpLoadOne::IDC_REGISTER, &CDlgUpLoadOne::OnRegister)
ON_WM_DESTROY()
ON_BN_CLICKED(CDlgUpLoadOne::IDC_CASES, &CDlgUpLoadOne::OnCases)
END_MESSAGE_MAP()

CDlgUpLoadOne::CDlgUpLoadOne(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The pictures come from the image manager and are not deleted by this page. OnPaint tests
    // each pointer, so a picture that is null is left out.
    CSkinImageMgr* pImages = CSkinImageMgr::GetInstance();
    m_pStrip = pImages->GetImage(u"\\skin2\\advance\\item_bk.bmp");
    m_pPicture = pImages->GetImage(u"\\skin2\\advance\\开通云同步前.png");
    m_pQrPicture = pImages->GetImage(u"\\skin2\\advance\\手机数据同步-二维码.png");
    m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

void CDlgUpLoadOne::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_edtAccount);
    DDX_Control(pDX, IDC_BIND, m_btnBind);
    DDX_Control(pDX, IDC_REGISTER, m_lnkRegister);
    DDX_Control(pDX, IDC_GUIDE, m_lnkGuide);
    DDX_Control(pDX, IDC_CASES, m_lnkCases);
    // This runs in both directions: the first exchange puts the starting text of m_strAccount into
    // the field, and UpdateData(TRUE) in OnBindAccount reads the typed text back. It follows
    // DDX_Control so that the field is already attached.
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
}

BOOL CDlgUpLoadOne::PreTranslateMessage(MSG* pMsg)
{
    return cloudsync::IsClosingKey(pMsg) ? TRUE : CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgUpLoadOne::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows; the
    // styling below needs those windows.
    CDialog::OnInitDialog();
    m_btnBind.SetBackgroundImage(u"\\skin2\\uploadnet\\kt_s.png", u"\\skin2\\uploadnet\\kt_m.png",
                                 u"\\skin2\\uploadnet\\kt_p.png", u"\\skin2\\uploadnet\\kt_s.png");
    m_lnkRegister.SetColor(RGB(79, 155, 227), RGB(0, 160, 235));
    m_lnkRegister.SetTextHeight(13);
    m_lnkRegister.ShowWindow(SW_SHOW);
    m_lnkGuide.SetColor(RGB(46, 145, 235), RGB(46, 145, 235));
    m_lnkGuide.SetTextHeight(13);
    m_lnkGuide.SetFontType(13, 1);
    m_lnkCases.SetColor(RGB(79, 155, 227), RGB(0, 160, 235));
    m_lnkCases.SetTextHeight(13);
    m_lnkCases.SetFontType(13, 1);
    m_lnkCases.ShowWindow(SW_SHOW);
    m_edtAccount.SetTips(kAccountCue);
    m_edtAccount.SetFont(&m_font);
    m_edtAccount.SetTextColor(RGB(149, 149, 149), 0);
    m_tip.Create(this, TRUE);
    return TRUE;
}

void CDlgUpLoadOne::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    CRect c;
    GetClientRect(&c);
    const int l = c.left, t = c.top;
    // Five is the number of placements below; collecting them moves the controls in one step, with
    // less flicker than five separate moves.
    HDWP batch = ::BeginDeferWindowPos(5);
    // WM_SIZE can come before the controls are attached. One control is tested for each row, and
    // Place tests each window again.
    if (m_lnkGuide.GetSafeHwnd() != nullptr) {
        Place(batch, m_lnkGuide, l + 208, t + 380, l + 263, t + 405);
        Place(batch, m_lnkCases, l + 283, t + 380, l + 363, t + 405);
    }
    if (m_edtAccount.GetSafeHwnd() != nullptr) {
        Place(batch, m_edtAccount, l + 208, t + 320, l + 483, t + 340);
        Place(batch, m_btnBind, l + 488, t + 318, l + 630, t + 343);
        Place(batch, m_lnkRegister, l + 635, t + 318, l + 745, t + 343);
    }
    // A null batch means that a deferred placement failed, and such a batch must not be ended.
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

BOOL CDlgUpLoadOne::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done, which avoids a flash before OnPaint draws
    // the whole page.
    return TRUE;
}

void CDlgUpLoadOne::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const int W = paint.Width(), H = paint.Height();
    const HDC hdc = memory.GetSafeHdc();
    // The strip is drawn first so that the pictures and text lie over it. A source piece two
    // pixels wide is stretched across the full width along the bottom edge: with a page height of
    // 600 and a strip 40 high, it starts at 560.
    if (m_pStrip != nullptr && m_pStrip->GetHeight() > 0)
        m_pStrip->StretchBlt(hdc, 0, H - m_pStrip->GetHeight(), W, m_pStrip->GetHeight(), 0, 0, 2,
                             m_pStrip->GetHeight());
    if (m_pPicture != nullptr)
        m_pPicture->TransparentBlt(hdc, 130, 20);
    // This picture is tied to the bottom right corner: on a page of 1000 by 600 its top left
    // corner is at 864, 479.
    if (m_pQrPicture != nullptr)
        m_pQrPicture->TransparentBlt(hdc, W - 136, H - 121);
    CFont* pOld = memory.SelectObject(&m_font);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(RGB(86, 86, 86));
    const CString note = u"多店铺用户请输入相同网络账号，即可同步多店铺数据";
    // The left edge matches the account field's 208, and the top lies 20 pixels below the field's
    // bottom edge at 340.
    CRect box(208, 360, 528, 385);
    memory.DrawText(note, note.GetLength(), &box, DT_SINGLELINE | DT_LEFT);
    // The old font goes back in so that m_font is not left selected in the memory context.
    memory.SelectObject(pOld);
}

// GetWindowRect gives screen coordinates, which are passed on unchanged. A field with its left
// edge at 300 and its bottom at 440 puts the bubble at 320, 430, just inside the field's lower
// edge.
void CDlgUpLoadOne::ShowTip(const CString& strText)
{
    CRect rect;
    m_edtAccount.GetWindowRect(&rect);
    CPoint at(rect.left + 20, rect.bottom - 10);
    m_tip.ShowHelpTooltip(&at, strText);
}

void CDlgUpLoadOne::OnBindAccount()
{
    UpdateData(TRUE);
    // The cue is compared as well because it is the field's real starting text, so an untouched
    // field does not read as empty.
    if (m_strAccount.IsEmpty() || m_strAccount == kAccountCue) {
        ShowTip(u"网络账号不能为空！");
        return;
    }
    // The service and the container get a trimmed copy, while m_strAccount keeps the text as
    // typed.
    CString account = m_strAccount;
    account.Trim();
    Json::Value reply;
    // An unknown account and a failed call share this branch and its message; the page stays open
    // for another try.
    if (!CMVGetJsonData().BindNetId(account, reply)) {
        ShowTip(u"网络账号不存在或验证网络账号失败,请稍后再试！");
        return;
    }
    // SendMessage is needed here, not PostMessage: lParam points to a local variable, which has to
    // exist until the container has handled the message.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(CDlgUpLoadMain::WM_SWITCH_PAGE, CDlgUpLoadMain::PAGE_CLOUD_SYNC,
                             reinterpret_cast<LPARAM>(&account));
}

// The address is looked up by a key at the click, so the page stores none itself. OnRegister and
// OnCases work the same way.
void CDlgUpLoadOne::OnGuide()
{
    OpenServiceAddress(host::ReadServicePage(u"CloudSyncGuidePage"), this);
}

void CDlgUpLoadOne::OnRegister()
{
    OpenServiceAddress(host::ReadServicePage(u"WebRegistrationPage"), this);
}

void CDlgUpLoadOne::OnCases()
{
    OpenServiceAddress(host::ReadServicePage(u"CustomerCasesPage"), this);
}

void CDlgUpLoadOne::OnDestroy()
{
    CDialog::OnDestroy();
    // The bubble's window is created last in OnInitDialog, so a page that goes before that point
    // has nothing to hide.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
}
