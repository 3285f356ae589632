// The part of a built-in control class that is the same for every control
// drawn by one Qt widget of its own (edit, list box, scroll bar, date-time
// picker): the widget is made on the window's first message, when the window
// has its host widget, then follows the window's size and WS_DISABLED.
// Internal.
#pragma once

#include "ControlSupport.h"
#include "HostWidget.h"
#include "WindowRecord.h"

#include <QRect>

#include <string_view>

namespace platform::ui {

struct EmbeddedControl : ControlBase {
    HWND hwnd = nullptr;

    // The Qt widget: null until it is made, and again once Qt has deleted it.
    virtual QWidget* Shown() const = 0;
    // Where the widget stands in the client area; all of it unless the class says otherwise.
    virtual QRect ShownRect(const WindowRecord& r) const;

    void HostResized() override;
    void EnabledChanged(bool enabled) override;

    // The last step of making the widget: it takes the window's WS_DISABLED,
    // shows and fits the window.
    void Present(const WindowRecord& r);
};

// The part of the window inside its border (WS_BORDER, WS_EX_STATICEDGE: one
// pixel; WS_EX_CLIENTEDGE: two).
QRect InnerRect(const WindowRecord& r);

// Builds the class's widget into the window's host.
template <typename State>
using MakeControlFn = void (*)(HWND, WindowRecord&, State&, HostWidget&);

// The control's state, its widget made first; null while it cannot be made
// (the window has no host widget).
template <typename State, MakeControlFn<State> Make>
State* MadeControl(HWND hwnd, WindowRecord& r)
{
    State& s = ControlOf<State>(r);
    if (!s.Shown()) {
        HostWidget* host = HostOf(hwnd);
        if (!host)
            return nullptr;
        s.hwnd = hwnd;
        Make(hwnd, r, s, *host);
    }
    return s.Shown() ? &s : nullptr;
}

// The same for a window of the class named; null for a window of another class.
template <typename State, MakeControlFn<State> Make>
State* MadeControlOf(HWND hwnd, std::u16string_view className)
{
    WindowRecord* r = Record(hwnd);
    if (!r || !IsClass(hwnd, className))
        return nullptr;
    return MadeControl<State, Make>(hwnd, *r);
}

// The class's window procedure: the default procedure answers until the widget
// can be made, Message(hwnd, record, state, msg, wParam, lParam) from then on.
template <typename State, MakeControlFn<State> Make, auto Message>
LRESULT EmbeddedControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    State* s = MadeControl<State, Make>(hwnd, *r);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Message(hwnd, *r, *s, msg, wParam, lParam);
}

} // namespace platform::ui
