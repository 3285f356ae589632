// Offscreen pictures of the gallery's windows.
#pragma once

#include <QString>

namespace gallery {

// Renders the gallery window and every sample message box into dir as
// <name>.png; false when a window could not be found or a file not written.
bool TakeShots(const QString& dir);

} // namespace gallery
