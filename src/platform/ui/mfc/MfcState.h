// What the MFC classes share inside the ui module.
#pragma once

#include <platform/ui/Gdi.h>
#include <platform/ui/Window.h>

#include <string>

class CWnd;

namespace platform::mfc {

// Per GUI thread: the message being handled (for Default), the window whose
// control notifications are dropped during its data exchange, the object
// whose window is being created (taken by the create-window hook), and the
// popup tracked by CMenu::TrackPopupMenu with its window.
struct ThreadState {
    const MSG* current = nullptr;
    HWND lockoutNotify = nullptr;
    CWnd* wndInit = nullptr;
    HWND trackingWindow = nullptr;
    HMENU trackingMenu = nullptr;
};
ThreadState& State();

// Installs the pre-translate walk and the create-window hook once.
void EnsureHooks();

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};

// The font of a template (face, points), made once and kept for the process.
HFONT TemplateFont(const std::u16string& face, int points);

// The modal message box behind AfxMessageBox and CWnd::MessageBox.
int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// The text of a window, and setting it only when it differs (no flicker, no
// change notification for an unchanged text).
CString WindowText(HWND hWnd);
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text);

// The owner of a modal dialog: a top-level window, the parent's or else the
// active one or the main window; null when there is none.
HWND ModalOwner(CWnd* parent);

// The default handling of a menu's owner-drawn items (ODT_MENU) for the owner
// window: true when a menu object took the message.
bool MeasureMenuItem(HWND owner, MEASUREITEMSTRUCT* measure);
bool DrawMenuItem(DRAWITEMSTRUCT* draw);

// Whether the window's class name is name (letter case ignored).
bool HasClassName(HWND hWnd, const char16_t* name);

} // namespace platform::mfc
