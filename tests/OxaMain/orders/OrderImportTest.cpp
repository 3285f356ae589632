// The import of order lines: the records of texts, files and sheets as tables,
// then the entry screen importing files against a real store: the lines
// replaced, a listed product's price kept, the grid untouched by a file that
// cannot be read.
#include "ModalScript.h"
#include "OrderSaveRig.h"
#include "PythonScript.h"

#include "orders/OrderImportRules.h"
#include "orders/OrderLineCells.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using orderimport::Record;
using orderimport::Records;
using platform::kits::WorkbookCell;
using platform::kits::WorkbookSheet;
using platform::kits::WorkbookValueKind;

// The expected values are narrow literals, so texts are compared as UTF-8, which also keeps the
// Chinese legible when a check fails.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Makes the shared folder but not the file. The same name gives the same path again, so what one
// case writes stays there until it is overwritten or removed.
std::string TempFile(const std::string& name)
{
    const auto dir = std::filesystem::path(::testing::TempDir()) / "orderimport";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps "\r\n" and the UTF-16 bytes as given; text mode on Windows would put a
    // carriage return before each 0x0A byte. Truncating drops what an earlier case wrote under the
    // same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Utf16(const CString& text, bool bigEndian)
{
    // The byte order mark comes first, then each UTF-16 unit as two bytes in the order it
    // announces: 'A' (0x0041) becomes 41 00 after FF FE, and 00 41 after FE FF.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t ch : text.str()) {
        const char high = static_cast<char>(ch >> 8), low = static_cast<char>(ch & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// "code|name|quantity|price" per entered record.
std::vector<std::string> Shown(const Records& records)
{
    std::vector<std::string> out;
    // Only the entered records have texts to show. Failed ones are just counted in nFailed, so the
    // tests check that number beside this list.
    for (const Record& r : records.entered)
        out.push_back(U8(r.strCode + u"|" + r.strName + u"|" + r.strQuantity + u"|" + r.strPrice));
    return out;
}

// ---- text ----

TEST(OrderImport, TextLinesByTheirFieldCount)
{
    // Four fields are code, name, quantity and price; three are the same without the code, which
    // stays empty. One title in its own column is enough to skip a line, as the second and third
    // lines of the title case show. A price keeps its minus sign here, so "-10" gives "-10.00";
    // the absolute value is taken only when the screen fills the grid.
    const struct {
        const char* what;
        const char16_t* text;
        std::vector<std::string> entered;
        int failed;
    } cases[] = {
        {"four fields, three fields, two ignored",
         u"A01,螺丝刀,10,0.5\r\n钳子,3,8\r\n扳手,2\r\n",
         {"A01|螺丝刀|10|0.50", "|钳子|3|8.00"},
         0},
        {"the template's title lines are no records",
         u"货品代码,品名规格(必填),数量,单价\nX,品名规格(必填),数量,单价\n货品代码,A,1,1\n",
         {},
         0},
        {"an empty name fails, five fields are ignored", u"A01,,2,10\n,3,4\nA01,螺丝刀,2,10,备注\n", {}, 2},
        {"full-width commas split, fields are cleaned", u"A01，　螺丝刀 ，2，10", {"A01|螺丝刀|2|10.00"}, 0},
        {"prices lose signs and separators, none is 0",
         u"甲,1,￥12\n乙,1,$3.456\n丙,1,abc\n丁,1,-10\n",
         {"|甲|1|12.00", "|乙|1|3.46", "|丙|1|0.00", "|丁|1|-10.00"},
         0},
        {"an empty text and empty lines", u"\r\n\r\n", {}, 0},
    };
    for (const auto& c : cases) {
        const Records read = orderimport::ParseText(c.text, u"¥", 2);
        EXPECT_EQ(Shown(read), c.entered) << c.what;
        EXPECT_EQ(read.nFailed, c.failed) << c.what;
        // Processed counts entered and failed records alone. Title lines, empty lines and lines of
        // two or five fields are in neither number, so the first case processes 2 records out of 3
        // lines.
        EXPECT_EQ(read.Processed(), static_cast<int>(c.entered.size()) + c.failed) << c.what;
    }
}

TEST(OrderImport, TextPricesTakeTheCountDecimals)
{
    const struct {
        int decimals;
        const char* price;
    } cases[] = {{0, "1"}, {2, "1.23"}, {4, "1.2346"}};
    // The price is rounded, not cut: 1.23456 gives 1.2346 at four decimals, where cutting would
    // give 1.2345.
    for (const auto& c : cases) {
        const Records read = orderimport::ParseText(u"甲,1,1.23456", u"¥", c.decimals);
        // Asserted rather than expected, since entered[0] below must not be read from an empty
        // list.
        ASSERT_EQ(read.entered.size(), 1u);
        EXPECT_EQ(U8(read.entered[0].strPrice), c.price) << c.decimals;
    }
}

TEST(OrderImport, TextFilesInUtf16AndInTheChineseCodePageGiveTheSameLines)
{
    const CString text = u"货品代码,品名规格(必填),数量,单价\r\nKS01,矿泉水550ml,24,1.5\r\n苏打饼干400g,5,6\r\n";
    // Only the two UTF-16 texts are given a byte order mark here. The GBK and UTF-8 bytes come
    // without one added, so the reader has to tell those two apart by their content.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"GBK", platform::ToBytes(text.str(), CP_GBK)},
        {"UTF-16 LE", Utf16(text, false)},
        {"UTF-16 BE", Utf16(text, true)},
        {"UTF-8", platform::WideToUtf8(text.str())},
    };
    for (const auto& c : cases) {
        const std::string path = TempFile("lines.txt");
        WriteBytes(path, c.bytes);
        CString read, reason;
        // Stops at an encoding that cannot be read, as parsing the text left after a failure would
        // only add misleading errors.
        ASSERT_TRUE(orderimport::ReadTextFile(platform::FromNativePath(path), read, reason)) << c.what;
        EXPECT_EQ(Shown(orderimport::ParseText(read, u"¥", 2)),
                  (std::vector<std::string>{"KS01|矿泉水550ml|24|1.50", "|苏打饼干400g|5|6.00"}))
            << c.what;
    }
}

TEST(OrderImport, AnUnreadableTextFileNamesItsReason)
{
    // A folder with a text file's name exists but cannot be opened as a file, which gives the
    // second reason instead of "文件不存在".
    const std::string folder = TempFile("a-folder.txt");
    std::filesystem::create_directories(folder);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{TempFile("missing.txt"), "文件不存在"}, {folder, "无法打开文件"}};
    for (const auto& c : cases) {
        // The temporary folder can outlive a run, so the file is removed to be sure it is missing.
        // Removing a path that does not exist is no error.
        std::filesystem::remove(TempFile("missing.txt"));
        // The text starts filled so that the last check proves a failed read empties it; starting
        // empty, it would pass even if the reader left it alone.
        CString text = u"left over", reason;
        EXPECT_FALSE(orderimport::ReadTextFile(platform::FromNativePath(c.path), text, reason)) << c.path;
        EXPECT_EQ(U8(reason), c.reason) << c.path;
        EXPECT_TRUE(text.IsEmpty());
    }
}

// ---- sheets ----

void PutRow(WorkbookSheet& sheet, int row, int col, std::initializer_list<const char16_t*> texts)
{
    for (const char16_t* text : texts) {
        // An empty text sets no cell at all, so it does not widen the sheet's used range. The
        // column still moves on: {"X1", "", "1", "5"} from column 1 fills columns 1, 3 and 4.
        if (*text) {
            WorkbookCell cell;
            cell.kind = WorkbookValueKind::Text;
            cell.text = text;
            sheet.Set(row, col, cell);
        }
        ++col;
    }
}

TEST(OrderImport, SheetFromRowOneSkipsTheTitlesAndCountsEmptyNames)
{
    WorkbookSheet sheet;
    PutRow(sheet, 1, 1, {u"货品代码", u"品名规格(必填)", u"数量", u"单价"});
    PutRow(sheet, 2, 1, {u"KS01", u"矿泉水550ml", u"24", u"1.5"});
    PutRow(sheet, 3, 1, {u"X1", u"", u"1", u"5"});
    PutRow(sheet, 5, 1, {u"", u"苏打饼干400g", u"5", u"￥1,234"}); // row 4 is empty
    const Records read = orderimport::ReadSheet(sheet, u"¥");
    // No decimals are passed for a sheet, so a price keeps its own: "1.5" stays "1.5" where a text
    // import at two decimals gives "1.50". The currency sign and the separator still go, and
    // "￥1,234" becomes "1234".
    EXPECT_EQ(Shown(read), (std::vector<std::string>{"KS01|矿泉水550ml|24|1.5", "|苏打饼干400g|5|1234"}));
    // Row 3 has no name and row 4 is empty but lies inside the used range, so both fail. With rows
    // 2 and 5 entered, that makes the 4 processed.
    EXPECT_EQ(read.nFailed, 2);
    EXPECT_EQ(read.Processed(), 4);
}

TEST(OrderImport, SheetFromRowThreeReadsEveryUsedRowFromItsFirstColumn)
{
    // The used range begins at row 3 and column 2. Columns are counted from there, so column 2
    // holds the code, and the first row is read as a record instead of being skipped as titles.
    WorkbookSheet sheet;
    PutRow(sheet, 3, 2, {u"KS01", u"矿泉水550ml", u"24", u"$1.5"});
    PutRow(sheet, 4, 2, {u"", u"绿茶500ml", u"2", u"-17"});
    PutRow(sheet, 6, 2, {u"", u"苏打饼干400g", u"5", u"abc"});
    const Records read = orderimport::ReadSheet(sheet, u"¥");
    EXPECT_EQ(Shown(read),
              (std::vector<std::string>{"KS01|矿泉水550ml|24|1.5", "|绿茶500ml|2|-17", "|苏打饼干400g|5|0"}));
    EXPECT_EQ(read.nFailed, 1); // row 5
}

TEST(OrderImport, SheetCellsAreCutToTheirLimits)
{
    WorkbookSheet sheet;
    // Overlong texts are cut and the record is still entered, not failed. The lengths count UTF-16
    // units, and each character used here takes one.
    const std::u16string code(40, u'C'), name(320, u'名'), qty(40, u'1');
    PutRow(sheet, 2, 1, {code.c_str(), name.c_str(), qty.c_str(), u"1"});
    const Records read = orderimport::ReadSheet(sheet, u"¥");
    ASSERT_EQ(read.entered.size(), 1u);
    EXPECT_EQ(read.entered[0].strCode.GetLength(), orderimport::kCodeMax);
    EXPECT_EQ(read.entered[0].strName.GetLength(), orderimport::kNameMax);
    EXPECT_EQ(read.entered[0].strQuantity.GetLength(), orderimport::kQuantityMax);
}

TEST(OrderImport, SummaryCountsEveryRecord)
{
    Records records;
    // Blank records are enough, since the summary uses only their number: 3 entered and 2 failed
    // make 5 processed. The seconds are printed with six decimals.
    records.entered.resize(3);
    records.nFailed = 2;
    const CString text = orderimport::SummaryText(records, 0.25);
    EXPECT_EQ(U8(text), "您共处理5条记录,其中：3条成功，2条失败！\r\n\r\n 执行时间：0.250000秒");
}

// ---- the screen ----

class OrderImportScreen : public OrderScreenRig {
  protected:
    void SetUp() override
    {
        OrderScreenRig::SetUp();
        // Its price of 0 lets the tests see an imported price being taken, while water and biscuit
        // keep the 3 and 12 of the store.
        free = MakeProduct("赠品袋", "ZP01", "个", "", 0, 0); // sells at 0
    }
    // A workbook written by openpyxl: rows given as a Python list literal, from row first.
    static std::string MakeWorkbook(const std::string& name, const std::string& rows, int first = 1)
    {
        const std::string path = TempFile(name);
        // The rows are pasted into the script as source, so they must be a valid Python literal;
        // the path goes in as an argument and needs no escaping. A None writes no cell, which
        // leaves a real gap in the sheet. With first = 3 the first list lands in row 3.
        testpython::Run(QString::fromStdString("import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\n"
                                               "for i, r in enumerate(" +
                                               rows +
                                               "):\n"
                                               "    for j, v in enumerate(r):\n"
                                               "        if v is not None: ws.cell(row=" +
                                               std::to_string(first) +
                                               " + i, column=1 + j, value=v)\n"
                                               "wb.save(sys.argv[1])\n"),
                        {QString::fromStdString(path)});
        return path;
    }
    void Import(const std::string& path, int fileType)
    {
        // Called for its effect: it takes the texts shown so far, so that the test's next call
        // returns only what this import shows.
        ShownText();
        dlg.ImportLinesFrom(platform::FromNativePath(path), fileType);
    }
    // Old lines in rows 1 to 8.
    void OldLines()
    {
        // Grows a short grid to 8 rows but leaves a longer one as it is, so the row numbers used
        // by the tests exist.
        if (SSGetMaxRows(grid) < 8)
            SSSetMaxRows(grid, 8);
        for (long r = 1; r <= 8; ++r) {
            SetCell(ordercol::kName, r, u"旧货品");
            SetCell(ordercol::kQty, r, u"9");
            SetCell(ordercol::kPickedId, r, u"99999");
            SetCell(ordercol::kRemark, r, u"旧备注");
        }
        // Reset after the cells are filled, so that a flag found set later comes from the import
        // and not from this preparation.
        dlg.m_bLinesChanged = 0;
    }
    double Num(long col, long row) const { return ordercells::Number(grid, col, row); }
    std::pair<long, long> Active() const
    {
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }

    int free = 0;
};

TEST_F(OrderImportScreen, WorkbookReplacesTheLinesAndKeepsListedPrices)
{
    Open();
    OldLines();
    const std::string book =
        MakeWorkbook("order.xlsx", "[['货品代码','品名规格(必填)','数量','单价'], ['KS01',None,24,10], "
                                   "[None,'苏打饼干400g',5,10], [None,None,None,None], [None,'赠品袋',2,'￥1,234'], "
                                   "[None,'新货品',3,-10]]");
    // Of the rows below the titles, the second, fourth and fifth are entered and move up to grid
    // rows 1 to 3. File type 0 is the workbook, 1 the text file.
    Import(book, 0);

    const CString shown = ShownText();
    EXPECT_NE(shown.Find(u"您共处理5条记录,其中：3条成功，2条失败！\r\n\r\n 执行时间："), -1) << Utf8(shown);
    // A code without a name and the empty row inside the used range are failed records.
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 1)), "苏打饼干400g");
    // The file says 10, but the product found by its name sells at 12, so the amount is 5 × 12 =
    // 60.
    EXPECT_EQ(Num(ordercol::kPrice, 1), 12) << "the product's own price stays";
    EXPECT_EQ(Num(ordercol::kQty, 1), 5);
    EXPECT_EQ(Num(ordercol::kAmount, 1), 60);
    EXPECT_EQ(Utf8(CellText(ordercol::kProductId, 1)), std::to_string(biscuit));
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 2)), "赠品袋");
    EXPECT_EQ(Num(ordercol::kPrice, 2), 1234) << "a product at 0 takes the imported price";
    EXPECT_EQ(Num(ordercol::kAmount, 2), 2468);
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 3)), "新货品");
    EXPECT_EQ(Num(ordercol::kPrice, 3), 10) << "a new product's price is the absolute value";
    EXPECT_EQ(Num(ordercol::kAmount, 3), 30);
    // Nothing of the old lines is left.
    for (long r = 4; r <= 8; ++r) {
        for (int col : {ordercol::kName, ordercol::kQty, ordercol::kPickedId, ordercol::kRemark})
            EXPECT_TRUE(CellText(col, r).IsEmpty()) << "row " << r << " column " << col;
    }
    // Row 1 was filled again by the import, so this shows that a reused row also loses the old
    // fields the file says nothing about.
    EXPECT_TRUE(CellText(ordercol::kRemark, 1).IsEmpty());
    // The amounts 60, 2468 and 30 make 2558, and the totals grid must already show that sum
    // without a further edit.
    EXPECT_EQ(Num(ordercol::kAmount, 1) + Num(ordercol::kAmount, 2) + Num(ordercol::kAmount, 3),
              ordercells::Number(dlg.TotalGrid(), ordercol::kAmount, 1));
    EXPECT_TRUE(dlg.m_bLinesChanged);
    // The cursor ends on the price of the last imported line, row 3.
    EXPECT_EQ(Active(), std::make_pair(long{ordercol::kPrice}, 3L));
}

TEST_F(OrderImportScreen, WorkbookFromRowThreeHasNoTitleRowAndACodeFindsItsProduct)
{
    Open();
    const std::string book = MakeWorkbook("row3.xlsx", "[['KS01','矿泉水550ml',24,0], [None,'赠品袋',1,2.5]]", 3);
    Import(book, 0);
    EXPECT_NE(ShownText().Find(u"您共处理2条记录,其中：2条成功，0条失败！"), -1);
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 1)), "矿泉水550ml");
    EXPECT_EQ(Utf8(CellText(ordercol::kProductId, 1)), std::to_string(water));
    // The file's price is 0 and the product's own price of 3 is shown.
    EXPECT_EQ(Num(ordercol::kPrice, 1), 3);
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 2)), "赠品袋");
    EXPECT_EQ(Num(ordercol::kPrice, 2), 2.5);
}

TEST_F(OrderImportScreen, TextImportsInEitherEncodingGiveTheSameGridAndNoSummary)
{
    const CString text = u"货品代码,品名规格(必填),数量,单价\r\nKS01,矿泉水550ml,24,1.5\r\n赠品袋,2,0.5\r\n两段,1\r\n";
    for (const std::string& bytes : {platform::ToBytes(text.str(), CP_GBK), Utf16(text, false)}) {
        Open();
        OldLines();
        const std::string path = TempFile("order.txt");
        WriteBytes(path, bytes);
        Import(path, 1);
        // Unlike a workbook, a text file that was read shows no box, so an empty text here is the
        // sign of success.
        EXPECT_TRUE(ShownText().IsEmpty());
        EXPECT_EQ(Utf8(CellText(ordercol::kName, 1)), "矿泉水550ml");
        EXPECT_EQ(Num(ordercol::kPrice, 1), 3);
        EXPECT_EQ(Utf8(CellText(ordercol::kName, 2)), "赠品袋");
        EXPECT_EQ(Num(ordercol::kPrice, 2), 0.5);
        EXPECT_EQ(Num(ordercol::kAmount, 2), 1);
        // The line "两段,1" has two fields and is ignored, so row 3 is empty; the old line that
        // stood there is gone as well.
        EXPECT_TRUE(CellText(ordercol::kName, 3).IsEmpty());
        // The next encoding opens the screen again, so this window has to be closed first.
        dlg.DestroyWindow();
    }
}

TEST_F(OrderImportScreen, MoreRecordsThanVisibleRowsGrowTheGrid)
{
    Open();
    const int visible = dlg.m_nVisibleRows;
    CString text;
    // Three records more than fit, each with its own number as price, so the last row shows both
    // that the grid grew and that the records kept their order.
    for (int i = 1; i <= visible + 3; ++i) {
        CString line;
        line.Format(u"货品%d,1,%d\r\n", i, i);
        text += line;
    }
    const std::string path = TempFile("many.txt");
    WriteBytes(path, platform::WideToUtf8(text.str()));
    Import(path, 1);
    EXPECT_GE(SSGetMaxRows(grid), visible + 3);
    CString last;
    last.Format(u"货品%d", visible + 3);
    EXPECT_EQ(CellText(ordercol::kName, visible + 3), last);
    EXPECT_EQ(Num(ordercol::kPrice, visible + 3), visible + 3);
}

TEST_F(OrderImportScreen, AnUnreadableFileIsRefusedByNameAndTheGridStays)
{
    const std::string damaged = TempFile("damaged.xlsx");
    // The file starts with the signature of a zip archive, as a real workbook does, so it must be
    // refused for its content and not for being absent.
    WriteBytes(damaged, "PK\x03\x04 not really a workbook");
    const std::string missing = TempFile("gone.txt");
    std::filesystem::remove(missing);
    const struct {
        std::string path;
        int fileType;
    } cases[] = {{damaged, 0}, {missing, 1}, {TempFile("gone.xlsx"), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Open();
        OldLines();
        Import(c.path, c.fileType);
        const CString shown = ShownText();
        EXPECT_NE(shown.Find(u"无法读取文件" + platform::FromNativePath(c.path) + u"："), -1) << Utf8(shown);
        for (long r = 1; r <= 8; ++r)
            EXPECT_EQ(Utf8(CellText(ordercol::kName, r)), "旧货品") << r;
        // The old names alone would not show a grid that was marked as changed, which is why the
        // flag is checked too.
        EXPECT_FALSE(dlg.m_bLinesChanged);
        dlg.DestroyWindow();
    }
}

TEST_F(OrderImportScreen, CancelInTheChooserChangesNothing)
{
    Open();
    OldLines();
    auto seen = std::make_shared<bool>(false);
    ModalScript script([] {
        // Looks for the window first, so it does nothing when no chooser is open.
        if (HWND chooser = FindWindowW(nullptr, u"销售资料导入"))
            SendMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    });
    script.WaitFor("the import chooser", [] { return FindWindowW(nullptr, u"销售资料导入") != nullptr; }).Do([seen] {
        *seen = true;
        SendMessageW(FindWindowW(nullptr, u"销售资料导入"), WM_COMMAND, IDCANCEL, 0);
    });
    // Started before the click, because SendMessageW returns only after the click is handled, and
    // the chooser opened by it has to be cancelled in the meantime.
    script.Start();
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(COrderBillEditDlg::IDC_IMPORT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg.m_hWnd, COrderBillEditDlg::IDC_IMPORT)));
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    // Without this the test would also pass if the button opened nothing, since the grid would be
    // just as unchanged.
    EXPECT_TRUE(*seen);
    EXPECT_EQ(Utf8(CellText(ordercol::kName, 1)), "旧货品");
    EXPECT_FALSE(dlg.m_bLinesChanged);
}

} // namespace
} // namespace oxa::test
