// BeginDeferWindowPos / DeferWindowPos / EndDeferWindowPos: the positions are
// gathered and applied together, WM_WINDOWPOSCHANGING to all first and
// WM_WINDOWPOSCHANGED (with WM_MOVE and WM_SIZE) to all after.
#include "GuiCall.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <algorithm>
#include <memory>
#include <set>

namespace platform::ui {
namespace {

struct DeferList {
    std::vector<WINDOWPOS> positions;
};

std::set<DeferList*>& LiveLists()
{
    static std::set<DeferList*> lists;
    return lists;
}

DeferList* Lookup(HDWP info)
{
    auto* list = static_cast<DeferList*>(info);
    return LiveLists().count(list) ? list : nullptr;
}

void Discard(DeferList* list)
{
    LiveLists().erase(list);
    delete list;
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return OnGuiThread([&]() -> HDWP {
        auto* list = new DeferList;
        list->positions.reserve(static_cast<std::size_t>(count));
        LiveLists().insert(list);
        return list;
    });
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return OnGuiThread([&]() -> HDWP {
        DeferList* list = Lookup(info);
        if (!list)
            return nullptr;
        if (!Record(hwnd)) {
            // As on Windows, a bad window spoils the whole batch.
            Discard(list);
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
        auto same = std::find_if(list->positions.begin(), list->positions.end(),
                                 [&](const WINDOWPOS& p) { return p.hwnd == hwnd; });
        if (same != list->positions.end())
            *same = wp;  // a later position of the same window wins
        else
            list->positions.push_back(wp);
        return info;
    });
}

BOOL EndDeferWindowPos(HDWP info)
{
    return OnGuiThread([&]() -> BOOL {
        DeferList* list = Lookup(info);
        if (!list)
            return FALSE;
        std::unique_ptr<DeferList> owned(list);
        LiveLists().erase(list);
        ApplyPositions(owned->positions);
        return TRUE;
    });
}
