// Steps shared by the base-data operations. The guarded form: the wrapper's
// message goes, unchanged, into the error text and the log; any other exception
// gives the same failure value.
#pragma once

#include <MVBLL/Guarded.h>

#include <utility>

namespace mvbll {

template <typename Body>
std::invoke_result_t<Body&> BaseGuarded(std::invoke_result_t<Body&> failure, CString& err, Body&& body)
{
    return GuardedCall([](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, std::move(failure),
                       body, &err, GuardOthers::Absorb);
}

// The search code of a name: its pinyin initials.
inline CString SearchCodeOf(CSysBLL& sys, CString name)
{
    CString code;
    sys.GetFirstPY(name, code);
    return code;
}

} // namespace mvbll
