// CSkinMenuItemData: one item's record.
#include "SkinMenuInternal.h"

IMPLEMENT_DYNAMIC(CSkinMenuItemData, CObject)

CSkinMenuItemData::~CSkinMenuItemData() { SetIcons(nullptr); }
void CSkinMenuItemData::SetIcons(CSkinMenuIcons* icons) {}
