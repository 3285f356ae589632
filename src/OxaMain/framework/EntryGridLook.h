// What the bill and order entry grids show of their active line: its
// highlight with the picker marks "…", and the stock hint of a line in the
// totals row. One step for both screens; the columns are the caller's.
#pragma once

#include <platform/afxwin.h>

#include <vector>

namespace entrygrid {

inline constexpr COLORREF kActiveBack = 0xFFEBE1;
inline constexpr COLORREF kLineBack = 0xFFFFFF;

struct LineLook {
    long nLastCol = 0;          // cells 0 to this one take the line's background
    long nRowTextCol = 1;       // the text colour the line's cells take (the code cell's)
    long nOwnTextCol = -1;      // keeps its own text colour (a price mark); -1 none
    std::vector<long> textCells;   // read as one cell with the picker cell to their right
    std::vector<long> pickerCells; // show "…" on the active line
    // Every row's picker cells are static and empty before the active line's
    // marks are written, so a mark never stays on a line left.
    bool bClearPickerCells = false;
};

// Paints line nRow as the active line and nPrevRow (when another line in the
// grid) as a plain one. Does nothing for a row below 1.
void PaintActiveLine(HWND hGrid, long nPrevRow, long nRow, const LineLook& look);

struct StockCells {
    long nIdCol = 0;    // empty: no product, no hint
    long nStockCol = 0; // read from the service when empty, then kept
    long nNameCol = 0;
};
// "[name] 的当前库存: [ stock ] " in the totals row's cell (1, 1), red on the
// highlight when the stock is 0 or less. A failed read leaves the hint as it was.
void ShowStockHint(HWND hGrid, HWND hTotals, long nRow, const StockCells& cells, int nCountDecimals);

} // namespace entrygrid
