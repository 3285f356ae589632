// What the kit's writer makes, read back by a spreadsheet reader of its own
// (openpyxl): the automation rule of written texts, the texts a cell cannot
// hold, sheet names, column widths, and nothing of a failed save.
#include "PythonScript.h"

#include <platform/kits/SheetWriter.h>
#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::kits::ReadWorkbook;
using platform::kits::SheetWriter;
using platform::kits::WorkbookSheet;
using platform::kits::WorkbookValueKind;

namespace {

// The first sheet: its title, each cell "A1" → value, type and number format,
// and the column ranges with their widths.
const char* kReader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            cells[cell.coordinate] = {"value": cell.value, "type": cell.data_type, "format": cell.number_format}
cols = [[d.min, d.max, d.width] for d in sheet.column_dimensions.values() if d.min]
print(json.dumps({"title": sheet.title, "cells": cells, "cols": cols,
                  "merged": sorted(str(r) for r in sheet.merged_cells.ranges)}, ensure_ascii=False))
)";

// Runs kReader with the saved file as its argument. A cell without a value is missing from
// "cells", and Qt answers a missing key with an undefined value whose toObject() and toString()
// are empty, so the tests can look up an empty cell without asking first whether it is there.
QJsonObject ReadBack(const QString& file)
{
    return testpython::RunJson(QString::fromUtf8(kReader), {file});
}

// The width openpyxl reads for a column (1-based), -1 when none is set.
double WidthOf(const QJsonObject& book, int col)
{
    // The entries are ranges, not single columns: one entry of 5 to 16384 would answer for column
    // 5 as well as for column 16384. Both ends belong to the range, and the first range that holds
    // the column decides.
    for (const QJsonValue& range : book["cols"].toArray()) {
        const QJsonArray r = range.toArray();
        if (r[0].toInt() <= col && col <= r[1].toInt())
            return r[2].toDouble();
    }
    return -1;
}

// Each test gets a fixture of its own and with it a new temporary folder, deleted when the fixture
// goes. A test can therefore compare the whole content of the folder with an exact list.
class WorkbookRoundTrip : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString FileOf(const char* name) const { return dir.filePath(name); }
    static CString PathOf(const QString& file) { return CString(file.toStdU16String().c_str()); }
    // Hidden entries are listed too, so that a leftover temporary file whose name begins with a
    // dot would be noticed. Folders count as entries as well.
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// One row of the table: written goes in through SetValue, and type decides which of the other
// fields are compared. read comes last and has a default, so that rows whose two readers agree can
// leave it out.
struct ValueCase {
    const char16_t* written;
    const char* type;     // openpyxl's: "s" text, "n" number, "" nothing stored
    // Also what the kit's reader must give when read is empty. For a cell with nothing stored both
    // are empty, so an empty text is expected.
    const char16_t* text; // for a text
    double number;        // for a number
    // As many decimals as were written: "3.00" is stored as the number 3 with "0.00", so the cell
    // still shows the zeros that the number itself has lost.
    const char* format;   // for a number
    // What the kit's reader gives: a number in Excel's general form; as
    // openpyxl's text where empty.
    const char16_t* read = u"";
};

// A leading apostrophe is dropped and forces text, and a needless leading zero makes text too.
// Digits count from the first one that is not zero, and 15 of them still make a number:
// "0.000123456789012345" has 15 and is a number, "1234567890.123456" has 16 and stays text.
// Control characters vanish, while CR LF becomes a single LF. The literal with "\x01" is split
// into pieces because the letter after it would otherwise be read as another hex digit. A row's
// position here is also its row in the sheet.
const ValueCase kValueCases[] = {
    {u"'00123", "s", u"00123", 0, ""},
    {u"'3.00", "s", u"3.00", 0, ""},
    {u"'", "", u"", 0, ""},
    {u"00123", "s", u"00123", 0, ""},
    {u"3.00", "n", u"", 3, "0.00", u"3"},
    {u"-0.5", "n", u"", -0.5, "0.0", u"-0.5"},
    {u"+7", "n", u"", 7, "0", u"7"},
    {u"0", "n", u"", 0, "0", u"0"},
    {u"12.50000000", "n", u"", 12.5, "0.00000000", u"12.5"},
    {u"13800138000", "n", u"", 13800138000.0, "0", u"13800138000"},
    {u"123456789012345", "n", u"", 123456789012345.0, "0", u"123456789012345"},
    {u"0.000123456789012345", "n", u"", 0.000123456789012345, "0.000000000000000000", u"0.000123456789012345"},
    {u"123456789012345678", "s", u"123456789012345678", 0, ""},
    {u"1234567890.123456", "s", u"1234567890.123456", 0, ""},
    {u"1,234", "s", u"1,234", 0, ""},
    {u"1e5", "s", u"1e5", 0, ""},
    {u".5", "s", u".5", 0, ""},
    {u"5.", "s", u"5.", 0, ""},
    {u"-", "s", u"-", 0, ""},
    {u" 5", "s", u" 5", 0, ""},
    {u"", "", u"", 0, ""},
    {u"货品代码", "s", u"货品代码", 0, ""},
    {u"他说\"好\"，'行'", "s", u"他说\"好\"，'行'", 0, ""},
    {u"第一行\n第二行\t列", "s", u"第一行\n第二行\t列", 0, ""},
    {u"a\x01"
     u"b\x1f"
     u"c\r\nd\x0b",
     "s", u"abc\nd", 0, ""},
    {u"<a&b>", "s", u"<a&b>", 0, ""},
    // The file's own escape, written literally, reads back as written.
    {u"_x0041_", "s", u"_x005F_x0041_", 0, "", u"_x0041_"},
};

} // namespace

// One file is checked twice against the same table, first through openpyxl and then through the
// kit's own reader. A mistake that writer and reader shared would pass the second check but not
// the first.
TEST_F(WorkbookRoundTrip, WrittenTextsFollowTheAutomationRule)
{
    SheetWriter sheet;
    for (std::size_t i = 0; i < std::size(kValueCases); ++i)
        sheet.SetValue(static_cast<int>(i), 0, kValueCases[i].written);
    const QString file = FileOf("values.xlsx");
    ASSERT_TRUE(sheet.Save(PathOf(file)));
    const QJsonObject cells = ReadBack(file)["cells"].toObject();
    for (std::size_t i = 0; i < std::size(kValueCases); ++i) {
        const ValueCase& c = kValueCases[i];
        // The writer counts rows from 0 and cell names count from 1, so case 0 is looked up as
        // "A1".
        const QString at = QStringLiteral("A%1").arg(i + 1);
        SCOPED_TRACE(QString::fromStdU16String(c.written).toStdString());
        const QJsonObject cell = cells[at].toObject();
        // For a case with nothing stored the lookup gives an empty object, whose type reads as "",
        // which is just what the table holds for it.
        EXPECT_EQ(cell["type"].toString().toStdString(), c.type);
        if (std::string(c.type) == "s") {
            EXPECT_EQ(cell["value"].toString().toStdU16String(), c.text);
        }
        if (std::string(c.type) == "n") {
            EXPECT_DOUBLE_EQ(cell["value"].toDouble(), c.number);
            EXPECT_EQ(cell["format"].toString().toStdString(), c.format);
        }
    }

    WorkbookSheet read;
    CString reason;
    // The reason is put into the failure message, and the test stops here, since the cells of a
    // book that was not read would say nothing.
    ASSERT_TRUE(ReadWorkbook(PathOf(file), read, reason))
        << QString::fromStdU16String(reason.GetString()).toStdString();
    for (std::size_t i = 0; i < std::size(kValueCases); ++i) {
        const ValueCase& c = kValueCases[i];
        SCOPED_TRACE(QString::fromStdU16String(c.written).toStdString());
        // The kit's reader counts rows and columns from 1 where the writer counts from 0: what
        // SetValue(0, 0) wrote is Cell(1, 1).
        const auto& cell = read.Cell(static_cast<int>(i) + 1, 1);
        const std::string type = c.type;
        EXPECT_EQ(cell.kind, type == "s"   ? WorkbookValueKind::Text
                             : type == "n" ? WorkbookValueKind::Number
                                           : WorkbookValueKind::Empty);
        // *c.read looks at the first character, which is zero for an empty text, and then c.text
        // is expected. A number has an empty c.text, so its row must fill in read. The escape row
        // needs both: openpyxl leaves "_x005F_x0041_" as stored, the kit's reader turns it back
        // into "_x0041_".
        EXPECT_EQ(cell.text, *c.read ? c.read : c.text);
        if (type == "n") {
            EXPECT_DOUBLE_EQ(cell.number, c.number);
        }
    }
}

TEST_F(WorkbookRoundTrip, AnEmptyValueLeavesItsCellEmptyBetweenOthers)
{
    SheetWriter sheet;
    sheet.SetValue(0, 0, u"左");
    sheet.SetValue(0, 1, u"");
    sheet.SetValue(0, 2, u"2.5");
    const QString file = FileOf("gap.xlsx");
    ASSERT_TRUE(sheet.Save(PathOf(file)));
    const QJsonObject cells = ReadBack(file)["cells"].toObject();
    // QString takes a narrow literal as UTF-8, so the Chinese text compares directly.
    EXPECT_EQ(cells["A1"].toObject()["value"].toString(), "左");
    EXPECT_FALSE(cells.contains("B1"));
    EXPECT_DOUBLE_EQ(cells["C1"].toObject()["value"].toDouble(), 2.5);

    WorkbookSheet read;
    CString reason;
    ASSERT_TRUE(ReadWorkbook(PathOf(file), read, reason));
    // The gap counts: the third column has a value, so there are three columns although only two
    // cells are filled. Were the empty value to shift its neighbours, "2.5" would turn up in
    // column 2.
    EXPECT_EQ(read.ColumnCount(), 3);
    EXPECT_EQ(read.Cell(1, 2).kind, WorkbookValueKind::Empty);
    EXPECT_EQ(read.Text(1, 3), u"2.5");
}

// The rows are visited as 5, 0, 5, 0, 3, 3, 2, and in row 5 the second column comes before the
// first. The file must still hold each cell in its own place.
TEST_F(WorkbookRoundTrip, CellsSetOutOfOrderAreWrittenInPlaceAndTheLastWriteStays)
{
    SheetWriter sheet;
    sheet.SetText(5, 1, u"后");
    sheet.SetText(0, 0, u"先");
    sheet.SetNumber(5, 0, 1.5, 1);
    sheet.SetText(0, 0, u"改");
    sheet.SetText(3, 2, u"清掉");
    // An empty text takes back the one set before it, so C4 must be missing from the file and not
    // stored as an empty string.
    sheet.SetText(3, 2, u"");
    // Rows and columns count from 0 and the last ones are included: 2, 0 to 2, 2 is read back as
    // "A3:C3". The merge comes before its text, which must still reach the first cell.
    sheet.Merge(2, 0, 2, 2);
    sheet.SetText(2, 0, u"合并");
    const QString file = FileOf("order.xlsx");
    ASSERT_TRUE(sheet.Save(PathOf(file)));
    const QJsonObject book = ReadBack(file);
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["A1"].toObject()["value"].toString(), "改");
    EXPECT_EQ(cells["A3"].toObject()["value"].toString(), "合并") << "the merge keeps its first cell's text";
    EXPECT_FALSE(cells.contains("C4"));
    EXPECT_DOUBLE_EQ(cells["A6"].toObject()["value"].toDouble(), 1.5);
    EXPECT_EQ(cells["B6"].toObject()["value"].toString(), "后");
    EXPECT_EQ(book["merged"].toArray(), QJsonArray({"A3:C3"}));
}

// A cell holds 32767 UTF-16 units. The second text shows that units are counted and not bytes, as
// each of its characters takes three bytes in UTF-8. Both readers are asked, so the cut is known
// to be in the file itself.
TEST_F(WorkbookRoundTrip, TextsLongerThanACellHoldsAreCut)
{
    SheetWriter sheet;
    sheet.SetText(0, 0, std::u16string(40000, u'a'));
    sheet.SetText(1, 0, std::u16string(40000, u'货'));
    // A character outside the basic plane counts two: it does not fit in the last place.
    sheet.SetText(2, 0, std::u16string(32766, u'b') + u"\U0001F600" + u"c");
    // Exactly at the limit: nothing may be cut.
    sheet.SetText(3, 0, std::u16string(32767, u'd'));
    const QString file = FileOf("long.xlsx");
    ASSERT_TRUE(sheet.Save(PathOf(file)));
    const QJsonObject cells = ReadBack(file)["cells"].toObject();
    EXPECT_EQ(cells["A1"].toObject()["value"].toString(), QString(32767, u'a'));
    EXPECT_EQ(cells["A2"].toObject()["value"].toString(), QString(32767, u'货'));
    // The emoji would take units 32767 and 32768. Half of it would be no valid character, so it
    // goes as a whole, and the "c" behind it does not move up into the free place.
    EXPECT_EQ(cells["A3"].toObject()["value"].toString(), QString(32766, u'b'));
    EXPECT_EQ(cells["A4"].toObject()["value"].toString().size(), 32767);

    WorkbookSheet read;
    CString reason;
    ASSERT_TRUE(ReadWorkbook(PathOf(file), read, reason));
    EXPECT_EQ(read.Text(2, 1), std::u16string(32767, u'货'));
    EXPECT_EQ(read.Text(3, 1), std::u16string(32766, u'b'));
}

// Each forbidden character becomes one underscore, so the adjacent "]" and ":" give two.
// Apostrophes at either end are replaced as well, an empty name falls back to "Sheet1", and the
// name of 33 characters is cut to 31, the longest a sheet may have.
TEST_F(WorkbookRoundTrip, ASheetNameWithForbiddenCharactersIsMendedNotRefused)
{
    const struct {
        const char16_t* name;
        const char* title;
    } cases[] = {
        {u"sheet1", "sheet1"},
        {u"a[b]:c*d?e/f\\g", "a_b__c_d_e_f_g"},
        {u"'引号'", "_引号_"},
        {u"", "Sheet1"},
        {u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
    };
    // Each round has a new writer but saves to the same path, so the title read back also depends
    // on the save having replaced the file of the round before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SheetWriter sheet;
        sheet.SetSheetName(c.name);
        sheet.SetText(0, 0, u"x");
        const QString file = FileOf("named.xlsx");
        ASSERT_TRUE(sheet.Save(PathOf(file)));
        EXPECT_EQ(ReadBack(file)["title"].toString().toStdString(), c.title);
    }
}

// The setters count columns from 0 and WidthOf from 1: the 30 set for column 1 is read at column
// 2. Columns without a width of their own must show the default, before, between and after the
// others, up to 16384, the last column of an xlsx sheet.
TEST_F(WorkbookRoundTrip, OwnWidthsAndTheDefaultWidthAreStored)
{
    SheetWriter sheet;
    sheet.SetDefaultColumnWidth(12);
    sheet.SetColumnWidth(1, 30);
    sheet.SetColumnWidth(3, 5);
    sheet.SetText(0, 0, u"x");
    const QString file = FileOf("widths.xlsx");
    ASSERT_TRUE(sheet.Save(PathOf(file)));
    const QJsonObject book = ReadBack(file);
    // The file stores a character width plus the cell's padding (about 0.71 of a character).
    EXPECT_NEAR(WidthOf(book, 1), 12.71, 0.01);
    EXPECT_NEAR(WidthOf(book, 2), 30.71, 0.01);
    EXPECT_NEAR(WidthOf(book, 3), 12.71, 0.01);
    EXPECT_NEAR(WidthOf(book, 4), 5.71, 0.01);
    EXPECT_NEAR(WidthOf(book, 5), 12.71, 0.01);
    EXPECT_NEAR(WidthOf(book, 16384), 12.71, 0.01);

    // Without a default, just the column that was set may appear in the file. WidthOf then returns
    // its literal -1 for the next one, which is why that comparison can be exact.
    SheetWriter plain;
    plain.SetColumnWidth(0, 8);
    plain.SetText(0, 0, u"x");
    ASSERT_TRUE(plain.Save(PathOf(file)));
    const QJsonObject own = ReadBack(file);
    EXPECT_NEAR(WidthOf(own, 1), 8.71, 0.01);
    EXPECT_EQ(WidthOf(own, 2), -1) << "no default width: the application's own";
}

// Two targets that cannot be written: one in a folder that does not exist, which Save must not
// create, and one whose name a folder already has. The list at the end covers both attempts.
TEST_F(WorkbookRoundTrip, AFailedSaveAnswersFalseAndLeavesNoTrace)
{
    SheetWriter sheet;
    sheet.SetText(0, 0, u"x");
    EXPECT_FALSE(sheet.Save(PathOf(FileOf("missing/book.xlsx"))));
    EXPECT_FALSE(QFileInfo::exists(FileOf("missing")));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xlsx"));
    // With a file in it the folder can be neither removed as an empty one nor replaced by a
    // rename, and the file shows that its content was left alone.
    QFile inside(FileOf("folder.xlsx/keep.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("keep");
    inside.close();
    EXPECT_FALSE(sheet.Save(PathOf(FileOf("folder.xlsx"))));
    EXPECT_TRUE(QFileInfo(FileOf("folder.xlsx")).isDir());
    EXPECT_TRUE(QFileInfo::exists(FileOf("folder.xlsx/keep.txt")));
    EXPECT_EQ(Entries(), QStringList({"folder.xlsx"})) << "no temporary file is left";
}

// The disk filling up while the book is written: a file-size limit of the process's
// own, which holds for root as well (a folder's rights do not).
class FileSizeLimit {
public:
    // Remembers the limit and the signal handler for the destructor. The signal is ignored before
    // the limit is lowered, so that no write can meet the limit while the signal would still end
    // the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Beyond the limit a write fails with EFBIG instead of ending the process.
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Just the soft limit changes. The hard one stays as it was, so the destructor may raise
        // the soft limit again without special rights.
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The reverse order of the constructor: the limit is lifted first and the old signal handling
    // comes back after that.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    // A copy would put the old values back a second time, possibly while another object still
    // needs its limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // False when the system refused the limit, for instance one above the hard limit. A test has
    // to ask, because without the limit the save would simply succeed.
    bool Set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
    bool m_set = false;
};

TEST_F(WorkbookRoundTrip, AFailedSaveOverAnExistingFileKeepsIt)
{
    const QString file = FileOf("old.xlsx");
    {
        // The inner block closes the file, which writes out its buffer, before the save begins.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    SheetWriter sheet;
    for (int row = 0; row < 200; ++row)
        sheet.SetText(row, 0, u"一行字");
    bool saved = true;
    {
        // The limit holds for the whole process, including a test log that goes to a file. The
        // block therefore contains just the save, and its result is carried out in saved and
        // checked once the limit is gone.
        FileSizeLimit full(256);  // far less than any workbook
        ASSERT_TRUE(full.Set());
        saved = sheet.Save(PathOf(file));
    }
    EXPECT_FALSE(saved);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Had the save opened the old file for writing, its content would be gone by the time the
    // limit was reached.
    EXPECT_EQ(old.readAll(), "the old file");
    EXPECT_EQ(Entries(), QStringList({"old.xlsx"})) << "no temporary file is left";
}

// The counterpart to the failed saves: the new text is read back, and the folder holds one file,
// so neither a backup nor a temporary file stays behind.
TEST_F(WorkbookRoundTrip, ASaveReplacesAnExistingFile)
{
    const QString file = FileOf("book.xlsx");
    SheetWriter first;
    first.SetText(0, 0, u"旧");
    ASSERT_TRUE(first.Save(PathOf(file)));
    SheetWriter second;
    second.SetText(0, 0, u"新");
    ASSERT_TRUE(second.Save(PathOf(file)));
    EXPECT_EQ(ReadBack(file)["cells"].toObject()["A1"].toObject()["value"].toString(), "新");
    EXPECT_EQ(Entries(), QStringList({"book.xlsx"}));
}
