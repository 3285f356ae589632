// CBackupDlg::RestoreThread: the restore of a chosen file. The file is only
// read: a current-layout file is handed to the service, which checks it and
// takes a copy; an older-layout file is converted by the old-data run into a
// copy of the store that the service takes over. Either way the store changes
// only by the service's final swap. The worker touches the page only through
// WM_RESTORE_UI.
#include "maintenance/BackupDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "maintenance/BackupRules.h"
#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldLedgerImportRules.h"

#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/LastError.h>

#include <json/value.h>

namespace {

using namespace backuprules;

struct RestoreBox {
    CString text;
    int icon = 96;
};

} // namespace

UINT CBackupDlg::RestoreThread(LPVOID pParam)
{
    auto* pDlg = static_cast<CBackupDlg*>(pParam);
    if (pDlg == nullptr)
        return 0;
    struct Running {
        std::atomic<bool>& flag;
        ~Running() { flag = false; }
    } running{pDlg->m_bRestoring};
    pDlg->m_bRestoring = true;
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return pDlg->RunRestore();
    } catch (CppSQLite3Exception& e) {
        CString text;
        text.Format(u"Error:%s", CString(e.errorMessage()).GetString());
        return pDlg->Refuse(text);
    } catch (...) {
        CString text;
        text.Format(u"Unknown Error:%d", static_cast<int>(::GetLastError()));
        return pDlg->Refuse(text);
    }
}

UINT CBackupDlg::RunRestore()
{
    CString path;
    Ui(UI_READ_PATH, reinterpret_cast<LPARAM>(&path));
    if (path.IsEmpty())
        return Refuse(kNoPath);
    if (!oldledger::HasLedgerEnding(path))
        return Refuse(kWrongEnding);
    Ui(UI_BEGIN);

    CString reason;
    switch (ClassifyRestoreFile(path, reason)) {
    case RestoreLayout::Current:
        return RestoreCurrentLayout(path);
    case RestoreLayout::Older:
        return RestoreOlderLayout(path);
    case RestoreLayout::Unreadable:
        break;
    }
    return Refuse(RefusalText(reason, path));
}

UINT CBackupDlg::RestoreCurrentLayout(const CString& strPath)
{
    CMVGetJsonData data;
    Json::Value reply;
    // "$flag" 1: the service's refusal ("备份文件无效：…") comes back to be shown with the file.
    if (!data.CopyBackupForRestore(strPath, reply, 1)) {
        const CString msg = reply.isObject() ? JsonText(JsonMember(reply, "msg")) : CString();
        return Refuse(RefusalText(msg.IsEmpty() ? CString(u"数据服务未能接收备份文件") : msg, strPath));
    }
    reply.clear();
    if (!data.UpdateRestoredData(reply))
        return Refuse(CString());
    return FinishRestore();
}

UINT CBackupDlg::RestoreOlderLayout(const CString& strPath)
{
    COXAUpdateDlg conversion;
    const COXAUpdateDlg::ProgressSink progress = [this](int nPos) {
        Ui(UI_POS, nPos);
        return !m_bStop.load();
    };
    CString reason;
    if (!conversion.RunConversion(strPath, COXAUpdateDlg::Caller::LocalRestore, progress, reason))
        return Refuse(reason);
    Ui(UI_POS, 100);
    return FinishRestore();
}

UINT CBackupDlg::FinishRestore()
{
    if (!oldledger::FinishTakeOver())
        return Refuse(CString());
    Ui(UI_DONE);
    return 1;
}

UINT CBackupDlg::Refuse(const CString& strText, int nIcon)
{
    if (!strText.IsEmpty()) {
        RestoreBox box{strText, nIcon};
        Ui(UI_BOX, reinterpret_cast<LPARAM>(&box));
    }
    Ui(UI_RESET);
    return 0;
}

LRESULT CBackupDlg::Ui(RestoreUi step, LPARAM value)
{
    if (!::IsWindow(m_hWnd))
        return 0;
    return ::SendMessageW(m_hWnd, WM_RESTORE_UI, static_cast<WPARAM>(step), value);
}

LRESULT CBackupDlg::OnRestoreUi(WPARAM wParam, LPARAM lParam)
{
    switch (static_cast<RestoreUi>(wParam)) {
    case UI_READ_PATH:
        m_editRestorePath.GetWindowText(*reinterpret_cast<CString*>(lParam));
        break;
    case UI_BEGIN:
        m_progress.SetPos(0);
        m_progress.ShowWindow(SW_SHOW);
        m_progress.UpdateWindow();
        m_picRestoreLoading.ShowWindow(SW_SHOW);
        m_btnStartRestore.EnableWindow(FALSE);
        break;
    case UI_POS:
        m_progress.SetPos(static_cast<int>(lParam));
        m_progress.UpdateWindow();
        break;
    case UI_RESET:
        m_picRestoreLoading.ShowWindow(SW_HIDE);
        m_btnStartRestore.EnableWindow(TRUE);
        m_btnStartBackup.EnableWindow(TRUE);
        m_btnNetworkBackup.EnableWindow(TRUE);
        m_progress.ShowWindow(SW_HIDE);
        break;
    case UI_BOX:
        // A page that is going shows nothing more.
        if (!m_bClosing.load()) {
            const auto* pBox = reinterpret_cast<const RestoreBox*>(lParam);
            ShowMessageBox(kCaption, pBox->text, pBox->icon, 0, nullptr);
        }
        break;
    case UI_DONE:
        m_progress.SetPos(100);
        m_progress.UpdateWindow();
        m_picRestoreLoading.ShowWindow(SW_HIDE);
        m_btnStartRestore.EnableWindow(TRUE);
        if (m_bClosing.load())
            break;
        ShowMessageBox(kCaption, kRestored, 16, 0, nullptr);
        // Posted: the restart tears the settings centre down, which waits for this worker.
        if (g_pMainDlg != nullptr && ::IsWindow(g_pMainDlg->m_hWnd))
            g_pMainDlg->PostMessage(WM_COMMAND, kRestartCommand, 0);
        break;
    }
    return 0;
}

void CBackupDlg::StopRestore()
{
    m_bClosing = true;
    m_bStop = true;
    JoinWorker();
}

void CBackupDlg::JoinWorker()
{
    if (m_pWorker == nullptr)
        return;
    // On the window's thread this wait serves the worker's sent calls, so it cannot hang on them.
    ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}
