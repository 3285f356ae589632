/*
 * Turns plain values into what a printed bill shows, each function standing alone without shared
 * state. Names fall back to the mode's walk-in, balances may change sign, and points are cut and
 * clamped.
 */
#include "billentry/BillPrintRules.h"

#include "billentry/BillProductRules.h"

#include <cmath>
#include <limits>

namespace billprint {

LineTypes TypesFor(bool bUseSymbol)
{
    if (bUseSymbol)
        return {kMoneyType, kPriceType};
    return {kVarchar, kVarchar};
}

CString PrintedPartnerName(const CString& strText, const CString& strPrompt, const CString& strMode)
{
    // An empty prompt is not searched for; otherwise the prompt anywhere in the text makes it
    // count as no name.
    const bool bPrompt = !strPrompt.IsEmpty() && strText.Find(strPrompt.GetString()) >= 0;
    if (!bPrompt && !strText.IsEmpty())
        return strText;
    if (strMode == u"销售")
        return billrules::kRetailCustomer;
    if (strMode == u"进货")
        return billrules::kCasualSupplier;
    return CString();
}

double PrintedBalance(double dCurAmt, int nPartnerType, bool bSale)
{
    return bSale && nPartnerType == 2 ? -dCurAmt : dCurAmt;
}

int EarnedPoints(double dPaid, std::optional<double> yuan)
{
    if (!yuan || !std::isfinite(*yuan) || std::fabs(*yuan) < 1e-9 || !std::isfinite(dPaid))
        return 0;
    // Cuts toward zero: 99 paid at 10 yuan earns 9, and -99 gives -9.
    const double points = std::trunc(dPaid / *yuan);
    // A points figure beyond an int prints as the nearest one an int holds.
    if (points >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    // Both ends are clamped first because casting a double outside the int range is undefined.
    if (points <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(points);
}

} // namespace billprint
