// A host window with a template control, a small bill template built in code,
// a field feed that records what it was asked, and the PDF read back with poppler.
#pragma once

#include "CoreTestSupport.h"
#include "NoteLayout.h"
#include "NotePrinting.h"

#include <platform/QtText.h>
#include <platform/kits/Note.h>

#include <QDir>
#include <QRect>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace printtest {

using namespace platform::kits::print;

// The host dialog: its object is the sink when the control has none of its own.
class Host : public CWnd, public CNoteEvents {
  public:
    // The caption matters: it becomes the first part of the PDF name the control offers. The popup
    // is a little larger than the 800 by 600 control that SetUp puts in it.
    BOOL Make() { return CreateEx(0, nullptr, u"销售单打印", WS_POPUP | WS_VISIBLE, 20, 20, 820, 620, nullptr, nullptr); }

    // The question is logged before it is answered, so unknown fields are recorded too; their
    // answer is left as it came in. Amount is row * 10.5 with two decimals: row 1 gives ¥10.50 and
    // row 25 gives ¥262.50.
    void OnNoteFieldValue(const CString& field, long, long row, CString& answer, long&) override
    {
        const QString name = ToQString(field);
        asked.push_back({name, row});
        if (name == u"ShopName")
            answer = u"好又多小店";
        else if (name == u"CustName")
            answer = u"张三";
        else if (name == u"ProdName")
            answer = FromQString(QStringLiteral("商品%1").arg(row));
        else if (name == u"Amount")
            answer = FromQString(QStringLiteral("¥%1").arg(row * 10.5, 0, 'f', 2));
    }
    // Keeps the first, fourth, fifth and sixth numbers; the two unnamed ones are dropped, so a
    // test compares lists of four.
    void OnNoteSelection(short a, short, short, short d, short e, short f) override
    {
        selections.push_back({a, d, e, f});
    }
    // Name and first value are pushed together, so index i means the same event in both lists. A
    // test that clears only events can no longer pair them by index.
    void OnNoteEvent(const CString& name, const NoteVariant& v, const NoteVariant&, NoteVariant&) override
    {
        events.push_back(ToQString(name));
        values.push_back(v);
    }

    struct Asked {
        QString field;
        long row;
    };
    std::vector<Asked> asked;
    std::vector<std::vector<short>> selections;
    std::vector<QString> events;
    std::vector<NoteVariant> values;
};

// Also used for rulings, with an empty text and field. In the detail area y counts from the top of
// the row.
inline NoteObject Text(std::int32_t type, int x, int y, int w, int h, const QString& text, const QString& field = {},
                       NoteArea area = NoteArea::Page)
{
    NoteObject o;
    o.type = type;
    o.x = x, o.y = y, o.width = w, o.height = h;
    o.text = text;
    o.field = field;
    o.area = area;
    return o;
}

// A4 portrait, 18 detail rows of 6 mm from 60 mm down: a title, shop and
// customer fields, and per row the table's rulings, the product and its amount.
inline NoteTemplate BillTemplate()
{
    NoteTemplate t;
    t.paper.orientation = NOTE_PORTRAIT;
    t.detail.top = 600;
    t.detail.rowHeight = 60;
    t.detail.rowsPerPage = 18;
    // The order counts: the view tests expect the title at index 0 and the customer label at index
    // 1 of the selection.
    t.objects.push_back(Text(NOTE_TYPE_FIXED_TEXT, 800, 150, 600, 80, QStringLiteral("销售单")));
    t.objects.back().font.pointSize10 = 180;
    t.objects.push_back(Text(NOTE_TYPE_FIXED_TEXT, 150, 300, 300, 60, QStringLiteral("客户名称：")));
    t.objects.push_back(Text(NOTE_TYPE_ACTIVE_TEXT, 450, 300, 600, 60, {}, QStringLiteral("CustName")));
    t.objects.push_back(Text(NOTE_TYPE_ACTIVE_TEXT, 1100, 300, 800, 60, {}, QStringLiteral("ShopName")));
    t.objects.push_back(Text(NOTE_TYPE_FIXED_TEXT, 150, 450, 600, 60, QStringLiteral("货品名称    金额")));
    // Within each row one horizontal line runs along the bottom from 150 to 1950, and three
    // verticals of the full row height stand at 150, 1100 and 1950. A width or height of 0 makes
    // the box a line.
    for (const QRect& ruling : {QRect(150, 60, 1800, 0), QRect(150, 0, 0, 60), QRect(1100, 0, 0, 60),
                                QRect(1950, 0, 0, 60)})
        t.objects.push_back(Text(NOTE_TYPE_TABLE, ruling.x(), ruling.y(), ruling.width(), ruling.height(), {}, {},
                                 NoteArea::Detail));
    t.objects.push_back(Text(NOTE_TYPE_ACTIVE_TEXT, 170, 0, 900, 60, {}, QStringLiteral("ProdName"), NoteArea::Detail));
    t.objects.push_back(Text(NOTE_TYPE_ACTIVE_TEXT, 1300, 0, 600, 60, {}, QStringLiteral("Amount"), NoteArea::Detail));
    // Applies to the amount, the object pushed last.
    t.objects.back().align = NoteAlign::Right;
    return t;
}

// An empty result also stands for a program that could not be started or ran longer than 30
// seconds. The exit code and the error output are not looked at.
inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString& path)
{
    // The final dash sends the text to standard output, which is where Run reads it.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// Takes the number after the six characters of "Pages:". Without such a line, as when pdfinfo gave
// no output, the answer is -1, which no real page count equals.
inline int PdfPages(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class PrintTest : public coretest::WindowTest {
  protected:
    // The host comes first because it is the control's parent. state points at the control's own
    // data, so tests change the template and job in place, without loading a file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(host.Make());
        ASSERT_TRUE(note.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 1290));
        coretest::Pump();
        state = NoteOf(note.GetSafeHwnd());
        ASSERT_NE(state, nullptr);
        state->tmpl = BillTemplate();
        state->job.orientation = NOTE_PORTRAIT;
        UsePdfPrinter();
    }
    void TearDown() override
    {
        // The hook, the output path and the hidden flag are set outside the fixture and would
        // carry over into the next test. The hooks also capture locals of the test body by
        // reference, which are gone by now.
        SetDialogHook(nullptr);
        SetPdfOutputPath(CString());
        SetPdfPrinterHidden(false);
        note.DestroyWindow();
        host.DestroyWindow();
        coretest::WindowTest::TearDown();
    }
    // Tests never reach a real printer of the machine.
    void UsePdfPrinter()
    {
        // Reads the whole set-up and stores it back, so nothing but the printer changes.
        NoteSetup setup = CurrentSetup(*state);
        setup.printer = PdfPrinterName();
        StoreSetup(*state, setup);
    }
    // The file lies in the temporary folder, which is removed together with the fixture.
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Host host;
    CNote note;
    NoteState* state = nullptr;
};

} // namespace printtest
