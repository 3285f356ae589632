/*
 * Works the program's windows from a test's thread as a person would: finds them, gives them mouse
 * and key events, waits for the effect and saves pictures. Reads go through OnGui, which returns
 * when the GUI thread has run the call, so results can be kept in captured locals. Input is posted
 * instead, because a press may open a modal box and would then hold up a caller that waited for
 * it. A caller therefore follows input with WaitFor or one of the waits built on it, and relies on
 * posted steps running in the order they were given.
 */
#include "ScenarioDriver.h"

#include "HostAccess.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/afxwin.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace oxa::scenario {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

// Writes picture to build/shots/<name>.png; its size.
QSize SaveShot(const QPixmap& picture, const QString& name)
{
    // The name may contain folders, so the path is taken from the full file name and created
    // before the picture is saved.
    QDir().mkpath(QFileInfo(QStringLiteral(SHOTS_DIR "/") + name).path());
    picture.save(QStringLiteral(SHOTS_DIR "/") + name + QStringLiteral(".png"), "PNG");
    return picture.size();
}

void Sleep10() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// Gives the first match in Qt's list of top-level widgets, or null. It touches widgets and must
// run on the GUI thread. A match that returns false makes it visit every visible window, which
// DescribeWindows uses.
HWND VisibleTopLevel(const std::function<bool(HWND)>& match)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND hwnd = platform::ui::WindowOfQtWidget(widget);
        if (hwnd != nullptr && ::IsWindow(hwnd) && ::IsWindowVisible(hwnd) && match(hwnd))
            return hwnd;
    }
    return nullptr;
}

CString ClassOf(HWND hwnd)
{
    char16_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

CString TextOf(HWND hwnd)
{
    const int length = ::GetWindowTextLengthW(hwnd);
    // One more character than the length makes room for the terminating null. The CString is then
    // built from the null-terminated text, so the spare character does not become part of it.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ::GetWindowTextW(hwnd, text.data(), length + 1);
    return CString(text.c_str());
}

// The widget of the window that a pointer at client would hit, and the point in its coordinates.
QWidget* ReceiverAt(HWND hwnd, QPoint client, QPoint* local)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    if (host == nullptr)
        return nullptr;
    // childAt looks through nested children and gives null over the window's bare area, in which
    // case the window itself receives the event.
    QWidget* child = host->childAt(client);
    QWidget* receiver = child ? child : host;
    *local = receiver->mapFrom(host, client);
    return receiver;
}

// sendEvent delivers before it returns, so the event can live on the stack. In Qt, held means the
// buttons down after the event: a press includes its own button and a release no longer does.
void SendMouse(QWidget* receiver, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, local, receiver->mapToGlobal(local), button, held, mods);
    QCoreApplication::sendEvent(receiver, &event);
}

// The receiver and the default point, the centre of the window, are worked out when the task runs,
// so they fit the window's size at that moment. A window that is gone by then is skipped.
void PostMouse(HWND hwnd, std::optional<QPoint> client, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier, bool moveFirst = true)
{
    platform::PostToGuiThread([hwnd, client, button, mods, moveFirst] {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (host == nullptr)
            return;
        QPoint local;
        QWidget* receiver = ReceiverAt(hwnd, client ? *client : host->rect().center(), &local);
        if (moveFirst)
            SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton, mods);
        SendMouse(receiver, QEvent::MouseButtonPress, local, button, button, mods);
        // The press may have closed the window, and its receiver with it, so the release is sent
        // only while the window still exists.
        if (!::IsWindow(hwnd))
            return;
        SendMouse(receiver, QEvent::MouseButtonRelease, local, button, Qt::NoButton, mods);
    });
}

} // namespace

void Driver::OnGui(const std::function<void()>& call) { platform::SendToGuiThread(call); }

// The condition runs on the GUI thread and is tried at least once, even with a time of 0. The
// clock is read only after a failed try. The pause of 10 ms is spent on the caller's thread, which
// leaves the GUI thread free to work between tries. With a condition that is simply true, the call
// serves as one turn through the GUI thread.
bool Driver::WaitFor(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool done = false;
        OnGui([&] { done = cond(); });
        if (done)
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        Sleep10();
    }
}

// The title may be just a part of the window's text, but the class must match in full; a null
// class accepts every window. Returns null when the time runs out.
HWND Driver::WaitWindow(const CString& title, const char16_t* cls, int timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = VisibleTopLevel([&](HWND hwnd) {
                return TextOf(hwnd).Find(title) >= 0 && (cls == nullptr || ClassOf(hwnd) == cls);
            });
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool Driver::WaitGone(HWND hwnd, int timeoutMs)
{
    // A hidden window counts as gone, not only a destroyed one. IsWindow is asked first, as the
    // handle may no longer be valid.
    return WaitFor([&] { return !::IsWindow(hwnd) || !::IsWindowVisible(hwnd); }, timeoutMs);
}

HWND Driver::Item(HWND dlg, int id)
{
    HWND item = nullptr;
    OnGui([&] { item = ::GetDlgItem(dlg, id); });
    return item;
}

bool Driver::IsVisible(HWND hwnd)
{
    bool visible = false;
    OnGui([&] { visible = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd); });
    return visible;
}

CString Driver::Text(HWND hwnd)
{
    CString text;
    OnGui([&] { text = TextOf(hwnd); });
    return text;
}

RECT Driver::Rect(HWND hwnd)
{
    RECT rect{};
    OnGui([&] {
        ::GetWindowRect(hwnd, &rect);
        // A child's rectangle is turned into its parent's client coordinates, while other windows
        // keep screen coordinates. The style is tested too, because GetParent also returns the
        // owner of a popup. RECT is laid out as two points, hence the count of 2. A child at
        // screen (110, 220) in a parent whose client area starts at (100, 200) gives (10, 20).
        if (HWND parent = ::GetParent(hwnd); parent != nullptr && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    });
    return rect;
}

void Driver::Click(HWND hwnd, std::optional<QPoint> client, Qt::KeyboardModifiers mods)
{
    PostMouse(hwnd, client, Qt::LeftButton, mods);
}

void Driver::ClickAtRest(HWND hwnd, QPoint client)
{
    // Leaves out the move before the press, for a pointer that already rests there: the program
    // sees no mouse move from this click.
    PostMouse(hwnd, client, Qt::LeftButton, Qt::NoModifier, false);
}

void Driver::RightClick(HWND hwnd, std::optional<QPoint> client) { PostMouse(hwnd, client, Qt::RightButton); }

void Driver::DoubleClick(HWND hwnd, std::optional<QPoint> client)
{
    // Qt reports a double click as press, release, double click, release. The first pair is an
    // ordinary click, and the second follows as a separate task that looks the window up again,
    // since the first click may have closed it.
    PostMouse(hwnd, client, Qt::LeftButton);
    platform::PostToGuiThread([hwnd, client] {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (host == nullptr)
            return;
        QPoint local;
        QWidget* receiver = ReceiverAt(hwnd, client ? *client : host->rect().center(), &local);
        if (receiver == nullptr)
            return;
        SendMouse(receiver, QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton);
        if (::IsWindow(hwnd))
            SendMouse(receiver, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    });
}

void Driver::PointAt(HWND hwnd, QPoint client)
{
    OnGui([&] {
        POINT at{client.x(), client.y()};
        ::ClientToScreen(hwnd, &at);
        // The real cursor takes screen coordinates, so the point is converted first. Code that
        // asks for the cursor's position then sees the same place as the move event sent at the
        // end.
        QCursor::setPos(at.x, at.y);
    });
    // Enter and leave from the cursor's move come through the event loop: two turns of it.
    WaitFor([] { return true; });
    WaitFor([] { return true; });
    MoveMouse(hwnd, client);
}

void Driver::MoveMouse(HWND hwnd, QPoint client)
{
    platform::PostToGuiThread([hwnd, client] {
        QPoint local;
        if (QWidget* receiver = ReceiverAt(hwnd, client, &local))
            SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
    });
}

// The sign of notches gives the direction. In Qt's units one notch is 120, so -3 sends three
// events of -120 each, and 0 sends none.
void Driver::Wheel(HWND hwnd, QPoint client, int notches)
{
    platform::PostToGuiThread([hwnd, client, notches] {
        QPoint local;
        QWidget* receiver = ReceiverAt(hwnd, client, &local);
        // One event a notch, as a mouse wheel sends them.
        for (int i = 0; receiver != nullptr && i < std::abs(notches); ++i) {
            QWheelEvent event(local, receiver->mapToGlobal(local), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(receiver, &event);
        }
    });
}

void Driver::Drag(HWND hwnd, QPoint from, QPoint to, int steps, const std::function<void()>& beforeRelease)
{
    // Each event is a task of its own, so the program runs between them as it would.
    auto pressed = std::make_shared<QPointer<QWidget>>();
    auto offset = std::make_shared<QPoint>();
    platform::PostToGuiThread([hwnd, from, pressed, offset] {
        QPoint local;
        // The widget under the press gets the whole drag, as with a captured mouse, even when the
        // pointer leaves it. The offset converts window points into its coordinates: a press at
        // (50, 40) that lands on (10, 5) of the child gives (-40, -35), so a later point (80, 40)
        // is sent as (40, 5).
        QWidget* receiver = ReceiverAt(hwnd, from, &local);
        if (receiver == nullptr)
            return;
        *pressed = receiver;
        *offset = local - from;
        SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
        SendMouse(receiver, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    });
    // At least one move is sent, so that the pointer reaches the end point before the release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on to: from x 0 to 10 in 5
        // steps gives 2, 4, 6, 8 and 10.
        const QPoint at = from + (to - from) * i / steps;
        platform::PostToGuiThread([at, pressed, offset] {
            if (*pressed)
                SendMouse(*pressed, QEvent::MouseMove, at + *offset, Qt::NoButton, Qt::LeftButton);
        });
    }
    if (beforeRelease) {
        WaitFor([] { return true; }); // the moves have run
        // Runs on the caller's thread while the button is still down, so it can look at the state
        // in the middle of the drag.
        beforeRelease();
    }
    platform::PostToGuiThread([to, pressed, offset] {
        if (*pressed)
            SendMouse(*pressed, QEvent::MouseButtonRelease, to + *offset, Qt::LeftButton, Qt::NoButton);
    });
}

// The event goes to the window given, not to whichever widget has the focus. Return and Escape
// carry the control character a keyboard would give; other keys sent this way carry no text.
void Driver::Key(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods)
{
    platform::PostToGuiThread([hwnd, qtKey, mods] {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (host == nullptr)
            return;
        QString text;
        if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (qtKey == Qt::Key_Escape)
            text = QString(QChar(0x1B));
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(host, &press);
        // The key may have closed the window, as Return or Escape does in a dialog, so the release
        // is sent only if it is still there.
        if (!::IsWindow(hwnd))
            return;
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QCoreApplication::sendEvent(host, &release);
    });
}

void Driver::TypeText(HWND hwnd, const QString& text)
{
    platform::PostToGuiThread([hwnd, text] {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (host == nullptr)
            return;
        // Characters below 0x80 are sent as key events, the others as input method text. The whole
        // string is typed within one task, so no other posted step comes between its characters.
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                // A letter or digit key carries its key code, as a keyboard's does: the
                // program sees its key-down and key-up, not only the character.
                const int key = c.isLetterOrNumber() ? c.toUpper().unicode() : 0;
                // For a the key code is that of A and the text is a. Punctuation has key code 0,
                // and its character is carried by the text alone.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(host, &press);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(host, &release);
            } else {
                // What an input method hands over when a Chinese word is chosen.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(host, &commit);
            }
        }
    });
}

HWND Driver::SignIn(const QString& password)
{
    constexpr int kPasswordField = 1365;
    HWND login = WaitWindow(kLoginTitle);
    EXPECT_NE(login, nullptr) << "the login never came";
    if (login == nullptr)
        return nullptr;
    // Without a password Return goes to the login window itself, otherwise to the password field
    // after the text. The click, the text and the key are posted in this order, so Return cannot
    // overtake the typing.
    HWND target = login;
    if (!password.isEmpty()) {
        target = Item(login, kPasswordField);
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(target) != FALSE; })) << "no password field";
        Click(target);
        TypeText(target, password);
    }
    Key(target, Qt::Key_Return);
    HWND main = WaitWindow(kMainTitle);
    EXPECT_NE(main, nullptr) << DescribeWindows();
    return main;
}

CString Driver::MessageBoxText(HWND box)
{
    CString text;
    OnGui([&] {
        // FromHandlePermanent finds only windows that already have a C++ object and gives null for
        // others. The cast turns null and other window classes into null, so the text stays empty
        // for them.
        if (auto* dlg = dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(box)))
            text = dlg->GetText();
    });
    return text;
}

// Only windows of class CVTMessageBox are considered, and text may be a part of the message.
// Returns null when none came in time.
HWND Driver::WaitMessageBox(const CString& text, int timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = VisibleTopLevel([&](HWND hwnd) {
                auto* dlg = dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(hwnd));
                return dlg != nullptr && dlg->GetText().Find(text) >= 0;
            });
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

void Driver::AnswerMessageBox(HWND box)
{
    HWND ok = Item(box, IDOK);
    // OK is taken if the box shows it; a box without a visible OK is answered with its cancel
    // button.
    if (ok != nullptr && IsVisible(ok))
        Click(ok);
    else
        Click(Item(box, IDCANCEL));
}

bool Driver::ConfirmExit()
{
    HWND box = WaitMessageBox(u"是否确认退出");
    if (box == nullptr)
        return false;
    AnswerMessageBox(box);
    return true;
}

// True only if the question came, was answered and the main window then went away. Without the
// question the wait for the window is skipped.
bool Driver::ExitByCloseButton(HWND main)
{
    constexpr int kCloseButton = 1194;
    Click(Item(main, kCloseButton));
    return ConfirmExit() && WaitGone(main);
}

HWND Driver::WaitMenu(int timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            // #32768 is the window class that Windows gives to popup menus.
            found = VisibleTopLevel([](HWND hwnd) { return ClassOf(hwnd) == u"#32768"; });
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

std::string Driver::DescribeWindows()
{
    std::string text;
    OnGui([&] {
        // The match is used here as a visitor: it notes each visible window and returns false so
        // that the search goes on to the next one.
        VisibleTopLevel([&](HWND hwnd) {
            CString line = ClassOf(hwnd) + u" '" + TextOf(hwnd) + u"'";
            if (auto* box = dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(hwnd)))
                line += u" box: " + box->GetText();
            text += Utf8(line) + "; ";
            return false;
        });
    });
    return text.empty() ? "no window" : text;
}

QSize Driver::Shot(HWND hwnd, const QString& name) { return Shot(hwnd, name, {}); }

// grab draws only the widget and its children, so windows lying over it, such as menus or lists,
// have to be named in over. They are painted after the window in the order given, the last on top.
// A window without a widget gives an empty size and no file.
QSize Driver::Shot(HWND hwnd, const QString& name, const std::vector<HWND>& over)
{
    QSize size;
    // Let pending paints (regions, skins) run first.
    WaitFor([] { return true; });
    OnGui([&] {
        QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
        if (widget == nullptr)
            return;
        const QPixmap own = widget->grab();
        RECT base{};
        ::GetWindowRect(hwnd, &base);
        // The canvas starts as the window's own area and grows to hold each layer. A window of 100
        // by 80 with a popup of 50 by 40 at (-20, 60) needs 120 by 100, beginning at x -20.
        // Subtracting that corner puts the window at (20, 0) and the popup at (0, 60).
        QRect canvas(QPoint(0, 0), own.size());
        std::vector<std::pair<QPoint, QPixmap>> layers;
        for (HWND top : over) {
            QWidget* layer = platform::ui::WidgetOfWindow(top);
            // Hidden layers are left out, so a caller may name a list or menu that has closed in
            // the meantime.
            if (layer == nullptr || !::IsWindowVisible(top))
                continue;
            RECT r{};
            ::GetWindowRect(top, &r);
            const QPoint at(r.left - base.left, r.top - base.top);
            layers.emplace_back(at, layer->grab());
            canvas |= QRect(at, layers.back().second.size());
        }
        QPixmap picture(canvas.size());
        // The parts of the canvas that no window covers stay transparent in the PNG.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.drawPixmap(-canvas.topLeft(), own);
        for (const auto& [at, layer] : layers)
            painter.drawPixmap(at - canvas.topLeft(), layer);
        painter.end();
        size = SaveShot(picture, name);
    });
    return size;
}

QSize Driver::Shot(QWidget* window, const QString& name)
{
    QSize size;
    // One turn through the GUI thread first, so that paints already waiting can run before the
    // picture is taken.
    WaitFor([] { return true; });
    OnGui([&] { size = SaveShot(window->grab(), name); });
    return size;
}

} // namespace oxa::scenario
