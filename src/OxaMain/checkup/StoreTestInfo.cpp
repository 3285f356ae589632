// CStoreTestInfo: the panel, its drawing and layout, and its three ways to help.
#include "checkup/StoreTestInfo.h"

#include "checkup/CheckupLook.h"
#include "checkup/TlxQADlg.h"
#include "cloud/ForumPortal.h"
#include "cloud/UserRegDlg.h"
#include "framework/DialogKeys.h"
#include "framework/NotProvided.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/HelpPage.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CStoreTestInfo;
using namespace pagetemplate;

// No positions are given for the items: OnSize places the pictures and links once the panel has a
// size.
platform::DialogTemplate InfoTemplate()
{
    platform::DialogTemplate dialog = Page();
    dialog.cx = 170;
    dialog.items = {
        Item(D::IDC_PIC_FORUM, u"BUTTON", u"", kButton),
        Item(D::IDC_PIC_HELP, u"BUTTON", u"", kButton),
        Item(D::IDC_PIC_QUESTION, u"BUTTON", u"", kButton),
        Item(D::IDC_FORUM_LINK, u"BUTTON", u"门市版论坛", kButton),
        Item(D::IDC_HELP_LINK, u"BUTTON", u"帮助手册", kButton),
        Item(D::IDC_QUESTION_LINK, u"BUTTON", u"在线提问", kButton),
        Item(D::IDC_FORUM_BUTTON, u"BUTTON", u"访问青禾簿论坛", Hidden(kButton)),
        Item(D::IDC_QUESTION_BUTTON, u"BUTTON", u"提问", Hidden(kButton)),
        Item(D::IDC_REGISTER, u"BUTTON", u"注册", kButton),
        Item(D::IDC_LOGIN, u"BUTTON", u"登录", kButton),
        Item(D::IDC_HIDDEN_EDIT, u"EDIT", u"", Hidden(kEdit)),
    };
    return dialog;
}

// Registered during static initialisation, so the template is known under IDD before the panel is
// created.
const platform::DialogTemplateRegistrar g_infoTemplate(CStoreTestInfo::IDD, InfoTemplate());

constexpr COLORREF kLinkHover = RGB(0, 0, 250);
constexpr COLORREF kPlainBlue = RGB(55, 125, 198);
constexpr int kPictureSize = 36;

// Lines are broken by hand because DrawParagraph draws each entry as a single line and never
// wraps.
const char16_t* const kParagraph1[] = {u"在每次使用岚舟门市版时，运行店铺", u"体检功能，能立即获知店铺运行情况，",
                                       u"提醒您及时录入重要数据，保证您数", u"据的完整性。"};
const char16_t* const kParagraph2[] = {u"建议您每周定期体检，店铺信息轻松", u"掌握。"};

// A paragraph's lines from x at top, each 20 high and 5 below the one before, all
// as wide as the first; that width.
template <size_t N> int DrawParagraph(CDC& dc, const char16_t* const (&lines)[N], int x, int top)
{
    // Measured with the font currently selected in dc, so the caller has to select it first.
    const int width = dc.GetTextExtent(lines[0]).cx;
    for (size_t i = 0; i < N; ++i) {
        const int y = top + static_cast<int>(i) * 25;
        CRect rc(x, y, x + width, y + 20);
        dc.DrawText(lines[i], &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    return width;
}

void SetPicture(CSkinButton& button, const char16_t* name)
{
    button.SetBackgroundImage(name, name, name, name, nullptr);
}

} // namespace

BEGIN_MESSAGE_MAP(CStoreTestInfo, CDialog)
ON_BN_CLICKED(CStoreTestInfo::IDC_FORUM_BUTTON, &CStoreTestInfo::OnForum)
ON_BN_CLICKED(CStoreTestInfo::IDC_PIC_FORUM, &CStoreTestInfo::OnForum)
ON_BN_CLICKED(CStoreTestInfo::IDC_FORUM_LINK, &CStoreTestInfo::OnForum)
ON_BN_CLICKED(CStoreTestInfo::IDC_QUESTION_BUTTON, &CStoreTestInfo::OnAskQuestion)
ON_BN_CLICKED(CStoreTestInfo::IDC_PIC_QUESTION, &CStoreTestInfo::OnAskQuestion)
ON_BN_CLICKED(CStoreTestInfo::IDC_QUESTION_LINK, &CStoreTestInfo::OnAskQuestion)
ON_BN_CLICKED(CStoreTestInfo::IDC_PIC_HELP, &CStoreTestInfo::OnHelpManual)
ON_BN_CLICKED(CStoreTestInfo::IDC_HELP_LINK, &CStoreTestInfo::OnHelpManual)
ON_BN_CLICKED(CStoreTestInfo::IDC_REGISTER, &CStoreTestInfo::OnNothing)
ON_BN_CLICKED(CStoreTestInfo::IDC_LOGIN, &CStoreTestInfo::OnNothing)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStoreTestInfo::CStoreTestInfo(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The fonts are made here rather than in OnInitDialog so that they exist before any layout or
    // painting, both of which measure text with them.
    checkuplook::MakeFont(m_fontBold, 13, FW_BOLD, u"宋体");
    checkuplook::MakeFont(m_fontNormal, 12, FW_NORMAL, u"宋体");
}

CStoreTestInfo::~CStoreTestInfo() = default;

void CStoreTestInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PIC_FORUM, m_picForum);
    DDX_Control(pDX, IDC_PIC_HELP, m_picHelp);
    DDX_Control(pDX, IDC_PIC_QUESTION, m_picQuestion);
    DDX_Control(pDX, IDC_FORUM_LINK, m_lnkForum);
    DDX_Control(pDX, IDC_HELP_LINK, m_lnkHelp);
    DDX_Control(pDX, IDC_QUESTION_LINK, m_lnkQuestion);
    DDX_Control(pDX, IDC_FORUM_BUTTON, m_btnForum);
    DDX_Control(pDX, IDC_QUESTION_BUTTON, m_btnQuestion);
    DDX_Control(pDX, IDC_REGISTER, m_btnRegister);
    DDX_Control(pDX, IDC_LOGIN, m_btnLogin);
    DDX_Control(pDX, IDC_HIDDEN_EDIT, m_edtHidden);
}

BOOL CStoreTestInfo::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows; the
    // button calls below need that done.
    CDialog::OnInitDialog();
    SetPicture(m_picForum, u"\\Skin2\\StoreTest\\Btn_BBS.png");
    SetPicture(m_picHelp, u"\\Skin2\\StoreTest\\Btn_HELP.png");
    SetPicture(m_picQuestion, u"\\Skin2\\StoreTest\\Btn_QA.png");
    for (CSkinBtn* pLink : {&m_lnkForum, &m_lnkHelp, &m_lnkQuestion}) {
        pLink->SetAlignLeft(1);
        pLink->SetColor(kText, kLinkHover);
    }
    // The same colour is passed twice, unlike for the links above, so these buttons have no
    // separate hover colour.
    for (CSkinBtn* pButton : {&m_btnForum, &m_btnRegister, &m_btnLogin}) {
        pButton->SetAlignLeft(1);
        pButton->SetColor(kPlainBlue, kPlainBlue);
    }
    // A shared prefix: base + "Press.bmp" becomes btn_Press.bmp in the skin folder. The normal
    // picture is used for two of the four images.
    const CString base = checkuplook::SkinPath(u"\\Skin2\\StoreTest\\btn_");
    m_btnQuestion.SetImage(base + u"Normal.bmp", base + u"Press.bmp", base + u"Over.bmp", base + u"Normal.bmp", 0);
    CVantorWTS wts;
    // The panel owns both bitmaps until OnDestroy. One that fails to load stays null and DrawIntro
    // leaves its mark out.
    m_hTipOk = wts.LoadImageFile(checkuplook::SkinPath(u"\\Skin2\\StoreTest\\StoreTestTipOK.bmp"));
    m_hTip = wts.LoadImageFile(checkuplook::SkinPath(u"\\Skin2\\StoreTest\\StoreTestTip.bmp"));
    return TRUE;
}

BOOL CStoreTestInfo::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed because CDialog would turn Enter and Escape into OK and Cancel and so end this
    // panel.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Sizes a link to its own text, measured in m_fontNormal with 6 pixels to spare: a text 60 wide
// gets a button 66 wide. The old font goes back in before the DC is released.
void CStoreTestInfo::PlaceLink(CSkinBtn& link, int x, int y)
{
    CString strText;
    link.GetWindowText(strText);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontNormal);
    const int width = dc.GetTextExtent(strText).cx + 6;
    dc.SelectObject(pOld);
    link.MoveWindow(x, y, width, 20);
}

void CStoreTestInfo::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can come before the controls are attached. DoDataExchange attaches m_btnQuestion
    // after the pictures and links, so once it has a handle they can be moved too.
    if (m_btnQuestion.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    // Each picture and each link stands the given distance right of the one before.
    int x = 30;
    // Steps of 36 + 50 = 86 put the pictures at x = 30, 116 and 202.
    for (CSkinButton* pPicture : {&m_picForum, &m_picHelp, &m_picQuestion}) {
        pPicture->MoveWindow(x, 250, kPictureSize, kPictureSize);
        x += kPictureSize + 50;
    }
    x = 15;
    for (CSkinBtn* pLink : {&m_lnkForum, &m_lnkHelp, &m_lnkQuestion}) {
        PlaceLink(*pLink, x, 290);
        // The width depends on the link's text, so it is read back after placing. A link 66 wide
        // at x = 15 puts the next at 15 + 66 + 22 = 103. The rectangle is in screen coordinates,
        // but only its width is used.
        CRect rc;
        pLink->GetWindowRect(&rc);
        x += rc.Width() + 22;
    }
    // The template creates these two visible, so the layout hides them.
    m_btnRegister.ShowWindow(SW_HIDE);
    m_btnLogin.ShowWindow(SW_HIDE);
    Invalidate(FALSE);
}

void CStoreTestInfo::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    // The whole area has to be filled, because OnEraseBkgnd clears nothing and DrawIntro writes
    // its text with a transparent background.
    paint.Memory().FillSolidRect(CRect(0, 0, paint.Width(), paint.Height()), kBackground);
    DrawIntro(paint.Memory());
}

BOOL CStoreTestInfo::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CStoreTestInfo::DrawIntro(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    // Saving the DC lets one RestoreDC at the end undo the font, colour and background mode
    // together, so no member font stays selected.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    dc.SelectObject(&m_fontBold);
    CRect title(20, 25, 250, 45);
    dc.DrawText(u"为什么要店铺体检", &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    CVantorWTS wts;
    if (m_hTipOk != nullptr)
        wts.DrawBitmap(&dc, m_hTipOk, CRect(20, 52, 32, 65), RGB(255, 0, 255), 255);
    dc.SelectObject(&m_fontNormal);
    // Four lines from 49 in steps of 25 start at 49, 74, 99 and 124, the last ending at 144, just
    // above the second paragraph at 147. Changing the number of lines means moving everything
    // below.
    DrawParagraph(dc, kParagraph1, 45, 49);
    if (m_hTip != nullptr)
        wts.DrawBitmap(&dc, m_hTip, CRect(20, 150, 32, 163), RGB(255, 0, 255), 255);
    // This paragraph's width also sets the length of the dotted line and the width of the note
    // beneath it.
    const int width = DrawParagraph(dc, kParagraph2, 45, 147);
    checkuplook::DrawLine(dc, 0, 225, client.right, 225, checkuplook::kRule);
    checkuplook::DrawLine(dc, 45, 360, 45 + width, 360, checkuplook::kRule, PS_DOT);
    CRect note(45, 375, 45 + width, 395);
    dc.DrawText(u"提问功能需要登录邻桥网账号", &note, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.RestoreDC(saved);
}

void CStoreTestInfo::OnForum()
{
    // The account and password come from the main window, so without it there is nothing to do.
    if (g_pMainDlg == nullptr)
        return;
    g_pMainDlg->AddOperateInfo(u"305");
    const CString strAccount = g_pMainDlg->m_strCloudAccount;
    const CString strPassword = g_pMainDlg->m_strCloudPassword;
    // Only the answer 1 opens the registration dialog; either way the method carries on to the
    // board afterwards.
    if (strAccount.IsEmpty() &&
        ShowMessageBox(u"提示信息...", u"您暂时没有注册论坛账号，是否先注册？", 96, 1, nullptr) == 1) {
        g_pMainDlg->AddOperateInfo(u"312");
        CUserRegDlg account(nullptr);
        account.DoModal();
    }
    const CString strBoard = forum::BoardPage();
    // Single sign-on needs the account, the password, the board's address and a sign-on address.
    // If one is empty, the board is opened without signing on.
    if (!strAccount.IsEmpty() && !strPassword.IsEmpty() && !strBoard.IsEmpty() &&
        !forum::SignOnAddress(CString()).IsEmpty()) {
        OpenUrlBySingleSignOn(strAccount, strPassword, strBoard);
        return;
    }
    OpenServiceAddress(strBoard, this);
}

void CStoreTestInfo::OnAskQuestion()
{
    // The main window is needed only to record the click; the question dialog opens without it
    // too.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(u"306");
    CTlxQADlg question(nullptr);
    question.DoModal();
}

void CStoreTestInfo::OnHelpManual()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(u"307");
    OpenServiceAddress(host::HelpPageAddress(), this);
}

// Gives the register and login buttons, which OnSize hides, a handler without effect.
void CStoreTestInfo::OnNothing() {}

void CStoreTestInfo::OnDestroy()
{
    if (m_hTipOk != nullptr)
        ::DeleteObject(m_hTipOk);
    if (m_hTip != nullptr)
        ::DeleteObject(m_hTip);
    // Cleared so that a later DrawIntro, which tests for null, cannot draw a deleted bitmap.
    m_hTipOk = m_hTip = nullptr;
    CDialog::OnDestroy();
}
