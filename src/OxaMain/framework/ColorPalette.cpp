// The palette window: 12 rows of 19 cells (a grey column and 216 colours), a
// preview swatch with the colour's "#RRGGBB" below, and the rules of when a
// release picks.
#include "framework/ColorPalette.h"
#include "framework/ColorPicker.h"

namespace {

using Layout = ColorPaletteLayout;

constexpr int kCellsHeight = Layout::kCellRows * Layout::kPitch; // 120
const RECT kSwatch{5, 125, 40, 143};
const RECT kStrip{0, 120, 150, 145};

// The state outlives each palette window. WM_CREATE renews the picker, the preview colour and the
// font, kSetColour sets both colours, and a button press sets the point and clears the moved flag.
struct PaletteState {
    HWND picker = nullptr;
    COLORREF current = 0;
    COLORREF starting = 0;
    POINT pressed{0, 0};
    BOOL moved = FALSE;
    int highlighted = -1; // kept from one opening to the next
    HFONT font = nullptr;
};

PaletteState& State()
{
    static PaletteState state;
    return state;
}

RECT CellSquare(int cell)
{
    const int x = Layout::kPitch * (cell % Layout::kColumns);
    const int y = Layout::kPitch * (cell / Layout::kColumns);
    return RECT{x, y, x + Layout::kPitch, y + Layout::kPitch};
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: on a monitor left of the main one, 0xFFF6 has to read as
    // -10, not 65526.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void Invalidate(HWND hwnd, const RECT& rect)
{
    ::InvalidateRect(hwnd, &rect, TRUE);
}

// Decides whether a release is a choice. The picker posts the opening press in screen coordinates,
// while real mouse messages carry the palette's client coordinates. Letting go of the opening
// click without moving therefore normally matches neither test, and the palette stays open. A
// later click inside it goes down and up at one client point and picks, as does a drag.
void Release(LPARAM lParam)
{
    PaletteState& s = State();
    const POINT at = PointOf(lParam);
    // The colour travels in the place of the key flags, where CColorPicker::OnLButtonUp reads it.
    if (s.moved || (at.x == s.pressed.x && at.y == s.pressed.y))
        ::PostMessageW(s.picker, WM_LBUTTONUP, static_cast<WPARAM>(s.current), lParam);
}

void MouseMoved(HWND hwnd, LPARAM lParam)
{
    PaletteState& s = State();
    POINT at = PointOf(lParam);
    ::ClientToScreen(hwnd, &at);
    if (at.x != s.pressed.x || at.y != s.pressed.y)
        s.moved = TRUE;
    // The desktop counts as a window here too: off every window of ours there is
    // no pixel to read, but leaving the palette still restores the preview.
    COLORREF pixel = CLR_INVALID;
    if (HWND under = ::WindowFromPoint(at)) {
        RECT underRect;
        ::GetWindowRect(under, &underRect);
        // A window DC starts at the window's outer corner, border included, which is why the
        // window rectangle is subtracted from the screen point.
        HDC dc = ::GetWindowDC(under);
        pixel = ::GetPixel(dc, at.x - underRect.left, at.y - underRect.top);
        ::ReleaseDC(under, dc);
    }
    RECT window;
    ::GetWindowRect(hwnd, &window);
    if (::PtInRect(&window, at)) {
        const int x = at.x - window.left;
        const int y = at.y - window.top;
        const int cell = Layout::CellAt(x, y);
        // Over the strip below the cells the preview falls back to the colour the palette opened
        // with.
        if (y >= kCellsHeight)
            s.current = s.starting;
        // The pixel is taken once, on entering a cell and before its focus frame is painted, so
        // the frame's own pixels do not become the colour. On a grid line the cell is -1: the
        // highlight goes, but the last colour stays.
        if (cell != s.highlighted) {
            if (s.highlighted >= 0)
                Invalidate(hwnd, CellSquare(s.highlighted));
            if (cell >= 0 && pixel != CLR_INVALID) {
                s.current = pixel;
                Invalidate(hwnd, CellSquare(cell));
            }
            Invalidate(hwnd, kStrip);
            s.highlighted = cell;
        }
    } else {
        // Off the palette the starting colour returns, so a release out there gives the picker the
        // colour it already had.
        s.current = s.starting;
        Invalidate(hwnd, kStrip);
    }
    ::PostMessageW(s.picker, WM_SETCURSOR, reinterpret_cast<WPARAM>(s.picker), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void EraseBackground(HDC dc)
{
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    // Vertical lines stand at x = 9, 19 … 179. The last column has none, because the client area
    // is 189 pixels wide inside its one-pixel border and ends with that column's cell.
    for (int i = 0; i <= 17; ++i) {
        ::MoveToEx(dc, 10 * i + 9, 0, nullptr);
        ::LineTo(dc, 10 * i + 9, kCellsHeight);
    }
    for (int i = 0; i <= 11; ++i) {
        ::MoveToEx(dc, 0, 10 * i + 9, nullptr);
        ::LineTo(dc, 190, 10 * i + 9);
    }
    const RECT strip{0, kCellsHeight, Layout::kWidth, Layout::kHeight};
    ::FillRect(dc, &strip, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    ::Rectangle(dc, 4, 124, 41, 144);
    ::SelectObject(dc, oldPen);
}

void FillCell(HDC dc, int left, int top, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT cell{left, top, left + 9, top + 9};
    ::FillRect(dc, &cell, brush);
    ::DeleteObject(brush);
}

void Paint(HWND hwnd)
{
    const PaletteState& s = State();
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    for (int i = 0; i < Layout::kCellRows; ++i)
        FillCell(dc, 0, Layout::kPitch * i, Layout::CellColour(i * Layout::kColumns));
    // Block j starts at y = 60 * j and k skips the grey column. For j = 1, k = 2, i = 3 the cell
    // is 9 * 19 + 3 = 174, drawn at (30, 90).
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 18; ++k)
            for (int i = 0; i < 6; ++i)
                FillCell(dc, 10 * k + 10, 60 * j + 10 * i, Layout::CellColour((6 * j + i) * Layout::kColumns + k + 1));
    // DrawFocusRect inverts pixels, so it must follow the fresh cells; drawn twice over the same
    // pixels it would rub itself out.
    if (s.highlighted >= 0) {
        const RECT square = CellSquare(s.highlighted);
        ::DrawFocusRect(dc, &square);
    }
    HBRUSH swatch = ::CreateSolidBrush(s.current);
    ::FillRect(dc, &kSwatch, swatch);
    ::DeleteObject(swatch);
    CString hex;
    hex.Format(u"#%02X%02X%02X", GetRValue(s.current), GetGValue(s.current), GetBValue(s.current));
    // The stock font steps in when CreateFontW failed.
    HGDIOBJ oldFont = ::SelectObject(dc, s.font ? s.font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 80, 127, hex, hex.GetLength());
    ::SelectObject(dc, oldFont);
    ::EndPaint(hwnd, &ps);
}

} // namespace

int ColorPaletteLayout::CellAt(int x, int y)
{
    // Points include the window's one-pixel border, so x = 1 to 9 is the first cell and x = 10 the
    // grid line painted at client x = 9. The point (25, 13) gives 1 * 19 + 2 = 21.
    if (x < 0 || y < 0 || x >= kWidth || y >= kCellRows * kPitch || x % kPitch == 0 || y % kPitch == 0)
        return -1;
    return (y / kPitch) * kColumns + x / kPitch;
}

COLORREF ColorPaletteLayout::CellColour(int cell)
{
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    if (column == 0) {
        // The greys fall by 23 from 255 in row 0 to 48 in row 9; the last two rows are set by hand
        // to 23 and 0.
        const int grey = row <= 9 ? 255 - 23 * row : row == 10 ? 23 : 0;
        return RGB(grey, grey, grey);
    }
    // Two blocks of 6 rows by 18 columns, numbered down each column.
    const int block = row / 6;
    // Cell 174 is row 9, column 3: n = 108 + 12 + 3 = 123, and its base-6 digits 3, 2, 3 give
    // RGB(153, 102, 153).
    const int n = 108 * block + 6 * (column - 1) + row % 6;
    return RGB(51 * (n / 36), 51 * ((n / 6) % 6), 51 * (n % 6));
}

ColorPaletteView GetColorPaletteView()
{
    const PaletteState& s = State();
    return ColorPaletteView{s.current, s.starting, s.highlighted};
}

LRESULT ColorPaletteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PaletteState& s = State();
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The parent handed to CreateWindowExW is the picker, which gets the choice and the cursor
        // messages.
        s.picker = create ? create->hwndParent : nullptr;
        s.current = ::GetSysColor(COLOR_BTNFACE);
        s.font = ::CreateFontW(-12, 0, 0, 0, 400, FALSE, FALSE, FALSE, 134, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                               DRAFT_QUALITY, VARIABLE_PITCH, nullptr);
        return 0;
    }
    case ColorPaletteLayout::kSetColour:
        s.current = s.starting = static_cast<COLORREF>(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        s.pressed = PointOf(lParam);
        s.moved = FALSE;
        Invalidate(hwnd, kSwatch);
        return 0;
    case WM_MOUSEMOVE:
        MouseMoved(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
        Release(lParam);
        return 0;
    case WM_ACTIVATE:
        // Once the pointer has moved, losing the activation also sends the present colour. Here
        // lParam is a window handle, not a point.
        if (LOWORD(wParam) == WA_INACTIVE)
            Release(lParam);
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_DESTROY:
        if (s.font)
            ::DeleteObject(s.font);
        s.font = nullptr;
        return 0;
    default:
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
