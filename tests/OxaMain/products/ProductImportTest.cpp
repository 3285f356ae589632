// The product import: the row rules as tables over sheets and texts, then the
// product list's import of workbooks (written by openpyxl) against a real store,
// the rejected rows read back from the workbook the save dialog was answered with.
#include "ProdListGridRig.h"
#include "PythonScript.h"

#include "client/ReplyHelpers.h"
#include "framework/ImportSheetRows.h"
#include "products/ProductImportRules.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

using platform::kits::WorkbookCell;
using platform::kits::WorkbookSheet;
using platform::kits::WorkbookValueKind;
using productimport::ProductRow;

// Turns the text into UTF-8, so that expectations can be plain string literals and a failure
// prints readable text.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

void PutText(WorkbookSheet& sheet, int row, int col, const std::u16string& text)
{
    // A text cell carries 0 as its number, so a reader that wants a number has to parse the text.
    sheet.Set(row, col, {WorkbookValueKind::Text, text, 0});
}

void PutNumber(WorkbookSheet& sheet, int row, int col, double value)
{
    // The cell gets both forms of the value. std::to_string writes six decimals, so 1.5 is stored
    // beside the text "1.500000".
    sheet.Set(row, col, {WorkbookValueKind::Number, platform::Utf8ToWide(std::to_string(value)), value});
}

// A row that passes every check: both units with ratio 12, numbers as read.
ProductRow GoodRow()
{
    ProductRow row;
    row.strName = u"矿泉水";
    row.strUnit = u"瓶";
    row.strUnit2 = u"箱";
    row.strRatio = u"12.00000000";
    // Goes over the addresses of the seven number fields, so each gets the same zero without being
    // named in its own assignment.
    for (CString* n : {&row.strStock, &row.strInitPrice, &row.strPurPrice, &row.strSalePrice, &row.strTradePrice,
                       &row.strMaxStock, &row.strMinStock})
        *n = u"0.00000000";
    return row;
}

// ---- the rules, without a window ----

TEST(ProductImportRules, UnitRulesComeInTheirOrder)
{
    // Each case overwrites the two units and the ratio of a good row. An empty ratio text and
    // "0.00000000" are different things here: the first comes from a cell that is no number and is
    // refused when both units are given, the second from an empty cell and passes. A ratio of 1 or
    // more without both units is reported before the missing main unit, as the case with only 箱
    // and ratio 2 shows.
    struct Case {
        const char* what;
        const char16_t *unit, *unit2, *ratio;
        const char16_t* reason; // nullptr: accepted
    } cases[] = {
        {"both units with a ratio", u"瓶", u"箱", u"12.00000000", nullptr},
        {"both units, ratio cell empty (reads 0)", u"瓶", u"箱", u"0.00000000", nullptr},
        {"both units, letters in the ratio", u"瓶", u"箱", u"", productimport::kEmptyRatio},
        {"ratio 2 without the auxiliary unit", u"瓶", u"", u"2.00000000", productimport::kRatioWithoutUnits},
        {"ratio 2 without the main unit", u"", u"箱", u"2.00000000", productimport::kRatioWithoutUnits},
        {"ratio 1 counts as given", u"瓶", u"", u"1.00000000", productimport::kRatioWithoutUnits},
        {"ratio 0.5 is below 1", u"瓶", u"", u"0.50000000", nullptr},
        {"auxiliary unit alone", u"", u"箱", u"0.00000000", productimport::kEmptyMainUnit},
        {"main unit alone", u"瓶", u"", u"0.00000000", nullptr},
        {"no units at all", u"", u"", u"", nullptr},
    };
    for (const Case& c : cases) {
        ProductRow row = GoodRow();
        row.strUnit = c.unit;
        row.strUnit2 = c.unit2;
        row.strRatio = c.ratio;
        // CheckUnits answers with the reason itself and with an empty text for an accepted row,
        // which is why nullptr is turned into an empty string.
        EXPECT_EQ(U8(productimport::CheckUnits(row)), c.reason ? U8(c.reason) : std::string()) << c.what;
    }
}

TEST(ProductImportRules, NumbersAreCleanedAtTheirDecimalsAndRangedOnTheWholePart)
{
    // The member pointer lets one table cover seven different fields: each case writes, cleans and
    // compares just the field it names. The maximum and minimum stock keep the text as read, all
    // eight decimals, yet are ranged like the stock.
    struct Case {
        const char* what;
        CString ProductRow::*field;
        const char16_t* read;
        const char* cleaned;
        const char16_t* reason;
    } cases[] = {
        {"stock at count decimals", &ProductRow::strStock, u"12.34567000", "12.35", nullptr},
        {"stock 999999999", &ProductRow::strStock, u"999999999.00000000", "999999999.00", nullptr},
        {"stock 1000000000", &ProductRow::strStock, u"1000000000.00000000", "1000000000.00",
         productimport::kStockOutOfRange},
        {"stock -999999999.5", &ProductRow::strStock, u"-999999999.50000000", "-999999999.50", nullptr},
        {"stock that is no number", &ProductRow::strStock, u"", "0", nullptr},
        {"maximum stock as read", &ProductRow::strMaxStock, u"1000000000.00000000", "1000000000.00000000",
         productimport::kStockOutOfRange},
        {"minimum stock as read", &ProductRow::strMinStock, u"-1000000000.00000000", "-1000000000.00000000",
         productimport::kStockOutOfRange},
        {"purchase 9999999.99", &ProductRow::strPurPrice, u"9999999.99000000", "9999999.99", nullptr},
        {"purchase 10000000", &ProductRow::strPurPrice, u"10000000.00000000", "10000000.00",
         productimport::kPurPriceOutOfRange},
        {"purchase rounding up to 10000000", &ProductRow::strPurPrice, u"9999999.99600000", "10000000.00",
         productimport::kPurPriceOutOfRange},
        {"purchase text", &ProductRow::strPurPrice, u"", "0", nullptr},
        {"opening cost", &ProductRow::strInitPrice, u"-10000000.00000000", "-10000000.00",
         productimport::kInitPriceOutOfRange},
        {"retail", &ProductRow::strSalePrice, u"10000000.00000000", "10000000.00", productimport::kSalePriceOutOfRange},
        {"wholesale", &ProductRow::strTradePrice, u"10000000.00000000", "10000000.00",
         productimport::kTradePriceOutOfRange},
        {"a price with the locale's symbol", &ProductRow::strSalePrice, u"¤3.5", "3.50", nullptr},
        {"a stock with a yuan sign", &ProductRow::strStock, u"￥3", "3.00", nullptr},
    };
    // Left at its defaults except for the currency symbol. The expected texts of the table show
    // two decimals for both counts and prices.
    productimport::NumberFormats formats;
    formats.strCurrency = u"¤";
    for (const Case& c : cases) {
        ProductRow row = GoodRow();
        row.*c.field = c.read;
        // The order matters: CheckRanges looks at the text that CleanNumbers has left in the row,
        // not at what the sheet held.
        productimport::CleanNumbers(row, formats);
        EXPECT_EQ(U8(row.*c.field), c.cleaned) << c.what;
        EXPECT_EQ(U8(productimport::CheckRanges(row)), c.reason ? U8(c.reason) : std::string()) << c.what;
    }

    // The stock comes first, then the prices in the sheet's order.
    ProductRow row = GoodRow();
    // Three fields are out of range at once, so the reason returned tells which check comes first.
    row.strTradePrice = u"20000000";
    row.strInitPrice = u"20000000";
    row.strStock = u"2000000000";
    productimport::CleanNumbers(row, formats);
    EXPECT_EQ(U8(productimport::CheckRanges(row)), U8(productimport::kStockOutOfRange));
    // With the stock mended, the opening cost is reported, although the wholesale price is still
    // out of range too.
    row.strStock = u"0";
    EXPECT_EQ(U8(productimport::CheckRanges(row)), U8(productimport::kInitPriceOutOfRange));

    // The two settings are given different values to show that counts and prices each follow their
    // own: 2.4 becomes "2", while 1.2345 keeps three decimals.
    formats.nCountDecimals = 0;
    formats.nPriceDecimals = 3;
    row = GoodRow();
    row.strStock = u"2.40000000";
    row.strPurPrice = u"1.23450000";
    productimport::CleanNumbers(row, formats);
    EXPECT_EQ(U8(row.strStock), "2");
    EXPECT_EQ(U8(row.strPurPrice), "1.234") << "the price decimals of the options";
    EXPECT_EQ(U8(row.strRatio), "12.00000000") << "the ratio stays as read";
}

TEST(ProductImportRules, TheWholePartIsTheDigitsBeforeThePoint)
{
    // The fraction is cut off, not rounded: 3.99 gives 3 and -2.5 gives -2. Text without leading
    // digits gives 0, and a leading plus sign is accepted.
    const std::pair<const char16_t*, long long> cases[] = {
        {u"", 0},
        {u"0.5", 0},
        {u"-0.5", 0},
        {u"-2.5", -2},
        {u"3.99", 3},
        {u"12", 12},
        {u"abc", 0},
        {u"1000000000.00", 1000000000},
        {u"+7.1", 7},
        {u".9", 0},
        {u"-999999999.99", -999999999},
    };
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(productimport::WholePart(text), whole) << U8(text);
    // Thirty digits do not fit a long long. Only the side of the limit is checked, not the value:
    // if such a number wrapped round or turned into 0, it would slip through the range check.
    EXPECT_GT(productimport::WholePart(u"100000000000000000000000000000.00000000"), 999999999)
        << "a huge number stays huge";
    EXPECT_LT(productimport::WholePart(u"-100000000000000000000000000000"), -999999999);
}

TEST(ProductImportRules, CellsAreReadCutAndCleaned)
{
    // Builds one row with a different flaw or value in nearly every cell. The numbers differ from
    // each other, so two swapped columns would show up as a wrong value.
    WorkbookSheet sheet;
    // The fields are counted from the given column, not from column A: with c = 2 the code is in
    // column 2 and the remark in column 15.
    const int r = 3, c = 2; // the row read from column B
    // Longer than a code may be, so that the cut to kCodeMax is seen.
    PutText(sheet, r, c, std::u16string(40, u'码'));
    PutText(sheet, r, c + 1, u" 矿泉水|550ml ");
    PutText(sheet, r, c + 2, std::u16string(40, u'类'));
    // U+3000 is the ideographic space. It has to be trimmed like an ordinary one, or 瓶 would be
    // taken for another unit.
    PutText(sheet, r, c + 3, u"瓶\x3000");
    PutText(sheet, r, c + 4, u"箱");
    // ratio (c + 5) left empty: it reads as 0
    PutText(sheet, r, c + 6, u"12");  // a number kept as text still is a number
    PutText(sheet, r, c + 7, u"abc"); // no number: empty
    PutNumber(sheet, r, c + 8, 1.5);
    PutNumber(sheet, r, c + 9, 3);
    PutNumber(sheet, r, c + 10, 2.5);
    PutNumber(sheet, r, c + 11, 100);
    PutNumber(sheet, r, c + 12, -5);
    // The apostrophe stands after 250 characters, beyond the length a remark may have, so cutting
    // the text removes it as well.
    PutText(sheet, r, c + 13, std::u16string(250, u'备') + u"'");
    const ProductRow row = productimport::ReadProductRow(sheet, r, c);
    EXPECT_EQ(row.strCode.GetLength(), productimport::kCodeMax);
    EXPECT_EQ(U8(row.strName), "矿泉水｜550ml") << "trimmed, and a \"|\" cannot split the rejected line";
    EXPECT_EQ(row.strCategory.GetLength(), productimport::kShortMax);
    EXPECT_EQ(U8(row.strUnit), "瓶");
    EXPECT_EQ(U8(row.strRatio), "0.00000000");
    EXPECT_EQ(U8(row.strStock), "12.00000000");
    EXPECT_EQ(U8(row.strInitPrice), "");
    EXPECT_EQ(U8(row.strPurPrice), "1.50000000");
    EXPECT_EQ(U8(row.strSalePrice), "3.00000000") << "column 10 is the retail price";
    EXPECT_EQ(U8(row.strTradePrice), "2.50000000");
    EXPECT_EQ(U8(row.strMaxStock), "100.00000000");
    EXPECT_EQ(U8(row.strMinStock), "-5.00000000");
    EXPECT_EQ(row.strRemark.GetLength(), productimport::kRemarkMax) << "cut before the apostrophe";
}

// The line is joined with "|", and an empty field keeps its place, as the "||" after the name
// shows for the missing category. The code is led by an apostrophe, which marks 0012 as text so
// that its zeros survive.
TEST(ProductImportRules, TheRejectedLineHasFifteenFieldsWholesaleBeforeRetail)
{
    ProductRow row = GoodRow();
    row.strCode = u"0012";
    // Retail is set before wholesale, yet the line must show 2.50 before 3.00: the export's order
    // is not the order of the import sheet.
    row.strSalePrice = u"3.00";
    row.strTradePrice = u"2.50";
    row.strRemark = u"备注";
    const std::string line = U8(productimport::RejectLine(row, u"原因"));
    EXPECT_EQ(line, "'0012|矿泉水||瓶|箱|12.00000000|0.00000000|0.00000000|0.00000000|2.50|3.00|0.00000000|"
                    "0.00000000|备注|原因");
    CStringArray headers;
    // The header must split into as many columns as the line has fields. Indexes 9 and 10 count
    // from zero and so are columns 10 and 11.
    EXPECT_EQ(CUtils::SplitString(productimport::kRejectedHeader, u',', headers), 15);
    EXPECT_EQ(U8(headers[9]), "批发价");
    EXPECT_EQ(U8(headers[10]), "零售价");
}

TEST(ProductImportRules, TablesFindANameAtItsLowestId)
{
    // Imitates a service reply: "flds" names the columns, "rows" holds the cells in the same
    // order, and texts are bytes in code page 936.
    Json::Value types;
    types["flds"].append("id");
    types["flds"].append("name");
    // 饮料 comes with id 7 before id 3, so a book that simply kept the first row it met would answer
    // 7.
    for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{{7, "饮料"}, {3, "饮料"}, {5, "零食"}}) {
        Json::Value cells;
        cells.append(id);
        cells.append(platform::ToBytes(platform::Utf8ToWide(name), 936));
        types["rows"].append(cells);
    }
    productimport::CategoryBook categories;
    categories.Read(types);
    EXPECT_EQ(categories.Find(u"饮料"), 3);
    EXPECT_EQ(categories.Find(u"零食"), 5);
    EXPECT_EQ(categories.Find(u"饮料 "), 0) << "exact names only";
    categories.Add(9, u"新类别");
    EXPECT_EQ(categories.Find(u"新类别"), 9) << "a category made by the import joins at once";

    Json::Value products;
    // The lambda below appends its cells in exactly this order, as each cell belongs to the field
    // at the same position.
    for (const char* field : {"id", "name", "has_pic", "unit", "unit2", "ratio", "is_stop"}) // no "is_ref"
        products["flds"].append(field);
    const auto add = [&](int id, const char* name, int pic, double ratio, int stop) {
        Json::Value cells;
        cells.append(id);
        cells.append(platform::ToBytes(platform::Utf8ToWide(name), 936));
        cells.append(pic);
        cells.append(platform::ToBytes(u"个", 936));
        cells.append(platform::ToBytes(u"箱", 936));
        cells.append(ratio);
        cells.append(stop);
        products["rows"].append(cells);
    };
    // The two 可乐 rows differ in picture, ratio and stop mark. The checks below thus prove that the
    // whole record of id 11 replaced that of id 20, and not just its id.
    add(20, "可乐", 0, 6, 0);
    add(11, "可乐", 1, 24, 1);
    add(0, "无号", 0, 1, 0);
    productimport::ProductBook book;
    book.Read(products);
    EXPECT_EQ(book.Size(), 1u) << "one name; a row without an id is passed over";
    productimport::StoredProduct cola;
    ASSERT_TRUE(book.Find(u"可乐", cola));
    EXPECT_EQ(cola.nId, 11);
    EXPECT_EQ(cola.nHasPic, 1);
    EXPECT_EQ(cola.nIsStop, 1);
    EXPECT_EQ(cola.nIsRef, 0) << "a reply without is_ref: not used in bills";
    EXPECT_EQ(U8(cola.strUnit), "个");
    // The ratio arrives as a number and is kept as text with six decimals.
    EXPECT_EQ(U8(cola.strRatio), "24.000000");
    productimport::StoredProduct none;
    EXPECT_FALSE(book.Find(u"雪碧", none));
    EXPECT_FALSE(book.Find(u"可乐 ", none)) << "exact names only";
    EXPECT_FALSE(book.Find(u"无号", none));

    ProductRow row = GoodRow();
    // The stored product is not marked as used, so the row keeps 瓶. The copy made below differs
    // only in nIsRef, which shows that this mark alone makes the stored units and ratio replace
    // the sheet's.
    productimport::KeepStoredUnits(row, cola);
    EXPECT_EQ(U8(row.strUnit), "瓶") << "a product not used in bills takes the sheet's units";
    productimport::StoredProduct used = cola;
    used.nIsRef = 1;
    productimport::KeepStoredUnits(row, used);
    EXPECT_EQ(U8(row.strUnit), "个");
    EXPECT_EQ(U8(row.strUnit2), "箱");
    EXPECT_EQ(U8(row.strRatio), "24.000000");

    productimport::NamesSeen names;
    // Repeats answers and remembers in one call: the first 可乐 is new, and asking again finds it.
    // The last name uses another character and counts as a different product.
    EXPECT_FALSE(names.Repeats(u"可乐"));
    EXPECT_TRUE(names.Repeats(u"可乐"));
    EXPECT_FALSE(names.Repeats(u"可樂"));
}

TEST(ProductImportRules, RowsComeFromTheUsedRange)
{
    // Three filled cells are placed at different corners. Starting in row 1, the first row is
    // taken as titles and leaves rows 2 to 3. Starting in row 3, there are no titles and rows 3 to
    // 5 are data.
    struct Case {
        const char* what;
        int row, col;
        long first, last;
    } cases[] = {
        {"titles in row 1", 1, 1, 2, 3},
        {"from row 3 every row is data", 3, 1, 3, 5},
        {"from column C", 1, 3, 2, 3},
    };
    for (const Case& c : cases) {
        WorkbookSheet sheet;
        for (int r = 0; r < 3; ++r)
            PutText(sheet, c.row + r, c.col, u"甲");
        const importsheet::Rows rows = importsheet::UsedRows(sheet);
        EXPECT_EQ(rows.nFirst, c.first) << c.what;
        EXPECT_EQ(rows.nLast, c.last) << c.what;
        EXPECT_EQ(rows.nColumn, c.col) << c.what;
    }
    const importsheet::Rows none = importsheet::UsedRows(WorkbookSheet());
    // The last row lies before the first, so a loop from first to last does not run at all.
    EXPECT_LT(none.nLast, none.nFirst) << "an empty sheet reads no row";
}

// ---- the import of the product list against a real store ----

constexpr const char* kTitles =
    "['货品代码','品名规格(必填)','货品类别','主计量单位','辅助单位','换算率(辅/主)','库存数量','期初成本','进货价',"
    "'零售价','批发价','最高库存','最低库存','备注']";

// Adds to the grid rig a scratch folder for workbooks and hooks that stand in for the save dialog
// and for opening a file. The tests can therefore run the whole import without anyone answering,
// then look at what was asked and what was opened.
class ProductImport : public ProdListGridRig {
  protected:
    void SetUp() override
    {
        // The base comes first, since the lines below already use what it sets up.
        ProdListGridRig::SetUp();
        // Process id and test name make the folder unique, so runs side by side do not delete each
        // other's workbooks.
        m_dir =
            std::filesystem::temp_directory_path() / ("prodimport-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        // Records the request and answers with m_saveAs as it stands when the dialog is asked for,
        // so a test may set the path at any time before the import.
        platform::SetFileDialogHook([this](const platform::FileDialogRequest& request, int*) {
            m_requests.push_back(request);
            return m_saveAs;
        });
        // Only notes the path and reports success, so no program is started for the exported
        // workbook.
        platform::SetShellOpenHook([this](const CString& path) {
            m_opened.push_back(U8(path));
            return true;
        });
        // Cleared here so that a 1 found later comes from the test's own import.
        h.Main().m_bProductsChanged = 0;
    }
    void TearDown() override
    {
        // Both hooks hold a pointer to this fixture and must be gone before it is destroyed.
        platform::SetFileDialogHook({});
        platform::SetShellOpenHook({});
        // Restores the usual answer, as one test switches it to 2 and the setting would otherwise
        // reach the next test.
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
        ProdListGridRig::TearDown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(m_dir, ignored);
    }

    // A workbook of the rows (a Python list literal) from the cell (row, column).
    CString Workbook(const std::string& name, const std::string& rows, int row = 1, int col = 1)
    {
        const std::string path = (m_dir / name).string();
        // Row i and column j of the literal land at (row + i, col + j): with row and column 3 the
        // first value is in C3. None is skipped, so that cell stays truly empty and is not written
        // as blank text. The path is passed as an argument and needs no quoting inside the script.
        testpython::Run(QString::fromStdString("import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\n"
                                               "for i, r in enumerate(" +
                                               rows +
                                               "):\n    for j, v in enumerate(r):\n        if v is not None:\n"
                                               "            ws.cell(row=" +
                                               std::to_string(row) + " + i, column=" + std::to_string(col) +
                                               " + j, value=v)\nwb.save(sys.argv[1])\n"),
                        {QString::fromStdString(path)});
        return platform::FromNativePath(path);
    }

    int NewCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        request["pid"] = 1;
        return RawNewId(request);
    }
    int Product(const std::string& name, const std::string& code, double stock = 0)
    {
        // The product is made with name and stock only, and its code is set by a second request.
        const int id = NewProduct(name, stock);
        Json::Value request;
        request["cmd"] = "product.u";
        request["id"] = id;
        request["code"] = code;
        h.Raw(request);
        return id;
    }
    void Stop(int id)
    {
        Json::Value request;
        request["cmd"] = "product.p";
        request["id"] = id;
        request["is_stop"] = 1;
        EXPECT_EQ(h.Raw(request)["rst"].asInt(), 1);
    }
    // The live product of the name with the fields (texts in UTF-8, as the raw
    // exchange carries them); null when there is none.
    Json::Value Stored(const std::string& name,
                       const char* flds = "id,code,unit,unit2,ratio,ptype_id,ptype_name,pur_prc,sale_prc,trade_prc,"
                                          "cur_stock,min_stock,max_stock,remark,is_stop")
    {
        Json::Value request;
        request["cmd"] = "product.r";
        request["name"] = name;
        request["flds"] = flds;
        const Json::Value reply = h.Raw(request);
        // A reply without an id becomes a null value, so isNull() tells whether the import stored
        // the product. Fields asked of a null value are null too.
        return reply.isMember("id") ? reply : Json::Value();
    }
    std::vector<std::string> Units()
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryUnits(u"name", u"", reply));
        std::vector<std::string> names;
        for (const Json::Value& row : ReplyRows(reply))
            names.push_back(U8(JsonText(RowCell(row, 0))));
        return names;
    }
    // Counts the matches and does not stop at the first, because the import must not make the same
    // category twice.
    int CategoriesNamed(const std::string& name)
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryProductTypes(u"id,name", reply));
        int n = 0;
        for (const Json::Value& row : ReplyRows(reply))
            n += U8(JsonText(RowCell(row, 1))) == name ? 1 : 0;
        return n;
    }
    // Searches the dialog's own tree from its root, so it tells what the screen shows and not what
    // the store holds.
    bool TreeHolds(const CString& name) const { return m_dlg->FindTypeNode(m_dlg->m_hRootType, name) != nullptr; }

    std::filesystem::path m_dir;
    // Empty unless a test names a file.
    std::optional<CString> m_saveAs;
    std::vector<platform::FileDialogRequest> m_requests;
    std::vector<std::string> m_opened;
};

// Returns a value, so it cannot use ASSERT. After a failed read the test goes on with the sheet as
// it is, and the reason is in the failure message.
WorkbookSheet ReadBack(const std::filesystem::path& path)
{
    WorkbookSheet sheet;
    CString reason;
    EXPECT_TRUE(platform::kits::ReadWorkbook(platform::FromNativePath(path.string()), sheet, reason)) << U8(reason);
    return sheet;
}

// Rows and columns count from 1, and row 1 of an exported workbook holds the titles.
std::string At(const WorkbookSheet& sheet, int row, int col)
{
    return platform::WideToUtf8(sheet.Text(row, col));
}

// Fifteen rows go through one import: five names are new, two are stored already and eight break a
// rule. The test then follows each group to its end: the store, the category tree and grid, or the
// workbook of rejected rows.
TEST_F(ProductImport, AMixedWorkbookAddsUpdatesAndSetsTheRestAside)
{
    const int drinks = NewCategory("饮料");
    const int old = Product("老货品", "O01");
    const int used = Product("在用货品", "U01");
    // The sale is what marks this product as used in bills. 老货品 has none and so serves as the
    // counterpart.
    SaveSale(kWalkInCustomer, used, 1);
    // Read after the sale, so it already contains the sale's effect and can be compared directly
    // after the import.
    const double stockBefore = Stored("在用货品", "id,cur_stock")["cur_stock"].asDouble();
    // Holds the code DUP, so the later row with that code passes the sheet rules and is refused
    // only by the service.
    Product("代码占用", "DUP");
    const CString book = Workbook(
        "products.xlsx", std::string("[") + kTitles +
                             ","
                             " ['N01','新货品','新类别','瓶','件',6,10,1.2,1.5,3,2.5,100,5,'新备注'],"
                             " ['N02','新货品二','新类别','瓶',None,None,5,None,2,4,3,None,None,None],"
                             " ['O01','老货品','饮料','盒','条',10,20,1,1,2,1.5,50,2,'改过'],"
                             " ['U01','在用货品','饮料','盒','条',10,30,1,1,2,1.5,50,2,None],"
                             " ['R01','新货品',None,'瓶',None,None,1,None,None,None,None,None,None,None],"
                             " ['0012','大库存',None,'个',None,None,1000000000,None,None,None,None,None,None,None],"
                             " ['T01','文本价格',None,'个',None,None,1,None,'abc',2,None,None,None,None],"
                             " ['E01','空换算率',None,'个','箱',None,1,None,None,None,None,None,None,None],"
                             " ['L01','字母换算率',None,'个','箱','abc',1,None,None,None,None,None,None,None],"
                             " ['A01','缺辅单位',None,'个',None,2,1,None,None,None,None,None,None,None],"
                             " ['M01','缺主单位',None,None,'箱',None,1,None,None,None,None,None,None,None],"
                             " ['Z01',None,'饮料','个',None,None,1,None,None,None,None,None,None,None],"
                             " ['DUP','代码冲突',None,'个',None,None,1,None,None,None,None,None,None,None],"
                             " ['P01','贵货品',None,'个',None,None,1,None,10000000,3,2.5,None,None,None],"
                             " ['Q01','上限价',None,'个',None,None,1,None,9999999.99,None,None,None,None,None]]");
    // Must be set before the import, which asks for the file name and saves within the same call.
    m_saveAs = platform::FromNativePath((m_dir / "rejected.xlsx").string());
    EXPECT_TRUE(m_dlg->ImportProductsFrom(book));

    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "" : U8(boxes.back().text));
    EXPECT_EQ(U8(boxes[0].caption), "导入提示");
    // The numbers come from the table above: N01, N02, T01, E01 and Q01 are added, O01 and U01
    // updated, and the other eight rejected.
    EXPECT_EQ(U8(boxes[0].text),
              "您共处理15条记录,其中：5条增加，2条更新,8条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    EXPECT_EQ(boxes[0].iconKind, 48);
    EXPECT_EQ(boxes[0].buttonMode, 4);

    // A new category made once and taken by both of its rows; the new units registered.
    const Json::Value added = Stored("新货品");
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(added["ptype_name"].asString(), "新类别");
    EXPECT_EQ(CategoriesNamed("新类别"), 1);
    // Equal category ids prove that the second row found the category which the first row had just
    // made.
    EXPECT_EQ(Stored("新货品二")["ptype_id"], added["ptype_id"]);
    EXPECT_EQ(added["code"].asString(), "N01");
    EXPECT_EQ(added["unit2"].asString(), "件");
    EXPECT_DOUBLE_EQ(added["ratio"].asDouble(), 6);
    EXPECT_DOUBLE_EQ(added["cur_stock"].asDouble(), 10);
    EXPECT_DOUBLE_EQ(added["pur_prc"].asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(added["sale_prc"].asDouble(), 3) << "column 10 is retail";
    EXPECT_DOUBLE_EQ(added["trade_prc"].asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(added["max_stock"].asDouble(), 100);
    EXPECT_DOUBLE_EQ(added["min_stock"].asDouble(), 5);
    // Asked for separately, because the default field list of Stored does not contain the opening
    // cost.
    EXPECT_DOUBLE_EQ(Stored("新货品", "id,init_prc")["init_prc"].asDouble(), 1.2);
    const std::vector<std::string> units = Units();
    for (const char* unit : {"瓶", "件", "盒", "条"})
        EXPECT_NE(std::find(units.begin(), units.end(), unit), units.end()) << unit;

    // Existing names are updated in place; one used in bills keeps its units.
    const Json::Value updated = Stored("老货品");
    // The same id as before: the product was changed in place, not deleted and added again. It has
    // no bills and so takes 盒 from the sheet.
    EXPECT_EQ(updated["id"].asInt(), old);
    EXPECT_EQ(updated["ptype_id"].asInt(), drinks);
    EXPECT_EQ(updated["unit"].asString(), "盒");
    EXPECT_DOUBLE_EQ(updated["ratio"].asDouble(), 10);
    EXPECT_EQ(updated["remark"].asString(), "改过");
    const Json::Value kept = Stored("在用货品");
    EXPECT_EQ(kept["id"].asInt(), used);
    // The sheet offered 盒, 条 and 10 for this product, but its bills rest on the stored 个, 箱 and
    // 12.
    EXPECT_EQ(kept["unit"].asString(), "个");
    EXPECT_EQ(kept["unit2"].asString(), "箱");
    EXPECT_DOUBLE_EQ(kept["ratio"].asDouble(), 12);
    EXPECT_DOUBLE_EQ(kept["pur_prc"].asDouble(), 1) << "the rest of the row is taken";
    EXPECT_DOUBLE_EQ(Stored("在用货品", "id,cur_stock")["cur_stock"].asDouble(), stockBefore)
        << "bills move its stock: the sheet's 30 is not taken";

    const Json::Value text = Stored("文本价格");
    ASSERT_FALSE(text.isNull());
    EXPECT_DOUBLE_EQ(text["pur_prc"].asDouble(), 0) << "a text price is 0";
    EXPECT_EQ(text["ptype_id"].asInt(), productimport::kNoCategoryId);
    EXPECT_FALSE(Stored("空换算率").isNull()) << "an empty ratio cell reads 0 and is accepted";
    // 9999999.99 is accepted while the 10000000 of 贵货品 is not, which marks the two sides of the
    // price limit.
    EXPECT_FALSE(Stored("上限价").isNull());
    // The repeated 新货品 is missing from this list because its first row was stored, and the row
    // without a name because there is nothing to look it up by.
    for (const char* name : {"大库存", "字母换算率", "缺辅单位", "缺主单位", "代码冲突", "贵货品"})
        EXPECT_TRUE(Stored(name).isNull()) << name;

    // The rejected rows, exported: fifteen columns, the reason last.
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_NE(U8(m_requests[0].fileName).find("导入失败的货品"), std::string::npos);
    const WorkbookSheet sheet = ReadBack(m_dir / "rejected.xlsx");
    EXPECT_EQ(At(sheet, 1, 1), "货品代码");
    EXPECT_EQ(At(sheet, 1, 10), "批发价");
    EXPECT_EQ(At(sheet, 1, 15), "失败原因");
    // One row of titles and eight rejected rows, in the order they had in the sheet.
    EXPECT_EQ(sheet.LastRow(), 9);
    const std::vector<std::pair<std::string, const char16_t*>> reasons = {
        {"新货品", productimport::kRepeatedName},    {"大库存", productimport::kStockOutOfRange},
        {"字母换算率", productimport::kEmptyRatio},  {"缺辅单位", productimport::kRatioWithoutUnits},
        {"缺主单位", productimport::kEmptyMainUnit}, {"", productimport::kEmptyName},
        {"代码冲突", nullptr /* the service's */},   {"贵货品", productimport::kPurPriceOutOfRange}};
    for (int i = 0; i < static_cast<int>(reasons.size()); ++i) {
        // Entry 0 belongs to row 2, below the titles.
        const int r = i + 2;
        EXPECT_EQ(At(sheet, r, 2), reasons[i].first) << r;
        if (reasons[i].second)
            EXPECT_EQ(At(sheet, r, 15), U8(reasons[i].second)) << r;
        else
            EXPECT_EQ(At(sheet, r, 15), "该货品代码已存在") << "the service's own text";
    }
    EXPECT_EQ(sheet.Cell(3, 1).kind, WorkbookValueKind::Text) << "the code stays text";
    // The apostrophe put before the code in the rejected line does not reach the cell, and the
    // leading zeros are kept.
    EXPECT_EQ(At(sheet, 3, 1), "0012");
    EXPECT_EQ(At(sheet, 3, 7), "1000000000") << "the stock as far as the checks had formatted it";
    // Row 9 is 贵货品, whose sheet row had retail 3 before wholesale 2.5. The exported columns have
    // them the other way round.
    EXPECT_EQ(At(sheet, 9, 10), "2.5") << "wholesale before retail";
    EXPECT_EQ(At(sheet, 9, 11), "3");
    // The saved workbook is handed to the shell once.
    EXPECT_EQ(m_opened.size(), 1u);

    // The list read again: the new category in the tree, the products in the grid.
    EXPECT_TRUE(TreeHolds(u"新类别"));
    const std::vector<std::string> names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "新货品"), names.end());
    EXPECT_EQ(h.Main().m_bProductsChanged, 1) << "the product picker reloads";
    // The progress label must be hidden again when the import is over.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), CProdListDlg::IDC_PROGRESS_LABEL)));
}

// A stopped product comes back to life when its stock, rounded to the count decimals, is not zero.
// 0.5 at two decimals is 0.50 and enables it, 0.004 becomes 0.00 and does not, and 0.4 at no
// decimals is 0. A negative stock such as -2 enables as well.
TEST_F(ProductImport, AStoppedProductIsEnabledByStockAtTheCountDecimals)
{
    struct Case {
        const char* name;
        const char* stock;
        int countDecimals;
        int stopAfter;
    } cases[] = {
        {"半瓶", "0.5", 2, 0}, // the integer part alone would keep it stopped
        {"零库存", "0", 2, 1},   {"三瓶", "3", 2, 0},     {"负两瓶", "-2", 2, 0},
        {"残差", "0.004", 2, 1}, {"整数位", "0.4", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Product(c.name, "");
        // Stopped before the import, so a stop mark of 0 afterwards can only come from the import.
        Stop(id);
        // Set before the import, which formats the stock with this setting.
        h.Main().m_nCountDecimals = c.countDecimals;
        const CString book = Workbook(std::string(c.name) + ".xlsx", std::string("[") + kTitles + ", ['','" + c.name +
                                                                         "',None,'个',None,None," + c.stock +
                                                                         ",None,None,None,None,None,None,None]]");
        EXPECT_TRUE(m_dlg->ImportProductsFrom(book));
        EXPECT_EQ(Stored(c.name)["is_stop"].asInt(), c.stopAfter);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 tests only the beginning of the text. The rest holds the running
        // time, which differs from run to run.
        EXPECT_EQ(U8(boxes[0].text).rfind("您共处理1条记录,其中：0条增加，1条更新！\r\n\r\n 执行时间：", 0), 0u)
            << U8(boxes[0].text);
    }
}

TEST_F(ProductImport, TitlesAloneCountNothingAndShowTheTime)
{
    const CString book = Workbook("titles.xlsx", std::string("[") + kTitles + "]");
    EXPECT_TRUE(m_dlg->ImportProductsFrom(book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = U8(boxes[0].text);
    EXPECT_EQ(text.rfind("您共处理0条记录,其中：0条增加，0条更新！\r\n\r\n 执行时间：", 0), 0u) << text;
    // 秒 takes three bytes in UTF-8, so the last three bytes are the last character.
    EXPECT_EQ(text.substr(text.size() - 3), "秒");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(boxes[0].buttonMode, 0);
    // SetUp cleared the mark, and an import without data rows must leave it so.
    EXPECT_EQ(h.Main().m_bProductsChanged, 0) << "nothing changed";
}

TEST_F(ProductImport, AnUnreadableWorkbookIsRefusedWhole)
{
    const std::filesystem::path path = m_dir / "broken.xlsx";
    {
        // The file is closed before the import reads it, so the text has really been written out.
        std::FILE* f = std::fopen(path.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("no workbook", f);
        std::fclose(f);
    }
    const CString file = platform::FromNativePath(path.string());
    // A file that cannot be read is the case where the import returns false. Rejected rows alone
    // still give true, as in the tests around this one.
    EXPECT_FALSE(m_dlg->ImportProductsFrom(file));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text).rfind(U8(u"无法读取文件" + file + u"："), 0), 0u) << U8(boxes[0].text);
    // The label must not stay on the screen when the import ends early.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), CProdListDlg::IDC_PROGRESS_LABEL)));
}

// The block starts at C3. Both of its rows have to be imported, so the first is not dropped as
// titles, and the code C2 of the second shows that the fields were counted from column C.
TEST_F(ProductImport, ASheetWithoutTitlesIsReadFromItsFirstRowAndColumn)
{
    const CString book = Workbook("offset.xlsx",
                                  "[['C1','甲货品',None,'个',None,None,1,None,None,None,None,None,None,None],"
                                  " ['C2','乙货品',None,'个',None,None,2,None,None,None,None,None,None,None]]",
                                  3, 3);
    EXPECT_TRUE(m_dlg->ImportProductsFrom(book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text).rfind("您共处理2条记录,其中：2条增加，0条更新！", 0), 0u) << U8(boxes[0].text);
    EXPECT_EQ(Stored("乙货品")["code"].asString(), "C2");
}

TEST_F(ProductImport, NoToTheExportQuestionSavesNothing)
{
    // The row has a stock and a remark but no name, which makes it invalid and brings up the
    // export question.
    const CString book =
        Workbook("no.xlsx",
                 std::string("[") + kTitles + ", [None,None,None,None,None,None,1,None,None,None,None,None,None,'x']]");
    // The answer 2 declines the question. It is set just before the import so that it applies to
    // this box.
    ClientHarness::AnswerBoxesWith(2);
    EXPECT_TRUE(m_dlg->ImportProductsFrom(book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text).rfind("您共处理1条记录,其中：0条增加，0条更新,1条无效！", 0), 0u);
    // Not even the save dialog was asked for, so declining ends the export before a file name is
    // needed.
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ProductImport, AnExportedWorkbookImportsBackOntoItsProducts)
{
    const int drinks = NewCategory("饮料");
    const int cola = Product("可乐", "K01", 36);
    Json::Value move;
    move["cmd"] = "product.u";
    move["id"] = cola;
    move["ptype_id"] = drinks;
    move["trade_prc"] = 8.5;
    move["remark"] = "原样";
    h.Raw(move);
    // Taken after the category, wholesale price and remark were set, so it holds exactly what the
    // export is about to write.
    const Json::Value before = Stored("可乐");

    // The list's own export, then the product changed, then the export imported again.
    m_dlg->m_strSearch = m_dlg->m_strSearchHint;
    m_dlg->m_strCategoryFilter = u"全部类别";
    m_saveAs = platform::FromNativePath((m_dir / "exported.xlsx").string());
    m_dlg->SendMessage(WM_COMMAND, CProdListDlg::IDC_EXPORT);
    // SendMessage returns only when the command has been handled, so the file must already be
    // there. Without it the import below would have nothing to read.
    ASSERT_TRUE(std::filesystem::exists(m_dir / "exported.xlsx"));
    // Discards what the export showed, so that only the import's box is counted.
    ClientHarness::TakeBoxes();
    Json::Value change;
    // Changes four values that the export holds. If the import skipped or swapped one of these
    // columns, the comparison at the end would find it.
    change["cmd"] = "product.u";
    change["id"] = cola;
    change["sale_prc"] = 99;
    change["trade_prc"] = 1;
    change["ptype_id"] = 2;
    change["remark"] = "改过";
    h.Raw(change);

    EXPECT_TRUE(m_dlg->ImportProductsFrom(platform::FromNativePath((m_dir / "exported.xlsx").string())));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // One update and no addition: the exported name led back to the stored product.
    EXPECT_EQ(U8(boxes[0].text).rfind("您共处理1条记录,其中：0条增加，1条更新！", 0), 0u) << U8(boxes[0].text);
    const Json::Value after = Stored("可乐");
    // The id is compared too, so the old values have to be back on the same product.
    for (const char* field : {"id", "code", "unit", "unit2", "ratio", "ptype_id", "pur_prc", "sale_prc", "trade_prc",
                              "cur_stock", "min_stock", "max_stock", "remark"})
        EXPECT_EQ(after[field], before[field]) << field << ": the columns of the export are the import's";
}

} // namespace
} // namespace oxa::test
