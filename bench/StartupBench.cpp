// The program's start as the operator sees it, against the data service's own start:
//   service   the data service from its start to its first answer to sys.ping;
//   login     the program from its start to the login window shown (it starts the
//             service itself), aim: within service + 500 ms;
//   main      Enter in the login to the main window shown and painted, with no cloud
//             engine configured, aim: < 500 ms;
//   engine    the same with a saved online account and the cloud engine's address at a
//             loopback port that accepts and never answers, aim: at most 1.2 x main.
// Each figure is the median of several runs, each in a program folder of its own.
#include "ScenarioHarness.h"
#include "SilentPort.h"

#include "client/ProtectedText.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/Process.h>

#include <QApplication>
#include <QElapsedTimer>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using oxa::scenario::Driver;
using oxa::scenario::ScenarioHarness;
using oxa::test::SilentPort;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The service alone: spawn, then ping until it answers.
double ServiceToFirstPong(ScenarioHarness& harness)
{
    QElapsedTimer clock;
    clock.start();
    DWORD pid = 0;
    HANDLE process =
        platform::StartProcess(CString(platform::Utf8ToWide(harness.ServicePath()).c_str()), {}, CString(), &pid);
    if (process == nullptr)
        return -1;
    httplib::Client client("127.0.0.1", harness.Port());
    client.set_connection_timeout(0, 200000);
    double ms = -1;
    while (clock.elapsed() < 10000) {
        auto reply = client.Post("/tlxd", R"({"cmd":"sys.ping","ver":1})", "application/x-www-form-urlencoded");
        if (reply && reply->status == 200 && reply->body.find("pong") != std::string::npos) {
            ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    platform::KillProcess(pid, 0);
    ::CloseHandle(process);
    return ms;
}

// A saved online account, and the engine's address at the silent port.
void PointAtSilentEngine(ScenarioHarness& harness, const SilentPort& engine)
{
    harness.PrepareStore([](const std::function<Json::Value(Json::Value)>& request) {
        Json::Value write;
        write["cmd"] = "kv.w";
        write["key"] = "OnlineUser";
        const CString saved = u"bench-shop|" + protected_text::Protect(u"bench-pw") + u"|x";
        write["val"] = platform::WideToUtf8(saved.GetString());
        request(write);
    });
    CString address;
    address.Format(u"http://127.0.0.1:%d", engine.Port());
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress", address);
}

// Enter in the login to the main window shown; -1 when it did not come.
double SignInToMainWindow(ScenarioHarness& harness, double* loginShownMs = nullptr)
{
    double ms = -1;
    QElapsedTimer clock;
    clock.start();
    harness.Run([&](Driver& person) {
        HWND dlg = person.WaitWindow(u"用户登录", nullptr, 20000);
        if (loginShownMs != nullptr)
            *loginShownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (dlg == nullptr)
            return;
        QElapsedTimer signIn;
        signIn.start();
        person.Key(dlg, Qt::Key_Return);
        HWND window = person.WaitWindow(u"岚舟青禾门市版4", nullptr, 20000);
        person.OnGui([] { QCoreApplication::processEvents(); });
        if (window != nullptr)
            ms = static_cast<double>(signIn.nsecsElapsed()) / 1e6;
        if (window != nullptr)
            person.ExitByCloseButton(window);
    });
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetGuiThread();

    constexpr int kRuns = 5;
    std::vector<double> service, login, main, engine;
    SilentPort silent;
    for (int run = 0; run < kRuns; ++run) {
        {
            ScenarioHarness harness;
            service.push_back(ServiceToFirstPong(harness));
            double shown = -1;
            main.push_back(SignInToMainWindow(harness, &shown));
            login.push_back(shown);
        }
        if (silent.Port() != 0) {
            ScenarioHarness harness;
            PointAtSilentEngine(harness, silent);
            engine.push_back(SignInToMainWindow(harness));
        }
    }
    const double s = Median(service), l = Median(login), m = Median(main), e = Median(engine);
    std::printf("service start to first pong  %8.1f ms (median of %d)\n", s, kRuns);
    std::printf("program start to login shown %8.1f ms   aim <= %.1f ms (service + 500): %s\n", l, s + 500,
                l <= s + 500 ? "met" : "missed");
    std::printf("login OK to main window      %8.1f ms   aim < 500 ms: %s\n", m, m >= 0 && m < 500 ? "met" : "missed");
    std::printf("  with a silent cloud engine %8.1f ms   aim <= %.1f ms (1.2 x): %s\n", e, 1.2 * m,
                e >= 0 && e <= 1.2 * m ? "met" : "missed");
    return 0;
}
