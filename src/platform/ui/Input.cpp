// Mouse and keyboard events become messages: hit-testing, WM_SETCURSOR, client
// and non-client mouse messages, key messages with their WM_CHAR, and the road
// every input message takes (hook, dialog keys, window procedure).
#include "Input.h"

#include "HostWidget.h"
#include "KeyState.h"
#include "WindowInternals.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::ui {
namespace {

PreTranslateHook g_hook = nullptr;
HWND g_mouseWindow = nullptr;
QtInput* g_current = nullptr;
QObject* g_forwardTarget = nullptr;

// The key-down being dispatched and the characters TranslateMessage makes of it.
struct KeyTranslation {
    const MSG* keyDown = nullptr;
    std::u16string chars;
    bool translated = false;
};
KeyTranslation* g_translation = nullptr;

struct CurrentInput {
    explicit CurrentInput(QtInput* input) : outer(g_current) { g_current = input; }
    ~CurrentInput() { g_current = outer; }
    QtInput* outer;
};

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// The client message of a mouse event (0 for none), and its non-client twin.
struct MouseMessages {
    UINT client = 0;
    UINT nonClient = 0;
};

MouseMessages MessagesFor(const QMouseEvent* e, bool classDoubleClicks)
{
    const Qt::MouseButton b = e->button();
    const int slot = b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : -1;
    static constexpr UINT down[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT up[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static constexpr UINT dbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    static constexpr UINT ncDown[] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
    static constexpr UINT ncUp[] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
    static constexpr UINT ncDbl[] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK};
    switch (e->type()) {
    case QEvent::MouseMove:
        return {WM_MOUSEMOVE, WM_NCMOUSEMOVE};
    case QEvent::MouseButtonPress:
        return slot < 0 ? MouseMessages{} : MouseMessages{down[slot], ncDown[slot]};
    case QEvent::MouseButtonRelease:
        return slot < 0 ? MouseMessages{} : MouseMessages{up[slot], ncUp[slot]};
    case QEvent::MouseButtonDblClick:
        // Without CS_DBLCLKS the second click is a plain button-down.
        if (slot < 0)
            return {};
        return {classDoubleClicks ? dbl[slot] : down[slot], ncDbl[slot]};
    default:
        return {};
    }
}

bool ClassHasDoubleClicks(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    return r && r->cls && (r->cls->style & CS_DBLCLKS);
}

// A click on a tab stop of a registered class gives it the focus; the
// built-in controls take the focus themselves, as on Windows.
void FocusOnClick(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    if (r && r->IsChild() && (r->style & WS_TABSTOP) && r->cls && !r->cls->builtIn)
        SetFocus(hwnd);
}

std::u16string CharsOf(const QKeyEvent* e, int vk)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (vk == VK_DELETE)
        return {};
    const QString text = e->text();
    if (ctrl && !alt) {
        // Control plus a letter is its control character; other printable keys give none.
        if (vk >= 'A' && vk <= 'Z')
            return std::u16string(1, static_cast<char16_t>(vk - 'A' + 1));
        if (!text.isEmpty() && text.at(0).unicode() < 0x20)
            return text.toStdU16String();
        return {};
    }
    if (!text.isEmpty())
        return text.toStdU16String();
    // Alt + a letter or digit is its character (WM_SYSCHAR, a dialog's mnemonic), text or not.
    if (alt && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        const bool lower = vk >= 'A' && !(mods & Qt::ShiftModifier);
        return std::u16string(1, static_cast<char16_t>(lower ? vk + ('a' - 'A') : vk));
    }
    switch (vk) {
    case VK_BACK:
        return u"\b";
    case VK_TAB:
        return u"\t";
    case VK_RETURN:
        return u"\r";
    case VK_ESCAPE:
        return u"\x1b";
    case VK_SPACE:
        return u" ";
    default:
        return {};
    }
}

// The character a key-down makes without Qt's help (a key-down that was posted).
char16_t CharOfVirtualKey(WPARAM vk)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char16_t>(shift ? vk : vk + ('a' - 'A'));
    if (vk >= '0' && vk <= '9' && !shift)
        return static_cast<char16_t>(vk);
    if (vk >= static_cast<WPARAM>(VK_NUMPAD0) && vk <= static_cast<WPARAM>(VK_NUMPAD9))
        return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_BACK:
        return u'\b';
    case VK_TAB:
        return u'\t';
    case VK_RETURN:
        return u'\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_SPACE:
        return u' ';
    default:
        return 0;
    }
}

// Keys pressed as VK_PACKET, so that their releases are too, text or not. A driver that
// binds a spare key to each character (xdotool) may have unbound it before its release
// arrives, which then names no key: the key's code on the device tells it.
struct PacketKey {
    int key = 0;
    quint32 scanCode = 0;
    bool operator==(const PacketKey& other) const
    {
        return scanCode || other.scanCode ? scanCode == other.scanCode : key == other.key;
    }
};
std::vector<PacketKey> g_packetKeys;

// A character typed without a key of its own (a keymap that lacks it, a driver's
// Unicode key) is VK_PACKET, as Windows makes of such input: the key-down and the
// key-up frame its WM_CHAR, so controls that act on keys see it.
bool IsPacket(const QKeyEvent* e, bool press)
{
    const QString text = e->text();
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
    const PacketKey key{e->key(), e->nativeScanCode()};
    const auto known = std::find(g_packetKeys.begin(), g_packetKeys.end(), key);
    if (press) {
        if (printable && known == g_packetKeys.end())
            g_packetKeys.push_back(key);
        return printable;
    }
    if (known == g_packetKeys.end())
        return printable;
    g_packetKeys.erase(known);
    return true;
}

// The window that takes the rest of a text: the first characters may have opened
// an editor inside the window (a grid's cell), which has the focus now.
HWND TextTarget(HWND hwnd)
{
    HWND focus = GetFocus();
    return focus && focus != hwnd && IsChild(hwnd, focus) ? focus : hwnd;
}

} // namespace

HWND WindowUnderMouse() { return Record(g_mouseWindow) ? g_mouseWindow : nullptr; }

void ForgetMouseWindowInside(HWND hwnd)
{
    if (g_mouseWindow && (g_mouseWindow == hwnd || IsChild(hwnd, g_mouseWindow)))
        g_mouseWindow = nullptr;
}

HWND DialogOf(HWND hwnd)
{
    for (WindowRecord* r = Record(hwnd); r; r = r->IsChild() ? Record(r->parent) : nullptr)
        if (r->cls && SameText(r->cls->name, u"#32770"))
            return r->handle;
    return nullptr;
}

HWND WindowAtPoint(QWidget* topLevel, QPoint screen, LRESULT* hit)
{
    if (!topLevel)
        return nullptr;
    const QPoint local = topLevel->mapFromGlobal(screen);
    QWidget* w = topLevel->childAt(local);
    if (!w && !topLevel->rect().contains(local))
        return nullptr;
    HWND h = WindowOfWidget(w ? w : topLevel);
    while (h) {
        WindowRecord* r = Record(h);
        const bool usable = (r->style & WS_VISIBLE) && !(r->style & WS_DISABLED);
        if (!usable && r->IsChild()) {
            h = r->parent;
            continue;
        }
        if (!hit || !usable)
            break;
        const LRESULT code = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x(), screen.y()));
        r = Record(h);
        if (!r)
            return nullptr;
        if (code == HTTRANSPARENT && r->IsChild()) {
            h = r->parent;
            continue;
        }
        *hit = code;
        break;
    }
    return h;
}

bool PassesMouseThrough(const WindowRecord& r)
{
    constexpr DWORD both = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    return !r.IsChild() && (r.exStyle & both) == both;
}

QWidget* MouseTopLevelAt(QWidget* found, QPoint screen, bool bTopmost)
{
    const WindowRecord* r = found ? Record(WindowOfWidget(found)) : nullptr;
    if (!r || (!bTopmost && !PassesMouseThrough(*r)))
        return found;
    for (HWND hwnd : TopLevelWindows()) {
        const WindowRecord* below = Record(hwnd);
        if (!below || below->destroying || !below->widget || !(below->style & WS_VISIBLE) ||
            PassesMouseThrough(*below))
            continue;
        if (below->widget->isVisible() && below->widget->geometry().contains(screen))
            return below->widget;
    }
    return PassesMouseThrough(*r) ? nullptr : found;
}

void RunInputMessage(MSG& msg)
{
    NoteQueuedMessage(msg);
    if (g_hook && g_hook(&msg))
        return;
    if (!Record(msg.hwnd))
        return;
    if (IsKeyMessage(msg.message))
        if (HWND dialog = DialogOf(msg.hwnd); dialog && IsDialogMessageW(dialog, &msg))
            return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void RouteMouse(QWidget* receiver, QMouseEvent* e, QtInput* original)
{
    if (!receiver || IsForwardedEvent(nullptr))
        return;
    const QPoint screen = e->globalPosition().toPoint();
    NoteMouse(e->buttons(), screen);
    NoteModifiers(e->modifiers());
    // The headless platform hands the cursor's own moves to the first window, in the
    // order they were made, that holds the point, not to the topmost one.
    const bool headlessCursor = e->spontaneous() && QGuiApplication::platformName() == u"offscreen";
    QWidget* top = MouseTopLevelAt(receiver->window(), screen, headlessCursor);
    HWND capture = CaptureWindow();
    LRESULT hit = HTCLIENT;
    HWND target = capture ? capture : WindowAtPoint(top, screen, &hit);
    HWND under = capture ? WindowAtPoint(top, screen, nullptr) : target;
    g_mouseWindow = under;
    MouseNowOver(under, screen);
    if (!target || !AcceptsInput(target))
        return;
    const MouseMessages messages = MessagesFor(e, ClassHasDoubleClicks(target));
    if (!messages.client)
        return;
    const bool client = capture || hit == HTCLIENT;
    if (!capture) {
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(hit, client ? messages.client : messages.nonClient));
        if (!Record(target))
            return;
    }
    MSG msg{target, 0, 0, 0, static_cast<DWORD>(e->timestamp()), screen.x(), screen.y()};
    if (client) {
        const QPoint pt = screen - ScreenOrigin(*Record(target));
        msg.message = messages.client;
        msg.wParam = MouseKeys(e->buttons(), e->modifiers());
        msg.lParam = MAKELPARAM(pt.x(), pt.y());
        if (msg.message == WM_LBUTTONDOWN)
            FocusOnClick(target);
    } else {
        if (hit == HTNOWHERE || hit == HTERROR)
            return;
        msg.message = messages.nonClient;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = MAKELPARAM(screen.x(), screen.y());
    }
    CurrentInput scope(original);
    RunInputMessage(msg);
}

void RouteWheel(QWidget* receiver, QWheelEvent* e, QtInput* original)
{
    HWND target = CaptureWindow() ? CaptureWindow() : WindowOfWidget(receiver);
    if (!target || !AcceptsInput(target) || IsForwardedEvent(nullptr))
        return;
    NoteModifiers(e->modifiers());
    const QPoint screen = e->globalPosition().toPoint();
    const int delta = e->angleDelta().y();
    MSG msg{target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(e->buttons(), e->modifiers()), delta),
            MAKELPARAM(screen.x(), screen.y()), static_cast<DWORD>(e->timestamp()), screen.x(), screen.y()};
    CurrentInput scope(original);
    RunInputMessage(msg);
}

void RouteKey(HWND hwnd, QKeyEvent* e, QtInput* original)
{
    if (!AcceptsInput(hwnd) || IsForwardedEvent(nullptr))
        return;
    NoteModifiers(e->modifiers());
    const bool press = e->type() == QEvent::KeyPress;
    if (!press && e->isAutoRepeat())
        return;  // a held key repeats its key-down only
    int vk = VirtualKeyFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
    if (!vk && IsPacket(e, press))
        vk = VK_PACKET;
    NoteKey(vk, press);
    const bool system = (e->modifiers() & Qt::AltModifier) || vk == VK_MENU || vk == VK_F10;
    LPARAM lParam = 1 | (static_cast<LPARAM>(e->nativeScanCode() & 0xFF) << 16);
    if (e->modifiers() & Qt::AltModifier)
        lParam |= LPARAM(1) << 29;
    if (press && e->isAutoRepeat())
        lParam |= LPARAM(1) << 30;
    if (!press)
        lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    UINT message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    MSG msg{hwnd, message, static_cast<WPARAM>(vk), lParam, static_cast<DWORD>(e->timestamp()), 0, 0};
    KeyTranslation translation{&msg, press ? CharsOf(e, vk) : std::u16string{}, vk == 0};
    CurrentInput scope(original);
    if (vk) {
        KeyTranslation* outer = g_translation;
        g_translation = &translation;
        RunInputMessage(msg);
        g_translation = outer;
    }
    if (!translation.translated)
        return;
    for (char16_t c : translation.chars) {
        if (!Record(hwnd))
            return;
        MSG charMsg{hwnd, system ? WM_SYSCHAR : WM_CHAR, c, lParam & ~(LPARAM(1) << 31), msg.time, 0, 0};
        RunInputMessage(charMsg);
    }
    // A translated F1 asks for help whatever the window did with the key.
    if (message == WM_KEYDOWN && vk == VK_F1 && !(e->modifiers() & Qt::ControlModifier) && Record(hwnd)) {
        MSG help{hwnd, WM_KEYF1, 0, 0, msg.time, 0, 0};
        RunInputMessage(help);
    }
}

void RouteText(HWND hwnd, const QString& text)
{
    if (text.isEmpty() || !AcceptsInput(hwnd))
        return;
    // As the keys that composed it on Windows, the text comes between a key-down and a key-up of
    // VK_PROCESSKEY: a control that acts on its key-up (a grid's search) sees the whole text once.
    MSG down{hwnd, WM_KEYDOWN, VK_PROCESSKEY, 1, 0, 0, 0};
    RunInputMessage(down);
    HWND target = hwnd;
    for (QChar c : text) {
        target = TextTarget(target);
        if (!Record(target) || !AcceptsInput(target))
            return;
        MSG msg{target, WM_CHAR, c.unicode(), 1, 0, 0, 0};
        RunInputMessage(msg);
    }
    target = TextTarget(target);
    if (!Record(target))
        return;
    MSG up{target, WM_KEYUP, VK_PROCESSKEY, 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31), 0, 0, 0};
    RunInputMessage(up);
}

bool ForwardQtInput(HWND hwnd)
{
    QtInput* input = g_current;
    if (!input || input->hwnd != hwnd || input->forwarded || !input->target || !input->event)
        return false;
    input->forwarded = true;
    std::unique_ptr<QEvent> copy(input->event->clone());
    DeliverToWidget(input->target, copy.get());
    return true;
}

const QKeyEvent* CurrentQtKey(HWND hwnd)
{
    const QtInput* input = g_current;
    if (!input || input->hwnd != hwnd || input->forwarded || !input->event)
        return nullptr;
    const QEvent::Type type = input->event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return nullptr;
    return static_cast<const QKeyEvent*>(input->event);
}

bool HasQtInput(HWND hwnd)
{
    const QtInput* input = g_current;
    return input && input->hwnd == hwnd && input->event;
}

bool ConsumeQtInput(HWND hwnd)
{
    QtInput* input = g_current;
    if (!input || input->hwnd != hwnd || input->forwarded)
        return false;
    input->forwarded = true;
    return true;
}

void DeliverToWidget(QObject* target, QEvent* e)
{
    QObject* outer = g_forwardTarget;
    g_forwardTarget = target;
    QCoreApplication::sendEvent(target, e);
    g_forwardTarget = outer;
}

bool IsForwardedEvent(QObject* target)
{
    return g_forwardTarget && (!target || target == g_forwardTarget);
}

void HostMouse(QWidget* receiver, QMouseEvent* e) { RouteMouse(receiver, e, nullptr); }
void HostWheel(QWidget* receiver, QWheelEvent* e) { RouteWheel(receiver, e, nullptr); }

// The window system hands keys to the window it gave the keyboard last, which lags behind
// the program's focus moves: a picker shown activating, with the focus handed back to the
// edit at once, would take the keys typed meanwhile. Windows queues them for the focus.
HWND KeyboardTarget(HWND receiver)
{
    HWND focus = GetFocus();
    if (!focus || focus == receiver || RootOf(focus) == RootOf(receiver))
        return receiver;
    if (!IsWindowVisible(focus) || !AcceptsInput(focus))
        return receiver;
    return focus;
}

bool HostKey(HWND hwnd, QKeyEvent* e)
{
    RouteKey(KeyboardTarget(hwnd), e, nullptr);
    return true;
}

void HostText(HWND hwnd, const QString& text) { RouteText(KeyboardTarget(hwnd), text); }

void SetPreTranslateHook(PreTranslateHook hook) { g_hook = hook; }

} // namespace platform::ui

using namespace platform::ui;

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    KeyTranslation* t = g_translation;
    if (t && t->keyDown && t->keyDown->hwnd == msg->hwnd && t->keyDown->wParam == msg->wParam) {
        t->translated = true;  // the characters follow once the key-down is done
        return t->chars.empty() ? FALSE : TRUE;
    }
    const char16_t c = CharOfVirtualKey(msg->wParam);
    if (!c)
        return FALSE;
    PostMessageW(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, c, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
