// CNetDiskDlg: the template, the controls and their skin, the paint, the
// handlers and the taking of a worker's outcome.
#include "cloud/NetDiskDlg.h"

#include "cloud/UserRegDlg.h"
#include "cloud/netdisk/NetDiskClient.h"
#include "client/LocalService.h"
#include "framework/CloseBoxImages.h"
#include "framework/ControlTip.h"
#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"
#include "host/PortalSettings.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

using namespace netdiskbackup;

namespace {

using D = CNetDiskDlg;

platform::DialogTemplate NetDiskTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT; // 0x80000040
    // Size and control positions are in dialog units, so the pixel size follows from the font;
    // OnPaint therefore works from the measured width and height.
    dialog.cx = 293;
    dialog.cy = 202;
    dialog.caption = kTitle;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD kHidden = WS_TABSTOP;
    constexpr DWORD kButton = BS_PUSHBUTTON | BS_OWNERDRAW;
    // The labels are owner-drawn buttons too, so that CSkinBtn can paint them. Those without
    // WS_VISIBLE stay out of sight until code shows them, as ShowSignedInLayout does for the
    // backup and restore buttons and their labels.
    dialog.items = {
        {D::IDC_BACKUP, u"BUTTON", u"", kButton | kHidden, 0, 40, 132, 87, 38},
        {D::IDC_RESTORE, u"BUTTON", u"", kButton | kHidden, 0, 167, 132, 87, 38},
        {D::IDC_CLOSE, u"BUTTON", u"", kButton | kShown, 0, 254, 0, 19, 14},
        {D::IDC_SPARE, u"BUTTON", u"", kButton | kHidden, 0, 232, 0, 19, 14},
        {D::IDC_REMINDER, u"BUTTON", u"您已经88天没有备份数据了", kButton | kHidden, 0, 74, 55, 192, 16},
        {D::IDC_SLOGAN, u"BUTTON", u"定期使用速匣备份数据，安全、方便，数据永不丢失！", kButton | kHidden, 0, 74, 73, 192, 9},
        {D::IDC_LAST_BACKUP, u"BUTTON", u"上一次备数时间是", kButton | kHidden, 0, 74, 86, 185, 9},
        {D::IDC_ACCOUNT, u"BUTTON", u"", kButton | kShown, 0, 153, 15, 87, 10},
        {D::IDC_BRAND, u"BUTTON", u"加载速匣", kButton | kHidden, 0, 54, 19, 48, 13},
        {D::IDC_STORAGE, u"BUTTON", u"文件永久存储，随时查看！", kButton | kShown, 0, 154, 29, 77, 10},
        {D::IDC_WEB_DISK, u"BUTTON", u"进入我的网盘", kButton | kShown, 0, 232, 29, 39, 10},
        {D::IDC_LOADING, u"STATIC", u"", SS_LEFT, 0, 141, 115, 18, 11},
    };
    return dialog;
}

// Registers the template under IDD during static initialisation, so that it is in place when a
// dialog is later created by that number.
const platform::DialogTemplateRegistrar g_netDiskTemplate(CNetDiskDlg::IDD, NetDiskTemplate());

// The key colour: OnPaint fills the picture with it first and hands it to DrawBitmap and
// ChangeWindowRgn, so all of them must use the same value.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

} // namespace

BEGIN_MESSAGE_MAP(CNetDiskDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(CNetDiskDlg::IDC_CLOSE, &CNetDiskDlg::OnCloseButton)
ON_BN_CLICKED(CNetDiskDlg::IDC_BACKUP, &CNetDiskDlg::OnBackup)
ON_BN_CLICKED(CNetDiskDlg::IDC_RESTORE, &CNetDiskDlg::OnRestore)
ON_BN_CLICKED(CNetDiskDlg::IDC_WEB_DISK, &CNetDiskDlg::OnOpenWebDisk)
ON_MESSAGE(CNetDiskDlg::WM_NETDISK_DONE, &CNetDiskDlg::OnJobDone)
ON_MESSAGE(CNetDiskDlg::WM_NETDISK_NOTE, &CNetDiskDlg::OnJobNote)
END_MESSAGE_MAP()

CNetDiskDlg::CNetDiskDlg(CWnd* pParent) : CDialog(IDD, pParent), m_ops(ClientDiskOps())
{
    m_strWorkPath = g_strWorkPath;
    m_strProgramTitle = CMainHost::kProductName;
    // Without a main window the GUID stays empty, and IsShopBackup then accepts no listed file.
    if (g_pMainDlg != nullptr)
        m_strShopGuid = g_pMainDlg->m_strShopGuid;
    // Every dialog looks its folders up again.
    NetDiskSession::Instance().ClearFolderIds();
}

CNetDiskDlg::~CNetDiskDlg()
{
    // The job works on this object's members, so it has to end before anything is released. This
    // matters when the dialog was closed during the opening lookup, which OnCloseButton permits.
    m_worker.Join();
    // The dialog owns these bitmaps. They are null when loading failed or when OnInitDialog ended
    // before SetUpControls.
    for (HBITMAP& bitmap : m_hBanner)
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
    if (m_hWindowBack != nullptr)
        ::DeleteObject(m_hWindowBack);
}

void CNetDiskDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKUP, m_btnBackup);
    DDX_Control(pDX, IDC_RESTORE, m_btnRestore);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_SPARE, m_btnSpare);
    DDX_Control(pDX, IDC_REMINDER, m_stcReminder);
    DDX_Control(pDX, IDC_SLOGAN, m_stcSlogan);
    DDX_Control(pDX, IDC_LAST_BACKUP, m_stcLastBackup);
    DDX_Control(pDX, IDC_ACCOUNT, m_stcAccount);
    DDX_Control(pDX, IDC_BRAND, m_stcBrand);
    DDX_Control(pDX, IDC_STORAGE, m_stcStorage);
    DDX_Control(pDX, IDC_WEB_DISK, m_btnWebDisk);
    DDX_Control(pDX, IDC_LOADING, m_picLoading);
}

BOOL CNetDiskDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows;
    // SetUpControls relies on that.
    CDialog::OnInitDialog();
    SetWindowText(kTitle);
    // Offers the account dialog once. The account is read again below because the user may leave
    // that dialog without one.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_strCloudAccount.IsEmpty()) {
        CUserRegDlg account(nullptr);
        account.m_nStartPage = 2;
        account.DoModal();
    }
    // Without an online account there is nothing to show: the dialog closes at once.
    if (g_pMainDlg == nullptr || g_pMainDlg->m_strCloudAccount.IsEmpty()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Must come before StartJob: it loads the animation and hides it, and StartJob then shows it.
    // The other way round the job would run without it.
    SetUpControls();
    m_tooltip.Create(this, 1);
    // The sign-in and the listing on the worker; the dialog shows its animation
    // meanwhile and may be closed (nothing is under way that a close would cut).
    EnableButtons(FALSE);
    // StartJob rather than BeginJob: m_nBusy stays 0, which is what lets OnCloseButton close
    // during this job. Only the disabled buttons keep a second job from starting meanwhile.
    StartJob(Outcome::Info);
    return FALSE;
}

void CNetDiskDlg::SetUpControls()
{
    const CString work = CVantorWTS().GetWorkPath(0);
    const CString disk = work + u"\\Skin2\\morvdisk\\";
    m_btnBackup.SetImage(disk + u"btn_Backup_2.bmp", disk + u"btn_Backup_3.bmp", disk + u"btn_Backup_1.bmp",
                         disk + u"btn_Backup_4.bmp", 0);
    m_btnRestore.SetImage(disk + u"btn_Restore_2.bmp", disk + u"btn_Restore_3.bmp", disk + u"btn_Restore_1.bmp",
                          disk + u"btn_Restore_4.bmp", 0);
    SetStandardCloseImages(m_btnClose, work);
    for (CSkinBtn* label : {&m_stcReminder, &m_stcSlogan, &m_stcLastBackup, &m_btnWebDisk})
        label->SetAlignLeft(1);
    m_stcAccount.SetAlignRight(1);
    m_stcReminder.SetColor(RGB(0x51, 0x51, 0x51), RGB(0x51, 0x51, 0x51));
    m_stcReminder.SetFontType(800, 0);
    m_stcBrand.SetColor(RGB(255, 255, 255), RGB(255, 255, 255));
    m_stcBrand.SetFontType(800, 0);
    // A COLORREF holds blue in the high byte: 0xFE9E30 is red 0x30, green 0x9E, blue 0xFE, a light
    // blue.
    m_btnWebDisk.SetColor(0xFE9E30, 0xFE9E30);

    CVantorWTS wts;
    if (m_hWindowBack != nullptr)
        ::DeleteObject(m_hWindowBack);
    m_hWindowBack = wts.LoadImageFile(work + u"\\skin2\\standard\\windowbk.bmp");
    // The index is one less than the file's number: OnPaint's m_hBanner[3] is suxia_04.bmp.
    for (int i = 0; i < 4; ++i) {
        CString path;
        path.Format(u"\\Skin2\\morvdisk\\suxia_%02d.bmp", i + 1);
        m_hBanner[i] = wts.LoadImageFile(work + path);
    }
    m_stcAccount.SetWindowText(g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString());

    if (m_picLoading.Load(work + u"\\skin2\\SetCenter\\setcenter_loading.gif")) {
        m_picLoading.Draw();
        m_picLoading.SetBkColor(0xFDF4F1);
    }
    m_picLoading.ShowWindow(SW_HIDE);
    CLayoutWindow::AddLayoutItemEx(m_hWnd, m_picLoading.m_hWnd, 100, 50, 40, 24);
}

// Runs after a successful Info job only, so backup and restore cannot be clicked before the
// sign-in and the first listing are through.
void CNetDiskDlg::ShowSignedInLayout()
{
    for (CWnd* control : {static_cast<CWnd*>(&m_stcStorage), static_cast<CWnd*>(&m_stcLastBackup),
                          static_cast<CWnd*>(&m_btnWebDisk), static_cast<CWnd*>(&m_stcReminder),
                          static_cast<CWnd*>(&m_stcSlogan), static_cast<CWnd*>(&m_btnRestore),
                          static_cast<CWnd*>(&m_btnBackup)})
        control->ShowWindow(SW_SHOW);
    m_stcBrand.SetWindowText(u"数据同步");
    m_stcAccount.SetWindowText(g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString());
    m_stcAccount.ShowWindow(SW_SHOW);
}

// Shows the animation and hands the worker two things: the job itself, and a ready-made outcome
// for a job that throws. That second lambda is called on the spot, on the window's thread, before
// the job starts; only its result is passed on. Either outcome arrives in OnJobDone.
void CNetDiskDlg::StartJob(Outcome::Job job)
{
    m_picLoading.ShowWindow(SW_SHOW);
    m_worker.Start(m_hWnd, WM_NETDISK_DONE, [this, job] {
        switch (job) {
        case Outcome::Info:
            return LoadBackupInfo();
        case Outcome::Lookup:
            return LookUpForRestore();
        case Outcome::Backup:
            return BackupThread(this);
        // Leaves the switch for the return below it, so the lambda returns an outcome on every
        // path. BackupThread and RestoreThread are plain calls inside this worker and start no
        // thread of their own.
        case Outcome::Restore:
            break;
        }
        return RestoreThread(this);
    }, [job] {
        // A job that threw: the start's sign-in box (the dialog then closes), else
        // the restore's words for it with the dialog ready again.
        Outcome outcome;
        // bOk keeps its default of false, which makes OnJobDone close the dialog after a failed
        // Info and merely free the buttons after the other jobs.
        outcome.job = job;
        if (job == Outcome::Info) {
            outcome.strBoxCaption = kDiskName;
            outcome.strBoxText = kSignInFailed;
        } else {
            outcome.strBalloon = kRestoreError;
            outcome.nBalloonAt = IDC_BACKUP;
        }
        return outcome;
    }());
}

// The worker kind only selects the words OnCloseButton uses. The lookup before a restore runs as
// kind 0, so it already counts as restoring.
void CNetDiskDlg::BeginJob(int nWorkerKind, Outcome::Job job)
{
    m_nBusy = 1;
    m_nWorkerKind = nWorkerKind;
    EnableButtons(FALSE);
    StartJob(job);
}

void CNetDiskDlg::OnBackup()
{
    // The test here and the setting in BeginJob are two separate steps; they hold together because
    // button handlers run one after another on the window's thread.
    if (m_nBusy.load() == 0)
        BeginJob(1, Outcome::Backup);
}

void CNetDiskDlg::OnRestore()
{
    // A restore takes two jobs: this lookup first, then OnJobDone asks the user and starts the
    // Restore job itself.
    if (m_nBusy.load() == 0)
        BeginJob(0, Outcome::Lookup);
}

void CNetDiskDlg::OnCloseButton()
{
    // Backup, lookup and restore must run to their end, so the close is refused with a message
    // while one is under way.
    if (m_nBusy.load() != 0) {
        ShowMessageBox(u"", m_nWorkerKind.load() == 1 ? kBackingUp : kRestoring, 64, 0, nullptr);
        return;
    }
    CDialog::OnCancel();
}

void CNetDiskDlg::OnOpenWebDisk()
{
    // Only an http(s) address of the setting is opened.
    const CString page = host::NetDiskWebPage();
    if (!page.IsEmpty())
        CVantorWTS().OpenUrl(page);
}

// Ends every job on the window's thread: takes the outcome, frees the dialog, shows the texts,
// then acts by job. The message's parameters carry nothing; the result comes from m_worker.
LRESULT CNetDiskDlg::OnJobDone(WPARAM, LPARAM)
{
    Outcome outcome = m_worker.Take();
    ResetDialog();
    // Cleared before the switch, because a confirmed lookup calls BeginJob, which sets it again.
    // Clearing it afterwards would leave a running restore that the close button could cut.
    m_nBusy = 0;
    // The box of a successful restore is held back for its own case below; otherwise it would
    // appear twice.
    if (!outcome.strBoxText.IsEmpty() && !(outcome.job == Outcome::Restore && outcome.bOk))
        ShowMessageBox(outcome.strBoxCaption, outcome.strBoxText, outcome.nBoxIcon, 0, nullptr);
    if (!outcome.strBalloon.IsEmpty())
        ShowBalloon(outcome.nBalloonAt, outcome.strBalloon);

    switch (outcome.job) {
    case Outcome::Info:
        // Without a sign-in the dialog has no use: it closes, after the box above has told the
        // user why.
        if (!outcome.bOk) {
            CDialog::OnCancel();
            return 0;
        }
        ApplyLabels(outcome);
        ShowSignedInLayout();
        break;
    case Outcome::Lookup: {
        // No question without a backup to restore; any text the lookup left was shown above.
        if (!outcome.bOk || !outcome.bHasBackup)
            break;
        const CString question = CString(u"恢复您最近备份的数据到") + m_strProgramTitle + u"吗？请确认！";
        if (ShowMessageBox(kRestoreCaption, question, 32, 4, nullptr) == 1)
            BeginJob(0, Outcome::Restore);
        break;
    }
    case Outcome::Backup:
        // A failed backup leaves the labels as they were, so they go on describing the last known
        // backup.
        if (outcome.bOk) {
            ApplyLabels(outcome);
            if (g_pMainDlg != nullptr)
                g_pMainDlg->AddOperateInfo(u"425");
        }
        break;
    case Outcome::Restore:
        if (outcome.bOk) {
            ShowMessageBox(outcome.strBoxCaption, outcome.strBoxText, outcome.nBoxIcon, 0, nullptr);
            // The opener restarts the program once this dialog is gone.
            m_bRestartWanted = true;
            EndDialog(IDOK);
        }
        break;
    }
    return 0;
}

LRESULT CNetDiskDlg::OnJobNote(WPARAM wParam, LPARAM lParam)
{
    // The posted pointer belongs to this handler from here on, and it is deleted once the text is
    // shown.
    auto* pText = reinterpret_cast<CString*>(lParam);
    if (pText != nullptr) {
        ShowBalloon(static_cast<int>(wParam), *pText);
        delete pText;
    }
    return 0;
}

// Runs on the worker, so it touches no control and only posts. The text goes as a heap copy
// because the caller's string may be gone by the time the message is handled.
void CNetDiskDlg::PostNote(int nControl, const CString& strText)
{
    if (m_hWnd == nullptr)
        return;
    auto* pText = new CString(strText);
    // After a successful post the window owns the copy and it must not be used here any more;
    // after a failed one nobody else would delete it.
    if (!::PostMessage(m_hWnd, WM_NETDISK_NOTE, static_cast<WPARAM>(nControl), reinterpret_cast<LPARAM>(pText)))
        delete pText;
}

// An empty text means that the job has nothing new for that label, and its present caption stays.
void CNetDiskDlg::ApplyLabels(const Outcome& outcome)
{
    if (!outcome.strReminder.IsEmpty())
        m_stcReminder.SetWindowText(outcome.strReminder);
    if (!outcome.strLastBackup.IsEmpty())
        m_stcLastBackup.SetWindowText(outcome.strLastBackup);
}

void CNetDiskDlg::ResetDialog()
{
    EnableButtons(TRUE);
    m_picLoading.ShowWindow(SW_HIDE);
}

// The close button is left out on purpose of the list: it has to stay clickable for OnCloseButton
// to answer during a job.
void CNetDiskDlg::EnableButtons(BOOL bEnable)
{
    m_btnRestore.EnableWindow(bEnable);
    m_btnBackup.EnableWindow(bEnable);
}

void CNetDiskDlg::ShowBalloon(int nControl, const CString& strText)
{
    // Noted before the tip is shown, so LastBalloon and LastBalloonControl give the latest request
    // however the tip itself fares.
    m_strLastBalloon = strText;
    m_nLastBalloonControl = nControl;
    ShowTipAtControl(m_tooltip, GetDlgItem(nControl), TipCorner::TopLeft, CPoint(10, 5), strText);
}

BOOL CNetDiskDlg::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed before the dialog's own key handling: Escape would otherwise reach OnCancel
    // directly and pass by the busy check in OnCloseButton, and Return could end the dialog
    // through OnOK.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CNetDiskDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The window has no caption bar, so a press on its free area is reported as one on a caption,
    // which lets the user drag it.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

BOOL CNetDiskDlg::OnEraseBkgnd(CDC*)
{
    // Claims the erasing as done: OnPaint covers the whole area from its memory picture, and a
    // separate erase would flicker.
    return TRUE;
}

// Draws back to front into a memory picture: key colour, window background, banners, title. The
// window's region is then taken from the finished picture, which is shown last.
void CNetDiskDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    const int width = paint.Width();
    const int height = paint.Height();
    dc.FillSolidRect(0, 0, width, height, kMagenta);
    CVantorWTS wts;
    if (m_hWindowBack != nullptr)
        wts.Draw9grid(m_hWindowBack, dc.GetSafeHdc(), CRect(0, 0, width, height), CRect(25, 40, 10, 50), 1);
    // Gives 0 for a bitmap that is missing or cannot be queried, so a failed load takes no room in
    // the layout.
    auto bitmapHeight = [](HBITMAP bitmap) {
        BITMAP info{};
        return bitmap != nullptr && ::GetObject(bitmap, sizeof(info), &info) != 0 ? static_cast<int>(info.bmHeight)
                                                                                   : 0;
    };
    auto bitmapWidth = [](HBITMAP bitmap) {
        BITMAP info{};
        return bitmap != nullptr && ::GetObject(bitmap, sizeof(info), &info) != 0 ? static_cast<int>(info.bmWidth)
                                                                                   : 0;
    };
    // Lower edge of the banner band and upper edge of the strip drawn from m_hBanner[3]: a banner
    // 60 high gives 85, a missing one 25.
    const int bannerBottom = 25 + bitmapHeight(m_hBanner[1]);
    if (m_hBanner[1] != nullptr)
        wts.DrawBitmap(&dc, m_hBanner[1], CRect(1, 25, width - 1, bannerBottom), kMagenta, 255);
    // Drawn in its own size after the stretched band, so that it lies on top of it.
    if (m_hBanner[0] != nullptr)
        wts.DrawBitmap(&dc, m_hBanner[0],
                       CRect(18, 25, 18 + bitmapWidth(m_hBanner[0]), 25 + bitmapHeight(m_hBanner[0])), kMagenta, 255);
    if (m_hBanner[3] != nullptr)
        wts.DrawBitmap(&dc, m_hBanner[3], CRect(1, bannerBottom, width - 1, bannerBottom + bitmapHeight(m_hBanner[3])),
                       kMagenta, 255);
    if (m_stcBrand.GetSafeHwnd() != nullptr) {
        CRect brand;
        m_stcBrand.GetWindowRect(&brand);
        // Only the size is taken from GetWindowRect; its screen position is replaced by fixed
        // client coordinates.
        m_stcBrand.SetWindowPos(nullptr, 165, 58, brand.Width(), brand.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CString title;
    GetWindowText(title);
    if (!title.IsEmpty()) {
        CFont font;
        font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
        CFont* pOld = dc.SelectObject(&font);
        dc.SetTextColor(0x3C3C3C);
        dc.SetBkMode(TRANSPARENT);
        // The right edge keeps clear of the corner buttons: at a width of 440 the title ends at
        // 320 with an ellipsis, and the buttons start at 374.
        CRect text(32, 7, width - 120, 27);
        dc.DrawText(title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        // The font is destroyed at the end of this block and must not still be selected in the DC
        // then.
        dc.SelectObject(pOld);
    }
    // Has to follow all drawing, as it works on the finished picture and the key colour left in
    // it.
    wts.ChangeWindowRgn(m_hWnd, &dc, kMagenta, 0);
    paint.Show();
    // Placed in pixels from the right edge: at a width of 440 this button covers 402 to 440, and
    // the one below 374 to 402, so the two touch without overlapping.
    if (m_btnClose.GetSafeHwnd() != nullptr)
        m_btnClose.MoveWindow(width - 38, 0, 38, 24);
    if (m_btnSpare.GetSafeHwnd() != nullptr)
        m_btnSpare.MoveWindow(width - 66, 0, 28, 24);
}
