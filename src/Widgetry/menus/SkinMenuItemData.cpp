// CSkinMenuItemData: one item's record.
#include "SkinMenuInternal.h"

IMPLEMENT_DYNAMIC(CSkinMenuItemData, CObject)

CSkinMenuItemData::~CSkinMenuItemData() { SetIcons(nullptr); }

void CSkinMenuItemData::SetIcons(CSkinMenuIcons* icons)
{
    // The new set first: it may be the set held now.
    AddRefIcons(icons);
    ReleaseIcons(m_pIcons);
    m_pIcons = icons;
}
