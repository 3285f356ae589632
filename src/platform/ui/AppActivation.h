// The program gaining or losing the activation as Qt reports it (its
// application state), turned into WM_ACTIVATEAPP. Internal to the ui module.
#pragma once

namespace platform::ui {

// Connects Qt's application-state signal once (the application must exist).
void WatchAppActivation();

// Sends WM_ACTIVATEAPP (wParam TRUE when the program became active, lParam 0:
// the other program's thread is not known) to every top-level window, each
// followed by the windows inside it, when the activation differs from the last
// one told; answers whether it was told.
bool RunAppActivation(bool active);

} // namespace platform::ui
