#include <platform/kits/SheetWriter.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace platform::kits {

namespace {

std::string NumberFormat(int decimals, bool separator)
{
    std::string format = separator ? "#,##0" : "0";
    if (decimals > 0)
        format += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return format;
}

// The written decimals of a plain decimal number, or -1 when the text is not one.
int PlainDecimals(const std::u16string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == u'0'))
        return -1;
    int decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            ++decimals;
        }
        if (decimals == 0)
            return -1;
    }
    if (i != text.size())
        return -1;
    // Significant digits: all written digits less the zeros that lead them.
    std::size_t significant = 0;
    bool leading = true;
    for (std::size_t k = intStart; k < text.size(); ++k) {
        if (text[k] == u'.')
            continue;
        if (leading && text[k] == u'0')
            continue;
        leading = false;
        ++significant;
    }
    return significant <= 15 ? decimals : -1;
}

// The most characters (UTF-16 units, as Excel counts them) a cell holds.
constexpr std::size_t kCellTextMax = 32767;
constexpr std::size_t kSheetNameMax = 31;
constexpr int kDecimalsMax = 30; // the most a number format shows

bool IsHex(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_xHHHH_" in a text is how the file spells an escaped character, so one
// written literally gets its underscore escaped ("_x005F_") to read back as written.
bool LooksEscaped(const std::u16string_view text, std::size_t at)
{
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    for (std::size_t k = at + 2; k < at + 6; ++k)
        if (!IsHex(text[k]))
            return false;
    return true;
}

// Whether a text goes into a cell as it stands.
bool NeedsCleaning(std::u16string_view text)
{
    if (text.size() > kCellTextMax)
        return true;
    for (char16_t c : text)
        if ((c < 0x20 && c != u'\t' && c != u'\n') || c >= 0xFFFE || c == u'_')
            return true;
    return false;
}

// A text as a cell can hold it: control characters other than tab and newline
// and the non-characters U+FFFE/U+FFFF dropped (the file would not be valid
// XML), cut at the cell's limit without splitting a surrogate pair.
std::u16string CellText(std::u16string_view text)
{
    std::u16string clean;
    clean.reserve(std::min(text.size(), kCellTextMax));
    std::size_t length = 0; // characters as Excel counts them, escapes decoded
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF)
            continue;
        const bool pair =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (length + (pair ? 2 : 1) > kCellTextMax)
            break;
        if (LooksEscaped(text, i))
            clean += u"_x005F";
        clean += c;
        if (pair)
            clean += text[++i];
        length += pair ? 2 : 1;
    }
    return clean;
}

// A plain decimal number's value, read from its ASCII digits.
double PlainValue(std::u16string_view text)
{
    char digits[64];
    const std::size_t size = std::min(text.size(), sizeof digits - 1);
    for (std::size_t i = 0; i < size; ++i)
        digits[i] = static_cast<char>(text[i]);
    digits[size] = '\0';
    return std::strtod(digits, nullptr);
}

// A sheet name Excel accepts: none of []:*?/\ or control characters, no
// apostrophe at either end, at most 31 characters; empty for the default name.
std::string SheetName(std::u16string name)
{
    for (char16_t& c : name)
        if (c < 0x20 || std::u16string_view(u"[]:*?/\\").find(c) != std::u16string_view::npos)
            c = u'_';
    if (name.size() > kSheetNameMax) {
        std::size_t cut = kSheetNameMax;
        if (name[cut - 1] >= 0xD800 && name[cut - 1] <= 0xDBFF)
            --cut;
        name.resize(cut);
    }
    if (!name.empty() && name.front() == u'\'')
        name.front() = u'_';
    if (!name.empty() && name.back() == u'\'')
        name.back() = u'_';
    return WideToUtf8(name);
}

// A temporary name beside the target, unique within this process as well.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                   std::to_string(counter++) + ".tmp");
}

} // namespace

void SheetWriter::SetValue(int row, int col, const std::u16string& text)
{
    if (text.empty())
        return;
    if (text.front() == u'\'') {
        PutText(row, col, std::u16string_view(text).substr(1));
        return;
    }
    const int decimals = PlainDecimals(text);
    if (decimals < 0)
        PutText(row, col, text);
    else
        SetNumber(row, col, PlainValue(text), decimals);
}

void SheetWriter::SetText(int row, int col, std::u16string text)
{
    PutText(row, col, text);
}

void SheetWriter::SetNumber(int row, int col, double value, int decimals, bool separator)
{
    // Excel holds no NaN or infinity: such a value leaves the cell empty.
    Cell cell{row, col};
    if (std::isfinite(value)) {
        cell.value = value;
        cell.decimals = static_cast<std::int8_t>(std::clamp(decimals, 0, kDecimalsMax));
        cell.separator = separator;
    }
    Put(cell);
}

void SheetWriter::PutText(int row, int col, std::u16string_view text)
{
    Cell cell{row, col};
    cell.textAt = m_texts.size();
    m_texts += WideToUtf8(NeedsCleaning(text) ? std::u16string_view(CellText(text)) : text);
    cell.textSize = static_cast<std::uint32_t>(m_texts.size() - cell.textAt);
    m_texts += '\0'; // each text ends as libxlsxwriter reads it
    Put(cell);
}

void SheetWriter::Put(const Cell& cell)
{
    if (cell.row < 0 || cell.col < 0 || cell.row >= static_cast<int>(LXW_ROW_MAX) ||
        cell.col >= static_cast<int>(LXW_COL_MAX))
        return;
    if (!m_cells.empty()) {
        const Cell& last = m_cells.back();
        if (cell.row < last.row || (cell.row == last.row && cell.col <= last.col))
            m_sorted = false;
    }
    m_cells.push_back(cell);
}

void SheetWriter::SortCells() const
{
    if (m_sorted)
        return;
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Cell& a, const Cell& b) { return a.row < b.row || (a.row == b.row && a.col < b.col); });
    // Equal places sit together in the order they were set: keep the last of each run.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (i + 1 < m_cells.size() && m_cells[i + 1].row == m_cells[i].row && m_cells[i + 1].col == m_cells[i].col)
            continue;
        if (kept != i)
            m_cells[kept] = m_cells[i];
        ++kept;
    }
    m_cells.resize(kept);
    m_sorted = true;
}

void SheetWriter::Merge(int row, int col, int lastRow, int lastCol)
{
    if (row >= 0 && col >= 0 && lastRow >= row && lastCol >= col && (lastRow > row || lastCol > col) &&
        lastRow < static_cast<int>(LXW_ROW_MAX) && lastCol < static_cast<int>(LXW_COL_MAX))
        m_merges.push_back({row, col, lastRow, lastCol});
}

void SheetWriter::SetColumnWidth(int col, double characters)
{
    if (col >= 0 && col < static_cast<int>(LXW_COL_MAX) && characters >= 0)
        m_widths[col] = characters;
}

bool SheetWriter::Save(const CString& path) const
{
    const std::filesystem::path target(NativePath(path));
    std::error_code error;
    if (target.empty() || target.filename().empty() ||
        !std::filesystem::is_directory(target.parent_path().empty() ? "." : target.parent_path(), error) ||
        std::filesystem::is_directory(target, error))
        return false;
    const std::filesystem::path temporary = TemporaryBeside(target);
    SortCells();

    // Rows go out in order and are not kept in memory once written; merges are
    // placed when the writing reaches their first row, before that row's cells.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
    if (!book)
        return false;
    const std::string sheetName = SheetName(m_sheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.empty() ? nullptr : sheetName.c_str());
    bool ok = sheet != nullptr;

    lxw_format* formats[2][kDecimalsMax + 1] = {};
    auto formatFor = [&](const Cell& cell) {
        lxw_format*& format = formats[cell.separator ? 1 : 0][cell.decimals];
        if (!format) {
            format = workbook_add_format(book);
            format_set_num_format(format, NumberFormat(cell.decimals, cell.separator).c_str());
        }
        return format;
    };
    std::vector<Range> merges = m_merges;
    std::stable_sort(merges.begin(), merges.end(), [](const Range& a, const Range& b) { return a.row < b.row; });
    std::size_t nextMerge = 0;
    auto mergeUpTo = [&](int row) {
        for (; ok && nextMerge < merges.size() && merges[nextMerge].row <= row; ++nextMerge) {
            const Range& r = merges[nextMerge];
            ok = worksheet_merge_range(sheet, static_cast<lxw_row_t>(r.row), static_cast<lxw_col_t>(r.col),
                                       static_cast<lxw_row_t>(r.lastRow), static_cast<lxw_col_t>(r.lastCol), "",
                                       nullptr) == LXW_NO_ERROR;
        }
    };
    for (const Cell& cell : m_cells) {
        if (!ok)
            break;
        mergeUpTo(cell.row);
        const auto row = static_cast<lxw_row_t>(cell.row);
        const auto col = static_cast<lxw_col_t>(cell.col);
        if (cell.decimals >= 0)
            ok = worksheet_write_number(sheet, row, col, cell.value, formatFor(cell)) == LXW_NO_ERROR;
        else if (cell.textSize > 0) {
            ok = worksheet_write_string(sheet, row, col, m_texts.c_str() + cell.textAt, nullptr) == LXW_NO_ERROR;
        }
    }
    mergeUpTo(static_cast<int>(LXW_ROW_MAX));
    // Column ranges must not overlap: the default width covers the gaps between own widths.
    auto setColumns = [&](int first, int last, double width) {
        if (ok && first <= last)
            ok = worksheet_set_column(sheet, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last), width,
                                      nullptr) == LXW_NO_ERROR;
    };
    int next = 0;
    for (const auto& [col, width] : m_widths) {
        if (m_defaultWidth > 0)
            setColumns(next, col - 1, m_defaultWidth);
        setColumns(col, col, width);
        next = col + 1;
    }
    if (m_defaultWidth > 0)
        setColumns(next, LXW_COL_MAX - 1, m_defaultWidth);
    ok = workbook_close(book) == LXW_NO_ERROR && ok;
    if (ok) {
        std::filesystem::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok)
        std::filesystem::remove(temporary, error);
    return ok;
}

} // namespace platform::kits
