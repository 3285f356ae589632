// The dialog keys (IsDialogMessage): Tab and Shift+Tab among the tab stops,
// arrows within a group (clicking radio buttons), Enter for the default push
// button, Escape for IDCANCEL, Alt + a caption's marked letter; and the tab and
// group orders they follow.
#include "Input.h"
#include "WindowInternals.h"

#include <QChar>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Controls inside the dialog in tab order; a child with WS_EX_CONTROLPARENT
// lends its own controls to the order.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    const WindowRecord* r = Record(parent);
    if (!r)
        return;
    for (HWND child : r->children) {
        const WindowRecord* c = Record(child);
        if (!c)
            continue;
        out.push_back(child);
        if (c->exStyle & WS_EX_CONTROLPARENT)
            CollectControls(child, out);
    }
}

// The control's own style counts, so that a dialog not shown yet has its order.
bool CanTakeFocus(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    return r && (r->style & WS_VISIBLE) && !(r->style & WS_DISABLED);
}

bool IsTabStop(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    return r && (r->style & WS_TABSTOP) && !(r->exStyle & WS_EX_CONTROLPARENT) && CanTakeFocus(hwnd);
}

// The next entry of list after start (cyclic) that passes, or start itself.
template <typename Pass>
HWND Cycle(const std::vector<HWND>& list, std::size_t start, bool previous, Pass pass)
{
    const std::size_t n = list.size();
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t i = previous ? (start + n - step) % n : (start + step) % n;
        if (pass(list[i]))
            return list[i];
    }
    return list[start];
}

void SendDefaultCommand(HWND dialog, HWND focus, LRESULT code)
{
    int id = 0;
    HWND control = nullptr;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        id = GetDlgCtrlID(focus);
        control = focus;
    } else {
        const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        control = GetDlgItem(dialog, id);
    }
    if (control && !IsWindowEnabled(control))
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void SendCancel(HWND dialog)
{
    HWND control = GetDlgItem(dialog, IDCANCEL);
    if (control && !IsWindowEnabled(control))
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void MoveInGroup(HWND dialog, HWND from, bool previous)
{
    HWND next = GetNextDlgGroupItem(dialog, from, previous ? TRUE : FALSE);
    if (!next || next == from)
        return;
    const LRESULT code = SendMessageW(next, WM_GETDLGCODE, 0, 0);
    SetDialogFocus(next);
    if ((code & DLGC_RADIOBUTTON) && IsWindow(next))
        SendMessageW(next, BM_CLICK, 0, 0);
}

// The dialog keys of a key-down; false when the message is to be dispatched.
bool HandleKeyDown(HWND dialog, const MSG& msg)
{
    const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        SendMessageW(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        SendDefaultCommand(dialog, msg.hwnd, code);
        return true;
    case VK_ESCAPE:
        SendCancel(dialog);
        return true;
    default:
        return false;
    }
}

// The characters of the dialog keys are swallowed unless the control wants them.
bool SwallowChar(const MSG& msg)
{
    const WPARAM c = msg.wParam;
    if (c != u'\t' && c != u'\r' && c != 0x1B)
        return false;
    const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, c, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return false;
    return !(c == u'\t' && (code & DLGC_WANTTAB));
}

// Every window below the dialog, parents before their children, in z-order
// (the mnemonic search looks inside any control, as Windows' does).
void CollectTree(HWND parent, std::vector<HWND>& out)
{
    const WindowRecord* r = Record(parent);
    if (!r)
        return;
    for (HWND child : r->children) {
        out.push_back(child);
        CollectTree(child, out);
    }
}

char16_t Upper(char16_t c)
{
    return static_cast<char16_t>(QChar(c).toUpper().unicode());
}

// The letter after the caption's "&" ("&&" is a plain "&"), 0 for none.
char16_t MnemonicOf(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return 0;
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return Upper(text[i + 1]);
        ++i;
    }
    return 0;
}

// Alt + letter: the first shown, enabled button or label after the focus (wrapping)
// whose caption marks that letter. A button is pressed (a check box or radio
// button takes the focus first); a label or group box gives the focus to the
// next control in tab order after it.
bool HandleMnemonic(HWND dialog, const MSG& msg)
{
    if (msg.wParam < 0x20 || msg.wParam > 0xFFFF)
        return false;
    const char16_t wanted = Upper(static_cast<char16_t>(msg.wParam));
    std::vector<HWND> controls;
    CollectTree(dialog, controls);
    if (controls.empty())
        return false;
    std::size_t start = controls.size() - 1; // no focus inside: from the first control
    for (HWND h = msg.hwnd; h && h != dialog; h = GetParent(h)) {
        const auto at = std::find(controls.begin(), controls.end(), h);
        if (at != controls.end()) {
            start = static_cast<std::size_t>(at - controls.begin());
            break;
        }
    }
    const std::size_t n = controls.size();
    for (std::size_t step = 1; step <= n; ++step) {
        HWND control = controls[(start + step) % n];
        if (!CanTakeFocus(control) || !IsWindowVisible(control))
            continue;
        const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_BUTTON | DLGC_STATIC)) || !Record(control))
            continue;
        if (IsClass(control, u"Static") && (Record(control)->style & SS_NOPREFIX))
            continue; // its "&" is shown as it is
        if (MnemonicOf(control) != wanted)
            continue;
        if (code & DLGC_STATIC) {
            if (HWND next = GetNextDlgTabItem(dialog, control, FALSE))
                SetDialogFocus(next);
        } else {
            if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                SetDialogFocus(control);
            if (IsWindow(control))
                SendMessageW(control, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

} // namespace

void SetDialogFocus(HWND control)
{
    SetFocus(control);
    if (IsWindow(control) && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

} // namespace platform::ui

using namespace platform::ui;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    if (controls.empty())
        return nullptr;
    auto it = std::find(controls.begin(), controls.end(), control);
    if (!control || it == controls.end()) {
        if (previous) {
            auto last = std::find_if(controls.rbegin(), controls.rend(), IsTabStop);
            return last == controls.rend() ? nullptr : *last;
        }
        auto first = std::find_if(controls.begin(), controls.end(), IsTabStop);
        return first == controls.end() ? nullptr : *first;
    }
    return Cycle(controls, static_cast<std::size_t>(it - controls.begin()), previous != FALSE, IsTabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    const WindowRecord* r = Record(control);
    if (!Record(dialog) || !r || !r->IsChild())
        return nullptr;
    const std::vector<HWND> siblings = Record(r->parent)->children;
    const auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end())
        return nullptr;
    auto hasGroup = [](HWND h) {
        const WindowRecord* s = Record(h);
        return s && (s->style & WS_GROUP);
    };
    // The group runs from the nearest WS_GROUP at or before the control to the next WS_GROUP.
    auto begin = at;
    while (begin != siblings.begin() && !hasGroup(*begin))
        --begin;
    auto end = std::find_if(std::next(at), siblings.end(), hasGroup);
    const std::vector<HWND> group(begin, end);
    const auto start = static_cast<std::size_t>(at - begin);
    return Cycle(group, start, previous != FALSE, CanTakeFocus);
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN && HandleKeyDown(dialog, *msg))
        return TRUE;
    if (msg->message == WM_CHAR && SwallowChar(*msg))
        return TRUE;
    if (msg->message == WM_SYSCHAR && HandleMnemonic(dialog, *msg))
        return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
