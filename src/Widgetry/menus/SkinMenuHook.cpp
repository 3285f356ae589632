// The popup window hook: subclassing of "#32768" windows and their procedure.
#include "SkinMenuHook.h"

#include "SkinMenuInternal.h"

HHOOK CSkinMenuHook::m_hHook = nullptr;
CTypedPtrMap<CMapPtrToPtr, HWND, CSkinMenuHook::CMenuHookData*> CSkinMenuHook::m_hookData;

CSkinMenuHook::CMenuHookData::CMenuHookData(HWND hWnd, BOOL bSizingMessage) {}
CSkinMenuHook::CMenuHookData::~CMenuHookData() = default;
void CSkinMenuHook::CMenuHookData::SetMenu(HMENU hMenu) {}

LRESULT CSkinMenuHook::MenuHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(m_hHook, code, wParam, lParam);
}

BOOL CSkinMenuHook::SubclassMenuWindow(HWND hWnd, BOOL bSizingMessage) { return FALSE; }
void CSkinMenuHook::UnsubclassMenuWindow(HWND hWnd) {}
CSkinMenuHook::CMenuHookData* CSkinMenuHook::FindHookData(HWND hWnd) { return nullptr; }
LRESULT CSkinMenuHook::SubclassMenuProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) { return 0; }
CSkinMenuHook::CMenuHookData* CSkinMenuHook::CaptureScreen(HWND hWnd, HDC hDC) { return nullptr; }
