/*
 * Runs the service executable as a child process for tests and talks to it over loopback HTTP.
 * Start spawns it on a home directory and learns the port from its standard output; that port, the
 * child's pid and the session id from Login are the state the later requests rely on. Requests
 * built as JSON pass from Ok or Refusal through Call, Post and PostRaw, and come back as parsed
 * JSON or null. RawConnection works below the HTTP library, for exchanges that need control over
 * single bytes and timing. RunOnce is separate from that state: it starts a process of its own,
 * collects its errors and exit code, and ends it.
 */
#include "MsbdHarness.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program; both spawning methods hand it on
// so that the child inherits the test's environment.
extern char** environ;

namespace msbd::test {

namespace {

std::string MakeHome()
{
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    // An empty result tells Start that there is no home to run on.
    std::string pattern = (std::filesystem::temp_directory_path() / "msbd-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// Reads the "listening on http://127.0.0.1:PORT/tlxd" line, within a few seconds.
int ReadPort(int fd)
{
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 200 ms lets the loop check its deadline again even when the child
        // prints nothing.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buffer[256];
        ssize_t got = read(fd, buffer, sizeof buffer);
        // End of file here means the child closed its output, usually by exiting, before it
        // announced a port; 0 reports that at once instead of waiting out the deadline.
        if (got <= 0)
            return 0;
        text.append(buffer, static_cast<size_t>(got));
        size_t at = text.find("127.0.0.1:");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            return std::atoi(text.c_str() + at + 10);
    }
    return 0;
}

std::unique_ptr<httplib::Client> ClientFor(int port)
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(60, 0);
    // A large body waits on a service that a loaded machine may not schedule for seconds:
    // the library's 5 s would end such an exchange half-written.
    client->set_write_timeout(60, 0);
    client->set_tcp_nodelay(true);
    return client;
}

// Status 0 when the exchange failed.
HttpAnswer AnswerOf(const httplib::Result& res)
{
    // The body and headers are copied out because the result belongs to the library call; on
    // failure only the error text is filled in.
    HttpAnswer answer;
    if (!res) {
        answer.error = httplib::to_string(res.error());
        return answer;
    }
    answer.status = res->status;
    answer.body = res->body;
    for (const auto& [k, v] : res->headers)
        answer.headers.emplace(k, v);
    return answer;
}

}  // namespace

Json::Value Obj(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    // Starting from an explicit object makes an empty list yield {} rather than null. If a key is
    // repeated, the last value wins.
    Json::Value v(Json::objectValue);
    for (const auto& [key, value] : members)
        v[key] = value;
    return v;
}

MsbdHarness::MsbdHarness() : MsbdHarness(Options{}) {}

MsbdHarness::MsbdHarness(Options options) : m_options(std::move(options))
{
    if (!m_options.home.empty()) {
        m_home = m_options.home;
        // A home given by the caller outlives the harness: the destructor removes only a directory
        // that was made here, so another harness can continue on the same data.
        m_ownHome = false;
    } else {
        m_home = MakeHome();
    }
    // The configuration has to be on disk before Start, since the child is launched with this home
    // directory.
    if (!m_options.extraConf.empty()) {
        std::filesystem::create_directories(m_home + "/conf");
        std::ofstream conf(m_home + "/conf/app.conf");
        conf << "port=5168\n" << m_options.extraConf << "\n";
    }
    Start();
}

MsbdHarness::~MsbdHarness()
{
    // Quit sets m_pid to -1 once the child is reaped, whatever its exit code, so Kill then does
    // nothing. It acts only when the child outlasted Quit's wait.
    if (m_pid > 0 && Quit() != 0)
        Kill();
    if (m_ownHome && !m_home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }
}

bool MsbdHarness::Start()
{
    int pipeFds[2];
    if (m_home.empty() || pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end of the pipe, which is how ReadPort sees
    // the announcement. The actions run in the order they were added.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Append mode keeps what an earlier run wrote, so the errors from before and after a Restart
    // end up in the same file.
    if (!m_options.errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_options.errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The array holds bare pointers into environ and m_options.environment, and must end with a
    // null pointer. Neither source may change until posix_spawn has returned.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (std::string& extra : m_options.environment)
        env.push_back(extra.data());
    env.push_back(nullptr);
    std::string exe = MSBD_EXE;
    std::vector<std::string> args = {exe, "--home", m_home, "--port", "0"};
    if (m_options.demo)
        args.push_back("--demo");
    // These pointers lead into the strings of args, so every argument has to be added before this
    // loop; a later push_back could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or ReadPort would never see end of file when
    // the child dies early.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return false;
    }
    // The pid is stored before the port is read so that Kill can end and reap a child that never
    // announced one.
    m_pid = pid;
    m_port = ReadPort(pipeFds[0]);
    close(pipeFds[0]);
    // A session id belongs to the process that issued it, so after each start the tests have to
    // log in again.
    m_sid.clear();
    if (m_port <= 0) {
        Kill();
        return false;
    }
    return true;
}

HttpAnswer MsbdHarness::PostRaw(const std::string& body, const std::multimap<std::string, std::string>& headers) const
{
    auto client = ClientFor(m_port);
    // A header passed by the caller is added beside these defaults, not in place of them, because
    // the library's header map allows repeated names.
    httplib::Headers h{{"Accept-Language", "zh-cn,en-us;q=0.5"}, {"Proxy-Connection", "Keep-Alive"}};
    for (const auto& [k, v] : headers)
        h.emplace(k, v);
    return AnswerOf(client->Post("/tlxd", h, body, "application/x-www-form-urlencoded; charset=UTF-8"));
}

HttpAnswer MsbdHarness::Get(const std::string& path) const
{
    return AnswerOf(ClientFor(m_port)->Get(path));
}

Json::Value MsbdHarness::Post(const Json::Value& request) const
{
    Json::StreamWriterBuilder writer;
    HttpAnswer answer = PostRaw(Json::writeString(writer, request));
    Json::Value reply;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(answer.body);
    // A failed exchange, a status other than 200 and a body that is not JSON all come back as
    // null. Tests that need to tell them apart use PostRaw.
    if (answer.status != 200 || !Json::parseFromStream(reader, in, &reply, &errors))
        return Json::Value(Json::nullValue);
    return reply;
}

std::string MsbdHarness::Login(const std::string& usr, const std::string& pwd)
{
    Json::Value request;
    request["cmd"] = "sys.login";
    request["ver"] = 1;
    request["usr"] = usr;
    request["pwd"] = pwd;
    Json::Value reply = Post(request);
    // A refused login also clears the id of an earlier session, so m_sid is either the latest
    // accepted id or empty.
    m_sid = reply.isObject() && reply["rst"].asInt() == 1 ? reply["sid"].asString() : std::string();
    return m_sid;
}

Json::Value MsbdHarness::Call(const std::string& cmd, Json::Value fields) const
{
    // A null argument is replaced by an empty object. The command and version are always
    // overwritten, but a "sid" already among the fields is kept, so a test can send a foreign or
    // empty session id.
    if (!fields.isObject())
        fields = Json::Value(Json::objectValue);
    fields["cmd"] = cmd;
    fields["ver"] = 1;
    if (!fields.isMember("sid"))
        fields["sid"] = m_sid;
    return Post(fields);
}

Json::Value MsbdHarness::Ok(const std::string& cmd, Json::Value fields) const
{
    Json::Value r = Call(cmd, std::move(fields));
    // A null reply reads as 0 here, so a failed exchange fails this expectation just as a refusal
    // does.
    EXPECT_EQ(r["rst"].asInt(), 1) << cmd << ": " << r["msg"].asString();
    return r;
}

std::string MsbdHarness::Refusal(const std::string& cmd, Json::Value fields) const
{
    // The fields are copied, not moved as in Ok, because the failure message below prints them.
    Json::Value r = Call(cmd, fields);
    EXPECT_EQ(r["rst"].asInt(), -1) << cmd << " " << fields.toStyledString();
    return r["rst"].asInt() == -1 ? r["msg"].asString() : "";
}

void MsbdHarness::Kill()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    int status = 0;
    // Waiting for the killed child removes its zombie entry and ensures it is gone before a
    // Restart uses the same home.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int MsbdHarness::Quit()
{
    if (m_pid <= 0)
        return -1;
    // The commands below carry a session id, so one is obtained first if no test has logged in.
    // Their replies are ignored; only the exit of the process counts.
    if (m_sid.empty())
        Login();
    Json::Value fields;
    fields["sid"] = m_sid;
    Call("sys.logout", fields);
    Call("sys.quit", fields);
    // 200 rounds of 50 ms give the child about 10 seconds to leave. Both a timeout and death by a
    // signal return -1, but after a timeout m_pid is still set, and the caller has to use Kill.
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

bool MsbdHarness::Restart()
{
    // The home directory stays, so the new process finds the data of the old one. The port may
    // differ, and a RawConnection made earlier still points to the old process.
    if (m_pid > 0 && Quit() != 0)
        Kill();
    return Start();
}

int FieldIndex(const Json::Value& reply, const std::string& name)
{
    const Json::Value& flds = reply["flds"];
    for (Json::ArrayIndex i = 0; flds.isArray() && i < flds.size(); ++i)
        if (flds[i].asString() == name)
            return static_cast<int>(i);
    return -1;
}

const Json::Value& Cell(const Json::Value& reply, int row, const std::string& name)
{
    // Being static, this value can be returned by reference. Otherwise the reference leads into
    // reply, which must outlive it. With flds ["id","name"], Cell(reply, 0, "name") is rows[0][1].
    static const Json::Value null;
    int column = FieldIndex(reply, name);
    const Json::Value& rows = reply["rows"];
    if (column < 0 || !rows.isArray() || row < 0 || static_cast<Json::ArrayIndex>(row) >= rows.size())
        return null;
    return rows[row][column];
}

namespace {

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamping to 0 matters because poll takes a negative timeout as waiting forever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

RawConnection::RawConnection(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return;
    }
    // The connect itself blocks; only afterwards is the socket made non-blocking, so that poll
    // with a deadline governs every wait. m_fd is set last and therefore never holds an
    // unconnected socket.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_fd = fd;
}

RawConnection::~RawConnection()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool RawConnection::Send(const std::string& bytes, int boundMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    size_t sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        pollfd p{m_fd, POLLOUT, 0};
        if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0)
            return false;
        // send may take only part of the bytes, hence the running offset. MSG_NOSIGNAL turns a
        // write to a closed peer into an error instead of a SIGPIPE that would end the test
        // process.
        ssize_t n = send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return m_fd >= 0;
}

HttpAnswer RawConnection::ReadAnswer(int boundMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    HttpAnswer answer;
    size_t headEnd = std::string::npos;
    size_t bodyLength = 0;
    for (;;) {
        // The head is parsed once, when its blank line has arrived. With the blank line at offset
        // 80 and a Content-Length of 20, headEnd becomes 84 and the answer is complete at 104
        // buffered bytes.
        if (headEnd == std::string::npos && (headEnd = m_buffer.find("\r\n\r\n")) != std::string::npos) {
            std::istringstream head(m_buffer.substr(0, headEnd));
            std::string line;
            std::getline(head, line);
            // In "HTTP/1.1 200 OK" the code starts at offset 9; a line too short to hold one gives
            // status 0.
            int status = line.size() > 12 ? std::atoi(line.c_str() + 9) : 0;
            while (std::getline(head, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                size_t colon = line.find(':');
                if (colon == std::string::npos)
                    continue;
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                answer.headers.emplace(line.substr(0, colon), value);
            }
            auto length = answer.headers.find("Content-Length");
            bodyLength = length == answer.headers.end() ? 0 : std::stoul(length->second);
            answer.status = status;
            headEnd += 4;
        }
        if (headEnd != std::string::npos && m_buffer.size() >= headEnd + bodyLength) {
            answer.body = m_buffer.substr(headEnd, bodyLength);
            // Only this answer is removed. Bytes that came after it stay in m_buffer for the next
            // call, so several answers on one connection can be read in turn.
            m_buffer.erase(0, headEnd + bodyLength);
            return answer;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (m_fd < 0 || poll(&p, 1, MillisecondsLeft(deadline)) <= 0)
            return {};
        char chunk[65536];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return {};
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

bool RawConnection::PeerClosed(int boundMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (m_fd >= 0) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0)
            return false;
        // Data that still arrives is thrown away, so unread answers are lost to a later
        // ReadAnswer. End of file and a connection error both count as closed.
        char chunk[65536];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return true;
    }
    return false;
}

std::string PostHead(int port, long long contentLength)
{
    std::string head = "POST /tlxd HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                       "\r\nAccept-Language: zh-cn,en-us;q=0.5\r\n"
                       "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n";
    // A negative length selects chunked encoding, and the caller then has to send the body in
    // chunks. The length is written as given, without a check against the body, so a test can
    // announce more than it sends.
    head += contentLength < 0 ? "Transfer-Encoding: chunked\r\n"
                              : "Content-Length: " + std::to_string(contentLength) + "\r\n";
    return head + "\r\n";
}

}  // namespace msbd::test

namespace msbd::test {

MsbdHarness::RunResult MsbdHarness::RunOnce(const std::string& home, const std::vector<std::string>& args,
                                            int seconds)
{
    RunResult result;
    int out[2], err[2];
    if (pipe(out) != 0)
        return result;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> all = {MSBD_EXE, "--home", home, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, MSBD_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    std::string stdoutText;
    bool outOpen = rc == 0, errOpen = rc == 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Both pipes are read until the process closes them, so neither can fill up and stall it.
    while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
        // poll skips entries with a negative descriptor, so a pipe that has ended no longer wakes
        // the loop.
        pollfd p[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        if (poll(p, 2, 200) <= 0)
            continue;
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only POLLHUP, without POLLIN; the read is still needed to
            // get the end of file that clears its flag.
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = read(p[i].fd, buffer, sizeof buffer);
            if (got <= 0)
                (i == 0 ? outOpen : errOpen) = false;
            else
                (i == 0 ? stdoutText : result.errors).append(buffer, static_cast<size_t>(got));
        }
        // A process that gets as far as listening would not exit by itself, so it is killed here.
        // Its pipes then close, which ends the loop, and the exit code is left unset.
        if (!result.served && stdoutText.find("listening") != std::string::npos) {
            result.served = true;
            kill(pid, SIGKILL);
        }
    }
    close(out[0]);
    close(err[0]);
    if (rc != 0)
        return result;
    // The pipes close as the process ends; its exit follows within the same bound.
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    while (done != pid && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = waitpid(pid, &status, WNOHANG);
    }
    // A process still running at the deadline is killed and reaped, and the result carries no exit
    // code, only the errors gathered so far.
    if (done != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
    }
    if (WIFEXITED(status) && !result.served)
        result.exitCode = WEXITSTATUS(status);
    return result;
}

void RunOnFile(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from the function on failure, which is possible only because it returns
    // void.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::string PackText(const std::string& text, int level)
{
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites size with
    // the real length, and the resize cuts off the unused tail.
    uLongf size = compressBound(text.size());
    std::string compressed(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                        text.size(), level),
              Z_OK);
    compressed.resize(size);
    std::string encoded;
    // The final false turns off line breaks, giving one unbroken Base64 line. The source owns the
    // encoder and the encoder its sink, so neither is deleted here.
    CryptoPP::StringSource(compressed, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(encoded), false));
    return encoded;
}

// The connections are made in parallel and nothing is written before all of them stand,
// so the requests meet the service at once.
std::vector<Json::Value> MsbdHarness::PostAtOnce(const std::vector<Json::Value>& requests) const
{
    // Each thread writes only the element with its own index, so no lock is needed and replies
    // keep the order of the requests. An element stays null when its exchange fails.
    std::vector<Json::Value> replies(requests.size());
    std::latch start(static_cast<std::ptrdiff_t>(requests.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < requests.size(); ++i)
        threads.emplace_back([&, i] {
            const std::string body = Json::writeString(Json::StreamWriterBuilder(), requests[i]);
            RawConnection connection(m_port);
            // Every thread must arrive, even one whose connection failed; returning earlier would
            // leave the others waiting forever. That is why Connected is checked only afterwards.
            start.arrive_and_wait();
            if (!connection.Connected() ||
                !connection.Send(PostHead(m_port, static_cast<long long>(body.size())) + body))
                return;
            const HttpAnswer answer = connection.ReadAnswer(60000);
            if (answer.status != 200)
                return;
            Json::CharReaderBuilder reader;
            std::string errors;
            std::istringstream in(answer.body);
            if (!Json::parseFromStream(reader, in, &replies[i], &errors))
                replies[i] = Json::Value(Json::nullValue);
        });
    for (auto& t : threads)
        t.join();
    return replies;
}

}  // namespace msbd::test
