// CMsgDlg: the window, its channel, the template picker, the count and "发送".
#include "sms/MsgDlg.h"

#include "sms/MsgPanelRules.h"
#include "sms/OwnerContact.h"
#include "sms/SetMobMsg.h"

#include "framework/CompSelectDlg.h"
#include "framework/DialogKeys.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

#include <utility>

namespace {

using D = CMsgDlg;

// Labels such as the price and the count are buttons too, because their members are CSkinBtn. The
// copy box is owner-drawn, so Windows does not toggle it; OnCopyToOwner does.
platform::DialogTemplate PanelTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 210;
    dialog.cy = 250;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kTab = WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_DEDICATED, u"BUTTON", u"专用短信通道", BS_AUTORADIOBUTTON | WS_GROUP | kTab, 0, 10, 10, 76, 16},
        {D::IDC_ORDINARY, u"BUTTON", u"普通短信通道", BS_AUTORADIOBUTTON | kTab, 0, 100, 10, 66, 16},
        {D::IDC_PRICE, u"BUTTON", msgpanel::kInitialPrice, BS_PUSHBUTTON | kShown, 0, 12, 27, 198, 16},
        {D::IDC_BALANCE_LABEL, u"BUTTON", u"账号余额:", BS_PUSHBUTTON | kShown, 0, 10, 50, 56, 16},
        {D::IDC_COUNT, u"BUTTON", u"0条", BS_PUSHBUTTON | kShown, 0, 66, 50, 34, 16},
        {D::IDC_TEMPLATES, u"BUTTON", u"短信模板", BS_PUSHBUTTON | kTab, 0, 10, 73, 170, 17},
        {D::IDC_CUSTOM_TEMPLATE, u"BUTTON", u"提交自定义模板", BS_PUSHBUTTON | kShown, 0, 76, 189, 66, 11},
        {D::IDC_COPY_TO_OWNER, u"BUTTON", u"同时发给我自己", BS_OWNERDRAW | kTab, 0, 10, 207, 73, 12},
        {D::IDC_SIGNATURE_LABEL, u"BUTTON", u"短信签名：", BS_PUSHBUTTON | kShown, 0, 10, 227, 50, 16},
        {D::IDC_SIGNATURE, u"EDIT", u"", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE, 60, 227, 80, 16},
        {D::IDC_SEND, u"BUTTON", u"发送", BS_PUSHBUTTON | kTab, 0, 153, 227, 53, 16},
    };
    return dialog;
}

// Registered during static initialization, ahead of the first panel that the host can create.
const platform::DialogTemplateRegistrar g_panelTemplate(CMsgDlg::IDD, PanelTemplate());

constexpr UINT kBalanceDelayMs = 1000;
constexpr COLORREF kLinkNormal = RGB(55, 127, 199);
constexpr COLORREF kLinkHover = RGB(0, 160, 235);
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CMsgDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
ON_BN_CLICKED(CMsgDlg::IDC_DEDICATED, &CMsgDlg::OnDedicated)
ON_BN_CLICKED(CMsgDlg::IDC_ORDINARY, &CMsgDlg::OnOrdinary)
ON_BN_CLICKED(CMsgDlg::IDC_TEMPLATES, &CMsgDlg::OnTemplates)
ON_BN_CLICKED(CMsgDlg::IDC_CUSTOM_TEMPLATE, &CMsgDlg::OnCustomTemplate)
ON_BN_CLICKED(CMsgDlg::IDC_COPY_TO_OWNER, &CMsgDlg::OnCopyToOwner)
ON_BN_CLICKED(CMsgDlg::IDC_SEND, &CMsgDlg::OnSend)
ON_MESSAGE(CMsgDlg::WM_TEMPLATE_PICKED, &CMsgDlg::OnTemplatePicked)
ON_MESSAGE(CMsgDlg::WM_COUNT_DONE, &CMsgDlg::OnCountDone)
END_MESSAGE_MAP()

CMsgDlg::CMsgDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The join comes first because the worker uses the object held by m_pCountSource through a plain
// pointer. The background bitmap belongs to this panel and is deleted here, after the window has
// stopped using it.
CMsgDlg::~CMsgDlg()
{
    m_countWorker.Join();
    CCompSelectDlg::Drop(m_pPicker);
    if (m_hBackground != nullptr)
        ::DeleteObject(std::exchange(m_hBackground, nullptr));
}

// Attaches controls only. The signature and the check states are read directly from the controls
// when "发送" is pressed.
void CMsgDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEDICATED, m_rdoDedicated);
    DDX_Control(pDX, IDC_ORDINARY, m_rdoOrdinary);
    DDX_Control(pDX, IDC_PRICE, m_btnPrice);
    DDX_Control(pDX, IDC_BALANCE_LABEL, m_btnBalanceLabel);
    DDX_Control(pDX, IDC_COUNT, m_btnCount);
    DDX_Control(pDX, IDC_TEMPLATES, m_btnTemplates);
    DDX_Control(pDX, IDC_CUSTOM_TEMPLATE, m_btnCustomTemplate);
    DDX_Control(pDX, IDC_COPY_TO_OWNER, m_chkCopyToOwner);
    DDX_Control(pDX, IDC_SIGNATURE_LABEL, m_btnSignatureLabel);
    DDX_Control(pDX, IDC_SIGNATURE, m_edtSignature);
    DDX_Control(pDX, IDC_SEND, m_btnSend);
}

BOOL CMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The ordinary channel cannot be picked while its radio button is hidden, though SelectChannel
    // and OnSend still handle it.
    m_rdoOrdinary.ShowWindow(SW_HIDE);
    // These buttons serve as plain labels, so they are left-aligned and given no hover cursor. The
    // cast gives the null a definite handle type.
    for (CSkinBtn* pLabel : {&m_btnPrice, &m_btnCount, &m_btnSignatureLabel, &m_btnBalanceLabel}) {
        pLabel->SetAlignLeft(1);
        pLabel->SetHoverCursor(static_cast<HICON>(nullptr));
    }
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    const CString btn = u"\\Skin2\\btn\\";
    m_btnTemplates.SetImage(work + btn + u"btn_msg_normal.bmp", work + btn + u"btn_msg_on.bmp",
                            work + btn + u"btn_msg_press.bmp", work + btn + u"btn_msg_disable.bmp", 0);
    m_btnSend.SetImage(work + btn + u"Btn_Blue_Normal.bmp", work + btn + u"Btn_Blue_On.bmp",
                       work + btn + u"Btn_Blue_Down.bmp", work + btn + u"Btn_Blue_Auto.bmp", 0);
    m_btnSend.SetColor(kWhite, kWhite);
    m_chkCopyToOwner.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);
    m_btnCustomTemplate.SetFontType(80, 1);
    m_btnCustomTemplate.SetColor(kLinkNormal, kLinkHover);
    // Loaded for this panel, which owns the handle and deletes it in its destructor.
    m_hBackground = wts.LoadImageFile(work + u"\\Skin2\\Member\\bg_msg.bmp");
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_edtSignature.SetFont(&g_pMainDlg->m_font);
    // Needs the controls attached by the base call, since it sets the radio buttons, the price and
    // the visibility of the count.
    SelectChannel(msgpanel::kDedicated);

    m_tip.Create(this, TRUE);
    m_tip.SetBehaviour(12);
    m_tip.SetNotify(m_hWnd);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 2000);
    // The count is read a second after opening rather than during it. OnTimer stops the timer at
    // its first tick.
    SetTimer(kBalanceTimer, kBalanceDelayMs, nullptr);

    // Copied into the field once, so the host must set m_strInitialSignature before creating the
    // window; a later change does not reach the field.
    m_edtSignature.SetWindowText(m_strInitialSignature);
    // The copy is offered only when the owner has a mobile to get it.
    if (sms::OwnerContact(g_pMainDlg).IsEmpty()) {
        m_chkCopyToOwner.SetCheck(0);
        m_chkCopyToOwner.ShowWindow(SW_HIDE);
    } else {
        m_chkCopyToOwner.SetCheck(1);
        m_chkCopyToOwner.ShowWindow(SW_SHOW);
    }
    // The controls are attached and their visibility is settled by now, so the panel is laid out
    // once for its present size.
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
    return TRUE;
}

// Brings the radio buttons, the price and the dedicated-only controls into line with one channel.
// Any value other than kDedicated shows as ordinary. m_nShownChannel follows the display, while
// m_nChannel, which the host reads, is set in OnSend.
void CMsgDlg::SelectChannel(int nChannel)
{
    m_nShownChannel = nChannel;
    const bool dedicated = nChannel == msgpanel::kDedicated;
    m_rdoDedicated.SetCheck(dedicated ? BST_CHECKED : BST_UNCHECKED);
    m_rdoOrdinary.SetCheck(dedicated ? BST_UNCHECKED : BST_CHECKED);
    m_btnPrice.SetWindowText(msgpanel::CaptionsOf(nChannel).price);
    const int show = dedicated ? SW_SHOW : SW_HIDE;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnCount), static_cast<CWnd*>(&m_btnBalanceLabel),
                       static_cast<CWnd*>(&m_btnCustomTemplate)})
        pWnd->ShowWindow(show);
    RedrawTextArea();
}

void CMsgDlg::OnDedicated()
{
    SelectChannel(msgpanel::kDedicated);
}

void CMsgDlg::OnOrdinary()
{
    SelectChannel(msgpanel::kOrdinary);
}

// Invalidates two bands across the full width: y 40 to 80, and 136 to 306 from kTextTop. FALSE
// skips the background erase.
void CMsgDlg::RedrawTextArea()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(0, 40, client.right, 80), FALSE);
    InvalidateRect(CRect(0, kTextTop, client.right, kTextTop + 170), FALSE);
}

// The text is stored before the window test, so a template given before the window exists is kept
// for the later paint and send. With a window, the band from y 136 to 216 is repainted.
void CMsgDlg::TakeTemplate(const CString& strText)
{
    m_strTemplate = strText;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(0, kTextTop, client.right, kTextTop + 80), FALSE);
}

// lParam is a pointer to a null-terminated UTF-16 text that is copied here, so it must stay valid
// until this handler has run. A zero lParam leaves the earlier template in place.
LRESULT CMsgDlg::OnTemplatePicked(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        TakeTemplate(CString(reinterpret_cast<const char16_t*>(lParam)));
    return 0;
}

// The picker needs the main window, so without one the click does nothing. It stays in m_pPicker
// after the click, and OnDestroy or the destructor drops it.
void CMsgDlg::OnTemplates()
{
    if (g_pMainDlg == nullptr || !CCompSelectDlg::MakeOnce(m_pPicker, this, this, 0))
        return;
    // The picker lists the account's approved templates under the button.
    m_pPicker->ShowForSmsBroadcast(m_btnTemplates.m_hWnd, g_pMainDlg, m_nCallerMode, 0);
}

// The panel hides itself first, then has the host switch screens. SendMessage returns after the
// host has handled the switch.
void CMsgDlg::OnCustomTemplate()
{
    ShowWindow(SW_HIDE);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SWITCH_SCREEN, 1, 0);
}

// Without this flip a click would leave the box unchanged, as an owner-drawn button keeps no check
// state of its own.
void CMsgDlg::OnCopyToOwner()
{
    m_chkCopyToOwner.SetCheck(m_chkCopyToOwner.GetCheck() ? 0 : 1);
}

// Leaves the results in the public members and then posts to the host, which does the sending. The
// members must be filled before the post, and they have to keep their values until the host has
// handled the message.
void CMsgDlg::OnSend()
{
    CString signature;
    m_edtSignature.GetWindowText(signature);
    m_strMessage.Empty();
    // Both tests count: a ticked box that is hidden gives 0, so no copy is asked for when the
    // owner has no mobile.
    m_nCopyToOwner = m_chkCopyToOwner.GetCheck() == 1 && m_chkCopyToOwner.IsWindowVisible() ? 1 : 0;
    const int channel = m_rdoDedicated.GetCheck() == BST_CHECKED ? msgpanel::kDedicated : msgpanel::kOrdinary;
    m_strMessage = msgpanel::MessageToSend(m_strTemplate, signature, channel);
    m_nChannel = channel;
    // The channel goes in both parameters, so a dedicated send posts 1, 1 and an ordinary one 0,
    // 0.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_SEND_SMS, channel, channel);
}

// Needs an existing window, since it acts on the button itself.
void CMsgDlg::EnableSend(BOOL bEnable)
{
    m_btnSend.EnableWindow(bEnable);
}

// One read at a time: a call during a running read, or without a window, is dropped. The flag also
// keeps m_pCountSource from being replaced while the worker still uses the old object.
void CMsgDlg::ShowSmsBalance()
{
    if (m_bCounting || GetSafeHwnd() == nullptr)
        return;
    m_bCounting = true;
    // Made here, on the window's thread (it loads its pictures); the worker only asks it for the text.
    m_pCountSource = std::make_unique<CSetMobMsg>();
    CSetMobMsg* pSource = m_pCountSource.get();
    m_countWorker.Start(m_hWnd, WM_COUNT_DONE, [pSource] { return pSource->GetSmsBalanceText(); }, CString(u" "));
}

// Take comes before the reset because the worker's result has to be collected before its source is
// released. Clearing the flag then lets ShowSmsBalance start another read.
LRESULT CMsgDlg::OnCountDone(WPARAM, LPARAM)
{
    const CString count = m_countWorker.Take();
    m_pCountSource.reset();
    m_bCounting = false;
    m_btnCount.SetWindowText(msgpanel::CountCaption(count));
    return 0;
}

void CMsgDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Windows timers repeat, so stopping it here makes the balance timer fire once.
    KillTimer(nIDEvent);
    if (nIDEvent == kBalanceTimer)
        ShowSmsBalance();
}

// A press on the panel's own surface closes an open picker. A press on a child control goes to
// that control and does not arrive here.
void CMsgDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pPicker != nullptr && m_pPicker->GetSafeHwnd() != nullptr)
        m_pPicker->ShowWindow(SW_HIDE);
    CDialog::OnLButtonDown(nFlags, point);
}

// Order matters: stopping the timer prevents a new read, the join ends the running one, and then
// the source it used can be released. The picker, created with this panel as its parent, is
// dropped before the base call.
void CMsgDlg::OnDestroy()
{
    KillTimer(kBalanceTimer);
    m_countWorker.Join();
    m_pCountSource.reset();
    CCompSelectDlg::Drop(m_pPicker);
    CDialog::OnDestroy();
}

BOOL CMsgDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    // Enter and Escape end here, after the tip has seen them, so neither presses a button nor
    // reaches the dialog's default handling.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
