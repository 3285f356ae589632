// CSkinMenu: the owner-draw entries and the host window's message helpers.
#include "SkinMenuInternal.h"

void CSkinMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {}
void CSkinMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {}
void CSkinMenu::DrawTitle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
BOOL CSkinMenu::EraseBkgnd(HWND hWnd, HDC hDC) { return FALSE; }
void CSkinMenu::OnInitMenuPopup() {}
BOOL CSkinMenu::OnUnInitPopupMenu() { return FALSE; }

void CSkinMenu::OnInitMenuPopup(HWND hWnd, CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {}
BOOL CSkinMenu::OnMeasureItem(const MSG* pMsg) { return FALSE; }
LRESULT CSkinMenu::FindKeyboardShortcut(UINT nChar, UINT nFlags, CMenu* pMenu) { return 0; }
CMenu* CSkinMenu::FindPopupMenuFromID(CMenu* pMenu, UINT nID) { return nullptr; }
CMenu* CSkinMenu::FindPopupMenuFromID(HMENU hMenu, UINT nID) { return nullptr; }
CMenu* CSkinMenu::FindPopupMenuFromIDData(CMenu* pMenu, UINT nID, ULONG_PTR pData) { return nullptr; }
CMenu* CSkinMenu::FindPopupMenuFromIDData(HMENU hMenu, UINT nID, ULONG_PTR pData) { return nullptr; }
void CSkinMenu::OnSysColorChange() {}

BOOL CSkinMenu::IsMenuBar(HMENU hMenu) { return FALSE; }
void CSkinMenu::SetLastMenuRect(HDC hDC, LPRECT pRect) {}
BOOL CSkinMenu::Replace(UINT nID, UINT nNewID) { return FALSE; }
