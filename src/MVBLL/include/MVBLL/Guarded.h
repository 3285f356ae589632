// The guarded form of a database operation of the library, written once:
//
//     return GuardedCall(u"GetNoteInfo", CppSQLite3Query(), [&] { return db.execQuery(sql); });
//
// The process-wide lock is held for the whole run (nested operations on the
// same thread re-enter it); a CppSQLite3Exception becomes one log line at
// level 1, the same text in *errorOut when given, and the failure value.
#pragma once

#include <MVBLL/SysBLL.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <type_traits>
#include <utility>

// What happens to an exception that is not the wrapper's.
enum class GuardOthers {
    PassThrough,  // reaches the caller, after the lock is released
    Absorb,       // the failure value, with no log line
};

// operation: the operation's name, giving the text "<name> Err:<message>", or a
// callable that makes the whole text from the exception, for operations whose
// log text differs.
//
// LoggedCall is the same report without the lock, for the operations that log
// their failure but leave serialising to their caller.
template <typename Operation, typename Body>
std::invoke_result_t<Body&> LoggedCall(const Operation& operation, std::invoke_result_t<Body&> failure, Body&& body,
                                       CString* errorOut = nullptr, GuardOthers others = GuardOthers::PassThrough)
{
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        CString text;
        if constexpr (std::is_invocable_v<const Operation&, const CppSQLite3Exception&>)
            text = operation(e);
        else
            text = CString(operation) + u" Err:" + e.errorMessage();
        CSuperLog::WriteLog(text, enLogError, true);
        if (errorOut)
            *errorOut = text;
        return failure;
    } catch (...) {
        if (others == GuardOthers::PassThrough)
            throw;
        return failure;
    }
}

template <typename Operation, typename Body>
std::invoke_result_t<Body&> GuardedCall(const Operation& operation, std::invoke_result_t<Body&> failure, Body&& body,
                                        CString* errorOut = nullptr, GuardOthers others = GuardOthers::PassThrough)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return LoggedCall(operation, std::move(failure), std::forward<Body>(body), errorOut, others);
}

// The same guard without a log line, for the operations whose callers report the
// failure: the wrapper's message goes into err; any other exception gives the
// failure value alone.
template <typename Body>
std::invoke_result_t<Body&> QuietCall(std::invoke_result_t<Body&> failure, CString& err, Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        err = e.errorMessage();
        return failure;
    } catch (...) {
        return failure;
    }
}
