// Hot keys over the program's own key input: an application event filter sees
// every key press before the window it goes to, and a registered key with
// exactly its modifiers is taken from the input and posted as WM_HOTKEY. Qt
// offers no system-wide key grab, so the keys act while the program has the
// focus (any of its windows, modal boxes included).
#include "GuiCall.h"
#include "WindowRecord.h"

#include <platform/LastError.h>
#include <platform/ui/HotKeys.h>
#include <platform/ui/VirtualKeys.h>
#include <platform/ui/Window.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace platform::ui {
namespace {

// Registering and unregistering run on the GUI thread and edit one shared list, so it needs no
// lock. The first registration that succeeds also installs the event filter, which compares key
// presses with the list and posts to the window that owns the match. An entry is known by its
// window and id, and no two entries hold the same key with the same modifiers, so the first match
// is the only one. Entries of windows that are gone are swept out before the list is searched for
// a key or a conflict.
constexpr UINT kKnownModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN | MOD_NOREPEAT;
// MOD_NOREPEAT is an option, not a key held down, so it takes no part in comparisons: two
// registrations that differ only in it collide.
constexpr UINT kKeyModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

struct HotKey {
    HWND hwnd = nullptr;
    int id = 0;
    // Kept as passed in, so mask it with kKeyModifiers before comparing.
    UINT modifiers = 0; // with MOD_NOREPEAT
    UINT vk = 0;
};

// GUI thread only.
std::vector<HotKey>& Keys()
{
    static std::vector<HotKey> keys;
    return keys;
}

// Only these four modifiers count, so Qt's keypad flag does not spoil a match. Ctrl+Shift gives 2
// | 4 = 6.
UINT ModifiersOf(Qt::KeyboardModifiers qt)
{
    UINT mods = 0;
    if (qt & Qt::AltModifier)
        mods |= MOD_ALT;
    if (qt & Qt::ControlModifier)
        mods |= MOD_CONTROL;
    if (qt & Qt::ShiftModifier)
        mods |= MOD_SHIFT;
    if (qt & Qt::MetaModifier)
        mods |= MOD_WIN;
    return mods;
}

// Drops the keys of windows that are gone.
void Sweep()
{
    auto& keys = Keys();
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const HotKey& k) { return FindRecord(k.hwnd) == nullptr; }),
               keys.end());
}

class HotKeyFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || Keys().empty())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = static_cast<UINT>(VirtualKeyFromQtKey(key->key(), key->modifiers() & Qt::KeypadModifier));
        const UINT mods = ModifiersOf(key->modifiers());
        // Registration refuses key 0, so an unmapped key can match nothing and goes on to its
        // window.
        if (vk == 0)
            return false;
        Sweep();
        for (const HotKey& k : Keys()) {
            if (k.vk != vk || (k.modifiers & kKeyModifiers) != mods)
                continue;
            // A held key with MOD_NOREPEAT posts nothing for its repeats. For Ctrl+Shift+F5 the
            // lParam is 0x00740006: modifiers in the low word, key in the high word.
            if (!key->isAutoRepeat() || (k.modifiers & MOD_NOREPEAT) == 0)
                PostMessageW(k.hwnd, WM_HOTKEY, static_cast<WPARAM>(k.id), MAKELPARAM(mods, vk));
            // Repeats that were not posted are swallowed too, or the window would see them as
            // ordinary input.
            return true;
        }
        return false;
    }
};

void EnsureFilter()
{
    static HotKeyFilter* filter = nullptr;
    // Without an application object the pointer stays null, so a later registration tries again.
    if (filter != nullptr || QCoreApplication::instance() == nullptr)
        return;
    filter = new HotKeyFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

bool HotKeysSystemWide()
{
    return false;
}

} // namespace platform::ui

using platform::ui::HotKey;
using platform::ui::Keys;

BOOL RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk)
{
    return platform::ui::OnGuiThread([&]() -> BOOL {
        if (platform::ui::FindRecord(hWnd) == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (vk == 0 || vk > 0xFF || (fsModifiers & ~platform::ui::kKnownModifiers) != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Done before the conflict check, so that a key of a destroyed window does not block a new
        // owner.
        platform::ui::Sweep();
        auto& keys = Keys();
        const UINT mods = fsModifiers & platform::ui::kKeyModifiers;
        for (const HotKey& k : keys) {
            const bool same = k.hwnd == hWnd && k.id == id;
            // The entry's own window and id are exempt, so registering the same keys again works,
            // for instance to change only MOD_NOREPEAT.
            if (!same && k.vk == vk && (k.modifiers & platform::ui::kKeyModifiers) == mods) {
                SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
                return FALSE;
            }
        }
        auto it = std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) { return k.hwnd == hWnd && k.id == id; });
        // A known window and id gets its keys replaced, not a second entry. Inserting may move the
        // list, hence the fresh iterator.
        if (it == keys.end())
            it = keys.insert(keys.end(), HotKey{hWnd, id, 0, 0});
        it->modifiers = fsModifiers;
        it->vk = vk;
        platform::ui::EnsureFilter();
        return TRUE;
    });
}

BOOL UnregisterHotKey(HWND hWnd, int id)
{
    return platform::ui::OnGuiThread([&]() -> BOOL {
        auto& keys = Keys();
        auto it = std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) { return k.hwnd == hWnd && k.id == id; });
        if (it == keys.end()) {
            SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
            return FALSE;
        }
        // The filter stays installed; with an empty list it passes each event on after its first
        // test.
        keys.erase(it);
        return TRUE;
    });
}
