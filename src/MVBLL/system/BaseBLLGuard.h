// The guarded form of the base-data operations: the wrapper's message goes,
// unchanged, into the error text and the log; any other exception gives the
// same failure value.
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

} // namespace mvbll
