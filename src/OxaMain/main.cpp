// OxaMain: the shop counter program.
#include "appcentre/web/WebScreens.h"
#include "shell/MVMainApp.h"
#include "shell/WebScreens.h"

#include <platform/GuiThread.h>

#include <QApplication>

CMVMainApp theApp;

int main(int argc, char** argv)
{
    // The web view shares its drawing contexts with the windows; set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::SetGuiThread();
    // The app store and the web apps come from the web library, which only the program links.
    InstallWebScreens(&appweb::MakeStorePage, &appweb::MakeWebApp);
    return AfxWinMain();
}
