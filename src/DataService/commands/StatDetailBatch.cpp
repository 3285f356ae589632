#include "commands/StatDetailBatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace msbd {
namespace {

// A cell's JSON text inside one buffer.
struct Piece {
    std::size_t at, size;
};

class Pieces {
  public:
    Piece Add(const Statement& st, int column)
    {
        const std::size_t at = m_text.size();
        AppendCellText(m_text, st, column);
        return {at, m_text.size() - at};
    }
    // A comma and the cell, right after the last one: its size.
    std::size_t AddAfterComma(const Statement& st, int column)
    {
        const std::size_t at = m_text.size();
        m_text += ',';
        AppendCellText(m_text, st, column);
        return m_text.size() - at;
    }
    std::string_view operator[](const Piece& piece) const { return std::string_view(m_text).substr(piece.at, piece.size); }

  private:
    std::string m_text;
};

// An ORDER BY key's value, equal to another exactly where SQLite's sort finds them equal.
struct KeyValue {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;

    static KeyValue Of(const Statement& st, int column)
    {
        KeyValue v;
        v.type = st.ColumnType(column);
        if (v.type == SQLITE_INTEGER)
            v.integer = st.Int(column);
        else if (v.type == SQLITE_FLOAT)
            v.real = st.Real(column);
        else if (v.type != SQLITE_NULL) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st.Handle(), column));
            v.bytes.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(st.Handle(), column)));
        }
        return v;
    }
    bool operator==(const KeyValue& o) const
    {
        const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
        const bool otherNumeric = o.type == SQLITE_INTEGER || o.type == SQLITE_FLOAT;
        if (numeric && otherNumeric) {
            if (type == SQLITE_INTEGER && o.type == SQLITE_INTEGER)
                return integer == o.integer;
            return (type == SQLITE_INTEGER ? static_cast<double>(integer) : real) ==
                   (o.type == SQLITE_INTEGER ? static_cast<double>(o.integer) : o.real);
        }
        return type == o.type && bytes == o.bytes;
    }
};

std::vector<int> ColumnsOf(const std::vector<DetailColumn>& columns, DetailColumn::Part part)
{
    std::vector<int> out;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        if (columns[static_cast<std::size_t>(c)].part == part)
            out.push_back(c);
    return out;
}

std::string SelectList(const std::vector<DetailColumn>& columns, const std::vector<int>& which)
{
    std::string sql;
    for (const int c : which)
        sql += ", " + columns[static_cast<std::size_t>(c)].sql;
    return sql;
}

// The columns in runs of one part: a row of the reply is its runs' texts, commas between.
struct Run {
    DetailColumn::Part part;
    int first, count; // the run's columns
    int slot;         // its place among the runs of its part
};

std::vector<Run> RunsOf(const std::vector<DetailColumn>& columns)
{
    std::vector<Run> runs;
    int slots[3] = {0, 0, 0};
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const DetailColumn::Part part = columns[static_cast<std::size_t>(c)].part;
        if (!runs.empty() && runs.back().part == part)
            ++runs.back().count;
        else
            runs.push_back({part, c, 1, slots[part]++});
    }
    return runs;
}

// The rows of one part: per row the texts of its runs.
struct PartRows {
    std::vector<Run> runs; // this part's, in order
    std::vector<Piece> cells;

    PartRows(const std::vector<Run>& all, DetailColumn::Part part)
    {
        for (const Run& run : all)
            if (run.part == part)
                runs.push_back(run);
    }
    // The statement's current row, its columns from `first` on in the part's column order.
    void Add(Pieces& pieces, const Statement& st, int first)
    {
        int column = first;
        for (const Run& run : runs) {
            const Piece start = pieces.Add(st, column++);
            std::size_t size = start.size;
            for (int k = 1; k < run.count; ++k)
                size += pieces.AddAfterComma(st, column++);
            cells.push_back({start.at, size});
        }
    }
    const Piece& At(std::size_t row, const Run& run) const
    {
        return cells[row * runs.size() + static_cast<std::size_t>(run.slot)];
    }
};

struct LineKey {
    std::int32_t product; // the product's place in the order of products
    std::int32_t bill;    // the bill's place by date and bill number, equal for equal keys
    std::int64_t id;
    std::uint32_t line;
};

} // namespace

bool WriteDetailBatchText(Database& db, const DetailTables& t, const std::vector<DetailColumn>& columns,
                          const ReportFilter& billFilter, const ReportFilter& lineFilter, ReplyText& out)
{
    Pieces pieces;

    // The period's bills in the order of their lines: a bill ties with the one before
    // when both keys are equal, and its lines then go by their own id.
    const std::vector<int> billColumns = ColumnsOf(columns, DetailColumn::Bill);
    Statement bills = db.Prepare(std::string("SELECT b.id, b.opt_on, b.code") + SelectList(columns, billColumns) +
                                 " FROM " + t.bills + " AS b LEFT JOIN companies AS c ON c.id = b.company_id" +
                                 " WHERE b.is_del = 0 AND b.tye IN (1, 2)" + billFilter.Sql() +
                                 " ORDER BY b.opt_on, b.code");
    if (!bills.Valid())
        return false;
    billFilter.Bind(bills);
    const std::vector<Run> runs = RunsOf(columns);
    PartRows billRows(runs, DetailColumn::Bill);
    std::unordered_map<std::int64_t, std::uint32_t> billOf; // bill id -> row
    std::vector<std::int32_t> billPlace;
    KeyValue lastDate, lastCode;
    while (bills.Step()) {
        if (bills.ColumnType(0) != SQLITE_INTEGER)
            return false;
        KeyValue date = KeyValue::Of(bills, 1), code = KeyValue::Of(bills, 2);
        const bool tie = !billPlace.empty() && date == lastDate && code == lastCode;
        billPlace.push_back(billPlace.empty() ? 0 : billPlace.back() + (tie ? 0 : 1));
        lastDate = std::move(date);
        lastCode = std::move(code);
        billOf.emplace(bills.Int(0), static_cast<std::uint32_t>(billPlace.size() - 1));
        billRows.Add(pieces, bills, 3);
    }

    // Their live lines, through the index that covers what a line gives.
    const std::vector<int> lineColumns = ColumnsOf(columns, DetailColumn::Line);
    Statement lines = db.Prepare(std::string("SELECT i.") + t.billId + ", i.id, i.product_id" +
                                 SelectList(columns, lineColumns) + " FROM " + t.items + " AS i JOIN " + t.bills +
                                 " AS b ON b.id = i." + t.billId +
                                 " AND b.is_del = 0 AND b.tye IN (1, 2) WHERE i.is_del = 0" + lineFilter.Sql());
    if (!lines.Valid())
        return false;
    lineFilter.Bind(lines);
    PartRows lineRows(runs, DetailColumn::Line);
    std::vector<LineKey> keys;
    std::vector<std::uint32_t> lineBill;
    std::vector<std::int64_t> lineProduct;
    std::unordered_map<std::int64_t, std::int32_t> productPlace; // product id -> its place, once known
    std::string productIds = "[";
    while (lines.Step()) {
        if (lines.ColumnType(0) != SQLITE_INTEGER || lines.ColumnType(2) != SQLITE_INTEGER)
            return false;
        const auto bill = billOf.find(lines.Int(0));
        if (bill == billOf.end())
            return false;
        const std::int64_t product = lines.Int(2);
        if (productPlace.emplace(product, -1).second) {
            if (productIds.size() > 1)
                productIds += ',';
            productIds += std::to_string(product);
        }
        keys.push_back({0, billPlace[bill->second], lines.Int(1), static_cast<std::uint32_t>(keys.size())});
        lineBill.push_back(bill->second);
        lineProduct.push_back(product);
        lineRows.Add(pieces, lines, 3);
    }
    productIds += ']';

    // The lines' products in the order of the statistics; one the store lacks has no
    // name and goes by its id, as the LEFT JOIN of the one statement has it.
    const std::vector<int> productColumns = ColumnsOf(columns, DetailColumn::Product);
    Statement products = db.Prepare("SELECT j.value" + SelectList(columns, productColumns) +
                                    " FROM json_each(?) AS j LEFT JOIN products AS p ON p.id = j.value"
                                    " ORDER BY p.pinyin, p.name, j.value");
    if (!products.Valid())
        return false;
    products.Bind(1, productIds);
    PartRows productRows(runs, DetailColumn::Product);
    std::int32_t place = 0;
    while (products.Step()) {
        const auto found = products.ColumnType(0) == SQLITE_INTEGER ? productPlace.find(products.Int(0))
                                                                     : productPlace.end();
        if (found == productPlace.end() || found->second >= 0)
            return false;
        found->second = place++;
        productRows.Add(pieces, products, 1);
    }
    for (LineKey& key : keys) {
        key.product = productPlace[lineProduct[key.line]];
        if (key.product < 0)
            return false;
    }
    std::sort(keys.begin(), keys.end(), [](const LineKey& a, const LineKey& b) {
        if (a.product != b.product)
            return a.product < b.product;
        if (a.bill != b.bill)
            return a.bill < b.bill;
        return a.id < b.id;
    });

    std::string fields = "[";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            fields += ',';
        AppendQuotedText(fields, columns[c].name);
    }
    fields += ']';
    std::string rows = "[";
    rows.reserve(keys.size() * 112);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        rows += k > 0 ? ",[" : "[";
        const std::uint32_t line = keys[k].line;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (r > 0)
                rows += ',';
            const Run& run = runs[r];
            switch (run.part) {
            case DetailColumn::Line:
                rows += pieces[lineRows.At(line, run)];
                break;
            case DetailColumn::Bill:
                rows += pieces[billRows.At(lineBill[line], run)];
                break;
            case DetailColumn::Product:
                rows += pieces[productRows.At(static_cast<std::size_t>(keys[k].product), run)];
                break;
            }
        }
        rows += ']';
    }
    rows += ']';
    out.members.emplace_back("flds", std::move(fields));
    out.members.emplace_back("rows", std::move(rows));
    return true;
}

} // namespace msbd
