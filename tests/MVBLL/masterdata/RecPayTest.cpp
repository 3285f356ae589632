// Receivables and payables over the February ledger: the lists, the lines and the
// opening balance of one partner, the chart feeds and the rows of one receipt.
#include "RecPayFixture.h"

namespace oxa::test {
namespace {

// Checks the reading side of CRecPayBLL against the February ledger. The lists give one row for
// each partner with opening, added and settled amounts, the item calls give the bills behind such
// a row, and the header calls give the balance before a date. The calls hand back a cursor, or
// fill label and value pairs for a chart, and most report through the fixture's count and err.
// Larger results are copied into temporary tables and compared with golden files, the others are
// compared in place.
constexpr const char16_t* kStart = u"2024-02-01";
constexpr const char16_t* kEnd = u"2024-02-29";

// Adds nothing to the ledger suite, but gives these tests a suite name of their own to
// instantiate.
class LegacyRecPay : public RecPayLedgerSuite {};

TEST_P(LegacyRecPay, ListsWithEmptyFiltersSumEveryPartnerWithAPartByCode)
{
    CppSQLite3Query rec = recPay.GetRecLists(db(), kStart, kEnd, u"", u"", count, err);
    EXPECT_EQ(count, 6) << Utf8(err);
    EXPECT_EQ(Joined(rec, u"CompanyCode"), "KH0003|KH0004|KH0006|KH0008|KH0009|KH0010");
    // Joined has read the first cursor to its end and a cursor does not go back, so the list is
    // asked for again. The copy needs a table name not yet used in this test.
    RecPayRowsInto(recPay.GetRecLists(db(), kStart, kEnd, u"", u"", count, err), u"RecLists");

    CppSQLite3Query pay = recPay.GetPayLists(db(), kStart, kEnd, u"", u"", count, err);
    EXPECT_EQ(count, 2) << Utf8(err);
    EXPECT_EQ(Joined(pay, u"CompanyCode"), "GYS0005|KH0006");
    RecPayRowsInto(recPay.GetPayLists(db(), kStart, kEnd, u"", u"", count, err), u"PayLists");

    EXPECT_TRUE(MatchesGolden(db(), "reports/recpay/lists.golden"));
    EXPECT_TRUE(err.IsEmpty());
}

TEST_P(LegacyRecPay, ListFiltersMatchCodeOrNameByContainmentLiterally)
{
    // Code and name are alternatives: KH0010 finds 六个字的客户 by code and 孙 finds 孙七 by name, so that
    // case lists both. As wildcards, "KH00_3" would find KH0003 and "%" everyone.
    struct Case {
        const char16_t* code;
        const char16_t* name;
        const char* rec;
        const char* pay;
    } cases[] = {
        {u"KH0003", u"KH0003", "张三", ""},
        {u"张", u"张", "张三", ""},
        {u"赵", u"赵", "赵六", "赵六"},
        {u"GYS", u"GYS", "", "王五"},
        {u"KH0010", u"孙", "孙七|六个字的客户", ""},
        // Wildcards of LIKE are plain characters.
        {u"%", u"%", "", ""},
        {u"KH00_3", u"_", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(Joined(recPay.GetRecLists(db(), kStart, kEnd, c.code, c.name, count, err), u"CompanyName"), c.rec);
        EXPECT_EQ(Joined(recPay.GetPayLists(db(), kStart, kEnd, c.code, c.name, count, err), u"CompanyName"), c.pay);
    }
    // The count is that of the rows.
    recPay.GetRecLists(db(), kStart, kEnd, u"KH0010", u"孙", count, err);
    EXPECT_EQ(count, 2);
}

TEST_P(LegacyRecPay, LinesOfOnePartnerMatchItsCodeOrNameExactly)
{
    RecPayRowsInto(recPay.GetRecItem(db(), kStart, kEnd, u"KH0003", u"张三", count, err), u"RecItems");
    EXPECT_EQ(count, 4) << Utf8(err);
    RecPayRowsInto(recPay.GetPayItem(db(), kStart, kEnd, u"", u"赵六", count, err), u"PayItems");
    EXPECT_EQ(count, 2) << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "reports/recpay/lines.golden"));

    // One matching key is enough, and an empty one matches nobody. "KH000" and "张" are beginnings
    // of the code and name of 张三: the list filter accepts such parts, the lines do not.
    struct Case {
        const char16_t* code;
        const char16_t* name;
        const char* codes;
    } cases[] = {
        {u"KH0003", u"", "XS002|DD002|SK002|XS003"},
        {u"", u"张三", "XS002|DD002|SK002|XS003"},
        {u"KH000", u"张", ""},
        {u"%", u"%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.code) + "/" + Utf8(c.name));
        EXPECT_EQ(Joined(recPay.GetRecItem(db(), kStart, kEnd, c.code, c.name, count, err), u"BillCode"), c.codes);
    }
}

TEST_P(LegacyRecPay, TheOpeningBalanceRowIsAlwaysThere)
{
    const auto rec = [&](const char16_t* date, const char16_t* code, const char16_t* name) {
        CppSQLite3Query row = recPay.GetRecItemHeader(db(), date, code, name, err);
        return row.isNull() || row.eof() ? std::string("<none>") : Utf8(row.getStringField(u"InitAmount"));
    };
    const auto pay = [&](const char16_t* date, const char16_t* code, const char16_t* name) {
        CppSQLite3Query row = recPay.GetPayItemHeader(db(), date, code, name, err);
        return row.isNull() || row.eof() ? std::string("<none>") : Utf8(row.getStringField(u"InitAmount"));
    };
    // The opening balance takes in what lies before the date. At the start of February that is 30;
    // asked for March 1 it includes the February bills.
    EXPECT_EQ(std::stod(rec(kStart, u"KH0003", u"")), 30);
    EXPECT_EQ(std::stod(rec(kStart, u"", u"张三")), 30);
    // The February list's balance: 30 + 250 - 120.
    EXPECT_EQ(std::stod(rec(u"2024-03-01", u"KH0003", u"张三")), 160);
    EXPECT_EQ(std::stod(rec(kStart, u"", u"李四")), 80);
    EXPECT_EQ(std::stod(rec(kStart, u"", u"无此人")), 0);
    EXPECT_EQ(std::stod(pay(kStart, u"GYS0005", u"")), 200);
    EXPECT_EQ(std::stod(pay(kStart, u"", u"无此人")), 0);
    // 赵六's bills carry his customer code: his purchases count against the receivable,
    // his sales not against the payable.
    EXPECT_EQ(std::stod(rec(u"2024-03-01", u"", u"赵六")), 300);
    EXPECT_EQ(std::stod(pay(u"2024-03-01", u"", u"赵六")), 200);
    EXPECT_TRUE(err.IsEmpty()) << Utf8(err);
}

TEST_P(LegacyRecPay, DepositsOfASupplierCountTheOtherWayOnThePayables)
{
    // DD050 lies before February and DD051 inside it, so one moves the opening balance and the
    // other the amounts of the month.
    store.Exec(u"INSERT INTO SaleOrderBills (BillCode, BillType, BillDate, CompanyID, CompanyCode, CompanyName, "
               u"GetAmount, Remark, CreateDate) VALUES "
               u"('DD050', 1, '2024-01-28', 5, 'GYS0005', '王五', 10, '', '2024-01-28 09:00:00'), "
               u"('DD051', 1, '2024-02-09', 5, 'GYS0005', '王五', 5, '定金', '2024-02-09 09:00:00')");
    CppSQLite3Query list = recPay.GetPayLists(db(), kStart, kEnd, u"GYS0005", u"GYS0005", count, err);
    ASSERT_FALSE(list.isNull()) << Utf8(err);
    ASSERT_FALSE(list.eof());
    // The first deposit raises the opening from 200 to 210. The second lowers the paid amount from
    // 120 to 115 and leaves the added 150 alone, so the shop owes 210 + 150 - 115 = 245 instead of
    // 230.
    EXPECT_EQ(list.getFloatField(u"InitAmount"), 210);
    EXPECT_EQ(list.getFloatField(u"AddAmount"), 150);
    EXPECT_EQ(list.getFloatField(u"GetAmount"), 115);

    CppSQLite3Query lines = recPay.GetPayItem(db(), kStart, kEnd, u"GYS0005", u"", count, err);
    EXPECT_EQ(count, 3);
    // The line of the deposit carries the bill's remark as its note.
    EXPECT_EQ(Joined(lines, u"Note"), "采购进货|定金|付款");
    // Start and end are the same day, and the bill of that day is found: both ends belong to the
    // range.
    CppSQLite3Query deposit = recPay.GetPayItem(db(), u"2024-02-09", u"2024-02-09", u"GYS0005", u"", count, err);
    ASSERT_FALSE(deposit.eof());
    // Negative, because money received from a supplier adds to what the shop owes him.
    EXPECT_EQ(deposit.getFloatField(u"InAmount"), -5);

    CppSQLite3Query opening = recPay.GetPayItemHeader(db(), kStart, u"GYS0005", u"", err);
    EXPECT_EQ(opening.getFloatField(u"InitAmount"), 210);
}

// The pairs as "label=value" joined with "|", untouched pairs included.
std::string PairsText(const CString (*pairs)[2], int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text +=
            (i ? "|" : "") + platform::WideToUtf8(pairs[i][0].str()) + "=" + platform::WideToUtf8(pairs[i][1].str());
    return text;
}

TEST_P(LegacyRecPay, ChartsShowTheLargestPositiveBalancesWithShortNames)
{
    struct Case {
        bool payables;
        int top;
        const char16_t* code;
        const char16_t* name;
        const char* pairs;
    } cases[] = {
        // 孙七's balance of 0 is left out; a name of 7 characters is cut to 6.
        {false, 6, u"", u"",
         "[赵六]=300.00000000|[张三]=210.00000000|[李四]=80.00000000|[七个字的客户...]=70.00000000|"
         "[六个字的客户]=60.00000000|x=y"},
        {false, 2, u"", u"", "[赵六]=300.00000000|[张三]=210.00000000|x=y|x=y|x=y|x=y"},
        {false, 0, u"", u"", "x=y|x=y|x=y|x=y|x=y|x=y"},
        // The name filter also finds the search code.
        {false, 6, u"ZL", u"ZL", "[赵六]=300.00000000|x=y|x=y|x=y|x=y|x=y"},
        // 赵六 owes more than the shop owes him: below 0, left out.
        {true, 6, u"", u"", "[王五]=230.00000000|x=y|x=y|x=y|x=y|x=y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        // The pairs are filled beforehand, so an "x=y" in the result is a pair the call did not
        // touch. With five positive balances and a top of 6, the last pair stays as it was. The
        // top must not go beyond the size of this array.
        CString pairs[6][2];
        for (auto& pair : pairs) {
            pair[0] = u"x";
            pair[1] = u"y";
        }
        const int result = c.payables ? recPay.GetPayChartData(db(), c.top, kStart, kEnd, c.code, c.name, pairs, err)
                                      : recPay.GetRecChartData(db(), c.top, kStart, kEnd, c.code, c.name, pairs, err);
        EXPECT_EQ(result, 0) << Utf8(err);
        EXPECT_EQ(PairsText(pairs, 6), c.pairs);
    }
}

TEST_P(LegacyRecPay, BillRowsAreThoseOfThePartnerAndNumber)
{
    CppSQLite3Query rows = recPay.GetRecPayLists(db(), u"张三", u"SK002");
    ASSERT_FALSE(rows.isNull());
    EXPECT_EQ(Joined(rows, u"InAmount"), "100");
    // Here "_" is a plain character too; as a wildcard it would find SK002. Partner and number
    // must both match, unlike the two keys of the item calls.
    EXPECT_EQ(Joined(recPay.GetRecPayLists(db(), u"张三", u"SK00_"), u"FID"), "");
    EXPECT_EQ(Joined(recPay.GetRecPayLists(db(), u"李四", u"SK002"), u"FID"), "");
}

TEST_P(LegacyRecPay, ADatabaseErrorGivesANullCursorAndTheMessage)
{
    store.Exec(u"DROP TABLE Account");
    // A value no query here would give, to show that a failed call leaves the count alone.
    count = 42;
    EXPECT_TRUE(recPay.GetRecLists(db(), kStart, kEnd, u"", u"", count, err).isNull());
    EXPECT_EQ(count, 42); // the count itself failed
    EXPECT_FALSE(err.IsEmpty());
    // Emptied before each further call, so that a message found afterwards comes from that call.
    err.Empty();
    EXPECT_TRUE(recPay.GetPayItem(db(), kStart, kEnd, u"", u"王五", count, err).isNull());
    EXPECT_FALSE(err.IsEmpty());
    err.Empty();
    EXPECT_TRUE(recPay.GetRecItemHeader(db(), kStart, u"", u"张三", err).isNull());
    EXPECT_FALSE(err.IsEmpty());
    err.Empty();
    CString pairs[1][2] = {{u"x", u"y"}};
    // A chart has no cursor to return as null, so it answers -1, and the pair keeps its old text.
    EXPECT_EQ(recPay.GetPayChartData(db(), 1, kStart, kEnd, u"", u"", pairs, err), -1);
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_EQ(Utf8(pairs[0][0]), "x");
    // This call takes no message parameter; the null cursor is the sole sign of the error.
    EXPECT_TRUE(recPay.GetRecPayLists(db(), u"张三", u"SK002").isNull());
}

// The same golden files serve each declaration of the number columns, so the copied values may not
// depend on it.
INSTANTIATE_TEST_SUITE_P(Both, LegacyRecPay, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
