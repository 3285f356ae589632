// Helpers shared by the files that build, edit and picture CSkinMenu items.
#pragma once

#include <platform/mfc/ToolBar.h>
#include <platform/ui/Resources.h>
#include "SkinMenuInternal.h"

namespace skinmenu {

// Holds a counted reference for the length of an item operation, so that a
// set that no item took is deleted again when the operation ends.
class IconSetHold {
  public:
    explicit IconSetHold(CSkinMenuIcons* icons) : m_icons(icons) { AddRefIcons(m_icons); }
    ~IconSetHold() { ReleaseIcons(m_icons); }
    IconSetHold(const IconSetHold&) = delete;
    IconSetHold& operator=(const IconSetHold&) = delete;

  private:
    CSkinMenuIcons* m_icons;
};

// Appends the dark and the faded copy of the picture at pictureIndex.
void AppendDerivedImages(CSkinMenuIcons& icons, int pictureIndex);

// The menu's icon cell grows to the set's picture size.
void GrowIconCell(CSkinMenu& menu, CSkinMenuIcons* icons);

// Attaches a set and a picture to a record: with no set or no picture the
// record shows none (index -1) and keeps the set it had.
void AttachPicture(CSkinMenu& menu, CSkinMenuItemData& data, CSkinMenuIcons* icons, int index);

// The set of an icon number: toolbar resource nIconNormal when it holds
// command nID, else bitmap resource nIconNormal; null and -1 for a negative
// number or when neither has a picture.
CSkinMenuIcons* IconSetForNumber(CSkinMenu& menu, UINT nID, int nIconNormal, int& index);

// The shared icon sets, created on first use.
CTypedPtrList<CPtrList, CSkinMenuIcons*>& SharedIconSets();

} // namespace skinmenu

namespace skinmenu {

// GetMenuState by position with a popup's item count taken out of the high
// byte, so that the state can be given back as MF_* flags; -1 for no item.
UINT ItemFlagsAt(const CMenu& menu, UINT position);

} // namespace skinmenu

namespace skinmenu {

// Renames an owner-drawn item at a position: first to a plain text item, then
// back to owner-drawn with its record. Both calls carry the same flags, so the
// item keeps its check, grey and column-break state.
BOOL ModifyTwice(CMenu& menu, UINT position, UINT flags, UINT nID, const CString& text, CSkinMenuItemData* data);

} // namespace skinmenu

namespace skinmenu {

// Makes the item at a position owner-drawn with its record as item data.
BOOL AttachRecord(CMenu& menu, UINT position, UINT flags, UINT nID, CSkinMenuItemData* data);

} // namespace skinmenu
