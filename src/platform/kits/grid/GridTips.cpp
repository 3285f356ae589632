// Text tips: the whole text of a cell that does not fit, shown under the cell
// after the tip delay while the mouse rests on it.
#include "GridState.h"

#include <platform/kits/PPToolTip.h>
#include <platform/ui/Gdi.h>

namespace platform::kits::grid {

namespace {

constexpr UINT_PTR kTipTimer = 0x5354;

// The text is measured on one line in the font PaintCell would choose, and the 6 pixels are the 3
// that PaintCell leaves free on either side: a cell 80 wide has room for 74, so a text 75 wide
// overflows. A cell without a type counts as text; buttons, check boxes and pictures get no tip.
bool Overflows(HWND grid, const GridState& s, const Cell& cell, const RECT& rc)
{
    const std::u16string text = GridModel::TextOf(cell);
    if (text.empty() || (cell.type && !cell.type->IsNumeric() && cell.type->spec.kind != SSCellKind::Edit &&
                         cell.type->spec.kind != SSCellKind::Static))
        return false;
    HDC dc = GetDC(grid);
    const FontPtr& font = cell.Font() ? cell.Font() : s.model.defaultFont;
    HGDIOBJ old = font ? SelectObject(dc, font->Handle()) : ui::SelectControlFont(dc, s);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(grid, dc);
    return size.cx > (rc.right - rc.left) - 6;
}

} // namespace

// The window goes before the object that wraps it.
void TipDeleter::operator()(CPPToolTip* tip) const
{
    if (tip->GetSafeHwnd())
        tip->DestroyWindow();
    delete tip;
}

void TipMouseMove(HWND grid, GridState& s, POINT pt)
{
    if (s.tipStatus == 0)
        return;
    long col = 0, row = 0;
    if (!HitCell(grid, s, pt, &col, &row))
        col = row = -2;
    // Moves within one cell must not restart the delay.
    if (col == s.tipCol && row == s.tipRow)
        return;
    // HideTip resets tipCol and tipRow to -2, so the new cell is stored after it.
    HideTip(grid, s);
    s.tipCol = col;
    s.tipRow = row;
    if (col != -2)
        SetTimer(grid, kTipTimer, static_cast<UINT>(std::max(0, s.tipDelay)), nullptr);
}

bool TipTimer(HWND grid, GridState& s, UINT_PTR id)
{
    if (id != kTipTimer)
        return false;
    // A window timer repeats until it is killed; the tip needs one tick.
    KillTimer(grid, kTipTimer);
    const Cell* cell = s.model.At(s.tipCol, s.tipRow);
    RECT rc{};
    if (!cell || !SSGetCellRect(grid, s.tipCol, s.tipRow, &rc) || !Overflows(grid, s, *cell, rc))
        return true;
    // Made at the first tip and reused; HideTip only hides it.
    if (!s.tip) {
        s.tip.reset(new CPPToolTip);
        s.tip->Create(CWnd::FromHandle(grid), FALSE);
    }
    s.tip->SetColorBk(s.tipBack);
    s.tip->SetTextColor(s.tipFore);
    // The cell's lower left corner, turned from client into screen coordinates.
    POINT at{rc.left, rc.bottom};
    ClientToScreen(grid, &at);
    s.tip->ShowHelpTooltip(&at, EscapeTipText(GridModel::TextOf(*cell)).c_str());
    return true;
}

void HideTip(HWND grid, GridState& s)
{
    KillTimer(grid, kTipTimer);
    s.tipCol = s.tipRow = -2;
    if (s.tip)
        s.tip->HideTooltip();
}

std::u16string ShownTip(const GridState& s)
{
    if (!s.tip)
        return {};
    const CString text = s.tip->GetShownText();
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

} // namespace platform::kits::grid
