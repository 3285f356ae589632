/*
 * Carries the control's messages to its host. Each call looks the event sink up again from the
 * window handle and does nothing when there is none, so no sink pointer is kept between calls. The
 * last two functions find the host's top-level window for dialogs and titles.
 */
#include "NoteHost.h"

#include "../../ui/HostAccess.h"

#include <platform/QtText.h>

namespace platform::kits::print {

// A null from the handle map passes through dynamic_cast as null, so callers must test the result.
CNoteEvents* NoteSinkOf(HWND control)
{
    if (auto* note = dynamic_cast<CNote*>(CWnd::FromHandlePermanent(control)))
        return note->EventSink();
    return dynamic_cast<CNoteEvents*>(CWnd::FromHandlePermanent(GetParent(control)));
}

// The sink's answer is dropped; these events only inform.
void RaiseNoteEvent(HWND control, const QString& name, const NoteVariant& v)
{
    if (CNoteEvents* sink = NoteSinkOf(control)) {
        NoteVariant answer;
        sink->OnNoteEvent(FromQString(name), v, NoteVariant{}, answer);
    }
}

void RaiseNoteSelection(HWND control, const NoteTemplate& t, const std::vector<int>& selection)
{
    CNoteEvents* sink = NoteSinkOf(control);
    if (!sink)
        return;
    short texts = 0, shapes = 0, others = 0;
    for (int index : selection) {
        // Indexes outside the template are skipped and do not count in the total either.
        if (index < 0 || static_cast<size_t>(index) >= t.objects.size())
            continue;
        switch (t.objects[static_cast<size_t>(index)].type) {
        case NOTE_TYPE_FIXED_TEXT:
        case NOTE_TYPE_ACTIVE_TEXT: ++texts; break;
        case NOTE_TYPE_LINE:
        case NOTE_TYPE_RECTANGLE: ++shapes; break;
        // Tables and pictures land here.
        default: ++others; break;
        }
    }
    sink->OnNoteSelection(static_cast<short>(texts + shapes + others), 0, 0, texts, shapes, others);
}

NoteFieldFeed SinkFeed(HWND control)
{
    // Captures only the handle. Without a sink, answer keeps the text it came with.
    return [control](const QString& field, int row, QString& answer) {
        CNoteEvents* sink = NoteSinkOf(control);
        if (!sink)
            return;
        CString text = FromQString(answer);
        long reserved = 0;
        sink->OnNoteFieldValue(FromQString(field), 0, row, text, reserved);
        answer = ToQString(text);
    };
}

QWidget* DialogParent(HWND control)
{
    return ui::WidgetOfWindow(GetAncestor(control, GA_ROOT));
}

QString HostTitle(HWND control)
{
    HWND top = GetAncestor(control, GA_ROOT);
    const int length = GetWindowTextLengthW(top);
    // One more for the terminating null that Windows writes; it is cut off again below.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(top, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return QString::fromStdU16String(text);
}

} // namespace platform::kits::print
