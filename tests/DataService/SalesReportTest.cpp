// Sales, purchase, salesperson and profit reports against a real msbd, over one
// small book of bills: two products (one with a second unit), two customers, a
// supplier, two operators, sales with a whole-bill discount, a sale return, a
// purchase return and a deleted sale.
#include "MsbdHarness.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace msbd::test {
namespace {

// One bill line. The product is a pointer to an id in Book, read when the bill is saved, so the id
// must be set by then. qty counts the unit chosen by utye, and ratio is the number of main units
// in it: 1 box with ratio 10 is 10 pieces. amt is given rather than computed, so a price of one
// third still has an exact amount.
struct LineSpec {
    std::int64_t* product;
    int utye;
    double ratio;
    double qty;
    double prc;
    double amt;
};

// One bill, for a sale or a purchase. discAmt is the total after the whole-bill discount. A return
// has tye 2 with positive quantities and amounts; the reports are expected to show them as
// negative. The user is sent for sales and ignored for purchases.
struct BillSpec {
    bool sale;
    int tye;
    const char* optOn;
    std::int64_t* company;
    std::int64_t* user;
    double billAmt;
    double discAmt;
    std::vector<LineSpec> lines;
};

// Owns the service and the ids of what was entered into it. The ids set to 0 get their values in
// Build, so nothing may use them before it has run.
class Book {
  public:
    std::unique_ptr<MsbdHarness> svc;
    std::int64_t apple = 0, banana = 0, fruit = 0, tropical = 0;
    std::int64_t zhang = 0, li = 0, wang = 0;
    // Operator 1 is not created by Build; the salesperson report is expected to name it 老板. The
    // clerk is added as a second operator.
    std::int64_t owner = 1, clerk = 0;

    // Enters partners, products and operators first, since the bills refer to their ids, then the
    // bills. Every expected figure in the tests below derives from these, so a changed bill here
    // means new totals there.
    void Build()
    {
        svc = std::make_unique<MsbdHarness>();
        svc->Login();
        clerk = Id(svc->Ok("user.i", Obj({{"usr", "小王"}})));
        fruit = Id(svc->Ok("ptype.i", Obj({{"name", "水果"}, {"pinyin", "sg"}})));
        tropical = Id(svc->Ok("ptype.i", Obj({{"name", "热带水果"}, {"pinyin", "rdsg"}, {"pid", Json::Int64(fruit)}})));
        // The category of apple must lie outside 水果: the profit test filters by that category and
        // expects banana alone.
        apple = Id(svc->Ok("product.i", Obj({{"name", "苹果"},
                                             {"code", "A01"},
                                             {"pinyin", "pg"},
                                             {"unit", "个"},
                                             {"unit2", "箱"},
                                             {"ratio", 10.0},
                                             {"ptype_id", 2}})));
        banana = Id(svc->Ok("product.i", Obj({{"name", "香蕉"},
                                              {"code", "B02"},
                                              {"pinyin", "xj"},
                                              {"unit", "斤"},
                                              {"ptype_id", Json::Int64(tropical)}})));
        zhang =
            Id(svc->Ok("company.i", Obj({{"tye", 1}, {"name", "张三超市"}, {"pinyin", "zssc"}, {"tel", "5550101"}})));
        li = Id(svc->Ok("company.i", Obj({{"tye", 1}, {"name", "李四商店"}, {"pinyin", "lssd"}})));
        wang = Id(svc->Ok("company.i", Obj({{"tye", 2}, {"name", "王五批发"}, {"pinyin", "wwpf"}})));

        // Apple costs 2 a piece; banana 10.00 for 30 jin (1/3 each), so its costs have a third of a fen.
        const double third = 1.0 / 3.0;
        // The purchases come first and fix the unit costs: 40 / 20 = 2 for apple and 10 / 30 for
        // banana. Returning 3 banana for 1 leaves 27 for 9, still a third each. The first sale
        // carries the book's one lasting discount, 60 down to 54.
        const std::vector<BillSpec> bills = {
            {false,
             1,
             "2024-03-01",
             &wang,
             &owner,
             50,
             50,
             {{&apple, 1, 1, 20, 2, 40}, {&banana, 1, 1, 30, third, 10}}},
            {false, 2, "2024-03-05", &wang, &owner, 1, 1, {{&banana, 1, 1, 3, third, 1}}},
            {true, 1, "2024-03-10", &zhang, &owner, 60, 54, {{&apple, 2, 10, 1, 30, 30}, {&banana, 1, 1, 10, 3, 30}}},
            {true, 2, "2024-03-25", &zhang, &owner, 6, 6, {{&apple, 1, 1, 2, 3, 6}}},
            {true, 1, "2024-04-02", &li, &owner, 4, 4, {{&banana, 1, 1, 1, 4, 4}}},
        };
        for (const BillSpec& bill : bills)
            Save(bill);
        // A changed sale counts as it stands now, not with its earlier lines.
        const std::int64_t changed = Save(
            {true, 1, "2024-03-18", &zhang, &owner, 50, 45, {{&banana, 1, 1, 5, 4, 20}, {&apple, 1, 1, 10, 3, 30}}});
        // The change replaces date, partner, operator, totals and lines, so a leftover of the
        // earlier bill shows up in some report. If its apple line still counted, apple's March
        // quantity would be 18 instead of 8.
        Save({true, 1, "2024-03-20", &li, &clerk, 4, 4, {{&banana, 1, 1, 1, 4, 4}}}, changed);
        // A deleted sale counts nowhere.
        const std::int64_t gone =
            Save({true, 1, "2024-03-15", &zhang, &owner, 100, 100, {{&apple, 1, 1, 1, 100, 100}}});
        // The amount of 100 is chosen well above the others: if it still counted, apple's March
        // amount would be 124 instead of 24.
        Delete(gone);
    }

    static std::int64_t Id(const Json::Value& reply) { return reply["id"].asInt64(); }

  private:
    // Sends one bill and returns its id. With change 0 it stores a new bill; any other value is
    // the id of the bill to replace, and the same fields go to the update command.
    std::int64_t Save(const BillSpec& bill, std::int64_t change = 0)
    {
        // disc is the ratio of the two totals, 54 / 60 = 0.9 for the discounted sale, so billAmt
        // must not be zero. pay_amt equals the discounted total, so each bill is paid in full.
        Json::Value b = Obj({{"code", ""},
                             {"opt_on", bill.optOn},
                             {"tye", bill.tye},
                             {"bill_amt", bill.billAmt},
                             {"disc_amt", bill.discAmt},
                             {"disc", bill.discAmt / bill.billAmt},
                             {"pay_amt", bill.discAmt},
                             {"remark", ""},
                             {"company_id", Json::Int64(*bill.company)},
                             {"acct_id", 1}});
        // Operator and sorder_id are sent with sales alone; a purchase request goes without them.
        if (bill.sale) {
            b["user_id"] = Json::Int64(*bill.user);
            b["sorder_id"] = 0;
        }
        Json::Value items(Json::arrayValue);
        // Lines have no discount of their own (oprc equals prc, disc is 1), so a discount seen in
        // a report can only come from the whole bill.
        for (const LineSpec& l : bill.lines)
            items.append(Obj({{"product_id", Json::Int64(*l.product)},
                              {"utye", l.utye},
                              {"ratio", l.ratio},
                              {"oprc", l.prc},
                              {"disc", 1.0},
                              {"prc", l.prc},
                              {"qty", l.qty},
                              {"amt", l.amt},
                              {"remark", ""}}));
        Json::Value request = Obj({{"bill", b}, {"items", items}});
        if (change == 0)
            return Id(svc->Ok(bill.sale ? "sale.i" : "pur.i", request));
        request["id"] = Json::Int64(change);
        return Id(svc->Ok(bill.sale ? "sale.u" : "pur.u", request));
    }

    void Delete(std::int64_t saleId) { svc->Ok("sale.d", Obj({{"id", Json::Int64(saleId)}})); }
};

// One book for every test here, built on first use; the environment stops its
// service before the program's statics go.
std::unique_ptr<Book>& BookSlot()
{
    // The slot is a function-local static, made on the first call. Holding the book by pointer
    // lets the environment destroy it early while the slot itself stays valid until the program
    // ends.
    static std::unique_ptr<Book> book;
    return book;
}

// Building starts a service and enters all bills, so it is done once. Sharing works because the
// tests only ask for reports or read the store; a test that saved a bill would shift the figures
// of the tests after it.
Book& TheBook()
{
    if (!BookSlot()) {
        BookSlot() = std::make_unique<Book>();
        BookSlot()->Build();
    }
    return *BookSlot();
}

class BookEnvironment : public ::testing::Environment {
  public:
    // GoogleTest calls this after the last test. If no test asked for the book, the slot is empty
    // and reset does nothing.
    void TearDown() override { BookSlot().reset(); }
};

// Registration happens while statics are initialised, before any test runs. GoogleTest takes
// ownership of the environment and deletes it. The variable exists only to run the call, hence
// maybe_unused.
[[maybe_unused]] ::testing::Environment* const kBookEnvironment =
    ::testing::AddGlobalTestEnvironment(new BookEnvironment);

// The row whose column key holds the given value, -1 when none.
int RowWhere(const Json::Value& reply, const std::string& key, const Json::Value& value)
{
    // Json equality compares the kind of value as well as its content, so callers pass an Int64
    // for an id and a string for a name or date. The first match wins when several rows have the
    // value.
    for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
        if (Cell(reply, static_cast<int>(r), key) == value)
            return static_cast<int>(r);
    return -1;
}

void ExpectNear(const Json::Value& cell, double expected, const std::string& what)
{
    // A failed ASSERT leaves this helper only: it keeps asDouble away from a value that is not a
    // number, and the caller goes on with its next check. The tolerance of 1e-6 absorbs binary
    // rounding and is still far below one fen.
    ASSERT_TRUE(cell.isNumeric()) << what << ": " << cell.toStyledString();
    EXPECT_NEAR(cell.asDouble(), expected, 1e-6) << what;
}

Json::Value Period(const char* from, const char* to)
{
    // An empty text leaves that end open: from "2024-04-01" to "" is expected to cover everything
    // since April began.
    return Obj({{"from_on", from}, {"to_on", to}});
}

// Takes the fields by value, so a shared filter such as march stays unchanged and calls can be
// nested to set several members.
Json::Value With(Json::Value fields, const char* key, Json::Value value)
{
    fields[key] = std::move(value);
    return fields;
}

// Expected figures of one product or partner row: numbers by column.
struct Expected {
    // Points at an id in Book, read when the case is checked. The figures may name just some
    // columns; those left out are not compared.
    std::int64_t* key;
    std::vector<std::pair<const char*, double>> figures;
};

struct ReportCase {
    const char* name;
    const char* cmd;
    Json::Value fields;
    const char* keyColumn;
    std::vector<Expected> rows; // exactly these, in any order
    // NAN means the sum is not checked. It cannot be found by comparison, as NAN is unequal even
    // to itself, so CheckCase asks isnan. A 0 here is a real expectation of no discount.
    double sumDiscAmt = NAN;    // the top-level member, when the report has it
};

void CheckCase(const ReportCase& c)
{
    SCOPED_TRACE(c.name);
    const Json::Value reply = TheBook().svc->Ok(c.cmd, c.fields);
    // The row count is compared first and each expected key is looked up afterwards. With distinct
    // keys the two together prove that the report has exactly the expected rows, whatever their
    // order.
    ASSERT_EQ(reply["rows"].size(), c.rows.size()) << reply.toStyledString();
    for (const Expected& e : c.rows) {
        const int r = RowWhere(reply, c.keyColumn, Json::Value(Json::Int64(*e.key)));
        ASSERT_GE(r, 0) << c.keyColumn << " " << *e.key << " missing";
        for (const auto& [column, value] : e.figures)
            ExpectNear(Cell(reply, r, column), value, column);
    }
    // A report without this member leaves the default NAN in its case and skips the check.
    if (!std::isnan(c.sumDiscAmt))
        ExpectNear(reply["sum_disc_amt"], c.sumDiscAmt, "sum_disc_amt");
}

TEST(SalesReport, StatisticsByProductWithPeriodAndPartner)
{
    Book& b = TheBook();
    // The base filter; strcmp carries the partner text, and empty means all partners. Most cases
    // below copy it and change a single member, so a differing result points at that member.
    const Json::Value march = Obj({{"from_on", "2024-03-01"}, {"to_on", "2024-03-31"}, {"strcmp", ""}});
    // March apple: one box of 10 for 30 less a return of 2 for 6 gives 8 pieces and 24. Banana: 10
    // for 30 and 1 for 4 give 11 and 34. These amounts are before the bill discount, which stands
    // apart in sum_disc_amt as 60 - 54 = 6. The whole book adds April's banana, making 12 and 38.
    // Purchases of banana are 30 - 3 = 27 for 10 - 1 = 9.
    const std::vector<ReportCase> cases = {
        {"march, all partners: return negative, discount of the sale",
         "rpt.sale.stat",
         march,
         "product_id",
         {{&b.apple, {{"sum_amt", 24}, {"sum_mqty", 8}}}, {&b.banana, {{"sum_amt", 34}, {"sum_mqty", 11}}}},
         6},
        {"empty dates cover every bill",
         "rpt.sale.stat",
         Obj({{"from_on", ""}, {"to_on", ""}, {"strcmp", ""}}),
         "product_id",
         {{&b.apple, {{"sum_amt", 24}, {"sum_mqty", 8}}}, {&b.banana, {{"sum_amt", 38}, {"sum_mqty", 12}}}},
         6},
        {"one day, both ends included",
         "rpt.sale.stat",
         Obj({{"from_on", "2024-03-20"}, {"to_on", "2024-03-20"}, {"strcmp", ""}}),
         "product_id",
         {{&b.banana, {{"sum_amt", 4}, {"sum_mqty", 1}}}},
         0},
        {"unpadded dates",
         "rpt.sale.stat",
         Obj({{"from_on", "2024-4-1"}, {"to_on", "2024-4-2"}, {"strcmp", ""}}),
         "product_id",
         {{&b.banana, {{"sum_amt", 4}, {"sum_mqty", 1}}}},
         0},
        {"partner by its full name",
         "rpt.sale.stat",
         With(march, "strcmp", "张三超市"),
         "product_id",
         {{&b.apple, {{"sum_amt", 24}, {"sum_mqty", 8}}}, {&b.banana, {{"sum_amt", 30}, {"sum_mqty", 10}}}},
         6},
        {"partner by part of its name",
         "rpt.sale.stat",
         With(march, "strcmp", "李四"),
         "product_id",
         {{&b.banana, {{"sum_amt", 4}, {"sum_mqty", 1}}}},
         0},
        {"partner by pinyin, letters in either case",
         "rpt.sale.stat",
         With(march, "strcmp", "ZSSC"),
         "product_id",
         {{&b.apple, {{"sum_amt", 24}}}, {&b.banana, {{"sum_amt", 30}}}},
         6},
        {"partner by telephone",
         "rpt.sale.stat",
         With(march, "strcmp", "5550101"),
         "product_id",
         {{&b.apple, {{"sum_amt", 24}}}, {&b.banana, {{"sum_amt", 30}}}},
         6},
        {"partner id wins over the text",
         "rpt.sale.stat",
         With(With(march, "strcmp", "张三超市"), "company_id", Json::Int64(b.li)),
         "product_id",
         {{&b.banana, {{"sum_amt", 4}, {"sum_mqty", 1}}}},
         0},
        {"partner id 0 leaves the text",
         "rpt.sale.stat",
         With(With(march, "strcmp", "李四商店"), "company_id", 0),
         "product_id",
         {{&b.banana, {{"sum_amt", 4}}}},
         0},
        {"text matching no partner", "rpt.sale.stat", With(march, "strcmp", "无此客户"), "product_id", {}, 0},
        {"a % in the text is no wildcard", "rpt.sale.stat", With(march, "strcmp", "%"), "product_id", {}, 0},
        {"purchases with their return",
         "rpt.pur.stat",
         march,
         "product_id",
         {{&b.apple, {{"sum_amt", 40}, {"sum_mqty", 20}}}, {&b.banana, {{"sum_amt", 9}, {"sum_mqty", 27}}}},
         0},
        {"purchases of a customer",
         "rpt.pur.stat",
         With(march, "company_id", Json::Int64(b.zhang)),
         "product_id",
         {},
         0},
    };
    for (const ReportCase& c : cases)
        CheckCase(c);
}

TEST(SalesReport, StatisticsRowsCarryProductColumns)
{
    Book& b = TheBook();
    const Json::Value reply =
        b.svc->Ok("rpt.sale.stat", Obj({{"from_on", "2024-03-01"}, {"to_on", "2024-03-31"}, {"strcmp", ""}}));
    // The row is found by product id, so the test does not depend on the order of the summary.
    const int r = RowWhere(reply, "product_id", Json::Value(Json::Int64(b.apple)));
    ASSERT_GE(r, 0);
    EXPECT_EQ(Cell(reply, r, "product_code").asString(), "A01");
    EXPECT_EQ(Cell(reply, r, "product_name").asString(), "苹果");
    EXPECT_EQ(Cell(reply, r, "unit").asString(), "个"); // quantities are main units
}

TEST(SalesReport, DetailListsBillLinesWithBillDiscount)
{
    Book& b = TheBook();
    const Json::Value reply = b.svc->Ok("rpt.sale.stat.detail", Obj({{"product_id", Json::Int64(b.apple)},
                                                                     {"from_on", "2024-03-01"},
                                                                     {"to_on", "2024-03-31"},
                                                                     {"strcmp", ""}}));
    // Two lines also prove that the replaced apple line of the changed sale and the deleted sale
    // are gone; with them there would be four.
    ASSERT_EQ(reply["rows"].size(), 2u) << reply.toStyledString();
    struct Row {
        const char* name;
        const char* optOn;
        const char* company;
        int utye;
        double qty, prc, amt, billDisc;
    };
    // Compared by position, so the lines must come in date order. A line keeps its own unit: the
    // box sale shows qty 1 at 30, while the summary counts it as 10 pieces. For the return,
    // quantity and amount turn negative and the price stays 3. bill_disc is 54 / 60 = 0.9 or,
    // undiscounted, 1.
    const Row rows[] = {
        {"sale in boxes, 10% off the bill", "2024-03-10", "张三超市", 2, 1, 30, 30, 0.9},
        {"return, no discount", "2024-03-25", "张三超市", 1, -2, 3, -6, 1},
    };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_EQ(Cell(reply, r, "opt_on").asString(), rows[r].optOn);
        EXPECT_FALSE(Cell(reply, r, "code").asString().empty());
        EXPECT_EQ(Cell(reply, r, "company_name").asString(), rows[r].company);
        EXPECT_EQ(Cell(reply, r, "product_code").asString(), "A01");
        EXPECT_EQ(Cell(reply, r, "product_name").asString(), "苹果");
        EXPECT_EQ(Cell(reply, r, "utye").asInt(), rows[r].utye);
        // Both unit names are expected on each line, whichever one utye chose.
        EXPECT_EQ(Cell(reply, r, "unit").asString(), "个");
        EXPECT_EQ(Cell(reply, r, "unit2").asString(), "箱");
        ExpectNear(Cell(reply, r, "qty"), rows[r].qty, "qty");
        ExpectNear(Cell(reply, r, "prc"), rows[r].prc, "prc");
        ExpectNear(Cell(reply, r, "amt"), rows[r].amt, "amt");
        ExpectNear(Cell(reply, r, "bill_disc"), rows[r].billDisc, "bill_disc");
    }
}

TEST(SalesReport, DetailOfAllProductsAgreesWithTheSummary)
{
    // The statistics page shows the lines of every product under the summary; each
    // product's lines sum to its summary row and the discounts to sum_disc_amt.
    Book& b = TheBook();
    for (const char* kind : {"sale", "pur"}) {
        SCOPED_TRACE(kind);
        const Json::Value filter = Obj({{"from_on", ""}, {"to_on", "2024-03-31"}, {"strcmp", ""}});
        const Json::Value summary = b.svc->Ok(std::string("rpt.") + kind + ".stat", filter);
        // Product id 0 asks for the lines of every product.
        const Json::Value detail =
            b.svc->Ok(std::string("rpt.") + kind + ".stat.detail", With(filter, "product_id", 0));
        // Runs on over all products, because sum_disc_amt is one figure for the whole report,
        // while amt starts again for each product.
        double discount = 0;
        for (Json::ArrayIndex s = 0; s < summary["rows"].size(); ++s) {
            const Json::Value product = Cell(summary, static_cast<int>(s), "product_id");
            const std::string name = Cell(summary, static_cast<int>(s), "product_name").asString();
            double amt = 0;
            for (Json::ArrayIndex r = 0; r < detail["rows"].size(); ++r) {
                // Lines are matched to the summary by product name, which works because the two
                // products of the book have different names.
                if (Cell(detail, static_cast<int>(r), "product_name").asString() != name)
                    continue;
                const double lineAmt = Cell(detail, static_cast<int>(r), "amt").asDouble();
                amt += lineAmt;
                // A line's share of the bill discount. For the sale of 10 March it is (1 - 0.9) *
                // 30 for apple and the same for banana, together 6; a line with bill_disc 1 adds
                // nothing.
                discount += (1 - Cell(detail, static_cast<int>(r), "bill_disc").asDouble()) * lineAmt;
            }
            ExpectNear(Cell(summary, static_cast<int>(s), "sum_amt"), amt, name);
            (void)product;
        }
        ExpectNear(summary["sum_disc_amt"], discount, "sum_disc_amt");
        // Lines of one product come together, so the page's product groups are whole.
        std::vector<std::string> seen;
        // Notes a name each time it differs from the line before. For apple, banana, apple the
        // third line finds apple already noted, which means the group was split.
        for (Json::ArrayIndex r = 0; r < detail["rows"].size(); ++r) {
            const std::string name = Cell(detail, static_cast<int>(r), "product_name").asString();
            if (seen.empty() || seen.back() != name) {
                EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name << " split";
                seen.push_back(name);
            }
        }
    }
}

// The rows of a result set whose column named key holds value, without that column.
Json::Value RowsOf(const Json::Value& reply, const char* key, const Json::Value& value)
{
    // Looks the column up by name. If it is not there, at ends past the last field, each row
    // yields null at that place, and a search for a real value returns no rows.
    Json::ArrayIndex at = 0;
    while (at < reply["flds"].size() && reply["flds"][at].asString() != key)
        ++at;
    Json::Value rows(Json::arrayValue);
    for (const Json::Value& row : reply["rows"]) {
        if (row[at] != value)
            continue;
        // Leaving the key column out gives batch rows the same shape as rows of the single form,
        // so the two can be compared directly.
        Json::Value rest(Json::arrayValue);
        for (Json::ArrayIndex c = 0; c < row.size(); ++c)
            if (c != at)
                rest.append(row[c]);
        rows.append(rest);
    }
    return rows;
}

TEST(SalesReport, DetailOfEveryProductInOneRequestIsWhatEachProductsRequestAnswers)
{
    // The batch form: each line led by its product id, the products in the summary's
    // order, each product's lines exactly those (and in the order) of its own request.
    Book& b = TheBook();
    const Json::Value march = Obj({{"from_on", "2024-03-01"}, {"to_on", "2024-03-31"}, {"strcmp", ""}});
    const struct {
        const char* name;
        const char* kind;
        Json::Value filter;
        // The number of products the summary must have. Without it, an empty summary would let the
        // loops below pass without comparing anything.
        std::size_t products;
    } cases[] = {
        {"sales of march: a return, boxes, a discount, two operators", "sale", march, 2},
        {"sales of every date", "sale", Obj({{"from_on", ""}, {"to_on", ""}, {"strcmp", ""}}), 2},
        {"sales to a partner named in the text", "sale", With(march, "strcmp", "李四"), 1},
        {"sales to a partner by id", "sale", With(march, "company_id", Json::Int64(b.zhang)), 2},
        {"purchases with their return", "pur", march, 2},
        {"a period without bills", "sale", Obj({{"from_on", "2023-01-01"}, {"to_on", "2023-01-31"}, {"strcmp", ""}}),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cmd = std::string("rpt.") + c.kind + ".stat";
        const Json::Value summary = b.svc->Ok(cmd, c.filter);
        ASSERT_EQ(summary["rows"].size(), c.products);
        const Json::Value batch = b.svc->Ok(cmd + ".detail", With(c.filter, "batch", 1));
        // Used for its field names alone: the batch form must have the same ones after a leading
        // product_id. This is checked for the period without bills too, so an answer without rows
        // still has to name its columns.
        const Json::Value single = b.svc->Ok(cmd + ".detail", With(c.filter, "product_id", Json::Int64(b.apple)));
        Json::Value flds(Json::arrayValue);
        flds.append("product_id");
        for (const Json::Value& name : single["flds"])
            flds.append(name);
        EXPECT_EQ(batch["flds"], flds);

        // Runs through the batch once for the whole case and is not reset between products; that
        // is what ties the batch to the summary's order.
        Json::ArrayIndex next = 0; // the batch's lines are taken up product by product
        for (Json::ArrayIndex s = 0; s < summary["rows"].size(); ++s) {
            const Json::Value product = Cell(summary, static_cast<int>(s), "product_id");
            SCOPED_TRACE(product.asInt64());
            const Json::Value own = b.svc->Ok(cmd + ".detail", With(c.filter, "product_id", product));
            // Compares content and order within one product. The loop after it checks where those
            // lines stand: the next own-many rows of the batch must lead with this product's id.
            EXPECT_EQ(RowsOf(batch, "product_id", product), own["rows"]);
            for (Json::ArrayIndex r = 0; r < own["rows"].size(); ++r, ++next)
                ASSERT_EQ(batch["rows"][next][0], product) << "line " << next << " out of the summary's order";
        }
        // Each line claimed by a product moved next by one, so a total short of the batch size
        // means there are lines of some other product.
        EXPECT_EQ(next, batch["rows"].size()) << "no line of a product the summary lacks";
    }
}

TEST(SalesReport, DetailOfListedProductsAndItsRefusals)
{
    Book& b = TheBook();
    const Json::Value march = Obj({{"from_on", "2024-03-01"}, {"to_on", "2024-03-31"}, {"strcmp", ""}});
    // The single form's answer for banana is the yardstick for the listed forms below.
    const Json::Value banana = b.svc->Ok("rpt.sale.stat.detail", With(march, "product_id", Json::Int64(b.banana)));
    // Guards the size comparisons that follow, which would hold trivially if there were no lines
    // at all.
    ASSERT_GT(banana["rows"].size(), 0u);
    const auto listed = [&](Json::Value ids) {
        return b.svc->Ok("rpt.sale.stat.detail", With(march, "product_ids", std::move(ids)));
    };
    Json::Value one(Json::arrayValue);
    one.append(Json::Int64(b.banana));
    // Compares the lines themselves; the size check after it shows that no other product slipped
    // in, which RowsOf would have filtered out.
    EXPECT_EQ(RowsOf(listed(one), "product_id", Json::Value(Json::Int64(b.banana))), banana["rows"]);
    EXPECT_EQ(listed(one)["rows"].size(), banana["rows"].size()) << "only the listed product";
    // An id given as text must work like a number, and an id that matches no product must add no
    // line and cause no refusal.
    Json::Value asText(Json::arrayValue);
    asText.append(std::to_string(b.banana));
    asText.append("999999");
    EXPECT_EQ(listed(asText)["rows"].size(), banana["rows"].size()) << "ids as texts; an unknown id has no line";
    // Banana is listed before apple on purpose. The two are all the products of the book, so the
    // answer must equal the batch form, in its order.
    Json::Value both(Json::arrayValue);
    both.append(Json::Int64(b.banana));
    both.append(Json::Int64(b.apple));
    EXPECT_EQ(listed(both)["rows"], b.svc->Ok("rpt.sale.stat.detail", With(march, "batch", 1))["rows"])
        << "the list's order is not the page's: the summary's is";
    EXPECT_EQ(listed(Json::Value(Json::arrayValue))["rows"].size(), 0u) << "an empty list is no product";
    // The list form names its columns even when it returns no rows, and product_id still leads.
    EXPECT_EQ(listed(Json::Value(Json::arrayValue))["flds"][0].asString(), "product_id");
    EXPECT_EQ(b.svc->Ok("rpt.sale.stat.detail", With(With(march, "batch", 0), "product_id", Json::Int64(b.banana)))
                  ["flds"],
              banana["flds"])
        << "batch 0 is the single form";

    // Each text is valid JSON, so it is refused for what it holds: not a list, a fraction, a
    // boolean, a text that is not all digits, a nested list, an object, or a number written as
    // 1e15.
    for (const char* bad : {R"("12")", "[1.5]", "[true]", R"(["12a"])", "[[1]]", R"({"a":1})", "[1e15]"}) {
        SCOPED_TRACE(bad);
        Json::Value ids;
        std::string errors;
        std::istringstream text(bad);
        // Parsing the text, rather than building the value in code, gives the request the same
        // kinds of value that a client's JSON would.
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &ids, &errors)) << errors;
        EXPECT_EQ(b.svc->Refusal("rpt.pur.stat.detail", With(march, "product_ids", ids)), "货品列表格式不正确");
    }
}

TEST(SalesReport, BadDateIsRefused)
{
    Book& b = TheBook();
    // A selection across the sales, purchase, salesperson and profit reports, summaries and
    // details alike, so each family has to check its dates.
    for (const char* cmd : {"rpt.sale.stat", "rpt.pur.stat.detail", "rpt.salesman.stat", "rpt.profit.company.stat",
                            "rpt.profit.product.stat.detail"}) {
        SCOPED_TRACE(cmd);
        // Month 13 has the right shape but is no date. The other end is empty, which is allowed,
        // so only from_on can be the cause.
        const std::string msg = b.svc->Refusal(cmd, Obj({{"from_on", "2024-13-01"}, {"to_on", ""}, {"strcmp", ""}}));
        // Looks for the wording inside the message, so the service may add details such as the
        // offending text.
        EXPECT_NE(msg.find("日期格式不正确"), std::string::npos) << msg;
    }
}

TEST(SalesmanReport, PerOperatorBeforeAndAfterDiscount)
{
    Book& b = TheBook();
    struct Case {
        const char* name;
        Json::Value fields;
        std::vector<std::tuple<const char*, double, double>> rows; // user, bill amount, after discount
    };
    // 老板 in March: the sale of 60 less the return of 6 is 54, and after discount 54 - 6 = 48.
    // April's sale of 4 makes that 58 and 52. 小王 has just the changed sale, 4 and 4, which was
    // first saved under 老板. Purchases do not enter the figures, though they name the same owner in
    // the book.
    const std::vector<Case> cases = {
        {"march: the return counts negative", Period("2024-03-01", "2024-03-31"), {{"老板", 54, 48}, {"小王", 4, 4}}},
        {"whole book", Period("", ""), {{"老板", 58, 52}, {"小王", 4, 4}}},
        {"one operator", With(Period("", ""), "user_id", Json::Int64(b.clerk)), {{"小王", 4, 4}}},
        {"a period without sales", Period("2023-01-01", "2023-12-31"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json::Value reply = b.svc->Ok("rpt.salesman.stat", c.fields);
        ASSERT_EQ(reply["rows"].size(), c.rows.size()) << reply.toStyledString();
        for (const auto& [user, billAmt, discAmt] : c.rows) {
            // This report is searched by operator name, which works as the two names differ.
            const int r = RowWhere(reply, "user_name", Json::Value(user));
            ASSERT_GE(r, 0) << user;
            ExpectNear(Cell(reply, r, "sum_bill_amt"), billAmt, "sum_bill_amt");
            ExpectNear(Cell(reply, r, "sum_disc_amt"), discAmt, "sum_disc_amt");
        }
    }
}

// Banana's costs are thirds of a fen: 3.333…, 0.333…, 0.333… round to 3.33 + 0.33 + 0.33.
TEST(ProfitReport, SummariesByPartnerAndProduct)
{
    // Profit figures use amounts after the bill discount, unlike the statistics. Apple is 30 * 0.9
    // - 6 = 21, where the statistics say 24; banana in March is 30 * 0.9 + 4 = 31.
    Book& b = TheBook();
    const Json::Value march = Period("2024-03-01", "2024-03-31");
    // Apple costs 10 * 2 less 2 * 2 for the return, so 16. With banana's 3.33 the first partner's
    // cost is 19.33, against sales of 54 - 6 = 48. Each row is rounded before adding: banana over
    // the whole book is 3.33 + 0.33 + 0.33 = 3.99, whereas rounding the sum of 12 thirds would
    // give 4.00.
    const std::vector<ReportCase> cases = {
        {"partners in march",
         "rpt.profit.company.stat",
         march,
         "company_id",
         {{&b.zhang, {{"sum_out_amt", 48}, {"sum_cost_amt", 19.33}}},
          {&b.li, {{"sum_out_amt", 4}, {"sum_cost_amt", 0.33}}}}},
        {"one partner, whole book",
         "rpt.profit.company.stat",
         With(Period("", ""), "company_id", Json::Int64(b.li)),
         "company_id",
         {{&b.li, {{"sum_out_amt", 8}, {"sum_cost_amt", 0.66}}}}},
        {"the supplier sold nothing",
         "rpt.profit.company.stat",
         With(Period("", ""), "company_id", Json::Int64(b.wang)),
         "company_id",
         {}},
        {"products in march",
         "rpt.profit.product.stat",
         march,
         "product_id",
         {{&b.apple, {{"sum_out_qty", 8}, {"sum_out_amt", 21}, {"sum_cost_amt", 16}}},
          {&b.banana, {{"sum_out_qty", 11}, {"sum_out_amt", 31}, {"sum_cost_amt", 3.66}}}}},
        {"products, whole book: costs rounded per row",
         "rpt.profit.product.stat",
         Period("", ""),
         "product_id",
         {{&b.apple, {{"sum_out_qty", 8}, {"sum_out_amt", 21}, {"sum_cost_amt", 16}}},
          {&b.banana, {{"sum_out_qty", 12}, {"sum_out_amt", 35}, {"sum_cost_amt", 3.99}}}}},
        {"one product",
         "rpt.profit.product.stat",
         With(Period("", ""), "product_id", Json::Int64(b.apple)),
         "product_id",
         {{&b.apple, {{"sum_out_amt", 21}}}}},
        {"a category holds its sub-categories",
         "rpt.profit.product.stat",
         With(Period("", ""), "ptype_id", Json::Int64(b.fruit)),
         "product_id",
         {{&b.banana, {{"sum_out_amt", 35}}}}},
        {"the root category is all",
         "rpt.profit.product.stat",
         With(Period("", ""), "ptype_id", 1),
         "product_id",
         {{&b.apple, {{"sum_out_amt", 21}}}, {&b.banana, {{"sum_out_amt", 35}}}}},
        {"april only",
         "rpt.profit.product.stat",
         Period("2024-04-01", ""),
         "product_id",
         {{&b.banana, {{"sum_out_qty", 1}, {"sum_out_amt", 4}, {"sum_cost_amt", 0.33}}}}},
    };
    // These cases leave sumDiscAmt at NAN, so only rows are compared.
    for (const ReportCase& c : cases)
        CheckCase(c);
}

TEST(ProfitReport, CostEqualsTheLedgersCostOfSales)
{
    Book& b = TheBook();
    Database db;
    ASSERT_TRUE(db.Open(b.svc->StoreFile()));
    // total() yields 0.0 when no row matches, where sum() would yield NULL, so the result can be
    // dereferenced once the query succeeds. Rounding sits inside the sum, the same rule the
    // reports are held to.
    const double ledger = *db.QueryReal(
        "SELECT total(round(cost_amt, 2)) FROM stocks JOIN sales ON sales.id = stocks.bill_id AND sales.is_del = 0"
        " WHERE stocks.tye = 3");
    // Apple's 16 and banana's 3.99. Fixing the figure first keeps the comparison below from
    // passing with both sides empty.
    EXPECT_NEAR(ledger, 19.99, 1e-6);
    for (const char* cmd : {"rpt.profit.company.stat", "rpt.profit.product.stat", "rpt.profit.company.stat.detail",
                            "rpt.profit.product.stat.detail"}) {
        SCOPED_TRACE(cmd);
        // Company id 0 stands for all partners. The same request goes to all four reports, which
        // must reach one total however they group their rows.
        const Json::Value reply = b.svc->Ok(cmd, With(Period("", ""), "company_id", 0));
        // Detail reports name the column cost_amt, summaries sum_cost_amt.
        const bool detail = std::string(cmd).ends_with(".detail");
        double cost = 0;
        for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
            cost += Cell(reply, static_cast<int>(r), detail ? "cost_amt" : "sum_cost_amt").asDouble();
        EXPECT_NEAR(cost, ledger, 1e-6);
    }
}

TEST(ProfitReport, DetailRowsGroupedWithLedgerFigures)
{
    Book& b = TheBook();
    const Json::Value byProduct =
        b.svc->Ok("rpt.profit.product.stat.detail", With(Period("", ""), "product_id", Json::Int64(b.banana)));
    ASSERT_EQ(byProduct["rows"].size(), 3u) << byProduct.toStyledString();
    struct Row {
        const char* name;
        const char* optOn;
        std::int64_t company;
        double qty, prc, amt, cost;
    };
    // In date order, as the rows are compared by position. The discounted sale of 10 at 3 shows 30
    // * 0.9 = 27 and so a price of 27 / 10 = 2.7; its cost of ten thirds is rounded to 3.33.
    const Row rows[] = {
        {"10% off the bill", "2024-03-10", b.zhang, 10, 2.7, 27, 3.33},
        {"clerk's sale", "2024-03-20", b.li, 1, 4, 4, 0.33},
        {"april", "2024-04-02", b.li, 1, 4, 4, 0.33},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_EQ(Cell(byProduct, r, "opt_on").asString(), rows[r].optOn);
        EXPECT_EQ(Cell(byProduct, r, "company_id").asInt64(), rows[r].company);
        EXPECT_EQ(Cell(byProduct, r, "product_id").asInt64(), b.banana);
        EXPECT_EQ(Cell(byProduct, r, "product_code").asString(), "B02");
        EXPECT_EQ(Cell(byProduct, r, "product_name").asString(), "香蕉");
        EXPECT_EQ(Cell(byProduct, r, "product_unit").asString(), "斤");
        ExpectNear(Cell(byProduct, r, "out_qty"), rows[r].qty, "out_qty");
        ExpectNear(Cell(byProduct, r, "out_prc"), rows[r].prc, "out_prc");
        ExpectNear(Cell(byProduct, r, "out_amt"), rows[r].amt, "out_amt");
        ExpectNear(Cell(byProduct, r, "cost_amt"), rows[r].cost, "cost_amt");
    }
    EXPECT_EQ(Cell(byProduct, 0, "company_name").asString(), "张三超市");

    // The sale in boxes is booked in main units; the return is negative.
    const Json::Value apple = b.svc->Ok("rpt.profit.company.stat.detail",
                                        With(Period("2024-03-01", "2024-03-31"), "company_id", Json::Int64(b.zhang)));
    const int box = RowWhere(apple, "opt_on", Json::Value("2024-03-10"));
    // The return is the single row of this date, so the lookup is unambiguous.
    const int back = RowWhere(apple, "opt_on", Json::Value("2024-03-25"));
    ASSERT_GE(box, 0);
    ASSERT_GE(back, 0);
    // The apple and banana lines of 10 March and the returned apple of 25 March. The changed sale
    // now belongs to the other partner and the deleted one is gone.
    EXPECT_EQ(apple["rows"].size(), 3u);
    ExpectNear(Cell(apple, back, "out_qty"), -2, "return qty");
    ExpectNear(Cell(apple, back, "out_amt"), -6, "return amt");
    // The return takes back cost as well as revenue: 2 pieces at a unit cost of 2.
    ExpectNear(Cell(apple, back, "cost_amt"), -4, "return cost");

    // All partners: each partner's rows come together, so the page's groups are whole.
    const Json::Value all = b.svc->Ok("rpt.profit.company.stat.detail", With(Period("", ""), "company_id", 0));
    // Three rows for the first customer and two for the second, from 20 March and 2 April.
    ASSERT_EQ(all["rows"].size(), 5u);
    // Holds one entry for each run of rows with the same partner; a partner met again after
    // another one has started means a split group.
    std::vector<std::int64_t> runs;
    for (Json::ArrayIndex r = 0; r < all["rows"].size(); ++r) {
        const std::int64_t company = Cell(all, static_cast<int>(r), "company_id").asInt64();
        if (runs.empty() || runs.back() != company) {
            EXPECT_EQ(std::count(runs.begin(), runs.end(), company), 0) << company << " split";
            runs.push_back(company);
        }
    }
    // Two runs for the two customers. The supplier appears in purchases alone and has no rows
    // here.
    EXPECT_EQ(runs.size(), 2u);
}

} // namespace
} // namespace msbd::test
