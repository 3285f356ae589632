// FindWindow by title reaching the user's other programs on the layer, and the
// calls carried over to the window found there.
#include "CoreTestSupport.h"
#include "WindowExchange.h"

#include <platform/CString.h>
#include <platform/Process.h>
#include <platform/Sync.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace coretest;

namespace {

// Starts helper programs as separate processes and drives the search, show and raise calls against
// their windows, then turns round and writes raw requests to this process's own socket. A
// WindowProbe logs what happens to its window in a file, and the tests poll that file or repeat
// the search through RunUntil, because the other process runs in its own time. Both directions
// meet in the socket path, which is built from a common folder and a process id. Several tests
// depend on their order of steps: a probe has to be up before it is searched for, and a socket has
// to exist before its removal means anything.
std::u16string UniqueTitle(const char* what)
{
    // The process id keeps parallel test runs apart and the serial keeps calls within one run
    // apart, so a search cannot hit a window left by another test. The first call for
    // "RemoteProbe" in process 4711 gives "RemoteProbe-4711-1".
    static int serial = 0;
    return QStringLiteral("%1-%2-%3").arg(what).arg(::getpid()).arg(++serial).toStdU16String();
}

bool FileExists(const std::string& path)
{
    // lstat looks at the directory entry itself, so a socket file counts as present even when
    // nobody listens on it.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The window probe: a second program with one hidden titled window.
class WindowProbe {
  public:
    WindowProbe(const QString& folder, const std::u16string& title) : m_log(folder + "/probe.log")
    {
        // The default initialisers of m_process and m_pid have run before this body, so the
        // process id stored through &m_pid is not overwritten afterwards.
        m_process = platform::StartProcess(CString(platform::Utf8ToWide(OXA_WINDOW_PROBE)),
                                           {CString(title), CString(m_log.toStdU16String())}, CString(), &m_pid);
    }
    ~WindowProbe() { End(); }

    bool Started() const { return m_process != nullptr; }
    DWORD Pid() const { return m_pid; }
    // Reads the whole log afresh on each call and compares complete lines, so "show 1" does not
    // match "show 10". A log that cannot be opened yet counts as "not logged", which lets a test
    // poll before the probe has written anything.
    bool Logged(const QString& line) const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).split('\n').contains(line);
    }
    void End()
    {
        // A test may end the probe itself and the destructor calls End again; the cleared handle
        // turns the second call into a no-op.
        if (!m_process)
            return;
        TerminateProcess(m_process, 1);
        CloseHandle(m_process);
        m_process = nullptr;
    }

  private:
    QString m_log;
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
};

// Searches until the window is found (the probe needs a moment to come up).
HWND FindWithin(const char16_t* cls, const std::u16string& title, int guardMs = kGuardMs)
{
    HWND found = nullptr;
    // The condition stores each search's result, so the caller gets the handle of the last
    // attempt, or null once guardMs has run out.
    RunUntil([&] { return (found = FindWindowW(cls, title.c_str())) != nullptr; }, guardMs);
    return found;
}

class RemoteWindowTest : public WindowTest {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no probe is started with an
    // unusable log folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Folder() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
};

TEST_F(RemoteWindowTest, FindsAnotherProgramsWindowAndShowsAndRaisesIt)
{
    const std::u16string title = UniqueTitle("RemoteProbe");
    WindowProbe probe(Folder(), title);
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(RunUntil([&] { return probe.Logged("ready"); }));

    HWND remote = FindWithin(nullptr, title);
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(IsWindow(remote));
    EXPECT_EQ(FindWindowW(nullptr, title.c_str()), remote) << "the same window gives the same handle";
    EXPECT_EQ(FindWindowW(u"RemoteProbe", title.c_str()), nullptr) << "a search that names a class stays here";

    // ShowWindow returns whether the window was visible before, not whether the call worked. That
    // is why the first call expects false and the same call below expects true.
    EXPECT_FALSE(ShowWindow(remote, SW_SHOW)) << "it was hidden before";
    // The log line proves that the request arrived in the other process, which the return value
    // alone would not show.
    EXPECT_TRUE(RunUntil([&] { return probe.Logged("show 1"); }));
    EXPECT_TRUE(ShowWindow(remote, SW_SHOW)) << "now it is visible";
    EXPECT_TRUE(SetForegroundWindow(remote));
    EXPECT_TRUE(RunUntil([&] { return probe.Logged("active"); }));

    // Nothing else reaches into the other program.
    char16_t text[64] = {};
    // The window was just found by its title, so it does have text; a length of 0 here means the
    // text is not fetched across the process border.
    EXPECT_EQ(GetWindowTextW(remote, text, 64), 0);
    EXPECT_EQ(SendMessageW(remote, WM_GETTEXTLENGTH, 0, 0), 0);
    RECT rc{};
    EXPECT_FALSE(GetWindowRect(remote, &rc));
}

TEST_F(RemoteWindowTest, OwnWindowsComeFirstAndAClassSearchStaysLocal)
{
    const std::u16string title = UniqueTitle("RemoteLocal");
    Probe& p = NewProbe();
    HWND own = Make(&p, WS_POPUP, 0, 0, 50, 50, nullptr, 0, nullptr, title.c_str());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, title.c_str()), own);
    EXPECT_EQ(FindWindowW(u"RemoteProbe", nullptr), nullptr) << "a search by class alone asks nobody";
}

TEST_F(RemoteWindowTest, AWindowOfAnEndedProgramIsGoneAndItsSocketIsCleared)
{
    const std::u16string title = UniqueTitle("RemoteEnded");
    WindowProbe probe(Folder(), title);
    ASSERT_TRUE(probe.Started());
    // There is no wait for "ready" here, since the repeated search itself covers the probe's
    // start.
    HWND remote = FindWithin(nullptr, title);
    ASSERT_NE(remote, nullptr);
    const std::string socket =
        platform::ui::WindowSocketPath(platform::ui::WindowSocketFolder(), static_cast<long>(probe.Pid()));
    // Without this check the missing file at the end could also mean that the path was wrong from
    // the start.
    ASSERT_TRUE(FileExists(socket));

    probe.End(); // SIGTERM: the probe leaves its socket file behind
    EXPECT_FALSE(IsWindow(remote));
    EXPECT_FALSE(ShowWindow(remote, SW_SHOW));
    EXPECT_FALSE(SetForegroundWindow(remote));
    // This search has to come before the file check below, because it is the step that clears the
    // socket.
    EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);
    EXPECT_FALSE(FileExists(socket)) << "the next search removes a dead program's socket";
}

TEST_F(RemoteWindowTest, HandlesThatWereNeverGivenOutAreNoWindows)
{
    for (std::uintptr_t value : {std::uintptr_t{0x7F0000000000u}, std::uintptr_t{0x7F0000000000u + 4 * 1000},
                                 std::uintptr_t{0x7F0000000001u}}) {
        // None of these numbers was handed out as a window, so each call has to answer false
        // without reading memory at that address.
        HWND bogus = reinterpret_cast<HWND>(value);
        EXPECT_FALSE(IsWindow(bogus));
        EXPECT_FALSE(ShowWindow(bogus, SW_SHOW));
        EXPECT_FALSE(SetForegroundWindow(bogus));
    }
}

// A program that takes the connection and never answers must not hang the search.
TEST_F(RemoteWindowTest, AProgramThatNeverAnswersIsPassedOver)
{
    const std::string folder = platform::ui::WindowSocketFolder();
    ASSERT_FALSE(folder.empty());
    DWORD sleeperPid = 0;
    // The socket needs a living process behind its id: the search removes the sockets of ended
    // programs, so an invented id could have the silent socket cleared away and not waited on.
    HANDLE sleeper = platform::StartProcess(u"sleep", {u"30"}, CString(), &sleeperPid);
    ASSERT_NE(sleeper, nullptr);
    const std::string path = platform::ui::WindowSocketPath(folder, static_cast<long>(sleeperPid));

    // A socket in the sleeper's name that listens but is never served.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections to a listening socket without any accept, so a searcher
    // connects successfully and then waits for a reply that does not come.
    ASSERT_EQ(::listen(fd, 4), 0);

    const std::u16string title = UniqueTitle("RemoteHung");
    WindowProbe probe(Folder(), title);
    ASSERT_TRUE(probe.Started());
    EXPECT_NE(FindWithin(nullptr, title), nullptr) << "the program that answers is still found";
    // A title nobody has cannot end the search early with a match, so this call has to get past
    // the silent socket before it returns null.
    EXPECT_EQ(FindWindowW(nullptr, UniqueTitle("NoSuchWindow").c_str()), nullptr);

    ::close(fd);
    ::unlink(path.c_str());
    TerminateProcess(sleeper, 1);
    CloseHandle(sleeper);
}

// Our own socket answers the other programs; bad requests get nothing and break nothing.
class OwnSocket : public RemoteWindowTest {
  protected:
    // Sends the bytes unchanged, so a test can pass malformed frames too, and returns whatever
    // came back before the reply was complete, the connection closed or the guard time ran out.
    QByteArray Exchange(const QByteArray& bytes)
    {
        const std::string path =
            platform::ui::WindowSocketPath(platform::ui::WindowSocketFolder(), static_cast<long>(::getpid()));
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        // The text is 13 bytes long, so neither Value nor a check for an empty reply can mistake a
        // failed connection for a refusal.
        if (!socket.waitForConnected(kGuardMs))
            return "no connection";
        socket.write(bytes);
        socket.flush();
        QByteArray reply;
        RunUntil([&] {
            reply += socket.readAll();
            return reply.size() >= 8 || socket.state() == QLocalSocket::UnconnectedState;
        });
        // Picks up bytes that arrived between the last read and the moment the wait ended.
        reply += socket.readAll();
        return reply;
    }
    static std::uint64_t Value(const QByteArray& reply)
    {
        // A complete reply is one 8-byte big-endian number. Other lengths become all ones, which
        // differs from both 0 for a refusal and 1 for a yes.
        return reply.size() == 8 ? qFromBigEndian<quint64>(reply.constData()) : ~std::uint64_t{0};
    }
};

TEST_F(OwnSocket, AnswersASearchForOneOfOurWindows)
{
    const std::u16string title = UniqueTitle("OwnSocket");
    Probe& p = NewProbe();
    HWND own = Make(&p, WS_POPUP, 0, 0, 50, 50, nullptr, 0, nullptr, title.c_str());
    ASSERT_NE(own, nullptr);

    platform::ui::WindowRequest find;
    // The operation stays at its default, which acts as the search by title; the reply is then the
    // window's handle as a number.
    find.title = QString::fromStdU16String(title);
    EXPECT_EQ(Value(Exchange(platform::ui::EncodeWindowRequest(find))), reinterpret_cast<std::uintptr_t>(own));

    platform::ui::WindowRequest alive;
    alive.op = platform::ui::WindowOp::Alive;
    alive.handle = reinterpret_cast<std::uintptr_t>(own);
    EXPECT_EQ(Value(Exchange(platform::ui::EncodeWindowRequest(alive))), 1u);
}

TEST_F(OwnSocket, RefusesWhatIsNoRequest)
{
    Probe& p = NewProbe();
    // Both windows are made without WS_VISIBLE, so the visibility checks at the end reveal a show
    // request that got through.
    HWND own = Make(&p, WS_POPUP, 0, 0, 50, 50);
    HWND child = Make(&p, WS_CHILD, 0, 0, 10, 10, own, 5);
    ASSERT_NE(child, nullptr);

    auto framed = [](const QByteArray& body) {
        // A frame is the body's length as four big-endian bytes, then the body: "garbage" goes out
        // as 00 00 00 07 and its seven characters. The explicit size 4 below matters, since the
        // leading zero bytes would end a C string.
        char head[4];
        qToBigEndian<quint32>(static_cast<quint32>(body.size()), head);
        return QByteArray(head, 4) + body;
    };
    platform::ui::WindowRequest showChild;
    showChild.op = platform::ui::WindowOp::Show;
    showChild.handle = reinterpret_cast<std::uintptr_t>(child);
    showChild.command = SW_SHOW;
    platform::ui::WindowRequest badCommand = showChild;
    // Aimed at the top-level window, so the command 99 is the only thing left to refuse.
    badCommand.handle = reinterpret_cast<std::uintptr_t>(own);
    badCommand.command = 99;

    EXPECT_EQ(Value(Exchange(framed("garbage"))), 0u);
    EXPECT_EQ(Value(Exchange(framed(QByteArray(1, '\x09')))), 0u) << "an unknown operation";
    EXPECT_EQ(Value(Exchange(platform::ui::EncodeWindowRequest(showChild))), 0u)
        << "children are not shown from outside";
    EXPECT_EQ(Value(Exchange(platform::ui::EncodeWindowRequest(badCommand))), 0u);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowVisible(own));
    // The frame announces 4,294,967,295 bytes. It gets no bytes back at all, unlike the refusals
    // above, which answer with an 8-byte zero.
    EXPECT_EQ(Exchange(QByteArray("\xff\xff\xff\xff", 4)).size(), 0) << "an oversized frame is dropped unread";
    EXPECT_TRUE(IsWindow(own));
}

} // namespace
