// Pictures for the icon tests: plain bitmaps made in memory, a program folder
// of its own whose "Skin2/res" holds numbered bitmaps, and registered toolbar
// tables and menu templates.
#pragma once

#include "MenuTestFixture.h"

#include <QTemporaryDir>

#include <initializer_list>

namespace menutest {

// A cx x cy bitmap of one colour; the caller deletes it.
HBITMAP SolidBitmap(int cx, int cy, COLORREF colour);
// The colour of pixel (x, y) of picture index of an image list.
COLORREF PicturePixel(HIMAGELIST list, int index, int x, int y);
// The record an item carries, or null.
CSkinMenuItemData* RecordOf(const CMenu& menu, UINT item, BOOL byPosition = TRUE);

} // namespace menutest

// The menu module afresh, and a program folder with an empty "Skin2/res".
class MenuPicturesTest : public MenuModuleTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // "<id>.bmp": a strip of pictures, each cx x cy of one colour.
    bool WriteBitmap(UINT id, int cx, int cy, std::initializer_list<COLORREF> colours) const;
    // Toolbar tables and bitmap resources are read through FindResource and
    // LockResource: true when a probe table and its bitmap can be read back.
    bool ResourcesReadable();

    QTemporaryDir m_folder;
};
