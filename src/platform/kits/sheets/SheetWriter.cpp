/*
 * Collects cells, merged ranges and column widths in memory and writes them as a one-sheet
 * workbook through libxlsxwriter. The setters only record, silently dropping negative positions;
 * the disk is not touched before Save replays the records into a new book. Save builds the file
 * under a temporary name beside the target and renames it last, so a failure while writing leaves
 * an existing target as it was.
 */
#include <platform/kits/SheetWriter.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform::kits {

namespace {

std::string NumberFormat(int decimals, bool separator)
{
    // Two decimals with the separator give "#,##0.00"; none without it give "0".
    std::string format = separator ? "#,##0" : "0";
    if (decimals > 0)
        format += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return format;
}

} // namespace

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
    // A range of one cell is dropped, as the library refuses to merge it and Save would fail.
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
    // A bare file name has no parent path and means the current directory.
    if (target.empty() || !std::filesystem::is_directory(target.parent_path().empty() ? "." : target.parent_path()))
        return false;
    // The same directory keeps the rename within one file system; the process id keeps two
    // processes apart.
    const std::filesystem::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");

    lxw_workbook_options options{};
    // Constant memory needs rows in rising order, but the cells below go back to rows the merges
    // have already written.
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
        // One format for each distinct code, shared by its cells and owned by the book.
        auto& format = formats[code];
        if (!format) {
            format = workbook_add_format(book);
            format_set_num_format(format, code.c_str());
        }
        return format;
    };
    // Merges go first: merging writes the range's cells itself and would wipe a text already
    // there.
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
    for (const auto& [col, width] : m_widths)
        if (ok)
            ok = worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                                      nullptr) == LXW_NO_ERROR;
    // Closing also frees the book, so it must run after a failure too; hence it stands before "&&
    // ok".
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
