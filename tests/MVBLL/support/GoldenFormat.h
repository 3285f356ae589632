// The golden file's text: sections, header, rows and the cell escapes. Shared
// by the loader, the comparison and the writer; tests use Golden.h.
#pragma once

#include <platform/CppSQLite3.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::test::golden {

// A cell as the file gives it. Text and blob bytes are UTF-8 / raw bytes.
struct Cell {
    enum class Kind { Null, Text, Blob };
    Kind kind = Kind::Text;
    std::string value;
};

struct Row {
    int line = 0;
    std::vector<Cell> cells;
};

struct Section {
    int line = 0;
    std::string table;
    std::vector<std::string> columns;
    std::vector<bool> key; // per column; the first alone when the header marks none
    std::vector<Row> rows;
};

// A malformed file or a statement the file's rows made fail: "<name>:<line>: <what>".
class GoldenFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws GoldenFileError naming the file (name) and the line.
std::vector<Section> Parse(std::string_view utf8, const std::string& name);

// A cell written so that Parse gives it back; first: the row's first cell
// (a leading '#' or '[' is escaped there).
std::string EscapeCell(const Cell& cell, bool first);

// The value as a number, when the whole text is one: -?(0|[1-9][0-9]*)(.[0-9]+)?(e[+-]?[0-9]+)?
// ("0012" is a code, not a number).
bool ReadNumber(std::string_view text, double& number);

// A table or column name as an SQL identifier: "name", inner quotes doubled.
std::string QuotedName(const std::string& name);

// The wrapper's type codes (SQLite's fundamental types).
inline constexpr int kInteger = 1, kFloat = 2, kText = 3, kBlob = 4, kNull = 5;

// A column of the query's current row as a cell; numbers as the text the file shows.
Cell CellOf(CppSQLite3Query& q, int col);

} // namespace oxa::test::golden
