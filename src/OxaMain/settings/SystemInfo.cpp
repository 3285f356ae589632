// CSystemInfo: the wizard frame, its steps and its painting.
#include "settings/SystemInfo.h"

#include "client/MVGetJsonData.h"
#include "settings/WizardPages.h"
#include "settings/WizardTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/SuperLog.h>

namespace {

// Leads the user through the pages of a set-up wizard and saves a step before moving on to the
// next. OnInitDialog creates the pages as child windows, and ShowStep swaps them by visibility, so
// their input survives going back and forth. m_nStep holds the current step: OnNext and OnBack
// move it, and OnFinish sets it to a step that would not save. OnFinish ends the dialog with IDOK,
// OnCloseWizard with IDCANCEL, and both destroy the pages first. The frame paints itself from a
// picture and takes its outline from a key colour.
constexpr COLORREF kKeyColour = 0xFF00FF;
constexpr int kRegionCorner = 3;

platform::DialogTemplate WizardTemplate()
{
    using wizard::PixelItem;
    using W = CSystemInfo;
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT | WS_CLIPCHILDREN;
    // Pixels become dialog units: 4 units span a base width, taken as 6 pixels, and 8 units a base
    // height, taken as 13, so 600 pixels across give 400 units. Multiplying first keeps the
    // integer division from dropping the fraction early. OnInitDialog sets the exact pixel size
    // later.
    dialog.cx = W::kWidth * 4 / 6;
    dialog.cy = W::kHeight * 8 / 13;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
    // LayoutControls places them; these are only their sizes.
    dialog.items = {
        PixelItem(W::IDC_CLOSE_BOX, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE, 515, 0, 35, 24),
        PixelItem(W::IDC_MINIMIZE_BOX, u"BUTTON", u"", BS_PUSHBUTTON | WS_VISIBLE, 483, 0, 32, 24),
        PixelItem(W::IDC_BACK, u"BUTTON", u"上一步(&B)", kButton, 15, 324, 80, 24),
        PixelItem(W::IDC_NEXT, u"BUTTON", u"下一步(&N)", kButton | WS_VISIBLE, 455, 324, 80, 24),
        PixelItem(W::IDC_FINISH, u"BUTTON", u"确定(&O)", kButton, 455, 324, 80, 24),
    };
    return dialog;
}

// Built while the program's globals are set up, since the constructor hands CDialog only the id
// and not the template.
const platform::DialogTemplateRegistrar g_wizardTemplate(CSystemInfo::IDD, WizardTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CSystemInfo, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_MESSAGE(CSystemInfo::WM_TRAY_NOTIFY, &CSystemInfo::OnTrayNotify)
    ON_BN_CLICKED(CSystemInfo::IDC_NEXT, &CSystemInfo::OnNext)
    ON_BN_CLICKED(CSystemInfo::IDC_BACK, &CSystemInfo::OnBack)
    ON_BN_CLICKED(CSystemInfo::IDC_FINISH, &CSystemInfo::OnFinish)
    ON_BN_CLICKED(CSystemInfo::IDC_CLOSE_BOX, &CSystemInfo::OnCloseWizard)
    ON_BN_CLICKED(CSystemInfo::IDC_MINIMIZE_BOX, &CSystemInfo::OnMinimizeToTray)
    ON_COMMAND_RANGE(CSystemInfo::ID_TRAY_SHOW, CSystemInfo::ID_TRAY_EXIT, &CSystemInfo::OnTrayCommand)
END_MESSAGE_MAP()

platform::DialogTemplate CSystemInfo::BuildTemplate()
{
    return WizardTemplate();
}

CSystemInfo::CSystemInfo(CWnd* pParent)
    : CDialog(IDD, pParent), m_tray(*this, {WM_TRAY_NOTIFY, ID_TRAY_SHOW, ID_TRAY_EXIT}, CMainHost::kProductName)
{
    m_pImgBack = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\wizard_bk.bmp");
}

CSystemInfo::~CSystemInfo()
{
    // The pages are normally gone by OK or closing; a wizard ended any other way
    // must not leave them behind.
    DestroyPages();
}

void CSystemInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
    DDX_Control(pDX, IDC_MINIMIZE_BOX, m_btnMinimize);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_FINISH, m_btnFinish);
}

BOOL CSystemInfo::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button members to their windows; the
    // SetImage and ShowWindow calls below depend on that.
    CDialog::OnInitDialog();
    SetWindowText(CString(u"欢迎登录") + CMainHost::kProductName);

    const CString login = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\login\\";
    m_btnClose.SetImage(login + u"login_btn_close_normal.bmp", login + u"login_btn_close_over.bmp",
                        login + u"login_btn_close_down.bmp", login + u"login_btn_close_normal.bmp", 0);
    m_btnMinimize.SetImage(login + u"login_btn_min-normal.bmp", login + u"login_btn_min-over.bmp",
                           login + u"login_btn_min-down.bmp", login + u"login_btn_min-normal.bmp", 0);
    m_btnBack.ShowWindow(SW_HIDE);
    m_btnFinish.ShowWindow(SW_HIDE);
    m_btnNext.ShowWindow(SW_SHOW);

    // The four pages exist from the start, because ShowStep only switches visibility and OnFinish
    // saves through pages that are not on screen.
    m_pPage1 = new CWizardPage1(this);
    m_pPage1->Create(CWizardPage1::IDD, this);
    m_pPage2 = new CWizardPage2(this);
    m_pPage2->Create(CWizardPage2::IDD, this);
    m_pPage3 = new CWizardPage3(this);
    m_pPage3->Create(CWizardPage3::IDD, this);
    m_pPage4 = new CWizardPage4(this);
    m_pPage4->Create(CWizardPage4::IDD, this);
    m_pPage1->ShowWindow(SW_SHOW);
    for (CWnd* page : {static_cast<CWnd*>(m_pPage2), static_cast<CWnd*>(m_pPage3), static_cast<CWnd*>(m_pPage4)})
        page->ShowWindow(SW_HIDE);

    // Sized before LayoutControls, which works from the client rectangle. SWP_NOMOVE makes the two
    // zeros irrelevant, and CenterWindow then places the frame.
    SetWindowPos(&wndTopMost, 0, 0, kWidth, kHeight, SWP_NOMOVE);
    CenterWindow();
    LayoutControls();
    return TRUE;
}

// Measures everything from the client edges. In a client area of 550 by 358, Next runs from 455 to
// 535 across and from 324 to 348 down. Finish gets the same rectangle, which works because
// ShowStep shows one of the two at a time. Windows that do not exist are passed over.
void CSystemInfo::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const auto place = [](CWnd* pWnd, int left, int top, int right, int bottom) {
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->MoveWindow(left, top, right - left, bottom - top);
    };
    place(&m_btnClose, client.right - 35, client.top, client.right, client.top + 24);
    place(&m_btnMinimize, client.right - 67, client.top, client.right - 35, client.top + 24);
    place(&m_btnNext, client.right - 95, client.bottom - 34, client.right - 15, client.bottom - 10);
    place(&m_btnFinish, client.right - 95, client.bottom - 34, client.right - 15, client.bottom - 10);
    place(&m_btnBack, client.left + 15, client.bottom - 34, client.left + 95, client.bottom - 10);
    for (int step = 1; step <= kSteps; ++step)
        place(PageOf(step), client.left + 1, client.top + 94, client.right - 1, client.bottom - 45);
    // Page 3 is never shown, so PageOf(3) gives page 4; it still gets its place.
    place(m_pPage3, client.left + 1, client.top + 94, client.right - 1, client.bottom - 45);
}

// Steps 1 and 2 have their own pages, and any other number gives page 4. The answer is null once
// DestroyPages has run, so callers test it.
CWnd* CSystemInfo::PageOf(int nStep) const
{
    switch (nStep) {
    case 1:
        return m_pPage1;
    case 2:
        return m_pPage2;
    default:
        return m_pPage4;
    }
}

// Changes only what is visible; keeping m_nStep in line is left to the caller. Pages other than
// the one for the step are hidden, whichever was open before. From step 3 on, Finish stands in
// Next's place.
void CSystemInfo::ShowStep(int n)
{
    n = std::clamp(n, 1, kSteps);
    CWnd* shown = PageOf(n);
    for (CWnd* page : {static_cast<CWnd*>(m_pPage1), static_cast<CWnd*>(m_pPage2), static_cast<CWnd*>(m_pPage3),
                       static_cast<CWnd*>(m_pPage4)}) {
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->ShowWindow(page == shown ? SW_SHOW : SW_HIDE);
    }
    m_btnBack.ShowWindow(n == 1 ? SW_HIDE : SW_SHOW);
    const bool last = n >= 3;
    m_btnFinish.ShowWindow(last ? SW_SHOW : SW_HIDE);
    m_btnNext.ShowWindow(last ? SW_HIDE : SW_SHOW);
}

// Goes by page number, unlike PageOf: step 3 saves page 3, and step 4 saves page 4. A page that
// does not exist counts as a failed save, so callers stop instead of moving on.
bool CSystemInfo::SaveStep(int nStep)
{
    switch (nStep) {
    case 1:
        return m_pPage1 != nullptr && m_pPage1->SaveStep();
    case 2:
        return m_pPage2 != nullptr && m_pPage2->SaveStep();
    case 3:
        return m_pPage3 != nullptr && m_pPage3->SaveStep();
    case 4:
        return m_pPage4 != nullptr && m_pPage4->SaveStep();
    default:
        return false;
    }
}

void CSystemInfo::OnNext()
{
    // Next is hidden from step 3 on; a stray press there saves nothing.
    if (m_nStep >= 3 || !SaveStep(m_nStep))
        return;
    // Reached only after a successful save, so a step that could not be saved keeps its page on
    // screen.
    ++m_nStep;
    ShowStep(m_nStep);
}

void CSystemInfo::OnBack()
{
    if (m_nStep <= 1)
        return;
    // Going back saves nothing; the page left behind is merely hidden and keeps its input.
    --m_nStep;
    ShowStep(m_nStep);
}

void CSystemInfo::OnFinish()
{
    // Starts again at step 1, including steps OnNext has already saved. The first failure becomes
    // the current step and the dialog stays open; if step 2 fails, the later steps are not tried.
    for (int step = 1; step <= kSteps; ++step) {
        if (!SaveStep(step)) {
            m_nStep = step;
            ShowStep(step);
            return;
        }
    }
    DestroyPages();
    EndDialog(IDOK);
}

void CSystemInfo::OnCloseWizard()
{
    CMVGetJsonData data;
    // The request road has told the operator why; the wizard stays.
    if (!data.UpdateShopInfo(u"", u"", u"", u"", u"", u"", u""))
        return;
    // Nothing has been torn down before this point, so the return above leaves the wizard with its
    // pages and its tray icon.
    m_tray.RemoveIcon();
    DestroyPages();
    // Once the pages are gone the wizard cannot go on: it ends even when the
    // service could not be told to stop.
    if (!data.LogoutOrQuit())
        CSuperLog::WriteLog(u"CSystemInfo: 关闭向导时未能停止本地数据服务", enLogError);
    EndDialog(IDCANCEL);
}

// May run more than once: a pointer is nulled after its delete, so the destructor finds nothing
// left after OnFinish or OnCloseWizard. The window is destroyed before its object, while that
// object can still receive the window's last messages.
void CSystemInfo::DestroyPages()
{
    const auto destroy = [](auto*& page) {
        if (page == nullptr)
            return;
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        delete page;
        page = nullptr;
    };
    destroy(m_pPage1);
    destroy(m_pPage2);
    destroy(m_pPage3);
    destroy(m_pPage4);
}

// Keeps the dialog's default keys from ending the wizard. Escape is swallowed. Enter presses Next,
// Back or Finish when that button has the focus, and is swallowed everywhere else, for instance in
// an edit field.
BOOL CSystemInfo::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        for (CSkinButton* button : {&m_btnNext, &m_btnBack, &m_btnFinish}) {
            if (focus != nullptr && focus == button->GetSafeHwnd()) {
                // Sent as the button's own WM_COMMAND, so the handler from the message map runs as
                // it does for a mouse click.
                SendMessage(WM_COMMAND, MAKEWPARAM(button->GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(focus));
                break;
            }
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSystemInfo::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    // The frame is drawn off screen and copied in one go, which avoids flicker. The key colour
    // goes down first, so whatever the picture does not cover keeps it when ChangeWindowRgn gets
    // the bitmap.
    memory.FillSolidRect(&client, kKeyColour);
    if (m_pImgBack != nullptr)
        m_pImgBack->BitBlt(memory.GetSafeHdc(), 0, 0);
    // The picture never changes: the region is cut once per size (setting it repaints).
    if (m_szRegion != client.Size()) {
        // Noted before the region is set: that call repaints, and a paint arriving then must find
        // the size equal or it would cut the region again.
        m_szRegion = client.Size();
        CVantorWTS().ChangeWindowRgn(m_hWnd, &memory, kKeyColour, kRegionCorner);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back before the local bitmap is destroyed.
    memory.SelectObject(oldBitmap);
}

BOOL CSystemInfo::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. OnPaint covers the whole client area, and erasing before
    // it would flicker.
    return TRUE;
}

void CSystemInfo::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The popup has no caption, so a press on the client area is passed on as one on a title bar,
    // which lets Windows drag the frame.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

void CSystemInfo::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // nType tells a minimised window from a restored or resized one.
    m_tray.OnSize(nType);
}
