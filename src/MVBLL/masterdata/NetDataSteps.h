// Steps shared by the members of CNetDataBLL (Net*.cpp).
#pragma once

#include <MVBLL/BillLineRows.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace mvbll::netdata {

inline constexpr const char16_t* kWaiting = u"WAIT_SELLER_SEND_GOODS";

// Where a database error's text goes.
enum Report { kLog = 1, kMessage = 2, kBoth = 3 };

// Under the lock: a database error makes the text of the failure (its maker is
// given the exception), which goes to the log and/or the message, and the
// failure value is answered. Any other exception reaches the caller.
template <typename MakeText, typename Body>
std::invoke_result_t<Body&> NetCall(int report, CString* message, MakeText&& makeText,
                                    std::invoke_result_t<Body&> failure, Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        const CString text = makeText(e);
        if (report & kLog)
            CSuperLog::WriteLog(text, enLogError, true);
        if ((report & kMessage) && message != nullptr)
            *message = text;
        return failure;
    }
}

// The makers of a failure's text for NetCall: the pattern filled with the
// error, or with the error and then the statement that failed.
inline auto ErrorText(const char16_t* pattern)
{
    return [pattern](const CppSQLite3Exception& e) {
        CString text;
        text.Format(pattern, e.errorMessage());
        return text;
    };
}
inline auto ErrorAndStatementText(const char16_t* pattern, const Statements& st)
{
    return [pattern, &st](const CppSQLite3Exception& e) {
        CString text;
        text.Format(pattern, e.errorMessage(), st.Last().GetString());
        return text;
    };
}

// A text of a record, empty past its end: a short record is stored with empty texts.
inline CString At(const CStringArray& record, int index)
{
    return index < record.GetSize() ? record.GetAt(index) : CString();
}
inline CString At(const std::vector<CString>& row, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < row.size() ? row[index] : CString();
}

// The rows a writer takes: the count given, no more than there are.
inline std::size_t RowsToTake(const BillLineRows& rows, int count)
{
    return count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), rows.size());
}

// Runs one INSERT with every text of the record bound, in the column order given.
void InsertTexts(Statements& st, const CString& table, const std::vector<CString>& columns,
                 const std::vector<CString>& values);

// The order ids of a list of quoted ids ("'1','2'"), quotes and blanks dropped.
std::vector<CString> SplitIdList(const CString& list);

// The markers of a converted row (local_status "1"), read before a writer
// replaces it so that the new row keeps them.
struct Markers {
    bool bConverted = false;
    CString strBillCode;
    CString strDate;
};
Markers ReadMarkers(Statements& st, const char16_t* table, const char16_t* keyColumn, const CString& key);
// Marks the rows of the key converted again; nothing for a row that was not.
void KeepMarkers(Statements& st, const char16_t* table, const char16_t* keyColumn, const CString& key,
                 const Markers& markers);

// A statement whose number of values is known only at its run: every value bound in order.
CppSQLite3Query QueryTexts(Statements& st, const CString& sql, const std::vector<CString>& values);
long long ScalarTexts(Statements& st, const CString& sql, const std::vector<CString>& values);

} // namespace mvbll::netdata
