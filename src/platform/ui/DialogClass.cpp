// The dialog class "#32770": the dialog procedure of DWLP_DLGPROC first, then
// the dialog defaults (default button, focus keeping, background, WM_CLOSE).
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

namespace platform::ui {
namespace {

// Runs a dialog's messages: DialogProc asks the dialog procedure first and passes what it declines
// to DialogDefaults, which handles closing, the default button, focus and background. The chosen
// default button id lives in a DialogState hung on the window's record. Procedures and sent
// messages may destroy the window, so a record has to be looked up again after such a call before
// it is used.
struct DialogState final : ControlState {
    int defId = 0;
};

// Created on first use. The cast is unchecked, so a dialog's control slot must hold nothing but a
// DialogState.
DialogState& StateOf(WindowRecord& r)
{
    if (!r.control)
        r.control = std::make_unique<DialogState>();
    return static_cast<DialogState&>(*r.control);
}

bool IsPushButton(HWND hwnd, DWORD kind)
{
    const WindowRecord* r = Record(hwnd);
    return IsClass(hwnd, u"Button") && r && (r->style & BS_TYPEMASK) == kind;
}

int DefaultId(HWND dialog, WindowRecord& r)
{
    // An id set by DM_SETDEFID wins; 0 means none was set, and then the first direct child styled
    // as default button counts.
    if (int id = StateOf(r).defId)
        return id;
    for (HWND child : r.children)
        if (IsPushButton(child, BS_DEFPUSHBUTTON))
            return GetDlgCtrlID(child);
    return 0;
}

void SetDefaultId(HWND dialog, WindowRecord& r, int id)
{
    // Read before the new id is stored, or DefaultId would already answer with the new one.
    HWND old = GetDlgItem(dialog, DefaultId(dialog, r));
    StateOf(r).defId = id;
    HWND now = GetDlgItem(dialog, id);
    // Only plain push buttons change style, so a check box made default keeps its look. Going from
    // button 1 to 5 turns 1 plain and 5 default.
    if (old != now && IsPushButton(old, BS_DEFPUSHBUTTON))
        SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (IsPushButton(now, BS_PUSHBUTTON))
        SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The control that gets the focus when the dialog does: the last one that had it, else the first tab stop.
void RestoreFocus(HWND dialog, const WindowRecord& r)
{
    HWND target = r.lastFocus;
    const WindowRecord* t = Record(target);
    // The remembered control may since have been destroyed, moved out, hidden or disabled.
    if (!t || !IsChild(dialog, target) || !(t->style & WS_VISIBLE) || (t->style & WS_DISABLED))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        SetDialogFocus(target);
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // A nonzero low word makes wParam a control handle; otherwise wParam is a direction, nonzero
    // for backwards.
    if (LOWORD(lParam)) {
        SetDialogFocus(reinterpret_cast<HWND>(wParam));
        return;
    }
    HWND focus = GetFocus();
    if (!IsChild(dialog, focus))
        focus = nullptr;
    if (HWND next = GetNextDlgTabItem(dialog, focus, wParam != 0 ? TRUE : FALSE))
        SetDialogFocus(next);
}

LRESULT EraseBackground(HWND dialog, HDC dc)
{
    // This comes back through DialogProc, where colour messages answer directly, so a brush from
    // the dialog procedure arrives as the result.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(dialog)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_3DFACE);
    RECT rc{};
    GetClientRect(dialog, &rc);
    FillRect(dc, &rc, brush);
    return TRUE;
}

// What a dialog procedure's TRUE means: these messages answer with it, the
// others with DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    return IsCtlColorMessage(msg) || msg == WM_INITDIALOG || msg == WM_QUERYDRAGICON;
}

LRESULT DialogDefaults(HWND hwnd, WindowRecord& r, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // Closing is only a request: the dialog procedure gets the IDCANCEL command and decides
        // whether to end the dialog.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case DM_GETDEFID: {
        const int id = DefaultId(hwnd, r);
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(hwnd, r, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL:
        NextControl(hwnd, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(hwnd, r);
        return 0;
    case WM_ACTIVATE:
        // A focus already inside the dialog is left where it is.
        if (LOWORD(wParam) != WA_INACTIVE && !FocusInside(hwnd))
            RestoreFocus(hwnd, r);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    if (auto dialogProc = reinterpret_cast<DLGPROC>(r->dlgProc)) {
        const INT_PTR handled = dialogProc(hwnd, msg, wParam, lParam);
        if (msg == WM_INITDIALOG)
            return handled;  // FALSE: the procedure set the focus itself
        if (handled) {
            if (AnswersDirectly(msg))
                return handled;
            // The procedure may have destroyed the window, and its record with it.
            r = Record(hwnd);
            return r ? r->msgResult : 0;
        }
        r = Record(hwnd);
        if (!r)
            return 0;
    }
    return DialogDefaults(hwnd, *r, msg, wParam, lParam);
}

} // namespace platform::ui
