// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/ui/Window.h>

HMENU GetMenu(HWND hWnd);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
