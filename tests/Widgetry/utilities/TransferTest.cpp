/*
 * Runs the file transfers of CVantorWTS against small HTTP servers on this machine: downloads to a
 * file, raw uploads and multipart form uploads. Each transfer test works in a folder of its own,
 * where both the content and the number of files are checked, so a partial download left behind is
 * noticed. A CDownLoadTask passed to a download reports its progress and carries the event that
 * stops it. The servers keep what they received, and the tests compare it with what was sent.
 */
#include "../../platform/net/LoopbackServer.h"

#include <Widgetry/DownLoadTask.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Sync.h>
#include <platform/WinInet.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using testing_net::LoopbackServer;
namespace fs = std::filesystem;

namespace {

// Since 31 is odd, i * 31 % 256 takes every byte value once in each run of 256, zeros and line
// breaks included. A text-mode conversion or a lost piece would change the content.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 % 256);
    return bytes;
}

// 40000 is 16384 + 16384 + 7232, so the last read is a short one.
const std::string kPayload = Pattern(40000);  // three reads of 16,384 bytes or fewer

// A folder of its own for each test, removed afterwards.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time apart. What an
        // earlier run with the same name left behind is removed first.
        m_dir = fs::temp_directory_path()
                / ("widgetry-transfer-" + std::to_string(::getpid()) + "-"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    CString WidePath(const std::string& name) const { return CString(platform::Utf8ToWide(PathOf(name))); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return fs::exists(m_dir / name); }
    // Nothing but the named files: no partial download lying about.
    std::size_t FileCount() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {})); }

    fs::path m_dir;
};

// Downloads look at the connected state first and give up without a network,
// except from this machine, which the loopback servers are.
class Download : public Files {};

// The server argument is unused here, but the signature has to fit what LoopbackServer calls.
void DownloadRoutes(httplib::Server& s, LoopbackServer&)
{
    s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPayload, "application/octet-stream");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Promises 100,000 bytes, sends 30,000 and hangs up.
        res.set_content_provider(100000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The offsets asked for are 0, 10000, 20000 and 30000.
                                     // Returning false at the last one breaks the connection with
                                     // 70,000 of the promised bytes not sent.
                                     if (offset >= 30000)
                                         return false;
                                     const std::string piece(10000, 'c');
                                     return sink.write(piece.data(), piece.size());
                                 });
    });
}

TEST_F(Download, WritesTheBodyOverTheTarget)
{
    LoopbackServer server(DownloadRoutes);
    CVantorWTS wts;
    // An existing longer or shorter file must be replaced as a whole; this one is three bytes
    // long.
    Write("ad.xml", "old");
    EXPECT_EQ(wts.HttpDownLoadFile(server.Url("/file").c_str(), WidePath("ad.xml")), 1);
    // Compared inside EXPECT_TRUE so that a failure does not print 40,000 bytes.
    EXPECT_TRUE(Read("ad.xml") == kPayload);

    CDownLoadTask task;
    // Manual reset and not signalled at first: the download runs, and a stop would stay in force
    // until Start().
    task.m_hStopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(wts.HttpDownLoadFile(server.Url("/file").c_str(), WidePath("second.bin"), &task), 1);
    EXPECT_TRUE(Read("second.bin") == kPayload);
    EXPECT_EQ(task.m_strUrl, CString(server.Url("/file")));
    EXPECT_EQ(task.m_strLocalPath, WidePath("second.bin"));
    // The total comes from the server's reply and the done count from the bytes read; equal values
    // make GetPos() answer 100.
    EXPECT_EQ(task.m_dwTotalSize.load(), kPayload.size());
    EXPECT_EQ(task.m_dwDoneSize.load(), kPayload.size());
    EXPECT_EQ(task.GetPos(), 100);
    // Only the two targets are left, so no temporary file stays after success.
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(Download, FailureLeavesTheTargetAsItWas)
{
    LoopbackServer server(DownloadRoutes);
    CVantorWTS wts;
    struct Case {
        const char* name;
        const char* path;
        bool withTask;
    };
    const Case cases[] = {
        {"status_404", "/missing", false},
        {"status_404_with_task", "/missing", true},
        {"connection_cut_short", "/cut", false},
        {"connection_cut_short_with_task", "/cut", true},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so one failure cannot hide in the next.
        Write("kept.bin", "old");
        // This task has no stop event, so a download must also cope with a null handle in it.
        CDownLoadTask task;
        // The path with an existing target: the old content has to outlast a 404 as well as a body
        // that breaks off after part of it was received.
        EXPECT_EQ(wts.HttpDownLoadFile(server.Url(c.path).c_str(), WidePath("kept.bin"), c.withTask ? &task : nullptr), 0)
            << c.name;
        EXPECT_EQ(Read("kept.bin"), "old") << c.name;
        EXPECT_EQ(wts.HttpDownLoadFile(server.Url(c.path).c_str(), WidePath("new.bin"), c.withTask ? &task : nullptr), 0)
            << c.name;
        // Where there was no file before, a failed download must not leave one.
        EXPECT_FALSE(Exists("new.bin")) << c.name;
        EXPECT_EQ(FileCount(), 1u) << c.name;
    }
    // The server would deliver this file, but the target's folder does not exist, so the failure
    // comes from the local side.
    EXPECT_EQ(wts.HttpDownLoadFile(server.Url("/file").c_str(), WidePath("no/such/folder.bin")), 0);
}

TEST_F(Download, StoppedDownloadFailsAndKeepsNothing)
{
    LoopbackServer server(DownloadRoutes);
    CVantorWTS wts;
    Write("kept.bin", "old");
    CDownLoadTask task;
    task.m_hStopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Signals the event before the download begins. The event is looked at after a chunk has been
    // read, which is why the done count stops at 16384 and not at 0.
    task.Stop();
    EXPECT_EQ(wts.HttpDownLoadFile(server.Url("/file").c_str(), WidePath("kept.bin"), &task), 0);
    EXPECT_EQ(task.m_dwDoneSize.load(), 16384u) << "one chunk, then the stop";
    // Even with a chunk already received, the target keeps its old content and no second file
    // remains.
    EXPECT_EQ(Read("kept.bin"), "old");
    EXPECT_EQ(FileCount(), 1u);

    // Start lets the next download run.
    task.Start();
    // The same task can be used again once its event has been reset.
    EXPECT_EQ(wts.HttpDownLoadFile(server.Url("/file").c_str(), WidePath("kept.bin"), &task), 1);
    EXPECT_TRUE(Read("kept.bin") == kPayload);
}

TEST(DownLoadTask, PositionIsAWholePercent)
{
    struct Case {
        const char* name;
        DWORD total;
        DWORD done;
        int pos;
    };
    // The percentage is cut, not rounded: 1 of 3 gives 33. A total of 0 means the size is not
    // known and answers 0, so there is no division by zero.
    const Case cases[] = {
        {"size_unknown", 0, 500, 0},
        {"quarter", 200, 50, 25},
        {"third_rounds_down", 3, 1, 33},
        {"all", 200, 200, 100},
        {"none_yet", 200, 0, 0},
    };
    for (const Case& c : cases) {
        CDownLoadTask task;
        task.m_dwTotalSize = c.total;
        task.m_dwDoneSize = c.done;
        EXPECT_EQ(task.GetPos(), c.pos) << c.name;
    }
}

TEST(DownLoadTask, StartAndStopActOnTheEvent)
{
    CDownLoadTask none;
    none.Stop();  // without an event: nothing to signal
    none.Start();
    CDownLoadTask task;
    EXPECT_TRUE(task.m_strUrl.IsEmpty());
    EXPECT_EQ(task.m_hStopEvent, nullptr);
    task.m_hStopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // A manual-reset event stays signalled after a wait, so each later look would still see the
    // stop; only Start() clears it. The waits use a timeout of 0 and just read the state.
    task.Stop();
    EXPECT_EQ(WaitForSingleObject(task.m_hStopEvent, 0), WAIT_OBJECT_0);
    task.Start();
    EXPECT_EQ(WaitForSingleObject(task.m_hStopEvent, 0), WAIT_TIMEOUT);
}

void UploadRoutes(httplib::Server& s, LoopbackServer& self)
{
    s.Post("/raw", [&self](const httplib::Request& req, httplib::Response& res) {
        // Stored before the reply is sent, so Seen() has the request by the time the client call
        // returns.
        self.Remember(req);
        res.set_content("stored", "text/plain");
    });
}

TEST_F(Files, RawUploadSendsTheFileAsTheBody)
{
    LoopbackServer server(UploadRoutes);
    CVantorWTS wts;
    const std::string bytes = Pattern(100000);
    Write("backup.db", bytes);
    EXPECT_EQ(wts.HttpUpLoadFile(u"127.0.0.1", server.Port(), u"/raw", WidePath("backup.db")), 1);
    // The body is the bare file, with no form around it, and must match byte for byte.
    EXPECT_TRUE(server.Seen().body == bytes);
    EXPECT_EQ(server.Seen().Header("User-Agent"), "mysession");  // the server trims the trailing blank
    // A file that cannot be opened gives 0.
    EXPECT_EQ(wts.HttpUpLoadFile(u"127.0.0.1", server.Port(), u"/raw", WidePath("absent.db")), 0);
}

// What the multipart server saw of the last form, as its parser read it.
struct Form {
    std::string uploadName;
    std::string uploadContent;
    std::string uploadType;
    std::string submitted;
    std::string contentType;
    std::size_t contentLength = 0;
};

// Takes one kind of form and answers with a text the test can change. The handler runs on the
// server's thread, so the reply and the stored form are only touched under the mutex. Seen() hands
// out a copy, which stays as it was when another request arrives.
class FormServer {
public:
    explicit FormServer(std::string reply)
        : m_reply(std::move(reply)),
          m_server([this](httplib::Server& s, LoopbackServer&) {
              s.Post("/orderUpload", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(m_mutex);
                  const auto upload = req.get_file_value("upload");
                  // The parsed parts show that the form can be read by an ordinary parser; the raw
                  // headers are kept to check boundary and length. std::stoul throws if the length
                  // header is absent.
                  m_form = Form{upload.filename, upload.content, upload.content_type,
                                req.get_file_value("submitted").content, req.get_header_value("Content-Type"),
                                std::stoul(req.get_header_value("Content-Length"))};
                  res.set_content(m_reply, "text/plain");
              });
          })
    {
    }
    void SetReply(std::string reply)
    {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }
    Form Seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_form;
    }
    std::u16string Url(const std::string& path) const { return m_server.Url(path); }
    int Connections() const { return m_server.Connections(); }

private:
    // Mutable because Seen() is const and still has to lock.
    mutable std::mutex m_mutex;
    std::string m_reply;
    Form m_form;
    // Declared last on purpose of order: it is built after the members its handler uses and
    // destroyed before them, so no request can meet a member that is already gone.
    LoopbackServer m_server;
};

// Builds the form around the file in the same bytes the upload should send, so the announced
// Content-Length can be checked. It must change together with the upload's own form text.
std::size_t FormLength(const std::string& fileName, std::size_t fileSize)
{
    const std::string boundary = "---------------------------7b4a6d158c9";
    // In the body each boundary line has two dashes more than the value in the Content-Type
    // header.
    const std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\""
                             + fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    // The line break before the boundary belongs to the delimiter and not to the file, yet it
    // counts in the length. The final boundary also ends in two dashes.
    const std::string tail = "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\nhello\r\n--"
                             + boundary + "--\r\n";
    return head.size() + fileSize + tail.size();
}

TEST_F(Files, MultipartUploadSendsTheFormAndReadsTheReply)
{
    FormServer server("000 saved");
    CVantorWTS wts;
    // 70000 is 32768 + 32768 + 4464, so full pieces and a short one are sent.
    const std::string bytes = Pattern(70000);  // more than one 32,768-byte piece
    Write("order.zip", bytes);
    // The query string has to go along with the path without keeping the server from finding the
    // route.
    const std::u16string url = server.Url("/orderUpload?odm.orderNumb=7&upload=");

    CString reply;
    EXPECT_EQ(wts.HttpUpLoadFile(url.c_str(), WidePath("order.zip"), reply, u"7-order.zip"), 1);
    EXPECT_EQ(reply, u"000 saved");
    Form seen = server.Seen();
    EXPECT_EQ(seen.uploadName, "7-order.zip");
    EXPECT_TRUE(seen.uploadContent == bytes);
    EXPECT_EQ(seen.uploadType, "application/octet-stream");
    EXPECT_EQ(seen.submitted, "hello");
    EXPECT_EQ(seen.contentType, "multipart/form-data; boundary=---------------------------7b4a6d158c9");
    // A wrong length would cut the form short or leave the server waiting for more.
    EXPECT_EQ(seen.contentLength, FormLength("7-order.zip", bytes.size()));

    // No name given: the file's own name, not the folders it sits in.
    EXPECT_EQ(wts.HttpUpLoadFile(url.c_str(), WidePath("order.zip"), reply, CString()), 1);
    EXPECT_EQ(server.Seen().uploadName, "order.zip");
    // A name cannot end the parameter early.
    EXPECT_EQ(wts.HttpUpLoadFile(url.c_str(), WidePath("order.zip"), reply, u"a\"b\r\nc.zip"), 1);
    // A quote would close the filename and a line break would end the header line, so they are
    // sent as %22, %0D and %0A. The parser hands them back still encoded.
    EXPECT_EQ(server.Seen().uploadName, "a%22b%0D%0Ac.zip");
}

TEST_F(Files, MultipartReplyMustBeginWithThreeZeros)
{
    FormServer server("");
    CVantorWTS wts;
    Write("order.zip", "zip bytes");
    const std::u16string url = server.Url("/orderUpload");
    struct Case {
        const char* name;
        std::string reply;
        int result;
    };
    // The zeros count only at the very start of the reply. The reply buffer takes 32768 bytes: 3 +
    // 32765 just fits and succeeds, while one byte more makes the upload fail in spite of the
    // leading zeros.
    const Case cases[] = {
        {"just_the_zeros", "000", 1},
        {"zeros_then_text", "000 anything", 1},
        {"zeros_later", "ok 000", 0},
        {"two_zeros", "00", 0},
        {"empty", "", 0},
        {"fills_the_reply_buffer", "000" + std::string(32765, 'x'), 1},
        {"longer_than_the_reply_buffer", "000" + std::string(32766, 'x'), 0},
    };
    for (const Case& c : cases) {
        // One server serves all cases; the reply is exchanged before each upload.
        server.SetReply(c.reply);
        CString reply;
        EXPECT_EQ(wts.HttpUpLoadFile(url.c_str(), WidePath("order.zip"), reply, u"order.zip"), c.result) << c.name;
    }
}

TEST_F(Files, MultipartUploadOfNothingDoesNotConnect)
{
    FormServer server("000");
    CVantorWTS wts;
    Write("empty.zip", "");
    // Filled beforehand to show that a refused upload leaves the caller's reply text alone.
    CString reply = u"kept";
    // An empty file is refused like an absent one, before any connection is opened; the count of
    // zero connections at the end confirms it for all three calls.
    EXPECT_EQ(wts.HttpUpLoadFile(server.Url("/orderUpload").c_str(), WidePath("empty.zip"), reply, CString()), 0);
    EXPECT_EQ(wts.HttpUpLoadFile(server.Url("/orderUpload").c_str(), WidePath("absent.zip"), reply, CString()), 0);
    EXPECT_EQ(wts.HttpUpLoadFile(u"not a url", WidePath("empty.zip"), reply, CString()), 0);
    EXPECT_EQ(reply, u"kept");
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace
