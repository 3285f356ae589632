// The transport against the real service: start, exchange, renewal of the
// session, restart of a service that is gone, the file download and the text path.
#include "ClientHarness.h"
#include "TransportTestSupport.h"

#include "client/LocalService.h"

#include <platform/Process.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace oxa::test;

namespace {

constexpr const char16_t* kStartFailed = u"亲，数据加载失败，请稍后再试！\n";
constexpr const char16_t* kRestartQuestion = u"亲！数据加载失败，是否重新启动程序？\r\n 是->重新启动 否->退出程序";

class Transport : public ::testing::Test {
protected:
    Transport() : Transport(ClientHarness::Options()) {}
    // The harness is built from the options first, so a derived fixture decides how the service
    // begins before the set-up below runs.
    explicit Transport(ClientHarness::Options options) : m_client(std::move(options))
    {
        FillBackslashChars(m_client.Main());
        LogInto(CString(platform::Utf8ToWide(m_client.NativeWorkPath() + "/Log")));
        // Taking the boxes also clears them, so each test counts only those it caused.
        ClientHarness::TakeBoxes();
    }

    static int Exec(Json::Value request, Json::Value& reply)
    {
        return g_Marlow.ExecuteRequest(std::move(request), reply, CString());
    }

    static Json::Value KvWrite(const CString& key, const CString& value)
    {
        Json::Value request = ClientRequest(u"kv.w");
        Put(request, "key", key);
        Put(request, "val", value);
        return request;
    }

    static Json::Value KvRead(const CString& key)
    {
        Json::Value request = ClientRequest(u"kv.r");
        Put(request, "key", key);
        return request;
    }

    // The value as the service holds it, read around the client.
    std::string StoredValue(const std::string& key)
    {
        Json::Value request;
        request["cmd"] = "kv.r";
        request["key"] = key;
        return m_client.Raw(request)["val"].asString();
    }

    void EndSessionAroundTheClient()
    {
        // The client isn't told: it keeps its sid and learns of the end from its next reply. A
        // failed ASSERT leaves this method only, not the test.
        Json::Value logout;
        logout["cmd"] = "sys.logout";
        ASSERT_EQ(m_client.Raw(logout)["rst"].asInt(), 1);
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        // Occurrences don't overlap, as the search goes on behind each hit: "aa" is found twice in
        // "aaaa". part must not be empty, or the position would not move on.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++n;
        return n;
    }

    fs::path WorkFolder() const { return fs::path(m_client.NativeWorkPath()); }

    ClientHarness m_client;
};

class TransportNotStarted : public Transport {
protected:
    // No service process has been started when the test body begins, so StartedProcessIds() can
    // show that none was added.
    TransportNotStarted() : Transport(ClientHarness::Options {false, false, ""}) {}
};

} // namespace

TEST_F(TransportNotStarted, MissingExecutableShowsOneBoxAndStartsNothing)
{
    m_client.RemoveServiceExecutable();
    EXPECT_FALSE(g_Marlow.StartAtLaunch());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"提示"));
    EXPECT_EQ(boxes[0].text, CString(u"内核文件丢失，请重新安装软件。"));
    EXPECT_EQ(boxes[0].iconKind, 64);
    EXPECT_EQ(boxes[0].buttonMode, 0);
    EXPECT_TRUE(platform::StartedProcessIds().empty());
}

TEST_F(Transport, StartAtLaunchKeepsTheServiceThatAnswers)
{
    const DWORD pid = m_client.ServicePid();
    // Without this, two zeros would pass as the same process.
    ASSERT_NE(pid, 0u);
    EXPECT_TRUE(g_Marlow.StartAtLaunch());
    EXPECT_EQ(m_client.ServicePid(), pid);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(Transport, PingAndSignInRoundTrip)
{
    Json::Value reply;
    EXPECT_EQ(Exec(ClientRequest(u"sys.ping", false), reply), 0);
    EXPECT_EQ(Text(reply, "msg"), CString(u"pong"));
    EXPECT_EQ(Int(reply, "$flag"), 0);
    EXPECT_FALSE(reply.isMember("errmsg"));

    Json::Value login = ClientRequest(u"sys.login", false);
    Put(login, "usr", u"老板");
    Put(login, "pwd", u"");
    login["$flag"] = 1;
    EXPECT_EQ(Exec(login, reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    EXPECT_EQ(Text(reply, "sid").GetLength(), 32);
    EXPECT_EQ(Int(reply, "is_mgr"), 1);
    EXPECT_EQ(Int(reply, "$flag"), 1);
}

TEST_F(Transport, PlainCommandCarriesFlagAndFailureText)
{
    // Only a "$flag" of 1 comes back as it was sent; with none, or with 2, the reply reads 0.
    const struct {
        const char* name;
        Json::Value flag;  // null: no "$flag" in the request
        int expected;
    } flags[] = {{"no flag", Json::Value(), 0}, {"flag 1", 1, 1}, {"flag 2", 2, 0}};
    for (const auto& row : flags) {
        SCOPED_TRACE(row.name);
        Json::Value write = KvWrite(u"transport.kv", u"值1");
        Json::Value read = KvRead(u"transport.kv");
        Json::Value refused = KvRead(u"");
        if (!row.flag.isNull()) {
            write["$flag"] = row.flag;
            read["$flag"] = row.flag;
            refused["$flag"] = row.flag;
        }
        Json::Value reply;
        EXPECT_EQ(Exec(write, reply), 0);
        EXPECT_EQ(Int(reply, "rst"), 1);
        EXPECT_EQ(Int(reply, "$flag"), row.expected);
        EXPECT_FALSE(reply.isMember("errmsg"));

        EXPECT_EQ(Exec(read, reply), 0);
        EXPECT_EQ(Text(reply, "val"), CString(u"值1"));

        // Code 3 says that the service answered but refused; errmsg is then its msg.
        EXPECT_EQ(Exec(refused, reply), 3);
        EXPECT_EQ(Int(reply, "rst"), -1);
        EXPECT_EQ(Text(reply, "errmsg"), CString(u"键名不能为空"));
        EXPECT_EQ(Text(reply, "errmsg"), Text(reply, "msg"));
        EXPECT_EQ(Int(reply, "$flag"), row.expected);
    }
}

TEST_F(Transport, RequestDirectNeitherFlagsNorTurnsRefusalIntoCode3)
{
    Json::Value refused = KvRead(u"");
    refused["$flag"] = 1;
    Json::Value reply;
    // 0 here says only that a JSON reply came. A refusal has to be read from rst, since neither
    // errmsg nor "$flag" is added.
    EXPECT_EQ(g_Marlow.RequestDirect(refused, CString(), reply), 0);
    EXPECT_EQ(Int(reply, "rst"), -1);
    EXPECT_EQ(Text(reply, "msg"), CString(u"键名不能为空"));
    EXPECT_FALSE(reply.isMember("errmsg"));
    EXPECT_FALSE(reply.isMember("$flag"));

    EXPECT_EQ(g_Marlow.RequestDirect(KvWrite(u"direct", u"運"), CString(), reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    EXPECT_EQ(StoredValue("direct"), "運");
}

TEST_F(Transport, TextsComeBackUnchanged)
{
    // In code page 936 the second byte of 運 is 0x5C, the backslash's code, so escaping byte by
    // byte in that code page would damage it. 😀 and 𠀀 have no code there at all.
    const struct {
        const char* name;
        const char16_t* text;
    } rows[] = {
        {"trail byte 0x5C", u"運表鉢塡"},
        {"0x5C char before backslash and quote", u"運\\鉢\"塡"},
        {"outside code page 936", u"😀𠀀"},
        {"all together", u"運😀表𠀀鉢\\塡"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One key per row, text.a to text.d, so that no row can read an earlier one's value.
        const CString key = CString(u"text.") + CString(std::u16string(1, char16_t(u'a' + n++)));
        Json::Value reply;
        ASSERT_EQ(Exec(KvWrite(key, row.text), reply), 0);
        EXPECT_EQ(Int(reply, "rst"), 1);
        // Checked at the service and again through the client, because an error in sending could
        // be undone by the same error in reading.
        EXPECT_EQ(StoredValue(Utf8(key)), Utf8(row.text));
        ASSERT_EQ(Exec(KvRead(key), reply), 0);
        EXPECT_EQ(Text(reply, "val"), CString(row.text));
    }
}

TEST_F(Transport, EndedSessionIsRenewedAndTheRequestSentOnce)
{
    Json::Value reply;
    ASSERT_EQ(Exec(KvWrite(u"renewed", u""), reply), 0);
    const CString oldSid = m_client.Main().GetSid();
    EndSessionAroundTheClient();

    Json::Value append = ClientRequest(u"exec_sql");
    // An append shows repetition: a second run would leave "xx", while a repeated plain write
    // would look like a single one.
    Put(append, "sql", u"UPDATE kvs SET v = v || 'x' WHERE k = 'renewed'");
    EXPECT_EQ(Exec(append, reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    EXPECT_EQ(StoredValue("renewed"), "x");  // carried out exactly once

    const CString newSid = m_client.Main().GetSid();
    EXPECT_NE(newSid, oldSid);
    EXPECT_EQ(newSid.GetLength(), 32);
    EXPECT_EQ(Exec(KvRead(u"renewed"), reply), 0);
    EXPECT_EQ(Text(reply, "val"), CString(u"x"));
    const std::string log = ReadLog();
    // One each, although a read followed the append: the new session serves it without another
    // sign-in.
    EXPECT_EQ(Count(log, "Session is invalid -99!"), 1) << log;
    EXPECT_EQ(Count(log, "ReLoginByCurrentUser： 老板"), 1) << log;
}

TEST_F(Transport, RenewalLogsNeitherPasswordNorSession)
{
    // Set around the client and then used in SignIn(), so that the renewal has a real password
    // that could turn up in the log.
    Json::Value setPassword;
    setPassword["cmd"] = "user.pwd.w";
    setPassword["id"] = 1;
    setPassword["pwd"] = "Geheim-42";
    ASSERT_EQ(m_client.Raw(setPassword)["rst"].asInt(), 1);
    ASSERT_TRUE(m_client.SignIn(u"老板", u"Geheim-42"));
    const std::string oldSid = Utf8(m_client.Main().GetSid());
    EndSessionAroundTheClient();

    Json::Value reply;
    EXPECT_EQ(Exec(KvWrite(u"secret.test", u"1"), reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    const std::string newSid = Utf8(m_client.Main().GetSid());
    // If the sid were unchanged, no renewal took place and the log searches would prove nothing.
    ASSERT_NE(newSid, oldSid);

    const std::string log = ReadLog();
    EXPECT_NE(log.find("ReLoginByCurrentUser"), std::string::npos) << log;
    EXPECT_EQ(log.find("Geheim-42"), std::string::npos) << log;
    EXPECT_EQ(log.find(oldSid), std::string::npos) << log;
    EXPECT_EQ(log.find(newSid), std::string::npos) << log;
}

TEST_F(Transport, ParallelRequestsWhileTheSessionIsRenewed)
{
    constexpr int kThreads = 8;
    // The log runs on through the rounds, so the sign-ins found in it grow by one a round: 1, 2,
    // 3.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EndSessionAroundTheClient();
        std::atomic<int> succeeded {0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop changes it; round and succeeded by
            // reference, since the threads are joined within the round. The threads only count
            // their successes, and the checks follow on the main thread.
            threads.emplace_back([&, t] {
                CString key;
                key.Format(u"parallel.%d", t);
                CString value;
                value.Format(u"運%d.%d", round, t);
                Json::Value reply;
                if (Exec(KvWrite(key, value), reply) == 0 && Int(reply, "rst") == 1)
                    ++succeeded;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(succeeded.load(), kThreads);
        // One sign-in renews the session for all: eight at once would be refused as guessing.
        EXPECT_EQ(Count(ReadLog(), "ReLoginByCurrentUser"), round + 1);
        // The value names round and thread, as in 運2.5, so one left from an earlier round fails.
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(StoredValue("parallel." + std::to_string(t)),
                      "運" + std::to_string(round) + "." + std::to_string(t));
    }
}

TEST_F(Transport, KilledServiceIsStartedAndSignedInBeforeTheRequest)
{
    Json::Value reply;
    ASSERT_EQ(Exec(KvWrite(u"restart", u"before"), reply), 0);
    const DWORD oldPid = m_client.ServicePid();
    const CString oldSid = m_client.Main().GetSid();
    m_client.KillService();
    ASSERT_EQ(m_client.ServicePid(), 0u);

    // The missing process is noticed before anything is sent, so the write can go out after the
    // restart and succeed, unlike one whose reply was lost.
    EXPECT_EQ(Exec(KvWrite(u"restart", u"after"), reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    const DWORD newPid = m_client.ServicePid();
    EXPECT_NE(newPid, 0u);
    EXPECT_NE(newPid, oldPid);
    EXPECT_NE(m_client.Main().GetSid(), oldSid);
    EXPECT_EQ(StoredValue("restart"), "after");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_NE(ReadLog().find("strFileName ProcessID: 0"), std::string::npos);
}

TEST_F(Transport, ThreeFailedStartsShowThreeBoxesAndAskToRestart)
{
    // Killed first, because a service that still runs would pass the process check and the broken
    // executable would not be tried.
    m_client.KillService();
    m_client.BreakServiceExecutable();
    for (int run = 0; run < 2; ++run) {  // the count starts again for the next request
        SCOPED_TRACE(run);
        Json::Value reply;
        // -2 means that the service could not be brought up; one box is shown for each of the
        // three tries.
        EXPECT_EQ(Exec(KvRead(u"x"), reply), -2);
        EXPECT_EQ(Text(reply, "errmsg"), CString(kRestartQuestion));
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        for (const ShownBox& box : boxes) {
            EXPECT_EQ(box.caption, CString(u"温馨提示"));
            EXPECT_EQ(box.text, CString(kStartFailed));
            EXPECT_EQ(box.iconKind, 48);
            EXPECT_EQ(box.buttonMode, 0);
        }
    }
}

TEST_F(Transport, ServiceThatEndsAtItsStartIsNotWaitedFor)
{
    m_client.KillService();
    const fs::path exe = WorkFolder() / "tlxd" / "msbd";
    // The script that takes its place starts properly and ends at once, unlike the broken
    // executable, whose start itself fails.
    fs::remove(exe);
    std::ofstream(exe) << "#!/bin/sh\nexit 7\n";
    // A file written by ofstream gets no execute permission of its own.
    fs::permissions(exe, fs::perms::owner_all);
    // Were the ended process not noticed, this would wait out every ping.
    g_Marlow.m_nPingRetries = 100000;
    g_Marlow.m_dwPingInterval = 100;

    Json::Value reply;
    EXPECT_EQ(Exec(KvRead(u"x"), reply), -2);
    EXPECT_EQ(Text(reply, "errmsg"), CString(kRestartQuestion));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());  // it did start
}

TEST_F(Transport, DownloadsAServedFileFromTheConfiguredPort)
{
    // Were the service on 5168, a download that ignored the configured port and used 5168 would
    // pass too.
    ASSERT_NE(m_client.Port(), 5168);
    fs::create_directories(WorkFolder() / "tlxd" / "download");
    std::string content(200000, '\0');
    // A fixed seed gives the same bytes on each run; they can take any value, zeros and line ends
    // included, so handling them as text would spoil them.
    std::mt19937 random(7);
    for (char& c : content)
        c = static_cast<char>(random());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // request.
    std::ofstream(WorkFolder() / "tlxd" / "download" / "store.bak", std::ios::binary) << content;

    const fs::path target = WorkFolder() / "fetched.bak";
    Json::Value request = ClientRequest(u"mvmain.downdbfile");
    Put(request, "name", u"store.bak");
    Put(request, "path", CString(platform::Utf8ToWide(target.string())));
    Json::Value reply;
    EXPECT_EQ(Exec(request, reply), 0);
    EXPECT_EQ(Int(reply, "rst"), 1);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), content);
}

TEST_F(Transport, FailedDownloadLeavesNoFile)
{
    const fs::path target = WorkFolder() / "missing.bak";
    Json::Value request = ClientRequest(u"mvmain.downdbfile");
    Put(request, "name", u"missing.bak");
    Put(request, "path", CString(platform::Utf8ToWide(target.string())));
    request["$flag"] = 1;
    Json::Value reply;
    // For a download a 404 gives 3 with the status in the text, whereas a command that gets a 404
    // fails with 1.
    EXPECT_EQ(Exec(request, reply), 3);
    EXPECT_EQ(Text(reply, "errmsg"), CString(u"服务器返回错误，错误码：404"));
    EXPECT_EQ(Int(reply, "$flag"), 1);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(Transport, TextPathPostsAsItStandsAndStartsNothing)
{
    const std::string sid = Utf8(m_client.Main().GetSid());
    // This path takes finished text, so the sid has to be in it already.
    const CString write(platform::Utf8ToWide(R"({"cmd":"kv.w","key":"text.path","val":"中文運😀","sid":")" + sid +
                                             R"(","ver":1})"));
    Json::Value reply;
    ASSERT_TRUE(CMarlow::ParseReply(g_Marlow.PostViaWidgetry(write), reply));
    EXPECT_EQ(Int(reply, "rst"), 1);
    EXPECT_EQ(StoredValue("text.path"), "中文運😀");

    m_client.KillService();
    // With the service gone the result is an empty text and no process is started, where
    // ExecuteRequest would start it again.
    EXPECT_EQ(g_Marlow.PostViaWidgetry(write), CString());
    EXPECT_EQ(m_client.ServicePid(), 0u);
}

TEST_F(Transport, ProcessOfTheSameNameElsewhereIsNotTheService)
{
    const fs::path other = WorkFolder() / "other" / "msbd";
    fs::create_directories(other.parent_path());
    // Gives a harmless program the service's file name in another folder: sleep copied as msbd.
    fs::copy_file("/bin/sleep", other);
    DWORD otherPid = 0;
    // Thirty seconds of sleep leave time for the checks, and the process still ends by itself if
    // an ASSERT leaves the test early.
    const HANDLE process =
        platform::StartProcess(CString(platform::Utf8ToWide(other.string())), {u"30"}, CString(), &otherPid);
    ASSERT_NE(process, nullptr);

    // The look-up goes by full path, so two processes named msbd give two different ids.
    EXPECT_EQ(g_Marlow.FindProcess(CString(platform::Utf8ToWide(other.string()))), otherPid);
    EXPECT_EQ(g_Marlow.FindProcess(g_strServiceExePath), m_client.ServicePid());
    m_client.KillService();
    EXPECT_EQ(g_Marlow.FindProcess(g_strServiceExePath), 0u);

    // So the next request starts our own service again and leaves the other one alone.
    Json::Value reply;
    EXPECT_EQ(Exec(KvRead(u"x"), reply), 0);
    EXPECT_NE(m_client.ServicePid(), 0u);
    // A wait of 0 that times out means the process hasn't ended.
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
    // Ending the process doesn't release the handle, so both calls are needed.
    TerminateProcess(process, 1);
    CloseHandle(process);
}
