// The bill lookups, the salesperson sums, the bill report, the product's line
// counts and how each query reports a failure.
#include "BillQueriesRig.h"

#include <PrintText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using oxa::test::AddBill;
using oxa::test::AddPartner;
using oxa::test::BillKind;
using oxa::test::LegacyBillQueries;

// Each bill is worth 100 before its discount, so the sums show directly which bills were counted.
// Four belong to 张三, and two of those must be left out.
TEST_P(LegacyBillQueries, SalespersonSumsLeaveOutOpeningBillsAndNullRemarksButCountDeletedOnes)
{
    // The line is 10 pieces at 10, and the rate is the share that is paid: 0.9 leaves 90 of the
    // 100.
    const auto bill = [&](const CString& user, double rate, const char16_t* remark) {
        const long long id = AddBill(db(), {.companyId = partner,
                                            .discountRate = rate,
                                            .userName = user,
                                            .lines = {{.productId = socks, .count = 10, .price = 10}},
                                            .ledgerRows = false});
        // A null pointer stands for SQL NULL, which is not the same as the empty text: a bill with
        // an empty remark is counted, one with NULL is not.
        if (remark)
            mvbll::BoundDML(db(), u"UPDATE SaleBills SET Remark = ? WHERE SaleID = ?", remark, id);
        else
            mvbll::BoundDML(db(), u"UPDATE SaleBills SET Remark = NULL WHERE SaleID = ?", id);
        return id;
    };
    bill(u"张三", 0.9, u"");
    const long long deleted = bill(u"张三", 1, u"退掉的");
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET IsDelete = 1 WHERE SaleID = ?", deleted);
    // This remark is what sets an opening bill apart here and keeps it out of the sum.
    bill(u"张三", 1, u"虚拟单据");
    bill(u"张三", 1, nullptr);
    bill(u"李四", 1, u"");
    // The name contains 张 but not 张三, so it tells a search for part of a name from one for the
    // whole name.
    bill(u"老张", 0.5, u"");

    CppSQLite3Query rows = sales.QurySellerList(db(), u"", u"", u"张三", msg);
    ASSERT_FALSE(rows.isNull());
    EXPECT_EQ(Columns(rows), "UserName|BillAmount|DiscountAmount|RelBillAmount");
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(Utf8(rows.getStringField(u"UserName")), "张三");
    // The 0.9 bill and the deleted one count: 100 + 100 = 200, with 10 + 0 given away and 90 + 100
    // = 190 left. Had the other two been counted as well, the sum would be 400.
    EXPECT_NEAR(rows.getFloatField(u"BillAmount", -1), 200, 1e-6);
    EXPECT_NEAR(rows.getFloatField(u"DiscountAmount", -1), 10, 1e-6);  // the discount given
    EXPECT_NEAR(rows.getFloatField(u"RelBillAmount", -1), 190, 1e-6);
    // One row for the two counted bills shows that they are grouped by salesperson.
    rows.nextRow();
    EXPECT_TRUE(rows.eof());

    // A part of the name; the statement is logged before it runs.
    log.Forget();
    EXPECT_EQ(Column(sales.QurySellerList(db(), u"", u"", u"张", msg), u"UserName"), "张三|老张");
    // The log was emptied just before the query, so the statement found in it comes from that call
    // and not from the earlier search.
    EXPECT_NE(log.All().find("FROM SaleBills"), std::string::npos) << log.All();
    // "_" is taken literally here too; as a wildcard it would match each of the names.
    EXPECT_EQ(Rows(sales.QurySellerList(db(), u"", u"", u"_", msg)), 0);
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
}

// The report filters by kind, partner name and date but not by the deleted flag, and gives one row
// per bill line.
TEST_P(LegacyBillQueries, TheBillReportListsThePartnersLinesOfEveryBill)
{
    const long long other = AddPartner(db(), {.name = u"乙公司"});
    Sale(u"2024-01-15", {gloves, socks});
    const long long deleted = Sale(u"2024-01-16", {socks});
    // The rate of 0.75 serves to tell the deleted bill's socks line from that of the first sale,
    // which is otherwise the same in the fields compared.
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET IsDelete = 1, DisCountRate = '0.75000000' WHERE SaleID = ?", deleted);
    AddBill(db(), {.companyId = other, .lines = {{.productId = socks, .count = 1, .price = 3}}, .ledgerRows = false});
    Purchase(u"2024-01-15", {gloves});
    Order(u"2024-01-15", {gloves, socks});

    // The report's own columns, by partner, then product; deleted bills too.
    CppSQLite3Query rows = sales.QueryBillRpt(db(), 1, u"甲", u"", u"");
    ASSERT_FALSE(rows.isNull());
    // The whole heading is compared, so a column that is added, renamed or moved fails the test.
    EXPECT_EQ(Columns(rows),
              "BillCode|BillDate|CompanyName|ProductCode|ProductName|UnitName|ItemCount|Price|DiscountRate");
    std::vector<std::string> lines;
    for (; !rows.eof(); rows.nextRow()) {
        CString line;
        // The rate is printed as stored, 0.75 and not 75, unlike in the item lists, which turn it
        // into a percentage.
        line.Format(u"%s %s %.2f %.2f %.2f", rows.getStringField(u"ProductName"), rows.getStringField(u"UnitName"),
                    rows.getFloatField(u"ItemCount", -1), rows.getFloatField(u"Price", -1),
                    rows.getFloatField(u"DiscountRate", -1));
        lines.push_back(Utf8(line));
    }
    // "手套" sorts before "袜子" by its UTF-8 bytes; the two 袜子 lines come in either order.
    ASSERT_EQ(lines.size(), 3u);
    // Of the four sale lines three belong to 甲公司; the one for 乙公司 is kept out by the partner word.
    EXPECT_EQ(lines[0], "手套 个 2.00 5.00 1.00");
    // The first entry stays where it is, because the report fixes its place. The other two are
    // equal up to the rate, so sorting puts 0.75 before 1.00.
    std::sort(lines.begin() + 1, lines.end());
    EXPECT_EQ(lines[1], "袜子 个 2.00 5.00 0.75");
    EXPECT_EQ(lines[2], "袜子 个 2.00 5.00 1.00");
    // Without a partner word the line for 乙公司 comes in too, and stands first because its name
    // sorts lower by UTF-8 bytes.
    EXPECT_EQ(Column(sales.QueryBillRpt(db(), 1, u"", u"", u""), u"CompanyName"), "乙公司|甲公司|甲公司|甲公司");
    EXPECT_EQ(Column(sales.QueryBillRpt(db(), 1, u"丙", u"", u""), u"CompanyName"), "");
    // Kind 2 reads the purchases: the one gloves line is listed and none of the sale lines.
    EXPECT_EQ(Column(sales.QueryBillRpt(db(), 2, u"甲公司", u"", u""), u"ProductName"), "手套");

    CppSQLite3Query order = orders.QueryBillRpt(db(), 1, u"甲", u"", u"");
    ASSERT_FALSE(order.isNull());
    EXPECT_EQ(Columns(order),
              "BillCode|BillDate|CompanyName|ProductCode|ProductName|UnitName|ItemCount|Price|SendCount");
    ASSERT_FALSE(order.eof());
    EXPECT_NEAR(order.getFloatField(u"SendCount", -1), 1, 1e-6);
    // The query is handed over while still on its first row, so both lines are counted. It must
    // not be read after this.
    EXPECT_EQ(Rows(std::move(order)), 2);

    // Another kind has nothing to report.
    EXPECT_TRUE(sales.QueryBillRpt(db(), 3, u"", u"", u"").isNull());
    // A kind the class doesn't report on gives a null query, which a caller can tell from a report
    // without rows.
    EXPECT_TRUE(sales.QueryBillRpt(db(), 0, u"", u"", u"").isNull());
    EXPECT_TRUE(orders.QueryBillRpt(db(), 2, u"", u"", u"").isNull());
}

// What is counted is lines, not bills, and each class counts in its own kind of bill.
TEST_P(LegacyBillQueries, AProductsLinesAreCountedInEveryBillDeletedOrSystem)
{
    const long long kept = Sale(u"2024-01-15", {socks, socks});
    const long long deleted = Sale(u"2024-01-16", {socks, gloves});
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET IsDelete = 1 WHERE SaleID = ?", deleted);
    const long long system = Purchase(u"2024-01-15", {socks});
    mvbll::BoundDML(db(), u"UPDATE PurBills SET IsSystem = 1 WHERE PurID = ?", system);
    Order(u"2024-01-15", {gloves, gloves});
    (void)kept;

    // The first sale has two socks lines and the deleted one has one, so 2 + 1 = 3; counting bills
    // would give 2.
    EXPECT_EQ(sales.QueryBillByProductID(db(), static_cast<int>(socks), msg), 3);
    EXPECT_EQ(purchases.QueryBillByProductID(db(), static_cast<int>(socks), msg), 1);
    EXPECT_EQ(orders.QueryBillByProductID(db(), static_cast<int>(socks), msg), 0);
    EXPECT_EQ(orders.QueryBillByProductID(db(), static_cast<int>(gloves), msg), 2);
    // A product that no line uses counts as 0, which has to stay distinct from the -1 of a failed
    // count.
    EXPECT_EQ(sales.QueryBillByProductID(db(), 999, msg), 0);
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
}

// Each class has its own set and order of columns for a bill read with its lines, and each row
// repeats the bill's fields next to those of the line.
TEST_P(LegacyBillQueries, ABillWithItsLinesReadsByTheNamesItsCallersUse)
{
    const long long sale = Bill(BillKind::Sale, u"2024-01-15", {socks, gloves}, u"备注", 0.9);
    // No order with id 9 is written in this test, so the code has to come from the sales bill
    // itself and not from a look at the orders.
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET SaleOrderCode = 'XSDD9', SaleOrderID = 9 WHERE SaleID = ?", sale);
    const long long pur = Purchase(u"2024-01-15", {socks});
    const long long order = Order(u"2024-01-15", {socks}, 1);

    CppSQLite3Query s = sales.GetBillDataByBillID(db(), static_cast<int>(sale));
    EXPECT_EQ(Columns(s), "ProductID|ProductCode|ProductName|SettleAcctName|ItemCount|UnitName|Price|ItemAmount|"
                          "ItemRemark|ShowUnitName|Coefficient|ShowItemCount|ShowPrice|BillID|BillCode|CompanyName|"
                          "BillAmount|BillType|DiscountAmount|DiscountRate|GetAmount|OweAmount|UserName|BillDate|"
                          "BillRemark|SaleOrderCode|SaleOrderID|OriginalPrice|DisRate");
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.getIntField(u"BillID", 0), sale);
    EXPECT_NEAR(s.getFloatField(u"DiscountRate", -1), 0.9, 1e-6);  // the stored fraction
    // The line is 2 pieces at 5. Its amount stays at 10: the bill's rate of 0.9 is reported beside
    // it and not worked into it.
    EXPECT_NEAR(s.getFloatField(u"ItemAmount", -1), 10, 1e-6);
    EXPECT_EQ(Utf8(s.getStringField(u"BillRemark")), "备注");
    EXPECT_EQ(Utf8(s.getStringField(u"SaleOrderCode")), "XSDD9");
    // The query still stands on its first line, so both names are collected, in the order in which
    // the lines were entered.
    EXPECT_EQ(Column(std::move(s), u"ProductName"), "袜子|手套");

    CppSQLite3Query p = purchases.GetBillDataByBillID(db(), static_cast<int>(pur));
    // The purchase form has the entered unit before the price.
    EXPECT_EQ(Columns(p), "ProductID|ProductCode|ProductName|SettleAcctName|ItemCount|UnitName|ShowUnitName|"
                          "Coefficient|ShowItemCount|ShowPrice|Price|ItemAmount|ItemRemark|BillID|BillCode|"
                          "CompanyName|BillAmount|BillType|DiscountAmount|DiscountRate|GetAmount|OweAmount|BillDate|"
                          "BillRemark|OriginalPrice|DisRate");
    EXPECT_EQ(Rows(std::move(p)), 1);

    CppSQLite3Query o = orders.GetBillDataByBillID(db(), static_cast<int>(order));
    EXPECT_EQ(Columns(o), "ItemID|ProductID|ProductCode|ProductName|SettleAcctName|ItemCount|UnitName|Price|"
                          "ItemAmount|ItemRemark|ShowUnitName|Coefficient|ShowItemCount|ShowPrice|BillID|BillCode|"
                          "CompanyName|BillAmount|BillType|BillState|GetAmount|BillDate|BillRemark|SendCount|IsSelect");
    ASSERT_FALSE(o.eof());
    EXPECT_EQ(o.getIntField(u"BillState", -1), 1);
    EXPECT_NEAR(o.getFloatField(u"SendCount", -1), 1, 1e-6);
    EXPECT_EQ(o.getIntField(u"IsSelect", -1), 1);

    // An unknown id, and a bill without lines, give a result at its end at once.
    const long long empty = Sale(u"2024-01-15", {});
    // The four queries have all run by the time the list is built, before the first check. An
    // unknown id and a bill without lines look the same here, so a caller that must tell them
    // apart needs QueryBillByID, which does find a bill without lines.
    for (CppSQLite3Query q : {sales.GetBillDataByBillID(db(), 999), sales.GetBillDataByBillID(db(), static_cast<int>(empty)),
                              purchases.GetBillDataByBillID(db(), 999), orders.GetBillDataByBillID(db(), 999)}) {
        ASSERT_FALSE(q.isNull());
        EXPECT_TRUE(q.eof());
    }
}

// Failures are answered in three ways: a null query with a message, -1 with a message for the
// counts, and an exception from the calls that take no message.
TEST_P(LegacyBillQueries, AFailedQueryAnswersItsClassesTextsAndAFailedCountIsNoZero)
{
    // Without the tables every statement fails.
    for (const char16_t* table :
         {u"SaleBills", u"SaleBillItems", u"PurBills", u"PurBillItems", u"SaleOrderBills", u"SaleOrderBillItems"})
        mvbll::BoundDML(db(), (CString(u"DROP TABLE ") + table).GetString());

    struct Case {
        const char* name;
        std::function<bool(CString&)> failed;  // true when the failure value came back
        // When given, it ends in the line break that parts the class's own text from the database
        // message after it.
        std::string textStart;                 // empty: the wrapper's message alone
        bool logged;
    };
    const auto null = [](CppSQLite3Query q) { return q.isNull(); };
    // The classes differ on purpose-built points that callers can see: the purchase lists word
    // their text differently, and the purchase lookups and count log nothing, while their sales
    // and order counterparts do.
    const Case cases[] = {
        {"sales list", [&](CString& m) { return null(sales.QuryBillList(db(), u"", u"", u"", m)); },
         "执行查询错误。\r\n", true},
        {"sellers", [&](CString& m) { return null(sales.QurySellerList(db(), u"", u"", u"", m)); },
         "执行查询错误。\r\n", true},
        {"order items", [&](CString& m) { return null(orders.QuryBillItemList(db(), u"", u"", u"", m)); },
         "执行查询错误。\r\n", true},
        {"sales lines by id", [&](CString& m) { return null(sales.QueryBillItemByID(db(), 1, m)); },
         "查询单据明细错误!\r\n", true},
        {"order by id", [&](CString& m) { return null(orders.QueryBillByID(db(), 1, m)); }, "", true},
        {"sales by code", [&](CString& m) { return null(sales.QueryBillByCode(db(), u"X", m)); }, "", true},
        {"sales product count", [&](CString& m) { return sales.QueryBillByProductID(db(), 1, m) == -1; }, "", true},
        {"order product count", [&](CString& m) { return orders.QueryBillByProductID(db(), 1, m) == -1; }, "", true},
        {"purchase list", [&](CString& m) { return null(purchases.QuryBillList(db(), u"", u"", u"", m)); },
         "执行查询报错。\r\n", true},
        {"purchase items", [&](CString& m) { return null(purchases.QuryBillItemList(db(), u"", u"", u"", m)); },
         "执行查询报错。\r\n", true},
        {"purchase by id", [&](CString& m) { return null(purchases.QueryBillByID(db(), 1, m)); }, "", false},
        {"purchase lines by code", [&](CString& m) { return null(purchases.QueryBillItemByCode(db(), u"X", m)); },
         "", false},
        {"purchase product count", [&](CString& m) { return purchases.QueryBillByProductID(db(), 1, m) == -1; }, "",
         false},
    };
    // Log and message start empty for each case, so nothing left by the case before can make this
    // one pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Forget();
        CString message;
        EXPECT_TRUE(c.failed(message));
        const std::string text = Utf8(message);
        // These are SQLite's own words, which must reach the caller whether or not the class puts
        // a text in front.
        EXPECT_NE(text.find("no such table"), std::string::npos) << text;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks how the message begins. Without a class text there must be no line break at
        // all.
        if (!c.textStart.empty())
            EXPECT_EQ(text.rfind(c.textStart, 0), 0u) << text;
        else
            EXPECT_EQ(text.find("\r\n"), std::string::npos) << text;
        // The comparison works both ways: a failure that should be logged must leave a line, and
        // one marked false must leave none.
        EXPECT_EQ(!log.Lines().empty(), c.logged) << log.All();
    }

    // A product whose lines cannot be counted is in use for the deletion check.
    CString message;
    // A caller has to compare with 0 to learn that a product is unused; a test for "greater than
    // 0" would take the failed count for no use.
    EXPECT_EQ(sales.QueryBillByProductID(db(), 1, message), -1);

    // The report and the bill with its lines leave the failure to their caller.
    EXPECT_THROW(sales.QueryBillRpt(db(), 1, u"", u"", u""), CppSQLite3Exception);
    EXPECT_THROW(orders.QueryBillRpt(db(), 1, u"", u"", u""), CppSQLite3Exception);
    EXPECT_THROW(sales.GetBillDataByBillID(db(), 1), CppSQLite3Exception);
    EXPECT_THROW(purchases.GetBillDataByBillID(db(), 1), CppSQLite3Exception);
    EXPECT_THROW(orders.GetBillDataByBillID(db(), 1), CppSQLite3Exception);
}

} // namespace
