// What the input translation notes about keys and buttons, for GetKeyState.
// Internal to the ui module.
#pragma once

#include <QPoint>
#include <Qt>

struct MSG;

namespace platform::ui {

// Every key and mouse event we turn into messages reports its state here.
void NoteKey(int virtualKey, bool down);
void NoteModifiers(Qt::KeyboardModifiers modifiers);
void NoteMouse(Qt::MouseButtons buttons, QPoint screen);
bool LeftButtonDown();
QPoint LastMousePosition();  // screen coordinates of the last mouse event
// A message taken from the queue: its point and time answer GetMessagePos and
// GetMessageTime. A message without a point (keys) takes the cursor's, one
// without a time the tick count.
void NoteQueuedMessage(const MSG& msg);

} // namespace platform::ui
