// The skin of one menu window ("#32768") while the popup-menu skinner is on: a
// frame cut from the edges of the menu background bitmap, a region that drops
// the frame's magenta pixels, a client area inset by the frame, a nine-part
// client background, and a layered window. The items inside stay the
// skinner's owner-drawn items.
//
// The frame is the window's non-client band this skin answers to
// WM_NCCALCSIZE: painted through the window DC, while the background goes into
// the client area's DC.
#pragma once

#include "PopupMenuSkinner.h"

class CMenuWindowSkin {
  public:
    CMenuWindowSkin() = default;
    ~CMenuWindowSkin();
    CMenuWindowSkin(const CMenuWindowSkin&) = delete;
    CMenuWindowSkin& operator=(const CMenuWindowSkin&) = delete;

    // Takes the window over (the property "CSkinMenuSB" and the procedure);
    // FALSE, with nothing left behind, when the procedure cannot be replaced.
    BOOL Attach(HWND window, const MenuSkinMetrics& metrics);

    HWND Window() const { return m_hwnd; }
    WNDPROC SavedProc() const { return m_savedProc; }
    HBITMAP FrameBitmap() const { return m_frameBitmap; }

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallSaved(UINT message, WPARAM wParam, LPARAM lParam) const;
    void MakeLayered();
    void CalcClient(WPARAM wParam, LPARAM lParam) const;
    SIZE WindowSize() const;
    RECT ClientInWindow() const;
    void BuildFrame();
    void BuildRegion();
    void PaintFrame(HDC given);
    void PaintBackground(HDC given);

    HWND m_hwnd = nullptr;
    RECT m_client{};
    WNDPROC m_savedProc = DefWindowProcW;
    MenuSkinMetrics m_metrics;
    HBITMAP m_clientBackground = nullptr;
    HBITMAP m_frameBitmap = nullptr;
    COLORREF m_fill = RGB(0xFA, 0xFA, 0xFA);
};
