// Reading order lines from the sale data template without a window: the
// records of a text file or of a workbook's active sheet, cleaned and counted.
// The order screen enters each record into its grid as if it were typed.
#pragma once

#include <platform/CString.h>

#include <string>
#include <vector>

namespace platform::kits {
class WorkbookSheet;
}

namespace orderimport {

// One record: product code, name (required), quantity, price.
struct Record {
    CString strCode;
    CString strName;
    CString strQuantity;
    CString strPrice; // a number: cleaned, "0" when it was none
};

struct Records {
    std::vector<Record> entered; // the records with a name, in file order
    int nFailed = 0;             // records without a name
    int Processed() const { return static_cast<int>(entered.size()) + nFailed; }
};

// The limits of a workbook cell by column.
inline constexpr int kCodeMax = 30;
inline constexpr int kNameMax = 300;
inline constexpr int kQuantityMax = 30;
inline constexpr int kPriceMax = 30;

// A text file's lines: four fields code, name, quantity, price; three fields
// name, quantity, price; a line of any other field count and the template's
// title line are passed over. Prices are rounded to nCountDecimals.
Records ParseText(const CString& strText, const CString& strCurrency, int nCountDecimals);

// The used range's rows (from row 2 when it starts at row 1), four cells from
// its first column.
Records ReadSheet(const platform::kits::WorkbookSheet& sheet, const CString& strCurrency);

// The whole text file, decoded; false with a reason for "无法读取文件%s：%s".
bool ReadTextFile(const CString& strPath, CString& strText, CString& strReason);

// The summary of a workbook import.
CString SummaryText(const Records& records, double dSeconds);

} // namespace orderimport
