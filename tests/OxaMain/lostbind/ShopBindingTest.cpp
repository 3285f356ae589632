// The shop binding against a real service whose cloud_sync= is the cloud-sync
// stand-in: the listed shops, the bound one, the carried account and token, and
// the failed account binding.
#include "CloudSyncStandIn.h"
#include "LostBindRig.h"
#include "WindowShots.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "cloud/DlgBindShop.h"
#include "cloud/ShopBindingRules.h"

#include <json/reader.h>

namespace oxa::test {
namespace {

using msbd::test::CloudSyncStandIn;

class Probe : public CDlgBindShop {
  public:
    using CDlgBindShop::CDlgBindShop;
    HWND Shops() const { return m_cboShops.m_hWnd; }
    bool ShopsEnabled() const { return ::IsWindowEnabled(m_cboShops.m_hWnd) != FALSE; }
    // Reads the entries in the order shown and keeps repeated names, since two shops may share
    // one.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_cboShops.GetCount(); ++i) {
            CString name;
            m_cboShops.GetLBText(i, name);
            names.push_back(Utf8Of(name));
        }
        return names;
    }
    int Selected() { return m_cboShops.GetCurSel(); }
    // BM_CLICK is sent, not posted, so the handler has returned before the next line and a test
    // can read the dialog's state at once.
    void Click(int id) { ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0); }
    // The user's choice: the selection and its notification.
    void Choose(int index)
    {
        // Setting the selection by code raises no CBN_SELCHANGE, so the notification that a user's
        // choice brings is sent by hand.
        m_cboShops.SetCurSel(index);
        ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SHOPS, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(m_cboShops.m_hWnd));
    }
};

// The parse result is not looked at, so callers must pass valid JSON.
Json::Value Parsed(const std::string& text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// A reply of "sync.shop.q" with the given rows of seven texts (as the service
// sends them: code page 936 bytes).
Json::Value ShopRows(const std::vector<std::vector<std::string>>& rows)
{
    Json::Value reply;
    // Made an array at once, so that a call without rows gives an empty array and not a null
    // value.
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& row : rows) {
        // A short row stays short and is not filled up to seven cells; the row that holds just C-5
        // depends on this.
        Json::Value r(Json::arrayValue);
        for (const std::string& cell : row)
            r.append(CMVGetJsonData::ToJsonString(CString(platform::Utf8ToWide(cell))));
        reply["rows"].append(r);
    }
    return reply;
}

class ShopBinding : public ::testing::Test {
  protected:
    ShopBinding() : m_cloud("", ""), m_harness(ClientHarness::Options{true, true, m_cloud.ConfLine(), true}) {}

    void SetUp() override
    {
        // The shops are out of guid order, two share a name and one has none, so that sorting, the
        // choice between equal names and the leaving out can all be seen. By guid the named ones
        // are 分店 (C-001), 总店 (C-002) and 总店 (C-003).
        m_cloud.AddAccount("shop@net", {{"C-003", "总店", "m3@x.cn", "c3", "服装", "北路3号", "13800000003"},
                                        {"C-002", "总店", "m2@x.cn", "c2", "服装", "南路2号", "13800000002"},
                                        {"C-001", "分店", "m1@x.cn", "c1", "鞋帽", "东路1号", "13800000001"},
                                        {"C-004", "", "m4@x.cn", "c4", "", "", ""}});
        // The password holds characters that XML has to escape.
        m_cloud.SetPlatformAccount("cloud-user", "Pw<&>9");
        Json::Value reply;
        ASSERT_TRUE(CMVGetJsonData().BindNetId(u"shop@net", reply));
        CString unused;
        ASSERT_TRUE(
            CMVGetJsonData().AccessKeyValue(1, u"OnlineUser", u"cloud-user|AQID|老板|1  ", u"保存云平台账号", unused));
        // A first argument of 1 writes the value, and the 0 in KeyValue reads it. Both values are
        // stored with trailing blanks, and the tests expect them back without.
        ASSERT_TRUE(CMVGetJsonData().AccessKeyValue(1, u"sys.user.token", u"tok-1 ", u"保存用户Token信息", unused));
        m_harness.Main().m_strCloudAccount = u"cloud-user";
    }
    std::string KeyValue(const CString& key)
    {
        CString value;
        EXPECT_TRUE(CMVGetJsonData().AccessKeyValue(0, key, CString(), CString(), value));
        return Utf8Of(value);
    }
    std::size_t Sent(const std::string& op) const
    {
        std::size_t count = 0;
        for (const Json::Value& request : m_cloud.Received())
            count += request["op"].asString() == op ? 1 : 0;
        return count;
    }
    INT_PTR Run(Probe& dlg, const std::function<void(ModalScript&)>& steps)
    {
        // Set before the dialog comes up; a step can still replace it, as the test with the wrong
        // password does.
        dlg.m_strCloudPassword = u"Pw<&>9";
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg);
        steps(script);
        return RunScripted(dlg, script);
    }

    CloudSyncStandIn m_cloud;
    ClientHarness m_harness;
};

TEST_F(ShopBinding, NamedShopsByGuidAndTheSmallestGuidOfAName)
{
    const shopbind::CloudShops shops = shopbind::ReadCloudShops(ShopRows({
        {"C-3", "总店", "m3@x.cn", "c3", "服装", "a3", "t3"},
        {"C-1", "总店", "m1@x.cn", "c1", "服装", "a1", "t1"},
        {"C-2", "分店", "m2@x.cn", "c2", "鞋帽", "a2", "t2"},
        {"C-4", "", "m4@x.cn", "c4", "", "", ""},               // no name: not kept
        {"C-2", "分店二", "n2@x.cn", "c2", "鞋帽", "b2", "u2"}, // the later row of a guid wins
        {"C-5"},                                                // short row: no name
    }));
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [guid, name] : shops.names)
        names.emplace_back(Utf8Of(guid), Utf8Of(name));
    // The names come out sorted by guid although the rows were not: C-3 was given first and stands
    // last.
    EXPECT_EQ(names,
              (std::vector<std::pair<std::string, std::string>>{{"C-1", "总店"}, {"C-2", "分店二"}, {"C-3", "总店"}}));
    // The later row of C-2 replaces the earlier one whole, so the address is b2 and not a2. A shop
    // that was not kept gives an empty text.
    EXPECT_EQ(Utf8Of(shopbind::Field(shops, u"C-2", u"addr")), "b2");
    EXPECT_EQ(Utf8Of(shopbind::Field(shops, u"C-4", u"mail")), "");

    const struct {
        const char16_t* name;
        const char* guid;
    } cases[] = {{u"总店", "C-1"}, {u"分店二", "C-2"}, {u"分店", ""}, {u"", ""}, {u"总店 ", ""}};
    // Names are matched whole. 总店 belongs to C-1 and C-3 and gives C-1; 分店 was replaced by 分店二,
    // and a trailing blank is not trimmed, so these two find nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8Of(shopbind::GuidForName(shops, c.name)), c.guid) << Utf8Of(c.name);
    // Rows that are a number and not an array read as no shops.
    EXPECT_TRUE(shopbind::ReadCloudShops(Parsed("{\"rows\":7}")).names.empty());
}

TEST_F(ShopBinding, BindBeforeTheConfirmationDoesNothing)
{
    Probe dlg(u"shop@net", &m_harness.Main());
    std::vector<std::string> before, ticked, unticked;
    bool enabledBefore = true, enabledTicked = false, enabledUnticked = true;
    int selected = -1;
    std::size_t bindsBefore = 0;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            before = dlg.Listed();
            enabledBefore = dlg.ShopsEnabled();
            dlg.Click(CDlgBindShop::IDC_BIND);
            // Taken before the tick, so that a binding sent too early is told apart from one sent
            // later in the test.
            bindsBefore = Sent("shop.bind");
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            ticked = dlg.Listed();
            enabledTicked = dlg.ShopsEnabled();
            selected = dlg.Selected();
            // The second click takes the tick away again, which has to empty and disable the list.
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            unticked = dlg.Listed();
            enabledUnticked = dlg.ShopsEnabled();
            dlg.Click(CDlgBindShop::IDC_CANCEL);
        });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(before.empty());
    EXPECT_FALSE(enabledBefore);
    EXPECT_EQ(bindsBefore, 0u) << "nothing bound before the confirmation";
    EXPECT_EQ(ticked, (std::vector<std::string>{"分店", "总店", "总店"})) << "named shops by guid";
    EXPECT_TRUE(enabledTicked);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(unticked.empty());
    EXPECT_FALSE(enabledUnticked);
    EXPECT_EQ(Sent("shop.bind"), 0u);
}

TEST_F(ShopBinding, BindsTheSmallestGuidOfTheShownNameAndKeepsTheAccount)
{
    Probe dlg(u"shop@net", &m_harness.Main());
    bool shot = false;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            // By guid the entry at index 2 is C-003. The guid is looked up from the shown name,
            // though, and 总店 gives C-002.
            dlg.Choose(2); // the second "总店"
            shot = SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("bind-shop-dialog"));
            dlg.Click(CDlgBindShop::IDC_BIND);
        });
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(shot);
    ASSERT_EQ(m_cloud.Bindings().size(), 1u);
    EXPECT_EQ(m_cloud.Bindings().begin()->second, "C-002") << "of equal names the smaller guid";
    EXPECT_EQ(Utf8Of(m_harness.Main().m_strShopGuid), "C-002");
    EXPECT_EQ(KeyValue(u"OnlineUser"), "cloud-user|AQID|老板|1");
    EXPECT_EQ(KeyValue(u"sys.user.token"), "tok-1");
    Json::Value shop;
    ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(shop));
    EXPECT_EQ(Utf8Of(JsonText(shop["name"])), "总店");
    // The address tells the two shops named 总店 apart: 南路2号 belongs to C-002 and 北路3号 to C-003.
    EXPECT_EQ(Utf8Of(JsonText(shop["addr"])), "南路2号");
    EXPECT_EQ(Sent("account.bind"), 1u);
}

TEST_F(ShopBinding, BindsTheEntryShownAfterARefill)
{
    Probe dlg(u"shop@net", &m_harness.Main());
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            dlg.Choose(1); // "总店"
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            dlg.Click(CDlgBindShop::IDC_CONFIRM); // refilled: "分店" shown selected
            dlg.Click(CDlgBindShop::IDC_BIND);
        });
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_cloud.Bindings().size(), 1u);
    // A choice remembered from before the refill would bind 总店, which is C-002. Unticking has to
    // drop it.
    EXPECT_EQ(m_cloud.Bindings().begin()->second, "C-001") << "the shop the list shows";
}

TEST_F(ShopBinding, FailedAccountBindingKeepsTheDialogOpenAndRepeats)
{
    Probe dlg(u"shop@net", &m_harness.Main());
    std::vector<ShownBox> boxes;
    bool open = false;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            // Replaces the password that Run has set, so that the account binding fails.
            dlg.m_strCloudPassword = u"wrong";
            // Drops the boxes shown so far; the two counted below then belong to the two presses
            // of the bind button.
            ClientHarness::TakeBoxes();
            dlg.Click(CDlgBindShop::IDC_CONFIRM);
            dlg.Click(CDlgBindShop::IDC_BIND);
            dlg.Click(CDlgBindShop::IDC_BIND);
            boxes = ClientHarness::TakeBoxes();
            open = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
            dlg.Click(CDlgBindShop::IDC_CLOSE);
        });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(Utf8Of(box.caption), "提示信息");
        EXPECT_EQ(Utf8Of(box.text), "云平台账号绑定当前网络账号及店铺失败,请稍后再试！");
        EXPECT_EQ(box.iconKind, 64);
    }
    EXPECT_EQ(Sent("shop.bind"), 2u) << "pressing again binds the store again";
    // A failed binding must leave the stored account and token in place.
    EXPECT_EQ(KeyValue(u"OnlineUser"), "cloud-user|AQID|老板|1");
    EXPECT_EQ(KeyValue(u"sys.user.token"), "tok-1");
}

} // namespace
} // namespace oxa::test
