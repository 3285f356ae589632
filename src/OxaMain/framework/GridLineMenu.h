// The right-click menu of an entry grid's line, shared by the screens that edit lines.
#pragma once

#include <platform/afxwin.h>

// The four line commands, the ids the owner's command map takes.
struct GridLineCommands {
    UINT nInsert = 0;
    UINT nCopy = 0;
    UINT nDelete = 0;
    UINT nClear = 0;
};

// Skinned, at the cursor; the chosen command goes to hOwner as WM_COMMAND.
void ShowGridLineMenu(HWND hOwner, const GridLineCommands& commands);
