/*
 * Turns SQLite statements into reply data, either as a tree of Json values or directly as JSON
 * text. Both forms choose by the type of each cell: CellValue serves the tree, AppendCell the
 * text. The result set writers and RowObjects step the statement to its end, WriteRecord takes one
 * row, and CopyRow shares the row-to-object work between the last two.
 */
#include "store/ResultSet.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace msbd {

Json::Value CellValue(const Statement& st, int column)
{
    switch (st.ColumnType(column)) {
    case SQLITE_INTEGER:
        return Json::Value(Json::Int64(st.Int(column)));
    case SQLITE_FLOAT:
        return Json::Value(st.Real(column));
    case SQLITE_NULL:
        return Json::Value(Json::nullValue);
    // Text and blobs both end up here and are read as text.
    default:
        return Json::Value(st.Text(column));
    }
}

bool WriteResultSet(Statement& st, Json::Value& reply)
{
    Json::Value flds(Json::arrayValue);
    Json::Value rows(Json::arrayValue);
    if (!st.Valid())
        return false;
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c)
        flds.append(st.ColumnName(c));
    while (st.Step()) {
        Json::Value row(Json::arrayValue);
        for (int c = 0; c < columns; ++c)
            row.append(CellValue(st, c));
        rows.append(std::move(row));
    }
    // The reply is touched only after the rows have been read, and members already there under
    // these names are replaced.
    reply["flds"] = std::move(flds);
    reply["rows"] = std::move(rows);
    return true;
}

namespace {

// A text as a JSON string: UTF-8 kept as it stands, quotes, backslashes and control
// characters escaped, as the reply writer does.
void AppendQuoted(std::string& out, const unsigned char* text, int size)
{
    out += '"';
    int run = 0;  // start of the characters taken as they stand, appended in one piece
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // For a"b the quote at 1 flushes "a" and sets run to 2, then the final append after the
        // loop adds "b". Bytes from 0x80 up pass untouched because c is unsigned.
        out.append(reinterpret_cast<const char*>(text) + run, static_cast<std::size_t>(i - run));
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        }
    }
    out.append(reinterpret_cast<const char*>(text) + run, static_cast<std::size_t>(size - run));
    out += '"';
}

// A real with 15 significant digits, and always as a real (".0" on a whole number).
void AppendReal(std::string& out, double value)
{
    // JSON has no NaN or infinity, and the digit code below would write them as words.
    if (std::isnan(value)) {
        out += "null";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-1e+9999" : "1e+9999";
        return;
    }
    // The text of "%.15g", written without printf's machinery (a long result set has
    // hundreds of thousands of reals).
    char text[32];
    // At most 22 characters result (sign, 15 digits, point, an exponent like e-308), so the 32
    // suffice and the error code needs no check.
    const int n = static_cast<int>(
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr - text);
    out.append(text, static_cast<std::size_t>(n));
    bool real = false;
    for (int i = 0; i < n && !real; ++i)
        real = text[i] == '.' || text[i] == 'e' || text[i] == 'E';
    // 3 gives "3" and becomes "3.0", while 1e+20 already reads as a real by its exponent.
    if (!real)
        out += ".0";
}

void AppendCell(std::string& out, sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(st, column)).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
        break;
    }
    case SQLITE_FLOAT:
        AppendReal(out, sqlite3_column_double(st, column));
        break;
    case SQLITE_NULL:
        out += "null";
        break;
    default: {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length. A null pointer goes on with size 0 and comes out as "".
        const unsigned char* text = sqlite3_column_text(st, column);
        AppendQuoted(out, text, text ? sqlite3_column_bytes(st, column) : 0);
    }
    }
}

void CopyRow(const Statement& st, Json::Value& out)
{
    const int columns = st.ColumnCount();
    // Cells are keyed by column name, so when two columns share one the later cell wins.
    for (int c = 0; c < columns; ++c)
        out[st.ColumnName(c)] = CellValue(st, c);
}
}  // namespace

void AppendCellText(std::string& out, const Statement& st, int column)
{
    AppendCell(out, st.Handle(), column);
}

void AppendQuotedText(std::string& out, std::string_view text)
{
    AppendQuoted(out, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

bool WriteResultSetText(Statement& st, ReplyText& out)
{
    if (!st.Valid())
        return false;
    const int columns = st.ColumnCount();
    std::string flds = "[";
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            flds += ',';
        const std::string name = st.ColumnName(c);
        AppendQuoted(flds, reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
    }
    flds += ']';
    std::string rows = "[";
    bool first = true;
    while (st.Step()) {
        // Two rows come out as [[1,"a"],[2,null]]; without rows the text is [].
        rows += first ? "[" : ",[";
        first = false;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                rows += ',';
            AppendCell(rows, st.Handle(), c);
        }
        rows += ']';
    }
    rows += ']';
    // Appends without looking for an earlier member of the name; ReplyText::Set is the call that
    // replaces.
    out.members.emplace_back("flds", std::move(flds));
    out.members.emplace_back("rows", std::move(rows));
    return true;
}

bool WriteResultSet(Statement& st, Json::Value& reply, ReplyText* text)
{
    return text != nullptr ? WriteResultSetText(st, *text) : WriteResultSet(st, reply);
}

bool WriteRecord(Statement& st, Json::Value& reply)
{
    // Only one step is made, so further rows stay unread, and without a row the reply is left as
    // it was.
    if (!st.Valid() || !st.Step())
        return false;
    CopyRow(st, reply);
    return true;
}

Json::Value RowObjects(Statement& st)
{
    Json::Value rows(Json::arrayValue);
    // An invalid statement gives an empty array, not null.
    while (st.Valid() && st.Step()) {
        Json::Value row(Json::objectValue);
        CopyRow(st, row);
        rows.append(std::move(row));
    }
    return rows;
}

}  // namespace msbd
