// The money-flow steps: receipts, payments, income and expense entries and
// transfers into `funds`, every journal row on its own account, and the rows
// read back through msbd's own money book once the copy is handed over.
#include "ConversionRig.h"
#include "OlderLayoutRows.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// Journal rows are put into the old ledger, converted by the receipt, income or transfer steps,
// and looked up in `funds` by the id their ledger row had. The insert helper returns that id,
// which ties each expected line to its source row. Account ids are known only at run time, so
// expected lines carry marks that are replaced before comparing. The last test goes further: it
// closes the copy, hands it to the client, and checks balances, bills and transfers through the
// client's queries.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One journal row as plain SQL, for the rows the writers never leave.
struct JournalRow {
    // Names the entry, not the row: several rows may share it, and FID tells them apart.
    long long accountId;
    const char16_t* code;
    // Decides which step takes the row: 2 for receipts and payments, 3 for income and expense, 7
    // for transfers.
    int projectType;
    long long projectId;
    const char16_t* projectName;
    const char16_t* accountType;
    double in;
    double out;
    // 1 is the cash account, which is also where a row of an unknown account ends up.
    long long settleAcctId = 1;
    long long companyId = 0;
    const char16_t* date = u"2024-02-01";
    const char16_t* desp = u"";
};

long long AddRow(ConversionRig& rig, const JournalRow& r)
{
    CString sql;
    // Texts go between quotes as they are, so a value given here must not contain a single quote.
    sql.Format(u"INSERT INTO Account(AccountID,AccountDate,AccountCode,CompanyID,SettleAcctID,ProjectID,ProjectName,"
               u"ProjectType,AccountType,InAmount,OutAmount,AccountDesp,CreateDate,LastUpdateDate) "
               u"VALUES(%lld,'%s','%s',%lld,%lld,%lld,'%s',%d,'%s',%.2f,%.2f,'%s','2024-02-01 09:00:00',"
               u"'2024-02-02 10:00:00')",
               r.accountId, r.date, r.code, r.companyId, r.settleAcctId, r.projectId, r.projectName, r.projectType,
               r.accountType, r.in, r.out, r.desp);
    rig.Ledger().Exec(sql);
    // The new row has the highest FID. The converted row keeps this number as its id in `funds`.
    return rig.Ledger().Scalar(u"SELECT MAX(FID) FROM Account");
}

// The column order here is the order of the expected lines in the tests; change both together.
CString FundRow(ConversionRig& rig, long long id)
{
    CString sql;
    sql.Format(u"SELECT code, acct_id, project_id, tye, company_id, in_amt, out_amt FROM funds WHERE id=%lld", id);
    return rig.CopyRows(sql);
}

TEST(OldDataConvert, ReceiptsAndPaymentsKeepEveryRowItsAccountAndOneKeyPerBill)
{
    ConversionRig rig;
    const long long bank = AddSettleAcct(rig.Old(), {.name = u"银行卡", .initAmount = 100});
    const long long customer = AddPartner(rig.Old(), {.name = u"张三"});
    // A receipt taken into two accounts: the journal gives both rows one AccountID.
    const long long cash30 = AddJournalRow(rig.Old(), {.code = u"SKD001", .projectId = 3, .projectType = 2,
                                                       .companyId = customer, .settleAcctId = 1, .amount = 30});
    // The AccountID of the row just added, passed on so that the second row joins the same entry.
    const long long entry = rig.Ledger().Scalar(u"SELECT AccountID FROM Account ORDER BY FID DESC LIMIT 1");
    const long long bank20 =
        AddJournalRow(rig.Old(), {.accountId = entry, .code = u"SKD001", .projectId = 3, .projectType = 2,
                                  .companyId = customer, .settleAcctId = bank, .amount = 20});
    // An account the ledger no longer has: the cash account takes it.
    const long long gone = AddRow(rig, {90, u"SKD002", 2, 3, u"收订金/欠款", u"收入", 5, 0, 77, customer});
    // A number in small letters still counts as a receipt and keeps its spelling.
    const long long lower = AddRow(rig, {91, u"skd003", 2, 3, u"收订金/欠款", u"收入", 7, 0, bank, customer});
    const long long paid = AddRow(rig, {92, u"FKD001", 2, 4, u"付订金/欠款", u"支出", 0, 12, bank, customer});
    // A number with another prefix, like the empty one on the next row, is left out by both calls.
    AddRow(rig, {93, u"XSDD001", 2, 3, u"收订金/欠款", u"收入", 9, 0});
    AddRow(rig, {94, u"", 2, 3, u"收订金/欠款", u"收入", 9, 0});

    COXAUpdateDlg& conversion = rig.Conversion();
    ASSERT_TRUE(conversion.ImportReceiptsPayments(rig.Old(), 1, rig.List()));
    ASSERT_TRUE(conversion.ImportReceiptsPayments(rig.Old(), 2, rig.List()));
    // Seven rows went in; the two without a receipt or payment number give no text.
    EXPECT_EQ(rig.List().GetSize(), 5);
    ASSERT_EQ(Utf8(rig.RunList()), "");

    const struct {
        long long id;
        const char* row;
    } cases[] = {
        {cash30, "SKD001|1|3|2|%c|30.0|0.0"},  {bank20, "SKD001|%b|3|2|%c|20.0|0.0"},
        {gone, "SKD002|1|3|2|%c|5.0|0.0"},     {lower, "skd003|%b|3|2|%c|7.0|0.0"},
        {paid, "FKD001|%b|4|2|%c|0.0|12.0"},
    };
    for (const auto& c : cases) {
        std::string expected = c.row;
        // Each expected line names the customer, so this mark is always found. The account mark is
        // in only some of them and is tested for first.
        expected.replace(expected.find("%c"), 2, std::to_string(customer));
        if (const auto at = expected.find("%b"); at != std::string::npos)
            expected.replace(at, 2, std::to_string(bank));
        EXPECT_EQ(Utf8(FundRow(rig, c.id)), expected) << "row " << c.id;
    }
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT md) FROM funds WHERE code='SKD001'"), 1);
    // The two rows of the bill share md, yet each has its own sync_g.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT sync_g) FROM funds WHERE code='SKD001'"), 2);
    // SKD001, SKD002, skd003 and FKD001 make four keys for five rows.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT md) FROM funds"), 4) << "one key per bill number";
    // The key must be filled in and hold no hyphen.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM funds WHERE md = '' OR md GLOB '*-*'"), 0);
}

TEST(OldDataConvert, IncomeAndExpenseKeepTheirItemsAccountsAndAmounts)
{
    ConversionRig rig;
    const long long bank = AddSettleAcct(rig.Old(), {.name = u"银行卡"});
    // Cases 3 to 5 turn on the item ids 20 and 21, which the store keeps for its transfer items.
    // 其他收入 under 20 moves to 10000 and 杂费 under 21 to 10001, but 资金转账转入 under 20 stays, as the
    // name matches. The last case also names account 55, which does not exist, so cash takes the
    // row.
    const struct {
        JournalRow row;
        const char* expected;  // acct_id|project_id|tye|in_amt|out_amt
    } cases[] = {
        {{1, u"SZD001", 3, 5, u"利息", u"收入", 8, 0, bank}, "%b|5|3|8.0|0.0"},
        {{2, u"SZD002", 3, 6, u"房租", u"支出", 0, 50, 1}, "1|6|3|0.0|50.0"},
        {{3, u"SZD003", 3, 20, u"其他收入", u"收入", 4, 0}, "1|10000|3|4.0|0.0"},
        {{4, u"SZD004", 3, 20, u"资金转账转入", u"收入", 4, 0}, "1|20|3|4.0|0.0"},
        {{5, u"SZD005", 3, 21, u"杂费", u"支出", 0, 3}, "1|10001|3|0.0|3.0"},
        {{6, u"SZD006", 3, 5, u"利息", u"", 2, 1, 55}, "1|5|3|2.0|1.0"},  // neither kind: both as held
    };
    std::vector<long long> ids;
    for (const auto& c : cases)
        ids.push_back(AddRow(rig, c.row));
    // Without a number the row is left out, so the list below has one text per case and no more.
    AddRow(rig, {7, u"", 3, 5, u"利息", u"收入", 8, 0});

    ASSERT_TRUE(rig.Conversion().ImportIncomeExpense(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), static_cast<int>(std::size(cases)));
    ASSERT_EQ(Utf8(rig.RunList()), "");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string expected = cases[i].expected;
        if (const auto at = expected.find("%b"); at != std::string::npos)
            expected.replace(at, 2, std::to_string(bank));
        CString sql;
        sql.Format(u"SELECT acct_id, project_id, tye, in_amt, out_amt FROM funds WHERE id=%lld", ids[i]);
        EXPECT_EQ(Utf8(rig.CopyRows(sql)), expected) << Utf8(CString(cases[i].row.code));
    }
    // Each case has its own number, so there are as many keys as rows.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT md) FROM funds"), static_cast<long long>(std::size(cases)));
}

TEST(OldDataConvert, TransfersMoveBetweenTheirOwnTwoAccounts)
{
    ConversionRig rig;
    const long long bank = AddSettleAcct(rig.Old(), {.name = u"银行卡"});
    // One transfer: in to the bank, out of cash, one number and one AccountID.
    const long long in = AddRow(rig, {7, u"ZKD001", 7, 20, u"资金转账转入", u"收入", 100, 0, bank, 0, u"2024-03-01",
                                      u"存入银行"});
    const long long out = AddRow(rig, {7, u"ZKD001", 7, 21, u"资金转账转出", u"支出", 0, 100, 1, 0, u"2024-03-02",
                                       u"取出现金"});
    // A second transfer whose items were renamed, and a last row without a partner.
    const long long in2 = AddRow(rig, {8, u"ZKD002", 7, 20, u"转入", u"收入", 5, 0, 1});
    // Ids 20 and 21 under other names are not the store's transfer items, so this pair ends on
    // 10000 and 10001, as user items do.
    const long long out2 = AddRow(rig, {8, u"ZKD002", 7, 21, u"转出", u"支出", 0, 5, bank});
    // A leg with no counterpart is still written, on its own account and with its own amount.
    const long long alone = AddRow(rig, {9, u"ZKD003", 7, 20, u"资金转账转入", u"收入", 9, 0, bank});

    ASSERT_TRUE(rig.Conversion().ImportFundTransfers(rig.Old(), rig.List()));
    // One text per leg: two pairs and the single row.
    ASSERT_EQ(rig.List().GetSize(), 5);
    ASSERT_EQ(Utf8(rig.RunList()), "");

    const struct {
        long long id;
        const char* row;  // code|acct_id|project_id|tye|company_id|in_amt|out_amt
    } cases[] = {
        {in, "ZKD001|%b|20|7|0|100.0|0.0"}, {out, "ZKD001|1|21|7|0|0.0|100.0"},
        {in2, "ZKD002|1|10000|7|0|5.0|0.0"}, {out2, "ZKD002|%b|10001|7|0|0.0|5.0"},
        {alone, "ZKD003|%b|20|7|0|9.0|0.0"},
    };
    for (const auto& c : cases) {
        std::string expected = c.row;
        if (const auto at = expected.find("%b"); at != std::string::npos)
            expected.replace(at, 2, std::to_string(bank));
        EXPECT_EQ(Utf8(FundRow(rig, c.id)), expected) << "row " << c.id;
    }
    // The pair shares its key, and the out row the in row's date and description.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT md) FROM funds"), 3);
    // The out row was entered with 2024-03-02 and 取出现金, so equal lines show that both values were
    // taken from the in row.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT opt_on, remark FROM funds WHERE code='ZKD001' ORDER BY id")),
              "2024-03-01|存入银行\n2024-03-01|存入银行");
    // Only date and description are shared. The out row keeps its own creation and change times.
    CString outStamps;
    outStamps.Format(u"SELECT create_at, revise_at FROM funds WHERE id=%lld", out);
    EXPECT_EQ(Utf8(rig.CopyRows(outStamps)), "2024-02-01 09:00:00|2024-02-02 10:00:00");
}

// The column of a result set by name, -1 when absent.
int Column(const Json::Value& reply, const char* name)
{
    for (Json::ArrayIndex c = 0; c < reply["flds"].size(); ++c)
        if (reply["flds"][c].asString() == name)
            return static_cast<int>(c);
    return -1;
}

TEST(OldDataConvert, ReceiptsIncomeAndTransfersReadAsMsbdsOwnMoneyBook)
{
    ConversionRig rig;
    const long long bank = AddSettleAcct(rig.Old(), {.name = u"银行卡", .initAmount = 100});
    const long long customer = AddPartner(rig.Old(), {.name = u"张三"});
    // Id 15 is kept by the conversion, so the item inserted by hand further down can use the same
    // number.
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID,ProjectName,ProjectType,AccountType,IsSystem) "
                      u"VALUES(15,'利息',3,'收入',0)");
    // This row and the next share number and AccountID but not the account: one receipt of 50,
    // split into 30 in cash and 20 in the bank.
    AddRow(rig, {30, u"SKD001", 2, 3, u"收订金/欠款", u"收入", 30, 0, 1, customer});
    AddRow(rig, {30, u"SKD001", 2, 3, u"收订金/欠款", u"收入", 20, 0, bank, customer});
    AddRow(rig, {31, u"FKD001", 2, 4, u"付订金/欠款", u"支出", 0, 12, bank, customer});
    AddRow(rig, {32, u"SZD001", 3, 15, u"利息", u"收入", 8, 0, bank});
    AddRow(rig, {33, u"ZKD001", 7, 20, u"资金转账转入", u"收入", 40, 0, bank});
    AddRow(rig, {33, u"ZKD001", 7, 21, u"资金转账转出", u"支出", 0, 40, 1});

    COXAUpdateDlg& conversion = rig.Conversion();
    ASSERT_TRUE(conversion.ImportReceiptsPayments(rig.Old(), 1, rig.List()));
    ASSERT_TRUE(conversion.ImportReceiptsPayments(rig.Old(), 2, rig.List()));
    ASSERT_TRUE(conversion.ImportIncomeExpense(rig.Old(), rig.List()));
    ASSERT_TRUE(conversion.ImportFundTransfers(rig.Old(), rig.List()));
    // The master rows the earlier steps convert: the accounts with their balances, the partner, the item.
    CString accounts;
    // The balance 156 is the opening 100 plus 20 received, less 12 paid, plus 8 interest and 40
    // transferred in.
    accounts.Format(u"insert into accts(id,name,init_amt,cur_amt) values(%lld,'银行卡',100,156)", bank);
    // Putting the master rows at the front makes them run before the fund rows already in the
    // list. Each insert at 0 goes ahead of the previous one, so the item runs first and the
    // account last.
    rig.List().InsertAt(0, accounts);
    CString partner;
    // The copy may already hold a partner under this id, and a plain insert would then fail.
    partner.Format(u"insert or replace into companies(id,tye,name) values(%lld,1,'张三')", customer);
    rig.List().InsertAt(0, partner);
    rig.List().InsertAt(0, u"insert into projects(id,name,tye,subtye) values(15,'利息',1,3)");
    ASSERT_EQ(Utf8(rig.RunList()), "");
    // The rig's connection is closed before the file is handed over; from here on the rows are
    // read through the client alone.
    rig.Store().Close();
    Json::Value reply;
    ASSERT_TRUE(CMVGetJsonData().CopyBackupForRestore(rig.CopyPath(), reply)) << reply.toStyledString();

    // Each account's balance is its opening plus its own rows, as the journal moved it.
    const struct {
        long long acct;
        double balance;
    } balances[] = {{1, 30.0 - 40.0}, {bank, 100.0 + 20 - 12 + 8 + 40}};
    // Cash has no opening balance: 30 received less 40 transferred out gives -10. The bank must
    // show the same 156 as its converted cur_amt.
    for (const auto& b : balances) {
        Json::Value flow;
        ASSERT_TRUE(CMVGetJsonData().QueryFundFlow(u"2024-01-01", u"2024-12-31", static_cast<int>(b.acct), flow));
        EXPECT_DOUBLE_EQ(flow["init_amt_import"].asDouble(), b.balance) << "account " << b.acct;
    }

    // msbd's receipt list finds one bill of two lines; its transfer reader both legs.
    Json::Value receipts;
    ASSERT_TRUE(CMVGetJsonData().QueryPayments(u"2024-01-01", u"2024-12-31", 3, u"", receipts));
    // The two SKD001 rows fold into one line through their shared key, and the payment FKD001 must
    // not be listed.
    ASSERT_EQ(receipts["rows"].size(), 1u) << receipts.toStyledString();
    // The bill is read back by this key, which is why both of its rows have to carry the same one.
    const std::string md = receipts["rows"][0][Column(receipts, "md")].asString();
    Json::Value lines;
    ASSERT_TRUE(CMVGetJsonData().ReadPayment(3, CString(platform::Utf8ToWide(md)), lines));
    EXPECT_EQ(lines["rows"].size(), 2u) << lines.toStyledString();

    Json::Value flow;
    ASSERT_TRUE(CMVGetJsonData().QueryFundFlow(u"2024-01-01", u"2024-12-31", 0, flow));
    std::string transferMd;
    // Both legs have type 7 and the same key, so it does not matter which of them sets the value
    // last.
    for (const Json::Value& row : flow["rows"])
        if (row[Column(flow, "tye")].asInt() == 7)
            transferMd = row[Column(flow, "md")].asString();
    Json::Value transfer;
    ASSERT_TRUE(CMVGetJsonData().ReadTransfer(CString(platform::Utf8ToWide(transferMd)), transfer));
    ASSERT_EQ(transfer["rows"].size(), 2u) << transfer.toStyledString();
    const int acct = Column(transfer, "acct_id");
    // Only the difference is checked, so the legs may come in either order.
    EXPECT_NE(transfer["rows"][0][acct].asInt64(), transfer["rows"][1][acct].asInt64()) << "two accounts";
}

} // namespace
} // namespace oxa::test
