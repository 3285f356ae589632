// System helpers of the business-logic library: the database lock, pass-through
// SQL, dates, text helpers, money words and pinyin initials.
#pragma once

#include <MVBLL/LockMgr.h>
#include <platform/CString.h>

#include <string>

class CTime;
class COleDateTime;
class CStringArray;
class CppSQLite3DB;
class CppSQLite3Query;

class CSysBLL {
public:
    CSysBLL() = default;
    virtual ~CSysBLL() = default;
    CSysBLL(const CSysBLL&) = default;
    CSysBLL& operator=(const CSysBLL&) = default;

    // The one database lock of the process.
    static CCSWrapper m_lock;

    // Pass-through SQL
    int ExecDML(CppSQLite3DB& db, CString sql, CString& error);
    int ExecSQL(CppSQLite3DB& db, CString sql);
    CppSQLite3Query ExecSQLForQuery(CppSQLite3DB& db, CString sql);

    // Dates and times
    CString CTime2CString(CTime time);
    CString COleDateTime2CString(COleDateTime time);
    CTime CString2CTime(CString text);
    COleDateTime CString2COleDateTime(CString text);
    CTime CString2LongCTime(CString text);
    CString LongCTime2CString(CTime time);
    CString GetTimeNowLong();
    CString GetTimeNowShort();
    int GetMonthDays(CTime time);
    CString GetSysStartDate();

    // Text helpers and money words
    static void GetSafeString(CString& text);
    int splitString(CString text, char separator, CStringArray& parts);
    void GetCurrentDirectoryW(CString& folder);
    CString Double2RMB(double amount);

    // Pinyin initials
    int GetFirstPY(CString& text, CString& code);
    int GetFirstPY(std::u16string text, std::u16string& code);
    int GetFirstPY(std::string text, std::string& code);
    CString GetFirstLetter(CString text);

    // ---- Memos and partner tips (memos.cmake) ----
    // Memos of ActiveNotes (the record: <MVBLL/AcctiveNoteInfo.h>). Guarded form.
    CppSQLite3Query GetActiveNoteByID(CppSQLite3DB& db, int id);
    // Rows written; an id without a row inserts. -1 on a database error, its text in error.
    int SaveActiveNote(CppSQLite3DB& db, class CAcctiveNoteInfo note, CString& error);
    int DeleteActiveNote(CppSQLite3DB& db, int id);
    // Toggles IsCancel; -1 when there is no such memo.
    int UpdateIsCancelActiveNote(CppSQLite3DB& db, int id);
    int UpdateActiveNote(CppSQLite3DB& db, int id, CString date, CString note, int type, CString userName);
    // The user's memos of the date's day (month); count receives their number.
    CppSQLite3Query GetActiveNotesByDate(CppSQLite3DB& db, CString date, CString userName, long& count);
    CppSQLite3Query GetCurMonthActiveNotes(CppSQLite3DB& db, CString date, CString userName, long& count);
    // The memos due at the time, each "id~content~time"; answers their number.
    int GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time, CStringArray& due);
    // The user's unanswered memos up to the end of the time's day, advance not counted.
    CppSQLite3Query GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time);
    // Answering a reminder; a repeating memo gets its next occurrence. 0 when there is no such memo.
    int IgnoreActiveNoteByID(CppSQLite3DB& db, int id);
    int ReadActiveNoteByID(CppSQLite3DB& db, int id);
    int IgnoreAllActiveNote(CppSQLite3DB& db, CTime time, CString userName);
    int ReadAllActiveNote(CppSQLite3DB& db, CTime time, CString userName);
    // Memo types; the flag changes nothing.
    CppSQLite3Query GetNoteInfo(CppSQLite3DB& db, int flag = 0);
    int UpdateNote(CppSQLite3DB& db, CString typeName, int flag);
    // App centre switches on Func: rows changed, -1 when no app has the code.
    int UpdateAppApply(CppSQLite3DB& db, CString code, int value);
    int UpdateAppUse(CppSQLite3DB& db, CString code, int value);

    // Partner tips before a delete: 1 may go (message asks to confirm), 0 must stay,
    // 2 has business (customers and suppliers: may be disabled instead). Locked form.
    int GetTipsMsgByCompanies(CppSQLite3DB& db, int type, int id, CString& message);
    int GetTipsByCust(CppSQLite3DB& db, int id, CString& message);
    int GetTipsBySuply(CppSQLite3DB& db, int id, CString& message);
    int GetTipsByOther(CppSQLite3DB& db, int id, CString& message);



    // ---- Settings, store information, print setup, industries, function switches, online users (settings.cmake) ----



    // ---- Operators, privileges, resources, login and account safety, preferences, search history (users.cmake) ----
    // Operators of the older layout (table User). Unguarded; failures answer -1 or
    // the empty text without a log line, except where marked.
    int AddUser(CppSQLite3DB& db, CString userName, CString password, CString sex, CString tel, CString email);
    int UpdateUserByID(CppSQLite3DB& db, CString userName, int id);
    int DisableUserByID(CppSQLite3DB& db, int id, int flag);
    int DeleteUserByID(CppSQLite3DB& db, int id);
    CString GetUserNameByID(CppSQLite3DB& db, int id);
    int GetUserIDByName(CppSQLite3DB& db, CString userName);  // not caught
    int UpdateAdminUserTel(CppSQLite3DB& db, CString tel);    // locked, silent

    // Rights row by row (UserResource, keyed by the operator's id as text) and the tree (Resource).
    int HasPrivilege(CppSQLite3DB& db, CString userKey, CString resName, CString parentResName);
    int SetUserAllResc(CppSQLite3DB& db, CString userKey);
    int DelUserAllResc(CppSQLite3DB& db, CString userKey);
    // Only grants and revokes of single rights, as the rights screen writes them.
    int SetUserResc(CppSQLite3DB& db, CString statement);
    CppSQLite3Query GetUserPriv(CppSQLite3DB& db, CString userKey);                 // not caught
    CppSQLite3Query GetUserResc(CppSQLite3DB& db, CString userKey);                 // not caught
    CppSQLite3Query GetUserRescByPID(CppSQLite3DB& db, CString userKey, int parentId);  // not caught
    CString GetResCode(CppSQLite3DB& db, CString resName, int id);
    CString GetResCodeByID(CppSQLite3DB& db, int id);
    int GetRescTreeNum(CppSQLite3DB& db);

    // Sign-in, names and passwords, enabling and deleting by name.
    CppSQLite3Query GetLocalUsers(CppSQLite3DB& db, int all);
    void GetLocalUsers(CppSQLite3DB& db, CStringArray& entries);
    bool ValidateLogin(CppSQLite3DB& db, CString userName, CString password, int& userId, bool& isAdmin,
                       int rememberPassword);
    bool ValidateLogin2(CppSQLite3DB& db, CString userName, CString password);
    bool ChangeUsername(CppSQLite3DB& db, CString oldName, CString newName);
    bool ChangePassword(CppSQLite3DB& db, CString userName, CString password);
    bool IsPwdEmpty(CppSQLite3DB& db, CString userName);                  // not caught
    bool EnableUserItem(CppSQLite3DB& db, CString userName, bool enable);  // not caught
    bool IsEnableUserItem(CppSQLite3DB& db, CString userName);             // not caught
    bool DeleteUserItem(CppSQLite3DB& db, CString userName);               // not caught

    // Account safety: the shop's QQ number and mail address (SystemInfo) and the recall list. Guarded.
    CString GetSafeQQ(CppSQLite3DB& db);
    void UpdateSafeQQ(CppSQLite3DB& db, CString qq);
    CString GetSafeEmail(CppSQLite3DB& db);
    void UpdateSafeEmail(CppSQLite3DB& db, CString email);
    BOOL ValidateSafeEmail(CppSQLite3DB& db, CString text);
    CString GetUserPsw(CppSQLite3DB& db);

    // An operator's mood line and head picture (not caught), the search history (message box).
    CString GetUserEmotion(CppSQLite3DB& db, CString userName);
    void SaveUserEmotion(CppSQLite3DB& db, CString userName, CString emotion);
    CString GetHeadPic(CppSQLite3DB& db, CString userName);
    void SaveHeadPic(CppSQLite3DB& db, CString userName, CString picturePath);
    CppSQLite3Query GetTop10SearchHistory(CppSQLite3DB& db, CString text, int& count);
    int SaveSearchHistory(CppSQLite3DB& db, CString keyword);

    // The marked tree, the rights document and the right checks.
    CppSQLite3Query GetUserRescNew(CppSQLite3DB& db, CString userKey);  // not caught
    CString GetXmlFromDataBase(CppSQLite3DB& db, CString userKey);
    int InsertXmlToDataBase(CppSQLite3DB& db, CString document, CString userKey);
    // Id 0: the operator signed in ("CurLoginUserID"); operator 1 holds every right.
    int CheckUserResource(CppSQLite3DB& db, CString resCode, int userId);
    int UserIsUsed(CppSQLite3DB& db, CString userName);
    int IsHaveViewRes(CppSQLite3DB& db, int resId);



    // ---- Operation log, numbering, data clearing, resend flags and the change journal (numbering.cmake) ----
    // The change journal: one row per changed record of a followed table ("A", "U" or "D"),
    // merged with the record's earlier row; nothing when "IsUseDataSync" is off. Locked form.
    int AddOperateData(CppSQLite3DB& db, CString table, CString keyColumn, CString keyValue, CString change);



private:
    void FirstLetter(int positionCode, std::string& letter);
    char FirstLetter(CString character, int direction);
};
