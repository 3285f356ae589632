// Anchor layout: keeps child windows at fixed distances from the edges of
// their parent's client area. The parent's window procedure is replaced by
// subclassing; its state is found through the window property "prop_layout".
//
// Anchors, against the parent's client rectangle C:
//   left  < 0 counts from C.right,  otherwise from C.left
//   top   < 0 counts from C.bottom, otherwise from C.top
//   right > 0 counts from C.left,   otherwise from C.right
//   bottom> 0 counts from C.top,    otherwise from C.bottom
#pragma once

#include <platform/ui/Window.h>

#include <memory>
#include <vector>

class CLayoutWindow {
public:
    struct LayoutItem {
        HWND hWnd;
        int left;
        int top;
        int right;
        int bottom;
    };

    // 1 after registering; 0 when parent is not a window. The first item of a
    // parent subclasses it; nothing moves until LayoutWindow or the next WM_SIZE.
    static int AddLayoutItem(HWND parent, HWND child, int left, int top, int right, int bottom);
    // The same with right = x + width and bottom = y + height.
    static int AddLayoutItemEx(HWND parent, HWND child, int x, int y, int width, int height);
    // 1 after laying out, 0 when the parent has no items.
    static int LayoutWindow(HWND parent);

    explicit CLayoutWindow(HWND parent);  // sets "prop_layout"
    virtual ~CLayoutWindow();             // removes "prop_layout"
    CLayoutWindow(const CLayoutWindow&) = delete;
    CLayoutWindow& operator=(const CLayoutWindow&) = delete;

private:
    static CLayoutWindow* FromWindow(HWND hwnd);
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT LayoutWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    void ResizeControls();

    std::vector<std::unique_ptr<LayoutItem>> m_items;
    HWND m_hWnd;
    WNDPROC m_pfnOldProc = nullptr;
};
