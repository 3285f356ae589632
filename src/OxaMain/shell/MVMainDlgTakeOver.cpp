// The installation's own start-up steps: the components the program hosts, the
// take-over of an earlier installation's data, the uninstall entry and the first
// edition's check.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"
#include "client/ReplyHelpers.h"
#include "maintenance/BackUpBeforExit.h"
#include "print/PrintDlg.h"
#include "receivables/ProfitListDlg.h"
#include "shell/StoreCopy.h"

#include <Widgetry/MessageBox.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/Registry.h>
#include <platform/SuperLog.h>
#include <platform/Sync.h>

namespace {

constexpr const char16_t* kUninstallRoot = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char16_t* kAppPathValue = u"Inno Setup: App Path";
constexpr const char16_t* kRunPathValue = u"Run App Path";
constexpr const char16_t* kOldDataFlag = u"oldata.update.flag";
constexpr const char16_t* kPictureFlag = u"pic.update.flag";
// How long the stopped service may take to let go of the store.
constexpr DWORD kServiceStopWaitMs = 10000;

CString UninstallKey(const char16_t* installerId)
{
    return CString(kUninstallRoot) + installerId + u"_is1";
}

// One REG_SZ value of an open key read into a buffer of 255 bytes, as the
// installer's entry is read; FALSE when the value cannot be read.
BOOL ReadAppPath(HKEY key, CString& strValue)
{
    char16_t buffer[128] = {};
    DWORD size = sizeof(buffer) - sizeof(char16_t);
    DWORD type = 0;
    if (::RegQueryValueExW(key, kAppPathValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size)
        != ERROR_SUCCESS)
        return FALSE;
    strValue = buffer;
    return TRUE;
}

void WriteText(HKEY key, const char16_t* name, const CString& value)
{
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                     static_cast<DWORD>((value.GetLength() + 1) * sizeof(char16_t)));
}

CString ModuleFileName()
{
    char16_t buffer[256] = {};
    ::GetModuleFileNameW(nullptr, buffer, 256);
    return CString(buffer);
}

// TRUE once no data service runs from the program's service executable.
BOOL WaitForServiceGone()
{
    for (DWORD waited = 0; waited < kServiceStopWaitMs; waited += 50) {
        if (g_Marlow.FindProcess(g_strServiceExePath) == 0)
            return TRUE;
        ::Sleep(50);
    }
    return g_Marlow.FindProcess(g_strServiceExePath) == 0;
}

} // namespace

BOOL CMVMainDlg::ProbePrintDesigner()
{
    CPrintDlg dlg(nullptr);
    dlg.m_probeOnly = 1;
    dlg.DoModal();
    return dlg.m_initialised == 1;
}

BOOL CMVMainDlg::ProbeProfitReport()
{
    CProfitListDlg dlg(nullptr);
    dlg.m_probeOnly = 1;
    dlg.DoModal();
    return dlg.m_initialised == 1;
}

void CMVMainDlg::RegisterComponents()
{
    if (!ProbePrintDesigner() && !RegisterComponentFile(u"DIRuvi.ocx"))
        return;
    if (!ProbeProfitReport())
        RegisterComponentFile(u"MSCHRT20.OCX");
}

BOOL CMVMainDlg::RegisterComponentFile(CString strFileName)
{
    // The program's controls are built in; nothing here registers a component,
    // so a window that did not come up stays a failure.
    CString strText;
    strText.Format(u"%s注册失败!", strFileName.GetString());
    ShowMessageBox(u"系统提示", strText, 64, 0, nullptr);
    CSuperLog::WriteLog(strText, enLogError);
    return FALSE;
}

CString CMVMainDlg::GetProgramFolder()
{
    CString path = ModuleFileName();
    const int slash = path.ReverseFind(u'\\');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

BOOL CMVMainDlg::IsStoreNearlyEmpty()
{
    try {
        CMVGetJsonData data;
        Json::Value reply;
        // "union all" keeps both counts in their order: a plain union sorts them
        // and folds equal counts into one row, which read a full store as empty.
        if (!data.SelectSql(u"select count(*) as rowcount from products union all "
                            u"select count(*) as rowcount from companies",
                            reply))
            return FALSE;
        const Json::Value& rows = ReplyRows(reply);
        // Two rows always come back; anything else is a broken reply, and a store
        // is never overwritten on the strength of one.
        if (rows.size() < 2)
            return FALSE;
        const int at = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"rowcount");
        if (at < 0)
            return FALSE;
        const int products = JsonInt(RowCell(rows[0], at));
        const int companies = JsonInt(RowCell(rows[1], at));
        return products < 1 && companies < 4;
    } catch (...) {
    }
    return FALSE;
}

void CMVMainDlg::RecordInstallPath(BOOL bSetOldDataFlag)
{
    if (m_strProgramFolder.IsEmpty())
        m_strProgramFolder = GetProgramFolder();
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, UninstallKey(oxa::build::kInstallerId), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        == ERROR_SUCCESS) {
        WriteText(key, kAppPathValue, m_strProgramFolder);
        WriteText(key, kRunPathValue, ModuleFileName());
        ::RegCloseKey(key);
    }
    if (bSetOldDataFlag) {
        CString unused;
        CMVGetJsonData().AccessKeyValue(1, kOldDataFlag, u"Y", u"升级旧版数据标志", unused);
    }
}

BOOL CMVMainDlg::HasOldEditionInstall()
{
    const CString file = m_wts.GetWorkPath(0) + u"\\1.0\\MVMain.exe";
    if (!::PathFileExistsW(file))
        return FALSE;
    // Our layer reads no version from another program's file: the text is empty.
    const CString version = m_wts.GetAppVersionInfo(file);
    return !version.IsEmpty() && version[0] == u'1';
}

void CMVMainDlg::ImportEarlierInstallation()
{
    CMVGetJsonData data;
    CString flag;
    const BOOL takenOver = data.AccessKeyValue(0, kOldDataFlag, u"", u"", flag) && flag == u"Y";
    if (takenOver || !IsStoreNearlyEmpty()) {
        CheckPictureLayout();
        return;
    }
    TakeOverEarlierStore();
}

void CMVMainDlg::TakeOverEarlierStore()
{
    HKEY ownKey = nullptr;
    HKEY oldKey = nullptr;
    const bool ownOpen = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey(oxa::build::kInstallerId), 0,
                                         KEY_ALL_ACCESS, &ownKey)
                         == ERROR_SUCCESS;
    const bool oldOpen = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey(oxa::build::kOldEditionInstallerId), 0,
                                         KEY_ALL_ACCESS, &oldKey)
                         == ERROR_SUCCESS;
    auto closeKeys = [&] {
        if (ownOpen)
            ::RegCloseKey(ownKey);
        if (oldOpen)
            ::RegCloseKey(oldKey);
    };
    if (ownOpen && !oldOpen) {
        closeKeys();
        return;
    }
    CString earlierFolder;
    CString oldFolder;
    if (ownOpen)
        ReadAppPath(ownKey, earlierFolder);
    if (oldOpen && ReadAppPath(oldKey, oldFolder) && oldFolder.IsEmpty()) {
        ShowMessageBox(u"信息提示", u"旧门市版本的文件路径为空！", 96, 0, nullptr);
        closeKeys();
        ::ExitProcess(0);
        return;
    }
    closeKeys();

    if (earlierFolder == GetProgramFolder())
        return;
    // Neither entry names a folder: "data.qor" alone would name a file of the
    // current folder, whatever that is.
    if (earlierFolder.IsEmpty() && oldFolder.IsEmpty())
        return;
    const CString source = earlierFolder.IsEmpty() ? oldFolder + u"data.qor" : earlierFolder + u"tlxd\\data.db";
    if (!::PathFileExistsW(source))
        return;

    if (earlierFolder.IsEmpty()) {
        UpgradeOlderEdition(oldFolder);
        return;
    }
    CopyEarlierStore(source);
    return;
}

void CMVMainDlg::UpgradeOlderEdition(const CString& strOldFolder)
{
    CBackUpBeforExit upgrade(this);
    upgrade.m_nMode = CBackUpBeforExit::kUpgrade;
    upgrade.m_strOldDataFolder = strOldFolder;
    // A failed conversion has ended the program; where that end was merely recorded
    // the window may have gone some other way, so only the run's own word counts.
    if (upgrade.DoModal() == IDABORT || !upgrade.m_bUpgraded)
        return;
    RecordInstallPath(TRUE);
    RestartProgram(TRUE);
}

void CMVMainDlg::CopyEarlierStore(const CString& strSource)
{
    // The service lets go of the store first, so that the copy replaces a closed
    // file; its own store is touched only by the final rename.
    CMVGetJsonData().LogoutOrQuit();
    CString reason;
    BOOL copied = FALSE;
    if (!WaitForServiceGone())
        reason = u"本机数据服务未能停止";
    else
        copied = CopyStoreOver(strSource, g_strWorkPath + u"\\tlxd\\data.db", reason);
    if (copied) {
        CSuperLog::WriteLog(u"took over the store of " + strSource, enLogInfo);
        RestartProgram(TRUE);
        ::ExitProcess(0);
        return;
    }
    CString text;
    text.Format(u"接管旧安装的数据失败：%s", reason.GetString());
    CSuperLog::WriteLog(text, enLogError);
    ShowMessageBox(u"系统提示", text, 48, 0, nullptr);
    // Our store is as it was: the service comes back and the start goes on.
    CString error;
    if (!g_Marlow.StartAtLaunch() || !g_Marlow.ReLogin(error))
        CSuperLog::WriteLog(u"the data service did not come back after the take-over: " + error, enLogError);
}

void CMVMainDlg::CheckPictureLayout()
{
    CString flag;
    if (!CMVGetJsonData().AccessKeyValue(0, kPictureFlag, u"", u"", flag) || flag == u"Y")
        return;
    // The upgrade run over the store the service keeps: finding it of the current
    // layout, it converts only the pictures of the older one, each product whole
    // and the mark last, so a run cut off is taken up by the next start.
    CBackUpBeforExit upgrade(this);
    upgrade.m_nMode = CBackUpBeforExit::kUpgrade;
    upgrade.m_strOldDataFolder = g_strWorkPath + u"\\tlxd\\";
    upgrade.m_strDbFileName = u"data.db";
    if (upgrade.DoModal() == IDABORT || !upgrade.m_bUpgraded)
        return;
    // Restarted only once the mark is set: a conversion that stopped leaves the start
    // going on, not restarting it again and again.
    if (!CMVGetJsonData().AccessKeyValue(0, kPictureFlag, u"", u"", flag) || flag != u"Y")
        return;
    RestartProgram(TRUE);
    ::ExitProcess(0);
}
