// CSkinMenuBitmaps: an icon set built from single pictures (bitmap resources,
// bitmaps and icons), all of one size.
#include "SkinMenuBuildInternal.h"

// Collects single pictures in one image list, with three images for each: normal, dark and faded.
// The arrays of command ids and transparent colours grow in step with the list, so entry n belongs
// to the images from 3n to 3n + 2. An add method must therefore append a full group and one entry
// to both arrays. It returns the index of the normal image, or -1 when the picture is refused.
IMPLEMENT_DYNAMIC(CSkinMenuBitmaps, CSkinMenuIcons)

namespace {

BOOL BitmapSize(HBITMAP hBitmap, CSize* size)
{
    BITMAP bitmap;
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(bitmap), &bitmap) == 0)
        return FALSE;
    *size = CSize(bitmap.bmWidth, bitmap.bmHeight);
    return TRUE;
}

// A picture of another size is refused; the first picture sizes the list.
BOOL AcceptSize(CSkinMenuBitmaps& set, CSize size)
{
    if (set.m_imageList.GetSafeHandle() != nullptr)
        return set.GetImageSize() == size;
    return set.m_imageList.Create(size.cx, size.cy, ILC_COLORDDB | ILC_MASK, 0, 10);
}

} // namespace

CSkinMenuBitmaps::CSkinMenuBitmaps() = default;
CSkinMenuBitmaps::~CSkinMenuBitmaps() = default;

void CSkinMenuBitmaps::RefreshColors()
{
    for (INT_PTR n = 0; n < m_commandIds.GetSize(); ++n) {
        // For n = 2 the normal image is 6, the dark one 7 and the faded one 8.
        const int index = static_cast<int>(3 * n);
        HICON icon = m_imageList.ExtractIcon(index);
        if (icon == nullptr)
            continue;
        AddDarkImage(icon, index + 1);
        AddFadedImage(icon, index + 2);
        DestroyIcon(icon);
    }
}

int CSkinMenuBitmaps::AddBitmapResource(UINT nID, COLORREF crTransparent)
{
    // A command that already has a picture keeps it and nothing is loaded, whereas AddIcon
    // replaces the picture.
    const int known = FindImageIndex(nID);
    if (known >= 0)
        return known;
    HBITMAP hBitmap = CSkinMenu::LoadResourceBitmapColors(MAKEINTRESOURCE(nID), nullptr, &m_nColorCount);
    if (hBitmap == nullptr)
        return -1;
    CBitmap bitmap;
    // Once attached, the bitmap is deleted on every return below.
    bitmap.Attach(hBitmap);
    CSize size;
    if (!BitmapSize(hBitmap, &size) || !AcceptSize(*this, size))
        return -1;
    const int index = m_imageList.Add(&bitmap, crTransparent);
    if (index < 0)
        return -1;
    DWORD colour = crTransparent;
    m_transparentColors.Add(colour);
    UINT command = nID;
    m_commandIds.Add(command);
    skinmenu::AppendDerivedImages(*this, index);
    return index;
}

int CSkinMenuBitmaps::AddIcon(HICON hIcon, UINT nID)
{
    ICONINFO info;
    if (hIcon == nullptr || !GetIconInfo(hIcon, &info))
        return -1;
    CSize size;
    const BOOL read = BitmapSize(info.hbmColor, &size);
    // GetIconInfo hands out copies that the caller must delete, so they go as soon as the size is
    // read. An icon without a colour bitmap yields no size and is refused.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (!read || !AcceptSize(*this, size))
        return -1;
    // Id 0 means no command, so such icons are appended each time and not matched with each other.
    const int known = nID != 0 ? FindImageIndex(nID) : -1;
    if (known >= 0) {
        if (m_imageList.Replace(known, hIcon) < 0)
            return -1;
        AddDarkImage(hIcon, known + 1);
        AddFadedImage(hIcon, known + 2);
        return known;
    }
    const int index = m_imageList.Add(hIcon);
    if (index < 0)
        return -1;
    // Icons have no transparent colour, but the array needs an entry to stay in step.
    DWORD none = 0xFFFFFFFF;
    m_transparentColors.Add(none);
    UINT command = nID;
    m_commandIds.Add(command);
    AddDarkImage(hIcon, -1);
    AddFadedImage(hIcon, -1);
    return index;
}

int CSkinMenuBitmaps::AddBitmap(CBitmap* pBitmap, COLORREF crTransparent)
{
    CSize size;
    if (pBitmap == nullptr || !BitmapSize(static_cast<HBITMAP>(*pBitmap), &size) || !AcceptSize(*this, size))
        return -1;
    const int index = m_imageList.Add(pBitmap, crTransparent);
    if (index < 0)
        return -1;
    DWORD colour = crTransparent;
    m_transparentColors.Add(colour);
    UINT command = 0;
    m_commandIds.Add(command);
    skinmenu::AppendDerivedImages(*this, index);
    return index;
}
