#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::NumberColumns;
using oxa::test::NumberColumnsName;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

std::string Utf8(const CString& text) { return platform::WideToUtf8(text.GetString()); }

// What a partner has been used for, written straight into the file.
struct Business {
    bool bills = false;   // sales bills of a customer, purchase bills of a supplier
    bool money = false;   // receipts of a customer, payments of a supplier
    bool flows = false;   // fund flows of the partner's side
};

struct Answer {
    int result;
    std::string message;
};

// A mix of business and how the refusal and the offer name it.
struct MixCase {
    Business business;
    const char* kinds;       // as the refusal names them
    const char* offerKinds;  // as the offer names them
};

// Every balance comparison also runs where the number columns are declared TEXT.
class LegacyTips : public ::testing::TestWithParam<NumberColumns> {
public:
    static constexpr int kPartner = 50;

    void AddPartner(int type, const char16_t* balance = u"0.00000000", int disabled = 0, int id = kPartner)
    {
        mvbll::BoundDML(store.db(),
                        u"INSERT INTO Companies (CompanyID, CompanyName, CompanyType, CurAmount, IsDisable) "
                        u"VALUES (?, ?, ?, ?, ?)",
                        id, CString(u"往来单位"), type, CString(balance), disabled);
    }
    void AddSale(int isSystem = 0)
    {
        mvbll::BoundDML(store.db(), u"INSERT INTO SaleBills (CompanyID, IsSystem) VALUES (?, ?)", kPartner, isSystem);
    }
    void AddPurchase(int isSystem = 0)
    {
        mvbll::BoundDML(store.db(), u"INSERT INTO PurBills (CompanyID, IsSystem) VALUES (?, ?)", kPartner, isSystem);
    }
    void AddAccount(int projectType, const char16_t* side)
    {
        mvbll::BoundDML(store.db(), u"INSERT INTO Account (CompanyID, ProjectType, AccountType) VALUES (?, ?, ?)",
                        kPartner, projectType, CString(side));
    }
    // A customer's or a supplier's business on its own side of the books.
    void AddBusiness(int type, const Business& b)
    {
        const char16_t* side = type == 1 ? u"收入" : u"支出";
        if (b.bills)
            type == 1 ? AddSale() : AddPurchase();
        if (b.money)
            AddAccount(2, side);
        if (b.flows)
            AddAccount(3, side);
    }
    void Reset()
    {
        for (const char16_t* table : {u"Companies", u"SaleBills", u"PurBills", u"Account"})
            store.Exec(CString(u"DELETE FROM ") + table);
    }
    Answer Ask(int type)
    {
        CString message;
        const int result = bll.GetTipsMsgByCompanies(store.db(), type, kPartner, message);
        return {result, Utf8(message)};
    }

    // The refusal (bound by a balance) and the offer (not bound) for each mix.
    void ExpectMixes(int type, const MixCase (&cases)[7], const std::string& noun)
    {
        for (const MixCase& c : cases) {
            for (const bool bound : {false, true}) {
                SCOPED_TRACE(std::string(c.kinds) + (bound ? " bound" : " free"));
                Reset();
                AddPartner(type, bound ? u"-0.01" : u"0");
                AddBusiness(type, c.business);
                const Answer answer = Ask(type);
                if (bound) {
                    EXPECT_EQ(answer.result, 0);
                    EXPECT_EQ(answer.message, "无法删除已经发生业务(" + std::string(c.kinds) + ")的" + noun + "！");
                } else {
                    EXPECT_EQ(answer.result, 2);
                    EXPECT_EQ(answer.message, "该" + noun + "已经发生业务(" + c.offerKinds +
                                                  ")，无法直接删除，但您可以直接停用该" + noun + "，确定立即停用吗？");
                }
            }
        }
    }

    OlderLayoutStore store{Presets::None, GetParam()};
    CSysBLL bll;
};

TEST_P(LegacyTips, CustomerMessagesNameTheBusinessFound)
{
    const MixCase cases[7] = {
        {{true, true, true}, "销售单，收款登记和资金流水", "销售单，收款登记和资金流水"},
        {{false, true, true}, "收款登记和资金流水", "收款登记和资金流水"},
        {{true, true, false}, "销售单和收款登记", "销售单，收款登记"},
        {{true, false, true}, "销售单和资金流水", "销售单，资金流水"},
        {{false, false, true}, "资金流水", "资金流水"},
        {{true, false, false}, "销售单", "销售单"},
        {{false, true, false}, "收款登记", "收款登记"},
    };
    ExpectMixes(1, cases, "客户");
}

TEST_P(LegacyTips, SupplierMessagesNameTheBusinessFound)
{
    const MixCase cases[7] = {
        {{true, true, true}, "进货单，付款登记和资金流水", "进货单，付款登记和资金流水"},
        {{false, true, true}, "付款登记和资金流水", "付款登记和资金流水"},
        {{true, true, false}, "进货单和付款登记", "进货单，付款登记"},
        {{true, false, true}, "进货单和资金流水", "进货单，资金流水"},
        {{false, false, true}, "资金流水", "资金流水"},
        {{true, false, false}, "进货单", "进货单"},
        {{false, true, false}, "付款登记", "付款登记"},
    };
    ExpectMixes(2, cases, "供应商");
}

TEST_P(LegacyTips, WhatCountsAndWhatBinds)
{
    // Sales bills only, no balance, enabled: the offer.
    AddPartner(1);
    AddSale();
    EXPECT_EQ(Ask(1).result, 2);
    // A balance of -0.01 binds; so does a disabled flag.
    store.Exec(u"UPDATE Companies SET CurAmount = '-0.01'");
    EXPECT_EQ(Ask(1).result, 0);
    // A balance settled in parts, left as float noise, is no balance at cents.
    store.Exec(u"UPDATE Companies SET CurAmount = '5.55e-17'");
    EXPECT_EQ(Ask(1).result, 2);
    store.Exec(u"UPDATE Companies SET CurAmount = '0.00000000', IsDisable = 1");
    EXPECT_EQ(Ask(1).result, 0);

    // Built-in bills and the other side's journal rows are no business of a customer.
    Reset();
    AddPartner(1, u"12.5", 1);
    AddSale(1);
    AddAccount(2, u"支出");
    AddAccount(3, u"支出");
    AddPurchase();
    EXPECT_EQ(Ask(1).result, 1);
    EXPECT_EQ(Ask(1).message, "确认删除当前选中的客户吗？");

    // A disabled supplier without business may go.
    Reset();
    AddPartner(2, u"0", 1);
    EXPECT_EQ(Ask(2).result, 1);
    EXPECT_EQ(Ask(2).message, "确认删除当前选中的供应商吗？");

    // A customer id whose row is a supplier's is not bound by that row.
    Reset();
    AddPartner(2, u"99", 1);
    AddSale();
    EXPECT_EQ(Ask(1).result, 2);
}

TEST_P(LegacyTips, OtherPartnersFillFivePlaces)
{
    struct Case {
        const char* name;
        int type;
        const char16_t* balance;
        void (*add)(LegacyTips&);
        Answer expected;
    };
    const Case cases[] = {
        {"nothing", 3, u"5", [](LegacyTips&) {}, {1, "确认删除当前选中的项吗？"}},
        {"purchases only", 3, u"0", [](LegacyTips& t) { t.AddPurchase(); },
         {2, "已经发生业务( 进货单   )，无法直接删除，但您可以直接停用它，确定立即停用吗？"}},
        {"everything, bound", 9, u"-3", [](LegacyTips& t) {
             t.AddSale();
             t.AddPurchase();
             t.AddAccount(2, u"收入");
             t.AddAccount(2, u"支出");
             t.AddAccount(3, u"其他");
         },
         {2, "无法删除已经发生业务(销售单 进货单 收款登记 付款登记 资金流水)的项！"}},
        {"fund flows of any side", 4, u"0", [](LegacyTips& t) { t.AddAccount(3, u"支出"); },
         {2, "已经发生业务(    资金流水)，无法直接删除，但您可以直接停用它，确定立即停用吗？"}},
        {"built-in bills", 3, u"0", [](LegacyTips& t) { t.AddSale(1); t.AddPurchase(2); },
         {1, "确认删除当前选中的项吗？"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        AddPartner(c.type, c.balance);
        c.add(*this);
        const Answer answer = Ask(c.type);
        EXPECT_EQ(answer.result, c.expected.result);
        EXPECT_EQ(answer.message, c.expected.message);
        CString direct;
        EXPECT_EQ(bll.GetTipsByOther(store.db(), kPartner, direct), c.expected.result);
        EXPECT_EQ(Utf8(direct), c.expected.message);
    }
}

TEST_P(LegacyTips, DatabaseErrorReachesTheCaller)
{
    store.Exec(u"DROP TABLE PurBills");
    CString message;
    EXPECT_THROW(bll.GetTipsMsgByCompanies(store.db(), 2, kPartner, message), CppSQLite3Exception);
    EXPECT_THROW(bll.GetTipsByOther(store.db(), kPartner, message), CppSQLite3Exception);
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyTips, BothNumberColumns(), NumberColumnsName);

} // namespace
