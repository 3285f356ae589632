/*
 * Builds the pictures and resources that the icon tests use, and reads them back as plain colours
 * or records. Solid bitmaps are filled in memory with a brush, while numbered strips are written
 * as BMP files below a temporary folder. SetUp creates the folder and overrides the module file
 * name before a test body runs; TearDown lifts the override. ResourcesReadable tries the chain of
 * table, file and loader once with a probe id.
 */
#include "SkinMenuPictures.h"

#include <platform/mfc/ToolBar.h>
#include <platform/ui/Resources.h>

#include <platform/Paths.h>
#include <platform/QtText.h>

#include <QDir>
#include <QImage>

namespace menutest {

HBITMAP SolidBitmap(int cx, int cy, COLORREF colour)
{
    // The bitmap is made for the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would lose the colour.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{0, 0, cx, cy};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    // The bitmap has to leave the DC before it is returned, since a bitmap can be selected into
    // one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

COLORREF PicturePixel(HIMAGELIST list, int index, int x, int y)
{
    HICON icon = ImageList_GetIcon(list, index, 0);
    ICONINFO info;
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmColor);
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    // GetIconInfo creates both bitmaps for its caller, so they are deleted separately from the
    // icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    return pixel & 0xFFFFFF;
}

CSkinMenuItemData* RecordOf(const CMenu& menu, UINT item, BOOL byPosition)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    if (!menu.GetMenuItemInfo(item, &info, byPosition))
        return nullptr;
    return reinterpret_cast<CSkinMenuItemData*>(info.dwItemData);
}

} // namespace menutest

void MenuPicturesTest::SetUp()
{
    MenuModuleTest::SetUp();
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("Skin2/res")));
    platform::SetModuleFileNameOverride(FromQString(m_folder.filePath(QStringLiteral("OxaMain"))));
}

void MenuPicturesTest::TearDown()
{
    platform::SetModuleFileNameOverride(nullptr);
    MenuModuleTest::TearDown();
}

bool MenuPicturesTest::WriteBitmap(UINT id, int cx, int cy, std::initializer_list<COLORREF> colours) const
{
    // Pictures lie side by side: two colours with cx = 16 give a strip 32 pixels wide, the second
    // starting at column 16.
    QImage image(cx * static_cast<int>(colours.size()), cy, QImage::Format_RGB888);
    int x = 0;
    for (COLORREF colour : colours) {
        for (int i = 0; i < cx; ++i, ++x)
            for (int y = 0; y < cy; ++y)
                image.setPixelColor(x, y, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    return image.save(m_folder.filePath(QStringLiteral("Skin2/res/%1.bmp").arg(id)), "BMP");
}

bool MenuPicturesTest::ResourcesReadable()
{
    constexpr UINT probe = 65001;
    platform::RegisterToolBarTable(probe, {16, 16, {1}});
    if (!WriteBitmap(probe, 16, 16, {RGB(1, 2, 3)}))
        return false;
    int colours = 0;
    HBITMAP bitmap = CSkinMenu::LoadResourceBitmapColors(MAKEINTRESOURCE(probe), nullptr, &colours);
    const bool readable = bitmap != nullptr && FindResourceW(nullptr, MAKEINTRESOURCE(probe), RT_TOOLBAR) != nullptr;
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    return readable;
}
