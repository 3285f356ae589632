// The record behind an HWND, the handle table and the window classes.
// Internal to the ui module; touched only on the GUI thread.
//
// Handles are numbers never given out twice, so a destroyed window's handle can
// never name a newer window; a handle is followed only while the table holds it.
// Records are shared: a message in flight keeps its record alive after the
// window is destroyed.
#pragma once

#include <platform/ui/Window.h>

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QEventLoop;

namespace platform::ui {

class HostWidget;

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    void* background = nullptr;  // HBRUSH, or COLOR_xxx + 1
    void* cursor = nullptr;
    int wndExtra = 0;
    bool builtIn = false;
    bool registered = true;  // false once unregistered; records may still point here
};

// The state a built-in class keeps per window.
struct ControlState {
    virtual ~ControlState() = default;
    // The window's widget changed its size (embedded Qt controls follow it).
    virtual void HostResized() {}
    // WS_DISABLED changed.
    virtual void EnabledChanged(bool /*enabled*/) {}
    // A WM_PAINT of the window was answered, by whichever procedure.
    virtual void Painted() {}
};

struct WindowRecord {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    std::u16string text;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    std::vector<std::pair<std::u16string, HANDLE>> props;
    std::vector<char> extra;  // cbWndExtra bytes
    HWND parent = nullptr;    // the parent of a child window
    HWND owner = nullptr;     // the owner of a top-level window
    HWND lastActivePopup = nullptr;  // of the windows it owns, the one active last (itself: none since)
    std::vector<HWND> children;  // z-order, top first
    void* object = nullptr;
    QPointer<HostWidget> widget;
    std::unique_ptr<ControlState> control;

    // Geometry as last announced with WM_WINDOWPOSCHANGED, in parent client
    // coordinates (screen coordinates for a top-level window).
    QPoint knownPos;
    QSize knownSize;
    // WM_GETMINMAXINFO's minimum tracking size as last answered (top-level windows).
    QSize minTrack;
    // The non-client band WM_NCCALCSIZE left between the window's edge and its
    // client area (none unless a procedure shrinks the rectangle).
    QMargins band;

    // Painting: the backing image covers the whole window, band included
    QImage backing;

    QRegion invalid;
    bool eraseNeeded = false;
    bool erased = false;          // the last WM_ERASEBKGND answered non-zero
    int paintValidations = 0;     // BeginPaint/ValidateRect calls, to see whether WM_PAINT validated
    int invalidations = 0;        // invalidation requests, to see whether WM_PAINT asked for more
    bool redrawOff = false;       // WM_SETREDRAW FALSE
    bool frameInvalid = false;    // a window with a band owes WM_NCPAINT before its next erase
    bool paintedSinceShown = false; // the screen DC shows only windows that painted since they were shown
    HRGN windowRegion = nullptr;

    // Dialogs
    LONG_PTR msgResult = 0;
    LONG_PTR dlgProc = 0;
    LONG_PTR dlgUser = 0;
    HWND lastFocus = nullptr;  // the control that had the focus last
    // A show's activation request, which Qt delivers later: the focus stamp from which a
    // focus set elsewhere outdates it (1 for a show that asks for none), and when.
    unsigned long showStamp = 0;
    qint64 shownAtMs = 0;
    bool showActivates = false;  // the last show asked for the activation
    bool dropDown = false;       // an owned window shown without the activation: clicks leave it inactive
    bool endRequested = false;
    INT_PTR endResult = -1;
    QEventLoop* modalLoop = nullptr;

    bool destroying = false;
    bool destroyed = false;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

using RecordPtr = std::shared_ptr<WindowRecord>;

// The handle table.
HWND AddRecord(RecordPtr record);
void RemoveRecord(HWND hwnd);
RecordPtr FindRecord(HWND hwnd);     // null for a stale or foreign handle
WindowRecord* Record(HWND hwnd);     // the same, as a plain pointer for the current call
bool IsLiveHandle(HWND hwnd);        // any thread
std::vector<HWND> TopLevelWindows(); // in z-order, top first
void MoveTopLevel(HWND hwnd, bool toTop);

// Window classes. Names compare without case.
const WindowClass* FindClass(const char16_t* name);
const WindowClass* AddClass(WindowClass cls);
// 0 when done, else the error: no such class, or a window of it lives.
DWORD RemoveClass(const char16_t* name);
bool SameText(std::u16string_view a, std::u16string_view b);  // case-insensitive
bool IsClass(HWND hwnd, std::u16string_view name);

// The built-in classes, registered on first use.
void RegisterBuiltInClasses();
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MenuWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DateTimePickerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressBarProc(HWND, UINT, WPARAM, LPARAM);

inline HWND HandleOf(const WindowRecord* r) { return r ? r->handle : nullptr; }

} // namespace platform::ui

namespace platform::kits::grid {
LRESULT GridProc(HWND, UINT, WPARAM, LPARAM);  // the spreadsheet grid kit's class
}

namespace platform::kits::tooltip {
LRESULT ToolTipProc(HWND, UINT, WPARAM, LPARAM);  // the tooltip kit's "tooltips_class32"
}

namespace platform::kits::print {
LRESULT NoteProc(HWND, UINT, WPARAM, LPARAM);  // the print-template kit's control class
}

namespace platform::kits::chart {
LRESULT ChartProc(HWND, UINT, WPARAM, LPARAM);  // the chart kit's control class
}
