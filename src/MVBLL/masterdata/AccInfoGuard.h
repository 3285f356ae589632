// Steps shared by the settlement-account operations.
#pragma once

#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/Guarded.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>

#include <utility>

namespace mvbll::accinfo {

// The library's shared steps, under the names this room's files use.
using mvbll::AmountText;
using mvbll::BaseGuarded;

inline constexpr const char16_t* kTable = u"SettleAcct";
inline constexpr const char16_t* kIncome = u"收入";
// The journal's opening entry of an account: its item and kind of entry.
inline constexpr const char16_t* kOpeningItem = u"账户操作";
inline constexpr int kOpeningEntry = 4;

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

// The amount as it reads back once stored.
inline double AmountValue(double amount) { return _wtof(AmountText(amount)); }

} // namespace mvbll::accinfo
