// The state of one grid window: its model, the view over it and the options
// the screens set. Shared by the calls, the painting and the input.
#pragma once

#include "GridModel.h"

#include "../../ui/ControlSupport.h"

#include <map>
#include <memory>
#include <set>

class CPPToolTip;

namespace platform::kits::grid {

inline constexpr int kScrollBarWidth = 16;
inline constexpr int kEditorId = 1;

// Destroys the tip window with its object.
struct TipDeleter {
    void operator()(CPPToolTip* tip) const;
};

struct GridState final : ui::ControlBase {
    GridModel model;
    long activeCol = 1;
    long activeRow = 1;
    long topRow = 1; // the first data row shown
    HWND scrollBar = nullptr;

    // The cell editor, a child "Edit" window while a cell is edited.
    HWND editor = nullptr;
    long editCol = 0, editRow = 0;
    std::u16string editOriginal;
    bool paintPending = false; // the whole grid is invalid already
    bool leaving = false;      // the focus is going elsewhere: the editor ends without taking it back

    std::map<int, bool> options;
    int operationMode = SS_OPMODE_NORMAL;
    COLORREF selBack = 0xFFEBE1, selFore = 0x3C3C3C;
    int backColorStyle = 0;
    COLORREF grayBack = 0xFFFFFF, grayFore = 0xFFFFFF;
    COLORREF scrollTrack = 0xF0F0F0, scrollFace = 0xF0F0F0;
    COLORREF shadowFace = 0xF0F0F0, shadowText = 0, shadowDark = 0x808080, shadowLight = 0xFFFFFF;
    int tipStatus = 0, tipDelay = 0;
    COLORREF tipBack = 0xFFFFFF, tipFore = 0;
    std::unique_ptr<CPPToolTip, TipDeleter> tip;
    long tipCol = -2, tipRow = -2; // the cell the mouse rests on
    HCURSOR cursorDefault = nullptr, cursorButton = nullptr;
    int resizeCols = SS_RESIZE_ON, resizeRows = SS_RESIZE_ON;
    long rowColSetting[2] = {0, 0};
    std::map<int, std::pair<long, long>> ordinals;
    std::map<HBITMAP, std::weak_ptr<void>> pictures; // the bitmaps the grid took over

    int userColAction = 0;
    std::set<long> unsortableCols; // header clicks on these do not sort
    long sortIndicatorCol = 0;
    int sortIndicator = 0;
    long sortedCol = 0;
    bool sortedAscending = false;

    // A press waiting for its release, and the key-downs seen.
    long pressCol = -2, pressRow = -2;
    // A column border or row border dragged by the user.
    long resizingCol = -1;
    long resizingIndex = -1;

    bool Option(int n) const
    {
        auto it = options.find(n);
        return it != options.end() && it->second;
    }
    bool ReadOnly() const { return operationMode == SS_OPMODE_READONLY; }
};

// The state of a grid window, null for any other handle.
GridState* GridOf(HWND grid);

// The view: where rows and columns are in the client area.
int HeaderHeight(const GridState& s); // the shown header rows
int VisibleDataRows(const GridState& s, int clientHeight);
bool CellRect(HWND grid, const GridState& s, long col, long index, RECT* rect); // row index, spans included
// The cell (col, row coordinate) under a client point; false outside the cells.
bool HitCell(HWND grid, const GridState& s, POINT pt, long* col, long* row);
// The column whose right border, or the row index whose bottom border, is
// under a point of the headers and may be dragged; -1 for none.
long ResizableColAt(HWND grid, const GridState& s, POINT pt);
long ResizableRowAt(HWND grid, const GridState& s, POINT pt);
int ColLeftOf(const GridModel& m, long col);
int RowTopOf(const GridState& s, long index); // -1 when scrolled away
void UpdateScrollBar(HWND grid, GridState& s);
void EnsureVisible(HWND grid, GridState& s, long row);
void Repaint(HWND grid);
void PaintGrid(HWND grid, GridState& s);

// Text tips.
void TipMouseMove(HWND grid, GridState& s, POINT pt);
bool TipTimer(HWND grid, GridState& s, UINT_PTR id); // true for the tip's timer
void HideTip(HWND grid, GridState& s);
std::u16string ShownTip(const GridState& s); // empty while none shows

// The editor.
// A number cell's editor starts with its whole text selected (a click, a move, the program's call), so what
// is typed replaces the value; F2 (caretAtEnd) edits on after it.
bool StartEdit(HWND grid, GridState& s, wchar_t firstChar = 0, bool caretAtEnd = false);
// What the editor holds now.
std::u16string EditorText(HWND editor);
// What a numeric cell's editor text becomes once the edit ends: within the type's range,
// at its decimals (empty when it is no number).
std::u16string Bounded(const Cell& cell, const std::u16string& typed);
// A value written into the cell being edited replaces the editor's text and is
// its new starting text, so closing the editor keeps what was written.
void ShowWrittenValue(GridState& s, const Cell& cell);
// Ends editing; answers whether the text was changed. notify: 0x508 when changed.
bool EndEdit(HWND grid, GridState& s, bool keep, bool notify);

} // namespace platform::kits::grid
