// What the window core's files ask of one another. Internal to the ui module.
#pragma once

#include "WindowRecord.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace platform::ui {

// WindowCreate.cpp
HWND ParentOf(const WindowRecord& r);  // the WS_CHILD parent, else null
bool DestroyTree(HWND hwnd);

// WindowTree.cpp: the top-level window a window sits in (itself for a top-level one).
HWND RootOf(HWND hwnd);
// The first of our top-level windows (z-order) of that class and title, either
// null for any (FindWindow's rule: names compare without case).
HWND FindTopLevel(const char16_t* className, const char16_t* windowName);

// DefWindowProc.cpp
bool HasBorderStyle(const WindowRecord& r);  // a child that wants its frame drawn (WM_NCPAINT)
void ApplyClassCursor(HWND hwnd);            // WM_SETCURSOR's default over the client area
bool IsCtlColorMessage(UINT msg);            // one of WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC

// WindowState.cpp: the widget follows WS_VISIBLE / WS_DISABLED (no messages).
void ApplyVisible(WindowRecord& r, bool visible);
void ApplyEnabled(WindowRecord& r);
// The window and every parent up to its top-level window are enabled.
bool AcceptsInput(HWND hwnd);

// Focus.cpp / Capture in MouseTracking.cpp: a window that goes takes its focus and capture along.
void DropFocusInside(HWND hwnd);
bool FocusInside(HWND hwnd);  // the focus window is hwnd or one of its children
// The focus change itself; moveQt: Qt's focus follows (false when Qt moved first).
HWND ChangeFocus(HWND to, bool moveQt);
// A top-level window shown: the activation Qt delivers for it soon after loses to a focus
// the program set into another window since (as on Windows, where the show activates at
// once and the later SetFocus activates the other window again); a show that asks for no
// activation keeps the active window in any case (Qt's offscreen platform activates all).
void NoteTopLevelShow(WindowRecord& r, bool activate);
// A focus set into the root or its explicit activation (SetForegroundWindow): activations
// of windows shown before it are outdated.
void NoteActivationRequest(HWND root);
// After a top-level window's show: an owned window shown without the activation is a
// drop-down, which takes clicks but not the activation, as menus do, until the program
// activates it (a show that activates, SetForegroundWindow, a focus handed back).
void NoteDropDown(WindowRecord& r, bool dropDown);
// Before a top-level window is hidden: a drop-down or picker holding the focus or the
// activation hands both back to its owner at once, as Windows activates the owner.
void HandBackToOwner(HWND hidden);
void DropCaptureInside(HWND hwnd);
HWND CaptureWindow();

// MouseTracking.cpp
void ForgetTracking(HWND hwnd);
// The mouse is now over hwnd (null: over none of our windows) at a screen point.
void MouseNowOver(HWND hwnd, QPoint screen);

// Timers.cpp
void KillWindowTimers(HWND hwnd);

// Paint.cpp
void SyncBacking(WindowRecord& r);  // the backing image follows the widget's size
void InvalidateRegion(WindowRecord& r, const QRegion& region, bool erase);
// RDW_INVALIDATE / RDW_VALIDATE (with RDW_ERASE, RDW_NOERASE, RDW_ALLCHILDREN,
// RDW_NOCHILDREN) of a region in hwnd's client coordinates, on into the visible
// children the redraw reaches.
void RedrawTree(HWND hwnd, const QRegion& region, UINT flags);
void PaintNow(WindowRecord& r);     // WM_ERASEBKGND / WM_PAINT for what is invalid

// UpdateLock.cpp: r is the window of LockWindowUpdate or inside it (it does not paint).
bool UpdatesLocked(const WindowRecord& r);

// WindowGeometry.cpp
void SizeChanged(WindowRecord& r);          // the backing image and the control follow a new size
QRect ClientRectOf(const WindowRecord& r);  // (0, 0, w, h) of the client area, inside the band
QPoint ScreenOrigin(const WindowRecord& r); // the client origin on the screen
QPoint WindowScreenPos(const WindowRecord& r); // the window's top-left corner on the screen
bool DoSetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// WM_WINDOWPOSCHANGING to each, then every position applied, then WM_WINDOWPOSCHANGED to each.
void ApplyPositions(std::vector<WINDOWPOS>& positions);

// NonClientArea.cpp
QPoint ClientOffset(const WindowRecord& r); // the client origin in window coordinates (the band's top-left)
QPoint WidgetPos(const WindowRecord& r);    // where the widget sits in its parent's widget
// The frame is to be painted again (WM_NCPAINT before the next erase); nothing for a window without a band.
void InvalidateFrame(WindowRecord& r);
// WM_NCCALCSIZE with wParam FALSE, as CreateWindowEx sends it between WM_NCCREATE and WM_CREATE.
void CalcFrameAtCreation(HWND hwnd);
// WM_NCCALCSIZE with wParam TRUE for a new position (before it is applied); true when the band changed.
bool RecalcFrame(HWND hwnd, const WINDOWPOS& pos);

// Input.cpp
HWND WindowUnderMouse();
// The window of a top-level widget at a screen point after hit-testing
// (WM_NCHITTEST; HTTRANSPARENT passes to the parent; hidden and disabled
// windows pass to theirs). hit: the answer of the window found.
HWND WindowAtPoint(QWidget* topLevel, QPoint screen, LRESULT* hit);
// A top-level window that is both WS_EX_LAYERED and WS_EX_TRANSPARENT lets the
// mouse through to what lies below, as on Windows.
bool PassesMouseThrough(const WindowRecord& r);
// The widget of the top-level window that takes the mouse at a screen point: the
// one Qt found unless it lets the mouse through, else the next below (z-order).
// With bTopmost the topmost window there, whichever Qt found.
QWidget* MouseTopLevelAt(QWidget* found, QPoint screen, bool bTopmost = false);
void RunInputMessage(MSG& msg);

// Input.cpp: the last window the mouse was over leaves with hwnd.
void ForgetMouseWindowInside(HWND hwnd);

// DialogNav.cpp: the focus as the dialog manager gives it (an edit gets its text selected).
void SetDialogFocus(HWND control);

// ModalLoop.cpp
void EndModalLoopOf(WindowRecord& r);

inline QRect ToQRect(const RECT& rc) { return QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)); }
inline RECT ToRECT(const QRect& q) { return RECT{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()}; }

} // namespace platform::ui
