// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/afxwin.h>

// The first item with the default state, by command; -1 when there is none.
inline UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT)
{
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info;
        info.fMask = MIIM_STATE | MIIM_ID;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) && (info.fState & MFS_DEFAULT) != 0)
            return byPosition ? static_cast<UINT>(position) : info.wID;
    }
    return static_cast<UINT>(-1);
}

// The cursor now, packed as the message position is.
inline DWORD GetMessagePos()
{
    POINT point{};
    GetCursorPos(&point);
    return static_cast<DWORD>(MAKELONG(point.x, point.y));
}
