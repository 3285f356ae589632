/*
 * Runs outside programs with posix_spawnp and builds a virtual screen from them: one Xvfb server
 * for each RealDesk, with command-line X tools run against it for input, window lookups and
 * screenshots. Input and window queries go through X(), which adds this server's DISPLAY and calls
 * RunTool, so each one is a finished process by the time it returns. Failures come back as values
 * (pid 0, code -1, an empty list, a null image), not as exceptions. WaitFor is the shared way to
 * wait for a state, used for the server's start and its shutdown.
 */
#include "RealDesk.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace oxa::realinput {
namespace {

// This process's environment with env's entries put over it.
std::vector<std::string> Merged(const std::vector<std::string>& env)
{
    std::vector<std::string> all;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // The "=" is part of the comparison so that only the whole name matches: DISPLAY=:5 in env
        // drops an inherited DISPLAY=:0 but leaves DISPLAY_X=1 alone.
        for (const std::string& own : env)
            replaced = replaced || own.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            all.push_back(entry);
    }
    all.insert(all.end(), env.begin(), env.end());
    return all;
}

// The pointers lead into the strings of texts, which must outlive the spawn call and stay
// unchanged until then. The closing null is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Takes argv by value because the spawn call wants writable char pointers. argv must hold at least
// the program's name. The caller keeps ownership of actions and destroys it; 0 means nothing was
// started.
int Spawn(std::vector<std::string> argv, const std::vector<std::string>& env, posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> all = Merged(env);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> vars = Pointers(all);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], actions, nullptr, args.data(), vars.data()) != 0)
        return 0;
    return pid;
}

} // namespace

ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    ToolResult result;
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made onto descriptor 1 does
    // not carry the flag. The parent later closes its own write end, or the read loop would never
    // see the end of the output.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int pid = Spawn(argv, env, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[65536];
    // Reads to the end before waiting for the exit: a tool that prints more than the pipe holds
    // would block on its write while waitpid blocked on the tool.
    for (ssize_t got; pid != 0 && (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            result.out.append(buffer, static_cast<size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    if (pid == 0)
        return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool killed by a signal gives -1, the same as one that could not be started.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Output and errors are appended to the one log file. Nothing waits for the process here, so its
// id has to go to StopProcess to be reaped.
int StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logFile)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int pid = Spawn(argv, env, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void StopProcess(int pid, int graceMs)
{
    // 0 is what a failed start returns, and kill() with 0 would signal this process's whole group.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    // waitpid answers 0 only while the child still runs; its id (just reaped) or -1 (no such
    // child) both count as ended.
    const bool ended = WaitFor([pid] { return ::waitpid(pid, nullptr, WNOHANG) != 0; }, graceMs);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

// done() is asked at least once, even with a timeout of 0, and once more after the deadline. It is
// not asked again after it held, which StopProcess needs because its check reaps the child.
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// ---- RealDesk ----

RealDesk::RealDesk()
{
    // A server that reported its display but does not answer on it is ended and another one started.
    for (int attempt = 0; attempt < 3 && !Up(); ++attempt) {
        Start();
        if (Up() && !WaitFor([this] { return Answers(); }, 10000)) {
            // Clearing the pid and the display makes Up() false, so the loop tries again; after
            // the last attempt the desk simply stays down.
            StopProcess(m_pid, 5000);
            m_pid = 0;
            m_display.clear();
        }
    }
}

void RealDesk::Start()
{
    // Xvfb writes the number of the display it took to the descriptor: no race
    // with other servers over a free number.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    const int childFd = 3;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    // -noreset: a server resets when its last client leaves, and refuses connections while
    // it does; the check that it answers is such a client, so the program started right
    // after it could meet the reset (on a loaded machine it did).
    m_pid = Spawn({"Xvfb", "-displayfd", std::to_string(childFd), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"},
                  {}, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // Reads byte by byte up to the newline, waiting up to 15 seconds for each: "7\n" gives the
    // display ":7". If the server exits early, the pipe ends and the loop stops.
    while (m_pid != 0 && ::poll(&ready, 1, 15000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (!number.empty())
        m_display = ":" + number;
}

bool RealDesk::Answers() const
{
    return !m_display.empty() && X({"xdpyinfo"}).code == 0;
}

RealDesk::~RealDesk()
{
    StopProcess(m_pid, 5000);
}

ToolResult RealDesk::X(std::vector<std::string> argv) const
{
    // Put over the inherited DISPLAY, so the tools act on this server and not on the desktop the
    // tests were started from.
    return RunTool(argv, {"DISPLAY=" + m_display});
}

std::vector<XWindow> RealDesk::Windows() const
{
    std::vector<XWindow> windows;
    std::istringstream ids(X({"xdotool", "search", "--onlyvisible", "--classname", "OxaMain"}).out);
    // A search that fails or finds nothing prints no ids, so the list is empty. A window that
    // closes before its geometry is read keeps size 0x0 and is dropped below.
    for (unsigned long id = 0; ids >> id;) {
        XWindow window;
        window.id = id;
        window.name = X({"xdotool", "getwindowname", std::to_string(id)}).out;
        if (!window.name.empty() && window.name.back() == '\n')
            window.name.pop_back();
        std::istringstream shell(X({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}).out);
        int x = 0, y = 0, w = 0, h = 0;
        for (std::string line; std::getline(shell, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const int value = std::atoi(line.c_str() + eq + 1);
            const std::string key = line.substr(0, eq);
            if (key == "X")
                x = value;
            else if (key == "Y")
                y = value;
            else if (key == "WIDTH")
                w = value;
            else if (key == "HEIGHT")
                h = value;
        }
        window.rect = QRect(x, y, w, h);
        // Qt's helper windows (1x1) are no window a person sees.
        if (w > 1 && h > 1)
            windows.push_back(window);
    }
    return windows;
}

// With no match the returned window has id 0, which is what callers test.
XWindow RealDesk::Find(const std::string& part) const
{
    for (const XWindow& window : Windows())
        if (window.name.find(part) != std::string::npos)
            return window;
    return {};
}

unsigned long RealDesk::Focus() const
{
    return std::strtoul(X({"xdotool", "getwindowfocus"}).out.c_str(), nullptr, 10);
}

void RealDesk::MoveTo(QPoint at) const
{
    // --sync waits until the pointer has moved, so a click that follows lands on the new place.
    X({"xdotool", "mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y())});
}

void RealDesk::Click(QPoint at) const
{
    MoveTo(at);
    X({"xdotool", "click", "1"});
}

void RealDesk::DoubleClick(QPoint at) const
{
    MoveTo(at);
    // One xdotool run for both presses keeps them 80 ms apart, whatever time it takes to start a
    // process.
    X({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
}

void RealDesk::Key(const std::string& keys) const
{
    X({"xdotool", "key", "--delay", "60", keys});
}

void RealDesk::Type(const std::string& utf8) const
{
    const QString text = QString::fromStdString(utf8);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        X({"xdotool", "type", "--delay", "60", utf8});
        return;
    }
    // xdotool lends one spare key to each character in turn and rebinds it for the next; a
    // program that reads a press after the rebinding sees no character. The word's characters
    // get keys of their own first, so nothing is rebound while it is typed.
    std::vector<std::string> keys{"xdotool", "key", "--delay", "60"};
    std::vector<std::string> map{"xmodmap"};
    // From 230: on Xvfb's default map some keycodes below it are modifiers (203 mod5, 205 mod1).
    int code = 230;
    // For 银行 this maps keycode 230 to U94F6 and 231 to U884C, then presses those two symbols. X
    // keycodes end at 255, so one call has room for 26 characters.
    for (const QChar c : text) {
        const std::string sym = "U" + QString::number(c.unicode(), 16).toUpper().toStdString();
        map.push_back("-e");
        map.push_back("keycode " + std::to_string(code++) + " = " + sym);
        keys.push_back(sym);
    }
    // X() returns only after xmodmap has ended, so the new keys exist before the first is pressed.
    X(map);
    X(keys);
}

QImage RealDesk::Shot() const
{
    // A failed capture leaves the image null; Painted and Differs both answer false for it.
    const ToolResult png = X({"import", "-window", "root", "png:-"});
    QImage image;
    image.loadFromData(QByteArray::fromStdString(png.out), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

void RealDesk::Save(const QImage& shot, const std::string& name) const
{
    std::filesystem::create_directories(SHOTS_DIR);
    shot.save(QString::fromStdString(std::string(SHOTS_DIR) + "/" + name), "PNG");
}

bool Painted(const QImage& shot, const QRect& rect, QRgb background)
{
    const QRect inside = rect.intersected(shot.rect());
    if (inside.isEmpty())
        return false;
    auto apart = [](QRgb a, QRgb b) {
        // Summed over the three channels: white against (245,245,245) is 30 and still counts as
        // alike, while (244,245,245) is 31 and counts as apart.
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 30;
    };
    // Drawn: unlike the page's background, and not one flat colour (an area nobody painted).
    const QRgb corner = shot.pixel(inside.topLeft());
    // Both counts are needed: a flat patch in another colour is unlike the background everywhere
    // but never unlike its own corner, so it does not pass.
    int unlikeBackground = 0, unlikeCorner = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            unlikeBackground += apart(pixel, background) ? 1 : 0;
            unlikeCorner += apart(pixel, corner) ? 1 : 0;
        }
    // A label's few strokes count.
    const int enough = std::max(8, inside.width() * inside.height() / 100);
    // One pixel in a hundred, but at least 8: a 24x12 area needs 8, a 160x24 field needs 38.
    return unlikeBackground >= enough && unlikeCorner >= enough;
}

// Exact comparison, where one changed pixel is enough, so a blinking cursor inside rect counts
// too. A rectangle outside either shot gives false.
bool Differs(const QImage& a, const QImage& b, const QRect& rect)
{
    const QRect inside = rect.intersected(a.rect()).intersected(b.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

} // namespace oxa::realinput
