// Stand-ins until the layer has these; removed on merge.
#include <platform/LastError.h>
#include <platform/mfc/MenuStandIns.h>

__attribute__((weak)) HMENU GetMenu(HWND)
{
    return nullptr;
}

__attribute__((weak)) BOOL SetMenuDefaultItem(HMENU, UINT, UINT)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

__attribute__((weak)) UINT GetMenuDefaultItem(HMENU, UINT, UINT)
{
    return static_cast<UINT>(-1);
}
