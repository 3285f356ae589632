// The arithmetic of a purchase bill and its lines, without the database.
#pragma once

#include <MVBLL/BillLineRows.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>

#include <cstddef>

namespace mvbll::purchases {

// The texts a purchase line row holds at least.
constexpr std::size_t kLineTexts = 14;

// A purchase price below this leaves the product's purchase price as it was.
constexpr double kNoPrice = 1e-8;

// The leading number of a text; 0 when it starts with none.
inline double NumberOf(const CString& text) { return _wtof(text); }

// What divides the entered-unit price into the price per base unit: the row's
// coefficient, 1 when it is 0, negative or no number. A line entered in the base
// unit stores the coefficient "1" and so divides by 1, whatever the row said.
inline double PriceDivisor(const CString& coefficient, bool enteredInBaseUnit)
{
    if (enteredInBaseUnit)
        return 1;
    const double value = NumberOf(coefficient);
    return value > 0 ? value : 1;
}

// The owed amount as the partner's arrears take it: a customer named as the
// supplier owes the other way round.
inline double OwedForPartner(double owed, int companyType) { return companyType == 1 ? -owed : owed; }

// Why the line table cannot be saved, or the empty text: a count above the rows
// given, or one of the counted rows shorter than a line row.
inline CString LineRowsProblem(const BillLineRows& rows, int count)
{
    CString problem;
    if (count > static_cast<int>(rows.size())) {
        problem.Format(u"明细行数[%d]超过明细数据的行数[%d]!", count, static_cast<int>(rows.size()));
        return problem;
    }
    for (int i = 0; i < count; ++i) {
        if (rows[static_cast<std::size_t>(i)].size() < kLineTexts) {
            problem.Format(u"第%d行明细数据不完整!", i + 1);
            return problem;
        }
    }
    return problem;
}

} // namespace mvbll::purchases
