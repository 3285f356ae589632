// The import of bill lines: the reading and the checks as tables over texts,
// bytes and sheets, then the bill screen importing files against a real store.
#include "BillScreenRig.h"
#include "PythonScript.h"

#include "billentry/BillEditDlg.h"
#include "billentry/BillImportRules.h"
#include "billentry/BillLineCells.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using billimport::ImportTemplateRow;
using platform::kits::WorkbookCell;
using platform::kits::WorkbookSheet;
using platform::kits::WorkbookValueKind;

std::string U8(const CString& text) { return platform::WideToUtf8(text.str()); }

// The same name gives the same path on each call and in later runs, so a test that checks whether
// a file gets written has to remove the old one first.
std::string TempFile(const std::string& name)
{
    const auto dir = std::filesystem::path(::testing::TempDir()) / "billimport";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps byte order marks, zero bytes and \r\n exactly as given; truncation drops
    // what an earlier case left under the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---- text files ----

TEST(BillLineImport, TextLinesAreCountedByTheirFields)
{
    // A line counts as processed once it is not a title, and then as either succeeded or failed.
    // Only succeeded lines reach the rows, which is why the row count is compared with the same
    // number.
    struct Case {
        const char* what;
        const char16_t* text;
        int processed, succeeded, failed;
    };
    // In the first case the title is skipped, two lines of four fields and one of three succeed,
    // and the blank line before the end fails: 4 processed, 3 good, 1 bad. The final line break
    // opens no further line. Three fields mean name, quantity and price; four put the code in
    // front; other field counts fail.
    const Case cases[] = {
        {"title, two of four, one of three, one empty",
         u"货品代码,品名规格(必填),数量,原价\r\nA01,螺丝刀,2,10\r\nA02,扳手,1,5.5\r\n钳子,3,8\r\n\r\n", 4, 3, 1},
        {"two and six fields fail", u"螺丝刀,2\nA01,螺丝刀,2,10,x,y\nA01,螺丝刀,2,10\n", 3, 1, 2},
        {"five fields fail", u"A01,螺丝刀,2,10,备注\n", 1, 0, 1},
        {"an empty name fails", u"A01,,2,10\n,3,4\n", 2, 0, 2},
        {"a title line by its name alone is skipped", u"X,品名规格(必填),数量,原价\n", 0, 0, 0},
        {"full-width commas split", u"A01，螺丝刀，2，10", 1, 1, 0},
        {"no last line break", u"A01,螺丝刀,2,10", 1, 1, 0},
        {"empty text", u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const billimport::TextImport read = billimport::ParseImportText(c.text);
        EXPECT_EQ(read.counts.nProcessed, c.processed) << c.what;
        EXPECT_EQ(read.counts.nSucceeded, c.succeeded) << c.what;
        EXPECT_EQ(read.counts.nFailed, c.failed) << c.what;
        EXPECT_EQ(static_cast<int>(read.rows.size()), c.succeeded) << c.what;
    }
}

TEST(BillLineImport, TextFieldsGoToTheirColumns)
{
    // The second line has three fields, so its first one is the name and its code stays empty. The
    // reader keeps the minus sign of -10; the screen drops it later, when it fills the grid.
    const billimport::TextImport read = billimport::ParseImportText(u"A01, 螺丝刀 ,2,-10\n钳子,3,8\n");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(U8(read.rows[0].strCode), "A01");
    EXPECT_EQ(U8(read.rows[0].strName), "螺丝刀"); // cleaned
    EXPECT_EQ(U8(read.rows[0].strQuantity), "2");
    EXPECT_EQ(U8(read.rows[0].strPrice), "-10");
    EXPECT_TRUE(read.rows[1].strCode.IsEmpty());
    EXPECT_EQ(U8(read.rows[1].strName), "钳子");
    EXPECT_EQ(U8(read.rows[1].strPrice), "8");
}

TEST(BillLineImport, TextFilesAreDecodedByMarkOrContent)
{
    const CString text = u"A01,螺丝刀,2,10\n";
    // Both UTF-16 forms are built by hand, each behind its own mark. The letter A (0x41) becomes
    // the bytes 41 00 in little endian and 00 41 in big endian, so a swapped order would turn the
    // text into other characters.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t ch : text.str()) {
        le += static_cast<char>(ch & 0xFF);
        le += static_cast<char>(ch >> 8);
        be += static_cast<char>(ch >> 8);
        be += static_cast<char>(ch & 0xFF);
    }
    // The cases carry one and the same text, so whatever the bytes, the decoded result must be
    // identical and must not contain the mark. The GBK bytes have no mark and are not valid UTF-8,
    // so they can be told apart by content alone.
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", platform::WideToUtf8(text.str())},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + platform::WideToUtf8(text.str())},
        {"GBK", platform::ToBytes(text.str(), CP_GBK)},
        {"UTF-16 LE", le},
        {"UTF-16 BE", be},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(billimport::DecodeImportText(c.bytes)), U8(text)) << c.what;
        // Each case overwrites this file, so the path through the file is checked with the same
        // bytes as the direct decoding above.
        const std::string path = TempFile("decode.txt");
        WriteBytes(path, c.bytes);
        const billimport::TextImport read = billimport::ReadImportTextFile(platform::FromNativePath(path));
        ASSERT_EQ(read.rows.size(), 1u) << c.what;
        EXPECT_EQ(U8(read.rows[0].strName), "螺丝刀") << c.what;
    }
    // A file that cannot be opened gives an empty result with zero counts, not an exception.
    const billimport::TextImport missing = billimport::ReadImportTextFile(u"/nonexistent/lines.txt");
    EXPECT_EQ(missing.counts.nProcessed, 0);
}

// ---- prices and limits ----

TEST(BillLineImport, PricesLoseSymbolsAndSeparators)
{
    struct Case {
        const char16_t* price;
        const char16_t* currency;
        const char* cleaned;
    };
    // A currency symbol and both widths of comma are removed before the number is read: ￥1，234
    // becomes 1234. The foreign symbols go although the bill's currency is ¥, while CHF goes here
    // as the currency passed in. What is then still no number, such as abc, 1.2.3 or an empty
    // text, becomes 0. An empty currency must not disturb a plain 12.
    const Case cases[] = {
        {u"￥1,234", u"¥", "1234"},   {u"￥1，234", u"¥", "1234"}, {u"$12.5", u"¥", "12.5"},
        {u"€3", u"¥", "3"},           {u"￡4.25", u"¥", "4.25"},   {u"¥7", u"¥", "7"},
        {u"CHF9", u"CHF", "9"},       {u"abc", u"¥", "0"},        {u"", u"¥", "0"},
        {u"-12.5", u"¥", "-12.5"},    {u"1.2.3", u"¥", "0"},      {u"12", u"", "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U8(billimport::CleanImportPrice(c.price, c.currency)), c.cleaned) << U8(c.price);
}

TEST(BillLineImport, WorkbookRowChecksTheNameAndTheLimits)
{
    struct Case {
        const char16_t* name;
        const char16_t* quantity;
        const char16_t* price;
        const char16_t* reason;
    };
    // The limits themselves are already out of range: a quantity of 1000000 fails and 999999.5
    // passes, with the same rule on the negative side. The last two cases fix the order of the
    // checks, since one reason is reported per row: the empty name comes first, then the price,
    // then the quantity.
    const Case cases[] = {
        {u"螺丝刀", u"1000000", u"1", billimport::kQuantityOutOfRange},
        {u"螺丝刀", u"-1000000", u"1", billimport::kQuantityOutOfRange},
        {u"螺丝刀", u"999999.5", u"1", u""},
        {u"螺丝刀", u"-999999.9", u"1", u""},
        {u"螺丝刀", u"1", u"10000000", billimport::kPriceOutOfRange},
        {u"螺丝刀", u"1", u"-10000000", billimport::kPriceOutOfRange},
        {u"螺丝刀", u"1", u"9999999.99", u""},
        {u"", u"1000000", u"10000000", billimport::kEmptyName},
        {u"螺丝刀", u"1000000", u"10000000", billimport::kPriceOutOfRange},
    };
    for (const Case& c : cases) {
        // The price goes in as a separate argument, so the row's own price field can stay empty
        // here.
        ImportTemplateRow row;
        row.strName = c.name;
        row.strQuantity = c.quantity;
        EXPECT_EQ(U8(billimport::CheckWorkbookRow(row, c.price)), U8(c.reason))
            << U8(c.name) << " " << U8(c.quantity) << " " << U8(c.price);
    }
}

// ---- sheets ----

void PutText(WorkbookSheet& sheet, int row, int col, const char16_t* text)
{
    WorkbookCell cell;
    cell.kind = WorkbookValueKind::Text;
    cell.text = text;
    sheet.Set(row, col, cell);
}

// Columns count up from col, one per text.
void PutRow(WorkbookSheet& sheet, int row, int col, std::initializer_list<const char16_t*> texts)
{
    for (const char16_t* text : texts) {
        // An empty text leaves its cell unset but still moves on a column. That is how the sheets
        // below get a missing code or name without shifting the other values.
        if (*text)
            PutText(sheet, row, col, text);
        ++col;
    }
}

TEST(BillLineImport, SheetFromRowOneSkipsTheTitles)
{
    // The used range starts at row 1, so that row is taken as the titles and rows 2 to 5 are the 4
    // processed ones. Row 3 has no name and row 4 has a quantity at the limit, which leaves rows 2
    // and 5.
    WorkbookSheet sheet;
    PutRow(sheet, 1, 1, {u"货品代码", u"品名规格(必填)", u"数量", u"原价"});
    PutRow(sheet, 2, 1, {u"A01", u"螺丝刀", u"2", u"￥1,234"});
    PutRow(sheet, 3, 1, {u"00123", u"", u"1", u"5"});
    PutRow(sheet, 4, 1, {u"", u"扳手", u"1000000", u"abc"});
    PutRow(sheet, 5, 1, {u"", u"钳子", u"1", u"abc"});
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, u"¥");
    EXPECT_EQ(read.counts.nProcessed, 4);
    EXPECT_EQ(read.counts.nSucceeded, 2);
    EXPECT_EQ(read.counts.nFailed, 2);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(U8(read.rows[0].strPrice), "1234");
    EXPECT_FALSE(read.rows[0].bUseProductPrice);
    EXPECT_EQ(U8(read.rows[1].strName), "钳子");
    // The price abc is no number, yet the row does not fail: it is read as 0 and flagged, so that
    // the screen can put in the product's own price.
    EXPECT_EQ(U8(read.rows[1].strPrice), "0");
    EXPECT_TRUE(read.rows[1].bUseProductPrice);
    ASSERT_EQ(read.failed.size(), 2u);
    // A failed row is kept as one text: code, name, quantity, price and reason with | between
    // them. The apostrophe in front of the code marks it as text, so that 00123 does not lose its
    // zeros in the exported workbook.
    EXPECT_EQ(U8(read.failed[0]), "'00123||1|5|品名规格为空");
    // The price is the cell's raw abc, not the cleaned 0, so the user gets back what the file
    // held.
    EXPECT_EQ(U8(read.failed[1]), "'|扳手|1000000|abc|数量错误，超出范围！");
}

TEST(BillLineImport, SheetFromRowThreeReadsToItsLastRowFromItsFirstColumn)
{
    // Rows and columns before the first filled cell do not count. Column 2 therefore holds the
    // codes, and row 3 is a line in its own right, not a title row to skip.
    WorkbookSheet sheet;
    PutRow(sheet, 3, 2, {u"A01", u"螺丝刀", u"2", u"$12.5"});
    PutRow(sheet, 4, 2, {u"", u"扳手", u"1", u"-3"});
    PutRow(sheet, 5, 2, {u"", u"钳子", u"1", u"4"});
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, u"¥");
    EXPECT_EQ(read.counts.nProcessed, 3); // rows 3 to 5, not only RowCount() rows from row 3
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(U8(read.rows[0].strCode), "A01");
    EXPECT_EQ(U8(read.rows[0].strPrice), "12.5");
    // The sheet reader keeps a negative price, as the text reader does.
    EXPECT_EQ(U8(read.rows[1].strPrice), "-3");
    EXPECT_EQ(U8(read.rows[2].strName), "钳子");
    EXPECT_TRUE(read.failed.empty());
}

TEST(BillLineImport, SheetCellsAreCutToTheirLimits)
{
    WorkbookSheet sheet;
    const std::u16string longCode(40, u'C'), longName(250, u'名');
    // Each cell is longer than its field may be: 40 characters of code, 250 of name and 17 in each
    // number.
    PutRow(sheet, 2, 1, {longCode.c_str(), longName.c_str(), u"2.000000000000001", u"1.500000000000001"});
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, u"¥");
    // If the row was refused after all, its failure text is printed, which names the reason.
    ASSERT_EQ(read.rows.size(), 1u) << (read.failed.empty() ? "" : U8(read.failed[0]));
    const ImportTemplateRow& row = read.rows[0];
    EXPECT_EQ(row.strCode.GetLength(), billimport::kCodeMax);
    EXPECT_EQ(row.strName.GetLength(), billimport::kNameMax);
    // The number is cut as text to ten characters and not rounded: 2.000000000000001 leaves
    // 2.00000000.
    EXPECT_EQ(U8(row.strQuantity), "2.00000000");
    EXPECT_EQ(U8(row.strPrice), "1.50000000");
}

// ---- the screen ----

class BillLineImportScreen : public BillScreen {
  protected:
    // The hooks set by the tests capture locals by reference, and those are gone by now, so the
    // hooks are cleared before the base class takes the screen down. The box answer goes back to 1
    // because one test changes it to 2.
    void TearDown() override
    {
        platform::SetFileDialogHook(nullptr);
        platform::SetShellOpenHook(nullptr);
        ClientHarness::AnswerBoxesWith(1);
        BillScreen::TearDown();
    }
    // A workbook written by openpyxl from the rows given as a Python list literal.
    static std::string MakeWorkbook(const std::string& name, const std::string& rows)
    {
        const std::string path = TempFile(name);
        // The rows are pasted into the script as Python source, so a None in them leaves its cell
        // empty. The path is passed as an argument instead and needs no quoting.
        testpython::Run(QString::fromStdString("import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\n"
                                               "for r in " + rows + ":\n    ws.append(r)\nwb.save(sys.argv[1])\n"),
                        {QString::fromStdString(path)});
        return path;
    }
    // The path goes straight to the dialog's import, with no file to be picked first. A file
    // dialog seen by a hook during the import therefore belongs to the export of failed rows. Here
    // textFormat is 0 for workbooks and 1 for text files.
    void Import(const std::string& path, int textFormat)
    {
        dlg.ImportLinesFrom(platform::FromNativePath(path), textFormat);
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
};

TEST_F(BillLineImportScreen, WorkbookImportsGoodRowsAndExportsTheFailedOne)
{
    // The two products exist before the import, so their lines can be matched by name and receive
    // product ids. Their prices differ from the ones in the workbook, which shows whose price a
    // line ends up with.
    const int driver = MakeProduct("螺丝刀", "A01", 12, 10, 8);
    const int wrench = MakeProduct("扳手", "B02", 30, 25, 20);
    Open(u"销售");
    SetCell(CBillEditDlg::kColName, 7, u"旧行"); // a workbook starts from an empty grid
    const std::string book = MakeWorkbook(
        "lines.xlsx", "[['货品代码','品名规格(必填)','数量','原价'], ['A01','螺丝刀',2,10], "
                      "[None,'扳手',3,'￥1,234'], ['00123',None,1,5], [None,'钳扳手',1,'abc']]");
    const std::string exported = TempFile("failed.xlsx");
    // A file left by an earlier run would let the reading at the end succeed even if nothing had
    // been exported.
    std::filesystem::remove(exported);
    CString askedTitle;
    // This answers the export's file dialog with a fixed path and notes the name it proposed. The
    // captured locals have to live until the import returns, which they do.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        askedTitle = request.fileName;
        return platform::FromNativePath(exported);
    });
    // Requests to open a file are answered with success, so the test starts no spreadsheet
    // program.
    platform::SetShellOpenHook([](const CString&) { return true; });
    // Boxes shown while the screen opened are taken away first, so the text read afterwards comes
    // from the import.
    ClientHarness::TakeBoxes();
    Import(book, 0);

    const CString shown = ShownText();
    // The titles are not counted. Of the 4 rows, only the one with code 00123 and no name fails,
    // so the box goes on to offer the export.
    EXPECT_NE(shown.Find(u"您共处理4条记录,其中：3条成功，1条失败！\r\n\r\n您需要导出不成功的数据吗？"), -1) << U8(shown);
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 1)), "螺丝刀");
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColUnit, 1)), "个");
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColQty, 1), 2);
    // The file's price of 10 wins over the product's own price, and 2 × 10 gives the amount of 20.
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColPrice, 1), 10);
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColAmount, 1), 20);
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColProductId, 1)), std::to_string(driver));
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColCustom1, 1)), std::to_string(driver));
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 2)), "扳手");
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColPrice, 2), 1234); // the separator went with the symbol
    // 3 × 1234: the amount is worked out from the cleaned price, since the file has no amount
    // column.
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColAmount, 2), 3702);
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColProductId, 2)), std::to_string(wrench));
    // A new name keeps its price of 0 as the original price; the price is the line's own.
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 3)), "钳扳手");
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColCustom1, 3)), "0");
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 4).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 7).IsEmpty());
    // The third line's amount is read from the grid, so the check covers the sum without fixing
    // what a line with a new name costs.
    EXPECT_DOUBLE_EQ(dlg.BillTotal(), 20 + 3702 + billcells::Number(grid, CBillEditDlg::kColAmount, 3));
    EXPECT_TRUE(dlg.m_bLinesChanged);
    // The import button has to be usable again when the import is over.
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_IMPORT));
    EXPECT_NE(askedTitle.Find(u"导入失败的销售单"), -1) << U8(askedTitle);

    WorkbookSheet sheet;
    CString reason;
    // The exported file is read back from disk, which checks the cells that were really written.
    ASSERT_TRUE(platform::kits::ReadWorkbook(platform::FromNativePath(exported), sheet, reason)) << U8(reason);
    EXPECT_EQ(U8(CString(sheet.Text(1, 1).c_str())), "货品代码");
    EXPECT_EQ(U8(CString(sheet.Text(1, 5).c_str())), "失败原因");
    EXPECT_EQ(sheet.Cell(2, 1).kind, WorkbookValueKind::Text);
    EXPECT_EQ(U8(CString(sheet.Text(2, 1).c_str())), "00123"); // kept as text by the apostrophe
    EXPECT_EQ(U8(CString(sheet.Text(2, 3).c_str())), "1");
    EXPECT_EQ(U8(CString(sheet.Text(2, 5).c_str())), "品名规格为空");
    // One title row and one failed row; the three imported rows must not be in the export.
    EXPECT_EQ(sheet.RowCount(), 2);
}

TEST_F(BillLineImportScreen, PurchaseModeExportsUnderTheSameTitle)
{
    // The quantity of 1000000 is at the limit, so the only row fails and the export is offered.
    Open(u"进货");
    const std::string book = MakeWorkbook("purchase.xlsx", "[['货品代码','品名规格(必填)','数量','原价'], "
                                                            "['C01','螺母',1000000,1]]");
    CString askedTitle;
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        askedTitle = request.fileName;
        // No path means that the user cancelled the file dialog; the name it proposed has been
        // noted by then. That name says 销售单 on a purchase bill too.
        return std::nullopt;
    });
    ClientHarness::TakeBoxes();
    Import(book, 0);
    const CString shown = ShownText();
    EXPECT_NE(shown.Find(u"您共处理1条记录,其中：0条成功，1条失败！"), -1) << U8(shown);
    EXPECT_NE(askedTitle.Find(u"导入失败的销售单"), -1) << U8(askedTitle);
    // With no good row the grid stays empty.
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 1).IsEmpty());
}

TEST_F(BillLineImportScreen, DecliningTheExportWritesNothing)
{
    Open(u"销售");
    // The row has no name and fails, so the question about the export does come up.
    const std::string book = MakeWorkbook("decline.xlsx", "[['货品代码','品名规格(必填)','数量','原价'], "
                                                          "['C01',None,1,1]]");
    bool asked = false;
    platform::SetFileDialogHook([&](const platform::FileDialogRequest&, int*) -> std::optional<CString> {
        asked = true;
        return std::nullopt;
    });
    // Answer 2 declines that question. The file dialog would be the next step, so a hook that was
    // not called shows that the export stopped there.
    ClientHarness::AnswerBoxesWith(2);
    Import(book, 0);
    EXPECT_FALSE(asked);
}

TEST_F(BillLineImportScreen, WorkbookWithoutFailuresShowsTheTime)
{
    MakeProduct("螺丝刀", "A01", 12, 10, 8);
    Open(u"销售");
    const std::string book = MakeWorkbook("good.xlsx", "[['货品代码','品名规格(必填)','数量','原价'], "
                                                       "[None,'螺丝刀',1,0]]");
    ClientHarness::TakeBoxes();
    Import(book, 0);
    const CString shown = ShownText();
    // With nothing failed there is nothing to export, so the box ends with the time taken where it
    // otherwise asks its question.
    EXPECT_NE(shown.Find(u"您共处理1条记录,其中：1条成功，0条失败！\r\n\r\n 执行时间："), -1) << U8(shown);
    EXPECT_NE(shown.Find(u"秒"), -1);
    // A price of 0 takes the product's own.
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColPrice, 1), 12);
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColAmount, 1), 12);
}

TEST_F(BillLineImportScreen, TextImportKeepsTheRowsBeyond)
{
    const int driver = MakeProduct("螺丝刀", "A01", 12, 10, 8);
    Open(u"销售");
    // The rows are filled on purpose. A text import overwrites from row 1 on and leaves the rows
    // below its last line, whereas a workbook import clears the grid first. Two good lines replace
    // rows 1 and 2, and row 5 has to survive.
    SetCell(CBillEditDlg::kColName, 1, u"旧行一");
    SetCell(CBillEditDlg::kColCustom1, 1, u"99999"); // a stale picked id must not win over the new name
    SetCell(CBillEditDlg::kColName, 5, u"旧行五");
    const std::string path = TempFile("lines.txt");
    // The file is in GBK with a title line. The first line has an empty code field, the second has
    // three fields, and the blank third line is the one that fails.
    WriteBytes(path, platform::ToBytes(std::u16string(u"货品代码,品名规格(必填),数量,原价\r\n,螺丝刀,3,-10\r\n扳子,1,"
                                                      u"2\r\n\r\n"),
                                       CP_GBK));
    ClientHarness::TakeBoxes();
    Import(path, 1);
    const CString shown = ShownText();
    // The text import words its box differently from the workbook import (正处理, not 共处理), so the
    // two checks are not interchangeable.
    EXPECT_NE(shown.Find(u"您正处理3条记录,其中：2条成功，1条失败！"), -1) << U8(shown);
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 1)), "螺丝刀");
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColProductId, 1)), std::to_string(driver));
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColPrice, 1), 10); // its absolute value
    // 3 × 10: the amount is worked out after the sign of the price has been dropped.
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColAmount, 1), 30);
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 2)), "扳子");
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 5)), "旧行五");
    // The command buttons must be usable again after a text import as well.
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_SAVE_NEW));
}

TEST_F(BillLineImportScreen, UnreadableWorkbookLeavesTheBill)
{
    Open(u"销售");
    SetCell(CBillEditDlg::kColName, 1, u"旧行");
    SetCell(CBillEditDlg::kColQty, 1, u"4");
    const std::string path = TempFile("broken.xlsx");
    // The first four bytes are those of a zip archive, as in a real xlsx file, but no archive
    // follows. The failure therefore shows up in the reading itself, not in the file's name or
    // first bytes.
    WriteBytes(path, "PK\x03\x04 not a workbook");
    ClientHarness::TakeBoxes();
    Import(path, 0);
    const CString shown = ShownText();
    EXPECT_NE(shown.Find(u"无法读取文件"), -1) << U8(shown);
    // The error must end the import without a box that reports counts.
    EXPECT_EQ(shown.Find(u"您共处理"), -1) << U8(shown);
    // Since a workbook import empties the grid, the file has to be read successfully before the
    // old lines are cleared; otherwise a bad file would cost the user the bill.
    EXPECT_EQ(U8(Cell(CBillEditDlg::kColName, 1)), "旧行");
    EXPECT_EQ(billcells::Number(grid, CBillEditDlg::kColQty, 1), 4);
    // The failing path has to enable the buttons again just like the successful one.
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_IMPORT));
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_HISTORY));
}

} // namespace
} // namespace oxa::test
