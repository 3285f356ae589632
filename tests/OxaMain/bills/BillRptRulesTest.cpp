// The statistics report's rules as tables: date bounds, the partner texts that
// mean every partner, the texts handed to the detail page, the export title,
// the columns by the product-code option, the reply's totals and the print
// variables.
#include "billlists/BillRptRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the report's plain functions without a window or a data service, comparing texts as UTF-8
// so that a failure prints readably. Reply builds a service answer in memory, ReadReport turns it
// into a StatReport, and FillReportVariables turns that report, a query and a format into print
// variables, which Var looks up. Each test makes its own input, so their order does not matter.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(BillRptRules, DateBounds)
{
    // The date just edited is changed, the other end of the range is other, and isFrom tells
    // whether the edited one is the start.
    struct Case {
        const char* name;
        CTime changed, other;
        bool isFrom;
        const char* changedAfter;
        const char* otherAfter;
    };
    // The edited date is first brought into range, then the other one is moved onto it if the two
    // are out of order. In the second case 1999-06-01 becomes 2000-01-01; as an end date that lies
    // before the start 2024-03-15, so the start becomes 2000-01-01 too. The year 2100 still
    // stands, while 2101 falls back to 2038-12-31.
    const Case cases[] = {
        {"from in 1999", CTime(1999, 6, 1, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2000-01-01", "2024-03-15"},
        {"to in 1999 moves from", CTime(1999, 6, 1, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), false, "2000-01-01",
         "2000-01-01"},
        {"from in 2100 stays", CTime(2100, 6, 1, 0, 0, 0), CTime(2100, 7, 1, 0, 0, 0), true, "2100-06-01",
         "2100-07-01"},
        {"to in 2101", CTime(2101, 1, 1, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0), false, "2038-12-31", "2024-03-01"},
        {"from in 2101 moves to", CTime(2101, 1, 1, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0), true, "2038-12-31",
         "2038-12-31"},
        {"from after to", CTime(2024, 4, 2, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2024-04-02", "2024-04-02"},
        {"to before from", CTime(2024, 2, 10, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0), false, "2024-02-10", "2024-02-10"},
        {"in order", CTime(2024, 3, 2, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2024-03-02", "2024-03-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CorrectDates changes its arguments in place, so it gets copies and the table stays
        // constant.
        CTime changed = c.changed;
        CTime other = c.other;
        billrpt::CorrectDates(changed, other, c.isFrom);
        EXPECT_EQ(Utf8(changed.Format(u"%Y-%m-%d")), c.changedAfter);
        EXPECT_EQ(Utf8(other.Format(u"%Y-%m-%d")), c.otherAfter);
    }
}

TEST(BillRptRules, PartnerTextsThatMeanEveryPartner)
{
    // The whole text has to match either a fixed 全部 text or the cue, so 全部客户甲 remains an ordinary
    // name. An empty text gives false even beside an empty cue, where comparing the two alone
    // would give true.
    const struct {
        const char16_t* text;
        const char16_t* cue;
        bool none;
    } cases[] = {
        {u"全部客户", u"全部客户", true},
        {u"全部供应商", u"全部客户", true},
        {u"全部往来单位", u"", true},
        {u"全部", u"", true},
        {u"", u"", false},
        {u"全部客户甲", u"全部客户", false},
        {u"张记便利店", u"全部客户", false},
        {u"提示", u"提示", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(billrpt::IsNoPartnerText(c.text, c.cue), c.none) << Utf8(c.text);
}

TEST(BillRptRules, TextsForTheDetailPageAndTheExportTitle)
{
    // The order is partner text, start date, end date, partner id.
    billrpt::StatQuery query{u"甲", u"2014-05-01", u"2014-05-31", u"17"};
    billrpt::StatRow row;
    row.productId = 42;
    row.name = u"矿泉水";
    row.unit = u"瓶";
    EXPECT_EQ(Utf8(billrpt::ProductRequest(query, row)), "甲|矿泉水|瓶|2014-05-01|2014-05-31|42|17");
    // Five pieces: the product name stays empty and no id follows the dates.
    EXPECT_EQ(Utf8(billrpt::TotalTag(query, u"瓶")), "甲||瓶|2014-05-01|2014-05-31");
    EXPECT_EQ(Utf8(billrpt::WholeReportRequest(query)), "甲|||2014-05-01|2014-05-31||17");
    EXPECT_EQ(Utf8(billrpt::ExportTitle(u"销售", query)), "销售统计报告-甲-2014-05-01至2014-05-31");
    EXPECT_EQ(Utf8(billrpt::ExportTitle(u"进货", query)), "进货统计报告-甲-2014-05-01至2014-05-31");

    // Without a partner the separators stay, so a reader splitting at '|' still finds each piece
    // in its place. The title instead drops the partner together with its dash.
    query.partner.Empty();
    query.partnerId.Empty();
    EXPECT_EQ(Utf8(billrpt::ProductRequest(query, row)), "|矿泉水|瓶|2014-05-01|2014-05-31|42|");
    EXPECT_EQ(Utf8(billrpt::WholeReportRequest(query)), "|||2014-05-01|2014-05-31||");
    EXPECT_EQ(Utf8(billrpt::ExportTitle(u"销售", query)), "销售统计报告-2014-05-01至2014-05-31");
    // The mode 其他 is neither of the two known ones and gets the purchase title.
    EXPECT_EQ(Utf8(billrpt::ExportTitle(u"其他", query)), "进货统计报告-2014-05-01至2014-05-31");
}

TEST(BillRptRules, ColumnsByTheProductCodeOption)
{
    const billrpt::Columns with = billrpt::ColumnsFor(true);
    const billrpt::Columns without = billrpt::ColumnsFor(false);
    std::string headers;
    for (const CString& h : with.headers)
        headers += Utf8(h) + ",";
    EXPECT_EQ(headers, "行号,货品代码,品名规格,单位,数量,金额,操作,");
    headers.clear();
    for (const CString& h : without.headers)
        headers += Utf8(h) + ",";
    EXPECT_EQ(headers, "行号,品名规格,单位,数量,金额,操作,");

    const struct {
        const billrpt::Columns& c;
        // Without the code column its index is -1 and the columns after it move down by one. The
        // spans start at column 1: the total's ends before the quantity, while the discount's
        // covers the quantity as well, so with codes they end at 3 and 4.
        long last, code, name, unit, qty, amount, action, totalSpan, discountSpan;
    } cases[] = {{with, 6, 1, 2, 3, 4, 5, 6, 3, 4}, {without, 5, -1, 1, 2, 3, 4, 5, 2, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.last);
        EXPECT_EQ(k.c.last, k.last);
        EXPECT_EQ(k.c.code, k.code);
        EXPECT_EQ(k.c.name, k.name);
        EXPECT_EQ(k.c.unit, k.unit);
        EXPECT_EQ(k.c.qty, k.qty);
        EXPECT_EQ(k.c.amount, k.amount);
        EXPECT_EQ(k.c.action, k.action);
        EXPECT_EQ(k.c.totalSpan, k.totalSpan);
        EXPECT_EQ(k.c.discountSpan, k.discountSpan);
        // Columns count from 0, so each list holds one entry more than the last index: 7 with
        // codes, 6 without.
        EXPECT_EQ(static_cast<long>(k.c.shares.size()), k.last + 1);
        EXPECT_EQ(static_cast<long>(k.c.headers.size()), k.last + 1);
    }
}

// A reply as the client holds it: texts in code page 936, columns in any order.
Json::Value Reply(double discount, std::initializer_list<std::tuple<int, const char16_t*, double, double>> rows)
{
    Json::Value reply;
    // The values of each row below must be appended in this same order, because a value is matched
    // to its field by position.
    for (const char* f : {"sum_amt", "product_name", "unit", "product_id", "sum_mqty", "product_code"})
        reply["flds"].append(f);
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& [id, name, qty, amount] : rows) {
        Json::Value row(Json::arrayValue);
        row.append(amount);
        row.append(platform::ToBytes(name, 936));
        row.append(platform::ToBytes(u"个", 936));
        row.append(id);
        row.append(qty);
        row.append("P" + std::to_string(id));
        reply["rows"].append(row);
    }
    reply["sum_disc_amt"] = discount;
    return reply;
}

TEST(BillRptRules, TotalsAndTheNetOfTheDiscount)
{
    const billrpt::StatReport report =
        billrpt::ReadReport(Reply(5, {{1, u"甲", 2, 10}, {2, u"乙", 3, 20}, {3, u"丙", 1.5, 7.5}}));
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(Utf8(report.rows[1].name), "乙");
    EXPECT_EQ(Utf8(report.rows[1].code), "P2");
    EXPECT_EQ(report.rows[2].productId, 3);
    // 2 + 3 + 1.5 pieces make 6.5, and 10 + 20 + 7.5 make 37.5, which less the discount of 5
    // leaves 32.5.
    EXPECT_DOUBLE_EQ(report.totalQty, 6.5);
    EXPECT_DOUBLE_EQ(report.totalAmount, 37.5);
    EXPECT_DOUBLE_EQ(report.discount, 5);
    EXPECT_DOUBLE_EQ(report.Net(), 32.5);

    // A null reply has neither fields nor rows and must read as an empty report.
    const billrpt::StatReport empty = billrpt::ReadReport(Json::Value());
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_DOUBLE_EQ(empty.Net(), 0);
}

std::string Var(const PrintVariableMap& vars, const char* key)
{
    // Uses find because operator[] would add the missing key to the map; "(none)" tells an absent
    // variable from an empty one.
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? "(none)" : Utf8(it->second);
}

TEST(BillRptRules, PrintVariablesFollowTheSymbolOptionForItemAmountsOnly)
{
    Json::Value shop;
    shop["name"] = platform::ToBytes(u"示例店", 936);
    shop["addr"] = platform::ToBytes(u"中山路1号", 936);
    shop["contact"] = "0571-1234";
    const billrpt::StatReport report = billrpt::ReadReport(Reply(3, {{1, u"甲", 1, 10}, {2, u"乙", 2, 20}}));
    for (bool symbol : {false, true}) {
        SCOPED_TRACE(symbol);
        billrpt::PrintFormat format;
        format.useSymbol = symbol;
        PrintVariableMap vars;
        // The result is the number of product rows written.
        EXPECT_EQ(billrpt::FillReportVariables(shop, {u"", u"2014-05-01", u"2014-05-31", u""}, report, format, vars),
                  2);
        const std::string money = symbol ? "varMoneyfloat" : "varchar";
        // A key reads row|name, where -1 stands for the whole report and products count from 1. A
        // value reads text|type.
        EXPECT_EQ(Var(vars, "-1|StoreName"), "示例店|varchar");
        EXPECT_EQ(Var(vars, "-1|StoreAddr"), "中山路1号|varchar");
        EXPECT_EQ(Var(vars, "-1|StoreLink"), "0571-1234|varchar");
        EXPECT_EQ(Var(vars, "-1|BeginDate"), "2014-05-01|varchar");
        EXPECT_EQ(Var(vars, "-1|EndDate"), "2014-05-31|varchar");
        // The query has no partner text, so the name is printed as 全部.
        EXPECT_EQ(Var(vars, "-1|CompanyName"), "全部|varchar");
        EXPECT_EQ(Var(vars, "2|RowNo"), "2|varchar");
        EXPECT_EQ(Var(vars, "2|ProdName"), "乙|varchar");
        EXPECT_EQ(Var(vars, "2|ProdCode"), "P2|varchar");
        EXPECT_EQ(Var(vars, "2|UnitName"), "个|varchar");
        EXPECT_EQ(Var(vars, "2|ItemCount"), "2.00|varCountfloat");
        EXPECT_EQ(Var(vars, "2|ItemAmount"), "20.00|" + money);
        // 10 + 20 give 30.00; the discount of 3 leaves 27.00 and is itself printed as a negative
        // amount.
        EXPECT_EQ(Var(vars, "-1|TotalAmount"), "30.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|TotalRalAmount"), "27.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|TotalDisAmount"), "-3.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|TotalCount"), "3.00|varCountfloat");
        EXPECT_EQ(Var(vars, "3|RowNo"), "(none)");
    }

    // A named partner is printed; no shop, no shop variables; no discount prints 0.00.
    PrintVariableMap vars;
    billrpt::PrintFormat format;
    format.countFormat = u"%.03f";
    EXPECT_EQ(billrpt::FillReportVariables(Json::Value(), {u"甲", u"a", u"b", u"9"},
                                           billrpt::ReadReport(Reply(0, {{1, u"甲", 1, 10}})), format, vars),
              1);
    EXPECT_EQ(Var(vars, "-1|CompanyName"), "甲|varchar");
    EXPECT_EQ(Var(vars, "-1|StoreName"), "(none)");
    // The discount is printed negated, and a negative zero would come out as -0.00.
    EXPECT_EQ(Var(vars, "-1|TotalDisAmount"), "0.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "1|ItemCount"), "1.000|varCountfloat");
}

} // namespace
