// Steps shared by the journal's writers (AccountBLL*.cpp).
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/Guarded.h>

#include <MVBLL/BaseBLLGuard.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <cstddef>
#include <utility>

namespace mvbll::journal {

// The library's shared step, under the name this room's files use.
using mvbll::AmountText;

inline constexpr const char16_t* kIncome = u"收入";
inline constexpr const char16_t* kExpense = u"支出";

// An entry's number as the change journal keeps it.
inline CString EntryNumberText(long long accountId)
{
    CString text;
    text.Format(u"%d", static_cast<int>(accountId));
    return text;
}

// The number at the start of a stored or passed text, 0 when there is none.
inline double NumberOf(const CString& text) { return _wtof(text); }

// A statement logged at level 1 before it runs; the rows changed.
template <typename... Args>
int LoggedDML(CppSQLite3DB& db, const char16_t* sql, const Args&... args)
{
    CSuperLog::WriteLog(StatementText(sql, args...), enLogError, true);
    return BoundDML(db, sql, args...);
}

// The guarded form of the journal is BaseGuarded (the wrapper's text into err and
// the log); this one is the same without the log line, for the day entries,
// whose bill writers log their own failure.
template <typename Body>
std::invoke_result_t<Body&> GuardedQuiet(std::invoke_result_t<Body&> failure, CString& err, Body&& body)
{
    return QuietCall(std::move(failure), err, std::forward<Body>(body));
}

// A failure message of a nested step, logged where the journal's rules say so.
inline void LogText(const CString& text)
{
    if (!text.IsEmpty())
        CSuperLog::WriteLog(text, enLogError, true);
}

} // namespace mvbll::journal
