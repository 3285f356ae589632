// LockWindowUpdate: one window at a time (with everything inside it) stops
// painting; what was invalidated meanwhile is painted once it is unlocked.
#include "GuiCall.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/ui/Desktop.h>

namespace platform::ui {
namespace {

HWND g_locked = nullptr;

// The paints held back: each window of the tree asks Qt again for its invalid part.
void CatchUp(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    if (!r->invalid.isEmpty() && r->widget)
        r->widget->update(r->invalid);
    for (HWND child : std::vector<HWND>(r->children))
        CatchUp(child);
}

} // namespace

bool UpdatesLocked(const WindowRecord& r)
{
    if (!g_locked)
        return false;
    for (const WindowRecord* w = &r; w; w = w->IsChild() ? Record(w->parent) : nullptr)
        if (w->handle == g_locked)
            return true;
    return false;
}

} // namespace platform::ui

using namespace platform::ui;

BOOL LockWindowUpdate(HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        if (!hwnd) {
            HWND was = g_locked;
            g_locked = nullptr;
            CatchUp(was);
            return TRUE;
        }
        if (!Record(hwnd))
            return FALSE;
        if (g_locked && g_locked != hwnd && Record(g_locked))
            return FALSE;
        g_locked = hwnd;
        return TRUE;
    });
}
