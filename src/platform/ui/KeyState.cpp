// GetKeyState and GetAsyncKeyState: the modifiers and mouse buttons come from
// Qt; other keys from the key messages made so far.
#include "KeyState.h"

#include <platform/ui/Window.h>

#include <platform/Time.h>

#include <QCursor>
#include <QGuiApplication>

#include <array>
#include <atomic>

namespace platform::ui {
namespace {

struct State {
    std::array<bool, 256> down{};
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPoint mouse;
};

// Built on first use, so the state is ready whenever the first caller arrives, whatever the order
// of static initialisation.
State& Keys()
{
    static State state;
    return state;
}

// The top bit makes the SHORT negative, so a caller may test either the sign or the 0x8000 bit.
constexpr SHORT kDown = static_cast<SHORT>(0x8000);

// Packed as GetMessagePos answers it: x in the low word, y in the high one.
std::atomic<DWORD> g_messagePos{0};
std::atomic<DWORD> g_messageTime{0};

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// A modifier or button counts as down when either the noted input or Qt says so. The left and
// right variants of a modifier answer alike, because Qt's flags don't tell the sides apart.
bool IsDown(int vk, Qt::KeyboardModifiers qtMods)
{
    const Qt::KeyboardModifiers mods = qtMods | Keys().modifiers;
    const Qt::MouseButtons buttons = Keys().buttons | QGuiApplication::mouseButtons();
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return mods & Qt::ShiftModifier;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return mods & Qt::ControlModifier;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return mods & Qt::AltModifier;
    case VK_LBUTTON:
        return buttons & Qt::LeftButton;
    case VK_RBUTTON:
        return buttons & Qt::RightButton;
    case VK_MBUTTON:
        return buttons & Qt::MiddleButton;
    default:
        return vk >= 0 && vk < 256 && Keys().down[static_cast<std::size_t>(vk)];
    }
}

} // namespace

void NoteKey(int virtualKey, bool down)
{
    // 0 is what VirtualKeyFromQtKey answers for an unknown key, so it is dropped here along with
    // codes past the table.
    if (virtualKey > 0 && virtualKey < 256)
        Keys().down[static_cast<std::size_t>(virtualKey)] = down;
}

void NoteModifiers(Qt::KeyboardModifiers modifiers) { Keys().modifiers = modifiers; }

void NoteMouse(Qt::MouseButtons buttons, QPoint screen)
{
    Keys().buttons = buttons;
    Keys().mouse = screen;
}

bool LeftButtonDown() { return (Keys().buttons | QGuiApplication::mouseButtons()) & Qt::LeftButton; }

QPoint LastMousePosition() { return Keys().mouse; }

void NoteQueuedMessage(const MSG& msg)
{
    QPoint at(msg.ptX, msg.ptY);
    // For a mouse message (0, 0) is a real place on the screen and stays; for other messages it is
    // taken to mean that no point was given.
    if (at.isNull() && !IsMouseMessage(msg.message))
        at = QCursor::pos();
    // The casts to WORD keep negative coordinates, found on a screen left of or above the main
    // one: -5 is stored as 0xFFFB and reads as -5 again as a signed 16-bit value.
    g_messagePos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
    g_messageTime = msg.time != 0 ? msg.time : GetTickCount();
}

} // namespace platform::ui

SHORT GetKeyState(int virtualKey)
{
    // Uses the modifiers as of the events Qt has processed, while GetAsyncKeyState below queries
    // the keyboard's present state.
    return platform::ui::IsDown(virtualKey, QGuiApplication::keyboardModifiers()) ? platform::ui::kDown : 0;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return platform::ui::IsDown(virtualKey, QGuiApplication::queryKeyboardModifiers()) ? platform::ui::kDown : 0;
}

DWORD GetMessagePos()
{
    return platform::ui::g_messagePos.load();
}

LONG GetMessageTime()
{
    return static_cast<LONG>(platform::ui::g_messageTime.load());
}
