// What a grid holds: cells with their text, numbers, types, colours, fonts,
// tags and locks; row and column sizes; spans and merges. Pure data, no window.
// Rows are kept as indexes: 0 and 1 the two header rows, then the data rows
// (row r at index r + 1).
#pragma once

#include "CellBlock.h"

#include <platform/kits/Grid.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kits::grid {

inline constexpr COLORREF kUnset = 0xFFFFFFFFu;

// A cell type as given; a picture is owned by the types that carry it.
struct CellType {
    SS_CELLTYPE spec;
    std::u16string caption;
    std::shared_ptr<void> picture; // the HBITMAP, deleted with the last cell showing it

    bool IsNumeric() const
    {
        return spec.kind == SSCellKind::Number || spec.kind == SSCellKind::Currency || spec.kind == SSCellKind::Percent;
    }
    bool IsEditable() const { return spec.kind == SSCellKind::Edit || IsNumeric(); }
};
using TypePtr = std::shared_ptr<const CellType>;

// A font copied at the call; the copy is deleted with the last cell using it.
class GridFont {
  public:
    explicit GridFont(const LOGFONTW& font);
    ~GridFont();
    GridFont(const GridFont&) = delete;
    GridFont& operator=(const GridFont&) = delete;
    HFONT Handle() const { return m_font; }

  private:
    HFONT m_font;
};
using FontPtr = std::shared_ptr<const GridFont>;

struct Border {
    int style = SS_BORDERSTYLE_NONE;
    COLORREF colour = 0;
};

// What few cells have of their own, kept apart so that the cells of a long list stay small.
struct CellRare {
    std::u16string tag;
    FontPtr font;
    Border borders[4]; // left, top, right, bottom
};

struct Cell {
    std::u16string text; // for numeric cells the value's text is derived
    TypePtr type;
    std::optional<double> value;
    COLORREF back = kUnset;
    COLORREF fore = kUnset;
    int lock = -1; // -1 as the grid


    const std::u16string& Tag() const { return (m_rare ? *m_rare : NoRare()).tag; }
    const FontPtr& Font() const { return (m_rare ? *m_rare : NoRare()).font; } // null: the grid's
    const Border& BorderAt(int side) const { return (m_rare ? *m_rare : NoRare()).borders[side]; }
    void SetTag(std::u16string_view tag);
    void SetFont(FontPtr font);
    void SetBorder(int side, const Border& border);

  private:
    static const CellRare& NoRare();
    CellRare& Rare();
    // Null while the cell has none of them; shared by the copies of a cell (the rows a
    // grid grows by take the look of its columns) until one of them is changed.
    std::shared_ptr<CellRare> m_rare;
};

// The parts of a cell's look a call gives; a range of whole columns, whole rows or
// all cells keeps them for the cells made there later.
enum LookPart : unsigned {
    kLookType = 1u,
    kLookColours = 2u,
    kLookFont = 4u,
    kLookBorderLeft = 8u, // the next three bits: top, right, bottom (the SS_BORDER_* order)
};
constexpr unsigned BorderParts(int sides)
{
    return static_cast<unsigned>(sides & 0xF) * kLookBorderLeft;
}

// What whole columns, a whole row or all cells were given: the parts named, as a cell.
struct Layer {
    Cell cell;
    unsigned parts = 0;
};

// A block shown as one cell, anchored at a row index (so header rows span too).
struct Span {
    long col, index, cols, rows;
};

// Texts of numbers as a cell of the type shows them, and back.
std::u16string FormatCellNumber(const CellType& type, double value);
std::optional<double> ParseCellNumber(const CellType& type, std::u16string_view text);
double RoundTo(double value, int decimals);

class GridModel {
  public:
    GridModel();

    long Rows() const { return m_rows; }
    long Cols() const { return m_cols; }
    void SetRows(long rows);
    void SetCols(long cols);
    long HeaderRows() const { return m_headerRows; }
    void SetHeaderRows(long count) { m_headerRows = count < 1 ? 1 : (count > 2 ? 2 : count); }

    // Coordinates to indexes; -1 for a coordinate outside the grid.
    long RowIndex(long row) const;
    long RowOfIndex(long index) const; // the caller's coordinate of a row index
    long RowIndexCount() const { return m_rows + 2; }
    bool ValidCol(long col) const { return col >= 0 && col <= m_cols; }
    bool IsRowShown(long index) const; // header row 2 only with two header rows

    // Visits every cell of col/row (-1 all data columns or rows, also as the first of a range).
    template <typename F> bool ForRange(long col, long row, long col2, long row2, F&& f);
    template <typename F> bool ForCell(long col, long row, F&& f) { return ForRange(col, row, col, row, f); }
    // As ForRange; a range of whole columns (row -1), whole rows (column -1) or all cells
    // also keeps what f gives (the parts named) for the rows and columns added later.
    template <typename F> bool ForLook(long col, long row, long col2, long row2, unsigned parts, F&& f);
    Cell* At(long col, long row);
    const Cell* At(long col, long row) const;
    Cell& AtIndex(long col, long index)
    {
        return m_cells[static_cast<std::size_t>(index) * m_shapedCols + static_cast<std::size_t>(col)];
    }
    const Cell& AtIndex(long col, long index) const
    {
        return m_cells[static_cast<std::size_t>(index) * m_shapedCols + static_cast<std::size_t>(col)];
    }

    // Content.
    static void SetText(Cell& cell, std::u16string_view text);
    static std::u16string TextOf(const Cell& cell);
    static void SetType(Cell& cell, const TypePtr& type);
    void ClearAll();
    bool InsertRows(long row, long count);
    bool DeleteRows(long row, long count);
    bool CopyBlock(long col, long row, long col2, long row2, long destCol, long destRow, bool move);

    // Sizes.
    int RowHeight(long index) const;
    void SetRowHeight(long index, int pixels) { m_rowHeights[static_cast<std::size_t>(index)] = pixels; }
    void SetAllRowHeights(int pixels);
    int ColWidth(long col) const { return m_colWidths[static_cast<std::size_t>(col)]; }
    void SetColWidth(long col, int pixels) { m_colWidths[static_cast<std::size_t>(col)] = pixels < 0 ? 0 : pixels; }
    std::vector<int>& ColResize() { return m_colResize; }
    std::vector<int>& RowResize() { return m_rowResize; }
    const std::vector<int>& ColResize() const { return m_colResize; }
    const std::vector<int>& RowResize() const { return m_rowResize; }

    // Look.
    COLORREF defaultBack = 0xFFFFFF;
    COLORREF defaultFore = 0x000000;
    FontPtr defaultFont;
    bool locked = false; // the grid's own lock (SSSetLock(-1, -1))
    bool IsLocked(const Cell& cell) const { return cell.lock < 0 ? locked : cell.lock != 0; }

    // Spans and merges.
    std::vector<Span>& Spans() { return m_spans; }
    const std::vector<Span>& Spans() const { return m_spans; }
    const Span* SpanAt(long col, long row) const; // the span covering the cell
    const Span* SpanAtIndex(long col, long index) const;
    // The span's first column of a width above 0, where its text shows; -1 when all are hidden.
    long FirstShownCol(const Span& span) const;
    std::vector<int> rowMerge; // per row index
    std::vector<int> colMerge; // per column
    // The columns a cell of a merged row joins with: [first, last].
    std::pair<long, long> MergedCols(long col, long index) const;

    // Sorting of the data rows by one column; column 0 stays.
    void SortRows(long col, bool ascending);

  private:
    void Resize();
    // A cell made by growth or insertion: all cells' look, then its column's, then its row's.
    Cell NewCell(long col, long index) const;
    bool RowEmpty(long index) const;

    long m_rows = 0;
    long m_cols = 0;
    long m_headerRows = 1;
    // Row by row in one block: [row index * m_shapedCols + col].
    std::vector<Cell, CellBlockAllocator<Cell>> m_cells;
    std::size_t m_shapedCols = 0; // the columns every row of m_cells is shaped for
    std::vector<int> m_rowHeights;          // -1: the default
    int m_defaultRowHeight = 20;
    std::vector<int> m_colWidths;
    std::vector<int> m_colResize;
    std::vector<int> m_rowResize;
    std::vector<Span> m_spans;
    Layer m_sheet;                  // all data cells
    std::vector<Layer> m_colLayers; // per column: its data cells
    std::vector<Layer> m_rowLayers; // per row index: its data columns
};

template <typename F> bool GridModel::ForRange(long col, long row, long col2, long row2, F&& f)
{
    // -1 stands for the data columns or rows; headers are named by 0 (and SS_HEADER_ROW2).
    long c1 = col, c2 = col2;
    if (col == SS_ALL) {
        c1 = 1;
        c2 = m_cols;
    }
    long i1, i2;
    if (row == SS_ALL) {
        i1 = 2;
        i2 = RowIndexCount() - 1;
    } else {
        i1 = RowIndex(row);
        i2 = row2 == SS_ALL ? RowIndexCount() - 1 : RowIndex(row2);
    }
    if (col != SS_ALL && col2 == SS_ALL)
        c2 = m_cols;
    if (i1 < 0 || i2 < 0 || i1 >= RowIndexCount() || !ValidCol(c1) || !ValidCol(c2))
        return false;
    if (i1 > i2)
        std::swap(i1, i2);
    if (c1 > c2)
        std::swap(c1, c2);
    for (long i = i1; i <= i2; ++i)
        for (long c = c1; c <= c2; ++c)
            f(AtIndex(c, i), c, i);
    return true;
}

template <typename F> bool GridModel::ForLook(long col, long row, long col2, long row2, unsigned parts, F&& f)
{
    if (!ForRange(col, row, col2, row2, f))
        return false;
    auto keep = [&](Layer& layer, long c, long i) {
        f(layer.cell, c, i);
        layer.parts |= parts;
    };
    if (col == SS_ALL && row == SS_ALL) {
        // The later call wins: columns and rows no longer keep these parts for the data cells.
        keep(m_sheet, SS_ALL, SS_ALL);
        for (std::size_t c = 1; c < m_colLayers.size(); ++c)
            m_colLayers[c].parts &= ~parts;
        for (std::size_t i = 2; i < m_rowLayers.size(); ++i)
            m_rowLayers[i].parts &= ~parts;
    } else if (row == SS_ALL) {
        long c1 = col, c2 = col2 == SS_ALL ? m_cols : col2;
        if (c1 > c2)
            std::swap(c1, c2);
        for (long c = c1; c <= c2; ++c)
            keep(m_colLayers[static_cast<std::size_t>(c)], c, SS_ALL);
    } else if (col == SS_ALL) {
        long i1 = RowIndex(row), i2 = row2 == SS_ALL ? RowIndexCount() - 1 : RowIndex(row2);
        if (i1 > i2)
            std::swap(i1, i2);
        for (long i = i1; i <= i2; ++i)
            keep(m_rowLayers[static_cast<std::size_t>(i)], SS_ALL, i);
    }
    return true;
}

} // namespace platform::kits::grid
