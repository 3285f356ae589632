// The online shop as the owner meets it, on the demo store, with the maker's
// online-shop gateway as a loopback stand-in recording every request: 网店管理
// without a key asks for the login, the browser gets the sign-in address and the
// gateway authorises after two polls; the shop page shows the shop and copies its
// name into the store; the orders page reads 23 orders over three pages and ships
// one, booked as a sale of 淘宝网客户; the items page links items to products and
// saves them; the refunds page turns refunds into return bills; and without the
// gateway's address every button ends at the note.
#include "BillSteps.h"
#include "OnlineAccountSteps.h"
#include "ScenarioHarness.h"
#include "shell/RecordingStandIn.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "onlineshop/DeliverRules.h"
#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBDeliverDlg.h"
#include "onlineshop/TBMenuWnd.h"
#include "onlineshop/TBOrderDlg.h"
#include "onlineshop/TBProdDlg.h"
#include "onlineshop/TBRefundDlg.h"
#include "onlineshop/TBShopDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/Process.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using bills::CellCentre;
using bills::Utf8;
using online::AnswerBox;
using online::WaitTooltip;
using oxa::test::RecordingStandIn;

// Both answers share the outer part; the sign-in is told apart by the inner errorcode alone. "2"
// keeps the program polling, "0" ends the wait.
constexpr char kAuthorised[] = R"({"errorcode":"","AuthResult":{"errorcode":"0"}})";
constexpr char kPending[] = R"({"errorcode":"","AuthResult":{"errorcode":"2"}})";

// One order of two lines. Its payment is what the lines were paid, 40.00 + 12.00 = 52.00, while
// their total_fee adds up to 54.00, so a sale booked from the wrong field shows up in the cash
// check.
std::string Trade(int n)
{
    // Trade(1) gets tid 3200000000000001 and Trade(23) gets 3200000000000023. The line ids are the
    // tid with a 1 or 2 appended as text, so they stay unique across orders.
    const std::string tid = std::to_string(3200000000000000LL + n);
    // The first order's lines are of 矿泉水 (its code) and 绿茶.
    return R"({"tid":)" + tid + R"(,"buyer_nick":"买家)" + std::to_string(n) +
           R"(","receiver_name":"收货人)" + std::to_string(n) +
           R"(","receiver_mobile":"13600000000","receiver_zip":"518000","receiver_state":"广东省","receiver_city":"深圳市",)"
           R"("receiver_district":"南山区","receiver_address":"科技园 8 号","payment":"52.00","status":"WAIT_SELLER_SEND_GOODS",)"
           R"("buyer_message":"请尽快发货","orders":[{"oid":)" + tid + R"(1,"num_iid":520001,"title":"矿泉水 550ml",)"
           R"("price":"2.00","num":20,"payment":"40.00","total_fee":"40.00","outer_id":"6901001","status":"WAIT_SELLER_SEND_GOODS"},)"
           R"({"oid":)" + tid + R"(2,"num_iid":520002,"title":"绿茶 500ml","price":"3.50","num":4,"payment":"12.00",)"
           R"("total_fee":"14.00","outer_id":"6901002","status":"WAIT_SELLER_SEND_GOODS"}]})";
}

// Both ends are included: TradesPage(21, 23) holds three orders.
std::string TradesPage(int from, int to)
{
    std::string trades;
    for (int n = from; n <= to; ++n)
        trades += (trades.empty() ? "" : ",") + Trade(n);
    // Each page reports the total of 23, not its own length; the reader learns from it that more
    // pages follow the first ten orders.
    return R"({"trade_fullinfo_get_response":{"total_results":23,"trades":[)" + trades + "]}}";
}

// The gateway's answers of a shop that signs in after two polls.
struct ShopGateway {
    // Has to be constructed before harness.Run, because the settings must be in the program folder
    // when the program starts. The member stand is already built when this body runs, so its
    // address can be written here.
    explicit ShopGateway(ScenarioHarness& harness)
    {
        harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"ShopGatewayAddress",
                             CString(platform::Utf8ToWide(stand.Base())));
        harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"ShopAddressPattern",
                             u"https://shop%s.example.com");
        // The key handed out here comes back as the nbaccount cookie of the later requests, and
        // the url is the page the browser is asked to open.
        stand.AnswerPath("/taobao/genkey.v1", R"({"errorcode":"","GenerateKeyResult":{"nbaccount":"SHOP-KEY-1","url":")" +
                                                  stand.Base() + R"(/login"}})");
        // The two pending answers are used up first, then the lasting answer of the next statement
        // applies, so a complete sign-in takes three requests.
        stand.AnswerPathInTurn("/taobao/auth.v1", {kPending, kPending});
        stand.AnswerPath("/taobao/auth.v1", kAuthorised);
        stand.AnswerPath("/taobao/taobao/shop/get", R"({"shop_get_response":{"title":"青禾网店","nick":"青禾店主","sid":12345}})");
        // Three items that make four link rows when saved: the water one, the shoes one for each
        // of their two sizes, the hat one. The water shares its outer_id with the first order's
        // line; the hat has none, so it needs a product picked by hand.
        stand.AnswerPath("/taobao/taobao/items/onsale/get",
                         R"({"item_get_response":{"totalResult":"3","items":[)"
                         R"({"num_iid":520001,"title":"矿泉水 550ml 整箱24瓶","outer_id":"6901001","skus":[]},)"
                         R"({"num_iid":520005,"title":"帆布鞋","outer_id":"FB01","skus":[{"sku_id":51,"properties":"尺码:40"},)"
                         R"({"sku_id":52,"properties":"尺码:41"}]},)"
                         R"({"num_iid":520006,"title":"遮阳帽","outer_id":"","skus":[]}]}})");
        // The pages go out by the order of the requests; nothing here looks at the page number a
        // request asks for.
        stand.AnswerPathInTurn("/taobao/taobao/trades/get", {TradesPage(1, 10), TradesPage(11, 20), TradesPage(21, 23)});
        // The delivery dialog's company list is filled from these two entries, and the scenario
        // waits for exactly two before it goes on.
        stand.AnswerPath("/taobao/taobao/logisticscompany/get",
                         R"({"logistics_companies_get_response":{"logistics_companies":{"logistics_company":[)"
                         R"({"code":"SF","id":1,"name":"顺丰速运"},{"code":"YTO","id":2,"name":"圆通速递"}]}}})");
        stand.AnswerPath("/taobao/taobao/trade/develiveraddress/update", R"({"rst":1})");
        stand.AnswerPath("/top", R"({"rst":1})");
        // The hook captures this, so the object must stay at its place for as long as the hook is
        // set.
        platform::SetShellOpenHook([this](const CString& path) {
            std::lock_guard<std::mutex> lock(openedLock);
            opened.push_back(path);
            return true;
        });
    }
    // The empty hook is put back before the members go, so no call can reach a destroyed lock or
    // list.
    ~ShopGateway() { platform::SetShellOpenHook({}); }
    // Returns a copy made under the lock, so a caller can index it while the program may still be
    // opening pages.
    std::vector<CString> Opened()
    {
        std::lock_guard<std::mutex> lock(openedLock);
        return opened;
    }

    RecordingStandIn stand;
    // Guards opened, which the hook fills while the scenario polls it.
    std::mutex openedLock;
    std::vector<CString> opened;
};

// Null while there is no main window, no page of that title yet, or the page is of another type;
// the waits below rely on this to poll without further checks.
CTBMenuWnd* ShopWindow()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CTBMenuWnd*>(MainWindow()->m_tabCtrl.FindPage(u"网店管理")) : nullptr;
}

// 网店管理 of the navigation buttons (the one after the home button).
CTBMenuWnd* OpenShop(Driver& person)
{
    HWND main = nullptr;
    // Stays null without a main window; the button's check below then reports it.
    person.OnGui([&] { main = g_pMainDlg != nullptr ? g_pMainDlg->GetSafeHwnd() : nullptr; });
    HWND button = person.Item(main, static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION + 1));
    EXPECT_NE(button, nullptr) << "no navigation button 网店管理";
    if (button == nullptr)
        return nullptr;
    person.Click(button);
    CTBMenuWnd* window = nullptr;
    // The page found last is kept by the assignment inside the condition. The wait's own result is
    // not reported here, so callers check the returned pointer for null.
    person.WaitFor([&] { return (window = ShopWindow()) != nullptr && ::IsWindowVisible(window->GetSafeHwnd()); });
    return window;
}

// A menu entry of the window's column clicked.
void ChooseEntry(Driver& person, CTBMenuWnd* window, int entry)
{
    // Lives outside the wait because the click below needs the rectangle that ended it.
    CRect rc;
    // The entries are where the window last painted them.
    ASSERT_TRUE(person.WaitFor([&] {
        rc = window->EntryRect(entry);
        return !rc.IsRectEmpty();
    })) << "entry " << entry << " is not drawn";
    // EntryRect is in the window's own coordinates, so the click goes to the window itself and not
    // to a child control.
    person.Click(window->GetSafeHwnd(), bills::CentreOf(rc));
    // Read on the window's thread: the page shown is set at the end of ShowPage, after
    // the page is made, and until then the last page is still the visible one.
    ASSERT_TRUE(person.WaitFor([&] {
        // Starts false on each try, so a try counts only by what the window's thread has just
        // seen.
        bool shown = false;
        person.OnGui([&] {
            // The casts give the branches one common type. An entry other than orders, items or
            // refunds falls through to the shop page.
            CWnd* page = entry == CTBMenuWnd::PAGE_ORDERS  ? static_cast<CWnd*>(window->OrdersPage())
                         : entry == CTBMenuWnd::PAGE_ITEMS ? static_cast<CWnd*>(window->ItemsPage())
                         : entry == CTBMenuWnd::PAGE_REFUNDS ? static_cast<CWnd*>(window->RefundsPage())
                                                             : static_cast<CWnd*>(window->ShopPage());
            // Three things must agree: the entry is current, its page exists, and that very page
            // is the visible one. The entry number alone could already have changed while the
            // previous page still shows.
            shown = window->CurrentPage() == entry && page != nullptr && window->VisiblePage() == page;
        });
        return shown;
    }));
    // The page is laid out by its first size (its grid's columns get their widths).
    ASSERT_TRUE(person.WaitFor([&] {
        HWND page = window->VisiblePage()->GetSafeHwnd();
        HWND grid = nullptr;
        // The page's type is not asked; whichever of the three grid ids exists on it is taken.
        for (int id : {CTBOrderDlg::IDC_GRID, CTBProdDlg::IDC_GRID, CTBRefundDlg::IDC_GRID})
            if (HWND found = ::GetDlgItem(page, id))
                grid = found;
        // A page without a grid, such as the shop page, has nothing to wait for. Otherwise a first
        // column still without width means cell positions cannot be clicked yet.
        return grid == nullptr || SSGetColWidthInPixels(grid, 0) > 0;
    }));
    // The page and its controls painted before the person goes on.
    person.OnGui([&] {
        ::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
}

// Reads the text on the window's thread and hands it on as UTF-8, so it compares directly with the
// literals in the scenarios.
std::string StatusOf(Driver& person, CTBMenuWnd* window)
{
    std::string text;
    person.OnGui([&] { text = Utf8(window->StatusText()); });
    return text;
}

// The first column of the first row as text, which is why counts are compared with "4" or "0". No
// row and an empty cell both give an empty string.
std::string StoreCell(Driver& person, const CString& sql)
{
    const Json::Value rows = bills::Select(person, sql);
    return rows.isArray() && !rows.empty() ? Utf8(JsonText(RowCell(rows[0], 0))) : std::string();
}

HWND Shot(Driver& person, HWND main, const char* name)
{
    person.Shot(main, QString::fromLatin1(name));
    return main;
}

TEST(OnlineShopScenario, TheShopSignsInShowsItselfAndAnOrderShipsIntoASale)
{
    ScenarioHarness harness;
    ShopGateway gateway(harness);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Stock and cash are taken before anything is sold; the later checks are differences from
        // them and do not depend on the demo store's amounts.
        const double stock = bills::Stock(person, u"矿泉水 550ml");
        const double cash = bills::Cash(person);

        // No key yet: the question, then the browser gets the sign-in address.
        CTBMenuWnd* window = OpenShop(person);
        ASSERT_NE(window, nullptr) << person.DescribeWindows();
        ASSERT_TRUE(AnswerBox(person, u"请登录淘宝网，完成身份验证！"));
        // The address is opened only some time after the question is answered, so the count is
        // awaited before the first entry is read.
        ASSERT_TRUE(person.WaitFor([&] { return gateway.Opened().size() == 1; }));
        EXPECT_EQ(Utf8(gateway.Opened()[0]), gateway.stand.Base() + "/login");
        // Only the beginning is compared, as the rest of the status text is not fixed here.
        ASSERT_TRUE(person.WaitFor([&] { return StatusOf(person, window).find("正在验证用户登录状态") == 0; }));
        Shot(person, main, "online-shop-signin");
        // The sign-in spans several polls, hence a limit of its own instead of the default one.
        ASSERT_TRUE(person.WaitFor([&] { return window->IsSignedIn() != FALSE; }, 30000)) << StatusOf(person, window);
        // Two pending answers and the authorising one make three; a fourth request would mean
        // polling went on after the success.
        EXPECT_EQ(gateway.stand.RequestsOf("/taobao/auth.v1").size(), 3u);
        EXPECT_EQ(gateway.stand.RequestsOf("/taobao/auth.v1").back().cookie, "nbaccount=SHOP-KEY-1");

        // The shop page: its values read after the sign-in; 同步至门市版 renames the store.
        CTBShopDlg* shop = window->ShopPage();
        // The three items are the totalResult of the on-sale answer. Reading must be over as well,
        // since the title and address are checked straight after.
        ASSERT_TRUE(person.WaitFor([&] { return shop->ItemCount() == 3 && !shop->Reading(); }));
        EXPECT_EQ(Utf8(shop->ShopTitle()), "青禾网店");
        // The %s of the address pattern is replaced by the shop's sid, 12345.
        EXPECT_EQ(Utf8(shop->ShopAddress()), "https://shop12345.example.com");
        person.OnGui([&] { window->UpdateWindow(); });
        Shot(person, main, "online-shop-shop");
        person.Click(person.Item(shop->GetSafeHwnd(), CTBShopDlg::IDC_SYNC));
        // The status is the sign that the store was written; only then is the name queried.
        ASSERT_TRUE(person.WaitFor([&] { return StatusOf(person, window) == "店铺信息同步成功！"; }));
        EXPECT_EQ(StoreCell(person, u"SELECT name FROM sysinfo WHERE id = 1"), "青禾网店");

        // The orders page: 23 orders over three gateway pages.
        ChooseEntry(person, window, CTBMenuWnd::PAGE_ORDERS);
        CTBOrderDlg* orders = window->OrdersPage();
        person.Click(person.Item(orders->GetSafeHwnd(), CTBOrderDlg::IDC_READ));
        ASSERT_TRUE(person.WaitFor(
            [&] { return StatusOf(person, window) == "完成读取！已读取23条“买家已付款，待发货”订单。"; }, 30000))
            << StatusOf(person, window);
        EXPECT_EQ(gateway.stand.RequestsOf("/taobao/taobao/trades/get").size(), 3u);
        // Row 23 holding order 23 shows that the three pages were appended in the order they
        // arrived.
        EXPECT_EQ(bills::CellText(person, orders->Grid(), CTBOrderDlg::COL_TID, 23), CString(u"3200000000000023"));
        Shot(person, main, "online-shop-orders");

        // 发货 of the first order: the dialog, the sender's fields, a missing number's balloon.
        HWND grid = orders->Grid();
        person.Click(grid, CellCentre(person, grid, CTBOrderDlg::COL_SHIP, 1));
        HWND deliver = person.WaitWindow(u"门市版-确认淘宝发货");
        ASSERT_NE(deliver, nullptr) << person.DescribeWindows();
        ASSERT_TRUE(person.WaitFor([&] {
            // The companies come from the gateway after the dialog is up; selecting the first one
            // earlier would select nothing.
            return ::SendDlgItemMessageW(deliver, CTBDeliverDlg::IDC_COMPANY, CB_GETCOUNT, 0, 0) == 2;
        }));
        // The dialog places its controls when it paints: the buttons stand at the bottom right.
        ASSERT_TRUE(person.WaitFor([&] {
            RECT client;
            ::GetClientRect(deliver, &client);
            RECT confirm;
            ::GetWindowRect(::GetDlgItem(deliver, CTBDeliverDlg::IDC_CONFIRM), &confirm);
            POINT corner{confirm.right, confirm.bottom};
            ::ScreenToClient(deliver, &corner);
            // The confirm button's right edge stands 97 pixels from the client's right and its
            // bottom 10 above the lower edge: in a client of 800 by 500 the corner is at 703, 490.
            // Before that layout a click would aim at the old place.
            return corner.x == client.right - 97 && corner.y == client.bottom - 10;
        }));
        person.OnGui([&] { ::RedrawWindow(deliver, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); });
        online::TypeInto(person, person.Item(deliver, CTBDeliverDlg::IDC_SENDER_MOBILE), QStringLiteral("13800000000"));
        online::TypeInto(person, person.Item(deliver, CTBDeliverDlg::IDC_SENDER_ZIP), QStringLiteral("510000"));
        online::TypeInto(person, person.Item(deliver, CTBDeliverDlg::IDC_SENDER_ADDRESS), QStringLiteral("天河路 1 号"));
        // The sender's region: 广东省, then 广州市 once the province filled the cities.
        auto choose = [&](int id, const char16_t* text) {
            // CB_SETCURSEL sends no notification of its own, so CBN_SELCHANGE is sent by hand;
            // without it the dialog would not fill the list that depends on this choice.
            person.OnGui([&] {
                // Starting at -1 searches the whole list for the exact text.
                const LRESULT at = ::SendDlgItemMessageW(deliver, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(text));
                ::SendDlgItemMessageW(deliver, id, CB_SETCURSEL, at, 0);
                ::SendMessageW(deliver, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(::GetDlgItem(deliver, id)));
            });
        };
        // Province, city, district in this order: the city can be found only once the province's
        // change has been handled. SendMessage returns after that handling, so no wait is needed
        // between them.
        choose(CTBDeliverDlg::IDC_SENDER_PROVINCE, u"广东省");
        choose(CTBDeliverDlg::IDC_SENDER_CITY, u"广州市");
        choose(CTBDeliverDlg::IDC_SENDER_DISTRICT, u"天河区");
        person.OnGui([&] {
            ::SendDlgItemMessageW(deliver, CTBDeliverDlg::IDC_COMPANY, CB_SETCURSEL, 0, 0);
        });
        person.Click(person.Item(deliver, CTBDeliverDlg::IDC_CONFIRM));
        // The first confirmation leaves the tracking number out on purpose. The lambda streamed
        // into the assertion runs only when it fails, and then collects the dialog's state for the
        // message.
        ASSERT_NE(WaitTooltip(person, u"请填写物流单号！"), nullptr) << [&] {
            std::string shown;
            person.OnGui([&] {
                // FromHandlePermanent gives null for a window without a lasting object, so a
                // dialog that is already gone adds nothing.
                if (auto* dlg = dynamic_cast<CTBDeliverDlg*>(CWnd::FromHandlePermanent(deliver)))
                    shown = Utf8(dlg->Tooltip().GetShownText()) + " busy " + std::to_string(dlg->Busy()) +
                            " shipped " + std::to_string(dlg->Shipped()) + " name " + Utf8(dlg->Fields().senderName) +
                            " mobile " + Utf8(dlg->Fields().senderMobile) + " tracking " +
                            Utf8(dlg->Fields().trackingNumber) + " company " + Utf8(dlg->Fields().companyName);
                if (auto* dlg = dynamic_cast<CTBDeliverDlg*>(CWnd::FromHandlePermanent(deliver))) {
                    // The check works on a copy, so the diagnosis leaves the dialog's own fields
                    // as they were.
                    tbdeliver::DeliveryFields copy = dlg->Fields();
                    if (auto refusal = tbdeliver::CheckFields(copy))
                        shown += " refusal " + Utf8(refusal->text);
                }
            });
            // Tells whether the address update went out although the balloon never came.
            shown += " updates " + std::to_string(gateway.stand.RequestsOf("/taobao/taobao/trade/develiveraddress/update").size());
            return shown;
        }();
        person.Shot(deliver, QStringLiteral("online-shop-deliver"));
        // The same dialog is still open after the refusal and kept its other fields, so only the
        // number is added before confirming again.
        online::TypeInto(person, person.Item(deliver, CTBDeliverDlg::IDC_TRACKING), QStringLiteral("SF1001"));
        person.Click(person.Item(deliver, CTBDeliverDlg::IDC_CONFIRM));
        ASSERT_TRUE(AnswerBox(person, u"订单生成销售单成功！"));
        ASSERT_TRUE(person.WaitGone(deliver));

        // The gateway got the address and the shipping; the store holds the sale.
        const auto updates = gateway.stand.RequestsOf("/taobao/taobao/trade/develiveraddress/update");
        // Exactly one, although the button was clicked twice: the refused confirmation must not
        // reach the gateway.
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].params.find("tid")->second, "3200000000000001");
        const auto ships = gateway.stand.RequestsOf("/top");
        ASSERT_EQ(ships.size(), 1u);
        EXPECT_NE(ships[0].body.find("\"cmd\":\"logistics.offline.send\""), std::string::npos);
        EXPECT_NE(ships[0].body.find("\"out_sid\":\"SF1001\""), std::string::npos);
        // The remark begins with the order number and may go on after it, hence the trailing
        // wildcard.
        EXPECT_EQ(StoreCell(person, u"SELECT c.name FROM sales AS s JOIN companies AS c ON c.id = s.company_id "
                                    u"WHERE s.remark LIKE '淘宝订单号：3200000000000001%'"),
                  "淘宝网客户");
        // 20 is the quantity of the water line in the order.
        EXPECT_DOUBLE_EQ(bills::Stock(person, u"矿泉水 550ml"), stock - 20);
        // The cash rises by the order's payment of 52.00, not by the 54.00 of the lines'
        // total_fee.
        EXPECT_NEAR(bills::Cash(person), cash + 52.0, 1e-9);
        EXPECT_NEAR(bills::Balance(person, u"淘宝网客户"), 0.0, 1e-9) << "paid in full";
        // Awaited, not read once, as the mirror row may go after the dialog has closed.
        EXPECT_TRUE(person.WaitFor([&] {
            return StoreCell(person, u"SELECT count(*) FROM net_tbbillmain WHERE tid = '3200000000000001'") == "0";
        })) << "the order left the mirror";
        // The sales report counts it.
        CString reply;
        CString error;
        Json::Value fields;
        // A span this wide holds the sale whatever day the scenario runs on.
        fields["from_on"] = "2000-01-01";
        fields["to_on"] = "2099-12-31";
        person.OnGui([&] {
            g_pMainDlg->ExecJsonText(host::RequestText("rpt.sale.stat", g_pMainDlg->GetSid(), fields), reply, error);
        });
        EXPECT_NE(reply.Find(u"矿泉水 550ml"), -1) << Utf8(error);
    });
}

TEST(OnlineShopScenario, ItemsAreLinkedToProductsAndRefundsBecomeReturnBills)
{
    ScenarioHarness harness;
    ShopGateway gateway(harness);
    // A key the gateway still authorises: no question, no browser.
    gateway.stand.AnswerPathInTurn("/taobao/auth.v1", {});
    // Refund R1 is 3 x 2.00 = 6.00 and R2 is 2 x 3.50 = 7.00; the quantities and fees are what the
    // stock and cash checks below are measured against.
    gateway.stand.AnswerPath(
        "/taobao/taobao/refunds/get",
        R"({"refunds_receive_get_response":{"total_results":2,"refunds":[)"
        R"({"refund_id":"R1","has_good_return":true,"title":"矿泉水 550ml","num":3,"price":"2.00","refund_fee":"6.00",)"
        R"("num_iid":"520001","outer_id":"6901001","tid":"T1","buyer_nick":"买家1","modified":"2024-05-10 10:00:00"},)"
        R"({"refund_id":"R2","has_good_return":true,"title":"绿茶 500ml","num":2,"price":"3.50","refund_fee":"7.00",)"
        R"("num_iid":"520002","outer_id":"6901002","tid":"T2","buyer_nick":"买家2","modified":"2024-05-10 11:00:00"}]}})");
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The key must be stored before the shop window is opened, because the opening decides
        // between asking for a login and checking a stored key.
        person.OnGui([] { shopgw::WriteStoredKey(u"SHOP-KEY-2"); });
        CTBMenuWnd* window = OpenShop(person);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(person.WaitFor([&] { return window->IsSignedIn() != FALSE; }, 30000)) << StatusOf(person, window);
        EXPECT_TRUE(gateway.Opened().empty());

        // Items: read, a product picked for the unlinked hat, the titles copied, saved.
        ChooseEntry(person, window, CTBMenuWnd::PAGE_ITEMS);
        CTBProdDlg* items = window->ItemsPage();
        person.Click(person.Item(items->GetSafeHwnd(), CTBProdDlg::IDC_READ));
        // Busy and Working must both be over, since the rows are searched next and must not change
        // under the search.
        ASSERT_TRUE(person.WaitFor([&] { return !items->Busy() && !items->Working() && items->ItemsRead() == 3; }, 30000))
            << StatusOf(person, window);
        HWND grid = items->Grid();
        // 0 doubles as "not found": the search starts at row 1, and the loop stops as soon as a
        // row is set.
        long hat = 0;
        person.OnGui([&] {
            for (long r = 1; r < SSGetMaxRows(grid) && hat == 0; ++r)
                if (items->CellText(CTBProdDlg::COL_ITEM, r) == u"520006")
                    hat = r;
        });
        ASSERT_GT(hat, 0);
        person.Click(grid, CellCentre(person, grid, CTBProdDlg::COL_PICKER, hat));
        ASSERT_TRUE(person.WaitFor([&] { return bills::Shown(items->Picker()); })) << "the picker did not come";
        HWND list = items->Picker()->m_list.GetSafeHwnd();
        // Whichever product stands first is taken; its name is read from the grid afterwards, so
        // the check does not depend on the demo's products.
        person.DoubleClick(list, bills::ListRowCentre(person, list, 0));
        ASSERT_TRUE(person.WaitFor([&] { return !items->CellText(CTBProdDlg::COL_NAME, hat).IsEmpty(); }));
        const CString picked = bills::CellText(person, grid, CTBProdDlg::COL_NAME, hat);
        person.Click(person.Item(items->GetSafeHwnd(), CTBProdDlg::IDC_COPY));
        // Saving comes after copying, so what is stored includes the copied titles.
        person.Click(person.Item(items->GetSafeHwnd(), CTBProdDlg::IDC_SAVE));
        ASSERT_TRUE(person.WaitFor(
            [&] { return StatusOf(person, window).find("同步成功！本次您共同步了") == 0 && !items->Working(); }, 30000))
            << StatusOf(person, window);
        person.OnGui([&] { window->UpdateWindow(); });
        Shot(person, main, "online-shop-items");
        // One row for the water, two for the shoe sizes and one for the hat.
        EXPECT_EQ(StoreCell(person, u"SELECT count(*) FROM net_tbprodtlx WHERE num_iid IN ('520001','520005','520006')"), "4");
        EXPECT_EQ(StoreCell(person, u"SELECT p.name FROM net_tbprodtlx AS l JOIN products AS p ON p.id = l.product_id "
                                    u"WHERE l.num_iid = '520006'"),
                  Utf8(picked));
        // The underscore stands for one character, so the pattern covers both 尺码:40 and 尺码:41: a
        // product for each size of the shoes.
        EXPECT_EQ(StoreCell(person, u"SELECT count(*) FROM products WHERE name LIKE '帆布鞋 尺码:4_' AND code LIKE 'FB01-_'"),
                  "2");

        // Refunds: read, one quantity lowered and returned; the batch returns the rest.
        const double water = bills::Stock(person, u"矿泉水 550ml");
        const double tea = bills::Stock(person, u"绿茶 500ml");
        const double cash = bills::Cash(person);
        ChooseEntry(person, window, CTBMenuWnd::PAGE_REFUNDS);
        CTBRefundDlg* refunds = window->RefundsPage();
        person.Click(person.Item(refunds->GetSafeHwnd(), CTBRefundDlg::IDC_READ));
        ASSERT_TRUE(person.WaitFor([&] { return !refunds->Reading() && refunds->RefundsListed() == 2; }, 30000));
        HWND rgrid = refunds->Grid();
        // A refund takes a block of four rows: R1 has its action in row 1 and its goods in row 4,
        // and R2's action follows in row 5.
        person.Click(rgrid, CellCentre(person, rgrid, CTBRefundDlg::COL_QUANTITY, 4));
        // A fatal failure inside the helper ends only the helper; the wrapper makes it end the
        // scenario too.
        ASSERT_NO_FATAL_FAILURE(bills::TypeIntoActiveCell(person, rgrid, CTBRefundDlg::COL_QUANTITY, 4, QStringLiteral("2")));
        // Clicking another cell ends the edit, and the amount is then worked out anew: 2 x 2.00 =
        // 4.00.
        person.Click(rgrid, CellCentre(person, rgrid, CTBRefundDlg::COL_TITLE, 4));
        ASSERT_TRUE(person.WaitFor([&] { return refunds->CellText(CTBRefundDlg::COL_AMOUNT, 4) == u"4.00"; }))
            << Utf8(refunds->CellText(CTBRefundDlg::COL_AMOUNT, 4));
        person.Click(rgrid, CellCentre(person, rgrid, CTBRefundDlg::COL_ACTION, 1));
        ASSERT_TRUE(person.WaitFor([&] { return refunds->CellText(CTBRefundDlg::COL_ACTION, 1) == u"OK"; }));
        // The stock follows the lowered quantity of 2, not the 3 the gateway reported.
        EXPECT_DOUBLE_EQ(bills::Stock(person, u"矿泉水 550ml"), water + 2);
        // The cash falls by the whole refund_fee of 6.00, not by the 4.00 of the amount cell.
        EXPECT_NEAR(bills::Cash(person), cash - 6.0, 1e-9);
        // The second refund's mirror row is gone by now: the batch reports it failing.
        person.OnGui([] {
            Json::Value done;
            CMVGetJsonData().ExecSql(u"DELETE FROM net_tbrefund WHERE refund_id = 'R2'", done);
        });
        person.OnGui([&] { refunds->SendMessage(WM_COMMAND, MAKEWPARAM(CTBRefundDlg::IDC_BATCH, BN_CLICKED), 0); });
        // One failure and no success: R1 is already converted and is not counted again.
        ASSERT_TRUE(person.WaitFor([&] { return StatusOf(person, window) == "淘宝退款单数据同步成功0条，失败1！"; }))
            << StatusOf(person, window);
        EXPECT_EQ(Utf8(refunds->CellText(CTBRefundDlg::COL_ACTION, 5)), "错误:退货单不存在");
        Shot(person, main, "online-shop-refunds");
        // A refund that fails to convert books no goods.
        EXPECT_DOUBLE_EQ(bills::Stock(person, u"绿茶 500ml"), tea);
        // A new read leaves out the converted refund.
        person.Click(person.Item(refunds->GetSafeHwnd(), CTBRefundDlg::IDC_READ));
        // Reading is also false before the click has taken effect, so the second request shows
        // that the new read has started. It may start between the two tests of this condition,
        // which is why the end is awaited once more below.
        ASSERT_TRUE(person.WaitFor([&] { return !refunds->Reading() && gateway.stand.RequestsOf("/taobao/taobao/refunds/get").size() >= 2; }, 30000));
        ASSERT_TRUE(person.WaitFor([&] { return !refunds->Reading(); }));
        // The gateway still answers with both refunds; R1 is dropped by the program, and R2 moves
        // up into the first block, with its id in row 4.
        EXPECT_EQ(refunds->RefundsListed(), 1);
        EXPECT_EQ(Utf8(refunds->CellText(CTBRefundDlg::COL_REFUND_ID, 4)), "R2");
    });
}

TEST(OnlineShopScenario, WithoutTheGatewaysAddressEveryButtonEndsAtTheNote)
{
    // No ShopGateway is built here, so the address is never written to the settings.
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CTBMenuWnd* window = OpenShop(person);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(person.WaitFor([&] { return StatusOf(person, window) == "此服务地址尚未配置。"; }));
        // Each menu entry is paired with the read button of its own page.
        for (const auto& [entry, button] : std::vector<std::pair<int, int>>{{CTBMenuWnd::PAGE_ORDERS, CTBOrderDlg::IDC_READ},
                                                                             {CTBMenuWnd::PAGE_ITEMS, CTBProdDlg::IDC_READ},
                                                                             {CTBMenuWnd::PAGE_REFUNDS, CTBRefundDlg::IDC_READ}}) {
            ChooseEntry(person, window, entry);
            // The page's listing of the mirror ends first: its end would report over the note.
            ASSERT_TRUE(person.WaitFor([&] {
                // A page that was never opened does not exist and counts as idle.
                return (window->OrdersPage() == nullptr || !window->OrdersPage()->Reading()) &&
                       (window->ItemsPage() == nullptr || !window->ItemsPage()->Working()) &&
                       (window->RefundsPage() == nullptr || !window->RefundsPage()->Reading());
            })) << entry;
            HWND pressed = person.Item(window->VisiblePage()->GetSafeHwnd(), button);
            // The note from opening the shop or from the round before would satisfy the wait below
            // at once, so the status is emptied before the click.
            person.OnGui([&] { window->SetStatusText(u"", FALSE); });
            person.Click(pressed);
            EXPECT_TRUE(person.WaitFor([&] { return StatusOf(person, window) == "此服务地址尚未配置。"; }))
                << entry << " " << StatusOf(person, window);
        }
        // The pages list what the store mirrors: the demo's two waiting orders.
        ChooseEntry(person, window, CTBMenuWnd::PAGE_ORDERS);
        // These rows come from the store alone, as no gateway was ever reached.
        EXPECT_EQ(bills::CellText(person, window->OrdersPage()->Grid(), CTBOrderDlg::COL_TID, 2),
                  CString(u"3100000000000002"));
    });
}

} // namespace
} // namespace oxa::scenario
