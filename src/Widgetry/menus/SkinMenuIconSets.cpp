// CSkinMenuIcons: one image list with a picture, a dark and a faded copy per
// command, loaded from a toolbar strip and shared by every menu.
#include "MenuColors.h"
#include "SkinMenuBuildInternal.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CSkinMenuIcons, CObject)

namespace {

// Copies an icon's pictures with every colour pixel recoloured, and adds them
// at index (-1 appends). -1 when the icon cannot be read or the list refuses.
int AddRecoloured(CImageList& list, HICON hIcon, int index, COLORREF (*recolour)(COLORREF))
{
    // GetIconInfo hands out copies of both bitmaps. Recolouring them leaves the icon as it was,
    // and they must be deleted below.
    ICONINFO info;
    if (hIcon == nullptr || !GetIconInfo(hIcon, &info))
        return -1;
    int cx = 0;
    int cy = 0;
    // The list's picture size decides how many pixels are recoloured; the bitmap's own size serves
    // only if the list cannot give one.
    if (!list.GetIconSize(&cx, &cy)) {
        BITMAP bitmap;
        if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap) != 0) {
            cx = bitmap.bmWidth;
            cy = bitmap.bmHeight;
        }
    }
    int result = -1;
    if (info.hbmColor != nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmColor);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                SetPixelV(dc, x, y, recolour(GetPixel(dc, x, y)));
        // The bitmap has to be out of the DC before the image list reads it.
        SelectObject(dc, old);
        DeleteDC(dc);
        if (index == -1)
            result = ImageList_Add(list.GetSafeHandle(), info.hbmColor, info.hbmMask);
        else
            result = ImageList_Replace(list.GetSafeHandle(), index, info.hbmColor, info.hbmMask) ? index : -1;
    }
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return result;
}

COLORREF Darkened(COLORREF pixel) { return skinmenu::DarkenColor(50, pixel); }

// Turns the pixel grey by its plain average, then lightens it and mixes in the menu bar colour:
// (200, 100, 30) starts from grey 110. As the result depends on the current colours, RefreshColors
// has to build these copies anew.
COLORREF Faded(COLORREF pixel)
{
    const BYTE grey = static_cast<BYTE>((GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3);
    return skinmenu::MixedColor(skinmenu::LightenColor(100, RGB(grey, grey, grey)), CSkinMenu::GetMenuBarColor(nullptr));
}

// Tells a real string from a resource number packed into a pointer. Only a string may be copied or
// deleted.
bool IsOwnedName(LPCWSTR name) { return name != nullptr && !IS_INTRESOURCE(name); }

} // namespace

namespace skinmenu {

// Appends the dark and then the faded copy, the order the list keeps for each command. They
// directly follow their picture only if that picture is the last in the list.
void AppendDerivedImages(CSkinMenuIcons& icons, int pictureIndex)
{
    HICON icon = icons.m_imageList.ExtractIcon(pictureIndex);
    if (icon == nullptr)
        return;
    icons.AddDarkImage(icon, -1);
    icons.AddFadedImage(icon, -1);
    DestroyIcon(icon);
}

} // namespace skinmenu

CSkinMenuIcons::CSkinMenuIcons() = default;

CSkinMenuIcons::~CSkinMenuIcons() { StoreResourceName(nullptr); }

// Each command has three images in a row: picture, dark copy, faded copy. The command at position
// 2 thus has images 6, 7 and 8, and 6 is returned. The search runs from the end, so the later of
// two equal ids wins.
int CSkinMenuIcons::FindImageIndex(UINT nID)
{
    for (INT_PTR i = m_commandIds.GetSize() - 1; i >= 0; --i)
        if (m_commandIds[i] == nID)
            return static_cast<int>(3 * i);
    return -1;
}

// Loads the pictures again from their resource and derives the copies anew; the command ids stay
// as they are. A set without a resource name is left alone.
void CSkinMenuIcons::RefreshColors()
{
    int cx = 0;
    int cy = 0;
    if (m_pszResource == nullptr || !GetImageSize(&cx, &cy))
        return;
    if (LoadImageStrip(cx, cy, m_pszResource, m_hResourceModule))
        RebuildDerivedImages();
}

// The table holds the bitmap's resource number, the picture width and height, then command ids up
// to a zero. {100, 16, 15, 40001, 40002, 0} means 16 by 15 pictures for two commands. Returns
// FALSE also when the list of ids is empty.
BOOL CSkinMenuIcons::LoadFromToolInfo(const WORD* pToolInfo, COLORREF crTransparent)
{
    if (pToolInfo == nullptr)
        return FALSE;
    // Has to be set before the strip is loaded, since LoadImageStrip makes the mask from this
    // colour.
    m_clrTransparent = crTransparent;
    const LPCWSTR name = MAKEINTRESOURCE(pToolInfo[0]);
    if (!LoadImageStrip(pToolInfo[1], pToolInfo[2], name, m_hResourceModule))
        return FALSE;
    StoreResourceName(name);
    BOOL read = FALSE;
    for (const WORD* id = pToolInfo + 3; *id != 0; ++id) {
        UINT command = *id;
        m_commandIds.Add(command);
        read = TRUE;
    }
    RebuildDerivedImages();
    return read;
}

BOOL CSkinMenuIcons::LoadFromToolbarResource(LPCWSTR name, HINSTANCE module)
{
    StoreResourceName(name);
    // Kept as passed, even when null, so that MatchesResource recognises the same request later.
    // The lookup below changes only the local module.
    m_hResourceModule = module;
    if (module == nullptr)
        module = AfxFindResourceHandle(name, RT_TOOLBAR);
    HRSRC resource = FindResourceW(module, name, RT_TOOLBAR);
    if (resource == nullptr && module != AfxGetResourceHandle()) {
        module = AfxGetResourceHandle();
        resource = FindResourceW(module, name, RT_TOOLBAR);
    }
    if (resource == nullptr)
        return FALSE;
    HGLOBAL data = LoadResource(module, resource);
    if (data == nullptr)
        return FALSE;
    const auto* table = static_cast<const WORD*>(LockResource(data));
    const DWORD size = SizeofResource(module, resource);
    if (table == nullptr || size < 4 * sizeof(WORD)) {
        FreeResource(data);
        return FALSE;
    }
    // version, width, height, count, then the ids; never read past the resource.
    const DWORD count = std::min<DWORD>(table[3], size / sizeof(WORD) - 4);
    BOOL appended = FALSE;
    if (LoadImageStrip(table[1], table[2], name, module)) {
        // The old ids are dropped only when the new strip has been loaded, so a failed load leaves
        // them in place.
        m_commandIds.RemoveAll();
        for (DWORD i = 0; i < count; ++i) {
            UINT command = table[4 + i];
            if (command == 0)
                continue; // a separator button has no picture
            m_commandIds.Add(command);
            appended = TRUE;
        }
    }
    FreeResource(data);
    RebuildDerivedImages();
    return appended;
}

BOOL CSkinMenuIcons::MatchesToolInfo(const WORD* pToolInfo, COLORREF crTransparent)
{
    if (pToolInfo == nullptr || crTransparent != m_clrTransparent || pToolInfo[0] == 0 ||
        !IS_INTRESOURCE(m_pszResource) || MAKEINTRESOURCE(pToolInfo[0]) != m_pszResource)
        return FALSE;
    for (INT_PTR i = 0; i < m_commandIds.GetSize(); ++i) {
        const WORD id = pToolInfo[3 + i];
        // The zero at the end of a shorter list stops the comparison before it reads beyond that
        // list.
        if (id == 0 || id != m_commandIds[i])
            return FALSE;
    }
    return TRUE;
}

// Resource numbers are compared as pointer values and strings by their text; a number never equals
// a string.
BOOL CSkinMenuIcons::MatchesResource(LPCWSTR name, HINSTANCE module)
{
    if (name == nullptr || m_pszResource == nullptr || module != m_hResourceModule)
        return FALSE;
    if (IS_INTRESOURCE(name) || IS_INTRESOURCE(m_pszResource))
        return name == m_pszResource;
    return CString(name) == CString(m_pszResource);
}

// Replaces the list with the strip's plain pictures, one per command. The index rule of
// FindImageIndex holds only after RebuildDerivedImages. If the bitmap cannot be loaded, the old
// list stays.
BOOL CSkinMenuIcons::LoadImageStrip(int width, int height, LPCWSTR name, HINSTANCE module)
{
    m_nColorCount = 0;
    HBITMAP strip = CSkinMenu::LoadResourceBitmapColors(name, module, &m_nColorCount);
    if (strip == nullptr)
        return FALSE;
    m_imageList.DeleteImageList();
    m_imageList.Create(width, height, ILC_COLORDDB | ILC_MASK, 0, 10);
    // Cuts the strip into pictures of the list's width, so 64 pixels at width 16 give 4. The list
    // keeps its own copy, which is why the strip can be deleted next.
    ImageList_AddMasked(m_imageList.GetSafeHandle(), strip, m_clrTransparent);
    DeleteObject(strip);
    return TRUE;
}

int CSkinMenuIcons::AddDarkImage(HICON hIcon, int index) { return AddRecoloured(m_imageList, hIcon, index, Darkened); }

int CSkinMenuIcons::AddFadedImage(HICON hIcon, int index) { return AddRecoloured(m_imageList, hIcon, index, Faded); }

// Expects a list of plain pictures, because each one becomes three: 4 go in and 12 come out, in
// the order picture, dark, faded.
BOOL CSkinMenuIcons::RebuildDerivedImages()
{
    int cx = 0;
    int cy = 0;
    const int count = m_imageList.GetImageCount();
    if (count <= 0 || !GetImageSize(&cx, &cy))
        return FALSE;
    CImageList plain;
    // Moves the old list into a local object, which destroys it on return, while m_imageList is
    // free to be created again.
    plain.Attach(m_imageList.Detach());
    m_imageList.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 0, 10);
    for (int i = 0; i < count; ++i) {
        HICON icon = plain.ExtractIcon(i);
        if (icon == nullptr)
            continue;
        m_imageList.Add(icon);
        AddDarkImage(icon, -1);
        AddFadedImage(icon, -1);
        DestroyIcon(icon);
    }
    return TRUE;
}

// Either pointer may be null if the caller needs only one side. Both are left unchanged when there
// is no list.
BOOL CSkinMenuIcons::GetImageSize(int* cx, int* cy)
{
    int width = 0;
    int height = 0;
    if (m_imageList.GetSafeHandle() == nullptr || !m_imageList.GetIconSize(&width, &height))
        return FALSE;
    if (cx != nullptr)
        *cx = width;
    if (cy != nullptr)
        *cy = height;
    return TRUE;
}

CSize CSkinMenuIcons::GetImageSize()
{
    int cx = 0;
    int cy = 0;
    return GetImageSize(&cx, &cy) ? CSize(cx, cy) : CSize(0, 0);
}

// Frees the previous name and keeps a copy of a string, so the caller's buffer need not outlive
// the call. A resource number is stored as it is, and null just clears the name.
void CSkinMenuIcons::StoreResourceName(LPCWSTR name)
{
    if (IsOwnedName(m_pszResource))
        delete[] m_pszResource;
    m_pszResource = name;
    if (IsOwnedName(name)) {
        const size_t length = std::char_traits<char16_t>::length(name);
        auto* copy = new char16_t[length + 1];
        std::memcpy(copy, name, (length + 1) * sizeof(char16_t));
        m_pszResource = copy;
    }
}

int CSkinMenuIcons::AddRef() { return static_cast<int>(++m_nRefCount); }

// Deletes the set when the last reference goes, so the caller must not use it after a return of 0.
int CSkinMenuIcons::Release()
{
    if (m_nRefCount == 0)
        return 0; // not counted: an extra release must not delete a listed set
    if (--m_nRefCount != 0)
        return static_cast<int>(m_nRefCount);
    // The shared list holds plain pointers, so the set has to leave it before it is deleted or a
    // later search would find a dead one.
    if (CSkinMenu::m_pSharedMenuIcons != nullptr) {
        if (POSITION pos = CSkinMenu::m_pSharedMenuIcons->Find(this))
            CSkinMenu::m_pSharedMenuIcons->RemoveAt(pos);
    }
    delete this;
    return 0;
}

// Both helpers accept null and return 0 for it, so callers need no test for a menu without icons.
int AddRefIcons(CSkinMenuIcons* icons) { return icons != nullptr ? icons->AddRef() : 0; }

int ReleaseIcons(CSkinMenuIcons* icons) { return icons != nullptr ? icons->Release() : 0; }
