// Workbooks made by other programs read back: openpyxl's .xlsx, xlwt's .xls
// and hand-made packages for what openpyxl does not write (cached formula
// values, inline strings, rich runs, cells without references).
#include "WorkbookTestSupport.h"

#include <memory>

using namespace platform::kits;
using namespace workbooktest;

namespace {

// Python script run with the target folder as its argument. openpyxl counts rows and columns from
// 1, xlwt from 0, so sheet.write(1, 0, ...) is read back as row 2, column 1. In basic.xlsx the
// values begin at B3 and end at G8, and the range test depends on both corners. E4 and F4 hold the
// same number and differ only in their format.
const char* kMaker = R"(
import sys, datetime, openpyxl, xlwt
from openpyxl.utils.datetime import CALENDAR_MAC_1904
d = sys.argv[1]

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "first"
ws["B3"] = "商品名称"
ws["C3"] = 13800138000
ws["D3"] = 12.5
ws["E3"] = -0.25
ws["F3"] = 1e20
ws["B4"] = datetime.date(2024, 3, 5)
ws["C4"] = datetime.datetime(2024, 3, 5, 14, 30, 15)
ws["D4"] = datetime.time(8, 5, 0)
ws["E4"] = 45356
ws["E4"].number_format = "yyyy/mm/dd"
ws["F4"] = 45356
ws["F4"].number_format = '0.0" days"'
ws["B5"] = True
ws["C5"] = False
ws["D5"] = "  两边空格 "
ws["E5"] = 0.1
ws["F5"] = -3
ws["B6"] = "合并"
ws.merge_cells("B6:D7")
ws["G8"] = "末尾"
wb.save(d + "/basic.xlsx")

wb = openpyxl.Workbook()
wb.active.title = "hidden"
wb.active["A1"] = "not this"
wb.active.sheet_state = "hidden"
second = wb.create_sheet("second")
second["A1"] = "这一页"
third = wb.create_sheet("third")
third["A1"] = "nor this"
wb.active = 1
wb.save(d + "/active.xlsx")

wb = openpyxl.Workbook()
wb.epoch = CALENDAR_MAC_1904
wb.active["A1"] = datetime.date(2024, 3, 5)
wb.save(d + "/mac.xlsx")

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("一")
sheet.write(0, 0, "商品")
sheet.write(0, 1, 13800138000)
sheet.write(0, 2, 12.5)
sheet.write(1, 0, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
sheet.write(1, 1, -3)
other = book.add_sheet("二")
other.write(0, 0, "not this")
book.save(d + "/book.xls")
)";

// The workbooks are generated once for the suite; Read opens them by name, while ReadPackage zips
// hand-made parts and reads those.
class WorkbookForeignFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        // Kept in a flag for SetUp to assert, so a failed script is reported by each test instead
        // of as a row of unreadable files.
        s_made = RunPython(kMaker, {s_dir->path()});
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override { ASSERT_TRUE(s_made); }

    // Reads the named file of the suite's folder; fails the test when it cannot.
    WorkbookSheet Read(const char* name)
    {
        WorkbookSheet sheet;
        CString reason;
        // EXPECT and not ASSERT, because the function returns a value; after a failure the test
        // continues with whatever the sheet holds.
        EXPECT_TRUE(ReadWorkbook(PathOf(*s_dir, name), sheet, reason)) << name;
        // A successful read must leave no reason behind.
        EXPECT_TRUE(reason.IsEmpty());
        return sheet;
    }

    WorkbookSheet ReadPackage(const Parts& parts)
    {
        const CString path = PathOf(*s_dir, "package.xlsx");
        // The package must be written before it is read. Every call uses the same file name, so a
        // package is gone once the next one is made.
        EXPECT_TRUE(MakeZip(s_dir->filePath("package.xlsx"), parts));
        WorkbookSheet sheet;
        CString reason;
        EXPECT_TRUE(ReadWorkbook(path, sheet, reason)) << QString::fromStdU16String(reason.str()).toStdString();
        return sheet;
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static bool s_made;
};

std::unique_ptr<QTemporaryDir> WorkbookForeignFiles::s_dir;
bool WorkbookForeignFiles::s_made = false;

// Rows and columns count from 1, as in the sheet; text is UTF-8 and is compared with the cell's
// UTF-16 text.
struct Expected {
    int row, col;
    WorkbookValueKind kind;
    const char* text;
};

// Checks only the cells listed. A value that turns up elsewhere goes unnoticed here, which is why
// some tests also compare the cell count or the last row. A position without a value can be listed
// too, with the kind Empty.
void ExpectCells(const WorkbookSheet& sheet, const std::vector<Expected>& cells)
{
    for (const Expected& e : cells) {
        const WorkbookCell& cell = sheet.Cell(e.row, e.col);
        EXPECT_EQ(cell.kind, e.kind) << "at " << e.row << "," << e.col;
        EXPECT_EQ(cell.text, U16(e.text)) << "at " << e.row << "," << e.col;
    }
}

TEST_F(WorkbookForeignFiles, OpenpyxlValuesReadAsAutomationGivesThem)
{
    const WorkbookSheet sheet = Read("basic.xlsx");
    using K = WorkbookValueKind;
    // Date text has one fixed form whatever the cell's own format: E4 is formatted yyyy/mm/dd but
    // reads 2024-03-05. A time without a date shows only the time. F4 stays a number because the
    // letters of "days" are quoted text in its format. Of the merged block B6:D7 only the top left
    // cell has a value.
    ExpectCells(sheet, {
                           {3, 2, K::Text, "商品名称"},
                           {3, 3, K::Number, "13800138000"},
                           {3, 4, K::Number, "12.5"},
                           {3, 5, K::Number, "-0.25"},
                           {3, 6, K::Number, "1E+20"},
                           {4, 2, K::Date, "2024-03-05"},
                           {4, 3, K::Date, "2024-03-05 14:30:15"},
                           {4, 4, K::Date, "08:05:00"},
                           {4, 5, K::Date, "2024-03-05"},
                           {4, 6, K::Number, "45356"},
                           {5, 2, K::Boolean, "TRUE"},
                           {5, 3, K::Boolean, "FALSE"},
                           {5, 4, K::Text, "  两边空格 "},
                           {5, 5, K::Number, "0.1"},
                           {5, 6, K::Number, "-3"},
                           {6, 2, K::Text, "合并"},
                           {6, 3, K::Empty, ""},
                           {7, 4, K::Empty, ""},
                           {8, 7, K::Text, "末尾"},
                       });
    double value = 0;
    // Number gives the day serial for a date cell, so 2024-03-05 is 45356.
    ASSERT_TRUE(sheet.Number(4, 2, value));
    EXPECT_DOUBLE_EQ(value, 45356);
    ASSERT_TRUE(sheet.Number(4, 3, value));
    // The time is a fraction of a day: 14:30:15 is 52215 seconds, about 0.60434 of 86400. That has
    // no exact binary form, hence the tolerance.
    EXPECT_NEAR(value, 45356 + (14 * 3600 + 30 * 60 + 15) / 86400.0, 1e-9);
    ASSERT_TRUE(sheet.Number(5, 2, value));
    // TRUE counts as -1 and not 1, the value automation uses for a true boolean.
    EXPECT_EQ(value, -1);
    ASSERT_TRUE(sheet.Number(3, 3, value));
    EXPECT_EQ(value, 13800138000.0);
}

TEST_F(WorkbookForeignFiles, UsedRangeStartsAtTheFirstValue)
{
    const WorkbookSheet sheet = Read("basic.xlsx");
    EXPECT_EQ(sheet.FirstRow(), 3);
    EXPECT_EQ(sheet.FirstColumn(), 2);
    EXPECT_EQ(sheet.LastRow(), 8);
    EXPECT_EQ(sheet.LastColumn(), 7);
    // Counts run from the first to the last used line, both included: 8 - 3 + 1 = 6 rows and 7 - 2
    // + 1 = 6 columns. Row 7 counts although it holds no value.
    EXPECT_EQ(sheet.RowCount(), 6);
    EXPECT_EQ(sheet.ColumnCount(), 6);
}

TEST_F(WorkbookForeignFiles, ActiveSheetCountsHiddenSheets)
{
    // The script sets the active index to 1, counted from 0 over all sheets. Leaving out the
    // hidden sheet when counting would pick "third", whose text is "nor this".
    const WorkbookSheet sheet = Read("active.xlsx");
    EXPECT_EQ(sheet.Text(1, 1), U16("这一页"));
    EXPECT_EQ(sheet.CellCount(), 1u);
}

// The 1904 date system starts 1462 days later, so the file stores 43894 for this day. The reader
// has to add the difference, so that callers get 45356 as from any other workbook.
TEST_F(WorkbookForeignFiles, Dates1904AreShifted)
{
    const WorkbookSheet sheet = Read("mac.xlsx");
    EXPECT_EQ(sheet.Cell(1, 1).kind, WorkbookValueKind::Date);
    EXPECT_EQ(sheet.Text(1, 1), u"2024-03-05");
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 1).number, 45356);
}

TEST_F(WorkbookForeignFiles, XlsFirstSheetWithTextNumbersAndDate)
{
    const WorkbookSheet sheet = Read("book.xls");
    using K = WorkbookValueKind;
    ExpectCells(sheet, {
                           {1, 1, K::Text, "商品"},
                           {1, 2, K::Number, "13800138000"},
                           {1, 3, K::Number, "12.5"},
                           {2, 1, K::Date, "2024-03-05"},
                           {2, 2, K::Number, "-3"},
                       });
    EXPECT_DOUBLE_EQ(sheet.Cell(2, 1).number, 45356);
    // Five cells are those of the first sheet alone; the sixth value of the file is on the second
    // sheet.
    EXPECT_EQ(sheet.CellCount(), 5u);
}

TEST_F(WorkbookForeignFiles, FormulasInlineStringsAndRichRuns)
{
    // A1 and C1 show the cached results of their formulas, while B1 has a formula without one and
    // must read as empty, since nothing is calculated. In row 2 the cells without a reference
    // follow A2 as B2 and C2, before F2 jumps ahead. The last row has no number and becomes row 3.
    const std::string data =
        R"(<row r="1"><c r="A1"><f>1+1</f><v>2</v></c><c r="B1"><f>A1*2</f></c>)"
        R"(<c r="C1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="D1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
        R"(<c r="E1" t="inlineStr"><is><t>内联</t></is></c>)"
        R"(<c r="F1" t="inlineStr"><is><r><t xml:space="preserve">rich </t></r><r><t>text</t></r><rPh sb="0" eb="1"><t>ignored</t></rPh></is></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c t="s"><v>1</v></c><c><v>7</v></c><c r="F2" t="b"><v>1</v></c></row>)"
        R"(<row><c r="A3" t="d"><v>2024-03-05T10:00:00</v></c><c r="C3" t="s"><v>2</v></c></row>)";
    // Runs are joined, so the second string reads "AB". The text inside rPh is phonetic help and
    // must not be added. The escape _x000D_ stands for a carriage return, which gives "line\rtwo".
    const std::string strings = R"(<si><t>共享</t></si><si><r><t>A</t></r><r><rPr><b/></rPr><t>B</t></r></si>)"
                                R"(<si><t>line_x000D_two</t><rPh><t>x</t></rPh></si>)";
    const WorkbookSheet sheet = ReadPackage(SheetPackage(data, strings));
    using K = WorkbookValueKind;
    ExpectCells(sheet, {
                           {1, 1, K::Number, "2"},
                           {1, 2, K::Empty, ""},
                           {1, 3, K::Text, "ab"},
                           {1, 4, K::Error, ""},
                           {1, 5, K::Text, "内联"},
                           {1, 6, K::Text, "rich text"},
                           {2, 1, K::Text, "共享"},
                           {2, 2, K::Text, "AB"},
                           {2, 3, K::Number, "7"},
                           {2, 6, K::Boolean, "TRUE"},
                           {3, 1, K::Date, "2024-03-05 10:00:00"},
                           {3, 3, K::Text, "line\rtwo"},
                       });
    EXPECT_EQ(sheet.LastRow(), 3);
}

TEST_F(WorkbookForeignFiles, NumbersInExcelsGeneralForm)
{
    // The general form keeps 15 significant digits, so 0.30000000000000004 becomes 0.3 and
    // 123456789012345678 becomes 1.23456789012346E+17. A whole number of 15 digits is still
    // written out, and one of 16 digits changes to an exponent. Negative zero loses its sign.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"13800138000", "13800138000"},
        {"12.50", "12.5"},
        {"0.1", "0.1"},
        {"0.30000000000000004", "0.3"},
        {"-3.0", "-3"},
        {"1E+20", "1E+20"},
        {"1.5E-10", "1.5E-10"},
        {"123456789012345678", "1.23456789012346E+17"},
        {"100000000000000", "100000000000000"},
        {"1000000000000000", "1E+15"},
        {"-0", "0"},
        {"0.0001", "0.0001"},
    };
    // The cells carry no reference, so they fill the row from column 1 and case i is found at
    // column i + 1 below.
    std::string data = R"(<row r="1">)";
    for (const auto& [written, shown] : cases)
        data += std::string("<c><v>") + written + "</v></c>";
    data += "</row>";
    const WorkbookSheet sheet = ReadPackage(SheetPackage(data));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sheet.Text(1, static_cast<int>(i) + 1), U16(cases[i].second)) << cases[i].first;
}

TEST_F(WorkbookForeignFiles, DateFormatsByBuiltInIdAndCode)
{
    // Styles: 0 general, 1 id 14, 2 "[h]:mm", 3 '0" d"', 4 "[Red]0.00", 5 id 22, 6 "yyyy\-mm".
    const std::string styles =
        R"(<numFmts count="4"><numFmt numFmtId="164" formatCode="[h]:mm"/><numFmt numFmtId="165" formatCode="0&quot; d&quot;"/>)"
        R"(<numFmt numFmtId="166" formatCode="[Red]0.00"/><numFmt numFmtId="167" formatCode="yyyy\-mm"/></numFmts>)"
        R"(<cellXfs count="7"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="166"/><xf numFmtId="22"/><xf numFmtId="167"/></cellXfs>)";
    // The s attribute is an index into the seven cell formats, 0 to 6. J1 asks for 9, which
    // doesn't exist, and must read as a plain number instead of failing the file.
    const std::string data = R"(<row r="1"><c r="A1" s="0"><v>45356</v></c><c r="B1" s="1"><v>45356</v></c>)"
                             R"(<c r="C1" s="2"><v>0.5</v></c><c r="D1" s="3"><v>45356</v></c>)"
                             R"(<c r="E1" s="4"><v>45356</v></c><c r="F1" s="5"><v>45356.75</v></c>)"
                             R"(<c r="G1" s="6"><v>60</v></c><c r="H1" s="1"><v>1</v></c><c r="I1" s="1"><v>61</v></c>)"
                             R"(<c r="J1" s="9"><v>5</v></c></row>)";
    const WorkbookSheet sheet = ReadPackage(SheetPackage(data, {}, styles));
    using K = WorkbookValueKind;
    // The d in a quoted text or in [Red] must not make a date, so D1 and E1 stay numbers. Excel's
    // serials count a 29 February 1900 that never existed: 60 reads as that day, and 61 as 1
    // March. The fraction 0.5 alone is noon, and .75 after a day is 18:00. G1 shows the full date
    // although its format has only year and month.
    ExpectCells(sheet, {
                           {1, 1, K::Number, "45356"},
                           {1, 2, K::Date, "2024-03-05"},
                           {1, 3, K::Date, "12:00:00"},
                           {1, 4, K::Number, "45356"},
                           {1, 5, K::Number, "45356"},
                           {1, 6, K::Date, "2024-03-05 18:00:00"},
                           {1, 7, K::Date, "1900-02-29"},
                           {1, 8, K::Date, "1900-01-01"},
                           {1, 9, K::Date, "1900-03-01"},
                           {1, 10, K::Number, "5"},
                       });
}

} // namespace
