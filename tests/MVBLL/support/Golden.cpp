/*
 * Fills database tables from golden text and checks tables against it. Both directions start from
 * golden::Parse, whose sections give the table, the columns and the rows. Loading binds the cells
 * to one INSERT per section inside a savepoint. Comparing selects the same columns, turns the
 * cells of both sides into Value, pairs rows through a key text and then compares the paired rows
 * cell by cell. A bad file throws GoldenFileError on the loading side and becomes a failed
 * assertion on the matching side.
 */
#include "Golden.h"

#include "OlderLayoutStore.h"

#include <MVBLL/Savepoint.h>

#include <platform/CodePage.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace oxa::test {
namespace {

using golden::Cell;
using golden::Row;
using golden::Section;

constexpr double kTolerance = 1e-6;
constexpr std::size_t kMaxDiffLines = 40;

CString Wide(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

std::string ColumnList(const Section& section)
{
    std::string list;
    for (const auto& column : section.columns)
        list += (list.empty() ? "" : ", ") + golden::QuotedName(column);
    return list;
}

// One value as the file holds it: its kind and, for INTEGER and REAL, the number too.
struct Value {
    // The original text stays beside the number, because messages show the cell as it was written
    // and Same tries the texts first.
    Cell cell;
    bool isNumber = false;
    double number = 0;
    bool isInteger = false;
    long long integer = 0;
};

// A text cell that ReadNumber accepts becomes a number as well: "12" sets both number and integer,
// "12.50000000" only number 12.5. Everything else, "0012" included, stays plain text.
Value FromCell(const Cell& cell)
{
    Value v{cell};
    if (cell.kind == Cell::Kind::Text && golden::ReadNumber(cell.value, v.number)) {
        v.isNumber = true;
        const char* end = cell.value.data() + cell.value.size();
        const auto result = std::from_chars(cell.value.data(), end, v.integer);
        // The integer parse must use up the whole text. For "12.5" it stops at the dot, and digits
        // beyond long long give an error; both leave isInteger false, so the double is used.
        v.isInteger = result.ec == std::errc() && result.ptr == end;
    }
    return v;
}

Value FromQuery(CppSQLite3Query& q, int col)
{
    // The stored type decides here, not the declared one. A text value goes through FromCell, so
    // "12.5" held in a TEXT column is still compared as a number.
    const int type = q.fieldDataType(col);
    if (type != golden::kInteger && type != golden::kFloat)
        return FromCell(golden::CellOf(q, col));
    Value v{golden::CellOf(q, col)};
    v.isNumber = true;
    v.isInteger = type == golden::kInteger;
    v.integer = q.getInt64Field(col);
    // The double comes from the column itself, so the digits the wrapper prints for a REAL do not
    // affect the comparison.
    v.number = v.isInteger ? static_cast<double>(v.integer) : q.getFloatField(col);
    return v;
}

// The tests run from strict to loose. Differing kinds never match, so NULL is not the empty text;
// equal texts always do; what remains can match only as numbers.
bool Same(const Value& expected, const Value& actual)
{
    if (expected.cell.kind != actual.cell.kind)
        return false;
    if (expected.cell.value == actual.cell.value)
        return true;
    if (!expected.isNumber || !actual.isNumber)
        return false;
    // Two integers are compared exactly, since a double cannot tell neighbouring values apart
    // above 2^53. With a fraction on either side the tolerance applies: 12.5 and 12.5000004 match,
    // 12.5 and 12.51 do not.
    if (expected.isInteger && actual.isInteger)
        return expected.integer == actual.integer;
    return std::fabs(expected.number - actual.number) <= kTolerance;
}

// Equal keys give equal texts: numbers by value (to the tolerance's digits), the rest by kind and text.
std::string KeyPart(const Value& v)
{
    // The '#' marks a number, while the other parts start with the digit of their kind. Integer 5
    // gives "#5", 12.5 gives "#12.500000" and the text "ab" gives "1ab".
    if (v.isNumber) {
        if (v.isInteger)
            return "#" + std::to_string(v.integer);
        char text[64];
        std::snprintf(text, sizeof text, "#%.6f", v.number);
        return text;
    }
    return std::to_string(static_cast<int>(v.cell.kind)) + golden::EscapeCell(v.cell, false);
}

std::string Shown(const Cell& cell)
{
    // Escaped as if it were not the first cell, so a leading '#' or '[' appears in a message
    // without a backslash. The quotes tell the text NULL from \N, which is printed bare.
    const std::string text = golden::EscapeCell(cell, false);
    return cell.kind == Cell::Kind::Text ? "\"" + text + "\"" : text;
}

// Writes the row as a golden file would hold it, leading escape included, so a line from a diff
// can be pasted into the file.
std::string RowText(const std::vector<Value>& row)
{
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i)
        text += (i ? "\t" : "") + golden::EscapeCell(row[i].cell, i == 0);
    return text;
}

struct Keyed {
    std::string key;   // KeyPart of each key column
    std::string shown; // "Col=value, ..."
};

// row must have its cells in the order of section.columns, because section.key is indexed by the
// same position.
Keyed KeyOf(const Section& section, const std::vector<Value>& row)
{
    Keyed k;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!section.key[i])
            continue;
        // The separator keeps neighbouring parts from running together. Without it the texts
        // ("a1b", "c") and ("a", "b1c") would both give "1a1b1c".
        k.key += KeyPart(row[i]) + '\x1f';
        k.shown += (k.shown.empty() ? "" : ", ") + section.columns[i] + "=" + golden::EscapeCell(row[i].cell, false);
    }
    return k;
}

void CompareSection(CppSQLite3DB& db, const Section& section, std::vector<std::string>& diff)
{
    const std::string where = "[" + section.table + "] ";
    std::vector<std::vector<Value>> actualRows;
    // A missing table or column becomes one line of the diff and ends this section only, so the
    // remaining sections are still compared.
    try {
        CppSQLite3Query q =
            db.execQuery(Wide("SELECT " + ColumnList(section) + " FROM " + golden::QuotedName(section.table)));
        for (; !q.eof(); q.nextRow()) {
            std::vector<Value> row;
            for (int col = 0; col < q.numFields(); ++col)
                row.push_back(FromQuery(q, col));
            actualRows.push_back(std::move(row));
        }
    } catch (const CppSQLite3Exception& e) {
        diff.push_back(where + "cannot be read: " + e.what());
        return;
    }

    // Actual rows by key, in the table's order; each pairs with at most one expected row.
    std::multimap<std::string, std::size_t> byKey;
    std::vector<bool> paired(actualRows.size(), false);
    // A multimap keeps entries of equal key in insertion order, which is what makes duplicates
    // pair up in the order they were read.
    for (std::size_t i = 0; i < actualRows.size(); ++i)
        byKey.emplace(KeyOf(section, actualRows[i]).key, i);

    for (const Row& row : section.rows) {
        std::vector<Value> expected;
        for (const Cell& cell : row.cells)
            expected.push_back(FromCell(cell));
        const Keyed key = KeyOf(section, expected);
        auto [first, last] = byKey.equal_range(key.key);
        // Steps over rows taken by earlier expected rows. With two expected and three actual rows
        // of key 1, the first two pair up and the third is reported as extra.
        while (first != last && paired[first->second])
            ++first;
        if (first == last) {
            diff.push_back(where + "missing row " + key.shown + " (line " + std::to_string(row.line) +
                           "): " + RowText(expected));
            continue;
        }
        paired[first->second] = true;
        const auto& actual = actualRows[first->second];
        // Key columns are compared again too, as the key text rounds to six decimals.
        for (std::size_t col = 0; col < expected.size(); ++col) {
            if (!Same(expected[col], actual[col]))
                diff.push_back(where + key.shown + ": " + section.columns[col] + " expected " +
                               Shown(expected[col].cell) + ", actual " + Shown(actual[col].cell));
        }
    }
    // Whatever no expected row claimed is extra. A section with a header and no rows therefore
    // demands an empty table.
    for (std::size_t i = 0; i < actualRows.size(); ++i) {
        if (!paired[i])
            diff.push_back(where + "extra row " + KeyOf(section, actualRows[i]).shown + ": " + RowText(actualRows[i]));
    }
}

::testing::AssertionResult Compare(CppSQLite3DB& db, const std::vector<Section>& sections, const std::string& name)
{
    // Differences of all sections share one list, so the line limit holds for the whole message
    // while the count in its first line stays complete. Tables without a section are not looked
    // at.
    std::vector<std::string> diff;
    for (const Section& section : sections)
        CompareSection(db, section, diff);
    if (diff.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "the tables differ from " << name << " (" << diff.size()
            << (diff.size() == 1 ? " difference" : " differences") << "):";
    for (std::size_t i = 0; i < diff.size() && i < kMaxDiffLines; ++i)
        failure << "\n  " << diff[i];
    if (diff.size() > kMaxDiffLines)
        failure << "\n  ... and " << diff.size() - kMaxDiffLines << " more";
    return failure;
}

void Load(CppSQLite3DB& db, const std::vector<Section>& sections, const std::string& name)
{
    // Commit is reached only after the last section. An exception on the way leaves the savepoint
    // uncommitted, which the all-or-nothing promise of LoadGolden rests on.
    mvbll::CSavepoint unit(db, u"LoadGolden");
    for (const Section& section : sections) {
        std::string marks;
        for (std::size_t i = 0; i < section.columns.size(); ++i)
            marks += i ? ", ?" : "?";
        const std::string sql =
            "INSERT INTO " + golden::QuotedName(section.table) + "(" + ColumnList(section) + ") VALUES (" + marks + ")";
        // Starts at the "[Table]" line, so a statement that does not compile, for an unknown
        // column say, is reported there; the row loop then moves it on to the row being inserted.
        int line = section.line;
        try {
            CppSQLite3Statement insert = db.compileStatement(Wide(sql));
            for (const Row& row : section.rows) {
                line = row.line;
                for (std::size_t i = 0; i < row.cells.size(); ++i) {
                    const Cell& cell = row.cells[i];
                    // SQLite numbers its parameters from 1. Parse has checked that each row has
                    // one cell per column, so every parameter is bound anew and no value carries
                    // over from the row before.
                    const int param = static_cast<int>(i) + 1;
                    switch (cell.kind) {
                    case Cell::Kind::Null:
                        insert.bindNull(param);
                        break;
                    case Cell::Kind::Text:
                        // Numbers are bound as text too. The column's affinity decides what is
                        // stored: "12.5" becomes a REAL in a NUMERIC column and stays text in a
                        // TEXT one.
                        insert.bind(param, Wide(cell.value));
                        break;
                    case Cell::Kind::Blob:
                        insert.bind(param, reinterpret_cast<const unsigned char*>(cell.value.data()),
                                    static_cast<int>(cell.value.size()));
                        break;
                    }
                }
                insert.execDML();
            }
            insert.finalize();
        } catch (const CppSQLite3Exception& e) {
            throw GoldenFileError(name + ":" + std::to_string(line) + ": [" + section.table + "] " + e.what());
        }
    }
    unit.Commit();
}

} // namespace

std::filesystem::path GoldenPath(const std::filesystem::path& file)
{
    return file.is_absolute() ? file : GoldenFolder() / file;
}

std::string ReadGoldenFile(const std::filesystem::path& file)
{
    // Binary mode hands the bytes over unchanged; Parse itself removes the '\r' of a CRLF line
    // end.
    std::ifstream in(GoldenPath(file), std::ios::binary);
    if (!in)
        throw GoldenFileError("cannot read golden file " + GoldenPath(file).string());
    std::ostringstream text;
    // For an empty file this sets failbit on text, yet str() still returns the empty string, so
    // only a failed open counts as an error.
    text << in.rdbuf();
    return text.str();
}

void LoadGolden(CppSQLite3DB& db, const std::filesystem::path& file)
{
    LoadGoldenText(db, ReadGoldenFile(file), file.string());
}

::testing::AssertionResult MatchesGolden(CppSQLite3DB& db, const std::filesystem::path& file)
{
    // Needed for a file that cannot be opened; errors in its content are already turned into a
    // failure by MatchesGoldenText.
    try {
        return MatchesGoldenText(db, ReadGoldenFile(file), file.string());
    } catch (const GoldenFileError& e) {
        return ::testing::AssertionFailure() << e.what();
    }
}

void LoadGoldenText(CppSQLite3DB& db, std::string_view utf8, const std::string& name)
{
    Load(db, golden::Parse(utf8, name), name);
}

::testing::AssertionResult MatchesGoldenText(CppSQLite3DB& db, std::string_view utf8, const std::string& name)
{
    try {
        return Compare(db, golden::Parse(utf8, name), name);
    } catch (const GoldenFileError& e) {
        return ::testing::AssertionFailure() << e.what();
    }
}

} // namespace oxa::test
