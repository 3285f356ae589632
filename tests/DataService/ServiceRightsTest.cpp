// The rights of every write against a real service: an operator without the command's
// right, or with only a neighbouring code, is refused with the right named and the
// store unchanged; an accepted code and an administrator pass; the same for the tables
// that SQL pass-through writes.
#include "MsbdHarness.h"
#include "commands/Families.h"
#include "commands/RightNames.h"
#include "commands/RightsMap.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace msbd::test {
namespace {

// Sends the same requests to a running service under different rights and checks which get
// through. Each table row pairs a command with a code that suffices, codes that do not, the exact
// refusal and a way to build the request. ExpectRefused and ExpectAccepted set the clerk's codes,
// let the administrator's session prepare what the request works on, send it as the clerk and
// judge the reply; for a refusal they also compare the store before and after. The last two tests
// need no requests: they check the rights tables against the privilege tree and the command list.
constexpr char kAdminOnly[] = "只有管理员可以进行此操作";
// Used where an operator may change his own record but not another's, which differs from commands
// that are closed to him altogether.
constexpr char kOthersOnly[] = "只有管理员可以修改其他操作员";
// This one includes the prefix of a failed SQL statement, while kAdminOnly has it added where a
// test needs it.
constexpr char kOperatorsOnly[] = "SQL执行失败：只有管理员可以修改操作员资料";

// The code in a refusal need not be the one a case grants: express.i accepts 0306, yet its refusal
// names 0301. The wording itself is pinned in NamesAreThePrivilegeTrees, so here it can be built
// by the same function.
std::string Named(const char* code)
{
    return NoRightMessage(code);
}

// Splits at commas without trimming, so a space in the list would become part of a code. An empty
// list gives no codes, and a comma at the end adds none: "0301," yields just 0301.
std::vector<std::string> Codes(std::string_view list)
{
    std::vector<std::string> codes;
    std::stringstream in{std::string(list)};
    for (std::string code; std::getline(in, code, ',');)
        codes.push_back(code);
    return codes;
}

// Holds two sessions at once: the harness's own, which prepares data as the administrator, and the
// clerk's, whose rights are under test. The members are public because the request builders and
// the two Expect functions are not members of the fixture.
class ServiceRights : public ::testing::Test {
  public:
    void SetUp() override
    {
        // Comes first because the calls below that create records go through this session.
        ASSERT_FALSE(svc.Login().empty());
        clerk = svc.Ok("user.i", Obj({{"usr", "店员"}}))["id"].asInt64();
        // Sent with Post and its sid kept aside, so the clerk's sign-in does not take the place of
        // the harness's session.
        Json::Value signIn = svc.Post(Obj({{"cmd", "sys.login"}, {"ver", 1}, {"usr", "店员"}, {"pwd", ""}}));
        clerkSid = signIn["sid"].asString();
        ASSERT_FALSE(clerkSid.empty());
        // While the shop has no industry, shop.u is open to an operator without the right, as
        // SomeWritesAreEveryOperators shows. Without this line the refusals expected for shop.u
        // would not come.
        svc.StoreRun("UPDATE sysinfo SET name = '青禾便利店', industry = '日用百货' WHERE id = 1");
        // Type 1 is a customer and 2 a supplier, and the items below use 1 for income and 2 for
        // expense. These records are shared by the requests; a case that deletes or renames
        // something makes its own.
        customer = Partner(1);
        supplier = Partner(2);
        product = Product();
        bank = Account();
        income = Item(1);
        expense = Item(2);
    }

    // The clerk's rights, as the operators page writes them.
    void Grant(const std::string& auth) { svc.Ok("user.auth.w", Obj({{"id", Json::Int64(clerk)}, {"auth", auth}})); }

    // Takes the fields by value, so adding the sid leaves the caller's object as it was.
    Json::Value AsClerk(const std::string& cmd, Json::Value fields) const
    {
        fields["sid"] = clerkSid;
        return svc.Call(cmd, fields);
    }

    // Every row of every table of the store, as text.
    std::string Dump() const
    {
        // Opens a connection of its own, which sees what has been committed to the file and not
        // what the service may hold in memory.
        Database db;
        EXPECT_TRUE(db.Open(svc.StoreFile()));
        std::vector<std::string> tables;
        // Sorted by name, so two dumps of the same state line up.
        Statement names = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.Step())
            tables.push_back(names.Text(0));
        std::string dump;
        for (const std::string& table : tables) {
            Statement rows = db.Prepare("SELECT * FROM \"" + table + "\"");
            dump += table + "\n";
            while (rows.Step()) {
                // Null is written as a word and an empty text as nothing, so a change from one to
                // the other shows up in the comparison.
                for (int c = 0; c < rows.ColumnCount(); ++c)
                    dump += (rows.IsNull(c) ? std::string("NULL") : rows.Text(c)) + "|";
                dump += "\n";
            }
        }
        return dump;
    }

    // Requests are built several times per case, and the counter keeps their names apart. It is
    // shared by the prefixes and raised before use: SetUp makes 往来1, 往来2, 货品3, 账户4, 项目5 and 项目6,
    // and the first name made by a test ends in 7.
    std::string Unique(const char* prefix) { return prefix + std::to_string(++m_counter); }

    // Like the other creating helpers, goes through the administrator's session, so it works
    // whatever rights the clerk has at the moment.
    std::int64_t Partner(int tye)
    {
        return svc.Ok("company.i", Obj({{"tye", tye}, {"name", Unique("往来")}, {"cur_amt", 0.0}}))["id"].asInt64();
    }
    std::int64_t Product()
    {
        return svc
            .Ok("product.i", Obj({{"name", Unique("货品")}, {"unit", "个"}, {"sale_prc", 5.0}, {"pur_prc", 3.0}}))["id"]
            .asInt64();
    }
    std::int64_t Account()
    {
        return svc.Ok("acct.i", Obj({{"name", Unique("账户")}, {"cur_amt", 100.0}}))["id"].asInt64();
    }
    std::int64_t Item(int tye)
    {
        return svc.Ok("project.i", Obj({{"name", Unique("项目")}, {"tye", tye}, {"is_profit", 1}}))["id"].asInt64();
    }
    // Placed under category 1, the built-in root.
    std::int64_t Category() { return svc.Ok("ptype.i", Obj({{"pid", 1}, {"name", Unique("类别")}}))["id"].asInt64(); }

    // The amounts agree with each other: 2 pieces at 5.00 make a line of 10.00, a discount factor
    // of 1 leaves 10.00, and nothing is paid. A refusal can then come from the rights and not from
    // sums that do not add up.
    Json::Value Bill(bool sale) const
    {
        Json::Value head = Obj({{"code", ""},
                                {"opt_on", "2024-05-01"},
                                {"tye", 1},
                                {"bill_amt", 10.0},
                                {"disc_amt", 10.0},
                                {"disc", 1.0},
                                {"pay_amt", 0.0},
                                {"remark", ""},
                                {"company_id", Json::Int64(sale ? customer : supplier)},
                                {"acct_id", 1}});
        // The purs table has no column for a salesperson or a customer order, so a purchase
        // request leaves both out.
        if (sale) {
            head["user_id"] = 1;
            head["sorder_id"] = 0;
        }
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)},
                          {"utye", 1},
                          {"ratio", 1.0},
                          {"oprc", 5.0},
                          {"disc", 1.0},
                          {"prc", 5.0},
                          {"qty", 2.0},
                          {"amt", 10.0},
                          {"remark", ""}}));
        return Obj({{"bill", head}, {"items", items}});
    }
    // Stores a bill and returns the same fields with its id, which is the shape an update needs.
    // Bill uses no counter, so the stored and the returned content are the same; the delete cases
    // take just the id.
    Json::Value StoredBill(bool sale)
    {
        Json::Value fields = Bill(sale);
        fields["id"] = svc.Ok(sale ? "sale.i" : "pur.i", Bill(sale))["id"];
        return fields;
    }

    // A customer order's lines have neither an original price nor a discount, so this line is
    // shorter than the one in Bill.
    Json::Value Order() const
    {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)},
                          {"utye", 1},
                          {"ratio", 1.0},
                          {"prc", 5.0},
                          {"qty", 2.0},
                          {"amt", 10.0},
                          {"remark", ""}}));
        return Obj({{"bill", Obj({{"opt_on", "2024-05-01"},
                                  {"bill_amt", 10.0},
                                  {"pay_amt", 0.0},
                                  {"remark", ""},
                                  {"company_id", Json::Int64(customer)},
                                  {"acct_id", Json::Int64(bank)}})},
                    {"items", items}});
    }

    // Items 3 and 4 are the built-in receipt and payment items. The item decides which set of
    // codes applies, 22xx for receipts and 23xx for payments, and the partner has to fit it: a
    // customer for 3, otherwise the supplier.
    Json::Value Payment(std::int64_t project) const
    {
        Json::Value lines(Json::arrayValue);
        lines.append(Obj({{"acct_id", Json::Int64(bank)}, {"amt", 8.0}}));
        return Obj({{"bill", Obj({{"opt_on", "2024-05-01"},
                                  {"project_id", Json::Int64(project)},
                                  {"code", ""},
                                  {"remark", ""},
                                  {"company_id", Json::Int64(project == 3 ? customer : supplier)}})},
                    {"items", lines}});
    }
    // A stored payment is addressed by md and not by an id, so that is what an update or a delete
    // sends back.
    Json::Value StoredPayment(std::int64_t project)
    {
        Json::Value fields = Payment(project);
        fields["md"] = svc.Ok("fund.payment.w", Payment(project))["md"];
        return fields;
    }

    // The item decides the right here as well: income is entered under 0801 and expense under
    // 0809. A company_id of 0 stands for an entry without a partner.
    Json::Value Entry(std::int64_t item) const
    {
        return Obj({{"project_id", Json::Int64(item)},
                    {"opt_on", "2024-05-01"},
                    {"company_id", 0},
                    {"acct_id", Json::Int64(bank)},
                    {"amt", 6.0},
                    {"remark", ""}});
    }
    // Addressed by id, unlike payments and transfers.
    Json::Value StoredEntry(std::int64_t item)
    {
        Json::Value fields = Entry(item);
        fields["id"] = svc.Ok("fund.szd.i", Entry(item))["id"];
        return fields;
    }

    // Goes from account 1, the built-in cash account, to the bank account made in SetUp, so the
    // two sides differ.
    Json::Value Transfer() const
    {
        return Obj({{"opt_on", "2024-05-01"},
                    {"acct_id_from", 1},
                    {"acct_id_to", Json::Int64(bank)},
                    {"amt", 4.0},
                    {"remark", ""}});
    }
    // Returns the transfer with the md that the service gave it, for the update and delete cases.
    Json::Value StoredTransfer()
    {
        Json::Value fields = Transfer();
        fields["md"] = svc.Ok("fund.zkd.i", Transfer())["md"];
        return fields;
    }

    Json::Value Id(std::int64_t id) const { return Obj({{"id", Json::Int64(id)}}); }

    MsbdHarness svc;
    std::int64_t clerk = 0;
    std::string clerkSid;
    // Filled in by SetUp, so a request that uses them can only be built once it has run.
    std::int64_t customer = 0, supplier = 0, product = 0, bank = 0, income = 0, expense = 0;

  private:
    int m_counter = 0;
};

using Target = std::function<Json::Value(ServiceRights&)>;

// The neighbours are granted together, so a single refusal proves that none of them suffices. The
// target is a function and not a ready request because a request may use up its data: a bill can
// be deleted once, and the next attempt needs another.
struct Case {
    const char* cmd;
    const char* accepted;   // a code that suffices; nullptr for administrators only
    const char* neighbours; // codes close to it that do not
    std::string refusal;
    Target target; // the request's members, made afresh by the owner
};

// A refused request answers the refusal and leaves every row as it was.
void ExpectRefused(ServiceRights& s, const Case& c, const std::string& auth)
{
    SCOPED_TRACE("rights \"" + auth + "\"");
    // Grant and the target both write to the store, so they have to come before the dump;
    // otherwise their own changes would look like damage done by the refused request.
    s.Grant(auth);
    const Json::Value fields = c.target(s);
    const std::string before = s.Dump();
    const Json::Value reply = s.AsClerk(c.cmd, fields);
    // The service answers 1 for success and -1 for a refusal. The message is compared in full,
    // because a request that failed for another reason would give -1 too.
    EXPECT_EQ(reply["rst"].asInt(), -1) << reply.toStyledString();
    EXPECT_EQ(reply["msg"].asString(), c.refusal);
    EXPECT_EQ(s.Dump(), before) << "a refused write changes nothing";
}

// The administrator's request gets a target of its own, since the clerk's may already have deleted
// or changed the first one. For a case without an accepted code the administrator's is the only
// request.
void ExpectAccepted(ServiceRights& s, const Case& c)
{
    if (c.accepted) {
        SCOPED_TRACE(std::string("rights ") + c.accepted);
        s.Grant(c.accepted);
        const Json::Value reply = s.AsClerk(c.cmd, c.target(s));
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    }
    const Json::Value reply = s.svc.Call(c.cmd, c.target(s));
    EXPECT_EQ(reply["rst"].asInt(), 1) << "the administrator: " << reply.toStyledString();
}

// The rows run one after another against one service, and what the accepted ones wrote stays in
// the store. A new row must therefore not rely on the state being fresh.
TEST_F(ServiceRights, WritesNeedTheirRights)
{
    using S = ServiceRights;
    // Some neighbours test how codes are compared: 03010 contains 0301 and 28000 contains 2800, so
    // a search for the code within the text would wrongly accept them. 0300 is the code of the
    // function itself and does not include its operations. Several accepted codes belong to
    // another page, such as 0810 for project.i, because more than one right can open a command.
    const Case cases[] = {
        {"sale.i", "0301", "0306,0302,0300,03010", Named("0301"), [](S& s) { return s.Bill(true); }},
        {"sale.u", "0306", "0301", Named("0306"), [](S& s) { return s.StoredBill(true); }},
        {"sale.d", "0302", "0301,0306,0303", Named("0302"), [](S& s) { return s.Id(s.StoredBill(true)["id"].asInt64()); }},
        {"pur.i", "0401", "0301,0406", Named("0401"), [](S& s) { return s.Bill(false); }},
        {"pur.u", "0406", "0401,0306", Named("0406"), [](S& s) { return s.StoredBill(false); }},
        {"pur.d", "0402", "0302,0401", Named("0402"), [](S& s) { return s.Id(s.StoredBill(false)["id"].asInt64()); }},
        {"express.i", "0306", "0302,0401", Named("0301"),
         [](S& s) { return Obj({{"sale_id", 0}, {"express_num", s.Unique("SF")}, {"express_cmp", "顺丰"}}); }},
        {"sorder.i", "2701", "2706,0301", Named("2701"), [](S& s) { return s.Order(); }},
        {"sorder.u", "2706", "2701", Named("2706"),
         [](S& s) {
             // An update needs an order that exists, so one is stored first and its id is added to
             // an identical request.
             Json::Value fields = s.Order();
             fields["id"] = s.svc.Ok("sorder.i", s.Order())["id"];
             return fields;
         }},
        {"sorder.d", "2702", "2701,0302", Named("2702"),
         [](S& s) { return s.Id(s.svc.Ok("sorder.i", s.Order())["id"].asInt64()); }},
        {"sorder.p", "2708", "2707,2706", Named("2708"),
         [](S& s) {
             // Changes the state alone; an order's other fields have their own command and right,
             // sorder.u with 2706.
             Json::Value fields = s.Id(s.svc.Ok("sorder.i", s.Order())["id"].asInt64());
             fields["state"] = 2;
             return fields;
         }},
        {"fund.payment.w", "2201", "2301,2204", Named("2201"), [](S& s) { return s.Payment(3); }},
        {"fund.payment.w", "2301", "2201,2304", Named("2301"), [](S& s) { return s.Payment(4); }},
        {"fund.payment.u", "2204", "2201,2304", Named("2204"), [](S& s) { return s.StoredPayment(3); }},
        {"fund.payment.u", "2304", "2204,2301", Named("2304"), [](S& s) { return s.StoredPayment(4); }},
        {"fund.payment.d", "2202", "2302,2203", Named("2202"),
         [](S& s) { return Obj({{"md", s.StoredPayment(3)["md"]}}); }},
        {"fund.payment.d", "2302", "2202,2303,2203", Named("2302"),
         [](S& s) { return Obj({{"md", s.StoredPayment(4)["md"]}}); }},
        {"fund.szd.i", "0801", "0809,0805", Named("0801"), [](S& s) { return s.Entry(s.income); }},
        {"fund.szd.i", "0809", "0801,0810", Named("0809"), [](S& s) { return s.Entry(s.expense); }},
        {"fund.szd.u", "0805", "0806,0801,0810", Named("0805"), [](S& s) { return s.StoredEntry(s.income); }},
        {"fund.szd.u", "0810", "0805,0806,0809", Named("0810"), [](S& s) { return s.StoredEntry(s.expense); }},
        {"fund.szd.d", "0802", "0807,0811", Named("0802"), [](S& s) { return s.Id(s.StoredEntry(s.income)["id"].asInt64()); }},
        {"fund.szd.d", "0811", "0802,0807", Named("0811"), [](S& s) { return s.Id(s.StoredEntry(s.expense)["id"].asInt64()); }},
        {"fund.zkd.i", "0804", "0808,0801", Named("0804"), [](S& s) { return s.Transfer(); }},
        {"fund.zkd.u", "0806", "0810,0804", Named("0806"), [](S& s) { return s.StoredTransfer(); }},
        {"fund.zkd.d", "0807", "0802,0811", Named("0807"),
         [](S& s) { return Obj({{"md", s.StoredTransfer()["md"]}}); }},
        {"project.i", "0810", "1402,0802", Named("1401"),
         [](S& s) { return Obj({{"name", s.Unique("项目")}, {"tye", 2}}); }},
        {"project.u", "1402", "1401,1403", Named("1402"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Item(1))}, {"name", s.Unique("项目")}}); }},
        {"project.d", "1403", "1402", Named("1403"), [](S& s) { return s.Id(s.Item(2)); }},
        {"product.i", "1004", "1005,1000,1002", Named("1001"),
         [](S& s) { return Obj({{"name", s.Unique("货品")}, {"unit", "个"}}); }},
        {"product.u", "1007", "1003,1001", Named("1002"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Product())}, {"name", s.Unique("货品")}}); }},
        {"product.d", "1003", "1002,1008", Named("1003"), [](S& s) { return s.Id(s.Product()); }},
        {"product.p", "0406", "1005,0302,1003", Named("1000"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Product())}, {"is_stop", 0}}); }},
        {"product.u.sale_prc", "0306", "0406,1002", Named("0301"),
         [](S& s) { return Obj({{"id", Json::Int64(s.product)}, {"sale_prc", 6.0}}); }},
        {"product.u.trade_prc", "0301", "0401", Named("0301"),
         [](S& s) { return Obj({{"id", Json::Int64(s.product)}, {"trade_prc", 5.5}}); }},
        {"product.u.pur_prc", "0406", "0306,1002", Named("0401"),
         [](S& s) { return Obj({{"id", Json::Int64(s.product)}, {"pur_prc", 3.5}}); }},
        {"ptype.i", "1001", "1007,1000", Named("1006"),
         [](S& s) { return Obj({{"pid", 1}, {"name", s.Unique("类别")}}); }},
        {"ptype.u", "1007", "1006,1002", Named("1007"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Category())}, {"pid", 1}, {"name", s.Unique("类别")}}); }},
        {"ptype.d", "1008", "1007,1003", Named("1008"), [](S& s) { return s.Id(s.Category()); }},
        {"punit.i", "1002", "1003,1006", Named("1001"), [](S& s) { return Obj({{"name", s.Unique("单位")}}); }},
        {"company.i", "2204", "2304,1301", Named("1101"),
         [](S& s) { return Obj({{"tye", 1}, {"name", s.Unique("客户")}}); }},
        {"company.i", "0406", "0306,1101", Named("1301"),
         [](S& s) { return Obj({{"tye", 2}, {"name", s.Unique("供应商")}}); }},
        {"company.u", "1102", "1302,1103", Named("1102"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Partner(1))}, {"name", s.Unique("客户")}}); }},
        {"company.u", "1304", "1102,1104", Named("1302"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Partner(2))}, {"name", s.Unique("供应商")}}); }},
        {"company.d", "1103", "1303,1102", Named("1103"), [](S& s) { return s.Id(s.Partner(1)); }},
        {"company.d", "1303", "1103", Named("1303"), [](S& s) { return s.Id(s.Partner(2)); }},
        {"company.p", "1300", "1100,1302", Named("1300"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Partner(2))}, {"is_stop", 1}}); }},
        {"acct.i", "0806", "0808,1802", Named("1801"), [](S& s) { return Obj({{"name", s.Unique("账户")}}); }},
        {"acct.u", "1802", "1801,1803", Named("1802"),
         [](S& s) { return Obj({{"id", Json::Int64(s.Account())}, {"name", s.Unique("账户")}}); }},
        {"acct.d", "1803", "1802", Named("1803"), [](S& s) { return s.Id(s.Account()); }},
        {"comprc.w", "0301", "0302,1203", Named("1201"),
         [](S& s) {
             return Obj({{"company_id", Json::Int64(s.customer)}, {"product_id", Json::Int64(s.product)},
                         {"utye", 1}, {"prc", 4.5}});
         }},
        {"comprc.d", "1203", "1202,1201", Named("1203"),
         [](S& s) {
             // Uses a product made for this request, so the price to be deleted has not been
             // touched by an earlier request.
             return s.Id(s.svc
                             .Ok("comprc.w", Obj({{"company_id", Json::Int64(s.customer)},
                                                  {"product_id", Json::Int64(s.Product())}, {"utye", 1},
                                                  {"prc", 4.5}}))["id"]
                             .asInt64());
         }},
        {"shop.u", "2800", "2801,0280,28000", Named("2800"), [](S& s) { return Obj({{"name", s.Unique("店")}}); }},
        // The cleared copy the old-data conversion fills is a restore's.
        {"data.backup", "2800", "2801,0280", Named("2800"), [](S&) { return Obj({{"clear_all", 1}}); }},
        // Administrators only, whatever codes the clerk holds.
        {"kv.w", nullptr, "2800,0100", kAdminOnly,
         [](S&) { return Obj({{"key", "cfg.PriceDecimalDot"}, {"val", "3"}}); }},
        {"user.i", nullptr, "2800", kAdminOnly, [](S& s) { return Obj({{"usr", s.Unique("学徒")}}); }},
        {"user.auth.w", nullptr, "2800", kAdminOnly,
         [](S& s) { return Obj({{"id", Json::Int64(s.clerk)}, {"auth", "0301,0302"}}); }},
        {"user.p", nullptr, "2800", kOthersOnly,
         [](S& s) {
             // Stops a newly made operator. It cannot be the clerk, because the refusal is about
             // changing others and because the following rows still need the clerk to be active.
             return Obj({{"id", s.svc.Ok("user.i", Obj({{"usr", s.Unique("学徒")}}))["id"]}, {"is_stop", 1}});
         }},
        {"user.pwd.w", nullptr, "2800", kOthersOnly, [](S&) { return Obj({{"id", 1}, {"pwd", "abc"}}); }},
        {"soft.type.w", nullptr, "2800", kAdminOnly, [](S&) { return Obj({{"ptype", 1}}); }},
        {"jxc.calc0", nullptr, "2800,1000", kAdminOnly, [](S&) { return Obj({}); }},
        {"product.picture.w", nullptr, "1000,1002", kAdminOnly,
         [](S& s) { return Obj({{"product_id", Json::Int64(s.product)}, {"tye", 1}, {"pic", "AAAA"}}); }},
    };
    // A row with a code builds its target four times, twice for the refusals and twice for the
    // accepted requests; a row for administrators only builds it three times.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmd) + " / " + (c.accepted ? c.accepted : "administrator"));
        // Having no right at all is tried apart from having the wrong ones, so a check that takes
        // an empty list as unrestricted would be caught.
        ExpectRefused(*this, c, "");
        ExpectRefused(*this, c, c.neighbours);
        ExpectAccepted(*this, c);
    }
}

// The rows every signed-in operator may send, sent by a clerk without any right.
TEST_F(ServiceRights, SomeWritesAreEveryOperators)
{
    Grant("");
    // Prepares the two exceptions for kv.w, which otherwise needs an administrator: one option has
    // no row and the other has a row without a value. The clerk may fill in both with the default.
    svc.StoreRun("DELETE FROM kvs WHERE k = 'cfg.IsUseSymbol'");
    svc.StoreRun("UPDATE kvs SET v = '' WHERE k = 'cfg.IsStockWarning'");
    // No product uses this unit, so punit.d further down has something it can delete.
    svc.Ok("punit.i", Obj({{"name", "无用单位"}}));
    const std::int64_t group = 0;
    // The fields are built once, before the first request is sent, which is enough because each
    // write is sent a single time. The rows that change the clerk's own record come last.
    struct Open {
        const char* cmd;
        Json::Value fields;
    } writes[] = {
        {"company.tye.u", Obj({{"id", Json::Int64(Partner(1))}, {"tye", 2}})},
        {"punit.d", Obj({{"name", "无用单位"}})},
        {"pic.i", Obj({{"product_id", Json::Int64(product)}, {"local_path", "a.jpg"}})},
        {"level.i", Obj({{"name", "银卡"}, {"disc", 0.95}})},
        {"member.i", Obj({{"company_id", Json::Int64(customer)}, {"level_id", 1}})},
        {"grp.i", Obj({{"name", "同学"}})},
        {"linkman.i", Obj({{"grp_id", Json::Int64(group)}, {"name", "张三"}, {"mobile", "13800000000"}})},
        {"user.u2", Obj({{"id", Json::Int64(clerk)}, {"mail", "a@b.cn"}})},
        {"sys.device.get", Obj({{"device_code", "D1"}, {"token", "t"}})},
        {"jxc.recalc.product", Obj({{"product_id", Json::Int64(product)}})},
        {"data.backup", Obj({})},
        {"kv.w", Obj({{"key", "sys.user.token"}, {"val", "abc"}})},
        {"kv.w", Obj({{"key", "cfg.IsUseSymbol"}, {"val", "0"}})},    // a missing option's default
        {"kv.w", Obj({{"key", "cfg.IsStockWarning"}, {"val", "0"}})}, // an option without a value
        {"user.u", Obj({{"id", Json::Int64(clerk)}, {"usr", "店员甲"}})},
        {"user.pwd.w", Obj({{"id", Json::Int64(clerk)}, {"pwd", ""}})},
    };
    for (const Open& w : writes) {
        const Json::Value reply = AsClerk(w.cmd, w.fields);
        EXPECT_EQ(reply["rst"].asInt(), 1) << w.cmd << ": " << reply.toStyledString();
    }

    // The first-run wizard writes the shop before it has an industry.
    svc.StoreRun("UPDATE sysinfo SET industry = '' WHERE id = 1");
    // Leaves the industry empty, so the shop still counts as not set up and the next request
    // passes too.
    EXPECT_EQ(AsClerk("shop.u", Obj({{"mode", "零售"}}))["rst"].asInt(), 1);
    // This request closes the exception for the requests after it: it is accepted because the
    // industry was still empty when it arrived.
    EXPECT_EQ(AsClerk("shop.u", Obj({{"industry", "日用百货"}}))["rst"].asInt(), 1);
    EXPECT_EQ(AsClerk("shop.u", Obj({{"name", "改名"}}))["msg"].asString(), Named("2800")) << "set up now";
}

// The clerk stays signed in with the same sid throughout. Each step changes the stored rights and
// tries again, so a service that kept the rights from sign-in would fail here.
TEST_F(ServiceRights, ARightCountsFromTheNextCommand)
{
    // Stores a new bill on each call, since a successful attempt uses up the one before.
    auto remove = [&] { return AsClerk("sale.d", Id(StoredBill(true)["id"].asInt64())); };
    Grant("0301,0302");
    EXPECT_EQ(remove()["rst"].asInt(), 1);
    Grant("0301");
    EXPECT_EQ(remove()["msg"].asString(), Named("0302")) << "taken away on the operators page";
    // Changes the stored row without user.auth.w, so the new right must count even though that
    // command has not run.
    svc.StoreRun("UPDATE users SET auth = '0302' WHERE id = ?", clerk);
    EXPECT_EQ(remove()["rst"].asInt(), 1) << "given back through SQL";
    // The codes are emptied at the same time, so the success can come from the administrator flag
    // alone.
    svc.StoreRun("UPDATE users SET auth = '', is_mgr = 1 WHERE id = ?", clerk);
    EXPECT_EQ(remove()["rst"].asInt(), 1) << "made an administrator";
    // The codes are still empty from the step before, so taking the flag away leaves the clerk
    // with nothing.
    svc.StoreRun("UPDATE users SET is_mgr = 0 WHERE id = ?", clerk);
    EXPECT_EQ(remove()["msg"].asString(), Named("0302")) << "demoted";
}

// The counterpart of Case for SQL text. The statement needs no preparing function, because it
// names rows that SetUp or the seeding made.
struct SqlCase {
    const char* cmd;
    std::string sql; // for exec_sqls, one statement of the list
    const char* accepted;
    const char* neighbours;
    std::string refusal;
};

// exec_sqls takes a list under sqls, while the other two commands take one text under sql.
Json::Value SqlFields(const SqlCase& c)
{
    // Wrapped in a string_view so that the characters are compared and not the two pointers.
    if (std::string_view(c.cmd) == "exec_sqls") {
        Json::Value list(Json::arrayValue);
        list.append(c.sql);
        return Obj({{"sqls", list}});
    }
    return Obj({{"sql", c.sql}});
}

// The table that a statement writes decides the right, so the codes follow the table and not the
// command. Tables without a code for operators, such as sales and stocks, stay closed even to a
// clerk with the restore right or the matching delete right.
TEST_F(ServiceRights, PassThroughWritesNeedTheirTablesRights)
{
    // A refusal inside pass-through carries the prefix of a failed SQL statement before the usual
    // text.
    const std::string refusedSql = "SQL执行失败：";
    const std::string id = std::to_string(product);
    const SqlCase cases[] = {
        {"sele_sql", "update companies set is_stop=0 where id=" + std::to_string(customer), "0406", "0402,1103",
         refusedSql + Named("0301")},
        {"exec_sql", "update companies set mobile='1' where id=" + std::to_string(supplier), "1302", "1303,1300",
         refusedSql + Named("0301")},
        {"exec_sql", "update ptypes set pid=1 where id=2", "1000", "1001,1007", refusedSql + Named("1000")},
        {"exec_sql", "update products set remark='链接' where id=" + id, "1001", "1000,1002",
         refusedSql + Named("1001")},
        {"exec_sqls", "update accts set remark='导入' where id=1", "2800", "2801,0280", refusedSql + Named("2800")},
        {"exec_sqls", "insert into kvs(k, v) values('import.mark', '1')", "2800", "2801", refusedSql + Named("2800")},
        {"exec_sql", "insert into punits(name) values('导入单位')", "2800", "1001", refusedSql + Named("2800")},
        {"exec_sql", "update projects set pinyin='dr' where id=1", "2800", "1402", refusedSql + Named("2800")},
        {"exec_sql", "update users set auth='0301' where id=" + std::to_string(clerk), nullptr, "2800", kOperatorsOnly},
        {"exec_sql", "update sysinfo set name='改名' where id=1", nullptr, "2800", refusedSql + kAdminOnly},
        {"exec_sql", "delete from sales", nullptr, "2800,0302", refusedSql + kAdminOnly},
        {"exec_sqls", "update stocks set code='x'", nullptr, "2800,1000", refusedSql + kAdminOnly},
    };
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // Wraps the row as a Case so that the same two functions can judge it. An accepted
        // statement runs twice, for the clerk and for the administrator, so it must bear
        // repeating; the insert into kvs does, because inserting a key again replaces its row.
        const Case asCase{c.cmd, c.accepted, c.neighbours, c.refusal, [&c](ServiceRights&) { return SqlFields(c); }};
        ExpectRefused(*this, asCase, "");
        ExpectRefused(*this, asCase, c.neighbours);
        ExpectAccepted(*this, asCase);
    }
}

TEST_F(ServiceRights, PassThroughReadsAndSomeTablesStayOpen)
{
    // Without any code, what passes below is open to each signed-in operator and not covered by
    // some right.
    Grant("");
    const char* open[] = {
        "select count(*) from users",
        "insert into x_ActiveNotes(ActiveContent) values('备忘')",
        "insert into x_OperateInfo(UseDate, FunNo, UseTimes) values('2024-05-01', '101', 1)",
        "insert into x_PrintOrder(OrderCode) values('P1')",
        "insert into net_tbbillmain(tid) values('T1')",
        "update net_tbbillmain set tid='T2'",
    };
    for (const char* sql : open) {
        const Json::Value reply = AsClerk("exec_sql", Obj({{"sql", sql}}));
        EXPECT_EQ(reply["rst"].asInt(), 1) << sql << ": " << reply.toStyledString();
    }

    // One refused statement refuses the whole list.
    Json::Value list(Json::arrayValue);
    // This statement would pass by itself, as the list above shows. It stands before the forbidden
    // one so that the unchanged store proves the rights are settled for the whole list before
    // anything is kept.
    list.append("insert into x_ActiveNotes(ActiveContent) values('第二条')");
    list.append("update sysinfo set name='改名' where id=1");
    const std::string before = Dump();
    EXPECT_EQ(AsClerk("exec_sqls", Obj({{"sqls", list}}))["msg"].asString(), std::string("SQL执行失败：") + kAdminOnly);
    EXPECT_EQ(Dump(), before);
}

// A restore's statement list writes any table of the old store under the restore
// right; the operators stay with administrators.
TEST_F(ServiceRights, RestoreListsWriteUnderTheRestoreRight)
{
    // Builds the JSON by joining text, so the SQL must not contain a double quote or a backslash;
    // single quotes do no harm.
    auto packed = [](const std::string& sql) { return PackText("{\"sqls\":[\"" + sql + "\"]}"); };
    Grant("2800");
    // With the same right, exec_sqls refuses to write stocks. The difference lies in the command,
    // which a restore may use for the tables of the old store.
    EXPECT_EQ(AsClerk("data.restore0", Obj({{"data", packed("update stocks set code='x'")}}))["rst"].asInt(), 1);
    // Taken after the accepted write, so it covers the two refusals that follow.
    const std::string before = Dump();
    EXPECT_EQ(
        AsClerk("data.restore0", Obj({{"data", packed("update users set auth='' where id=1")}}))["msg"].asString(),
        kOperatorsOnly);
    EXPECT_EQ(AsClerk("exec_sql", Obj({{"sql", "update stocks set code='y'"}}))["msg"].asString(),
              std::string("SQL执行失败：") + kAdminOnly)
        << "outside a restore the table is the administrators'";
    EXPECT_EQ(Dump(), before);
    // The refusal now concerns the command itself, so its text has no SQL prefix, unlike the
    // refusals of single statements.
    Grant("2801");
    EXPECT_EQ(AsClerk("data.restore0", Obj({{"data", packed("update stocks set code='x'")}}))["msg"].asString(),
              Named("2800"));
}

// Compares the names in both directions: each entry of the tree must have the same name in the
// code, and each name in the code must occur in the tree. An entry changed on one side alone
// therefore fails.
TEST_F(ServiceRights, NamesAreThePrivilegeTrees)
{
    // The path is a macro set by the build. It is printed on failure, so a wrong path can be told
    // from a wrong tree.
    std::ifstream file(MSBD_PRIVILEGE_TREE);
    ASSERT_TRUE(file) << MSBD_PRIVILEGE_TREE;
    Json::Value tree;
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), file, &tree, &errors)) << errors;
    std::set<std::string> inTree;
    // The fatal check leaves just this lambda: it keeps a null pointer from being read, and the
    // loop goes on with the next code.
    auto expect = [&](const std::string& code, const std::string& function, const std::string& operation) {
        inTree.insert(code);
        const RightName* name = FindRightName(code);
        ASSERT_NE(name, nullptr) << code;
        EXPECT_EQ(name->function, function) << code;
        EXPECT_EQ(name->operation, operation) << code;
    };
    // The keys are spelled as the JSON has them and must stay so. A function is an object with its
    // own code, while a child is an array with the operation's name first and its code second.
    for (const Json::Value& function : tree["Resourse"]) {
        expect(function["ResCode"].asString(), function["name"].asString(), "");
        for (const Json::Value& child : function["Children"])
            expect(child[1].asString(), function["name"].asString(), child[0].asString());
    }
    for (const RightName& name : RightNames())
        EXPECT_TRUE(inTree.count(std::string(name.code))) << name.code << " is not in the tree";

    // These two pin the wording that the other tests build with Named. The operation and its dash
    // appear for 0302; 2800 belongs to a function as a whole, so both are left out.
    EXPECT_EQ(NoRightMessage("0302"), "您没有销售单-删除的权限（0302）！");
    EXPECT_EQ(NoRightMessage("2800"), "您没有数据备份恢复的权限（2800）！") << "a function's own code";
}

// Every command that may write has a row, the rows name real commands and codes of the
// tree, and the pass-through's table rows do too.
TEST_F(ServiceRights, EveryWriteHasARow)
{
    // The names are collected first because the check runs both ways: from the commands to their
    // rows, and from the rows back to the commands.
    std::set<std::string> commands;
    // The families are listed by hand. One left out here would have its writing commands go
    // unchecked, and its rows would be reported as naming no command.
    for (auto family :
         {SystemCommands,        OptionCommands,      UserCommands,    ShopCommands,          PartnerCommands,
          CategoryCommands,      ProductCommands,     PictureCommands, DeliveryCommands,      PriceCommands,
          AddressBookCommands,   MemberCommands,      BillCommands,    OrderCommands,         PaymentCommands,
          IncomeExpenseCommands, SalesReportCommands, StockCommands,   FinanceReportCommands, MaintenanceCommands,
          SyncCommands,          CheckupCommands}) {
        for (const CommandSpec& spec : family()) {
            commands.insert(std::string(spec.cmd));
            // Exclusive commands and those that may either read or write count as writing. The
            // restore command is named by itself, so it needs a row whatever its mode is.
            const bool writes = spec.mode == Mode::Write || spec.mode == Mode::ReadOrWrite ||
                                spec.mode == Mode::Exclusive || spec.cmd == "data.restore0";
            if (writes) {
                EXPECT_NE(FindCommandRights(spec.cmd), nullptr) << spec.cmd << " writes without a row";
            }
        }
    }
    for (const CommandRights& row : CommandRightsTable()) {
        EXPECT_TRUE(commands.count(std::string(row.cmd))) << row.cmd << " is no command";
        // A row must say who may run the command: by a function that decides, by a need other than
        // Holder, or by at least one code. A Holder row with no codes and no function would leave
        // that open.
        EXPECT_TRUE(row.decide || row.need.who != Need::Who::Holder || !row.need.codes.empty()) << row.cmd;
        for (const std::string& code : Codes(row.need.codes))
            EXPECT_NE(FindRightName(code), nullptr) << row.cmd << " " << code;
    }
    // A table row may have an empty code list, for which the inner loop does nothing; a mistyped
    // code is caught because it has no name.
    for (const TableRights& row : TableRightsTable())
        for (const std::string& code : Codes(row.need.codes))
            EXPECT_NE(FindRightName(code), nullptr) << row.table << " " << code;
}

} // namespace
} // namespace msbd::test
