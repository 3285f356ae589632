// What the control says to its host: the event sink found from the window, the
// named events, the selection counts and the field feed through the sink.
#pragma once

#include "NoteLayout.h"

#include <platform/ui/Window.h>

class QWidget;

namespace platform::kits::print {

// The sink of the wrapper attached to the control (SetEventSink, else its parent's
// object); with no wrapper attached, the parent window's object when it is a sink.
CNoteEvents* NoteSinkOf(HWND control);
void RaiseNoteEvent(HWND control, const QString& name, const NoteVariant& v = NoteVariant{});
// Event 2 with the counts of the selected objects by kind.
void RaiseNoteSelection(HWND control, const NoteTemplate& t, const std::vector<int>& selection);
// Each field the layout meets goes to the sink's OnNoteFieldValue.
NoteFieldFeed SinkFeed(HWND control);

// The top-level window of the host: the parent of Qt's dialogs and the title of PDF files.
QWidget* DialogParent(HWND control);
QString HostTitle(HWND control);

} // namespace platform::kits::print
