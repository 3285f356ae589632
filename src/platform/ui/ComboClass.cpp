// The "ComboBox" class: a selection field drawn by its window procedure (or an
// "Edit" child, id 1001, for CBS_DROPDOWN), and a "ComboLBox" popup list that
// drops down under it.
//
// An owner-drawn combo box (CBS_OWNERDRAWFIXED / CBS_OWNERDRAWVARIABLE) asks
// its parent for the heights of the field (item -1) and of the items
// (WM_MEASUREITEM) and has the parent draw them (WM_DRAWITEM, ODT_COMBOBOX,
// with ODS_COMBOBOXEDIT for the field of a drop-down list).
//
// As with the system's newer combo boxes, the height a combo box is given is
// not its drop-down height: the field keeps its own height and the list shows
// up to 30 items. CBS_SIMPLE is shown as CBS_DROPDOWN.
#include "ControlSupport.h"
#include "HostWidget.h"
#include "ListClass.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <algorithm>

namespace platform::ui {
namespace {

constexpr int kEditId = 1001;
constexpr int kArrowWidth = 17;
// This limit serves twice: DropHeight shows at most this many rows, and StepSelection moves by it
// on Page Up and Page Down.
constexpr int kVisibleItems = 30;

// The items themselves live in the list window; this state keeps only the selected index and what
// is needed to draw and open the field. Code that changes the items must therefore correct cursel
// too, as ItemMessage does.
struct ComboState final : ControlBase {
    HWND hwnd = nullptr;
    HWND edit = nullptr;
    HWND list = nullptr;
    // Index into the list, or -1 when nothing is selected.
    int cursel = -1;
    bool dropped = false;
    bool focused = false;
    // True only while SetCurSel writes the edit's text, so that ChildCommand can tell that
    // EN_CHANGE from one caused by typing.
    bool settingEdit = false;
    // Height inside the frame; FieldHeight adds 3 pixels above and below, so 14 gives a field 20
    // high.
    int fieldItemHeight = 14;
    // A lower limit for the list's width. At 0 the list is as wide as the combo box.
    int droppedWidth = 0;

    void HostResized() override;
    // The edit is a window with its own enabled state, so it has to follow the combo box; the
    // repaint lets Paint or the parent show the field greyed.
    void EnabledChanged(bool enabled) override
    {
        if (IsWindow(edit))
            EnableWindow(edit, enabled ? TRUE : FALSE);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
};

// CBS_DROPDOWNLIST consists of the CBS_SIMPLE and CBS_DROPDOWN bits together, so the whole mask is
// compared: testing a single bit would confuse the styles. A CBS_SIMPLE box passes and gets an
// edit.
bool HasEdit(const WindowRecord& r) { return (r.style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST; }
bool OwnerDrawn(const WindowRecord& r) { return (r.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
int FieldHeight(const ComboState& s) { return s.fieldItemHeight + 6; }

void ComboState::HostResized()
{
    const WindowRecord* r = Record(hwnd);
    if (!r || !IsWindow(edit))
        return;
    const QRect field = ClientRectOf(*r);
    // The edit leaves room for the frame and the arrow button: a 100 by 20 field gives it 100 - 4
    // - 17 = 79 by 14 at (3, 3). The clamps keep a very small combo box from asking for a negative
    // size.
    SetWindowPos(edit, nullptr, 3, 3, std::max(field.width() - 4 - kArrowWidth, 0), std::max(field.height() - 6, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

ComboState* StateOf(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    return r ? &ControlOf<ComboState>(*r) : nullptr;
}

// Returns CB_ERR, which is negative, once the list window is gone. Callers treat that like a
// failed list message and need no window check of their own.
LRESULT ListCall(const ComboState& s, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return IsWindow(s.list) ? SendMessageW(s.list, msg, wParam, lParam) : CB_ERR;
}

std::u16string ItemText(const ComboState& s, int index)
{
    const LRESULT length = ListCall(s, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return {};
    // LB_GETTEXT also writes a terminating null, so the buffer has one extra character, which the
    // resize then drops.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    ListCall(s, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Every change of selection that also changes the shown text goes through here. An index outside
// the list, -1 included, clears the selection and the text. Pass notify for changes made by the
// user; those made by messages from the program pass false, so the parent gets no CBN_SELCHANGE
// for its own call. The list's current item is not moved here: Drop hands cursel to the list when
// it opens.
void SetCurSel(HWND hwnd, ComboState& s, int index, bool notify)
{
    const int count = static_cast<int>(ListCall(s, LB_GETCOUNT));
    s.cursel = index >= 0 && index < count ? index : -1;
    const std::u16string text = s.cursel >= 0 ? ItemText(s, s.cursel) : std::u16string();
    if (IsWindow(s.edit)) {
        s.settingEdit = true;
        SetWindowTextW(s.edit, text.c_str());
        // Selects the whole text, so that typing replaces it.
        SendMessageW(s.edit, EM_SETSEL, 0, -1);
        s.settingEdit = false;
    } else {
        // The default procedure is called directly because a WM_SETTEXT sent to this window would
        // reach TextMessage, which searches the list and calls SetCurSel again.
        DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Sent last, when cursel and the text already agree, so a handler that queries the combo box
    // sees the new selection. The handler may also destroy the window, so nothing after this may
    // use s.
    if (notify)
        NotifyParent(hwnd, CBN_SELCHANGE);
}

// The parent's height for the field (index -1) or the items of a fixed list
// (index 0); fallback when it leaves the height at 0.
int Measure(HWND hwnd, int index, int fallback)
{
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    measure.itemID = static_cast<UINT>(index);
    // The height is filled in beforehand, so a parent that ignores the message leaves the fallback
    // in place.
    measure.itemHeight = static_cast<UINT>(fallback);
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : fallback;
}

// The drop-down's height: up to kVisibleItems items (each its own height in a variable list).
int DropHeight(const ComboState& s)
{
    // The lower bound of 1 gives an empty list one row of height, and also covers the negative
    // count returned when the list is gone.
    const int rows = std::clamp(static_cast<int>(ListCall(s, LB_GETCOUNT)), 1, kVisibleItems);
    int height = 0;
    for (int i = 0; i < rows; ++i)
        height += std::max(static_cast<int>(ListCall(s, LB_GETITEMHEIGHT, static_cast<WPARAM>(i))), 1);
    // The two extra pixels are for the list's WS_BORDER, top and bottom: three items of 16 give 48
    // + 2 = 50.
    return height + 2;
}

void Drop(HWND hwnd, ComboState& s)
{
    if (s.dropped || !IsWindow(s.list))
        return;
    // The parent hears of the drop before the list is measured, so items it adds in its handler
    // count towards DropHeight.
    NotifyParent(hwnd, CBN_DROPDOWN);
    // The handler may have destroyed the combo box. Its handle is tested first, so that s is read
    // only if the window still exists.
    if (!IsWindow(hwnd) || !IsWindow(s.list))
        return;
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    const int height = DropHeight(s);
    // The list is a popup, so it is placed in screen coordinates, directly below the field and at
    // least as wide as it.
    const int width = std::max<int>(rc.right - rc.left, s.droppedWidth);
    s.dropped = true;
    SetWindowPos(s.list, HWND_TOP, rc.left, rc.bottom, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ShowComboListItem(s.list, s.cursel);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Closes the list and reports the outcome in a fixed order: CBN_SELCHANGE if the selection
// changes, then CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP. It does nothing when the list
// is not open, so callers such as the focus handlers may call it at any time.
void CloseUp(HWND hwnd, ComboState& s, bool accept, int index)
{
    if (!s.dropped)
        return;
    // Cleared before anything else because hiding the list or notifying the parent can lead back
    // here; the nested call then returns at once and the parent is not told twice.
    s.dropped = false;
    if (IsWindow(s.list))
        SetWindowPos(s.list, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // While the list is open, the notify callback set up in Create already moves cursel along with
    // it. If the accepted index equals cursel, only the closing notifications are sent.
    if (accept && index >= 0 && index != s.cursel)
        SetCurSel(hwnd, s, index, true);
    // The CBN_SELCHANGE handler may have destroyed the window.
    if (!IsWindow(hwnd))
        return;
    NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    NotifyParent(hwnd, CBN_CLOSEUP);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Builds the child windows in an order that matters: the list has to exist before item heights can
// be set in it, and the field's height has to be measured before the combo box is sized and the
// edit fitted.
void Create(HWND hwnd, WindowRecord& r, ComboState& s)
{
    s.hwnd = hwnd;
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_COMBOBOX;
    if (r.style & CBS_SORT)
        listStyle |= LBS_SORT;
    // The variable style is tested first, so the list gets just one owner-draw style even if both
    // bits are set.
    if (r.style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    else if (r.style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (r.style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    s.list = CreateWindowExW(WS_EX_TOOLWINDOW, u"ComboLBox", nullptr, listStyle, 0, 0, 100, 100, hwnd, nullptr,
                             nullptr, nullptr);
    if (HostWidget* popup = HostOf(s.list))
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);  // Qt closes it on a click elsewhere
    ComboLink link;
    link.combo = hwnd;
    // The callbacks capture the window handle and look the state up on each call, rather than
    // keeping a reference to s that could outlive the window.
    link.notify = [hwnd](UINT code) {
        ComboState* state = StateOf(hwnd);
        // A selection moved inside the open list shows in the field immediately. Changes reported
        // while it is closed are ignored, and comparing with cursel avoids repeated notifications.
        if (state && code == LBN_SELCHANGE && state->dropped) {
            const int current = ComboListCurrent(state->list);
            if (current >= 0 && current != state->cursel)
                SetCurSel(hwnd, *state, current, true);
        }
    };
    link.closeUp = [hwnd](bool accept, int index) {
        if (ComboState* state = StateOf(hwnd))
            CloseUp(hwnd, *state, accept, index);
    };
    LinkComboList(s.list, std::move(link));
    if (OwnerDrawn(r)) {
        s.fieldItemHeight = Measure(hwnd, -1, s.fieldItemHeight);
        // Only a fixed list has one height for all items, so only then is the parent asked about
        // item 0 here. The list's present height is the fallback.
        if (r.style & CBS_OWNERDRAWFIXED)
            ListCall(s, LB_SETITEMHEIGHT, 0, Measure(hwnd, 0, static_cast<int>(ListCall(s, LB_GETITEMHEIGHT))));
    }
    if (HasEdit(r)) {
        // The 10 by 10 size is a placeholder; HostResized fits the edit at the end of this
        // function.
        s.edit = CreateWindowExW(0, u"Edit", r.text.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 3, 3, 10, 10,
                                 hwnd, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEditId)), nullptr, nullptr);
    }
    // Whatever height the window was created with is replaced by the field's height; the width is
    // kept.
    SetWindowPos(hwnd, nullptr, 0, 0, r.knownSize.width(), FieldHeight(s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called explicitly so that the edit loses its placeholder size even if the combo box already
    // had the right size.
    s.HostResized();
}

// The button sits 2 pixels inside the frame. In a field 100 wide it spans x 81 to 98, with the
// arrow centred at 89. MouseDown computes the same left edge, so the two must be changed together.
void PaintArrow(HDC dc, const RECT& field, bool pushed)
{
    RECT button{field.right - kArrowWidth - 2, field.top + 2, field.right - 2, field.bottom - 2};
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = button;
    DrawEdge(dc, &edge, pushed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    const POINT arrow[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
    // Without a pen the triangle is filled but not outlined. Both old objects go back into the DC,
    // which may belong to the caller.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// The field of an owner-drawn drop-down list: the parent draws the selected item.
void DrawField(HWND hwnd, const WindowRecord& r, const ComboState& s, HDC dc, const RECT& field)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    // With no selection this is -1 as an unsigned value. The parent is still asked to draw, and
    // itemData stays 0.
    draw.itemID = static_cast<UINT>(s.cursel);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = ODS_COMBOBOXEDIT;
    // The field loses its highlight while the list is open; Paint applies the same condition to
    // plain text.
    if (s.focused && !s.dropped)
        draw.itemState |= ODS_SELECTED | ODS_FOCUS;
    if (r.style & WS_DISABLED)
        draw.itemState |= ODS_DISABLED;
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    draw.rcItem = field;
    if (s.cursel >= 0)
        draw.itemData = static_cast<ULONG_PTR>(ListCall(s, LB_GETITEMDATA, static_cast<WPARAM>(s.cursel)));
    SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// Draws background, frame and arrow for every style, and the content only where there is no edit,
// since an edit paints itself. Owner-drawn content is left to the parent through DrawField.
void Paint(HWND hwnd, WindowRecord& r, ComboState& s, WPARAM givenDc)
{
    ControlPaintDc paint(hwnd, givenDc);
    HDC dc = paint.dc();
    if (!dc)
        return;
    RECT rc = ToRECT(ClientRectOf(r));
    // While answering, the parent may also set text colours in this DC. The plain text below uses
    // them unless the focused or disabled state replaces them.
    HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLOREDIT);
    if (brush)
        FillRect(dc, &rc, brush);
    RECT edge = rc;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    PaintArrow(dc, rc, s.dropped);
    if (!HasEdit(r) && OwnerDrawn(r)) {
        DrawField(hwnd, r, s, dc, RECT{rc.left + 3, rc.top + 3, rc.right - kArrowWidth - 3, rc.bottom - 3});
    } else if (!HasEdit(r)) {
        RECT text{rc.left + 3, rc.top + 3, rc.right - kArrowWidth - 3, rc.bottom - 3};
        HGDIOBJ oldFont = SelectControlFont(dc, s);
        SetBkMode(dc, TRANSPARENT);
        if (s.focused && !s.dropped) {
            FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        // Comes after the highlight colours, so that grey wins when the control is both focused
        // and disabled.
        if (r.style & WS_DISABLED)
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        RECT inner{text.left + 1, text.top, text.right - 1, text.bottom};
        DrawControlText(dc, r.text, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (s.focused && !s.dropped)
            DrawFocusRect(dc, &text);
        SelectObject(dc, oldFont);
    }
}

// Moves the selection without wrapping round. From -1, Down gives 0 and Up gives max(-2, 0) = 0;
// with 20 items, Page Down from 5 gives min(35, 19) = 19. At either end nothing changes, so no
// CBN_SELCHANGE is sent.
void StepSelection(HWND hwnd, ComboState& s, WPARAM vk)
{
    const int count = static_cast<int>(ListCall(s, LB_GETCOUNT));
    if (count <= 0)
        return;
    int next = s.cursel;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        next = std::max(s.cursel - 1, 0);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        next = std::min(s.cursel + 1, count - 1);
        break;
    case VK_PRIOR:
        next = std::max(s.cursel - kVisibleItems, 0);
        break;
    case VK_NEXT:
        next = std::min(s.cursel + kVisibleItems, count - 1);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count - 1;
        break;
    default:
        return;
    }
    if (next != s.cursel)
        SetCurSel(hwnd, s, next, true);
}

// F4, or Alt with Up or Down, which arrives as WM_SYSKEYDOWN. The same arrows without Alt come as
// WM_KEYDOWN and go on to StepSelection.
bool IsDropKey(UINT msg, WPARAM vk)
{
    return (msg == WM_KEYDOWN && vk == VK_F4) || (msg == WM_SYSKEYDOWN && (vk == VK_DOWN || vk == VK_UP));
}

void MouseDown(HWND hwnd, WindowRecord& r, ComboState& s, LPARAM lParam)
{
    // For a width of 100 the arrow area starts at x = 100 - 17 - 2 = 81.
    const bool onArrow = GET_X_LPARAM(lParam) >= r.knownSize.width() - kArrowWidth - 2;
    // With an edit only the arrow opens or closes the list; without one a click anywhere in the
    // field does.
    if (HasEdit(r)) {
        if (GetFocus() != s.edit)
            SetFocus(s.edit);
        if (!onArrow)
            return;
    } else if (GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
    // Moving the focus notifies the parent, whose handler may have destroyed the window.
    if (!IsWindow(hwnd))
        return;
    if (s.dropped)
        CloseUp(hwnd, s, false, -1);
    else
        Drop(hwnd, s);
}

LRESULT ChildCommand(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != s.edit || LOWORD(wParam) != kEditId)
        return 0;
    switch (HIWORD(wParam)) {
    case EN_CHANGE:
        // Text written by SetCurSel is not reported as an edit by the user.
        if (!s.settingEdit) {
            NotifyParent(hwnd, CBN_EDITUPDATE);
            NotifyParent(hwnd, CBN_EDITCHANGE);
        }
        break;
    case EN_SETFOCUS:
        NotifyParent(hwnd, CBN_SETFOCUS);
        break;
    case EN_KILLFOCUS:
        // The list closes first, so the parent receives the closing notifications before
        // CBN_KILLFOCUS.
        CloseUp(hwnd, s, false, -1);
        NotifyParent(hwnd, CBN_KILLFOCUS);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT TextMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsWindow(s.edit)) {
        // The combo box stores the text as its own window text as well, but the edit's text is
        // what later reads return.
        if (msg == WM_SETTEXT)
            DefWindowProcW(hwnd, msg, wParam, lParam);
        return SendMessageW(s.edit, msg, wParam, lParam);
    }
    if (msg != WM_SETTEXT)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // A drop-down list can only show one of its items.
    const LRESULT found = ListCall(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
    // Text that matches no item leaves the selection as it was.
    if (found < 0)
        return CB_ERR;
    SetCurSel(hwnd, s, static_cast<int>(found), false);
    return TRUE;
}

LRESULT ItemMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const LRESULT index = ListCall(s, msg == CB_ADDSTRING ? LB_ADDSTRING : LB_INSERTSTRING, wParam, lParam);
        // An item placed at or before the selected one pushes it down: with cursel 2, an insert at
        // 1 makes it 3. The index returned by the list is used because a sorted list picks the
        // position itself.
        if (index >= 0 && s.cursel >= 0 && index <= s.cursel)
            ++s.cursel;
        return index;
    }
    case CB_DELETESTRING: {
        const LRESULT left = ListCall(s, LB_DELETESTRING, wParam);
        // Deleting the selected item clears the field. Deleting one before it only shifts the
        // index, say from 2 to 1, and the shown text stays right.
        if (left >= 0 && static_cast<int>(wParam) == s.cursel)
            SetCurSel(hwnd, s, -1, false);
        else if (left >= 0 && static_cast<int>(wParam) < s.cursel)
            --s.cursel;
        return left;
    }
    case CB_RESETCONTENT:
        ListCall(s, LB_RESETCONTENT);
        SetCurSel(hwnd, s, -1, false);
        return CB_OKAY;
    case CB_GETCOUNT:
        return ListCall(s, LB_GETCOUNT);
    case CB_GETLBTEXT:
        return ListCall(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ListCall(s, LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING:
        return ListCall(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ListCall(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        const LRESULT found = ListCall(s, LB_FINDSTRING, wParam, lParam);
        if (found >= 0)
            SetCurSel(hwnd, s, static_cast<int>(found), false);
        return found;
    }
    case CB_GETITEMDATA:
        return ListCall(s, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return ListCall(s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETCURSEL:
        return s.cursel;
    case CB_SETCURSEL:
        // A wParam of -1 clears the selection. The answer is then CB_ERR, the same as for an index
        // out of range.
        SetCurSel(hwnd, s, static_cast<int>(wParam), false);
        return s.cursel >= 0 ? s.cursel : CB_ERR;
    default:
        return CB_ERR;
    }
}

LRESULT ComboMessage(HWND hwnd, WindowRecord& r, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (IsCtlColorMessage(msg)) {
        // The children's colours come from the combo box's parent.
        if (r.IsChild())
            result = SendMessageW(r.parent, msg, wParam, lParam);
        return result ? result : DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_CREATE:
        Create(hwnd, r, s);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // The field keeps its height whatever height the combo box is given.
        if (auto* wp = reinterpret_cast<WINDOWPOS*>(lParam); wp && !(wp->flags & SWP_NOSIZE))
            wp->cy = FieldHeight(s);
        return 0;
    case WM_DESTROY:
        // The list is a popup and not a child of the combo box, so it is destroyed explicitly.
        if (IsWindow(s.list))
            DestroyWindow(s.list);
        return 0;
    case WM_PAINT:
        Paint(hwnd, r, s, wParam);
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return TextMessage(hwnd, s, msg, wParam, lParam);
    case WM_SETFONT:
        HandleFontMessage(hwnd, s, msg, wParam, lParam, &result);
        if (IsWindow(s.edit))
            SendMessageW(s.edit, WM_SETFONT, wParam, lParam);
        // The font goes to both inner windows, but fieldItemHeight is left alone: the field
        // changes height only through CB_SETITEMHEIGHT.
        ListCall(s, WM_SETFONT, wParam, lParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE:
        // Tells a dialog to pass arrow keys and characters to the combo box, where they change the
        // selection, and not to use them for navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(hwnd, r, s, lParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (IsDropKey(msg, wParam)) {
            // Closing with the key accepts the list's current item, whereas closing with a click
            // on the field cancels.
            if (s.dropped)
                CloseUp(hwnd, s, true, ComboListCurrent(s.list));
            else
                Drop(hwnd, s);
            return 0;
        }
        if (msg == WM_KEYDOWN)
            StepSelection(hwnd, s, wParam);
        return msg == WM_KEYDOWN ? 0 : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        // Without an edit, a typed character selects the next item beginning with it. The search
        // starts after cursel and wraps, so repeating a key steps through the matches. Values
        // below 0x20 are control characters such as Tab and Enter.
        if (!HasEdit(r) && wParam >= 0x20) {
            const std::u16string prefix(1, static_cast<char16_t>(wParam));
            const LRESULT found = ListCall(s, LB_FINDSTRING, static_cast<WPARAM>(s.cursel),
                                          reinterpret_cast<LPARAM>(prefix.c_str()));
            if (found >= 0 && found != s.cursel)
                SetCurSel(hwnd, s, static_cast<int>(found), true);
        }
        return 0;
    case WM_SETFOCUS:
        // The edit takes the focus, and its EN_SETFOCUS makes ChildCommand send CBN_SETFOCUS.
        // Returning here keeps the parent from being told twice; WM_KILLFOCUS does the same.
        if (IsWindow(s.edit)) {
            SetFocus(s.edit);
            SendMessageW(s.edit, EM_SETSEL, 0, -1);
            return 0;
        }
        s.focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (IsWindow(s.edit))
            return 0;
        s.focused = false;
        CloseUp(hwnd, s, false, -1);
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_COMMAND:
        return ChildCommand(hwnd, s, wParam, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(hwnd, s);
        else
            CloseUp(hwnd, s, false, -1);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (auto* rc = reinterpret_cast<RECT*>(lParam)) {
            GetWindowRect(hwnd, rc);
            if (IsWindow(s.list)) {
                RECT list{};
                GetWindowRect(s.list, &list);
                rc->bottom = rc->bottom + (list.bottom - list.top);
            }
        }
        return TRUE;
    case CB_SETDROPPEDWIDTH:
        // An open list keeps its width; the new value is used by the next Drop.
        s.droppedWidth = static_cast<int>(wParam);
        return s.droppedWidth;
    case CB_GETDROPPEDWIDTH:
        return std::max(s.droppedWidth, r.knownSize.width());
    case CB_SETITEMHEIGHT:
        // Item -1 stands for the field and any other value for a list item. A height of 20 makes
        // the field 26 high.
        if (static_cast<int>(wParam) == -1) {
            s.fieldItemHeight = std::max(1, static_cast<int>(lParam));
            SetWindowPos(hwnd, nullptr, 0, 0, r.knownSize.width(), FieldHeight(s),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        return ListCall(s, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return static_cast<int>(wParam) == -1 ? s.fieldItemHeight : ListCall(s, LB_GETITEMHEIGHT, wParam);
    case CB_LIMITTEXT:
        if (!IsWindow(s.edit))
            return CB_ERR;
        SendMessageW(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return IsWindow(s.edit) ? SendMessageW(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!IsWindow(s.edit))
            return CB_ERR;
        // The casts through short keep the sign: 0xFFFF has to reach the edit as -1, which has a
        // special meaning in EM_SETSEL, and not as 65535.
        SendMessageW(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
        return TRUE;
    default:
        // The cases above take their messages first; the remaining ones in this numeric range go
        // to ItemMessage, which answers CB_ERR to those it does not know.
        if (msg >= CB_GETEDITSEL && msg <= CB_SETDROPPEDWIDTH)
            return ItemMessage(hwnd, s, msg, wParam, lParam);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    ComboState& s = ControlOf<ComboState>(*r);
    // Set on every message because HostResized and EnabledChanged receive no window handle and
    // rely on this one.
    s.hwnd = hwnd;
    return ComboMessage(hwnd, *r, s, msg, wParam, lParam);
}

} // namespace platform::ui
