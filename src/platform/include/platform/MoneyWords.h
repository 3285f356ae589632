// Amounts of money in the capital Chinese numerals of receipts and cheques.
#pragma once

#include <platform/CString.h>

namespace platform {

// The amount (yuan) rounded to whole fen, half a fen rounding up, in capital
// words ("壹佰元零伍分"). Zero, and anything that rounds to zero fen, gives
// "零元整"; from 10^17 yuan up, and for NaN or infinity, "数值过大，不能转换".
CString CapitalMoneyWords(double amount);

} // namespace platform
