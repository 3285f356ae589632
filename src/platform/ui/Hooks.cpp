// SetWindowsHookEx for WH_CALLWNDPROC and WH_CALLWNDPROCRET: the chains of hooks
// that run around every message a window procedure gets on the GUI thread.
//
// A message runs over a snapshot of the chain taken when it arrives, so a hook
// may unhook itself (or another) while it runs; CallNextHookEx finds its place
// from the hook being run on this thread, as Windows ignores its handle.
#include "HookChain.h"

#include "GuiCall.h"
#include "WindowRecord.h"

#include <platform/LastError.h>
#include <platform/Sync.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::ui {

std::atomic<int> g_installedHooks{0};

namespace {

struct Hook {
    HHOOK handle = nullptr;
    int kind = 0;
    HOOKPROC proc = nullptr;
    DWORD thread = 0; // 0: every thread
    bool removed = false;
};
using HookPtr = std::shared_ptr<Hook>;
using Chain = std::vector<HookPtr>; // newest first

struct HookTable {
    Chain call;
    Chain callReturn;
    std::uintptr_t next = 0x30010;
};

HookTable& Hooks()
{
    static HookTable* table = new HookTable;
    return *table;
}

Chain* ChainOf(int kind)
{
    if (kind == WH_CALLWNDPROC)
        return &Hooks().call;
    if (kind == WH_CALLWNDPROCRET)
        return &Hooks().callReturn;
    return nullptr;
}

// The hook running on this thread: its chain snapshot and place in it.
struct Running {
    const Chain* chain;
    std::size_t index;
    Running* outer;
};
thread_local Running* t_running = nullptr;

bool Applies(const Hook& hook, DWORD thread)
{
    return !hook.removed && (hook.thread == 0 || hook.thread == thread);
}

// Runs the first live hook of the chain at or after from; 0 when none is left.
LRESULT RunFrom(const Chain& chain, std::size_t from, int code, WPARAM wParam, LPARAM lParam)
{
    const DWORD thread = GetCurrentThreadId();
    for (std::size_t i = from; i < chain.size(); ++i) {
        if (!Applies(*chain[i], thread))
            continue;
        Running frame{&chain, i, t_running};
        t_running = &frame;
        const LRESULT result = chain[i]->proc(code, wParam, lParam);
        t_running = frame.outer;
        return result;
    }
    return 0;
}

} // namespace

LRESULT CallProcWithHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    RecordPtr keep = FindRecord(hwnd);
    if (!keep)
        return 0;
    const Chain call = Hooks().call;
    const Chain callReturn = Hooks().callReturn;
    if (!call.empty()) {
        CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
        RunFrom(call, 0, HC_ACTION, TRUE, reinterpret_cast<LPARAM>(&cwp));
    }
    if (keep->destroyed || !keep->proc)
        return 0;
    const LRESULT result = keep->proc(hwnd, msg, wParam, lParam);
    if (!callReturn.empty()) {
        CWPRETSTRUCT ret{result, lParam, wParam, msg, hwnd};
        RunFrom(callReturn, 0, HC_ACTION, TRUE, reinterpret_cast<LPARAM>(&ret));
    }
    return result;
}

} // namespace platform::ui

using namespace platform::ui;

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    return OnGuiThread([&]() -> HHOOK {
        Chain* chain = ChainOf(kind);
        if (!chain) {
            SetLastError(ERROR_INVALID_HOOK_FILTER);
            return nullptr;
        }
        if (!proc) {
            SetLastError(ERROR_INVALID_FILTER_PROC);
            return nullptr;
        }
        auto hook = std::make_shared<Hook>();
        hook->handle = reinterpret_cast<HHOOK>(Hooks().next);
        Hooks().next += 4;
        hook->kind = kind;
        hook->proc = proc;
        hook->thread = threadId;
        chain->insert(chain->begin(), hook);
        ++g_installedHooks;
        return hook->handle;
    });
}

BOOL UnhookWindowsHookEx(HHOOK handle)
{
    return OnGuiThread([&]() -> BOOL {
        for (Chain* chain : {&Hooks().call, &Hooks().callReturn}) {
            auto it = std::find_if(chain->begin(), chain->end(), [&](const HookPtr& h) { return h->handle == handle; });
            if (it == chain->end())
                continue;
            (*it)->removed = true; // a snapshot still running skips it from now on
            chain->erase(it);
            --g_installedHooks;
            return TRUE;
        }
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    });
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam)
{
    Running* running = t_running;
    if (!running)
        return 0;
    return RunFrom(*running->chain, running->index + 1, code, wParam, lParam);
}
