/*
 * Carries out a note control's printer set-up, page set-up, print and preview. RunNoteAction finds
 * the control's state and dispatches; the set-up dialogs edit a QPrinter filled from the stored
 * set-up and write the result back, while Print lays out a copy of the template and paints it to a
 * printer, a PDF file or the preview. Events and dialogs can let other code run, so the state is
 * looked up again by window handle before it is written or printed from. The dialog hook, the PDF
 * path and the hidden flag are shared by all controls.
 */
#include "NotePrinting.h"

#include "NoteHost.h"
#include "NotePainter.h"

#include <platform/QtText.h>
#include <platform/ui/QtChinese.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace platform::kits::print {
namespace {

// Makes the PDF printer count as not installed, so it is no longer the last choice either.
bool g_pdfHidden = false;
// When set, answers a dialog in place of exec.
std::function<int(QDialog*)> g_dialogHook;
// When not empty, PDF prints go here and no file dialog is shown.
QString g_pdfOutputPath;

// Millimetres to 0.1 mm, rounded: 209.97 becomes 2100 where truncation would give 2099.
int Tenths(double mm)
{
    return static_cast<int>(std::lround(mm * 10.0));
}

// Fills a printer from the stored set-up; SetupFromPrinter is the way back, so a value added to
// one usually belongs in the other.
void ConfigurePrinter(QPrinter& printer, const NoteState& s, const QString& name)
{
    // An empty name also means PDF output.
    if (name == PdfPrinterName() || name.isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(name);
    const NoteSetup setup = CurrentSetup(s);
    // Puts the painter's origin at the corner of the paper instead of the margins, because items
    // are measured from the paper's edge.
    printer.setFullPage(true);
    // The size is given apart from the orientation, which Qt applies by turning the page.
    printer.setPageSize(QPageSize(QSizeF(setup.paperWidth / 10.0, setup.paperHeight / 10.0), QPageSize::Millimeter,
                                  setup.paperName));
    printer.setPageOrientation(setup.orientation == NOTE_PORTRAIT ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(setup.marginLeft / 10.0, setup.marginTop / 10.0, setup.marginRight / 10.0,
                                     setup.marginBottom / 10.0),
                           QPageLayout::Millimeter);
    // 1 is long side, 2 is short side, and other values print one side.
    printer.setDuplex(setup.duplex == 1   ? QPrinter::DuplexLongSide
                      : setup.duplex == 2 ? QPrinter::DuplexShortSide
                                          : QPrinter::DuplexNone);
    printer.setColorMode(setup.colour ? QPrinter::Color : QPrinter::GrayScale);
}

// What a dialog left in the printer, over the set-up it started from.
NoteSetup SetupFromPrinter(const QPrinter& printer, NoteSetup setup)
{
    // The set-up came in by value, so what is not read from the printer here, such as the
    // printer's name, keeps its old value.
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    setup.paperName = layout.pageSize().name().left(63);
    // The shorter side is stored as the width whatever the orientation: a page of 297 by 210 mm
    // becomes 2100 by 2970, and the turn is kept in orientation alone.
    setup.paperWidth = Tenths(std::min(mm.width(), mm.height()));
    setup.paperHeight = Tenths(std::max(mm.width(), mm.height()));
    setup.orientation = layout.orientation() == QPageLayout::Portrait ? NOTE_PORTRAIT : NOTE_LANDSCAPE;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    setup.marginLeft = Tenths(margins.left());
    setup.marginTop = Tenths(margins.top());
    setup.marginRight = Tenths(margins.right());
    setup.marginBottom = Tenths(margins.bottom());
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: setup.duplex = 1; break;
    case QPrinter::DuplexShortSide: setup.duplex = 2; break;
    default: setup.duplex = 0; break;
    }
    setup.colour = printer.colorMode() == QPrinter::Color;
    return setup;
}

// "<title>_<date><time>.pdf": the caption never makes the name leave the folder.
QString DefaultPdfName(HWND control)
{
    QString title = HostTitle(control).trimmed();
    if (title.isEmpty())
        title = QStringLiteral("打印");
    static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
    // Separators, wildcards and control characters become underscores one for one: "a/b:c" gives
    // "a_b_c".
    for (QChar& c : title)
        if (kUnsafe.contains(c) || c.unicode() < 0x20)
            c = u'_';
    return title + u'_' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral(".pdf");
}

// The file a PDF print goes to; empty when the operator cancelled.
QString AskPdfPath(HWND control)
{
    if (!g_pdfOutputPath.isEmpty())
        return g_pdfOutputPath;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(DialogParent(control), QStringLiteral("保存为 PDF 文件"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF 文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(DefaultPdfName(control));
    if (RunNoteDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Lets the operator choose printer, paper and copies. The dialog edits a local QPrinter, so
// cancelling stores nothing.
void PrinterSetup(HWND control, NoteState& s)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, s, PrinterInUse(s));
    printer.setCopyCount(std::max(1, s.job.copies));
    QPrintDialog dialog(&printer, DialogParent(control));
    if (RunNoteDialog(dialog) != QDialog::Accepted)
        return;
    // The control may have gone while the dialog ran, so s is not used from here on and the state
    // is looked up afresh.
    NoteState* now = NoteOf(control);
    if (!now)
        return;
    NoteSetup setup = SetupFromPrinter(printer, CurrentSetup(*now));
    // A printer in PDF format is stored under the PDF printer's own name, the one PrinterInstalled
    // recognises later.
    setup.printer = printer.outputFormat() == QPrinter::PdfFormat ? PdfPrinterName() : printer.printerName();
    StoreSetup(*now, setup);
    now->job.copies = std::max(1, printer.copyCount());
}

// Like PrinterSetup, but the stored printer name and the number of copies stay as they are.
void PageSetup(HWND control, NoteState& s)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, s, PrinterInUse(s));
    QPageSetupDialog dialog(&printer, DialogParent(control));
    if (RunNoteDialog(dialog) != QDialog::Accepted)
        return;
    if (NoteState* now = NoteOf(control))
        StoreSetup(*now, SetupFromPrinter(printer, CurrentSetup(*now)));
}

// One job: PrePrint, the layout with the host's fields, then the paper or the
// preview, then EndPrint. Content beyond the printable area prints nothing.
void Print(HWND control, bool preview)
{
    // With no printer to use, the job ends before any event is raised.
    NoteState* s = NoteOf(control);
    if (!s || PrinterInUse(*s).isEmpty())
        return;
    RaiseNoteEvent(control, QStringLiteral("PrePrint"));
    // The host's handler may have changed the template or the job, or closed the control, so
    // everything below is read after it.
    if (!(s = NoteOf(control)))
        return;
    // The pages point into this copy, which the host's calls during a dialog cannot touch.
    const NoteTemplate tmpl = s->tmpl;
    const NoteJob job = s->job;
    const QString printerName = PrinterInUse(*s);
    const std::vector<NotePage> pages = Paginate(tmpl, job, SinkFeed(control));
    // Refused jobs report PrintInitError and leave without EndPrint.
    if (!ContentFits(tmpl, job, pages)) {
        RaiseNoteEvent(control, QStringLiteral("PrintInitError"), NoteVariant(std::int32_t{1}));
        return;
    }
    // The copies are already separate pages from Paginate, so the printer's own copy count is not
    // set; setting it as well would multiply them.
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, *s, printerName);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, DialogParent(control));
        // The preview asks for painting whenever it needs the pages again. Capturing by reference
        // holds because the dialog is run, and destroyed, while these locals still live.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                         [&](QPrinter* target) { PrintNotePages(*target, tmpl, job, pages); });
        RunNoteDialog(dialog);
    } else if (printerName != PdfPrinterName()) {
        PrintNotePages(printer, tmpl, job, pages);
    } else if (const QString path = AskPdfPath(control); !path.isEmpty()) {
        // Must be set before PrintNotePages, whose painter opens the output when it begins.
        printer.setOutputFileName(path);
        PrintNotePages(printer, tmpl, job, pages);
    }
    // Reached after a preview and after a cancelled PDF file dialog too, so it marks the end of
    // the job and not a finished print.
    RaiseNoteEvent(control, QStringLiteral("EndPrint"));
}

} // namespace

void SetPdfPrinterHidden(bool hidden)
{
    g_pdfHidden = hidden;
}

void SetDialogHook(std::function<int(QDialog*)> hook)
{
    g_dialogHook = std::move(hook);
}

void SetPdfOutputPath(const CString& path)
{
    g_pdfOutputPath = ToQString(path);
}

QString PdfPrinterName()
{
    return QString::fromUtf16(NOTE_PDF_PRINTER);
}

// The PDF printer is not asked of the system: only the hidden flag decides for it.
bool PrinterInstalled(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (name == PdfPrinterName())
        return !g_pdfHidden;
    return QPrinterInfo::availablePrinterNames().contains(name);
}

// The template's own printer if it is installed, then the system's default, then PDF. Empty when
// PDF is hidden and there is no other, which makes Print do nothing.
QString PrinterInUse(const NoteState& s)
{
    NoteSetup setup;
    if (DecodeNoteSetup(s.tmpl.printSetup, setup) && PrinterInstalled(setup.printer))
        return setup.printer;
    if (const QString system = QPrinterInfo::defaultPrinterName(); !system.isEmpty())
        return system;
    return g_pdfHidden ? QString() : PdfPrinterName();
}

// The template's set-up with the job's orientation laid over it; a value other than portrait
// counts as landscape.
NoteSetup CurrentSetup(const NoteState& s)
{
    NoteSetup setup = TemplateSetup(s.tmpl);
    setup.orientation = s.job.orientation == NOTE_PORTRAIT ? NOTE_PORTRAIT : NOTE_LANDSCAPE;
    return setup;
}

// Writes the set-up to the template's paper, the job's orientation and the encoded set-up
// together. The three must agree, since layout reads the first two and PrinterInUse the last.
void StoreSetup(NoteState& s, const NoteSetup& setup)
{
    NotePaper& paper = s.tmpl.paper;
    paper.name = setup.paperName;
    paper.width = setup.paperWidth;
    paper.height = setup.paperHeight;
    paper.orientation = setup.orientation;
    paper.marginLeft = setup.marginLeft;
    paper.marginTop = setup.marginTop;
    paper.marginRight = setup.marginRight;
    paper.marginBottom = setup.marginBottom;
    s.job.orientation = setup.orientation;
    s.tmpl.printSetup = EncodeNoteSetup(setup);
}

// True when each item that will print lies within the margins; a single one outside refuses the
// whole job.
bool ContentFits(const NoteTemplate& t, const NoteJob& job, const std::vector<NotePage>& pages)
{
    const QSizeF paper = PaperSize(t, job);
    // Paper 2100 wide with margins of 100 gives 100 to 2000. An item ending exactly at 2000 still
    // fits.
    const QRectF printable(t.paper.marginLeft, t.paper.marginTop,
                           paper.width() - t.paper.marginLeft - t.paper.marginRight,
                           paper.height() - t.paper.marginTop - t.paper.marginBottom);
    if (printable.width() <= 0 || printable.height() <= 0)
        return false;
    for (const NotePage& page : pages)
        for (const NotePlaced& item : page.items) {
            // Objects that are not printed may lie anywhere.
            if (item.object && !item.object->printVisible)
                continue;
            // Lines can have negative lengths, and the edges can only be compared once left is
            // below right.
            const QRectF box = QRectF(item.x, item.y, item.width, item.height).normalized();
            if (box.left() < printable.left() || box.top() < printable.top() || box.right() > printable.right() ||
                box.bottom() > printable.bottom())
                return false;
        }
    return true;
}

// Paints the pages one after another and returns false if the printer cannot be started, fed a new
// page or finished.
bool PrintNotePages(QPrinter& printer, const NoteTemplate& t, const NoteJob& job, const std::vector<NotePage>& pages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Device units for 0.1 mm, with 254 of these to the inch: at 1200 dpi the scale is about 4.72.
    const double scale = printer.resolution() / 254.0;
    NotePaintOptions options;
    options.toDevice = QTransform::fromScale(scale, scale);
    options.paper = PaperSize(t, job);
    options.printer = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        // A printer starts on its first page, so a new one is asked for only from the second on;
        // asking earlier would put out a blank sheet.
        if (i > 0 && !printer.newPage())
            return false;
        PaintNotePage(painter, t, pages[i], options);
    }
    return painter.end();
}

// The hook's return value stands for the dialog's, and callers compare it with QDialog::Accepted.
int RunNoteDialog(QDialog& dialog)
{
    platform::ui::LoadQtChinese(); // a harness may print without the application's start
    if (g_dialogHook)
        return g_dialogHook(&dialog);
    return dialog.exec();
}

// Unknown actions draw no dialog and only lead to the repaint at the end.
void RunNoteAction(HWND control, long action)
{
    NoteState* s = NoteOf(control);
    if (!s)
        return;
    platform::ui::LoadQtChinese(); // before a dialog is made: Qt's dialogs take their texts when built
    switch (action) {
    case NOTE_ACTION_PRINTER_SETUP: PrinterSetup(control, *s); break;
    case NOTE_ACTION_PRINT: Print(control, false); break;
    case NOTE_ACTION_PREVIEW: Print(control, true); break;
    case NOTE_ACTION_PAGE_SETUP: PageSetup(control, *s); break;
    default: break;
    }
    // Uses the handle and not s, which may no longer be valid after a dialog or an event.
    InvalidateRect(control, nullptr, FALSE);
}

} // namespace platform::kits::print
