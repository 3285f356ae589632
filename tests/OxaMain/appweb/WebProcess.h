// A test or benchmark program made as the program makes itself for the web view:
// Qt offscreen unless a platform is named, the drawing contexts shared before the
// application, then this thread the GUI thread and the web screens handed to the
// dispatcher as the program's start does.
#pragma once

#include "appcentre/web/WebScreens.h"
#include "shell/WebScreens.h"

#include <platform/GuiThread.h>

#include <QApplication>

namespace webtest {

inline void BeforeApplication()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

inline void AfterApplication()
{
    platform::SetGuiThread();
    InstallWebScreens(&appweb::MakeStorePage, &appweb::MakeWebApp);
}

} // namespace webtest
