// The import of bill lines: the reading and the checks as tables over texts,
// bytes and sheets, then the bill screen importing files against a real store.
#include "BillScreenRig.h"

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

std::string TempFile(const std::string& name)
{
    const auto dir = std::filesystem::path(::testing::TempDir()) / "billimport";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---- text files ----

TEST(BillLineImport, TextLinesAreCountedByTheirFields)
{
    struct Case {
        const char* what;
        const char16_t* text;
        int processed, succeeded, failed;
    };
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
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t ch : text.str()) {
        le += static_cast<char>(ch & 0xFF);
        le += static_cast<char>(ch >> 8);
        be += static_cast<char>(ch >> 8);
        be += static_cast<char>(ch & 0xFF);
    }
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
        const std::string path = TempFile("decode.txt");
        WriteBytes(path, c.bytes);
        const billimport::TextImport read = billimport::ReadImportTextFile(platform::FromNativePath(path));
        ASSERT_EQ(read.rows.size(), 1u) << c.what;
        EXPECT_EQ(U8(read.rows[0].strName), "螺丝刀") << c.what;
    }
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

void PutRow(WorkbookSheet& sheet, int row, int col, std::initializer_list<const char16_t*> texts)
{
    for (const char16_t* text : texts) {
        if (*text)
            PutText(sheet, row, col, text);
        ++col;
    }
}

TEST(BillLineImport, SheetFromRowOneSkipsTheTitles)
{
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
    EXPECT_EQ(U8(read.rows[1].strPrice), "0");
    EXPECT_TRUE(read.rows[1].bUseProductPrice);
    ASSERT_EQ(read.failed.size(), 2u);
    EXPECT_EQ(U8(read.failed[0]), "'00123||1|5|品名规格为空");
    EXPECT_EQ(U8(read.failed[1]), "'|扳手|1000000|abc|数量错误，超出范围！");
}

TEST(BillLineImport, SheetFromRowThreeReadsToItsLastRowFromItsFirstColumn)
{
    WorkbookSheet sheet;
    PutRow(sheet, 3, 2, {u"A01", u"螺丝刀", u"2", u"$12.5"});
    PutRow(sheet, 4, 2, {u"", u"扳手", u"1", u"-3"});
    PutRow(sheet, 5, 2, {u"", u"钳子", u"1", u"4"});
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, u"¥");
    EXPECT_EQ(read.counts.nProcessed, 3); // rows 3 to 5, not only RowCount() rows from row 3
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(U8(read.rows[0].strCode), "A01");
    EXPECT_EQ(U8(read.rows[0].strPrice), "12.5");
    EXPECT_EQ(U8(read.rows[1].strPrice), "-3");
    EXPECT_EQ(U8(read.rows[2].strName), "钳子");
    EXPECT_TRUE(read.failed.empty());
}

TEST(BillLineImport, SheetCellsAreCutToTheirLimits)
{
    WorkbookSheet sheet;
    const std::u16string longCode(40, u'C'), longName(250, u'名');
    PutRow(sheet, 2, 1, {longCode.c_str(), longName.c_str(), u"2.000000000000001", u"1.500000000000001"});
    const billimport::WorkbookImport read = billimport::ReadImportSheet(sheet, u"¥");
    ASSERT_EQ(read.rows.size(), 1u) << (read.failed.empty() ? "" : U8(read.failed[0]));
    const ImportTemplateRow& row = read.rows[0];
    EXPECT_EQ(row.strCode.GetLength(), billimport::kCodeMax);
    EXPECT_EQ(row.strName.GetLength(), billimport::kNameMax);
    EXPECT_EQ(U8(row.strQuantity), "2.00000000");
    EXPECT_EQ(U8(row.strPrice), "1.50000000");
}

} // namespace
} // namespace oxa::test
