// SetLayeredWindowAttributes: the opacity of a top-level WS_EX_LAYERED window.
// A colour key would need per-pixel input transparency, which is not offered.
#include "GuiCall.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

using namespace platform::ui;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE alpha, DWORD flags)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (r->IsChild() || !(r->exStyle & WS_EX_LAYERED) || !(flags & LWA_ALPHA)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (r->widget)
            r->widget->setWindowOpacity(alpha / 255.0);
        return TRUE;
    });
}
