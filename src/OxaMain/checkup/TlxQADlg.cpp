// CTlxQADlg: the dialog, its keys, its two views and its pictures.
#include "checkup/TlxQADlg.h"

#include "host/MainHost.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Process.h>

namespace {

using D = CTlxQADlg;

// Builds the dialog in code. The controls of both views are in it; those of the confirmation, and
// the system box with its label, start without WS_VISIBLE.
platform::DialogTemplate QuestionTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT | DS_MODALFRAME;
    dialog.cx = 320;
    dialog.cy = 210;
    dialog.caption = u"我要提问题";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kText = kShown | BS_OWNERDRAW;
    constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER;
    dialog.items = {
        {D::IDC_GREETING1, u"BUTTON", u"您好！我们是岚舟青禾门市版开发人员", kText, 0, 70, 23, 220, 13},
        {D::IDC_GREETING2, u"BUTTON", u"欢迎您给我们提意见或者建议!", kText, 0, 70, 40, 220, 13},
        {D::IDC_GREETING3, u"BUTTON", u"我们会认真对待您的问题，并在24小时内为您服务", kText, 0, 70, 57, 220, 13},
        {D::IDC_TITLE_LABEL, u"STATIC", u"标题", kShown, 0, 10, 80, 23, 13},
        {D::IDC_TITLE, u"EDIT", u"", kEdit | ES_AUTOHSCROLL, 0, 33, 80, 280, 13},
        {D::IDC_CONTENT_LABEL, u"STATIC", u"内容", kShown, 0, 10, 100, 23, 13},
        {D::IDC_CONTENT, u"EDIT", u"", kEdit | ES_MULTILINE | ES_AUTOVSCROLL, 0, 33, 100, 280, 63},
        {D::IDC_POSTED, u"BUTTON", u"您的问题已成功提交到论坛,", kText & ~WS_VISIBLE, 0, 17, 80, 107, 13},
        {D::IDC_THREAD_LINK, u"BUTTON", u"点此处访问论坛", kText & ~WS_VISIBLE, 0, 117, 80, 74, 15},
        {D::IDC_POSTED_HINT, u"BUTTON", u"或者点击主界面右上角\"论坛\"按钮", kText & ~WS_VISIBLE, 0, 17, 97, 167, 13},
        {D::IDC_SYSTEM, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN, 0, 33, 120, 100, 60},
        {D::IDC_SYSTEM_LABEL, u"STATIC", u"系统", WS_CHILD, 0, 10, 120, 23, 13},
        {D::IDC_POST, u"BUTTON", u"提交", kShown | WS_TABSTOP | BS_OWNERDRAW, 0, 193, 187, 57, 16},
        {IDCANCEL, u"BUTTON", u"取消", kShown | WS_TABSTOP | BS_OWNERDRAW, 0, 257, 187, 57, 16},
    };
    return dialog;
}

// Registered during static initialisation under the same IDD that the constructor passes to
// CDialog.
const platform::DialogTemplateRegistrar g_questionTemplate(CTlxQADlg::IDD, QuestionTemplate());

constexpr COLORREF kGreyText = RGB(90, 90, 90);
constexpr COLORREF kLinkColour = RGB(20, 85, 180);

} // namespace

BEGIN_MESSAGE_MAP(CTlxQADlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(CTlxQADlg::IDC_POST, &CTlxQADlg::OnPostButton)
ON_EN_CHANGE(CTlxQADlg::IDC_TITLE, &CTlxQADlg::OnChangeTitle)
ON_EN_CHANGE(CTlxQADlg::IDC_CONTENT, &CTlxQADlg::OnChangeContent)
ON_BN_CLICKED(CTlxQADlg::IDC_THREAD_LINK, &CTlxQADlg::OnThreadLink)
ON_MESSAGE(CTlxQADlg::WM_SKIN_PAINT_TEXT, &CTlxQADlg::OnSkinPaintText)
END_MESSAGE_MAP()

CTlxQADlg::CTlxQADlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Either picture may be null; OnSkinPaintText tests for that before drawing.
    CSkinImageMgr* pCache = CSkinImageMgr::GetInstance();
    m_pHead = pCache->GetImage(u"\\skin2\\QAHead.bmp");
    m_pPostedPicture = pCache->GetImage(u"\\skin2\\QA_BBS.bmp");
}

CTlxQADlg::~CTlxQADlg() = default;

// Ties the members to their controls. It runs inside CDialog::OnInitDialog, so the member calls
// that follow there already have a window to work on.
void CTlxQADlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GREETING1, m_btnGreeting1);
    DDX_Control(pDX, IDC_GREETING2, m_btnGreeting2);
    DDX_Control(pDX, IDC_GREETING3, m_btnGreeting3);
    DDX_Control(pDX, IDC_TITLE_LABEL, m_lblTitle);
    DDX_Control(pDX, IDC_TITLE, m_edtTitle);
    DDX_Control(pDX, IDC_CONTENT_LABEL, m_lblContent);
    DDX_Control(pDX, IDC_CONTENT, m_edtContent);
    DDX_Control(pDX, IDC_POSTED, m_btnPosted);
    DDX_Control(pDX, IDC_THREAD_LINK, m_lnkThread);
    DDX_Control(pDX, IDC_POSTED_HINT, m_btnPostedHint);
    DDX_Control(pDX, IDC_SYSTEM, m_cmbSystem);
    DDX_Control(pDX, IDC_SYSTEM_LABEL, m_lblSystem);
    DDX_Control(pDX, IDC_POST, m_btnPost);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CTlxQADlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"我要提问题");
    m_tooltip.Create(this, 1);
    m_tooltip.SetDelayTime(2, 3000);
    for (CSkinBtn* pText : {&m_btnGreeting1, &m_btnGreeting2, &m_btnGreeting3, &m_btnPosted, &m_btnPostedHint}) {
        pText->SetAlignLeft(1);
        pText->SetHoverCursor(static_cast<HICON>(nullptr));
        pText->SetColor(kGreyText, kGreyText);
    }
    m_lnkThread.SetColor(kLinkColour, kLinkColour);
    // The fonts belong to the main window, so both the window and the created font are tested
    // before use. Without them the control keeps the font it has.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_fontUnderline.GetSafeHandle() != nullptr)
        m_lnkThread.SetFont(&g_pMainDlg->m_fontUnderline);
    m_lnkThread.SetFontType(FW_NORMAL, 1);
    m_edtContent.EnableMultline(TRUE);
    m_edtContent.SetLimitText(kContentLimit);
    m_edtTitle.SetLimitText(kTitleLimit);
    CVantorWTS wts;
    CString strName;
    CString strVersion;
    wts.GetOSInfo(strName, strVersion);
    // The box is never shown by this code; it serves as the holder of the system's name, which
    // PlatformTag reads back. An empty name becomes "Windows XP".
    m_cmbSystem.SetWindowText(strName.IsEmpty() ? CString(u"Windows XP") : strName);
    m_cmbSystem.ShowWindow(SW_HIDE);
    m_lblSystem.ShowWindow(SW_HIDE);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        m_edtTitle.SetFont(&g_pMainDlg->m_font);
        m_edtContent.SetFont(&g_pMainDlg->m_font);
        m_cmbSystem.SetFont(&g_pMainDlg->m_font);
    }
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    // Places for both views in one table. The title row and the confirmation text overlap at y =
    // 120, so only one of the two groups may be visible at a time.
    const struct {
        CWnd* pWnd;
        int x, y, cx, cy;
    } places[] = {
        {&m_btnCancel, -95, -34, 85, 24},    {&m_btnPost, -190, -34, 85, 24},      {&m_btnGreeting1, 105, 35, 330, 20},
        {&m_btnGreeting2, 105, 60, 330, 20}, {&m_btnGreeting3, 105, 85, 330, 20},  {&m_lblTitle, 15, 120, 35, 20},
        {&m_edtTitle, 50, 120, 420, 20},     {&m_lblContent, 15, 150, 35, 20},     {&m_edtContent, 50, 150, 420, 95},
        {&m_btnPosted, 25, 120, 160, 20},    {&m_btnPostedHint, 25, 145, 250, 20}, {&m_lnkThread, 175, 120, 111, 22},
    };
    for (const auto& place : places)
        CLayoutWindow::AddLayoutItemEx(m_hWnd, place.pWnd->GetSafeHwnd(), place.x, place.y, place.cx, place.cy);
    // The size is set first because CenterWindow works from the final size.
    SetWindowPos(nullptr, 0, 0, 480, 315, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    ShowQuestionView();
    m_edtTitle.SetFocus();
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move it to
    // the first tab stop.
    return FALSE;
}

// Takes the keys before the dialog manager does. Escape is swallowed, so it does not close the
// dialog. Enter posts when the post button has the focus and is swallowed in the other controls,
// except the content box: there it starts a new line, and with Ctrl held it posts.
BOOL CTlxQADlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN) {
            const HWND focus = ::GetFocus();
            if (focus == m_btnPost.GetSafeHwnd()) {
                OnPostButton();
                return TRUE;
            }
            if (focus != m_edtContent.GetSafeHwnd())
                return TRUE;
            // A negative result means the high bit is set: the key is down.
            if (::GetKeyState(VK_CONTROL) < 0) {
                OnPostButton();
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Exact counterpart of ShowConfirmationView; a control added to one view has to be hidden in the
// other. Both enable the post button again, which OnPostButton turns off before it posts.
void CTlxQADlg::ShowQuestionView()
{
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_lblTitle, &m_edtTitle, &m_lblContent, &m_edtContent})
        pWnd->ShowWindow(SW_SHOW);
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_btnPosted, &m_btnPostedHint, &m_lnkThread})
        pWnd->ShowWindow(SW_HIDE);
    m_btnPost.SetWindowText(u"提交");
    m_btnPost.EnableWindow(TRUE);
}

void CTlxQADlg::ShowConfirmationView()
{
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_btnPosted, &m_btnPostedHint, &m_lnkThread})
        pWnd->ShowWindow(SW_SHOW);
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_lblTitle, &m_edtTitle, &m_lblContent, &m_edtContent})
        pWnd->ShowWindow(SW_HIDE);
    m_btnPost.SetWindowText(u"继续提问");
    m_btnPost.EnableWindow(TRUE);
}

CString CTlxQADlg::EditText(CWnd& edit)
{
    CString strText;
    edit.GetWindowText(strText);
    return strText;
}

CString CTlxQADlg::PlatformTag()
{
    // EditText works on the combo box too, as it only asks for the window text.
    return EditText(m_cmbSystem);
}

void CTlxQADlg::ShowBalloon(CWnd& edit, const CString& strText)
{
    CRect rc;
    // Screen coordinates; the balloon points 10 pixels right of and 5 below the field's top left
    // corner.
    edit.GetWindowRect(&rc);
    CPoint at(rc.left + 10, rc.top + 5);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

// One button with two jobs. After a question has been posted it only leads back to the question
// view; otherwise it checks the title, then the content, and stops at the first that fails with a
// balloon and the focus on that field.
void CTlxQADlg::OnPostButton()
{
    if (m_bPosted) {
        m_bPosted = FALSE;
        ShowQuestionView();
        // Repaints so that the confirmation picture, drawn only while m_bPosted is set,
        // disappears.
        Invalidate();
        return;
    }
    if (EditText(m_edtTitle).IsEmpty()) {
        ShowBalloon(m_edtTitle, u"请正确填写标题，80个字符以内!");
        m_edtTitle.SetFocus();
        return;
    }
    const int nContent = EditText(m_edtContent).GetLength();
    // 4 characters are refused and 5 accepted; spaces and line breaks count as well.
    if (nContent < 5 || nContent > kContentLimit) {
        ShowBalloon(m_edtContent, u"请正确填写问题内容，5~1024个字符!");
        m_edtContent.SetFocus();
        return;
    }
    // Disabled before posting so that a second click cannot send the same question again.
    m_btnPost.EnableWindow(FALSE);
    PostQuestion();
}

// A change of the title alone does not enable the post button; the lengths are looked at when the
// content changes.
void CTlxQADlg::OnChangeTitle() {}

void CTlxQADlg::OnChangeContent()
{
    // Enables from 6 characters of title and 11 of content on. Shorter texts leave the button as
    // it is; nothing here disables it.
    if (EditText(m_edtTitle).GetLength() > 5 && EditText(m_edtContent).GetLength() > 10)
        m_btnPost.EnableWindow(TRUE);
}

void CTlxQADlg::OnThreadLink()
{
    // Only a web address the forum gave opens.
    if (!m_strThread.IsEmpty() && platform::IsWebAddress(m_strThread.str()))
        CVantorWTS().OpenUrl(m_strThread);
}

LRESULT CTlxQADlg::OnSkinPaintText(WPARAM wParam, LPARAM)
{
    // The message carries the device context to draw on in wParam; with none there is nothing to
    // paint.
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (dc == nullptr)
        return TRUE;
    if (m_pHead != nullptr && m_pHead->GetWidth() > 0)
        m_pHead->TransparentBlt(dc, 25, 35);
    // The second picture belongs to the confirmation view, so it is drawn only after a post.
    if (m_bPosted && m_pPostedPicture != nullptr && m_pPostedPicture->GetWidth() > 0)
        m_pPostedPicture->TransparentBlt(dc, 75, 188);
    return TRUE;
}

void CTlxQADlg::OnTimer(UINT_PTR nIDEvent)
{
    CDialog::OnTimer(nIDEvent);
}
