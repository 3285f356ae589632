// Steps shared by the address-book members of CCustomerBLL.
#pragma once

#include <MVBLL/Guarded.h>
#include <MVBLL/Statements.h>

#include <platform/CppSQLite3.h>

#include <utility>

namespace mvbll::contacts {

using mvbll::Statements;

// A group record: types 4 to 6 with an empty AccountType (groups carry no item kind).
inline constexpr const char16_t* kGroupRecord = u"ProjectType IN (4, 5, 6) AND COALESCE(AccountType, '') = ''";

// Under the lock: a database error logs "<member>:<statement>" (values included)
// and answers the failure value; so does any other failure, without a line.
template <typename Body>
std::invoke_result_t<Body&> ContactCall(const char16_t* member, std::invoke_result_t<Body&> failure,
                                        Statements& st, Body&& body)
{
    return GuardedCall(
        [&](const CppSQLite3Exception&) {
            CString text;
            text.Format(u"%s:%s", member, st.Last());
            return text;
        },
        std::move(failure), body, nullptr, GuardOthers::Absorb);
}

} // namespace mvbll::contacts
