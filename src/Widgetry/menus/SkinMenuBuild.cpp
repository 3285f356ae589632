// CSkinMenu: building, editing, finding and synchronising items.
#include "SkinMenuInternal.h"

BOOL CSkinMenu::DestroyMenu() { return CMenu::DestroyMenu(); }
BOOL CSkinMenu::LoadMenuW(int nResource) { return FALSE; }
BOOL CSkinMenu::LoadMenuW(LPCWSTR lpszResourceName) { return FALSE; }
BOOL CSkinMenu::LoadMenuW(HMENU hMenu) { return FALSE; }
CSkinMenu* CSkinMenu::AppendODPopupMenu(LPCWSTR lpstrText) { return nullptr; }

BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons, int nIndex) { return FALSE; }
BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex) { return FALSE; }
BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp) { return FALSE; }
BOOL CSkinMenu::AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, int nIconNormal) { return FALSE; }

BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons,
                             int nIndex) { return FALSE; }
BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex)
{ return FALSE; }
BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp) { return FALSE; }
BOOL CSkinMenu::InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, int nIconNormal)
{ return FALSE; }

BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, int nIconNormal) { return FALSE; }
BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList, int nIndex)
{ return FALSE; }
BOOL CSkinMenu::AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp) { return FALSE; }
BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, int nIconNormal)
{ return FALSE; }
BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList,
                            int nIndex) { return FALSE; }
BOOL CSkinMenu::InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp)
{ return FALSE; }

BOOL CSkinMenu::ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, LPCWSTR lpstrText) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, const CBitmap* pBmp) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, int nIconNormal) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CSkinMenuIcons* pIcons, int nIndex) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CImageList* pList, int nIndex) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, CBitmap* pBmp) { return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, UINT nID, COLORREF fill, COLORREF border, int hatchStyle)
{ return FALSE; }
BOOL CSkinMenu::ModifyODMenu(LPCWSTR lpstrText, LPCWSTR optionText, int nIconNormal) { return FALSE; }

BOOL CSkinMenu::SetMenuText(UINT id, CString string, UINT nFlags) { return FALSE; }
BOOL CSkinMenu::GetMenuText(UINT id, CString& string, UINT nFlags) { return FALSE; }
BOOL CSkinMenu::SetItemData(UINT uiId, DWORD_PTR dwItemData, BOOL fByPos) { return FALSE; }
BOOL CSkinMenu::SetItemDataPtr(UINT uiId, void* pItemData, BOOL fByPos) { return FALSE; }
DWORD_PTR CSkinMenu::GetItemData(UINT uiId, BOOL fByPos) const { return 0xFFFFFFFF; }
void* CSkinMenu::GetItemDataPtr(UINT uiId, BOOL fByPos) const { return reinterpret_cast<void*>(DWORD_PTR{0xFFFFFFFF}); }
BOOL CSkinMenu::SetMenuTitle(LPCWSTR pTitle, UINT nTitleFlags) { return FALSE; }
BOOL CSkinMenu::RemoveMenuTitle() { return FALSE; }

BOOL CSkinMenu::DeleteMenu(UINT uiId, UINT nFlags) { return FALSE; }
BOOL CSkinMenu::RemoveMenu(UINT uiId, UINT nFlags) { return FALSE; }
int CSkinMenu::RemoveMenu(LPCWSTR pText, ESeperator sPos) { return -1; }

int CSkinMenu::GetMenuPosition(LPCWSTR pText) { return -1; }
CMenu* CSkinMenu::GetSubMenu(int nPos) const { return CMenu::GetSubMenu(nPos); }
CMenu* CSkinMenu::GetSubMenu(LPCWSTR lpszSubMenuName) const { return nullptr; }
CSkinMenu* CSkinMenu::FindMenuOption(int nId, int& nLoc) { nLoc = -1; return nullptr; }
CSkinMenu* CSkinMenu::FindMenuOption(LPCWSTR lpstrText, int& nLoc) { nLoc = -1; return nullptr; }
CSkinMenu* CSkinMenu::FindAnotherMenuOption(int nId, int& nLoc, CArray<CSkinMenu*, CSkinMenu*>& newSubs,
                                            CArray<int, int&>& newLocs) { nLoc = -1; return nullptr; }
CSkinMenuItemData* CSkinMenu::FindMenuItem(UINT nId) { return nullptr; }
CSkinMenuItemData* CSkinMenu::CheckMenuItemData(ULONG_PTR nItemData) const { return nullptr; }

void CSkinMenu::SynchronizeMenu() {}
CSkinMenuItemData* CSkinMenu::NewODMenu(UINT pos, UINT nFlags, UINT nID, LPCWSTR string) { return nullptr; }
void CSkinMenu::InitializeMenuList(int value) {}
void CSkinMenu::DeleteMenuList() {}
CSkinMenuItemData* CSkinMenu::FindMenuList(UINT nID) { return nullptr; }
