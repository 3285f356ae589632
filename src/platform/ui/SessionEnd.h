// The desktop session's end as Qt reports it, turned into WM_QUERYENDSESSION and
// WM_ENDSESSION to the top-level windows. Internal to the ui module.
#pragma once

namespace platform::ui {

// Connects the session manager's commit request once (the application must exist).
void WatchSessionEnd();

// Asks every top-level window whether the session may end (WM_QUERYENDSESSION,
// in z-order, until one refuses), then tells each window asked that is still
// there whether it ends (WM_ENDSESSION). A refusal keeps the session only when
// canCancel; answers whether the session ends.
bool RunSessionEnd(bool canCancel);

} // namespace platform::ui
