// The template-order record against a loopback stand-in of the order service
// and a real local data service.
#include "../../platform/net/LoopbackServer.h"
#include "ClientHarness.h"

#include "print/PrinterDemoOrder.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>
#include <platform/WinInet.h>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>

namespace oxa::test {
namespace {

using testing_net::ClosedPort;
using testing_net::LoopbackServer;

// The order service: every path answers what the test set for it; the
// requests are kept in order.
class OrderService {
  public:
    // The handler runs on a thread of the server while the test runs on its own, so both sides
    // take the mutex before they touch the replies or the requests.
    OrderService()
        : m_server([this](httplib::Server& s, LoopbackServer&) {
              s.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(m_mutex);
                  // The request is kept before the reply is looked up, so one that ends in a 404
                  // is counted as well.
                  m_seen.push_back(req);
                  // The path comes without its query string, so a reply is set once for an address
                  // whatever parameters are sent with it.
                  const auto it = m_replies.find(req.path);
                  if (it == m_replies.end())
                      res.status = 404;
                  else
                      res.set_content(it->second, "text/plain; charset=utf-8");
              });
          })
    {
    }

    // A later answer for the same path replaces the earlier one, which lets a loop over cases
    // reuse one service.
    void Answer(const std::string& path, const std::string& body)
    {
        std::lock_guard lock(m_mutex);
        m_replies[path] = body;
    }
    // Hands out a copy made under the lock, so the test can read it while the server goes on
    // adding requests.
    std::vector<httplib::Request> Seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_server.Port()); }

  private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::vector<httplib::Request> m_seen;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the mutex
    // and both containers exist before the server can call the handler and outlive it at the end.
    LoopbackServer m_server;
};

constexpr const char* kNumberPath = "/tlx/sc/ajax_creatOrderNumb";
constexpr const char* kStatePath = "//tlx/sc/ajax_queryOrderIntf"; // joined with a slash of its own
constexpr const char* kStatusPath = "/tlx/sc/ajax_updateOrderStatus";

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Each test gets its own harness, order service and log folder. Records talk to the service
// through the address in the settings file and to the data service through the harness, while Sql
// and StateRow look at the table without going through the record class.
class PrintOrder : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The stand-in service is on loopback: it is reached with or without a network.
        m_logs = std::filesystem::path(m_harness.NativeWorkPath()) / "testlog";
        std::filesystem::create_directories(m_logs);
        // The log folder is a static setting shared by the whole process, so TearDown has to clear
        // it again for the tests that follow.
        CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_logs.string()).c_str()));
        SetBase(m_service.Base());
        // A new record takes its UserID from this account when it is constructed, so it must be
        // set before a test creates one.
        m_harness.Main().m_strCloudAccount = u"云账号1";
        // Drops the boxes that have piled up so far, so that a test counts only its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override { CSuperLog::SetLogFolder(CString()); }

    void SetBase(const std::string& base)
    {
        // The whole file is written anew, so other settings in it are lost. The stream is a
        // temporary and closes at the end of the statement, so the next request already reads the
        // complete new address.
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nPrintOrderService=" << base << "\n";
    }

    Json::Value Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        return m_harness.Raw(request);
    }
    // The row of the order number: Status, AuditRemark, AuditInfo, ItemCount, ItemPrice, Amount, IsUse.
    Json::Value StateRow(const std::string& code)
    {
        // The tests read these columns by position: 0 is Status, 1 AuditRemark, 2 AuditInfo and 5
        // Amount. A change of their order has to be followed there. The code is joined into the
        // statement as it is, so it must not hold a quote.
        const Json::Value reply = Sql("SELECT Status,AuditRemark,AuditInfo,ItemCount,ItemPrice,Amount,IsUse "
                                      "FROM x_PrintOrder WHERE OrderCode='" +
                                      code + "'");
        // Answers a null value unless exactly one row matches. Tests must therefore use a code
        // once or delete the rows between cases.
        return reply["rows"].size() == 1 ? reply["rows"][0] : Json::Value();
    }
    // Reads the whole log each time. A test that wants only its own lines notes the length before
    // the call and cuts the text there.
    std::string LogText() const
    {
        std::ifstream in(platform::WideToUtf8(CSuperLog::GetLogFilePath().str()));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A record with its row in the table.
    void Insert(CPrinterDemoOrder& order, const CString& code)
    {
        order.OrderCode = code;
        // InsertOrder answers the new ID and the caller stores it. Without this step the record
        // would still count as having no row.
        order.ID = order.InsertOrder();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(order.ID, 0);
    }

    ClientHarness m_harness;
    OrderService m_service;
    std::filesystem::path m_logs;
};

// ---- the record ----

TEST_F(PrintOrder, StartsAsANewOrderOfTheOnlineAccountAndResetKeepsItsRowAndDelivery)
{
    CPrinterDemoOrder order;
    EXPECT_EQ(order.ID, 0);
    EXPECT_EQ(order.Status, 1);
    EXPECT_EQ(order.UserID, CString(u"云账号1"));
    EXPECT_TRUE(std::regex_match(Utf8(order.OrderDate), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // Every field gets a value that differs from a fresh record's, so the checks after Reset can
    // tell cleared fields from kept ones.
    order.ID = 7;
    order.IsUse = 1;
    order.ItemLevel = u"高级";
    order.AuditInfo = u"交付说明";
    order.Status = 4;
    order.ItemCount = 2;
    order.ItemPrice = 30;
    order.Amount = 60;
    for (CString* text : {&order.OrderCode, &order.UserID, &order.UpFiles, &order.DownFiles, &order.AuditRemark,
                          &order.UserRemark, &order.UserMob, &order.UserQQ})
        *text = u"x";
    order.OrderDate = u"2000-01-01 00:00:00";

    EXPECT_EQ(order.Reset(), 1);
    EXPECT_EQ(order.Status, 1);
    EXPECT_EQ(order.ItemCount + order.ItemPrice + order.Amount, 0);
    for (CString* text : {&order.OrderCode, &order.UserID, &order.UpFiles, &order.DownFiles, &order.AuditRemark,
                          &order.UserRemark, &order.UserMob, &order.UserQQ})
        EXPECT_TRUE(text->IsEmpty());
    // The date is not cleared like the other texts but replaced, so the old one must be gone.
    EXPECT_NE(order.OrderDate, CString(u"2000-01-01 00:00:00"));
    EXPECT_EQ(order.ID, 7);
    EXPECT_EQ(order.IsUse, 1);
    EXPECT_EQ(order.ItemLevel, CString(u"高级"));
    EXPECT_EQ(order.AuditInfo, CString(u"交付说明"));
}

// ---- order numbers ----

TEST_F(PrintOrder, NewOrderNumberIsTheTrimmedReplyUnchecked)
{
    // Blanks in front and the line end behind have to go, since the number is later sent back and
    // stored as the order's key.
    m_service.Answer(kNumberPath, "  TP20240101001\r\n");
    CPrinterDemoOrder order;
    EXPECT_EQ(order.CreateOrderNumber(), CString(u"TP20240101001"));
    EXPECT_EQ(order.OrderCode, CString(u"TP20240101001"));
    ASSERT_EQ(m_service.Seen().size(), 1u);
    EXPECT_EQ(m_service.Seen()[0].target, kNumberPath);

    // A transport failure lands in OrderCode as it is; the callers test for it.
    SetBase("http://127.0.0.1:" + std::to_string(ClosedPort()));
    // The failure comes back as the text Error, not as an empty string, and it overwrites the
    // number obtained above.
    EXPECT_EQ(order.CreateOrderNumber(), CString(u"Error"));
    EXPECT_EQ(order.OrderCode, CString(u"Error"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PrintOrder, AnAddressThatIsNotSetOrNotAWebAddressIsNeverAsked)
{
    // The bases are an empty one, two with schemes other than http and https, and one with no
    // scheme at all.
    for (const std::string& base :
         {std::string(), std::string("ftp://127.0.0.1:1"), std::string("127.0.0.1:80"), std::string("file:///etc")}) {
        SetBase(base);
        CPrinterDemoOrder order;
        // With a number in place, the 0 from SetRemoteStatus comes from the address and not from a
        // missing order number.
        order.OrderCode = u"A1";
        EXPECT_EQ(order.CreateOrderNumber(), CString(u"Error")) << base;
        EXPECT_EQ(order.SetRemoteStatus(-1), 0) << base;
    }
    EXPECT_TRUE(m_service.Seen().empty());
}

TEST_F(PrintOrder, TheSchemeOfTheBaseAddressIsKept)
{
    // An https base goes out as https: the plain stand-in cannot answer it.
    SetBase("https://127.0.0.1:" + std::to_string(ClosedPort()));
    m_service.Answer(kNumberPath, "N1");
    CPrinterDemoOrder order;
    EXPECT_EQ(order.CreateOrderNumber(), CString(u"Error"));
    SetBase("HTTP://127.0.0.1:" + m_service.Base().substr(m_service.Base().rfind(':') + 1));
    EXPECT_EQ(order.CreateOrderNumber(), CString(u"N1"));
}

// ---- order state ----

struct StateCase {
    const char* name;
    std::string reply;
    // Compared only as zero or not zero, since that is all the callers may rely on.
    int answer;
    int status;
    int itemCount, itemPrice, amount;
    const char16_t* itemLevel;
    const char16_t* auditRemark;
    const char16_t* auditInfo;
};

TEST_F(PrintOrder, StateReplyIsReadByItsStatus)
{
    // Before each query: ItemCount 9, ItemPrice 9, Amount 81, ItemLevel "旧", remark and info "旧".
    const StateCase cases[] = {
        {"accepted, real price cut, level missing",
         R"({"contents": {"status": "2", "itemCount": 3, "itemPrice": 66.5}})", 1, 2, 3, 66, 198, u"hight", u"", u""},
        {"later accepted state, all members",
         R"({"contents": {"status": "3", "itemCount": 2, "itemPrice": 50, "itemLevel": "高级",
             "auditRemark": "通过", "auditInfo": "付款后制作"}})",
         1, 3, 2, 50, 100, u"高级", u"通过", u"付款后制作"},
        {"accepted with null level and null counts", R"({"contents": {"status": "2", "itemLevel": null,
             "itemCount": null, "auditRemark": null}})",
         1, 2, 0, 0, 0, u"hight", u"", u""},
        {"finished: no level", R"({"contents": {"status": "4", "itemCount": 1, "itemPrice": 80, "itemLevel": "x",
             "auditInfo": "已交付"}})",
         1, 4, 1, 80, 80, u"旧", u"", u"已交付"},
        {"under review: remark only", R"({"contents": {"status": "1", "auditRemark": "审核中", "itemCount": 5}})", 1, 1,
         9, 9, 81, u"旧", u"审核中", u"旧"},
        {"refused: remark only", R"({"contents": {"status": "-1", "auditRemark": "不符合要求"}})", 1, -1, 9, 9, 81,
         u"旧", u"不符合要求", u"旧"},
        {"closed: nothing read", R"({"contents": {"status": "5", "auditRemark": "r", "itemCount": 5}})", 1, 5, 9, 9, 81,
         u"旧", u"旧", u"旧"},
        {"withdrawn: nothing read", R"({"contents": {"status": "-2", "auditRemark": "r"}})", 1, -2, 9, 9, 81, u"旧",
         u"旧", u"旧"},
        {"leading blanks and trailing text convert like atoi", R"({"contents": {"status": " 2abc", "itemCount": 2,
             "itemPrice": 3}})",
         1, 2, 2, 3, 6, u"hight", u"", u""},
        {"no digits read as 0", R"({"contents": {"status": "abc", "auditRemark": "r"}})", 1, 0, 9, 9, 81, u"旧", u"旧",
         u"旧"},
        {"boolean remark reads as its text", R"({"contents": {"status": "1", "auditRemark": true}})", 1, 1, 9, 9, 81,
         u"旧", u"true", u"旧"},
    };
    // The rows of earlier cases stay in the table, so each case takes a code of its own, S1, S2
    // and so on. StateRow would answer null for a repeated one.
    int n = 0;
    for (const StateCase& c : cases) {
        CPrinterDemoOrder order;
        const CString code = CString(u"S") + CString(std::to_string(++n).c_str());
        Insert(order, code);
        // Known old values make an untouched field visible: 9, 9, 81 and 旧 must survive every
        // status that does not read them.
        order.ItemCount = order.ItemPrice = 9;
        order.Amount = 81;
        order.ItemLevel = order.AuditRemark = order.AuditInfo = u"旧";
        m_service.Answer(kStatePath, c.reply);

        EXPECT_EQ(order.QueryRemoteOrder() != 0, c.answer != 0) << c.name;
        EXPECT_EQ(order.Status, c.status) << c.name;
        // Only the states 2, 3 and 4 take over counts and prices. A null count reads as 0, and a
        // price with decimals is cut, not rounded: 66.5 becomes 66.
        EXPECT_EQ(order.ItemCount, c.itemCount) << c.name;
        EXPECT_EQ(order.ItemPrice, c.itemPrice) << c.name;
        // The reply carries no amount; it is worked out from the values already cut. In the first
        // case 3 times 66 gives 198, not 199.5.
        EXPECT_EQ(order.Amount, c.amount) << c.name;
        // For the states 2 and 3 a missing or null level becomes the text hight. In state 4 the
        // level is left alone even if the reply sends one.
        EXPECT_EQ(order.ItemLevel, CString(c.itemLevel)) << c.name;
        // In the states 2, 3 and 4 a missing remark clears the old one, while the states 1 and -1
        // read the remark and nothing else.
        EXPECT_EQ(order.AuditRemark, CString(c.auditRemark)) << c.name;
        EXPECT_EQ(order.AuditInfo, CString(c.auditInfo)) << c.name;

        // The row follows the record.
        const Json::Value row = StateRow(Utf8(code));
        ASSERT_TRUE(row.isArray()) << c.name;
        EXPECT_EQ(row[0].asInt(), c.status) << c.name;
        EXPECT_EQ(row[1].asString(), platform::WideToUtf8(c.auditRemark)) << c.name;
        EXPECT_EQ(row[2].asString(), platform::WideToUtf8(c.auditInfo)) << c.name;
        EXPECT_EQ(row[5].asInt(), c.amount) << c.name;
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PrintOrder, StateRequestCarriesTheOrderNumberEncoded)
{
    m_service.Answer(kStatePath, R"({"contents": {"status": "1"}})");
    CPrinterDemoOrder order;
    // The blank, the ampersand, the equals sign and the hash would each break the query if sent
    // raw: the hash would cut it off and the ampersand would start a second parameter.
    order.OrderCode = u"A B&orderNumb=x#1";
    order.QueryRemoteOrder();
    ASSERT_EQ(m_service.Seen().size(), 1u);
    const httplib::Request seen = m_service.Seen()[0];
    EXPECT_EQ(seen.path, kStatePath);
    // A count of 1 shows that the orderNumb inside the number was not taken for a parameter of its
    // own.
    EXPECT_EQ(seen.get_param_value_count("orderNumb"), 1u);
    EXPECT_EQ(seen.get_param_value("orderNumb"), "A B&orderNumb=x#1");
}

TEST_F(PrintOrder, StateReplyOfTheWrongShapeChangesNothing)
{
    struct Case {
        const char* name;
        std::string reply;
        bool message;
    };
    // There are two kinds of failure. A reply with contents of the wrong type or range is dropped
    // without a box; one that is no JSON, or has no contents or null there, is shown and logged.
    // The amount case has a count and a price that both fit an int, but 100000 times 100000 is
    // 10000000000, far above 2147483647.
    const Case cases[] = {
        {"status as a number", R"({"contents": {"status": 2, "itemCount": 3}})", false},
        {"empty status", R"({"contents": {"status": "", "itemCount": 3}})", false},
        {"no status", R"({"contents": {"itemCount": 3}})", false},
        {"remark as a number", R"({"contents": {"status": "1", "auditRemark": 5}})", false},
        {"count as a text", R"({"contents": {"status": "2", "itemCount": "3", "itemPrice": 4}})", false},
        {"price beyond the int range", R"({"contents": {"status": "4", "itemCount": 1, "itemPrice": 1e12}})", false},
        {"amount beyond the int range", R"({"contents": {"status": "2", "itemCount": 100000, "itemPrice": 100000}})",
         false},
        {"contents not an object", R"({"contents": "busy"})", false},
        {"no JSON", "<html>502</html>", true},
        {"no contents", R"({"status": "2"})", true},
        {"null contents", R"({"contents": null})", true},
        {"empty reply", "", true},
    };
    for (const Case& c : cases) {
        // Every case uses the number W1, so the row of the case before has to go first.
        Sql("DELETE FROM x_PrintOrder");
        CPrinterDemoOrder order;
        Insert(order, u"W1");
        order.Status = 1;
        order.ItemCount = 9;
        order.AuditRemark = u"旧";
        m_service.Answer(kStatePath, c.reply);
        const std::size_t logBefore = LogText().size();

        EXPECT_EQ(order.QueryRemoteOrder(), 0) << c.name;
        // Several replies start with a good status 2 or 4 and fail on a later member. Status must
        // still be 1, so the reply has to be checked in full before the first field is assigned.
        EXPECT_EQ(order.Status, 1) << c.name;
        EXPECT_EQ(order.ItemCount, 9) << c.name;
        EXPECT_EQ(order.AuditRemark, CString(u"旧")) << c.name;
        const Json::Value row = StateRow("W1");
        ASSERT_TRUE(row.isArray()) << c.name;
        // The row is not written either, so record and table still agree after a refused reply.
        EXPECT_EQ(row[0].asInt(), 1) << c.name;

        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        if (!c.message) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, CString(u"读取单据数据状态错误，请确认网络畅通！"));
        EXPECT_EQ(boxes[0].iconKind, 96);
        EXPECT_EQ(boxes[0].buttonMode, 0);
        // Rule, address, reply, rule.
        const std::string log = LogText().substr(logBefore);
        // Each search starts where the one before ended, which checks the order as well as the
        // presence. If one part is missing, the searches after it fail too.
        const std::size_t first = log.find("-----------------------");
        const std::size_t address = log.find(m_service.Base() + "//tlx/sc/ajax_queryOrderIntf?orderNumb=W1", first);
        const std::size_t last = log.find("-----------------------", address);
        EXPECT_NE(first, std::string::npos) << c.name;
        EXPECT_NE(address, std::string::npos) << c.name;
        EXPECT_NE(last, std::string::npos) << c.name;
        // An empty text is found at any position, so for the empty reply this check would prove
        // nothing.
        if (!c.reply.empty()) {
            EXPECT_NE(log.find(c.reply, address), std::string::npos) << c.name;
        }
    }
}

TEST_F(PrintOrder, OfflineOrErrorFromTheTransportIsNoStateReply)
{
    // "Error" stands for both: neither is JSON.
    SetBase("http://127.0.0.1:" + std::to_string(ClosedPort()));
    CPrinterDemoOrder order;
    order.OrderCode = u"E1";
    // Nothing listens on the port, so the transport's error text is parsed as if it were a reply.
    // The user sees the same box as for broken JSON.
    EXPECT_EQ(order.QueryRemoteOrder(), 0);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"读取单据数据状态错误，请确认网络畅通！"));
    EXPECT_NE(LogText().find("Error"), std::string::npos);
}

// ---- status changes ----

TEST_F(PrintOrder, StatusChangeCountsOnlyAnExact000)
{
    struct Case {
        std::string reply;
        bool ok;
    };
    // The reply is trimmed and then compared as a whole: 000 with blanks or a line end passes,
    // while 0000 and 00 fail although they are the same number.
    for (const Case& c : {Case{" 000 ", true}, Case{"000\r\n", true}, Case{"0000", false}, Case{"00", false},
                          Case{"ok", false}, Case{"", false}}) {
        CPrinterDemoOrder order;
        Insert(order, u"C1");
        // The caller changes the record first and then asks the service; the row inserted above
        // still holds the 1 of a new order.
        order.Status = -2;
        order.AuditRemark = u"撤回";
        m_service.Answer(kStatusPath, c.reply);
        const std::size_t logBefore = LogText().size();

        EXPECT_EQ(order.SetRemoteStatus(-2) != 0, c.ok) << c.reply;
        // The row changes only after the service has confirmed. On any other reply it keeps its 1,
        // whatever the record says by then.
        EXPECT_EQ(StateRow("C1")[0].asInt(), c.ok ? -2 : 1) << c.reply;
        const std::string log = LogText().substr(logBefore);
        // This heading is written for refused changes only, so a confirmed one must leave no trace
        // of it in the log.
        const std::size_t head = log.find("--ClosePrintOrder Error-----------------------");
        EXPECT_EQ(head != std::string::npos, !c.ok) << c.reply;
        if (!c.ok) {
            const std::size_t address = log.find("/tlx/sc/ajax_updateOrderStatus?", head);
            EXPECT_NE(address, std::string::npos);
            EXPECT_NE(log.find("-------------------------", address), std::string::npos);
        }
        // The next case inserts C1 again, and StateRow needs it to be the only one.
        Sql("DELETE FROM x_PrintOrder");
    }
}

TEST_F(PrintOrder, StatusChangeCarriesNumberAndStatusEncoded)
{
    m_service.Answer(kStatusPath, "000");
    CPrinterDemoOrder order;
    // The number holds a letter outside ASCII and a piece that looks like a second status. Both
    // must come back unchanged once the server has decoded them.
    order.OrderCode = u"单1&odm.status=5";
    order.Status = -1;
    EXPECT_NE(order.SetRemoteStatus(-1), 0); // no row: the update touches nothing and still succeeds
    ASSERT_EQ(m_service.Seen().size(), 1u);
    const httplib::Request seen = m_service.Seen()[0];
    EXPECT_EQ(seen.path, kStatusPath);
    EXPECT_EQ(seen.get_param_value("odm.orderNumb"), "单1&odm.status=5");
    EXPECT_EQ(seen.get_param_value_count("odm.status"), 1u);
    EXPECT_EQ(seen.get_param_value("odm.status"), "-1");
    // The record's Status is the caller's.
    EXPECT_EQ(order.Status, -1);
}

TEST_F(PrintOrder, ConfirmedStatusWithAFailingLocalUpdateAnswers0)
{
    CPrinterDemoOrder order;
    Insert(order, u"L1");
    m_service.Answer(kStatusPath, "000");
    // The session is broken only after the insert, so the row exists and the service confirms, but
    // the local update is refused.
    m_harness.Main().SetSid(u"no-such-session");
    order.Status = 5;
    EXPECT_EQ(order.SetRemoteStatus(5), 0);
    // The request did go out. An answer of 0 therefore does not prove that the status at the
    // service is still the old one.
    EXPECT_EQ(m_service.Seen().size(), 1u);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// ---- local rows ----

TEST_F(PrintOrder, InsertStoresTheRecordAsItIsAndAnswersTheNewId)
{
    EXPECT_EQ(CPrinterDemoOrder().GetLastOrderId(), 0); // an empty table

    CPrinterDemoOrder first;
    first.OrderCode = u"I1";
    EXPECT_EQ(first.InsertOrder(), 1);

    CPrinterDemoOrder order;
    order.OrderCode = u"I'2";
    // Written into the statement unescaped, this remark would close the text and run a DELETE of
    // its own. It has to arrive in the column letter by letter.
    order.UserRemark = u"老板's 模板'); DELETE FROM x_PrintOrder; --";
    order.UpFiles = u"a.jpg,b'.png";
    order.UserMob = u"13800000000";
    EXPECT_EQ(order.InsertOrder(), 2);
    EXPECT_EQ(order.GetLastOrderId(), 2);

    const Json::Value rows = Sql("SELECT OrderCode,OrderDate,OrderType,UserID,UpFiles,UserRemark,IsUse,Status,"
                                 "UserMob FROM x_PrintOrder WHERE ID=2")["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].asString(), "I'2");
    EXPECT_EQ(rows[0][1].asString(), Utf8(order.OrderDate));
    // The test sets neither the order type nor the account; both come with the new record.
    EXPECT_EQ(rows[0][2].asString(), "1");
    EXPECT_EQ(rows[0][3].asString(), "云账号1");
    EXPECT_EQ(rows[0][4].asString(), "a.jpg,b'.png");
    EXPECT_EQ(rows[0][5].asString(), "老板's 模板'); DELETE FROM x_PrintOrder; --");
    EXPECT_EQ(rows[0][6].asInt(), 0);
    EXPECT_EQ(rows[0][7].asInt(), 1);
    EXPECT_EQ(rows[0][8].asString(), ""); // the phone is not part of the insert
    // Both rows are still there, so the DELETE inside the remark was stored as text and not run.
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM x_PrintOrder")["rows"][0][0].asInt(), 2);
}

TEST_F(PrintOrder, RefusedRequestsAnswerTheirFailureValue)
{
    CPrinterDemoOrder older;
    Insert(older, u"R1");
    const CString sid = m_harness.Main().GetSid();
    m_harness.Main().SetSid(u"no-such-session");

    CPrinterDemoOrder order;
    // The record points at a row that exists and has a number. The zero from SaveStatusIfKnown
    // below thus comes from the refused request and not from its own check.
    order.ID = older.ID;
    order.OrderCode = u"R1";
    order.Status = 3;
    // A failed insert must not pass off the ID of the older row as its own, as a plain look at the
    // last ID would.
    EXPECT_EQ(order.InsertOrder(), 0); // although the table holds a row
    EXPECT_EQ(order.GetLastOrderId(), 0);
    EXPECT_EQ(order.SaveStatus(), 0);
    EXPECT_EQ(order.SaveStatusIfKnown(), 0);
    EXPECT_EQ(order.LoadLastOrder(), CString());
    EXPECT_EQ(order.Status, 3);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    m_harness.Main().SetSid(sid);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM x_PrintOrder")["rows"][0][0].asInt(), 1);
}

TEST_F(PrintOrder, SaveStatusIfKnownNeedsARowAndANumber)
{
    CPrinterDemoOrder order;
    Insert(order, u"K1");
    const int id = order.ID;
    struct Case {
        int id;
        const char16_t* code;
        bool writes;
    };
    // The one case that writes comes last, so the three before it can all expect the 1 from the
    // insert. An ID of 0 or below, or an empty number, stops the update.
    for (const Case& c : {Case{0, u"K1", false}, Case{-1, u"K1", false}, Case{id, u"", false}, Case{id, u"K1", true}}) {
        order.ID = c.id;
        order.OrderCode = c.code;
        order.Status = 4;
        order.IsUse = 1;
        order.ItemCount = 2;
        order.ItemPrice = 3;
        order.Amount = 6;
        order.AuditRemark = u"完成";
        EXPECT_EQ(order.SaveStatusIfKnown() != 0, c.writes) << c.id;
        const Json::Value row = StateRow("K1");
        EXPECT_EQ(row[0].asInt(), c.writes ? 4 : 1) << c.id;
        if (c.writes) {
            EXPECT_EQ(row[1].asString(), "完成");
            EXPECT_EQ(row[3].asInt(), 2);
            EXPECT_EQ(row[4].asInt(), 3);
            EXPECT_EQ(row[5].asInt(), 6);
            EXPECT_EQ(row[6].asInt(), 1);
        }
    }
}

TEST_F(PrintOrder, LoadLastOrderIsTheLatestRowOfTheAccount)
{
    CPrinterDemoOrder mine;
    Insert(mine, u"M1");
    CPrinterDemoOrder other;
    other.UserID = u"别人";
    Insert(other, u"O1");
    CPrinterDemoOrder latest;
    latest.UserRemark = u"it's mine";
    Insert(latest, u"M2");
    // The rows alternate between two accounts and the newest belongs to the other one. Only a
    // query that filters by account and then takes the highest ID finds M2.
    CPrinterDemoOrder otherLater;
    otherLater.UserID = u"别人";
    Insert(otherLater, u"O2");

    // Asked through the record of M1, yet M2 comes back: the account decides, not the record's own
    // ID or number.
    const CString text = mine.LoadLastOrder();
    ASSERT_FALSE(text.IsEmpty());
    Json::Value reply;
    ASSERT_TRUE(Json::Reader().parse(Utf8(text), reply));
    ASSERT_EQ(reply["rows"].size(), 1u);
    // All columns, in table order.
    EXPECT_EQ(reply["flds"][1].asString(), "OrderCode");
    // The rows are plain arrays without names, so the position in flds tells which column a value
    // in rows belongs to.
    EXPECT_EQ(reply["flds"][16].asString(), "Status");
    EXPECT_EQ(reply["rows"][0][0].asInt(), latest.ID);
    EXPECT_EQ(reply["rows"][0][1].asString(), "M2");
    EXPECT_EQ(reply["rows"][0][13].asString(), "it's mine");

    // An account with no orders: a result set without rows.
    CPrinterDemoOrder stranger;
    // If the quotes were not escaped, the condition would hold for every row and this account
    // would see the orders of others.
    stranger.UserID = u"nobody' OR '1'='1";
    const CString none = stranger.LoadLastOrder();
    ASSERT_TRUE(Json::Reader().parse(Utf8(none), reply));
    // No orders still gives a reply that can be parsed, while a refused request gives an empty
    // text, so a caller can tell the two apart.
    EXPECT_EQ(reply["rows"].size(), 0u);
}

} // namespace
} // namespace oxa::test
