// CSkinMenu: construction, settings, accessors and colour queries.
#include "MenuColors.h"
#include "SkinBrush.h"
#include "SkinMenuInternal.h"

#include <memory>

// Keeps the settings of the menus and answers colour and brush queries from them and from the
// system. The draw mode, the selection, blending and border switches and the title font are
// static, so a change reaches every menu, while colours, icon size and user data belong to one
// object. The menu-bar brush depends on the draw mode and comes from a process-wide cache, from
// which it can be set as a menu's background. Redrawing an item does not paint here: it sends the
// owner window a draw request built from the item's data.
IMPLEMENT_DYNAMIC(CSkinMenu, CMenu)

namespace {

LOGFONTW DefaultTitleFont()
{
    LOGFONTW font{};
    font.lfHeight = 16;
    font.lfWeight = 700;
    font.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"Arial";
    // The element count includes the terminating null, so six characters are copied.
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
        font.lfFaceName[i] = face[i];
    return font;
}

// Process-wide, destroyed at exit with its brushes.
struct BrushCache {
    std::unique_ptr<CSkinBrushList> list;
    // Points at a brush owned by the list; it only saves the search when the same kind and colour
    // are asked for again.
    CSkinBrush* last = nullptr;
};
BrushCache& Brushes()
{
    static BrushCache cache;
    return cache;
}

// The menu's background brush colour, else the system's menu colour; menu
// bars also follow the visual themes.
COLORREF MenuColorOf(HMENU hMenu, BOOL bMenuBar)
{
    if (hMenu != nullptr) {
        MENUINFO info;
        info.fMask = MIM_BACKGROUND;
        LOGBRUSH brush;
        if (GetMenuInfo(hMenu, &info) && info.hbrBack != nullptr &&
            GetObjectW(info.hbrBack, sizeof(LOGBRUSH), &brush) != 0)
            return brush.lbColor;
    }
    if (skinmenu::GetWindowsVersionClass() == 7) {
        BOOL flat = FALSE;
        if (SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0) && flat)
            return GetSysColor(COLOR_MENUBAR);
        // The flat-menu setting above applies to popups and bars alike. Only when it is off does
        // the theme decide, and then for menu bars alone.
        skinmenu::IsThemeActiveEntry themeActive = skinmenu::GetIsThemeActiveEntry();
        if (bMenuBar && themeActive != nullptr && themeActive())
            return GetSysColor(COLOR_MENUBAR);
    }
    return GetSysColor(COLOR_MENU);
}

BOOL IsSkinMenuHandle(HMENU hMenu) { return skinmenu::SkinMenuFromHandle(hMenu) != nullptr; }

} // namespace

LOGFONTW CSkinMenu::m_MenuTitleFont = DefaultTitleFont();
int CSkinMenu::m_bEnableXpBlending = 1;
int CSkinMenu::m_bNewMenuBorderAllMenu = 1;
int CSkinMenu::m_bSelectDisable = 1;
DWORD_PTR CSkinMenu::m_dwLastActiveItem = 0;
// Null until a draw mode has been set successfully.
CMenuTheme* CSkinMenu::m_pActMenuDrawing = nullptr;
CTypedPtrList<CPtrList, CSkinMenuIcons*>* CSkinMenu::m_pSharedMenuIcons = nullptr;

CSkinMenu::CSkinMenu(HMENU hParent)
    : m_clrMenuText(GetSysColor(COLOR_WINDOWTEXT)), m_clrSelection(skinmenu::GetXpHighlightColor()),
      m_clrSelectionBorder(GetSysColor(COLOR_HIGHLIGHT)), m_hParentMenu(hParent)
{
    // Until the layer starts libraries with the application, the first menu starts the module.
    skinmenu::EnsureMenuModule();
    SetMenuDrawMode(8);
}

// Frees the submenu objects and item records before the base class goes.
CSkinMenu::~CSkinMenu() { DestroyMenu(); }

// An unknown mode leaves the active theme as it was. The result is the former mode, or 0xFFFFFFFF
// both for an unknown mode and for the first mode set while no theme was active, so that value
// alone does not mean failure.
UINT CSkinMenu::SetMenuDrawMode(UINT nDrawMode)
{
    CMenuTheme* theme = skinmenu::FindTheme(nDrawMode);
    if (theme == nullptr)
        return 0xFFFFFFFF;
    CMenuTheme* previous = m_pActMenuDrawing;
    m_pActMenuDrawing = theme;
    return previous == nullptr ? 0xFFFFFFFF : previous->m_nDrawMode;
}

UINT CSkinMenu::GetMenuDrawMode() { return m_pActMenuDrawing != nullptr ? m_pActMenuDrawing->m_nDrawMode : 0xFFFFFFFF; }

namespace {
// Returns the old value so that a caller can put it back later.
BOOL Exchange(int& field, BOOL value)
{
    const BOOL previous = field;
    field = value;
    return previous;
}
} // namespace

BOOL CSkinMenu::SetSelectDisableMode(BOOL bSelectDisable) { return Exchange(m_bSelectDisable, bSelectDisable); }
BOOL CSkinMenu::GetSelectDisableMode() { return m_bSelectDisable; }
BOOL CSkinMenu::SetXpBlendig(BOOL bEnable) { return Exchange(m_bEnableXpBlending, bEnable); }
BOOL CSkinMenu::GetXpBlendig() { return m_bEnableXpBlending; }
BOOL CSkinMenu::SetNewMenuBorderAllMenu(BOOL bEnable) { return Exchange(m_bNewMenuBorderAllMenu, bEnable); }
BOOL CSkinMenu::GetNewMenuBorderAllMenu() { return m_bNewMenuBorderAllMenu; }

void CSkinMenu::SetMenuTitleFont(CFont* pFont)
{
    // A null font leaves the present title font in place.
    if (pFont != nullptr)
        pFont->GetLogFont(&m_MenuTitleFont);
}

void CSkinMenu::SetMenuTitleFont(LOGFONTW* pLogFont)
{
    if (pLogFont != nullptr)
        m_MenuTitleFont = *pLogFont;
}

LOGFONTW CSkinMenu::GetMenuTitleFont() { return m_MenuTitleFont; }

BOOL CSkinMenu::IsNewShell() { return skinmenu::GetWindowsVersionClass() > 1; }

// Loads only 16-colour bitmaps, the kind whose palette AfxLoadSysColorBitmap maps to the system
// colours. A missing resource or another colour count gives null.
HBITMAP CSkinMenu::LoadSysColorBitmap(int nResourceId)
{
    const LPCWSTR name = MAKEINTRESOURCE(nResourceId);
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    HRSRC resource = FindResourceW(module, name, RT_BITMAP);
    if (resource == nullptr)
        return nullptr;
    // Stays 0 when the resource cannot be loaded or locked, which also ends in a null result.
    int colors = 0;
    if (HGLOBAL data = LoadResource(module, resource)) {
        if (auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(data)))
            colors = skinmenu::GetDibColorCount(header);
        FreeResource(data);
    }
    return colors == 16 ? AfxLoadSysColorBitmap(module, resource) : nullptr;
}

COLORREF CSkinMenu::GetMenuColor(HMENU hMenu) { return MenuColorOf(hMenu, FALSE); }

COLORREF CSkinMenu::GetMenuBarColor(HMENU hMenu) { return MenuColorOf(hMenu, TRUE); }

COLORREF CSkinMenu::GetMenuBarColorXP()
{
    const int versionClass = skinmenu::GetWindowsVersionClass();
    return GetSysColor(versionClass == 2 || versionClass == 5 ? COLOR_MENU : COLOR_BTNFACE);
}

COLORREF CSkinMenu::GetMenuBarColor2003()
{
    const int versionClass = skinmenu::GetWindowsVersionClass();
    if (versionClass == 2 || versionClass == 5)
        return GetSysColor(COLOR_MENU);
    // The window colour is darkened first and then mixed with the caption colour. The mix is
    // reduced to a colour the desktop can show before the replacement step sees it.
    const COLORREF mid =
        skinmenu::MidColor(skinmenu::DarkenColor(10, GetSysColor(COLOR_WINDOW)), GetSysColor(COLOR_ACTIVECAPTION));
    return skinmenu::ReplaceBar2003Color(skinmenu::NearestDesktopColor(mid));
}

// Reads the colour count from the resource's own header, then loads the bitmap separately through
// LoadBitmapW, so the returned handle belongs to the caller. The count is written before that load
// and may be set even when the result is null.
HBITMAP CSkinMenu::LoadResourceBitmapColors(LPCWSTR lpszResourceName, HINSTANCE hInst, int* pColorCount)
{
    if (hInst == nullptr)
        hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HRSRC resource = FindResourceW(hInst, lpszResourceName, RT_BITMAP);
    if (resource == nullptr)
        return nullptr;
    HGLOBAL data = LoadResource(hInst, resource);
    if (data == nullptr)
        return nullptr;
    auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(data));
    if (header == nullptr) {
        FreeResource(data);
        return nullptr;
    }
    if (pColorCount != nullptr)
        *pColorCount = skinmenu::GetDibColorCount(header);
    FreeResource(data);
    return LoadBitmapW(hInst, lpszResourceName);
}

HBRUSH CSkinMenu::GetMenuBarBrush()
{
    int kind = 0;
    COLORREF color = 0;
    switch (GetMenuDrawMode()) {
    case 2:
    case 3:
        kind = CSkinBrush::kSolid;
        color = GetSysColor(COLOR_BTNFACE);
        break;
    case 8:
    case 9:
        color = GetMenuBarColor2003();
        // Screens with fewer than 256 colours and high contrast get a plain brush instead of a
        // gradient.
        kind = skinmenu::NumScreenColors() < 256 || skinmenu::IsHighContrast() ? CSkinBrush::kSolid
                                                                                : CSkinBrush::kGradient;
        break;
    default:
        // Other draw modes have no bar brush, so callers must be ready for null.
        return nullptr;
    }
    BrushCache& cache = Brushes();
    // Kind and colour are worked out afresh on each call, so a changed system colour misses here
    // and leads to another brush.
    if (cache.last != nullptr && cache.last->GetKind() == kind && cache.last->GetColor() == color)
        return static_cast<HBRUSH>(*cache.last);
    if (!cache.list)
        cache.list = std::make_unique<CSkinBrushList>();
    CSkinBrush* brush = cache.list->FindBrush(kind, color);
    if (brush == nullptr) {
        brush = new CSkinBrush(kind, color);
        // Brushes are not removed when colours change, so handles already given to menus stay
        // valid until the cache is destroyed at exit.
        cache.list->AddHead(brush);
    }
    cache.last = brush;
    // The cache keeps ownership: a caller must not delete this handle.
    return static_cast<HBRUSH>(*brush);
}

void CSkinMenu::SetSkinMenuBackground(HMENU hMenu)
{
    // There are no document templates: only the given menu takes the brush.
    HBRUSH brush = GetMenuBarBrush();
    // Draw modes without a bar brush leave the menu's background untouched, as do handles that
    // belong to no CSkinMenu.
    if (brush == nullptr || hMenu == nullptr || !IsSkinMenuHandle(hMenu))
        return;
    MENUINFO info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = brush;
    SetMenuInfo(hMenu, &info);
}

BOOL CSkinMenu::RedrawMenuItem(CWnd* pOwner, CMenu* pMenu, int nPos, UINT nState)
{
    if (pOwner == nullptr || pMenu == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect;
    if (!GetMenuItemRect(pOwner->GetSafeHwnd(), pMenu->GetSafeHmenu(), nPos, &rect))
        return FALSE;
    MENUITEMINFOW item;
    item.fMask = MIIM_DATA | MIIM_TYPE | MIIM_ID;
    // Only owner-drawn items are redrawn, because the request below relies on their item data.
    if (!pMenu->GetMenuItemInfo(nPos, &item, TRUE) || (item.fType & MFT_OWNERDRAW) == 0)
        return FALSE;

    // A window DC also covers the non-client area, where the menu bar lies.
    CWindowDC dc(pOwner);
    CFont font;
    const LOGFONTW menuFont = skinmenu::GetMenuFont();
    font.CreateFontIndirect(&menuFont);
    CFont* oldFont = dc.SelectObject(&font);
    CRect window;
    pOwner->GetWindowRect(&window);
    // The item rectangle is in screen coordinates and the DC starts at the window's corner: an
    // item at x 130 in a window at x 100 is drawn at 30.
    rect.OffsetRect(-window.left, -window.top);

    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = item.wID;
    draw.itemState = nState;
    // For menus, WM_DRAWITEM carries the menu handle in this field instead of a window.
    draw.hwndItem = reinterpret_cast<HWND>(pMenu->GetSafeHmenu());
    draw.hDC = dc.m_hDC;
    draw.rcItem = rect;
    draw.itemData = item.dwItemData;
    m_dwLastActiveItem = item.dwItemData;
    pOwner->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    // The font is declared after the DC and so is destroyed first; it must be out of the DC by
    // then.
    dc.SelectObject(oldFont);
    return TRUE;
}

void CSkinMenu::SetMenuStyles(DWORD clrBarGradient, DWORD clrReserved, DWORD clrMenuText, DWORD clrSelection,
                              DWORD clrSelectionBorder, DWORD clrMenuBar)
{
    // Zero means "leave as it is", which includes black, since its COLORREF value is 0.
    auto keep = [](COLORREF& field, DWORD value) {
        if (value != 0)
            field = value;
    };
    keep(m_clrBarGradient, clrBarGradient);
    keep(m_clrReserved, clrReserved);
    keep(m_clrMenuText, clrMenuText);
    keep(m_clrSelection, clrSelection);
    keep(m_clrSelectionBorder, clrSelectionBorder);
    keep(m_clrMenuBar, clrMenuBar);
}

void CSkinMenu::SetIconSize(int width, int height)
{
    m_iconWidth = width;
    m_iconHeight = height;
}

COLORREF CSkinMenu::SetBitmapBackground(COLORREF newColor)
{
    const COLORREF previous = m_clrBitmapBackground;
    m_clrBitmapBackground = newColor;
    return previous;
}

COLORREF CSkinMenu::GetBitmapBackground()
{
    // 0xFF000000 marks "not set". The button face is then read on each call, so it follows changes
    // of the system colours; setting that value again returns to this default.
    return m_clrBitmapBackground == 0xFF000000 ? GetSysColor(COLOR_BTNFACE) : m_clrBitmapBackground;
}

HMENU CSkinMenu::GetParent() { return m_hParentMenu; }
BOOL CSkinMenu::IsPopup() { return m_bPopup; }

BOOL CSkinMenu::SetPopup(BOOL bIsPopup)
{
    const BOOL previous = m_bPopup;
    m_bPopup = bIsPopup;
    return previous;
}

CRect CSkinMenu::GetLastActiveMenuRect() { return m_rcLastActive; }

// The value is stored without being interpreted. The pointer variants share the same field, so
// setting one replaces the other.
BOOL CSkinMenu::SetMenuData(DWORD_PTR dwMenuData)
{
    m_dwMenuData = dwMenuData;
    return TRUE;
}

BOOL CSkinMenu::SetMenuDataPtr(void* pMenuData) { return SetMenuData(reinterpret_cast<DWORD_PTR>(pMenuData)); }
DWORD_PTR CSkinMenu::GetMenuData() { return m_dwMenuData; }
void* CSkinMenu::GetMenuDataPtr() { return reinterpret_cast<void*>(m_dwMenuData); }
