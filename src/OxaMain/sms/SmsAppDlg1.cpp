// CSmsAppDlg1: the window, its two channels, the count of the text, the
// template picker, the address book and the keys.
#include "sms/SmsAppDlg1.h"

#include "sms/SmsAddressBookLink.h"
#include "sms/SmsPageSteps.h"
#include "sms/SmsSendRules.h"

#include "framework/CompSelectDlg.h"
#include "framework/ControlTip.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CSmsAppDlg1;

// Builds and runs the SMS window: a template made in code is registered at start-up, OnInitDialog
// dresses its controls, and SelectChannel then puts everything in step with the chosen channel.
// m_channel is the shared state: the account, the password, the labels and the editing of the
// message all follow from it. Slow work is started by one-shot timers or the send button, runs on
// workers and returns as posted messages. Closing hides the window and tells the main window once
// the last worker has finished. OnInitDialog must have run before other methods touch the
// controls.
platform::DialogTemplate SendPageTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Popup(290, 236, u"发送手机短信");
    // Items with kShown alone are visible but left out of the tab order; kTab adds the tab stop.
    // Items with neither stay hidden unless code shows them.
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kTab = WS_TABSTOP | WS_VISIBLE;
    // Each entry gives id, class, text, style, extended style, then x, y, width and height in
    // dialog units. WS_GROUP on the dedicated radio opens the radio group, so the ordinary radio
    // after it belongs to the same group and a click on one clears the other.
    dialog.items = {
        {D::IDC_MINIMISE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 256, 2, 14, 10},
        {D::IDC_CLOSE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 272, 2, 14, 10},
        {D::IDC_GREETING, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 12, 24, 140, 10},
        {D::IDC_ACCOUNT, u"BUTTON", u"您的账户余额：", BS_PUSHBUTTON | kShown, 0, 154, 24, 56, 10},
        {D::IDC_BALANCE, u"BUTTON", u"0.00元", BS_PUSHBUTTON | kShown, 0, 210, 24, 38, 10},
        {D::IDC_CHANGE_ACCOUNT, u"BUTTON", u"更换账号", BS_PUSHBUTTON | kShown, 0, 248, 24, 36, 10},
        {D::IDC_DEDICATED, u"BUTTON", u"专用短信通道", BS_AUTORADIOBUTTON | WS_GROUP | kTab, 0, 16, 42, 64, 10},
        {D::IDC_ORDINARY, u"BUTTON", u"普通短信通道", BS_AUTORADIOBUTTON | kTab, 0, 120, 42, 64, 10},
        {D::IDC_CARD_RADIO, u"BUTTON", u"通过上网卡发短信", BS_AUTORADIOBUTTON, 0, 190, 42, 40, 10},
        {D::IDC_NET_RADIO, u"BUTTON", u"通过网络发短信", BS_AUTORADIOBUTTON, 0, 232, 42, 40, 10},
        {D::IDC_CHANNEL_NOTE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 12, 57, 270, 10},
        {D::IDC_RECIPIENTS_LABEL, u"STATIC", u"接收号码：", SS_LEFT | kShown, 0, 12, 73, 44, 10},
        {D::IDC_RECIPIENTS, u"EDIT", u"", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE, 12, 85, 214, 14},
        {D::IDC_ADDRESS_BOOK, u"BUTTON", u"通讯录", BS_PUSHBUTTON | kTab, 0, 232, 85, 50, 14},
        {D::IDC_MESSAGE_LABEL, u"STATIC", u"发送模版：", SS_LEFT | kShown, 0, 12, 106, 44, 10},
        {D::IDC_TEMPLATES, u"BUTTON", u"短信模板", BS_PUSHBUTTON | kTab, 0, 60, 103, 48, 13},
        {D::IDC_TEMPLATE_EDIT, u"EDIT", u"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 112, 103, 60, 13},
        {D::IDC_CUSTOM_TEMPLATES, u"BUTTON", u"免费定制短信模板", BS_PUSHBUTTON | kShown, 0, 200, 106, 82, 10},
        {D::IDC_MESSAGE, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kTab,
         WS_EX_CLIENTEDGE, 12, 120, 270, 70},
        {D::IDC_SIGN_CHECK, u"BUTTON", u"发送签名", BS_AUTOCHECKBOX | kTab, 0, 12, 196, 46, 10},
        {D::IDC_SIGNATURE, u"EDIT", u"", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE, 60, 194, 84, 13},
        {D::IDC_COUNT, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 150, 196, 90, 10},
        {D::IDC_RECORDS, u"BUTTON", u"查看发送记录", BS_PUSHBUTTON | kShown, 0, 12, 216, 56, 10},
        {D::IDC_AGREEMENT, u"BUTTON", u"用户协议", BS_PUSHBUTTON, 0, 72, 216, 40, 10},
        {D::IDC_AGREEMENT2, u"BUTTON", u"用户协议", BS_PUSHBUTTON, 0, 116, 216, 40, 10},
        {D::IDC_SEND, u"BUTTON", u"", BS_PUSHBUTTON | kTab, 0, 232, 212, 50, 18},
    };
    return dialog;
}

// Runs during static initialisation, so the template is registered under IDD before a page is
// built. The constructor passes the same IDD to CDialog, and the two must stay equal.
const platform::DialogTemplateRegistrar g_sendPageTemplate(CSmsAppDlg1::IDD, SendPageTemplate());

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOrange = RGB(255, 120, 0);
constexpr COLORREF kDarkGrey = RGB(80, 80, 80);
constexpr int kMessageTop = 120; // dialog units: the separator above the message

// Used both to set the cue and to read the numbers back in Recipients(). Both places need the same
// text, or a cue on show could be taken for typed numbers.
const char16_t* const kRecipientsCue =
    u"请输入接收短信的手机号码，群发时用逗号(\"，\")或分号(\";\")分隔号码";

// A three-slice bar of "\Skin2\sms\": <name>left, <name>mid and <name>right (backbar: "backbarRight").
void DrawBar(CDC& dc, const CString& strName, const CRect& rect)
{
    // Images are asked for by a path relative to the skin root, unlike the button pictures in
    // OnInitDialog, which get full paths.
    CSkinImageMgr* pImages = CSkinImageMgr::GetInstance();
    const CString folder = u"\\Skin2\\sms\\";
    CSkinImage* pLeft = pImages->GetImage(folder + strName + u"left.bmp");
    CSkinImage* pMid = pImages->GetImage(folder + strName + u"mid.bmp");
    CSkinImage* pRight = pImages->GetImage(folder + strName + (strName == u"backbar" ? u"Right.bmp" : u"right.bmp"));
    // All three slices are needed; if one is missing the bar is left out and the rest of the
    // window still paints.
    if (pLeft == nullptr || pMid == nullptr || pRight == nullptr)
        return;
    // Widths of the end slices in pixels. The middle is stretched over what is left: a "backbar"
    // 536 wide gives 536 - 32 - 4 = 500, and a "tsbg" 537 wide gives 537 - 5 - 5 = 527. A rect
    // narrower than both ends together would give the middle a negative width.
    const int left = strName == u"backbar" ? 32 : 5;
    const int right = strName == u"backbar" ? 4 : 5;
    const HDC hdc = dc.GetSafeHdc();
    pLeft->StretchBlt(hdc, rect.left, rect.top, left, rect.Height(), 0, 0, pLeft->GetWidth(), pLeft->GetHeight());
    pMid->StretchBlt(hdc, rect.left + left, rect.top, rect.Width() - left - right, rect.Height(), 0, 0,
                     pMid->GetWidth(), pMid->GetHeight());
    pRight->StretchBlt(hdc, rect.right - right, rect.top, right, rect.Height(), 0, 0, pRight->GetWidth(),
                       pRight->GetHeight());
}

} // namespace

// Both edits share OnTextChanged, and the account and change-account buttons share OnAccount. The
// three WM_..._DONE messages are how worker results reach the window's thread. The hidden card and
// network radios have no handler here.
BEGIN_MESSAGE_MAP(CSmsAppDlg1, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
ON_WM_SYSCOMMAND()
ON_BN_CLICKED(CSmsAppDlg1::IDC_SEND, &CSmsAppDlg1::OnSend)
ON_BN_CLICKED(CSmsAppDlg1::IDC_DEDICATED, &CSmsAppDlg1::OnDedicated)
ON_BN_CLICKED(CSmsAppDlg1::IDC_ORDINARY, &CSmsAppDlg1::OnOrdinary)
ON_EN_CHANGE(CSmsAppDlg1::IDC_MESSAGE, &CSmsAppDlg1::OnTextChanged)
ON_EN_CHANGE(CSmsAppDlg1::IDC_SIGNATURE, &CSmsAppDlg1::OnTextChanged)
ON_BN_CLICKED(CSmsAppDlg1::IDC_SIGN_CHECK, &CSmsAppDlg1::OnSignatureTicked)
ON_BN_CLICKED(CSmsAppDlg1::IDC_TEMPLATES, &CSmsAppDlg1::OnTemplates)
ON_BN_CLICKED(CSmsAppDlg1::IDC_ADDRESS_BOOK, &CSmsAppDlg1::OnAddressBook)
ON_BN_CLICKED(CSmsAppDlg1::IDC_CUSTOM_TEMPLATES, &CSmsAppDlg1::OnCustomTemplates)
ON_BN_CLICKED(CSmsAppDlg1::IDC_ACCOUNT, &CSmsAppDlg1::OnAccount)
ON_BN_CLICKED(CSmsAppDlg1::IDC_CHANGE_ACCOUNT, &CSmsAppDlg1::OnAccount)
ON_BN_CLICKED(CSmsAppDlg1::IDC_RECORDS, &CSmsAppDlg1::OnRecords)
ON_BN_CLICKED(CSmsAppDlg1::IDC_CLOSE, &CSmsAppDlg1::OnClose)
ON_BN_CLICKED(CSmsAppDlg1::IDC_MINIMISE, &CSmsAppDlg1::OnMinimise)
ON_MESSAGE(CSmsAppDlg1::WM_TEMPLATE_PICKED, &CSmsAppDlg1::OnTemplatePicked)
ON_MESSAGE(CSmsAppDlg1::WM_SEND_DONE, &CSmsAppDlg1::OnSendDone)
ON_MESSAGE(CSmsAppDlg1::WM_BALANCE_DONE, &CSmsAppDlg1::OnBalanceDone)
ON_MESSAGE(CSmsAppDlg1::WM_TEMPLATES_DONE, &CSmsAppDlg1::OnTemplatesDone)
END_MESSAGE_MAP()

CSmsAppDlg1::CSmsAppDlg1(CWnd* pParent) : CDialog(IDD, pParent), m_ops(smssend::RealChannelOps()) {}

// Covers a page that goes without OnDestroy having run, for example one whose window was not
// created. The workers must be finished before the members they belong to are destroyed.
CSmsAppDlg1::~CSmsAppDlg1()
{
    m_sendWorker.Join();
    m_balanceWorker.Join();
    m_templateWorker.Join();
    CCompSelectDlg::Drop(m_pPicker);
}

// Ties each member to its control when CDialog::OnInitDialog first runs the exchange. Until then
// the members have no window, so calls on them before that point are not valid.
void CSmsAppDlg1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECIPIENTS, m_edtRecipients);
    DDX_Control(pDX, IDC_MESSAGE, m_edtMessage);
    DDX_Control(pDX, IDC_SIGNATURE, m_edtSignature);
    DDX_Control(pDX, IDC_SIGN_CHECK, m_chkSignature);
    DDX_Control(pDX, IDC_DEDICATED, m_rdoDedicated);
    DDX_Control(pDX, IDC_ORDINARY, m_rdoOrdinary);
    DDX_Control(pDX, IDC_SEND, m_btnSend);
    DDX_Control(pDX, IDC_COUNT, m_btnCount);
    DDX_Control(pDX, IDC_ADDRESS_BOOK, m_btnAddressBook);
    DDX_Control(pDX, IDC_TEMPLATES, m_btnTemplates);
    DDX_Control(pDX, IDC_CUSTOM_TEMPLATES, m_btnCustomTemplates);
    DDX_Control(pDX, IDC_CHANNEL_NOTE, m_btnChannelNote);
    DDX_Control(pDX, IDC_ACCOUNT, m_btnAccount);
    DDX_Control(pDX, IDC_BALANCE, m_btnBalance);
    DDX_Control(pDX, IDC_GREETING, m_btnGreeting);
    DDX_Control(pDX, IDC_CHANGE_ACCOUNT, m_btnChangeAccount);
    DDX_Control(pDX, IDC_RECORDS, m_btnRecords);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_MINIMISE, m_btnMinimise);
}

BOOL CSmsAppDlg1::OnInitDialog()
{
    // Must come first: it runs DoDataExchange, and every control used below is attached there.
    CDialog::OnInitDialog();
    SetWindowText(u"发送手机短信");
    // The edits borrow the main window's font and do not own it, so that font has to outlive them.
    // Without a main window or a font they keep the dialog's own.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        for (CWnd* pEdit : {static_cast<CWnd*>(&m_edtRecipients), static_cast<CWnd*>(&m_edtMessage),
                            static_cast<CWnd*>(&m_edtSignature)})
            pEdit->SetFont(&g_pMainDlg->m_font);
    // The limit is given both to the skinned edit and to the native control. EM_LIMITTEXT holds
    // back typing and pasting but not SetWindowText, so a template or a caller's text can still be
    // longer than this.
    m_edtMessage.SetTextLengLimit(smssend::kMessageLimit);
    m_edtMessage.SendMessage(EM_LIMITTEXT, smssend::kMessageLimit, 0);
    m_edtSignature.SetTextLengLimit(smssend::kSignatureLimit);
    m_edtSignature.SendMessage(EM_LIMITTEXT, smssend::kSignatureLimit, 0);
    m_edtRecipients.SetTips(kRecipientsCue);

    // The buttons' pictures are files under the work path.
    const CString work = CVantorWTS().GetWorkPath(0);
    const CString dialogSkin = work + u"\\Skin2\\dialog\\";
    m_btnClose.SetImage(dialogSkin + u"btns_close_normal.bmp", dialogSkin + u"btns_close_on.bmp",
                        dialogSkin + u"btns_close_press.bmp", dialogSkin + u"btns_close_disable.bmp", 0);
    m_btnMinimise.SetImage(dialogSkin + u"btns_min_normal.bmp", dialogSkin + u"btns_min_on.bmp",
                           dialogSkin + u"btns_min_press.bmp", dialogSkin + u"btns_min_disable.bmp", 0);
    const CString btnSkin = work + u"\\Skin2\\btn\\";
    m_btnSend.SetImage(btnSkin + u"Btn_Blue_Normal.bmp", btnSkin + u"Btn_Blue_On.bmp", btnSkin + u"Btn_Blue_Down.bmp",
                       btnSkin + u"Btn_Blue_Auto.bmp", 0);
    m_btnSend.SetWindowText(u"发送");
    m_btnSend.SetColor(kWhite, kWhite);
    m_btnSend.SetButtonTip(u"发送短信[CTRL+ENTER]");
    m_btnCount.SetColor(kRed, kRed);
    m_btnCount.SetAlignLeft(1);
    for (CSkinBtn* pLabel : {&m_btnGreeting, &m_btnChannelNote})
        pLabel->SetAlignLeft(1);
    m_btnCustomTemplates.SetWindowText(u"免费定制短信模板");
    m_btnCustomTemplates.SetFontType(100, 1);
    m_btnCustomTemplates.SetButtonTip(u"免费定制个性化的短信模板");
    m_btnChangeAccount.SetFontType(100, 1);
    m_btnRecords.SetFontType(80, 1);
    m_btnAccount.SetButtonTip(u"注册/登陆/切换账号");

    // The signature starts ticked and its edit visible, matching what OnSignatureTicked keeps up
    // afterwards.
    m_chkSignature.SetCheck(BST_CHECKED);
    m_edtSignature.ShowWindow(SW_SHOW);
    m_tip.Create(this, 1);
    m_tip.SetDelayTime(0, 1500);
    // Comes after the controls are attached and dressed, because it writes to most of them. It
    // also starts the first timer: the balance query if there is an account, or the tip asking for
    // one if not.
    SelectChannel(smssend::Channel::Dedicated);
    // The template update waits half a second, so opening the window does not depend on it;
    // OnTimer then starts the worker.
    SetTimer(kTemplateTimer, 500, nullptr);
    // TRUE lets the dialog manager place the focus, as no control was given it here.
    return TRUE;
}

// An empty result stands for "not signed in" throughout the page, and a missing main window counts
// as that too. The value is read afresh on each call, so a sign-in that changes the main window's
// fields shows at the next ShowAccountState().
CString CSmsAppDlg1::ChannelUser() const
{
    if (g_pMainDlg == nullptr)
        return CString();
    return m_channel == smssend::Channel::Ordinary ? g_pMainDlg->m_strNimbrookAccount : g_pMainDlg->m_strCloudAccount;
}

// The dedicated channel works with the user name alone, so its password is empty by design of this
// method; callers must not read that as signed out.
CString CSmsAppDlg1::ChannelPassword() const
{
    if (g_pMainDlg == nullptr || m_channel != smssend::Channel::Ordinary)
        return CString();
    return g_pMainDlg->m_strNimbrookPassword;
}

// Brings radios, message edit, labels and account row into line with the channel. It is safe to
// call from the radios' click handlers, since SetCheck sends no click of its own. Choosing the
// dedicated channel again also empties the message, even if it was already selected.
void CSmsAppDlg1::SelectChannel(smssend::Channel channel)
{
    // Set before anything else, because ChannelUser() and ShowAccountState() below read it.
    m_channel = channel;
    const bool ordinary = channel == smssend::Channel::Ordinary;
    m_rdoOrdinary.SetCheck(ordinary ? BST_CHECKED : BST_UNCHECKED);
    m_rdoDedicated.SetCheck(ordinary ? BST_UNCHECKED : BST_CHECKED);
    if (ordinary) {
        m_edtMessage.EnableWindow(TRUE);
    } else {
        // Dedicated texts come from approved templates.
        m_edtMessage.SetWindowText(u"");
        // Disabling stops typing but not SetWindowText, so a picked template can still fill the
        // edit through OnTemplatePicked.
        m_edtMessage.EnableWindow(FALSE);
        m_btnCount.SetWindowText(u"");
    }
    SetDlgItemText(IDC_MESSAGE_LABEL, ordinary ? u"发送内容：" : u"发送模版：");
    m_btnChannelNote.SetWindowText(
        ordinary ? u"普通通道：短信内容无需审核，发送成功率85%，每条0.08元，适合小批量发送内容不同的短信。"
                 : u"专用通道：短信内容需要审核，发送成功率99%，每条约0.1元，适合大批量群发内容相同的短信。");
    ShowAccountState();
    // The text stays when moving to the ordinary channel, so its count is worked out again;
    // without an account the count label is left as it is.
    if (ordinary && !ChannelUser().IsEmpty())
        Recount();
}

// Shows either the signed-in row (greeting, balance, records, change account) or the invitation to
// sign in. It must run after each change of channel or account. The balance itself is not fetched
// here: a timer leads to StartBalance(), whose reply fills the label.
void CSmsAppDlg1::ShowAccountState()
{
    const CString user = ChannelUser();
    const int show = user.IsEmpty() ? SW_HIDE : SW_SHOW;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnBalance), static_cast<CWnd*>(&m_btnRecords),
                       static_cast<CWnd*>(&m_btnChangeAccount)})
        pWnd->ShowWindow(show);
    if (!user.IsEmpty()) {
        m_btnAccount.SetWindowText(u"您的账户余额：");
        m_btnAccount.SetFontType(100, 0);
        CString greeting;
        greeting.Format(u"尊敬的用户：%s 您好！", user.GetString());
        m_btnGreeting.SetWindowText(greeting);
        // A tip still waiting from the signed-out state would ask for an account the user already
        // has.
        KillTimer(kAccountTipTimer);
        // Setting a timer with the same id restarts it, so two channel clicks within half a second
        // lead to one balance query, for the channel chosen last.
        SetTimer(kBalanceTimer, 500, nullptr);
    } else {
        m_btnGreeting.SetWindowText(m_channel == smssend::Channel::Ordinary ? u"请登陆您的邻桥平台账号："
                                                                            : u"请登陆您的岚舟云平台账号：");
        m_btnAccount.SetWindowText(u"[注册或登陆]");
        m_btnAccount.SetFontType(800, 1);
        SetTimer(kAccountTipTimer, 1000, nullptr);
    }
}

// Gives the typed numbers without the cue. Read the recipients through this method and not with
// GetWindowText, or the cue's own words could end up in a send.
CString CSmsAppDlg1::Recipients() const
{
    return smspage::TypedRecipients(m_edtRecipients, kRecipientsCue);
}

CString CSmsAppDlg1::Message() const
{
    return smspage::TextOf(m_edtMessage);
}

CString CSmsAppDlg1::Signature() const
{
    return smspage::TextOf(m_edtSignature);
}

bool CSmsAppDlg1::SignatureTicked() const
{
    return m_chkSignature.GetCheck() == BST_CHECKED;
}

// The message, the tick and the signature go in together because a ticked signature is part of
// what is sent. OnSend counts from the same three values.
void CSmsAppDlg1::Recount()
{
    m_btnCount.SetWindowText(smssend::CountLabel(Message(), SignatureTicked(), Signature()));
}

void CSmsAppDlg1::OnTextChanged()
{
    // An edit that writes its own cue also raises a change notice; that is not user text, so it
    // must not alter the count.
    if (m_edtMessage.IsWritingCue() || m_edtSignature.IsWritingCue())
        return;
    Recount();
}

// Hiding the edit keeps its text, so ticking the box again brings the same signature back. The
// count changes because the signature no longer takes part.
void CSmsAppDlg1::OnSignatureTicked()
{
    m_edtSignature.ShowWindow(SignatureTicked() ? SW_SHOW : SW_HIDE);
    Recount();
}

void CSmsAppDlg1::OnDedicated()
{
    SelectChannel(smssend::Channel::Dedicated);
}

void CSmsAppDlg1::OnOrdinary()
{
    SelectChannel(smssend::Channel::Ordinary);
}

// Needs a window whose controls are attached. The text goes in before the channel is selected
// because SelectChannel() does the recount, and a multiline edit raises no change notice when its
// text is set by code.
void CSmsAppDlg1::SetRecipientsAndText(CString strRecipients, CString strText, int bOrdinary)
{
    m_edtRecipients.SetWindowText(strRecipients);
    m_edtMessage.SetWindowText(strText);
    SelectChannel(bOrdinary ? smssend::Channel::Ordinary : smssend::Channel::Dedicated);
}

void CSmsAppDlg1::ShowTip(CWnd& at, const CString& strText)
{
    ShowTipAtControl(m_tip, &at, TipCorner::TopLeft, CPoint(10, 5), strText);
}

void CSmsAppDlg1::OnTimer(UINT_PTR nIDEvent)
{
    // Windows timers repeat until killed, so killing first makes each one fire once. It also comes
    // before the work, so a handler that sets the same timer again is not undone.
    KillTimer(nIDEvent);
    switch (nIDEvent) {
    case kAccountTipTimer:
        ShowTip(m_btnAccount, u"发送短信功能需要账号！请点这里立即注册.");
        break;
    case kBalanceTimer:
        // The user and channel are read when the timer fires, not when it was set. If the account
        // has gone by then, StartBalance() returns at once.
        StartBalance();
        break;
    case kTemplateTimer:
        StartTemplateUpdate();
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}

// lParam is a pointer to text that is read during this call and neither kept nor freed, so the
// sender must keep it valid until the call returns. Zero leaves the message unchanged.
LRESULT CSmsAppDlg1::OnTemplatePicked(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        m_edtMessage.SetWindowText(reinterpret_cast<LPCWSTR>(lParam));
    // Needed by hand: setting a multiline edit's text by code raises no EN_CHANGE, so
    // OnTextChanged would not run.
    Recount();
    return 0;
}

// A click while the picker is on show does nothing. Otherwise the old picker is dropped and a new
// one made with this page as its owner, and the choice comes back later through OnTemplatePicked.
void CSmsAppDlg1::OnTemplates()
{
    if (CCompSelectDlg::IsShown(m_pPicker))
        return;
    CCompSelectDlg::Drop(m_pPicker);
    if (g_pMainDlg == nullptr || !CCompSelectDlg::MakeOnce(m_pPicker, this, this, 0))
        return;
    m_pPicker->ShowForSmsBroadcast(m_btnTemplates.m_hWnd, g_pMainDlg, 0, 0);
}

// Joins new numbers to the typed ones with a comma: "111" plus "222,333" gives "111,222,333",
// while an empty edit or one showing its cue gives just "222,333". Duplicates are not removed
// here.
void CSmsAppDlg1::AppendRecipients(const CString& strNumbers)
{
    if (strNumbers.IsEmpty())
        return;
    CString text = Recipients();
    if (!text.IsEmpty())
        text += u",";
    text += strNumbers;
    m_edtRecipients.SetWindowText(text);
}

void CSmsAppDlg1::OnAddressBook()
{
    m_tip.HideTooltip();
    if (m_bAddressBookOpen)
        return;
    // Held for the whole run, so a second click that arrives while the address book is open
    // returns early and does not open another.
    m_bAddressBookOpen = true;
    ShowWindow(SW_HIDE);
    CString numbers;
    // A false result leaves the recipients as they were; the page is shown again in both cases.
    if (RunSmsAddressBook(numbers))
        AppendRecipients(numbers);
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    m_bAddressBookOpen = false;
}

void CSmsAppDlg1::OnCustomTemplates()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(u"短信模板定制");
}

// Reached by clicks on the bare window, since child controls take their own. The tip and picker
// are put away first because the SendMessage below enters the system's move loop and returns when
// the drag ends; they would otherwise hang in the old place.
void CSmsAppDlg1::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_tip.HideTooltip();
    CCompSelectDlg::Drop(m_pPicker);
    CDialog::OnLButtonDown(nFlags, point);
    // Dragged by any point.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

BOOL CSmsAppDlg1::PreTranslateMessage(MSG* pMsg)
{
    // Keys are offered here before the base class, whose dialog handling would otherwise take
    // Enter and Escape for itself. A handled key must return TRUE so that it is not dispatched a
    // second time.
    if (smspage::TakeKey(pMsg, m_btnSend.m_hWnd, m_btnClose.m_hWnd, m_edtMessage.m_hWnd, [this] { OnSend(); },
                         [this] { OnClose(); }))
        return TRUE;
    // The tip's window exists from OnInitDialog on, while messages can pass through here earlier.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void CSmsAppDlg1::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!smspage::ShowBySysCommand(*this, nID))
        CDialog::OnSysCommand(nID, lParam);
}

void CSmsAppDlg1::OnMinimise()
{
    ShowWindow(SW_SHOWMINIMIZED);
}

// Hides the page and marks it closed; it does not destroy the window. If a balance query is still
// running, FinishClose() returns without a word, and OnBalanceDone() calls it again after clearing
// its flag, which is when the main window hears of it.
void CSmsAppDlg1::OnClose()
{
    CCompSelectDlg::Drop(m_pPicker);
    ShowWindow(SW_HIDE);
    m_bClosed = true;
    FinishClose();
}

// Called on closing and at the end of each worker's done handler, so whichever comes last sends
// the notice. Each handler must clear its own busy flag before calling this.
void CSmsAppDlg1::FinishClose()
{
    // A worker still running tells the main window when it ends.
    if (!m_bClosed || IsBusy())
        return;
    // Cleared before posting, so one close gives one notice.
    m_bClosed = false;
    // Posted and not sent, so the main window acts after the current handler has returned, and may
    // then destroy the page without pulling it from under running code.
    if (g_pMainDlg != nullptr && g_pMainDlg->GetSafeHwnd() != nullptr)
        g_pMainDlg->PostMessage(WM_PAGE_CLOSED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The joins hold the window's thread until running requests end, so destroying a busy page can
// take a while. They come before the base call so that no worker outlives the window it reports
// to.
void CSmsAppDlg1::OnDestroy()
{
    KillTimer(kAccountTipTimer);
    KillTimer(kBalanceTimer);
    KillTimer(kTemplateTimer);
    m_sendWorker.Join();
    m_balanceWorker.Join();
    m_templateWorker.Join();
    CDialog::OnDestroy();
}

// Claims the background as erased, because OnPaint shows a picture prepared off screen; a separate
// erase would flicker.
BOOL CSmsAppDlg1::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Draws title strip, logo, bars, the recommended mark and the rule into memory, then shows the
// result in one go. Later items cover earlier ones, so each bar must be drawn before the text that
// lies on it.
void CSmsAppDlg1::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    CRect client(0, 0, paint.Width(), paint.Height());
    memory.SetBkMode(TRANSPARENT);
    memory.FillSolidRect(CRect(0, 0, client.right, 30), RGB(38, 124, 196));
    if (CSkinImage* pLogo = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\frame_logo.bmp"))
        pLogo->TransparentBlt(memory.GetSafeHdc(), 6, 6);
    CFont* pOldFont = nullptr;
    if (g_pMainDlg != nullptr && g_pMainDlg->m_fontBold.GetSafeHandle() != nullptr)
        pOldFont = memory.SelectObject(&g_pMainDlg->m_fontBold);
    memory.SetTextColor(RGB(255, 255, 255));
    memory.TextOut(30, 8, u"发送手机短信");
    // The bars behind the channel row and the channel description.
    CRect note;
    // Control positions come from dialog units and vary with the dialog font, so the real
    // rectangle is fetched in screen pixels and turned into client ones. With note.top at 100 the
    // bar runs from 93 to 122.
    m_btnChannelNote.GetWindowRect(&note);
    ScreenToClient(&note);
    DrawBar(memory, u"backbar", CRect(20, 36, 20 + 32 + 500 + 4, 36 + 42));
    DrawBar(memory, u"tsbg", CRect(20, note.top - 7, 20 + 5 + 527 + 5, note.top - 7 + 29));
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        memory.SelectObject(&g_pMainDlg->m_font);
    // "(推荐)" beside the dedicated radio, and the rule above the message.
    CRect radio;
    // Placed from the radio's real right edge, so the mark follows the control if its position or
    // the font changes.
    m_rdoDedicated.GetWindowRect(&radio);
    ScreenToClient(&radio);
    memory.SetTextColor(kOrange);
    memory.TextOut(radio.right + 2, radio.top + 1, u"(推荐)");
    // 120 - 18 = 102 dialog units, turned into pixels by MapDialogRect; the other drawing
    // constants here are pixels already. The rule is one pixel high and ends 12 pixels short of
    // each side.
    CRect rule(0, 0, 0, kMessageTop - 18);
    MapDialogRect(&rule);
    memory.FillSolidRect(CRect(12, rule.bottom, client.right - 12, rule.bottom + 1), kDarkGrey);
    // Puts back the font the memory DC had at first, so no font of the main window stays selected
    // in it.
    if (pOldFont != nullptr)
        memory.SelectObject(pOldFont);
    paint.Show();
}
