// The printed order over plain values: the lines as the grid holds them
// numbered without gaps, their sums, and the header's amounts. The screen reads
// its controls and cells, these decide what is printed and with which type.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <vector>

namespace orderprint {

// One grid row as printed; a row without a name is not printed.
struct GridLine {
    CString strCode, strName, strUnitCopy, strUnit, strRemark;
    double dQuantity = 0, dPrice = 0, dAmount = 0, dShipped = 0;
};

struct Decimals {
    int nCount = 2;
    int nPrice = 2;
};

// The sums of the printed lines, from their formatted texts.
struct Sums {
    int nLines = 0;
    double dCount = 0, dAmount = 0, dShipped = 0;
};

// Rows 1, 2, … of the lines with a name; prices and amounts print as numbers
// only with the currency symbol on.
Sums PutLines(PrintVariableMap& vars, const std::vector<GridLine>& lines, const Decimals& dec, bool bUseSymbol);

// The totals of row -1 from the sums.
void PutTotals(PrintVariableMap& vars, const Sums& sums, const Decimals& dec);

// The amount after discount: the discount edit's text, or while it is empty
// the bill total with 2 decimals.
CString DiscountedAmount(const CString& strDiscountEdit, double dBillTotal);
// What is still owed after the deposit, with 2 decimals.
CString OweAmount(const CString& strDiscounted, const CString& strDeposit);
// A control's text, empty while it shows its cue.
CString UnlessCue(const CString& strText, const CString& strCue);

// One value of row -1.
void PutHeader(PrintVariableMap& vars, const char16_t* pszName, const CString& strValue,
               const char16_t* pszType = u"varchar");

} // namespace orderprint
