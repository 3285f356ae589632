// Steps shared by the settlement-account operations.
#pragma once

#include <MVBLL/Guarded.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>

#include <utility>

namespace mvbll::accinfo {

inline constexpr const char16_t* kTable = u"SettleAcct";
inline constexpr const char16_t* kIncome = u"收入";
// The journal's opening entry of an account: its item and kind of entry.
inline constexpr const char16_t* kOpeningItem = u"账户操作";
inline constexpr int kOpeningEntry = 4;

// The guarded form: the wrapper's message goes, unchanged, into the message text
// and the log; the failure value answers.
template <typename Body>
std::invoke_result_t<Body&> Guarded(std::invoke_result_t<Body&> failure, CString& message, Body&& body)
{
    return GuardedCall([](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, std::move(failure),
                       body, &message, GuardOthers::Absorb);
}

// The checks that fail closed: any failure answers 0, with no log line.
template <typename Body>
int Silent(Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (...) {
        return 0;
    }
}

// The description of an account's opening entry.
inline CString OpeningDescription(const CString& name) { return name + u"操作"; }

// Amounts as the layout stores them.
inline CString AmountText(double amount)
{
    CString text;
    text.Format(u"%.08lf", amount);
    return text;
}

// The amount as it reads back once stored.
inline double AmountValue(double amount) { return _wtof(AmountText(amount)); }

} // namespace mvbll::accinfo
