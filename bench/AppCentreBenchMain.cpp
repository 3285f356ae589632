// The app centre benchmark's main: Qt offscreen unless a platform is named, the
// application made as the program makes it for the web view, the web screens
// handed to the dispatcher, this thread the GUI thread.
#include "appcentre/web/WebScreens.h"
#include "shell/WebScreens.h"

#include <platform/GuiThread.h>

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::SetGuiThread();
    InstallWebScreens(&appweb::MakeStorePage, &appweb::MakeWebApp);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
