// Deliveries, customer prices and the SMS address book, as their callers see them
// through a real msbd.
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msbd::test {
namespace {

// Sends commands to a running msbd and checks the JSON replies for delivery records, customer
// prices, and SMS groups and contacts. The fixture below starts the service and logs in; one
// derived fixture per area adds seed rows and small wrappers that build the request fields.
// googletest makes a new fixture object for each test, so a test has its own harness and must
// create whatever it reads. A reply carries column names in "flds" and positional cells in "rows",
// which Column and Flds flatten to plain vectors for comparison. Ok is used where a command should
// succeed, and Call where the test inspects "rst", which is 1 on success and -1 on refusal.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so a service that did not
        // start shows up here and not as a string of failed commands.
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
    }

    MsbdHarness svc;
};

// Column c of every row, as text.
std::vector<std::string> Column(const Json::Value& reply, int c)
{
    // Numbers become text through asString, so an id column can be compared with
    // std::to_string(id). A reply without rows gives an empty vector.
    std::vector<std::string> out;
    for (const Json::Value& row : reply["rows"])
        out.push_back(row[c].asString());
    return out;
}

// Column names in reply order. That order matters as much as the names, because the cells of a row
// carry no names of their own.
std::vector<std::string> Flds(const Json::Value& reply)
{
    std::vector<std::string> out;
    for (const Json::Value& f : reply["flds"])
        out.push_back(f.asString());
    return out;
}

// ---- deliveries ----

class DeliveryCommandsTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Bills 1 and 2 go straight into the store, since the tests only need something to tie a
        // record to. Bill 99, used below, is unknown because just these two exist.
        svc.StoreRun("INSERT INTO sales(id, code, tye) VALUES (1, 'XS-1', 1), (2, 'XS-2', 1)");
    }

    // Records a delivery and returns its new id. A saleId of 0 makes a record that belongs to no
    // bill yet.
    std::int64_t Add(int saleId, const char* number)
    {
        Json::Value r = svc.Ok("express.i", Obj({{"sale_id", saleId},
                                                 {"express_num", number},
                                                 {"express_cmp", "顺丰速运"},
                                                 {"customer", "华联超市"},
                                                 {"contact", "13800000000"},
                                                 {"tel", "0571-1234"},
                                                 {"remark", ""},
                                                 {"track_url", "https://track.example/result.jsp?nu=1"},
                                                 {"state", 0},
                                                 {"$flag", 0}}));
        // Checked before the conversion, so an id sent as text is reported as a failed
        // expectation.
        EXPECT_TRUE(r["id"].isIntegral());
        return r["id"].asInt64();
    }

    // Without flds the field is left out of the request altogether, and the service answers with
    // its own full column list.
    Json::Value Read(int saleId, const char* flds = nullptr)
    {
        if (flds)
            return svc.Ok("express.r", Obj({{"sale_id", saleId}, {"flds", flds}}));
        return svc.Ok("express.r", Obj({{"sale_id", saleId}}));
    }
};

TEST_F(DeliveryCommandsTest, RecordsAreTiedToBillsNewestFirstAndRetied)
{
    // Ids are kept in the order of adding: two records for bill 1, then one without a bill. The
    // order checks below rest on this sequence.
    const std::int64_t first = Add(1, "SF100");
    const std::int64_t second = Add(1, "SF200");
    const std::int64_t loose = Add(0, "SF300");

    // The bill screen asks this list and takes the first row as the current delivery.
    Json::Value bill = Read(1, "id,sale_id,express_num,express_cmp");
    EXPECT_EQ(Flds(bill), (std::vector<std::string>{"id", "sale_id", "express_num", "express_cmp"}));
    ASSERT_EQ(bill["rows"].size(), 2u);
    // SF200 was added after SF100, so it leads. Row 0 has to be the newest record.
    EXPECT_EQ(bill["rows"][0][0].asInt64(), second);
    EXPECT_EQ(bill["rows"][0][2].asString(), "SF200");
    EXPECT_EQ(bill["rows"][0][3].asString(), "顺丰速运");
    EXPECT_EQ(bill["rows"][1][0].asInt64(), first);
    // The bill id must arrive as a JSON number, not as text.
    EXPECT_TRUE(bill["rows"][0][1].isIntegral());

    Json::Value all = Read(1);
    // The default list is pinned name by name and in order, so adding, dropping or moving a column
    // in the service fails here.
    EXPECT_EQ(Flds(all), (std::vector<std::string>{"id", "sale_id", "express_num", "express_cmp", "customer",
                                                   "contact", "tel", "remark", "track_url", "state", "create_at",
                                                   "revise_at"}));
    EXPECT_EQ(Cell(all, 0, "customer").asString(), "华联超市");
    EXPECT_EQ(Cell(all, 0, "track_url").asString(), "https://track.example/result.jsp?nu=1");
    EXPECT_TRUE(Cell(all, 0, "state").isIntegral());
    // Add sends no creation time, so a filled cell shows that the service stamps the record
    // itself.
    EXPECT_FALSE(Cell(all, 0, "create_at").asString().empty());

    // Asking for bill 0 lists the records without a bill. Tying SF300 to bill 2 must then empty
    // this list and fill the other.
    EXPECT_EQ(Column(Read(0, "id"), 0), std::vector<std::string>{std::to_string(loose)});
    svc.Ok("express.u", Obj({{"id", loose}, {"sale_id", 2}}));
    EXPECT_TRUE(Read(0, "id")["rows"].empty());
    EXPECT_EQ(Column(Read(2, "express_num"), 0), std::vector<std::string>{"SF300"});

    // Moving a bill's record to the bill's new id leaves the old id without it.
    svc.Ok("express.u", Obj({{"id", second}, {"sale_id", 2}}));
    EXPECT_EQ(Column(Read(1, "express_num"), 0), std::vector<std::string>{"SF100"});
    // SF200 was tied to bill 2 last and still comes second: the order follows when a record was
    // added, not when it was tied.
    EXPECT_EQ(Column(Read(2, "express_num"), 0), (std::vector<std::string>{"SF300", "SF200"}));
}

TEST_F(DeliveryCommandsTest, BadRequestsAreRefusedAndChangeNothing)
{
    const std::int64_t id = Add(1, "SF100");
    // Each case goes wrong in one point. In the last one "id" is a valid column, yet the unknown
    // one beside it is enough to refuse the whole request.
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
    } cases[] = {
        {"blank tracking number", "express.i", Obj({{"sale_id", 1}, {"express_num", "  "}})},
        {"unknown bill", "express.i", Obj({{"sale_id", 99}, {"express_num", "SF9"}})},
        {"re-tie unknown record", "express.u", Obj({{"id", id + 100}, {"sale_id", 2}})},
        {"re-tie to unknown bill", "express.u", Obj({{"id", id}, {"sale_id", 99}})},
        {"unknown column", "express.r", Obj({{"sale_id", 1}, {"flds", "id,pwd"}})},
    };
    // A refusal needs both parts: rst -1 for the program and a message that is not empty for the
    // user.
    for (const Case& c : cases) {
        Json::Value r = svc.Call(c.cmd, c.fields);
        EXPECT_EQ(r["rst"].asInt(), -1) << c.name;
        EXPECT_FALSE(r["msg"].asString().empty()) << c.name;
    }
    // Bill 1 still has its one record under its old number, and bill 2 gained nothing from the
    // refused re-tie.
    EXPECT_EQ(Column(Read(1, "express_num"), 0), std::vector<std::string>{"SF100"});
    EXPECT_TRUE(Read(2, "id")["rows"].empty());
}

// ---- customer prices ----

class CustomerPriceCommandsTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The underscore in the second name is deliberate: in an SQL LIKE pattern it stands for
        // any single character, so a search for "_" would match every name if it were not escaped.
        svc.StoreRun("INSERT INTO companies(id, tye, name, pinyin) VALUES"
                     " (10, 1, '华联超市', 'hlcs'), (11, 1, '百货_商行', 'bhsh'), (12, 1, '已删客户', 'yskh')");
        // Marked as deleted instead of left out, so the tests can tell a deleted partner from one
        // that never existed, such as 99.
        svc.StoreRun("UPDATE companies SET is_del = 1 WHERE id = 12");
        // 50%糖 and 5000糖 form a pair: with the per cent sign read as a wildcard, a search for
        // "50%" would find both.
        svc.StoreRun("INSERT INTO products(id, name, code, pinyin, unit, unit2) VALUES"
                     " (20, '可口可乐', 'KL01', 'kkkl', '瓶', '箱'), (21, '50%糖', 'T50', 't', '袋', ''),"
                     " (22, '5000糖', 'T5000', 't', '袋', ''), (23, '已删货品', 'X1', 'x', '个', '')");
        svc.StoreRun("UPDATE products SET is_del = 1 WHERE id = 23");
    }

    // Goes through Ok because a missing price is a normal answer with no rows, not a refusal.
    Json::Value Exact(int company, int product, int utye)
    {
        return svc.Ok("comprc.q.exact", Obj({{"company_id", company}, {"product_id", product}, {"utye", utye}}));
    }
    // Returns the raw reply, since tests use it for accepted and refused writes alike. The caller
    // has to check rst itself.
    Json::Value Write(int company, int product, int utye, double prc)
    {
        return svc.Call(
            "comprc.w",
            Obj({{"company_id", company}, {"product_id", product}, {"utye", utye}, {"prc", prc}, {"$flag", 0}}));
    }
    // An empty text puts no condition on its side, so two empty texts list all the live prices.
    Json::Value Fuzzy(const char* comp, const char* prod)
    {
        return svc.Ok("comprc.q.fuzzy", Obj({{"strcmp_comp", comp}, {"strcmp_prod", prod}}));
    }
    // "company_name/product_name/utye" of each fuzzy row.
    static std::vector<std::string> Keys(const Json::Value& reply)
    {
        std::vector<std::string> out;
        for (Json::ArrayIndex r = 0; r < reply["rows"].size(); ++r)
            {
            const int i = static_cast<int>(r);
            // A second-unit price of 可口可乐 for 华联超市 becomes "华联超市/可口可乐/2", so one string comparison
            // covers partner, product, unit and row order.
            out.push_back(Cell(reply, i, "company_name").asString() + "/" + Cell(reply, i, "product_name").asString() +
                          "/" + std::to_string(Cell(reply, i, "utye").asInt()));
        }
        return out;
    }
};

TEST_F(CustomerPriceCommandsTest, ExactPriceShowsAtTopLevelAndWriteReplacesIt)
{
    Json::Value none = Exact(10, 20, 1);
    EXPECT_TRUE(none["rows"].empty());
    // The field must be absent, not zero: isMember lets a caller tell "no price agreed" from a
    // price of 0.
    EXPECT_FALSE(none.isMember("prc")) << "no customer price";

    ASSERT_EQ(Write(10, 20, 1, 3.5)["rst"].asInt(), 1);
    Json::Value one = Exact(10, 20, 1);
    ASSERT_EQ(one["rows"].size(), 1u);
    EXPECT_DOUBLE_EQ(Cell(one, 0, "prc").asDouble(), 3.5);
    // The price is repeated beside "rows" as a JSON number, so a caller can take it without
    // looking up the column.
    EXPECT_TRUE(one["prc"].isDouble());
    EXPECT_DOUBLE_EQ(one["prc"].asDouble(), 3.5);
    const std::int64_t id = Cell(one, 0, "id").asInt64();

    // Writing the same customer, product and unit again replaces the price in place.
    ASSERT_EQ(Write(10, 20, 1, 4.0)["rst"].asInt(), 1);
    Json::Value replaced = Exact(10, 20, 1);
    ASSERT_EQ(replaced["rows"].size(), 1u);
    // The same id after the second write proves that the row was updated, not deleted and inserted
    // again.
    EXPECT_EQ(Cell(replaced, 0, "id").asInt64(), id);
    EXPECT_DOUBLE_EQ(replaced["prc"].asDouble(), 4.0);

    // The second unit has a price of its own; any unit kind but 1 is the second unit.
    ASSERT_EQ(Write(10, 20, 3, 45.0)["rst"].asInt(), 1);
    // Written with unit kind 3 and read with 2, the price is the same 45.0, while the first unit
    // keeps its 4.0. The stored kind is 2, as the cell check after this shows.
    EXPECT_DOUBLE_EQ(Exact(10, 20, 2)["prc"].asDouble(), 45.0);
    EXPECT_DOUBLE_EQ(Exact(10, 20, 1)["prc"].asDouble(), 4.0);
    EXPECT_EQ(Cell(Exact(10, 20, 2), 0, "utye").asInt(), 2);
    EXPECT_FALSE(Exact(11, 20, 1).isMember("prc")) << "another customer";
}

TEST_F(CustomerPriceCommandsTest, WriteRefusesUnknownPartnersAndProducts)
{
    // Unit and price stay valid and equal in all the cases, so a refusal can come only from the
    // two ids.
    struct Case {
        const char* name;
        int company, product;
    } cases[] = {
        {"unknown customer", 99, 20},
        {"deleted customer", 12, 20},
        {"unknown product", 10, 99},
        {"deleted product", 10, 23},
        {"no ids", 0, 0},
    };
    for (const Case& c : cases) {
        Json::Value r = Write(c.company, c.product, 1, 2.0);
        EXPECT_EQ(r["rst"].asInt(), -1) << c.name;
        EXPECT_FALSE(r["msg"].asString().empty()) << c.name;
    }
    EXPECT_TRUE(Fuzzy("", "")["rows"].empty());
}

TEST_F(CustomerPriceCommandsTest, FuzzySearchMatchesNamesCodesAndSearchCodes)
{
    ASSERT_EQ(Write(10, 20, 1, 3.0)["rst"].asInt(), 1);
    ASSERT_EQ(Write(10, 20, 2, 36.0)["rst"].asInt(), 1);
    ASSERT_EQ(Write(10, 21, 1, 5.0)["rst"].asInt(), 1);
    ASSERT_EQ(Write(11, 22, 1, 6.0)["rst"].asInt(), 1);
    // Inserted directly because comprc.w refuses deleted partners and products. These rows stand
    // for prices whose partner or product was deleted later, and the search must leave them out.
    svc.StoreRun("INSERT INTO comprcs(company_id, product_id, utye, prc) VALUES (12, 20, 1, 1.0), (10, 23, 1, 1.0)");

    Json::Value all = Fuzzy("", "");
    // Checked by name only, which leaves the service free in the order of these columns.
    for (const char* column : {"id", "company_id", "product_id", "prc", "utye", "unit", "unit2", "company_name",
                               "product_name"})
        EXPECT_GE(FieldIndex(all, column), 0) << column;
    // 50%糖 precedes 可口可乐 although its id, code and pinyin are all higher, so products sort by
    // name. Within a product the first unit comes before the second.
    EXPECT_EQ(Keys(all), (std::vector<std::string>{"华联超市/50%糖/1", "华联超市/可口可乐/1", "华联超市/可口可乐/2",
                                                   "百货_商行/5000糖/1"}))
        << "live prices of live partners and products, by partner then product";
    EXPECT_EQ(Cell(all, 2, "unit2").asString(), "箱");
    EXPECT_TRUE(Cell(all, 0, "prc").isDouble());

    // "BHSH" finds pinyin "bhsh" and "kl0" finds code "KL01", so matching ignores case and accepts
    // a part of the text. When both texts are given, a row has to satisfy both.
    struct Case {
        const char* name;
        const char* comp;
        const char* prod;
        std::vector<std::string> keys;
    } cases[] = {
        {"partner name part", "华联", "", {"华联超市/50%糖/1", "华联超市/可口可乐/1", "华联超市/可口可乐/2"}},
        {"partner search code", "BHSH", "", {"百货_商行/5000糖/1"}},
        {"product code", "", "kl0", {"华联超市/可口可乐/1", "华联超市/可口可乐/2"}},
        {"both texts", "华联", "可乐", {"华联超市/可口可乐/1", "华联超市/可口可乐/2"}},
        {"per cent taken literally", "", "50%", {"华联超市/50%糖/1"}},
        {"underscore taken literally", "_", "", {"百货_商行/5000糖/1"}},
        {"nothing matches", "无此客户", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(Fuzzy(c.comp, c.prod)), c.keys) << c.name;
}

TEST_F(CustomerPriceCommandsTest, DeletedPriceIsHiddenAndCanBeWrittenAnew)
{
    ASSERT_EQ(Write(10, 20, 1, 3.0)["rst"].asInt(), 1);
    // The id is taken before the deletion, to be deleted twice and then compared with the id of
    // the new price.
    const std::int64_t id = Cell(Exact(10, 20, 1), 0, "id").asInt64();

    svc.Ok("comprc.d", Obj({{"id", id}}));
    EXPECT_FALSE(Exact(10, 20, 1).isMember("prc"));
    EXPECT_TRUE(Fuzzy("华联", "")["rows"].empty());
    EXPECT_EQ(svc.Call("comprc.d", Obj({{"id", id}}))["rst"].asInt(), -1) << "already deleted";

    ASSERT_EQ(Write(10, 20, 1, 3.2)["rst"].asInt(), 1);
    Json::Value again = Exact(10, 20, 1);
    ASSERT_EQ(again["rows"].size(), 1u);
    // A new id shows that writing after a deletion adds a fresh row and does not revive the
    // deleted one.
    EXPECT_NE(Cell(again, 0, "id").asInt64(), id);
    EXPECT_DOUBLE_EQ(again["prc"].asDouble(), 3.2);
}

// ---- address book ----

class AddressBookCommandsTest : public ServiceTest {
protected:
    std::int64_t AddGroup(const char* name, const char* pinyin = "")
    {
        return svc.Ok("grp.i", Obj({{"name", name}, {"pinyin", pinyin}}))["id"].asInt64();
    }
    std::int64_t AddContact(std::int64_t grp, const char* name, const char* mobile, const char* pinyin = "")
    {
        return svc
            .Ok("linkman.i",
                Obj({{"grp_id", Json::Int64(grp)}, {"name", name}, {"pinyin", pinyin}, {"mobile", mobile}}))["id"]
            .asInt64();
    }
    // Three answers: 1 when contacts use the group, 0 when none do, -1 when there is no such
    // group. The last is still a successful reply, hence Ok.
    int IsRef(std::int64_t id) { return svc.Ok("grp.ref", Obj({{"id", Json::Int64(id)}}))["is_ref"].asInt(); }
    // Relies on the default column list id, name, pinyin, where the name is column 1.
    std::vector<std::string> GroupNames() { return Column(svc.Ok("grp.q"), 1); }
    // Looks a group up by its exact name, so the tests need not assume ids for the built-in
    // groups. Returns 0 when no name matches.
    std::int64_t GroupId(const std::string& name)
    {
        // The reply is held in a local because the loop refers into it. Looping over the rows of a
        // temporary reply would leave that reference dangling.
        const Json::Value groups = svc.Ok("grp.q");
        for (const Json::Value& row : groups["rows"])
            if (row[1].asString() == name)
                return row[0].asInt64();
        return 0;
    }
    // Contact names of a linkman.q with the given filters, asking for "id,name".
    std::vector<std::string> ContactNames(Json::Value filters = Json::Value(Json::objectValue))
    {
        // The filters are a copy, so setting flds does not touch the caller's object. It also
        // replaces any flds passed in, which keeps the name in column 1.
        filters["flds"] = "id,name";
        return Column(svc.Ok("linkman.q", filters), 1);
    }
};

TEST_F(AddressBookCommandsTest, GroupsListInTheRequestedColumns)
{
    AddGroup("同学", "tx");
    Json::Value groups = svc.Ok("grp.q");
    EXPECT_EQ(Flds(groups), (std::vector<std::string>{"id", "name", "pinyin"}));
    // 客户 and 供应商 are there without being added, and a new group follows them.
    EXPECT_EQ(Column(groups, 1), (std::vector<std::string>{"客户", "供应商", "同学"}));
    EXPECT_EQ(groups["rows"][2][2].asString(), "tx");
    EXPECT_TRUE(groups["rows"][0][0].isIntegral());

    // Blanks around the names are dropped, and both the header and the cells follow the requested
    // order, here name before id.
    Json::Value chosen = svc.Ok("grp.q", Obj({{"flds", " name, id "}}));
    EXPECT_EQ(Flds(chosen), (std::vector<std::string>{"name", "id"}));
    EXPECT_EQ(chosen["rows"][2][0].asString(), "同学");
    EXPECT_TRUE(chosen["rows"][2][1].isIntegral());
}

TEST_F(AddressBookCommandsTest, GroupChangesThatBreakTheBookAreRefused)
{
    const std::int64_t vip = AddGroup("VIP");
    const std::int64_t customers = GroupId("客户");
    // Names are compared without regard to case, so "vip" clashes with VIP. A built-in group can
    // be neither renamed nor deleted, not even by the command that takes the contacts along.
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
    } cases[] = {
        {"add empty name", "grp.i", Obj({{"name", "  "}, {"pinyin", ""}})},
        {"add built-in name", "grp.i", Obj({{"name", "客户"}, {"pinyin", "kh"}})},
        {"add name differing in case", "grp.i", Obj({{"name", "vip"}, {"pinyin", ""}})},
        {"rename built-in", "grp.u", Obj({{"id", Json::Int64(customers)}, {"name", "老客户"}, {"pinyin", ""}})},
        {"rename to a taken name", "grp.u", Obj({{"id", Json::Int64(vip)}, {"name", "供应商"}, {"pinyin", ""}})},
        {"rename unknown group", "grp.u", Obj({{"id", 9999}, {"name", "新组"}, {"pinyin", ""}})},
        {"delete built-in", "grp.d", Obj({{"id", Json::Int64(customers)}})},
        {"delete built-in with contacts", "grp.d.a", Obj({{"id", Json::Int64(customers)}})},
        {"delete unknown group", "grp.d", Obj({{"id", 9999}})},
    };
    for (const Case& c : cases) {
        Json::Value r = svc.Call(c.cmd, c.fields);
        EXPECT_EQ(r["rst"].asInt(), -1) << c.name;
        EXPECT_FALSE(r["msg"].asString().empty()) << c.name;
    }
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"客户", "供应商", "VIP"}));

    svc.Ok("grp.u", Obj({{"id", Json::Int64(vip)}, {"name", "Vip客户"}, {"pinyin", "vipkh"}}));
    // A built-in group saved under its own name is accepted with a new pinyin. Only a changed name
    // is refused, and a group's own name does not count as taken.
    svc.Ok("grp.u", Obj({{"id", Json::Int64(customers)}, {"name", "客户"}, {"pinyin", "kehu"}}));
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"客户", "供应商", "Vip客户"}));
}

TEST_F(AddressBookCommandsTest, GroupReferenceDecidesHowItIsDeleted)
{
    // Three groups for the three situations: one with live contacts, one that never had any, and
    // one whose only contact is deleted again.
    const std::int64_t used = AddGroup("朋友");
    const std::int64_t empty = AddGroup("空组");
    const std::int64_t once = AddGroup("旧组");
    AddContact(used, "张三", "13800000001");
    AddContact(used, "李四", "13800000002");
    const std::int64_t gone = AddContact(once, "王五", "13800000003");
    const std::int64_t outside = AddContact(0, "赵六", "13800000004");
    svc.Ok("linkman.d", Obj({{"id", Json::Int64(gone)}}));

    EXPECT_EQ(IsRef(used), 1);
    EXPECT_EQ(IsRef(empty), 0);
    EXPECT_EQ(IsRef(once), 0) << "a deleted contact no longer uses its group";
    EXPECT_EQ(IsRef(9999), -1) << "no such group";

    // The plain delete refuses a group in use; grp.d.a, further down, removes the same group
    // together with its contacts.
    EXPECT_EQ(svc.Call("grp.d", Obj({{"id", Json::Int64(used)}}))["rst"].asInt(), -1) << "contacts use it";
    svc.Ok("grp.d", Obj({{"id", Json::Int64(empty)}}));
    EXPECT_EQ(IsRef(empty), -1);

    svc.Ok("grp.d.a", Obj({{"id", Json::Int64(used)}}));
    EXPECT_EQ(IsRef(used), -1);
    // 张三 and 李四 left with their group and 王五 was deleted earlier. 赵六, who has no group, shows that
    // the cascade stops at the group's own contacts.
    EXPECT_EQ(ContactNames(), std::vector<std::string>{"赵六"}) << "the group's contacts went with it";
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"客户", "供应商", "旧组"}));
    EXPECT_EQ(svc.Call("linkman.d", Obj({{"id", Json::Int64(outside)}}))["rst"].asInt(), 1);
    EXPECT_EQ(svc.Call("linkman.d", Obj({{"id", Json::Int64(outside)}}))["rst"].asInt(), -1) << "already deleted";
}

TEST_F(AddressBookCommandsTest, ContactsComeInTheRequestedColumnsAndFilters)
{
    const std::int64_t family = AddGroup("家人");
    const std::int64_t work = AddGroup("同事");
    AddContact(family, "张三", "13800000001", "zs");
    const std::int64_t lisi = AddContact(family, "李四", "13900000002", "ls");
    AddContact(work, "王五", "13800000003", "ww");
    AddContact(work, "100%会员", "13700000004", "hy");
    // Ticks 李四 alone, so the choice filters below have one contact on one side and the rest on the
    // other.
    svc.Ok("linkman.u.choice", Obj({{"id", Json::Int64(lisi)}, {"is_choice", 1}}));

    // The address book reads cells by their position in the list it asked for.
    Json::Value r = svc.Ok(
        "linkman.q", Obj({{"grp_id", Json::Int64(family)}, {"flds", "is_choice,id,grp_id,grp_name,name,mobile"}}));
    EXPECT_EQ(Flds(r), (std::vector<std::string>{"is_choice", "id", "grp_id", "grp_name", "name", "mobile"}));
    ASSERT_EQ(r["rows"].size(), 2u);
    const Json::Value& row = r["rows"][0];  // 李四 sorts before 张三 by search code
    EXPECT_EQ(row[0].asInt(), 1);
    EXPECT_EQ(row[1].asInt64(), lisi);
    EXPECT_EQ(row[2].asInt64(), family);
    EXPECT_EQ(row[3].asString(), "家人");
    EXPECT_EQ(row[4].asString(), "李四");
    EXPECT_EQ(row[5].asString(), "13900000002");

    Json::Value blanks = svc.Ok("linkman.q", Obj({{"flds", "id, name "}}));
    EXPECT_EQ(Flds(blanks), (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(blanks["rows"][0].size(), 2u);
    // The second item is not a column name, so the whole request is refused instead of being
    // answered with the valid part.
    EXPECT_EQ(svc.Call("linkman.q", Obj({{"flds", "id,name;drop table grps"}}))["rst"].asInt(), -1);

    // Without a filter contacts come group by group and by pinyin within each: ls, zs, then hy,
    // ww. "0%" must find only 100%会员; read as a wildcard it would match every mobile number here,
    // since each contains a 0.
    struct Case {
        const char* name;
        Json::Value filters;
        std::vector<std::string> names;
    } cases[] = {
        {"no filter", Obj({}), {"李四", "张三", "100%会员", "王五"}},
        {"group", Obj({{"grp_id", Json::Int64(work)}}), {"100%会员", "王五"}},
        {"group 0 means all", Obj({{"grp_id", 0}}), {"李四", "张三", "100%会员", "王五"}},
        {"name part", Obj({{"strcmp", "三"}}), {"张三"}},
        {"search code", Obj({{"strcmp", "WW"}}), {"王五"}},
        {"mobile part", Obj({{"strcmp", "138000"}}), {"张三", "王五"}},
        {"per cent taken literally", Obj({{"strcmp", "0%"}}), {"100%会员"}},
        {"chosen", Obj({{"is_choice", 1}}), {"李四"}},
        {"not chosen in a group", Obj({{"is_choice", 0}, {"grp_id", Json::Int64(family)}}), {"张三"}},
        {"choice 2 means either", Obj({{"is_choice", 2}, {"grp_id", Json::Int64(family)}}), {"李四", "张三"}},
        {"text and group together", Obj({{"strcmp", "138"}, {"grp_id", Json::Int64(family)}}), {"张三"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactNames(c.filters), c.names) << c.name;
}

TEST_F(AddressBookCommandsTest, ContactWritesAreCheckedAndTakeEffect)
{
    const std::int64_t family = AddGroup("家人");
    const std::int64_t work = AddGroup("同事");
    const std::int64_t zhang = AddContact(family, "张三", "13800000001");
    AddContact(family, "张三", "13800000009");  // same name, another number
    AddContact(work, "张三", "13800000001");    // same person in another group
    AddContact(0, "无组人", "1");               // the editor saves with group 0 when no group matched

    // A duplicate means the same group, name and number together, which is why the three 张三 above
    // could all be added. Moving the first one into 同事 with its number unchanged would collide
    // with the contact already there.
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
    } cases[] = {
        {"empty name", "linkman.i", Obj({{"grp_id", Json::Int64(family)}, {"name", " "}, {"mobile", "1"}})},
        {"same name and number in the group", "linkman.i",
         Obj({{"grp_id", Json::Int64(family)}, {"name", "张三"}, {"mobile", "13800000001"}})},
        {"unknown group", "linkman.i", Obj({{"grp_id", 9999}, {"name", "钱七"}, {"mobile", "1"}})},
        {"change into a duplicate", "linkman.u",
         Obj({{"id", Json::Int64(zhang)}, {"grp_id", Json::Int64(work)}, {"name", "张三"}, {"mobile", "13800000001"}})},
        {"change unknown contact", "linkman.u",
         Obj({{"id", 9999}, {"grp_id", Json::Int64(family)}, {"name", "钱七"}, {"mobile", "1"}})},
        {"choice out of range", "linkman.u.choice", Obj({{"id", Json::Int64(zhang)}, {"is_choice", 5}})},
        {"choice of unknown contact", "linkman.u.choice", Obj({{"id", 9999}, {"is_choice", 1}})},
    };
    for (const Case& c : cases) {
        Json::Value r = svc.Call(c.cmd, c.fields);
        EXPECT_EQ(r["rst"].asInt(), -1) << c.name;
        EXPECT_FALSE(r["msg"].asString().empty()) << c.name;
    }

    svc.Ok("linkman.u", Obj({{"id", Json::Int64(zhang)},
                             {"grp_id", Json::Int64(work)},
                             {"name", "张三丰"},
                             {"mobile", "13600000000"},
                             {"pinyin", "zsf"}}));
    // Searching by the new pinyin proves that it was stored too, as "zsf" occurs in neither the
    // name nor the number.
    Json::Value r =
        svc.Ok("linkman.q", Obj({{"strcmp", "zsf"}, {"flds", "grp_id,grp_name,name,mobile,pinyin,is_choice"}}));
    ASSERT_EQ(r["rows"].size(), 1u);
    EXPECT_EQ(r["rows"][0][0].asInt64(), work);
    // The group name follows the changed group id, so it is 同事 and no longer 家人.
    EXPECT_EQ(r["rows"][0][1].asString(), "同事");
    EXPECT_EQ(r["rows"][0][2].asString(), "张三丰");
    EXPECT_EQ(r["rows"][0][3].asString(), "13600000000");
    // Neither the insert nor the update sent is_choice, so a contact starts out unticked.
    EXPECT_EQ(r["rows"][0][5].asInt(), 0);

    svc.Ok("linkman.u.choice", Obj({{"id", Json::Int64(zhang)}, {"is_choice", 1}}));
    EXPECT_EQ(ContactNames(Obj({{"is_choice", 1}})), std::vector<std::string>{"张三丰"});
    svc.Ok("linkman.u.choice", Obj({{"id", Json::Int64(zhang)}, {"is_choice", 0}}));
    EXPECT_TRUE(ContactNames(Obj({{"is_choice", 1}})).empty());

    // A contact in group 0 must still be listed, with an empty group name, although no group row
    // matches it.
    Json::Value ungrouped = svc.Ok("linkman.q", Obj({{"strcmp", "无组人"}, {"flds", "grp_id,grp_name"}}));
    ASSERT_EQ(ungrouped["rows"].size(), 1u);
    EXPECT_EQ(ungrouped["rows"][0][0].asInt(), 0);
    EXPECT_EQ(ungrouped["rows"][0][1].asString(), "");
}

}  // namespace
}  // namespace msbd::test
