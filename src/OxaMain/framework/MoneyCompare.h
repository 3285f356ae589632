// The screens' one comparison of money: at cents, never == on a double (a balance
// settled in parts can stand at 5.55e-17 where the shop sees 0.00). It is the older
// layout library's own rule, so that screens and library always agree.
#pragma once

#include <MVBLL/MoneyCents.h>

namespace money {

// Whether an amount is nothing at cents.
inline bool IsZero(double dAmount)
{
    return mvbll::IsZeroMoney(dAmount);
}

} // namespace money
