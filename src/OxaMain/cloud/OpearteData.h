// The desktop side of the phone app's copy: asks the phone-sync service which
// upload it needs, then uploads either a trimmed copy of the older-layout store
// "data.qor" of the work path (a full upload) or change files written from its
// change log (an incremental upload). Every operation is synchronous and shows
// nothing; the page runs the network ones on its worker. No password reaches a log.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <string>

class CppSQLite3DB;

namespace phonesync {

// [MOBDATASYNC] LASTTIME of "\UserCfg\SysSetting.ini": the last successful upload.
CString ReadLastSyncTime();
void WriteLastSyncTime(const CString& strTime);
// Now as "%Y-%m-%d %H:%M:%S".
CString NowText();

} // namespace phonesync

class COpearteData {
  public:
    explicit COpearteData(CString strUserType);
    virtual ~COpearteData();
    COpearteData(const COpearteData&) = delete;
    COpearteData& operator=(const COpearteData&) = delete;

    // The main window's online account and the shop's guid; the base version stays.
    void LoadIdentity();
    // The identity again, then the service's answer: "1" upload the changes, "2"
    // a full upload, "0" a full upload once the owner agrees; anything else
    // ("Offline", "Error", empty) fails.
    CString CheckDbVersion();
    // The version question alone, with the identity loaded already (a worker's part).
    CString FetchDbVersion();
    // TRUE when the trimmed copy was uploaded.
    BOOL SendDBFile();
    // Writes this run's change file from the oldest change rows (at most 100) and
    // records it; the rows it took leave the change log. FALSE when no file was
    // written and recorded (no store file, a failed read or write).
    BOOL WriteUpdateFiles();
    // Uploads the waiting change files, each once, in the order they were written.
    // TRUE when every one was accepted (also when none waits); LASTTIME then.
    BOOL SendUpdateFiles();
    // The upload address for isDb "1" (the database copy) or "0" (a change file).
    CString BuildUploadUrl(CString strIsDb);

    void SetUserType(const CString& strUserType) { m_strUserType = strUserType; }
    const CString& BaseVersion() const { return m_strBaseVersion; }
    const CString& CurrentVersion() const { return m_strCurVersion; }
    const CString& UserName() const { return m_strUserName; }

  private:
    // The store file and the folder of the copies and change files.
    CString StorePath() const;
    CString Folder() const;
    bool EnsureFolder() const;
    // Drops every table the phone does not read, then compacts; FALSE (logged) on a wrapper failure.
    bool TrimCopy(const CString& strCopy) const;
    // The change file's text for the change rows read, and the ids it took.
    bool BuildChangeDocument(CppSQLite3DB& db, std::string& strDocument, CString& strTakenIds) const;

    CString m_strUserName;
    CString m_strPassword;
    CString m_strBaseVersion;
    CString m_strCurVersion;
    CString m_strGuid;
    CString m_strUserType;
};
