// CBackupDlg::RestoreThread: the restore of a chosen file. The file is only
// read: a current-layout file is handed to the service, which checks it and
// takes a copy; an older-layout file is converted by the old-data run into a
// copy of the store that the service takes over. Either way the store changes
// only by the service's final swap. The worker (m_restore) touches the page
// only through WM_RESTORE_UI.
#include "maintenance/BackupDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "maintenance/BackupRules.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldLedgerImportRules.h"

#include <platform/Paths.h>

#include <json/value.h>

using namespace backuprules;

UINT CBackupDlg::RestoreThread(LPVOID pParam)
{
    auto* pDlg = static_cast<CBackupDlg*>(pParam);
    if (pDlg == nullptr)
        return 0;
    return pDlg->m_restore.Run([pDlg] { return pDlg->RunRestore(); });
}

UINT CBackupDlg::RunRestore()
{
    const CString path = m_restore.ReadPath();
    if (path.IsEmpty())
        return m_restore.Refuse(kNoPath);
    if (!oldledger::HasLedgerEnding(path))
        return m_restore.Refuse(kWrongEnding);
    m_restore.Begin();

    CString reason;
    switch (ClassifyRestoreFile(path, reason)) {
    case RestoreLayout::Current:
        return RestoreCurrentLayout(path);
    case RestoreLayout::Older:
        return RestoreOlderLayout(path);
    case RestoreLayout::Unreadable:
        break;
    }
    return m_restore.Refuse(RefusalText(reason, path));
}

UINT CBackupDlg::RestoreCurrentLayout(const CString& strPath)
{
    CMVGetJsonData data;
    Json::Value reply;
    // "$flag" 1: the service's refusal ("备份文件无效：…") comes back to be shown with the file.
    if (!data.CopyBackupForRestore(strPath, reply, 1)) {
        const CString msg = reply.isObject() ? JsonText(JsonMember(reply, "msg")) : CString();
        return m_restore.Refuse(RefusalText(msg.IsEmpty() ? CString(u"数据服务未能接收备份文件") : msg, strPath));
    }
    reply.clear();
    if (!data.UpdateRestoredData(reply))
        return m_restore.Refuse(CString());
    return m_restore.Finish();
}

UINT CBackupDlg::RestoreOlderLayout(const CString& strPath)
{
    COXAUpdateDlg conversion;
    const COXAUpdateDlg::ProgressSink progress = [this](int nPos) { return m_restore.Progress(nPos); };
    CString reason;
    if (!conversion.RunConversion(strPath, COXAUpdateDlg::Caller::LocalRestore, progress, reason))
        return m_restore.Refuse(reason);
    m_restore.Progress(100);
    return m_restore.Finish();
}

CTakeOverWorker::Page CBackupDlg::RestorePage()
{
    return {
        .wnd = *this,
        .nMessage = WM_RESTORE_UI,
        .progress = m_progress,
        .caption = kCaption,
        .doneText = kRestored,
        .nRestartCommand = kRestartCommand,
        .readPath =
            [this](CString& path) {
                CString typed;
                m_editRestorePath.GetWindowText(typed);
                path = platform::PathFromPeople(typed);
            },
        .begin =
            [this] {
                m_progress.SetPos(0);
                m_progress.ShowWindow(SW_SHOW);
                m_progress.UpdateWindow();
                m_picRestoreLoading.ShowWindow(SW_SHOW);
                m_btnStartRestore.EnableWindow(FALSE);
            },
        .reset =
            [this] {
                m_picRestoreLoading.ShowWindow(SW_HIDE);
                m_btnStartRestore.EnableWindow(TRUE);
                m_btnStartBackup.EnableWindow(TRUE);
                m_btnNetworkBackup.EnableWindow(TRUE);
                m_progress.ShowWindow(SW_HIDE);
            },
        .done =
            [this] {
                m_picRestoreLoading.ShowWindow(SW_HIDE);
                m_btnStartRestore.EnableWindow(TRUE);
            },
    };
}
