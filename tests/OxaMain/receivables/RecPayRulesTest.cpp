// The receipt and payment screen's plain rules: what tells the two kinds apart,
// the balance caption, the bill reference of the page link and the date rule.
#include "receivables/RecPayRules.h"
#include "framework/BillDateRule.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

using namespace recpay;

namespace {

std::string U8(const CString& s)
{
    return platform::WideToUtf8(s.GetString());
}

} // namespace

TEST(RecPayRules, TheTwoKindsDifferInEveryCodeAndText)
{
    struct Case {
        bool receipt;
        const char* code;
        int project, pickKind, partnerType;
        const char *open, *add, *change, *print, *title, *label, *amount, *cue, *history, *statement, *tmpl, *var;
    };
    const Case cases[] = {
        {true, "SKD", 3, 3, 1, "2200", "2201", "2204", "2203", "收款单", "客户名称：", "收款金额：",
         "请直接输入客户名称", "收款单查询", "应收对账单", "RecAccountBill.ndf", "InAmount"},
        {false, "FKD", 4, 4, 2, "2300", "2301", "2304", "2303", "付款单", "供应商名称：", "付款金额：",
         "请直接输入供应商名称", "付款单查询", "应付对账单", "PayAccountBill.ndf", "OutAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const BillKind& k = KindOf(c.receipt);
        EXPECT_EQ(k.bReceipt, c.receipt);
        EXPECT_EQ(U8(k.pszCode), c.code);
        EXPECT_EQ(k.nProjectId, c.project);
        EXPECT_EQ(k.nPartnerPickKind, c.pickKind);
        EXPECT_EQ(k.nPartnerType, c.partnerType);
        EXPECT_EQ(U8(k.pszOpenRight), c.open);
        EXPECT_EQ(U8(k.pszAddRight), c.add);
        EXPECT_EQ(U8(k.pszChangeRight), c.change);
        EXPECT_EQ(U8(k.pszPrintRight), c.print);
        EXPECT_EQ(U8(k.pszTitle), c.title);
        EXPECT_EQ(U8(k.pszPartnerLabel), c.label);
        EXPECT_EQ(U8(k.pszAmountLabel), c.amount);
        EXPECT_EQ(U8(k.pszPartnerCue), c.cue);
        EXPECT_EQ(U8(k.pszHistoryTitle), c.history);
        EXPECT_EQ(U8(k.pszStatement), c.statement);
        EXPECT_EQ(U8(k.pszTemplate), c.tmpl);
        EXPECT_EQ(U8(k.pszAmountVar), c.var);
        // A new bill asks for the add right, a saved one (it has a mark) for the change right.
        EXPECT_EQ(U8(SaveRight(k, CString())), c.add);
        EXPECT_EQ(U8(SaveRight(k, u"5f3a")), c.change);
    }
}

TEST(RecPayRules, BalanceCaptionByScreenAndPartnerType)
{
    struct Case {
        bool receipt;
        int type;
        double balance;
        const char* caption;
    };
    const Case cases[] = {
        {true, 1, 150.5, "应收余额：150.50"},
        {true, 2, 80, "应付余额：80.00"},     // a supplier on the receipt screen
        {true, 0, -3.456, "应收余额：-3.46"}, // an unknown type reads as a customer
        {true, 3, 0, "应收余额：0.00"},
        {false, 1, 12, "应付余额：12.00"}, // the payment screen: always what is owed to the partner
        {false, 2, 0.004, "应付余额：0.00"},
        {false, 3, 1234567.891, "应付余额：1234567.89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receipt << " type " << c.type);
        EXPECT_EQ(U8(BalanceCaption(c.receipt, c.type, c.balance)), c.caption);
    }
}

TEST(RecPayRules, OnlyARealNameNamesAPartner)
{
    const CString cue = KindOf(true).pszPartnerCue;
    EXPECT_FALSE(NamesPartner(CString(), cue));
    EXPECT_FALSE(NamesPartner(cue, cue));
    EXPECT_TRUE(NamesPartner(u"张记便利店", cue));
    // The other kind's cue is a name like any other here.
    EXPECT_TRUE(NamesPartner(KindOf(false).pszPartnerCue, cue));
}

TEST(RecPayRules, BillReferenceSplitsIntoNumberPartnerAndMark)
{
    struct Case {
        const char16_t* text;
        BOOL ok;
        const char *number, *partner, *mark;
    };
    const Case cases[] = {
        {u"", FALSE, "", "", ""},
        {u"SKD-20261217-0001|张记便利店|5f3a", TRUE, "SKD-20261217-0001", "张记便利店", "5f3a"},
        {u"SKD-1", TRUE, "SKD-1", "", ""},
        {u"SKD-1||5f3a", TRUE, "SKD-1", "", "5f3a"},
        {u"|", TRUE, "", "", ""},
        {u"a|b|c|d", TRUE, "a", "b", "c"}, // a fourth field is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.text));
        BillReference out;
        out.strMark = u"left over";
        EXPECT_EQ(ParseBillReference(c.text, out), c.ok);
        EXPECT_EQ(U8(out.strNumber), c.number);
        EXPECT_EQ(U8(out.strPartner), c.partner);
        EXPECT_EQ(U8(out.strMark), c.mark);
    }
}

TEST(RecPayRules, DateRuleClampsTheYearsAndFollowsTheMonth)
{
    using billdate::CodeStep;
    struct Case {
        int y, m, d;
        const char16_t* shown;  // the date of the shown number
        const char16_t* loaded; // the loaded bill's date ("" a new bill)
        int clamp;
        const char* date;
        CodeStep step;
    };
    const Case cases[] = {
        {2026, 12, 31, u"2026-12-01", u"", 0, "2026-12-31", CodeStep::Keep},
        {2027, 1, 1, u"2026-12-17", u"", 0, "2027-01-01", CodeStep::Renew},
        {2026, 3, 9, u"2026-12-17", u"2026-03-01", 0, "2026-03-09", CodeStep::RestoreBase},
        {1999, 6, 15, u"2026-12-17", u"", -1, "2000-01-01", CodeStep::Renew},
        {1999, 6, 15, u"2000-01-20", u"", -1, "2000-01-01", CodeStep::Keep},
        {2101, 1, 1, u"2026-12-17", u"", 1, "2099-12-31", CodeStep::Renew},
        {2101, 1, 1, u"2026-12-17", u"2099-12-02", 1, "2099-12-31", CodeStep::RestoreBase},
        {2100, 1, 1, u"2026-12-17", u"", 0, "2100-01-01", CodeStep::Renew}, // any day of 2100 stays
        {2100, 12, 31, u"2100-12-01", u"", 0, "2100-12-31", CodeStep::Keep},
        // The shown month wins over the loaded one.
        {2026, 3, 30, u"2026-03-01", u"2026-03-05", 0, "2026-03-30", CodeStep::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " against " << U8(c.shown));
        const billdate::DateStep step = billdate::ApplyDateRule(c.y, c.m, c.d, c.shown, c.loaded);
        EXPECT_EQ(step.nClamp, c.clamp);
        EXPECT_EQ(U8(step.strDate), c.date);
        EXPECT_EQ(step.step, c.step);
    }
    EXPECT_EQ(billdate::ClampedDate(-1), CTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(billdate::ClampedDate(1), CTime(2099, 12, 31, 0, 0, 0));
}
