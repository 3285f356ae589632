// CBackUpBeforExit: the window, its worker entries and the backup at exit.
#include "maintenance/BackUpBeforExit.h"

#include "client/MVGetJsonData.h"
#include "framework/FolderExists.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>
#include <platform/FileFind.h>
#include <platform/FileSystem.h>
#include <platform/GuiThread.h>
#include <platform/Paths.h>
#include <platform/Registry.h>
#include <platform/Threads.h>

namespace {

using D = CBackUpBeforExit;

// A COLORREF holds blue, green and red from the high byte down: 3289650 is 0x323232, so each part
// is 50, a dark grey.
constexpr COLORREF kTextColour = 3289650;
// 16643313 is 0xFDF4F1, which is red 241, green 244, blue 253: a pale blue behind the animation.
constexpr COLORREF kAnimationBack = 16643313;
constexpr long long kPurgeAgeSeconds = 2592000;  // 30 days
// The seconds from 1601, where file times start, to 1970, where Unix time starts.
constexpr long long kFileTimeToUnix = 11644473600LL;

// The places of the items in the template are only provisional: LayoutControls moves all four to
// pixel positions once the window exists.
platform::DialogTemplate BackupTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 267;  // 400 x 180 pixels
    dialog.cy = 110;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
    dialog.items = {
        {D::IDC_CLOSE_BUTTON, u"BUTTON", u"", kOwner, 0, 241, 0, 26, 15},
        {D::IDC_OK_BUTTON, u"BUTTON", u"确定", kOwner, 0, 120, 89, 53, 15},
        {D::IDC_CANCEL_BUTTON, u"BUTTON", u"取消", kOwner, 0, 187, 89, 53, 15},
        {D::IDC_ANIMATION, u"STATIC", u"", SS_LEFT, 0, 200, 33, 40, 15},
    };
    return dialog;
}

// Runs during static initialisation, so the template is registered under IDD before main
// constructs any dialog.
const platform::DialogTemplateRegistrar g_backupTemplate(CBackUpBeforExit::IDD, BackupTemplate());

long long UnixSeconds(const platform::FileTime& time)
{
    // Ticks are 100 ns each, so 10000000 make a second: 116444736000000000 ticks are 11644473600
    // seconds and give 0, the start of 1970.
    return static_cast<long long>(time.Ticks() / 10000000ULL) - kFileTimeToUnix;
}

// The registry value "path" names the new file; errors leave it as it was.
void RecordBackupPath(const CString& strFile)
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, KEY_ALL_ACCESS, &key);
    // The key is created when it is missing. Another error, such as denied access, is kept in
    // result and ends the function at the check below.
    if (result == ERROR_FILE_NOT_FOUND)
        result = ::RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // Past this check the key is open and has to be closed. The value's size counts the
    // terminating zero, as REG_SZ expects: 10 characters are stored as 22 bytes.
    if (result != ERROR_SUCCESS || key == nullptr)
        return;
    ::RegSetValueExW(key, u"path", 0, REG_SZ, reinterpret_cast<const BYTE*>(strFile.GetString()),
                     static_cast<DWORD>((strFile.GetLength() + 1) * sizeof(char16_t)));
    ::RegCloseKey(key);
}

} // namespace

// The OK and Cancel buttons are bound to OnNothing, so clicking them has no effect. The window is
// left through OnCloseButton, the OnOK and OnCancel overrides, or FinishWork when the backup
// worker ends.
BEGIN_MESSAGE_MAP(CBackUpBeforExit, CDialog)
    ON_BN_CLICKED(CBackUpBeforExit::IDC_CLOSE_BUTTON, &CBackUpBeforExit::OnCloseButton)
    ON_BN_CLICKED(CBackUpBeforExit::IDC_OK_BUTTON, &CBackUpBeforExit::OnNothing)
    ON_BN_CLICKED(CBackUpBeforExit::IDC_CANCEL_BUTTON, &CBackUpBeforExit::OnNothing)
    ON_WM_TIMER()
    ON_MESSAGE(WM_SKINPAINT, &CBackUpBeforExit::OnSkinPaint)
END_MESSAGE_MAP()

CBackUpBeforExit::CBackUpBeforExit(CWnd* pParent) : CDialog(IDD, pParent), m_strDbFileName(u"data.qor")
{
    m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    m_pImgBackup = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\backup.png");
}

CBackUpBeforExit::~CBackUpBeforExit() = default;

void CBackUpBeforExit::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLOSE_BUTTON, m_btnClose);
    DDX_Control(pDX, IDC_OK_BUTTON, m_btnOk);
    DDX_Control(pDX, IDC_CANCEL_BUTTON, m_btnCancel);
    DDX_Control(pDX, IDC_ANIMATION, m_picLoading);
}

// The caller has to set m_nMode before the dialog is shown, as it decides the title, the animation
// and which worker starts. The base call comes first because it runs DoDataExchange, which
// attaches the controls used below.
BOOL CBackUpBeforExit::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strWorkPath = m_wts.GetWorkPath(0);
    m_picLoading.ShowWindow(SW_HIDE);
    if (m_nMode == kUpgrade) {
        SetWindowText(u"数据升级");
        if (m_picLoading.Load(m_strWorkPath + u"\\skin2\\SetCenter\\setcenter_loading.gif")) {
            m_picLoading.SetBkColor(kAnimationBack);
            m_picLoading.Draw();
            m_picLoading.ShowWindow(SW_SHOW);
        }
    } else if (m_nMode == kBackup) {
        SetWindowText(u"数据备份");
    }
    m_btnClose.SetBackgroundImage(u"\\skin2\\standard\\close_normal.bmp", u"\\skin2\\standard\\close_over.bmp",
                                  u"\\skin2\\standard\\close_down.bmp", u"\\skin2\\standard\\close_over.bmp",
                                  nullptr);
    // The layer has no progress control: the window draws the bar (range 0..100) itself.
    m_nProgress = -1;
    // The upgrade waits two seconds for its timer, whereas the backup starts at once.
    if (m_nMode == kUpgrade)
        SetTimer(kUpgradeTimer, 2000, nullptr);
    else if (m_nMode == kBackup)
        StartWorker(&CBackUpBeforExit::BackupThread);
    LayoutControls();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    return TRUE;
}

void CBackUpBeforExit::StartWorker(AFX_THREADPROC proc)
{
    // Set before the thread starts, so the window already refuses to close while the worker holds
    // its pointer.
    m_bWorking = TRUE;
    // The close button stays off while the worker uses the window.
    m_btnClose.EnableWindow(FALSE);
    // If no thread could be started, nobody will call FinishWork, so the flag and the button are
    // put back and the operator can close the window.
    if (AfxBeginThread(proc, this) == nullptr) {
        m_bWorking = FALSE;
        m_btnClose.EnableWindow(TRUE);
    }
}

void CBackUpBeforExit::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    // In a client area of 400 x 180 the close button covers 361..400 at the top, OK starts at 180
    // and Cancel at 280, both at height 146, and the bar runs from 3 to 397 between 115 and 131.
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    m_picLoading.MoveWindow(R - 100, T + 54, 60, 25, TRUE);
    m_rcProgress = CRect(L + 3, T + 115, R - 3, T + 131);
    m_btnClose.MoveWindow(R - 39, T, 39, 24, TRUE);
    m_btnOk.MoveWindow(L + 180, B - 34, 80, 24, TRUE);
    m_btnCancel.MoveWindow(L + 280, B - 34, 80, 24, TRUE);
}

void CBackUpBeforExit::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kUpgradeTimer)
        return;
    // A window timer repeats until it is killed; without this a second upgrade worker would start
    // two seconds later.
    KillTimer(kUpgradeTimer);
    StartWorker(&CBackUpBeforExit::UpgradeThread);
}

// Expects the device context in wParam and a pointer to the area's RECT in lParam. It draws
// picture, text and bar from the current state, so a change shows after the next invalidation.
LRESULT CBackUpBeforExit::OnSkinPaint(WPARAM wParam, LPARAM lParam)
{
    const auto dc = reinterpret_cast<HDC>(wParam);
    const auto* pRect = reinterpret_cast<const RECT*>(lParam);
    if (dc == nullptr || pRect == nullptr)
        return 1;
    const CRect rect(*pRect);
    if (m_pImgBackup != nullptr && m_pImgBackup->GetWidth() > 0)
        m_pImgBackup->Draw(dc, rect.left + 30, rect.top + 40);
    const char16_t* text = m_nMode == kUpgrade  ? u"正在升级数据......"
                           : m_nMode == kBackup ? u"正在备份数据，备份完毕将自动退出！"
                                                : u"";
    // The former font is selected back after the text, so m_font is not left in a context that the
    // caller owns.
    const HGDIOBJ oldFont = ::SelectObject(dc, m_font.GetSafeHandle());
    ::SetTextColor(dc, kTextColour);
    ::SetBkMode(dc, TRANSPARENT);
    RECT line{rect.left + 110, rect.top + 60, rect.right - 10, rect.top + 76};
    ::DrawTextW(dc, text, -1, &line, 0);
    ::SelectObject(dc, oldFont);

    // Read once into a local, since the worker may change the value while the bar is being drawn.
    const int progress = m_nProgress.load();
    if (progress >= 0) {
        const CRect bar = m_rcProgress;
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNFACE));
        ::FrameRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNSHADOW));
        // The fill stays inside the one-pixel frame: a bar of 394 has 392 to fill, and 30 percent
        // give 392 * 30 / 100 = 117. At 0 percent right equals left, so nothing is filled.
        RECT done{bar.left + 1, bar.top + 1, bar.left + 1 + (bar.Width() - 2) * progress / 100, bar.bottom - 1};
        if (done.right > done.left)
            ::FillRect(dc, &done, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    return 1;
}

void CBackUpBeforExit::SetProgress(int nPercent)
{
    // Stored before the repaint is asked for, so that the paint finds the new value.
    m_nProgress = nPercent;
    // The worker goes on at once: the bar is repainted when the GUI thread comes to it,
    // not while the worker waits for it (the dialog may be in its first paint).
    const HWND hwnd = GetSafeHwnd();
    if (hwnd == nullptr)
        return;
    if (platform::IsGuiThread())
        ::InvalidateRect(hwnd, nullptr, FALSE);
    else
        platform::PostToGuiThread([hwnd] {
            // The posted call captures the handle and not the dialog, because the window may be
            // gone by the time it runs.
            if (::IsWindow(hwnd))
                ::InvalidateRect(hwnd, nullptr, FALSE);
        });
}

void CBackUpBeforExit::OnCloseButton()
{
    if (!m_bWorking)
        CDialog::OnCancel();
}

void CBackUpBeforExit::OnNothing() {}

void CBackUpBeforExit::OnOK()
{
    // Closing now would end the dialog while the worker still uses it, so the request is dropped
    // as long as m_bWorking is set.
    if (!m_bWorking)
        CDialog::OnOK();
}

void CBackUpBeforExit::OnCancel()
{
    if (!m_bWorking)
        CDialog::OnCancel();
}

// Runs on the GUI thread at the end of a worker. The dialog is looked up again from its handle, so
// a window destroyed in the meantime gives null and nothing is touched.
void CBackUpBeforExit::FinishWork(HWND hwnd, int nResult)
{
    auto* pDlg = dynamic_cast<CBackUpBeforExit*>(CWnd::FromHandlePermanent(hwnd));
    if (pDlg == nullptr)
        return;
    pDlg->m_bWorking = FALSE;
    // EndDialog is called directly with the worker's result, without passing through OnOK or
    // OnCancel.
    pDlg->EndDialog(nResult);
}

UINT CBackUpBeforExit::BackupThread(LPVOID pParam)
{
    auto* pDlg = static_cast<CBackUpBeforExit*>(pParam);
    if (pDlg == nullptr)
        return 0;
    // An exception must not leave the thread function, as that would end the program. It is
    // swallowed, and the dialog still closes with IDOK, so the result does not tell whether a
    // backup was written; m_strWrittenBackup is what a success sets.
    try {
        pDlg->BackupOnExit();
    } catch (...) {
    }
    // The last touch of the window: the end is carried to the GUI thread.
    const HWND hwnd = pDlg->GetSafeHwnd();
    // After this post the GUI thread may destroy the dialog at any moment, so pDlg must not be
    // used any more.
    platform::PostToGuiThread([hwnd] { FinishWork(hwnd, IDOK); });
    return 0;
}

CString CBackUpBeforExit::BackupFolder()
{
    CString folder;
    // The trailing backslash is part of the result: the file name and the search pattern are
    // appended to it directly.
    folder.Format(u"%s\\TlmsDataBackup\\", platform::BackupRootFolder().GetString());
    return folder;
}

CString CBackUpBeforExit::BackupFileName(const CString& strFolder, const CTime& when, BOOL bTimeStamped)
{
    CString file;
    // For 5 March 2024, 09:07:03 this gives data_20240305090703.bak, the short form
    // data_20240305.bak. With the short form a later backup on the same day gets the same name.
    if (bTimeStamped)
        file.Format(u"%sdata_%04d%02d%02d%02d%02d%02d.bak", strFolder.GetString(), when.GetYear(), when.GetMonth(),
                    when.GetDay(), when.GetHour(), when.GetMinute(), when.GetSecond());
    else
        file.Format(u"%sdata_%04d%02d%02d.bak", strFolder.GetString(), when.GetYear(), when.GetMonth(), when.GetDay());
    return file;
}

// Runs on the worker thread, so the window is reached only through SetProgress. The percentages
// mark finished steps, not a measured share of the copying, and after a failure the bar stays at
// 30.
void CBackUpBeforExit::BackupOnExit()
{
    SetProgress(0);
    const CString folder = BackupFolder();
    // CreateDirectoryW makes one level only, so the backup root has to exist already.
    if (!FolderExists(folder))
        ::CreateDirectoryW(folder, nullptr);
    SetProgress(10);

    // The main window may be missing, in which case the name carries the date alone.
    const BOOL bTimeStamped = g_pMainDlg != nullptr && g_pMainDlg->m_bForceBackup.load() != 0;
    const CString file = BackupFileName(folder, CTime::GetCurrentTime(), bTimeStamped);
    SetProgress(30);

    CMVGetJsonData data;
    Json::Value reply;
    if (data.BackupData(file, reply)) {
        SetProgress(80);
        // The registry and m_strWrittenBackup are changed only once the backup has succeeded, so a
        // failed one leaves the earlier recorded path in place.
        RecordBackupPath(file);
        m_strWrittenBackup = file;
        SetProgress(100);
    } else {
        // The service's own reason, before the exit goes on without a backup
        // (a failed copy has told the operator already and leaves no reason).
        CString reason = CMVGetJsonData::FromJsonString(reply.get("errmsg", "").asString());
        // "errmsg" comes first, and "msg" is asked only when that one is missing or empty.
        if (reason.IsEmpty())
            reason = CMVGetJsonData::FromJsonString(reply.get("msg", "").asString());
        if (!reason.IsEmpty())
            ShowMessageBox(u"数据备份", reason, 48, 0, nullptr);
    }
    // Reached after success and failure alike, and after the operator has dismissed a message.
    PurgeOldBackups();
}

void CBackUpBeforExit::PurgeOldBackups()
{
    PurgeOldBackups(CTime::GetCurrentTime());
}

void CBackUpBeforExit::PurgeOldBackups(const CTime& now)
{
    const CString folder = BackupFolder();
    WIN32_FIND_DATAW found{};
    // The pattern covers both name forms of BackupFileName; other files in the folder are left
    // alone.
    HANDLE find = ::FindFirstFileW(folder + u"data_*.bak", &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // In a do-while loop, continue goes on to the condition, so the search still advances past
        // a directory.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        // The age counts from the last write, not from the date in the name. A file exactly
        // 2592000 seconds old stays; one second more and it is deleted.
        if (static_cast<long long>(now.GetTime()) - UnixSeconds(found.ftLastWriteTime) > kPurgeAgeSeconds)
            ::DeleteFileW(folder + found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
}
