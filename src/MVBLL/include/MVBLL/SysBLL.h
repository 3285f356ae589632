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

    // Operation log (OperateInfo): uses per function and month (YYYY/MM) or day (YYYY/MM/DD).
    // AddOperateInfo answers -1 after a database error; the rest leave the exception to the caller.
    int AddOperateInfo(CppSQLite3DB& db, CString funNo, bool unused);
    int AddOperateInfoByTime(CppSQLite3DB& db, CString funNo, CString period, bool skip);
    void GetOperateInfoDateList(CppSQLite3DB& db, CStringArray& periods);
    int ClearOperateInfo(CppSQLite3DB& db, CString period);
    CppSQLite3Query QueryOperateInfo(CppSQLite3DB& db, CString period);

    // Bill numbers: prefix, month (YYYYMM) and the number in the month, "%04d". GetBillCode
    // only proposes (the empty text after a database error); UpDateBillCode counts up.
    CString GetBillCode(CppSQLite3DB& db, CString billKind, CString billDate);
    int UpDateBillCode(CppSQLite3DB& db, CString billKind, CString billDate);
    // The code with its trailing run of digits stepped by one (zero-padded, widened
    // past a run of nines); empty without trailing digits.
    CString GetNewCode(CString code);

    // Whole-file clearing, carry-forward and resend flags, each one unit (guarded form).
    int ClearData(CppSQLite3DB& db, CString& error);
    int ClearSendFlag(CppSQLite3DB& db);
    int RecData(CppSQLite3DB& db, CString& error);

    // The imported product library of an industry and the net-product flag (unguarded).
    int DeleteImportData(CppSQLite3DB& db, CString industry);
    int UpdateIsIncludeNetProd(CppSQLite3DB& db, int flag);
    int GetIsIncludeNetProd(CppSQLite3DB& db);



private:
    void FirstLetter(int positionCode, std::string& letter);
    char FirstLetter(CString character, int direction);
};
