// Products and their pictures as the product screens see them, against a real msbd.
// Rows of other families (categories, bill lines, customer prices) go into the store
// through a second connection beside the service.
#include "MsbdHarness.h"

#include "store/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

// Eighteen names. The list test asserts that number, so a field added or removed here has to be
// counted there too.
constexpr const char* kListFields =
    "id,name,code,unit,unit2,ratio,pur_prc,sale_prc,trade_prc,ptype_name,cur_stock,is_stop,has_pic,remark,"
    "local_path,folder_id,file_id,file_path";

// The card as the product panel sends it: every field, "init_prc" only when given.
Json::Value Card(const std::string& name, double stock = 0, double purPrc = 0)
{
    // Ratio 0 and category 0 are sent on purpose: the service turns them into 1 and the default
    // category, and the first test below checks that. The opening cost is left out, so a test that
    // wants one adds it itself.
    Json::Value v(Json::objectValue);
    v["name"] = name;
    v["code"] = "";
    v["pinyin"] = "";
    v["unit"] = "个";
    v["unit2"] = "";
    v["ratio"] = 0.0;
    v["ptype_id"] = 0;
    v["pur_prc"] = purPrc;
    v["sale_prc"] = 0.0;
    v["trade_prc"] = 0.0;
    v["cur_stock"] = stock;
    v["min_stock"] = 0.0;
    v["max_stock"] = 0.0;
    v["remark"] = "";
    v["has_pic"] = 0;
    v["$flag"] = 0;
    return v;
}

// Works on a copy and returns it, so calls can be nested to set several fields, and one base card
// can serve several requests unchanged.
Json::Value With(Json::Value v, const char* key, Json::Value value)
{
    v[key] = std::move(value);
    return v;
}

Json::Value IdOnly(std::int64_t id)
{
    Json::Value v(Json::objectValue);
    // The cast names JsonCpp's own 64-bit type, so the choice of constructor does not hang on what
    // std::int64_t is on the platform.
    v["id"] = Json::Int64(id);
    return v;
}

// Keeps the order of the reply, on which the paging test relies. The reply must have been asked
// for an id column; one without rows gives an empty list.
std::vector<std::int64_t> Ids(const Json::Value& reply)
{
    std::vector<std::int64_t> out;
    for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
        out.push_back(Cell(reply, static_cast<int>(r), "id").asInt64());
    return out;
}

// Tests act through two doors: svc sends commands as the screens do, while store looks straight
// into the same file. Checking through the second keeps a wrong reply from hiding a wrong row, or
// the other way round.
class ProductFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // Opened only once the service is known to run, since it is the service's own store file
        // that is read here.
        ASSERT_TRUE(store.Open(svc.StoreFile()));
    }

    // A query without a result gives -1, which no count or flag in these tests expects. A missing
    // row therefore cannot pass for a 0.
    template <class... A>
    std::int64_t Int(const char* sql, const A&... args)
    {
        return store.QueryInt(sql, args...).value_or(-1);
    }

    std::int64_t Add(Json::Value card)
    {
        Json::Value r = svc.Ok("product.i", std::move(card));
        EXPECT_TRUE(r["id"].isIntegral());
        return r["id"].asInt64();
    }
    Json::Value Read(std::int64_t id, const std::string& flds = "")
    {
        Json::Value f(Json::objectValue);
        f["id"] = Json::Int64(id);
        // An empty flds is not sent at all. The reply then carries the service's own choice of
        // fields, including the stock and price fields the tests look at.
        if (!flds.empty())
            f["flds"] = flds;
        return svc.Ok("product.r", f);
    }
    std::int64_t AddCategory(const std::string& name, std::int64_t pid)
    {
        // On the fixture's own connection, for the new row's id.
        EXPECT_TRUE(store.Run("INSERT INTO ptypes(pid, name) VALUES(?, ?)", pid, name)) << store.Error();
        return store.LastInsertId();
    }
    Json::Value List(const std::string& cmd, std::int64_t ptype, const std::string& text, int lmt = 0, int ofs = 0)
    {
        Json::Value f(Json::objectValue);
        f["ptype_id"] = Json::Int64(ptype);
        f["strcmp"] = text;
        // The count command gets no field list. For the others pinyin is asked for along with the
        // id, because the paging test checks the order by both.
        if (cmd != "product.cnt.q")
            f["flds"] = "id,name,pinyin";
        if (cmd == "product.lmt.q") {
            f["lmt_num"] = lmt;
            f["ofs_num"] = ofs;
        }
        return svc.Ok(cmd, f);
    }
    // Sends the same category and search text as List(), so the count and the rows can be held
    // against each other.
    std::int64_t Count(std::int64_t ptype, const std::string& text)
    {
        return List("product.cnt.q", ptype, text)["cnt"].asInt64();
    }

    MsbdHarness svc;
    // Declared after svc and so destroyed before it: this connection is closed before the harness
    // is torn down.
    Database store;
};

// --- the card and its opening stock ------------------------------------------------

TEST_F(ProductFixture, ProductAddKeepsOpeningStockAndWritesItsLedgerRow)
{
    // An initPrc without a value means the field is not sent at all, which is different from
    // sending 0. With 10 in stock and a given cost of 4 the opening amount is 40; without one the
    // purchase price of 5 steps in and makes it 50. A stock of -2 gives -10 and still gets its
    // ledger row.
    struct Row {
        const char* name;
        double stock, purPrc;
        std::optional<double> initPrc;
        double wantInitPrc;
        int wantLedgerRows;
    } rows[] = {
        {"opening cost given", 10, 5, 4.0, 4, 1},
        {"no opening cost: purchase price", 10, 5, std::nullopt, 5, 1},
        {"no stock: no ledger row", 0, 5, 3.0, 3, 0},
        {"negative stock kept as sent", -2, 5, std::nullopt, 5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Json::Value card = Card(row.name, row.stock, row.purPrc);
        if (row.initPrc)
            card["init_prc"] = *row.initPrc;
        const std::int64_t id = Add(card);
        Json::Value p = Read(id);
        EXPECT_EQ(p["name"].asString(), row.name);
        EXPECT_DOUBLE_EQ(p["cur_stock"].asDouble(), row.stock);
        EXPECT_DOUBLE_EQ(p["init_stock"].asDouble(), row.stock);
        EXPECT_DOUBLE_EQ(p["init_prc"].asDouble(), row.wantInitPrc);
        EXPECT_DOUBLE_EQ(p["init_amt"].asDouble(), row.stock * row.wantInitPrc);
        EXPECT_EQ(p["ptype_id"].asInt(), 2) << "category 0 goes to the default category";
        EXPECT_DOUBLE_EQ(p["ratio"].asDouble(), 1.0) << "ratio 0 becomes 1";
        EXPECT_EQ(p["ptype_name"].asString(), "其他类别");
        // tye 1 marks the opening row in the ledger. With no stock there must be none, even though
        // an opening cost was sent.
        EXPECT_EQ(Int("SELECT count(*) FROM stocks WHERE product_id = ? AND tye = 1", id), row.wantLedgerRows);
        if (row.wantLedgerRows == 1) {
            // The fallback of -99 differs from every quantity and amount in the table, the
            // negative ones included, so a missing row shows up as a failure.
            EXPECT_EQ(store.QueryReal("SELECT in_qty FROM stocks WHERE product_id = ?", id).value_or(-99), row.stock);
            EXPECT_EQ(store.QueryReal("SELECT in_amt FROM stocks WHERE product_id = ?", id).value_or(-99),
                      row.stock * row.wantInitPrc);
            EXPECT_EQ(store.QueryReal("SELECT last_qty FROM stocks WHERE product_id = ?", id).value_or(-99),
                      row.stock);
            EXPECT_EQ(store.QueryReal("SELECT cost_prc FROM stocks WHERE product_id = ?", id).value_or(-99),
                      row.wantInitPrc);
        }
    }
}

TEST_F(ProductFixture, ProductAddAndChangeRefuseEmptyAndDuplicateNamesAndCodes)
{
    // Three starting points: a live product with a code, a deleted one whose name and code should
    // be free again, and a live one without a code.
    const std::int64_t tea = Add(With(Card("绿茶"), "code", "A01"));
    const std::int64_t gone = Add(With(Card("旧货"), "code", "Z09"));
    svc.Ok("product.d", IdOnly(gone));
    const std::int64_t coffee = Add(Card("咖啡"));

    // The rows run in order against one store, and an accepted card stays there for the rows after
    // it. A new row must therefore not reuse a name that an earlier accepted row has taken.
    struct Row {
        const char* what;
        const char* cmd;
        Json::Value fields;
        const char* refusal;  // nullptr: accepted
    } rows[] = {
        {"blank name", "product.i", Card("   "), "货品名称不能为空"},
        {"live duplicate name", "product.i", Card("绿茶"), "该货品名称已存在"},
        {"name with blanks around it", "product.i", Card(" 绿茶 "), "该货品名称已存在"},
        {"live duplicate code", "product.i", With(Card("红茶"), "code", "A01"), "该货品代码已存在"},
        {"empty codes may repeat", "product.i", Card("乌龙茶"), nullptr},
        {"a deleted product's name and code are free", "product.i", With(Card("旧货"), "code", "Z09"), nullptr},
        {"renaming onto another name", "product.u", With(Card("绿茶"), "id", Json::Int64(coffee)), "该货品名称已存在"},
        {"taking another's code", "product.u", With(With(Card("咖啡"), "code", "A01"), "id", Json::Int64(coffee)),
         "该货品代码已存在"},
        {"keeping its own name and code", "product.u", With(With(Card("绿茶"), "code", "A01"), "id", Json::Int64(tea)),
         nullptr},
        {"changing a product that does not exist", "product.u", With(Card("无此货品"), "id", 99999), "该货品不存在"},
    };
    // Refusals are compared word for word, so a card turned down for the wrong reason fails as
    // well.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.refusal)
            EXPECT_EQ(svc.Refusal(row.cmd, row.fields), row.refusal);
        else
            svc.Ok(row.cmd, row.fields);
    }
}

TEST_F(ProductFixture, ProductOpeningStockChangesOnlyBeforeBusinessRecords)
{
    const std::int64_t id = Add(With(Card("酱油", 10, 5), "init_prc", 4.0));
    // Remembered to show later that the opening row is changed in place: a delete followed by an
    // insert would leave the count at 1 as well, but could give the row another id.
    const std::int64_t ledgerRow = Int("SELECT id FROM stocks WHERE product_id = ? AND tye = 1", id);

    // No records yet: the card's stock and opening cost become the opening stock.
    svc.Ok("product.u", With(With(Card("酱油", 20, 5), "init_prc", 3.0), "id", Json::Int64(id)));
    Json::Value p = Read(id);
    EXPECT_DOUBLE_EQ(p["cur_stock"].asDouble(), 20);
    EXPECT_DOUBLE_EQ(p["init_stock"].asDouble(), 20);
    // 20 in stock at the new opening cost of 3 makes 60. The ledger row has to show the same
    // amount, which is checked below.
    EXPECT_DOUBLE_EQ(p["init_amt"].asDouble(), 60);
    EXPECT_EQ(Int("SELECT count(*) FROM stocks WHERE product_id = ?", id), 1);
    EXPECT_EQ(Int("SELECT id FROM stocks WHERE product_id = ? AND tye = 1", id), ledgerRow) << "changed in place";
    EXPECT_EQ(store.QueryReal("SELECT in_amt FROM stocks WHERE product_id = ?", id).value_or(-1), 60);

    // A card without an opening cost keeps the stored one.
    svc.Ok("product.u", With(Card("酱油", 20, 8), "id", Json::Int64(id)));
    // The card had a purchase price of 8 and no opening cost. The stored 3 must stay; the fallback
    // to the purchase price is only for new products.
    EXPECT_DOUBLE_EQ(Read(id)["init_prc"].asDouble(), 3);

    // A sale names it: the stock now moves only by bills. A card that changes the stock is
    // refused whole; the stock sent back as stored (or as shown, rounded) lets the rest change.
    svc.StoreRun("INSERT INTO saleitems(sale_id, product_id, qty, is_del) VALUES(1, ?, 2, 0)", id);
    // The sale line went straight into the store, so this also shows that has_bills is worked out
    // from the lines themselves and not from a flag that only the bill commands would set.
    EXPECT_EQ(Read(id, "has_bills")["has_bills"].asInt(), 1);
    EXPECT_EQ(svc.Refusal("product.u", With(With(Card("生抽酱油", 99, 5), "init_prc", 1.0), "id", Json::Int64(id))),
              "该货品已有业务单据，库存只能通过单据改变");
    EXPECT_EQ(Read(id)["name"].asString(), "酱油") << "nothing of the card written";
    // One hundredth more than the stored 20 already counts as a change of stock and is refused.
    EXPECT_EQ(svc.Refusal("product.u", With(Card("酱油", 20.01, 5), "id", Json::Int64(id))),
              "该货品已有业务单据，库存只能通过单据改变");
    // Calculated stock can have more decimals than a screen shows. 19.996 appears as 20.00, and a
    // card that sends 20.00 back has not changed anything as far as the user can see, so it must
    // go through.
    svc.StoreRun("UPDATE products SET cur_stock = 19.996 WHERE id = ?", id);
    svc.Ok("product.u", With(With(Card("生抽酱油", 20.00, 5), "init_prc", 1.0), "id", Json::Int64(id)));
    // Set back to a plain 20, so that the checks below do not depend on how the rounded value was
    // treated.
    svc.StoreRun("UPDATE products SET cur_stock = 20 WHERE id = ?", id);
    p = Read(id);
    EXPECT_EQ(p["name"].asString(), "生抽酱油");
    EXPECT_DOUBLE_EQ(p["cur_stock"].asDouble(), 20);
    EXPECT_DOUBLE_EQ(p["init_stock"].asDouble(), 20);
    // The accepted card also carried an opening cost of 1. Once bills exist the opening figures
    // are fixed, so it is passed over without a refusal and 3 remains.
    EXPECT_DOUBLE_EQ(p["init_prc"].asDouble(), 3);
    EXPECT_EQ(store.QueryReal("SELECT in_qty FROM stocks WHERE product_id = ?", id).value_or(-1), 20);

    // Back to no records, an opening stock of 0 leaves no ledger row.
    svc.StoreRun("UPDATE saleitems SET is_del = 1 WHERE product_id = ?", id);
    // A line marked deleted no longer counts as a record, which opens the opening stock to changes
    // again.
    EXPECT_EQ(Read(id, "has_bills")["has_bills"].asInt(), 0);
    svc.Ok("product.u", With(Card("生抽酱油", 0, 5), "id", Json::Int64(id)));
    EXPECT_EQ(Int("SELECT count(*) FROM stocks WHERE product_id = ?", id), 0);
}

// Both conditions must hold for a refusal. The first two rows have only one of them each, and the
// last has a record that is itself deleted.
TEST_F(ProductFixture, ProductDeleteIsRefusedOnlyWithRecordsAndStock)
{
    struct Row {
        const char* what;
        double stock;
        // A stocks row with tye 3 counts as a business record, while the opening row that the
        // product's own stock creates does not; otherwise the first case would be refused too.
        const char* record;  // gives the product a business record (? is its id), or nullptr
        bool refused;
    } rows[] = {
        {"opening stock only", 5, nullptr, false},
        {"records but no stock", 0, "INSERT INTO puritems(pur_id, product_id, is_del) VALUES(1, ?, 0)", false},
        {"sale line and stock", 5, "INSERT INTO saleitems(sale_id, product_id, is_del) VALUES(1, ?, 0)", true},
        {"order line and stock", 5, "INSERT INTO sorderitems(sorder_id, product_id) VALUES(1, ?)", true},
        {"stock movement and stock", 5, "INSERT INTO stocks(tye, product_id, out_qty) VALUES(3, ?, 1)", true},
        {"only a deleted line", 5, "INSERT INTO saleitems(sale_id, product_id, is_del) VALUES(1, ?, 1)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::int64_t id = Add(Card(row.what, row.stock, 2));
        if (row.record)
            svc.StoreRun(row.record, id);
        Json::Value f = With(IdOnly(id), "$flag", 1);
        if (row.refused) {
            EXPECT_EQ(svc.Refusal("product.d", f), "该货品存在业务记录且库存不为零，不能删除");
            // After a refusal the row has to be untouched, not just reported as such.
            EXPECT_EQ(Int("SELECT is_del FROM products WHERE id = ?", id), 0);
        } else {
            svc.Ok("product.d", f);
            EXPECT_EQ(Count(0, row.what), 0) << "gone from the list";
            Json::Value byName;
            byName["name"] = row.what;
            // Reading by name finds live products only, and finding none is a success without
            // members, not a refusal. Reading by id below still reaches the deleted row.
            EXPECT_FALSE(svc.Ok("product.r", byName).isMember("id")) << "no live product of that name";
            EXPECT_EQ(Read(id, "id,is_del")["is_del"].asInt(), 1) << "still readable by id for old bills";
        }
    }
}

// One question is asked in three ways: by the command, as a column of a single read and as a
// column of the list. All three have to agree for every kind of reference.
TEST_F(ProductFixture, ProductIsRefAnswersForBillsOrdersAndCustomerPrices)
{
    struct Row {
        const char* what;
        const char* sql;
        int isRef;
    } rows[] = {
        {"nothing names it", nullptr, 0},
        {"a sale line", "INSERT INTO saleitems(sale_id, product_id) VALUES(1, ?)", 1},
        {"a purchase line", "INSERT INTO puritems(pur_id, product_id) VALUES(1, ?)", 1},
        {"an order line", "INSERT INTO sorderitems(sorder_id, product_id) VALUES(1, ?)", 1},
        {"a customer price", "INSERT INTO comprcs(company_id, product_id, utye, prc) VALUES(1, ?, 1, 2.5)", 1},
        {"a deleted customer price", "INSERT INTO comprcs(company_id, product_id, is_del) VALUES(1, ?, 1)", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::int64_t id = Add(Card(row.what));
        if (row.sql)
            svc.StoreRun(row.sql, id);
        Json::Value r = svc.Ok("product.isref", IdOnly(id));
        EXPECT_TRUE(r["is_ref"].isIntegral());
        EXPECT_EQ(r["is_ref"].asInt(), row.isRef);
        EXPECT_EQ(Read(id, "is_ref")["is_ref"].asInt(), row.isRef) << "the same answer as a column";
        // The list answers it for every product at once (the product import asks so).
        Json::Value list(Json::objectValue);
        list["ptype_id"] = 0;
        // The case's description doubles as the product's name. None of these texts is contained
        // in another, so the search finds exactly one row; keep that in mind when adding a case.
        list["strcmp"] = row.what;
        list["flds"] = "id,is_ref";
        const Json::Value listed = svc.Ok("product.q", list);
        ASSERT_EQ(listed["rows"].size(), 1u);
        EXPECT_EQ(Cell(listed, 0, "id").asInt64(), id);
        EXPECT_EQ(Cell(listed, 0, "is_ref").asInt(), row.isRef) << "in the list as in product.isref";
    }
}

TEST_F(ProductFixture, ProductStopAndPricesChangeOneField)
{
    // The starting prices 3, 6 and 5 all differ from the new ones and from each other, so a
    // command that wrote to the wrong field would be seen below.
    const std::int64_t id = Add(With(With(Card("毛巾", 0, 3), "sale_prc", 6.0), "trade_prc", 5.0));
    const Json::Value f = IdOnly(id);
    svc.Ok("product.p", With(f, "is_stop", 1));
    svc.Ok("product.u.sale_prc", With(f, "sale_prc", 7.5));
    svc.Ok("product.u.trade_prc", With(f, "trade_prc", 6.5));
    svc.Ok("product.u.pur_prc", With(f, "pur_prc", 4.25));
    Json::Value p = Read(id);
    EXPECT_EQ(p["is_stop"].asInt(), 1);
    EXPECT_DOUBLE_EQ(p["sale_prc"].asDouble(), 7.5);
    EXPECT_DOUBLE_EQ(p["trade_prc"].asDouble(), 6.5);
    EXPECT_DOUBLE_EQ(p["pur_prc"].asDouble(), 4.25);
    // Stopping is not deleting: the count still includes the product.
    EXPECT_EQ(Count(0, "毛巾"), 1) << "a stopped product stays in the list";
    svc.Ok("product.p", With(f, "is_stop", 0));
    EXPECT_EQ(Read(id)["is_stop"].asInt(), 0);

    Json::Value missing;
    missing["id"] = 99999;
    missing["sale_prc"] = 1.0;
    // An unknown id has to be refused. An UPDATE that matches no row is no error in SQL, so
    // without a check of its own the command would seem to have worked.
    EXPECT_EQ(svc.Refusal("product.u.sale_prc", missing), "该货品不存在");
    EXPECT_EQ(svc.Refusal("product.p", With(missing, "is_stop", 1)), "该货品不存在");
}

TEST_F(ProductFixture, ProductReadFindsByIdOrByCodeOrName)
{
    const std::int64_t a = Add(With(Card("甲货"), "code", "C1"));
    const std::int64_t b = Add(With(Card("乙货"), "code", "C2"));
    // The code is tried first and the name only when no product has that code. "C2" together with
    // the first product's name gives the second product, while the unknown "NEW" falls back to the
    // name.
    struct Row {
        const char* what;
        std::optional<std::string> code, name;
        std::int64_t wantId;  // 0: no members
    } rows[] = {
        {"code alone", "C2", std::nullopt, b},
        {"name alone", std::nullopt, "甲货", a},
        {"code of one, name of another: the code wins", "C2", "甲货", b},
        {"new name with an unknown code (the refund page)", "NEW", "乙货", b},
        {"neither matches", "C9", "丙货", 0},
        {"nothing sent", std::nullopt, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Json::Value f(Json::objectValue);
        // An empty optional leaves the member out of the request, so the last row sends neither a
        // code nor a name.
        if (row.code)
            f["code"] = *row.code;
        if (row.name)
            f["name"] = *row.name;
        f["flds"] = "id,name";
        Json::Value r = svc.Ok("product.r", f);
        if (row.wantId == 0)
            EXPECT_FALSE(r.isMember("id"));
        else
            EXPECT_EQ(r["id"].asInt64(), row.wantId);
    }
    Json::Value byCode;
    byCode["code"] = "C1";
    // The reply uses the name that was asked for, so a caller that still asks for the older id
    // name also finds it under that name.
    byCode["flds"] = "ProductID";
    EXPECT_EQ(svc.Ok("product.r", byCode)["ProductID"].asInt64(), a) << "the older layout's id name";
    Json::Value bad;
    bad["id"] = Json::Int64(a);
    // A field list is made of column names, which cannot be bound as parameters the way values
    // are. Text that goes beyond names has to be refused.
    bad["flds"] = "id; drop table products";
    EXPECT_FALSE(svc.Refusal("product.r", bad).empty());
}

// --- the list ----------------------------------------------------------------------

TEST_F(ProductFixture, ProductPagesCoverEveryRowOnceInStableOrderAndCountAgrees)
{
    // Shared pinyin codes, so the order must fall back on the id.
    const char* pinyins[] = {"b", "a", "c", "a", "b"};
    // Five codes are dealt out in turn to 23 products: nine get "a", nine "b" and five "c". Ties
    // are thus plentiful, and several page borders fall inside a group of equal codes.
    for (int i = 0; i < 23; ++i)
        Add(With(Card("页" + std::to_string(i)), "pinyin", pinyins[i % 5]));

    const Json::Value all = List("product.q", 0, "页");
    const std::vector<std::int64_t> allIds = Ids(all);
    ASSERT_EQ(allIds.size(), 23u);
    EXPECT_EQ(Count(0, "页"), 23);
    // Each row must come strictly after the one before it, by code first and by id among equal
    // codes. Being strict, the check also rules out a row listed twice.
    for (size_t i = 1; i < allIds.size(); ++i) {
        const std::string p0 = Cell(all, static_cast<int>(i - 1), "pinyin").asString();
        const std::string p1 = Cell(all, static_cast<int>(i), "pinyin").asString();
        EXPECT_TRUE(p0 < p1 || (p0 == p1 && allIds[i - 1] < allIds[i])) << "row " << i;
    }

    std::vector<std::int64_t> paged;
    // Offsets 0, 7, 14, 21 and 28 give pages of 7, 7, 7, 2 and 0 rows, so the short last page and
    // an empty one are both part of the run.
    for (int ofs = 0; ofs < 30; ofs += 7) {
        const std::vector<std::int64_t> page = Ids(List("product.lmt.q", 0, "页", 7, ofs));
        EXPECT_LE(page.size(), 7u);
        paged.insert(paged.end(), page.begin(), page.end());
    }
    // Compared as ordered lists. Without a fixed order among equal codes, a row could turn up on
    // two pages while another was left out.
    EXPECT_EQ(paged, allIds) << "pages join into the whole list, each row once";
    EXPECT_TRUE(Ids(List("product.lmt.q", 0, "页", 7, 23)).empty()) << "a page past the end is empty";
}

// The tree under the root is food, then snacks, then nuts, with tools beside food. Asking for a
// category has to bring in the products of all levels below it, and the count must follow the same
// rule.
TEST_F(ProductFixture, ProductCategoryListsItsWholeSubTree)
{
    const std::int64_t food = AddCategory("食品", 1);
    const std::int64_t snacks = AddCategory("零食", food);
    const std::int64_t nuts = AddCategory("坚果", snacks);
    const std::int64_t tools = AddCategory("工具", 1);
    const std::int64_t loop = AddCategory("自环", 0);
    // Its parent can only be set afterwards, because the new row's id is not known before the
    // insert. A walk down the tree that did not watch for repeats would go round this one for
    // ever.
    svc.StoreRun("UPDATE ptypes SET pid = id WHERE id = ?", loop);
    auto add = [&](const char* name, std::int64_t ptype) { return Add(With(Card(name), "ptype_id", Json::Int64(ptype))); };
    const std::int64_t bread = add("面包", food);
    const std::int64_t chips = add("薯片", snacks);
    const std::int64_t almond = add("杏仁", nuts);
    const std::int64_t hammer = add("锤子", tools);
    const std::int64_t odd = add("怪货", loop);
    const std::int64_t stopped = add("停售饼干", snacks);
    svc.Ok("product.p", With(IdOnly(stopped), "is_stop", 1));
    // Deleted products are missing from every expected set, while the stopped one stays in
    // wherever its category is included.
    const std::int64_t deleted = add("已删饼干", snacks);
    svc.Ok("product.d", IdOnly(deleted));

    // The looped category cannot be reached from category 1, yet its product is expected under the
    // root. So 1 has to mean "everything", just as 0 does, and not a walk down from the root.
    struct Row {
        const char* what;
        std::int64_t ptype;
        std::set<std::int64_t> want;
    } rows[] = {
        {"a top category with two levels below", food, {bread, chips, almond, stopped}},
        {"a middle category", snacks, {chips, almond, stopped}},
        {"a leaf", nuts, {almond}},
        {"a category whose parent is itself", loop, {odd}},
        {"all (0)", 0, {bread, chips, almond, hammer, odd, stopped}},
        {"the root", 1, {bread, chips, almond, hammer, odd, stopped}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::int64_t> got = Ids(List("product.q", row.ptype, ""));
        // Order does not matter here, so sets are compared. A set hides repeats, but the count is
        // then held against the unreduced list.
        EXPECT_EQ(std::set<std::int64_t>(got.begin(), got.end()), row.want);
        EXPECT_EQ(Count(row.ptype, ""), static_cast<std::int64_t>(got.size()));
    }
}

TEST_F(ProductFixture, ProductSearchMatchesNameCodeAndPinyinWithWildcardsLiteral)
{
    // The names are chosen in pairs that a LIKE pattern would mix up: one with a percent sign, and
    // one with an underscore next to a twin that has an x in the same place.
    const std::int64_t cotton = Add(With(Card("50%棉T恤"), "pinyin", "mtx"));
    const std::int64_t rice = Add(With(Card("500g大米"), "pinyin", "dm"));
    const std::int64_t tape = Add(With(With(Card("A_B胶带"), "pinyin", "jd"), "code", "TP-01"));
    const std::int64_t axb = Add(With(Card("AxB胶带"), "pinyin", "jd"));
    // Taken as wildcards, "%" and "_" would match every product, and "A_B" would match the twin
    // with the x as well. "tp-0" and "DM" show that case is ignored in codes and pinyin, "50" that
    // a match may be part of a name, and the padded text that blanks around it are dropped.
    struct Row {
        const char* text;
        std::set<std::int64_t> want;
    } rows[] = {
        {"%", {cotton}},
        {"0%", {cotton}},
        {"_", {tape}},
        {"A_B", {tape}},
        {"胶带", {tape, axb}},
        {"tp-0", {tape}},
        {"DM", {rice}},
        {"50", {cotton, rice}},
        {"  大米  ", {rice}},
        {"无此货", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::vector<std::int64_t> got = Ids(List("product.q", 0, row.text));
        EXPECT_EQ(std::set<std::int64_t>(got.begin(), got.end()), row.want);
        // The expected number comes from the table, not from the list, so a mistake shared by list
        // and count would still be noticed.
        EXPECT_EQ(Count(0, row.text), static_cast<std::int64_t>(row.want.size()));
    }
}

TEST_F(ProductFixture, ProductListCarriesCategoryNameAndPictureColumns)
{
    // Both cards have an empty pinyin, so the order check below rests on this one being added
    // first and having the lower id.
    const std::int64_t shown = Add(Card("带图货品"));
    const std::int64_t plain = Add(Card("无图货品"));
    Json::Value pic;
    pic["product_id"] = Json::Int64(shown);
    pic["folder_id"] = "F1";
    pic["file_id"] = "FILE1";
    pic["file_path"] = "http://127.0.0.1/p/1.jpg";
    pic["local_path"] = "/pic/1.jpg";
    svc.Ok("pic.i", pic);

    Json::Value f;
    f["ptype_id"] = 0;
    f["strcmp"] = "货品";
    f["lmt_num"] = 1000;
    f["ofs_num"] = 0;
    f["flds"] = kListFields;
    Json::Value r = svc.Ok("product.lmt.q", f);
    // A fatal check, because the loop below looks cells up by column and row and needs the reply
    // to have the full shape.
    ASSERT_EQ(r["flds"].size(), 18u);
    ASSERT_EQ(Ids(r), (std::vector<std::int64_t>{shown, plain})) << "same pinyin: by id";
    for (int row = 0; row < 2; ++row) {
        // The expected values hang on the row's id. A join that gave one product's picture to the
        // other would fail in both rounds.
        const bool hasPic = Cell(r, row, "id").asInt64() == shown;
        SCOPED_TRACE(hasPic ? "with a picture" : "without a picture");
        EXPECT_EQ(Cell(r, row, "ptype_name").asString(), "其他类别");
        EXPECT_EQ(Cell(r, row, "has_pic").asInt(), hasPic ? 1 : 0);
        EXPECT_TRUE(Cell(r, row, "cur_stock").isDouble());
        // asString() turns a JSON null into an empty text, so for the product without a picture
        // either form is accepted.
        EXPECT_EQ(Cell(r, row, "file_id").asString(), hasPic ? "FILE1" : "");
        EXPECT_EQ(Cell(r, row, "folder_id").asString(), hasPic ? "F1" : "");
        EXPECT_EQ(Cell(r, row, "local_path").asString(), hasPic ? "/pic/1.jpg" : "");
        EXPECT_EQ(Cell(r, row, "file_path").asString(), hasPic ? "http://127.0.0.1/p/1.jpg" : "");
    }
}

// --- pictures ----------------------------------------------------------------------

class PictureFixture : public ProductFixture {
protected:
    // The base part logs in and opens the store, and Add() needs both, so it has to run first.
    void SetUp() override
    {
        ProductFixture::SetUp();
        product = Add(Card("图片货品"));
    }
    // Only the given texts are sent. Pic({}) is thus a request with the product's id alone, which
    // is how a picture is deleted or read.
    Json::Value Pic(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        Json::Value v;
        v["product_id"] = Json::Int64(product);
        for (const auto& [key, value] : texts)
            v[key] = value;
        return v;
    }
    // Asks the service for the product's current picture rows. Rows replaced or deleted are not
    // among them, which is why the tests count those in the pics table directly.
    Json::Value Live()
    {
        Json::Value f = Pic({});
        f["flds"] = "folder_id,file_id,file_path,local_path";
        return svc.Ok("pic.q", f);
    }
    // Reads the flag kept on the product itself. The picture commands have to keep it in step with
    // the picture rows.
    std::int64_t HasPic() { return Int("SELECT has_pic FROM products WHERE id = ?", product); }
    std::int64_t product = 0;
};

TEST_F(PictureFixture, PictureAddReplacesTheLiveRowAndKeepsAReplacedCloudFileForCleanUp)
{
    svc.Ok("pic.i",
           Pic({{"folder_id", "F"}, {"file_id", "OLD"}, {"file_path", "http://x/old"}, {"local_path", "/a.jpg"}}));
    EXPECT_EQ(HasPic(), 1);
    // This picture has no cloud file. Writing it over the old row would lose the id of the file
    // already uploaded, and nothing could remove that file later.
    svc.Ok("pic.i", Pic({{"local_path", "/b.jpg"}}));

    Json::Value r = Live();
    ASSERT_EQ(r["rows"].size(), 1u) << "one live row per product";
    EXPECT_EQ(Cell(r, 0, "local_path").asString(), "/b.jpg");
    EXPECT_EQ(Cell(r, 0, "file_id").asString(), "") << "fields not sent are empty";
    EXPECT_EQ(Cell(r, 0, "file_path").asString(), "");
    // The clean-up pass's own selection finds the replaced cloud file.
    EXPECT_EQ(Int("SELECT count(*) FROM pics WHERE product_id = ? AND file_id = 'OLD' AND is_del != 0", product), 1);

    // A local-only row is simply filled in when the upload lands.
    svc.Ok("pic.i",
           Pic({{"folder_id", "F"}, {"file_id", "NEW"}, {"file_path", "http://x/new"}, {"local_path", "/b.jpg"}}));
    // Two rows and not three: the replaced one with the old cloud file, and the live one. The
    // second picture had only a local path, so there was no cloud file to remember and its row
    // could be reused.
    EXPECT_EQ(Int("SELECT count(*) FROM pics WHERE product_id = ?", product), 2);
    EXPECT_EQ(Cell(Live(), 0, "file_id").asString(), "NEW");

    Json::Value missing = Pic({{"local_path", "/c.jpg"}});
    missing["product_id"] = 99999;
    EXPECT_EQ(svc.Refusal("pic.i", missing), "该货品不存在");
}

// The two update commands divide the row between them: pic.u sets the folder, file id and local
// path, and pic.u.path the public address. Neither may clear what belongs to the other.
TEST_F(PictureFixture, PictureUpdateLeavesThePublicAddressWhichPathSets)
{
    svc.Ok("pic.i", Pic({{"folder_id", "F"}, {"file_id", "A"}, {"file_path", "http://x/a"}, {"local_path", ""}}));
    // The apostrophe in the path must come back unchanged, which fails if the value is pasted into
    // the SQL text instead of being bound.
    svc.Ok("pic.u", Pic({{"folder_id", "G"}, {"file_id", "B"}, {"local_path", "/it's.jpg"}}));
    Json::Value r = Live();
    EXPECT_EQ(Cell(r, 0, "folder_id").asString(), "G");
    EXPECT_EQ(Cell(r, 0, "file_id").asString(), "B");
    EXPECT_EQ(Cell(r, 0, "local_path").asString(), "/it's.jpg");
    EXPECT_EQ(Cell(r, 0, "file_path").asString(), "http://x/a");

    Json::Value path = Pic({{"file_path", "http://x/b"}});
    path["tye"] = 1;
    svc.Ok("pic.u.path", path);
    EXPECT_EQ(Cell(Live(), 0, "file_path").asString(), "http://x/b");
    // After an insert and two updates there is still one row, deleted ones included, so the
    // updates changed it in place.
    EXPECT_EQ(Int("SELECT count(*) FROM pics WHERE product_id = ?", product), 1);
}

TEST_F(PictureFixture, PictureDeleteKeepsTheCloudFileIdForCleanUp)
{
    svc.Ok("pic.i",
           Pic({{"folder_id", "F"}, {"file_id", "KEEP"}, {"file_path", "http://x/k"}, {"local_path", "/k.jpg"}}));
    // Deleting marks the row instead of removing it. The cloud file's id must outlast the picture,
    // or there would be no way to tell which file to clean up.
    svc.Ok("pic.d", Pic({}));
    EXPECT_EQ(Live()["rows"].size(), 0u);
    EXPECT_EQ(HasPic(), 0);
    EXPECT_EQ(Int("SELECT count(*) FROM pics WHERE product_id = ? AND is_del != 0 AND file_id = 'KEEP'", product), 1);
    // Deleting again is a success, so a repeated request does no harm. The updates below are
    // refused instead, since they would have no row to write to.
    svc.Ok("pic.d", Pic({})); // nothing left to remove
    EXPECT_EQ(svc.Refusal("pic.u", Pic({{"file_id", "X"}})), "该货品没有图片记录");
    EXPECT_EQ(svc.Refusal("pic.u.path", Pic({{"file_path", "X"}})), "该货品没有图片记录");
}

// These commands keep their data in the pictures table, apart from pics. A product without a
// stored picture reads as an empty text and not as an error.
TEST_F(PictureFixture, PictureOlderStoreRoundTrip)
{
    Json::Value read = Pic({});
    read["tye"] = 1;
    EXPECT_EQ(svc.Ok("product.picture.r", read)["pic"].asString(), "") << "no stored picture";

    svc.Ok("product.picture.w", Pic({{"max_pic", "QkFSR0U="}, {"min_pic", "U01BTEw="}}));
    // Only the large picture differs from the first write. Reading it back shows that the second
    // write won, and the count shows that it did so without adding a row.
    svc.Ok("product.picture.w", Pic({{"max_pic", "TkVX"}, {"min_pic", "U01BTEw="}}));
    EXPECT_EQ(Int("SELECT count(*) FROM pictures WHERE product_id = ?", product), 1) << "written over, not twice";
    EXPECT_EQ(svc.Ok("product.picture.r", read)["pic"].asString(), "TkVX");
    // tye chooses the size to read: 1 returned max_pic above, 2 returns min_pic.
    read["tye"] = 2;
    EXPECT_EQ(svc.Ok("product.picture.r", read)["pic"].asString(), "U01BTEw=");
}

}  // namespace
}  // namespace msbd::test
