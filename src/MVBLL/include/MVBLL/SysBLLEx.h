// The second system helper class of the business-logic library.
#pragma once

#include <platform/CString.h>

class CTime;
class COleDateTime;
class CppSQLite3DB;
class CppSQLite3Query;

class CSysBLLEx {
public:
    CSysBLLEx() = default;
    virtual ~CSysBLLEx() = default;
    CSysBLLEx(const CSysBLLEx&) = default;
    CSysBLLEx& operator=(const CSysBLLEx&) = default;

    // Dates and times, as CSysBLL has them
    CString CTime2CString(CTime time);
    CString COleDateTime2CString(COleDateTime time);
    CTime CString2CTime(CString text);
    COleDateTime CString2COleDateTime(CString text);

    // ---- Store-manager summary and store reminders (storesummary.cmake) ----
    // As CSysBLL's, with the day's sales and purchase bills counted too.
    CString GetStoreMgrInfo(CppSQLite3DB& db, CString day);
    int AddStoreMgrInfo(CppSQLite3DB& db, CString day, CString& summary, int& sendStatus);
    void UpdateSendStatus(CppSQLite3DB& db, CString day, int sendStatus);
    // As CSysBLL::GetSysSetting, under the lock; not caught.
    CString GetSysSetting(CppSQLite3DB& db, CString name);
    // Results not yet shown, with their kind's handling; the argument is not used.
    CppSQLite3Query GetStoreRemind(CppSQLite3DB& db, CString unused);
    // Sets a column of StoreRemindResult on the reminder's rows, or on every row
    // when allRows is non-zero. 1, or 0 on a failure or a column the table lacks.
    int UpdateStoreRemindIntField(CppSQLite3DB& db, CString column, CString remindName, int value, int allRows);
    int UpdateStoreRemindCStringField(CppSQLite3DB& db, CString column, CString remindName, CString value,
                                      int allRows);
    // The results due as pop-ups; the argument is not used.
    CppSQLite3Query GetPopMsgList(CppSQLite3DB& db, CString unused);
};
