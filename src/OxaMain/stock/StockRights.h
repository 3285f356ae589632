// The stock reports' rights: "0500" opens them, "0501" a product's stock
// ledger, "0502" their print, preview and export; without "0100" every amount
// and cost price shows "***".
#pragma once

#include <platform/CString.h>

namespace stock {

inline constexpr const char16_t* kRightOpen = u"0500";
inline constexpr const char16_t* kRightLedger = u"0501";
inline constexpr const char16_t* kRightOutput = u"0502";
inline constexpr const char16_t* kRightAmounts = u"0100";
inline constexpr const char16_t* kHiddenAmount = u"***";

// An amount or cost price as the reports show it: with its decimals, or "***"
// for an operator who may not see amounts.
CString AmountText(double dValue, int nDecimals, bool bMayShowAmounts);

} // namespace stock
