/*
 * Translates between golden text and its sections, rows and cells. Parse walks the text line by
 * line, hands header lines to ReadHeader and the cells of a row to ReadCell, and stops at the
 * first error with the file's name and line. EscapeCell is the inverse of ReadCell, so the two
 * sets of escapes must change together. ReadNumber, QuotedName and CellOf serve the code that
 * loads, compares and writes tables.
 */
#include "GoldenFormat.h"

#include <platform/CodePage.h>

#include <charconv>
#include <set>

namespace oxa::test::golden {
namespace {

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what)
{
    throw GoldenFileError(name + ":" + std::to_string(line) + ": " + what);
}

// Returns one part more than there are tabs, so never an empty list. "a", tab, tab, "b" gives "a",
// "" and "b", and a trailing tab gives a last empty cell. The parts are views into line and live
// no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return parts;
        start = tab + 1;
    }
}

Cell ReadCell(std::string_view raw, const std::string& name, int line)
{
    // Only the whole cell \N is NULL. A longer cell starting that way reaches the escape loop
    // below and fails, as \N is no escape there.
    if (raw == "\\N")
        return {Cell::Kind::Null, {}};
    // Tested before the escapes, so a text that really begins with a backslash and an x has to be
    // written \\x. A bare \x is a blob of no bytes.
    if (raw.starts_with("\\x")) {
        const std::string_view hex = raw.substr(2);
        if (hex.size() % 2 != 0)
            Fail(name, line, "blob cell \"" + std::string(raw) + "\" has an odd number of hex digits");
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            unsigned byte = 0;
            const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
            // The end must be checked as well: for "1g" from_chars succeeds with 1 and merely
            // stops before the g. In \x0aff the two rounds give the bytes 0a and ff.
            if (error != std::errc() || end != hex.data() + i + 2)
                Fail(name, line, "blob cell \"" + std::string(raw) + "\" holds a character that is no hex digit");
            bytes.push_back(static_cast<char>(byte));
        }
        return {Cell::Kind::Blob, bytes};
    }
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text.push_back(raw[i]);
            continue;
        }
        // Moves on to the character after the backslash; the loop's own ++i then passes over it.
        if (++i == raw.size())
            Fail(name, line, "cell \"" + std::string(raw) + "\" ends in a lone backslash (write \\\\)");
        switch (raw[i]) {
        case '\\':
            text.push_back('\\');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'n':
            text.push_back('\n');
            break;
        case 'r':
            text.push_back('\r');
            break;
        // \# and \[ are accepted in every cell, though only the start of a row needs them.
        case '#':
            text.push_back('#');
            break;
        case '[':
            text.push_back('[');
            break;
        default:
            Fail(name, line, "cell \"" + std::string(raw) + "\" holds the unknown escape \\" + raw[i]);
        }
    }
    return {Cell::Kind::Text, text};
}

bool IsSectionLine(std::string_view line)
{
    // A tab rules a section out, so a row whose first cell starts with '[' and whose last ends
    // with ']' stays a row. "[]" does count as a section line, and Parse then refuses its empty
    // name.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' && line.find('\t') == std::string_view::npos;
}

// Fills columns and key in step, one entry each per column; the rest of the code indexes both with
// the same position.
void ReadHeader(Section& section, std::string_view line, const std::string& name, int number)
{
    std::set<std::string> seen;
    bool anyKey = false;
    for (std::string_view column : SplitTabs(line)) {
        const bool key = column.starts_with('*');
        if (key)
            column.remove_prefix(1);
        if (column.empty())
            Fail(name, number, "[" + section.table + "] header has an empty column name");
        // The '*' is already gone here, so "*ID" beside "ID" is found as a duplicate.
        if (!seen.insert(std::string(column)).second)
            Fail(name, number, "[" + section.table + "] header names column " + std::string(column) + " twice");
        section.columns.emplace_back(column);
        section.key.push_back(key);
        anyKey = anyKey || key;
    }
    if (!anyKey)
        section.key[0] = true;
}

} // namespace

std::vector<Section> Parse(std::string_view utf8, const std::string& name)
{
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    if (platform::WideToUtf8(platform::Utf8ToWide(utf8)) != utf8)
        Fail(name, 1, "the file is not UTF-8");

    std::vector<Section> sections;
    std::set<std::string> tables;
    bool wantHeader = false;
    int number = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        // Steps past the '\n'. A last line without one is still read, and a final '\n' opens no
        // further line.
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the numbers agree with those of
        // an editor.
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Has to come before the header branch; otherwise a second "[Table]" line straight after
        // the first would be read as column names.
        if (IsSectionLine(line)) {
            if (wantHeader)
                Fail(name, number, "[" + sections.back().table + "] has no header line");
            Section section;
            section.line = number;
            section.table = std::string(line.substr(1, line.size() - 2));
            if (section.table.empty() || section.table.find_first_of("[]\"") != std::string::npos)
                Fail(name, number, "bad table name in " + std::string(line));
            if (!tables.insert(section.table).second)
                Fail(name, number, "[" + section.table + "] appears twice");
            sections.push_back(std::move(section));
            wantHeader = true;
            continue;
        }
        if (sections.empty())
            Fail(name, number, "a row before the first [Table] line");
        Section& section = sections.back();
        if (wantHeader) {
            ReadHeader(section, line, name, number);
            wantHeader = false;
            continue;
        }
        const auto raw = SplitTabs(line);
        if (raw.size() != section.columns.size())
            Fail(name, number,
                 "[" + section.table + "] row has " + std::to_string(raw.size()) + " cells, the header " +
                     std::to_string(section.columns.size()) + " columns");
        Row row;
        row.line = number;
        for (const auto cell : raw)
            row.cells.push_back(ReadCell(cell, name, number));
        section.rows.push_back(std::move(row));
    }
    // The loop notices a missing header only at the next section line, so the last section is
    // checked here.
    if (wantHeader)
        Fail(name, number, "[" + sections.back().table + "] has no header line");
    return sections;
}

std::string EscapeCell(const Cell& cell, bool first)
{
    static const char* const digits = "0123456789abcdef";
    std::string out;
    switch (cell.kind) {
    case Cell::Kind::Null:
        return "\\N";
    case Cell::Kind::Blob:
        out = "\\x";
        for (const char byte : cell.value) {
            // char may be signed; without the cast the byte ff would be negative and index outside
            // digits.
            const auto b = static_cast<unsigned char>(byte);
            out.push_back(digits[b >> 4]);
            out.push_back(digits[b & 15]);
        }
        return out;
    case Cell::Kind::Text:
        break;
    }
    // Parse looks only at the first character of a line to find comments and sections, so later
    // cells need no such escape.
    if (first && !cell.value.empty() && (cell.value.front() == '#' || cell.value.front() == '['))
        out.push_back('\\');
    // Tab and newline would split the cell or the line, a '\r' at the line's end would be dropped
    // by Parse, and a bare backslash would start an escape.
    for (const char c : cell.value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// The grammar is checked by hand first because from_chars alone is too generous: it takes "0012",
// ".5" and "inf". For "-12.50" i goes to 1 past the sign, 3 past the whole part and 6 past the
// fraction, which is the end.
bool ReadNumber(std::string_view text, double& number)
{
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t at) {
        std::size_t n = at;
        while (n < text.size() && text[n] >= '0' && text[n] <= '9')
            ++n;
        return n - at;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t whole = digitsFrom(i);
    // A leading zero is allowed only as the single whole digit: "0" and "0.5" pass, "0012" and
    // "-012" do not.
    if (whole == 0 || (whole > 1 && text[i] == '0'))
        return false;
    i += whole;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = digitsFrom(i + 1);
        if (fraction == 0)
            return false;
        i += 1 + fraction;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = digitsFrom(i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    if (i != text.size())
        return false;
    // A well-formed number outside the range of double, such as "1e999", fails here and so counts
    // as text.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string QuotedName(const std::string& name)
{
    std::string out = "\"";
    for (const char c : name) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    return out + "\"";
}

Cell CellOf(CppSQLite3Query& q, int col)
{
    switch (q.fieldDataType(col)) {
    case kNull:
        return {Cell::Kind::Null, {}};
    case kBlob: {
        int length = 0;
        const auto* bytes = reinterpret_cast<const char*>(q.getBlobField(col, length));
        // SQLite returns a null pointer for a blob of length zero, and a std::string must not be
        // built from null.
        return {Cell::Kind::Blob, bytes ? std::string(bytes, length) : std::string()};
    }
    // INTEGER, REAL and TEXT all end up as Text; FromQuery asks for the type separately where the
    // number matters.
    default:
        return {Cell::Kind::Text, platform::WideToUtf8(q.fieldValue(col))};
    }
}

} // namespace oxa::test::golden
