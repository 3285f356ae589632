#pragma once
// Scenario tests drive the real program as a person would. The harness lays out a
// program folder of the test's own (the data service, the skin pictures, settings,
// a hard link of the program with its libraries for a second copy), gives the
// process a home, a configuration folder (registry store, protection key, device
// cache) and a runtime folder (single-instance lock, window sockets) of its own, each
// test a home of its own for the exit backups ("TlmsDataBackup" below BackupRoot()), a
// demo (or fresh) store on a free loopback port, and runs the program's own start-up on this
// thread while a script plays the person on another thread: it finds windows by
// title, class and id, clicks, presses keys, types Chinese text, answers real
// message boxes, waits with bounds and writes window shots to build/shots/.
// Ending the program and starting a copy are taken over: they are recorded, and an
// ending closes the program's windows so that its start-up returns.
#include <platform/CString.h>
#include <platform/ui/Window.h>

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

#include <json/value.h>

#include <atomic>
#include <functional>
#include <mutex>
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
    void RightClick(HWND hwnd, std::optional<QPoint> client = std::nullopt);
    // Two clicks in quick succession, the second a double click, as Qt delivers them.
    void DoubleClick(HWND hwnd, std::optional<QPoint> client = std::nullopt);
    void Key(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void TypeText(HWND hwnd, const QString& text);  // Chinese through the input method
    // The pointer moved over the window, no button held.
    void MoveMouse(HWND hwnd, QPoint client);
    // The wheel turned over client: notches up (above 0) or down (below 0).
    void Wheel(HWND hwnd, QPoint client, int notches);
    // A press at from, moves in steps with the button held, the release at to (client
    // coordinates of hwnd); the pressed widget keeps the events, as under a real mouse.
    void Drag(HWND hwnd, QPoint from, QPoint to, int steps = 4);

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

class ScenarioHarness {
public:
    // The demo store is past its first run (its shop has an industry); a fresh
    // store's shop has an empty name and industry, so the program starts with
    // the first-run wizard.
    enum class Store { Demo, Fresh };
    explicit ScenarioHarness(Store store = Store::Demo);
    ~ScenarioHarness();
    ScenarioHarness(const ScenarioHarness&) = delete;
    ScenarioHarness& operator=(const ScenarioHarness&) = delete;

    const std::string& Folder() const { return m_root; }
    CString WorkPath() const;
    int Port() const { return m_port; }
    std::string ServicePath() const { return m_root + "/tlxd/msbd"; }
    // The test's own home for the exit backups: "TlmsDataBackup" lies below it.
    std::string BackupRoot() const { return m_root + "/home"; }

    // Runs the data service on its own for set-up work before the program starts;
    // request posts one JSON command (signed in as 老板, "sid" added) and answers the reply.
    void PrepareStore(const std::function<void(const std::function<Json::Value(Json::Value)>& request)>& work);

    // Runs the program's start-up on this thread with script playing the person on
    // another. Returns when the program has ended (the script must end it; when the
    // script returns first, the program's windows are closed). A hooked end returns
    // to the code that asked for it, which may go on and start the data service
    // again; a process that had really ended would not have, so after such an end
    // the service at the folder's path is stopped.
    void Run(const std::function<void(Driver&)>& script);

    // What the program asked for: exit codes and starts of a copy, in order.
    std::vector<int> ExitCodes() const;
    int CopiesStarted() const { return m_copies.load(); }

    // A second copy as a process of its own (the program's hard link in the folder),
    // with this process's environment; its id.
    int StartSecondCopy();
    // Waits for it to end; its exit code, or nullopt after the time.
    std::optional<int> WaitSecondCopy(int pid, int timeoutMs);

    // The service process at the folder's path (0 when none).
    int ServicePid() const;
    bool WaitServiceGone(int timeoutMs);
    // Waits until the service process pid is gone (another may run at the path).
    bool WaitServiceGone(int pid, int timeoutMs);

    std::string ReadFile(const std::string& relative) const;
    CString ReadSetting(const CString& file, const CString& section, const CString& key) const;
    void WriteSetting(const CString& file, const CString& section, const CString& key, const CString& value) const;

private:
    void CloseProgramWindows();

    std::string m_root;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::vector<int> m_exitCodes;
    std::atomic<int> m_copies{0};
    bool m_running = false;  // the program's start-up runs (GUI thread only)
};

} // namespace oxa::scenario
