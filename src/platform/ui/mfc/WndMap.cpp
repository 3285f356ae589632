// The handle map: permanent objects live in the window record (SetWindowObject),
// temporary wrappers for windows without one in a map of their own.
#include "MfcState.h"

#include <platform/mfc/Wnd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::mfc {

ThreadState& State()
{
    thread_local ThreadState state;
    return state;
}

namespace {

bool PreTranslateWalk(MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr)
        return false;
    return CWnd::WalkPreTranslateTree(::GetAncestor(msg->hwnd, GA_ROOT), msg) != FALSE;
}

// Temporary wrappers stay while their window lives. When the map has grown
// to twice its size after the last sweep, wrappers of windows that are gone
// are dropped, so it never grows without bound.
struct TemporaryMap {
    std::mutex lock;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> wrappers;
    std::size_t sweepAt = 64;
};

TemporaryMap& Temporaries()
{
    static TemporaryMap* map = new TemporaryMap;  // outlives every static object that may look windows up
    return *map;
}

void DropWrappers(std::vector<std::unique_ptr<CWnd>>& dropped)
{
    for (auto& wrapper : dropped)
        wrapper->m_hWnd = nullptr;  // a wrapper never destroys its window
    dropped.clear();
}

void SweepTemporaries(std::vector<HWND> handles)
{
    std::vector<HWND> dead;
    for (HWND handle : handles) {
        if (!::IsWindow(handle))
            dead.push_back(handle);
    }
    std::vector<std::unique_ptr<CWnd>> dropped;
    TemporaryMap& map = Temporaries();
    {
        std::lock_guard guard(map.lock);
        for (HWND handle : dead) {
            auto it = map.wrappers.find(handle);
            if (it != map.wrappers.end()) {
                dropped.push_back(std::move(it->second));
                map.wrappers.erase(it);
            }
        }
        map.sweepAt = std::max<std::size_t>(64, map.wrappers.size() * 2);
    }
    DropWrappers(dropped);
}

} // namespace

void EnsureHooks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ui::SetPreTranslateHook(&PreTranslateWalk);
        platform::ui::SetCreateWindowHook(&AfxHookCreatedWindow);
    });
}

} // namespace platform::mfc

using platform::mfc::Temporaries;

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    return static_cast<CWnd*>(platform::ui::GetWindowObject(hWnd));
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    auto& map = Temporaries();
    CWnd* wrapper = nullptr;
    std::vector<HWND> toCheck;
    {
        std::lock_guard guard(map.lock);
        auto it = map.wrappers.find(hWnd);
        if (it != map.wrappers.end()) {
            it->second->m_hWnd = hWnd;  // DestroyWindow through the wrapper detached it
            return it->second.get();
        }
        auto created = std::make_unique<CWnd>();
        created->m_hWnd = hWnd;
        wrapper = created.get();
        map.wrappers.emplace(hWnd, std::move(created));
        if (map.wrappers.size() >= map.sweepAt) {
            for (const auto& entry : map.wrappers) {
                if (entry.first != hWnd)
                    toCheck.push_back(entry.first);
            }
            map.sweepAt = map.wrappers.size() * 2;
        }
    }
    // Window calls may be carried to the GUI thread: never under the lock.
    if (!toCheck.empty())
        platform::mfc::SweepTemporaries(std::move(toCheck));
    return wrapper;
}

void CWnd::DeleteTempMap()
{
    std::vector<std::unique_ptr<CWnd>> dropped;
    auto& map = Temporaries();
    {
        std::lock_guard guard(map.lock);
        for (auto& entry : map.wrappers)
            dropped.push_back(std::move(entry.second));
        map.wrappers.clear();
        map.sweepAt = 64;
    }
    platform::mfc::DropWrappers(dropped);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || !::IsWindow(hWndNew))
        return FALSE;
    if (platform::ui::GetWindowObject(hWndNew) != nullptr)
        return FALSE;  // another object is attached already
    platform::mfc::EnsureHooks();
    platform::ui::SetWindowObject(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr && platform::ui::GetWindowObject(hWnd) == this)
        platform::ui::SetWindowObject(hWnd, nullptr);
    m_hWnd = nullptr;
    return hWnd;
}
