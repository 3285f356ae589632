// A sales bill's line row as the writer reads it, and the rule of its entered unit.
#pragma once

#include <platform/CRuntime.h>
#include <platform/CString.h>

#include <cstddef>
#include <vector>

namespace mvbll::sales {

inline constexpr char16_t kIncompleteLines[] = u"单据明细数据不完整，单据未保存!";

// Texts a line row must hold (positions 0 to 13).
constexpr std::size_t kLineTexts = 14;

struct SaleLine {
    CString code;          // 0, cleaned
    CString name;          // 1, cleaned
    CString unit;          // 2, cleaned
    CString price;         // 3: price per base unit
    CString count;         // 4: quantity in the base unit
    CString amount;        // 5
    CString remark;        // 6, cleaned
    CString enteredUnit;   // 8, cleaned
    CString coefficient;   // 9, cleaned
    CString enteredCount;  // 10
    CString enteredPrice;  // 11
    CString originalPrice; // 12: before the line discount
    CString disRate;       // 13
};

// A number held in a text: its leading numeric part, 0 when there is none.
inline double Number(const CString& text) { return _wtof(text.GetString()); }

// Whether the first count rows are there and each holds every position.
bool LinesComplete(const std::vector<std::vector<CString>>& rows, int count);

// The row's texts by position; the rows were checked with LinesComplete.
SaleLine ReadLine(const std::vector<CString>& row);

struct EnteredUnit {
    long long unitId;
    CString coefficient;
};

// A line entered in the base unit (the names equal, case counts) stores the base
// unit's id and coefficient "1", whatever the row's coefficient says; otherwise
// the product's second unit and the row's coefficient.
inline EnteredUnit SettleEnteredUnit(const CString& baseUnit, long long baseUnitId, const CString& enteredUnit,
                                     long long secondUnitId, const CString& coefficient)
{
    if (baseUnit == enteredUnit)
        return {baseUnitId, u"1"};
    return {secondUnitId, coefficient};
}

} // namespace mvbll::sales
