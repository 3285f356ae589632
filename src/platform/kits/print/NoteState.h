// The state of one template control window, shared by the wrapper, the
// painting, the printing and design mode.
#pragma once

#include "NoteEditor.h"
#include "NoteLayout.h"

#include "../../ui/ControlSupport.h"

#include <QTransform>

#include <memory>

namespace platform::kits::print {

struct NoteState final : ui::ControlBase {
    NoteTemplate tmpl;
    bool opened = false;
    QString path;
    NoteEditor editor{tmpl};
    NoteJob job;
    // The orientation the host last set (property 50), kept over templates; 0 none.
    // A roll prints in its own orientation, and answers the host's.
    std::int32_t hostOrientation = 0;
    std::vector<NoteField> fields;
    HWND hwnd = nullptr;
    // The design view: template to client pixels as last painted, the scroll, a drag under way.
    QTransform toDevice;
    int scrollY = 0;
    bool pressed = false;
};

// The state of a control window, null for any other handle.
NoteState* NoteOf(HWND hwnd);

} // namespace platform::kits::print
