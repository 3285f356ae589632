// The bill steps: sales, purchases and sale orders of an old ledger as the
// service's own bills, lines and money rows, on the cleared copy of a real store.
#include "ConversionRig.h"

#include "client/MVGetJsonData.h"
#include "client/TextRowTable.h"
#include "maintenance/OldDataBillsRules.h"

#include <platform/CodePage.h>

#include <json/value.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

// Plants rows in an old ledger, runs the conversion's sale, purchase and order steps, and compares
// the rows that reach the copy with expected text. The steps append SQL to a list instead of
// leaving finished rows behind, so a test calls the step, then runs the list, and reads the copy
// after that. The rig holds the shared state: ledger, copy, list and conversion. Two tests go
// further and hand the copy over as the live store, then let the service client read, change or
// delete converted records. The seeding helpers must run before a step, since bills refer to their
// products, partners and accounts by id.
std::string Utf8Of(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// What the master-data steps would have put into the copy before the bills:
// a product counted in 个 and sold in 箱 of 24, a customer, a supplier, two accounts.
void SeedCopy(ConversionRig& rig)
{
    CConversionStore& store = rig.Store();
    // Emptied first so that accounts 1 and 2 are the whole table. A failed ASSERT here leaves this
    // helper but not the calling test, which then goes on with a half-filled copy.
    ASSERT_TRUE(store.Exec(u"DELETE FROM accts"));
    ASSERT_TRUE(store.Exec(u"INSERT INTO accts(id, name, init_amt, cur_amt) VALUES(1, '现金', 0, 0), "
                           u"(2, '银行', 1000, 1000)"));
    ASSERT_TRUE(store.Exec(u"INSERT INTO products(id, name, code, unit, unit2, ratio) VALUES(1, '可乐', 'KL', '个', "
                           u"'箱', 24)"));
    // OR REPLACE drops a row that already holds id 5 or 6, so both partners have these names and
    // kinds whatever the copy contained.
    ASSERT_TRUE(store.Exec(u"INSERT OR REPLACE INTO companies(id, name, tye) VALUES(5, '张三', 1), (6, '果园', 2)"));
}

// The same in the old ledger, with the old account 2.
void SeedLedger(ConversionRig& rig)
{
    rig.Ledger().Exec(u"INSERT INTO Products(ProductID, ProductName, ProductCode, UnitName, SecUnitName, Coefficient) "
                      u"VALUES(1, '可乐', 'KL', '个', '箱', 24)");
    rig.Ledger().Exec(u"INSERT INTO SettleAcct(SettleAcctID, SettleAcctName) VALUES(2, '银行')");
}

// isSystem is pasted unquoted into the VALUES list, which lets a caller pass 0, 1 or the word
// NULL. The bill is fixed at 10; pay is the part received and the rest is owed, so the two add up
// to the bill amount.
void AddSale(ConversionRig& rig, int id, int billType, const CString& isSystem, int userId = 1, int acctId = 1,
             double pay = 0.0)
{
    CString sql;
    // The day is written after a literal 0 and must stay one digit: id 17 gives 17 % 9 + 1 = 9 and
    // id 18 gives 1. The doubled quote in the remark stores a single apostrophe, which the
    // conversion has to escape again in its own SQL.
    sql.Format(u"INSERT INTO SaleBills(SaleID, BillCode, BillType, BillDate, CompanyID, SettleAcctID, BillAmount, "
               u"DiscountAmount, GetAmount, OweAmount, UserID, Remark, IsSystem) "
               u"VALUES(%d, 'XSD-%d', %d, '2024-03-0%d', 5, %d, 10, 10, %f, %f, %d, 'O''Brien', %s)",
               id, id, billType, id % 9 + 1, acctId, pay, 10 - pay, userId, isSystem);
    rig.Ledger().Exec(sql);
}

// A line of one product in the main unit.
void AddSaleLine(ConversionRig& rig, int itemId, int saleId, int productId = 1)
{
    CString sql;
    // The line carries the name and code of a lost product whatever productId is. With an id
    // missing from the products, these texts are what a placeholder can be built from; with id 1
    // they must not overwrite the seeded product.
    sql.Format(
        u"INSERT INTO SaleBillItems(SaleItemID, SaleID, BillCode, ProductID, ProductName, ProductCode, "
        u"UnitName, SecUnitName, ShowUnitName, Coefficient, ItemCount, Price, Amount, ShowItemCount, ShowPrice, "
        u"OriginalPrice, DisRate) VALUES(%d, %d, 'XSD-%d', %d, '丢了的货', 'DL', '个', '箱', '个', '1', 1, 10, 10, "
        u"1, 10, 10, 1)",
        itemId, saleId, saleId, productId);
    rig.Ledger().Exec(sql);
}

// Sends the query through the service as a raw command, so the result shows the live store after
// the hand-over and not the rig's copy.
Json::Value ServiceRows(ClientHarness& harness, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = sql;
    return harness.Raw(request)["rows"];
}

// Joins the cells with bars so that a whole row compares as one string: the cells 1 and 80.0 give
// "1|80.0".
std::string RowText(const Json::Value& row)
{
    std::string text;
    for (Json::ArrayIndex i = 0; i < row.size(); ++i)
        text += (i ? "|" : "") + row[i].asString();
    return text;
}

// The copy becomes the store, as the run hands it over.
void HandOver(ConversionRig& rig)
{
    // The path is fetched while the copy is still open; closing then releases the file before the
    // client is asked to copy it. Checks after this point go through the service.
    const CString path = rig.CopyPath();
    rig.Store().Close();
    CMVGetJsonData client;
    Json::Value reply;
    ASSERT_TRUE(client.CopyBackupForRestore(path, reply));
}

// Calls the rule functions directly, with no ledger or copy, so a failure here points at a rule
// and not at the SQL around it.
TEST(OldDataConvert, SaleRulesKindsUnitsAndMoneyFollowTheServicesBillWriter)
{
    using namespace olddata::bills;
    // Several old bill types fold into one kind: 0, 1 and 3 become 1, 2 and 4 become 2, while 7
    // keeps its number.
    const struct {
        long long billType;
        int kind;
    } kinds[] = {{0, 1}, {1, 1}, {3, 1}, {2, 2}, {4, 2}, {7, 7}};
    for (const auto& c : kinds)
        EXPECT_EQ(BillKind(c.billType), c.kind) << c.billType;

    // Zero and negative coefficients count as 1, because multiplying by them would wipe out a
    // quantity or turn its sign.
    EXPECT_EQ(LineCoefficient(0), 1.0);
    EXPECT_EQ(LineCoefficient(-3), 1.0);
    EXPECT_EQ(LineCoefficient(12), 12.0);
    // The arguments are the shown unit, the main unit and the second unit. Kind 2 needs the shown
    // name to equal the second unit and differ from the main one; an empty shown name stays kind 1
    // even when the second unit is empty too.
    EXPECT_EQ(UnitKind(u"箱", u"个", u"箱"), 2);
    EXPECT_EQ(UnitKind(u"个", u"个", u"箱"), 1);
    EXPECT_EQ(UnitKind(u"包", u"个", u"箱"), 1) << "neither unit: the main one";
    EXPECT_EQ(UnitKind(u"个", u"个", u"个"), 1) << "the main unit wins";
    EXPECT_EQ(UnitKind(u"", u"个", u""), 1);

    // A line in an unknown unit of coefficient 6 is written in the main unit.
    const LineFigures other = BillLine({1, 6.0, 12.0, 5.0, 2.0, 30.0, 36.0});
    // The input holds 12 main units at 5 and 2 shown units at 30, both worth 60. The main pair is
    // kept with ratio 1, and the original price of 36 per shown unit becomes 36 / 6 = 6, so that
    // all prices refer to the same unit.
    EXPECT_EQ(other.utye, 1);
    EXPECT_EQ(other.ratio, 1.0);
    EXPECT_EQ(other.qty, 12.0);
    EXPECT_EQ(other.prc, 5.0);
    EXPECT_EQ(other.oprc, 6.0);

    // The last argument is the direction of an ordinary bill, +1 for sales and -1 for purchases,
    // and kind 2 turns it round. A return gives -30 from both 30 and -30, so the sign stored in
    // the old bill does not matter.
    EXPECT_EQ(BillMoney(1, 30, +1), 30) << "a sale's money comes in";
    EXPECT_EQ(BillMoney(2, 30, +1), -30) << "a sale return's goes out";
    EXPECT_EQ(BillMoney(2, -30, +1), -30);
    EXPECT_EQ(BillMoney(1, 30, -1), -30) << "a purchase pays out";
    EXPECT_EQ(BillMoney(2, 30, -1), 30) << "a purchase return brings in";
    // A rounding remainder such as 0.0004 counts as no money, while a single cent counts.
    EXPECT_FALSE(MovesMoney(0.0004));
    EXPECT_TRUE(MovesMoney(0.01));
}

TEST(OldDataConvert, SaleBillsTakeTheServicesKindsTheirOperatorAndOnlyConvertedBillsLines)
{
    ConversionRig rig;
    SeedCopy(rig);
    SeedLedger(rig);
    // A second administrator, there to show that the choice is stable: bill 11 has operator 0 and
    // is still expected under operator 1, not 4.
    rig.Ledger().Exec(u"INSERT INTO \"User\"(ID, UserName, IsAdmin) VALUES(4, '店长', 1)");
    // Bills 11 to 16 go through the old types, and 11 is the one with operator 0. Bills 17 and 18
    // differ from 12 in nothing but id and IsSystem, so whatever happens to them comes from that
    // flag.
    const struct {
        int id;
        int billType;
        const char16_t* isSystem;
        int userId;
    } bills[] = {{11, 0, u"0", 0}, {12, 1, u"0", 3}, {13, 3, u"0", 3}, {14, 2, u"0", 3},
                 {15, 4, u"0", 3}, {16, 7, u"0", 3}, {17, 1, u"1", 3}, {18, 1, u"NULL", 3}};
    for (const auto& b : bills) {
        AddSale(rig, b.id, b.billType, b.isSystem, b.userId);
        AddSaleLine(rig, b.id * 10, b.id);
    }
    AddSaleLine(rig, 990, 99); // a line of no bill at all

    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT id, tye, user_id, acct_id, remark FROM sales ORDER BY id")),
              "11|1|1|1|O'Brien\n12|1|3|1|O'Brien\n13|1|3|1|O'Brien\n14|2|3|1|O'Brien\n15|2|3|1|O'Brien\n"
              "16|7|3|1|O'Brien\n18|1|3|1|O'Brien")
        << "IsSystem 1 is an opening-arrears bill; NULL is an ordinary one; operator 0 is the first administrator";
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT group_concat(sale_id) FROM (SELECT sale_id FROM saleitems ORDER BY id)")),
              "11,12,13,14,15,16,18");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // Two bills of one number keep distinct guids; a second conversion gives the same ones.
    rig.Ledger().Exec(u"UPDATE SaleBills SET BillCode='XSD-1'");
    // These two lists are compared as text and not run; the copy already holds the bills from the
    // first conversion.
    CStringArray first, second;
    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), first));
    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), second));
    ASSERT_EQ(first.GetSize(), second.GetSize());
    for (int i = 0; i < first.GetSize(); ++i)
        EXPECT_EQ(Utf8Of(first[i]), Utf8Of(second[i]));
    // The bill ids differ, so whole statements would be unequal in any case. Comparing just the
    // last 45 characters makes the check depend on the guid now that both bills have the same
    // number.
    EXPECT_NE(first[0].Right(45), first[1].Right(45)) << Utf8Of(first[0]) << "\n" << Utf8Of(first[1]);
}

TEST(OldDataConvert, SaleWithoutAnAdministratorKeepsOperatorZero)
{
    ConversionRig rig;
    SeedCopy(rig);
    // With no administrator left, the replacement for operator 0 finds nobody. The bill must still
    // be converted and keep the 0.
    rig.Ledger().Exec(u"UPDATE \"User\" SET IsAdmin=0");
    AddSale(rig, 11, 1, u"0", 0);
    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    EXPECT_EQ(rig.CopyScalar(u"SELECT user_id FROM sales WHERE id=11"), 0);
}

TEST(OldDataConvert, SaleAndPurchaseLinesWithoutTheirProductGetOneDeletedPlaceholder)
{
    ConversionRig rig;
    SeedCopy(rig);
    SeedLedger(rig);
    AddSale(rig, 11, 1, u"0");
    // Two lines of one bill name the missing product 77, and the purchase line below names it
    // again, so the placeholder is asked for three times and may appear once.
    AddSaleLine(rig, 110, 11, 77);
    AddSaleLine(rig, 111, 11, 77);
    AddSaleLine(rig, 112, 11, 1);
    rig.Ledger().Exec(u"INSERT INTO PurBills(PurID, BillCode, BillType, BillDate, CompanyID, IsSystem) "
                      u"VALUES(31, 'JHD-31', 1, '2024-03-02', 6, 0)");
    rig.Ledger().Exec(u"INSERT INTO PurBillItems(PurItemID, PurID, BillCode, ProductID, ProductName, ProductCode, "
                      u"UnitName, ShowUnitName, Coefficient, ItemCount, Price, Amount, ShowItemCount, ShowPrice) "
                      u"VALUES(310, 31, 'JHD-31', 77, '丢了的货', 'DL', '个', '个', '1', 3, 2, 6, 3, 2)");

    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    // The purchase step meets product 77 while the sale step's list has not been run yet. The
    // outcome must still be a single row for 77 and a list that runs without an error.
    ASSERT_TRUE(rig.Conversion().ImportPurBills(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT id, name, code, unit, is_del FROM products ORDER BY id")),
              "1|可乐|KL|个|0\n77|丢了的货|DL|个|1");
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM saleitems WHERE product_id=77"), 2);
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM puritems WHERE product_id=77"), 1);
}

TEST(OldDataConvert, SaleNumbersTakeTheCurrentPlaces)
{
    ConversionRig rig;
    SeedCopy(rig);
    SeedLedger(rig);
    COXAUpdateDlg& conv = rig.Conversion();
    // Counts get three places here while prices keep their own format, so a quantity written with
    // the price format would show up in the text below.
    conv.m_nCountDecimals = 3;
    conv.m_strCountFormat = u"%.03f";
    AddSale(rig, 11, 1, u"0");
    rig.Ledger().Exec(u"INSERT INTO SaleBillItems(SaleItemID, SaleID, BillCode, ProductID, ProductName, UnitName, "
                      u"ShowUnitName, Coefficient, ItemCount, Price, Amount, ShowItemCount, ShowPrice, OriginalPrice) "
                      u"VALUES(110, 11, 'XSD-11', 1, '可乐', '个', '个', '1', 1.2346, 9.999, 12.35, 1.2346, 9.999, "
                      u"9.999)");
    ASSERT_TRUE(conv.ImportSaleBills(rig.Old(), rig.List()));
    // The statement text is searched because a stored number no longer shows its decimal places.
    // The price 9.999 becomes 10.00 and the count 1.2346 becomes 1.235; the discount rate, left
    // out of the insert, is written as 1.0000.
    const CString line = rig.List()[rig.List().GetSize() - 1];
    EXPECT_NE(line.Find(u",10.00,1.0000,10.00,1.235,12.35,10.00,1.235,"), -1) << Utf8Of(line);
}

TEST(OldDataConvert, SalePointRecordsFindTheirMemberOnce)
{
    ConversionRig rig;
    // Two members share one name. A plain join on the name would give the point record twice; the
    // expected rows have it once, under the lower id 3.
    rig.Ledger().Exec(u"INSERT INTO VipMember(ID, MemberName) VALUES(3, '李四'), (4, '李四')");
    rig.Ledger().Exec(
        u"INSERT INTO VipScores(ID, MemberName, ScoreDocument, ScoreStyle, Money, Scores, CreateDate, "
        u"EffectDate, Remark) VALUES(1, '李四', 'XSD-1', 1, '25.5', 25, '2024-01-02', '2024-01-02', '买'), "
        u"(2, '无名', 'TZ-1', 3, '', 5, '2024-01-03', '2024-01-03', '调''整')");
    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    // Record 2 has a name that no member bears and an empty money text; it is kept with member 0
    // and amount 0.0 instead of being dropped.
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT id, member_id, amt, score, tye, remark, sync_g FROM scores ORDER BY id")),
              "1|3|25.5|25.0|1|买|XSD-1\n2|0|0.0|5.0|3|调'整|TZ-1");
}

TEST(OldDataConvert, SaleWithANonIntegerPartnerFailsTheStepWithItsText)
{
    ConversionRig rig(Presets::Built, NumberColumns::Text);
    AddSale(rig, 11, 1, u"0");
    rig.Ledger().Exec(u"UPDATE SaleBills SET CompanyID='五'");
    // A partner that is not a number must stop the step, not pass as partner 0. The step returns
    // false and shows one box, and Find giving 0 means the box text begins with the step's own
    // message.
    EXPECT_FALSE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.Find(u"导入销售单信息出错！错误："), 0) << Utf8Of(boxes[0].text);
}

// An old sale of 2 箱 (48 个) paid into the second account, as the service reads
// it once the copy is the store, next to the same bill saved by the service.
TEST(OldDataConvert, SaleInTheSecondUnitPaidIntoItsAccountIsTheServicesOwnBill)
{
    ConversionRig rig;
    SeedCopy(rig);
    SeedLedger(rig);
    // Puts id 40 into the old journal, the mark that the new money rows have to stay above.
    rig.Ledger().Exec(u"INSERT INTO Account(FID, AccountID, AccountCode) VALUES(40, 40, 'SKD-1')");
    rig.Ledger().Exec(u"INSERT INTO SaleBills(SaleID, BillCode, BillType, BillDate, CompanyID, SettleAcctID, "
                      u"BillAmount, DiscountAmount, DisCountRate, GetAmount, OweAmount, UserID, IsSystem) "
                      u"VALUES(21, 'XSD-21', 1, '2024-03-01', 5, 2, 480, 480, 1, 300, 180, 1, 0)");
    // The figures agree in both units: 48 at 10 and 2 at 240 each make 480, and 250 times 0.96 is
    // 240. Without that, the comparison with the bill saved by the service could not match in
    // every column.
    rig.Ledger().Exec(u"INSERT INTO SaleBillItems(SaleItemID, SaleID, BillCode, ProductID, ProductName, UnitName, "
                      u"SecUnitName, ShowUnitName, Coefficient, ItemCount, Price, Amount, ShowItemCount, ShowPrice, "
                      u"OriginalPrice, DisRate) VALUES(210, 21, 'XSD-21', 1, '可乐', '个', '箱', '箱', '24', 48, 10, "
                      u"480, 2, 240, 250, 0.96)");
    // A purchase return paid from an account the ledger no longer has: account 1.
    rig.Ledger().Exec(
        u"INSERT INTO PurBills(PurID, BillCode, BillType, BillDate, CompanyID, SettleAcctID, BillAmount, "
        u"DiscountAmount, GetAmount, IsSystem) VALUES(31, 'JHD-31', 2, '2024-03-02', 6, 9, 50, 50, 50, 0)");

    ASSERT_TRUE(rig.Conversion().ImportSaleBills(rig.Old(), rig.List()));
    ASSERT_TRUE(rig.Conversion().ImportPurBills(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    // The purchase return's 50 stands in in_amt, since goods sent back bring money in. The
    // project_id is 1 for the sale and 2 for the purchase bill.
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT id > 40, md, acct_id, project_id, tye, in_amt, out_amt, code FROM funds "
                                  u"ORDER BY id")),
              "1|sale:21|2|1|1|300.0|0.0|XSD-21\n1|pur:31|1|2|1|50.0|0.0|JHD-31")
        << "above the journal's ids, so its own rows keep theirs";
    // The journal's rows still fit under their old ids.
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO funds(id, md) VALUES(40, 'x')"));
    // Takes the trial row out again so that the store handed over contains no money row without a
    // bill.
    ASSERT_TRUE(rig.Store().Exec(u"DELETE FROM funds WHERE id=40"));
    HandOver(rig);

    CMVGetJsonData client;
    Json::Value reply;
    ASSERT_TRUE(client.ReadSaleBill(21, reply));
    const TextRowTable lines{{u"1", u"2", u"24", u"250", u"0.96", u"240", u"2", u"480", u""}};
    CString newId;
    // Saves the same date, amounts, partner, account and line as old bill 21; a value changed on
    // one side has to be changed on the other.
    ASSERT_TRUE(client.AddSaleBill(u"2024-03-01", u"", 1, 480, 480, 1, 300, u"", 5, 2, 1, 0, lines, 1, newId, reply));
    ClientHarness& harness = rig.Harness();
    const std::string saved = Utf8Of(newId);
    // The selected columns leave out ids, which differ between two bills by nature, and keep the
    // figures on which both writers must agree.
    const Json::Value items = ServiceRows(
        harness, "SELECT utye, ratio, oprc, disc, prc, qty, amt, mprc, mqty FROM saleitems WHERE sale_id IN (21, " +
                     saved + ") ORDER BY sale_id");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(RowText(items[0]), RowText(items[1])) << "converted line | saved line";
    const Json::Value money = ServiceRows(
        harness, "SELECT acct_id, company_id, project_id, tye, in_amt, out_amt, is_del FROM funds WHERE md IN "
                 "('sale:21', 'sale:" +
                     saved + "') ORDER BY id");
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(RowText(money[0]), RowText(money[1])) << "converted money row | saved money row";

    // The service takes the converted bill's money back as its own.
    const double before = ServiceRows(harness, "SELECT cur_amt FROM accts WHERE id=2")[0][0].asDouble();
    ASSERT_TRUE(client.DeleteSaleBill(21));
    EXPECT_EQ(ServiceRows(harness, "SELECT COUNT(*) FROM funds WHERE md='sale:21'")[0][0].asInt(), 0);
    // The starting balance was read after the second bill was saved, so the deletion of bill 21 is
    // the one change in between and accounts for the whole 300.
    EXPECT_DOUBLE_EQ(ServiceRows(harness, "SELECT cur_amt FROM accts WHERE id=2")[0][0].asDouble(), before - 300);
}

TEST(OldDataConvert, OrderLinesComeInMainUnitsAndTheDepositKeepsItsAccount)
{
    ConversionRig rig;
    SeedCopy(rig);
    SeedLedger(rig);
    rig.Ledger().Exec(u"INSERT INTO SaleOrderBills(SaleOrderID, BillCode, BillDate, CompanyID, SettleAcctID, "
                      u"BillAmount, GetAmount, BillState, Remark) VALUES(7, 'XSDD-7', '2024-03-01', 5, 2, 600, 100, 0, "
                      u"'定')");
    const struct {
        int id;
        const char16_t* unit;
        const char16_t* coefficient;
        double shown, price, delivered;
        const char* expected; // utye|ratio|prc|qty|mqty|pay_mqty
    } lines[] = {
        {71, u"箱", u"12", 24, 120, 6, "2|12.0|120.0|24.0|288.0|72.0"},
        {72, u"包", u"1", 5, 3, 0, "1|1.0|3.0|5.0|5.0|0.0"},
        {73, u"箱", u"0", 2, 24, 1, "2|1.0|24.0|2.0|2.0|1.0"},
        {74, u"箱", u"-3", 2, 24, 0, "2|1.0|24.0|2.0|2.0|0.0"},
        {75, u"个", u"", 4, 1, 4, "1|1.0|1.0|4.0|4.0|4.0"},
    };
    for (const auto& l : lines) {
        CString sql;
        sql.Format(u"INSERT INTO SaleOrderBillItems(SaleOrderItemID, SaleOrderID, BillCode, ProductID, ProductName, "
                   u"ShowUnitName, Coefficient, ShowItemCount, ShowPrice, Amount, FnshItemCount) "
                   u"VALUES(%d, 7, 'XSDD-7', 1, '可乐', '%s', '%s', %f, %f, %f, %f)",
                   l.id, l.unit, l.coefficient, l.shown, l.price, l.shown * l.price, l.delivered);
        rig.Ledger().Exec(sql);
    }

    ASSERT_TRUE(rig.Conversion().ImportSaleOrders(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8Of(rig.RunList()), "");
    for (const auto& l : lines) {
        CString sql;
        sql.Format(u"SELECT utye, ratio, prc, qty, mqty, pay_mqty FROM sorderitems WHERE id=%d", l.id);
        EXPECT_EQ(Utf8Of(rig.CopyRows(sql)), l.expected) << l.id;
    }
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT id, acct_id, bill_amt, pay_amt, remark FROM sorders")),
              "7|2|600.0|100.0|定");
    // The deposit is tied to its order through the text sorder:7, the key by which the update
    // further down has to find it.
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT md, acct_id, company_id, project_id, tye, in_amt, out_amt FROM funds")),
              "sorder:7|2|5|3|5|100.0|0.0");
    HandOver(rig);

    // The service reads the order's delivered counts in each line's own unit.
    CMVGetJsonData client;
    Json::Value reply;
    ASSERT_TRUE(client.ReadSaleOrder(7, reply));
    ASSERT_EQ(reply["items"].size(), 5u);
    // The stored 72 delivered main units divided by the ratio 12 give back the 6 of the old line.
    EXPECT_DOUBLE_EQ(reply["items"][0]["pay_qty"].asDouble(), 6.0);
    // A change of the order takes the converted deposit back before booking the new one.
    const TextRowTable changed{{u"1", u"2", u"24", u"240", u"2", u"480", u"", u"0"}};
    CString newId;
    ASSERT_TRUE(client.UpdateSaleOrder(7, u"2024-03-01", 480, 80, u"", 5, 2, changed, 1, newId, reply));
    // One row of 80 proves the replacement: a deposit left in place would give two rows and a sum
    // of 180.
    EXPECT_EQ(RowText(ServiceRows(rig.Harness(), "SELECT count(*), sum(in_amt) FROM funds WHERE md='sorder:7'")[0]),
              "1|80.0");
}

} // namespace
} // namespace oxa::test
