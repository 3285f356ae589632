// The system's skinned frame for an existing window, most often a dialog: a
// nine-sliced background, the title line, a close button at the top right,
// dragging by the top strip and a window region with the magenta corner pixels
// cut away. The window's procedure is replaced by subclassing and the object is
// found through the window property "skin_proc". The window's own WM_PAINT
// handling never runs; it draws its content in answer to WM_SKINPAINT.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Gdi.h>
#include <platform/ui/Window.h>

class CDC;
class CSkinImage;

// Sent to the skinned window after its frame is drawn: wParam the HDC to draw
// into, lParam a pointer to the client RECT. The answer is the paint's result.
inline constexpr UINT WM_SKINPAINT = 0x2754;
// Posted to the window's parent (a top-level window's owner) when the skin's
// close button is clicked; wParam and lParam are 0.
inline constexpr UINT WM_SKINCLOSE = 0x2753;

class CSkinSubWindow {
public:
    // 1 after skinning; 0 when the window is skinned already (nothing changes)
    // or is not a window. endDialog: the close button also ends the window as a
    // dialog with IDCANCEL; noCloseButton: no close button is drawn or clicked.
    static int SubclassWindow(HWND window, int endDialog, int noCloseButton);

    CSkinSubWindow(HWND window, int endDialog, int noCloseButton);
    virtual ~CSkinSubWindow();  // removes "skin_proc", deletes the title font
    CSkinSubWindow(const CSkinSubWindow&) = delete;
    CSkinSubWindow& operator=(const CSkinSubWindow&) = delete;

    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT SkinWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // Gives the window its client rectangle as a region less every key-coloured
    // pixel in the four n x n corner squares of dc; n of 0 or less means 3.
    static void ChangeWindowRgn(HWND hwnd, CDC* dc, COLORREF key, int n = 0);

private:
    LRESULT CallOld(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint();
    LRESULT DoPaint(HDC dc, CRect rc);
    void SetSkinWindowRgn();
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);
    void InvalidateButton();

    HWND m_hWnd;
    int m_bEndDialog;
    int m_bNoCloseButton;
    BOOL m_bChild;
    WNDPROC m_pfnOldProc = nullptr;
    CSize m_szLast{0, 0};
    CSkinImage* m_pBkImage;
    CSkinImage* m_pCloseNormal;
    CSkinImage* m_pCloseOver;
    CSkinImage* m_pCloseDown;
    BOOL m_bTracking = FALSE;
    CRect m_rcClose{0, 0, 0, 0};
    BOOL m_bPressed = FALSE;
    BOOL m_bHover = FALSE;
    int m_nCaptionHeight = 30;
    HFONT m_hTitleFont;
};
