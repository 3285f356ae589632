#include "ScenarioHarness.h"

#include "ClientHarness.h"
#include "shell/MVMainApp.h"

// The window core's own map from a window to its widget (internal header).
#include "HostAccess.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/afxwin.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace oxa::scenario {
namespace {

CString Wide(const std::string& utf8) { return CString(platform::Utf8ToWide(utf8).c_str()); }

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

// Writes picture to build/shots/<name>.png; its size.
QSize SaveShot(const QPixmap& picture, const QString& name)
{
    QDir().mkpath(QFileInfo(QStringLiteral(SHOTS_DIR "/") + name).path());
    picture.save(QStringLiteral(SHOTS_DIR "/") + name + QStringLiteral(".png"), "PNG");
    return picture.size();
}

void Sleep10() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// The program's start-up, as main() runs it.
void RunStartUp()
{
    CMVMainApp app;
    app.InitInstance();
    app.ExitInstance();
}

Json::Value Post(int port, const Json::Value& request)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(10, 0);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    auto reply = client.Post("/tlxd", Json::writeString(writer, request), "application/x-www-form-urlencoded");
    Json::Value parsed;
    if (!reply || reply->status != 200)
        return parsed;
    std::istringstream in(reply->body);
    Json::CharReaderBuilder reader;
    std::string errors;
    Json::parseFromStream(reader, in, &parsed, &errors);
    return parsed;
}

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
    QWidget* child = host->childAt(client);
    QWidget* receiver = child ? child : host;
    *local = receiver->mapFrom(host, client);
    return receiver;
}

void SendMouse(QWidget* receiver, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, local, receiver->mapToGlobal(local), button, held, mods);
    QCoreApplication::sendEvent(receiver, &event);
}

void PostMouse(HWND hwnd, std::optional<QPoint> client, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    platform::PostToGuiThread([hwnd, client, button, mods] {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (host == nullptr)
            return;
        QPoint local;
        QWidget* receiver = ReceiverAt(hwnd, client ? *client : host->rect().center(), &local);
        SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton, mods);
        SendMouse(receiver, QEvent::MouseButtonPress, local, button, button, mods);
        if (!::IsWindow(hwnd))
            return;
        SendMouse(receiver, QEvent::MouseButtonRelease, local, button, Qt::NoButton, mods);
    });
}

// A home of the process's own (the layer keeps the folders it found first): the
// registry store, the protection key, the device cache, the single-instance lock
// and the window sockets live below it, apart from the user's and other tests'.
class OwnHome {
public:
    OwnHome()
    {
        m_root = std::string(TEST_WORK_ROOT) + "/home-" + std::to_string(::getpid());
        fs::create_directories(m_root + "/config");
        fs::create_directories(m_root + "/run");
        ::chmod((m_root + "/config").c_str(), 0700);
        ::chmod((m_root + "/run").c_str(), 0700);
        ::setenv("HOME", m_root.c_str(), 1);
        ::setenv("OXA_CONFIG_DIR", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
    }
    ~OwnHome()
    {
        std::error_code error;
        fs::remove_all(m_root, error);
    }

private:
    std::string m_root;
};

void UseOwnHome()
{
    static OwnHome home;
}

} // namespace

// ---- Driver ----

void Driver::OnGui(const std::function<void()>& call) { platform::SendToGuiThread(call); }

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
        if (HWND parent = ::GetParent(hwnd); parent != nullptr && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    });
    return rect;
}

void Driver::Click(HWND hwnd, std::optional<QPoint> client, Qt::KeyboardModifiers mods)
{
    PostMouse(hwnd, client, Qt::LeftButton, mods);
}

void Driver::RightClick(HWND hwnd, std::optional<QPoint> client) { PostMouse(hwnd, client, Qt::RightButton); }

void Driver::DoubleClick(HWND hwnd, std::optional<QPoint> client)
{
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

void Driver::MoveMouse(HWND hwnd, QPoint client)
{
    platform::PostToGuiThread([hwnd, client] {
        QPoint local;
        if (QWidget* receiver = ReceiverAt(hwnd, client, &local))
            SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
    });
}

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

void Driver::Drag(HWND hwnd, QPoint from, QPoint to, int steps)
{
    // Each event is a task of its own, so the program runs between them as it would.
    auto pressed = std::make_shared<QPointer<QWidget>>();
    auto offset = std::make_shared<QPoint>();
    platform::PostToGuiThread([hwnd, from, pressed, offset] {
        QPoint local;
        QWidget* receiver = ReceiverAt(hwnd, from, &local);
        if (receiver == nullptr)
            return;
        *pressed = receiver;
        *offset = local - from;
        SendMouse(receiver, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
        SendMouse(receiver, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    });
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        platform::PostToGuiThread([at, pressed, offset] {
            if (*pressed)
                SendMouse(*pressed, QEvent::MouseMove, at + *offset, Qt::NoButton, Qt::LeftButton);
        });
    }
    platform::PostToGuiThread([to, pressed, offset] {
        if (*pressed)
            SendMouse(*pressed, QEvent::MouseButtonRelease, to + *offset, Qt::LeftButton, Qt::NoButton);
    });
}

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
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                // A letter or digit key carries its key code, as a keyboard's does: the
                // program sees its key-down and key-up, not only the character.
                const int key = c.isLetterOrNumber() ? c.toUpper().unicode() : 0;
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
        if (auto* dlg = dynamic_cast<CVTMessageBox*>(CWnd::FromHandlePermanent(box)))
            text = dlg->GetText();
    });
    return text;
}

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
        QRect canvas(QPoint(0, 0), own.size());
        std::vector<std::pair<QPoint, QPixmap>> layers;
        for (HWND top : over) {
            QWidget* layer = platform::ui::WidgetOfWindow(top);
            if (layer == nullptr || !::IsWindowVisible(top))
                continue;
            RECT r{};
            ::GetWindowRect(top, &r);
            const QPoint at(r.left - base.left, r.top - base.top);
            layers.emplace_back(at, layer->grab());
            canvas |= QRect(at, layers.back().second.size());
        }
        QPixmap picture(canvas.size());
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
    WaitFor([] { return true; });
    OnGui([&] { size = SaveShot(window->grab(), name); });
    return size;
}

// ---- ScenarioHarness ----

ScenarioHarness::ScenarioHarness(Store store)
{
    std::random_device random;
    m_root = std::string(TEST_WORK_ROOT) + "/scenario-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    const fs::path root(m_root);
    for (const char* folder : {"tlxd/conf", "UserCfg", "SysCfg"})
        fs::create_directories(root / folder);
    const fs::path bin(OXA_BIN_DIR);
    // The program's files: hard links, so that a process started from here has this
    // folder as its program folder (a symbolic link would resolve to the build's).
    auto link = [](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::create_hard_link(from, to, error);
        if (error)
            fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    };
    link(MSBD_EXE, root / "tlxd" / "msbd");
    for (const char* file : {"OxaMain", "libplatform.so", "libWidgetry.so", "libMVBLL.so"})
        if (fs::exists(bin / file))
            link(bin / file, root / file);
    fs::create_directory_symlink(bin / "Skin2", root / "Skin2");
    std::error_code error;
    fs::copy(bin / "SysCfg", root / "SysCfg", fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    // The print templates and their settings are copies: the designer saves into them.
    for (const char* folder : {"NoteFiles", "BackupNoteFiles", "ProdcodeNoteFiles", "SamllNoteFiles", "PrintSetFiles"})
        if (fs::exists(bin / folder))
            fs::copy(bin / folder, root / folder, fs::copy_options::recursive, error);
    m_port = oxa::test::FreeServicePort();
    {
        std::ofstream conf(root / "tlxd" / "conf" / "app.conf");
        conf << "port=" << m_port << "\n";
    }
    const std::string init = "'" + ServicePath() + (store == Store::Demo ? "' --demo --init" : "' --init");
    EXPECT_EQ(std::system(init.c_str()), 0) << "the store was not made in " << m_root;

    UseOwnHome();
    // The exit backups stay in the test's folder: one test's day file never
    // stands in for another's.
    fs::create_directories(BackupRoot());
    platform::SetBackupRootOverride(platform::FromNativePath(BackupRoot()).GetString());
    platform::SetModuleFileNameOverride(Wide((root / "OxaMain").string()));
    // Closing exits (after the close question) without the exit-or-minimise box; a scenario of
    // that box removes these.
    WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"ExitMode", u"1");
    WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"ExitValue", u"1");
    // No backup window at the exit either; the exit scenarios ask for it.
    WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"IsBackupDB", u"0");
}

ScenarioHarness::~ScenarioHarness()
{
    platform::SetProcessControlHook({});
    for (DWORD pid : platform::FindProcessesByPath(Wide(ServicePath())))
        platform::KillProcess(pid, 4);
    platform::SetModuleFileNameOverride(nullptr);
    platform::SetBackupRootOverride(nullptr);
    std::error_code error;
    fs::remove_all(m_root, error);
}

CString ScenarioHarness::WorkPath() const { return platform::FromNativePath(m_root); }

void ScenarioHarness::PrepareStore(
    const std::function<void(const std::function<Json::Value(Json::Value)>& request)>& work)
{
    // The program's own service may still be on its way out and hold the port.
    EXPECT_TRUE(WaitServiceGone(Driver::kTimeoutMs)) << "the program's service did not end";
    DWORD pid = 0;
    HANDLE process = platform::StartProcess(Wide(ServicePath()), {}, CString(), &pid);
    ASSERT_NE(process, nullptr);
    bool up = false;
    QElapsedTimer clock;
    clock.start();
    while (!up && clock.elapsed() < Driver::kTimeoutMs) {
        Json::Value ping;
        ping["cmd"] = "sys.ping";
        ping["ver"] = 1;
        up = Post(m_port, ping).isObject();
        if (up)
            break;
        // A service that found the port taken has ended: start another once it is free.
        if (::WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            ::CloseHandle(process);
            process = platform::StartProcess(Wide(ServicePath()), {}, CString(), &pid);
            ASSERT_NE(process, nullptr);
        }
        Sleep10();
    }
    ASSERT_TRUE(up) << "the service did not answer on port " << m_port;
    Json::Value login;
    login["cmd"] = "sys.login";
    login["ver"] = 1;
    login["usr"] = "老板";
    login["pwd"] = "";
    const std::string sid = Post(m_port, login)["sid"].asString();
    work([&](Json::Value request) {
        if (!request.isMember("ver"))
            request["ver"] = 1;
        request["sid"] = sid;
        return Post(m_port, request);
    });
    Json::Value quit;
    quit["cmd"] = "sys.quit";
    quit["ver"] = 1;
    quit["sid"] = sid;
    Post(m_port, quit);
    EXPECT_EQ(::WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    ::CloseHandle(process);
}

void ScenarioHarness::CloseProgramWindows()
{
    // Every top-level window of the program goes, which ends each modal loop.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND hwnd = platform::ui::WindowOfQtWidget(widget);
        if (hwnd != nullptr && ::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
}

void ScenarioHarness::Run(const std::function<void(Driver&)>& script)
{
    platform::ProcessControlHook hook;
    hook.exit = [this](UINT code) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_exitCodes.push_back(static_cast<int>(code));
        }
        platform::PostToGuiThread([this] {
            if (m_running)
                CloseProgramWindows();
        });
    };
    hook.startSelf = [this](const std::vector<CString>&) {
        ++m_copies;
        return true;
    };
    platform::SetProcessControlHook(hook);

    const size_t exitsBefore = ExitCodes().size();
    std::atomic<bool> scriptDone{false};
    std::thread person([&] {
        Driver driver;
        script(driver);
        // Whatever the script left running ends now.
        platform::PostToGuiThread([this] {
            if (m_running)
                CloseProgramWindows();
        });
        scriptDone = true;
    });
    m_running = true;
    RunStartUp();
    m_running = false;
    // The program may end before the script has looked at the end state: its
    // calls to this thread are still served until it is done.
    while (!scriptDone) {
        platform::ServeGuiCalls();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    person.join();
    platform::ServeGuiCalls();
    platform::SetProcessControlHook({});
    if (ExitCodes().size() > exitsBefore) {
        for (DWORD pid : platform::FindProcessesByPath(Wide(ServicePath())))
            platform::KillProcess(pid, 4);
    }
    // The main window's end asked the application to quit, which a new process
    // would never see; the next start in this one must not end at once.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

std::vector<int> ScenarioHarness::ExitCodes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_exitCodes;
}

int ScenarioHarness::StartSecondCopy()
{
    const std::string program = m_root + "/OxaMain";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

std::optional<int> ScenarioHarness::WaitSecondCopy(int pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return std::nullopt;
        Sleep10();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

int ScenarioHarness::ServicePid() const
{
    const auto pids = platform::FindProcessesByPath(Wide(ServicePath()));
    return pids.empty() ? 0 : static_cast<int>(pids.front());
}

bool ScenarioHarness::WaitServiceGone(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (ServicePid() != 0) {
        if (clock.elapsed() > timeoutMs)
            return false;
        Sleep10();
    }
    return true;
}

bool ScenarioHarness::WaitServiceGone(int pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const auto pids = platform::FindProcessesByPath(Wide(ServicePath()));
        if (std::find(pids.begin(), pids.end(), static_cast<DWORD>(pid)) == pids.end())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        Sleep10();
    }
}

std::string ScenarioHarness::ReadFile(const std::string& relative) const
{
    std::ifstream in(m_root + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CString ScenarioHarness::ReadSetting(const CString& file, const CString& section, const CString& key) const
{
    char16_t value[512] = {};
    ::GetPrivateProfileStringW(section, key, u"", value, 512, WorkPath() + file);
    return value;
}

void ScenarioHarness::WriteSetting(const CString& file, const CString& section, const CString& key,
                                   const CString& value) const
{
    ::WritePrivateProfileStringW(section, key, value, WorkPath() + file);
}

} // namespace oxa::scenario
