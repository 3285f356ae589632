/*
 * Plain calculations without state, meant to run in order: LineCoefficient makes a coefficient fit
 * to divide by before BillLine uses it, and BillKind gives the kind that BillMoney tests for a
 * return.
 */
#include "maintenance/OldDataBillsRules.h"

#include <cmath>

namespace olddata::bills {

int BillKind(long long billType)
{
    switch (billType) {
    case 2:
    case 4:
        return kReturn;
    case 0:
    case 1:
    case 3:
        return kNormal;
    default:
        return static_cast<int>(billType);
    }
}

double LineCoefficient(double stored)
{
    return std::isfinite(stored) && stored > 0 ? stored : 1.0;
}

int UnitKind(const CString& shown, const CString& unit, const CString& unit2)
{
    if (shown == unit)
        return 1;
    return shown == unit2 && !unit2.IsEmpty() ? 2 : 1;
}

LineFigures BillLine(const OldLine& line)
{
    LineFigures out;
    out.utye = line.utye == 2 ? 2 : 1;
    if (out.utye == 2) {
        out.ratio = line.coefficient;
        out.qty = line.shownQty;
        out.prc = line.shownPrice;
        out.oprc = line.originalPrice;
    } else {
        out.qty = line.baseQty;
        out.prc = line.basePrice;
        out.oprc = line.originalPrice / line.coefficient;
    }
    return out;
}

double BillMoney(int tye, double payAmt, int familySign)
{
    // The absolute value keeps a return negative even if its amount was stored negative: a return
    // of 50 or -50 gives -50 for sales and 50 for purchases.
    const double booked = tye == kReturn ? -std::fabs(payAmt) : payAmt;
    return familySign * booked;
}

bool MovesMoney(double amount)
{
    return std::fabs(amount) >= 0.0005;
}

} // namespace olddata::bills
