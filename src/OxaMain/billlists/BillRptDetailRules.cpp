// The detail page's rules, kept apart from its window so they can be tested alone.
#include "billlists/BillRptDetailRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"
#include "framework/Utils.h"

#include <platform/Collections.h>

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace rptdetail {

// The last two fields may be missing: "A|B|C|D|E" passes with productId and partnerId empty, while
// "A|B|C|D" is refused before out is written.
bool ParseHandover(const CString& text, Handover& out)
{
    CStringArray parts;
    if (CUtils::SplitString(text, u'|', parts) < 5)
        return false;
    // Guards the index, since text with five fields has no parts 5 and 6.
    auto part = [&](INT_PTR i) { return i < parts.GetSize() ? parts[i] : CString(); };
    out = {part(0), part(1), part(2), part(3), part(4), part(5), part(6)};
    return true;
}

CString DetailTitle(bool bSale, const CString& partner, const CString& product)
{
    CString partnerText = partner;
    if (partnerText.IsEmpty())
        partnerText = bSale ? u"全部客户" : u"全部供应商";
    const CString productText = product.IsEmpty() ? CString(u"全部货品") : product;
    CString title;
    // Format takes C-style variable arguments, so the strings are passed as character pointers.
    title.Format(u"%s>>%s：“%s”按[%s]展开明细表", bSale ? u"销售统计报告" : u"进货统计报告",
                 bSale ? u"客户" : u"供应商", partnerText.GetString(), productText.GetString());
    return title;
}

CString ExportTitle(bool bSale, const CString& partner, const CString& from, const CString& to)
{
    const char16_t* const head = bSale ? u"销售统计报告明细" : u"进货统计报告明细";
    CString title;
    if (partner.IsEmpty())
        title.Format(u"%s-%s至%s", head, from.GetString(), to.GetString());
    else
        title.Format(u"%s-%s-%s至%s", head, partner.GetString(), from.GetString(), to.GetString());
    return title;
}

// The values are positional and must follow the member order of Layout. Without product codes each
// column from the name on moves one to the left: the name from 5 to 4, the quantity from 7 to 6.
// The last value is the unit column in both layouts, so "小计" ends just before the quantity.
Layout DetailLayout(bool bProductCode)
{
    if (bProductCode)
        return {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 6};
    return {10, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 5};
}

const double* DetailShares(bool bProductCode)
{
    // Indexed by grid column, so an array needs count + 1 entries and its -1 must stand at the
    // layout's name column: 5 here, 4 below. The fixed shares add up to 0.84 here, leaving 0.16 of
    // the width for the name; below they add up to 0.75.
    static const double withCode[12] = {0.05, 0.08, 0.12, 0.10, 0.08, -1, 0.05, 0.05, 0.05, 0.08, 0.08, 0.10};
    static const double withoutCode[11] = {0.05, 0.08, 0.10, 0.10, -1, 0.05, 0.05, 0.06, 0.08, 0.08, 0.10};
    return bProductCode ? withCode : withoutCode;
}

// Compares with the layout's positions instead of fixed numbers, so both layouts share one
// function. A missing product code column is -1 and matches no column from 0 up. A column outside
// the layout gets an empty text.
CString ColumnTitle(const Layout& layout, int col, bool bSale, bool bEachDiscount)
{
    if (col == 0)
        return u"行号";
    if (col == layout.date)
        return u"单据日期";
    if (col == layout.code)
        return u"单据编号";
    if (col == layout.partner)
        return bSale ? u"客户" : u"供应商";
    if (col == layout.productCode)
        return u"货品代码";
    if (col == layout.name)
        return u"品名规格";
    if (col == layout.unit)
        return u"单位";
    if (col == layout.qty)
        return u"数量";
    if (col == layout.price)
        return bEachDiscount ? u"折后价" : u"原价";
    if (col == layout.amount)
        return u"金额";
    if (col == layout.discount)
        return u"整单折扣额";
    if (col == layout.actual)
        return bSale ? u"实际应收金额" : u"实际应付金额";
    return CString();
}

// billDisc is the part of the amount still to be paid. For 200 at 0.9 the result is -(1 - 0.9) *
// 200 = -20, and ViewLine adds it to get 180. A rate of 1 with a positive amount gives negative
// zero, which FormatWith and FormatAmount turn into a plain zero.
double DiscountShare(double amount, double billDisc)
{
    return -(1 - billDisc) * amount;
}

namespace {

Columns ColumnsOf(const CString& fields)
{
    // The names are matched against those in the reply, so their spelling is part of the reply's
    // format. Both FindColumns overloads end here, which keeps table and JSON replies in step.
    auto at = [&](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(fields, name); };
    Columns c;
    c.date = at(u"opt_on");
    c.code = at(u"code");
    c.partner = at(u"company_name");
    c.productCode = at(u"product_code");
    c.productName = at(u"product_name");
    c.kind = at(u"utye");
    c.unit = at(u"unit");
    c.unit2 = at(u"unit2");
    c.qty = at(u"qty");
    c.price = at(u"prc");
    c.amount = at(u"amt");
    c.billDisc = at(u"bill_disc");
    c.productId = at(u"product_id");
    return c;
}

// Covers a column that was not found (-1), a row that is no array and a row that is too short. The
// result is a reference, so the fallback has to be the library's static null and not a local
// value.
const Json::Value& CellAt(const Json::Value& row, int index)
{
    if (index < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(index) >= row.size())
        return Json::Value::nullSingleton();
    return row[static_cast<Json::ArrayIndex>(index)];
}

// The rows of a batch by product, in the given order; rows of other products are left out.
template <typename ProductOf>
std::vector<std::vector<int>> RowsByProduct(int rows, ProductOf&& productOf, const std::vector<int>& products)
{
    // emplace keeps the first place of a repeated id. For products 7, 3, 7 and rows of products 3,
    // 7, 9 the groups are {1}, {0} and {}: the second 7 stays empty and the row of product 9 is
    // left out.
    std::unordered_map<int, std::size_t> place;
    for (std::size_t i = 0; i < products.size(); ++i)
        place.emplace(products[i], i);
    std::vector<std::vector<int>> grouped(products.size());
    for (int row = 0; row < rows; ++row) {
        const auto found = place.find(productOf(row));
        if (found != place.end())
            grouped[found->second].push_back(row);
    }
    return grouped;
}

} // namespace

Columns FindColumns(const Json::Value& reply)
{
    return ColumnsOf(CMVGetJsonData::JoinFieldNames(reply, u"flds"));
}

Columns FindColumns(const ResultTable& lines)
{
    return ColumnsOf(lines.JoinedFieldNames());
}

// The view's pointers lead into the table or into view.kept, so they hold while both live and
// until the view is filled again.
void ViewLine(const ResultTable& lines, int row, const Columns& columns, bool bForPrint, LineView& view)
{
    // Restarts at 0 for each line. Five texts and at most one unit are read, which is just what
    // the six slots of kept can take; a further text column needs a further slot.
    int kept = 0;
    auto text = [&](int col) -> const char16_t* {
        if (const char16_t* data = lines.TextData(row, col))
            return data;
        view.kept[kept] = lines.Text(row, col);
        return view.kept[kept++].GetString();
    };
    view.date = text(columns.date);
    view.code = text(columns.code);
    view.partner = text(columns.partner);
    view.productCode = text(columns.productCode);
    view.productName = text(columns.productName);
    const int kind = lines.Int(row, columns.kind);
    if (kind == 1)
        view.unitName = text(columns.unit);
    else if (!bForPrint || kind == 2)
        view.unitName = text(columns.unit2);
    else
        view.unitName = u"";
    view.qty = lines.Real(row, columns.qty);
    view.price = lines.Real(row, columns.price);
    view.amount = lines.Real(row, columns.amount);
    // A reply without the rate counts as no discount.
    view.discount = DiscountShare(view.amount, lines.IsNull(row, columns.billDisc) ? 1.0
                                                                                  : lines.Real(row, columns.billDisc));
    view.actual = view.amount + view.discount;
}

// Copies the texts into strings of its own, so the line outlives both the local view and the
// table.
Line ReadLine(const ResultTable& lines, int row, const Columns& columns, bool bForPrint)
{
    LineView view;
    ViewLine(lines, row, columns, bForPrint, view);
    Line line;
    line.date = view.date;
    line.code = view.code;
    line.partner = view.partner;
    line.productCode = view.productCode;
    line.productName = view.productName;
    line.unitName = view.unitName;
    line.qty = view.qty;
    line.price = view.price;
    line.amount = view.amount;
    line.discount = view.discount;
    line.actual = view.actual;
    return line;
}

// The group points at the table without owning it; the table must outlive the group.
TableGroup AllLines(const ResultTable& lines)
{
    TableGroup group;
    group.lines = &lines;
    group.rows.resize(static_cast<std::size_t>(lines.RowCount()));
    for (int row = 0; row < lines.RowCount(); ++row)
        group.rows[static_cast<std::size_t>(row)] = row;
    return group;
}

// Keeps the summary's order and its repeated ids, since GroupByProduct answers with one group for
// each entry of this list.
std::vector<int> SummaryProducts(const Json::Value& summary)
{
    std::vector<int> products;
    const Json::Value& rows = JsonMember(summary, "rows");
    if (!rows.isArray())
        return products;
    const int at = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(summary, u"flds"), u"product_id");
    for (const Json::Value& row : rows) {
        // Asked for no product, the service would answer every line.
        const int id = JsonInt(CellAt(row, at));
        if (id > 0)
            products.push_back(id);
    }
    return products;
}

// Nullopt means the reply cannot be split, also when it has no rows. A product without lines is
// something else: its group is there but empty. The groups point at batch, which has to outlive
// them.
std::optional<std::vector<TableGroup>> GroupByProduct(const ResultTable& batch, const std::vector<int>& products)
{
    const int at = FindColumns(batch).productId;
    if (at < 0 || !batch.HasRows())
        return std::nullopt;
    std::vector<std::vector<int>> grouped =
        RowsByProduct(batch.RowCount(), [&](int row) { return batch.Int(row, at); }, products);
    std::vector<TableGroup> groups(products.size());
    for (std::size_t i = 0; i < products.size(); ++i)
        groups[i] = {&batch, std::move(grouped[i])};
    return groups;
}

// The groups hold addresses of batch and of its rows, so batch must be neither changed nor
// destroyed while they are in use.
std::optional<std::vector<LineGroup>> GroupByProduct(const Json::Value& batch, const std::vector<int>& products)
{
    const int at = FindColumns(batch).productId;
    const Json::Value& rows = JsonMember(batch, "rows");
    if (at < 0 || !rows.isArray())
        return std::nullopt;
    // Walked in order: an index into a long array is a search of its own.
    std::vector<const Json::Value*> byIndex;
    byIndex.reserve(rows.size());
    for (const Json::Value& row : rows)
        byIndex.push_back(&row);
    const std::vector<std::vector<int>> grouped = RowsByProduct(
        static_cast<int>(byIndex.size()), [&](int row) { return JsonInt(CellAt(*byIndex[row], at)); }, products);
    std::vector<LineGroup> groups(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        groups[i].reply = &batch;
        for (const int row : grouped[i])
            groups[i].rows.push_back(byIndex[static_cast<std::size_t>(row)]);
    }
    return groups;
}

namespace {

// A header before each run of one product name (none before a first line without one),
// the lines, a "小计".
template <typename NameAt> long CountGroupRows(std::size_t count, NameAt&& nameAt, bool bHeaders)
{
    // No lines, no rows: without this an empty group would still count its "小计".
    if (count == 0)
        return 0;
    long rows = static_cast<long>(count) + 1;
    // Runs are counted, not distinct names. With headers A, A, B gives 3 lines + 1 subtotal + 2
    // headers = 6 rows, while A, B, A gives 7. Starting from an empty view is what spares a
    // nameless first line its header.
    std::u16string_view previous;
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string_view name = nameAt(i);
        if (bHeaders && name != previous)
            ++rows;
        previous = name;
    }
    return rows;
}

} // namespace

long GroupRowCount(const std::vector<Line>& lines, bool bHeaders)
{
    return CountGroupRows(
        lines.size(), [&](std::size_t i) { return std::u16string_view(lines[i].productName.str()); }, bHeaders);
}

long GroupRowCount(const ResultTable& lines, const std::vector<int>& rows, const Columns& columns, bool bHeaders)
{
    // Two views in turn: the name before stays readable while the next line is read.
    LineView views[2];
    return CountGroupRows(
        rows.size(),
        [&](std::size_t i) {
            LineView& view = views[i % 2];
            // The print flag affects just the unit, so the count is the same for either value.
            ViewLine(lines, rows[i], columns, false, view);
            return std::u16string_view(view.productName);
        },
        bHeaders);
}

CString FormatAmount(double value, int decimals)
{
    // Tests the value as it will be rounded: -0.004 to 2 decimals becomes -0.4, rounds to zero and
    // is replaced, while -0.006 becomes -0.6, rounds to -1 and stays.
    const double scale = std::pow(10.0, decimals < 0 ? 0 : decimals);
    if (std::round(value * scale) == 0)
        value = 0;
    return CUtils::FormatNumber(value, decimals);
}

CString FormatWith(const CString& format, double value)
{
    CString text;
    text.Format(format, value);
    // Printed "-0.00" would read as a debt of nothing.
    CString zero;
    // Zero goes through the same format, so the comparison fits any number of decimals: with
    // "%.02f" the value -0.004 gives "-0.00", which equals "-" + "0.00" and is replaced by "0.00".
    zero.Format(format, 0.0);
    if (text == u"-" + zero)
        text = zero;
    return text;
}

// The mode must match exactly; for other text out stays untouched and PreparePrint gives up. The
// number in out.kind is passed on to the detail request, so it selects the data as well as the
// form.
bool PrintKindFor(const CString& mode, PrintKind& out)
{
    if (mode == u"销售") {
        out = {u"销售统计报告明细打印", u"销售统计报告明细", u"SaleBillRptDetail.ndf", 2};
        return true;
    }
    if (mode == u"进货") {
        out = {u"进货统计报告明细打印", u"进货统计报告明细", u"PurBillRptDetail.ndf", 1};
        return true;
    }
    return false;
}

} // namespace rptdetail
