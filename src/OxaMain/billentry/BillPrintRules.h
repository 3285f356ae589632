// The arithmetic of a printed bill over plain values: the types the amounts and
// prices print with, the partner name a walk-in bill prints, the partner's
// balance as a sale shows it, what is still owed, and the points a member earns.
// The screen reads its controls and the service's replies, these decide.
#pragma once

#include <platform/CString.h>

#include <optional>

namespace billprint {

inline constexpr const char16_t* kVarchar = u"varchar";
inline constexpr const char16_t* kCountType = u"varCountfloat";
inline constexpr const char16_t* kMoneyType = u"varMoneyfloat";
inline constexpr const char16_t* kPriceType = u"varPricefloat";
inline constexpr const char16_t* kMasked = u"***";

// The types of the line prices and line amounts: number types only when the
// currency symbol is printed, plain text otherwise.
struct LineTypes {
    CString money;
    CString price;
};
LineTypes TypesFor(bool bUseSymbol);

// The partner edit's text as printed: a text holding the prompt, or none,
// names the walk-in partner of the mode ("零售客户", "零散供应商").
CString PrintedPartnerName(const CString& strText, const CString& strPrompt, const CString& strMode);

// The balance printed for the partner: a supplier's cur_amt turns round on a sale.
double PrintedBalance(double dCurAmt, int nPartnerType, bool bSale);

// Points earned by a bill: paid ÷ the level's yuan, cut to an integer. No
// member, or a level whose yuan is missing or 0, earns none.
int EarnedPoints(double dPaid, std::optional<double> yuan);

} // namespace billprint
