// COXAUpdateDlg: the old-ledger import worker. It checks the chosen file, has
// the run convert it into a copy of the store that the service takes over,
// then sets the cash balance, converts the old pictures, marks the shop and
// restarts the program. It touches the page only through WM_IMPORT_UI.
#include "maintenance/OXAUpdateDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OldLedgerImportRules.h"

#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/FileSystem.h>

namespace {

// What the worker hands the page for a box.
struct ImportBox {
    CString text;
    int icon = 96;
};

} // namespace

UINT COXAUpdateDlg::ImportThread(LPVOID pParam)
{
    auto* pDlg = static_cast<COXAUpdateDlg*>(pParam);
    if (pDlg == nullptr)
        return 0;
    struct Running {
        std::atomic<bool>& flag;
        ~Running() { flag = false; }
    } running{pDlg->m_bImporting};
    pDlg->m_bImporting = true;
    // One conversion at a time in the process, whatever the outcome.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return pDlg->RunImport();
    } catch (CppSQLite3Exception& e) {
        pDlg->m_dbOld.close();
        CString text;
        text.Format(u"Error:%s", CString(e.errorMessage()).GetString());
        return pDlg->Refuse(text);
    } catch (...) {
        pDlg->m_dbOld.close();
        CString text;
        text.Format(u"Unknown Error:%d", static_cast<int>(::GetLastError()));
        return pDlg->Refuse(text);
    }
}

UINT COXAUpdateDlg::RunImport()
{
    CString path;
    Ui(UI_READ_PATH, reinterpret_cast<LPARAM>(&path));
    if (path.IsEmpty())
        return Refuse(oldledger::kNoPath);
    if (!oldledger::HasLedgerEnding(path))
        return Refuse(oldledger::kWrongEnding);

    Ui(UI_BEGIN);
    // Opening a missing file would create it: the chosen file is never written.
    if (!::PathFileExists(path))
        return Refuse(oldledger::UnreadableLedgerText(path, u"文件不存在"));
    oldledger::LedgerKind kind = oldledger::LedgerKind::Plain;
    try {
        m_dbOld.open(path);
        kind = oldledger::ClassifyLedger(m_dbOld);
    } catch (CppSQLite3Exception& e) {
        m_dbOld.close();
        return Refuse(oldledger::UnreadableLedgerText(path, CString(e.errorMessage())));
    }
    // The checks are done; the run opens its own private copy of the file.
    m_dbOld.close();

    if (kind == oldledger::LedgerKind::OlderEdition)
        return Refuse(oldledger::kOlderEdition);
    if (kind == oldledger::LedgerKind::Industry)
        return Refuse(oldledger::kIndustry);

    CMVGetJsonData data;
    Json::Value reply;
    if (kind == oldledger::LedgerKind::CurrentLayout) {
        // Already the current layout: the service takes the file over as it is.
        if (!data.CopyBackupForRestore(path, reply))
            return Refuse(CString());
        reply.clear();
        if (!data.UpdateRestoredData(reply))
            return Refuse(CString());
        return FinishImport();
    }

    CString reason;
    const ProgressSink progress = [this](int nPos) {
        Ui(UI_POS, nPos);
        return !m_bStop.load();
    };
    if (!RunConversion(path, Caller::ImportWorker, progress, reason)) {
        m_dbOld.close();
        return Refuse(reason);
    }

    // The cash account's balance: its opening amount and every row booked on it.
    // A reply without that figure leaves the account as converted.
    const CString today = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    reply.clear();
    if (!data.QueryFundFlow(today, today, 1, reply))
        return Refuse(CString());
    const Json::Value& cash = JsonMember(reply, "init_amt_import");
    if (!cash.isNull()) {
        const int nPlaces = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
        CString sql;
        sql.Format(u"update accts set cur_amt=%s where name='现金'",
                   CUtils::FormatNumber(JsonReal(cash), nPlaces).GetString());
        Json::Value answer;
        if (!data.ExecSql(sql, answer))
            return Refuse(CString());
    }
    Ui(UI_POS, 100);
    return FinishImport();
}

UINT COXAUpdateDlg::FinishImport()
{
    if (!oldledger::FinishTakeOver())
        return Refuse(CString());
    Ui(UI_DONE);
    return 1;
}

UINT COXAUpdateDlg::Refuse(const CString& strText, int nIcon)
{
    if (!strText.IsEmpty()) {
        ImportBox box{strText, nIcon};
        Ui(UI_BOX, reinterpret_cast<LPARAM>(&box));
    }
    Ui(UI_RESET);
    return 0;
}

LRESULT COXAUpdateDlg::Ui(ImportUi step, LPARAM value)
{
    if (!::IsWindow(m_hWnd))
        return 0;
    return ::SendMessageW(m_hWnd, WM_IMPORT_UI, static_cast<WPARAM>(step), value);
}

LRESULT COXAUpdateDlg::OnImportUi(WPARAM wParam, LPARAM lParam)
{
    switch (static_cast<ImportUi>(wParam)) {
    case UI_READ_PATH:
        m_editPath.GetWindowText(*reinterpret_cast<CString*>(lParam));
        break;
    case UI_BEGIN:
        m_picLoading.ShowWindow(SW_SHOW);
        m_btnImport.EnableWindow(FALSE);
        m_progress.SetPos(0);
        m_progress.ShowWindow(SW_SHOW);
        m_stcProgress.ShowWindow(SW_SHOW);
        m_progress.UpdateWindow();
        break;
    case UI_POS:
        m_progress.SetPos(static_cast<int>(lParam));
        m_progress.UpdateWindow();
        break;
    case UI_RESET:
        m_picLoading.ShowWindow(SW_HIDE);
        m_btnImport.EnableWindow(TRUE);
        m_progress.ShowWindow(SW_HIDE);
        m_stcProgress.ShowWindow(SW_HIDE);
        break;
    case UI_BOX:
        // A page that is going shows nothing more.
        if (!m_bClosing.load()) {
            const auto* pBox = reinterpret_cast<const ImportBox*>(lParam);
            ShowMessageBox(oldledger::kCaption, pBox->text, pBox->icon, 0, nullptr);
        }
        break;
    case UI_DONE:
        m_progress.SetPos(100);
        m_progress.UpdateWindow();
        m_picLoading.ShowWindow(SW_HIDE);
        m_btnImport.EnableWindow(TRUE);
        if (m_bClosing.load())
            break;
        ShowMessageBox(oldledger::kCaption, oldledger::kDone, 16, 0, nullptr);
        // Posted: the restart tears the settings centre down, which waits for this worker.
        if (g_pMainDlg != nullptr && ::IsWindow(g_pMainDlg->m_hWnd))
            g_pMainDlg->PostMessage(WM_COMMAND, kRestartCommand, 0);
        break;
    }
    return 0;
}

void COXAUpdateDlg::StopImport()
{
    m_bClosing = true;
    m_bStop = true;
    JoinWorker();
}

void COXAUpdateDlg::JoinWorker()
{
    if (m_pWorker == nullptr)
        return;
    // On the window's thread this wait serves the worker's sent calls, so it cannot hang on them.
    ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}
