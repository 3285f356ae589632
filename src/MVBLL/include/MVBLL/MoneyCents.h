// Money compared as the books keep it: in whole cents. A balance summed in binary
// floating point can stand at 5.55e-17 where the shop sees 0.00; every "is it zero" and
// "are these equal" on money goes through here, never == on a double.
#pragma once

#include <cmath>
#include <cstdint>

namespace mvbll {

// The nearest whole number of cents, halves away from zero (a nudge of a few units in the
// last place takes 2.675, held as 2.67499999..., to the half typed).
inline std::int64_t MoneyCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double scaled = amount * 100.0;
    const double nudge = std::fabs(scaled) * 0x1p-50 + 1e-9;
    return static_cast<std::int64_t>(std::round(scaled + (scaled < 0 ? -nudge : nudge)));
}

// An amount as the books store it: its whole cents, as a number.
inline double RoundedMoney(double amount)
{
    return static_cast<double>(MoneyCents(amount)) / 100.0;
}

// Whether an amount is nothing at cents.
inline bool IsZeroMoney(double amount)
{
    return MoneyCents(amount) == 0;
}

} // namespace mvbll
