// Which window has which drop target. Internal to the MFC classes.
#pragma once

#include <platform/mfc/OleDragDrop.h>

namespace platform::mfc {

// The registered window at or above hwnd (a child's parents are searched, as a
// drop on a control reaches the window that took drops), null for none.
HWND DropWindowAt(HWND hwnd);
// The target registered for exactly that window, null for none or a window gone.
COleDropTarget* DropTargetOf(HWND hwnd);

} // namespace platform::mfc
