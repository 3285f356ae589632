// Half-up rounding on the decimal text of a double (what the user typed and saw),
// not on its binary value as printf rounds.
#include <platform/Format.h>

#include "CLocale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kSignificant = 15;

// The fixed-point text of value rounded half away from zero at `decimals`.
std::string FixedHalfUpText(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 100);
    CLocaleScope cLocale;
    char buf[64];
    if (!std::isfinite(value)) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        return buf;
    }
    // "d.dddddddddddddde+XX": the same 15 significant digits as "%.15g".
    std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits = "0";  // room for a carry out of the first digit
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    int intDigits = exponent + 2;  // digits before the point, the carry digit included
    const int keep = intDigits + decimals;
    if (keep <= 0) {
        digits = "0";
        intDigits = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        for (int k = keep - 1; up && k >= 0; --k) {
            if (digits[static_cast<std::size_t>(k)] == '9') {
                digits[static_cast<std::size_t>(k)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(k)];
                break;
            }
        }
    }
    const auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    };
    std::string whole;
    for (int k = 0; k < intDigits; ++k)
        whole += digitAt(k);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (whole.empty())
        whole = "0";
    std::string fraction;
    for (int k = 0; k < decimals; ++k)
        fraction += digitAt(intDigits + k);
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (decimals > 0)
        out += '.' + fraction;
    return out;
}

} // namespace

double RoundHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = FixedHalfUpText(value, decimals);
    return strtod_l(text.c_str(), nullptr, CNumericLocale());
}

std::u16string FormatFixedHalfUp(double value, int decimals)
{
    const std::string text = FixedHalfUpText(value, decimals);
    return std::u16string(text.begin(), text.end());
}

} // namespace platform
