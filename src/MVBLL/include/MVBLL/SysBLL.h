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



    // ---- Operation log, numbering, data clearing, resend flags and the change journal (numbering.cmake) ----
    // The change journal: one row per changed record of a followed table ("A", "U" or "D"),
    // merged with the record's earlier row; nothing when "IsUseDataSync" is off. Locked form.
    int AddOperateData(CppSQLite3DB& db, CString table, CString keyColumn, CString keyValue, CString change);



private:
    void FirstLetter(int positionCode, std::string& letter);
    char FirstLetter(CString character, int direction);
};
