// The SS* calls on a grid window. They change the grid and repaint it; they
// never notify the parent.
#include "GridState.h"

#include <platform/ui/Gdi.h>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace platform::kits::grid;

namespace {

// Looks up the grid, runs f on its state and repaints only when f returns true. A window without a
// grid state gives FALSE and f is not run. What f changed before it returned false stays changed,
// so the callers test their arguments first.
template <typename F> BOOL OnGrid(HWND grid, F&& f)
{
    GridState* s = GridOf(grid);
    if (!s)
        return FALSE;
    const bool ok = f(*s);
    if (ok)
        Repaint(grid);
    return ok ? TRUE : FALSE;
}

// The cell being edited reads as what its editor holds, so a key-up handler sees the key it was told of.
std::optional<std::u16string> EditedText(const GridState& s, long col, long row)
{
    // No value means that this cell is not the one being edited, and sends SSGetData and
    // SSGetFloat on to the stored cell.
    if (!s.editor || col != s.editCol || row != s.editRow)
        return std::nullopt;
    return EditorText(s.editor);
}

// The buffer needs room for SS_READ_MAX characters and the closing zero, as its size is not
// passed. The count leaves out the zero, and a null buffer still gets the count, cut to the same
// limit.
int CopyOut(const std::u16string& text, char16_t* buffer)
{
    const std::size_t n = std::min<std::size_t>(text.size(), SS_READ_MAX);
    if (buffer) {
        std::copy_n(text.data(), n, buffer);
        buffer[n] = 0;
    }
    return static_cast<int>(n);
}

// Resets the whole struct before it sets kind and style, so a setter must write its other fields
// after this call. A null type comes back as null, which the setters test before they write more.
SS_CELLTYPE* Fill(SS_CELLTYPE* type, SSCellKind kind, long style)
{
    if (!type)
        return nullptr;
    *type = SS_CELLTYPE{};
    type->kind = kind;
    type->style = style;
    return type;
}

SS_CELLTYPE* FillNumber(SS_CELLTYPE* type, SSCellKind kind, long style, int decimals, double minimum, double maximum,
                        char16_t point, char16_t separator, bool showSeparator)
{
    if (!Fill(type, kind, style))
        return nullptr;
    // Decimals outside 0 to 15 are pulled to the nearer end, so 20 is stored as 15 and -1 as 0.
    type->decimals = std::clamp(decimals, 0, 15);
    // The bounds may come in either order: a minimum of 100 with a maximum of 0 is stored as 0 to
    // 100.
    type->minimum = std::min(minimum, maximum);
    type->maximum = std::max(minimum, maximum);
    type->point = point ? point : u'.';
    type->separator = separator;
    // Either the argument or the style bit is enough, so false together with SSS_SEPARATOR still
    // shows the separator.
    type->showSeparator = showSeparator || (style & SSS_SEPARATOR);
    return type;
}

// One owner per picture, however often the same type is given: the bitmap is
// deleted once, with the last cell that shows it.
std::shared_ptr<void> PictureOwner(GridState& s, HBITMAP picture)
{
    // The map holds weak references, so it keeps no bitmap alive. A handle not seen before gets an
    // empty entry here, whose lock() fails just as that of a deleted picture does, and both go on
    // to a new owner.
    auto& known = s.pictures[picture];
    if (auto owner = known.lock())
        return owner;
    // From here on the bitmap belongs to the cell types that share this owner, so the caller must
    // not delete it too.
    std::shared_ptr<void> owner(picture, [](void* bitmap) { DeleteObject(bitmap); });
    known = owner;
    return owner;
}

// Turns the caller's spec into a type the grid can keep: the caption is copied and the picture
// gets a shared owner.
TypePtr MakeType(GridState& s, const SS_CELLTYPE& spec)
{
    auto type = std::make_shared<CellType>();
    type->spec = spec;
    if (spec.caption)
        type->caption = spec.caption;
    // The caller's string may be gone after the call, so its address is not kept. SSGetCellType
    // points the caption at the copy instead.
    type->spec.caption = nullptr;
    if (spec.picture)
        type->picture = PictureOwner(s, spec.picture);
    // Entries of deleted pictures are dropped whenever a type is made, which keeps the map from
    // growing. The picture of this type stays listed because the type already holds its owner.
    std::erase_if(s.pictures, [](const auto& entry) { return entry.second.expired(); });
    return type;
}

// Numeric cells hold their content in value and the others in text, so both are emptied. Type,
// colours, font and tag stay.
void ClearData(Cell& cell)
{
    cell.text.clear();
    cell.value.reset();
}

} // namespace

// Like the other SSSetType calls, this fills the caller's struct and leaves the grid alone; the
// window is not even looked at. Nothing shows until the struct goes to SSSetCellType or
// SSSetCellTypeRange.
SS_CELLTYPE* SSSetTypeStaticText(HWND, SS_CELLTYPE* type, long style)
{
    return Fill(type, SSCellKind::Static, style);
}

SS_CELLTYPE* SSSetTypeEdit(HWND, SS_CELLTYPE* type, long style, int maxLength)
{
    // A negative length is stored as 0, and a null type skips the assignment and is returned as
    // null.
    if (Fill(type, SSCellKind::Edit, style))
        type->maxLength = std::max(0, maxLength);
    return type;
}

SS_CELLTYPE* SSSetTypeFloat(HWND, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum,
                            char16_t point, char16_t separator, BOOL showSeparator)
{
    return FillNumber(type, SSCellKind::Number, style, decimals, minimum, maximum, point, separator, showSeparator);
}

SS_CELLTYPE* SSSetTypeCurrencyEx(HWND, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum,
                                 char16_t point, char16_t separator, BOOL showSymbol, BOOL showSeparator)
{
    // The symbol flag has to be set after FillNumber, which resets the struct.
    if (FillNumber(type, SSCellKind::Currency, style, decimals, minimum, maximum, point, separator, showSeparator))
        type->showSymbol = showSymbol;
    return type;
}

SS_CELLTYPE* SSSetTypePercent(HWND, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum)
{
    // The point and the separator are fixed for percent cells. The separator is off by argument,
    // but SSS_SEPARATOR in the style still turns it on.
    return FillNumber(type, SSCellKind::Percent, style, decimals, minimum, maximum, u'.', u',', false);
}

SS_CELLTYPE* SSSetTypeButton(HWND, SS_CELLTYPE* type, long style, const char16_t* caption, COLORREF face,
                             COLORREF border, COLORREF shadow, COLORREF highlight, COLORREF text)
{
    if (!Fill(type, SSCellKind::Button, style))
        return nullptr;
    // Just the pointer is stored, so the string must stay valid until SSSetCellType has copied it.
    type->caption = caption;
    type->face = face;
    type->border = border;
    type->shadow = shadow;
    type->highlight = highlight;
    type->text = text;
    return type;
}

SS_CELLTYPE* SSSetTypeCheckBox(HWND, SS_CELLTYPE* type)
{
    return Fill(type, SSCellKind::CheckBox, 0);
}

SS_CELLTYPE* SSSetTypePicture(HWND, SS_CELLTYPE* type, HBITMAP picture)
{
    // The handle is only noted here. The grid takes the bitmap over when the type is set on cells,
    // so until then it is still the caller's to delete.
    if (Fill(type, SSCellKind::Picture, 0))
        type->picture = picture;
    return type;
}

BOOL SSSetCellType(HWND grid, long col, long row, const SS_CELLTYPE* type)
{
    return SSSetCellTypeRange(grid, col, row, col, row, type);
}

BOOL SSSetCellTypeRange(HWND grid, long col, long row, long col2, long row2, const SS_CELLTYPE* type)
{
    if (!type)
        return FALSE;
    return OnGrid(grid, [&](GridState& s) {
        // One type object serves the whole range, however many cells it has. It must therefore not
        // be changed in place for a single cell; a new type has to be set instead.
        const TypePtr shared = MakeType(s, *type);
        return s.model.ForLook(col, row, col2, row2, kLookType,
                               [&](Cell& cell, long, long) { GridModel::SetType(cell, shared); });
    });
}

BOOL SSGetCellType(HWND grid, long col, long row, SS_CELLTYPE* type)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    if (!cell || !type)
        return FALSE;
    *type = cell->type ? cell->type->spec : SS_CELLTYPE{};
    // The caption points into the grid's own type and is valid only while that type lives, so a
    // caller that wants to keep it must copy it. Giving the struct back to SSSetCellType works, as
    // the caption is copied again there.
    if (cell->type)
        type->caption = cell->type->caption.c_str();
    return TRUE;
}

BOOL SSSetMaxRows(HWND grid, long rows)
{
    return OnGrid(grid, [&](GridState& s) {
        s.model.SetRows(rows);
        // The active row and the top row are pulled back into the new range: with 50 active and 20
        // rows left, row 20 becomes active. With no rows at all both end at 1, never at 0.
        s.activeRow = std::min(s.activeRow, std::max(1L, rows));
        s.topRow = std::clamp(s.topRow, 1L, std::max(1L, rows));
        UpdateScrollBar(grid, s);
        return true;
    });
}

long SSGetMaxRows(HWND grid)
{
    GridState* s = GridOf(grid);
    return s ? s->model.Rows() : 0;
}

BOOL SSSetMaxCols(HWND grid, long cols)
{
    return OnGrid(grid, [&](GridState& s) {
        s.model.SetCols(cols);
        // Only the upper end is limited, because column 0 may be active too.
        s.activeCol = std::min(s.activeCol, std::max(1L, cols));
        return true;
    });
}

long SSGetMaxCols(HWND grid)
{
    GridState* s = GridOf(grid);
    return s ? s->model.Cols() : 0;
}

BOOL SSSetColHeaderRows(HWND grid, long count)
{
    return OnGrid(grid, [&](GridState& s) {
        s.model.SetHeaderRows(count);
        UpdateScrollBar(grid, s);
        return true;
    });
}

long SSGetColHeaderRows(HWND grid)
{
    GridState* s = GridOf(grid);
    return s ? s->model.HeaderRows() : 0;
}

BOOL SSSetRowHeightInPixels(HWND grid, long row, int pixels)
{
    // A row that RowIndex does not know has a negative index and gives FALSE without a repaint.
    // For a single row a negative height becomes 0, the height at which the export leaves a row
    // out.
    return OnGrid(grid, [&](GridState& s) {
        if (row == SS_ALL)
            s.model.SetAllRowHeights(pixels);
        else if (const long index = s.model.RowIndex(row); index >= 0)
            s.model.SetRowHeight(index, std::max(0, pixels));
        else
            return false;
        UpdateScrollBar(grid, s);
        return true;
    });
}

int SSGetRowHeightInPixels(HWND grid, long row)
{
    GridState* s = GridOf(grid);
    // The -1 stands for a missing grid as well as for an unknown row, so the next line does not
    // touch s when it is null.
    const long index = s ? s->model.RowIndex(row) : -1;
    return index < 0 ? 0 : s->model.RowHeight(index);
}

BOOL SSSetColWidthInPixels(HWND grid, long col, int pixels)
{
    return OnGrid(grid, [&](GridState& s) {
        if (col == SS_ALL) {
            // The loop starts at 1, so SS_ALL leaves column 0 at its width; that one has to be set
            // by its own number.
            for (long c = 1; c <= s.model.Cols(); ++c)
                s.model.SetColWidth(c, pixels);
            return true;
        }
        if (!s.model.ValidCol(col))
            return false;
        s.model.SetColWidth(col, pixels);
        return true;
    });
}

int SSGetColWidthInPixels(HWND grid, long col)
{
    GridState* s = GridOf(grid);
    return s && s->model.ValidCol(col) ? s->model.ColWidth(col) : 0;
}

BOOL SSSetUserResizeCol(HWND grid, long col, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        // Filling the whole vector includes column 0, unlike SS_ALL in SSSetColWidthInPixels.
        if (col == SS_ALL)
            std::fill(s.model.ColResize().begin(), s.model.ColResize().end(), mode);
        else if (s.model.ValidCol(col))
            s.model.ColResize()[static_cast<std::size_t>(col)] = mode;
        else
            return false;
        return true;
    });
}

BOOL SSSetUserResizeRow(HWND grid, long row, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        // The modes are kept by row index, with the header rows first, so a row number must go
        // through RowIndex before it is used here.
        if (row == SS_ALL)
            std::fill(s.model.RowResize().begin(), s.model.RowResize().end(), mode);
        else if (const long index = s.model.RowIndex(row); index >= 0)
            s.model.RowResize()[static_cast<std::size_t>(index)] = mode;
        else
            return false;
        return true;
    });
}

BOOL SSSetUserResizeCols(HWND grid, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        s.resizeCols = mode;
        return true;
    });
}

BOOL SSSetUserResizeRows(HWND grid, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        s.resizeRows = mode;
        return true;
    });
}

int SSGetUserResizeCol(HWND grid, long col)
{
    GridState* s = GridOf(grid);
    if (!s || !s->model.ValidCol(col))
        return 0;
    // Off for the whole grid wins over the column's own mode. Otherwise the column decides, and
    // whatever mode it holds other than SS_RESIZE_OFF is reported as SS_RESIZE_ON.
    if (s->resizeCols == SS_RESIZE_OFF)
        return SS_RESIZE_OFF;
    return s->model.ColResize()[static_cast<std::size_t>(col)] == SS_RESIZE_OFF ? SS_RESIZE_OFF : SS_RESIZE_ON;
}

BOOL SSSetData(HWND grid, long col, long row, const char16_t* text)
{
    // A null text writes an empty one. The view does not copy, which is enough because the cell is
    // written before the call returns.
    const std::u16string_view value = text ? text : u"";
    return OnGrid(grid, [&](GridState& s) {
        return s.model.ForCell(col, row, [&](Cell& cell, long, long) {
            GridModel::SetText(cell, value);
            ShowWrittenValue(s, cell);
        });
    });
}

// The caller must pass count pointers: with col 3 and count 4, texts[0] to texts[3] belong to
// columns 3 to 6. A null pointer among them empties its cell instead of skipping it.
BOOL SSSetRowData(HWND grid, long col, long row, long count, const char16_t* const* texts)
{
    // One call for a line of a long list: the grid is looked up and invalidated once.
    if (col < 0 || row == SS_ALL || count <= 0 || !texts)
        return FALSE;
    return OnGrid(grid, [&](GridState& s) {
        return s.model.ForRange(col, row, col + count - 1, row, [&](Cell& cell, long c, long) {
            const char16_t* text = texts[c - col];
            GridModel::SetText(cell, text ? std::u16string_view(text) : std::u16string_view());
            ShowWrittenValue(s, cell);
        });
    });
}

int SSGetData(HWND grid, long col, long row, char16_t* buffer)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    // While the cell is edited, the editor's text goes before the stored one. A missing grid or
    // cell reads as empty text: 0 is returned, and a buffer gets just the closing zero.
    if (const auto typed = s ? EditedText(*s, col, row) : std::nullopt)
        return CopyOut(*typed, buffer);
    return CopyOut(cell ? GridModel::TextOf(*cell) : std::u16string(), buffer);
}

BOOL SSSetFloat(HWND grid, long col, long row, double value)
{
    return OnGrid(grid, [&](GridState& s) {
        return s.model.ForCell(col, row, [&](Cell& cell, long, long) {
            // A numeric cell keeps the number itself, rounded to the decimals of its type, so
            // later reads need no parsing. With two decimals 12.346 becomes 12.35.
            if (cell.type && cell.type->IsNumeric()) {
                cell.value = RoundTo(value, cell.type->spec.decimals);
            } else {
                // Other cells hold text, so the number is formatted through a temporary type with
                // six decimals.
                SS_CELLTYPE plain{};
                plain.kind = SSCellKind::Number;
                plain.decimals = 6;
                CellType t{plain, {}, {}};
                std::u16string text = FormatCellNumber(t, value);
                // Plain cells show the value without trailing zeros.
                if (text.find(u'.') != std::u16string::npos) {
                    // 2.5 is formatted as 2.500000 and cut to 2.5; 3.000000 is cut to "3." and
                    // then loses the point as well. The zeros stop at the point at the latest, so
                    // 100.000000 ends as 100 and the text cannot run empty.
                    while (text.back() == u'0')
                        text.pop_back();
                    if (text.back() == u'.')
                        text.pop_back();
                }
                GridModel::SetText(cell, text);
            }
            ShowWrittenValue(s, cell);
        });
    });
}

// Takes the number from the first source that applies: the open editor, the value of a numeric
// cell, or the text of another cell. On FALSE the caller's variable is left as it was.
BOOL SSGetFloat(HWND grid, long col, long row, double* value)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    if (!cell || !value)
        return FALSE;
    if (auto typed = EditedText(*s, col, row)) {
        SS_CELLTYPE plain{};
        plain.kind = SSCellKind::Number;
        // A number cell being edited reads as the value its edit will leave: within its
        // range, so that a total taken meanwhile is the sum of what the cells show.
        if (cell->type && cell->type->IsNumeric())
            typed = Bounded(*cell, *typed);
        // A numeric cell's text is read by its own type, as its point and separator may differ
        // from the plain ones.
        const auto parsed =
            ParseCellNumber(cell->type && cell->type->IsNumeric() ? *cell->type : CellType{plain, {}, {}}, *typed);
        // A typed text that is no number gives FALSE; the stored value is not used in its place.
        if (!parsed)
            return FALSE;
        *value = *parsed;
        return TRUE;
    }
    if (cell->type && cell->type->IsNumeric()) {
        // A numeric cell without a value is empty, which is not the same as 0, so the caller gets
        // FALSE.
        if (!cell->value)
            return FALSE;
        *value = *cell->value;
        return TRUE;
    }
    SS_CELLTYPE plain{};
    plain.kind = SSCellKind::Number;
    const auto parsed = ParseCellNumber(CellType{plain, {}, {}}, cell->text);
    if (!parsed)
        return FALSE;
    *value = *parsed;
    return TRUE;
}

BOOL SSSetCellTag(HWND grid, long col, long row, const char16_t* tag)
{
    const std::u16string_view value = tag ? tag : u"";
    // Goes round OnGrid, so setting a tag costs no repaint.
    GridState* s = GridOf(grid);
    return s && s->model.ForCell(col, row, [&](Cell& cell, long, long) { cell.SetTag(value); }) ? TRUE : FALSE;
}

int SSGetCellTag(HWND grid, long col, long row, char16_t* buffer)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    // A missing cell and an empty tag both return 0, so the result does not tell them apart.
    return CopyOut(cell ? cell->Tag() : std::u16string(), buffer);
}

BOOL SSClearDataRange(HWND grid, long col, long row, long col2, long row2)
{
    return OnGrid(grid, [&](GridState& s) {
        return s.model.ForRange(col, row, col2, row2, [&](Cell& cell, long, long) {
            ClearData(cell);
            ShowWrittenValue(s, cell);
        });
    });
}

BOOL SSClearAll(HWND grid)
{
    return OnGrid(grid, [&](GridState& s) {
        // The edit is ended before the model is cleared, while the edited cell still exists.
        EndEdit(grid, s, false, false);
        s.model.ClearAll();
        return true;
    });
}

BOOL SSInsRowRange(HWND grid, long row, long count)
{
    return OnGrid(grid, [&](GridState& s) {
        const bool ok = s.model.InsertRows(row, count);
        // The scroll bar is brought up to date whether or not the rows went in; the repaint waits
        // for success.
        UpdateScrollBar(grid, s);
        return ok;
    });
}

BOOL SSDelRowRange(HWND grid, long row, long count)
{
    return OnGrid(grid, [&](GridState& s) {
        EndEdit(grid, s, false, false);
        const bool ok = s.model.DeleteRows(row, count);
        // The row count is read after DeleteRows, so both rows are held within the grid as it is
        // now, and at 1 if it has no rows.
        s.activeRow = std::clamp(s.activeRow, 1L, std::max(1L, s.model.Rows()));
        s.topRow = std::clamp(s.topRow, 1L, std::max(1L, s.model.Rows()));
        UpdateScrollBar(grid, s);
        return ok;
    });
}

BOOL SSCopyRange(HWND grid, long col, long row, long col2, long row2, long destCol, long destRow)
{
    // Differs from SSMoveRange only in the last argument: false copies the block, true moves it.
    return OnGrid(grid, [&](GridState& s) { return s.model.CopyBlock(col, row, col2, row2, destCol, destRow, false); });
}

BOOL SSMoveRange(HWND grid, long col, long row, long col2, long row2, long destCol, long destRow)
{
    return OnGrid(grid, [&](GridState& s) { return s.model.CopyBlock(col, row, col2, row2, destCol, destRow, true); });
}

BOOL SSSetColor(HWND grid, long col, long row, COLORREF back, COLORREF fore)
{
    return SSSetColorRange(grid, col, row, col, row, back, fore);
}

BOOL SSSetColorRange(HWND grid, long col, long row, long col2, long row2, COLORREF back, COLORREF fore)
{
    return OnGrid(grid, [&](GridState& s) {
        // With SS_ALL for both, the defaults change too, and SSGetColor reports them for cells
        // whose own colours are kUnset.
        if (col == SS_ALL && row == SS_ALL) {
            s.model.defaultBack = back;
            s.model.defaultFore = fore;
        }
        return s.model.ForLook(col, row, col2, row2, kLookColours, [&](Cell& cell, long, long) {
            cell.back = back;
            cell.fore = fore;
        });
    });
}

BOOL SSGetColor(HWND grid, long col, long row, COLORREF* back, COLORREF* fore)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    if (!cell)
        return FALSE;
    // The kUnset marker is never handed out as such; the grid's default colour takes its place.
    // Either pointer may be null if that colour is not wanted.
    if (back)
        *back = cell->back == kUnset ? s->model.defaultBack : cell->back;
    if (fore)
        *fore = cell->fore == kUnset ? s->model.defaultFore : cell->fore;
    return TRUE;
}

BOOL SSSetFont(HWND grid, long col, long row, HFONT font, BOOL)
{
    // The font is copied: the caller's handle stays the caller's, whatever the flag says.
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf))
        return FALSE;
    return OnGrid(grid, [&](GridState& s) {
        // One font object is shared by all the cells it is set on, and by the default when both
        // arguments are SS_ALL.
        auto copy = std::make_shared<const GridFont>(lf);
        if (col == SS_ALL && row == SS_ALL)
            s.model.defaultFont = copy;
        return s.model.ForLook(col, row, col, row, kLookFont, [&](Cell& cell, long, long) { cell.SetFont(copy); });
    });
}

BOOL SSSetBorder(HWND grid, long col, long row, int sides, int style, COLORREF colour)
{
    return OnGrid(grid, [&](GridState& s) {
        // Bit n of sides stands for side n, from 0 to 3. A value of 5 sets sides 0 and 2 and
        // leaves 1 and 3 as they were.
        return s.model.ForLook(col, row, col, row, BorderParts(sides), [&](Cell& cell, long, long) {
            for (int side = 0; side < 4; ++side)
                if (sides & (1 << side))
                    cell.SetBorder(side, {style, colour});
        });
    });
}

BOOL SSSetShadowColor(HWND grid, COLORREF face, COLORREF text, COLORREF dark, COLORREF light)
{
    return OnGrid(grid, [&](GridState& s) {
        s.shadowFace = face;
        s.shadowText = text;
        s.shadowDark = dark;
        s.shadowLight = light;
        return true;
    });
}

BOOL SSSetSelColor(HWND grid, COLORREF back, COLORREF fore)
{
    return OnGrid(grid, [&](GridState& s) {
        s.selBack = back;
        s.selFore = fore;
        return true;
    });
}

BOOL SSSetBackColorStyle(HWND grid, int style)
{
    return OnGrid(grid, [&](GridState& s) {
        s.backColorStyle = style;
        return true;
    });
}

BOOL SSSetGrayAreaColor(HWND grid, COLORREF back, COLORREF fore)
{
    return OnGrid(grid, [&](GridState& s) {
        s.grayBack = back;
        s.grayFore = fore;
        return true;
    });
}

BOOL SSSetScrollBarColor(HWND grid, COLORREF track, COLORREF face)
{
    return OnGrid(grid, [&](GridState& s) {
        s.scrollTrack = track;
        s.scrollFace = face;
        return true;
    });
}

BOOL SSSetTextTip(HWND grid, int status, int delay, HFONT, COLORREF back, COLORREF fore)
{
    // The font argument has no name and is not used; the status, the delay and the colours are
    // kept.
    return OnGrid(grid, [&](GridState& s) {
        s.tipStatus = status;
        s.tipDelay = delay;
        s.tipBack = back;
        s.tipFore = fore;
        return true;
    });
}

BOOL SSSetCursor(HWND grid, int kind, HCURSOR cursor)
{
    return OnGrid(grid, [&](GridState& s) {
        if (kind == SS_CURSOR_DEFAULT)
            s.cursorDefault = cursor;
        else if (kind == SS_CURSOR_BUTTON)
            s.cursorButton = cursor;
        else
            return false;
        return true;
    });
}

BOOL SSSetLock(HWND grid, long col, long row, BOOL lock)
{
    return OnGrid(grid, [&](GridState& s) {
        // A cell's lock is 1 or 0 when set for itself. Locking or unlocking everything writes -1
        // to the cells, which takes those single settings away and leaves the decision to the flag
        // of the whole grid.
        if (col == SS_ALL && row == SS_ALL) {
            s.model.locked = lock != FALSE;
            return s.model.ForRange(col, row, col, row, [](Cell& cell, long, long) { cell.lock = -1; });
        }
        return s.model.ForCell(col, row, [&](Cell& cell, long, long) { cell.lock = lock ? 1 : 0; });
    });
}

BOOL SSGetLock(HWND grid, long col, long row)
{
    GridState* s = GridOf(grid);
    const Cell* cell = s ? s->model.At(col, row) : nullptr;
    return cell && s->model.IsLocked(*cell) ? TRUE : FALSE;
}

BOOL SSAddCellSpan(HWND grid, long col, long row, long cols, long rows)
{
    return OnGrid(grid, [&](GridState& s) {
        const long index = s.model.RowIndex(row);
        if (!s.model.At(col, row) || cols < 1 || rows < 1 || (cols == 1 && rows == 1))
            return false;
        // A span is cut at the grid's edge: in 10 columns, one of 5 starting at column 8 keeps 10
        // - 8 + 1 = 3. Row indexes count from 0, so the rows need no such + 1.
        cols = std::min(cols, s.model.Cols() - col + 1);
        rows = std::min(rows, s.model.RowIndexCount() - index);
        // A new span replaces the one that starts at the same cell. This comes after the checks,
        // so a refused call leaves the old span in place.
        std::erase_if(s.model.Spans(), [&](const Span& sp) { return sp.col == col && sp.index == index; });
        s.model.Spans().push_back({col, index, cols, rows});
        return true;
    });
}

BOOL SSRemoveCellSpan(HWND grid, long col, long row)
{
    return OnGrid(grid, [&](GridState& s) {
        // Every data row's at once: one pass over the spans, not one per row.
        if (row == SS_ALL)
            return std::erase_if(s.model.Spans(), [&](const Span& sp) { return sp.col == col && sp.index >= 2; }) > 0;
        // Only the cell where a span starts removes it; another cell under the span matches
        // nothing and gives FALSE, as does an unknown row.
        const long index = s.model.RowIndex(row);
        return std::erase_if(s.model.Spans(), [&](const Span& sp) { return sp.col == col && sp.index == index; }) > 0;
    });
}

BOOL SSSetRowMerge(HWND grid, long row, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        auto& merge = s.model.rowMerge;
        if (row == SS_HEADER_ROWS) {
            // The header rows take the first two indexes, and both are set whatever number of them
            // is in use.
            merge[0] = merge[1] = mode;
        } else if (row == SS_ALL) {
            std::fill(merge.begin(), merge.end(), mode);
        } else if (const long index = s.model.RowIndex(row); index >= 0) {
            merge[static_cast<std::size_t>(index)] = mode;
        } else {
            return false;
        }
        return true;
    });
}

BOOL SSSetColMerge(HWND grid, long col, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        if (col == SS_ALL)
            std::fill(s.model.colMerge.begin(), s.model.colMerge.end(), mode);
        else if (s.model.ValidCol(col))
            s.model.colMerge[static_cast<std::size_t>(col)] = mode;
        else
            return false;
        return true;
    });
}

BOOL SSSetBool(HWND grid, int option, BOOL value)
{
    return OnGrid(grid, [&](GridState& s) {
        s.options[option] = value != FALSE;
        return true;
    });
}

BOOL SSGetBool(HWND grid, int option)
{
    GridState* s = GridOf(grid);
    return s && s->Option(option) ? TRUE : FALSE;
}

BOOL SSSetOperationMode(HWND grid, int mode)
{
    return OnGrid(grid, [&](GridState& s) {
        // An open edit is ended while the old mode still holds, so no editor is left open in a
        // read-only grid.
        if (mode == SS_OPMODE_READONLY)
            EndEdit(grid, s, true, false);
        s.operationMode = mode;
        return true;
    });
}

int SSGetOperationMode(HWND grid)
{
    GridState* s = GridOf(grid);
    return s ? s->operationMode : 0;
}

BOOL SSSetRowColSetting(HWND grid, long col, long row)
{
    return OnGrid(grid, [&](GridState& s) {
        s.rowColSetting[0] = col;
        s.rowColSetting[1] = row;
        return true;
    });
}

BOOL SSCallOrdinal(HWND grid, int ordinal, long first, long second)
{
    return OnGrid(grid, [&](GridState& s) {
        s.ordinals[ordinal] = {first, second};
        return true;
    });
}

BOOL SSSetUserColAction(HWND grid, int action)
{
    return OnGrid(grid, [&](GridState& s) {
        s.userColAction = action;
        return true;
    });
}

BOOL SSSetColUserSortIndicator(HWND grid, long col, int indicator)
{
    return OnGrid(grid, [&](GridState& s) {
        // There is one indicator for the whole grid, so setting it on another column moves it. The
        // rows are not sorted by this call.
        s.sortIndicatorCol = col;
        s.sortIndicator = indicator;
        return true;
    });
}

BOOL SSSortRows(HWND grid, long col, BOOL ascending)
{
    return OnGrid(grid, [&](GridState& s) {
        if (!s.model.ValidCol(col) || col == 0)
            return false;
        // The edited cell is known by its column and row number, and sorting moves other data
        // under that number, so the edit has to end first.
        EndEdit(grid, s, true, false);
        s.model.SortRows(col, ascending != FALSE);
        s.sortedCol = col;
        s.sortedAscending = ascending != FALSE;
        return true;
    });
}

BOOL SSSetColUserSortable(HWND grid, long col, BOOL sortable)
{
    // The set lists the exceptions, so a column is sortable until it is switched off here.
    // SSSortRows does not consult the set and still sorts such a column.
    return OnGrid(grid, [&](GridState& s) {
        if (sortable)
            s.unsortableCols.erase(col);
        else
            s.unsortableCols.insert(col);
        return true;
    });
}

BOOL SSGetColUserSortable(HWND grid, long col)
{
    const GridState* s = GridOf(grid);
    return s != nullptr && s->unsortableCols.count(col) == 0;
}

BOOL SSSetActiveCell(HWND grid, long col, long row)
{
    return OnGrid(grid, [&](GridState& s) {
        // Column 0 can be active, but header rows cannot: rows count from 1 here.
        if (col < 0 || col > s.model.Cols() || row < 1 || row > s.model.Rows())
            return false;
        // Only an edit in another cell is ended. Making the edited cell active again leaves its
        // editor open with what was typed.
        if (s.editor && (s.editCol != col || s.editRow != row))
            EndEdit(grid, s, true, false);
        s.activeCol = col;
        s.activeRow = row;
        EnsureVisible(grid, s, row);
        return true;
    });
}

BOOL SSGetActiveCell(HWND grid, long* col, long* row)
{
    GridState* s = GridOf(grid);
    if (!s)
        return FALSE;
    if (col)
        *col = s->activeCol;
    if (row)
        *row = s->activeRow;
    return TRUE;
}

BOOL SSGetCellRect(HWND grid, long col, long row, RECT* rect)
{
    GridState* s = GridOf(grid);
    if (!s || !rect)
        return FALSE;
    // A cell under a span answers the span's rectangle.
    long index = s->model.RowIndex(row);
    if (const Span* span = s->model.SpanAt(col, row)) {
        col = span->col;
        index = span->index;
    }
    // An unknown row has a negative index and gives FALSE before CellRect is asked.
    return index >= 0 && CellRect(grid, *s, col, index, rect) ? TRUE : FALSE;
}

BOOL SSSetEditSel(HWND grid, int start, int length)
{
    GridState* s = GridOf(grid);
    if (!s)
        return FALSE;
    // Without an open editor one is started first, and if that fails there is nothing to select
    // in.
    if (!s->editor && !StartEdit(grid, *s))
        return FALSE;
    const int textLength = GetWindowTextLengthW(s->editor);
    // Both ends are kept within the text. In "hello", start 1 and length 2 select from 1 to 3,
    // start 0 and length -1 select everything, and start -1 puts the caret at the end, at 5.
    const int from = start < 0 ? textLength : std::min(start, textLength);
    const int to = length < 0 ? textLength : std::min(textLength, from + length);
    SendMessageW(s->editor, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
    return TRUE;
}

long SSGetTopRow(HWND grid)
{
    GridState* s = GridOf(grid);
    return s ? s->topRow : 0;
}

BOOL SSSetTopRow(HWND grid, long row)
{
    return OnGrid(grid, [&](GridState& s) {
        // An empty grid still accepts row 1, the value that SSSetMaxRows leaves there.
        if (row < 1 || row > std::max(1L, s.model.Rows()))
            return false;
        s.topRow = row;
        EndEdit(grid, s, true, false);
        UpdateScrollBar(grid, s);
        return true;
    });
}
