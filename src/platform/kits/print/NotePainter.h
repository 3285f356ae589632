// Draws laid-out pages with QPainter: the same code for the design view, the
// preview, printers and PDF files.
#pragma once

#include "NoteLayout.h"

#include <QFont>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace platform::kits::print {

struct NotePaintOptions {
    QTransform toDevice;       // template (0.1 mm on the paper) to device units; scale only and offset
    QSizeF paper;              // the paper as oriented, 0.1 mm
    bool design = false;       // shows the pre-printed form, the margins and objects not printed
    bool printer = false;      // texts in the TrueType face that PDF writers keep as searchable text
};

// The Qt font of a template font at the device's scale. On printers every face
// becomes WenQuanYi Zen Hei (its Mono face for fixed-pitch ones): Qt's PDF
// writer keeps the Noto CJK faces as text, but their glyphs shared with the
// Kangxi radicals map back to the radicals, so copied or searched text is wrong.
QFont NoteQtFont(const NoteFont& font, double devicePer01mm, bool printer);

void PaintNotePage(QPainter& painter, const NoteTemplate& t, const NotePage& page, const NotePaintOptions& options);

} // namespace platform::kits::print
