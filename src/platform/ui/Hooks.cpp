// SetWindowsHookEx for WH_CALLWNDPROC and WH_CALLWNDPROCRET: the chains of hooks
// that run around every message a window procedure gets on the GUI thread.
//
// The chains are copied on write: a message runs over the chain as it stood when
// the message arrived (one shared pointer taken), so a hook may unhook itself or
// another while it runs, and a hook set meanwhile waits for the next message.
// A hook unhooked meanwhile is skipped at once. CallNextHookEx finds its place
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
using ChainPtr = std::shared_ptr<const Chain>;

struct HookTable {
    ChainPtr call = std::make_shared<Chain>();
    ChainPtr callReturn = std::make_shared<Chain>();
    std::uintptr_t next = 0x30010;
};

HookTable& Hooks()
{
    static HookTable* table = new HookTable;
    return *table;
}

ChainPtr* ChainOf(int kind)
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
    const ChainPtr call = Hooks().call;
    const ChainPtr callReturn = Hooks().callReturn;
    if (!call->empty()) {
        CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
        RunFrom(*call, 0, HC_ACTION, TRUE, reinterpret_cast<LPARAM>(&cwp));
    }
    if (keep->destroyed || !keep->proc)
        return 0;
    const LRESULT result = keep->proc(hwnd, msg, wParam, lParam);
    if (!callReturn->empty()) {
        CWPRETSTRUCT ret{result, lParam, wParam, msg, hwnd};
        RunFrom(*callReturn, 0, HC_ACTION, TRUE, reinterpret_cast<LPARAM>(&ret));
    }
    return result;
}

} // namespace platform::ui

using namespace platform::ui;

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    return OnGuiThread([&]() -> HHOOK {
        ChainPtr* chain = ChainOf(kind);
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
        auto changed = std::make_shared<Chain>(**chain);
        changed->insert(changed->begin(), hook);
        *chain = std::move(changed);
        ++g_installedHooks;
        return hook->handle;
    });
}

BOOL UnhookWindowsHookEx(HHOOK handle)
{
    return OnGuiThread([&]() -> BOOL {
        for (ChainPtr* chain : {&Hooks().call, &Hooks().callReturn}) {
            const Chain& now = **chain;
            auto it = std::find_if(now.begin(), now.end(), [&](const HookPtr& h) { return h->handle == handle; });
            if (it == now.end())
                continue;
            (*it)->removed = true; // a message still running over the old chain skips it from now on
            auto changed = std::make_shared<Chain>(now.begin(), it);
            changed->insert(changed->end(), std::next(it), now.end());
            *chain = std::move(changed);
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
