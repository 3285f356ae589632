// CWizardPage4: the shop's basic information and the mail for lost passwords.
#include "settings/WizardPages.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/SystemInfo.h"
#include "settings/WizardTemplate.h"

namespace {

using P = CWizardPage4;

// Collects the shop's name, contact, address and mail, and saves them as the wizard's last step.
// Opening the page fills the edits from the stored shop information, and LayoutRows puts each
// label and edit in its pixel row, then and again at every paint. SaveStep cleans and checks the
// texts, points at the first bad field with a balloon, and merges the fields with the mode and
// industry that earlier steps stored. Key presses are filtered so that Enter and Esc do nothing
// while Alt+O and Alt+B drive the frame's buttons.
constexpr UINT kTipShowMs = 3000;
// These are pixels, unlike the dialog units kept in the template, and match the label and edit
// columns passed to PixelItem below. Change both places together.
constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 150;
constexpr int kEditLeft = 175;
constexpr int kEditWidth = 300;
constexpr int kRowHeight = 22;

platform::DialogTemplate Page4Template()
{
    using wizard::PixelItem;
    using wizard::kLabelStyle;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP;
    platform::DialogTemplate dialog = wizard::PageTemplate();
    // Rows are placed by LayoutRows at every paint.
    dialog.items = {
        PixelItem(P::IDC_INTRO, u"STATIC", u"请填写您的基本店铺信息，您在打印单据的时候可以显示以下信息：",
                  SS_LEFT | WS_VISIBLE, 20, 8, 500, 18),
        PixelItem(P::IDC_NAME_LABEL, u"BUTTON", u"店铺名称(必填)：", kLabelStyle, 20, 34, 150, 22),
        PixelItem(P::IDC_NAME, u"EDIT", u"", kEdit, 175, 34, 300, 22, WS_EX_CLIENTEDGE),
        PixelItem(P::IDC_CONTACT_LABEL, u"BUTTON", u"联系方式：", kLabelStyle, 20, 62, 150, 22),
        PixelItem(P::IDC_CONTACT, u"EDIT", u"", kEdit, 175, 62, 300, 22, WS_EX_CLIENTEDGE),
        PixelItem(P::IDC_ADDR_LABEL, u"BUTTON", u"店铺地址：", kLabelStyle, 20, 90, 150, 22),
        PixelItem(P::IDC_ADDR, u"EDIT", u"", kEdit, 175, 90, 300, 22, WS_EX_CLIENTEDGE),
        PixelItem(P::IDC_MAIL_INTRO, u"STATIC", u"请填写您的邮箱，找回密码的邮件将发到此邮箱中：", SS_LEFT | WS_VISIBLE,
                  20, 126, 500, 18),
        PixelItem(P::IDC_MAIL_LABEL, u"BUTTON", u"电子邮箱(必填)：", kLabelStyle, 20, 152, 150, 22),
        PixelItem(P::IDC_MAIL, u"EDIT", u"", kEdit, 175, 152, 300, 22, WS_EX_CLIENTEDGE),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_page4Template(CWizardPage4::IDD, Page4Template());

} // namespace

BEGIN_MESSAGE_MAP(CWizardPage4, CWizardPageBase)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CWizardPage4::CWizardPage4(CWnd* pParent) : CWizardPageBase(IDD, pParent) {}

platform::DialogTemplate CWizardPage4::BuildTemplate()
{
    return Page4Template();
}

void CWizardPage4::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_edtName);
    DDX_Control(pDX, IDC_CONTACT_LABEL, m_lblContact);
    DDX_Control(pDX, IDC_CONTACT, m_edtContact);
    DDX_Control(pDX, IDC_ADDR_LABEL, m_lblAddr);
    DDX_Control(pDX, IDC_ADDR, m_edtAddr);
    DDX_Control(pDX, IDC_MAIL_LABEL, m_lblMail);
    DDX_Control(pDX, IDC_MAIL, m_edtMail);
}

BOOL CWizardPage4::OnInitDialog()
{
    // Attaches the edits and labels through DoDataExchange, so it has to precede every use of them
    // below.
    CDialog::OnInitDialog();
    operators::SetScreenFont(*this, {IDC_NAME, IDC_CONTACT, IDC_ADDR, IDC_MAIL});
    m_tip.Create(this);
    m_tip.SetBehaviour(PPTOOLTIP_RESTART_INSIDE | PPTOOLTIP_STAY_OVER_TIP);
    m_tip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipShowMs);

    Json::Value reply;
    if (CMVGetJsonData().ReadShopInfo(reply)) {
        m_edtName.SetWindowText(JsonText(JsonMember(reply, "name")));
        m_edtContact.SetWindowText(JsonText(JsonMember(reply, "contact")));
        m_edtAddr.SetWindowText(JsonText(JsonMember(reply, "addr")));
        m_edtMail.SetWindowText(JsonText(JsonMember(reply, "mail")));
        for (CSkinBtn* label : {&m_lblName, &m_lblContact, &m_lblAddr, &m_lblMail}) {
            label->SetAlignRight(TRUE);
            label->SetFontType(FW_SEMIBOLD, 0);
            label->SetColor(RGB(0, 0, 0), RGB(0, 0, 0));
            label->SetHoverCursor(static_cast<HICON>(nullptr));
        }
        operators::SetScreenFont(*this, {IDC_INTRO, IDC_MAIL_INTRO});
    }
    // Stands outside the branch above, so the rows are placed even when the shop information could
    // not be read.
    LayoutRows();
    return TRUE;
}

// Sets exact pixel positions, because the trip through dialog units loses some: a top of 34
// becomes 34 * 8 / 13 = 20 units, which is 32.5 pixels again. The handle checks skip controls that
// are not attached to a window.
void CWizardPage4::LayoutRows()
{
    const auto row = [this](CWnd& label, CWnd& edit, int top) {
        // The final FALSE asks for no repaint. This runs inside OnPaint, where requesting one
        // could start the next paint.
        if (label.GetSafeHwnd() != nullptr)
            label.MoveWindow(kLabelLeft, top, kLabelWidth, kRowHeight, FALSE);
        if (edit.GetSafeHwnd() != nullptr)
            edit.MoveWindow(kEditLeft, top, kEditWidth, kRowHeight, FALSE);
    };
    row(m_lblName, m_edtName, 34);
    row(m_lblContact, m_edtContact, 62);
    row(m_lblAddr, m_edtAddr, 90);
    row(m_lblMail, m_edtMail, 152);
}

void CWizardPage4::OnPaint()
{
    // Needed although nothing is drawn with it: constructing it marks the area as painted, and
    // without that Windows would keep sending WM_PAINT. It also triggers the background erase of
    // the base class.
    CPaintDC paint(this);
    LayoutRows();
}

void CWizardPage4::ShowTip(CSkinEdit& edit, const CString& strText)
{
    CRect rect;
    // The rectangle is in screen coordinates, and the balloon's point is passed on in them.
    edit.GetWindowRect(&rect);
    CPoint at(rect.left + 5, rect.top + 5);
    m_tip.ShowHelpTooltip(&at, strText);
    edit.SetFocus();
}

// Cleans a copy; the edit keeps what the user typed. SaveStep tests the cleaned text, so input
// that cleans down to nothing counts as not filled in.
CString CWizardPage4::CleanText(CSkinEdit& edit)
{
    CString text;
    edit.GetWindowText(text);
    CMVGetJsonData::CleanInputText(text);
    return text;
}

bool CWizardPage4::SaveStep()
{
    // The layer's balloons have no direction 16; below right is the nearest.
    m_tip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipShowMs);
    // The checks run in order and stop at the first failure, so one balloon shows at a time and no
    // request is made. Contact and address may be empty.
    const CString name = CleanText(m_edtName);
    if (name.IsEmpty()) {
        ShowTip(m_edtName, u"请填写店铺名称");
        return false;
    }
    const CString contact = CleanText(m_edtContact);
    const CString addr = CleanText(m_edtAddr);
    const CString mail = CleanText(m_edtMail);
    if (mail.IsEmpty()) {
        ShowTip(m_edtMail, u"请填写电子邮箱用于找回密码");
        return false;
    }
    if (!CUtils::IsValidEmail(mail)) {
        ShowTip(m_edtMail, u"电子邮箱的格式应为：**@**.** ！");
        return false;
    }
    CMVGetJsonData data;
    Json::Value reply;
    // Mode and industry are not on this page, so they are fetched here and sent back along with
    // the new fields.
    if (!data.ReadShopInfo(reply))
        return false;
    CString mode, industry;
    if (!reply.isNull()) {
        mode = JsonText(JsonMember(reply, "mode"));
        industry = JsonText(JsonMember(reply, "industry"));
    }
    // The address comes before the contact here, the reverse of the order on screen. All arguments
    // are texts, so swapping two would still compile.
    return data.UpdateShopInfo(industry, mode, name, addr, contact, u"", mail) != FALSE;
}

BOOL CWizardPage4::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    // Alt+O and Alt+B act for the frame. Posted: OK destroys this page, which
    // must not happen while the page is still handling the key.
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'O' || pMsg->wParam == 'B')) {
        if (CWnd* frame = GetParent()) {
            // A letter's key code is its capital letter, with or without Shift. The message has
            // the form of a button click: control id in the low word, BN_CLICKED in the high word.
            const int command = pMsg->wParam == 'O' ? CSystemInfo::IDC_FINISH : CSystemInfo::IDC_BACK;
            frame->PostMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
