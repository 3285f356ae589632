// CSkinMenuHook: the menu module's start-up object. It builds the themes and
// hooks the GUI thread's window creation so that every popup menu window
// ("#32768") is subclassed and framed by the active theme while shown.
#pragma once

#include <Widgetry/SkinMenu.h>

class CSkinMenuHook {
  public:
    // What the subclassing keeps for one popup window.
    class CMenuHookData {
      public:
        CMenuHookData(HWND hWnd, BOOL bSizingMessage);
        ~CMenuHookData();
        CMenuHookData(const CMenuHookData&) = delete;
        CMenuHookData& operator=(const CMenuHookData&) = delete;

        // Records the shown menu and decides whether the theme handles the window.
        void SetMenu(HMENU hMenu);

        DWORD m_dwSavedStyle = 0;
        DWORD m_dwSavedExStyle = 0;
        CPoint m_ptLastPos;
        DWORD m_dwState = 0;
        BOOL m_bBorderPainted = 0;
        HMENU m_hShownMenu = nullptr;
        CBitmap m_bmpScreen;
        BOOL m_bSkin = 0;
    };

    // State bits of CMenuHookData::m_dwState.
    static constexpr DWORD kStateSizing = 0x1;
    static constexpr DWORD kStateStylesChanged = 0x2;
    static constexpr DWORD kStatePrinting = 0x8;

    CSkinMenuHook();
    ~CSkinMenuHook();
    CSkinMenuHook(const CSkinMenuHook&) = delete;
    CSkinMenuHook& operator=(const CSkinMenuHook&) = delete;

    static LRESULT MenuHookProc(int code, WPARAM wParam, LPARAM lParam);
    static BOOL SubclassMenuWindow(HWND hWnd, BOOL bSizingMessage);
    static void UnsubclassMenuWindow(HWND hWnd);
    static CMenuHookData* FindHookData(HWND hWnd);
    static LRESULT SubclassMenuProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Takes the snapshot under the window once (the shadow's source).
    static CMenuHookData* CaptureScreen(HWND hWnd, HDC hDC);

    static HHOOK m_hHook;
    static CTypedPtrMap<CMapPtrToPtr, HWND, CMenuHookData*> m_hookData;
};
