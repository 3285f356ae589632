/*
 * Cuts the text of a golden file into the parts of one bill case and hands the outer parts on to
 * the golden helpers. LoadBillCase finds the three marker lines, parses the call and line rows at
 * once, and keeps the rows before and the expected tables as plain text. LoadBefore and
 * MatchesExpected later pass those texts on with the case's name. A test loads the case, calls
 * LoadBefore, runs the code under test with Arg and lines, and then calls MatchesExpected.
 */
#include "BillGolden.h"

#include <GoldenFormat.h>

#include <platform/CodePage.h>

#include <cstdlib>

namespace oxa::test {

namespace {

CString Wide(const std::string& utf8) { return CString(platform::Utf8ToWide(utf8)); }

CString CellText(const golden::Cell& cell)
{
    return cell.kind == golden::Cell::Kind::Null ? CString() : Wide(cell.value);
}

// The text from its line "[@marker]" to the next marker line (or the end); npos when absent.
struct Part {
    std::size_t begin = std::string::npos; // after the marker line
    std::size_t end = std::string::npos;
};

// Returns the offset of the opening bracket, or npos. The marker must fill its whole line, so the
// same text inside a cell is skipped; a following \r is accepted for files with CRLF line ends.
std::size_t MarkerAt(const std::string& text, std::string_view marker)
{
    const std::string line = "[" + std::string(marker) + "]";
    std::size_t at = 0;
    while ((at = text.find(line, at)) != std::string::npos) {
        const bool lineStart = at == 0 || text[at - 1] == '\n';
        const std::size_t after = at + line.size();
        const bool lineEnd = after == text.size() || text[after] == '\n' || text[after] == '\r';
        if (lineStart && lineEnd)
            return at;
        at = after;
    }
    return std::string::npos;
}

// A start of npos means the part is absent and gives an empty text; an end of npos means up to the
// end of the text.
std::string Slice(const std::string& text, std::size_t from, std::size_t to)
{
    if (from == std::string::npos)
        return {};
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// One section "[@name]" parsed with the golden rules.
std::vector<golden::Row> SectionRows(const std::string& text, const std::string& name)
{
    // An absent part arrives as empty text and gives no rows. Otherwise the slice still begins
    // with its marker line, which serves as the section's header.
    if (text.empty())
        return {};
    const std::vector<golden::Section> sections = golden::Parse(text, name);
    return sections.empty() ? std::vector<golden::Row>() : sections.front().rows;
}

} // namespace

// Where a key occurs twice, the first one wins.
CString BillCase::Arg(std::string_view key) const
{
    for (const auto& [k, v] : args)
        if (k == key)
            return v;
    throw GoldenFileError(name + ": no argument '" + std::string(key) + "' in [@call]");
}

CString BillCase::Arg(std::string_view key, const CString& ifNone) const
{
    for (const auto& [k, v] : args)
        if (k == key)
            return v;
    return ifNone;
}

// A missing key throws through Arg, but text that isn't a number becomes 0, and "12x" becomes 12,
// as atoi reads it.
int BillCase::IntArg(std::string_view key) const
{
    return std::atoi(platform::WideToUtf8(Arg(key).str()).c_str());
}

BillCase LoadBillCase(const std::filesystem::path& file)
{
    const std::string text = ReadGoldenFile(file);
    BillCase c;
    c.name = file.string();

    const std::size_t call = MarkerAt(text, "@call");
    const std::size_t lines = MarkerAt(text, "@lines");
    const std::size_t expect = MarkerAt(text, "@expect");
    // npos is the largest size_t, so an absent marker never wins while another exists: offsets
    // 120, npos and 300 give 120.
    const std::size_t firstMarker = std::min({call, lines, expect});
    c.before = Slice(text, 0, firstMarker);
    if (firstMarker == std::string::npos)
        c.before = text;

    // Each part runs to the next marker after it.
    const auto partEnd = [&](std::size_t from) {
        // Picks the nearest marker by position, so the parts needn't follow a fixed order.
        std::size_t end = std::string::npos;
        for (std::size_t m : {call, lines, expect})
            if (m != std::string::npos && m > from && (end == std::string::npos || m < end))
                end = m;
        return end;
    };
    for (const golden::Row& row : SectionRows(Slice(text, call, partEnd(call)), c.name)) {
        if (row.cells.empty())
            continue;
        // A row with a name but no second cell is an argument with an empty value, which differs
        // from a missing argument.
        c.args.emplace_back(row.cells[0].value, row.cells.size() > 1 ? CellText(row.cells[1]) : CString());
    }
    for (const golden::Row& row : SectionRows(Slice(text, lines, partEnd(lines)), c.name)) {
        std::vector<CString> line;
        for (const golden::Cell& cell : row.cells)
            line.push_back(CellText(cell));
        c.lines.push_back(std::move(line));
    }
    // Unlike the other parts, this one starts after its marker line, because the tables inside
    // bring their own section headers.
    if (expect != std::string::npos) {
        const std::size_t body = text.find('\n', expect);
        c.expected = body == std::string::npos ? std::string() : Slice(text, body + 1, partEnd(expect));
    }
    return c;
}

void LoadBefore(CppSQLite3DB& db, const BillCase& c)
{
    if (!c.before.empty())
        LoadGoldenText(db, c.before, c.name);
}

::testing::AssertionResult MatchesExpected(CppSQLite3DB& db, const BillCase& c)
{
    return MatchesGoldenText(db, c.expected, c.name);
}

} // namespace oxa::test
