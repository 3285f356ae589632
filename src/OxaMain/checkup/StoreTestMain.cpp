// CStoreTestMain: the window, its controls, its layout by state and its timers.
#include "checkup/StoreTestMain.h"

#include "checkup/CheckupLook.h"
#include "checkup/StoreTestChild.h"
#include "checkup/StoreTestInfo.h"
#include "framework/DialogKeys.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"

namespace {

using D = CStoreTestMain;
using namespace pagetemplate;
using checkuplook::SkinPath;

// Only ids, classes, captions and first visibility are set here. LayoutControls gives the
// positions, and OnInitDialog replaces several of the captions.
platform::DialogTemplate StoreTestTemplate()
{
    platform::DialogTemplate dialog = Page();
    dialog.items = {
        Item(D::IDC_START, u"BUTTON", u"店铺体检", kButton),
        Item(D::IDC_CANCEL_CHECK, u"BUTTON", u"取消", kButton),
        Item(D::IDC_PROGRESS, u"msctls_progress32", u"", kShown),
        Item(D::IDC_STATUS, u"BUTTON", u"正在体检", kButton),
        Item(D::IDC_SCORE_LABEL, u"STATIC", u"适时体检，及时完成业务单据录入养成记账好习惯", Hidden(kLabel)),
        Item(D::IDC_YOUR_SCORE, u"BUTTON", u"您的得分：", Hidden(kButton)),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_storeTestTemplate(CStoreTestMain::IDD, StoreTestTemplate());

// Takes the four edges and turns them into the width and height MoveWindow wants: 257, 75, 542, 91
// becomes a window of 285 by 16.
void Place(CWnd& wnd, int left, int top, int right, int bottom)
{
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.MoveWindow(left, top, right - left, bottom - top);
}

// The stem gets the state's suffix, so "btnS" loads btnS_Normal.bmp, btnS_Press.bmp and
// btnS_Over.bmp, with Normal used again for the fourth picture.
void SetButtonImages(CSkinBtn& button, const char16_t* stem)
{
    const CString base = SkinPath(CString(u"\\Skin2\\StoreTest\\") + stem);
    button.SetImage(base + u"_Normal.bmp", base + u"_Press.bmp", base + u"_Over.bmp", base + u"_Normal.bmp", 0);
}

} // namespace

// The three WM_SCAN entries bring the worker's posted messages to the window's own thread, where
// controls may be changed.
BEGIN_MESSAGE_MAP(CStoreTestMain, CDialog)
ON_BN_CLICKED(CStoreTestMain::IDC_START, &CStoreTestMain::OnStartCheck)
ON_BN_CLICKED(CStoreTestMain::IDC_CANCEL_CHECK, &CStoreTestMain::OnCancelCheck)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_MESSAGE(CStoreTestMain::WM_SCAN_ITEM, &CStoreTestMain::OnScanItem)
ON_MESSAGE(CStoreTestMain::WM_SCAN_PROGRESS, &CStoreTestMain::OnScanProgress)
ON_MESSAGE(CStoreTestMain::WM_SCAN_DONE, &CStoreTestMain::OnScanDone)
END_MESSAGE_MAP()

CStoreTestMain::CStoreTestMain(CWnd* pParent) : CDialog(IDD, pParent)
{
    checkuplook::MakeFont(m_fontTitle, 25, FW_BOLD, u"微软雅黑");
    checkuplook::MakeFont(m_fontText, 12, FW_NORMAL, u"宋体");
    checkuplook::MakeFont(m_fontScore, 20, FW_BOLD, u"微软雅黑");
}

CStoreTestMain::~CStoreTestMain()
{
    // A window destroyed without its WM_DESTROY (never created) has no worker; a live one was joined there.
    JoinWorker();
}

void CStoreTestMain::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_CANCEL_CHECK, m_btnCancel);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_STATUS, m_btnStatus);
    DDX_Control(pDX, IDC_SCORE_LABEL, m_lblScore);
    DDX_Control(pDX, IDC_YOUR_SCORE, m_btnYourScore);
}

BOOL CStoreTestMain::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetButtonImages(m_btnStart, u"btnS");
    m_btnStart.SetWindowText(u"");
    m_btnStart.SetFontType(1200, 0);
    SetButtonImages(m_btnCancel, u"btnC");
    m_btnCancel.SetWindowText(u"");
    // The skin engine's call on the progress bar changes nothing here: the bar draws itself.
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_btnStatus.SetImage(CString(), CString(), CString(), CString(), 0);
    m_btnStatus.SetAlignLeft(1);
    m_btnStatus.SetColor(RGB(56, 126, 199), RGB(56, 126, 199));
    m_btnStatus.SetHoverCursor(static_cast<HICON>(nullptr));
    m_lblScore.SetTextColor(checkuplook::kGreyText);
    m_lblScore.SetTextFont(m_fontScore);
    m_lblScore.SetWindowText(u"店铺体检分数：");
    LoadPictures();
    m_btnYourScore.ShowWindow(SW_HIDE);
    m_btnStatus.ShowWindow(SW_HIDE);

    LoadProjects();
    auto pList = std::make_unique<CStoreTestChild>();
    // The member is set only when the window was created. A failed Create leaves it null and the
    // page works on without the list, hence the tests of m_pList and m_pInfo elsewhere.
    if (pList->Create(CStoreTestChild::IDD, this)) {
        pList->ShowWindow(SW_HIDE);
        m_pList = std::move(pList);
    }
    auto pInfo = std::make_unique<CStoreTestInfo>();
    if (pInfo->Create(CStoreTestInfo::IDD, this)) {
        pInfo->ShowWindow(SW_SHOW);
        m_pInfo = std::move(pInfo);
    }
    LoadLastResult();
    CRect client;
    GetClientRect(&client);
    // Earlier WM_SIZE messages could not place everything, as the controls or the two children did
    // not exist yet, so the layout is run once by hand.
    LayoutControls(client.Width(), client.Height());
    UpdateState();
    return TRUE;
}

void CStoreTestMain::LoadPictures()
{
    checkuplook::LoadPicture(m_imgStart, u"\\Skin2\\StoreTest\\m_StartMain.png");
    checkuplook::LoadPicture(m_imgBackground, u"\\Skin2\\StoreTest\\StoreTestBg.png");
    checkuplook::LoadPicture(m_imgCancelled, u"\\skin2\\StoreTest\\StoreTestStop.png");
    for (int grade = 0; grade < 3; ++grade)
        checkuplook::LoadPicture(m_imgGrades[grade], storetest::GradePicture(grade));
    // These two pictures are borrowed from the shared image cache; OnDestroy leaves them alone.
    CSkinImageMgr* pCache = CSkinImageMgr::GetInstance();
    m_pAnimation = pCache->GetImage(u"\\skin2\\StoreTest\\StoreTest.png");
    m_pDigits = pCache->GetImage(u"\\skin2\\StoreTest\\ResultNumber.png");
}

BOOL CStoreTestMain::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed here, because CDialog would turn Enter and Escape into OnOK and OnCancel, whose
    // default handling ends the dialog and hides the page.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CStoreTestMain::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayoutControls(cx, cy);
}

void CStoreTestMain::LayoutControls(int cx, int cy)
{
    if (m_btnStart.GetSafeHwnd() == nullptr)
        return;
    // The left edge of the header, from which the other header parts are measured. The division is
    // in whole numbers: a width of 1054 gives 255 / 2 = 127, plus 130 is 257. At 799 it is 130,
    // the member's initial value.
    m_dX = (cx - 799) / 2 + 130;
    const int x = static_cast<int>(m_dX);
    Place(m_progress, x, 75, x + 285, 91);
    Place(m_btnCancel, x + 285 + 15, 70, x + 285 + 15 + 82, 96);
    // Shares its rectangle with the score label; OnInitDialog hides this button so that only the
    // label shows.
    Place(m_btnYourScore, x, 40, x + 150, 70);
    Place(m_lblScore, x, 40, x + 150, 70);
    Place(m_btnStatus, x, 95, x + 200, 119);
    PlaceStartButton();
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->MoveWindow(30, 140, cx - kSidePanelWidth - 30, cy - 10 - 140);
    if (m_pInfo && m_pInfo->GetSafeHwnd() != nullptr)
        m_pInfo->MoveWindow(cx - (kSidePanelWidth - 1), 0, kSidePanelWidth - 1, cy);
    // A square of 150 pixels ending six pixels left of the header. It is kept because OnTimer
    // repaints just this part for each frame.
    m_rcAnimation = CRect(x - 156, 2, x - 6, 152);
    Invalidate(FALSE);
}

// Depends on m_state, so it must run after the state changes as well as after a resize.
void CStoreTestMain::PlaceStartButton()
{
    CRect client;
    GetClientRect(&client);
    const int x = static_cast<int>(m_dX);
    if (m_state == Finished)
        Place(m_btnStart, x + 165, 73, x + 165 + 82, 73 + 24);
    else if (m_state == Cancelled)
        Place(m_btnStart, x + 160, 73, x + 160 + 82, 73 + 24);
    else {
        // Start page: a third of the way into the width left of the side panel. At 1054 by 700
        // this gives left 266 and top 294.
        const int left = (client.Width() - kSidePanelWidth) / 3;
        const int top = static_cast<int>(client.Height() * 0.42);
        Place(m_btnStart, left, top, left + 202, top + 72);
    }
}

// The score label follows m_state, not the argument, so the state must be set before this is
// called.
void CStoreTestMain::ShowScanControls(bool bScanning)
{
    const int show = bScanning ? SW_SHOW : SW_HIDE;
    m_progress.ShowWindow(show);
    m_btnCancel.ShowWindow(show);
    m_btnStatus.ShowWindow(show);
    m_lblScore.ShowWindow(m_state == NotRun ? SW_HIDE : SW_SHOW);
    m_btnStart.ShowWindow(bScanning ? SW_HIDE : SW_SHOW);
}

void CStoreTestMain::ShowFinished(bool bCancelled)
{
    ShowScanControls(false);
    // After a scan the start button is a plain text button.
    m_btnStart.SetColor(RGB(26, 102, 162), RGB(26, 102, 162));
    m_btnStart.SetImage(CString(), CString(), CString(), CString(), 0);
    m_btnStart.SetWindowText(u"重新体检");
    // The state is already Finished or Cancelled here, so this moves the button from the middle of
    // the start page up into the header.
    PlaceStartButton();
    m_lblScore.SetWindowText(bCancelled ? u"体检已被取消" : u"店铺体检分数：");
    // One late repaint of the header; OnTimer stops this timer at its first tick.
    SetTimer(TIMER_RESULT, 50, nullptr);
    KillTimer(TIMER_ANIMATION);
    KillTimer(TIMER_DIGITS);
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->SetFocus();
}

// Brings controls, list and timers into line with m_state but never changes it: set the state
// first, then call this.
void CStoreTestMain::UpdateState()
{
    if (m_btnStart.GetSafeHwnd() == nullptr)
        return;
    switch (m_state) {
    case NotRun:
        if (m_pList && m_pList->GetSafeHwnd() != nullptr)
            m_pList->ShowWindow(SW_HIDE);
        ShowScanControls(false);
        PlaceStartButton();
        break;
    case Scanning:
        m_progress.SetPos(0);
        ShowScanControls(true);
        // Paints the page and its children before returning, instead of waiting for the next
        // WM_PAINT.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        break;
    case Rescanning:
        m_progress.SetPos(0);
        ShowScanControls(true);
        m_lblScore.SetWindowText(u"店铺体检分数：");
        if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
            CRect rc;
            m_pList->GetClientRect(&rc);
            // The list is sent its own current size so that it lays itself out again; a MoveWindow
            // to the same size would bring no WM_SIZE.
            m_pList->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
        }
        Invalidate(FALSE);
        break;
    case Finished:
        ShowFinished(false);
        break;
    case Cancelled:
        ShowFinished(true);
        break;
    }
}

void CStoreTestMain::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TIMER_ANIMATION:
        // Frames run from 1 to 9 and then start at 1 again; 0 is not used.
        m_nFrame = m_nFrame >= 9 ? 1 : m_nFrame + 1;
        InvalidateRect(&m_rcAnimation, FALSE);
        break;
    case TIMER_DIGITS:
        // The atomic score is read once per tick and turned into cells, so the digits come from a
        // single value even while the score is changing.
        m_cells = storetest::DigitCells(m_nScore.load());
        InvalidateRect(&m_rcDigits, FALSE);
        // The score label stands over the digits' first cells and shows what lies under it.
        m_lblScore.Invalidate(FALSE);
        break;
    case TIMER_RESULT: {
        // Windows timers repeat until killed, so this makes it fire once.
        KillTimer(TIMER_RESULT);
        const int x = static_cast<int>(m_dX);
        CRect rc(x - 130, 30, x + 200, 135);
        InvalidateRect(&rc, FALSE);
        break;
    }
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}

void CStoreTestMain::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    DrawContent(&paint.Memory(), CRect(0, 0, paint.Width(), paint.Height()));
    // DrawContent paints into memory; this brings the finished picture to the screen in one step.
    paint.Show();
}

BOOL CStoreTestMain::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CStoreTestMain::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the page's empty area takes the focus away from whichever child had it.
    SetFocus();
    CDialog::OnLButtonDown(nFlags, point);
}

void CStoreTestMain::OnLButtonUp(UINT nFlags, CPoint point)
{
    SetFocus();
    CDialog::OnLButtonUp(nFlags, point);
}

void CStoreTestMain::OnDestroy()
{
    // A scan still running is told to stop and waited for before the records it reads go.
    m_cancel.SetEvent();
    // The event must be set before this wait, or closing the page would last until the scan had
    // run through all its items.
    JoinWorker();
    KillTimer(TIMER_ANIMATION);
    KillTimer(TIMER_DIGITS);
    KillTimer(TIMER_RESULT);
    // Destroyed while the object is still whole, so its own handlers see WM_DESTROY. The list goes
    // before m_projects because result rows hold pointers to those records.
    if (m_pList && m_pList->GetSafeHwnd() != nullptr)
        m_pList->DestroyWindow();
    m_pList.reset();
    if (m_pInfo && m_pInfo->GetSafeHwnd() != nullptr)
        m_pInfo->DestroyWindow();
    m_pInfo.reset();
    // Holds plain pointers to the records, so it is emptied before they are.
    m_scanOrder.clear();
    m_projects.clear();
    CDialog::OnDestroy();
}
