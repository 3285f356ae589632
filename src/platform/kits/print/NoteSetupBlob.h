// The printer set-up as the control keeps it in a template and hands it to the
// host (property 18): a small binary of our own, so that a set-up saved by
// another program is recognised as foreign and ignored.
#pragma once

#include "NoteTemplate.h"

#include <platform/kits/Note.h>

#include <QString>

#include <cstdint>

namespace platform::kits::print {

struct NoteSetup {
    QString printer;                              // empty: the system's default
    QString paperName = QStringLiteral("A4");
    int paperWidth = 2100, paperHeight = 2970;    // portrait, 0.1 mm
    std::int32_t orientation = NOTE_LANDSCAPE;
    int marginLeft = 100, marginTop = 100, marginRight = 100, marginBottom = 100;
    int duplex = 0;                               // 0 one side, 1 long edge, 2 short edge
    bool colour = true;
    friend bool operator==(const NoteSetup&, const NoteSetup&) = default;
};

// The host keeps the blob as decimal bytes joined by "|" and reads at most this many characters back.
inline constexpr int kNoteSetupTextMax = 2047;

// Names longer than the blob holds are cut at a character boundary.
NoteBytes EncodeNoteSetup(const NoteSetup& setup);
// False, setup untouched, for bytes that are not a set-up of ours or are damaged.
bool DecodeNoteSetup(const NoteBytes& bytes, NoteSetup& setup);

// The set-up a template carries: printer, duplex and colour of its blob (the
// defaults for none or a foreign one), its own paper, margins and orientation.
NoteSetup TemplateSetup(const NoteTemplate& t);

} // namespace platform::kits::print
