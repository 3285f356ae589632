// The grid's export read back by a spreadsheet reader of its own (openpyxl):
// what the grid shows, and nothing of a failed export.
#include "GridTestSupport.h"
#include "PythonScript.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace gridtest;

namespace {

// Cells as "A1" → value text, merged ranges and number formats of the first sheet.
const char* kReader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
formats = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            cells[cell.coordinate] = cell.value
            if isinstance(cell.value, (int, float)):
                formats[cell.coordinate] = cell.number_format
print(json.dumps({"cells": cells, "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
                  "formats": formats, "rows": sheet.max_row, "cols": sheet.max_column}, ensure_ascii=False))
)";

// Runs the script with the file as its first argument and hands back the JSON it prints. The
// script skips cells without a value, so an empty cell has no key at all, and it notes number
// formats for numeric cells alone. Coordinates are the sheet's own: its rows count from 1, so with
// one header row, grid row r stands in sheet row r + 1.
QJsonObject ReadBack(const QString& file)
{
    return testpython::RunJson(QString::fromUtf8(kReader), {file});
}

// Gives each test a folder of its own, since the test framework builds a new fixture object per
// test. The tests fill a grid, export it into that folder and look at the result through ReadBack.
// The folder and its contents go when the fixture is destroyed.
class GridExport : public GridTest {
  protected:
    QTemporaryDir dir;
    // Returns a string by value. A c_str() taken from it inside a call holds until that statement
    // ends; a path needed longer has to be kept in a variable first.
    std::u16string PathOf(const char* name) const { return dir.filePath(name).toStdU16String(); }
};

} // namespace

TEST_F(GridExport, TheFileHoldsWhatTheGridShows)
{
    // Columns 0 to 6 and ten data rows below header row 0. With column 5 hidden, columns 0 to 4
    // become A to E and column 6 becomes F.
    MakeGrid(6, 10);
    const char16_t* heads[] = {u"行号", u"品名", u"单价", u"数量", u"操作", u"隐藏", u"选"};
    for (long c = 0; c <= 6; ++c)
        SSSetData(grid, c, 0, heads[c]);
    SS_CELLTYPE money;
    // Two decimals with a thousands separator, which has to arrive in the sheet as the format
    // "#,##0.00".
    SSSetTypeCurrencyEx(grid, &money, 0x10C20000, 2, -1e12, 1e12, u'.', u',', TRUE, TRUE);
    SSSetCellType(grid, 2, SS_ALL, &money);
    SS_CELLTYPE count;
    // Three decimals and no separator, expected as "0.000", so 0.125 keeps its last digit.
    SSSetTypeFloat(grid, &count, 0, 3, 0, 1e9, u'.', u',', FALSE);
    SSSetCellType(grid, 3, SS_ALL, &count);
    SS_CELLTYPE button;
    // The button has a caption, so the later check on E2 proves that captions are not exported as
    // cell text.
    SSSetTypeButton(grid, &button, SSB_PUSH, u"删除", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0);
    SSSetCellType(grid, 4, SS_ALL, &button);
    SS_CELLTYPE check;
    SSSetTypeCheckBox(grid, &check);
    SSSetCellType(grid, 6, SS_ALL, &check);
    // A width of 0 hides the column. Its cells still get text below, which must not turn up in the
    // sheet.
    SSSetColWidthInPixels(grid, 5, 0);
    for (long r = 1; r <= 3; ++r) {
        // Builds the row number as a single character, which works for rows 1 to 9 only.
        SSSetData(grid, 0, r, std::u16string(1, static_cast<char16_t>(u'0' + r)).c_str());
        SSSetData(grid, 1, r, (u"货品" + std::u16string(1, static_cast<char16_t>(u'0' + r))).c_str());
        // Row 2 gets 1234.5 * 2 = 2469, the number looked for in C3.
        SSSetFloat(grid, 2, r, 1234.5 * r);
        SSSetFloat(grid, 3, r, 0.125);
        SSSetData(grid, 5, r, u"不导出");
        SSSetData(grid, 6, r, u"1");
    }
    SSSetData(grid, 1, 4, u"合计");
    // The span starts at column 1, row 4 and is two columns wide and one row high, which makes it
    // B5:C5 in the sheet.
    SSAddCellSpan(grid, 1, 4, 2, 1);
    // Rows 5 to 10 stay empty and are left out.

    const std::u16string file = PathOf("grid.xlsx");
    ASSERT_TRUE(SSExportToExcel(grid, file.c_str(), nullptr, u""));
    const QJsonObject book = ReadBack(QString::fromStdU16String(file));
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(book["rows"].toInt(), 5) << "the header row and four data rows";
    EXPECT_EQ(book["cols"].toInt(), 6) << "the hidden column is left out";
    EXPECT_EQ(cells["A1"].toString(), "行号");
    EXPECT_EQ(cells["E1"].toString(), "操作");
    EXPECT_EQ(cells["F1"].toString(), "选") << "the hidden column's neighbour moves left";
    EXPECT_EQ(cells["B2"].toString(), "货品1");
    EXPECT_DOUBLE_EQ(cells["C3"].toDouble(), 2469);
    EXPECT_EQ(book["formats"].toObject()["C3"].toString(), "#,##0.00");
    EXPECT_DOUBLE_EQ(cells["D2"].toDouble(), 0.125);
    EXPECT_EQ(book["formats"].toObject()["D2"].toString(), "0.000");
    EXPECT_FALSE(cells.contains("E2")) << "button cells are empty";
    EXPECT_FALSE(cells.contains("F2")) << "check boxes are empty";
    EXPECT_EQ(cells["B5"].toString(), "合计");
    // Compares the complete list, so a merge too many fails the test just as a missing one does.
    EXPECT_EQ(book["merged"].toArray(), QJsonArray({"B5:C5"}));
    // Hidden files are listed too, so that a leftover whose name starts with a dot is also
    // counted; the one entry allowed is the export itself.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary file is left";
}

TEST_F(GridExport, MergedHeadersAndTwoHeaderRows)
{
    MakeGrid(3, 2);
    // With two header rows the data begins one row lower: grid row 1 is sheet row 3, hence B3
    // below.
    SSSetColHeaderRows(grid, 2);
    SSSetData(grid, 2, 0, u"操作");
    SSSetData(grid, 3, 0, u"操作");
    SSSetData(grid, 2, SS_HEADER_ROW2, u"改");
    SSSetData(grid, 3, SS_HEADER_ROW2, u"删");
    // Joins header neighbours of equal text. The two equal texts in columns 2 and 3 become C1:D1,
    // while the differing texts of the second header row stay two cells.
    SSSetRowMerge(grid, SS_HEADER_ROWS, SS_MERGE_RESTRICTED);
    SSSetData(grid, 1, 1, u"x");
    const std::u16string file = PathOf("heads.xlsx");
    ASSERT_TRUE(SSExportToExcel(grid, file.c_str(), u"清单", nullptr));
    const QJsonObject book = ReadBack(QString::fromStdU16String(file));
    EXPECT_EQ(book["merged"].toArray(), QJsonArray({"C1:D1"}));
    EXPECT_EQ(book["cells"].toObject()["C2"].toString(), "改");
    EXPECT_EQ(book["cells"].toObject()["B3"].toString(), "x");
}

// A list whose code column is hidden keeps the summary of its spanned rows:
// the text stands in the first shown column of the span, merged over the rest.
TEST_F(GridExport, ASpanStartingInAHiddenColumnShowsItsTextInItsFirstShownColumn)
{
    MakeGrid(5, 3);
    // Hiding column 1 moves the later ones left: column 2 is B, column 3 is C and column 4 is D.
    SSSetColWidthInPixels(grid, 1, 0);
    SSSetData(grid, 1, 1, u"2026-03-05 销售单 XSD1");
    // Covers columns 1 to 3, of which 2 and 3 are shown, so the merge shrinks from three columns
    // to B2:C2.
    SSAddCellSpan(grid, 1, 1, 3, 1);
    SSSetData(grid, 4, 1, u"80");
    SSSetData(grid, 1, 2, u"代码");
    SSSetData(grid, 2, 2, u"可乐");
    const std::u16string file = PathOf("hidden-start.xlsx");
    ASSERT_TRUE(SSExportToExcel(grid, file.c_str(), nullptr, u""));
    const QJsonObject book = ReadBack(QString::fromStdU16String(file));
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["B2"].toString(), "2026-03-05 销售单 XSD1");
    EXPECT_EQ(cells["D2"].toString(), "80");
    EXPECT_EQ(book["merged"].toArray(), QJsonArray({"B2:C2"}));
    EXPECT_EQ(cells["B3"].toString(), "可乐") << "an unspanned row keeps its hidden cell out";
}

TEST_F(GridExport, AFailedExportKeepsTheFileThereAndAnswersFalse)
{
    MakeGrid(2, 2);
    SSSetData(grid, 1, 1, u"新");
    // The folder "missing" was never made, so there is nowhere to write the file.
    EXPECT_FALSE(SSExportToExcel(grid, PathOf("missing/grid.xlsx").c_str(), nullptr, nullptr));

    // A folder standing where the file goes cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
    // Opening for writing creates the file, and the temporary QFile closes it again at the end of
    // the statement. It keeps the folder from being empty, so the check below can tell whether its
    // contents survived.
    ASSERT_TRUE(QFile(dir.filePath("taken.xlsx/keep")).open(QIODevice::WriteOnly));
    EXPECT_FALSE(SSExportToExcel(grid, PathOf("taken.xlsx").c_str(), nullptr, nullptr));
    EXPECT_TRUE(QFile::exists(dir.filePath("taken.xlsx/keep")));
    // The listing does not descend into folders, so "keep" is not counted and the expected number
    // is 0.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "the temporary file is removed";

    // An existing file is replaced whole.
    const std::u16string file = PathOf("old.xlsx");
    {
        // The inner block ends the life of this QFile, which flushes and closes it before the
        // export replaces the file.
        QFile old(QString::fromStdU16String(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(SSExportToExcel(grid, file.c_str(), nullptr, nullptr));
    // The reader can open the result only if it is a workbook, so nothing of the plain text "old"
    // may remain in front of it.
    EXPECT_EQ(ReadBack(QString::fromStdU16String(file))["cells"].toObject()["B2"].toString(), "新");
}
