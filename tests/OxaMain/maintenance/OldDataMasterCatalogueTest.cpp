// The master-data steps of the catalogue (units, categories, products): what they
// append runs on the store's cleared copy and gives rows as the service writes them.
#include "ConversionRig.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// Feeds units, categories and products of an old ledger through their conversion steps and checks
// the rows that the resulting SQL leaves in the copy. Each test fills the ledger, calls one step,
// runs the list and then reads the copy; where a column's written form matters, the statement text
// is examined as well. Expected sync_g values are computed from the names with the service
// client's own digest, so they depend on the cleaned name and not on the raw old text.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Uses the client's digest function, so an expected value cannot drift from the way the service
// computes it.
std::string Md5(const CString& text)
{
    return Utf8(CMVGetJsonData::GetMd5Text(text));
}

// The list ran on the copy without an error.
void ExpectListRuns(ConversionRig& rig)
{
    const CString error = rig.RunList();
    EXPECT_TRUE(error.IsEmpty()) << Utf8(error);
}

TEST(OldDataConvert, UnitsReplaceTheCopysUnitsLeaveOutTheCatchAllAndDropNonCharacters)
{
    ConversionRig rig;
    // A unit the copy has beforehand, planted to show that the step replaces the table instead of
    // adding to it.
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO punits(id, name) VALUES(90, '旧单位')"));
    // Row 4 is the catch-all name and has to be left out, so four rows give three statements. Row
    // 5 ends in U+FFFF, which is not a character; it must go before the digest is taken, as the
    // expected digest is that of the bare name.
    rig.Ledger().Exec(u"INSERT INTO BaseData(ID, BaseName, SearchCode, BaseType) VALUES"
                      u" (3, '个', 'G', 2), (4, '其他类别', 'QTLB', 2), (5, '箱' || char(65535), 'X', 2),"
                      u" (6, 'O''Brien', 'ob', 2)");
    ASSERT_TRUE(rig.Conversion().ImportUnits(rig.Old(), rig.List()));
    // Read before the list runs: the step clears the table itself, while the new units are still
    // waiting in the list.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM punits"), 0) << "emptied at once";
    EXPECT_EQ(rig.List().GetSize(), 3);
    ExpectListRuns(rig);
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, name, pinyin, sync_g FROM punits ORDER BY id")),
              "3|个|G|" + Md5(u"个") + "\n5|箱|X|" + Md5(u"箱") + "\n6|O'Brien|ob|" + Md5(u"O'Brien"));
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM punits WHERE create_at = '' OR revise_at = ''"), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(OldDataConvert, CategoriesNestUnderTheStoresRootWithTheirParentsDigests)
{
    ConversionRig rig;
    // Presets: 1 "全部类别", 2 "其他类别" under it.
    rig.Ledger().Exec(u"INSERT INTO AdvancedBaseData(ID, BaseName, BaseType, ParentID) VALUES"
                      u" (3, '饮料', 1, 1), (4, '果汁', 1, 3), (5, '散装', 1, 2), (6, '孤儿', 1, 99)");
    ASSERT_TRUE(rig.Conversion().ImportCategories(rig.Old(), rig.List()));
    ExpectListRuns(rig);
    // A child's digest is that of its parent's name, whether the parent is a preset (1 and 2) or
    // converted in the same run (3). Row 6 points to a parent that does not exist; it keeps pid 99
    // and gets an empty digest.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, pid, name, pid_sync_g FROM ptypes WHERE id > 2 ORDER BY id")),
              "3|1|饮料|" + Md5(u"全部类别") + "\n4|3|果汁|" + Md5(u"饮料") + "\n5|2|散装|" + Md5(u"其他类别")
                  + "\n6|99|孤儿|");
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, name FROM ptypes WHERE id <= 2 ORDER BY id")), "1|全部类别\n2|其他类别")
        << "the store's own root and catch-all stay";
    // The ledger row has no search code, so the initials are made from the name.
    EXPECT_EQ(Utf8(rig.CopyText(u"SELECT pinyin FROM ptypes WHERE id = 4")), "gz");
}

TEST(OldDataConvert, CategoriesFailOnANonIntegerParentWithTheStepsText)
{
    ConversionRig rig;
    // The text begins with a digit, so a lenient reading would take it as parent 1. The step has
    // to refuse it instead.
    rig.Ledger().Exec(u"INSERT INTO AdvancedBaseData(ID, BaseName, BaseType, ParentID) VALUES (3, '饮料', 1, '1x')");
    EXPECT_FALSE(rig.Conversion().ImportCategories(rig.Old(), rig.List()));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.Find(u"导入货品类别出错！错误："), 0) << Utf8(boxes[0].text);
}

// One product row of the old table with the columns a case sets.
void AddProduct(ConversionRig& rig, const CString& columns, const CString& values)
{
    // Columns and values are pasted in as given, so callers write the quotes and double any
    // apostrophe themselves.
    rig.Ledger().Exec(u"INSERT INTO Products(" + columns + u") VALUES(" + values + u")");
}

TEST(OldDataConvert, ProductsTakeTheirSecondUnitCountPlacesAndOneOpeningCost)
{
    ConversionRig rig;
    COXAUpdateDlg& conv = rig.Conversion();
    // Counts get three places and prices two, so that a mix-up of the two formats becomes visible.
    conv.m_strCountFormat = u"%.03f";
    conv.m_strPriceFormat = u"%.02f";
    AddProduct(rig, u"ProductID, ProductName, ProductCode, TypeID, UnitName, SecUnitName, Coefficient, InPrice, Price,"
                    u" WholesalePrice, CurStock, InitStock, LowLimit, HighLimit, Remark, IsDisable",
               u"10, '可乐', 'KL01', 2, '瓶', '箱', 24, 2.5, 3.456, 3, 48.25, 24, 5, 100, 'a''b', 1");
    // Coefficient 0 here and NULL in the next product both have to end as ratio 1.
    AddProduct(rig, u"ProductID, ProductName, TypeID, UnitName, SecUnitName, Coefficient",
               u"11, '散糖', 2, '斤', '', 0");
    AddProduct(rig, u"ProductID, ProductName, TypeID, UnitName, Coefficient", u"12, '毛巾', 2, '条', NULL");
    // Two opening rows: the second in the ledger's order carries the running cost.
    rig.Ledger().Exec(u"INSERT INTO Stocks(SortID, ProductID, ProductName, BillType, LastPrice) VALUES"
                      u" (1, 10, '可乐', '期初', 2.0), (3, 10, '可乐', '期初', 2.2), (5, 10, '可乐', '销售', 9.9),"
                      u" (1, 11, '散糖', '期初', 1e12)");
    ASSERT_TRUE(conv.ImportProducts(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 3) << "one text per product";
    ExpectListRuns(rig);
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, name, code, unit, unit2, ratio, ptype_id, remark, is_stop, has_pic"
                                u" FROM products ORDER BY id")),
              "10|可乐|KL01|瓶|箱|24.0|2|a'b|1|0\n11|散糖||斤||1.0|2||0|0\n12|毛巾||条||1.0|2||0|0");
    // The sale price 3.456 is rounded to 3.46. The opening cost is 2.2, from the later of the two
    // opening rows, and the sale row with 9.9 is ignored although it sorts last; the opening
    // amount is 24 * 2.2 = 52.8.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT pur_prc, sale_prc, trade_prc, cur_stock, init_stock, min_stock, max_stock,"
                                u" init_prc, init_amt FROM products WHERE id = 10")),
              "2.5|3.46|3.0|48.25|24.0|5.0|100.0|2.2|52.8");
    EXPECT_EQ(rig.CopyScalar(u"SELECT init_prc = 0 FROM products WHERE id = 11"), 1) << "an absurd cost counts 0.00";
    EXPECT_NE(conv.m_strCountFormat, conv.m_strPriceFormat);
    // The copy gives back 48.25, so the third place can be seen in the statement text alone.
    EXPECT_NE(rig.List()[0].Find(u"48.250"), -1) << "quantities with the count places: " << Utf8(rig.List()[0]);
    EXPECT_EQ(Utf8(rig.CopyText(u"SELECT sync_g FROM products WHERE id = 10")), Md5(u"可乐"));
}

TEST(OldDataConvert, ProductsOfAnEarlierFileWithoutLimitsOrSecondUnitAndLongNames)
{
    ConversionRig rig;
    // Takes away columns that the step would otherwise read; it has to notice their absence and
    // use 0 for the limits and no second unit.
    rig.Ledger().Exec(u"ALTER TABLE Products DROP COLUMN LowLimit");
    rig.Ledger().Exec(u"ALTER TABLE Products DROP COLUMN HighLimit");
    rig.Ledger().Exec(u"ALTER TABLE Products DROP COLUMN SecUnitName");
    CString longName;
    // Makes a name of 250 characters, 50 more than the 200 expected in the copy; the pinyin built
    // from it must keep to the same limit.
    for (int i = 0; i < 250; ++i)
        longName += u"货";
    AddProduct(rig, u"ProductID, ProductName, TypeID, UnitName", u"7, '" + longName + u"', 2, '个'");
    ASSERT_TRUE(rig.Conversion().ImportProducts(rig.Old(), rig.List()));
    ASSERT_EQ(rig.List().GetSize(), 1);
    EXPECT_NE(rig.List()[0].Find(u",0.00,0.00,"), -1) << Utf8(rig.List()[0]);
    ExpectListRuns(rig);
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT length(name), length(pinyin) <= 200, min_stock, max_stock, unit2, ratio"
                                u" FROM products WHERE id = 7")),
              "200|1|0.0|0.0||1.0");
}

} // namespace
} // namespace oxa::test
