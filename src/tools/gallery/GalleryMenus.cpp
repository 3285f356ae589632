/*
 * Registers a toolbar table and a menu-bar template by number during static initialisation, and
 * fills two popup menus that the caller passes in. The test popup is built in a fixed order:
 * colour key and check marks first, then the items, then the pictures and the default, which are
 * attached to items by command id and so need them to exist.
 */
#include "GalleryMenus.h"

#include <platform/ui/Resources.h>

namespace gallery {
namespace {

// The strip holds four pictures; the separator button has none.
const platform::ToolBarTableRegistrar g_toolbar(
    IDR_MENU_TOOLBAR, platform::ToolBarTable{16, 16, {ID_MENU_SAVE, ID_MENU_PREVIEW, 0, ID_MENU_BACKUP, ID_MENU_MAIL}});

platform::MenuTemplate BarTemplate()
{
    using Item = platform::MenuTemplateItem;
    // The bar's heads carry id 0 because they only open their lists; the commands sit in the
    // nested entries.
    const Item file{0, 0, u"文件(&F)", {{0, ID_MENU_NEW, u"新建", {}}, {0, ID_MENU_OPEN, u"打开\tCtrl+O", {}}}};
    const Item edit{0, 0, u"编辑(&E)", {{0, ID_MENU_PREVIEW, u"预览", {}}}};
    const Item help{0, 0, u"帮助(&H)", {{0, ID_MENU_ABOUT, u"关于", {}}}};
    return platform::MenuTemplate{{file, edit, help}};
}

const platform::MenuTemplateRegistrar g_bar(IDR_GALLERY_MENU, BarTemplate());

constexpr COLORREF kKey = RGB(255, 0, 255);
// Title styles: down the left side, on a gradient.
constexpr UINT kTitleVertical = 0x02;
constexpr UINT kTitleGradient = 0x04;

} // namespace

// FALSE comes back only when the popup itself cannot be created; the results of the later calls
// are not looked at.
BOOL BuildTestPopup(CSkinMenu& menu, bool verticalTitle)
{
    if (!menu.CreatePopupMenu())
        return FALSE;
    // The pictures are keyed magenta; the check marks are loaded before the
    // sub-menu is made, which shares them.
    menu.SetBitmapBackground(kKey);
    menu.LoadCheckmarkBitmap(IDB_CHECK, IDB_CHECK_SELECTED);
    menu.AppendMenuW(MF_STRING, ID_MENU_NEW, u"新建(&N)");
    menu.AppendMenuW(MF_STRING, ID_MENU_OPEN, u"打开\tCtrl+O");
    menu.AppendMenuW(MF_STRING, ID_MENU_SAVE, u"保存(&S)");
    menu.AppendMenuW(MF_STRING, ID_MENU_PREVIEW, u"预览(&V)");
    menu.AppendMenuW(MF_SEPARATOR);
    menu.AppendMenuW(MF_STRING | MF_CHECKED, ID_MENU_GRID, u"显示网格(&G)");
    menu.AppendMenuW(MF_STRING | MF_CHECKED, ID_MENU_BACKUP, u"自动备份(&B)");
    menu.AppendMenuW(MF_STRING | MF_GRAYED, ID_MENU_MAIL, u"发送邮件(&M)");
    // Without a sub-menu the three export commands are left out and the rest is still built.
    if (CSkinMenu* exports = menu.AppendODPopupMenu(u"导出(&X)")) {
        exports->AppendMenuW(MF_STRING, ID_MENU_SHEET, u"导出表格");
        exports->AppendMenuW(MF_STRING, ID_MENU_TEXT, u"导出文本");
        exports->AppendMenuW(MF_STRING, ID_MENU_PICTURE, u"导出图片");
    }
    menu.AppendMenuW(MF_SEPARATOR);
    menu.AppendMenuW(MF_STRING, ID_MENU_REFRESH, u"刷新(&R)");
    menu.AppendMenuW(MF_STRING, ID_MENU_ABOUT, u"关于(&A)");

    // Pictures: the toolbar strip for its commands, single bitmaps for the rest.
    menu.LoadToolBar(IDR_MENU_TOOLBAR);
    // ID_MENU_SHEET lives in the sub-menu, yet it is addressed through the parent like the others.
    menu.ModifyODMenu(nullptr, ID_MENU_NEW, static_cast<int>(IDB_MENU_NEW));
    menu.ModifyODMenu(nullptr, ID_MENU_OPEN, static_cast<int>(IDB_MENU_OPEN));
    menu.ModifyODMenu(nullptr, ID_MENU_SHEET, static_cast<int>(IDB_MENU_SHEET));
    menu.ModifyODMenu(nullptr, ID_MENU_REFRESH, static_cast<int>(IDB_MENU_REFRESH));
    menu.SetDefaultItem(ID_MENU_SAVE);
    // A vertical title passes 0x02 | 0x04 = 0x06, a horizontal one 0x04.
    menu.SetMenuTitle(u"商品", verticalTitle ? kTitleVertical | kTitleGradient : kTitleGradient);
    return TRUE;
}

BOOL BuildSystemPopup(CSkinMenu& menu)
{
    if (!menu.CreatePopupMenu())
        return FALSE;
    // The ids are the system's own SC_ values, so a chosen one can serve as the command of a
    // WM_SYSCOMMAND.
    menu.AppendMenuW(MF_STRING, SC_RESTORE, u"还原(&R)");
    menu.AppendMenuW(MF_STRING, SC_MINIMIZE, u"最小化(&N)");
    menu.AppendMenuW(MF_SEPARATOR);
    menu.AppendMenuW(MF_STRING, SC_CLOSE, u"关闭(&C)\tAlt+F4");
    menu.SetDefaultItem(SC_CLOSE);
    return TRUE;
}

} // namespace gallery
