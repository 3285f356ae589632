// The owner's daily business report by SMS: once a day the text about the day
// before is built and kept under the store option "mix.StoreMgrInfo", and sent
// through the charged SMS service between 08:00 and 20:59. Also the loader of
// the store reminders of the older database (CommonFunReminders.cpp), which
// nothing calls.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <functional>
#include <map>

class CMainHost;
class CppSQLite3DB;
// Only the clock's type: the window's header (and its many includers) need not parse Qt's.
class QDateTime;

namespace sms {

// What the report needs of the main window.
class ReportSource {
  public:
    virtual ~ReportSource() = default;
    // The owner's mobile (operator 1's contact).
    virtual CString OwnerContact() = 0;
    // The charged SMS of the kind and text to the owner; the reply trimmed ("0" sent).
    virtual CString RunReminder(CString strKind, CString strContent) = 0;
    // Products in stock warning; negative when the query failed.
    virtual int StockWarnings() = 0;
    // The store's requests.
    virtual CMainHost& Host() = 0;
};

// The text as sent: over kPartChars characters become the first 62 and "...".
CString ShortenedReportText(const CString& strText);

} // namespace sms

// One store reminder of the older database, by its name.
struct RemindItem {
    CString strName;
    int nDoneType = 0;         // 0 due, 1 a SELECT, 2 the last store test, 3 a SELECT over a setting
    CString strDetail;         // the SELECT (1), or section|key|SELECT (3)
    int nCount = 0;            // 1 means due
    CString strResultDateType; // empty, or type|n
    CString strResultDate;     // seconds since 1970, or empty
};

class CCommonFun {
  public:
    // The clock answers the local date and time; tests set their own.
    using Clock = std::function<QDateTime()>;

    explicit CCommonFun(sms::ReportSource* pSource = nullptr, Clock clock = {});
    virtual ~CCommonFun();

    void SetSource(sms::ReportSource* pSource) { m_pSource = pSource; }
    void SetClock(Clock clock);

    // The maker's system SMS ([OnlineServices] SmsService, "/tlx/sms/sendSysSMS"):
    // TRUE when it answered returnCode "0" (out text "OK"); else FALSE with the raw reply.
    BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut);
    // Answers TRUE and does nothing else (where a notice of an empty balance once was).
    BOOL AlwaysTrue(CString& strError);
    // One run of the daily report: TRUE when this call sent it; FALSE with the
    // reason (strError unchanged when today's report was already sent).
    BOOL SendDailyReportSms(CString& strError);
    // The report text for the day before strDate ("%d-%02d-%02d"); empty when a
    // figure's query failed or the text could not be made.
    CString BuildDailyReportText(CString strDate);
    // TRUE when the stored record is of strDate (text and sent copied out); else,
    // with a text, stores a new record of strDate unsent and sets nSent to 0.
    BOOL ReadReportRecord(CString strDate, CString& strText, int& nSent);
    // Rewrites the stored record of strDate with its text and the sent flag;
    // FALSE when the record is of another day or the write failed.
    BOOL MarkReportSent(CString strDate, BOOL bSent);

    // ---- the store reminders of the older database (CommonFunReminders.cpp) ----
    // The caller's open connection of an older-layout store; never opened here.
    void SetDatabase(CppSQLite3DB* pDb) { m_pDb = pDb; }
    // LoadRemindItem, then SaveRemindItem.
    void RefreshRemindItems();
    // Whether each pending reminder is due and when it is next done: 1, or 0
    // after a failure (the items made before it stay).
    int LoadRemindItem();
    // The loaded items' results into StoreRemindResult.
    void SaveRemindItem();
    // The days of the month (Gregorian February), 0 for a month outside 1-12.
    static int DaysInMonth(int nYear, int nMonth);
    // Answers 0 and does nothing else.
    int RemindItemsIdle();
    const std::map<CString, RemindItem*>& RemindItems() const { return m_mapRemindItems; }

  private:
    QDateTime Now() const;
    // The count of a stored SELECT: its first column of its first row, 0 without
    // a row; a text that is not one read-only SELECT runs not at all.
    int StoredSelectCount(const CString& strSql, const CString& strKeyName, const CString& strKeyValue);
    int LastStoreTestCount();
    void WorkOutResultDate(RemindItem& item);
    void ClearRemindItems();
    // kv.r of the record: FALSE when the read failed.
    BOOL ReadRecordValue(CString& strValue);
    BOOL WriteRecord(const CString& strDate, const CString& strText, const char16_t* sent);

    sms::ReportSource* m_pSource = nullptr;
    // The last ReadReportRecord meant to store a record and could not.
    bool m_bStoreFailed = false;
    Clock m_clock;
    CppSQLite3DB* m_pDb = nullptr;
    std::map<CString, RemindItem*> m_mapRemindItems; // owned
};
