// Steps shared by the journal's reports and their print fills (AccountReports*.cpp,
// AccountPrints*.cpp). Amounts are read as CAST(... AS REAL), so files whose
// number columns are TEXT sum the same.
#pragma once

#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Statements.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <utility>

namespace mvbll::accounts {

// A journal row that moves money either way.
inline constexpr const char16_t* kMoves =
    u"(CAST(IFNULL(InAmount, 0) AS REAL) <> 0 OR CAST(IFNULL(OutAmount, 0) AS REAL) <> 0)";

// The statement's rows counted by the database, then the statement run. The count
// is left alone when counting fails.
template <typename... Args>
CppSQLite3Query CountedRows(Statements& st, int& count, const CString& sql, const Args&... args)
{
    const CString counting = u"SELECT COUNT(*) FROM (" + sql + u")";
    count = static_cast<int>(st.Scalar(0, counting, args...));
    return st.Query(sql, args...);
}

// A report query under the lock: the database's text into err and the log, an empty
// query on failure.
template <typename Body>
CppSQLite3Query ReportRows(CString& err, Body&& body)
{
    return BaseGuarded(CppSQLite3Query(), err, std::forward<Body>(body));
}

// A chart label: the name cut to 6 characters and "..." when longer, in brackets.
inline CString ChartLabel(const CString& name)
{
    constexpr int kShown = 6;
    const CString shown = name.GetLength() > kShown ? name.Left(kShown) + u"..." : name;
    return u"[" + shown + u"]";
}

} // namespace mvbll::accounts
