#pragma once
// Money as the books keep it: a whole number of cents. Amounts are rounded half away
// from zero once, where they enter the books; balances move in integer cents and are
// stored as the cent value, so a balance that moves back to nothing is exactly 0.
#include <cmath>
#include <cstdint>

namespace msbd {

// The nearest whole number of cents, halves away from zero. A nudge of a few units in
// the last place takes amounts such as 2.675 (held as 2.67499999...) to the half typed.
inline std::int64_t ToCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double scaled = amount * 100.0;
    const double nudge = std::fabs(scaled) * 0x1p-50 + 1e-9;
    return static_cast<std::int64_t>(std::round(scaled + (scaled < 0 ? -nudge : nudge)));
}

inline double FromCents(std::int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

// An amount rounded to cents, as it is stored.
inline double RoundMoney(double amount)
{
    return FromCents(ToCents(amount));
}

// Whether an amount is nothing at cents.
inline bool IsZeroMoney(double amount)
{
    return ToCents(amount) == 0;
}

}  // namespace msbd
