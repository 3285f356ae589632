// CSetMobMsg: the page's window, its controls, layout and painting.
#include "sms/SetMobMsg.h"

#include "framework/DialogKeys.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "host/MainHost.h"
#include "sms/OwnerContact.h"
#include "sms/SmsPaint.h"
#include "sms/SmsSettingsRules.h"

#include <Widgetry/SkinImage.h>

namespace {

using D = CSetMobMsg;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLink = RGB(55, 127, 199);
constexpr COLORREF kLinkHover = RGB(0, 160, 235);

// Builds the dialog in code instead of a resource. The coordinates are dialog units and only a
// starting point, since LayoutControls moves the controls to pixel positions. The test button is
// the one item without WS_VISIBLE.
platform::DialogTemplate SetMobMsgTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 450;
    dialog.cy = 250;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_USER_LABEL, u"BUTTON", u"用户名称:", kOwner, 0, 7, 7, 40, 14},
        {D::IDC_ACCOUNT, u"BUTTON", u"邻桥用户", kOwner, 0, 47, 7, 77, 14},
        {D::IDC_SWITCH_ACCOUNT, u"BUTTON", u"切换帐号", kOwner, 0, 124, 7, 33, 14},
        {D::IDC_BALANCE_LABEL, u"BUTTON", u"帐号余额：", kOwner, 0, 163, 7, 43, 14},
        {D::IDC_COUNT, u"BUTTON", u"100条", kOwner, 0, 207, 7, 33, 14},
        {D::IDC_REFRESH, u"BUTTON", u"刷新", kOwner, 0, 240, 7, 20, 14},
        {D::IDC_HISTORY, u"BUTTON", u"[发送历史]", kOwner, 0, 260, 7, 40, 14},
        {D::IDC_MOBILE, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 0, 307, 7, 67, 14},
        {D::IDC_SAVE_MOBILE, u"BUTTON", u"保存", kOwner, 0, 374, 7, 33, 14},
        {D::IDC_CANCEL_MOBILE, u"BUTTON", u"取消", kOwner, 0, 407, 7, 33, 14},
        {D::IDC_OWNER_MOBILE, u"BUTTON", u"设置老板手机号", kOwner, 0, 307, 7, 80, 14},
        {D::IDC_TEST_SMS, u"BUTTON", u"发送测试短信", BS_OWNERDRAW | WS_TABSTOP, 0, 390, 7, 53, 14},
        {2664, u"BUTTON", u"店铺经营报告", kOwner, 0, 7, 130, 100, 10},
        {1539, u"BUTTON", u"每天给老板发一条信息，包含店铺收入、支出、应收款、应付款等内容。", kOwner, 0, 107, 130, 333, 10},
        {2665, u"BUTTON", u"备忘录提醒", kOwner, 0, 7, 153, 100, 10},
        {1540, u"BUTTON", u"应用中心 - 备忘录中设置的事项提醒，以短信通知老板。", kOwner, 0, 107, 153, 333, 10},
        {2666, u"BUTTON", u"数据备份提醒", kOwner, 0, 7, 177, 100, 10},
        {1541, u"BUTTON", u"每周提醒您及时备份数据，保证数据安全。", kOwner, 0, 107, 177, 333, 10},
        {2667, u"BUTTON", u"客户欠款对账提醒", kOwner, 0, 7, 200, 100, 10},
        {1542, u"BUTTON", u"每月底通过短信提醒您与客户对账，以便及时收回客户欠款。", kOwner, 0, 107, 200, 333, 10},
        {D::IDC_SAVE, u"BUTTON", u"保存", kOwner, 0, 383, 226, 53, 16},
        {D::IDC_ORDERS, u"BUTTON", u"查看历史订单", kOwner, 0, 13, 226, 67, 16},
    };
    return dialog;
}

// Built during static initialisation, so the template is registered under the dialog's number
// before a page is created with it.
const platform::DialogTemplateRegistrar g_setMobMsgTemplate(CSetMobMsg::IDD, SetMobMsgTemplate());

using pagesteps::Place;

} // namespace

// The ids 2664 to 2667 are the four switch boxes of the template. DoDataExchange takes its ids
// from smsset::Switches(), so the template, this map and that table must agree.
BEGIN_MESSAGE_MAP(CSetMobMsg, CDialog)
    ON_BN_CLICKED(CSetMobMsg::IDC_OWNER_MOBILE, &CSetMobMsg::OnEditOwnerMobile)
    ON_BN_CLICKED(CSetMobMsg::IDC_SAVE_MOBILE, &CSetMobMsg::OnSaveOwnerMobile)
    ON_BN_CLICKED(CSetMobMsg::IDC_CANCEL_MOBILE, &CSetMobMsg::OnCancelOwnerMobile)
    ON_BN_CLICKED(2664, &CSetMobMsg::OnShopReportCheck)
    ON_BN_CLICKED(2665, &CSetMobMsg::OnMemoRemindCheck)
    ON_BN_CLICKED(2666, &CSetMobMsg::OnBackupRemindCheck)
    ON_BN_CLICKED(2667, &CSetMobMsg::OnDebtRemindCheck)
    ON_BN_CLICKED(CSetMobMsg::IDC_SAVE, &CSetMobMsg::OnSaveSwitches)
    ON_BN_CLICKED(CSetMobMsg::IDC_HISTORY, &CSetMobMsg::OnSendHistory)
    ON_BN_CLICKED(CSetMobMsg::IDC_REFRESH, &CSetMobMsg::OnRefreshBalance)
    ON_BN_CLICKED(CSetMobMsg::IDC_SWITCH_ACCOUNT, &CSetMobMsg::OnSwitchAccount)
    ON_BN_CLICKED(CSetMobMsg::IDC_ORDERS, &CSetMobMsg::OnViewOrderHistory)
    ON_BN_CLICKED(CSetMobMsg::IDC_TEST_SMS, &CSetMobMsg::OnSendTestSms)
    ON_MESSAGE(CSetMobMsg::WM_COUNT_DONE, &CSetMobMsg::OnCountDone)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSetMobMsg::CSetMobMsg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The images come from the shared manager as plain pointers, and the destructor does not
    // delete them.
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\Member\\smsset_bg.png");
    m_pImgStrip = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\Member\\backup_bk.bmp");
}

CSetMobMsg::~CSetMobMsg() = default;

void CSetMobMsg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USER_LABEL, m_btnUserLabel);
    DDX_Control(pDX, IDC_ACCOUNT, m_btnAccount);
    DDX_Control(pDX, IDC_SWITCH_ACCOUNT, m_btnSwitchAccount);
    DDX_Control(pDX, IDC_BALANCE_LABEL, m_btnBalanceLabel);
    DDX_Control(pDX, IDC_COUNT, m_btnCount);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
    DDX_Control(pDX, IDC_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_MOBILE, m_editMobile);
    DDX_Control(pDX, IDC_SAVE_MOBILE, m_btnSaveMobile);
    DDX_Control(pDX, IDC_CANCEL_MOBILE, m_btnCancelMobile);
    DDX_Control(pDX, IDC_OWNER_MOBILE, m_btnOwnerMobile);
    DDX_Control(pDX, IDC_TEST_SMS, m_btnTestSms);
    // Row i of the table binds box i and note i, so the table's order fixes which switch each
    // index means. It must have at least four rows, each naming controls of the template.
    const auto& rows = smsset::Switches();
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, rows[i].checkId, m_chkSwitch[i]);
        DDX_Control(pDX, rows[i].labelId, m_btnNote[i]);
    }
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_ORDERS, m_btnOrders);
}

// Prepares the controls, then fills in the saved values, and lays everything out last. The contact
// must be read before the mobile button's caption is made from it, and the view mode must be set
// before the layout that depends on it.
BOOL CSetMobMsg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFont* pFont = g_pMainDlg != nullptr ? &g_pMainDlg->m_font : nullptr;
    // These owner-drawn buttons serve as plain labels, so they get no hover cursor that would
    // suggest a click.
    for (CSkinBtn* pLabel : {&m_btnUserLabel, &m_btnAccount, &m_btnBalanceLabel, &m_btnCount, &m_btnNote[0],
                             &m_btnNote[1], &m_btnNote[2], &m_btnNote[3]}) {
        pLabel->SetHoverCursor(static_cast<HICON>(nullptr));
        if (pFont != nullptr)
            pLabel->SetFont(pFont);
    }
    if (pFont != nullptr)
        m_editMobile.SetFont(pFont);
    for (CSkinBtn* pLink : {&m_btnHistory, &m_btnRefresh, &m_btnSwitchAccount, &m_btnOrders, &m_btnTestSms}) {
        pLink->SetFontType(80, 1);
        pLink->SetColor(kLink, kLinkHover);
    }
    // The test message stays out of reach whatever the option says.
    ReadSwitch(u"SmsCenterSendTest");
    m_btnTestSms.ShowWindow(SW_HIDE);

    // Limits the entry to 11 characters, set up as whole digits without decimals, which is the
    // length of a mainland mobile number.
    m_editMobile.SetLimitText(11);
    m_editMobile.SetDecimalDigits(0);
    m_editMobile.SetIntegerDigits(11);
    // 1 is the viewing mode with the single mobile button. The member starts at 0, which
    // LayoutControls treats as editing, so without this line the page would open with the edit
    // field showing.
    m_nViewMode = 1;

    const CString work = m_wts.GetWorkPath(0);
    for (CGrapChexBox& check : m_chkSwitch)
        check.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
    m_btnSaveMobile.SetImage(work + u"\\Skin2\\btn\\btn_printr_disable.bmp", work + u"\\Skin2\\btn\\btn_printr_press.bmp",
                             work + u"\\Skin2\\btn\\btn_printr_on.bmp", work + u"\\Skin2\\btn\\btn_printr_nomal.bmp", 0);
    for (CSkinBtn* pButton : {&m_btnCancelMobile, &m_btnOwnerMobile})
        pButton->SetImage(work + u"\\Skin2\\btn\\btn_disable.bmp", work + u"\\Skin2\\btn\\btn_press.bmp",
                          work + u"\\Skin2\\btn\\btn_on.bmp", work + u"\\Skin2\\btn\\btn_normal.bmp", 0);
    m_btnSave.SetImage(work + u"\\skin2\\btn\\Btn_Bitmap_normal.bmp", work + u"\\skin2\\btn\\Btn_Bitmap_press.bmp",
                       work + u"\\skin2\\btn\\Btn_Bitmap_on.bmp", work + u"\\skin2\\btn\\Btn_Bitmap_normal.bmp", 0);
    m_btnSave.SetColor(RGB(250, 250, 250), RGB(250, 250, 250));

    // Empty when there is no host or the contact cannot be read, and the caption below is then
    // made from an empty number.
    m_strContact = sms::OwnerContact(g_pMainDlg);
    // No count is known yet, so only the unit is shown.
    m_btnCount.SetWindowText(u" 条");
    LoadSwitches();
    m_btnAccount.SetWindowText(AccountName());
    m_btnOwnerMobile.SetWindowText(smsset::OwnerMobileCaption(m_strContact));
    // With a number on it the button reads as a label and loses its hover cursor; without one it
    // keeps the cursor as an invitation to click.
    if (!m_strContact.IsEmpty())
        m_btnOwnerMobile.SetHoverCursor(static_cast<HICON>(nullptr));

    m_tooltip.Create(this);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(GetSafeHwnd(), 1005);
    m_tooltip.SetDelayTime(2, 2000);
    // The first tick comes about a second later, so the page can appear before it. OnDestroy stops
    // the timer.
    SetTimer(kCountTimer, 1000, nullptr);
    LayoutControls();
    return TRUE;
}

void CSetMobMsg::OnDestroy()
{
    // The timer is stopped before the worker is waited for, and the base class comes last, so both
    // steps run while the window still exists.
    KillTimer(kCountTimer);
    // The count's worker reads nothing of the page, but its message must find
    // the page: it is waited for here.
    m_countWorker.Join();
    CDialog::OnDestroy();
}

BOOL CSetMobMsg::PreTranslateMessage(MSG* pMsg)
{
    // TRUE marks the key as handled. Otherwise the dialog's default handling would turn Enter into
    // OK and Escape into Cancel, either of which could close this embedded page.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CSetMobMsg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Sizes can arrive before DoDataExchange has bound the controls; the user label stands for all
    // of them.
    if (nType != SIZE_MINIMIZED && ::IsWindow(m_btnUserLabel.GetSafeHwnd()))
        LayoutControls();
}

void CSetMobMsg::LayoutControls()
{
    // Tested here as well because the method is public and can be called without passing through
    // OnSize.
    if (!::IsWindow(m_btnUserLabel.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    // Place takes left, top, right and bottom here, not width and height: this label is 60 wide
    // and 25 high.
    Place(m_btnUserLabel, 10, 10, 70, 35);
    Place(m_btnAccount, 70, 10, 185, 35);
    Place(m_btnSwitchAccount, 185, 10, 235, 35);
    Place(m_btnBalanceLabel, 245, 10, 310, 35);
    Place(m_btnCount, 310, 10, 360, 35);
    Place(m_btnRefresh, 360, 10, 390, 35);
    Place(m_btnHistory, 390, 10, 450, 35);
    // Both modes use the same space from x = 460: viewing shows one button, editing shows the
    // field with save and cancel. The visibility calls below must follow the mode, or the two sets
    // would overlap.
    const bool viewing = m_nViewMode == 1;
    m_btnTestSms.ShowWindow(SW_HIDE);
    if (viewing) {
        Place(m_btnOwnerMobile, 460, 10, 580, 35);
        Place(m_btnTestSms, 585, 10, 665, 35);
    } else {
        Place(m_editMobile, 460, 10, 560, 35);
        Place(m_btnSaveMobile, 560, 10, 610, 35);
        Place(m_btnCancelMobile, 610, 10, 660, 35);
    }
    m_btnOwnerMobile.ShowWindow(viewing ? SW_SHOW : SW_HIDE);
    // The casts give the list a single element type, since the edit field and the buttons are
    // different classes.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_editMobile), static_cast<CWnd*>(&m_btnSaveMobile),
                       static_cast<CWnd*>(&m_btnCancelMobile)})
        pWnd->ShowWindow(viewing ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        // The rows are 36 apart and 16 high, so the last one runs from 308 to 324.
        const int top = 200 + 36 * i;
        Place(m_chkSwitch[i], 10, top, 160, top + 16);
        Place(m_btnNote[i], 160, top, 660, top + 16);
    }
    // The bottom buttons follow the client's edges. In an area of 700 by 500, the save button
    // spans 600 to 680 across and 460 to 484 down.
    Place(m_btnSave, client.right - 100, client.bottom - 40, client.right - 20, client.bottom - 16);
    Place(m_btnOrders, 20, client.bottom - 40, 120, client.bottom - 16);
}

BOOL CSetMobMsg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area itself, so a separate erase would only flicker.
    return TRUE;
}

void CSetMobMsg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    memory.FillSolidRect(&client, kWhite);
    // The strip fills everything below y = 296; at a height of 500 it is 204 high. In a shorter
    // window the target height would be zero or negative, and StretchBlt mirrors an image for a
    // negative one. A source piece 2 wide and 128 high is stretched over the full width.
    if (m_pImgStrip != nullptr && client.bottom > 296)
        m_pImgStrip->StretchBlt(memory.GetSafeHdc(), 0, 296, client.Width(), client.bottom - 296, 0, 0, 2, 128);
    // Drawn after the white fill and the strip, so the frame lies on top of both.
    smspaint::DrawNineGrid(m_pImgBack, memory.GetSafeHdc(), client, 10, 10, 10, 10);
    paint.Show();
}

void CSetMobMsg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the bare page runs the same handler as the cancel button. Clicks on enabled child
    // controls go to those controls and do not arrive here.
    OnCancelOwnerMobile();
    CDialog::OnLButtonDown(nFlags, point);
}
