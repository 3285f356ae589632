// CPrintParentDlg: the page's window — template, controls, layout, painting and
// the buttons of the service column.
#include "print/PrintParentDlg.h"

#include "framework/OffscreenPaint.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <platform/SuperLog.h>

namespace {

using D = CPrintParentDlg;

// COLORREF holds blue, green and red from high byte to low: 0x0061EB is red EB, green 61 and blue
// 00, an orange.
constexpr COLORREF kColumn = 0xFEFBF7;
constexpr COLORREF kRule = 0xC5C5C5;
constexpr COLORREF kPrice = 0x0061EB;
constexpr COLORREF kHint = 0x484848;
constexpr COLORREF kLink = 0xC77F37;
constexpr COLORREF kLinkHover = 0xEBA000;
// OnSize has this width built into its own numbers: the panel ends at w - 251, the column plus one
// pixel for the rule. Change both together.
constexpr int kColumnWidth = 250;

// A child page without caption; the dispatcher's tab area sizes it, and OnSize
// places every control again.
platform::DialogTemplate CentreTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 386;
    dialog.cy = 295;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_LIST_SWITCH, u"BUTTON", u"", kButton, 0, 152, 6, 50, 16},
        {D::IDC_ORDER, u"BUTTON", u"", kButton, 0, 248, 160, 132, 46},
        {D::IDC_CASES, u"BUTTON", u"我想看看设计好的案例", kButton, 0, 248, 212, 132, 15},
        {D::IDC_HISTORY, u"BUTTON", u"历史订单模版", kButton, 0, 235, 265, 52, 15},
    };
    return dialog;
}

// A static object, so the template is registered under IDD before a page is constructed with that
// number.
const platform::DialogTemplateRegistrar g_centreTemplate(CPrintParentDlg::IDD, CentreTemplate());

CString Behind(const CString& workPath, const char16_t* name)
{
    return workPath + name;
}

} // namespace

BEGIN_MESSAGE_MAP(CPrintParentDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_CORELIST_CLICK, &CPrintParentDlg::OnItemClicked)
    ON_MESSAGE(WM_CORELIST_RESIZED, &CPrintParentDlg::OnPanelSized)
    ON_MESSAGE(CPrintParentDlg::WM_NOTE_LIST_CHANGED, &CPrintParentDlg::OnListChanged)
    ON_BN_CLICKED(CPrintParentDlg::IDC_LIST_SWITCH, &CPrintParentDlg::OnToggleList)
    ON_BN_CLICKED(CPrintParentDlg::IDC_CASES, &CPrintParentDlg::OnShowCases)
    ON_BN_CLICKED(CPrintParentDlg::IDC_ORDER, &CPrintParentDlg::OnOrderCustomTemplate)
    ON_BN_CLICKED(CPrintParentDlg::IDC_HISTORY, &CPrintParentDlg::OnOrderHistory)
    ON_COMMAND_RANGE(CPrintParentDlg::IDC_FIRST_PAGE, CPrintParentDlg::IDC_LAST_PAGE, &CPrintParentDlg::OnPageButton)
END_MESSAGE_MAP()

CPrintParentDlg::CPrintParentDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_strWorkPath = m_wts.GetWorkPath(0);
    // Can be null or without a size; OnPaint checks both before drawing.
    m_pServicePicture = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\print\\item_note.png");
}

CPrintParentDlg::~CPrintParentDlg() = default;

void CPrintParentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ORDER, m_btnOrder);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
    DDX_Control(pDX, IDC_CASES, m_btnCases);
    DDX_Control(pDX, IDC_LIST_SWITCH, m_btnSwitch);
}

BOOL CPrintParentDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the four button members to their windows.
    // It has to come before anything that sets their pictures, text or colours.
    CDialog::OnInitDialog();
    // The rectangle is only a placeholder; the next OnSize gives the panel its real place.
    m_panel.Create(CRect(0, 0, 100, 100), this, IDC_PANEL);
    SkinListSwitch();
    CreatePageButtons(this, IDC_FIRST_PAGE, m_strWorkPath);
    LoadNoteTypeList();
    m_hTitleStrip = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_btnOrder.SetWindowText(u"");
    m_btnOrder.SetImage(Behind(m_strWorkPath, u"\\Skin2\\advance\\btn_begin_normal.bmp"),
                        Behind(m_strWorkPath, u"\\Skin2\\advance\\btn_begin_over.bmp"),
                        Behind(m_strWorkPath, u"\\Skin2\\advance\\btn_begin_down.bmp"),
                        Behind(m_strWorkPath, u"\\Skin2\\advance\\btn_begin_normal.bmp"), 0);
    for (CSkinBtn* link : {&m_btnCases, &m_btnHistory}) {
        link->SetColor(kLink, kLinkHover);
        link->SetFontType(400, 1);
    }
    return TRUE;
}

// The switch shows the picture of the other list: "all" while the short list shows.
void CPrintParentDlg::SkinListSwitch()
{
    const char16_t* const kAll[] = {u"\\Skin2\\print\\all_normal.bmp", u"\\Skin2\\print\\all_press.bmp",
                                    u"\\Skin2\\print\\all_down.bmp", u"\\Skin2\\print\\all_normal.bmp"};
    const char16_t* const kCommon[] = {u"\\Skin2\\print\\common_normal.bmp", u"\\Skin2\\print\\common_press.bmp",
                                       u"\\Skin2\\print\\common_down.bmp", u"\\Skin2\\print\\common_normal.bmp"};
    // Mode 1 takes the "common" pictures, and any other mode takes the "all" set.
    const char16_t* const* names = m_nListMode == 1 ? kCommon : kAll;
    m_btnSwitch.SetImage(Behind(m_strWorkPath, names[0]), Behind(m_strWorkPath, names[1]),
                         Behind(m_strWorkPath, names[2]), Behind(m_strWorkPath, names[3]), 0);
}

// Enter and Esc would end the page as a dialog.
BOOL CPrintParentDlg::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a key message to the parents of the focused window as well, so this also holds
    // while one of the page's buttons has the focus.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CPrintParentDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Windows sends WM_SIZE while the dialog is still being created. The panel is made after the
    // buttons are attached, so this one test covers them too.
    if (m_panel.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // Places are counted from the right edge, so the service column keeps its width and the panel
    // takes the rest. At 1000 by 600 the panel spans x 1 to 749 and y 40 to 570, and the order
    // button x 779 to 982.
    m_btnSwitch.MoveWindow(CRect(w - 350, 10, w - 274, 35), TRUE);
    m_panel.MoveWindow(CRect(1, 40, w - 251, h - 30), TRUE);
    m_btnOrder.MoveWindow(CRect(w - 221, 260, w - 18, 335), TRUE);
    m_btnCases.MoveWindow(CRect(w - 221, 345, w - 18, 370), TRUE);
    m_btnHistory.MoveWindow(CRect(w - 241, h - 50, w - 161, h - 25), TRUE);
}

BOOL CPrintParentDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as done without painting it. OnPaint draws the page through an
    // offscreen picture, and an erase before that would flicker.
    return TRUE;
}

void CPrintParentDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    const int h = paint.Height();
    CDC& memory = paint.Memory();
    paint.DrawTitleStrip(m_wts, m_hTitleStrip, CRect(0, 0, w - kColumnWidth - 1, 41));
    // The column is filled before the picture and the price, which lie on top of it. At a width of
    // 1000 it covers x 750 to 1000, with the rule in the one pixel to its left.
    memory.FillSolidRect(CRect(w - kColumnWidth, 0, w, h - 1), kColumn);
    memory.FillSolidRect(CRect(1, 43, w - kColumnWidth, 44), kRule);
    memory.FillSolidRect(CRect(w - kColumnWidth - 1, 0, w - kColumnWidth, h), kRule);
    if (m_pServicePicture != nullptr && m_pServicePicture->GetWidth() > 0)
        m_pServicePicture->Draw(memory.GetSafeHdc(), w - 240, 10);
    memory.SetBkMode(TRANSPARENT);
    if (g_pMainDlg != nullptr) {
        // The font belongs to the main window and is only borrowed. The old one is selected back
        // before the memory DC goes away, because a font must not stay selected in a DC that is
        // being deleted.
        CFont* oldFont = memory.SelectObject(&g_pMainDlg->m_fontBold);
        memory.SetTextColor(kPrice);
        CRect price(w - 140, 73, w - 60, 98);
        memory.DrawText(CString(u"198 元起"), &price, DT_SINGLELINE | DT_VCENTER);
        memory.SelectObject(oldFont);
    }
    DrawHint(&memory);
}

void CPrintParentDlg::DrawHint(CDC* pDC)
{
    if (g_pMainDlg == nullptr)
        return;
    CFont* oldFont = pDC->SelectObject(&g_pMainDlg->m_fontText);
    pDC->SetTextColor(kHint);
    // Fixed to the left edge, unlike the price. DrawText clips at this rectangle, so a longer text
    // would be cut at x 420.
    CRect hint(20, 8, 420, 40);
    pDC->DrawText(CString(u"点击图标，可以设置每个功能的打印模版，调整为最适合您的打印格式"), &hint,
                  DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(oldFont);
}

// Timer 1 ends the panel's manage mode; the page itself arms none.
void CPrintParentDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPanelTimer) {
        // A Windows timer repeats until it is killed, so this stops it first and the manage mode
        // is ended once.
        KillTimer(kPanelTimer);
        m_panel.UserManagerApplicationLeave();
        m_panel.Invalidate(TRUE);
        m_panel.UpdateWindow();
    }
    CDialog::OnTimer(nIDEvent);
}

// ---- the service column ----

void CPrintParentDlg::OnOrderCustomTemplate()
{
    // Both service buttons open the page of the same title, and only the mode tells them apart: 1
    // for a new order, 4 for the order history.
    OpenServicePage(u"打印模板定制", 1);
}

void CPrintParentDlg::OnOrderHistory()
{
    OpenServicePage(u"打印模板定制", 4);
}

void CPrintParentDlg::OnShowCases()
{
    const CString strUrl = CasesAddress();
    if (strUrl.IsEmpty()) {
        CSuperLog::WriteLog(u"The cases link opens nothing: no forum address is set", enLogWarning);
        return;
    }
    OpenAddress(strUrl);
}

CString CPrintParentDlg::CasesAddress()
{
    const CString strBase = host::ReadServiceAddress(u"ForumAddress");
    // An empty base stays empty and is not joined with the page name, because OnShowCases takes an
    // empty text as the sign that nothing can be opened.
    return strBase.IsEmpty() ? CString() : strBase + kCasesPage;
}

void CPrintParentDlg::OpenServicePage(const CString& strTitle, int nMode)
{
    // Without a main window the click does nothing.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(strTitle, nMode);
}

void CPrintParentDlg::RunDesigner(CPrintDlg& dlg)
{
    // Returns when the designer closes. The result is not used: OnCloseDesigner ends the dialog
    // with IDCANCEL whether or not the template was saved.
    dlg.DoModal();
}

void CPrintParentDlg::OpenAddress(const CString& strUrl)
{
    m_wts.OpenUrl(strUrl);
}
