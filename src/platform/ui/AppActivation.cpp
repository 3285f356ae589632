#include "AppActivation.h"

#include "WindowInternals.h"

#include <QGuiApplication>

#include <vector>

namespace platform::ui {
namespace {

// Qt starts inactive; the first activation is told.
bool g_active = false;

void AddWithDescendants(HWND hwnd, std::vector<HWND>& windows)
{
    windows.push_back(hwnd);
    if (WindowRecord* r = Record(hwnd))
        for (HWND child : std::vector<HWND>(r->children))
            AddWithDescendants(child, windows);
}

} // namespace

void WatchAppActivation()
{
    static bool connected = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (connected || !app)
        return;
    connected = true;
    g_active = app->applicationState() == Qt::ApplicationActive;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [](Qt::ApplicationState state) { RunAppActivation(state == Qt::ApplicationActive); });
}

bool RunAppActivation(bool active)
{
    if (active == g_active)
        return false;
    g_active = active;
    // Windows tells only the top-level windows; the controls inside them are told too,
    // since some of them (the auto-complete list, a child of its dialog) wait for it.
    std::vector<HWND> windows;
    for (HWND top : TopLevelWindows())
        AddWithDescendants(top, windows);
    for (HWND hwnd : windows)
        if (Record(hwnd))  // one told earlier may have destroyed it
            SendMessageW(hwnd, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    return true;
}

} // namespace platform::ui
