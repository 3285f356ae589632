// The write side of the spreadsheet-files kit: cells, merges and column
// widths of one sheet, written as an .xlsx file. Rows and columns count from 0.
#pragma once

#include <platform/CString.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kits {

class SheetWriter {
  public:
    void SetSheetName(std::u16string name) { m_sheetName = std::move(name); }
    void SetText(int row, int col, std::u16string text);
    // A number shown with the given decimals, with the thousands separator or without.
    void SetNumber(int row, int col, double value, int decimals, bool separator = false);
    // A text as Excel automation stores a written text value: a leading "'" keeps
    // the rest as text; a plain decimal number (sign, digits, fraction, no leading
    // zeros, at most 15 significant digits) becomes a number shown with the
    // written decimals; anything else stays text. An empty text writes nothing.
    void SetValue(int row, int col, const std::u16string& text);
    void Merge(int row, int col, int lastRow, int lastCol);
    void SetColumnWidth(int col, double characters);
    // The width of every column that has none of its own.
    void SetDefaultColumnWidth(double characters) { m_defaultWidth = characters; }

    // Writes a temporary file beside path and renames it over path, so that a
    // failed save leaves an existing file as it was and no temporary file;
    // false on failure. Texts longer than a cell holds (32767 characters) are
    // cut, control characters other than tab and newline dropped; characters
    // a sheet name cannot hold ([]:*?/\) become "_".
    bool Save(const CString& path) const;

  private:
    // Texts are kept as they go into the file (UTF-8, cut and cleaned) one after
    // another in one buffer, so a cell owns no memory of its own and a save
    // converts nothing; cells are kept in the order set and sorted by Save.
    struct Cell {
        int row, col;
        double value = 0;
        std::size_t textAt = 0;
        std::uint32_t textSize = 0;
        std::int8_t decimals = -1; // -1: a text
        bool separator = false;
    };
    struct Range {
        int row, col, lastRow, lastCol;
    };
    void PutText(int row, int col, std::u16string_view text);
    void Put(const Cell& cell);
    // Sorts the cells by row and column; of two set at one place the later stays.
    void SortCells() const;

    std::u16string m_sheetName;
    std::string m_texts;
    mutable std::deque<Cell> m_cells; // grows without moving what it holds
    mutable bool m_sorted = true;
    std::vector<Range> m_merges;
    std::map<int, double> m_widths;
    double m_defaultWidth = 0; // 0: the application's own
};

} // namespace platform::kits
