// The web library's tests: a QApplication on the test's main thread (the GUI
// thread) made as the program makes it for the web view, with the web screens
// handed to the dispatcher as the program's start does.
#include "appcentre/web/WebScreens.h"
#include "shell/WebScreens.h"

#include <platform/GuiThread.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::SetGuiThread();
    InstallWebScreens(&appweb::MakeStorePage, &appweb::MakeWebApp);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
