// The forms of operations that take no lock of their own (their callers hold it
// where they need it) yet still end a failure themselves, beside GuardedCall.
#pragma once

#include <MVBLL/LibraryMessage.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>
#include <platform/mfc/MessageBox.h>

#include <type_traits>

namespace mvbll {

// Every exception becomes the failure value; with a log text, after that one line.
template <typename Body>
std::invoke_result_t<Body&> Absorbed(std::invoke_result_t<Body&> failure, Body&& body,
                                     const char16_t* logText = nullptr)
{
    try {
        return body();
    } catch (...) {
        if (logText)
            CSuperLog::WriteLog(logText, enLogError, true);
        return failure;
    }
}

// The wrapper's error text in the library's message box (one OK button), then
// the failure value; other exceptions reach the caller.
template <typename Body>
std::invoke_result_t<Body&> Reported(std::invoke_result_t<Body&> failure, Body&& body)
{
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        LibraryMessageBox(e.errorMessage(), MB_OK);
        return failure;
    }
}

} // namespace mvbll
