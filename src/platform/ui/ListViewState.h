// What a list view keeps: columns, rows with their sub-item texts and states,
// the view's colours and image lists, and the row geometry the class and its
// painting share. Internal to the ui module.
#pragma once

#include "ControlSupport.h"

#include <platform/ui/ImageList.h>
#include <platform/ui/ListView.h>

#include <string>
#include <vector>

namespace platform::ui {

struct ListColumn {
    std::u16string text;
    int width = 0;
    int format = LVCFMT_LEFT;
};

struct ListRow {
    std::vector<std::u16string> texts; // one per column; missing ones are empty
    UINT state = 0;
    LPARAM param = 0;
    int image = 0;
};

struct ListViewState final : ControlBase {
    HWND hwnd = nullptr;
    HWND header = nullptr;
    HWND scrollBar = nullptr;
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    DWORD exStyle = 0;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    COLORREF back = CLR_DEFAULT;
    COLORREF textColour = CLR_DEFAULT;
    COLORREF textBack = CLR_DEFAULT;
    int top = 0; // first row shown
    int selectionMark = -1;
    bool pressed = false; // a left press began in the rows; its release clicks
    bool rightPressed = false;

    int Count() const { return static_cast<int>(rows.size()); }
    bool Valid(int row) const { return row >= 0 && row < Count(); }
};

ListViewState* ListViewOf(HWND hwnd);

// LVS_OWNERDATA: the rows keep only their states; the parent gives the texts.
bool ListOwnerData(const ListViewState& s);
// A cell's text: the row's own, or the parent's answer to LVN_GETDISPINFO
// (at most capacity - 1 characters) for an owner-data list.
std::u16string ListCellText(const ListViewState& s, int row, int sub, int capacity = 260);

// Geometry in the list's client coordinates.
int ListTextHeight(const ListViewState& s);
int ListRowHeight(const ListViewState& s);
int ListHeaderHeight(const ListViewState& s); // 0 while the header is hidden
int ListVisibleRows(const ListViewState& s);  // whole rows that fit
RECT ListRowsArea(const ListViewState& s);    // below the header, left of the scroll bar
int ListColumnLeft(const ListViewState& s, int column);
int ListColumnsWidth(const ListViewState& s);
RECT ListRowBounds(const ListViewState& s, int row);

void PaintListView(HWND hwnd, ListViewState& s);
void NotifyColumnClick(HWND list, int column); // LVN_COLUMNCLICK from the header

} // namespace platform::ui
