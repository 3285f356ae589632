// The window-free rules of the statistics report's detail page: the hand-over
// text, the title, the grid layouts, the derived amounts of a line, the texts
// of its print and export.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace rptdetail {

// The fields of a StatDetailRequest the page uses ("|"-joined; from the 8th on ignored).
struct Handover {
    CString partner; // empty: all partners
    CString product; // empty: all products
    CString unit;    // kept, not used
    CString from;    // "%Y-%m-%d"
    CString to;
    CString productId; // decimal text, empty when absent
    CString partnerId; // decimal text, empty when none
};

// FALSE, and out untouched, for fewer than 5 fields.
bool ParseHandover(const CString& text, Handover& out);

// "销售统计报告>>客户：“A”按[全部货品]展开明细表".
CString DetailTitle(bool bSale, const CString& partner, const CString& product);
// The export's title: "销售统计报告明细-[partner-]from至to" (purchases for any other mode).
CString ExportTitle(bool bSale, const CString& partner, const CString& from, const CString& to);

// The grid's columns for one layout; -1 for a column the layout lacks.
struct Layout {
    int count; // data columns: 11 with product codes, 10 without
    int date, code, partner, productCode, name, unit, qty, price, amount, discount, actual;
    int subtotalSpan; // columns 1 to this one carry "小计"
};
Layout DetailLayout(bool bProductCode);
// Width shares of columns 0 to count, the rest column -1.
const double* DetailShares(bool bProductCode);
// The header texts of columns 0 to count.
CString ColumnTitle(const Layout& layout, int col, bool bSale, bool bEachDiscount);

// One bill line of a detail reply, read by column name.
struct Line {
    CString date, code, partner, productCode, productName, unitName;
    double qty = 0, price = 0, amount = 0, discount = 0, actual = 0;
};
// bForPrint: the printed unit takes "unit2" only for kind 2 (the screen for any kind but 1).
Line ReadLine(const Json::Value& row, const CString& fields, bool bForPrint);
// The share of the whole-bill discount (never above 0) and what is left to pay.
double DiscountShare(double amount, double billDisc);

// A number to the decimals, a value that rounds to zero as positive zero.
CString FormatAmount(double value, int decimals);
// The same through a printf format of the main window ("%.02f").
CString FormatWith(const CString& format, double value);

// What a print of the mode uses; FALSE for a mode that prints nothing.
struct PrintKind {
    CString title;    // the designer's window title
    CString noteType; // its settings file
    CString file;     // the template
    int kind;         // 2 sales, 1 purchases
};
bool PrintKindFor(const CString& mode, PrintKind& out);

} // namespace rptdetail
