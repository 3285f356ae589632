// Products against a real service.
#include "ClientHarness.h"
#include "MasterDataTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

using oxa::test::ClientHarness;
using oxa::test::ResultCell;
using oxa::test::ResultIds;
using oxa::test::ResultRowCount;

namespace {

// The tests fill this by position as {name, code, initPrc}, so the order of the members matters.
// The default "NULL" means that no opening cost is given, and the ratio "1" suits the single unit.
struct ProductTexts {
    CString name;
    CString code;
    CString initPrc = u"NULL";
    CString ratio = u"1";
};

// A product with prices 1.5 / 3 / 2.5 and stock 48 in category 2; 0 when the add failed.
int AddSimpleProduct(const ProductTexts& p, int flag = 0)
{
    CMVGetJsonData data;
    Json::Value reply;
    int id = 0;
    // The id is written to the local variable and returned only after a successful save. The
    // prices go in the order purchase, sale, trade.
    if (!data.AddProduct(p.name, p.code, u"", u"瓶", u"", p.ratio, 2, u"1.5", u"3", u"2.5", u"48", u"0", u"0", u"",
                         p.initPrc, 0, &id, flag, reply))
        return 0;
    return id;
}

// Looks the product up by id, with code and name left empty. A failed read is recorded as a test
// failure and the reply still goes back.
Json::Value Read(int id, const CString& fields)
{
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.ReadProduct(id, u"", u"", fields, reply));
    return reply;
}

} // namespace

TEST(ProductOps, ProductWithTwoUnitsAddedAndReadBack)
{
    ClientHarness h;
    CMVGetJsonData data;
    Json::Value reply;
    int id = 0;
    // One 箱 holds 24 瓶. The purchase, sale and trade prices 1.5, 3 and 2.5 all differ, so a price
    // written to the wrong column would be noticed.
    ASSERT_TRUE(data.AddProduct(u"可口可乐 330ml", u"KL01", u"kkkl", u"瓶", u"箱", u"24", 2, u"1.5", u"3", u"2.5",
                                u"48", u"10", u"100", u"冷藏", u"NULL", 0, &id, 0, reply));
    ASSERT_GT(id, 0);

    const Json::Value product =
        Read(id, u"name,code,pinyin,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,cur_stock,min_stock,"
                 u"max_stock,remark,init_prc,init_stock,has_pic,is_stop");
    EXPECT_EQ(JsonText(JsonMember(product, "name")), CString(u"可口可乐 330ml"));
    EXPECT_EQ(JsonText(JsonMember(product, "code")), CString(u"KL01"));
    EXPECT_EQ(JsonText(JsonMember(product, "unit")), CString(u"瓶"));
    EXPECT_EQ(JsonText(JsonMember(product, "unit2")), CString(u"箱"));
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "ratio")), 24.0);
    EXPECT_EQ(JsonInt(JsonMember(product, "ptype_id")), 2);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "pur_prc")), 1.5);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "sale_prc")), 3.0);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "trade_prc")), 2.5);
    // The 48 given as stock when the product is added is checked as its opening stock.
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "init_stock")), 48.0);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "min_stock")), 10.0);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "max_stock")), 100.0);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "init_prc")), 1.5) << "no opening cost: the purchase price";
    EXPECT_EQ(JsonText(JsonMember(product, "remark")), CString(u"冷藏"));

    Json::Value byCode;
    // An id of -1 here, and of 0 below, names no product, so the code or the name decides which
    // one is read.
    ASSERT_TRUE(data.ReadProduct(-1, u"KL01", u"", u"id,name", byCode));
    EXPECT_EQ(JsonInt(JsonMember(byCode, "id")), id);
    Json::Value byName;
    ASSERT_TRUE(data.ReadProduct(0, u"", u"可口可乐 330ml", u"", byName));
    EXPECT_EQ(JsonInt(JsonMember(byName, "id")), id);
    EXPECT_EQ(JsonText(JsonMember(byName, "unit2")), CString(u"箱")) << "no field list: every field";
}

TEST(ProductOps, OpeningCostText)
{
    ClientHarness h;
    // AddSimpleProduct sets the purchase price to 1.5, which is why "NULL" must give 1.5. Any
    // other text is read as a number from its start: "12.5abc" gives 12.5, while the empty text
    // and "null" have no leading digits and give 0.
    const struct {
        const char* what;
        CString initPrc;
        double expected;
    } rows[] = {
        {"NULL: none given, the purchase price", u"NULL", 1.5},
        {"empty text: 0", u"", 0.0},
        {"leading number", u"12.5abc", 12.5},
        {"lower-case null is no keyword", u"null", 0.0},
    };
    int n = 0;
    for (const auto& row : rows) {
        CString name;
        // The running number keeps the names apart, as a repeated name would be refused.
        name.Format(u"开账成本%d", ++n);
        const int id = AddSimpleProduct({name, u"", row.initPrc});
        ASSERT_GT(id, 0) << row.what;
        EXPECT_DOUBLE_EQ(JsonReal(JsonMember(Read(id, u"init_prc"), "init_prc")), row.expected) << row.what;
    }
}

// Three answers have to be told apart: 1 for a name in use, 0 for a free one and -1 when the
// service couldn't be asked.
TEST(ProductOps, NameChecksAnswerOneZeroOrFailure)
{
    ClientHarness h;
    const int id = AddSimpleProduct({u"雪碧 500ml", u""});
    ASSERT_GT(id, 0);
    CMVGetJsonData data;
    // The answer is 1 for found and not the product's id.
    EXPECT_EQ(data.GetProductIdByName(u"雪碧 500ml"), 1);
    EXPECT_EQ(data.ProductNameInUse(u"雪碧 500ml"), 1);
    EXPECT_EQ(data.GetProductIdByName(u"雪碧"), 0) << "the whole name, not a part";
    EXPECT_EQ(data.ProductNameInUse(u"芬达"), 0);

    Json::Value reply;
    ASSERT_TRUE(data.DeleteProduct(id, 0, reply));
    EXPECT_EQ(data.GetProductIdByName(u"雪碧 500ml"), 0) << "a deleted product's name is free";
    // Checked before the session is spoilt, and it empties the list too. The boxes seen at the end
    // therefore come from the two failed lookups.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    oxa::test::ExpireSessionBeyondRenewal(h);
    EXPECT_EQ(data.GetProductIdByName(u"雪碧 500ml"), -1);
    EXPECT_EQ(data.ProductNameInUse(u"雪碧 500ml"), -1);
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()) << "the failure was shown";
}

TEST(ProductOps, LookupsFailClosedWhenTheSessionCannotBeRenewed)
{
    ClientHarness h;
    oxa::test::ExpireSessionBeyondRenewal(h);
    CMVGetJsonData data;
    // The lookups run while the table is being filled, so the session has to be expired before
    // this point. A -1 keeps "could not ask" apart from 0, which a caller would read as a free
    // name and go on to add a duplicate.
    const struct {
        const char* what;
        int answer;
    } rows[] = {
        {"FindCompanyByName", data.FindCompanyByName(1, u"零售客户", 1)},
        {"FindAccountByName", data.FindAccountByName(u"现金")},
        {"ProductTypeExists", data.ProductTypeExists(u"其他类别")},
        {"UnitExists", data.UnitExists(u"瓶")},
        {"GetProductIdByName", data.GetProductIdByName(u"可乐")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.answer, -1) << row.what;

    Json::Value reply;
    // Neither 0 nor an id the service gave, so it shows whether the failed save wrote to the
    // variable.
    int id = 77;
    EXPECT_FALSE(data.AddProduct(u"新货品", u"", u"", u"", u"", u"", 2, u"", u"", u"", u"", u"", u"", u"", u"NULL", 0,
                                 &id, 0, reply));
    EXPECT_EQ(id, 77) << "no id is handed out for a save that was not done";
    Json::Value company;
    EXPECT_FALSE(data.AddCompany(1, u"新客户", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"", company));
}

TEST(ProductOps, ChangedStoppedRepricedAndDeleted)
{
    ClientHarness h;
    const int id = AddSimpleProduct({u"矿泉水", u"KS1"});
    ASSERT_GT(id, 0);
    CMVGetJsonData data;
    Json::Value reply;
    // Code, name, second unit, ratio, prices and stock limits all get new values. The opening cost
    // is given as 0.7 this time, so it must not follow the purchase price 0.8.
    ASSERT_TRUE(data.UpdateProduct(id, u"矿泉水 550ml", u"KS2", u"ksq", u"瓶", u"箱", u"12", 2, u"0.8", u"2", u"1.5",
                                   u"30", u"5", u"60", u"", u"0.7", 0, 0, reply));
    Json::Value product = Read(id, u"name,code,unit2,ratio,pur_prc,min_stock,init_prc,init_stock");
    EXPECT_EQ(JsonText(JsonMember(product, "name")), CString(u"矿泉水 550ml"));
    EXPECT_EQ(JsonText(JsonMember(product, "code")), CString(u"KS2"));
    EXPECT_EQ(JsonText(JsonMember(product, "unit2")), CString(u"箱"));
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "ratio")), 12.0);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "pur_prc")), 0.8);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "init_prc")), 0.7);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "init_stock")), 30.0);

    ASSERT_TRUE(data.SetProductStopped(id, 1));
    EXPECT_EQ(JsonInt(JsonMember(Read(id, u"is_stop"), "is_stop")), 1);
    ASSERT_TRUE(data.SetProductStopped(id, 0));
    EXPECT_EQ(JsonInt(JsonMember(Read(id, u"is_stop"), "is_stop")), 0);

    // The three prices are set one after another and read together afterwards. An update that
    // wrote to another price's column would then show up, as the values differ.
    ASSERT_TRUE(data.UpdateProductTradePrice(id, 1.75));
    ASSERT_TRUE(data.UpdateProductSalePrice(id, 2.25));
    ASSERT_TRUE(data.UpdateProductPurchasePrice(id, 0.95));
    product = Read(id, u"trade_prc,sale_prc,pur_prc");
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "trade_prc")), 1.75);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "sale_prc")), 2.25);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(product, "pur_prc")), 0.95);

    Json::Value ref;
    // The call's success says just that the question was answered; the answer itself is in is_ref.
    // No bill was made for this product, hence 0.
    ASSERT_TRUE(data.IsProductReferenced(id, ref));
    EXPECT_EQ(JsonInt(JsonMember(ref, "is_ref")), 0);

    ASSERT_TRUE(data.DeleteProduct(id, 0, reply));
    EXPECT_EQ(JsonText(JsonMember(Read(id, u"name"), "name")), CString(u"矿泉水 550ml"))
        << "read by id, a deleted product is still found";
    Json::Value byCode;
    // The read by code succeeds even though it finds no live product. The missing id reads as 0,
    // so a caller has to look at the id and not just at the result.
    ASSERT_TRUE(data.ReadProduct(0, u"KS2", u"", u"id", byCode));
    EXPECT_EQ(JsonInt(JsonMember(byCode, "id")), 0) << "by code only live products";
}

TEST(ProductOps, RefusedAddWithFlagLeavesTheMessageToTheCaller)
{
    ClientHarness h;
    ASSERT_GT(AddSimpleProduct({u"重复货品", u""}), 0);
    // Drops any earlier boxes, so the empty list below speaks for the refused add alone.
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;
    Json::Value reply;
    // A value that no successful add would give, so that an unwanted write to id is noticed.
    int id = -5;
    // The 1 before reply is the flag. With it the refusal shows no box and the reason comes back
    // in the reply's errmsg, so the caller has to show it. The same call with 0 further down shows
    // one box.
    EXPECT_FALSE(data.AddProduct(u"重复货品", u"", u"", u"", u"", u"", 2, u"", u"", u"", u"", u"", u"", u"", u"NULL",
                                 0, &id, 1, reply));
    EXPECT_EQ(id, -5);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_GE(JsonText(JsonMember(reply, "errmsg")).Find(u"该货品名称已存在"), 0);

    EXPECT_FALSE(data.AddProduct(u"重复货品", u"", u"", u"", u"", u"", 2, u"", u"", u"", u"", u"", u"", u"", u"NULL",
                                 0, &id, 0, reply));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u) << "without the flag the main window shows the refusal";
}

TEST(ProductOps, ListsCountsAndPages)
{
    ClientHarness h;
    std::vector<int> ids;
    for (int i = 1; i <= 5; ++i) {
        CString name;
        name.Format(u"分页货品%d", i);
        CString code;
        code.Format(u"FY%d", i);
        // Name and code carry the same number, so ids[2] belongs to 分页货品3 with the code FY3, which
        // the last query relies on.
        ids.push_back(AddSimpleProduct({name, code}));
        ASSERT_GT(ids.back(), 0);
    }
    CMVGetJsonData data;
    Json::Value count;
    ASSERT_TRUE(data.CountProducts(0, u"分页货品", count));
    EXPECT_EQ(JsonInt(JsonMember(count, "cnt")), 5);

    Json::Value all;
    ASSERT_TRUE(data.QueryProducts(0, u"分页货品", u"id,name,code", all));
    EXPECT_EQ(ResultRowCount(all), 5);
    std::vector<int> paged;
    // The offsets 0, 2 and 4 give pages of 2, 2 and 1 products.
    for (int offset = 0; offset < 5; offset += 2) {
        Json::Value page;
        ASSERT_TRUE(data.QueryProductsPaged(0, u"分页货品", 2, offset, u"id", page));
        EXPECT_LE(ResultRowCount(page), 2);
        for (int id : ResultIds(page))
            paged.push_back(id);
    }
    // The lists are compared in order, so the paged query has to sort like the full one. A product
    // skipped or repeated at a page border fails here.
    EXPECT_EQ(paged, ResultIds(all)) << "pages in turn give the whole list once";

    Json::Value other;
    // FY3 appears in the code and not in the name, so a match can't have come from the name.
    ASSERT_TRUE(data.QueryProducts(1, u"FY3", u"id", other));
    EXPECT_EQ(ResultIds(other), std::vector<int>{ids[2]}) << "the search text matches a code";
}
