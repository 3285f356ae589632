// The sync family carried to a cloud-sync stand-in over TLS: the bindings, the shop
// list, an unset or unusable cloud_sync, a silent service, and the password that must
// reach the service and nothing else.
#include "CloudSyncStandIn.h"
#include "MsbdHarness.h"
#include "TestCertificate.h"
#include "server/CloudSyncAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

// The test without a usable cloud_sync runs through these and expects the same refusal from each.
// sync.netid.r is left out because that test expects it to succeed with an empty netid.
const char* const kForwarded[] = {"sync.netid.bind", "sync.shop.q", "sync.shop.bind", "sync.state.bind.shop",
                                  "sync.mvusr.bind.netid"};

// A file that cannot be opened reads as an empty string, so the password search can name the
// store's -wal file whether or not it exists at that moment.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One certificate for the binary, and one the service is never told to trust.
struct Certificates {
    // Holds both certificates with their keys for the life of the object; the destructor removes
    // it with all its contents.
    std::string folder;
    testtls::CertificateFiles trusted, stranger;
    // Stays false unless both certificates were made. SetUp asserts it, so a test stops there
    // rather than failing later in a handshake.
    bool ok = false;

    Certificates()
    {
        // The process id in the name keeps two test processes running at the same time out of each
        // other's folder.
        folder = (std::filesystem::temp_directory_path() / ("sync-standin-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        // The && makes the stranger's certificate only after the trusted one has succeeded. Both
        // are for the loopback address, so the two differ in who vouches for them and not in the
        // host they cover.
        ok = testtls::MakeLoopbackCertificate(folder + "/trusted", &trusted, "trusted stand-in") &&
             testtls::MakeLoopbackCertificate(folder + "/stranger", &stranger, "stranger");
    }
    ~Certificates()
    {
        // Taking the error code keeps remove_all from throwing on a failed removal; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const Certificates& Certs()
{
    // Built at the first call and destroyed at process exit, so the tests share one pair and the
    // files outlast every fixture that names them.
    static Certificates certificates;
    return certificates;
}

// The guids are out of order on purpose of the list test: C-200 comes before C-100, so a reply
// that had been sorted by guid would show. The last shop has nothing but its guid, which checks
// that an unnamed shop still gets a row.
const std::vector<CloudSyncStandIn::Shop> kShops = {
    {"C-200", "东街店", "east@shop.cn", "王经理", "服装", "东街1号", "13800000001"},
    {"C-100", "西街店", "west@shop.cn", "李经理", "鞋帽", "西街2号", "13800000002"},
    {"C-300", "", "", "", "", "", ""},
};

class SyncForwarding : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Certs().ok);
        standIn = std::make_unique<CloudSyncStandIn>(Certs().trusted.certificate, Certs().trusted.key);
        ASSERT_TRUE(standIn->Running());
        standIn->AddAccount("shop@net", kShops);
        standIn->SetPlatformAccount("cloud-user", "Pw<&>9云");
        // Process id plus serial gives each test its own log, so what one test searches for cannot
        // have been written by another.
        logFile = (std::filesystem::temp_directory_path() /
                   ("msbd-sync-log-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                      .string();
        MsbdHarness::Options options;
        options.extraConf = standIn->ConfLine();
        options.errorFile = logFile;
        options.environment = {"MSBD_TEST_CLOUD_CA=" + Certs().trusted.certificate};
        svc = std::make_unique<MsbdHarness>(options);
        ASSERT_TRUE(svc->Running());
        ASSERT_FALSE(svc->Login().empty());
    }
    void TearDown() override
    {
        svc.reset();
        std::filesystem::remove(logFile);
    }

    // Reads sysinfo from the store file itself, past the service, so a test sees what was stored
    // and not what the service answers. A NULL column and a missing row both come back as an empty
    // string; a failed open comes back as a text that no test expects.
    std::string StoreText(const char* column) const
    {
        Database db;
        std::string error;
        if (!db.Open(svc->StoreFile(), &error))
            return "open failed: " + error;
        return db.QueryText(std::string("SELECT ifnull(") + column + ", '') FROM sysinfo WHERE id=1").value_or("");
    }
    void BindAccount()
    {
        ASSERT_EQ(svc->Call("sync.netid.bind", Obj({{"netid", "shop@net"}, {"$flag", 1}}))["rst"].asInt(), 1);
    }

    // The test framework builds a new fixture object for each test, so the counter must be static
    // to go on counting between them.
    static inline int serial = 0;
    std::unique_ptr<CloudSyncStandIn> standIn;
    std::unique_ptr<MsbdHarness> svc;
    std::string logFile;
};

TEST_F(SyncForwarding, NetIdIsBoundOnlyOnceTheServiceConfirmsTheAccount)
{
    EXPECT_EQ(svc->Ok("sync.netid.r", Obj({{"$flag", 0}}))["netid"].asString(), "");

    const std::string unknown = svc->Refusal("sync.netid.bind", Obj({{"netid", "nobody@net"}, {"$flag", 1}}));
    EXPECT_NE(unknown.find("网络账号不存在"), std::string::npos) << unknown;
    EXPECT_EQ(svc->Ok("sync.netid.r")["netid"].asString(), "");
    EXPECT_EQ(StoreText("netid"), "");

    // Blanks around the account are the edit's, not the account's.
    Json::Value bound = svc->Ok("sync.netid.bind", Obj({{"netid", "  shop@net "}, {"$flag", 1}}));
    EXPECT_EQ(bound["netid"].asString(), "shop@net");
    EXPECT_EQ(svc->Ok("sync.netid.r")["netid"].asString(), "shop@net");
    EXPECT_EQ(StoreText("netid"), "shop@net");

    const std::vector<Json::Value> sent = standIn->Received();
    // One request for nobody@net and one for shop@net. The sync.netid.r calls in between add none,
    // which shows they are answered locally.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["op"].asString(), "account.check");
    EXPECT_EQ(sent[1]["netid"].asString(), "shop@net");
    // The store introduces itself to the service by its own guid from sysinfo.
    EXPECT_EQ(sent[1]["shop"].asString(), StoreText("guid"));
    EXPECT_NE(standIn->LastContentType().find("application/json"), std::string::npos);

    // Nothing unbinds: another account, or none, is refused before the service is asked.
    EXPECT_NE(svc->Refusal("sync.netid.bind", Obj({{"netid", "other@net"}})).find("已绑定网络账号shop@net"),
              std::string::npos);
    // Blanks are trimmed before the check, so three of them count as an empty account.
    EXPECT_EQ(svc->Refusal("sync.netid.bind", Obj({{"netid", "   "}})), "网络账号不能为空");
    EXPECT_EQ(standIn->Received().size(), 2u);
    EXPECT_EQ(StoreText("netid"), "shop@net");

    // The same account again is confirmed again and stays.
    svc->Ok("sync.netid.bind", Obj({{"netid", "shop@net"}}));
    // After a restart the answer can come only from what was stored, not from the memory of the
    // earlier process.
    ASSERT_TRUE(svc->Restart());
    ASSERT_FALSE(svc->Login().empty());
    EXPECT_EQ(svc->Ok("sync.netid.r")["netid"].asString(), "shop@net");
}

TEST_F(SyncForwarding, ShopListAnswersEveryShopInTheAskedFieldOrder)
{
    const std::string unbound = svc->Refusal("sync.shop.q", Obj({{"flds", "guid,name"}, {"ptype", 1}}));
    EXPECT_EQ(unbound, "本店数据尚未绑定网络账号");
    EXPECT_TRUE(standIn->Received().empty());
    BindAccount();

    Json::Value r =
        svc->Ok("sync.shop.q", Obj({{"flds", "name, tel,guid,nosuch,score,name"}, {"ptype", 1}, {"$flag", 1}}));
    // The answer keeps one column for each asked name, in order: the blank before "tel" is
    // dropped, the unknown "nosuch" keeps its place, and "name" appears twice.
    const std::vector<std::string> flds = {"name", "tel", "guid", "nosuch", "score", "name"};
    ASSERT_EQ(r["flds"].size(), flds.size());
    for (std::size_t i = 0; i < flds.size(); ++i)
        EXPECT_EQ(r["flds"][static_cast<Json::ArrayIndex>(i)].asString(), flds[i]);
    ASSERT_EQ(r["rows"].size(), 3u); // as the service lists them, the unnamed one too: the program sorts and skips
    const Json::Value& east = r["rows"][0];
    // Each row is as wide as the asked list, so a cell is found by the position of its field: 0 is
    // the name, 2 the guid, 5 the name again.
    ASSERT_EQ(east.size(), flds.size());
    EXPECT_EQ(east[0].asString(), "东街店");
    EXPECT_EQ(east[1].asString(), "13800000001");
    EXPECT_EQ(east[2].asString(), "C-200");
    EXPECT_EQ(east[3].asString(), "");   // a field the service does not give
    EXPECT_EQ(east[4].asString(), "12"); // a number as text, as every cell
    EXPECT_EQ(east[5].asString(), "东街店");
    EXPECT_EQ(r["rows"][1][2].asString(), "C-100");
    EXPECT_EQ(r["rows"][2][0].asString(), "");

    const Json::Value asked = standIn->Received().back();
    EXPECT_EQ(asked["op"].asString(), "shop.list");
    EXPECT_EQ(asked["netid"].asString(), "shop@net");
    EXPECT_EQ(asked["ptype"].asInt(), 1);

    // Without a list: guid and name.
    Json::Value plain = svc->Ok("sync.shop.q");
    ASSERT_EQ(plain["flds"].size(), 2u);
    EXPECT_EQ(plain["rows"][1][0].asString(), "C-100");
    EXPECT_EQ(plain["rows"][1][1].asString(), "西街店");

    // The lists below fail on a wrong separator, an empty item, a blank inside a name, and a
    // quote. A blank next to a comma is accepted, as the request above shows.
    const std::size_t before = standIn->Received().size();
    for (const char* bad : {"guid;name", "guid,,name", "guid,na me", "guid,name'--"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(svc->Refusal("sync.shop.q", Obj({{"flds", bad}})), "字段列表不正确");
    }
    EXPECT_EQ(standIn->Received().size(), before);
}

TEST_F(SyncForwarding, ShopBindingBacksUpFirstTakesTheCloudGuidAndEndsItsTaskAtOnce)
{
    BindAccount();
    // Taken before the binding, which overwrites it. The later checks need the old guid to tell
    // which side of the change a request or a copy belongs to.
    const std::string localGuid = StoreText("guid");
    ASSERT_FALSE(localGuid.empty());
    EXPECT_EQ(svc->Ok("sync.state.bind.shop", Obj({{"$flag", 1}}))["state"].asInt(), 0);

    // A shop the account does not have: refused by the service, the store's guid kept.
    EXPECT_NE(svc->Refusal("sync.shop.bind", Obj({{"ver", 2}, {"guid", "C-999"}})).find("店铺不存在"),
              std::string::npos);
    // The guid in the store changes only after the service has agreed, so a refusal leaves it as
    // it was.
    EXPECT_EQ(StoreText("guid"), localGuid);
    // Not an id at all: refused before the service is asked.
    const std::size_t before = standIn->Received().size();
    // Empty, blank, quoted, with a blank inside, and a path: each is refused on its form alone,
    // and the request count below stays the same.
    for (const char* bad : {"", "  ", "C-1'; --", "C 1", "../C-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(svc->Refusal("sync.shop.bind", Obj({{"guid", bad}})), "云店铺编号不正确");
    }
    EXPECT_EQ(standIn->Received().size(), before);

    Json::Value r = svc->Ok("sync.shop.bind", Obj({{"ver", 2}, {"guid", "C-100"}, {"$flag", 1}}));
    EXPECT_EQ(StoreText("guid"), "C-100");
    EXPECT_EQ(svc->Ok("shop.r")["guid"].asString(), "C-100");
    EXPECT_EQ(standIn->Bindings().at(localGuid), "C-100");
    const Json::Value asked = standIn->Received().back();
    EXPECT_EQ(asked["op"].asString(), "shop.bind");
    // The request carries both: "shop" is the store as known so far, "guid" the cloud shop it is
    // to become.
    EXPECT_EQ(asked["shop"].asString(), localGuid);
    EXPECT_EQ(asked["guid"].asString(), "C-100");

    const std::string bakf = r["bakf"].asString();
    ASSERT_TRUE(std::filesystem::is_regular_file(bakf)) << bakf;
    EXPECT_EQ(std::filesystem::path(bakf).parent_path(), std::filesystem::path(svc->Home() + "/baks"));
    {
        Database copy;
        std::string error;
        ASSERT_TRUE(copy.Open(bakf, &error)) << error;
        // The copy has the old guid and already the account, so it was taken between the two
        // bindings. Restoring it would bring back the store as it was before C-100.
        EXPECT_EQ(copy.QueryText("SELECT guid FROM sysinfo WHERE id=1").value_or(""), localGuid);
        EXPECT_EQ(copy.QueryText("SELECT netid FROM sysinfo WHERE id=1").value_or(""), "shop@net");
    }

    // Asked once, with no waiting loop: the task must already stand at 100 when the binding's
    // answer arrives.
    Json::Value task = svc->Ok("task.prog", Obj({{"task_id", r["task_id"]}, {"$flag", 1}}));
    EXPECT_EQ(task["prog"].asInt(), 100);
    EXPECT_EQ(svc->Ok("sync.state.bind.shop", Obj({{"$flag", 1}}))["state"].asInt(), 1);
    // From now on the store names itself by the cloud guid, even in the question about its own
    // state.
    EXPECT_EQ(standIn->Received().back()["shop"].asString(), "C-100");
}

TEST_F(SyncForwarding, AccountBindingHandsThePasswordToTheServiceAndNowhereElse)
{
    // The credentials are good ones, so the missing account is the sole reason for this refusal.
    EXPECT_EQ(svc->Refusal("sync.mvusr.bind.netid", Obj({{"usr", "cloud-user"}, {"pwd", "Pw<&>9云"}})),
              "本店数据尚未绑定网络账号");
    BindAccount();
    // The blank before the mail address is there to be trimmed, while the password must arrive
    // exactly as typed.
    const Json::Value fields = Obj({{"ver", 2},
                                    {"mail", " west@shop.cn"},
                                    {"usr", "cloud-user"},
                                    {"pwd", "Pw<&>9云"},
                                    {"mobile", "13800000002"},
                                    {"$flag", 1}});
    svc->Ok("sync.mvusr.bind.netid", fields);
    const Json::Value asked = standIn->Received().back();
    EXPECT_EQ(asked["op"].asString(), "account.bind");
    EXPECT_EQ(asked["netid"].asString(), "shop@net");
    EXPECT_EQ(asked["usr"].asString(), "cloud-user");
    EXPECT_EQ(asked["pwd"].asString(), "Pw<&>9云");
    EXPECT_EQ(asked["mail"].asString(), "west@shop.cn");
    EXPECT_EQ(asked["mobile"].asString(), "13800000002");

    // A copy that differs in the password alone, so the refusal can come from nothing else. Its
    // plain text is easy to search for in the files afterwards.
    Json::Value wrong = fields;
    wrong["pwd"] = "Wrong-Secret-77";
    EXPECT_NE(svc->Refusal("sync.mvusr.bind.netid", wrong).find("密码错误"), std::string::npos);
    EXPECT_EQ(svc->Refusal("sync.mvusr.bind.netid", Obj({{"usr", " "}, {"pwd", "x"}})), "云平台账号不能为空");

    // Failed exchanges are logged, without what they carried.
    standIn->Answer(CloudSyncStandIn::FixedReply{500, "Pw<&>9云 Wrong-Secret-77"});
    // The failed reply's body repeats both passwords. If the service quoted that body in its log,
    // the search at the end would find them.
    EXPECT_EQ(svc->Refusal("sync.mvusr.bind.netid", fields), "云同步服务的答复无效");
    standIn->Answer(CloudSyncStandIn::FixedReply{200, "{\"ok\":false,\"msg\":\"拒绝\\n第二行\"}"});
    // The reply's text contains an escaped line break. It is shown on one line, with the break
    // taken out and the service named in front.
    EXPECT_EQ(svc->Refusal("sync.mvusr.bind.netid", wrong), "云同步服务：拒绝第二行");

    // The service has to end before its files are read, so that the log and the store hold
    // everything it was going to write.
    ASSERT_EQ(svc->Quit(), 0);
    const std::string log = ReadWhole(logFile);
    // Shows that the failures really were logged here; without it, an empty log would pass the
    // search below.
    EXPECT_NE(log.find("cloud sync account.bind"), std::string::npos) << log;
    for (const std::string& file : {svc->StoreFile(), svc->StoreFile() + "-wal", logFile}) {
        const std::string bytes = ReadWhole(file);
        // Searching for the ASCII part alone also catches a copy in which the last character was
        // escaped or encoded differently.
        EXPECT_EQ(bytes.find("Pw<&>9"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("Wrong-Secret-77"), std::string::npos) << file;
    }
}

TEST_F(SyncForwarding, ReplyOutsideTheProtocolIsNoAnswer)
{
    // Writing the account straight into the store avoids a binding exchange, so the fixed replies
    // meet the shop list and nothing before it.
    ASSERT_TRUE(svc->StoreRun("UPDATE sysinfo SET netid='shop@net' WHERE id=1"));
    // The filler is 1100 * 1024 = 1126400 bytes, which is more than one mebibyte (1048576).
    const std::string big = "{\"ok\":true,\"shops\":[\"" + std::string(1100 * 1024, 'x') + "\"]}";
    // Most entries break one rule and keep the rest right: the first has a body that would pass,
    // so its status alone condemns it, and "yes" is a string where a boolean is due.
    const CloudSyncStandIn::FixedReply replies[] = {
        {500, "{\"ok\":true,\"shops\":[]}"}, // not 200
        {200, "<html>portal</html>"},        // no JSON
        {200, "[]"},                         // no object
        {200, "{\"shops\":[]}"},             // no "ok"
        {200, "{\"ok\":\"yes\",\"shops\":[]}"},
        {200, "{\"ok\":true}"},               // no list
        {200, "{\"ok\":true,\"shops\":[1]}"}, // a shop that is no object
        {200, big},                           // past the bound
    };
    for (const auto& reply : replies) {
        // Cut to 40 characters because the last body is over a megabyte long.
        SCOPED_TRACE(reply.body.substr(0, 40));
        standIn->Answer(reply);
        EXPECT_EQ(svc->Refusal("sync.shop.q", Obj({{"flds", "guid,name"}})), "云同步服务的答复无效");
    }
    standIn->Answer(CloudSyncStandIn::FixedReply{200, "{\"ok\":true,\"bound\":1}"});
    // A number in place of the boolean is refused too: 1 is not taken for true.
    EXPECT_EQ(svc->Refusal("sync.state.bind.shop"), "云同步服务的答复无效");
    standIn->Answer(std::nullopt);
    EXPECT_EQ(svc->Ok("sync.shop.q")["rows"].size(), 3u);
}

TEST_F(SyncForwarding, SilentServiceIsEndedByTheTimeOutWithoutHoldingTheStore)
{
    ASSERT_TRUE(svc->StoreRun("UPDATE sysinfo SET netid='shop@net' WHERE id=1"));
    standIn->FallSilent();
    // The async policy forces a thread of its own. A deferred call would start only at get(), and
    // the wait for the request below would find none.
    auto waiting = std::async(std::launch::async, [this] { return svc->Call("sync.shop.q", Obj({{"flds", "guid"}})); });
    // Going on only after the request has arrived makes sure the store is used during the exchange
    // and not before it.
    ASSERT_TRUE(standIn->WaitForRequests(1));
    // While the exchange waits, the store serves reads and writes.
    svc->Ok("shop.u", Obj({{"name", "等待中的店"}}));
    EXPECT_EQ(svc->Ok("shop.r")["name"].asString(), "等待中的店");
    // The harness waits 60 s for its answer; the service's own bound ends the exchange first.
    const Json::Value r = waiting.get();
    EXPECT_EQ(r["rst"].asInt(), -1);
    // An outcome of its own, worded differently from a refused connection and from a bad
    // certificate.
    EXPECT_EQ(r["msg"].asString(), "云同步服务无应答，请稍后再试");
}

TEST_F(SyncForwarding, OnlyTheTestBuildsHookMakesTheStandInTrusted)
{
    // The same service told to trust another certificate: the handshake fails and
    // no request reaches the stand-in.
    MsbdHarness::Options options;
    options.extraConf = standIn->ConfLine();
    options.environment = {"MSBD_TEST_CLOUD_CA=" + Certs().stranger.certificate};
    MsbdHarness other(options);
    ASSERT_TRUE(other.Running());
    ASSERT_FALSE(other.Login().empty());
    EXPECT_EQ(other.Refusal("sync.netid.bind", Obj({{"netid", "shop@net"}})), "云同步服务的证书无效，连接已中止");
    EXPECT_TRUE(standIn->Received().empty());
    // A failed handshake confirms nothing, so no account is bound.
    EXPECT_EQ(other.Ok("sync.netid.r")["netid"].asString(), "");
}

TEST_F(SyncForwarding, ClosedPortIsAnUnreachableService)
{
    // A port held by a socket that does not listen: every connection is refused.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    // Zeroed, so the port is 0 and bind picks a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    // Overwrites the address with the port that was picked; the configuration below is built from
    // it. The socket stays open through the test so that no other program can take the port.
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
    MsbdHarness::Options options;
    options.extraConf = "cloud_sync=https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    MsbdHarness other(options);
    ASSERT_TRUE(other.Running());
    ASSERT_FALSE(other.Login().empty());
    EXPECT_EQ(other.Refusal("sync.netid.bind", Obj({{"netid", "shop@net"}})), "无法连接云同步服务，请检查网络");
    ::close(holder);
}

TEST_F(SyncForwarding, BindingsNeedTheBackupRight)
{
    // A new operator with no rights granted. The id is kept for granting one further down.
    const std::int64_t clerk = svc->Ok("user.i", Obj({{"usr", "店员"}}))["id"].asInt64();
    // Logs in beside the harness's own session; requests sent with this sid are judged by the
    // clerk's rights, while svc->Ok keeps using the first login.
    const std::string clerkSid =
        svc->Post(Obj({{"cmd", "sys.login"}, {"ver", 1}, {"usr", "店员"}, {"pwd", ""}}))["sid"].asString();
    ASSERT_FALSE(clerkSid.empty());
    // The fields are taken by value, so adding the clerk's sid does not change the entries of the
    // bindings array, the first of which is sent again at the end.
    const auto asClerk = [&](const char* cmd, Json::Value fields) {
        fields["cmd"] = cmd;
        fields["ver"] = 1;
        fields["sid"] = clerkSid;
        return svc->Post(fields);
    };
    // Each carries usable values, so nothing in the request itself explains a refusal. No account
    // is bound yet, which would stop the last one too; getting the message about the right shows
    // that the right is checked first.
    const Json::Value bindings[] = {
        Obj({{"cmd", "sync.netid.bind"}, {"netid", "shop@net"}}),
        Obj({{"cmd", "sync.shop.bind"}, {"guid", "C-100"}}),
        Obj({{"cmd", "sync.mvusr.bind.netid"}, {"usr", "cloud-user"}, {"pwd", "Pw<&>9云"}}),
    };
    for (const Json::Value& binding : bindings) {
        SCOPED_TRACE(binding["cmd"].asString());
        const Json::Value r = asClerk(binding["cmd"].asCString(), binding);
        EXPECT_EQ(r["rst"].asInt(), -1);
        EXPECT_EQ(r["msg"].asString(), "您没有数据备份恢复的权限（2800）！");
    }
    EXPECT_TRUE(standIn->Received().empty());
    // Reads of the family stay open to every operator.
    EXPECT_EQ(asClerk("sync.netid.r", Obj({}))["rst"].asInt(), 1);
    // Answers without an error even though no account is bound yet.
    EXPECT_EQ(asClerk("sync.state.bind.shop", Obj({}))["rst"].asInt(), 1);

    // 2800 is the number given in the refusal. The clerk's next call uses the same sid, so a right
    // takes effect without a new login.
    svc->Ok("user.auth.w", Obj({{"id", Json::Int64(clerk)}, {"auth", "2800"}}));
    EXPECT_EQ(asClerk("sync.netid.bind", bindings[0])["rst"].asInt(), 1);
    EXPECT_EQ(StoreText("netid"), "shop@net");
}

// cloud_sync unset, or set to something that is no usable address: today's refusal,
// whatever the store holds, and nothing is sent.
TEST_F(SyncForwarding, UnsetOrUnusableCloudSyncKeepsTheRefusal)
{
    const std::string port = std::to_string(standIn->Port());
    const std::vector<std::string> confs = {
        "",
        "cloud_sync=",
        "cloud_sync=http://192.0.2.1:" + port, // plain http away from this machine
        "cloud_sync=ftp://127.0.0.1:" + port,
        "cloud_sync=https://user@127.0.0.1:" + port,
        "cloud_sync=https://127.0.0.1:" + port + "/?x=1",
    };
    for (const std::string& conf : confs) {
        SCOPED_TRACE(conf);
        MsbdHarness::Options options;
        // The empty entry means no cloud_sync line at all, so an unrelated setting takes its
        // place.
        options.extraConf = conf.empty() ? "pc_sid=vdj#hx#mnbvtre7390" : conf;
        options.environment = {"MSBD_TEST_CLOUD_CA=" + Certs().trusted.certificate};
        options.errorFile = logFile;
        MsbdHarness plain(options);
        ASSERT_TRUE(plain.Running());
        ASSERT_FALSE(plain.Login().empty());
        // With an account in the store, the refusals below cannot be the one for a missing
        // binding. Even so, sync.netid.r answers with an empty account while the service is
        // unusable.
        ASSERT_TRUE(plain.StoreRun("UPDATE sysinfo SET netid='shop@net' WHERE id=1"));
        EXPECT_EQ(plain.Ok("sync.netid.r", Obj({{"$flag", 0}}))["netid"].asString(), "");
        for (const char* cmd : kForwarded) {
            SCOPED_TRACE(cmd);
            // One set of fields serves all the commands, so none can be refused for lacking a
            // value.
            EXPECT_EQ(plain.Refusal(cmd, Obj({{"netid", "shop@net"}, {"guid", "C-100"}, {"usr", "u"}, {"pwd", "p"}})),
                      "云同步服务不可用：本机无法连接云端");
        }
    }
    EXPECT_TRUE(standIn->Received().empty());
    const std::string log = ReadWhole(logFile);
    // The rejected address is named in the log, which is how a wrong setting can be told from an
    // unset one.
    EXPECT_NE(log.find("cloud_sync ftp://127.0.0.1:" + port + " is neither"), std::string::npos) << log;
}

TEST_F(SyncForwarding, OnlyHttpsOrLoopbackHttpIsAnAddress)
{
    struct Case {
        const char* text;
        const char* base; // nullptr: refused
        // Compared only for accepted addresses; in the refused cases the value plays no part.
        bool loopback;
    };
    const Case cases[] = {
        {"https://sync.example.cn", "https://sync.example.cn", false},
        {"HTTPS://sync.example.cn:8443/api/", "HTTPS://sync.example.cn:8443/api", false},
        {"http://127.0.0.1:9000/", "http://127.0.0.1:9000", true},
        {"http://localhost:9000", "http://localhost:9000", true},
        {"http://[::1]:9000", "http://[::1]:9000", true},
        {"http://sync.example.cn", nullptr, false},
        {"http://127.0.0.2", nullptr, false},
        {"http://127.0.0.1.example.cn", nullptr, false},
        {"ftp://127.0.0.1", nullptr, false},
        {"https://", nullptr, false},
        {"https://a b", nullptr, false},
        {"https://host:", nullptr, false},
        {"https://host:70000", nullptr, false},
        {"https://host:12a", nullptr, false},
        {"https://user:pw@host", nullptr, false},
        {"https://host/?q=1", nullptr, false},
        {"https://host/#top", nullptr, false},
        {"https://[zz]:1", nullptr, false},
        {"sync.example.cn", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = ParseCloudSyncAddress(c.text);
        // Asserted before the fields are compared, so a null base never reaches the comparison
        // below.
        ASSERT_EQ(address.has_value(), c.base != nullptr);
        if (address) {
            EXPECT_EQ(address->base, c.base);
            EXPECT_EQ(address->loopback, c.loopback);
        }
    }
}

} // namespace
} // namespace msbd::test
