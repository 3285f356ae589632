// CSkinMenu: construction, settings, accessors and colour queries.
#include "MenuColors.h"
#include "SkinBrush.h"
#include "SkinMenuInternal.h"

IMPLEMENT_DYNAMIC(CSkinMenu, CMenu)

LOGFONTW CSkinMenu::m_MenuTitleFont{};
int CSkinMenu::m_bEnableXpBlending = 1;
int CSkinMenu::m_bNewMenuBorderAllMenu = 1;
int CSkinMenu::m_bSelectDisable = 1;
DWORD_PTR CSkinMenu::m_dwLastActiveItem = 0;
CMenuTheme* CSkinMenu::m_pActMenuDrawing = nullptr;
CTypedPtrList<CPtrList, CSkinMenuIcons*>* CSkinMenu::m_pSharedMenuIcons = nullptr;

CSkinMenu::CSkinMenu(HMENU hParent) : m_clrMenuText(0), m_clrSelection(0), m_clrSelectionBorder(0), m_hParentMenu(hParent) {}
CSkinMenu::~CSkinMenu() { DestroyMenu(); }

UINT CSkinMenu::SetMenuDrawMode(UINT nDrawMode) { return 0xFFFFFFFF; }
UINT CSkinMenu::GetMenuDrawMode() { return 0; }
BOOL CSkinMenu::SetSelectDisableMode(BOOL bSelectDisable) { return FALSE; }
BOOL CSkinMenu::GetSelectDisableMode() { return m_bSelectDisable; }
BOOL CSkinMenu::SetXpBlendig(BOOL bEnable) { return FALSE; }
BOOL CSkinMenu::GetXpBlendig() { return m_bEnableXpBlending; }
BOOL CSkinMenu::SetNewMenuBorderAllMenu(BOOL bEnable) { return FALSE; }
BOOL CSkinMenu::GetNewMenuBorderAllMenu() { return m_bNewMenuBorderAllMenu; }
void CSkinMenu::SetMenuTitleFont(CFont* pFont) {}
void CSkinMenu::SetMenuTitleFont(LOGFONTW* pLogFont) {}
LOGFONTW CSkinMenu::GetMenuTitleFont() { return m_MenuTitleFont; }
BOOL CSkinMenu::IsNewShell() { return FALSE; }
HBITMAP CSkinMenu::LoadSysColorBitmap(int nResourceId) { return nullptr; }
COLORREF CSkinMenu::GetMenuColor(HMENU hMenu) { return 0; }
COLORREF CSkinMenu::GetMenuBarColor(HMENU hMenu) { return 0; }
COLORREF CSkinMenu::GetMenuBarColorXP() { return 0; }
COLORREF CSkinMenu::GetMenuBarColor2003() { return 0; }
HBITMAP CSkinMenu::LoadResourceBitmapColors(LPCWSTR lpszResourceName, HINSTANCE hInst, int* pColorCount)
{ return nullptr; }
HBRUSH CSkinMenu::GetMenuBarBrush() { return nullptr; }
void CSkinMenu::SetSkinMenuBackground(HMENU hMenu) {}
BOOL CSkinMenu::RedrawMenuItem(CWnd* pOwner, CMenu* pMenu, int nPos, UINT nState) { return FALSE; }

void CSkinMenu::SetMenuStyles(DWORD clrBarGradient, DWORD clrReserved, DWORD clrMenuText, DWORD clrSelection,
                              DWORD clrSelectionBorder, DWORD clrMenuBar) {}
void CSkinMenu::SetIconSize(int width, int height) {}
COLORREF CSkinMenu::SetBitmapBackground(COLORREF newColor) { return 0; }
COLORREF CSkinMenu::GetBitmapBackground() { return 0; }
HMENU CSkinMenu::GetParent() { return m_hParentMenu; }
BOOL CSkinMenu::IsPopup() { return m_bPopup; }
BOOL CSkinMenu::SetPopup(BOOL bIsPopup) { return FALSE; }
CRect CSkinMenu::GetLastActiveMenuRect() { return m_rcLastActive; }
BOOL CSkinMenu::SetMenuData(DWORD_PTR dwMenuData) { return FALSE; }
BOOL CSkinMenu::SetMenuDataPtr(void* pMenuData) { return FALSE; }
DWORD_PTR CSkinMenu::GetMenuData() { return m_dwMenuData; }
void* CSkinMenu::GetMenuDataPtr() { return reinterpret_cast<void*>(m_dwMenuData); }
