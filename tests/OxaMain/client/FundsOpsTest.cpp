// Receipts and payments over settlement accounts, and an account's money
// movements, through the client against the real service.
#include "MoneyFixture.h"

namespace oxa::test {
namespace {

// The kind travels with every call on a bill, and the fund flow gives the same number back as
// project_id, so these values must match the service's.
constexpr int kReceipt = 3;
constexpr int kPayment = 4;

class FundsOpsTest : public MoneyTest {
protected:
    // Both are created anew for each test and start at balance zero, so the balances checked later
    // come from the test's own bills alone.
    void SetUp() override
    {
        bank = NewAccount(u"银行存款");
        customer = NewPartner(1, "收款客户");
    }

    // A new bill (empty number) of the kind over the lines; its key.
    CString Write(int kind, int companyId, const TextRowTable& lines, int count, Json::Value& reply)
    {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. A refused
        // bill therefore doesn't stop the test here; callers assert that the key is not empty
        // before they go on with it.
        EXPECT_TRUE(client.WritePayment(kBillDate, kind, u"", u"收付备注", companyId, lines, count, reply))
            << Utf8(ShownText());
        return JsonText(JsonMember(reply, "md"));
    }

    int bank = 0;
    int customer = 0;
};

// Follows one bill through its whole life. After each step the balances of both accounts and of
// the customer are checked, since a bill that is stored but wrongly booked would still read back
// correctly.
TEST_F(FundsOpsTest, ReceiptOverTwoAccountsIsBookedReadChangedAndDeleted)
{
    Json::Value saved;
    const CString md = Write(kReceipt, customer, TextRowTable{{Num(kCashAccount), u"30"}, {Num(bank), u"50.5"}}, 2,
                             saved);
    ASSERT_FALSE(md.IsEmpty());
    const CString code = JsonText(JsonMember(saved, "code"));
    // Find gives the position of the match, so 0 means that the number begins with this prefix.
    EXPECT_EQ(code.Find(u"SKD"), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 30);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 50.5);
    // Money received lowers what the customer owes: 0 - 30 - 50.5 = -80.5. The customer had no
    // debt, so the balance turns negative, an advance in the customer's favour.
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), -80.5);

    Json::Value read;
    ASSERT_TRUE(client.ReadPayment(kReceipt, md, read));
    ASSERT_EQ(RowCount(read), 2);
    EXPECT_EQ(JsonInt(Cell(read, 0, "acct_id")), kCashAccount);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(read, 0, "amt")), 30);
    EXPECT_EQ(JsonText(Cell(read, 1, "acct_name")), CString(u"银行存款"));
    EXPECT_DOUBLE_EQ(JsonReal(Cell(read, 1, "amt")), 50.5);
    EXPECT_EQ(JsonText(Cell(read, 0, "remark")), CString(u"收付备注"));
    EXPECT_EQ(JsonText(Cell(read, 0, "company_name")), CString(u"收款客户"));

    // Listed once, under its kind only, with the bill's whole amount.
    Json::Value list;
    // The bill has two account lines but must appear as one row, with 30 + 50.5 = 80.5 as its
    // amount.
    ASSERT_TRUE(client.QueryPayments(kBillDate, kBillDate, kReceipt, u"", list));
    ASSERT_EQ(RowsWith(list, "md", md).size(), 1u);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(list, RowsWith(list, "md", md)[0], "amt")), 80.5);
    ASSERT_TRUE(client.QueryPayments(kBillDate, kBillDate, kPayment, u"", list));
    EXPECT_TRUE(RowsWith(list, "md", md).empty());
    // The last argument narrows the list by partner, and a part of the name is enough to match.
    ASSERT_TRUE(client.QueryPayments(kBillDate, kBillDate, kReceipt, u"收款客", list));
    EXPECT_EQ(RowsWith(list, "md", md).size(), 1u);

    // The change addresses the bill by its key and keeps its number.
    Json::Value changed;
    // The new lines replace the old ones as a whole. Cash loses its 30 and returns to 0, the bank
    // goes from 50.5 to 20, and the customer from -80.5 to -20. Adding the new line to the old
    // bookings would give 70.5 for the bank.
    ASSERT_TRUE(client.UpdatePayment(md, kBillDate, kReceipt, code, u"改过", customer,
                                     TextRowTable{{Num(bank), u"20"}}, 1, changed))
        << Utf8(ShownText());
    EXPECT_EQ(JsonText(JsonMember(changed, "code")), code);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 20);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), -20);
    ASSERT_TRUE(client.ReadPayment(kReceipt, md, read));
    EXPECT_EQ(RowCount(read), 1);

    ASSERT_TRUE(client.DeletePayment(md));
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 0);
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), 0);
    // Checked before the next read, which is meant to fail and shows a message of its own.
    EXPECT_TRUE(ShownText().IsEmpty());
    EXPECT_FALSE(client.ReadPayment(kReceipt, md, read));
    EXPECT_GE(ShownText().Find(u"该收付款单不存在或已被删除"), 0);
}

TEST_F(FundsOpsTest, PaymentToASupplierLowersWhatTheShopOwes)
{
    // A purchase on credit first: the shop owes the supplier 60.
    const TextRowTable bought{Line(NewProduct("进货货品", 0), 1, 1, 6, 1, 10)};
    CString purchaseId;
    Json::Value reply;
    ASSERT_TRUE(client.AddPurchaseBill(kBillDate, 1, 60, 60, 1, 0, u"", kSupplier, kCashAccount, u"", bought, 1,
                                       purchaseId, reply));
    // An ASSERT, because the 14.5 expected further down only makes sense if the debt really starts
    // at 60.
    ASSERT_DOUBLE_EQ(PartnerBalance(2, kSupplier), 60);

    Json::Value saved;
    // The amount is typed text with a unit behind it; it counts as 45.5. Cash goes from 0 to
    // -45.5, as an account may fall below zero, and the debt from 60 to 60 - 45.5 = 14.5.
    const CString md = Write(kPayment, kSupplier, TextRowTable{{Num(kCashAccount), u"45.5元"}}, 1, saved);
    ASSERT_FALSE(md.IsEmpty());
    EXPECT_EQ(JsonText(JsonMember(saved, "code")).Find(u"FKD"), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), -45.5);
    EXPECT_DOUBLE_EQ(PartnerBalance(2, kSupplier), 14.5);

    Json::Value read;
    ASSERT_TRUE(client.ReadPayment(kPayment, md, read));
    ASSERT_EQ(RowCount(read), 1);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(read, 0, "amt")), 45.5);
    // A payment's key read as a receipt is no receipt.
    EXPECT_FALSE(client.ReadPayment(kReceipt, md, read));
    EXPECT_GE(ShownText().Find(u"该收付款单不存在或已被删除"), 0);
}

TEST_F(FundsOpsTest, RefusedBillIsNotReportedAsSaved)
{
    struct Case {
        const char* name;
        TextRowTable lines;
        int count;
        const char16_t* shown;
    };
    // Each case breaks one thing only. In the first the line itself is good but the count of 0
    // keeps it from being sent, so it is the count and not the table's size that decides.
    const Case cases[] = {
        {"no lines: no items sent", TextRowTable{{Num(kCashAccount), u"10"}}, 0, u"请输入结算账户和金额"},
        {"amount that is no number goes out as 0", TextRowTable{{Num(kCashAccount), u"abc"}}, 1, u"金额不能为零"},
        {"unknown account", TextRowTable{{u"999", u"10"}}, 1, u"该结算账户不存在或已被删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value reply;
        // Calls the client directly, since Write would report the expected refusal as a failure.
        EXPECT_FALSE(client.WritePayment(kBillDate, kReceipt, u"", u"", customer, c.lines, c.count, reply));
        EXPECT_GE(ShownText().Find(c.shown), 0);
    }
    // Checked once after all cases: a single one booked in spite of its refusal would leave cash
    // at something other than 0.
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 0);
    // An empty key names no bill. The call must fail and tell the user, though the wording is left
    // open here.
    EXPECT_FALSE(client.DeletePayment(u""));
    EXPECT_FALSE(ShownText().IsEmpty());
}

TEST_F(FundsOpsTest, FundFlowListsTheMovementsOfOneAccount)
{
    Json::Value reply;
    const CString receipt =
        Write(kReceipt, customer, TextRowTable{{Num(kCashAccount), u"30"}, {Num(bank), u"50"}}, 2, reply);
    const CString receiptCode = JsonText(JsonMember(reply, "code"));
    // The same reply object is used again, so the receipt's number had to be taken out of it
    // before this call.
    const CString payment = Write(kPayment, kSupplier, TextRowTable{{Num(kCashAccount), u"12"}}, 1, reply);
    const CString paymentCode = JsonText(JsonMember(reply, "code"));
    ASSERT_FALSE(receipt.IsEmpty());
    ASSERT_FALSE(payment.IsEmpty());

    Json::Value cash;
    ASSERT_TRUE(client.QueryFundFlow(kBillDate, kBillDate, kCashAccount, cash));
    // Both bills bear the same date, yet the rows are expected in the order of booking, receipt
    // first. The receipt fills in_amt and the payment out_amt.
    ASSERT_EQ(RowCount(cash), 2);
    EXPECT_EQ(JsonText(Cell(cash, 0, "code")), receiptCode);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(cash, 0, "in_amt")), 30);
    EXPECT_EQ(JsonInt(Cell(cash, 0, "project_id")), kReceipt);
    EXPECT_EQ(JsonText(Cell(cash, 0, "company_name")), CString(u"收款客户"));
    EXPECT_EQ(JsonText(Cell(cash, 1, "code")), paymentCode);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(cash, 1, "out_amt")), 12);
    EXPECT_EQ(JsonText(Cell(cash, 1, "project_name")), CString(u"付订金/欠款"));

    Json::Value bankFlow;
    // The receipt was 80 in all, but the flow of one account shows only its own share, here 50.
    // The payment never touched the bank, hence one row.
    ASSERT_TRUE(client.QueryFundFlow(kBillDate, kBillDate, bank, bankFlow));
    ASSERT_EQ(RowCount(bankFlow), 1);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(bankFlow, 0, "in_amt")), 50);

    // Outside the period nothing moves.
    Json::Value later;
    // The call still succeeds with no rows: an empty period is a valid answer and not an error.
    ASSERT_TRUE(client.QueryFundFlow(u"2026-03-06", u"2026-03-31", kCashAccount, later));
    EXPECT_EQ(RowCount(later), 0);
}

} // namespace
} // namespace oxa::test
