// Steps shared by the member class's files.
#pragma once

#include <MVBLL/Guarded.h>
#include <MVBLL/Savepoint.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <type_traits>
#include <utility>

// The columns of the member lists.
#define MEMBER_LIST_COLUMNS                                                                                            \
    u"ID, MemberCode, Contact, Tel, Sex, Mobile, Fax, QQ, Email, VipLevel, LevelName, LastUpdateDate, MemberName, "    \
    u"Birthday"

namespace mvbll {

// A failure of the member class is one fixed line: "<method>(): 异常. ".
inline auto MemberFailureText(const char16_t* method)
{
    return [method](const CppSQLite3Exception&) { return CString(method) + u"(): 异常. "; };
}

// Under the lock.
template <typename Body>
std::invoke_result_t<Body&> MemberGuarded(const char16_t* method, std::invoke_result_t<Body&> failure, Body&& body)
{
    return GuardedCall(MemberFailureText(method), std::move(failure), std::forward<Body>(body));
}

// A unit keeps its statements when its writer answers 0; any other answer rolls it back.
inline int KeptWhenDone(CSavepoint& unit, int result)
{
    if (result == 0)
        unit.Commit();
    return result;
}

} // namespace mvbll
