// The grid's window procedure: the user's mouse and keys as they come through
// the window layer, the cell editor (a child "Edit" window) and the
// notifications to the parent, in a fixed order.
#include "GridState.h"

#include "../../ui/WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/ScrollBars.h>

#include <algorithm>
#include <cmath>

namespace platform::kits::grid {

namespace {

// Taken from the first editor that StartEdit subclasses and used for every later one, as all of
// them are of the same class. EditorProc hands on to it whatever it does not swallow itself.
WNDPROC g_editClassProc = nullptr;

UINT ControlId(HWND grid)
{
    return static_cast<UINT>(GetDlgCtrlID(grid));
}

// Sends the grid's control id in wParam and the payload in lParam. The call returns only after the
// parent has handled it, so a structure on the caller's stack may be passed. The handler can run
// anything meanwhile, even close the grid, so a caller that goes on must look first whether the
// grid is still there.
LRESULT Notify(HWND grid, UINT msg, LPARAM lParam)
{
    HWND parent = GetParent(grid);
    return parent ? SendMessageW(parent, msg, ControlId(grid), lParam) : 0;
}

// Codes travel as they do from a standard control: id in the low word, code in the high word, the
// grid's handle in lParam.
void Command(HWND grid, UINT code)
{
    if (HWND parent = GetParent(grid))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId(grid)), code),
                     reinterpret_cast<LPARAM>(grid));
}

const Cell* CellAt(const GridState& s, long col, long row)
{
    return s.model.At(col, row);
}

// A cell without a type, or a place without a cell, counts as a plain Edit cell.
SSCellKind KindAt(const GridState& s, long col, long row)
{
    const Cell* cell = CellAt(s, col, row);
    return cell && cell->type ? cell->type->spec.kind : SSCellKind::Edit;
}

// Column 0 and row 0 are headers and never editable. A cell with no type is editable as long as
// neither the grid nor the cell is locked.
bool Editable(const GridState& s, long col, long row)
{
    const Cell* cell = CellAt(s, col, row);
    if (!cell || col < 1 || row < 1 || s.ReadOnly() || s.model.IsLocked(*cell))
        return false;
    return !cell->type || cell->type->IsEditable();
}

// The active cell moves, 0x509 first while it still names the old cell.
void MoveActive(HWND grid, GridState& s, long col, long row)
{
    // Staying on the same cell sends no notice and leaves an open editor alone.
    if (col == s.activeCol && row == s.activeRow)
        return;
    // The typed text goes into the model before the notice, so the parent's handler already reads
    // the new value of the cell being left.
    EndEdit(grid, s, true, true);
    SS_LEAVECELL leave{s.activeCol, s.activeRow, col, row};
    Notify(grid, SSM_LEAVECELL, reinterpret_cast<LPARAM>(&leave));
    if (!IsWindow(grid))
        return; // the handler closed the screen
    // The handler may have changed the grid meanwhile.
    s.activeCol = std::min(col, s.model.Cols());
    // A grid without rows still gets active row 1, since the upper bound never falls below 1.
    s.activeRow = std::min(row, std::max(1L, s.model.Rows()));
    EnsureVisible(grid, s, row);
    Repaint(grid);
    if (s.Option(SSB_EDITMODEPERMANENT) && Editable(s, col, row))
        StartEdit(grid, s);
}

// Keys that the grid acts on while its editor has the focus.
bool IsGridKey(int vk)
{
    // Left and Right are missing here on purpose of the editor: they reach the Edit window and
    // move its caret.
    return vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == VK_UP || vk == VK_DOWN;
}

// Works out the target cell of a key and leaves the move to MoveActive. It runs for keys pressed
// in the grid itself and, through EditorProc, for the grid keys pressed in the editor. The parent
// hears of the key before anything is done about it.
void KeyDown(HWND grid, GridState& s, int vk)
{
    Notify(grid, SSM_KEYDOWN, vk);
    if (!GridOf(grid))
        return;
    // Read only after the notice, as the handler may have moved the active cell.
    long col = s.activeCol, row = s.activeRow;
    switch (vk) {
    case VK_ESCAPE:
        // Escape throws the typed text away and sends no change notice.
        EndEdit(grid, s, false, false);
        return;
    case VK_F2:
        if (!s.editor && Editable(s, col, row))
            StartEdit(grid, s, 0, true);
        return;
    case VK_RETURN:
        // In an ordinary grid Enter stores the text and stays on the cell. Without an editor, or
        // in a permanent-edit grid, it goes one row down.
        if (s.editor && !s.Option(SSB_EDITMODEPERMANENT)) {
            EndEdit(grid, s, true, true);
            return;
        }
        row = std::min(row + 1, s.model.Rows());
        break;
    case VK_UP:
        row = std::max(1L, row - 1);
        break;
    case VK_DOWN:
        row = std::min(s.model.Rows(), row + 1);
        break;
    case VK_LEFT:
        if (s.editor)
            return;
        col = std::max(1L, col - 1);
        break;
    case VK_RIGHT:
    case VK_TAB:
        // Tab leaves the cell even while it is being edited, Right does not. Neither wraps: in the
        // last column the target is the active cell again and MoveActive does nothing.
        if (s.editor && vk == VK_RIGHT)
            return;
        col = std::min(s.model.Cols(), col + 1);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        RECT rc{};
        GetClientRect(grid, &rc);
        // At least one row, so that a very low window still pages.
        const long page = std::max(1, VisibleDataRows(s, rc.bottom));
        // From row 5 with a page of 10, Page Up gives -5 and lands on row 1.
        row = std::clamp(vk == VK_NEXT ? row + page : row - page, 1L, std::max(1L, s.model.Rows()));
        break;
    }
    default:
        return;
    }
    MoveActive(grid, s, col, row);
}

// Lets control characters below 0x20 through, so Backspace and the clipboard keys keep working. A
// minus passes only if the type's minimum is below zero. Only single characters are judged here:
// whether the whole text is a number is decided by Bounded when the edit ends.
bool NumberChar(char16_t c, const CellType& t)
{
    return (c >= u'0' && c <= u'9') || c == t.spec.point || (c == u'-' && t.spec.minimum < 0) || c < 0x20;
}

// Sits in front of the Edit class's procedure for each cell editor. It gives the grid its keys,
// tells the parent about keys and double clicks, keeps non-numeric characters out of numeric cells
// and ends the edit when the focus leaves the grid.
LRESULT EditorProc(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND grid = GetParent(editor);
    GridState* s = GridOf(grid);
    if (s) {
        switch (msg) {
        case WM_KEYDOWN:
            if (IsGridKey(static_cast<int>(wParam))) {
                // KeyDown may destroy this editor, so the message ends here and is not passed on
                // to the Edit procedure.
                KeyDown(grid, *s, static_cast<int>(wParam));
                return 0;
            }
            Notify(grid, SSM_KEYDOWN, static_cast<LPARAM>(wParam));
            break;
        case WM_KEYUP:
            Notify(grid, SSM_KEYUP, static_cast<LPARAM>(wParam));
            break;
        case WM_CHAR: {
            const Cell* cell = CellAt(*s, s->editCol, s->editRow);
            // The key-down has already acted on these. Their characters have the same values as
            // the key codes, and a single-line Edit would only beep at them.
            if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
                return 0;
            if (cell && cell->type && cell->type->IsNumeric() &&
                !NumberChar(static_cast<char16_t>(wParam), *cell->type))
                return 0;
            break;
        }
        case WM_GETDLGCODE:
            // Asking for all keys keeps a dialog from taking Tab, Enter and Esc before the editor
            // sees them.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
        case WM_LBUTTONDBLCLK: {
            // In an entry grid the editor covers the cell: its double click is the cell's.
            SS_CELLCOORD at{s->editCol, s->editRow};
            Notify(grid, SSM_DBLCLK, reinterpret_cast<LPARAM>(&at));
            // The handler may have closed the editor, and a destroyed window must not get the
            // message any more.
            if (!IsWindow(editor))
                return 0;
            break;
        }
        case WM_KILLFOCUS: {
            HWND to = reinterpret_cast<HWND>(wParam);
            // The Edit procedure handles the loss first, while its window still exists: EndEdit
            // below destroys it.
            const LRESULT result = CallWindowProcW(g_editClassProc, editor, msg, wParam, lParam);
            // A move of the focus to the grid, to this editor or to another child of the grid
            // stays inside the control and ends nothing.
            if (to != grid && to != editor && !(to && GetParent(to) == grid)) {
                // While this is set, EndEdit does not pull the focus back to the grid, which would
                // take it from the window the user has just gone to.
                s->leaving = true;
                EndEdit(grid, *s, true, true);
                s->leaving = false;
                Command(grid, SSN_KILLFOCUS);
            }
            return result;
        }
        default:
            break;
        }
    }
    return CallWindowProcW(g_editClassProc, editor, msg, wParam, lParam);
}

// Looks for a column border first and for a row border only if there is none, so at most one of
// the two indexes is 0 or more. Both at -1 means that no drag is under way.
bool StartResize(HWND grid, GridState& s, POINT pt)
{
    s.resizingCol = ResizableColAt(grid, s, pt);
    s.resizingIndex = s.resizingCol < 0 ? ResizableRowAt(grid, s, pt) : -1;
    if (s.resizingCol < 0 && s.resizingIndex < 0)
        return false;
    // The editor was placed over the cell's old rectangle and would not follow the new sizes.
    EndEdit(grid, s, true, true);
    // With the capture the drag goes on when the pointer leaves the window.
    SetCapture(grid);
    return true;
}

// Called on every mouse move and returns at once if nothing is being dragged. The new size is the
// distance from the column's left or the row's top edge to the pointer: left edge 100 and pointer
// at 164 give 64. The lower bound of 1 keeps a dragged column from reaching width 0, which the
// model treats as not shown.
void DragResize(HWND grid, GridState& s, POINT pt)
{
    if (s.resizingCol >= 0)
        s.model.SetColWidth(s.resizingCol, std::max(1, static_cast<int>(pt.x) - ColLeftOf(s.model, s.resizingCol)));
    else if (s.resizingIndex >= 0)
        s.model.SetRowHeight(s.resizingIndex, std::max(1, static_cast<int>(pt.y) - RowTopOf(s, s.resizingIndex)));
    else
        return;
    UpdateScrollBar(grid, s);
    Repaint(grid);
}

// A press is tried as a resize, then as a header click that sorts, then as a press on a cell. Only
// the last is remembered in pressCol and pressRow, from which ReleaseLeft makes a click.
void PressLeft(HWND grid, GridState& s, POINT pt)
{
    // If the editor has the focus it keeps it here; the steps below end the edit where they need
    // to.
    if (GetFocus() != grid && !(s.editor && GetFocus() == s.editor))
        SetFocus(grid);
    long col = 0, row = 0;
    // -2 stands for no pressed cell, so that the release after a resize or a header press gives no
    // click.
    s.pressCol = s.pressRow = -2;
    if (StartResize(grid, s, pt))
        return;
    if (!HitCell(grid, s, pt, &col, &row))
        return;
    if (row == 0 || row == SS_HEADER_ROW2) {
        if (row == 0 && col >= 1 && s.userColAction == 1 && s.unsortableCols.count(col) == 0) {
            // The first click on a column sorts ascending, the next on the same column descending,
            // then ascending again.
            const bool ascending = !(s.sortedCol == col && s.sortedAscending);
            // The editor knows its cell by column and row, so its text must be stored before the
            // rows change places.
            EndEdit(grid, s, true, true);
            s.model.SortRows(col, ascending);
            s.sortedCol = col;
            s.sortedAscending = ascending;
            Repaint(grid);
            Notify(grid, SSM_COLHEADERS, 0);
            Notify(grid, SSM_SORTED, 0);
        }
        return;
    }
    if (col == 0)
        return;
    // Set before MoveActive, whose notice may run code of the parent.
    s.pressCol = col;
    s.pressRow = row;
    MoveActive(grid, s, col, row);
    // The leave handler may have closed the grid, and its state with it.
    if (!GridOf(grid))
        return;
    // An entry grid whose editor was closed (Enter, a picker, Esc) edits the active cell again on a click on it.
    if (s.Option(SSB_EDITMODEPERMANENT) && !s.editor && s.activeCol == col && s.activeRow == row &&
        Editable(s, col, row))
        StartEdit(grid, s);
    // Brings the button's release to the grid even outside its window, where ReleaseLeft sees that
    // it is not over the pressed cell.
    SetCapture(grid);
}

// A click counts only if the button comes up over the cell it went down on. A checkbox toggles its
// text first; then come SSM_CLICK and, after it, SSN_CHECKCHANGED.
void ReleaseLeft(HWND grid, GridState& s, POINT pt)
{
    if (GetCapture() == grid)
        ReleaseCapture();
    if (s.resizingCol >= 0 || s.resizingIndex >= 0) {
        s.resizingCol = s.resizingIndex = -1;
        return;
    }
    long col = 0, row = 0;
    const bool over = HitCell(grid, s, pt, &col, &row) && col == s.pressCol && row == s.pressRow;
    s.pressCol = s.pressRow = -2;
    if (!over)
        return;
    // Kind and lock are read before the first notice, since a handler may delete the row.
    const SSCellKind kind = KindAt(s, col, row);
    Cell* cell = s.model.At(col, row);
    const bool locked = !cell || s.model.IsLocked(*cell);
    if (kind == SSCellKind::Button && !locked)
        Command(grid, SSN_BUTTONCLICKED); // its handler may delete the row or close the screen
    // The cell pointer is used only for a checkbox, for which no handler has run yet. After a
    // button's handler it may point to a cell that is gone.
    if (kind == SSCellKind::CheckBox && !locked && !s.ReadOnly()) {
        // Just "1" means checked: an empty or any other text becomes "1".
        cell->text = cell->text == u"1" ? u"0" : u"1";
        Repaint(grid);
    }
    if (!IsWindow(grid))
        return;
    SS_CELLCOORD at{col, row};
    Notify(grid, SSM_CLICK, reinterpret_cast<LPARAM>(&at));
    if (kind == SSCellKind::CheckBox && !locked && !s.ReadOnly())
        Command(grid, SSN_CHECKCHANGED);
}

void DoubleClick(HWND grid, GridState& s, POINT pt)
{
    long col = 0, row = 0;
    // Header rows give no double click. Column 0 of a data row does, but it never becomes the
    // active cell.
    if (!HitCell(grid, s, pt, &col, &row) || row < 1)
        return;
    // The second press is a press too: a click handler may have moved the active cell away meanwhile.
    if (col >= 1) {
        MoveActive(grid, s, col, row);
        if (!GridOf(grid))
            return;
    }
    SS_CELLCOORD at{col, row};
    Notify(grid, SSM_DBLCLK, reinterpret_cast<LPARAM>(&at));
    // The handler may have closed the grid, moved the active cell or opened the editor itself, so
    // each is checked before an edit starts.
    if (GridOf(grid) && s.activeCol == col && s.activeRow == row && !s.editor && Editable(s, col, row))
        StartEdit(grid, s);
}

// Press and release carry different structures, so the parent must read lParam by the message. The
// active cell stays where it is.
void RightButton(HWND grid, GridState& s, POINT pt, bool down)
{
    long col = 0, row = 0;
    if (!HitCell(grid, s, pt, &col, &row))
        return;
    if (down) {
        SS_RBUTTON info{1, col, row};
        Notify(grid, SSM_RBUTTONDOWN, reinterpret_cast<LPARAM>(&info));
    } else {
        SS_CELLCOORD at{col, row};
        Notify(grid, SSM_RBUTTONUP, reinterpret_cast<LPARAM>(&at));
    }
}

// Serves the scroll bar and the mouse wheel. Each case only proposes a top row and the clamp below
// brings it into range, so the cases need no bounds of their own.
void Scroll(HWND grid, GridState& s, UINT code, int thumb)
{
    RECT rc{};
    GetClientRect(grid, &rc);
    const long page = std::max(1, VisibleDataRows(s, rc.bottom));
    long top = s.topRow;
    switch (code) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= page;
        break;
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = thumb;
        break;
    case SB_TOP:
        top = 1;
        break;
    case SB_BOTTOM:
        top = s.model.Rows();
        break;
    default:
        return;
    }
    // The editor is a child window at a fixed place and would not scroll along with its cell.
    EndEdit(grid, s, true, true);
    // A proposed -3 becomes 1, and a grid without rows also keeps top row 1.
    s.topRow = std::clamp(top, 1L, std::max(1L, s.model.Rows()));
    UpdateScrollBar(grid, s);
    Repaint(grid);
}

// The halves are signed: with the mouse captured the pointer can be left of or above the window,
// and 0xFFFB must read as -5.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

// An editor's number stays within its type's range.
std::u16string Bounded(const Cell& cell, const std::u16string& typed)
{
    if (!cell.type || !cell.type->IsNumeric())
        return typed;
    const auto value = ParseCellNumber(*cell.type, typed);
    // A text that is no number gives an empty one, which SetText stores as no value.
    if (!value)
        return {};
    const auto& t = cell.type->spec;
    // The range holds only if the maximum is above the minimum; equal limits mean none. With 0 to
    // 100, a typed 250 becomes 100.
    const double v = t.maximum > t.minimum ? std::clamp(*value, t.minimum, t.maximum) : *value;
    // A copy of the type that writes bare digits. Kind Number also drops the percent sign, so
    // 1234.5 with two decimals and a '.' point gives "1234.50".
    CellType plain = *cell.type;
    plain.spec.showSeparator = false;
    plain.spec.showSymbol = false;
    plain.spec.kind = SSCellKind::Number;
    return FormatCellNumber(plain, v);
}

// The buffer has room for the terminator that GetWindowTextW writes, which is cut off again at the
// end.
std::u16string EditorText(HWND editor)
{
    const int length = GetWindowTextLengthW(editor);
    std::u16string typed(static_cast<std::size_t>(length) + 1, u'\0');
    GetWindowTextW(editor, typed.data(), length + 1);
    typed.resize(static_cast<std::size_t>(length));
    return typed;
}

// Numbers are edited without separators or symbol.
std::u16string EditFormOf(const Cell& cell)
{
    std::u16string text = GridModel::TextOf(cell);
    if (cell.type && cell.type->IsNumeric())
        text = Bounded(cell, text);
    return text;
}

// Brings an open editor up to date when its cell has been written from elsewhere. The cell is
// recognised by its address, so it must be the model's own and not a copy.
void ShowWrittenValue(GridState& s, const Cell& cell)
{
    if (!s.editor || &cell != s.model.At(s.editCol, s.editRow))
        return;
    const std::u16string text = EditFormOf(cell);
    // The new text is also the one EndEdit compares with, so closing the editor untouched does not
    // count as a change.
    s.editOriginal = text;
    SetWindowTextW(s.editor, text.c_str());
    SendMessageW(s.editor, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
}

// Opens the editor over the active cell and tells whether one is open afterwards. With an editor
// already there it returns true and ignores firstChar and caretAtEnd.
bool StartEdit(HWND grid, GridState& s, wchar_t firstChar, bool caretAtEnd)
{
    if (s.editor)
        return true;
    const long col = s.activeCol, row = s.activeRow;
    if (!Editable(s, col, row))
        return false;
    RECT rc{};
    if (!CellRect(grid, s, col, s.model.RowIndex(row), &rc))
        return false;
    const Cell& cell = *s.model.At(col, row);
    const std::u16string text = EditFormOf(cell);
    InflateRect(&rc, -1, -1);
    HWND editor = CreateWindowExW(0, u"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc.left, rc.top,
                                  rc.right - rc.left, rc.bottom - rc.top, grid,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEditorId)), nullptr, nullptr);
    if (!editor)
        return false;
    const FontPtr& font = cell.Font() ? cell.Font() : s.model.defaultFont;
    SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->Handle() : s.font), FALSE);
    // The limit holds for what the user types; the text already in the window is not cut by it.
    if (cell.type && cell.type->spec.kind == SSCellKind::Edit && cell.type->spec.maxLength > 0)
        SendMessageW(editor, EM_LIMITTEXT, static_cast<WPARAM>(cell.type->spec.maxLength), 0);
    auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc)));
    if (!g_editClassProc)
        g_editClassProc = previous;
    // The state must name the editor before it gets the focus: the focus messages sent by SetFocus
    // reach procedures that read it.
    s.editor = editor;
    s.editCol = col;
    s.editRow = row;
    s.editOriginal = text;
    SetFocus(editor);
    // The character goes through EditorProc like a typed one, so a letter typed on a numeric cell
    // is refused and leaves the editor empty.
    if (firstChar) {
        SetWindowTextW(editor, u"");
        SendMessageW(editor, WM_CHAR, static_cast<WPARAM>(firstChar), 0);
    } else if (!caretAtEnd && cell.type && cell.type->IsNumeric()) {
        // A number is typed anew: what comes replaces the old value, never runs on after it.
        SendMessageW(editor, EM_SETSEL, 0, -1);
    } else {
        SendMessageW(editor, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
    }
    return true;
}

// Closes the editor, storing its text if keep is set, and returns whether the cell was written.
// Without an editor it does nothing, so callers need not ask first.
bool EndEdit(HWND grid, GridState& s, bool keep, bool notify)
{
    if (!s.editor)
        return false;
    HWND editor = s.editor;
    // Cleared first: the focus change and the destruction below send messages that can lead back
    // here, and such a nested call must find no editor.
    s.editor = nullptr;
    const std::u16string typed = EditorText(editor);
    bool changed = false;
    // The cell is looked up anew, as the grid may have shrunk since; the text is then dropped.
    // Texts are compared, not values: "12" typed over "12.00" counts as a change.
    if (Cell* cell = s.model.At(s.editCol, s.editRow); cell && keep && typed != s.editOriginal) {
        GridModel::SetText(*cell, Bounded(*cell, typed));
        changed = true;
    }
    // The focus goes back to the grid first, so the editor's loss of it is no leaving of the grid.
    if (GetFocus() == editor && !s.leaving)
        SetFocus(grid);
    DestroyWindow(editor);
    Repaint(grid);
    // Sent last, when the cell has its value and the editor is gone.
    if (changed && notify)
        Notify(grid, SSM_EDITCHANGE, 0);
    return changed;
}

LRESULT GridProc(HWND grid, UINT msg, WPARAM wParam, LPARAM lParam)
{
    GridState* s = GridOf(grid);
    // Messages that arrive while the window has no grid state get the default treatment.
    if (!s)
        return DefWindowProcW(grid, msg, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(grid, *s, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_CREATE:
        s->model.SetRows(10);
        s->model.SetCols(10);
        return 0;
    case WM_PAINT:
        PaintGrid(grid, *s);
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as erased keeps it from being filled before PaintGrid draws,
        // which would flicker.
        return 1;
    case WM_SIZE:
        UpdateScrollBar(grid, *s);
        s->paintPending = false;
        Repaint(grid);
        return 0;
    case WM_SHOWWINDOW:
        s->paintPending = false; // a hidden grid may have had its invalid area dropped
        Repaint(grid);
        return 0;
    case WM_GETDLGCODE:
        // Unlike the editor, the grid does not ask for all keys: in a dialog, Tab, Enter and Esc
        // stay with the dialog while the grid itself has the focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        HideTip(grid, *s);
        PressLeft(grid, *s, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        ReleaseLeft(grid, *s, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        DragResize(grid, *s, PointOf(lParam));
        TipMouseMove(grid, *s, PointOf(lParam));
        return 0;
    case WM_TIMER:
        if (!TipTimer(grid, *s, wParam))
            return DefWindowProcW(grid, msg, wParam, lParam);
        return 0;
    case WM_DESTROY:
        HideTip(grid, *s);
        s->tip.reset();
        return 0;
    case WM_CAPTURECHANGED:
        // Whoever takes the capture ends the drag; the size reached so far stays.
        s->resizingCol = s->resizingIndex = -1;
        return 0;
    case WM_LBUTTONDBLCLK:
        DoubleClick(grid, *s, PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        RightButton(grid, *s, PointOf(lParam), msg == WM_RBUTTONDOWN);
        return 0;
    case WM_KEYDOWN:
        KeyDown(grid, *s, static_cast<int>(wParam));
        return 0;
    case WM_KEYUP:
        Notify(grid, SSM_KEYUP, static_cast<LPARAM>(wParam));
        return 0;
    case WM_CHAR:
        // Typing on a cell starts an edit with that character in place of the old text. Control
        // characters are left out, as their keys are KeyDown's business.
        if (wParam >= 0x20 && !s->editor && Editable(*s, s->activeCol, s->activeRow))
            StartEdit(grid, *s, static_cast<wchar_t>(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        Repaint(grid);
        // The grid focused while a cell is being edited hands the keyboard on to the editor, so typing goes on.
        if (msg == WM_SETFOCUS && s->editor && IsWindow(s->editor)) {
            SetFocus(s->editor);
            return 0;
        }
        HWND to = reinterpret_cast<HWND>(wParam);
        // The same test as in EditorProc: the focus going to the grid's own editor is no leaving.
        if (msg == WM_KILLFOCUS && to != grid && !(to && GetParent(to) == grid)) {
            EndEdit(grid, *s, true, true);
            Command(grid, SSN_KILLFOCUS);
        }
        return 0;
    }
    case WM_VSCROLL:
        Scroll(grid, *s, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        // One row per wheel message, whatever the size of its delta.
        Scroll(grid, *s, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return 0;
    case WM_SETCURSOR: {
        POINT pt{};
        // WM_SETCURSOR carries no pointer position, so it is asked for.
        GetCursorPos(&pt);
        ScreenToClient(grid, &pt);
        long col = 0, row = 0;
        const bool button = HitCell(grid, *s, pt, &col, &row) && KindAt(*s, col, row) == SSCellKind::Button;
        HCURSOR cursor = button ? s->cursorButton : s->cursorDefault;
        // A border that can be dragged wins over the button cell beneath the pointer.
        if (ResizableColAt(grid, *s, pt) >= 0)
            cursor = LoadCursorW(nullptr, IDC_SIZEWE);
        else if (ResizableRowAt(grid, *s, pt) >= 0)
            cursor = LoadCursorW(nullptr, IDC_SIZENS);
        SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    default:
        return DefWindowProcW(grid, msg, wParam, lParam);
    }
}

} // namespace platform::kits::grid
