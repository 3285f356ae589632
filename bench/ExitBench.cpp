// The program's end with the day's backup, and the GUI thread under timer ticks:
//   bare      the same run's "data.backup" request and the copy of its file, straight
//             to the service before the exit;
//   exit      the exit question answered to the main window gone and the data service
//             ended, with the exit backup of the demo store, aim: within 1.5 x bare + 50 ms;
//   tick      every service address at a loopback port that never answers and an
//             online account saved: each timer of the main window fired twice (the
//             second tick while the first still waits); the longest block of the GUI
//             thread, from a 1 ms heartbeat, and the longest handler, aim: < 50 ms.
// Each figure is the median of several runs, each in a program folder of its own.
// The exit's end is the service process's end, waited on through its process
// descriptor, not sampled: the figure carries no polling step.
#include "ScenarioHarness.h"
#include "SilentPort.h"

#include "client/ProtectedText.h"
#include "maintenance/BackUpBeforExit.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/GuiThread.h>
#include <platform/Paths.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using oxa::test::SilentPort;
using oxa::scenario::Driver;
using oxa::scenario::ScenarioHarness;

constexpr UINT_PTR kTimers[] = {2, 7, 9, 10, 11, 12, 20, 25, 26};
const char16_t* const kServiceKeys[] = {
    u"CloudEngineAddress", u"ForumAddress",      u"ForumUnreadAddress", u"PrintOrderService",
    u"ServicePortal",      u"ShopGatewayAddress", u"SmsService",         u"AdListAddress",
    u"OperationsFileAddress", u"VersionFileAddress", u"PortalApiServer"};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

double Ms(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

Json::Value Post(int port, const Json::Value& request)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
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

// The service's own backup and the copy of its file, as the exit asks for them, in a
// session of its own; -1 when the service refused.
double BareBackup(ScenarioHarness& harness)
{
    Json::Value login;
    login["cmd"] = "sys.login";
    login["ver"] = 1;
    login["usr"] = "老板";
    login["pwd"] = "";
    const std::string sid = Post(harness.Port(), login)["sid"].asString();
    Json::Value backup;
    backup["cmd"] = "data.backup";
    backup["ver"] = 1;
    backup["sid"] = sid;
    backup["$flag"] = 1;
    QElapsedTimer clock;
    clock.start();
    const bool served = Post(harness.Port(), backup).isObject();
    std::error_code error;
    fs::copy_file(harness.Folder() + "/tlxd/baks/backup_tmp.bak", harness.BackupRoot() + "/bare.bak",
                  fs::copy_options::overwrite_existing, error);
    const double ms = Ms(clock);
    Json::Value logout;
    logout["cmd"] = "sys.logout";
    logout["ver"] = 1;
    logout["sid"] = sid;
    Post(harness.Port(), logout);
    return served && !error ? ms : -1;
}

// Waits for a process to end, woken by its end; false past the time limit or when it
// cannot be watched.
bool WaitProcessEnd(int pid, int timeoutMs)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return false;
    pollfd watch{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    ::close(fd);
    return ready > 0;
}

// The close button, the exit question answered, to the window gone and the service ended.
double CloseToEnded(Driver& person, ScenarioHarness& harness, HWND main)
{
    const int service = harness.ServicePid();
    if (service == 0)
        return -1;
    person.Click(person.Item(main, 1194));
    CString question;
    question.Format(u"是否确认退出%s?", CMVMainDlg::kProductName);
    HWND box = person.WaitMessageBox(question);
    if (box == nullptr)
        return -1;
    QElapsedTimer clock;
    clock.start();
    person.AnswerMessageBox(box);
    // The service ends last (the program asks it to quit as its last step): the window,
    // gone by then, is only checked.
    if (!WaitProcessEnd(service, 60000) || !person.WaitGone(main, 60000))
        return -1;
    return Ms(clock);
}

struct ExitFigures {
    double bare = -1;
    double exit = -1;
};

ExitFigures ExitWithBackup()
{
    ExitFigures figures;
    ScenarioHarness harness;
    harness.WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"IsBackupDB", u"1");
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        if (main == nullptr)
            return;
        figures.bare = BareBackup(harness);
        figures.exit = CloseToEnded(person, harness, main);
    });
    if (!::PathFileExistsW(CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(),
                                                            CTime::GetCurrentTime(), FALSE)))
        figures.exit = -1;  // no backup: the figure would not be the exit's
    return figures;
}

struct TickFigures {
    double heartbeatGap = -1;
    double handler = -1;
    UINT_PTR slowest = 0;
};

// The GUI thread's longest gap between two beats of a 1 ms timer, over the run.
class Heartbeat {
  public:
    explicit Heartbeat(Driver& person) : m_person(person)
    {
        m_person.OnGui([this] {
            m_timer = new QTimer;
            m_timer->setInterval(1);
            m_clock.start();
            QObject::connect(m_timer, &QTimer::timeout, [this] {
                const double now = Ms(m_clock);
                m_longest = std::max(m_longest, now - m_last);
                m_last = now;
            });
            m_last = Ms(m_clock);
            m_timer->start();
        });
    }
    double Stop()
    {
        m_person.OnGui([this] {
            delete m_timer;
            m_timer = nullptr;
        });
        return m_longest;
    }

  private:
    Driver& m_person;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

TickFigures TicksAgainstSilentServices()
{
    TickFigures figures;
    // Closing it resets the connections still waiting, so the workers end soon after.
    auto silent = std::make_unique<SilentPort>();
    if (silent->Port() == 0)
        return figures;
    ScenarioHarness harness;
    harness.PrepareStore([](const std::function<Json::Value(Json::Value)>& request) {
        Json::Value write;
        write["cmd"] = "kv.w";
        write["key"] = "OnlineUser";
        const CString saved = u"bench-shop|" + protected_text::Protect(u"bench-pw") + u"|x";
        write["val"] = platform::WideToUtf8(saved.GetString());
        request(write);
    });
    CString address;
    address.Format(u"http://127.0.0.1:%d", silent->Port());
    for (const char16_t* key : kServiceKeys)
        harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", key, address);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        if (main == nullptr)
            return;
        Heartbeat beat(person);
        double handler = 0;
        for (int round = 0; round < 2; ++round) {
            for (UINT_PTR id : kTimers) {
                person.OnGui([&] {
                    QElapsedTimer clock;
                    clock.start();
                    ::SendMessageW(main, WM_TIMER, id, 0);
                    if (Ms(clock) > handler) {
                        handler = Ms(clock);
                        figures.slowest = id;
                    }
                });
            }
            // The workers wait on the silent port meanwhile; their replies never come.
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        figures.heartbeatGap = beat.Stop();
        figures.handler = handler;
        // The window's end waits for its workers: they fail now instead of at their time-outs.
        silent.reset();
    });
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetGuiThread();

    constexpr int kRuns = 5;
    std::vector<double> bare, exit, gaps, handlers;
    std::vector<UINT_PTR> slowest;
    for (int run = 0; run < kRuns; ++run) {
        const ExitFigures e = ExitWithBackup();
        bare.push_back(e.bare);
        exit.push_back(e.exit);
        const TickFigures t = TicksAgainstSilentServices();
        gaps.push_back(t.heartbeatGap);
        handlers.push_back(t.handler);
        slowest.push_back(t.slowest);
    }
    const double b = Median(bare), x = Median(exit), g = Median(gaps), h = Median(handlers);
    const double aim = 1.5 * b + 50;
    std::printf("bare data.backup + copy       %8.1f ms (median of %d)\n", b, kRuns);
    std::printf("close to ended, with backup   %8.1f ms   aim <= %.1f ms (1.5 x bare + 50): %s\n", x, aim,
                x >= 0 && b >= 0 && x <= aim ? "met" : "missed");
    std::printf("timer ticks, silent services: longest GUI block %.1f ms, longest handler %.1f ms (timer %u)   "
                "aim < 50 ms: %s\n",
                g, h, slowest.empty() ? 0u : static_cast<unsigned>(slowest.back()), g >= 0 && g < 50 ? "met" : "missed");
    return 0;
}
