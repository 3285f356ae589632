// The read side of the spreadsheet-files kit: the active sheet of an .xlsx or
// .xls file, read whole before any of it is used, with each cell's value as an
// Excel automation client would get it. Rows and columns count from 1.
#pragma once

#include <platform/CString.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform::kits {

enum class WorkbookValueKind { Empty, Text, Number, Boolean, Date, Error };

struct WorkbookCell {
    WorkbookValueKind kind = WorkbookValueKind::Empty;
    // As a conversion to text gives it: numbers in Excel's general form
    // (13800138000, 12.5), dates "YYYY-MM-DD" (with " HH:MM:SS" when not
    // midnight), "TRUE"/"FALSE"; empty for errors and empty cells.
    std::u16string text;
    // As a conversion to a real gives it: the number, a date's serial number,
    // -1 for TRUE and 0 for FALSE; a text cell holds 0 here (see Number()).
    double number = 0;
};

class WorkbookSheet {
  public:
    // The used range: the rows and columns that hold a value; all 0 when none does.
    int FirstRow() const { return m_firstRow; }
    int FirstColumn() const { return m_firstCol; }
    int RowCount() const { return m_firstRow ? m_lastRow - m_firstRow + 1 : 0; }
    int ColumnCount() const { return m_firstCol ? m_lastCol - m_firstCol + 1 : 0; }
    int LastRow() const { return m_lastRow; }
    int LastColumn() const { return m_lastCol; }
    std::size_t CellCount() const { return m_cells.size(); }

    // An empty cell for any position without a value.
    const WorkbookCell& Cell(int row, int col) const;
    const std::u16string& Text(int row, int col) const { return Cell(row, col).text; }
    // The cell as a real: numbers, dates and booleans as above, a text cell when
    // it reads as a number; false for an empty, error or other text cell.
    bool Number(int row, int col, double& value) const;

    // For the readers: a cell of kind Empty is not kept.
    void Set(int row, int col, WorkbookCell cell);
    void Clear();
    // Room for cells about to be set, as the file announces them.
    void Reserve(std::size_t cells) { m_cells.reserve(cells); }

  private:
    static std::uint64_t Key(int row, int col)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    std::unordered_map<std::uint64_t, WorkbookCell> m_cells;
    int m_firstRow = 0, m_firstCol = 0, m_lastRow = 0, m_lastCol = 0;
};

// What a file may hold before the reader gives up on it as too large.
struct WorkbookLimits {
    std::uint64_t maxFileBytes = 256ull << 20;
    std::uint64_t maxPartBytes = 512ull << 20; // one unpacked part of an .xlsx
    std::size_t maxCells = 5'000'000;
};

// Reads the active sheet of the workbook at path (.xlsx by its content, else
// .xls). On failure sheet is empty, the answer false and reason a short text
// for "无法读取文件%s：%s" (the file is missing, is no workbook, is damaged,
// is encrypted, is too large).
bool ReadWorkbook(const CString& path, WorkbookSheet& sheet, CString& reason,
                  const WorkbookLimits& limits = WorkbookLimits());

} // namespace platform::kits
