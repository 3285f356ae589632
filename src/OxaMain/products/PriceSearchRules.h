// The price search page's rules without a window: the "~" record of a row, the
// rows per page, the page window of the ten page buttons and what each button
// does to it, the page bar's captions, visibility and place, the list's columns
// and the texts of the result line and the no-result block.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <array>
#include <span>

namespace pricesearch {

constexpr int kPageButtons = 10;
constexpr int kRowHeight = 24;
constexpr int kHeaderTop = 33;
constexpr int kListTop = 58; // the header's bottom and the first slot's top
constexpr int kRecordFields = 19;

// The rows per page of a client height: (height - 98) / 24, never below 1.
int RowsPerPage(int nClientHeight);
// Pages of total rows: total / rows per page, plus 1 for a remainder, at least 1.
int PageCount(int nTotal, int nRowsPerPage);

// One product as the page reads it from "query.product.prc" or "rec.r".
struct PriceRow {
    int id = 0;
    CString name, code, unit, unit2, remark;
    double purPrice = 0, tradePrice = 0, salePrice = 0;
    double stock = 0, maxStock = 0, minStock = 0, ratio = 0;
};
// A row of a result set, each value found by its name in the field list.
PriceRow RowFromResult(const Json::Value& row, const CString& strFields);
// The members of one record.
PriceRow RowFromRecord(const Json::Value& record);

// The PriceSearchRowRecord of a row: fields 0 to 18, "~" between them; fields 16
// to 18 are the search text's place in the name, its upper-cased form's place in
// the code (-1 when absent) and the name's length. A "~" inside a text becomes "*",
// as the program's input cleaning writes it, so the fields never shift.
CString BuildRecord(const PriceRow& row, const CString& strSearch, int nCountDecimals, int nPriceDecimals);
// The field of a record ("" past its end).
CString RecordField(const CString& strRecord, int nField);
int RecordFieldCount(const CString& strRecord);

// The page counters. The buttons show pages Base() + 1 to Base() + 10.
struct PageWindow {
    int current = 1;
    int count = 1;
    int group = 1;
    int shift = 0; // -9 to 9: moves the ten pages by single pages
    int groups = 1;
    int Base() const { return (group - 1) * kPageButtons + shift; }
};

// A new search: page 1 of 1, first group, no shift.
void ResetPaging(PageWindow& paging);
// The rows [first, end) of the current page.
struct RowSpan {
    int first = 0;
    int end = 0;
};
// After a query of nTotal rows: the page count, the current page lowered to it, the page's rows.
RowSpan ApplyQueryTotal(PageWindow& paging, int nTotal, int nRowsPerPage);

// The buttons: each sets the current page (and moves the window) and answers the
// page button to highlight (1 to 10).
int PressPageButton(PageWindow& paging, int k);
int PressPrevGroup(PageWindow& paging);
int PressNextGroup(PageWindow& paging);

// What the bar shows for a client width: captions and visibility of the ten
// buttons, "<<" and ">>", the left edge of the first shown button. The group
// count is set on the way.
struct PageBar {
    std::array<int, kPageButtons> captions{};
    std::array<bool, kPageButtons> shown{};
    bool showPrev = false;
    bool showNext = false;
    int counted = 0; // the buttons the centring counts
    int firstLeft = 0;
};
PageBar BuildPageBar(PageWindow& paging, int nClientWidth);
int FirstButtonLeft(int nClientWidth, int nCounted);
constexpr int kPageButtonWidth = 25;
constexpr int kPageButtonHeight = 24;
constexpr int kPageButtonGap = 5;
constexpr int kPageBarRise = 32; // the buttons' top above the client's bottom
// The button whose caption is the page (1 when none is).
int ButtonShowingPage(const PageWindow& paging, int nPage);

// The list's columns: a record field (-1 for a heading without a field), its x
// range and alignment (true right).
struct Column {
    int field;
    int left;
    int right;
    bool rightAligned;
    const char16_t* heading; // null: no heading drawn
};
std::span<const Column> HeaderColumns(bool bProductCodes);
std::span<const Column> RowColumns(bool bProductCodes);

// The result line: with a search text the text in straight quotes and a blank first.
CString ResultLine(const CString& strSearch, int nTotal, int nCurrent, int nCount);
// The search text as the no-result lines show it: above 12 characters its first 10 and "...".
CString ShortSearchText(const CString& strSearch);
// The three no-result lines (the first and third empty for an empty text).
struct NoResultTexts {
    CString title;
    CString line1;
    CString line2;
};
NoResultTexts NoResultLines(const CString& strSearch);

// The double-click tip's text with its link.
CString DoubleClickTipText(const CString& strProductName);

} // namespace pricesearch
