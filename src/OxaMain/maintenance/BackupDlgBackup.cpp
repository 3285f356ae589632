// CBackupDlg: the local backup, the start of a restore and the two choosers.
#include "maintenance/BackupDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "maintenance/BackupRules.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/FileSystem.h>
#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/Profile.h>
#include <platform/mfc/FileDialog.h>

#include <json/value.h>

#include <exception>

namespace {

using namespace backuprules;

// The wait cursor for as long as the backup blocks the page.
struct WaitCursor {
    // The initialiser sets the wait cursor and keeps the one it replaced; the destructor puts that
    // back on every way out, including an early return or an exception.
    HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ~WaitCursor() { ::SetCursor(previous); }
};

} // namespace

void CBackupDlg::ShowBalloon(CSkinEdit& edit, const CString& strText, bool bSelect)
{
    CRect rc;
    edit.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, so the balloon's position is a screen position too.
    CPoint at(rc.left + 3, rc.top);
    m_tooltip.ShowHelpTooltip(&at, strText);
    if (bSelect) {
        edit.SetSel(0, -1);
        edit.SetFocus();
    }
}

// Checks the typed path, asks before overwriting, then runs the backup on the GUI thread; the page
// does not react until it ends. The settings are written only after a success, so a failed run
// leaves the remembered PATH and time as they were.
void CBackupDlg::DoLocalBackup()
{
    CString typed;
    m_editBackupPath.GetWindowText(typed);
    const CString path = platform::PathFromPeople(typed);
    switch (CheckBackupPath(path)) {
    case BackupPathProblem::Empty:
        // Nothing is typed that could be selected, so the focus stays where it is.
        ShowBalloon(m_editBackupPath, kBackupEmpty, false);
        return;
    case BackupPathProblem::FolderMissing:
        ShowBalloon(m_editBackupPath, kBackupFolderMissing, true);
        return;
    case BackupPathProblem::WrongName:
        ShowBalloon(m_editBackupPath, kBackupWrongName, true);
        return;
    case BackupPathProblem::None:
        break;
    }
    // Only the answer 1 goes on; any other leaves the existing file untouched.
    if (::PathFileExistsW(path) && ShowMessageBox(u"恢复数据", kBackupExists, 32, 4, this) != 1)
        return;

    WaitCursor wait;
    try {
        CMVGetJsonData data;
        Json::Value reply;
        // The reply is also read after a failure, where its msg member holds the text to show.
        if (data.BackupData(path, reply)) {
            const CString single = SingleBackslashes(path);
            const CString file = SettingsFile();
            ::WritePrivateProfileStringW(u"DataBackup", u"PATH", single, file);
            ::WritePrivateProfileStringW(u"DataBackup", u"BAKUPTIME", CSysBLL().CTime2CString(CTime::GetCurrentTime()),
                                         file);
            // The file just written becomes the proposal for a restore, in the form people read,
            // while the settings keep the layer's form.
            m_editRestorePath.SetWindowText(platform::PathForPeople(single));
            CString text;
            text.Format(kBackedUp, platform::PathForPeople(single).GetString());
            ShowMessageBox(u"备份恢复", text, 16, 0, this);
            return;
        }
        m_btnStartBackup.EnableWindow(TRUE);
        m_btnStartRestore.EnableWindow(TRUE);
        m_btnNetworkBackup.EnableWindow(TRUE);
        m_picBackupLoading.ShowWindow(SW_HIDE);
        // The reply may still be a null value when the call fails, so its type is checked before a
        // member is read.
        const CString msg = reply.isObject() ? JsonText(JsonMember(reply, "msg")) : CString();
        if (!msg.IsEmpty())
            ShowMessageBox(u"数据备份", msg, 48, 0, this);
    } catch (const std::exception&) {
        m_btnStartBackup.EnableWindow(TRUE);
        CString text;
        text.Format(u"备份数据库时，读取Json数据失败!%d", static_cast<int>(::GetLastError()));
        ShowMessageBox(u"数据恢复与备份", text, 48, 0, this);
    }
}

void CBackupDlg::StartRestore()
{
    CString typed;
    m_editRestorePath.GetWindowText(typed);
    const CString path = platform::PathFromPeople(typed);
    // PathFileExists also accepts a folder, hence the second test: a path such as D:\data that
    // names a directory gets the same balloon as a missing file.
    if (!::PathFileExistsW(path) || (::GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ShowBalloon(m_editRestorePath, kRestorePathWrong, true);
        return;
    }
    if (!HasBackupEnding(path))
        return;
    if (ShowMessageBox(u"备份恢复", kRestoreConfirm, 48, 1, this) != 1)
        return;
    // The run goes on in the worker after this returns; its steps reach the controls through
    // WM_RESTORE_UI.
    m_restore.Start(&CBackupDlg::RestoreThread, this);
}

void CBackupDlg::BrowseBackupFolder()
{
    const std::optional<CString> folder = platform::BrowseForFolder(this, u"选择备份数据的目录:");
    if (!folder)
        return;
    // Only fills the edit; the choice is remembered once a backup to it has succeeded.
    m_editBackupPath.SetWindowText(platform::PathForPeople(ProposedBackupFile(*folder, CTime::GetCurrentTime())));
    m_editBackupPath.SetSel(0, -1);
}

// Unlike the folder chooser, this stores the choice at once, under the same PATH key a successful
// backup writes. The later of the two is therefore what the page shows when it is next opened.
void CBackupDlg::BrowseRestoreFile()
{
    CFileDialog dialog(TRUE, u"*.db", u"", OFN_HIDEREADONLY,
                       CString(kCaption) + u"数据文件(*.bak;*.db;*.qor)|*.bak;*.db;*.qor||", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_editRestorePath.SetWindowText(platform::PathForPeople(dialog.GetPathName()));
    ::WritePrivateProfileStringW(u"DataBackup", u"PATH", dialog.GetPathName(), SettingsFile());
}
