// Icon sets (CSkinMenuIcons, CSkinMenuBitmaps) and CSkinMenu's lookups of
// pictures, toolbars and check marks.
#include "SkinMenuInternal.h"

// Gives the fixed answers of the icon sets and of CSkinMenu's picture lookups. An index is
// answered with -1, a set with null, a success flag with FALSE, and a size, count or DWORD with 0.
// No function here reads its arguments or changes an object's fields, so calls may come in any
// order and leave nothing to release. Code that asks for a picture must therefore handle the
// "none" answer.
IMPLEMENT_DYNAMIC(CSkinMenuIcons, CObject)
IMPLEMENT_DYNAMIC(CSkinMenuBitmaps, CSkinMenuIcons)

CSkinMenuIcons::CSkinMenuIcons() = default;
CSkinMenuIcons::~CSkinMenuIcons() = default;
int CSkinMenuIcons::FindImageIndex(UINT nID) { return -1; }
// Reached from CSkinMenu::OnSysColorChange, which calls it on the sets in m_pSharedMenuIcons.
void CSkinMenuIcons::RefreshColors() {}
BOOL CSkinMenuIcons::LoadFromToolInfo(const WORD* pToolInfo, COLORREF crTransparent) { return FALSE; }
BOOL CSkinMenuIcons::LoadFromToolbarResource(LPCWSTR name, HINSTANCE module) { return FALSE; }
BOOL CSkinMenuIcons::MatchesToolInfo(const WORD* pToolInfo, COLORREF crTransparent) { return FALSE; }
BOOL CSkinMenuIcons::MatchesResource(LPCWSTR name, HINSTANCE module) { return FALSE; }
BOOL CSkinMenuIcons::LoadImageStrip(int width, int height, LPCWSTR name, HINSTANCE module) { return FALSE; }
int CSkinMenuIcons::AddDarkImage(HICON hIcon, int index) { return -1; }
int CSkinMenuIcons::AddFadedImage(HICON hIcon, int index) { return -1; }
BOOL CSkinMenuIcons::RebuildDerivedImages() { return FALSE; }
// With FALSE, cx and cy are not written, so a caller must not read them afterwards.
BOOL CSkinMenuIcons::GetImageSize(int* cx, int* cy) { return FALSE; }
CSize CSkinMenuIcons::GetImageSize() { return CSize(0, 0); }
void CSkinMenuIcons::StoreResourceName(LPCWSTR name) {}
int CSkinMenuIcons::AddRef() { return 0; }
int CSkinMenuIcons::Release() { return 0; }

// CSkinMenuItemData::SetIcons passes its sets through this pair, and its destructor passes null.
// Neither function touches the pointer, so null is accepted.
int AddRefIcons(CSkinMenuIcons* icons) { return 0; }
int ReleaseIcons(CSkinMenuIcons* icons) { return 0; }

CSkinMenuBitmaps::CSkinMenuBitmaps() = default;
CSkinMenuBitmaps::~CSkinMenuBitmaps() = default;
void CSkinMenuBitmaps::RefreshColors() {}
int CSkinMenuBitmaps::AddBitmapResource(UINT nID, COLORREF crTransparent) { return -1; }
int CSkinMenuBitmaps::AddIcon(HICON hIcon, UINT nID) { return -1; }
int CSkinMenuBitmaps::AddBitmap(CBitmap* pBitmap, COLORREF crTransparent) { return -1; }

// nIndex is set before null is returned, so a caller's old index cannot be taken for a found
// picture.
CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, UINT nID, CImageList* pil, int xoffset) { nIndex = -1; return nullptr; }
CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, int nID) { nIndex = -1; return nullptr; }
CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, CBitmap* pBmp) { nIndex = -1; return nullptr; }
CSkinMenuIcons* CSkinMenu::GetToolbarIcons(UINT nToolBar, HINSTANCE hInst) { return nullptr; }
DWORD CSkinMenu::SetMenuIcons(CSkinMenuIcons* pMenuIcons) { return 0; }
BOOL CSkinMenu::LoadToolBar(LPCWSTR lpszResourceName, HINSTANCE hInst) { return FALSE; }
BOOL CSkinMenu::LoadToolBar(UINT nToolBar, HINSTANCE hInst) { return FALSE; }
BOOL CSkinMenu::LoadToolBar(WORD* pToolInfo, COLORREF crTransparent) { return FALSE; }
BOOL CSkinMenu::LoadToolBars(const UINT* arID, int n, HINSTANCE hInst) { return FALSE; }
// xoffset keeps the caller's value, so it must be initialised before the call.
BOOL CSkinMenu::LoadFromToolBar(UINT nID, UINT nToolBar, int& xoffset) { return FALSE; }
BOOL CSkinMenu::AddBitmapToImageList(CImageList* pList, UINT nResourceID) { return FALSE; }
void CSkinMenu::LoadCheckmarkBitmap(int unselect, int select) {}
