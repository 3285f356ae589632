// The shop's and the operators' online accounts, the app version, the SMS
// signature and templates and the cloud-disk account.
//
// Account values are stored as passed in (the older files keep them so) and
// always bound; no statement or log line carries them.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>

#include <platform/CppSQLite3.h>

namespace {

// A single column of the first SystemInfo row; empty without one.
CString FirstInfoText(CppSQLite3DB& db, const char16_t* column)
{
    // Nothing is caught here, so a failed query reaches the caller, and GetSuxiaAccount turns it
    // into an empty text.
    CppSQLite3Query info = db.execQuery(u"select * from SystemInfo limit 1 ");
    return info.eof() ? CString() : CString(info.getStringField(column));
}

} // namespace

// Inserts or updates the account bound to one local user, with LocUserName as the key. LocUserID
// and CreateDate are written only by the insert, so a later save leaves both as they were.
// GetOnlineLocUser and isRegisterBondLocal look the row up by that LocUserID.
int CSysBLL::SaveOnlineUser(CppSQLite3DB& db, CString userName, CString password, CString mail, CString userNumber,
                            CString locUserId, CString locUserName, CString& error)
{
    // The caller receives the message alone; the log line names the operation.
    auto logText = [&](const CppSQLite3Exception& e) {
        // Filling error is a side effect of building the log text, so error keeps the caller's
        // value unless LoggedCall asks for that text.
        error = e.errorMessage();
        return u"SaveOnlineUser Err:" + error;
    };
    return LoggedCall(logText, -1, [&] {
        // Read once, so that a new row gets the same text in CreateDate and LastUpdateDate.
        const CString now = GetTimeNowLong();
        if (mvbll::BoundScalar(db, 0,
                               u"SELECT COUNT(1) FROM OnlineUser WHERE IsDisable = 0 AND UserName <> '' "
                               u"AND LocUserName = ?",
                               locUserName)
            == 0)
            return mvbll::BoundDML(db,
                                   u"INSERT INTO OnlineUser(UserName, Password, Email, UserNumber, LocUserID, "
                                   u"LocUserName, CreateDate, LastUpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                   userName, password, mail, userNumber, locUserId, locUserName, now, now);
        // The values are bound by position, so their order follows the SET list and not the
        // parameter list: userName comes fifth, just before the key.
        return mvbll::BoundDML(db,
                               u"UPDATE OnlineUser SET Password = ?, Email = ?, UserNumber = ?, LastUpdateDate = ?, "
                               u"UserName = ? WHERE LocUserName = ?",
                               password, mail, userNumber, now, userName, locUserName);
    });
}

// Keeps the shop's own account in OnlineUser1, which has no local user column. With no enabled row
// it inserts one; otherwise the update, which has no WHERE, writes the new values to the whole
// table. Returns -1 with the database message in error when a statement throws.
int CSysBLL::SaveOnlineUser2(CppSQLite3DB& db, CString userName, CString password, CString mail, CString userNumber,
                             CString& error)
{
    // Held over both the count and the write, so that another holder of m_lock cannot insert a row
    // between them.
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    try {
        const CString now = GetTimeNowLong();
        if (db.execScalar(u"select count(1) from OnlineUser1 where IsDisable=0") == 0)
            return mvbll::BoundDML(db,
                                   u"INSERT INTO OnlineUser1(UserName, Password, Email, UserNumber, CreateDate, "
                                   u"LastUpdateDate) VALUES (?, ?, ?, ?, ?, ?)",
                                   userName, password, mail, userNumber, now, now);
        return mvbll::BoundDML(db,
                               u"UPDATE OnlineUser1 SET Password = ?, Email = ?, UserNumber = ?, LastUpdateDate = ?, "
                               u"UserName = ?",
                               password, mail, userNumber, now, userName);
    } catch (const CppSQLite3Exception& e) {
        error = e.errorMessage();
        return -1;
    }
}

// Uses the same condition as isRegister, so a row comes back just when isRegister finds one. Test
// eof() before reading fields. A failed query throws to the caller.
CppSQLite3Query CSysBLL::GetOnlineUser(CppSQLite3DB& db)
{
    return db.execQuery(u"select * from OnlineUser1 where IsDisable=0 AND UserName <> '' limit 1 ");
}

// The counterpart of GetOnlineUser for one local user: disabled rows and rows with a blank
// UserName are left out. It has no limit, so several rows can come back.
CppSQLite3Query CSysBLL::GetOnlineLocUser(CppSQLite3DB& db, CString locUserId)
{
    return mvbll::BoundQuery(db, u"SELECT * FROM OnlineUser WHERE IsDisable = 0 AND UserName <> '' AND LocUserID = ?",
                             locUserId);
}

// Returns 1 as soon as one enabled row has a name, and 0 for none. The count itself is not passed
// on: three matching rows still give 1.
int CSysBLL::isRegister(CppSQLite3DB& db)
{
    return LoggedCall(u"isRegister", 0, [&] {
        return db.execScalar(u"select count(1) from OnlineUser1 where IsDisable=0 AND UserName <> ''") > 0 ? 1 : 0;
    });
}

// Answers 1 or 0 for the rows that GetOnlineLocUser would return for the same locUserId.
int CSysBLL::isRegisterBondLocal(CppSQLite3DB& db, CString locUserId)
{
    return LoggedCall(u"isRegisterBondLocal", 0, [&] {
        return mvbll::BoundScalar(db, 0,
                                  u"SELECT COUNT(1) FROM OnlineUser WHERE IsDisable = 0 AND UserName <> '' "
                                  u"AND LocUserID = ?",
                                  locUserId)
                       > 0
                   ? 1
                   : 0;
    });
}

// The default stands only for an empty SystemInfo table. An empty Version in an existing row is
// returned as it is.
CString CSysBLL::GetAppVersion(CppSQLite3DB& db)
{
    CppSQLite3Query info = db.execQuery(u"select * from SystemInfo limit 1 ");
    return info.eof() ? CString(u"1.0.0.1") : CString(info.getStringField(u"Version"));
}

// Only updates: with no SystemInfo row nothing is stored, and GetAppVersion goes on answering
// 1.0.0.1.
int CSysBLL::SaveNewAppVersion(CppSQLite3DB& db, CString version)
{
    return mvbll::BoundDML(db, u"UPDATE SystemInfo SET Version = ?", version);
}

// Field4 holds the signature that GetSMSSign reads back. A failure is swallowed and the method
// returns nothing, so a caller who must know has to read the value again.
void CSysBLL::SaveSMSSign(CppSQLite3DB& db, CString sign)
{
    try {
        GetSafeString(sign);
        mvbll::BoundDML(db, u"UPDATE SystemInfo SET Field4 = ?", sign);
    } catch (...) {
    }
}

// Falls back to CompanyName when Field4 is empty, so saving an empty signature brings the company
// name back. The result is empty if there is no row, if both columns are empty or if the first
// query throws.
CString CSysBLL::GetSMSSign(CppSQLite3DB& db)
{
    CString sign;
    try {
        CppSQLite3Query info = db.execQuery(u"select * from SystemInfo limit 1 ");
        if (!info.eof()) {
            sign = info.getStringField(u"Field4");
            if (sign.IsEmpty())
                sign = info.getStringField(u"CompanyName");
        }
    } catch (...) {
    }
    return sign;
}

// An empty result can mean no SystemInfo row, an empty Field5 or a failed read; the caller cannot
// tell them apart.
CString CSysBLL::GetSuxiaAccount(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    try {
        return FirstInfoText(db, u"Field5");
    } catch (...) {
        return CString();
    }
}

// Takes the same lock as GetSuxiaAccount, so a read and a save of Field5 through this object do
// not overlap. The column is shared by all rows of SystemInfo, as the update has no WHERE.
void CSysBLL::SaveSuxiaAccount(CppSQLite3DB& db, CString account)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    try {
        GetSafeString(account);
        mvbll::BoundDML(db, u"UPDATE SystemInfo SET Field5 = ?", account);
    } catch (...) {
    }
}

CppSQLite3Query CSysBLL::GetSMSTempletInfo(CppSQLite3DB& db, int)
{
    return GuardedCall([](const CppSQLite3Exception&) { return CString(u"GetSMSTempletInfo(): 异常. "); },
                       CppSQLite3Query(), [&] { return db.execQuery(u"select * from SMSTemplet Order By tittle "); });
}
