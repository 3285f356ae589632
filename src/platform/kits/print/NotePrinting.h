// Printers, the printer set-up and the actions of the control: printer and page
// set-up through Qt's dialogs, printing without a dialog and the preview.
#pragma once

#include "NoteSetupBlob.h"
#include "NoteState.h"

#include <QStringList>

class QDialog;
class QPrinter;

namespace platform::kits::print {

// The kit's own printer that writes PDF files; always offered unless hidden.
QString PdfPrinterName();
bool PrinterInstalled(const QString& name);
// The set-up's printer when installed, else the system's default, else the PDF
// printer; empty when there is none.
QString PrinterInUse(const NoteState& s);

// The set-up as the control holds it: printer, duplex and colour from the
// template's blob (defaults for a foreign one), paper and margins from the
// template, the orientation in use.
NoteSetup CurrentSetup(const NoteState& s);
// Takes a set-up over: the template's paper, the orientation in use and the blob.
void StoreSetup(NoteState& s, const NoteSetup& setup);

// The content of every page lies within the paper less the set-up's margins.
bool ContentFits(const NoteTemplate& t, const NoteJob& job, const std::vector<NotePage>& pages);
// Draws the pages on a printer set to the full page; false when the device failed.
bool PrintNotePages(QPrinter& printer, const NoteTemplate& t, const NoteJob& job, const std::vector<NotePage>& pages);

// Shows one of Qt's dialogs in Chinese, or hands it to the kit's dialog hook.
int RunNoteDialog(QDialog& dialog);

// SetAction: NOTE_ACTION_*; others do nothing.
void RunNoteAction(HWND control, long action);

} // namespace platform::kits::print
