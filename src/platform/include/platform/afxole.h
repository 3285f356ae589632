// The OLE classes the code uses: drag and drop within the program.
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/OleDragDrop.h>
