// Offscreen pictures of a page together with its popups: each popup is a
// top-level window of its own, so its picture is laid over the page's.
#pragma once

#include <platform/ui/Window.h>

class QPainter;

namespace gallery {

// Lets pending paints and queued GUI calls run.
void Settle();
// Draws popup's picture over the picture of page, where it stands on the screen.
void DrawOver(QPainter& painter, HWND page, HWND popup);

} // namespace gallery
