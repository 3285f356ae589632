// The themes' popup window frame, background, sizes and shadow.
#include "SkinMenuHook.h"
#include "SkinMenuInternal.h"

BOOL CMenuTheme::PrepareMenuWindow(HWND hWnd) { return FALSE; }
BOOL CMenuTheme::RestoreMenuWindow(HWND hWnd) { return FALSE; }
BOOL CMenuTheme::PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder) { return FALSE; }
BOOL CMenuTheme::PaintBackground(HWND hWnd, HDC hDC) { return FALSE; }
BOOL CMenuTheme::AdjustClientRect(HWND hWnd, NCCALCSIZE_PARAMS* params) { return FALSE; }
BOOL CMenuTheme::AdjustWindowPos(HWND hWnd, WINDOWPOS* pos) { return FALSE; }
BOOL CMenuTheme::GetFrameRect(HWND hWnd, RECT* rect) { return FALSE; }
void CMenuTheme::FillFrameBorder(HDC hDC, const RECT& outer, const RECT& inner, COLORREF color) {}
void CMenuTheme::PaintShadow(HWND hWnd, HDC hDC, int x, int y) {}

BOOL CMenuThemeXP::PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder) { return FALSE; }
BOOL CMenuThemeXP::PaintBackground(HWND hWnd, HDC hDC) { return FALSE; }
void CMenuThemeXP::PaintBarJoin(HWND hWnd, HDC hDC) {}
