// A window's default handling of its menus' owner-drawn items: the menu objects
// measure and draw them.
#include "MfcState.h"

#include <platform/mfc/Menu.h>

namespace platform::mfc {

bool MeasureMenuItem(HWND owner, MEASUREITEMSTRUCT* measure)
{
    if (!measure || measure->CtlType != ODT_MENU)
        return false;
    CMenu* menu = nullptr;
    if (HMENU tracked = AfxGetTrackingMenu(); tracked && AfxGetTrackingWindow() == owner)
        menu = AfxFindPopupMenuFromID(tracked, measure->itemID);
    if (!menu)
        if (HMENU own = ::GetMenu(owner))
            menu = AfxFindPopupMenuFromID(own, measure->itemID);
    if (!menu)
        return false;
    menu->MeasureItem(measure);
    return true;
}

bool DrawMenuItem(DRAWITEMSTRUCT* draw)
{
    if (!draw || draw->CtlType != ODT_MENU)
        return false;
    CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem));
    if (!menu)
        return false;
    menu->DrawItem(draw);
    return true;
}

} // namespace platform::mfc
