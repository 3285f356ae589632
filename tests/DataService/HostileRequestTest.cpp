// Requests no client of ours sends: bodies too large for their session, lengths that
// cannot be right, endless chunks, broken text, deep nesting, odd methods, idle
// connections and a second service on the same port. Each is answered with the
// exchange's own JSON, and the service goes on serving.
#include "MsbdHarness.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

// Starts a service through MsbdHarness in each test, sends it hand-built requests and judges the
// answers by HTTP status, the rst and msg members of the JSON reply and, where the service should
// hang up, the Connection header. Whole bodies go through PostRaw; RawConnection sends exact bytes
// where the head must disagree with what follows, or where the moment of closing matters. The
// cases of a table share one service, so damage done by an early case shows in a later one or in
// the closing Pongs check. Tests share nothing with each other except the small helpers that build
// bodies and read replies.
constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * 1024;
constexpr const char kTooLarge[] = "请求过大";
constexpr const char kMalformed[] = "请求格式错误";

// A missing header gives an empty string, so comparing it with "close" fails the expectation
// instead of dereferencing end().
std::string Header(const HttpAnswer& a, const std::string& name)
{
    auto it = a.headers.find(name);
    return it == a.headers.end() ? std::string() : it->second;
}

// The reply object of an answer; null when the answer is not one JSON object.
Json::Value ReplyOf(const HttpAnswer& a)
{
    // On a null value jsoncpp reads a missing rst as 0 and a missing msg as "". An unreadable
    // answer therefore matches neither the 1 of success nor the -1 of refusal, and callers may
    // index the result without testing it first.
    Json::Value reply;
    Json::CharReaderBuilder b;
    std::istringstream in(a.body);
    std::string errors;
    if (!Json::parseFromStream(b, in, &reply, &errors) || !reply.isObject())
        return Json::Value(Json::nullValue);
    return reply;
}

std::string Compact(const Json::Value& v)
{
    Json::StreamWriterBuilder writer;
    // Empty indentation makes jsoncpp write one line with no blanks around the colon. Padded
    // searches for exactly that form.
    writer["indentation"] = "";
    return Json::writeString(writer, v);
}

// A request of about `size` bytes: the command's own members plus one long text member.
std::string Padded(const std::string& cmd, const std::string& sid, Json::Value fields, const char* member,
                   size_t size)
{
    // The fields come in by value, so a caller can reuse one object for several requests without
    // finding cmd, sid or padding left in it.
    fields["cmd"] = cmd;
    fields["ver"] = 1;
    // An empty sid leaves the member out altogether, which is how the tables make a request
    // without a session.
    if (!sid.empty())
        fields["sid"] = sid;
    // The member is written empty first and filled in the finished text, so the padding can be
    // worked out from the real length of everything else.
    fields[member] = "";
    std::string body = Compact(fields);
    size_t at = body.find("\"" + std::string(member) + "\":\"\"");
    // The offset skips the name, its two quotes, the colon and the opening quote: for val that is
    // 3 + 4 = 7, between the two value quotes. A 60-byte body with size 100 gets 40 letters and
    // ends at exactly 100 bytes. The test before the subtraction keeps size_t from wrapping when
    // the body is already longer; it is then left as it is.
    body.insert(at + std::string(member).size() + 4, std::string(size > body.size() ? size - body.size() : 0, 'Q'));
    return body;
}

std::string Ping()
{
    return R"({"cmd":"sys.ping","ver":1})";
}

// Sends an ordinary ping as a request of its own. Run after the hostile ones, it shows the service
// still answers, since a broken or absent reply reads as 0.
bool Pongs(const MsbdHarness& svc)
{
    return ReplyOf(svc.PostRaw(Ping()))["rst"].asInt() == 1;
}

// The enclosing object counts as a level too, so Nested(62) is 63 levels deep and Nested(64) is
// 65. The depth must not be negative, as it becomes a string length.
std::string Nested(int depth)
{
    return R"({"cmd":"sys.ping","ver":1,"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(HostileRequestTest, BrokenTextAndDeepNestingAnswerJson)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    // The refused cases come first and the accepted ones last. The pairs at the edges belong
    // together: 63 levels pass and 65 fail, blanks around the object pass and a stray letter after
    // it fails.
    struct Case {
        const char* name;
        std::string body;
        int rst;
        const char* msg;  // nullptr: any
    } cases[] = {
        {"a lone continuation byte", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\x80\"}", -1, kMalformed},
        {"a cut sequence", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\xE4\xBD\"}", -1, kMalformed},
        {"an overlong slash", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\xC0\xAF\"}", -1, kMalformed},
        {"an encoded surrogate", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\xED\xA0\x80\"}", -1, kMalformed},
        {"beyond U+10FFFF", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\xF4\x90\x80\x80\"}", -1, kMalformed},
        {"GBK bytes as they are", "{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"\xC4\xE3\xBA\xC3\"}", -1, kMalformed},
        {"invalid bytes in a name", "{\"cmd\":\"sys.ping\",\"ver\":1,\"\xFF\":1}", -1, kMalformed},
        {"a raw NUL in a text", std::string("{\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"a\0b\"}", 34), -1, kMalformed},
        {"an escaped NUL", R"({"cmd":"sys.ping","ver":1,"x":"a\u0000b"})", -1, kMalformed},
        {"an escaped lone low surrogate", R"({"cmd":"sys.ping","ver":1,"x":"\udc00"})", -1, kMalformed},
        {"an escaped lone high surrogate", R"({"cmd":"sys.ping","ver":1,"x":"\ud800x"})", -1, kMalformed},
        {"1000 levels", Nested(1000), -1, kMalformed},
        {"60000 levels, never closed", R"({"cmd":"sys.ping","ver":1,"x":)" + std::string(60000, '['), -1,
         kMalformed},
        {"65 levels", Nested(64), -1, kMalformed},
        {"anything after the object", Ping() + " x", -1, nullptr},
        // What stays as it was.
        {"63 levels", Nested(62), 1, nullptr},
        {"Chinese, an escaped pair and blanks", " {\"cmd\":\"sys.ping\",\"ver\":1,\"x\":\"货品\\ud83d\\ude00\"}\n", 1,
         nullptr},
        {"an escaped command name", R"({"cmd":"sys.\u0070ing","ver":1})", 1, nullptr},
    };
    for (const Case& c : cases) {
        HttpAnswer a = svc.PostRaw(c.body);
        ASSERT_EQ(a.status, 200) << c.name;
        Json::Value reply = ReplyOf(a);
        ASSERT_TRUE(reply.isObject()) << c.name << ": " << a.body;
        EXPECT_EQ(reply["rst"].asInt(), c.rst) << c.name << ": " << a.body;
        // A case without a fixed message is held to its rst alone.
        if (c.msg) {
            EXPECT_EQ(reply["msg"].asString(), c.msg) << c.name;
        }
    }
    EXPECT_TRUE(Pongs(svc));
}

TEST(HostileRequestTest, BodiesAreBoundedBySessionAndCommand)
{
    MsbdHarness::Options demo;
    demo.demo = true;
    MsbdHarness svc(demo);
    // Signing in has to come before Sid() is read, because the session cases below are built from
    // that value.
    ASSERT_FALSE(svc.Login().empty());
    const std::string sid = svc.Sid();
    // The picture request needs the id of a product that exists, so one is fetched from the demo
    // data.
    Json::Value product = svc.Ok("sele_sql", Obj({{"sql", "SELECT id FROM products WHERE is_del = 0 LIMIT 1"}}));
    const Json::Value picture = Obj({{"product_id", product["rows"][0][0]}, {"min_pic", "QUFB"}});
    const Json::Value value = Obj({{"key", "test.big"}, {"remark", ""}});
    const Json::Value none(Json::objectValue);
    // The sid is found wherever it stands in the object.
    std::string sidLast = Padded("kv.w", "", value, "val", kMiB);
    // Inserting at size() - 1 puts the member just before the closing brace. jsoncpp writes
    // members in name order, so Padded itself would place sid ahead of val.
    sidLast.insert(sidLast.size() - 1, ",\"sid\":\"" + sid + "\"");
    // Only the request's own member counts, under any spelling the parser reads as "sid".
    std::string sidNested = Padded("kv.w", "", value, "val", kMiB);
    sidNested.insert(sidNested.size() - 1, ",\"x\":{\"sid\":\"" + sid + "\"}");
    std::string sidEscaped = sidLast;
    sidEscaped.replace(sidEscaped.rfind("\"sid\""), 5, "\"\\u0073id\"");
    // The command named last is the one that runs, and it decides the bound.
    std::string renamed = Padded("kv.w", sid, value, "val", 20 * kMiB);
    // Position 1 is just after the opening brace, which makes cmd a duplicate member with kv.w as
    // the later one. At 20 MiB the picture command would be let through with this session and kv.w
    // is not, so the refusal shows which of the two was used.
    renamed.insert(1, "\"cmd\":\"product.picture.w\",");
    // The sizes stand on both sides of the bounds. Without a valid session 60 KiB passes and 100
    // KiB does not; with one, kv.w takes 1 MiB but not 17 MiB, while a picture or a statement list
    // may reach 20 MiB.
    struct Case {
        const char* name;
        std::string body;
        bool refused;  // as too large
    } cases[] = {
        {"a 100 KiB ping", Padded("sys.ping", "", none, "pad", 100 * kKiB), true},
        {"a 100 KiB sign-in", Padded("sys.login", "", Obj({{"usr", "老板"}, {"pwd", ""}}), "pad", 100 * kKiB), true},
        {"a 100 KiB ping with a made-up sid",
         Padded("sys.ping", "0123456789abcdef0123456789abcdef", none, "pad", 100 * kKiB), true},
        {"a 100 KiB shop read with the fixed id", Padded("shop.r", "qlf#exicd#aks", none, "pad", 100 * kKiB), true},
        {"a 60 KiB ping", Padded("sys.ping", "", none, "pad", 60 * kKiB), false},
        {"a 1 MiB value with a session", Padded("kv.w", sid, value, "val", kMiB), false},
        {"a 1 MiB value whose sid comes last", sidLast, false},
        {"a 1 MiB value whose sid is spelt with an escape", sidEscaped, false},
        {"a 1 MiB value with a sid only in a nested object", sidNested, true},
        {"a 17 MiB value with a session", Padded("kv.w", sid, value, "val", 17 * kMiB), true},
        {"a 20 MiB picture with a session", Padded("product.picture.w", sid, picture, "max_pic", 20 * kMiB), false},
        {"a 20 MiB picture without one", Padded("product.picture.w", "", picture, "max_pic", 20 * kMiB), true},
        {"a 20 MiB statement list with a session", Padded("data.restore0", sid, none, "data", 20 * kMiB), false},
        {"a 20 MiB value that names the picture command first", renamed, true},
    };
    for (const Case& c : cases) {
        HttpAnswer a = svc.PostRaw(c.body);
        ASSERT_EQ(a.status, 200) << c.name << ": " << a.error;
        Json::Value reply = ReplyOf(a);
        ASSERT_TRUE(reply.isObject()) << c.name << ": " << a.body.substr(0, 200);
        if (c.refused) {
            EXPECT_EQ(reply["rst"].asInt(), -1) << c.name;
            EXPECT_EQ(reply["msg"].asString(), kTooLarge) << c.name;
            EXPECT_EQ(Header(a, "Connection"), "close") << c.name;
        } else {
            // Only the size verdict is checked here. An accepted body may still be turned down by
            // its command for another reason.
            EXPECT_NE(reply["msg"].asString(), kTooLarge) << c.name;
        }
    }
    // Several cases write the same key, so this reads what the last successful one left. The value
    // is slightly under 1 MiB because the other members take part of the size, hence a range; a
    // stored 17 or 20 MiB value would break the upper limit.
    const size_t stored = svc.Ok("kv.r", Obj({{"key", "test.big"}}))["val"].asString().size();
    EXPECT_GT(stored, kMiB / 2) << "the 1 MiB value was written";
    EXPECT_LT(stored, 2 * kMiB) << "nothing larger";
    EXPECT_TRUE(Pongs(svc));
}

TEST(HostileRequestTest, LengthsThatCannotBeRightAreAnsweredAtOnce)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    std::string numbers = R"({"cmd":"sys.ping","ver":1,"pad":[)";
    while (numbers.size() < kMiB)
        numbers += "1,";
    std::string badLength = PostHead(svc.Port(), 10);
    // Both texts are 18 characters long, so only the digit 0 turns into x and the rest of the head
    // stays intact.
    badLength.replace(badLength.find("Content-Length: 10"), 18, "Content-Length: 1x");
    std::string webPage = PostHead(svc.Port(), 100 * kMiB);
    // The head ends with an empty line. Inserting two characters before its end adds the header
    // ahead of that line, still inside the head.
    webPage.insert(webPage.size() - 2, "Origin: http://evil.example\r\n");
    // 64 GiB is 2 to the power of 36, whose low 32 bits are all zero: a length cut to 32 bits
    // would look like an empty body and miss the bound.
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        const char* msg;
    } cases[] = {
        {"100 MB announced, nothing sent", PostHead(svc.Port(), 100'000'000), 200, kTooLarge},
        {"100 MB announced, 1 MB of its number array sent", PostHead(svc.Port(), 100'000'000) + numbers, 200,
         kTooLarge},
        {"64 GiB announced", PostHead(svc.Port(), 64LL * 1024 * kMiB), 200, kTooLarge},
        {"a length that is no number", badLength, 200, kMalformed},
        {"a web page announcing 100 MiB", webPage, 403, nullptr},
    };
    for (const Case& c : cases) {
        RawConnection raw(svc.Port());
        ASSERT_TRUE(raw.Connected()) << c.name;
        raw.Send(c.bytes);  // the service may stop taking bytes once it has answered
        HttpAnswer a = raw.ReadAnswer();
        ASSERT_EQ(a.status, c.status) << c.name;
        Json::Value reply = ReplyOf(a);
        EXPECT_EQ(reply["rst"].asInt(), -1) << c.name;
        if (c.msg) {
            EXPECT_EQ(reply["msg"].asString(), c.msg) << c.name;
        }
        EXPECT_EQ(Header(a, "Connection"), "close") << c.name;
        EXPECT_TRUE(raw.PeerClosed()) << c.name << ": the rest of the body is never read";
    }
    EXPECT_TRUE(Pongs(svc));
}

// The size line is in hexadecimal, as chunked coding requires: 12 bytes are announced as c, 1 MiB
// as 100000. Empty data would give the chunk that ends a body, so pass it only to finish one.
std::string Chunk(const std::string& data)
{
    std::ostringstream size;
    size << std::hex << data.size();
    return size.str() + "\r\n" + data + "\r\n";
}

TEST(HostileRequestTest, ChunkedBodiesAreCountedAsTheyCome)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    {
        RawConnection raw(svc.Port());
        // The JSON is split in the middle of the command name, so it parses only if the chunks are
        // joined before reading. The zero chunk ends the body.
        ASSERT_TRUE(raw.Send(PostHead(svc.Port(), -1) + Chunk(R"({"cmd":"sys.)") + Chunk(R"(ping","ver":1})") +
                             "0\r\n\r\n"));
        EXPECT_EQ(ReplyOf(raw.ReadAnswer())["rst"].asInt(), 1) << "a small chunked request is served";
    }
    RawConnection raw(svc.Port());
    // No closing chunk is ever sent on this connection, so an answer can only come from the
    // service counting bytes while they arrive.
    ASSERT_TRUE(raw.Send(PostHead(svc.Port(), -1) + Chunk(R"({"cmd":"sys.ping","ver":1,"pad":[)")));
    std::string numbers;
    while (numbers.size() < kMiB)
        numbers += "1,";
    // Built once and sent up to 80 times, 80 MiB in all. The loop also ends when a send fails,
    // which is expected once the service has hung up.
    const std::string chunk = Chunk(numbers);
    // Far past any bound, unless the service stops taking them first.
    for (int i = 0; i < 80 && raw.Send(chunk); ++i) {
    }
    HttpAnswer a = raw.ReadAnswer();
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(ReplyOf(a)["msg"].asString(), kTooLarge);
    EXPECT_EQ(Header(a, "Connection"), "close");
    EXPECT_TRUE(raw.PeerClosed());
    EXPECT_TRUE(Pongs(svc));
}

TEST(HostileRequestTest, OddMethodsPathsAndLinesAnswerJson)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    const std::string host = "Host: 127.0.0.1:" + std::to_string(svc.Port()) + "\r\n";
    // The PUT never sends its last chunk and the DELETE announces a billion bytes but sends none.
    // Both must be answered without waiting for a body to end.
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    } cases[] = {
        {"PUT with endless chunks", "PUT /tlxd HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n" +
                                        Chunk(std::string(60000, '1')),
         200},
        {"POST elsewhere", "POST /other HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello", 200},
        {"DELETE", "DELETE /tlxd HTTP/1.1\r\n" + host + "Content-Length: 1000000000\r\n\r\n", 200},
        {"a request line that is none", "HELLO THERE\r\n\r\n", 200},
        {"GET of no such page", "GET /nothing HTTP/1.1\r\n" + host + "\r\n", 404},
    };
    for (const Case& c : cases) {
        RawConnection raw(svc.Port());
        // The result is not checked, since the service may answer and close before it has taken
        // all the bytes; the answer read next decides.
        raw.Send(c.bytes);
        HttpAnswer a = raw.ReadAnswer();
        ASSERT_EQ(a.status, c.status) << c.name << ": " << a.body;
        Json::Value reply = ReplyOf(a);
        EXPECT_EQ(reply["rst"].asInt(), -1) << c.name << ": " << a.body;
        EXPECT_FALSE(reply["msg"].asString().empty()) << c.name;
    }
    EXPECT_TRUE(Pongs(svc));
}

TEST(HostileRequestTest, IdleConnectionsLeaveRoomForNewClients)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    const std::string ping = PostHead(svc.Port(), static_cast<long long>(Ping().size())) + Ping();
    // A bound on each answer, not a measure: a served connection answers at once, one queued
    // behind idle ones only when they end.
    constexpr int kBoundMs = 4000;
    // Holding the connections here keeps them alive beyond their pass through the loop, so all 48
    // exist when the new client arrives.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 48; ++i) {
        auto raw = std::make_unique<RawConnection>(svc.Port());
        ASSERT_TRUE(raw->Send(ping)) << "connection " << i;
        // Reading the answer before opening the next connection makes sure this one has been
        // served and is now idle, not still waiting its turn.
        ASSERT_EQ(ReplyOf(raw->ReadAnswer(kBoundMs))["rst"].asInt(), 1) << "connection " << i;
        idle.push_back(std::move(raw));
    }
    httplib::Client client("127.0.0.1", svc.Port());
    // The timeout is given in seconds, so 4000 ms becomes 4. If the new client had to wait longer
    // than that, the result would be empty and the assertion below would fail.
    client.set_read_timeout(kBoundMs / 1000, 0);
    auto res = client.Post("/tlxd", Ping(), "application/x-www-form-urlencoded; charset=UTF-8");
    ASSERT_TRUE(res) << "a new client is served while 48 connections idle";
    EXPECT_EQ(res->status, 200);
    for (auto& raw : idle)
        EXPECT_TRUE(raw->PeerClosed()) << "the service ends an idle connection";
    EXPECT_TRUE(Pongs(svc));
}

// A loaded machine may not run a client between its connecting and its writing; the idle
// bound is for connections that have been served, not for one still to begin.
TEST(HostileRequestTest, AClientSlowToBeginItsRequestIsServed)
{
    MsbdHarness svc;
    ASSERT_TRUE(svc.Running());
    RawConnection raw(svc.Port());
    ASSERT_TRUE(raw.Connected());
    // The pause falls between connecting and the first byte, so the connection has not yet been
    // served when the wait begins.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(raw.Send(PostHead(svc.Port(), static_cast<long long>(Ping().size())) + Ping()));
    HttpAnswer a = raw.ReadAnswer();
    ASSERT_EQ(a.status, 200) << "the connection was ended before its request";
    EXPECT_EQ(ReplyOf(a)["rst"].asInt(), 1);
}

TEST(HostileRequestTest, ASecondServiceOnTheSamePortRefusesToStart)
{
    MsbdHarness first;
    ASSERT_FALSE(first.Login().empty());
    // This value marks the first store, so a read that reached another one would not return it.
    first.Ok("kv.w", Obj({{"key", "test.which"}, {"val", "first"}, {"remark", ""}}));
    std::string home = (std::filesystem::temp_directory_path() / "msbd-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the directory, which is why it
    // needs the string's writable buffer.
    ASSERT_TRUE(mkdtemp(home.data()));
    EXPECT_EQ(MsbdHarness::RunOnce(home, {"--port", std::to_string(first.Port())}, 30).exitCode, 5) << "the port is taken";
    // Every new connection still reaches the first store and its sessions.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first.Ok("kv.r", Obj({{"key", "test.which"}}))["val"].asString(), "first") << i;
    std::error_code ignored;
    // With an error code passed in, a failed removal does not throw, so leftover files cannot fail
    // the test.
    std::filesystem::remove_all(home, ignored);
}

}  // namespace
}  // namespace msbd::test
