// COXAUpdateDlg: the old-ledger import worker. It checks the chosen file, has
// the run convert it into a copy of the store that the service takes over,
// then sets the cash balance, converts the old pictures, marks the shop and
// restarts the program. It (m_import) touches the page only through WM_IMPORT_UI.
#include "maintenance/OXAUpdateDlg.h"

#include "maintenance/OldLedgerImportRules.h"
#include "maintenance/StoreTakeOver.h"

#include <platform/FileSystem.h>

UINT COXAUpdateDlg::ImportThread(LPVOID pParam)
{
    auto* pDlg = static_cast<COXAUpdateDlg*>(pParam);
    if (pDlg == nullptr)
        return 0;
    return pDlg->m_import.Run([pDlg] { return pDlg->RunImport(); }, [pDlg] { pDlg->m_dbOld.close(); });
}

UINT COXAUpdateDlg::RunImport()
{
    const CString path = m_import.ReadPath();
    if (path.IsEmpty())
        return m_import.Refuse(oldledger::kNoPath);
    if (!oldledger::HasLedgerEnding(path))
        return m_import.Refuse(oldledger::kWrongEnding);

    m_import.Begin();
    // Opening a missing file would create it: the chosen file is never written.
    if (!::PathFileExists(path))
        return m_import.Refuse(oldledger::UnreadableLedgerText(path, u"文件不存在"));
    oldledger::LedgerKind kind = oldledger::LedgerKind::Plain;
    try {
        m_dbOld.open(path);
        kind = oldledger::ClassifyLedger(m_dbOld);
    } catch (CppSQLite3Exception& e) {
        m_dbOld.close();
        return m_import.Refuse(oldledger::UnreadableLedgerText(path, CString(e.errorMessage())));
    }
    // The checks are done; the run opens its own private copy of the file.
    m_dbOld.close();

    if (kind == oldledger::LedgerKind::OlderEdition)
        return m_import.Refuse(oldledger::kOlderEdition);
    if (kind == oldledger::LedgerKind::Industry)
        return m_import.Refuse(oldledger::kIndustry);

    if (kind == oldledger::LedgerKind::CurrentLayout) {
        // Already the current layout: the service takes the file over as it is.
        Json::Value reply;
        if (!oldledger::TakeOverCurrentLayout(path, reply))
            return m_import.Refuse(CString());
        return m_import.Finish();
    }

    CString reason;
    const ProgressSink progress = [this](int nPos) { return m_import.Progress(nPos); };
    if (!RunConversion(path, Caller::ImportWorker, progress, reason)) {
        m_dbOld.close();
        return m_import.Refuse(reason);
    }

    if (!oldledger::SetCashBalanceAfterConversion())
        return m_import.Refuse(CString());
    m_import.Progress(100);
    return m_import.Finish();
}

CTakeOverWorker::Page COXAUpdateDlg::ImportPage()
{
    return {
        .wnd = *this,
        .nMessage = WM_IMPORT_UI,
        .progress = m_progress,
        .caption = oldledger::kCaption,
        .doneText = oldledger::kDone,
        .nRestartCommand = kRestartCommand,
        .readPath = [this](CString& path) { m_editPath.GetWindowText(path); },
        .begin =
            [this] {
                m_picLoading.ShowWindow(SW_SHOW);
                m_btnImport.EnableWindow(FALSE);
                m_progress.SetPos(0);
                m_progress.ShowWindow(SW_SHOW);
                m_stcProgress.ShowWindow(SW_SHOW);
                m_progress.UpdateWindow();
            },
        .reset =
            [this] {
                m_picLoading.ShowWindow(SW_HIDE);
                m_btnImport.EnableWindow(TRUE);
                m_progress.ShowWindow(SW_HIDE);
                m_stcProgress.ShowWindow(SW_HIDE);
            },
        .done =
            [this] {
                m_picLoading.ShowWindow(SW_HIDE);
                m_btnImport.EnableWindow(TRUE);
            },
    };
}
