// The names an order's save resolves against a real store: a line's product
// (found with its unit, re-enabled, or made with the right to make it), the
// customer, and the settlement account (asked for, refused, or taken by the id
// picked for the name the edit still shows).
#include "OrderSaveRig.h"

#include "framework/CompSelectDlg.h"
#include "orders/OrderSaveRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

class OrderNames : public OrderScreenRig {
  protected:
    // One product resolved; the outputs in the fields below.
    BOOL Resolve(const CString& name, const CString& unit, const CString& code = u"", const CString& price = u"0",
                 const CString& remark = u"")
    {
        productId.Empty();
        unitKind.Empty();
        msg.Empty();
        ratio = u"1";
        return dlg.ResolveLineProduct(name, code, price, remark, unit, productId, unitKind, msg, ratio);
    }
    void Exec(const CString& sql)
    {
        Json::Value reply;
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    // What the account picker does: the name into the edit, then the id to the screen.
    void PickAccount(const CString& name, int id)
    {
        SetItem(COrderBillEditDlg::IDC_ACCOUNT, name);
        const CString idText = billcells::IdText(id);
        CString picked = name;
        SendMessageW(dlg.m_hWnd, CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(idText.GetString()),
                     reinterpret_cast<LPARAM>(&picked));
    }

    CString productId, unitKind, msg, ratio;
};

TEST_F(OrderNames, FoundProductGivesItsUnitKindAndStoredRatio)
{
    struct Case {
        const char16_t* name;
        const char16_t* unit;
        int* id;
        const char16_t *kind, *ratio;
    };
    const Case cases[] = {
        {u"矿泉水550ml", u"箱", &water, u"2", u"24.00"}, // the second unit
        {u"矿泉水550ml", u"瓶", &water, u"1", u"24.00"}, // the main unit also sends the stored ratio
        {u"矿泉水550ml", u"", &water, u"1", u"24.00"},
        {u"矿泉水550ml", u"包", &water, u"1", u"24.00"},   // neither of its units
        {u"苏打饼干400g", u"袋", &biscuit, u"1", u"1.00"}, // the store keeps 1 without a second unit
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Resolve(c.name, c.unit)) << Utf8(c.unit);
        EXPECT_EQ(productId, billcells::IdText(*c.id)) << Utf8(c.unit);
        EXPECT_EQ(unitKind, CString(c.kind)) << Utf8(c.unit);
        EXPECT_EQ(ratio, CString(c.ratio)) << Utf8(c.unit);
        EXPECT_TRUE(msg.IsEmpty());
    }

    // A stopped product used on a line is in use again.
    Exec(u"update products set is_stop = 1 where id = " + billcells::IdText(biscuit));
    ASSERT_TRUE(Resolve(u"苏打饼干400g", u"袋"));
    EXPECT_EQ(Product(biscuit, "id,is_stop")["is_stop"].asInt(), 0);
}

TEST_F(OrderNames, NewProductOnlyWithTheRightToMakeIt)
{
    Open();
    g_pMainDlg->m_bProductsChanged = 0;
    WithoutRight(u"1001");
    EXPECT_FALSE(Resolve(u"桂花糕", u"盒", u"GH01", u"3.333333"));
    EXPECT_EQ(msg, CString(ordersave::kNoProductRight));
    EXPECT_EQ(IdByName(u"products", u"桂花糕"), 0);
    EXPECT_EQ(g_pMainDlg->m_bProductsChanged.load(), 0);

    g_pMainDlg->m_bIsAdmin = 1;
    ASSERT_TRUE(Resolve(u"桂花糕", u"盒", u"GH01", u"3.333333", u"冷藏")) << Utf8(ShownText());
    EXPECT_EQ(unitKind, CString(u"1"));
    EXPECT_EQ(ratio, CString(u"1")); // a made product keeps the line's ratio
    const int made = _wtoi(productId.GetString());
    ASSERT_GT(made, 0);
    EXPECT_EQ(IdByName(u"products", u"桂花糕"), made);
    const Json::Value product = Product(made, "id,code,unit,unit2,ratio,ptype_id,trade_prc,sale_prc,pur_prc,remark");
    EXPECT_EQ(Wire(product["code"]), CString(u"GH01"));
    EXPECT_EQ(Wire(product["unit"]), CString(u"盒"));
    EXPECT_EQ(Wire(product["remark"]), CString(u"冷藏"));
    EXPECT_EQ(product["ptype_id"].asInt(), 2);
    EXPECT_DOUBLE_EQ(product["trade_prc"].asDouble(), 3.333333);
    EXPECT_DOUBLE_EQ(product["sale_prc"].asDouble(), 0);
    EXPECT_DOUBLE_EQ(product["pur_prc"].asDouble(), 0);
    // The new unit was made with it, and the product picker is told to read its list again.
    EXPECT_EQ(client.UnitExists(u"盒"), 1);
    EXPECT_EQ(g_pMainDlg->m_bProductsChanged.load(), 1);
}

// The same two roads through the save: the tip at the name cell, or the new id sent with "utye" 1.
TEST_F(OrderNames, SaveMakesTheNewProductOrPointsAtItsLine)
{
    Open();
    WithoutRight(u"1001");
    Type({{u"矿泉水550ml", u"", u"瓶", u"2", u"2"}, {u"桂花糕", u"GH01", u"盒", u"4", u"2.50"}});
    Header(u"张记便利店");
    EXPECT_FALSE(dlg.SaveOrder(kBillDate));
    EXPECT_EQ(Tip(), Shown(ordersave::kNoProductRight));
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, ordercol::kName);
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(Sent("product.i"));
    EXPECT_FALSE(Sent("sorder.i"));

    g_pMainDlg->m_bIsAdmin = 1;
    recorder->Clear();
    ASSERT_TRUE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    const int made = IdByName(u"products", u"桂花糕");
    ASSERT_GT(made, 0);
    const Json::Value items = recorder->Request("sorder.i")["items"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]["product_id"].asInt(), made);
    EXPECT_EQ(items[1]["utye"].asInt(), 1);
    EXPECT_DOUBLE_EQ(Product(made, "id,trade_prc")["trade_prc"].asDouble(), 2.5);
}

TEST_F(OrderNames, CustomerFoundByNameOrMadeWithoutAQuestion)
{
    const int supplier = NewPartner(2, "鲜果批发");
    struct Case {
        const char16_t* name;
        int expected; // 0: a new customer
    };
    for (const Case& c : {Case{u"张记便利店", customer}, Case{u"鲜果批发", supplier}, Case{u"李记小卖部", 0}}) {
        CString id;
        ASSERT_TRUE(dlg.ResolvePartner(c.name, id)) << Utf8(c.name);
        if (c.expected != 0) {
            EXPECT_EQ(id, billcells::IdText(c.expected)) << Utf8(c.name);
            continue;
        }
        EXPECT_GT(_wtoi(id.GetString()), 0);
        Json::Value request;
        request["cmd"] = "company.q";
        request["tye"] = 1;
        request["flds"] = "id,name";
        EXPECT_GE(RowWithId(h.Raw(request), _wtoi(id.GetString())), 0) << "made as a customer";
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(OrderNames, AccountFoundAskedForOrRefused)
{
    struct Case {
        const char* label;
        const char16_t* name;
        int answer; // to the question
        bool ok;
        int expected; // the id; -1: a new account
        std::vector<const char16_t*> boxes;
    };
    const Case cases[] = {
        {"no name: the cash account", u"", 1, true, kCashAccount, {}},
        {"an account of the name", u"工商银行", 1, true, bank, {}},
        {"a new name, 取 消", u"微信收款", 2, false, 0, {u"微信收款 账户不存在，请问是否新建此账户?"}},
        {"a new name, 确 定", u"微信收款", 1, true, -1, {u"微信收款 账户不存在，请问是否新建此账户?"}},
        {"a terminal's name is never made",
         u"拉卡拉",
         1,
         false,
         0,
         {u"拉卡拉 账户不存在，请问是否新建此账户?", u"与系统默认结算账户冲突，请重新输入！"}},
    };
    for (const Case& c : cases) {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(c.answer);
        CString id;
        EXPECT_EQ(dlg.ResolveAccount(c.name, id) != FALSE, c.ok) << c.label;
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.label;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].text, CString(c.boxes[i])) << c.label;
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].caption, CString(u"账户异常")) << c.label;
            EXPECT_EQ(boxes[0].iconKind, 32) << c.label;
        }
        if (c.expected > 0) {
            EXPECT_EQ(id, billcells::IdText(c.expected)) << c.label;
        }
        if (c.expected < 0) {
            EXPECT_EQ(_wtoi(id.GetString()), IdByName(u"accts", c.name)) << c.label;
        }
        if (!c.ok && *c.name) {
            EXPECT_EQ(IdByName(u"accts", c.name), 0) << c.label << ": made after all";
        }
    }
}

// A picked account's id holds only while its name is shown: the store reads by id
// first, so a retyped account would otherwise have taken the deposit.
TEST_F(OrderNames, PickedAccountCountsOnlyForTheNameShown)
{
    Open();
    PickAccount(u"工商银行", bank);
    CString id;
    ASSERT_TRUE(dlg.ResolveAccount(u"工商银行", id));
    EXPECT_EQ(id, billcells::IdText(bank));

    SetItem(COrderBillEditDlg::IDC_ACCOUNT, u"现金");
    ASSERT_TRUE(dlg.ResolveAccount(u"现金", id));
    EXPECT_EQ(id, billcells::IdText(kCashAccount));

    // Through a save: the deposit lands on the account the edit shows.
    PickAccount(u"工商银行", bank);
    Type({{u"矿泉水550ml", u"", u"瓶", u"10", u"2"}});
    SetItem(COrderBillEditDlg::IDC_PARTNER, u"张记便利店");
    SetItem(COrderBillEditDlg::IDC_DEPOSIT, u"15");
    SetItem(COrderBillEditDlg::IDC_ACCOUNT, u"现金");
    const double cashBefore = AccountBalance(kCashAccount);
    ASSERT_TRUE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    EXPECT_EQ(recorder->Request("sorder.i")["bill"]["acct_id"].asInt(), kCashAccount);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), cashBefore + 15);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 0);
    // The save forgets what was picked: the next one looks the names up.
    EXPECT_TRUE(dlg.PickedAccountId().IsEmpty());
    EXPECT_TRUE(dlg.PickedPartnerId().IsEmpty());
}

} // namespace
} // namespace oxa::test
