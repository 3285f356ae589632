// The orders page against a real store and the gateway on loopback: a page of
// trades mirrored field by field, the read over three gateway pages, the replies
// that end a page, the search taken literally and the region import.
#include "ShopRig.h"

#include "onlineshop/OrderRules.h"
#include "onlineshop/ShopPageFrame.h"
#include "onlineshop/TBOrderDlg.h"

#include <MVBLL/SysBLL.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace oxa::test {
namespace {

using O = CTBOrderDlg;

// Builds one paid trade with one waiting line. The tid is a JSON number, 3200000000000000 plus n,
// so 23 gives 3200000000000023, and the line's oid is that number with a 1 appended. The extra
// text goes in just before "orders", so it has to end with its own comma.
std::string Trade(int n, const std::string& extra = std::string())
{
    const std::string tid = std::to_string(3200000000000000LL + n);
    return R"({"tid":)" + tid + R"(,"buyer_nick":"买家)" + std::to_string(n) +
           R"(","receiver_name":"收货人","receiver_state":"浙江省","receiver_city":"杭州市","receiver_district":"西湖区",)"
           R"("receiver_address":"文三路 1 号","payment":"10.00","status":"WAIT_SELLER_SEND_GOODS",)" + extra +
           R"("orders":[{"oid":)" + tid + R"(1,"num_iid":600001,"title":"商品)" + std::to_string(n) +
           R"(","price":"10.00","num":1,"payment":"10.00","total_fee":"10.00","status":"WAIT_SELLER_SEND_GOODS"}]})";
}

// Makes a reply with the trades from..to, both ends included. The total is written as given and
// not counted from the trades, so TradesPage(23, 21, 23) carries three trades and still announces
// 23, as the last page of a longer read does.
std::string TradesPage(int total, int from, int to)
{
    std::string trades;
    for (int n = from; n <= to; ++n)
        trades += (trades.empty() ? "" : ",") + Trade(n);
    return R"({"trade_fullinfo_get_response":{"total_results":)" + std::to_string(total) + R"(,"trades":[)" + trades +
           "]}}";
}

// Brings the orders page to the front and returns it, so that the tests can call its methods
// directly as well as send it messages.
O& OrdersPage(CTBMenuWnd& window)
{
    window.ShowPage(CTBMenuWnd::PAGE_ORDERS);
    return *window.OrdersPage();
}

TEST(TBOrders, ATradePageIsMirroredFieldByFieldAndOnlyWaitingLinesAreKept)
{
    ShopRig rig;
    O& page = OrdersPage(rig.OpenSignedIn());
    // T1 has one waiting and one finished line, T2 has no orders array and T3 an empty one. The
    // last two differ on purpose: a missing array raises a box and the trade is skipped, an empty
    // array is accepted and the trade is stored without lines.
    const std::string reply = R"({"trade_fullinfo_get_response":{"total_results":"3","trades":[)"
                              R"({"tid":"T1","buyer_nick":"O'Neil","buyer_rate":true,"payment":"12.50","orders":[)"
                              R"({"oid":"L1","num_iid":"N1","title":"杯子","num":2,"price":"6.25","status":"WAIT_SELLER_SEND_GOODS"},)"
                              R"({"oid":"L2","num_iid":"N2","title":"已发","num":1,"status":"TRADE_FINISHED"}]},)"
                              R"({"tid":"T2","buyer_nick":"无明细"},)"
                              R"({"tid":"T3","buyer_message":"x","orders":[]}]}})";
    // The result 3 counts T2 as well, while OrdersProcessed below counts only the two trades that
    // were kept.
    EXPECT_EQ(page.ParseTradeData(CString(platform::Utf8ToWide(reply))), 3);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"订单号T2,没有明细数据"));
    EXPECT_EQ(page.OrdersProcessed(), 2) << "T1 and T3; T2 had no orders array";

    const Json::Value t1 = rig.Rows("SELECT buyer_nick, buyer_rate, seller_rate, buyer_message, status, local_status,"
                                    " length(creatdatetime) FROM net_tbbillmain WHERE tid = 'T1'");
    ASSERT_EQ(t1.size(), 1u);
    // The apostrophe becomes an asterisk on its way into the mirror. Text compared with a mirrored
    // column has to be changed the same way first, as the search test does.
    EXPECT_EQ(t1[0][0].asString(), "O*Neil") << "cleaned for the mirror";
    EXPECT_EQ(t1[0][1].asString(), "TRUE");
    EXPECT_EQ(t1[0][2].asString(), "FALSE");
    // Defaults are text and differ by column: a missing message is "0", a missing status is
    // "false". Code reading the mirror cannot take an empty string as the sign of a missing field.
    EXPECT_EQ(t1[0][3].asString(), "0") << "a missing buyer message";
    EXPECT_EQ(t1[0][4].asString(), "false") << "a missing status";
    EXPECT_EQ(t1[0][5].asString(), "0");
    // The reply gives no creation time, so only the length of what was stored is checked.
    EXPECT_EQ(t1[0][6].asInt(), 16);
    const Json::Value lines = rig.Rows("SELECT oid, num, payment, local_prodid FROM net_tbbillitem WHERE tid = 'T1'");
    ASSERT_EQ(lines.size(), 1u) << "the shipped line is not kept";
    EXPECT_EQ(lines[0][0].asString(), "L1");
    EXPECT_EQ(lines[0][1].asString(), "2");
    EXPECT_EQ(lines[0][2].asString(), "0") << "a missing payment";
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbbillmain WHERE tid = 'T2'"), 0);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbbillmain WHERE tid = 'T3'"), 1);

    // Read again, an order replaces its stored copy whole.
    EXPECT_EQ(page.ParseTradeData(CString(platform::Utf8ToWide(reply))), 3);
    ClientHarness::TakeBoxes();
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbbillmain WHERE tid = 'T1'"), 1);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbbillitem WHERE tid = 'T1'"), 1);
}

TEST(TBOrders, RepliesThatEndAPage)
{
    ShopRig rig;
    CTBMenuWnd& window = rig.OpenSignedIn();
    O& page = OrdersPage(window);
    struct Case {
        const char* name;
        const char* reply;
        const char16_t* box; // null: none
        const char16_t* caption;
    };
    // Each of these replies makes ParseTradeData return -1; they differ in what the user sees.
    // Text that is not JSON ends the page silently. A marketplace error other than -1 shows the
    // gateway's message as both the text and the caption.
    const Case cases[] = {
        {"not JSON", "busy", nullptr, nullptr},
        {"no response", R"({"other":1})", O::kNoOrders, u"青禾簿"},
        {"a total of 0", R"({"trade_fullinfo_get_response":{"total_results":0}})", O::kNoOrders, u"青禾簿"},
        {"no trades", R"({"trade_fullinfo_get_response":{"total_results":2}})", O::kNoOrders, u"青禾簿"},
        {"a trade without tid", R"({"trade_fullinfo_get_response":{"total_results":1,"trades":[{"buyer_nick":"a"}]}})",
         shoppage::kNoData, u"青禾簿"},
        {"the login lapsed at the marketplace", R"({"error-message":{"code":"-1","message":"m"}})",
         shoppage::kRestartLogin, u"青禾簿"},
        {"another marketplace error", R"({"error-message":{"code":"7","message":"调用频繁"}})", u"调用频繁",
         u"调用频繁"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(page.ParseTradeData(CString(platform::Utf8ToWide(c.reply))), -1) << c.name;
        // Taking the boxes also empties the list, so the count of one below belongs to this case
        // and not to the one before.
        const auto boxes = ClientHarness::TakeBoxes();
        // This case has to leave the loop body here, because the checks below index the first box
        // and build a string from the null pointer.
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, CString(c.box)) << c.name;
        EXPECT_EQ(boxes[0].caption, CString(c.caption)) << c.name;
        EXPECT_EQ(boxes[0].iconKind, 64) << c.name;
    }
    // An expired session: the stored key goes and the window asks for a new login.
    ASSERT_FALSE(shopgw::ReadStoredKey().IsEmpty());
    // The key was still stored after all the cases above, the lapsed marketplace login included,
    // so its loss here comes from the -99 reply alone. This ending uses the status line and raises
    // no box.
    EXPECT_EQ(page.ParseTradeData(u"{\"rst\":-99}"), -1);
    EXPECT_TRUE(shopgw::ReadStoredKey().IsEmpty());
    EXPECT_EQ(window.StatusText(), CString(CTBMenuWnd::kLoginAgain));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(TBOrders, TwentyThreeOrdersComeInThreePagesAndFillTheGrid)
{
    ShopRig rig;
    CTBMenuWnd& window = rig.OpenSignedIn();
    O& page = OrdersPage(window);
    // The replies are handed out in order, one per request: 10, 10 and 3 trades. With 23 announced
    // and 10 to a page, the third page is the last.
    rig.gateway.AnswerPathInTurn("/taobao/taobao/trades/get",
                                 {TradesPage(23, 1, 10), TradesPage(23, 11, 20), TradesPage(23, 21, 23)});
    page.SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_READ, BN_CLICKED), 0);
    // A read on loopback can be over before the first look at Reading(), so orders already
    // processed also count as proof that it started.
    ASSERT_TRUE(WaitFor([&] { return page.Reading(); }, 2000) || page.OrdersProcessed() > 0);
    ASSERT_TRUE(WaitFor([&] { return !page.Reading(); }, 20000));
    const auto requests = rig.gateway.RequestsOf("/taobao/taobao/trades/get");
    ASSERT_EQ(requests.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].params.find("page_no")->second, std::to_string(i + 1));
        EXPECT_EQ(requests[i].params.find("page_size")->second, "10");
        // The cookie carries the key that OpenSignedIn stored, which is KEY-1 unless a test passes
        // another.
        EXPECT_EQ(requests[i].cookie, "nbaccount=KEY-1");
    }
    EXPECT_EQ(page.OrdersProcessed(), 23);
    EXPECT_EQ(window.StatusText(), CString(u"完成读取！已读取23条“买家已付款，待发货”订单。"));
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbbillmain WHERE status = 'WAIT_SELLER_SEND_GOODS'"), 23);
    // Grid rows start at 1 and keep the gateway's order over the three pages, so row 23 is the
    // last trade of the last page.
    EXPECT_EQ(page.CellText(O::COL_TID, 23), CString(u"3200000000000023"));
    EXPECT_EQ(page.CellText(O::COL_GOODS, 1), CString(u"商品1  * 1")) << "(the cell's read drops the line end)";
    // State, city, district and street are joined without anything between them.
    EXPECT_EQ(page.CellText(O::COL_ADDRESS, 1), CString(u"浙江省杭州市西湖区文三路 1 号"));
    EXPECT_EQ(page.CellText(O::COL_KEY, 1), CString(u"3200000000000001"));
}

TEST(TBOrders, TheSearchMatchesNumberNickAndTitlesLiterally)
{
    ShopRig rig;
    O& page = OrdersPage(rig.OpenSignedIn());
    // The three orders are chosen for the search: one has a percent sign in its nick, one a quote
    // in a title and one an underscore in its nick. The extra field passed to Trade ends with a
    // comma, as its place in the object requires.
    const std::string page1 =
        R"({"trade_fullinfo_get_response":{"total_results":3,"trades":[)" +
        Trade(1, R"("buyer_memo":"",)") + "," +
        std::string(R"({"tid":"9001","buyer_nick":"100%好评","status":"WAIT_SELLER_SEND_GOODS","orders":[{"oid":"1","title":"it's a cup","status":"WAIT_SELLER_SEND_GOODS"}]},)") +
        R"({"tid":"9002","buyer_nick":"a_b","status":"WAIT_SELLER_SEND_GOODS","orders":[{"oid":"2","title":"plain","status":"WAIT_SELLER_SEND_GOODS"}]}]}})";
    ASSERT_EQ(page.ParseTradeData(CString(platform::Utf8ToWide(page1))), 3);
    // The text is taken by value because GetSafeString changes it in place. It gets the same
    // cleaning as the mirrored text, so a search for it's looks for it*s, which is what was
    // stored.
    auto found = [&](CString text) {
        CSysBLL::GetSafeString(text);
        Json::Value reply;
        EXPECT_EQ(page.QueryOrders(text, reply), 1);
        std::vector<std::string> tids;
        // The query selects every column, so the tid is found by its position in net_tbbillmain,
        // index 4. Changing the order of the table's columns breaks this lookup.
        for (const Json::Value& row : reply["rows"])
            tids.push_back(row[4].asString());
        return tids;
    };
    // The percent sign must be matched as a character and not as the LIKE wildcard for any run of
    // text.
    EXPECT_EQ(found(u"100%"), std::vector<std::string>{"9001"});
    EXPECT_EQ(found(u"it's"), std::vector<std::string>{"9001"}) << "the quote as the mirror keeps it";
    // As a wildcard the underscore would match any single character, and all three orders would
    // come back instead of the one whose nick is a_b.
    EXPECT_EQ(found(u"_"), std::vector<std::string>{"9002"}) << "\"_\" is no wildcard";
    // This text stands only in the title of an order line, so the search has to reach the lines as
    // well as the order's own fields.
    EXPECT_EQ(found(u"商品1"), std::vector<std::string>{"3200000000000001"});
    // An empty text drops the search condition altogether; what is left is the status filter shown
    // in the statement below.
    EXPECT_EQ(found(u"").size(), 3u);
    EXPECT_EQ(tborder::QueryOrdersSql(u""), CString(u"SELECT * FROM net_tbbillmain WHERE status='WAIT_SELLER_SEND_GOODS'"));
}

TEST(TBOrders, RegionLinesAreReadAsIntegersAndNamesAndTheBadOnesSkipped)
{
    struct Case {
        const char16_t* line;
        bool ok;
        long long id;
        const char16_t* name;
    };
    // A line needs exactly four fields, so three or five are refused. Spaces around a field are
    // trimmed, and the name may not be empty. The id must be an integer to its last character:
    // "1;drop" is refused and not read as 1, which matters because the numbers go into the
    // statement without quotes.
    const Case cases[] = {
        {u"440000|广东省|1|1", true, 440000, u"广东省"},
        {u" 441900 | 东莞市 | 440000 | 2 ", true, 441900, u"东莞市"},
        {u"1|O'Hare|1|2", true, 1, u"O'Hare"},
        {u"440000|广东省|1", false, 0, u""},
        {u"x|广东省|1|1", false, 0, u""},
        {u"1;drop|a|1|1", false, 0, u""},
        {u"2||1|1", false, 0, u""},
        {u"3|a|1|1|9", false, 0, u""},
    };
    for (const Case& c : cases) {
        const auto region = tborder::ParseRegionLine(c.line);
        EXPECT_EQ(region.has_value(), c.ok) << Utf8(c.line);
        // Both conditions are tested so that a line wrongly refused or wrongly accepted shows up
        // as the one failure above, without reading an empty optional.
        if (region && c.ok) {
            EXPECT_EQ(region->id, c.id);
            EXPECT_EQ(region->name, CString(c.name));
        }
    }
    // The parsed name keeps its single quote; doubling it belongs to building the statement. Doing
    // it in both places would store two quotes.
    EXPECT_EQ(tborder::RegionInsertSql(*tborder::ParseRegionLine(u"1|O'Hare|1|2")),
              CString(u"insert into net_tbcity([id], [name], [parent_id], [type]) values(1, 'O''Hare', 1, 2) "));

    // The page's import: one statement list, the malformed line left out; not again once filled.
    ShopRig rig(false);
    std::filesystem::create_directories(std::filesystem::path(rig.Harness().NativeWorkPath()) / "AreaInfo");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window opens and the import can look for it. Key 2 holds a malformed line and key
    // 4 is absent, which gives the import both a line to skip and a gap to stop at.
    std::ofstream(std::filesystem::path(rig.Harness().NativeWorkPath()) / "AreaInfo" / "AreaInfo.ini")
        << "[AreaInfo]\nAreaItems0=440000|广东省|1|1\nAreaItems1=441900|东莞市|440000|2\nAreaItems2=bad line\n"
           "AreaItems3=440100|广州市|440000|2\nAreaItems5=440300|深圳市|440000|2\n";
    CTBMenuWnd& window = rig.Open();
    O& page = OrdersPage(window);
    ASSERT_TRUE(WaitFor([&] { return !page.Importing(); }));
    // Keys 0, 1 and 3 are stored. Key 2 is skipped without ending the import, while the missing
    // key 4 ends it, so key 5 is not reached.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbcity"), 3) << "the list ends at the first missing key";
    // Under 440000 the ids in order are 440100 and 441900, so index 1 is the latter. Had key 5
    // been imported, 440300 would stand there instead.
    EXPECT_EQ(rig.Rows("SELECT name FROM net_tbcity WHERE parent_id = 440000 ORDER BY id")[1][0].asString(), "东莞市");
}

} // namespace
} // namespace oxa::test
