// CSVPluginDlg: the host's window, its page and its keys.
#include "appcentre/web/SVPluginDlg.h"

#include "appcentre/UserAppList.h"
#include "appcentre/WebAppRules.h"
#include "framework/OffscreenPaint.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>
#include <platform/ui/ScrollBars.h>

namespace {

using D = CSVPluginDlg;

// Painted first and handed to ShapeWindow as the key colour, so visible parts of the frame must
// not use it.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBody = RGB(247, 252, 255);
constexpr COLORREF kTitle = RGB(40, 50, 100);

platform::DialogTemplate HostTemplate()
{
    platform::DialogTemplate dialog;
    // A pop-up without a caption: OnPaint draws the title itself, and WS_CLIPCHILDREN keeps that
    // painting off the web view and the buttons.
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 345;
    dialog.cy = 227;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    dialog.items = {
        {D::IDC_BROWSER, WEBBROWSER_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 1, 15, 343, 210},
        {D::IDC_MINIMISE, u"BUTTON", u"", kButton, 0, 302, 0, 19, 15},
        {D::IDC_CLOSE, u"BUTTON", u"", kButton | WS_TABSTOP, 0, 321, 0, 24, 15},
        {D::IDC_LOADING, u"BUTTON", u"页面加载中...", kButton, 0, 130, 105, 80, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_hostTemplate(CSVPluginDlg::IDD, HostTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CSVPluginDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_HELPINFO()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_USER, &CSVPluginDlg::OnUserQuery)
    ON_BN_CLICKED(CSVPluginDlg::IDC_MINIMISE, &CSVPluginDlg::OnMinimise)
    ON_BN_CLICKED(CSVPluginDlg::IDC_CLOSE, &CSVPluginDlg::OnHide)
END_MESSAGE_MAP()

CSVPluginDlg::CSVPluginDlg(CString strName, CWnd* pParent) : CWebAppWindow(IDD, pParent), m_strName(std::move(strName))
{
    // The template names the browser class, so it must be registered before Create.
    platform::kits::browser::RegisterBrowserClass();
    LoadServiceInfo();
}

CSVPluginDlg::~CSVPluginDlg() = default;

// Runs in the constructor, because the first OnSize already needs the width and height. A later
// call only refreshes the members: the window takes a new size at its next OnSize, and
// ShowAndLayout does not navigate a second time.
void CSVPluginDlg::LoadServiceInfo()
{
    const webapp::AppPage page = webapp::LoadServiceInfo(userapps::UserAppFile(CVantorWTS().GetWorkPath(0)), m_strName);
    m_strUrl = page.strUrl;
    m_nWidth = page.nWidth;
    m_nHeight = page.nHeight;
}

void CSVPluginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOADING, m_btnLoading);
    DDX_Control(pDX, IDC_MINIMISE, m_btnMin);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_BROWSER, m_browser);
}

BOOL CSVPluginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Set before any navigation, so that OnDocumentComplete is not missed.
    m_browser.SetEventSink(this);
    m_browser.SetFocus();
    ShowScrollBar(m_browser.GetSafeHwnd(), SB_BOTH, FALSE);
    m_browser.put_Silent(TRUE);
    // The host stays hidden after creation until ShowAndLayout shows it.
    ShowWindow(SW_HIDE);
    const CString w = CVantorWTS().GetWorkPath(0);
    m_btnClose.SetImage(w + u"\\Skin2\\main\\btn_close_normal.bmp", w + u"\\Skin2\\main\\btn_close_on.bmp",
                        w + u"\\Skin2\\main\\btn_close_press.bmp", w + u"\\Skin2\\main\\btn_close_normal.bmp", 0);
    m_btnMin.SetImage(w + u"\\Skin2\\main\\btn_min_normal.bmp", w + u"\\Skin2\\main\\btn_min_on.bmp",
                      w + u"\\Skin2\\main\\btn_min_press.bmp", w + u"\\Skin2\\main\\btn_min_normal.bmp", 0);
    m_pBackground = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\standard\\windowbk.bmp");
    // FALSE because the focus was already set to the web view above; TRUE would let the dialog
    // move it to its first control.
    return FALSE;
}

void CSVPluginDlg::ShowAndLayout()
{
    SetWindowText(m_strName);
    ShowWindow(SW_RESTORE);
    // Later opens stop here: the window is restored and the loaded page stays as it was.
    if (!m_bFirstShow)
        return;
    CRect client;
    GetClientRect(&client);
    // The view starts as a single pixel, which leaves the loading label visible; PlaceControls and
    // OnDocumentComplete give it the full area.
    m_browser.MoveWindow(CRect(1, client.top + 24, 2, client.top + 25), TRUE);
    // Only a web address is loaded; any other FuncURL leaves the page empty.
    if (webapp::MayLoad(m_strUrl))
        m_browser.Navigate(m_strUrl);
    // Cleared also when the address was refused, so a refused address is not tried again at the
    // next open.
    m_bFirstShow = FALSE;
}

void CSVPluginDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // MoveWindow below sends WM_SIZE again before it returns; m_bCentring stops that inner call. A
    // minimised window is left alone, as moving it to the app's size would be wrong for an icon.
    if (m_bCentring || nType == SIZE_MINIMIZED)
        return;
    int nLeft = 0;
    int nTop = 0;
    // Whatever size was asked for, the window goes back to the app's own size at the centred
    // place.
    webapp::CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), m_nWidth, m_nHeight, nLeft,
                          nTop);
    m_bCentring = true;
    MoveWindow(nLeft, nTop, m_nWidth, m_nHeight, TRUE);
    m_bCentring = false;
}

BOOL CSVPluginDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CSVPluginDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    // Painted in layers: the key colour, the plain body and then the skin. Without a skin image
    // the body colour still fills the window, less one pixel left and right and ten pixels above
    // and below.
    memory.FillSolidRect(client, kKey);
    CRect body = client;
    body.DeflateRect(1, 10);
    memory.FillSolidRect(body, kBody);
    // The last rectangle holds the border widths of the nine-part drawing, not a position.
    if (m_pBackground != nullptr && m_pBackground->GetWidth() > 0)
        m_pBackground->Draw9grid(memory.GetSafeHdc(), client, CRect(25, 40, 10, 50));
    CString strText;
    GetWindowText(strText);
    if (!strText.IsEmpty()) {
        CFont font;
        font.CreatePointFont(100, u"宋体");
        CFont* pOldFont = memory.SelectObject(&font);
        memory.SetTextColor(kTitle);
        memory.SetBkMode(TRANSPARENT);
        CRect title(32, 7, client.Width() - 60, 27);
        memory.DrawText(strText, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        // The old font goes back in before the local font is destroyed, since a GDI font must not
        // be deleted while it is selected.
        memory.SelectObject(pOldFont);
    }
    // Compared before ShapeWindow, which is given m_placedSize to bring up to date; afterwards the
    // two sizes would be equal.
    const bool bNewSize = client.Size() != m_placedSize;
    paint.ShapeWindow(GetSafeHwnd(), m_placedSize, kKey, 4);
    paint.Show();
    // The controls move only when the size is new; moving them at each paint would cause further
    // paints.
    if (bNewSize)
        PlaceControls(client);
    // Setting the same timer again restarts it, so the click comes 200 ms after the last paint.
    if (IsCalculator())
        SetTimer(kFocusTimer, kFocusTimerMs, nullptr);
}

void CSVPluginDlg::PlaceControls(const CRect& client)
{
    const int l = client.left, t = client.top, r = client.right, b = client.bottom;
    m_btnClose.MoveWindow(CRect(r - 36, t, r, t + 24), TRUE);
    m_btnMin.MoveWindow(CRect(r - 64, t, r - 36, t + 24), TRUE);
    m_browser.MoveWindow(CRect(l + 1, t + 24, r - 1, b - 2), TRUE);
    CRect label;
    m_btnLoading.GetWindowRect(&label);
    const int nLabelWidth = label.Width();
    // Centres the label in the app's size, which OnSize enforces. For an app of 800 by 600 and a
    // label 160 wide, x is 400 - 80 = 320 and y is 300 - 12 = 288.
    const int x = m_nWidth / 2 - nLabelWidth / 2;
    const int y = m_nHeight / 2 - 12;
    m_btnLoading.MoveWindow(CRect(x, y, x + nLabelWidth, y + 24), TRUE);
}

void CSVPluginDlg::OnDocumentComplete(CWebBrowser2* /*pBrowser*/, const CString& /*strUrl*/)
{
    // The label goes as soon as loading ends, even when the view holds no document and the rest is
    // skipped.
    m_btnLoading.ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(&client);
    m_browser.MoveWindow(CRect(1, client.top + 24, client.right - 1, client.bottom - 2), TRUE);
    if (!m_browser.HasDocument())
        return;
    if (IsWindowVisible()) {
        m_browser.ShowWindow(SW_SHOW);
        m_browser.SetFocus();
    } else {
        m_browser.ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_SHOW);
    // Scrolling is switched off in the page's body for every app but this one.
    if (m_strName != u"特价机票酒店")
        m_browser.SetBodyScroll(u"no");
    if (IsCalculator())
        SetTimer(kFocusTimer, kFocusTimerMs, nullptr);
}

// The calculator's page takes the keyboard only after a click inside it.
void CSVPluginDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFocusTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Makes the repeating timer fire once per SetTimer.
    KillTimer(kFocusTimer);
    CRect rect;
    m_browser.GetWindowRect(&rect);
    // A minimised window is parked at negative coordinates, so the click is sent only while the
    // view lies on the screen.
    if (rect.left > 0 && rect.bottom > 0)
        m_browser.ClickAt(kFocusClick);
}

BOOL CSVPluginDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Swallowed, because a dialog would take Esc as cancel and close.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN) {
            if (GetFocus() == &m_btnClose)
                ShowWindow(SW_HIDE);
            // Other apps lose the Enter key here, which would otherwise act as the dialog's OK;
            // the calculator gets it as another key.
            if (!IsCalculator())
                return TRUE;
            pMsg->wParam = VK_OEM_PLUS; // the calculator's "="
        } else if (pMsg->wParam == VK_TAB) {
            if (HWND hNext = ::GetNextDlgTabItem(GetSafeHwnd(), ::GetFocus(), FALSE))
                ::SetFocus(hNext);
        }
    } else if (pMsg->message == WM_SYSCOMMAND) {
        // The system uses the low four bits of the command itself, so they are masked off before
        // the comparison.
        const UINT nCommand = static_cast<UINT>(pMsg->wParam & 0xFFF0);
        if (nCommand == SC_MAXIMIZE || nCommand == SC_MINIMIZE || nCommand == SC_RESTORE) {
            ShowWindow(nCommand == SC_MAXIMIZE ? SW_SHOWMAXIMIZED
                                               : (nCommand == SC_MINIMIZE ? SW_SHOWMINIMIZED : SW_RESTORE));
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// A press anywhere drags the window, as its title bar would.
void CSVPluginDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The window has no caption, so a press on a caption is posted in its place and the system
    // starts its own move.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

BOOL CSVPluginDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    // Without a configured help page F1 does nothing, yet it still counts as handled.
    const CString strPage = host::ReadServicePage(u"HelpPage");
    if (!strPage.IsEmpty())
        OpenHelpPage(strPage);
    return TRUE;
}

void CSVPluginDlg::OpenHelpPage(const CString& strUrl)
{
    CVantorWTS().OpenUrl(strUrl);
}

LRESULT CSVPluginDlg::OnUserQuery(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return kUserAnswer;
}

void CSVPluginDlg::OnMinimise()
{
    ShowWindow(SW_MINIMIZE);
}

void CSVPluginDlg::OnHide()
{
    ShowWindow(SW_HIDE);
}

void CSVPluginDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_browser.Quit();
}
