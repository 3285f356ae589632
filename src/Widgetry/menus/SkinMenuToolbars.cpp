// CSkinMenu: finding or making the icon set of a picture, attaching toolbar
// pictures to the items of their commands, and the check-mark pictures.
#include "SkinMenuBuildInternal.h"

#include <functional>

namespace skinmenu {

// Finds or makes icon sets and pairs them with menu items. The sets live in one static list,
// created on first use and shared by the menus, so a picture or toolbar is looked for there before
// a new set is made. A new set joins the list only once its picture or toolbar has loaded; a
// failed one is deleted. SetMenuIcons then hands a toolbar's set to the items that carry its
// commands. The check-mark pictures stay outside this list, in an image list of the menu.
CTypedPtrList<CPtrList, CSkinMenuIcons*>& SharedIconSets()
{
    if (CSkinMenu::m_pSharedMenuIcons == nullptr)
        CSkinMenu::m_pSharedMenuIcons = new CTypedPtrList<CPtrList, CSkinMenuIcons*>(10);
    return *CSkinMenu::m_pSharedMenuIcons;
}

// Widens each dimension on its own and never shrinks it: a cell of 16 by 15 given pictures of 20
// by 12 becomes 20 by 15.
void GrowIconCell(CSkinMenu& menu, CSkinMenuIcons* icons)
{
    if (icons == nullptr)
        return;
    const CSize size = icons->GetImageSize();
    if (size.cx > menu.m_iconWidth)
        menu.m_iconWidth = size.cx;
    if (size.cy > menu.m_iconHeight)
        menu.m_iconHeight = size.cy;
}

// A null set only clears the index and leaves the record's set as it is. A set with a negative
// index is still stored, but shows no picture and does not grow the cell.
void AttachPicture(CSkinMenu& menu, CSkinMenuItemData& data, CSkinMenuIcons* icons, int index)
{
    if (icons == nullptr) {
        data.m_nIconIndex = -1;
        return;
    }
    data.SetIcons(icons);
    data.m_nIconIndex = index >= 0 ? index : -1;
    if (index >= 0)
        GrowIconCell(menu, icons);
}

// Reads the number first as a toolbar that holds the command, then as a bitmap resource. Once the
// toolbar has the command, its answer is final: if its set cannot be loaded the result is null
// with index -1, and the bitmap is not tried.
CSkinMenuIcons* IconSetForNumber(CSkinMenu& menu, UINT nID, int nIconNormal, int& index)
{
    index = -1;
    if (nIconNormal < 0)
        return nullptr;
    int imageIndex = 0;
    if (menu.LoadFromToolBar(nID, static_cast<UINT>(nIconNormal), imageIndex)) {
        CSkinMenuIcons* icons = menu.GetToolbarIcons(static_cast<UINT>(nIconNormal));
        if (icons != nullptr)
            index = icons->FindImageIndex(nID);
        return icons;
    }
    return menu.GetMenuIcon(index, nIconNormal);
}

} // namespace skinmenu

namespace {

// Offers a picture to each shared picture set in turn, then to a new one that
// joins the list only when it takes the picture.
CSkinMenuIcons* OfferPicture(COLORREF transparent, int& index, const std::function<int(CSkinMenuBitmaps&)>& add)
{
    auto& shared = skinmenu::SharedIconSets();
    for (POSITION pos = shared.GetHeadPosition(); pos != nullptr;) {
        CSkinMenuIcons* icons = shared.GetNext(pos);
        auto* bitmaps = DYNAMIC_DOWNCAST(CSkinMenuBitmaps, icons);
        // Toolbar sets share this list but are plain CSkinMenuIcons, which take no single
        // pictures.
        if (bitmaps == nullptr)
            continue;
        index = add(*bitmaps);
        if (index >= 0)
            return bitmaps;
    }
    auto* fresh = new CSkinMenuBitmaps;
    fresh->m_clrTransparent = transparent;
    index = add(*fresh);
    if (index < 0) {
        delete fresh;
        return nullptr;
    }
    shared.AddTail(fresh);
    return fresh;
}

// The shared set of a toolbar resource, else a new one loaded from it.
CSkinMenuIcons* ToolbarSet(LPCWSTR name, HINSTANCE module, COLORREF transparent)
{
    auto& shared = skinmenu::SharedIconSets();
    for (POSITION pos = shared.GetHeadPosition(); pos != nullptr;) {
        CSkinMenuIcons* icons = shared.GetNext(pos);
        // Only name and module are compared; the transparent colour matters just for a set made
        // here.
        if (icons->MatchesResource(name, module))
            return icons;
    }
    auto* fresh = new CSkinMenuIcons;
    fresh->m_clrTransparent = transparent;
    if (!fresh->LoadFromToolbarResource(name, module)) {
        delete fresh;
        return nullptr;
    }
    shared.AddTail(fresh);
    return fresh;
}

} // namespace

CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, UINT nID, CImageList* pil, int xoffset)
{
    nIndex = -1;
    if (pil == nullptr || xoffset < 0)
        return nullptr;
    // ExtractIcon creates an icon that the caller owns. It has to live until OfferPicture has run
    // the callback, perhaps for several sets, and is destroyed on success and failure alike.
    HICON icon = pil->ExtractIcon(xoffset);
    if (icon == nullptr)
        return nullptr;
    CSkinMenuIcons* icons =
        OfferPicture(m_clrBitmapBackground, nIndex, [&](CSkinMenuBitmaps& set) { return set.AddIcon(icon, nID); });
    DestroyIcon(icon);
    return icons;
}

CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, int nID)
{
    nIndex = -1;
    return OfferPicture(m_clrBitmapBackground, nIndex, [&](CSkinMenuBitmaps& set) {
        return set.AddBitmapResource(static_cast<UINT>(nID), m_clrBitmapBackground);
    });
}

CSkinMenuIcons* CSkinMenu::GetMenuIcon(int& nIndex, CBitmap* pBmp)
{
    nIndex = -1;
    if (pBmp == nullptr)
        return nullptr;
    return OfferPicture(m_clrBitmapBackground, nIndex,
                        [&](CSkinMenuBitmaps& set) { return set.AddBitmap(pBmp, m_clrBitmapBackground); });
}

CSkinMenuIcons* CSkinMenu::GetToolbarIcons(UINT nToolBar, HINSTANCE hInst)
{
    return ToolbarSet(MAKEINTRESOURCE(nToolBar), hInst, m_clrBitmapBackground);
}

DWORD CSkinMenu::SetMenuIcons(CSkinMenuIcons* pMenuIcons)
{
    if (pMenuIcons == nullptr)
        return 0;
    // Only commands that items have: a record of its own for an absent command
    // would pair with no item and hold the set for nothing.
    for (INT_PTR n = pMenuIcons->m_commandIds.GetSize() - 1; n >= 0; --n) {
        const UINT id = pMenuIcons->m_commandIds[n];
        int loc = -1;
        // Each command owns three consecutive pictures, so the command at n = 2 starts at index 6.
        // The drawing code adds 1 or 2 to reach the other two pictures.
        if (FindMenuOption(static_cast<int>(id), loc) != nullptr)
            ModifyODMenu(nullptr, id, pMenuIcons, static_cast<int>(3 * n));
    }
    return pMenuIcons->m_nRefCount;
}

// Fails only when the set cannot be found or loaded; a toolbar whose commands match no item still
// gives TRUE.
BOOL CSkinMenu::LoadToolBar(LPCWSTR lpszResourceName, HINSTANCE hInst)
{
    CSkinMenuIcons* icons = ToolbarSet(lpszResourceName, hInst, m_clrBitmapBackground);
    if (icons == nullptr)
        return FALSE;
    SetMenuIcons(icons);
    return TRUE;
}

BOOL CSkinMenu::LoadToolBar(UINT nToolBar, HINSTANCE hInst) { return LoadToolBar(MAKEINTRESOURCE(nToolBar), hInst); }

BOOL CSkinMenu::LoadToolBar(WORD* pToolInfo, COLORREF crTransparent)
{
    if (pToolInfo == nullptr)
        return FALSE;
    // 0xFFFFFFFF asks for the menu's own background colour. It is replaced before the search
    // because the colour is part of the match.
    if (crTransparent == 0xFFFFFFFF)
        crTransparent = m_clrBitmapBackground;
    CSkinMenuIcons* icons = nullptr;
    auto& shared = skinmenu::SharedIconSets();
    for (POSITION pos = shared.GetHeadPosition(); pos != nullptr && icons == nullptr;) {
        CSkinMenuIcons* candidate = shared.GetNext(pos);
        if (candidate->MatchesToolInfo(pToolInfo, crTransparent))
            icons = candidate;
    }
    if (icons == nullptr) {
        icons = new CSkinMenuIcons;
        if (!icons->LoadFromToolInfo(pToolInfo, crTransparent)) {
            delete icons;
            return FALSE;
        }
        shared.AddTail(icons);
    }
    SetMenuIcons(icons);
    return TRUE;
}

// One failure does not stop the rest: the others are still loaded and the result is FALSE. A count
// of zero gives TRUE, even with a null array.
BOOL CSkinMenu::LoadToolBars(const UINT* arID, int n, HINSTANCE hInst)
{
    if (arID == nullptr && n > 0)
        return FALSE;
    BOOL all = TRUE;
    for (int i = 0; i < n; ++i)
        if (!LoadToolBar(arID[i], hInst))
            all = FALSE;
    return all;
}

// Builds a temporary toolbar just to ask whether it holds the command; the bar goes away on
// return. xoffset is written only for an image above 0, so the caller must set it to 0 beforehand
// to get the first image right.
BOOL CSkinMenu::LoadFromToolBar(UINT nID, UINT nToolBar, int& xoffset)
{
    CWnd* parent = AfxGetMainWnd();
    if (parent == nullptr)
        parent = CWnd::FromHandle(GetDesktopWindow());
    CToolBar bar;
    if (!bar.CreateEx(parent) || !bar.LoadToolBar(nToolBar))
        return FALSE;
    const int button = bar.CommandToIndex(nID);
    if (button < 0)
        return FALSE;
    UINT id = 0;
    UINT style = 0;
    int image = 0;
    bar.GetButtonInfo(button, id, style, image);
    if (image > 0)
        xoffset = image;
    return TRUE;
}

BOOL CSkinMenu::AddBitmapToImageList(CImageList* pList, UINT nResourceID)
{
    if (pList == nullptr)
        return FALSE;
    // The version in system colours is preferred; the plain bitmap is the fallback.
    HBITMAP hBitmap = LoadSysColorBitmap(static_cast<int>(nResourceID));
    if (hBitmap == nullptr)
        hBitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID));
    if (hBitmap == nullptr)
        return FALSE;
    CBitmap bitmap;
    // The local object now owns the handle and deletes it on return, which is fine because the
    // image list copies the pixels.
    bitmap.Attach(hBitmap);
    return pList->Add(&bitmap, GetBitmapBackground()) >= 0;
}

// Both ids must be positive, or the present pictures stay unchanged.
void CSkinMenu::LoadCheckmarkBitmap(int unselect, int select)
{
    if (unselect <= 0 || select <= 0)
        return;
    m_nCheckBitmapId = unselect;
    m_nCheckSelBitmapId = select;
    // A list shared with the parent menu stays the parent's: this menu gets its own.
    if (m_pCheckImages == nullptr || m_bSharedCheckImages) {
        m_pCheckImages = new CImageList;
        m_bSharedCheckImages = FALSE;
    } else {
        m_pCheckImages->DeleteImageList();
    }
    // The list takes the icon cell's size at this moment. The order of the two additions matters:
    // the gutter drawing takes image 0 for an unselected item and image 1 for a selected one.
    m_pCheckImages->Create(m_iconWidth, m_iconHeight, ILC_MASK, 2, 1);
    if (!AddBitmapToImageList(m_pCheckImages, static_cast<UINT>(unselect)) ||
        !AddBitmapToImageList(m_pCheckImages, static_cast<UINT>(select))) {
        // A list with only one picture is not kept. The ids stay set, so drawing code has to test
        // the pointer as well.
        delete m_pCheckImages;
        m_pCheckImages = nullptr;
    }
}
