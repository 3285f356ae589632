// Message hooks around the window procedures of the GUI thread.
//
// WH_CALLWNDPROC sees every message just before a window procedure gets it
// (SendMessage, dispatched input, posted messages), WH_CALLWNDPROCRET just
// after, with the result. The newest hook runs first and hands on with
// CallNextHookEx. Other hook kinds are not offered (SetWindowsHookEx answers null).
#pragma once

#include <platform/ui/Messages.h>

struct HHOOK__;
using HHOOK = HHOOK__*;
using HINSTANCE = void*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;
inline constexpr int WH_MOUSE = 7;
inline constexpr int WH_CALLWNDPROCRET = 12;
inline constexpr int HC_ACTION = 0;

inline constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;
inline constexpr DWORD ERROR_INVALID_FILTER_PROC = 1427;

// lParam of a WH_CALLWNDPROC hook; its wParam is non-zero (the message was sent by this thread).
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
// lParam of a WH_CALLWNDPROCRET hook.
struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
using PCWPSTRUCT = CWPSTRUCT*;
using PCWPRETSTRUCT = CWPRETSTRUCT*;

// threadId must be the GUI thread's (or 0 for it); module is ignored.
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
#define SetWindowsHookEx SetWindowsHookExW
