// The print fill of one bill: the values of the sales, purchase and order templates,
// read back the way the print side reads them.
#include "BillPrintFixture.h"

namespace oxa::test {
namespace {

// The cup stands on two lines with different prices, so lines of the same product must stay apart
// and in order. The counts add up to 2 + 1 + 3 = 6.
TEST_P(LegacyBillPrint, AThreeLineSalesBill)
{
    Bill(BillKind::Sale, u"XS0001", customer,
         {{.productId = cup, .count = 2, .price = 5.5},
          {.productId = pot, .count = 1, .price = 80, .remark = u"礼盒"},
          {.productId = cup, .count = 3, .price = 5}},
         0.85, 50);
    // No WHERE is needed, as this is the only sales bill in the store.
    store.Exec(u"UPDATE SaleBills SET SaleOrderCode = 'DD0001', SettleAcctName = '现金'");
    store.Exec(u"UPDATE SaleBillItems SET DisRate = '0.9' WHERE ProductID = " + CString(std::to_string(pot).c_str()));
    // The member bears the customer's name. Two score rows carry this bill's number and the third
    // another bill's, so the golden file pins down which of them enter the printed scores.
    store.Exec(u"INSERT INTO VipMember (MemberName, VipCore) VALUES ('张三', '120');"
               u"INSERT INTO VipScores (MemberName, ScoreDocument, ScoreStyle, Scores) VALUES "
               u"('张三', 'XS0001', '0', '30'), ('张三', 'XS0001', '1', '5'), ('张三', 'XS0000', '0', '7')");
    // A successful fill must leave an earlier message as it was.
    msg = u"先前";
    ASSERT_EQ(Fill(Form::Sale, u"XS0001"), 0);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(Utf8(msg), "先前");
    EXPECT_TRUE(MatchesGolden(db(), "prints/sale_three_lines.golden"));
    // An empty result means that the print side can read back each row staged.
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"销售单"), "");
    EXPECT_EQ(Read(u"销售单", u"RowNo"), "1|2|3");
    EXPECT_EQ(Read(u"销售单", u"ItemCount", 3), "3.00000000");
    EXPECT_EQ(Read(u"销售单", u"Count"), "6.00000000");
}

TEST_P(LegacyBillPrint, APurchaseBillWithoutLines)
{
    Bill(BillKind::Purchase, u"JH0001", supplier, {}, 1, 0);
    // With no lines there is nothing to add up, so the head amounts are set directly to give the
    // templates values other than zero.
    store.Exec(u"UPDATE PurBills SET BillAmount = '40', DiscountAmount = '36', OweAmount = '36'");
    ASSERT_EQ(Fill(Form::Purchase, u"JH0001"), 0);
    // One entry of empty texts and zeros all the same.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(MatchesGolden(db(), "prints/pur_without_lines.golden"));
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"进货单"), "");
}

// The order is read back under the sales bill's kind, because orders have no kind of their own.
TEST_P(LegacyBillPrint, ASaleOrderPrintsAsASalesBill)
{
    Order(u"DD0001", u"2024-02-01", 0,
          {{.productId = cup, .count = 4, .price = 5}, {.productId = pot, .count = 1, .price = 80, .remark = u"加急"}});
    ASSERT_EQ(Fill(Form::Order, u"DD0001"), 0);
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(MatchesGolden(db(), "prints/order_two_lines.golden"));
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"销售单"), "");
}

// Partner values are staged only for an active partner of the bill's kind: type 1 on sales bills
// and orders, type 2 on purchases. The shop's and the bill's own values must still appear.
TEST_P(LegacyBillPrint, APartnerThatIsNoActivePartnerOfTheKindStagesNoPartnerValues)
{
    const long long disabled = AddPartner(db(), {.name = u"停用客户", .type = 1, .curAmount = 99, .disabled = true});
    const long long disabledSupplier =
        AddPartner(db(), {.name = u"停用供应商", .type = 2, .curAmount = 99, .disabled = true});
    // Two of the partners are members as well, so their empty score values cannot be explained by
    // a missing membership.
    store.Exec(u"INSERT INTO VipMember (MemberName, VipCore) VALUES ('停用客户', '5'), ('东风批发', '5')");
    struct Case {
        const char* name;
        Form form;
        long long partner;
        // Of 2 × 10 with 5 paid, 15 stays open; -15 is that amount alone, with nothing of the
        // partner's balance in it.
        const char* hisAmount; // "" where the form stages none
    } cases[] = {
        {"a disabled customer on a sales bill", Form::Sale, disabled, "-15.00000000"},
        {"a supplier on a sales bill", Form::Sale, supplier, "-15.00000000"},
        {"a customer on a purchase bill", Form::Purchase, customer, "-15.00000000"},
        {"a disabled supplier on a purchase bill", Form::Purchase, disabledSupplier, "-15.00000000"},
        {"a disabled customer on an order", Form::Order, disabled, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fill appends to what is staged, so the table must be emptied before each case.
        store.Exec(u"DELETE FROM SysPrintData");
        // Bills of earlier cases stay in the store; a number of its own keeps each case apart.
        const CString code = CString(u"B") + CString(std::to_string(++n).c_str());
        if (c.form == Form::Order) {
            Order(code, u"2024-02-01", 0, {{.productId = cup, .count = 2, .price = 10}});
            // Order writes the active customer, so the name is replaced afterwards. CompanyID
            // still points to the active one, and the values must stay empty all the same: the
            // name decides here.
            store.Exec(u"UPDATE SaleOrderBills SET CompanyName = '停用客户' WHERE BillCode = '" + code + u"'");
        } else {
            Bill(c.form == Form::Sale ? BillKind::Sale : BillKind::Purchase, code, c.partner,
                 {{.productId = cup, .count = 2, .price = 10}}, 1, 5);
        }
        ASSERT_EQ(Fill(c.form, code), 0);
        const CString kind = KindOf(c.form);
        for (const char16_t* value : {u"Contact", u"Tel", u"Fax", u"CustomerRemark", u"ProviderRemark", u"Email", u"QQ",
                                      u"Address", u"PostCode", u"InitAmount", u"CurAmount", u"Score", u"CurScore"})
            EXPECT_EQ(Read(kind, value), "") << Utf8(value);
        EXPECT_EQ(Read(kind, u"HisAmount"), c.hisAmount);
        // These two show that the fill did run, so the empty values above are no accident.
        EXPECT_EQ(Read(kind, u"StoreName"), "河西小铺");
        EXPECT_EQ(Read(kind, u"RowNo"), "1");
    }
}

// The label before the order number is printed only when there is an order number. The rate is
// printed as a percentage with two decimals, 0.85 as 85.00%; a zero rate is still printed, a NULL
// one is not.
TEST_P(LegacyBillPrint, TheOrderRemarkAndTheDiscountRate)
{
    struct Case {
        const char* name;
        Form form;
        const char16_t* orderCode; // null: NULL
        const char16_t* rate;      // null: NULL
        const char* remark;
        const char* printedRate; // "" for none staged
    } cases[] = {
        {"no order, no rate", Form::Sale, nullptr, nullptr, "", ""},
        {"an order and 0.85", Form::Sale, u"DD0001", u"0.85", "订单编号：", "85.00%"},
        {"an empty order code and no discount", Form::Sale, u"", u"1", "", "100.00%"},
        {"a zero rate", Form::Sale, nullptr, u"0", "", "0.00%"},
        {"a purchase without a rate", Form::Purchase, nullptr, nullptr, "", ""},
        {"a purchase at 0.85", Form::Purchase, nullptr, u"0.85", "", "85.00%"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.Exec(u"DELETE FROM SysPrintData");
        const CString code = CString(u"B") + CString(std::to_string(++n).c_str());
        const bool sale = c.form == Form::Sale;
        Bill(sale ? BillKind::Sale : BillKind::Purchase, code, sale ? customer : supplier,
             {{.productId = cup, .count = 1, .price = 10}});
        const CString table = sale ? u"SaleBills" : u"PurBills";
        mvbll::BoundDML(db(), (u"UPDATE " + table + u" SET DisCountRate = ? WHERE BillCode = ?").GetString(),
                        c.rate ? CString(c.rate) : CString(), code);
        // Binding an empty CString is not relied on to give NULL, so it is set outright. This
        // touches the bills of earlier cases too, which have already been checked.
        if (!c.rate)
            store.Exec(u"UPDATE " + table + u" SET DisCountRate = NULL");
        if (sale && c.orderCode)
            mvbll::BoundDML(db(), u"UPDATE SaleBills SET SaleOrderCode = ? WHERE BillCode = ?", c.orderCode, code);
        ASSERT_EQ(Fill(c.form, code), 0);
        const CString kind = KindOf(c.form);
        EXPECT_EQ(Read(kind, u"DisCountRate"), c.printedRate);
        if (sale) {
            EXPECT_EQ(Read(kind, u"SaleCodeRemark") + "|" + Read(kind, u"SaleOrderCode"),
                      std::string(c.remark) + "|" + (c.orderCode ? Utf8(c.orderCode) : std::string()));
        }
        // Read returns "" both for an empty value and for a missing row, so the rows are counted:
        // sales bills stage the remark even when it is empty, purchases never do.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SysPrintData WHERE KeyWordName = 'SaleCodeRemark'"), sale ? 1 : 0);
    }
}

TEST_P(LegacyBillPrint, ANumberThatNamesNoBillStagesOnlyTheCount)
{
    Bill(BillKind::Sale, u"XS0001", customer, {{.productId = cup, .count = 1, .price = 10}});
    Bill(BillKind::Purchase, u"XS0001", supplier, {{.productId = cup, .count = 1, .price = 10}});
    // The number must match exactly: a leading blank, a quotation mark or a wildcard finds no
    // bill.
    for (const char16_t* code : {u"XS9999", u"", u" XS0001", u"x' OR '1'='1", u"XS%"}) {
        SCOPED_TRACE(Utf8(code));
        for (Form form : {Form::Sale, Form::Order}) {
            store.Exec(u"DELETE FROM SysPrintData");
            // Reset so that the 0 below is known to come from the fill.
            entries = -7;
            ASSERT_EQ(Fill(form, code), 0);
            EXPECT_EQ(entries, 0);
            EXPECT_EQ(Staged(), "-1 Count=0.00000000 varCountfloat 销售单\n");
        }
    }
}

// A second fill adds its rows after the first one's instead of replacing them, so clearing the
// table is the caller's job. entries still counts only the latest fill: 2, not 4.
TEST_P(LegacyBillPrint, AFillRunTwiceStagesEveryRowTwice)
{
    Bill(BillKind::Sale, u"XS0001", customer,
         {{.productId = cup, .count = 2, .price = 5}, {.productId = pot, .count = 1, .price = 80}});
    ASSERT_EQ(Fill(Form::Sale, u"XS0001"), 0);
    const int once = Rows(u"销售单");
    const std::string first = Staged();
    ASSERT_EQ(Fill(Form::Sale, u"XS0001"), 0);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(Rows(u"销售单"), 2 * once);
    EXPECT_EQ(Staged(), first + first);
    EXPECT_EQ(Read(u"销售单", u"RowNo", 2), "2|2");
    EXPECT_EQ(Read(u"销售单", u"Count"), "3.00000000|3.00000000");
}

// A fill is all or nothing: whichever insert fails, no row stays, the result is -1 and entries
// keeps its old value.
TEST_P(LegacyBillPrint, AFillThatFailsStagesNothing)
{
    Bill(BillKind::Sale, u"XS0001", customer, {{.productId = cup, .count = 2, .price = 5}});
    Bill(BillKind::Purchase, u"JH0001", supplier, {{.productId = cup, .count = 2, .price = 5}});
    Order(u"DD0001", u"2024-02-01", 0, {{.productId = cup, .count = 2, .price = 5}});
    struct Case {
        const char* name;
        Form form;
        const char16_t* code;
        // Which insert into SysPrintData fails, counted from 1. The 0 is replaced by the number of
        // rows that a trial fill has staged.
        int failAt;    // 0: the last
        bool reported; // "SalePrintErr" in the message and the log
    } cases[] = {
        {"the sales bill's first value", Form::Sale, u"XS0001", 1, true},
        {"the sales bill's line", Form::Sale, u"XS0001", 35, true},
        {"the purchase bill's last value", Form::Purchase, u"JH0001", 0, false},
        {"the order's partner block", Form::Order, u"DD0001", 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row to fail must be one the fill writes.
        ASSERT_EQ(Fill(c.form, c.code), 0);
        // The trial run gives the row count; its rows and log lines are cleared before the real
        // attempt.
        const int staged = Rows(KindOf(c.form));
        ASSERT_GE(staged, c.failAt);
        store.Exec(u"DELETE FROM SysPrintData");
        log.Forget();
        msg = u"先前";
        entries = -7;
        // Planted only after the trial run, so that the trial's own inserts are not counted.
        store.FailNthWrite(u"SysPrintData", c.failAt ? c.failAt : staged, WriteKind::Insert);
        EXPECT_EQ(Fill(c.form, c.code), -1);
        // Must go before the next case, whose trial fill has to succeed.
        store.ClearPlantedFailures();
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SysPrintData"), 0);
        EXPECT_EQ(entries, -7);
        if (c.reported) {
            // rfind from position 0 finds the text only at the very start, so this is a
            // starts-with check.
            EXPECT_EQ(Utf8(msg).rfind("SalePrintErr:", 0), 0u) << Utf8(msg);
            // The failed statement follows the error text on a new line.
            EXPECT_NE(Utf8(msg).find("\r\nINSERT INTO SysPrintData"), std::string::npos) << Utf8(msg);
            EXPECT_NE(log.All().find("SalePrintErr:"), std::string::npos) << log.All();
        } else {
            // The purchase fill reports a failure through its result alone; message and log stay
            // as they were.
            EXPECT_EQ(Utf8(msg), "先前");
            EXPECT_EQ(log.All(), "");
        }
    }
}

// The list fills share the suite (BillListPrintTest.cpp).
INSTANTIATE_TEST_SUITE_P(Both, LegacyBillPrint, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
