// Windows that write down every message they receive, for the tests of the
// subclassing controls.
#pragma once

#include <platform/ui/Window.h>

#include <functional>
#include <vector>

namespace controlstest {

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool interposer;  // logged by an interposed procedure, not the window's own
};

// Every message that a recorder window's own procedure received, in order.
std::vector<Received>& Log();
// Index of the first message msg that hwnd's own procedure logged at or
// after from; -1 when none. The Interposed forms look at the interposer's.
int Find(HWND hwnd, UINT msg, int from = 0);
int FindInterposed(HWND hwnd, UINT msg, int from = 0);
int Count(HWND hwnd, UINT msg);
int CountInterposed(HWND hwnd, UINT msg);

// Called by a recorder's procedure with each message it receives, while the
// message's arguments are still alive; empty by default.
std::function<void(const Received&)>& Observer();

// A window of the recording class; its procedure logs and passes everything
// to DefWindowProc.
HWND CreateRecorder(DWORD style, const RECT& rect, HWND parent = nullptr, const char16_t* text = u"");
WNDPROC RecorderProc();

// A procedure put in front of a window's current one: logs like a recorder
// and passes on to what it replaced. One interposer per window.
void Interpose(HWND hwnd);

// Runs posted messages and other queued work.
void Pump();

RECT RectInParent(HWND child);

} // namespace controlstest
