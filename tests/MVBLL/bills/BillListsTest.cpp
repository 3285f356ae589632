// The search lists of the three bill classes: date ranges, what they leave out,
// the search word and the order state filter.
#include "BillQueriesRig.h"

#include <PrintText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using oxa::test::LegacyBillQueries;

// The BillDate of every row, sorted, "|"-joined: the report's order is by partner and product.
std::string SortedDates(CppSQLite3Query rows)
{
    // A null query gets a text that no expected list holds, so a failed query can't pass for a
    // range without rows, which gives "".
    if (rows.isNull())
        return "<null>";
    std::vector<std::string> dates;
    for (; !rows.eof(); rows.nextRow())
        dates.push_back(platform::WideToUtf8(std::u16string(rows.getStringField(u"BillDate"))));
    // Year-month-day text of fixed width sorts by bytes in calendar order, so the expected strings
    // are written oldest first. Duplicates stay in, so a row doubled by a join would show up as a
    // repeated date.
    std::sort(dates.begin(), dates.end());
    std::string text;
    // The bar goes in front of each date but the first, so n dates hold n - 1 bars. The expected
    // salesperson sum below is worked out from that.
    for (const std::string& d : dates)
        text += (text.empty() ? "" : "|") + d;
    return text;
}

// One sale, one purchase and one order are written for each date, so a single expected string
// serves the three classes. A blank end leaves the lists open on that side, while the report falls
// back to 2000-01-01 or 2100-12-31.
TEST_P(LegacyBillQueries, BlankDatesReachTheListAndTheReportDefaults)
{
    // 1999-12-31 and 2101-01-01 are the nearest days outside the report's default range, and
    // 2000-01-01 and 2100-12-31 are its ends. A bound that is off by one day, or that excludes its
    // own day, changes the result.
    const std::vector<CString> dates = {u"1970-01-01", u"1999-12-31", u"2000-01-01",
                                        u"2100-12-31", u"2101-01-01", u"2999-12-31"};
    for (const CString& date : dates) {
        Sale(date);
        Purchase(date);
        Order(date);
    }
    const std::string all = "1970-01-01|1999-12-31|2000-01-01|2100-12-31|2101-01-01|2999-12-31";
    struct Case {
        const char16_t* start;
        const char16_t* end;
        // Must name at least one date: the salesperson sum is taken from the number of bars plus
        // one, so an empty string would count as one bill.
        std::string lists;  // the lists and the salesperson sums
        std::string report;
    };
    // In the last two rows the given end lies beyond the report's default for the other end. With
    // "" to 1999-12-31 the report looks from 2000-01-01 to 1999-12-31 and finds nothing, while the
    // lists still reach back to 1970.
    const Case cases[] = {
        {u"", u"", all, "2000-01-01|2100-12-31"},
        // Blanks, the ideographic one included, are cleaned away.
        {u"  ", u" \u3000 ", all, "2000-01-01|2100-12-31"},
        // Both ends are part of the range.
        {u"2000-01-01", u"2100-12-31", "2000-01-01|2100-12-31", "2000-01-01|2100-12-31"},
        {u"", u"1999-12-31", "1970-01-01|1999-12-31", ""},
        {u"2101-01-01", u"", "2101-01-01|2999-12-31", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(CString(u"[") + c.start + u"] .. [" + c.end + u"]"));
        EXPECT_EQ(SortedDates(sales.QuryBillList(db(), c.start, c.end, u"", msg)), c.lists);
        EXPECT_EQ(SortedDates(purchases.QuryBillList(db(), c.start, c.end, u"", msg)), c.lists);
        // State 3 switches the order list's state filter off, so that just the dates decide here;
        // TheOrderStateFilterComparesTheStoredState covers the other values.
        EXPECT_EQ(SortedDates(orders.QuryBillList(db(), 3, c.start, c.end, u"", msg)), c.lists);
        EXPECT_EQ(SortedDates(sales.QuryBillItemList(db(), c.start, c.end, u"", msg)), c.lists);
        EXPECT_EQ(SortedDates(purchases.QuryBillItemList(db(), c.start, c.end, u"", msg)), c.lists);
        EXPECT_EQ(SortedDates(orders.QuryBillItemList(db(), c.start, c.end, u"", msg)), c.lists);
        // The sales class reports on sales as kind 1 and on purchases as kind 2. An expected ""
        // means a query that ran and had no rows, since a null one would read "<null>".
        EXPECT_EQ(SortedDates(sales.QueryBillRpt(db(), 1, u"", c.start, c.end)), c.report);
        EXPECT_EQ(SortedDates(sales.QueryBillRpt(db(), 2, u"", c.start, c.end)), c.report);
        EXPECT_EQ(SortedDates(orders.QueryBillRpt(db(), 1, u"", c.start, c.end)), c.report);

        // Each bill is 10: the salesperson's sum counts the bills in the range.
        const double inRange = 10.0 * static_cast<double>(std::count(c.lists.begin(), c.lists.end(), '|') + 1);
        // Six listed dates have five bars, so the sum is 10 * (5 + 1) = 60; the two-date ranges
        // give 20.
        CppSQLite3Query sellers = sales.QurySellerList(db(), c.start, c.end, u"", msg);
        ASSERT_FALSE(sellers.isNull());
        ASSERT_FALSE(sellers.eof());
        // The first row has to hold the whole sum, so the bills in the range must fall into one
        // salesperson's group. A NULL sum would come back as -1 and fail.
        EXPECT_NEAR(sellers.getFloatField(u"BillAmount", -1), inRange, 1e-6);
    }
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
}

// Six bills of each kind differ from a plain one in at most one respect. The lists must show two
// of them, the plain bill and the one with an unknown account; the lookups must still reach the
// other four by id.
TEST_P(LegacyBillQueries, ListsKeepOnlyLiveBillsWithLinesAndAPartnerButLookupsFindThemAll)
{
    // The three classes differ in table names and in signatures, for example the state argument of
    // the order list. Wrapping each call in a function lets one loop run the same checks on them.
    struct Kind {
        const char* name;
        const char16_t* bills;
        const char16_t* items;
        const char16_t* key;
        std::function<long long(std::vector<long long>)> add;
        std::function<CppSQLite3Query()> list;
        std::function<CppSQLite3Query()> itemList;
        std::function<CppSQLite3Query(long long)> byId;
        std::function<CppSQLite3Query(long long)> itemsById;
        std::function<CppSQLite3Query(const CString&)> byCode;
        std::function<CppSQLite3Query(const CString&)> itemsByCode;
    };
    // The lambdas capture by reference and use the fixture's database and message, so they must
    // not outlive this test. Ids are held as long long and narrowed at the call because the
    // lookups take an int.
    const Kind kinds[] = {
        {"sales", u"SaleBills", u"SaleBillItems", u"SaleID",
         [&](std::vector<long long> p) { return Sale(u"2024-01-15", p); },
         [&] { return sales.QuryBillList(db(), u"", u"", u"", msg); },
         [&] { return sales.QuryBillItemList(db(), u"", u"", u"", msg); },
         [&](long long id) { return sales.QueryBillByID(db(), static_cast<int>(id), msg); },
         [&](long long id) { return sales.QueryBillItemByID(db(), static_cast<int>(id), msg); },
         [&](const CString& code) { return sales.QueryBillByCode(db(), code, msg); },
         [&](const CString& code) { return sales.QueryBillItemByCode(db(), code, msg); }},
        {"purchases", u"PurBills", u"PurBillItems", u"PurID",
         [&](std::vector<long long> p) { return Purchase(u"2024-01-15", p); },
         [&] { return purchases.QuryBillList(db(), u"", u"", u"", msg); },
         [&] { return purchases.QuryBillItemList(db(), u"", u"", u"", msg); },
         [&](long long id) { return purchases.QueryBillByID(db(), static_cast<int>(id), msg); },
         [&](long long id) { return purchases.QueryBillItemByID(db(), static_cast<int>(id), msg); },
         [&](const CString& code) { return purchases.QueryBillByCode(db(), code, msg); },
         [&](const CString& code) { return purchases.QueryBillItemByCode(db(), code, msg); }},
        {"orders", u"SaleOrderBills", u"SaleOrderBillItems", u"SaleOrderID",
         [&](std::vector<long long> p) { return Order(u"2024-01-15", p); },
         [&] { return orders.QuryBillList(db(), 3, u"", u"", u"", msg); },
         [&] { return orders.QuryBillItemList(db(), u"", u"", u"", msg); },
         [&](long long id) { return orders.QueryBillByID(db(), static_cast<int>(id), msg); },
         [&](long long id) { return orders.QueryBillItemByID(db(), static_cast<int>(id), msg); },
         [&](const CString& code) { return orders.QueryBillByCode(db(), code, msg); },
         [&](const CString& code) { return orders.QueryBillItemByCode(db(), code, msg); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // SQLite can bind values but not table or column names, so those are joined into the
        // statement and just the id is bound. The assignment is SQL text too and brings its own
        // quotes.
        const auto set = [&](const char16_t* assignment, long long id) {
            mvbll::BoundDML(db(),
                            (CString(u"UPDATE ") + k.bills + u" SET " + assignment + u" WHERE " + k.key + u" = ?")
                                .GetString(),
                            id);
        };
        // One entry in the product list makes one bill line and {} makes none; the line counts
        // checked below depend on it.
        const long long live = k.add({0});
        // The account name stored on this bill matches no account. The lists must show the bill
        // all the same, so looking up the account may not drop rows.
        const long long noAccount = k.add({0});
        set(u"SettleAcctName = '没有的账户'", noAccount);
        const long long deleted = k.add({0});
        set(u"IsDelete = 1", deleted);
        const long long system = k.add({0});
        set(u"IsSystem = 1", system);
        const long long noLines = k.add({});
        // No partner has id 999, so the lists lose this bill although it has a line and carries
        // neither flag.
        const long long noPartner = k.add({0});
        set(u"CompanyID = 999", noPartner);

        // Both bills have the same date, and the one added later is expected first. Each has one
        // line, so the item list gives the same two codes.
        const std::string listed = Code(k.bills, k.key, noAccount) + "|" + Code(k.bills, k.key, live);
        EXPECT_EQ(Column(k.list(), u"BillCode"), listed);
        EXPECT_EQ(Column(k.itemList(), u"BillCode"), listed);
        for (long long id : {noLines, noPartner}) {
            const CString code(platform::Utf8ToWide(Code(k.bills, k.key, id)));
            EXPECT_EQ(Column(k.byId(id), u"BillCode"), Utf8(code));
            EXPECT_EQ(Column(k.byCode(code), u"BillCode"), Utf8(code));
            // A number is cleaned like the stored ones: blanks around it do not matter.
            EXPECT_EQ(Column(k.byCode(u" " + code + u" "), u"BillCode"), Utf8(code));
            // The bill without lines is found by the bill lookups but has no row here, whereas a
            // missing partner doesn't cost a bill its line.
            EXPECT_EQ(Rows(k.itemsById(id)), id == noLines ? 0 : 1);
            EXPECT_EQ(Rows(k.itemsByCode(code)), id == noLines ? 0 : 1);
        }
        // Lookups know no deleted or system filter.
        EXPECT_EQ(Rows(k.byId(deleted)), 1);
        EXPECT_EQ(Rows(k.byId(system)), 1);
        EXPECT_EQ(Rows(k.byId(999)), 0);
    }
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
}

// In a LIKE pattern "_" stands for one character of any kind and "%" for any run of them. A typed
// "_" must find just itself, while LIKE's disregard for the case of ASCII letters stays in force.
TEST_P(LegacyBillQueries, TheSearchWordIsMatchedLiterallyWithLikesCaseRule)
{
    // The remarks a_b and axb differ in the one place where an unescaped "_" would match both, so
    // a lost escape shows as a second code in the result.
    const long long underscore = Sale(u"2024-01-15", {0}, u"a_b");
    Sale(u"2024-01-15", {0}, u"axb");
    const long long upper = Sale(u"2024-01-15", {0}, u"ABC");
    const long long purUnderscore = Purchase(u"2024-01-15", {0}, u"a_b");
    Purchase(u"2024-01-15", {0}, u"axb");
    const long long orderUnderscore = Order(u"2024-01-15");
    mvbll::BoundDML(db(), u"UPDATE SaleOrderBills SET Remark = 'a_b' WHERE SaleOrderID = ?", orderUnderscore);
    Order(u"2024-01-15");
    // Two orders exist at this point, so "<>" picks out the second one without needing its id.
    mvbll::BoundDML(db(), u"UPDATE SaleOrderBills SET Remark = 'axb' WHERE SaleOrderID <> ?", orderUnderscore);

    struct Case {
        const char16_t* key;
        std::string sales;
    };
    const std::string a_b = Code(u"SaleBills", u"SaleID", underscore);
    // As a wildcard, "a%b" would find both a_b and axb. The cleaned full-width sign is an ordinary
    // character to LIKE, so nothing is found. "abc" finds ABC by the case rule.
    const Case cases[] = {
        {u"a_b", a_b},
        {u"_", a_b},
        {u" a_b ", a_b},  // trimmed by the cleaning
        {u"abc", Code(u"SaleBills", u"SaleID", upper)},
        {u"a%b", ""},     // "%" is cleaned to "％", which no remark holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.key));
        EXPECT_EQ(Column(sales.QuryBillList(db(), u"", u"", c.key, msg), u"BillCode"), c.sales);
        EXPECT_EQ(Column(sales.QuryBillItemList(db(), u"", u"", c.key, msg), u"BillCode"), c.sales);
    }
    // "_" by itself is the sharpest probe: as a wildcard it would match both remarks of a kind,
    // literally it matches one.
    EXPECT_EQ(Column(purchases.QuryBillList(db(), u"", u"", u"_", msg), u"BillCode"),
              Code(u"PurBills", u"PurID", purUnderscore));
    EXPECT_EQ(Column(purchases.QuryBillItemList(db(), u"", u"", u"_", msg), u"BillCode"),
              Code(u"PurBills", u"PurID", purUnderscore));
    EXPECT_EQ(Column(orders.QuryBillList(db(), 3, u"", u"", u"_", msg), u"BillCode"),
              Code(u"SaleOrderBills", u"SaleOrderID", orderUnderscore));
    EXPECT_EQ(Column(orders.QuryBillItemList(db(), u"", u"", u"_", msg), u"BillCode"),
              Code(u"SaleOrderBills", u"SaleOrderID", orderUnderscore));
    EXPECT_TRUE(msg.IsEmpty()) << Utf8(msg);
}

// There is one bill of each kind, so a search gives one row or none, and each key tells whether a
// list looks at the field that holds it.
TEST_P(LegacyBillQueries, EachListSearchesItsOwnFields)
{
    const long long sale = Sale(u"2024-01-15");
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET SaleOrderCode = 'XSDD77' WHERE SaleID = ?", sale);
    Purchase(u"2024-01-15");
    Order(u"2024-01-15");
    // True means that the list finds its one bill. Orders have no flags of their own and are
    // checked against the purchase ones.
    struct Case {
        const char16_t* key;  // what it is
        bool saleList, saleItems, purList, purItems;
    };
    // The first two rows are mirror images: the bill lists search the partner's search code but
    // not its code, and the item lists do the reverse. Merging the two conditions would break both
    // rows.
    const Case cases[] = {
        {u"JGS", true, false, true, false},     // the partner's search code
        {u"KH01", false, true, false, true},    // the partner's code
        {u"GH", true, true, true, true},        // the account's search code
        {u"甲公司", true, true, true, true},    // the partner's name
        {u"WZ", true, true, true, true},        // the product's search code
        {u"admin", true, true, false, false},   // the operator
        {u"XSDD77", true, false, false, false}, // the order a sales bill delivers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.key));
        EXPECT_EQ(Rows(sales.QuryBillList(db(), u"", u"", c.key, msg)), c.saleList ? 1 : 0);
        EXPECT_EQ(Rows(sales.QuryBillItemList(db(), u"", u"", c.key, msg)), c.saleItems ? 1 : 0);
        EXPECT_EQ(Rows(purchases.QuryBillList(db(), u"", u"", c.key, msg)), c.purList ? 1 : 0);
        EXPECT_EQ(Rows(purchases.QuryBillItemList(db(), u"", u"", c.key, msg)), c.purItems ? 1 : 0);
        // The orders search what the purchases search.
        EXPECT_EQ(Rows(orders.QuryBillList(db(), 3, u"", u"", c.key, msg)), c.purList ? 1 : 0);
        EXPECT_EQ(Rows(orders.QuryBillItemList(db(), u"", u"", c.key, msg)), c.purItems ? 1 : 0);
    }
}

TEST_P(LegacyBillQueries, OneMatchingLineBringsEveryLineOfItsBill)
{
    // The bill with socks alone is the control: it has no gloves, so a search for gloves must
    // leave it out although it shares a product with the other bill.
    const long long both = Sale(u"2024-01-15", {socks, gloves});
    Sale(u"2024-01-16", {socks});
    Purchase(u"2024-01-15", {socks, gloves});
    Purchase(u"2024-01-16", {socks});
    Order(u"2024-01-15", {socks, gloves});
    Order(u"2024-01-16", {socks});

    // The word matches just the second line of the first bill, yet its socks line comes along. A
    // filter on the single line would give "手套" alone. The lines keep the order in which they were
    // entered.
    EXPECT_EQ(Column(sales.QuryBillItemList(db(), u"", u"", u"手套", msg), u"ProductName"), "袜子|手套");
    EXPECT_EQ(Column(purchases.QuryBillItemList(db(), u"", u"", u"手套", msg), u"ProductName"), "袜子|手套");
    EXPECT_EQ(Column(orders.QuryBillItemList(db(), u"", u"", u"手套", msg), u"ProductName"), "袜子|手套");
    // The bill list names the bill once.
    EXPECT_EQ(Column(sales.QuryBillList(db(), u"", u"", u"袜子", msg), u"SaleID"),
              std::to_string(both + 1) + "|" + std::to_string(both));
}

TEST_P(LegacyBillQueries, ItemListColumnsCarryTheirNamesAndPercentages)
{
    // The bill's rate goes in as a fraction, 0.8, and the item list must show it as 80. Bill
    // remark and line remark get different texts, so that swapped columns would be noticed.
    Bill(oxa::test::BillKind::Sale, u"2024-01-15", {socks}, u"整单备注", 0.8);
    // There is no WHERE, which works because this sale has the single line in the table so far.
    mvbll::BoundDML(db(), u"UPDATE SaleBillItems SET DisRate = '0.90000000', Remark = '行备注'");
    Bill(oxa::test::BillKind::Purchase, u"2024-01-15", {socks}, u"整单备注", 0.5);
    Order(u"2024-01-15");

    CppSQLite3Query sale = sales.QuryBillItemList(db(), u"", u"", u"", msg);
    ASSERT_FALSE(sale.isNull());
    ASSERT_FALSE(sale.eof());
    EXPECT_NEAR(sale.getFloatField(u"DiscountRate", -1), 80, 1e-6);
    // This is the amount left after the bill's rate. The line's own 0.9 doesn't enter, or it would
    // be 7.2. In the salesperson sums the same column name holds the discount given instead.
    EXPECT_NEAR(sale.getFloatField(u"DiscountAmount", -1), 8, 1e-6);  // the line's 10 at 0.8
    EXPECT_NEAR(sale.getFloatField(u"DisRate", -1), 90, 1e-6);
    EXPECT_EQ(Utf8(sale.getStringField(u"Remark")), "行备注");
    EXPECT_EQ(Utf8(sale.getStringField(u"BillRemark")), "整单备注");
    EXPECT_EQ(Utf8(sale.getStringField(u"UserName")), "admin");
    EXPECT_EQ(Utf8(sale.getStringField(u"SettleAcctName")), "工行");

    CppSQLite3Query pur = purchases.QuryBillItemList(db(), u"", u"", u"", msg);
    ASSERT_FALSE(pur.isNull());
    ASSERT_FALSE(pur.eof());
    EXPECT_NEAR(pur.getFloatField(u"DiscountRate", -1), 50, 1e-6);
    EXPECT_NEAR(pur.getFloatField(u"DiscountAmount", -1), 5, 1e-6);
    // The purchase list carries no operator column, in keeping with its search, which doesn't find
    // "admin".
    EXPECT_FALSE(HasColumn(pur, "UserName"));

    CppSQLite3Query order = orders.QuryBillItemList(db(), u"", u"", u"", msg);
    ASSERT_FALSE(order.isNull());
    ASSERT_FALSE(order.eof());
    EXPECT_NEAR(order.getFloatField(u"SendCount", -1), 1, 1e-6);
    EXPECT_NEAR(order.getFloatField(u"ItemCount", -1), 2, 1e-6);
    EXPECT_FALSE(HasColumn(order, "DiscountRate"));
}

// States 0, 1 and 2 pick the orders that store exactly that value. 3 and 9 list all four orders,
// the one without a state included.
TEST_P(LegacyBillQueries, TheOrderStateFilterComparesTheStoredState)
{
    std::vector<long long> ids;
    for (int state : {0, 1, 2, -1})  // -1: never written (NULL)
        ids.push_back(Order(u"2024-01-15", {0}, state));
    const auto code = [&](long long id) { return Code(u"SaleOrderBills", u"SaleOrderID", id); };
    struct Case {
        int state;
        std::string listed;
    };
    // The orders share a date, so the last one added comes first.
    const std::string every = code(ids[3]) + "|" + code(ids[2]) + "|" + code(ids[1]) + "|" + code(ids[0]);
    // Filtering for -1 finds nothing: no order stores -1, and NULL equals no value in SQL. For the
    // same reason the order without a state isn't listed under 0.
    const Case cases[] = {
        {0, code(ids[0])}, {1, code(ids[1])}, {2, code(ids[2])}, {-1, ""}, {3, every}, {9, every},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Column(orders.QuryBillList(db(), c.state, u"", u"", u"", msg), u"BillCode"), c.listed);
    }
    // The item list has no state filter.
    EXPECT_EQ(Rows(orders.QuryBillItemList(db(), u"", u"", u"", msg)), 4);
}

// GoogleTest collects parameterized tests by suite, so this line also runs the LegacyBillQueries
// tests of BillLookupsTest.cpp when both are linked into one program. Each test then runs once per
// number column variant.
INSTANTIATE_TEST_SUITE_P(Both, LegacyBillQueries, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

} // namespace
