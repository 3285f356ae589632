// Printing of the template control: PDF files read back, the preview, the
// printable-area check, Qt's set-up dialogs through the hook, printers and the
// printer set-up blob.
#include "PrintPdfSupport.h"

#include "NotePainter.h"
#include "NoteSetupBlob.h"

#include "../../ui/HostAccess.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Sets the object and the box and leaves the rest at its defaults. The item keeps only the
// pointer, so the object must outlive it.
NotePlaced Placed(const NoteObject* object, int x, int y, int width, int height)
{
    NotePlaced item;
    item.object = object;
    item.x = x, item.y = y, item.width = width, item.height = height;
    return item;
}

// Looks for one character in the main CJK block, so a title can be checked for being Chinese
// without pinning its wording. Rarer characters outside that block do not count.
bool HasChinese(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

// 25 rows at 18 a page through the real file question: the text stays text
// (Chinese and "¥" amounts found by pdftotext) on two pages.
TEST_F(PrintTest, PrintsFieldsToPdfThroughTheFileQuestion)
{
    note.SetEntryCount(1, 25);
    const QString out = Path(QStringLiteral("bill.pdf"));
    QString offered;
    int questions = 0;
    // The hook acts as the operator: it is handed each dialog, may change it, and its return value
    // becomes the dialog's result. Dialogs of another kind are rejected, so an unexpected one
    // cannot pass for the file question.
    SetDialogHook([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        ++questions;
        // Read before selectFile below replaces the proposed name.
        offered = files->selectedFiles().value(0);
        files->selectFile(out);
        return int(QDialog::Accepted);
    });
    note.SetAction(NOTE_ACTION_PRINT);

    EXPECT_EQ(questions, 1);
    // The proposal is the host's caption, an underscore, 14 digits and the extension. The digits
    // change from run to run, so only their number is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^销售单打印_\\d{14}\\.pdf$"))
                    .match(QFileInfo(offered).fileName())
                    .hasMatch())
        << offered.toStdString();
    // The PDF tools below need the file, so the test ends here if it was not written.
    ASSERT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(PdfPages(out), 2);
    const QString text = PdfText(out);
    // The rows are picked at the edges: 1 and 18 are the first and last of page 1, and 25 is the
    // last of page 2. Its amount is 25 * 10.5 = 262.50.
    for (const char* expected : {"销售单", "客户名称", "张三", "好又多小店", "货品名称", "金额", "商品1", "商品18",
                                 "商品25", "¥10.50", "¥262.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("EndPrint")}));

    // Header fields come with row -1, detail fields with rows 1 ... 25.
    bool headerRow = false;
    std::vector<long> productRows;
    for (const Host::Asked& a : host.asked) {
        // Assigned on each question rather than collected, so the last one for this field decides.
        if (a.field == u"CustName")
            headerRow = a.row == -1;
        if (a.field == u"ProdName")
            productRows.push_back(a.row);
    }
    EXPECT_TRUE(headerRow);
    // 25 questions for 25 rows leave no room for a second pass over the feed. The check also
    // guards front() and back() below, which need a list that is not empty.
    ASSERT_EQ(productRows.size(), 25u);
    EXPECT_EQ(productRows.front(), 1);
    EXPECT_EQ(productRows.back(), 25);
}

// EndPrint follows PrePrint even when the operator cancels, so a host may undo in the one what it
// did in the other. An empty folder shows that no partial file was left.
TEST_F(PrintTest, CancelledFileQuestionWritesNothingAndStillEndsTheJob)
{
    SetDialogHook([](QDialog*) { return int(QDialog::Rejected); });
    note.SetAction(NOTE_ACTION_PRINT);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("EndPrint")}));
}

// The host's caption names the default file, but never a folder.
TEST_F(PrintTest, DefaultPdfNameKeepsPathSignsOutOfTheCaption)
{
    // Both slashes must turn into underscores while the dots stay, giving .._单据_打印_ as the start
    // of the name.
    host.SetWindowText(u"../单据/打印");
    QString offered;
    SetDialogHook([&](QDialog* dialog) {
        // fileName() drops everything up to the last slash, so a slash left in the proposal would
        // cut the start off and fail the check below.
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            offered = QFileInfo(files->selectedFiles().value(0)).fileName();
        // Rejected, since only the proposal matters and no file has to be written.
        return int(QDialog::Rejected);
    });
    note.SetAction(NOTE_ACTION_PRINT);
    EXPECT_TRUE(offered.startsWith(QStringLiteral(".._单据_打印_"))) << offered.toStdString();
}

TEST_F(PrintTest, PreviewShowsThePagesOfEveryCopy)
{
    note.SetCopies(2);
    // At 18 rows a page copy 1 takes 2 pages for its 25 entries and copy 2 takes 1 for its 3, so
    // the preview must show 3.
    note.SetEntryCount(1, 25);
    note.SetEntryCount(2, 3);
    // Stays -1 if the preview dialog never came or held no preview widget, so either case fails
    // the comparison with 3.
    int pages = -1;
    QString title;
    SetDialogHook([&](QDialog* dialog) {
        if (!qobject_cast<QPrintPreviewDialog*>(dialog))
            return int(QDialog::Rejected);
        title = dialog->windowTitle();
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        if (view) {
            // The pages are counted once the preview has been generated, so it is made to run
            // before pageCount is read.
            view->updatePreview();
            pages = view->pageCount();
        }
        return int(QDialog::Accepted);
    });
    note.SetAction(NOTE_ACTION_PREVIEW);
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(HasChinese(title)) << title.toStdString();
    EXPECT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("EndPrint")}));
}

// An object beyond the paper less its margins: "PrintInitError" with 1, nothing printed.
TEST_F(PrintTest, ContentBeyondThePrintableAreaPrintsNothing)
{
    const QString out = Path(QStringLiteral("never.pdf"));
    // With an output path set, the job prints there although no dialog hook answers a file
    // question.
    SetPdfOutputPath(FromQString(out));
    // The box ends at 1900 + 300 = 2200, past the right limit of 2100 - 100 = 2000 on upright A4.
    state->tmpl.objects.push_back(Text(NOTE_TYPE_FIXED_TEXT, 1900, 150, 300, 60, QStringLiteral("超出")));
    note.SetAction(NOTE_ACTION_PRINT);
    EXPECT_FALSE(QFileInfo::exists(out));
    // PrintInitError takes the place of EndPrint here, so a host has to treat both as the end of a
    // job. The assertion also makes sure that values[1] below exists.
    ASSERT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("PrintInitError")}));
    EXPECT_EQ(host.values[1], NoteVariant(std::int32_t{1}));

    // The same content fits once the paper is turned.
    host.events.clear();
    // Turned, the right limit is 2970 - 100 = 2870, well past 2200, and the rows still end at 600
    // + 18 * 60 = 1680, above the new bottom limit of 2000.
    note.SetOrientation(NOTE_LANDSCAPE);
    note.SetAction(NOTE_ACTION_PRINT);
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("EndPrint")}));
}

TEST(PrintArea, ItemsAgainstThePaperLessMargins)
{
    NoteTemplate t; // A4, 10 mm margins
    NoteJob job;
    job.orientation = NOTE_PORTRAIT;
    NoteObject hidden;
    hidden.printVisible = false;
    NoteObject shown;
    // Touching a margin still fits: 100 + 1900 = 2000 and 100 + 2770 = 2870 are exactly the
    // limits, while 1901 is one too many. Negative sizes count from the other end, so the line
    // from 600 reaches 600 - 550 = 50, outside the margin of 100. An object that is not printed is
    // ignored, however far out it lies.
    struct Case {
        const char* what;
        NotePlaced item;
        bool fits;
    } cases[] = {
        {"inside", Placed(&shown, 100, 100, 1900, 2770), true},
        {"over the right margin", Placed(&shown, 100, 100, 1901, 10), false},
        {"over the top margin", Placed(&shown, 500, 99, 10, 10), false},
        {"line drawn up and left", Placed(&shown, 600, 600, -550, -550), false},
        {"over the bottom edge", Placed(&shown, 100, 2800, 10, 200), false},
        {"not printed", Placed(&hidden, 3000, 3000, 10, 10), true},
    };
    for (const Case& c : cases) {
        NotePage page;
        page.items.push_back(c.item);
        EXPECT_EQ(ContentFits(t, job, {page}), c.fits) << c.what;
    }
    NotePage wide;
    // Ends at 100 + 2700 = 2800: past 2000 on upright paper, within 2870 on turned paper.
    wide.items.push_back(Placed(&shown, 100, 100, 2700, 10));
    EXPECT_FALSE(ContentFits(t, job, {wide}));
    job.orientation = NOTE_LANDSCAPE;
    EXPECT_TRUE(ContentFits(t, job, {wide}));
}

// The page set-up and the printer set-up go through Qt's dialogs in Chinese;
// what the operator accepts becomes the template's set-up, a rejection changes nothing.
TEST_F(PrintTest, SetupDialogsTakeWhatWasAccepted)
{
    // Kept as the whole encoded set-up, so the comparison after the rejection covers each field in
    // it.
    const NoteVariant before = note.GetPrintSetup();
    QString pageTitle;
    SetDialogHook([&](QDialog* dialog) {
        auto* page = qobject_cast<QPageSetupDialog*>(dialog);
        if (!page)
            return int(QDialog::Rejected);
        pageTitle = page->windowTitle();
        // The printer is changed before the dialog is rejected. This shows that the dialog's
        // changes reach the template only on acceptance, not while it is open.
        page->printer()->setPageOrientation(QPageLayout::Landscape);
        page->printer()->setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        return int(QDialog::Rejected);
    });
    note.SetAction(NOTE_ACTION_PAGE_SETUP);
    EXPECT_EQ(note.GetPrintSetup(), before);
    EXPECT_TRUE(HasChinese(pageTitle)) << pageTitle.toStdString();

    SetDialogHook([&](QDialog* dialog) {
        auto* page = qobject_cast<QPageSetupDialog*>(dialog);
        if (!page)
            return int(QDialog::Rejected);
        page->printer()->setPageOrientation(QPageLayout::Landscape);
        page->printer()->setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        return int(QDialog::Accepted);
    });
    note.SetAction(NOTE_ACTION_PAGE_SETUP);
    EXPECT_EQ(note.GetOrientation(), NOTE_LANDSCAPE);
    NoteSetup setup;
    // Margins come back in tenths of a millimetre: 15 mm is 150 and 12 mm is 120. The paper stays
    // 2100 by 2970 although the page is turned, because the orientation is stored apart from the
    // size.
    ASSERT_TRUE(DecodeNoteSetup(std::get<NoteBytes>(note.GetPrintSetup()), setup));
    EXPECT_EQ(setup.orientation, NOTE_LANDSCAPE);
    EXPECT_EQ(setup.marginLeft, 150);
    EXPECT_EQ(setup.marginTop, 120);
    EXPECT_EQ(setup.paperWidth, 2100);
    EXPECT_EQ(setup.paperHeight, 2970);
    EXPECT_EQ(setup.printer, PdfPrinterName());
    // The accepted margins must reach the template's own paper as well as the encoded set-up,
    // since layout reads them from there.
    EXPECT_EQ(state->tmpl.paper.marginRight, 150);

    SetDialogHook([&](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        // Keeps the PDF printer as the chosen one, which the printer name is checked against
        // below.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setCopyCount(3);
        print->printer()->setPageSize(QPageSize(QPageSize::A5));
        return int(QDialog::Accepted);
    });
    note.SetAction(NOTE_ACTION_PRINTER_SETUP);
    EXPECT_EQ(note.GetCopies(), 3);
    EXPECT_EQ(ToQString(note.GetPrinterName()), PdfPrinterName());
    ASSERT_TRUE(DecodeNoteSetup(std::get<NoteBytes>(note.GetPrintSetup()), setup));
    // A5 is 148 by 210 mm. The copy count set in the same dialog goes to the control's own
    // property.
    EXPECT_EQ(setup.paperWidth, 1480);
    EXPECT_EQ(setup.paperHeight, 2100);
}

TEST(PrintSetupBlob, RoundTripsOurSetups)
{
    // One set-up with the defaults and one that departs from them. The receipt's top margin of 35
    // and bottom margin of 5 differ, so a mix-up of the two would show.
    NoteSetup plain;
    NoteSetup receipt;
    receipt.printer = QStringLiteral("小票打印机 POS-80");
    receipt.paperName = QStringLiteral("80mm");
    receipt.paperWidth = 800;
    receipt.paperHeight = 2000;
    receipt.orientation = NOTE_PORTRAIT;
    receipt.marginLeft = receipt.marginRight = 0;
    receipt.marginTop = 35;
    receipt.marginBottom = 5;
    receipt.duplex = 2;
    receipt.colour = false;
    for (const NoteSetup& setup : {plain, receipt}) {
        NoteSetup read;
        // Decoding has to replace what the target already holds; a name left over from before
        // would make the comparison fail.
        read.printer = QStringLiteral("left over");
        ASSERT_TRUE(DecodeNoteSetup(EncodeNoteSetup(setup), read)) << setup.printer.toStdString();
        EXPECT_EQ(read, setup);
    }
}

// The longest names still give a text within the host's 2,047-character read,
// cut at a character boundary so the name stays readable.
TEST(PrintSetupBlob, LongNamesFitTheHostsRead)
{
    NoteSetup setup;
    setup.printer = QString(300, QChar(u'打'));
    setup.paperName = QString(100, QChar(u'纸'));
    const NoteBytes bytes = EncodeNoteSetup(setup);
    // Builds the text form whose length is limited: each byte as a decimal number, with a bar
    // between them. A byte therefore costs up to four characters, and the length of the names
    // decides whether the limit holds.
    QStringList text;
    for (std::uint8_t b : bytes)
        text << QString::number(b);
    EXPECT_LE(text.join(u'|').size(), kNoteSetupTextMax);
    NoteSetup read;
    ASSERT_TRUE(DecodeNoteSetup(bytes, read));
    // The 300 characters would need 900 bytes in UTF-8. 85 of them fill 255 exactly, so no
    // character is split.
    EXPECT_EQ(read.printer, QString(85, QChar(u'打'))); // 255 bytes of three-byte characters
    EXPECT_TRUE(setup.printer.startsWith(read.printer));
    EXPECT_TRUE(setup.paperName.startsWith(read.paperName));
}

TEST(PrintSetupBlob, ForeignOrDamagedBlobsAreRefused)
{
    // The damaged blobs below are copies of this valid one with a single change each, so a refusal
    // can be put down to that change.
    const NoteBytes ours = EncodeNoteSetup(NoteSetup{});
    NoteBytes wrongVersion = ours;
    wrongVersion[4] = 9;
    NoteBytes cut = ours;
    cut.pop_back();
    NoteBytes longer = ours;
    longer.push_back(0);
    NoteBytes badOrientation = ours;
    // The orientation is found by counting back from the end, so adding or resizing a field behind
    // it moves this index.
    badOrientation[badOrientation.size() - 11] = 7;
    // The start of another program's printer set-up: a device name in UTF-16.
    NoteBytes foreign;
    // These letters are all ASCII, so in little-endian UTF-16 each is its own code followed by a
    // zero byte.
    for (char16_t c : std::u16string(u"Microsoft Print to PDF"))
        foreign.push_back(static_cast<std::uint8_t>(c)), foreign.push_back(0);
    foreign.resize(220, 0);
    const struct {
        const char* what;
        NoteBytes bytes;
    } cases[] = {{"empty", {}}, {"foreign", foreign}, {"wrong version", wrongVersion}, {"cut short", cut},
                 {"trailing byte", longer}, {"bad orientation", badOrientation}};
    for (const auto& c : cases) {
        NoteSetup setup;
        // A refused blob must leave the target as it was, so callers can decode straight into a
        // set-up they want to keep.
        setup.printer = QStringLiteral("kept");
        EXPECT_FALSE(DecodeNoteSetup(c.bytes, setup)) << c.what;
        EXPECT_EQ(setup.printer, QStringLiteral("kept")) << c.what;
    }
}

// Property 18 on the control: ours is taken over, a foreign one ignored, and the
// answer is always a blob of ours, also for a template that came with a foreign one.
TEST_F(PrintTest, PrintSetupPropertyKeepsOurs)
{
    // Starts from the current set-up, so the PDF printer chosen by the fixture stays selected.
    NoteSetup portrait = CurrentSetup(*state);
    portrait.orientation = NOTE_PORTRAIT;
    portrait.marginTop = 250;
    note.SetPrintSetup(NoteVariant(EncodeNoteSetup(portrait)));
    EXPECT_EQ(note.GetOrientation(), NOTE_PORTRAIT);
    const NoteVariant kept = note.GetPrintSetup();

    // Neither bytes in another format nor a value that is no byte array at all may change the
    // set-up; both are dropped without an error.
    note.SetPrintSetup(NoteVariant(NoteBytes{1, 0, 2, 0, 3, 0}));
    note.SetPrintSetup(NoteVariant(std::int32_t{5}));
    EXPECT_EQ(note.GetPrintSetup(), kept);

    // Put straight into the template, past the property that would have ignored it, as if it had
    // been loaded this way.
    state->tmpl.printSetup = NoteBytes(200, 0x41);
    NoteSetup answer;
    ASSERT_TRUE(DecodeNoteSetup(std::get<NoteBytes>(note.GetPrintSetup()), answer));
    // These bytes cannot be decoded, so the 250 can only come from what the set-up accepted
    // earlier left in the control's state.
    EXPECT_EQ(answer.marginTop, 250);
    EXPECT_EQ(answer.printer, QString()); // the foreign one named none: the default is used
}

// A receipt roll keeps its paper and its own orientation: a sheet's set-up gives
// it only the printer and its options (and a roll's set-up gives a sheet no more),
// and the host's orientation is kept for the host without turning the roll.
TEST_F(PrintTest, RollPaperKeepsItsPaperAndOrientation)
{
    NoteTemplate roll = BillTemplate();
    // A roll 80 mm wide and 180 mm long, with side margins of 3 mm.
    roll.paper.name = QStringLiteral("80mm");
    roll.paper.width = 800;
    roll.paper.height = 1800;
    roll.paper.orientation = NOTE_PORTRAIT;
    roll.paper.marginLeft = roll.paper.marginRight = 30;
    const NoteTemplate sheet = BillTemplate();

    NoteSetup sheetSetup;
    sheetSetup.printer = QStringLiteral("PDF");
    sheetSetup.orientation = NOTE_LANDSCAPE;
    sheetSetup.duplex = 1;
    sheetSetup.colour = false;
    // Copied so that printer, duplex and colour are the same in both; only paper and orientation
    // differ between the two set-ups.
    NoteSetup rollSetup = sheetSetup;
    rollSetup.paperName = QStringLiteral("58mm");
    rollSetup.paperWidth = 580;
    rollSetup.paperHeight = 3000;
    rollSetup.orientation = NOTE_PORTRAIT;

    // Paper and orientation pass only between like and like: the 58 mm set-up makes an 80 mm roll
    // 580 wide but leaves a sheet at 2100, and the landscape of the sheet set-up turns a sheet but
    // not a roll.
    const struct {
        const char* what;
        const NoteTemplate& tmpl;
        const NoteSetup& given;
        int paperWidth;
        std::int32_t orientation;
    } cases[] = {{"sheet set-up on a roll", roll, sheetSetup, 800, NOTE_PORTRAIT},
                 {"roll set-up on a sheet", sheet, rollSetup, 2100, NOTE_PORTRAIT},
                 {"roll set-up on a roll", roll, rollSetup, 580, NOTE_PORTRAIT},
                 {"sheet set-up on a sheet", sheet, sheetSetup, 2100, NOTE_LANDSCAPE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Template and orientation are put back for each case, because SetPrintSetup changes both
        // and the next case would start from the last one's result.
        state->tmpl = c.tmpl;
        state->job.orientation = c.tmpl.paper.orientation;
        note.SetPrintSetup(NoteVariant(EncodeNoteSetup(c.given)));
        NoteSetup now;
        ASSERT_TRUE(DecodeNoteSetup(std::get<NoteBytes>(note.GetPrintSetup()), now));
        EXPECT_EQ(now.paperWidth, c.paperWidth);
        EXPECT_EQ(now.orientation, c.orientation);
        // The printer, duplex and colour carry over in each of the four pairings.
        EXPECT_EQ(now.printer, QStringLiteral("PDF"));
        EXPECT_EQ(now.duplex, 1);
        EXPECT_FALSE(now.colour);
    }

    state->tmpl = roll;
    state->job.orientation = NOTE_PORTRAIT;
    note.SetOrientation(NOTE_LANDSCAPE);
    EXPECT_EQ(state->job.orientation, NOTE_PORTRAIT); // printed and laid out as designed
    EXPECT_EQ(note.GetOrientation(), NOTE_LANDSCAPE); // what the host keeps for its sheets
    state->tmpl = sheet;
    state->job.orientation = NOTE_PORTRAIT;
    note.SetOrientation(NOTE_LANDSCAPE);
    EXPECT_EQ(state->job.orientation, NOTE_LANDSCAPE);
    EXPECT_EQ(note.GetOrientation(), NOTE_LANDSCAPE);
}

TEST_F(PrintTest, HiddenPdfPrinterLeavesNoPrinterWithoutASystemOne)
{
    // Shows that the PDF printer is the one in use before it is hidden, so the change below has a
    // cause.
    EXPECT_EQ(ToQString(note.GetPrinterName()), PdfPrinterName());
    SetPdfPrinterHidden(true);
    const QString name = ToQString(note.GetPrinterName());
    EXPECT_NE(name, PdfPrinterName());
    // The machine running the test may have a system printer or none, so both outcomes are
    // accepted: an empty name, or one that is installed.
    EXPECT_TRUE(name.isEmpty() || PrinterInstalled(name)) << name.toStdString();
    // Without a printer the job does not start at all, so the host does not even hear PrePrint. On
    // a machine with a printer this part is skipped, so nothing is sent to it.
    if (name.isEmpty()) {
        note.SetAction(NOTE_ACTION_PRINT);
        EXPECT_TRUE(host.events.empty());
    }
}

// The wrapper attached to an existing control window (as DDX_Control does) with
// no sink of its own reaches the parent's object; a sink set on it wins.
TEST_F(PrintTest, EventsReachTheParentOrTheSinkSet)
{
    SetPdfOutputPath(FromQString(Path(QStringLiteral("a.pdf"))));
    HWND bare = MakeControl(NOTE_CLASSNAME, u"", 0, 0, 0, 200, 100, host.GetSafeHwnd(), 1291);
    ASSERT_NE(bare, nullptr);
    // The new control has a state of its own, so it needs the fixture's set-up to print to the PDF
    // printer as well.
    NoteOf(bare)->tmpl.printSetup = state->tmpl.printSetup;
    CNote attached;
    ASSERT_TRUE(attached.SubclassWindow(bare));
    attached.SetAction(NOTE_ACTION_PRINT);
    EXPECT_EQ(host.events, (std::vector<QString>{QStringLiteral("PrePrint"), QStringLiteral("EndPrint")}));

    // No window is made for this host: a sink is only an object that receives the calls.
    Host other;
    attached.SetEventSink(&other);
    host.events.clear();
    attached.SetAction(NOTE_ACTION_PRINT);
    EXPECT_TRUE(host.events.empty());
    // PrePrint and EndPrint arrive here, and none of them at the parent, so a set sink replaces
    // the parent instead of adding to it.
    EXPECT_EQ(other.events.size(), 2u);
    // The window lives on as a child of the host, while attached and other end with this test, so
    // the wrapper lets go of it first.
    attached.UnsubclassWindow();
}

// The design view: white paper with its texts on grey; a shot for a look.
TEST_F(PrintTest, DesignViewDrawsThePaperOnGrey)
{
    // Forces a fresh drawing and lets it finish before the picture is taken.
    InvalidateRect(note.GetSafeHwnd(), nullptr, FALSE);
    coretest::Pump();
    QWidget* widget = platform::ui::WidgetOfWindow(note.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    const QImage shot = widget->grab().toImage();
    QDir().mkpath(QStringLiteral(OXA_SHOTS_DIR));
    // The picture is for a person to look at; whether it could be saved does not affect the
    // result. The test rests on the two pixels below.
    shot.save(QStringLiteral(OXA_SHOTS_DIR "/note-design-view.png"));
    EXPECT_EQ(shot.pixelColor(4, 300), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(40, 30), QColor(Qt::white)); // inside the paper, above the margin
}

TEST(PrintFont, PrintersGetTheTrueTypeFace)
{
    // The scale is in pixels per tenth of a millimetre: an inch has 254 tenths, so 1200 / 254.0
    // stands for 1200 dpi. The last argument tells printer from screen.
    NoteFont song;                 // 宋体, 10 pt
    NoteFont mono;
    mono.family = QStringLiteral("Courier New");
    EXPECT_EQ(NoteQtFont(song, 1200 / 254.0, true).family(), QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(NoteQtFont(mono, 1200 / 254.0, true).family(), QStringLiteral("WenQuanYi Zen Hei Mono"));
    // On the screen the same font must not resolve to the printer's face.
    EXPECT_NE(NoteQtFont(song, 96 / 254.0, false).family(), QStringLiteral("WenQuanYi Zen Hei"));
    // 10 / 72 of an inch at 1200 dpi is 166.67 pixels, rounded to 167.
    EXPECT_EQ(NoteQtFont(song, 1200 / 254.0, true).pixelSize(), 167); // 10 pt at 1200 dpi
}
