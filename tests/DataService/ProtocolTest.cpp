// The exchange as the program sees it: status, lengths, text, parallel and
// keep-alive requests, refusals, downloads, and a store that survives a kill.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <sstream>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

// A missing header comes back as an empty text, so a caller comparing it with a length gets a
// failed expectation instead of reading through the end iterator.
std::string Header(const HttpAnswer& a, const std::string& name)
{
    auto it = a.headers.find(name);
    return it == a.headers.end() ? std::string() : it->second;
}

TEST(ProtocolTest, EveryAnswerIsOneJsonObjectWithExactLength)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    struct Case {
        const char* name;
        // Sent byte for byte through PostRaw, so bodies that are not JSON, or are empty, can be
        // tried too.
        std::string body;
        int rst;
    } cases[] = {
        {"ping", R"({"cmd":"sys.ping","ver":1})", 1},
        {"ping with blanks and $flag", "  {\n \"$flag\": 1, \"cmd\" : \"sys.ping\", \"ver\" : 1 }  \n", 1},
        {"not JSON", "cmd=sys.ping", -1},
        {"an array", "[1,2]", -1},
        {"no command", R"({"ver":1})", -1},
        {"unknown command", R"({"cmd":"no.such","ver":1,"sid":""})", -1},
        {"empty body", "", -1},
    };
    for (const Case& c : cases) {
        HttpAnswer a = svc.PostRaw(c.body);
        // Refused commands answer with HTTP 200 as well; the refusal shows only in "rst" and
        // "msg". The ASSERT ends the test at the first bad case, since the parsing below would
        // have nothing sensible to read.
        ASSERT_EQ(a.status, 200) << c.name;
        // size() counts bytes, which is what Content-Length must give; a count of characters would
        // differ as soon as a message holds Chinese text.
        EXPECT_EQ(Header(a, "Content-Length"), std::to_string(a.body.size())) << c.name;
        Json::Value reply;
        Json::CharReaderBuilder b;
        std::istringstream in(a.body);
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(b, in, &reply, &errors)) << c.name;
        // The type is checked before the value because asInt() also converts: a reply with
        // "rst":true would read as 1 and pass.
        ASSERT_TRUE(reply["rst"].isInt()) << c.name << ": rst must be an integer";
        EXPECT_EQ(reply["rst"].asInt(), c.rst) << c.name;
        if (c.rst != 1) {
            EXPECT_FALSE(reply["msg"].asString().empty()) << c.name;
        }
    }
    // Relies on the plain ping staying first in the table.
    EXPECT_NE(svc.PostRaw(cases[0].body).body.find("\"pong\""), std::string::npos);
}

TEST(ProtocolTest, ChineseTextsTravelAsRawUtf8)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    // Characters whose GBK form ends in a backslash byte, a plain backslash, and others.
    const std::string value = "乗俓僜刓匼\\表\"引号\" rst -99 ☕";
    Json::Value w;
    w["key"] = "test.text";
    w["val"] = value;
    w["remark"] = "说明";
    ASSERT_EQ(svc.Call("kv.w", w)["rst"].asInt(), 1);
    Json::Value r;
    r["key"] = "test.text";
    Json::Value request = r;
    request["cmd"] = "kv.r";
    request["ver"] = 1;
    request["sid"] = svc.Sid();
    Json::StreamWriterBuilder writer;
    // The raw body is needed here: once parsed, as Call returns it, an escaped character and a raw
    // one look the same.
    HttpAnswer raw = svc.PostRaw(Json::writeString(writer, request));
    EXPECT_NE(raw.body.find("乗俓僜"), std::string::npos) << raw.body;
    // The value's own backslashes cannot set this off: in JSON they appear doubled before 表 or in
    // front of a quote, never before a "u".
    EXPECT_EQ(raw.body.find("\\u"), std::string::npos) << "no \\u escapes: " << raw.body;
    EXPECT_EQ(svc.Call("kv.r", r)["val"].asString(), value);
}

TEST(ProtocolTest, RequestsFromWebPagesAreRefused)
{
    MsbdHarness svc;
    const std::string ping = R"({"cmd":"sys.ping","ver":1})";
    // The Origin header alone is enough for a refusal; the body is a ping that is otherwise
    // answered.
    EXPECT_EQ(svc.PostRaw(ping, {{"Origin", "http://evil.example"}}).status, 403);
    httplib::Client client("127.0.0.1", svc.Port());
    auto res = client.Post("/tlxd", {{"Host", "evil.example:" + std::to_string(svc.Port())}}, ping, "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    // The same body without the foreign headers passes, which ties both refusals to the headers.
    EXPECT_EQ(svc.PostRaw(ping).status, 200);
}

TEST(ProtocolTest, ParallelAndKeepAliveExchanges)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t) {
        threads.emplace_back([&, t] {
            // One client per thread gives each its own connection, on which its 25 requests follow
            // one another while the other threads do the same.
            httplib::Client client("127.0.0.1", svc.Port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < 25; ++i) {
                // Even turns read a key of the store under the shared session, odd ones ping: 13
                // reads and 12 pings per thread.
                std::string body = i % 2 ? R"({"cmd":"sys.ping","ver":1})"
                                         : R"({"cmd":"kv.r","ver":1,"key":"cfg.PriceDecimalDot","sid":")" +
                                               svc.Sid() + "\"}";
                auto res = client.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
                // Matches the bytes with no blank after the colon, so the reply has to be written
                // compactly to count as good.
                if (res && res->status == 200 && res->body.find("\"rst\":1") != std::string::npos)
                    ++good;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good.load(), 12 * 25);
}

// A reply of several MiB (sent from the reply itself, the memory given back after) comes whole,
// with its exact length, the same as a small one, and the kept connection goes on serving.
TEST(ProtocolTest, LongRepliesComeWholeOnKeptConnections)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    // Each remark is 100 x's and a quote, which JSON must escape, making 102 bytes. The remarks
    // alone come to 30000 * 102 = 3,060,000 bytes, a little under the 3,145,728 tested below; ids,
    // names and punctuation carry the reply past it.
    ASSERT_TRUE(svc.StoreRun("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
                             " INSERT INTO companies(tye, name, pinyin, remark) SELECT 1, '客户' || i, 'kh' || i,"
                             " printf('%.*c', 100, 'x') || '\"' FROM n"));
    const std::string ask =
        R"({"cmd":"company.q","ver":1,"tye":1,"flds":"id,name,remark","sid":")" + svc.Sid() + "\"}";
    const std::string small = R"({"cmd":"company.q","ver":1,"tye":1,"strcmp":"客户29999","flds":"id,name","sid":")" +
                              svc.Sid() + "\"}";
    httplib::Client client("127.0.0.1", svc.Port());
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    for (int round = 0; round < 3; ++round) {
        auto res = client.Post("/tlxd", ask, "application/x-www-form-urlencoded; charset=UTF-8");
        ASSERT_TRUE(res) << round;
        EXPECT_EQ(res->status, 200);
        EXPECT_GT(res->body.size(), 3u << 20);
        EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()));
        Json::Value reply;
        Json::CharReaderBuilder b;
        std::istringstream in(res->body);
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(b, in, &reply, &errors)) << errors;
        EXPECT_EQ(reply["rst"].asInt(), 1);
        // At least, not exactly: companies of this kind already in the store would be listed too.
        EXPECT_GE(reply["rows"].size(), 30000u);
        // Sent on the same client right after the long reply: if that reply's length were wrong,
        // this answer would be read from the wrong place.
        auto next = client.Post("/tlxd", small, "application/x-www-form-urlencoded; charset=UTF-8");
        ASSERT_TRUE(next) << round;
        EXPECT_NE(next->body.find("客户29999"), std::string::npos);
    }
}

TEST(ProtocolTest, DownloadsServePlainNamesOfTheDownloadFolderOnly)
{
    MsbdHarness svc;
    std::filesystem::create_directories(svc.Home() + "/download");
    std::filesystem::create_directories(svc.Home() + "/baks");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is asked for.
    std::ofstream(svc.Home() + "/baks/secret.bak") << "whole store";
    EXPECT_EQ(svc.Get("/download/secret.bak").status, 404) << "backups are not handed out";
    std::string bytes(100000, '\0');
    // As 7 is odd, i * 7 runs through all 256 byte values, among them zero and line ends, so a
    // transfer that treats the file as text or stops at a zero would show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::ofstream(svc.Home() + "/download/backup_tmp.bak", std::ios::binary) << bytes;
    HttpAnswer a = svc.Get("/download/backup_tmp.bak");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, bytes);
    // The slash is percent-encoded, so the path still looks like a single name until it is
    // decoded.
    EXPECT_EQ(svc.Get("/download/..%2Fdata.db").status, 400);
    // Only success is ruled out here; which refusal comes back is left open.
    EXPECT_EQ(svc.Get("/download/../data.db").status == 200, false);
    EXPECT_EQ(svc.Get("/download/missing.bak").status, 404);
    // The link's own name is plain, so a check of the name alone would let it through to the store
    // file.
    std::filesystem::create_symlink(svc.StoreFile(), svc.Home() + "/download/link.db");
    EXPECT_EQ(svc.Get("/download/link.db").status, 404) << "no links out of the folder";
}

TEST(ProtocolTest, QuitEndsTheProcessCleanly)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    EXPECT_EQ(svc.Quit(), 0);
    EXPECT_FALSE(svc.Running());
}

// Every write the service acknowledged is in the store after a kill, and the store is whole.
TEST(ProtocolTest, KillDuringWriteBurstLosesNoAcknowledgedWrite)
{
    MsbdHarness svc;
    ASSERT_FALSE(svc.Login().empty());
    std::atomic<bool> stop{false};
    std::vector<std::vector<int>> acknowledged(4);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. Each writer
        // appends only to its own acknowledged[t], so no lock is needed.
        writers.emplace_back([&, t] {
            for (int i = 0; !stop && i < 100000; ++i) {
                Json::Value w;
                // Thread and counter make every key unique, so no write covers another and each
                // can be looked up by itself later.
                w["key"] = "burst." + std::to_string(t) + "." + std::to_string(i);
                w["val"] = std::string(200, 'x') + std::to_string(i);
                w["remark"] = "";
                Json::Value reply = svc.Call("kv.w", w);
                // Noted only after the reply arrives. A write cut off by the kill is not noted,
                // and the test accepts it either way, stored or not.
                if (reply.isObject() && reply["rst"].asInt() == 1)
                    acknowledged[t].push_back(i);
                else if (stop)
                    break;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The kill comes before stop is set, so that it falls among running writes; the other way
    // round the writers could finish first. Calls that fail in between just move on to the next
    // number.
    svc.Kill();
    stop = true;
    // The lists are read without a lock below, so every writer must have ended first.
    for (auto& w : writers)
        w.join();

    // The test opens the store file itself while the service is down, and closes it again before
    // the restart.
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    // SQLite answers with the single row "ok" when it finds no damage; a failed query gives the
    // empty text and fails as well.
    EXPECT_EQ(db.QueryText("PRAGMA integrity_check").value_or(""), "ok");
    size_t total = 0;
    for (int t = 0; t < 4; ++t) {
        for (int i : acknowledged[t]) {
            auto v = db.QueryText("SELECT v FROM kvs WHERE k=?", "burst." + std::to_string(t) + "." + std::to_string(i));
            ASSERT_TRUE(v.has_value()) << "lost acknowledged write " << t << "." << i;
            EXPECT_EQ(*v, std::string(200, 'x') + std::to_string(i));
        }
        total += acknowledged[t].size();
    }
    // Without a single acknowledged write the loops above would check nothing and still pass.
    EXPECT_GT(total, 0u);
    db.Close();
    ASSERT_TRUE(svc.Restart()) << "the service opens the store again";
    ASSERT_FALSE(svc.Login().empty());
}

}  // namespace
}  // namespace msbd::test
