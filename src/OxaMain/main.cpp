// OxaMain: the shop counter program.
#include "shell/MVMainApp.h"

#include <platform/GuiThread.h>

#include <QApplication>

CMVMainApp theApp;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetGuiThread();
    return AfxWinMain();
}
