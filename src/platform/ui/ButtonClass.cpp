// The "Button" class: push buttons, check boxes, radio buttons (automatic
// groups), group boxes and owner-drawn buttons.
//
// The check state is kept whatever the kind, but only the check and radio
// kinds answer and take it; so a button whose kind is switched for a moment
// (the owner-drawn buttons that borrow BS_AUTORADIOBUTTON to keep a check) keeps it.
#include "ControlSupport.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <algorithm>

namespace platform::ui {
namespace {

// Turns mouse, keyboard and BM_ messages into pushed, focus and check state, paints that state and
// tells the parent about clicks. ButtonProc finds the window's record and state, lets the shared
// font and repaint handlers go first, then dispatches. Mouse and space bar presses go through
// SetPushed, and a completed press ends in Click, which sends BM_SETCHECK back to the window
// before it notifies the parent. The kind is read from the style bits at each message and the
// check value is stored apart from it. Notifications can run code that destroys the window, so
// several paths test IsWindow before they touch the state again.
struct ButtonState final : ControlBase {
    // Refreshed by ButtonProc at each message, because HostResized takes no arguments and finds
    // its window through it.
    HWND hwnd = nullptr;
    int check = BST_UNCHECKED;
    // The pressed look, separate from tracking: dragging the mouse off the button clears this
    // while tracking stays set.
    bool pushed = false;
    bool focused = false;
    bool tracking = false;   // pressed with the mouse, the mouse captured
    bool spaceDown = false;  // pressed with the space bar
    HANDLE image = nullptr;

    void HostResized() override;
};

// Read from the style at each use rather than cached, so a BM_SETSTYLE takes effect from the next
// message on.
DWORD KindOf(const WindowRecord& r) { return r.style & BS_TYPEMASK; }

// Gates BM_GETCHECK, BM_SETCHECK, the check bits of BM_GETSTATE and the choice of painter, so a
// new checkable kind has to be listed here.
bool HasCheck(DWORD kind)
{
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsThreeState(DWORD kind) { return kind == BS_3STATE || kind == BS_AUTO3STATE; }
// A group box shows only its frame and title; what lies inside shows through.
void ButtonState::HostResized()
{
    const WindowRecord* r = Record(hwnd);
    HostWidget* host = HostOf(hwnd);
    if (!r || !host || KindOf(*r) != BS_GROUPBOX)
        return;
    const QRect all = host->rect();
    constexpr int kTitle = 16;
    constexpr int kEdge = 2;
    // For a 100 by 50 box this cuts out the 96 by 32 area starting at (2, 16), leaving 16 pixels
    // for the title and 2 on the other sides. A box no taller than 18 pixels has an empty inner
    // area and keeps its whole surface.
    QRegion ring = QRegion(all) - QRegion(all.adjusted(kEdge, kTitle, -kEdge, -kEdge));
    host->setMask(ring);
}

// UncheckGroup finds the radio buttons among the siblings by the DLGC_RADIOBUTTON bit returned
// here, so both radio kinds must keep reporting it.
LRESULT DialogCode(DWORD kind)
{
    switch (kind) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_OWNERDRAW:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

UINT DrawState(const WindowRecord& r, const ButtonState& s)
{
    UINT state = 0;
    if (s.pushed)
        state |= ODS_SELECTED;
    if (s.focused)
        state |= ODS_FOCUS;
    if (r.style & WS_DISABLED)
        state |= ODS_DISABLED;
    return state;
}

// WM_DRAWITEM to the parent; a null dc draws on a DC of the window's own.
void SendDrawItem(HWND hwnd, UINT action, HDC dc)
{
    WindowRecord* r = Record(hwnd);
    if (!r || !r->IsChild())
        return;
    // Only a DC obtained here is released below; one passed in stays with the caller.
    const bool own = dc == nullptr;
    if (own)
        dc = GetDC(hwnd);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(r->id);
    dis.itemAction = action;
    dis.itemState = DrawState(*r, ControlOf<ButtonState>(*r));
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = ToRECT(ClientRectOf(*r));
    // Sent synchronously, so the structure can live on the stack. The record is not read after
    // this, since the parent's handler may have changed or destroyed the window.
    SendMessageW(r->parent, WM_DRAWITEM, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&dis));
    if (own)
        ReleaseDC(hwnd, dc);
}

// An owner-drawn button is drawn at once, with the action telling the parent what changed; the
// other kinds are only invalidated and painted at the next WM_PAINT, so the action is ignored for
// them.
void Redraw(HWND hwnd, UINT ownerDrawAction)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    if (KindOf(*r) == BS_OWNERDRAW)
        SendDrawItem(hwnd, ownerDrawAction, nullptr);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed)
{
    // Mouse moves call this repeatedly during a press; without the test each one would draw again.
    if (s.pushed == pushed)
        return;
    s.pushed = pushed;
    Redraw(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, WindowRecord& r, ButtonState& s, WPARAM value)
{
    const DWORD kind = KindOf(r);
    if (!HasCheck(kind))
        return;
    int check = static_cast<int>(value);
    // Any value other than 0 and 2 counts as checked, so 5 is stored as BST_CHECKED. A two-state
    // kind also turns indeterminate into checked.
    if (check != BST_UNCHECKED && check != BST_INDETERMINATE)
        check = BST_CHECKED;
    if (check == BST_INDETERMINATE && !IsThreeState(kind))
        check = BST_CHECKED;
    // In a radio group only the checked button is a tab stop.
    if (IsRadio(kind))
        r.style = check ? (r.style | WS_TABSTOP) : (r.style & ~WS_TABSTOP);
    // The tab stop above is updated even when the check value stays the same; only the repaint
    // depends on a change.
    if (s.check != check) {
        s.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// The other buttons of the radio group: the siblings between WS_GROUP marks.
void UncheckGroup(HWND hwnd, const WindowRecord& r)
{
    const WindowRecord* parent = Record(r.parent);
    if (!parent)
        return;
    // A copy, because the messages sent below may run code that alters the parent's list of
    // children.
    const std::vector<HWND> siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    if (at == siblings.end())
        return;
    auto grouped = [](HWND h) {
        const WindowRecord* s = Record(h);
        return s && (s->style & WS_GROUP);
    };
    // The walk back stops on the button that carries WS_GROUP, which belongs to the group; the
    // search forward stops before the next one, which does not. With siblings A (WS_GROUP), B, C,
    // D (WS_GROUP), checking C covers A to C and unchecks A and B.
    auto begin = at;
    while (begin != siblings.begin() && !grouped(*begin))
        --begin;
    auto end = std::find_if(std::next(at), siblings.end(), grouped);
    for (auto it = begin; it != end; ++it)
        if (*it != hwnd && (SendMessageW(*it, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageW(*it, BM_SETCHECK, BST_UNCHECKED, 0);
}

// Only the automatic kinds change their own check; the others just report the click and leave the
// check to the parent. The notification goes last, so a parent that asks for the check in its
// handler gets the new value.
void Click(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    ButtonState& s = ControlOf<ButtonState>(*r);
    switch (KindOf(*r)) {
    case BS_AUTOCHECKBOX:
        SendMessageW(hwnd, BM_SETCHECK, s.check ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and (2 + 1) % 3 back to 0.
        SendMessageW(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroup(hwnd, *r);
        break;
    default:
        break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void DrawCheckMark(HDC dc, const RECT& box, int check)
{
    if (check == BST_INDETERMINATE) {
        // The offsets here and in the tick fit the 13 pixel box of PaintCheck: an inset of 3
        // leaves a 7 pixel square.
        RECT inner{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        FillRect(dc, &inner, GetSysColorBrush(COLOR_3DSHADOW));
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT tick[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
    Polyline(dc, tick, 3);
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void PaintPush(HDC dc, const WindowRecord& r, const ButtonState& s, RECT rc, const std::u16string& text)
{
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (KindOf(r) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Shrinks the rectangle so that the edge, the text and the focus rectangle all fall inside
        // the default button's frame.
        InflateRect(&rc, -1, -1);
    }
    DrawEdge(dc, &rc, s.pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT textRect = rc;
    if (s.pushed)
        OffsetRect(&textRect, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((r.style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const UINT format = (r.style & BS_MULTILINE) ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawControlText(dc, text, textRect, format);
    if (s.focused) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheck(HWND hwnd, HDC dc, const WindowRecord& r, const ButtonState& s, RECT rc, const std::u16string& text)
{
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    if (background)
        FillRect(dc, &rc, background);
    constexpr int kBox = 13;
    const bool textLeft = (r.style & BS_LEFTTEXT) != 0;
    // Centres the box vertically: in a 20 pixel high control the offset is (20 - 13) / 2 = 3, so
    // it covers rows 3 to 15.
    const int top = rc.top + (rc.bottom - rc.top - kBox) / 2;
    RECT box = textLeft ? RECT{rc.right - kBox, top, rc.right, top + kBox} : RECT{rc.left, top, rc.left + kBox, top + kBox};
    if (IsRadio(KindOf(r))) {
        HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(s.pushed ? COLOR_3DFACE : COLOR_WINDOW));
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (s.check) {
            SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
            // An inset of 4 on each side leaves a 5 pixel dot in the 13 pixel circle.
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        // Both old objects go back before the pen is deleted; the system colour brushes are shared
        // and are not deleted.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
    } else {
        FillRect(dc, &box, GetSysColorBrush(s.pushed ? COLOR_3DFACE : COLOR_WINDOW));
        RECT edge = box;
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        if (s.check)
            DrawCheckMark(dc, box, s.check);
    }
    RECT textRect = textLeft ? RECT{rc.left, rc.top, box.left - 4, rc.bottom} : RECT{box.right + 4, rc.top, rc.right, rc.bottom};
    SetBkMode(dc, TRANSPARENT);
    // Only a disabled button sets a colour; otherwise the text colour already in the DC is used.
    if (r.style & WS_DISABLED)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const UINT format = (r.style & BS_MULTILINE) ? DT_LEFT | DT_WORDBREAK : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawControlText(dc, text, textRect, format);
    if (s.focused && !text.empty()) {
        RECT measured = textRect;
        DrawControlText(dc, text, measured, format | DT_CALCRECT);
        // The measured rectangle gives the text's size, and this offset centres it. With a 20
        // pixel high area and 14 pixel text the offset is 3, and the focus rectangle, one pixel
        // larger all round, runs from 2 to 18.
        const int shift = (textRect.bottom - textRect.top - (measured.bottom - measured.top)) / 2;
        RECT focus{measured.left - 1, textRect.top + shift - 1, measured.right + 1, textRect.top + shift + (measured.bottom - measured.top) + 1};
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroup(HWND hwnd, HDC dc, const WindowRecord& r, RECT rc, const std::u16string& text)
{
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // Starts the frame at half the text height, so its top line runs behind the middle of the
    // title: with a height of 16 the line is at 8 and the title spans 0 to 16.
    RECT frame{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    RECT title{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    DrawControlText(dc, text, title, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The measured title is widened by 2 on each side and later drawn centred, which leaves a
    // small gap between text and frame. The fill has to follow DrawEdge, since it wipes out the
    // line behind the title.
    title.left -= 2;
    title.right += 2;
    if (background)
        FillRect(dc, &title, background);
    SetBkMode(dc, TRANSPARENT);
    if (r.style & WS_DISABLED)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawControlText(dc, text, title, DT_CENTER | DT_SINGLELINE);
}

void Paint(HWND hwnd)
{
    PaintControl(hwnd, [hwnd](HDC dc, WindowRecord& r) {
        ButtonState& s = ControlOf<ButtonState>(r);
        const DWORD kind = KindOf(r);
        if (kind == BS_OWNERDRAW) {
            SendDrawItem(hwnd, ODA_DRAWENTIRE, dc);
            return;
        }
        const std::u16string text = WindowText(hwnd);
        const RECT rc = ToRECT(ClientRectOf(r));
        // Selected before the painters run, because PaintGroup takes its frame position from the
        // metrics of the font in the DC.
        HGDIOBJ oldFont = SelectControlFont(dc, s);
        if (kind == BS_GROUPBOX)
            PaintGroup(hwnd, dc, r, rc, text);
        else if (HasCheck(kind) && !(r.style & BS_PUSHLIKE))
            PaintCheck(hwnd, dc, r, s, rc, text);
        else
            PaintPush(dc, r, s, rc, text);
        SelectObject(dc, oldFont);
    });
}

void MouseDown(HWND hwnd, ButtonState& s)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Moving the focus runs handlers that may destroy the window, and the state with it.
    if (!IsWindow(hwnd))
        return;
    SetCapture(hwnd);
    s.tracking = true;
    SetPushed(hwnd, s, true);
}

void MouseUp(HWND hwnd, ButtonState& s, LPARAM lParam)
{
    if (!s.tracking)
        return;
    // Cleared before ReleaseCapture, so that a WM_CAPTURECHANGED caused by the release finds no
    // press to cancel.
    s.tracking = false;
    const WindowRecord* r = Record(hwnd);
    const bool inside = r && ClientRectOf(*r).contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ReleaseCapture();
    SetPushed(hwnd, s, false);
    // Last, because the parent's BN_CLICKED handler may destroy the window. A release outside the
    // client area ends the press without a click.
    if (inside)
        Click(hwnd);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    ButtonState& s = ControlOf<ButtonState>(*r);
    s.hwnd = hwnd;
    const DWORD kind = KindOf(*r);
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, s, msg, wParam, lParam, &result) ||
        HandleRepaintMessage(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_CREATE:
        s.HostResized();
        return 0;
    case WM_NCHITTEST:
        // Lets the mouse reach the windows that lie beneath the group box.
        return kind == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(kind);
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (IsRadio(kind) || kind == BS_OWNERDRAW || (r->style & BS_NOTIFY))
            NotifyParent(hwnd, BN_DOUBLECLICKED);
        if (!IsWindow(hwnd))
            return 0;
        // The second press of a double click also acts as an ordinary press, so its release gives
        // another BN_CLICKED.
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (kind != BS_GROUPBOX)
            MouseDown(hwnd, s);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button releases its look and dragging back presses it again, while the
        // capture keeps the moves coming here.
        if (s.tracking && GetCapture() == hwnd)
            SetPushed(hwnd, s, ClientRectOf(*r).contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(hwnd, s, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere in the middle of a press: the press is dropped without a
        // click.
        if (s.tracking) {
            s.tracking = false;
            SetPushed(hwnd, s, false);
        }
        return 0;
    case WM_KEYDOWN:
        // The spaceDown test ignores the repeated key messages of a held space bar.
        if (wParam == VK_SPACE && kind != BS_GROUPBOX && !s.spaceDown) {
            s.spaceDown = true;
            SetPushed(hwnd, s, true);
        }
        return 0;
    case WM_KEYUP:
        // Needs a press that began here, so a space bar pressed in another window and released
        // here does not click.
        if (wParam == VK_SPACE && s.spaceDown) {
            s.spaceDown = false;
            SetPushed(hwnd, s, false);
            Click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        s.focused = true;
        Redraw(hwnd, ODA_FOCUS);
        // For an owner-drawn button Redraw has run the parent's WM_DRAWITEM handler, so the window
        // is tested before the record is read.
        if (IsWindow(hwnd) && (r->style & BS_NOTIFY))
            NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.focused = false;
        if (s.spaceDown) {
            s.spaceDown = false;
            // Set directly rather than through SetPushed, since the Redraw below shows both
            // changes at once. Losing the focus cancels the press without a click.
            s.pushed = false;
        }
        Redraw(hwnd, ODA_FOCUS);
        if (IsWindow(hwnd) && (r->style & BS_NOTIFY))
            NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case BM_GETCHECK:
        return HasCheck(kind) ? s.check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(hwnd, *r, s, wParam);
        return 0;
    case BM_GETSTATE:
        // The parts occupy separate bits: checked, pushed and focused together give 1 | 4 | 8 =
        // 13.
        return (HasCheck(kind) ? s.check : 0) | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, s, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Replaces only the low half, which holds the button styles; the window styles above it,
        // such as WS_TABSTOP and WS_DISABLED, survive. The stored check is not touched.
        r->style = (r->style & 0xFFFF0000u) | LOWORD(wParam);
        s.HostResized();
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (AcceptsInput(hwnd))
            Click(hwnd);
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s.image);
    case BM_SETIMAGE: {
        // The previous handle goes back to the caller; the button only stores handles and deletes
        // none here.
        HANDLE old = s.image;
        s.image = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
