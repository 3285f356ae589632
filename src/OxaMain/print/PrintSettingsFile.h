// The print settings of one note type: section "NoteType" of
// "<work>\PrintSetFiles\<note type>.ini" (printer set-up, rows per page, copies,
// print origin and six further options).
#pragma once

#include <platform/CString.h>
#include <platform/kits/Note.h>

namespace print {

// The six options of "OtherPrintSet", in the file's order.
struct PrintOptions {
    int printFixedText = 1;
    int printTable = 1;
    int skipBlankRows = 1;
    int marginWarning = 0;
    COLORREF textColor = 0;
    int orientation = NOTE_LANDSCAPE;
};

struct PrintPageSettings {
    int rowsPerPage = 0;
    int copies = 1;
    int originX = 0; // millimetres
    int originY = 0;
};

// Whether the file exists and holds a printer set-up.
bool SettingsFileExists(const CString& file);
CString ReadPrintSetupText(const CString& file);

// Rows, copies and origins from the file (missing keys: 0 rows, 1 copy, origin 0;
// 0 copies count as 1). The options change only when "OtherPrintSet" has items:
// the items present set theirs, the others keep their values.
PrintPageSettings ReadPageSettings(const CString& file);
void ReadOptions(const CString& file, PrintOptions& options);

// The printer set-up bytes as decimal numbers joined by "|".
CString FormatPrintSetup(const NoteBytes& bytes);
// The six options, "|"-joined.
CString FormatOptions(const PrintOptions& options);

// Writes the six "NoteType" keys, creating the file when needed.
bool WriteSettings(const CString& file, const CString& printSetup, int rowsPerPage, int copies, int originX,
                   int originY, const CString& otherPrintSet);
bool WriteEditedFlag(const CString& file, int flag);

} // namespace print
