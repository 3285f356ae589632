// CBackUpBeforExit, mode 1: the older installation's data converted into the
// service's store at the first start. The file's layout is checked here; the
// conversion itself is the old-data run, which works on a private copy of the
// file and changes the store only by its final swap, so a failing step leaves
// the store as it was and the next start tries the whole conversion again.
#include "maintenance/BackUpBeforExit.h"

#include "host/MainHost.h"
#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <Widgetry/MessageBox.h>
#include <platform/FileSystem.h>
#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

namespace {

constexpr const char16_t* kCaption = u"岚舟青禾门市版";
constexpr const char16_t* kNotThisProduct = u"该数据库版本不是门市版版本，请重新选择！";

// Boxes of the worker are shown by the GUI thread, which the modal window keeps serving.
void ShowBoxFromWorker(const CString& strText)
{
    platform::SendToGuiThread([strText] { ShowMessageBox(kCaption, strText, 96, 0, nullptr); });
}

// The converter writes every price, amount and count with two places (the
// settings step then sets the shop's own places).
void UseTwoPlaces()
{
    if (g_pMainDlg == nullptr)
        return;
    platform::SendToGuiThread([] {
        g_pMainDlg->m_nPriceDecimals = 2;
        g_pMainDlg->m_nMoneyDecimals = 2;
        g_pMainDlg->m_nCountDecimals = 2;
        g_pMainDlg->m_strPriceFormat = u"%.02f";
        g_pMainDlg->m_strMoneyFormat = u"%.02f";
        g_pMainDlg->m_strCountFormat = u"%.02f";
    });
}

// The program ends so that the flag stays unset; where a hook only records the
// end, the run reports the failure instead.
BOOL EndProgram()
{
    ::ExitProcess(0);
    return FALSE;
}

} // namespace

UINT CBackUpBeforExit::UpgradeThread(LPVOID pParam)
{
    auto* pDlg = static_cast<CBackUpBeforExit*>(pParam);
    if (pDlg == nullptr || pDlg->m_strOldDataFolder.IsEmpty()) {
        ::ExitProcess(0);
        if (pDlg != nullptr) {
            const HWND hwnd = pDlg->GetSafeHwnd();
            platform::PostToGuiThread([hwnd] { FinishWork(hwnd, IDABORT); });
        }
        return 0;
    }
    const CString folder = pDlg->m_strOldDataFolder;
    const BOOL done = pDlg->UpgradeOldData(folder);
    pDlg->m_bUpgraded = done;
    // The last touch of the window: the end is carried to the GUI thread.
    const HWND hwnd = pDlg->GetSafeHwnd();
    platform::PostToGuiThread([hwnd, done] { FinishWork(hwnd, done ? IDCANCEL : IDABORT); });
    return done ? 1 : 0;
}

BOOL CBackUpBeforExit::UpgradeOldData(CString strFolder)
{
    // The folder text and the file name are joined as the main window found the file.
    const CString path = strFolder + m_strDbFileName;
    COXAUpdateDlg converter(nullptr);
    try {
        UseTwoPlaces();
        // Opening a missing file would create one.
        if (!::PathFileExists(path)) {
            CSuperLog::WriteLog(u"start-up upgrade: no older data file", enLogWarning);
            return TRUE;
        }
        m_oldDb.open(path);
        if (olddata::HasTable(m_oldDb, u"vers")) {
            // Already the current layout: only the pictures of the older layout remain.
            m_oldDb.close();
            oldledger::ConvertLegacyPicturesAfterTakeOver();
            return TRUE;
        }
        if (!olddata::HasTable(m_oldDb, u"Warehouse")) {
            ShowBoxFromWorker(kNotThisProduct);
            m_oldDb.close();
            return EndProgram();
        }
        // The checks are done: the run opens its own copy of the file.
        m_oldDb.close();

        CString reason;
        if (!converter.RunConversion(path, COXAUpdateDlg::Caller::StartupUpgrade, nullptr, reason)) {
            ShowBoxFromWorker(reason);
            return EndProgram();
        }
        oldledger::ConvertLegacyPicturesAfterTakeOver();
        return TRUE;
    } catch (const CppSQLite3Exception& e) {
        // A file that cannot be read ends the run as one with nothing to convert.
        m_oldDb.close();
        CSuperLog::WriteLog(u"start-up upgrade: older data file unreadable: " + CString(e.errorMessage()),
                            enLogError);
    } catch (...) {
        m_oldDb.close();
        CSuperLog::WriteLog(u"start-up upgrade ended by an exception", enLogError);
    }
    return TRUE;
}
