// CADV_Top_Register_Login: the panel, its painting and the post.
#include "appcentre/ADV_Top_Register_Login.h"

#include "appcentre/FeedbackRules.h"
#include "cloud/ForumPortal.h"
#include "client/MVGetJsonData.h"
#include "cloud/UserRegDlg.h"
#include "framework/ControlTip.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CADV_Top_Register_Login;

constexpr COLORREF kBorder = RGB(224, 228, 232);
constexpr COLORREF kBody = RGB(247, 251, 254);

platform::DialogTemplate PanelTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page(180, 290);
    // These positions are in dialog units and hold until OnSize moves the controls to its own
    // pixel rectangles.
    dialog.items = {
        {D::IDC_TITLE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, 0, 20, 175, 147,
         15},
        {D::IDC_DESCRIPTION, u"EDIT", u"",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 20, 197,
         147, 61},
        {D::IDC_POST, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 80, 265, 85, 17},
    };
    return dialog;
}

// A namespace-scope object, so the layout is handed over with its id during static initialisation,
// before a panel is constructed with IDD.
const platform::DialogTemplateRegistrar g_panelTemplate(CADV_Top_Register_Login::IDD, PanelTemplate());

CString TextOf(CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CADV_Top_Register_Login, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(CADV_Top_Register_Login::IDC_POST, &CADV_Top_Register_Login::OnPost)
END_MESSAGE_MAP()

CADV_Top_Register_Login::CADV_Top_Register_Login(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Kept as a member because each paint selects it again; the font of the greeting is made anew
    // in OnPaint.
    m_fontHeading.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

CADV_Top_Register_Login::~CADV_Top_Register_Login() = default;

void CADV_Top_Register_Login::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_edtTitle);
    DDX_Control(pDX, IDC_DESCRIPTION, m_edtDescription);
    DDX_Control(pDX, IDC_POST, m_btnPost);
}

BOOL CADV_Top_Register_Login::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the three controls to their members. The
    // settings below need those windows, so it has to come first.
    CDialog::OnInitDialog();
    m_btnPost.SetBackgroundImage(
        u"\\skin2\\4.0\\会员尊享\\发表到论坛-默认.png", u"\\skin2\\4.0\\会员尊享\\发表到论坛-滑过.png",
        u"\\skin2\\4.0\\会员尊享\\发表到论坛-按下.png", u"\\skin2\\4.0\\会员尊享\\发表到论坛-默认.png",
        u"\\skin2\\4.0\\会员尊享\\发表到论坛-默认.png");
    m_edtDescription.EnableMultline(TRUE);
    m_edtDescription.SetLimitText(feedback::kDescriptionLimit);
    m_edtTitle.SetLimitText(feedback::kTitleLimit);
    // Without a main window the edits keep the font of the dialog.
    if (g_pMainDlg != nullptr) {
        m_edtTitle.SetFont(&g_pMainDlg->m_font);
        m_edtDescription.SetFont(&g_pMainDlg->m_font);
    }
    m_tooltip.Create(this, 1);
    m_tooltip.SetDelayTime(2, 3000);
    m_edtTitle.SetTips(feedback::kTitleHint);
    m_edtDescription.SetTips(feedback::kDescriptionHint);
    m_edtTitle.ShowWindow(SW_SHOW);
    m_edtDescription.ShowWindow(SW_SHOW);
    return TRUE;
}

// Enter and Esc reach no control: the description takes no line break from the keyboard.
BOOL CADV_Top_Register_Login::PreTranslateMessage(MSG* pMsg)
{
    // Caught ahead of the dialog's own key handling, which would turn Enter into IDOK and Esc into
    // IDCANCEL and by default end the panel. Text pasted with line breaks does not pass through
    // here.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CADV_Top_Register_Login::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created. The button is the last control
    // DoDataExchange attaches, so once it has a window the two edits have theirs too.
    if (nType == SIZE_MINIMIZED || m_btnPost.GetSafeHwnd() == nullptr)
        return;
    // Fixed client pixels, independent of cx and cy. They have to fit the texts that OnPaint
    // draws: its last line starts at y 245 and the title box at 285.
    m_edtTitle.MoveWindow(CRect(30, 285, 250, 310), TRUE);
    m_edtDescription.MoveWindow(CRect(30, 320, 250, 420), TRUE);
    m_btnPost.MoveWindow(CRect(120, 430, 248, 457), TRUE);
}

void CADV_Top_Register_Login::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    // The whole area takes the border colour and the body is then filled from x = 1, which leaves
    // a one-pixel line at the left edge. The next fill, from y 142 to 143, is a separator one
    // pixel high.
    memory.FillSolidRect(client, kBorder);
    CRect body = client;
    body.left += 1;
    memory.FillSolidRect(body, kBody);
    memory.FillSolidRect(CRect(client.left, client.top + 142, client.right, client.top + 143), kBorder);
    CFont roman;
    roman.CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH, u"Times New Roman");
    // The font found in the DC is remembered from this first selection; later selections would
    // return the panel's own fonts instead.
    CFont* pOldFont = memory.SelectObject(&roman);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(RGB(43, 43, 43));
    memory.TextOut(18, 18, CString(u"你好!"));
    memory.SetTextColor(RGB(14, 118, 174));
    // The account name is read at paint time, so a changed account shows after the next repaint.
    memory.TextOut(48, 18, g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString());
    memory.SelectObject(&m_fontHeading);
    memory.SetTextColor(RGB(90, 90, 90));
    memory.TextOut(30, 195, CString(u"产品面对面"));
    // Without a main window the heading font stays selected for the two lines below.
    if (g_pMainDlg != nullptr)
        memory.SelectObject(&g_pMainDlg->m_font);
    memory.TextOut(30, 225, CString(u"产品不好用？没有好用的功能？"));
    memory.TextOut(30, 245, CString(u"满足用户的需求是我们的唯一目标"));
    // The original font goes back before roman is destroyed at the end of the function, because a
    // GDI font should not be deleted while a DC still has it selected.
    memory.SelectObject(pOldFont);
    paint.ShapeWindow(GetSafeHwnd(), m_shapedSize, RGB(255, 200, 255), GetSystemMetrics(SM_CXDLGFRAME));
    paint.Show();
}

// Points the user at the field to correct: the balloon goes to its top left corner and the focus
// follows, so typing can go on there.
void CADV_Top_Register_Login::ShowTip(CWnd& edit, const CString& strText)
{
    m_strLastTip = strText;
    m_nLastTipControl = edit.GetDlgCtrlID();
    ShowTipAtControl(m_tooltip, &edit, TipCorner::TopLeft, CPoint(10, 5), strText);
    edit.SetFocus();
}

// Checks the input, finds an account (saved, or signed in now), asks for its nick and posts the
// thread. Fields are cleared on success alone, so after a refused post the user can try again with
// the same text.
void CADV_Top_Register_Login::OnPost()
{
    const CString strTitle = feedback::Typed(TextOf(m_edtTitle), feedback::kTitleHint);
    const CString strDescription = feedback::Typed(TextOf(m_edtDescription), feedback::kDescriptionHint);
    // The title is checked first, so when both fields are wrong just the title gets a balloon.
    if (!feedback::TitleAccepted(strTitle)) {
        ShowTip(m_edtTitle, u"请正确填写标题，80个字符以内!");
        return;
    }
    if (!feedback::DescriptionAccepted(strDescription)) {
        ShowTip(m_edtDescription, u"请正确填写问题内容，5~1024个字符!");
        return;
    }
    // Disabled for the whole exchange: the account dialog runs a message loop, in which a second
    // click could start another post. Each way out below has to enable the button again.
    m_btnPost.EnableWindow(FALSE);
    try {
        CString strAccount;
        CString strPassword;
        CMVGetJsonData data;
        CString strSaved;
        const bool bRead = data.AccessKeyValue(0, u"OnlineUser", CString(), u"保存云平台账号", strSaved) != FALSE;
        // A failed read and an empty value are treated alike: the user is asked to sign in. Giving
        // up there ends the post without a message and keeps the typed text.
        if (!bRead || strSaved.IsEmpty()) {
            if (!SignIn(strAccount, strPassword)) {
                m_btnPost.EnableWindow(TRUE);
                return;
            }
            OpenUrlBySingleSignOn(strAccount, strPassword, CString());
            // The saved value is read again after the sign-in. It is emptied first so that nothing
            // from the first read remains if this one brings no value; its result is not checked.
            strSaved.Empty();
            data.AccessKeyValue(0, u"OnlineUser", CString(), u"保存云平台账号", strSaved);
        }
        const CString strOperator = g_pMainDlg != nullptr ? g_pMainDlg->m_strUserName : CString();
        feedback::PickSavedAccount(strSaved, strOperator, strAccount, strPassword);
        // Stops when both are empty; an account name or a password alone lets the post continue.
        if (strAccount.IsEmpty() && strPassword.IsEmpty()) {
            m_btnPost.EnableWindow(TRUE);
            return;
        }
        const CString strNick = QueryNick(strAccount);
        // The thread appears under the nick, or under the account name when the query gives none.
        const CString strAuthor = strNick.IsEmpty() ? strAccount : strNick;
        const forum::ForumPostReply reply =
            forum::ReadForumPostReply(PostThread(strAuthor, strPassword, strTitle, strDescription));
        if (reply.Succeeded()) {
            // Repaints the greeting, whose account name may have changed with a sign-in during
            // this post.
            Invalidate();
            m_edtDescription.SetWindowText(u"");
            m_edtTitle.SetWindowText(u"");
            m_edtTitle.SetFocus();
        } else {
            reply.ShowFailure();
        }
    } catch (...) {
        // Any exception from the account lookup to the reply ends here with the same message, then
        // falls through to the line that enables the button.
        ShowMessageBox(nullptr, u"网络服务系统出错！", 0, 0, nullptr);
    }
    m_btnPost.EnableWindow(TRUE);
}

CString CADV_Top_Register_Login::PostThread(const CString& strAuthor, const CString& strPassword,
                                            const CString& strSubject, const CString& strMessage)
{
    return PostForumThread(strAuthor, strPassword, strSubject, strMessage, u"Windows7");
}

CString CADV_Top_Register_Login::QueryNick(const CString& strAccount)
{
    // The query also delivers the last login, which is not used here.
    CString strLastLogin;
    return QueryPortalUserNick(strAccount, strLastLogin);
}

BOOL CADV_Top_Register_Login::SignIn(CString& strAccount, CString& strPassword)
{
    CUserRegDlg dialog(nullptr);
    dialog.DoModal();
    // The dialog's own flag decides, not the result of DoModal. On FALSE both outputs are left
    // untouched.
    if (!dialog.m_bSucceeded)
        return FALSE;
    strAccount = dialog.m_strAccount;
    strPassword = dialog.m_strPassword;
    return TRUE;
}
