// Every command that answers rows gives the same bytes whether its result sets are
// written as text straight from the statement or built as a tree of values first:
// the demo store, then the same store with texts and numbers that need care.
#include "MsbdHarness.h"

#include "commands/DemoBills.h"
#include "server/Dispatcher.h"
#include "server/ReplyWriter.h"
#include "server/ServiceConfig.h"
#include "server/ServiceState.h"
#include "store/Database.h"
#include "store/ResultSet.h"
#include "store/StorePool.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace msbd {
namespace {

using test::Obj;

// Texts that need escapes or are long in UTF-8, appended to the lists' text columns, and
// numbers at the ends of what a cell holds.
void MakeTextsAwkward(const std::string& storeFile)
{
    // A failed assertion returns from this helper only, so the calling test would carry on with
    // the store as it was.
    Database db;
    ASSERT_TRUE(db.Open(storeFile));
    // The string is an SQL expression: two quoted literals joined through char(), which supplies
    // the control characters by number. SQL gives a backslash no special meaning, so the first
    // literal is stored as a double quote, 引号, one backslash, 反斜 and two backslashes.
    const char* awkward = "'\"引号\\反斜\\\\' || char(1, 8, 9, 10, 12, 13, 31, 127) || '😀𠀀/</x>'";
    const char* tables[] = {"companies", "products", "members", "linkmans", "grps", "accts", "projects",
                            "sales", "purs", "sorders", "funds", "levels", "ptypes", "punits", "expresses"};
    const char* columns[] = {"name", "remark", "address", "linkman", "tel", "mobile", "unit", "spec", "code"};
    // Each table is tried with each column, and a failed UPDATE is expected wherever the two do
    // not go together. Results are therefore not checked here; the test later searches the replies
    // for the pieces it needs.
    for (const char* table : tables)
        for (const char* column : columns) {
            // A table without the column is passed over.
            db.Run(std::string("UPDATE ") + table + " SET " + column + " = " + column + " || " + awkward +
                   " WHERE id % 2 = 0");
            // The expected failure is cleared at once, so that it is not taken for an error of the
            // next statement.
            db.ClearError();
            // This runs after the append, so a row matched by both ends as NULL: id 8 is even and
            // 8 % 5 = 3, while id 3 only becomes NULL and id 2 only gets the longer text.
            db.Run(std::string("UPDATE ") + table + " SET " + column + " = NULL WHERE id % 5 = 3");
            db.ClearError();
        }
    // These are SQL expressions pasted into the UPDATE, so the store itself evaluates "0.1 + 0.2".
    // The value -9007199254740993 is one past 2^53 in size and has no exact double, which shows
    // whether a form rounds a whole number.
    const char* numbers[] = {"1e300", "-1e-300", "123456789012345678", "-9007199254740993", "0.1 + 0.2",
                             "1e15", "100.0", "-0.0", "2.5e-7", "NULL"};
    const char* amounts[][2] = {{"companies", "cur_amt"}, {"companies", "init_amt"}, {"products", "sale_prc"},
                                {"products", "cur_stock"}, {"funds", "amt"},          {"members", "score"},
                                {"sales", "bill_amt"},    {"saleitems", "prc"},      {"stocks", "qty"}};
    // The counter runs on across the tables instead of starting again: companies.cur_amt takes
    // numbers 0 to 2, init_amt 3 to 5, and products.cur_stock 9, 0 and 1. The 27 updates use each
    // of the ten numbers at least twice.
    int n = 0;
    for (const auto& [table, column] : amounts) {
        for (int k = 0; k < 3; ++k, ++n) {
            // Ids are counted from the table's smallest, so the rows need not start at 1. Where an
            // id is missing, the UPDATE matches nothing and that number is skipped for this
            // column.
            db.Run(std::string("UPDATE ") + table + " SET " + column + " = " + numbers[n % std::size(numbers)] +
                   " WHERE id = (SELECT min(id) + " + std::to_string(k) + " FROM " + table + ")");
            db.ClearError();
        }
    }
}

// The store of a harness, served in this process once the harness's service has stopped.
class InProcessService {
public:
    explicit InProcessService(const std::string& home)
        : m_config(ServiceConfig::Load(home)), m_store(m_config.StoreFile()), m_state(m_config, m_store),
          m_dispatcher(m_state)
    {
        // A refused login has no "sid" member, which reads as an empty text. The constructor
        // reports nothing itself, so callers must check Sid() before they send requests.
        Json::Value login = Obj({{"cmd", "sys.login"}, {"ver", 1}, {"usr", "老板"}, {"pwd", ""}});
        m_sid = m_dispatcher.HandleValue(login)["sid"].asString();
    }
    const std::string& Sid() const { return m_sid; }
    Dispatcher& Commands() { return m_dispatcher; }
    // A command that must succeed; its reply.
    Json::Value Ok(const char* cmd, Json::Value fields)
    {
        // The fields arrive by value, so adding the command, version and session leaves the
        // caller's object alone.
        fields["cmd"] = cmd;
        fields["ver"] = 1;
        fields["sid"] = m_sid;
        const Json::Value reply = m_dispatcher.HandleValue(fields);
        // A refusal is recorded but does not stop the test, and the reply is still returned. An
        // "id" taken from it is then 0.
        EXPECT_EQ(reply["rst"].asInt(), 1) << cmd << ": " << reply["msg"].asString();
        return reply;
    }

private:
    // Members are built in the order declared here, and each later one is constructed from earlier
    // ones. Reordering them would hand an unbuilt object to a constructor.
    ServiceConfig m_config;
    StorePool m_store;
    ServiceState m_state;
    Dispatcher m_dispatcher;
    std::string m_sid;
};

// The fields hold only what is special to the command; the comparing loop adds cmd, ver and sid.
struct Asked {
    const char* cmd;
    Json::Value fields;
};

// Ids and codes are looked up in the store at the time of the call, so the receipt and the
// transfer must be booked first. Otherwise their two requests would carry an empty md.
std::vector<Asked> EveryRowCommand(Database& store)
{
    const auto first = [&store](const std::string& sql) {
        return store.QueryText(sql).value_or("");
    };
    const std::string receipt = first("SELECT md FROM funds WHERE tye = 2 AND is_del = 0 LIMIT 1");
    const std::string transfer = first("SELECT md FROM funds WHERE tye = 7 AND is_del = 0 LIMIT 1");
    // The ids come back joined by commas, as in "1,2,3", so one request asks for the lines of all
    // bills.
    const std::string sales = first("SELECT group_concat(id) FROM sales");
    const std::string purs = first("SELECT group_concat(id) FROM purs");
    // min() over no rows gives NULL, not an empty result, and the fallback of 1 keeps the request
    // well formed.
    const auto customer = store.QueryInt("SELECT min(id) FROM companies WHERE tye = 1").value_or(1);
    const auto product = store.QueryInt("SELECT min(id) FROM products").value_or(1);
    const Json::Value period = Obj({{"from_on", "2000-01-01"}, {"to_on", "2100-01-01"}});
    // Works on a copy of the period, so one request's additional fields do not leak into the next.
    const auto with = [&period](std::initializer_list<std::pair<const char*, Json::Value>> more) {
        Json::Value fields = period;
        for (const auto& [name, value] : more)
            fields[name] = value;
        return fields;
    };
    // The closing sele_sql requests reach what the lists may not: two result sets in one reply, a
    // set without rows, a blob with a zero byte inside, a text beginning with a zero character,
    // and a product that overflows to infinity.
    return {
        {"company.q", Obj({{"tye", 1}})},
        {"company.q", Obj({{"tye", 2}})},
        {"company.q", Obj({{"tye", 1}, {"strcmp", "引号"}})},
        {"acct.q", Obj({})},
        {"grp.q", Obj({})},
        {"linkman.q", Obj({})},
        {"member.q", Obj({})},
        {"level.q", Obj({})},
        {"member.score.q", Obj({{"id", 1}})},
        {"sys.user.q", Obj({})},
        {"product.q", Obj({})},
        {"product.lmt.q", Obj({{"lmt_num", 7}, {"ofs_num", 2}})},
        {"ptype.q", Obj({})},
        {"punit.q", Obj({})},
        {"pic.q", Obj({{"product_id", product}})},
        {"express.r", Obj({{"sale_id", 1}})},
        {"comprc.q.fuzzy", Obj({})},
        {"project.q", Obj({})},
        {"sale.q", period},
        {"pur.q", period},
        {"saleitem.r", Obj({{"bill_ids", sales}})},
        {"puritem.r", Obj({{"bill_ids", purs}})},
        {"sorder.q", Obj({})},
        {"sorder.ex", Obj({{"id", 1}})},
        {"fund.q", period},
        {"fund.payment.q", period},
        {"fund.payment.r", Obj({{"md", receipt}})},
        {"fund.zkd.r", Obj({{"md", transfer}})},
        {"rpt.stock.stat", period},
        {"rpt.stock.stat.detail", with({{"product_id", product}})},
        {"rpt.stock.alarm", Obj({{"tye", 0}})},
        {"query.product.prc", Obj({})},
        {"rpt.sale.stat", period},
        {"rpt.pur.stat", period},
        {"rpt.sale.stat.detail", with({{"product_id", product}})},
        {"rpt.sale.stat.detail", with({{"batch", 1}})},
        {"rpt.salesman.stat", period},
        {"rpt.profit.company.stat", period},
        {"rpt.profit.product.stat", period},
        {"rpt.inout.stat", period},
        {"rpt.fund.stat", period},
        {"rpt.rece.stat", period},
        {"rpt.rece.stat.detail", with({{"company_id", customer}})},
        {"rpt.paya.stat", period},
        {"sele_sql", Obj({{"sql", "SELECT * FROM companies ORDER BY id"}})},
        {"sele_sql", Obj({{"sql", "SELECT * FROM products ORDER BY id; SELECT * FROM funds ORDER BY id;"}})},
        {"sele_sql", Obj({{"sql", "SELECT 1 AS one WHERE 0"}})},
        {"sele_sql", Obj({{"sql", "SELECT x'00410042' AS blob, char(0) || 'a' AS nul, 1e308 * 10 AS inf"}})},
    };
}

// Each request answered twice by the same dispatcher: the reply written as one tree,
// and with its result sets written as text.
void ExpectBothFormsAlike(const std::string& home, const std::vector<std::string>& inCompanies = {})
{
    InProcessService service(home);
    ASSERT_FALSE(service.Sid().empty());
    // A receipt and a transfer, which the demo store has none of.
    const Json::Int64 bank =
        service.Ok("acct.i", Obj({{"name", "银行\"户\""}, {"pinyin", "yh"}, {"bank_name", "工行"}, {"cur_amt", 10.0}}))["id"]
            .asInt64();
    Json::Value lines(Json::arrayValue);
    lines.append(Obj({{"acct_id", 1}, {"amt", 12.5}}));
    lines.append(Obj({{"acct_id", bank}, {"amt", 0.01}}));
    // The tab in the name puts an escape into the company list even when the store holds only demo
    // texts.
    const Json::Int64 customer = service.Ok("company.i", Obj({{"tye", 1}, {"name", "东方\t百货"}, {"pinyin", ""}}))["id"].asInt64();
    service.Ok("fund.payment.w", Obj({{"bill", Obj({{"opt_on", "2024-02-10"}, {"project_id", 3}, {"code", ""},
                                                    {"remark", "货款 😀"}, {"company_id", customer}})},
                                      {"items", lines}}));
    service.Ok("fund.zkd.i", Obj({{"opt_on", "2024-02-14"}, {"acct_id_from", 1}, {"acct_id_to", bank}, {"amt", 3.3},
                                  {"remark", "存款"}}));
    // A second connection to the same file, opened after the bookings so that the lookups see
    // them.
    Database store;
    ASSERT_TRUE(store.Open(home + "/data.db"));
    int asText = 0;
    int withRows = 0;
    std::string companies;  // the partner lists' replies
    for (const Asked& asked : EveryRowCommand(store)) {
        Json::Value request = asked.fields;
        request["cmd"] = asked.cmd;
        request["ver"] = 1;
        request["sid"] = service.Sid();
        const std::string label = std::string(asked.cmd) + " " + asked.fields.toStyledString();

        // Without a ReplyText the result sets stay inside the returned value. The second call
        // passes one, and WriteReply then needs both the head and the text to write the whole
        // reply.
        const Json::Value tree = service.Commands().HandleValue(request);
        ReplyText text;
        const Json::Value head = service.Commands().HandleValue(request, &text);
        const std::string treeForm = WriteReply(tree);
        const std::string textForm = WriteReply(head, &text);
        EXPECT_EQ(tree["rst"].asInt(), 1) << label << tree["msg"].asString();
        // Comparing bytes is stricter than comparing parsed values: member order, escapes and the
        // spelling of numbers must agree too.
        EXPECT_EQ(textForm, treeForm) << label;
        // The filtered company list is left out because its search text, 引号, comes from the
        // awkward texts and need not match a row of the demo store.
        if (!asked.fields.isMember("strcmp") && std::string(asked.cmd) == "company.q") {
            EXPECT_GT(tree["rows"].size(), 0u) << label;
            companies += textForm;
        }
        asText += text.members.empty() ? 0 : 1;
        withRows += tree["rows"].size() > 0 ? 1 : 0;
    }
    for (const std::string& piece : inCompanies)
        EXPECT_NE(companies.find(piece), std::string::npos) << piece;
    // Every list but the category tree is written as text.
    EXPECT_GE(asText, static_cast<int>(EveryRowCommand(store).size()) - 1);
    EXPECT_GE(withRows, static_cast<int>(EveryRowCommand(store).size()) * 3 / 4) << "most lists hold rows";
}

// A fresh home folder holding the demo store, removed at the end.
class DemoHome {
public:
    DemoHome()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/msbd-forms-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        // Set only once the folder exists. An empty path tells the destructor that there is
        // nothing to remove, and Ready() stays false.
        m_home = pattern;
        StorePool store(m_home + "/data.db");
        std::string error;
        m_ready = store.Prepare(true, ServiceConfig::Load(m_home).pbkdf2Iterations, &error, BookDemoBills);
        EXPECT_TRUE(m_ready) << error;
        // The store is closed before the constructor ends, because the tests open the same file
        // again through their own connections.
        EXPECT_TRUE(store.CloseCleanly(&error)) << error;
    }
    ~DemoHome()
    {
        if (!m_home.empty())
            std::filesystem::remove_all(m_home);
    }
    bool Ready() const { return m_ready; }
    const std::string& Path() const { return m_home; }

private:
    std::string m_home;
    bool m_ready = false;
};

TEST(ReplyForms, TextAndTreeWriteTheSameBytesOnTheDemoStore)
{
    DemoHome home;
    ASSERT_TRUE(home.Ready());
    ExpectBothFormsAlike(home.Path());
}

TEST(ReplyForms, TextAndTreeWriteTheSameBytesOfAwkwardTextsAndNumbers)
{
    DemoHome home;
    ASSERT_TRUE(home.Ready());
    // The changes go in through a connection that closes when the helper returns, before the
    // service opens the store.
    MakeTextsAwkward(home.Path() + "/data.db");
    // The pieces are spelled as they stand in the JSON: control characters below 32 are escaped,
    // while 127, the emoji and the slash appear as they are. 1e300 is written as 1e+300.
    ExpectBothFormsAlike(home.Path(), {"\\u0001\\b\\t\\n\\f\\r\\u001f\x7f😀𠀀/</x>", "\\\"引号\\\\反斜", "1e+300",
                                       "null"});
}

}  // namespace
}  // namespace msbd
