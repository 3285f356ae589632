// A second program on the layer for the tests of windows found across processes.
//   WindowProbe <title> <log file>
// Opens a hidden top-level window of class "RemoteProbe" with that title and
// appends what happens to it to the log ("show 1", "show 0", "active"), until it
// is ended or a minute has passed.
#include <platform/GuiThread.h>
#include <platform/ui/Window.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

std::string g_log;

void Note(const char* line)
{
    if (FILE* f = std::fopen(g_log.c_str(), "a")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SHOWWINDOW)
        Note(wParam ? "show 1" : "show 0");
    else if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
        Note("active");
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetGuiThread();
    g_log = argv[2];

    WNDCLASS wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = u"RemoteProbe";
    RegisterClassW(&wc);
    const std::u16string title = QString::fromUtf8(argv[1]).toStdU16String();
    if (!CreateWindowExW(0, u"RemoteProbe", title.c_str(), WS_POPUP, 10, 10, 120, 80, nullptr, nullptr, nullptr,
                         nullptr))
        return 3;
    Note("ready");
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
