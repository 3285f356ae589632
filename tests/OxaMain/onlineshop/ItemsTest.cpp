// The items page: the read's page size, the mirror rows of an item and its SKUs,
// the grid's cross-row rules, and a read and a save against the gateway on
// loopback and a real store.
#include "ShopRig.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ItemRules.h"
#include "onlineshop/TBProdDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using P = CTBProdDlg;
using namespace tbitem;

// As the gateway's replies are read: the framework's parser.
Json::Value Parse(const std::string& text)
{
    // The literals here are UTF-8 while the parser takes a wide CString, so the text is widened
    // first; otherwise the Chinese titles would not compare equal to the u"" expectations.
    return shopgw::ParseReply(CString(platform::Utf8ToWide(text)));
}

TEST(TBItems, ThePageSizeIsAHundredthOfTheTotalAtLeastFive)
{
    // The division rounds up before the minimum applies: 1234 gives 12.34 and so 13, 501 gives 6
    // where 500 still gives 5, and 10001 gives 101. A total of 0 would give 0 and is lifted to 5.
    const std::pair<int, int> cases[] = {{1234, 13}, {499, 5}, {500, 5}, {501, 6}, {0, 5}, {10000, 100}, {10001, 101}};
    for (const auto& [total, size] : cases)
        EXPECT_EQ(PageSizeFor(total), size) << total;
}

TEST(TBItems, AnItemsSkusBecomeRowsWithTheirCodesAndADeletedOneIsLeftOut)
{
    // The middle SKU is marked deleted so that the numbering can be told apart from the row index:
    // the suffix is the SKU's place in the reply's array, deleted ones counted. SKU 73 is the
    // second row but the third entry, hence A1-3 and not A1-2.
    const auto rows = BuildProdRows(Parse(R"({"num_iid":7,"title":"衬衫","price":"99.00","outer_id":"A1","skus":[)"
                                          R"({"sku_id":71,"properties":"颜色:白"},{"sku_id":72,"properties":"颜色:黑","status":"delete"},)"
                                          R"({"sku_id":73,"properties":"颜色:蓝"}]})"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts[ProdRow::OUTER_ID], CString(u"A1-1"));
    EXPECT_EQ(rows[1].texts[ProdRow::OUTER_ID], CString(u"A1-3"));
    EXPECT_EQ(rows[0].texts[ProdRow::TITLE], CString(u"衬衫 颜色:白"));
    EXPECT_EQ(rows[1].texts[ProdRow::SKU_ID], CString(u"73"));
    EXPECT_EQ(rows[0].texts[ProdRow::PRICE], CString(u"99.00"));
    // This column holds the item's code without the suffix, next to the numbered one in OUTER_ID.
    EXPECT_EQ(rows[0].texts[ProdRow::SKU_OUTER_ID], CString(u"A1"));
    // A SKU's own code stands; without the item's code the row has none.
    const auto own = BuildProdRows(Parse(R"({"num_iid":8,"title":"t","skus":[{"sku_id":1,"outer_id":"X9"},{"sku_id":2}]})"));
    EXPECT_EQ(own[0].texts[ProdRow::OUTER_ID], CString(u"X9"));
    EXPECT_TRUE(own[1].texts[ProdRow::OUTER_ID].IsEmpty());
    EXPECT_EQ(own[0].texts[ProdRow::PRICE], CString(u"0")) << "a missing price";
    // An empty skus array still yields one row, for the item itself. Its SKU id and its price stay
    // empty although the reply gives a price of 5, and its code takes no suffix.
    const auto plain = BuildProdRows(Parse(R"({"num_iid":9,"title":"帽子","price":"5","outer_id":"H1","skus":[]})"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(plain[0].texts[ProdRow::SKU_ID].IsEmpty());
    EXPECT_TRUE(plain[0].texts[ProdRow::PRICE].IsEmpty());
    EXPECT_EQ(plain[0].texts[ProdRow::OUTER_ID], CString(u"H1"));
}

// Builds a row in the order item, code, name, product id, value. The value is the code and name
// joined, as the rules last left them; a row built without it therefore looks edited as soon as it
// has a code or a name. The state is not set here.
LinkRow Row(const char16_t* item, const char16_t* code, const char16_t* name, const char16_t* id = u"",
            const char16_t* value = u"")
{
    LinkRow row;
    row.itemId = item;
    row.code = code;
    row.name = name;
    row.productId = id;
    row.value = value;
    return row;
}

TEST(TBItems, TheCrossRowRulesOfACodeOrNameCellLeft)
{
    struct Case {
        const char* name;
        int col;
        LinkRow row;    // row 1
        LinkRow other;  // row 2
        LinkRow expect; // row 1 afterwards (code, name, id, state, value)
        const char16_t* state;
    };
    // Column 5 is the code cell and column 6 the name cell. A rule runs only when code plus name
    // differs from the stored value: the first case has "C" and "N" with "CN", so it stays
    // untouched even though row 2 shares its code. In the fourth case row 1 has only C, row 2 has
    // C, M and id 5, so row 1 takes M and 5 and its value becomes "CM".
    const Case cases[] = {
        {"unchanged cells: nothing", 5, Row(u"1", u"C", u"N", u"", u"CN"), Row(u"2", u"C", u"X"),
         Row(u"1", u"C", u"N", u"", u"CN"), u""},
        {"a code on a linked row empties it", 5, Row(u"1", u"C", u"N", u"9"), Row(u"2", u"", u""),
         Row(u"1", u"", u"", u"", u""), u""},
        {"another row has the name with a code", 5, Row(u"1", u"C", u"N"), Row(u"2", u"D", u"N"),
         Row(u"1", u"C", u"", u"", u"CN"), u""},
        {"another row has the code: its name and id", 5, Row(u"1", u"C", u""), Row(u"2", u"C", u"M", u"5"),
         Row(u"1", u"C", u"M", u"5", u"CM"), kUnlinked},
        {"the name of a row without code", 5, Row(u"1", u"C", u"N"), Row(u"2", u"", u"N"),
         Row(u"1", u"C", u"", u"", u"C"), u""},
        {"an emptied name on a linked row", 6, Row(u"1", u"C", u"", u"9", u"CN"), Row(u"2", u"", u""),
         Row(u"1", u"", u"", u"", u""), u""},
        {"an emptied name whose code another row names", 6, Row(u"1", u"C", u"", u"", u"CN"), Row(u"2", u"C", u"M"),
         Row(u"1", u"", u"", u"", u""), u""},
        {"another row has the name: its code and id", 6, Row(u"1", u"", u"N"), Row(u"2", u"D", u"N", u"4"),
         Row(u"1", u"D", u"N", u"4", u"DN"), kUnlinked},
        {"another row has the code", 6, Row(u"1", u"C", u"N"), Row(u"2", u"C", u"M"), Row(u"1", u"", u"N", u"", u"N"),
         u""},
        {"a new name alone", 6, Row(u"1", u"C", u"N"), Row(u"2", u"D", u"M"), Row(u"1", u"C", u"N", u"", u"CN"),
         kUnlinked},
        {"an empty item id looks at no other row", 6, Row(u"", u"", u"N"), Row(u"2", u"D", u"N", u"4"),
         Row(u"", u"", u"N", u"", u"N"), kUnlinked},
    };
    for (const Case& c : cases) {
        // The vector is indexed by grid row, so a blank element fills index 0 and the row that was
        // left sits at 1. It is built anew for each case because the rules change the rows in
        // place.
        std::vector<LinkRow> rows{LinkRow(), c.row, c.other};
        ApplyLeaveRules(rows, 1, c.col);
        EXPECT_EQ(rows[1].code, c.expect.code) << c.name;
        EXPECT_EQ(rows[1].name, c.expect.name) << c.name;
        EXPECT_EQ(rows[1].productId, c.expect.productId) << c.name;
        EXPECT_EQ(rows[1].value, c.expect.value) << c.name;
        EXPECT_EQ(rows[1].state, CString(c.state)) << c.name;
    }
    // The save's step: later rows of the name with another code take this code.
    std::vector<LinkRow> rows{LinkRow(), Row(u"1", u"C", u"N"), Row(u"2", u"D", u"N"), Row(u"3", u"E", u"M")};
    // Row 2 shares the name N, so its code D gives way to C; row 3 is named M and keeps E.
    SpreadCode(rows, 1);
    EXPECT_EQ(rows[2].code, CString(u"C"));
    EXPECT_EQ(rows[3].code, CString(u"E"));
}

TEST(TBItems, AReadMirrorsTheItemsAndASaveMakesTheProductsAndTheirLinks)
{
    ShopRig rig;
    CTBMenuWnd& window = rig.OpenSignedIn();
    window.ShowPage(CTBMenuWnd::PAGE_ITEMS);
    P& page = *window.ItemsPage();
    // This product must exist before the read and the save: the hat's item carries the same code
    // H1, and the save is expected to link to it instead of making another.
    rig.Call("product.i", Parse(R"({"name":"本店帽子","code":"H1","pinyin":"bdmz"})"));
    const std::string items =
        R"({"item_get_response":{"totalResult":"2","items":[)"
        R"({"num_iid":9,"title":"帽子","outer_id":"H1","skus":[]},)"
        R"({"num_iid":7,"title":"衬衫","price":"99.00","outer_id":"A1","skus":[{"sku_id":71,"properties":"颜色:白"},)"
        R"({"sku_id":72,"properties":"颜色:黑"}]}]}})";
    // One reply is registered for the path, and it serves both the question for the total and the
    // read of the page.
    rig.gateway.AnswerPath("/taobao/taobao/items/onsale/get", items);
    page.OnReadButton();
    // The read goes on after the button's handler returns, so the requests, the mirror and the
    // status line may be looked at only when both flags are down.
    ASSERT_TRUE(WaitFor([&] { return !page.Busy() && !page.Working(); }, 20000));
    // The total asked first with page size 1, then the page with page size 5.
    const auto requests = rig.gateway.RequestsOf("/taobao/taobao/items/onsale/get");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].params.find("page_size")->second, "1");
    // A total of 2 falls under the minimum, so the page is asked with 5.
    EXPECT_EQ(requests[1].params.find("page_size")->second, "5");
    EXPECT_EQ(page.ItemsRead(), 2);
    // Rows are counted by SKU, items by item: the hat without SKUs gives one row and the shirt
    // two, while the status line below speaks of 2 items.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbprod"), 3);
    EXPECT_EQ(window.StatusText(), CString(u"完成读取！本次共读取到2条最近更新的淘宝宝贝数据。"));
    ClientHarness::TakeBoxes();

    // Copy the titles into the rows without a local product, then save.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_COPY, BN_CLICKED), 0);
    // SendMessage returns only after the copy's handler has run, so the save already finds the
    // copied names in the grid.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_SAVE, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !page.Busy() && !page.Working(); }, 20000));
    EXPECT_EQ(page.SavedRows(), 3);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbprodtlx"), 3);
    // The pattern picks only the shirt's products. Sorting by name makes the first one
    // predictable: the white SKU, which is the first in the reply and so has code A1-1.
    const Json::Value made = rig.Rows("SELECT name, code, ptype_id FROM products WHERE name LIKE '衬衫%' ORDER BY name");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0][0].asString(), "衬衫 颜色:白");
    EXPECT_EQ(made[0][1].asString(), "A1-1");
    EXPECT_EQ(made[0][2].asInt(), 2);
    // The existing product of the code is the hat's: linked, none made for it.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM products WHERE code = 'H1'"), 1);
    EXPECT_EQ(window.StatusText(), CString(u"同步成功！本次您共同步了3条销售中的淘宝商品信息到青禾簿中"));
    // The list reloads from the mirror: every row linked.
    for (long r = 1; r <= 3; ++r)
        EXPECT_EQ(page.CellText(P::COL_LINK, r), CString(kLinked)) << r;
    ClientHarness::TakeBoxes();
}

} // namespace
} // namespace oxa::test
