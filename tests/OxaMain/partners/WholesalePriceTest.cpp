// The wholesale price import and export: the price and unit checks as tables,
// then workbooks of prices imported into a real store and the prices exported
// and read back.
#include "PartnerTransferRig.h"

#include "partners/PriceImport.h"
#include "partners/PriceImportRules.h"

#include <gtest/gtest.h>

#include <fstream>

namespace oxa::test {
namespace {

TEST(WholesalePriceRules, PricesAreCleanedFormattedAndBounded)
{
    // The text as read from a cell, the number it gives, the text it is turned into, and whether
    // that text is within the bounds.
    struct Case {
        const char16_t* read;
        double value;
        const char* formatted;
        bool inRange;
    };
    // An empty or unreadable price counts as 0 and gives "0", not "0.00". The last rows sit on
    // both sides of the limit: 9999999.99 passes, while 10000000 fails with either sign.
    const Case cases[] = {
        {u"12.5", 12.5, "12.50", true},
        {u"￥1，234.5", 1234.5, "1234.50", true}, // the cleaning made the "," full-width
        {u"$3", 3, "3.00", true},
        {u"", 0, "0", true},
        {u"abc", 0, "0", true},
        {u"9999999.99", 9999999.99, "9999999.99", true},
        {u"10000000", 10000000, "10000000.00", false},
        {u"-10000000", -10000000, "-10000000.00", false},
        {u"-9999999", -9999999, "-9999999.00", true},
    };
    for (const Case& c : cases) {
        CString formatted;
        // Must come first: it fills the formatted text that the range check below takes.
        EXPECT_DOUBLE_EQ(priceimport::ParseImportPrice(c.read, u"%.02f", formatted), c.value) << U8(c.read);
        EXPECT_EQ(U8(formatted), c.formatted) << U8(c.read);
        EXPECT_EQ(priceimport::IsPriceInRange(formatted), c.inRange) << U8(c.read);
    }
}

// The result is 1 for the base unit, 2 for the second unit and 0 for neither. The stored prices
// carry the same numbers as utye.
TEST(WholesalePriceRules, UnitKindsByTheProductsUnits)
{
    EXPECT_EQ(priceimport::UnitKindOf(u"瓶", u"瓶", u"箱"), 1);
    EXPECT_EQ(priceimport::UnitKindOf(u"箱", u"瓶", u"箱"), 2);
    EXPECT_EQ(priceimport::UnitKindOf(u"个", u"个", u"个"), 1) << "the base unit first";
    EXPECT_EQ(priceimport::UnitKindOf(u"盒", u"瓶", u"箱"), 0);
    EXPECT_EQ(priceimport::UnitKindOf(u"", u"瓶", u""), 0) << "no second unit takes an empty unit";
}

class WholesalePriceImport : public TransferTest {
  protected:
    PriceScreenView View()
    {
        PriceScreenView view;
        view.strPartnerCue = u"请输入客户名称";
        view.strProductCue = u"请输入货品名称";
        // A box that still shows its cue counts as empty, so this view restricts neither the
        // partner nor the product.
        view.strPartnerText = view.strPartnerCue;
        view.strProductText = view.strProductCue;
        return view;
    }
    // The stored prices as "partner|product|utye|prc".
    std::vector<std::string> Prices()
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().QueryCustomerPricesFuzzy(CString(), CString(), reply));
        // Cells are found by field name through this list, so the helper doesn't depend on the
        // order of the reply's columns.
        const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        std::vector<std::string> out;
        for (const Json::Value& row : ReplyRows(reply)) {
            const auto cell = [&](const char16_t* name) {
                return RowCell(row, CMVGetJsonData::GetFieldIndex(fields, name));
            };
            char price[32];
            std::snprintf(price, sizeof price, "%.2f", JsonReal(cell(u"prc")));
            out.push_back(U8(JsonText(cell(u"company_name"))) + "|" + U8(JsonText(cell(u"product_name"))) + "|" +
                          std::to_string(JsonInt(cell(u"utye"))) + "|" + price);
        }
        return out;
    }
};

TEST_F(WholesalePriceImport, RowsAreCheckedAndTheGoodOnesWritten)
{
    AddPartner(1, u"大客户甲");
    AddPartner(2, u"供应商乙");
    AddProduct(u"可乐", u"瓶", u"箱");
    AddProduct(u"雪碧", u"瓶", u"");
    // Ten rows follow the titles. The first three and the last are good, which makes 4 added; the
    // other six each break one rule. The supplier's row passes although its price is "abc", which
    // is stored as 0.00.
    const CString book = Workbook(
        "prices.xlsx", "[['往来单位名称','品名规格','单位','大客户批发价'],"
                       " ['大客户甲','可乐','瓶',2.5], ['大客户甲','可乐','箱',55], ['供应商乙','雪碧','瓶','abc'],"
                       " ['大客户甲','可乐','盒',1], ['大客户甲','芬达','瓶',1], ['无此客户','可乐','瓶',1],"
                       " [None,'可乐','瓶',1], ['大客户甲',None,'瓶',1], ['大客户甲','雪碧','瓶',10000000],"
                       " ['大客户甲','雪碧','瓶',9999999.99]]");
    saveAs = "rejected.xlsx";
    // The import returns true even with rejected rows. The rig answers the box with 1, which leads
    // on to the save dialog and the workbook of failures.
    EXPECT_TRUE(partners::ImportPricesFromFile(View(), book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].caption), "导入提示");
    EXPECT_EQ(U8(boxes[0].text),
              "您共处理10条记录,其中：4条增加，0条更新,6条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    EXPECT_EQ(boxes[0].iconKind, 48);
    const std::vector<std::string> stored = Prices();
    // The comparison includes the order in which the query returns the prices, not just their
    // presence. Both units of "可乐" are kept side by side as kinds 1 and 2.
    EXPECT_EQ(stored, (std::vector<std::string>{"供应商乙|雪碧|1|0.00", "大客户甲|可乐|1|2.50", "大客户甲|可乐|2|55.00",
                                                "大客户甲|雪碧|1|9999999.99"}));

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].Find(u"导入失败的货品"), -1) << U8(asked[0]);
    const platform::kits::WorkbookSheet sheet = ReadBack("rejected.xlsx");
    EXPECT_EQ(Text(sheet, 1, 1), "往来单位名称");
    EXPECT_EQ(Text(sheet, 1, 5), "失败原因");
    // One title row and the six rejected rows.
    ASSERT_EQ(sheet.LastRow(), 7);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"盒", "单位错误，与货品单位不同！"}, {"瓶", "品名规格错误，不存在！"}, {"瓶", "往来单位名称错误，不存在！"},
        {"瓶", "往来单位名称为空"},           {"瓶", "品名规格为空"},           {"瓶", "大客户批发价错误，超出范围！"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Entry 0 belongs to row 2, below the titles. Column 3 holds the unit and column 5 the
        // reason, and the rejected rows keep the order they had in the imported workbook.
        EXPECT_EQ(Text(sheet, static_cast<int>(i) + 2, 3), expected[i].first) << i;
        EXPECT_EQ(Text(sheet, static_cast<int>(i) + 2, 5), expected[i].second) << i;
    }
    // A rejected price is written as it was read, "1" and not "1.00", even where the price itself
    // was the fault.
    EXPECT_EQ(Text(sheet, 2, 4), "1");
    EXPECT_EQ(Text(sheet, 7, 4), "10000000");
}

TEST_F(WholesalePriceImport, FromRowThreeWithoutFaultsAndAnUnreadableFile)
{
    AddPartner(1, u"大客户甲");
    AddProduct(u"可乐", u"瓶", u"箱");
    // The data starts at B3 with no title row above it. The price " 3 " has blanks around it and
    // must still be stored as 3.00, under unit kind 2 for "箱".
    const CString book = Workbook("row3.xlsx", "[['大客户甲','可乐','箱',' 3 ']]", 3, 2);
    EXPECT_TRUE(partners::ImportPricesFromFile(View(), book));
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].caption), "系统提示");
    // Without rejected rows the box has another caption and a shorter text, with no count of
    // invalid rows and no offer to export them.
    EXPECT_EQ(U8(boxes[0].text), "您共处理1条记录,其中：1条增加，0条更新！");
    EXPECT_EQ(Prices(), std::vector<std::string>{"大客户甲|可乐|2|3.00"});

    // Plain text under a workbook's name, so the reader has to refuse it. The import then returns
    // false.
    std::ofstream(Path("broken.xlsx"), std::ios::binary) << "no workbook";
    EXPECT_FALSE(partners::ImportPricesFromFile(View(), File("broken.xlsx")));
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 tests how the text begins; what follows those words is
    // left open.
    EXPECT_EQ(U8(boxes[0].text).rfind("无法读取文件", 0), 0u);
    // The price from the first import is still the one stored.
    EXPECT_EQ(Prices().size(), 1u);
}

TEST_F(WholesalePriceImport, ExportNamesTheUnitsAndFollowsTheBoxes)
{
    const int a = AddPartner(1, u"大客户甲");
    const int b = AddPartner(1, u"大客户乙");
    const int cola = AddProduct(u"可乐", u"瓶", u"箱");
    // The third argument is the unit kind. The export turns it back into the product's unit name:
    // 1 reads "瓶" and 2 reads "箱".
    ASSERT_TRUE(CMVGetJsonData().WriteCustomerPrice(a, cola, 1, 2.5, 1));
    ASSERT_TRUE(CMVGetJsonData().WriteCustomerPrice(b, cola, 2, 60, 1));
    saveAs = "prices.xlsx";
    partners::ExportPrices(View()); // the cues count as empty boxes
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(U8(asked[0]), "大客户批发价资料.xlsx");
    platform::kits::WorkbookSheet sheet = ReadBack("prices.xlsx");
    EXPECT_EQ(Text(sheet, 1, 1), "往来单位名称");
    EXPECT_EQ(Text(sheet, 1, 4), "大客户批发价");
    ASSERT_EQ(sheet.LastRow(), 3);
    // The price written second comes first in the workbook, so the row checks depend on the order
    // of the query.
    EXPECT_EQ(Text(sheet, 2, 1), "大客户乙");
    EXPECT_EQ(Text(sheet, 2, 2), "可乐");
    EXPECT_EQ(Text(sheet, 2, 3), "箱");
    EXPECT_EQ(Text(sheet, 2, 4), "60");
    EXPECT_EQ(Text(sheet, 3, 1), "大客户甲");
    EXPECT_EQ(Text(sheet, 3, 3), "瓶");

    PriceScreenView view = View();
    // Part of the name is enough to find "大客户乙". The product box keeps its cue and doesn't narrow
    // the result further.
    view.strPartnerText = u"乙";
    saveAs = "one.xlsx";
    partners::ExportPrices(view);
    sheet = ReadBack("one.xlsx");
    EXPECT_EQ(sheet.LastRow(), 2);
    EXPECT_EQ(Text(sheet, 2, 1), "大客户乙");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(WholesalePriceImport, AFailedLookupEndsTheRowsAndTheSummaryCountsWhatWasReached)
{
    // The order of the rows carries the test. The first has no partner and is rejected without a
    // lookup, the second needs one that fails, and the third would be invalid too, so reading on
    // would raise the count to 2.
    const CString book = Workbook("stopped.xlsx", "[['往来单位名称','品名规格','单位','大客户批发价'],"
                                                  " [None,'可乐','瓶',1], ['大客户甲','可乐','瓶',1],"
                                                  " [None,'雪碧','瓶',1]]");
    // Both steps come after the workbook is written and before the import, so the first lookup of
    // a name already finds no working service.
    harness->KillService();
    harness->BreakServiceExecutable();
    ClientHarness::AnswerBoxesWith(2);
    // Returns true even though the rows were cut short, as the file itself could be read.
    EXPECT_TRUE(partners::ImportPricesFromFile(View(), book));
    std::string summary;
    // The failed lookup may show boxes of its own, so the summary is picked out by its words and
    // the number of boxes isn't checked.
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        if (U8(box.text).find("您共处理") != std::string::npos)
            summary = U8(box.text);
    EXPECT_EQ(summary, "您共处理1条记录,其中：0条增加，0条更新,1条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n")
        << "the row after the failed lookup is not read";
}

} // namespace
} // namespace oxa::test
