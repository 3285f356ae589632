// The spreadsheet grid: a child window class ("fpUSpread70") driven through
// SS* calls on its window handle. Coordinates: column 0 holds the row headers,
// row 0 the column headers, SS_HEADER_ROW2 the second header row, -1 all.
// Calls never notify the parent; only the user's mouse and keys do.
#pragma once

#include <platform/ui/Window.h>

inline constexpr const char16_t* SS_CLASSNAME = u"fpUSpread70";

inline constexpr long SS_ALL = -1;
// The second column-header row (shown with SSSetColHeaderRows(grid, 2)).
inline constexpr long SS_HEADER_ROW2 = -32766;
// SSSetRowMerge's row for all header rows.
inline constexpr long SS_HEADER_ROWS = -32767;

// Style bits of static, edit and number cells.
inline constexpr long SSS_ALIGN_LEFT = 0x0001;
inline constexpr long SSS_ALIGN_RIGHT = 0x0002;
inline constexpr long SSS_ALIGN_CENTER = 0x0004;
inline constexpr long SSS_ALIGN_VCENTER = 0x0008;
inline constexpr long SSS_ALIGN_BOTTOM = 0x0010;
inline constexpr long SSS_WORDWRAP = 0x0040;
inline constexpr long SSS_ELLIPSIS = 0x00020000;
inline constexpr long SSS_VCENTER_NUMBER = 0x00400000; // number cells: vertically centred
inline constexpr long SSS_RIGHT_NUMBER = 0x00800000;   // number cells: right-aligned
inline constexpr long SSS_SEPARATOR = 0x10000000;      // number cells: thousands separator shown
// Button cells.
inline constexpr long SSB_PUSH = 0x4000; // a push button (WM_COMMAND 0x3C on release)
inline constexpr long SSB_FLAT = 0x8000; // a push button drawn without its 3-D edges

// Notifications to the parent (wParam the control id).
inline constexpr UINT SSM_DBLCLK = 0x501;
inline constexpr UINT SSM_EDITCHANGE = 0x508;
inline constexpr UINT SSM_LEAVECELL = 0x509;  // lParam: SS_LEAVECELL*
inline constexpr UINT SSM_CLICK = 0x50A;      // lParam: SS_CELLCOORD*
inline constexpr UINT SSM_RBUTTONUP = 0x50D;  // lParam: SS_CELLCOORD*
inline constexpr UINT SSM_COLHEADERS = 0x50F; // headers to be rewritten after a sort
inline constexpr UINT SSM_KEYUP = 0x515;      // lParam low word: the virtual key
inline constexpr UINT SSM_KEYDOWN = 0x516;    // lParam low word: the virtual key
inline constexpr UINT SSM_RBUTTONDOWN = 1312; // lParam: SS_RBUTTON*
inline constexpr UINT SSM_SORTED = 0x523;
// WM_COMMAND codes (high word of wParam; low word the control id).
inline constexpr UINT SSN_KILLFOCUS = 0x34;
inline constexpr UINT SSN_CHECKCHANGED = 0x3B;
inline constexpr UINT SSN_BUTTONCLICKED = 0x3C;

struct SS_CELLCOORD {
    long col;
    long row;
};
struct SS_LEAVECELL {
    long col;
    long row;
    long newCol;
    long newRow;
};
struct SS_RBUTTON {
    long kind; // 1: a cell
    long col;
    long row;
};

enum class SSCellKind { Edit, Static, Number, Currency, Percent, Button, CheckBox, Picture };

// A cell type, filled by one of the SSSetType* calls and then given to cells.
struct SS_CELLTYPE {
    SSCellKind kind = SSCellKind::Edit;
    long style = 0;
    int maxLength = 0; // edit cells; 0: no limit
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    char16_t point = u'.';
    char16_t separator = u',';
    bool showSeparator = false;
    bool showSymbol = false;
    const char16_t* caption = nullptr; // button cells, copied when the type is given
    COLORREF face = 0xFFFFFF, border = 0x808080, shadow = 0x808080, highlight = 0xFFFFFF, text = 0;
    HBITMAP picture = nullptr; // picture cells: the grid takes it over
};

// Cell types.
SS_CELLTYPE* SSSetTypeStaticText(HWND grid, SS_CELLTYPE* type, long style);
SS_CELLTYPE* SSSetTypeEdit(HWND grid, SS_CELLTYPE* type, long style, int maxLength);
SS_CELLTYPE* SSSetTypeFloat(HWND grid, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum,
                            char16_t point, char16_t separator, BOOL showSeparator);
SS_CELLTYPE* SSSetTypeCurrencyEx(HWND grid, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum,
                                 char16_t point, char16_t separator, BOOL showSymbol, BOOL showSeparator);
SS_CELLTYPE* SSSetTypePercent(HWND grid, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum);
SS_CELLTYPE* SSSetTypeButton(HWND grid, SS_CELLTYPE* type, long style, const char16_t* caption, COLORREF face,
                             COLORREF border, COLORREF shadow, COLORREF highlight, COLORREF text);
SS_CELLTYPE* SSSetTypeCheckBox(HWND grid, SS_CELLTYPE* type);
SS_CELLTYPE* SSSetTypePicture(HWND grid, SS_CELLTYPE* type, HBITMAP picture);
// A picture cell from an image file (JPEG, PNG, BMP), shrunk to 24 x 24; null, and
// the type untouched, when the file cannot be read.
SS_CELLTYPE* SSSetTypePictureFile(HWND grid, SS_CELLTYPE* type, const char16_t* path);
BOOL SSSetCellType(HWND grid, long col, long row, const SS_CELLTYPE* type);
BOOL SSSetCellTypeRange(HWND grid, long col, long row, long col2, long row2, const SS_CELLTYPE* type);
// What kind a cell has now.
BOOL SSGetCellType(HWND grid, long col, long row, SS_CELLTYPE* type);

// Geometry.
BOOL SSSetMaxRows(HWND grid, long rows);
long SSGetMaxRows(HWND grid);
BOOL SSSetMaxCols(HWND grid, long cols);
long SSGetMaxCols(HWND grid);
BOOL SSSetColHeaderRows(HWND grid, long count); // 1 or 2
long SSGetColHeaderRows(HWND grid);
BOOL SSSetRowHeightInPixels(HWND grid, long row, int pixels); // 0 hides the row
int SSGetRowHeightInPixels(HWND grid, long row);
BOOL SSSetColWidthInPixels(HWND grid, long col, int pixels); // 0 hides the column
int SSGetColWidthInPixels(HWND grid, long col);
inline constexpr int SS_RESIZE_ON = 1;
inline constexpr int SS_RESIZE_OFF = 2;
BOOL SSSetUserResizeCol(HWND grid, long col, int mode);
BOOL SSSetUserResizeRow(HWND grid, long row, int mode);
BOOL SSSetUserResizeCols(HWND grid, int mode);
BOOL SSSetUserResizeRows(HWND grid, int mode);
int SSGetUserResizeCol(HWND grid, long col); // 1 or 2, the axis switch included

// Content. A read copies at most 254 characters and the terminating zero:
// the buffer holds 255.
inline constexpr int SS_READ_MAX = 254;
BOOL SSSetData(HWND grid, long col, long row, const char16_t* text);
// SSSetData of count cells of one row from col on, texts[i] into col + i; FALSE, nothing
// written, when a cell is outside the grid.
BOOL SSSetRowData(HWND grid, long col, long row, long count, const char16_t* const* texts);
int SSGetData(HWND grid, long col, long row, char16_t* buffer);
BOOL SSSetFloat(HWND grid, long col, long row, double value);
BOOL SSGetFloat(HWND grid, long col, long row, double* value); // FALSE and *value untouched when none
BOOL SSSetCellTag(HWND grid, long col, long row, const char16_t* tag);
int SSGetCellTag(HWND grid, long col, long row, char16_t* buffer);
BOOL SSClearDataRange(HWND grid, long col, long row, long col2, long row2);
BOOL SSClearAll(HWND grid); // data, types, colours, fonts, spans, tags, locks; sizes stay
BOOL SSInsRowRange(HWND grid, long row, long count);
BOOL SSDelRowRange(HWND grid, long row, long count);
BOOL SSCopyRange(HWND grid, long col, long row, long col2, long row2, long destCol, long destRow);
BOOL SSMoveRange(HWND grid, long col, long row, long col2, long row2, long destCol, long destRow);

// Look.
BOOL SSSetColor(HWND grid, long col, long row, COLORREF back, COLORREF fore);
BOOL SSSetColorRange(HWND grid, long col, long row, long col2, long row2, COLORREF back, COLORREF fore);
BOOL SSGetColor(HWND grid, long col, long row, COLORREF* back, COLORREF* fore);
BOOL SSSetFont(HWND grid, long col, long row, HFONT font, BOOL deleteFont); // copied; the handle is never deleted
inline constexpr int SS_BORDER_LEFT = 1, SS_BORDER_TOP = 2, SS_BORDER_RIGHT = 4, SS_BORDER_BOTTOM = 8;
inline constexpr int SS_BORDERSTYLE_NONE = 0, SS_BORDERSTYLE_SOLID = 1, SS_BORDERSTYLE_BLANK = 2;
BOOL SSSetBorder(HWND grid, long col, long row, int sides, int style, COLORREF colour);
BOOL SSSetShadowColor(HWND grid, COLORREF face, COLORREF text, COLORREF dark, COLORREF light);
BOOL SSSetSelColor(HWND grid, COLORREF back, COLORREF fore);
BOOL SSSetBackColorStyle(HWND grid, int style);
BOOL SSSetGrayAreaColor(HWND grid, COLORREF back, COLORREF fore);
BOOL SSSetScrollBarColor(HWND grid, COLORREF track, COLORREF face);
BOOL SSSetTextTip(HWND grid, int status, int delay, HFONT font, COLORREF back, COLORREF fore);
inline constexpr int SS_CURSOR_DEFAULT = 1, SS_CURSOR_BUTTON = 8;
BOOL SSSetCursor(HWND grid, int kind, HCURSOR cursor);
BOOL SSSetLock(HWND grid, long col, long row, BOOL lock);
BOOL SSGetLock(HWND grid, long col, long row);
BOOL SSAddCellSpan(HWND grid, long col, long row, long cols, long rows);
BOOL SSRemoveCellSpan(HWND grid, long col, long row);
inline constexpr int SS_MERGE_NONE = 0, SS_MERGE_ALWAYS = 1, SS_MERGE_RESTRICTED = 2;
BOOL SSSetRowMerge(HWND grid, long row, int mode);
BOOL SSSetColMerge(HWND grid, long col, int mode);

// Options.
BOOL SSSetBool(HWND grid, int option, BOOL value);
BOOL SSGetBool(HWND grid, int option);
inline constexpr int SSB_EDITMODEPERMANENT = 13;
inline constexpr int SS_OPMODE_NORMAL = 0, SS_OPMODE_READONLY = 2;
BOOL SSSetOperationMode(HWND grid, int mode);
int SSGetOperationMode(HWND grid);
BOOL SSSetRowColSetting(HWND grid, long col, long row);
BOOL SSCallOrdinal(HWND grid, int ordinal, long first, long second); // kept only

// Sorting by a header click.
BOOL SSSetUserColAction(HWND grid, int action); // 1: a header click sorts
BOOL SSSetColUserSortIndicator(HWND grid, long col, int indicator);
BOOL SSSortRows(HWND grid, long col, BOOL ascending);
// FALSE: a click on this column's header does not sort (SSSortRows still does).
BOOL SSSetColUserSortable(HWND grid, long col, BOOL sortable);
BOOL SSGetColUserSortable(HWND grid, long col);

// Interaction.
BOOL SSSetActiveCell(HWND grid, long col, long row); // scrolls it into view
BOOL SSGetActiveCell(HWND grid, long* col, long* row);
BOOL SSGetCellRect(HWND grid, long col, long row, RECT* rect); // client coordinates; FALSE when not shown
// The cell under a client point (header cells included); FALSE beside the cells.
BOOL SSGetCellFromPixel(HWND grid, long* col, long* row, int x, int y);
BOOL SSSetEditSel(HWND grid, int start, int length);
long SSGetTopRow(HWND grid);
BOOL SSSetTopRow(HWND grid, long row);

// Export: what the grid shows (header rows, data rows less the empty ones at
// the end, columns wider than 0; numbers with their decimals; spans merged;
// button, check-box and picture cells empty) as an .xlsx file. A failed export
// keeps an existing file and answers FALSE. The log file is accepted, not written.
BOOL SSExportToExcel(HWND grid, const char16_t* path, const char16_t* sheetName, const char16_t* logFile);
