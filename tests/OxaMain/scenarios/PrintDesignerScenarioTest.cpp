// The print designer in the running program: the template centre's way in, on
// the shipped sales bill. A person selects two labels and aligns them, draws a
// line and takes it back, saves, previews with the sample data and prints to a
// PDF that is read back.
#include "PrintDialogs.h"
#include "ScenarioHarness.h"

#include "NoteState.h"
#include "NoteTemplate.h"
#include "print/PrintDlg.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Note.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace oxa::scenario {
namespace {

namespace kit = platform::kits::print;

const CString kDesignerTitle = u"销售单打印模板编辑";
constexpr int kCloseButton = 1194;

// The labels the person lines up: 店铺地址 stands 5 mm right of 本单应收 above it.
const QString kReference = QStringLiteral("本单应收：");
const QString kMoved = QStringLiteral("店铺地址：");


// The designer as the template centre opens it, modal over the main window.
struct OpenedDesigner {
    HWND main = nullptr;
    HWND window = nullptr;
    HWND note = nullptr;
};

OpenedDesigner OpenDesigner(Driver& person, std::unique_ptr<CPrintDlg>& designer)
{
    OpenedDesigner opened;
    opened.main = person.SignIn();
    if (opened.main == nullptr)
        return opened;
    person.OnGui([&] {
        designer = std::make_unique<CPrintDlg>(CWnd::FromHandle(opened.main));
        designer->m_noteFileName = u"SaleBill.ndf";
        designer->m_noteTypeName = u"销售单";
        designer->m_title = kDesignerTitle;
        designer->m_entryCount = 1;
        designer->m_copies = 1;
        designer->m_startMode = 1;
    });
    platform::PostToGuiThread([dlg = designer.get()] { dlg->DoModal(); });
    opened.window = person.WaitWindow(kDesignerTitle);
    EXPECT_NE(opened.window, nullptr) << person.DescribeWindows();
    if (opened.window != nullptr)
        opened.note = person.Item(opened.window, CPrintDlg::IDC_NOTE);
    return opened;
}

// The template as the control holds it now (a copy, read on the GUI thread).
kit::NoteTemplate Shown(Driver& person, HWND note)
{
    kit::NoteTemplate shown;
    person.OnGui([&] {
        if (kit::NoteState* state = kit::NoteOf(note))
            shown = state->tmpl;
    });
    return shown;
}

int FixedText(const kit::NoteTemplate& t, const QString& text)
{
    for (size_t i = 0; i < t.objects.size(); ++i)
        if (t.objects[i].type == NOTE_TYPE_FIXED_TEXT && t.objects[i].text == text)
            return static_cast<int>(i);
    return -1;
}

// Where the view last drew an object, in the control's client pixels (GUI thread).
QRect DrawnRect(HWND note, int index)
{
    kit::NoteState* state = kit::NoteOf(note);
    if (state == nullptr || index < 0 || index >= static_cast<int>(state->tmpl.objects.size()))
        return {};
    const kit::NoteObject& o = state->tmpl.objects[index];
    const int top = o.area == kit::NoteArea::Detail ? state->tmpl.detail.top : 0;
    return state->toDevice.mapRect(QRectF(o.x, o.y + top, o.width, o.height)).toRect();
}

QRect DrawnAt(Driver& person, HWND note, int index)
{
    QRect drawn;
    person.OnGui([&] { drawn = DrawnRect(note, index); });
    return drawn;
}

// The client pixel over a point of the paper (0.1 mm).
QPoint OnPaper(Driver& person, HWND note, QPoint paper)
{
    QPoint client;
    person.OnGui([&] {
        if (kit::NoteState* state = kit::NoteOf(note))
            client = state->toDevice.map(paper);
    });
    return client;
}

// How many objects are selected (GUI thread).
size_t Selected(HWND note)
{
    kit::NoteState* state = kit::NoteOf(note);
    return state != nullptr ? state->editor.Selection().size() : 0;
}

// How many objects the template holds (GUI thread).
size_t ObjectCount(HWND note)
{
    kit::NoteState* state = kit::NoteOf(note);
    return state != nullptr ? state->tmpl.objects.size() : 0;
}

std::vector<int> Selection(Driver& person, HWND note)
{
    std::vector<int> selected;
    person.OnGui([&] {
        if (kit::NoteState* state = kit::NoteOf(note))
            selected = state->editor.Selection();
    });
    return selected;
}


QRect ClientOf(Driver& person, HWND hwnd)
{
    const RECT r = person.Rect(hwnd);
    return QRect(0, 0, r.right - r.left, r.bottom - r.top);
}


TEST(PrintDesignerScenario, TwoLabelsAlignedALineUndoneSavedPreviewedAndPrintedToPdf)
{
    ScenarioHarness harness;
    const std::string pdf = harness.Folder() + "/SaleBill-print.pdf";
    const std::string saved = harness.Folder() + "/NoteFiles/SaleBill.ndf";
    kit::NoteTemplate shipped;
    ASSERT_TRUE(kit::ReadNoteTemplate(QString::fromStdString(saved), shipped)) << "no shipped template at " << saved;
    const int reference = FixedText(shipped, kReference);
    const int moved = FixedText(shipped, kMoved);
    ASSERT_GE(reference, 0);
    ASSERT_GE(moved, 0);
    ASSERT_NE(shipped.objects[reference].x, shipped.objects[moved].x) << "nothing to align";

    kit::SetPdfOutputPath(FromQString(QString::fromStdString(pdf))); // the kit takes a native path
    std::unique_ptr<CPrintDlg> designer; // ends after the program, on this (the GUI) thread
    // Settings without a printer set-up make the first opening ask for one: cancelled, as every dialog but the preview.
    QtDialogs dialogs(QStringLiteral("print/02-preview"));
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        const OpenedDesigner opened = OpenDesigner(person, designer);
        ASSERT_NE(opened.note, nullptr);
        HWND window = opened.window;
        HWND note = opened.note;
        // The view has drawn the template once it maps the paper to its pixels.
        ASSERT_TRUE(person.WaitFor([&] {
            kit::NoteState* state = kit::NoteOf(note);
            return state != nullptr && state->opened && !state->toDevice.isIdentity();
        })) << "the template never showed";
        EXPECT_EQ(Shown(person, note).objects.size(), shipped.objects.size());

        // The labels lie near the bill's foot: two notches down bring them into sight.
        const int topBefore = DrawnAt(person, note, reference).top();
        person.Wheel(note, ClientOf(person, note).center(), -2);
        ASSERT_TRUE(person.WaitFor([&] { return DrawnRect(note, reference).top() < topBefore; }))
            << "the view did not follow the wheel";

        // Shift-clicks on the two labels; the first is the reference.
        HWND alignLeft = person.Item(window, CPrintDlg::IDC_ALIGN_LEFT);
        EXPECT_FALSE(::IsWindowEnabled(alignLeft));
        for (int index : {reference, moved}) {
            const QRect drawn = DrawnAt(person, note, index);
            ASSERT_TRUE(ClientOf(person, note).contains(drawn))
                << "object " << index << " is out of sight: " << drawn.x() << "," << drawn.y() << " "
                << drawn.width() << "x" << drawn.height();
            person.Click(note, drawn.center(), Qt::ShiftModifier);
        }
        ASSERT_TRUE(person.WaitFor([&] { return Selected(note) == 2; })) << Selection(person, note).size() << " selected";
        EXPECT_EQ(Selection(person, note), (std::vector<int>{reference, moved}));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(alignLeft) != FALSE; }))
            << "align left stays disabled with two selected";

        person.Click(alignLeft);
        ASSERT_TRUE(person.WaitFor([&] {
            kit::NoteState* state = kit::NoteOf(note);
            return state != nullptr && state->tmpl.objects[moved].x == state->tmpl.objects[reference].x;
        })) << "the labels do not share their left edge";
        {
            const kit::NoteTemplate now = Shown(person, note);
            EXPECT_EQ(now.objects[reference].x, shipped.objects[reference].x) << "the reference moved";
            EXPECT_EQ(now.objects[moved].y, shipped.objects[moved].y) << "align left moved it up or down";
            EXPECT_EQ(now.objects[moved].width, shipped.objects[moved].width);
        }
        EXPECT_EQ(Selection(person, note).size(), 2u);
        person.Shot(window, QStringLiteral("print/01-designer"));

        // The line tool, a drag across empty paper below the bill: a line; Ctrl+Z takes it back.
        const size_t objects = shipped.objects.size();
        person.Click(person.Item(window, CPrintDlg::IDC_DRAW_LINE));
        ASSERT_TRUE(person.WaitFor([&] { return designer->m_note.GetDrawTool() == NOTE_TOOL_LINE; }));
        const QPoint from = OnPaper(person, note, QPoint(400, 2000)), to = OnPaper(person, note, QPoint(1600, 2000));
        ASSERT_TRUE(ClientOf(person, note).contains(from) && ClientOf(person, note).contains(to));
        person.Drag(note, from, to);
        ASSERT_TRUE(person.WaitFor([&] { return ObjectCount(note) == objects + 1; }))
            << "no line was drawn";
        {
            const kit::NoteObject line = Shown(person, note).objects.back();
            EXPECT_EQ(line.type, NOTE_TYPE_LINE);
            EXPECT_NEAR(line.y, 2000, 10);
            EXPECT_NEAR(line.width, 1200, 10);
        }
        person.Key(note, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(person.WaitFor([&] { return ObjectCount(note) == objects; }))
            << "Ctrl+Z left the line";
        EXPECT_EQ(Shown(person, note).objects[moved].x, shipped.objects[reference].x) << "the undo took the align too";

        // 保存: said saved, and the file holds the aligned labels without the line.
        person.Click(person.Item(window, CPrintDlg::IDC_SAVE));
        HWND box = person.WaitMessageBox(u"保存成功");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(box));
        kit::NoteTemplate reread;
        ASSERT_TRUE(kit::ReadNoteTemplate(QString::fromStdString(saved), reread));
        EXPECT_EQ(reread.objects.size(), objects);
        EXPECT_EQ(reread.objects[moved].x, shipped.objects[reference].x);

        // 预览: Qt's preview with the sample bill, shot and closed.
        const size_t before = dialogs.Seen().size();
        person.Click(person.Item(window, CPrintDlg::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.Seen().size() > before; })) << "no preview came";
        std::vector<std::string> seen;
        person.OnGui([&] { seen = dialogs.Seen(); });
        EXPECT_EQ(seen.back(), "QPrintPreviewDialog");
        int pages = 0;
        QSize shot;
        person.OnGui([&] {
            pages = dialogs.PreviewPages();
            shot = dialogs.PreviewSize();
        });
        EXPECT_EQ(pages, 1) << "the sample bill is one page";
        EXPECT_FALSE(shot.isEmpty()) << "no picture of the preview";

        // 打印 to the kit's PDF printer; the sample bill is text in the file.
        CString printer;
        person.OnGui([&] { printer = designer->m_note.GetPrinterName(); });
        ASSERT_TRUE(printer == NOTE_PDF_PRINTER) << "a system printer would get the print: "
                                                 << platform::WideToUtf8(std::u16string_view(printer.GetString()));
        person.Click(person.Item(window, CPrintDlg::IDC_PRINT));
        ASSERT_TRUE(person.WaitFor([&] { return QFile(QString::fromStdString(pdf)).size() > 0; }))
            << "no PDF at " << pdf;
        const QString text = RunTool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        for (const char* expected : {"示例便利店", "销售单", "张三商贸", "矿泉水550ml", "壹佰元整", "本单应收", "店铺地址"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " is not in the PDF:\n"
                                                                    << text.toStdString();
        EXPECT_FALSE(text.contains(u'{')) << "a field printed its name";
        const QString page = QStringLiteral(SHOTS_DIR "/print/03-pdf-page1");
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         QString::fromStdString(pdf), page});
        EXPECT_TRUE(QFile::exists(page + QStringLiteral(".png")));

        // Closing asks nothing: the change was saved.
        person.Click(person.Item(window, kCloseButton));
        EXPECT_TRUE(person.WaitGone(window)) << person.DescribeWindows();
        EXPECT_TRUE(person.ExitByCloseButton(opened.main)) << person.DescribeWindows();
    });
    kit::SetPdfOutputPath(CString());
}

} // namespace
} // namespace oxa::scenario
