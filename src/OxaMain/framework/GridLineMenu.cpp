/*
 * Builds the menu, tracks it at the cursor and destroys it again within one call, so nothing is
 * left for the owner to free.
 */
#include "framework/GridLineMenu.h"

#include "framework/PopupMenuSkinner.h"

void ShowGridLineMenu(HWND hOwner, const GridLineCommands& commands)
{
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    ::AppendMenuW(menu, MF_STRING, commands.nInsert, u" 插入空白行   ");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, commands.nCopy, u" 复制当前行   ");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, commands.nDelete, u" 删除当前行   ");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, commands.nClear, u" 清空当前行   ");
    // The cursor position is in screen coordinates, which is what TrackPopupMenu expects, so no
    // conversion is needed.
    POINT pt{};
    ::GetCursorPos(&pt);
    // Skinning is switched on before the menu is tracked and off again at the end.
    CPopupMenuSkinner::Instance()->Enable(TRUE, menu, hOwner);
    ::TrackPopupMenu(menu, TPM_LEFTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
    ::DestroyMenu(menu);
    CPopupMenuSkinner::Instance()->Enable(FALSE, menu, hOwner);
}
