// The template file: every field survives a save and a read, and anything that
// is not a whole file of ours is refused without touching the template.
#include "NoteTemplate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <functional>
#include <sys/stat.h>

using namespace platform::kits::print;

namespace {

// Only type and area vary. The position and size are four different numbers, so two of them
// exchanged in the file would show, and the fields not set here keep the defaults of NoteObject.
NoteObject Object(std::int32_t type, NoteArea area = NoteArea::Page)
{
    NoteObject o;
    o.type = type;
    o.area = area;
    o.x = 120;
    o.y = 340;
    o.width = 500;
    o.height = 60;
    return o;
}

// A template touching every part, so that an unwritten part shows as a difference.
NoteTemplate Sample()
{
    NoteTemplate t;
    t.paper.name = QStringLiteral("二等分");
    t.paper.width = 2410;
    t.paper.height = 1397;
    t.paper.orientation = NOTE_PORTRAIT;
    // The four margins differ from one another, so a margin written under another one's key fails
    // the comparison.
    t.paper.marginLeft = 51;
    t.paper.marginTop = 52;
    t.paper.marginRight = 53;
    t.paper.marginBottom = 54;
    // These are byte values that a line-based text file has trouble with: NUL, 255, line feed
    // (10), carriage return (13), space (32) and backslash (92).
    t.printSetup = {0, 1, 255, 10, 13, 32, 92};
    // The space has a second use: the "bad escape" case needs a \s in the written sample, and no
    // other text set here contains a space.
    t.header.text = QStringLiteral("销售单 第[页码]页");
    t.header.height = 80;
    t.footer.text = QStringLiteral("共[总页数]页");
    t.footer.height = 40;
    t.footer.align = NoteAlign::Right;
    // The length is given because the bytes contain a NUL. Without it QByteArray would stop there
    // and keep 8 of the 10 bytes.
    t.preprinted.picture = QByteArray("\x89PNG\r\n\x1a\n\0\1", 10);
    t.preprinted.x = 5;
    t.preprinted.y = 6;
    t.preprinted.width = 2000;
    t.preprinted.height = 1300;
    t.preprinted.shown = false;
    // The damaged cases search the written text for rowHeight=55, just as they search for
    // width=2410 and shown=0, so changing such a value here means changing those cases too.
    t.detail = {420, 55, 18};
    t.moneyPattern = QStringLiteral("##,##0.00");
    t.objects.push_back(Object(NOTE_TYPE_FIXED_TEXT));
    t.objects.back().text = QStringLiteral("客户：");
    t.objects.push_back(Object(NOTE_TYPE_ACTIVE_TEXT, NoteArea::Detail));
    t.objects.back().field = QStringLiteral("@货品名称");
    return t;
}

using Change = std::function<void(NoteTemplate&)>;
struct FieldCase {
    const char* name;
    Change change;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of dumping
// the bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

// The list must not be empty, as back() is undefined then. Cases that don't push an object first
// change the sample's own last one, the active text in the detail area.
NoteObject& Last(NoteTemplate& t)
{
    return t.objects.back();
}

// Each change is applied to a fresh Sample(), so the cases don't build on one another. Names must
// stay distinct even after punctuation and spaces have become underscores, because they end up as
// test names.
const FieldCase kFields[] = {
    {"paper name", [](NoteTemplate& t) { t.paper.name = QStringLiteral("80mm 小票"); }},
    {"paper size", [](NoteTemplate& t) { t.paper.width = 800, t.paper.height = 32767; }},
    {"orientation", [](NoteTemplate& t) { t.paper.orientation = NOTE_LANDSCAPE; }},
    {"margins", [](NoteTemplate& t) { t.paper.marginLeft = 0, t.paper.marginTop = -3, t.paper.marginBottom = 999; }},
    {"empty set-up", [](NoteTemplate& t) { t.printSetup.clear(); }},
    {"header text with escapes", [](NoteTemplate& t) { t.header.text = QStringLiteral(" a\\b c=d\n\r\tx \\s "); }},
    {"header font",
     [](NoteTemplate& t) {
         t.header.font = {QStringLiteral("Noto Sans CJK SC"), 145, true, true, true};
     }},
    {"footer align and height", [](NoteTemplate& t) { t.footer.align = NoteAlign::Left, t.footer.height = 0; }},
    {"pre-printed form gone", [](NoteTemplate& t) { t.preprinted = NotePreprinted{}; }},
    {"detail",
     [](NoteTemplate& t) {
         // A row height of 1 is the smallest positive value and has to be accepted, while the "no
         // row height" case has 0 refused. The two zeros beside it are valid.
         t.detail = {0, 1, 0};
     }},
    {"no money pattern", [](NoteTemplate& t) { t.moneyPattern.clear(); }},
    {"no objects", [](NoteTemplate& t) { t.objects.clear(); }},
    {"line",
     [](NoteTemplate& t) { t.objects.push_back(Object(NOTE_TYPE_LINE)), Last(t).width = -40, Last(t).height = 0; }},
    {"rectangle", [](NoteTemplate& t) { t.objects.push_back(Object(NOTE_TYPE_RECTANGLE)), Last(t).lineWidth = 5; }},
    {"table line", [](NoteTemplate& t) { t.objects.push_back(Object(NOTE_TYPE_TABLE, NoteArea::Detail)); }},
    {"picture",
     [](NoteTemplate& t) {
         t.objects.push_back(Object(NOTE_TYPE_PICTURE));
         // The tail is a NUL followed by "end" and a line feed, so picture bytes that look like
         // the closing line must not end the file early.
         Last(t).picture = QByteArray(3000, '\xAB') + QByteArray("\0end\n", 5);
     }},
    {"active text",
     [](NoteTemplate& t) {
         t.objects.push_back(Object(NOTE_TYPE_ACTIVE_TEXT));
         Last(t).field = QStringLiteral("单据编号");
         Last(t).text = QStringLiteral("NO.0001");
     }},
    {"computed text",
     [](NoteTemplate& t) {
         t.objects.push_back(Object(NOTE_TYPE_ACTIVE_TEXT));
         Last(t).field = QStringLiteral("SUM(金额)");
         Last(t).computed = true;
     }},
    {"layer", [](NoteTemplate& t) { Last(t).layer = 1; }},
    {"print visible off", [](NoteTemplate& t) { Last(t).printVisible = false; }},
    {"colours", [](NoteTemplate& t) { Last(t).lineColor = 0xFFFFFF, Last(t).textColor = 0xFFFFFFFF; }},
    {"object font and align",
     [](NoteTemplate& t) {
         // Just the middle flag is on, so exchanging it with either neighbour shows up. The header
         // font case, with all three on, can't reveal that.
         Last(t).font = {QStringLiteral("黑体"), 1, false, true, false};
         Last(t).align = NoteAlign::Center;
     }},
    {"empty texts", [](NoteTemplate& t) { Last(t).text.clear(), Last(t).field.clear(), Last(t).font.family.clear(); }},
    {"object order", [](NoteTemplate& t) { std::swap(t.objects.front(), t.objects.back()); }},
};

class PrintTemplateFileFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PrintTemplateFileFields, EveryFieldSurvivesARoundTrip)
{
    NoteTemplate t = Sample();
    GetParam().change(t);
    const QByteArray text = FormatNoteTemplate(t);
    ASSERT_TRUE(text.startsWith("OxaNote 1\n"));
    // Reading into a default template matters: a value that differs from its default and was lost
    // in writing or reading then stays at the default and breaks the comparison.
    NoteTemplate read;
    ASSERT_TRUE(ParseNoteTemplate(text, read)) << text.constData();
    EXPECT_EQ(read, t) << text.constData();
    // Written the same way twice: saving an unchanged template changes no byte.
    EXPECT_EQ(FormatNoteTemplate(read), text);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "pre-printed form
// gone" becomes pre_printed_form_gone.
INSTANTIATE_TEST_SUITE_P(Fields, PrintTemplateFileFields, ::testing::ValuesIn(kFields), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Replaces the first occurrence of what in a valid file.
QByteArray Damaged(const char* what, const char* with)
{
    QByteArray text = FormatNoteTemplate(Sample());
    const qsizetype at = text.indexOf(what);
    // If the format stops writing the searched text, the failure names it here, instead of the
    // case testing something other than it claims.
    EXPECT_GE(at, 0) << what;
    // The length is in bytes, not characters: the three characters of the paper name take nine
    // bytes in UTF-8, and all nine must go.
    return text.replace(at, qsizetype(qstrlen(what)), with);
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own, which QTemporaryDir removes afterwards.
class PrintTemplateFile : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    static QByteArray Contents(const QString& path)
    {
        QFile f(path);
        // A file that can't be opened yields an empty array, which differs from any saved template
        // and so fails a comparison with one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are included so that a leftover temporary whose name starts with a dot is seen
    // too.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir m_dir;
};

TEST_F(PrintTemplateFile, ForeignAndDamagedFilesLeaveTheTemplateAlone)
{
    // The binary texts carry explicit lengths because of their NULs. The number cases cover a
    // letter l in place of the digit 1 (24l0) and a value beyond 32 bits.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"empty", QByteArray()},
        {"another program's binary file", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0>\0\3\0", 16)},
        {"binary after our first line", QByteArray("OxaNote 1\n\0\0\x01\x02", 14)},
        {"a later version", Damaged("OxaNote 1", "OxaNote 2")},
        {"no version", Damaged("OxaNote 1", "OxaNote")},
        {"no end line", Damaged("end\n", "")},
        {"lines after the end", FormatNoteTemplate(Sample()) + "object type=4\n"},
        {"bad number", Damaged("width=2410", "width=24l0")},
        {"empty number", Damaged("width=2410", "width=")},
        {"number too large", Damaged("width=2410", "width=99999999999")},
        {"bad flag", Damaged("shown=0", "shown=yes")},
        {"bad colour", Damaged("lineColor=0", "lineColor=-1")},
        {"unknown key", Damaged("rowHeight=55", "rowHeight=55 rowGap=3")},
        {"doubled key", Damaged("rowHeight=55", "rowHeight=55 rowHeight=56")},
        {"pair without value sign", Damaged("rowHeight=55", "rowHeight")},
        {"unknown line", Damaged("detail ", "details ")},
        {"doubled page line", Damaged("detail ", "page width=10\ndetail ")},
        {"bad escape", Damaged("\\s", "\\q")},
        {"escape at the end", QByteArray("OxaNote 1\nmoney pattern=ab\\\nend\n")},
        {"bad base64", Damaged("data=", "data=*not base64*")},
        {"unknown object type", Damaged("type=4", "type=7")},
        {"alignment out of range", Damaged("align=2", "align=3")},
        {"area out of range", Damaged("area=1", "area=2")},
        {"no row height", Damaged("rowHeight=55", "rowHeight=0")},
        {"no paper", Damaged("width=2410", "width=0")},
        {"bad orientation", Damaged("orientation=1", "orientation=0")},
        {"not UTF-8", Damaged("二等分", "\xB6\xFE\xB5\xC8\xB7\xD6")},
    };
    for (const auto& c : cases) {
        NoteTemplate t = Sample();
        // Most damaged texts still hold the sample's values, so a parser that stored fields before
        // finding the error would go unnoticed. With this marker, storing the "##,##0.00" of the
        // "no end line" case changes the template and fails.
        t.moneyPattern = QStringLiteral("untouched");
        const NoteTemplate before = t;
        EXPECT_FALSE(ParseNoteTemplate(c.text, t)) << c.name;
        EXPECT_EQ(t, before) << c.name;
    }
}

TEST_F(PrintTemplateFile, EveryCutOfAFile)
{
    // The text closes with "end" and a line feed, so the longest cut tried leaves "en", and the
    // shortest is the empty text.
    const QByteArray whole = FormatNoteTemplate(Sample());
    // The last byte is the final line break, which a file may lack.
    for (qsizetype n = 0; n + 1 < whole.size(); ++n) {
        NoteTemplate t;
        EXPECT_FALSE(ParseNoteTemplate(whole.left(n), t)) << "cut after " << n << " bytes";
    }
}

TEST_F(PrintTemplateFile, WindowsLineEndsAndMissingKeysTakeDefaults)
{
    NoteTemplate t;
    ASSERT_TRUE(ParseNoteTemplate("OxaNote 1\r\npage width=800 height=2000\r\nobject type=8 field=x\r\nend\r\n", t));
    EXPECT_EQ(t.paper.width, 800);
    // The expected margin comes from a fresh NotePaper, so the test follows a changed default.
    EXPECT_EQ(t.paper.marginLeft, NotePaper{}.marginLeft);
    // This has to stop the test on failure, since the lines below index the first object.
    ASSERT_EQ(t.objects.size(), 1u);
    EXPECT_EQ(t.objects[0].type, NOTE_TYPE_ACTIVE_TEXT);
    EXPECT_EQ(t.objects[0].field, QStringLiteral("x"));
    EXPECT_TRUE(t.objects[0].printVisible);
}


TEST_F(PrintTemplateFile, SavedTemplateOpensAgainAlsoByItsWindowsPath)
{
    const QString path = Path(QStringLiteral("SaleBill.ndf"));
    ASSERT_TRUE(WriteNoteTemplate(path, Sample()));
    NoteTemplate read;
    ASSERT_TRUE(ReadNoteTemplate(path, read));
    EXPECT_EQ(read, Sample());

    // The program joins "\NoteFiles\" style paths to its work path; letter case of the name does not matter.
    QString windows = Path(QStringLiteral("salebill.NDF"));
    // On a POSIX file system a backslash is an ordinary character in a name and letter case
    // counts, so this path matches nothing as it stands. ReadNoteTemplate has to resolve both.
    windows.replace(u'/', u'\\');
    // A second, default template keeps the result of the first read from satisfying the
    // comparison.
    NoteTemplate again;
    ASSERT_TRUE(ReadNoteTemplate(windows, again));
    EXPECT_EQ(again, Sample());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("SaleBill.ndf")}); // no temporary left behind
}

TEST_F(PrintTemplateFile, FailedSaveKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("PurBill.ndf"));
    ASSERT_TRUE(WriteNoteTemplate(path, Sample()));
    const QByteArray old = Contents(path);
    // The folder stays writable while the file becomes read-only. Renaming a new file over it
    // needs just the folder's permission, so the writer has to respect the file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    NoteTemplate changed = Sample();
    // Dropping the objects makes the new text differ from the old, so an overwritten file can't
    // pass the comparison of contents.
    changed.objects.clear();
    EXPECT_FALSE(WriteNoteTemplate(path, changed));
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("PurBill.ndf")});

    // The parent folder doesn't exist, and saving must report failure rather than create it.
    EXPECT_FALSE(WriteNoteTemplate(Path(QStringLiteral("missing/PurBill.ndf")), changed));
}

TEST_F(PrintTemplateFile, MissingOrForeignFilesDoNotOpen)
{
    NoteTemplate t = Sample();
    EXPECT_FALSE(ReadNoteTemplate(Path(QStringLiteral("none.ndf")), t));
    EXPECT_FALSE(ReadNoteTemplate(m_dir.path(), t)); // a folder

    const QString foreign = Path(QStringLiteral("foreign.ndf"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends in .ndf, but the content is 520 bytes of something else, so refusal has to
    // come from the content.
    f.write(QByteArray("NDF\x1a\x02\0\0\0", 8) + QByteArray(512, '\0'));
    // QFile buffers writes, so the file must be closed before the reader opens it by path.
    f.close();
    EXPECT_FALSE(ReadNoteTemplate(foreign, t));
    // One comparison covers all three failed reads, as t is never reset between them.
    EXPECT_EQ(t, Sample());
}

} // namespace
