#pragma once
// The person at the keyboard of a scenario test: finds windows by title, class
// and id, clicks, presses keys, types Chinese text, answers message boxes, waits
// with bounds and writes window shots to build/shots/. The script runs on a
// thread of its own while the GUI thread runs the windows; every call carries
// its work to the GUI thread.
#include <platform/CString.h>
#include <platform/ui/Window.h>

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa::scenario {

inline const CString kMainTitle = u"岚舟青禾门市版4";
inline const CString kLoginTitle = u"用户登录";

// The person at the keyboard. Every call may be made from the script's thread; it
// carries its work to the program's GUI thread. Waits end after timeoutMs.
class Driver {
public:
    static constexpr int kTimeoutMs = 15000;

    // A visible top-level window of ours whose title contains title (class
    // optional), or null after the time.
    HWND WaitWindow(const CString& title, const char16_t* cls = nullptr, int timeoutMs = kTimeoutMs);
    // Waits until the window is gone or hidden.
    bool WaitGone(HWND hwnd, int timeoutMs = kTimeoutMs);
    // A child of dlg by id (null when none).
    HWND Item(HWND dlg, int id);
    // Waits until cond (run on the GUI thread) holds.
    bool WaitFor(const std::function<bool()>& cond, int timeoutMs = kTimeoutMs);
    // Runs call on the GUI thread and waits for it (never for something that opens a modal loop).
    void OnGui(const std::function<void()>& call);

    bool IsVisible(HWND hwnd);
    CString Text(HWND hwnd);
    RECT Rect(HWND hwnd);  // client rectangle in its parent's client coordinates (screen for top-level)

    // Input, as Qt events to the window's widget; they are posted, so a click that
    // opens a modal dialog does not hold the script.
    void Click(HWND hwnd, std::optional<QPoint> client = std::nullopt, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A click where the pointer already rests: the press and release without a move first.
    void ClickAtRest(HWND hwnd, QPoint client);
    void RightClick(HWND hwnd, std::optional<QPoint> client = std::nullopt);
    // Two clicks in quick succession, the second a double click, as Qt delivers them.
    void DoubleClick(HWND hwnd, std::optional<QPoint> client = std::nullopt);
    void Key(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void TypeText(HWND hwnd, const QString& text);  // Chinese through the input method
    // The pointer moved over the window, no button held.
    void MoveMouse(HWND hwnd, QPoint client);
    // The pointer moves there with the system cursor (controls that read the cursor see it there); the
    // windows hear of the cursor's arrival before the move.
    void PointAt(HWND hwnd, QPoint client);
    // The wheel turned over client: notches up (above 0) or down (below 0).
    void Wheel(HWND hwnd, QPoint client, int notches);
    // A press at from, moves in steps with the button held, the release at to (client
    // coordinates of hwnd); the pressed widget keeps the events, as under a real mouse.
    // beforeRelease, when given, runs on the script's thread with the button still held.
    void Drag(HWND hwnd, QPoint from, QPoint to, int steps = 4, const std::function<void()>& beforeRelease = {});

    // Signs in at the login window (the remembered operator, with password when
    // given) and answers the main window, or null (a failure is recorded).
    HWND SignIn(const QString& password = QString());

    // The visible message box whose text contains text; null after the time.
    HWND WaitMessageBox(const CString& text, int timeoutMs = kTimeoutMs);
    CString MessageBoxText(HWND box);
    // Presses the box's first button (OK / Yes).
    void AnswerMessageBox(HWND box);

    // Answers 是 to the close button's question "是否确认退出...?"; FALSE when it never came.
    bool ConfirmExit();
    // The caption's close button, its question answered: TRUE once the main window is gone.
    bool ExitByCloseButton(HWND main);

    // A visible popup menu window ("#32768"); null after the time.
    HWND WaitMenu(int timeoutMs = kTimeoutMs);

    // The program's visible top-level windows ("class 'title'" each), for failure messages.
    std::string DescribeWindows();

    // Writes the window's picture to build/shots/<name>.png; its size.
    QSize Shot(HWND hwnd, const QString& name);
    // The same with the visible windows of over (popups) drawn where they lie on the
    // screen; the picture grows to hold them.
    QSize Shot(HWND hwnd, const QString& name, const std::vector<HWND>& over);

    // Writes the picture of a Qt window that is no window of ours (Qt's own
    // dialogs, such as the print preview) to build/shots/<name>.png; its size.
    QSize Shot(QWidget* window, const QString& name);
};

} // namespace oxa::scenario
