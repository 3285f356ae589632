#include <platform/kits/SheetWriter.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

} // namespace

void SheetWriter::SetValue(int row, int col, const std::u16string& text)
{
    if (text.empty())
        return;
    if (text.front() == u'\'') {
        SetText(row, col, text.substr(1));
        return;
    }
    const int decimals = PlainDecimals(text);
    if (decimals < 0) {
        SetText(row, col, text);
        return;
    }
    SetNumber(row, col, std::strtod(WideToUtf8(text).c_str(), nullptr), decimals);
}

void SheetWriter::SetText(int row, int col, std::u16string text)
{
    if (row >= 0 && col >= 0)
        m_cells[{row, col}] = Cell{std::move(text), 0, -1, false};
}

void SheetWriter::SetNumber(int row, int col, double value, int decimals, bool separator)
{
    if (row >= 0 && col >= 0)
        m_cells[{row, col}] = Cell{{}, value, std::max(0, std::min(decimals, 15)), separator};
}

void SheetWriter::Merge(int row, int col, int lastRow, int lastCol)
{
    if (row >= 0 && col >= 0 && lastRow >= row && lastCol >= col && (lastRow > row || lastCol > col))
        m_merges.push_back({row, col, lastRow, lastCol});
}

void SheetWriter::SetColumnWidth(int col, double characters)
{
    if (col >= 0)
        m_widths[col] = characters;
}

bool SheetWriter::Save(const CString& path) const
{
    const std::filesystem::path target(NativePath(path));
    if (target.empty() || !std::filesystem::is_directory(target.parent_path().empty() ? "." : target.parent_path()))
        return false;
    const std::filesystem::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");

    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
    if (!book)
        return false;
    const std::string sheetName = WideToUtf8(m_sheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.empty() ? nullptr : sheetName.c_str());
    bool ok = sheet != nullptr;
    std::map<std::string, lxw_format*> formats;
    auto formatFor = [&](const Cell& cell) -> lxw_format* {
        const std::string code = NumberFormat(cell.decimals, cell.separator);
        auto& format = formats[code];
        if (!format) {
            format = workbook_add_format(book);
            format_set_num_format(format, code.c_str());
        }
        return format;
    };
    for (const Range& r : m_merges)
        if (ok)
            ok = worksheet_merge_range(sheet, static_cast<lxw_row_t>(r.row), static_cast<lxw_col_t>(r.col),
                                       static_cast<lxw_row_t>(r.lastRow), static_cast<lxw_col_t>(r.lastCol), "",
                                       nullptr) == LXW_NO_ERROR;
    for (const auto& [at, cell] : m_cells) {
        if (!ok)
            break;
        const auto row = static_cast<lxw_row_t>(at.first);
        const auto col = static_cast<lxw_col_t>(at.second);
        if (cell.decimals >= 0) {
            ok = worksheet_write_number(sheet, row, col, cell.value, formatFor(cell)) == LXW_NO_ERROR;
        } else if (!cell.text.empty()) {
            const std::string text = WideToUtf8(cell.text);
            ok = worksheet_write_string(sheet, row, col, text.c_str(), nullptr) == LXW_NO_ERROR;
        }
    }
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
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok)
        std::filesystem::remove(temporary, error);
    return ok;
}

} // namespace platform::kits
