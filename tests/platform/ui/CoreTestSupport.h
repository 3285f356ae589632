// Helpers of the window-core tests: a window class that records its messages,
// event pumping with a guard time, and Qt input sent to a window's widget.
#pragma once

#include "HostAccess.h"

#include <platform/GuiThread.h>
#include <platform/ui/Window.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace coretest {

inline constexpr int kGuardMs = 5000;

// Runs Qt's events until done() holds or the guard time is up; answers done().
inline bool RunUntil(const std::function<bool()>& done, int guardMs = kGuardMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < guardMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

inline void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// One recorded message.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A window's record of its messages and its way of answering some of them.
struct Probe {
    std::vector<Seen> seen;
    // Answers a message itself when it returns true (the answer in *result).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handle;

    int Count(UINT msg) const
    {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.msg == msg; }));
    }
    // The messages among wanted, in the order they came.
    std::vector<UINT> Order(std::initializer_list<UINT> wanted) const
    {
        std::vector<UINT> out;
        for (const Seen& s : seen)
            if (std::find(wanted.begin(), wanted.end(), s.msg) != wanted.end())
                out.push_back(s.msg);
        return out;
    }
    const Seen* Last(UINT msg) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->msg == msg)
                return &*it;
        return nullptr;
    }
    void Clear() { seen.clear(); }
};

inline LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* probe = reinterpret_cast<Probe*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (probe) {
        probe->seen.push_back({hwnd, msg, wParam, lParam});
        LRESULT result = 0;
        if (probe->handle && probe->handle(hwnd, msg, wParam, lParam, &result))
            return result;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The probe class; the second one has no CS_DBLCLKS.
inline const char16_t* ProbeClass(bool doubleClicks = true)
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ProbeProc;
        wc.lpszClassName = u"CoreTestProbe";
        RegisterClassW(&wc);
        wc.style = 0;
        wc.lpszClassName = u"CoreTestProbeSingle";
        RegisterClassW(&wc);
        return true;
    }();
    (void)registered;
    return doubleClicks ? u"CoreTestProbe" : u"CoreTestProbeSingle";
}

// A class of DefWindowProc only, for windows whose user data a test uses.
inline const char16_t* PlainClass()
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"CoreTestPlain";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return u"CoreTestPlain";
}

// Windows made by a test go when it ends; probes outlive them.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            if (IsWindow(*it))
                DestroyWindow(*it);
        Pump();
    }

    Probe& NewProbe() { return m_probes.emplace_back(); }

    HWND Make(Probe* probe, DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0,
              const char16_t* cls = nullptr, const char16_t* text = u"")
    {
        HWND hwnd = CreateWindowExW(0, cls ? cls : ProbeClass(), text, style, x, y, w, h, parent,
                                    reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, probe);
        if (hwnd)
            m_made.push_back(hwnd);
        return hwnd;
    }
    HWND MakeControl(const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h, HWND parent,
                     int id)
    {
        HWND hwnd = CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                                    reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
        if (hwnd)
            m_made.push_back(hwnd);
        return hwnd;
    }
    // A shown top-level window to put children in.
    HWND MakeTop(Probe* probe, int w = 300, int h = 200, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        HWND top = Make(probe, style, 40, 40, w, h);
        Pump();
        return top;
    }

private:
    std::deque<Probe> m_probes;
    std::vector<HWND> m_made;
};

// The Qt widget that takes mouse input at a client point of a window.
inline QWidget* ReceiverAt(HWND hwnd, QPoint client, QPoint* local)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    if (!host)
        return nullptr;
    QWidget* child = host->childAt(client);
    QWidget* receiver = child ? child : host;
    *local = receiver->mapFrom(host, client);
    return receiver;
}

inline void SendMouse(HWND hwnd, QEvent::Type type, QPoint client, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QPoint local;
    QWidget* receiver = ReceiverAt(hwnd, client, &local);
    ASSERT_NE(receiver, nullptr);
    QMouseEvent e(type, local, receiver->mapToGlobal(local), button, held, mods);
    QCoreApplication::sendEvent(receiver, &e);
}

inline void Press(HWND hwnd, QPoint at) { SendMouse(hwnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
inline void Release(HWND hwnd, QPoint at) { SendMouse(hwnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
inline void MoveTo(HWND hwnd, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    SendMouse(hwnd, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void Click(HWND hwnd, QPoint at)
{
    Press(hwnd, at);
    Release(hwnd, at);
}

// A key as Qt delivers it to the window's focus widget.
inline void SendKey(HWND hwnd, QEvent::Type type, int key, const QString& text = {},
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(host, nullptr);
    QWidget* target = host->focusProxy() ? host->focusProxy() : host;
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(target, &e);
}

// Press and release; the release comes with the modifiers let go, so that no
// modifier stays noted as held after the call.
inline void Type(HWND hwnd, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    SendKey(hwnd, QEvent::KeyPress, key, text, mods);
    SendKey(hwnd, QEvent::KeyRelease, key, text, Qt::NoModifier);
}

inline void TypeText(HWND hwnd, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        const int key = u < 0x80 ? static_cast<int>(u) : static_cast<int>(Qt::Key_unknown);
        Type(hwnd, key, QString(c));
    }
}

inline std::u16string TextOf(HWND hwnd)
{
    char16_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

} // namespace coretest
