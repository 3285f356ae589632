// COpearteData: the identity, the version question, the upload address and the full upload.
#include "cloud/OpearteData.h"

#include "client/LocalService.h"
#include "cloud/PhoneSyncRules.h"
#include "framework/FolderExists.h"
#include "host/MainHost.h"
#include "host/PortalSettings.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/Time.h>

#include <ctime>
#include <vector>

namespace phonesync {

namespace {

// Built on each call, so it follows the current value of g_strWorkPath.
CString SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

} // namespace

CString ReadLastSyncTime()
{
    // A missing file or key gives the empty default, meaning no upload is recorded yet. The text
    // NowText writes has 19 characters, well within the buffer.
    char16_t buffer[256] = {};
    GetPrivateProfileString(u"MOBDATASYNC", u"LASTTIME", u"", buffer, 256, SettingsFile());
    return CString(buffer);
}

void WriteLastSyncTime(const CString& strTime)
{
    WritePrivateProfileString(u"MOBDATASYNC", u"LASTTIME", strTime, SettingsFile());
}

CString NowText()
{
    return CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
}

} // namespace phonesync

using namespace phonesync;

COpearteData::COpearteData(CString strUserType) : m_strUserType(std::move(strUserType))
{
    LoadIdentity();
}

COpearteData::~COpearteData() = default;

void COpearteData::LoadIdentity()
{
    // Without a main window the identity stays as it was: empty after construction, or the last
    // one loaded.
    if (g_pMainDlg == nullptr)
        return;
    m_strUserName = g_pMainDlg->m_strCloudAccount;
    m_strPassword = g_pMainDlg->m_strCloudPassword;
    m_strGuid = g_pMainDlg->m_strShopGuid;
}

// The part that reads the main window is kept apart from the request, so a worker can call
// FetchDbVersion alone once the identity is loaded.
CString COpearteData::CheckDbVersion()
{
    LoadIdentity();
    return FetchDbVersion();
}

CString COpearteData::FetchDbVersion()
{
    const CString strBase = host::PhoneSyncAddress();
    if (strBase.IsEmpty())
        return u"Error"; // no service configured: nothing is asked
    return CVantorWTS().HttpPostAndRespone(VersionCheckUrl(strBase, m_strUserName, m_strBaseVersion, m_strUserType),
                                           0);
}

// Puts the members' current values into the address, so the versions must be set before the call.
// An empty result means that no service is configured, which both senders treat as a failed
// upload.
CString COpearteData::BuildUploadUrl(CString strIsDb)
{
    const CString strBase = host::PhoneSyncAddress();
    if (strBase.IsEmpty())
        return CString();
    return UploadUrl(strBase, {m_strUserName, m_strBaseVersion, m_strCurVersion, m_strPassword, strIsDb, m_strGuid,
                               m_strUserType});
}

CString COpearteData::StorePath() const
{
    return g_strWorkPath + u"\\data.qor";
}

CString COpearteData::Folder() const
{
    return OperateFolder(g_strWorkPath);
}

bool COpearteData::EnsureFolder() const
{
    CString strFolder = Folder();
    // Folder() ends in a backslash so that file names can be appended. The check and the creation
    // use the path without it.
    strFolder.TrimRight(u'\\');
    return FolderExists(strFolder) || CreateDirectory(strFolder, nullptr) != FALSE;
}

// Works on the file in place and irreversibly, so it must be given the copy and not the store
// itself.
bool COpearteData::TrimCopy(const CString& strCopy) const
{
    try {
        CppSQLite3DB db;
        db.open(strCopy);
        // The names are collected before anything is dropped, because SQLite refuses to drop a
        // table while a SELECT on the same connection is still open.
        std::vector<CString> dropped;
        CppSQLite3Query names = db.execQuery(u"select name from sqlite_master where type='table' order by name;");
        for (; !names.eof(); names.nextRow()) {
            const CString strName = names.getStringField(0);
            if (!IsKeptTable(strName))
                dropped.push_back(strName);
        }
        // Closes that SELECT; without this the first DROP TABLE would fail as locked.
        names.finalize();
        for (CString strName : dropped) {
            // A quote inside a quoted SQL name is written twice, so a table called a"b becomes
            // "a""b".
            strName.Replace(u"\"", u"\"\"");
            db.execDML(u"DROP TABLE \"" + strName + u"\"");
        }
        // Dropped tables only leave free pages in the file, and VACUUM gives them back. If it
        // fails, the copy is larger but still complete, so the failure is logged and the upload
        // goes on.
        try {
            db.execDML(u"VACUUM");
        } catch (const CppSQLite3Exception&) {
            CSuperLog::WriteLog(u"VACUUM ERROR", enLogError, true);
        }
        // Closed before returning, so the upload reads a file no connection holds open.
        db.close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        CString strLine;
        strLine.Format(u"%s:%s", u"SendDBFile Error", e.errorMessage());
        CSuperLog::WriteLog(strLine, enLogError, true);
        return false;
    }
}

// Copies the store, trims the copy and uploads it. The store itself is only read, and any failed
// step returns FALSE with LASTTIME unchanged.
BOOL COpearteData::SendDBFile()
{
    const CString strWork = g_strWorkPath;
    CString strTime;
    try {
        // A full upload starts a new base version, the current time in seconds, with the current
        // version back at 0. Both must be set before BuildUploadUrl puts them into the address.
        m_strBaseVersion.Format(u"%d", static_cast<int>(static_cast<unsigned int>(std::time(nullptr))));
        m_strCurVersion = u"0";
        EnsureFolder();
        const CString strUrl = BuildUploadUrl(u"1");
        const CString strCopy = TrimmedCopyPath(strWork, CTime::GetCurrentTime().Format(u"%Y-%m-%d"));
        // Only a copy of this moment's store goes out: an older copy lying there is never sent.
        if (!CopyFileWhole(StorePath(), strCopy)) {
            CSuperLog::WriteLog(u"SendUpdateFiles Error:18", enLogError, true);
            return FALSE;
        }
        if (!TrimCopy(strCopy))
            return FALSE;
        CString strReply;
        // The empty address is tested first, so nothing is sent without a service. Only a result
        // of 1 counts as accepted.
        if (strUrl.IsEmpty() || CVantorWTS().HttpUpLoadFile(strUrl, strCopy, strReply, CString()) != 1) {
            CString strLine;
            // The address carries the account's password, so it goes through UrlForLog before it
            // reaches the log.
            strLine.Format(u"SendUpdateFiles Error:Url:%s,Res:%s", UrlForLog(strUrl).GetString(),
                           strReply.GetString());
            CSuperLog::WriteLog(strLine, enLogError, true);
            return FALSE;
        }
        strTime = NowText();
        WriteLastSyncTime(strTime);
        return TRUE;
    } catch (const std::exception&) {
        CString strLine;
        strLine.Format(u"SendUpdateFiles Error:%s", strTime.GetString());
        CSuperLog::WriteLog(strLine, enLogError, true);
        return FALSE;
    }
}
