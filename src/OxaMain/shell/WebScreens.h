// The screens the program's web library brings, handed to the dispatcher at
// start (the program and the web library's tests call it; no other binary
// links the web engine).
#pragma once

#include "appcentre/WebAppWindow.h"

#include <platform/afxwin.h>

#include <functional>

// "应用商店" made by makeStorePage (the main window as parent), and the web
// apps' hosts by makeWebApp.
void InstallWebScreens(std::function<CWnd*(CWnd* pParent)> makeStorePage, webapphost::Factory makeWebApp);
