// The window-free rules of the statistics report's detail page: the hand-over
// text, the title, the grid layouts, the derived amounts of a line, the texts
// of its print and export.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <optional>
#include <vector>

class ResultTable;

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
// Where a detail reply's columns stand in its rows, found once by name ("flds"); -1
// for a column the reply lacks.
struct Columns {
    int date = -1, code = -1, partner = -1, productCode = -1, productName = -1, kind = -1, unit = -1, unit2 = -1,
        qty = -1, price = -1, amount = -1, billDisc = -1, productId = -1;
};
Columns FindColumns(const Json::Value& reply);
Columns FindColumns(const ResultTable& lines);
// bForPrint: the printed unit takes "unit2" only for kind 2 (the screen for any kind but 1).
Line ReadLine(const ResultTable& lines, int row, const Columns& columns, bool bForPrint);
// A line read where it stands: its texts in the table's own characters (a cell the table
// holds as another value is read into the view's own texts), for lists too long to copy.
struct LineView {
    const char16_t* date = u"";
    const char16_t* code = u"";
    const char16_t* partner = u"";
    const char16_t* productCode = u"";
    const char16_t* productName = u"";
    const char16_t* unitName = u"";
    double qty = 0, price = 0, amount = 0, discount = 0, actual = 0;
    CString kept[6];
};
void ViewLine(const ResultTable& lines, int row, const Columns& columns, bool bForPrint, LineView& view);

// The rows of one detail the page lists under one product, in order.
struct TableGroup {
    const ResultTable* lines = nullptr;
    std::vector<int> rows;
};
// Every row of a detail, as one group.
TableGroup AllLines(const ResultTable& lines);
// The products of a summary reply in its order; rows without a product (id 0) are none.
std::vector<int> SummaryProducts(const Json::Value& summary);
// The lines of a detail of every product, one group per product in the given order
// (the summary's): what one detail request per product would have answered. Nullopt for
// a reply whose lines carry no product id (a service that answered every line without it).
std::optional<std::vector<TableGroup>> GroupByProduct(const ResultTable& batch, const std::vector<int>& products);
// The same grouping of a reply held as values, its rows by address.
struct LineGroup {
    const Json::Value* reply = nullptr; // its "flds"
    std::vector<const Json::Value*> rows;
};
std::optional<std::vector<LineGroup>> GroupByProduct(const Json::Value& batch, const std::vector<int>& products);
// The share of the whole-bill discount (never above 0) and what is left to pay.
double DiscountShare(double amount, double billDisc);

// The grid rows of one group of lines: with headers one before each run of lines of one
// product name (none before a first line without a name), the lines, then a "小计" when
// there is a line.
long GroupRowCount(const std::vector<Line>& lines, bool bHeaders);
// The same of rows of a table.
long GroupRowCount(const ResultTable& lines, const std::vector<int>& rows, const Columns& columns, bool bHeaders);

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
