// CSmsAppDlg: the window, its set-up, the two channels and their descriptions,
// the counter, the keys and the paint.
#include "sms/SmsAppDlg.h"

#include "sms/NetCardSendSms.h"
#include "sms/SmsAppRules.h"
#include "sms/SmsPageSteps.h"
#include "sms/SmsSendRules.h"

#include "framework/ControlTip.h"
#include "framework/FramePieces.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/SuperLog.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CSmsAppDlg;

// Builds the page's dialog template in memory, in dialog units. Each item gives id, class, text,
// style, extended style, x, y, width and height. The order of the items is also the tab order, so
// moving a line changes how Tab walks through the page.
platform::DialogTemplate OlderPageTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Popup(279, 185, u"发送手机短信");
    // Items with kTab can be reached by Tab, those with kShown are only visible. The two card
    // charge notes have neither and start hidden: the first lies on the same spot as the
    // platform's note, (6, 162), and SelectChannel shows one set or the other.
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kTab = WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_MINIMISE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 238, 0, 20, 15},
        {D::IDC_CLOSE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 256, 0, 23, 15},
        {D::IDC_GREETING, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 6, 20, 270, 10},
        {D::IDC_CARD, u"BUTTON", u"通过运营商通道发短信", BS_OWNERDRAW | kTab, 0, 60, 20, 100, 11},
        {D::IDC_PLATFORM, u"BUTTON", u"通过邻桥网平台发短信", BS_OWNERDRAW | kTab, 0, 165, 20, 100, 11},
        {D::IDC_ACCOUNT, u"BUTTON", u"您的邻桥账户余额：", BS_PUSHBUTTON | kShown, 0, 60, 34, 78, 10},
        {D::IDC_BALANCE, u"BUTTON", u"0.00元", BS_PUSHBUTTON | kShown, 0, 138, 34, 50, 10},
        {D::IDC_RECORDS, u"BUTTON", u"查看发送记录", BS_PUSHBUTTON | kShown, 0, 217, 34, 56, 10},
        {D::IDC_RECIPIENTS_LABEL, u"STATIC", u"接收号码：", SS_LEFT | kShown, 0, 60, 50, 40, 10},
        {D::IDC_RECIPIENTS, u"EDIT", u"", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE, 100, 48, 120, 13},
        {D::IDC_ADDRESS_BOOK, u"BUTTON", u"通讯录", BS_PUSHBUTTON | kTab, 0, 224, 48, 49, 13},
        {D::IDC_CONTENT_LABEL, u"STATIC", u"发送内容：", SS_LEFT | kShown, 0, 6, 64, 40, 10},
        {D::IDC_CONTENT, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kTab,
         WS_EX_CLIENTEDGE, 6, 75, 267, 56},
        {D::IDC_SIGNATURE_LABEL, u"STATIC", u"短信签名：", SS_LEFT | kShown, 0, 6, 137, 40, 10},
        {D::IDC_SIGNATURE, u"EDIT", u"", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE, 46, 135, 84, 13},
        {D::IDC_SIGN_CHECK, u"BUTTON", u"发送签名", BS_OWNERDRAW | kTab, 0, 134, 136, 48, 11},
        {D::IDC_SEND, u"BUTTON", u"发送", BS_PUSHBUTTON | kTab, 0, 223, 134, 50, 15},
        {D::IDC_COUNT, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 6, 151, 150, 10},
        {D::IDC_PLATFORM_CHARGES, u"BUTTON", u"收费说明：每条8分钱，65个字/条，详情请查看", BS_PUSHBUTTON | kShown,
         0, 6, 162, 215, 10},
        {D::IDC_AGREEMENT, u"BUTTON", u"用户协议", BS_PUSHBUTTON | kShown, 0, 221, 162, 40, 10},
        {D::IDC_CARD_CHARGES, u"BUTTON", u"收费说明：上网卡套餐中所包含的100条运营商通道短信,超出部分按照",
         BS_PUSHBUTTON, 0, 6, 162, 270, 10},
        {D::IDC_CARD_CHARGES2, u"BUTTON", u"", BS_PUSHBUTTON, 0, 6, 172, 270, 10},
    };
    return dialog;
}

// Constructed with the program's other statics, so the template is registered under IDD by the
// time a page is created from that number.
const platform::DialogTemplateRegistrar g_olderPageTemplate(CSmsAppDlg::IDD, OlderPageTemplate());

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(250, 250, 250);
constexpr COLORREF kTitle = RGB(60, 60, 60);
// The key colour handed to both DrawBitmap and ChangeWindowRgn in OnPaint.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kDescriptionHeight = 11; // the greeting and the charge notes fit the page's width only this small

// Kept in one constant because two places must agree on it: OnInitDialog shows it in the box, and
// Recipients passes it on so that the cue can be told from typed numbers.
const char16_t* const kRecipientsCue = u"请输入接收短信的手机号码，群发时用逗号(\",\")或分号(\";\")分隔号码";

} // namespace

// Both edits report changes to the same handler, because the counter depends on the text and the
// signature together. The two ON_MESSAGE entries take the workers' results on the window's thread.
BEGIN_MESSAGE_MAP(CSmsAppDlg, CDialog)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_WM_SYSCOMMAND()
ON_BN_CLICKED(CSmsAppDlg::IDC_CLOSE, &CSmsAppDlg::OnClose)
ON_BN_CLICKED(CSmsAppDlg::IDC_SEND, &CSmsAppDlg::OnSend)
ON_BN_CLICKED(CSmsAppDlg::IDC_ADDRESS_BOOK, &CSmsAppDlg::OnAddressBook)
ON_BN_CLICKED(CSmsAppDlg::IDC_AGREEMENT, &CSmsAppDlg::OnAgreement)
ON_BN_CLICKED(CSmsAppDlg::IDC_SIGN_CHECK, &CSmsAppDlg::OnSignatureTicked)
ON_BN_CLICKED(CSmsAppDlg::IDC_ACCOUNT, &CSmsAppDlg::OnAccount)
ON_BN_CLICKED(CSmsAppDlg::IDC_MINIMISE, &CSmsAppDlg::OnMinimise)
ON_BN_CLICKED(CSmsAppDlg::IDC_CARD, &CSmsAppDlg::OnCardChannel)
ON_BN_CLICKED(CSmsAppDlg::IDC_PLATFORM, &CSmsAppDlg::OnPlatformChannel)
ON_BN_CLICKED(CSmsAppDlg::IDC_RECORDS, &CSmsAppDlg::OnRecords)
ON_EN_CHANGE(CSmsAppDlg::IDC_CONTENT, &CSmsAppDlg::OnTextChanged)
ON_EN_CHANGE(CSmsAppDlg::IDC_SIGNATURE, &CSmsAppDlg::OnTextChanged)
ON_MESSAGE(CSmsAppDlg::WM_BALANCE_DONE, &CSmsAppDlg::OnBalanceDone)
ON_MESSAGE(CSmsAppDlg::WM_SEND_DONE, &CSmsAppDlg::OnSendDone)
END_MESSAGE_MAP()

CSmsAppDlg::CSmsAppDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Repeats the joins and bitmap releases of OnDestroy for a page whose window was never destroyed
// that way. The handles are set to null after release, so nothing is deleted twice.
CSmsAppDlg::~CSmsAppDlg()
{
    m_balanceWorker.Join();
    m_sendWorker.Join();
    for (HBITMAP* pBitmap : {&m_hBackground, &m_hIcon})
        if (*pBitmap != nullptr) {
            ::DeleteObject(*pBitmap);
            *pBitmap = nullptr;
        }
}

// Ties each member to its control in the template. The base OnInitDialog triggers this, so before
// that call the members have no window to work on.
void CSmsAppDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECIPIENTS, m_edtRecipients);
    DDX_Control(pDX, IDC_CONTENT, m_edtContent);
    DDX_Control(pDX, IDC_SIGNATURE, m_edtSignature);
    DDX_Control(pDX, IDC_SIGN_CHECK, m_chkSignature);
    DDX_Control(pDX, IDC_CARD, m_rdoCard);
    DDX_Control(pDX, IDC_PLATFORM, m_rdoPlatform);
    DDX_Control(pDX, IDC_SIGNATURE_LABEL, m_lblSignature);
    DDX_Control(pDX, IDC_RECIPIENTS_LABEL, m_lblRecipients);
    DDX_Control(pDX, IDC_CONTENT_LABEL, m_lblContent);
    DDX_Control(pDX, IDC_COUNT, m_btnCount);
    DDX_Control(pDX, IDC_SEND, m_btnSend);
    DDX_Control(pDX, IDC_ADDRESS_BOOK, m_btnAddressBook);
    DDX_Control(pDX, IDC_ACCOUNT, m_btnAccount);
    DDX_Control(pDX, IDC_BALANCE, m_btnBalance);
    DDX_Control(pDX, IDC_GREETING, m_btnGreeting);
    DDX_Control(pDX, IDC_PLATFORM_CHARGES, m_btnPlatformCharges);
    DDX_Control(pDX, IDC_CARD_CHARGES, m_btnCardCharges);
    DDX_Control(pDX, IDC_CARD_CHARGES2, m_btnCardCharges2);
    DDX_Control(pDX, IDC_AGREEMENT, m_btnAgreement);
    DDX_Control(pDX, IDC_RECORDS, m_btnRecords);
    DDX_Control(pDX, IDC_MINIMISE, m_btnMinimise);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

// The base call comes first because it attaches the controls. Images, card and skins follow, then
// SetUpAccount fills in the texts and starts a timer, and the tooltip is created last.
BOOL CSmsAppDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    m_hBackground = wts.LoadImageFile(work + u"\\skin2\\standard\\windowbk.bmp");
    m_hIcon = wts.LoadImageFile(work + u"\\Skin2\\FunIcon\\F3120_B.bmp");
    SetWindowText(u"发送手机短信");
    m_edtContent.EnableMultline();

    // The card's SDK by its full path beside the program.
    CSuperLog::WriteLog(u"开始初始化上网卡", enLogError, true);
    const CString doubled = wts.GetWorkPath(1);
    CString message;
    // A shared instance that the page does not own: OnDestroy calls Uninit on it but does not
    // delete it.
    m_pCard = CNetCardSendSms::GetInstance();
    // The result decides later whether the card channel is offered: zero hides both radio buttons
    // and leaves the platform. The message is logged in either case.
    m_bCardReady = m_pCard->Init(doubled + u"\\\\HuaweieTaxSDK.dll", doubled + u"\\\\mmconfig.ini", message);
    CSuperLog::WriteLog(message, enLogError, true);

    m_btnClose.SetImage(work + u"\\Skin2\\main\\btn_close_normal.bmp", work + u"\\Skin2\\main\\btn_close_on.bmp",
                        work + u"\\Skin2\\main\\btn_close_press.bmp", work + u"\\Skin2\\main\\btn_close_normal.bmp", 0);
    m_btnMinimise.SetImage(work + u"\\Skin2\\main\\btn_min_normal.bmp", work + u"\\Skin2\\main\\btn_min_on.bmp",
                           work + u"\\Skin2\\main\\btn_min_press.bmp", work + u"\\Skin2\\main\\btn_min_on.bmp", 0);

    // These notes are buttons used as plain text, so the normal and hover colours are the same and
    // there is no hover cursor.
    for (CSkinBtn* pNote : {&m_btnPlatformCharges, &m_btnCardCharges, &m_btnCardCharges2}) {
        pNote->SetAlignLeft(1);
        pNote->SetColor(kBlack, kBlack);
        pNote->SetHoverCursor(static_cast<HICON>(nullptr));
        pNote->SetTextHeight(kDescriptionHeight);
    }
    m_btnSend.SetButtonTip(u"发送短信[CTRL+ENTER]");
    m_edtRecipients.SetTips(kRecipientsCue);
    m_btnCount.SetColor(kRed, kRed);
    m_btnCount.SetAlignLeft(1);
    m_btnCount.SetHoverCursor(static_cast<HICON>(nullptr));
    // Continues the sentence begun in the template text of IDC_CARD_CHARGES; the two must be
    // changed together.
    m_btnCardCharges2.SetWindowText(u"          运营商资费计费。(注：短信群发时，同时发送号码最多为20个)");
    for (CSkinBtn* pLabel : {&m_btnGreeting, &m_btnAccount, &m_btnBalance})
        pLabel->SetAlignLeft(1);
    m_btnGreeting.SetTextHeight(kDescriptionHeight);
    const CString skin = work + u"\\Skin2\\";
    m_chkSignature.SetCheckSkin(skin + u"login\\ChexBox.bmp", 16, 16);
    for (CGrapRadioBox* pRadio : {&m_rdoCard, &m_rdoPlatform}) {
        pRadio->SetCtrlBkColor(kFill);
        pRadio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                 skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                 skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
    }
    // The font belongs to the main window and is only lent to the edits. Without a main window or
    // a created font they keep the dialog's own.
    if (CFont* pFont = g_pMainDlg != nullptr ? &g_pMainDlg->m_font : nullptr; pFont && pFont->GetSafeHandle())
        for (CWnd* pEdit : {static_cast<CWnd*>(&m_edtRecipients), static_cast<CWnd*>(&m_edtContent),
                            static_cast<CWnd*>(&m_edtSignature)})
            pEdit->SetFont(pFont);

    // Comes after the cue and skins are set, since it empties the edits, sets their limits and
    // puts the focus in the recipients box.
    SetUpAccount();

    m_btnAgreement.SetFontType(800, 0);
    m_chkSignature.SetCheck(1);
    m_tip.Create(this, 1);
    m_tip.SetDelayTime(0, 1500);
    return FALSE; // the focus is in the recipients box
}

// Empty without a main window, which SetUpAccount treats like a user who has no partner account.
CString CSmsAppDlg::PartnerUser() const
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strNimbrookAccount : CString();
}

CString CSmsAppDlg::PartnerPassword() const
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strNimbrookPassword : CString();
}

// Empties the three edits, sets their limits and shows the page for one of two states, with or
// without a partner account. Each state starts just one timer: the balance query or the tip asking
// the user to register, each after a second.
void CSmsAppDlg::SetUpAccount()
{
    m_edtRecipients.SetWindowText(u"");
    m_edtContent.SetWindowText(u"");
    m_edtSignature.SetWindowText(u"");
    if (g_pMainDlg != nullptr) {
        CString account;
        CString password;
        g_pMainDlg->LoadOnlineAccount(account, password, 0);
    }
    m_edtContent.SetTextLengLimit(smsapp::kContentLimit);
    // EM_LIMITTEXT holds back what the user types or pastes, but does not shorten text put in with
    // SetWindowText.
    m_edtContent.SendMessage(EM_LIMITTEXT, smsapp::kContentLimit, 0);
    m_edtSignature.SetTextLengLimit(smsapp::kSignatureLimit);
    m_edtSignature.SendMessage(EM_LIMITTEXT, smsapp::kSignatureLimit, 0);
    const CString user = PartnerUser();
    CString greeting;
    if (!user.IsEmpty()) {
        m_btnAccount.SetWindowText(u"您的邻桥账户余额：");
        m_btnAccount.SetFontType(400, 0);
        greeting.Format(u"尊敬的用户：%s 您好！欢迎使用%s手机短信应用", user.GetString(), CMainHost::kProductName);
        m_btnBalance.ShowWindow(SW_SHOW);
        m_btnRecords.ShowWindow(SW_SHOW);
        SetTimer(kBalanceTimer, 1000, nullptr);
    } else {
        // There is no balance and there are no records without an account, so both are hidden and
        // the account button becomes the invitation to register.
        m_btnBalance.ShowWindow(SW_HIDE);
        m_btnRecords.ShowWindow(SW_HIDE);
        m_btnAccount.SetWindowText(u"立即注册账号");
        m_btnAccount.SetFontType(800, 0);
        greeting.Format(u"尊敬的用户：您好！欢迎使用%s手机短信应用,请先注册邻桥账号！", CMainHost::kProductName);
        SetTimer(kRegisterTipTimer, 1000, nullptr);
    }
    m_btnGreeting.SetWindowText(greeting);
    m_edtRecipients.SetFocus();
}

// Chooses the channel anew each time the page is shown: the card when it is ready, otherwise the
// platform. A choice the user made before the page was hidden is therefore not kept.
void CSmsAppDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // False while the page is being hidden, even with a ready card.
    const bool card = bShow && m_bCardReady;
    for (CWnd* pRadio : {static_cast<CWnd*>(&m_rdoCard), static_cast<CWnd*>(&m_rdoPlatform)})
        pRadio->ShowWindow(card ? SW_SHOW : SW_HIDE);
    // The greeting and the radio buttons share the row at y 20 of the template, so one gives way
    // to the other.
    m_btnGreeting.ShowWindow(card ? SW_HIDE : SW_SHOW);
    SelectChannel(card);
}

// Sets both radio buttons and swaps the charge notes in one place, so they cannot disagree. No
// member records the choice; CardChannel reads it back from the radio button.
void CSmsAppDlg::SelectChannel(bool bCard)
{
    m_rdoCard.SetRadio(bCard ? 1 : 0);
    m_rdoPlatform.SetRadio(bCard ? 0 : 1);
    const int card = bCard ? SW_SHOW : SW_HIDE;
    const int platform = bCard ? SW_HIDE : SW_SHOW;
    m_btnCardCharges.ShowWindow(card);
    m_btnCardCharges2.ShowWindow(card);
    m_btnPlatformCharges.ShowWindow(platform);
    m_btnAgreement.ShowWindow(platform);
}

void CSmsAppDlg::OnCardChannel()
{
    SelectChannel(true);
}

void CSmsAppDlg::OnPlatformChannel()
{
    SelectChannel(false);
}

bool CSmsAppDlg::CardChannel()
{
    // The readiness test comes first, so the radio button counts only when the card was
    // initialised.
    return m_bCardReady && m_rdoCard.GetCheck() == 1;
}

CString CSmsAppDlg::Recipients() const
{
    return smspage::TypedRecipients(m_edtRecipients, kRecipientsCue);
}

CString CSmsAppDlg::Content() const
{
    return smspage::TextOf(m_edtContent);
}

CString CSmsAppDlg::Signature() const
{
    return smspage::TextOf(m_edtSignature);
}

bool CSmsAppDlg::SignatureTicked()
{
    return m_chkSignature.GetCheck() == 1;
}

// Works everything out from the controls each time. The tick decides whether the signature counts,
// so a change of the box has to come through here as well as a change of text.
void CSmsAppDlg::Recount()
{
    m_btnCount.SetWindowText(smssend::CountLabel(Content(), SignatureTicked(), Signature()));
}

void CSmsAppDlg::OnTextChanged()
{
    // Text that an edit writes as its own cue also raises a change; it is not the user's text, so
    // the counter stays as it is.
    if (m_edtContent.IsWritingCue() || m_edtSignature.IsWritingCue())
        return;
    Recount();
}

void CSmsAppDlg::OnSignatureTicked()
{
    // The graphic box leaves its mark to the page.
    m_chkSignature.SetCheck(SignatureTicked() ? 0 : 1);
    Recount();
}

void CSmsAppDlg::ShowTip(CWnd& at, const CString& strText, CPoint offset)
{
    ShowTipAtControl(m_tip, &at, TipCorner::TopLeft, offset, strText);
}

void CSmsAppDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Stops whichever timer fired before acting on it, so each one runs once per SetTimer and
    // cannot fire again while its work is going on.
    KillTimer(nIDEvent);
    switch (nIDEvent) {
    case kRegisterTipTimer:
        ShowTip(m_btnAccount, u"发送短信功能需要邻桥网账号！请点这里立即注册.", CPoint(5, 5));
        break;
    case kBalanceTimer:
        StartBalance();
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}

// Offers the message to the page's keys first, then to the system command step, then to the
// tooltip. TRUE ends the handling, so a key taken by TakeKey reaches neither the tooltip nor the
// edit.
BOOL CSmsAppDlg::PreTranslateMessage(MSG* pMsg)
{
    if (smspage::TakeKey(pMsg, m_btnSend.m_hWnd, m_btnClose.m_hWnd, m_edtContent.m_hWnd, [this] { OnSend(); },
                         [this] { OnClose(); }))
        return TRUE;
    if (pMsg->message == WM_SYSCOMMAND && smspage::ShowBySysCommand(*this, static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    // Messages can arrive before OnInitDialog has created the tooltip, hence the test of its
    // window.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Posted system commands are caught in PreTranslateMessage; those sent straight to the window do
// not pass through there and are handled here.
void CSmsAppDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!smspage::ShowBySysCommand(*this, nID))
        CDialog::OnSysCommand(nID, lParam);
}

void CSmsAppDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSmsAppDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
}

void CSmsAppDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_tip.HideTooltip();
    CDialog::OnLButtonDown(nFlags, point);
    // Windows takes this as a press on the title bar, so the borderless page can be dragged by any
    // spot not covered by a control.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CSmsAppDlg::OnMinimise()
{
    ShowWindow(SW_MINIMIZE);
}

void CSmsAppDlg::OnClose()
{
    // Closing would join a worker that is still running and hold up the window's thread, so the
    // page stays open until the work is done.
    if (IsBusy()) {
        ShowTip(m_btnBalance, u"正在获取账户余额!");
        return;
    }
    m_tip.HideTooltip();
    // A modal run has to finish through EndDialog so that DoModal returns; a modeless page
    // destroys its window itself.
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

INT_PTR CSmsAppDlg::DoModal()
{
    // Set before the base call because OnClose can run inside it, and cleared afterwards so that
    // the same object can also be used modeless.
    m_bModal = true;
    const INT_PTR result = CDialog::DoModal();
    m_bModal = false;
    return result;
}

// The timers go first, so that no balance query can start once the workers have been joined. The
// card is released after both joins, and the base handler runs last.
void CSmsAppDlg::OnDestroy()
{
    KillTimer(kRegisterTipTimer);
    KillTimer(kBalanceTimer);
    m_balanceWorker.Join();
    m_sendWorker.Join();
    // Null when the window goes before OnInitDialog got as far as the card.
    if (m_pCard != nullptr)
        m_pCard->Uninit();
    for (HBITMAP* pBitmap : {&m_hBackground, &m_hIcon})
        if (*pBitmap != nullptr) {
            ::DeleteObject(*pBitmap);
            *pBitmap = nullptr;
        }
    CDialog::OnDestroy();
}

BOOL CSmsAppDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, because OnPaint fills the whole area itself; erasing it
    // first would flicker.
    return TRUE;
}

// Composes the page in a memory bitmap and copies it to the screen with Show, so no half-drawn
// state appears.
void CSmsAppDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int R = paint.Width();
    const int B = paint.Height();
    CDC& mem = paint.Memory();
    mem.FillSolidRect(0, 0, R, B, kFill);
    CVantorWTS wts;
    // The last rectangle holds four margins, not corners: 2 left, 25 top, 2 right and 10 bottom.
    if (m_hBackground != nullptr)
        wts.Draw9grid(m_hBackground, mem.GetSafeHdc(), CRect(0, 0, R, B), CRect(2, 25, 2, 10), 1);
    if (m_hIcon != nullptr)
        wts.DrawBitmap(&mem, m_hIcon, CRect(31, 50, 79, 98), kKey, 255);
    CString title;
    GetWindowText(title);
    // The title stops 120 short of the right edge, clear of the buttons. At a width of 400 it ends
    // at 280, minimise covers 336 to 366 and close 366 to 400.
    DrawFrameTitle(mem, title, CRect(32, 7, R - 120, 25), kTitle);
    // Works from the painted bitmap, so it must come after all the drawing.
    wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    paint.Show();
    // The two buttons follow the width just painted; OnSize does no layout of its own.
    pagesteps::PlaceIfMoved(m_btnClose, CRect(R - 34, 0, R, 24));
    pagesteps::PlaceIfMoved(m_btnMinimise, CRect(R - 64, 0, R - 34, 24));
}

BOOL CSmsAppDlg::IsMobileNumber(const CString& strNumber) const
{
    return CUtils::IsMobileNumber(strNumber);
}

// Hands the list of numbers to the card as it is, without splitting or checking it, and waits on
// the calling thread. Before OnInitDialog has set m_pCard the call does nothing.
void CSmsAppDlg::SendByCard(const CString& strNumbers, const CString& strText)
{
    if (m_pCard == nullptr)
        return;
    CString message;
    if (!m_pCard->Send(strNumbers, strText, message))
        CSuperLog::WriteLog(message, enLogError, true);
}
