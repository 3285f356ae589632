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
