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

void Sleep10() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// The program's start-up, as main() runs it (AfxWinMain): the libraries' start-ups
// first, their shut-downs last.
void RunStartUp()
{
    AfxStartLibraryApps();
    {
        CMVMainApp app;
        app.InitInstance();
        app.ExitInstance();
    }
    AfxEndLibraryApps();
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
    // The regions file is only read.
    if (fs::exists(bin / "AreaInfo"))
        fs::create_directory_symlink(bin / "AreaInfo", root / "AreaInfo", error);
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
