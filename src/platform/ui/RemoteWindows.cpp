// Windows of the user's other programs on the layer, reached through their
// sockets in the private per-user folder (see WindowExchange.h).
#include "RemoteWindows.h"
#include "WindowExchange.h"

#include <platform/LastError.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace platform::ui {
namespace {

// Far above the numbers of our own windows, so that no local call follows one.
constexpr std::uintptr_t kRemoteBase = 0x7F0000000000u;

// A remote window: the process (with its start time, so that a pid used again
// by another program is not taken for it) and its handle there.
struct RemoteWindow {
    long pid = 0;
    unsigned long long started = 0;
    std::uint64_t handle = 0;
};

struct RemoteTable {
    std::mutex lock;
    std::vector<RemoteWindow> windows; // the handle of entry i is kRemoteBase + 4 i
};

RemoteTable& Table()
{
    static auto* table = new RemoteTable;
    return *table;
}

// The process's start time in clock ticks (field 22 of /proc/<pid>/stat); 0 when gone.
unsigned long long StartTimeOf(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')'); // the program name may hold blanks and parentheses
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

bool ProcessGone(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

HWND HandleFor(const RemoteWindow& window)
{
    RemoteTable& t = Table();
    std::lock_guard guard(t.lock);
    auto it = std::find_if(t.windows.begin(), t.windows.end(), [&](const RemoteWindow& w) {
        return w.pid == window.pid && w.started == window.started && w.handle == window.handle;
    });
    if (it == t.windows.end())
        it = t.windows.insert(t.windows.end(), window);
    return reinterpret_cast<HWND>(kRemoteBase + 4 * static_cast<std::uintptr_t>(it - t.windows.begin()));
}

std::optional<RemoteWindow> Lookup(HWND hwnd)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    if (value < kRemoteBase || (value - kRemoteBase) % 4 != 0)
        return std::nullopt;
    const std::size_t index = (value - kRemoteBase) / 4;
    RemoteTable& t = Table();
    std::lock_guard guard(t.lock);
    if (index >= t.windows.size())
        return std::nullopt;
    return t.windows[index];
}

// One request to one process, within the exchange's time.
std::optional<std::uint64_t> Ask(const std::string& socketPath, const QByteArray& frame)
{
    const QDeadlineTimer deadline(kWindowExchangeMs);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return std::nullopt;
    socket.write(frame);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    while (socket.bytesAvailable() < 8)
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    const QByteArray reply = socket.read(8);
    socket.abort();
    return qFromBigEndian<quint64>(reply.constData());
}

// The other processes that listen, in pid order; the sockets of dead ones are removed.
std::vector<long> Peers(const std::string& folder)
{
    std::vector<long> pids;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return pids;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.size() > 10 ||
            !std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long pid = std::stol(name);
        if (pid <= 0 || pid == static_cast<long>(::getpid()))
            continue;
        if (ProcessGone(pid)) {
            ::unlink(WindowSocketPath(folder, pid).c_str());
            continue;
        }
        pids.push_back(pid);
    }
    ::closedir(dir);
    std::sort(pids.begin(), pids.end());
    return pids;
}

std::optional<std::uint64_t> Call(HWND hwnd, WindowOp op, int command = 0)
{
    const std::optional<RemoteWindow> window = Lookup(hwnd);
    const std::string folder = window ? WindowSocketFolder() : std::string();
    if (!window || folder.empty() || StartTimeOf(window->pid) != window->started)
        return std::nullopt;
    WindowRequest request;
    request.op = op;
    request.handle = window->handle;
    request.command = command;
    return Ask(WindowSocketPath(folder, window->pid), EncodeWindowRequest(request));
}

BOOL CallForBool(HWND hwnd, WindowOp op, int command = 0)
{
    const std::optional<std::uint64_t> answer = Call(hwnd, op, command);
    if (!answer) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return *answer != 0 ? TRUE : FALSE;
}

} // namespace

HWND FindRemoteWindow(const char16_t* title)
{
    if (!title)
        return nullptr;
    const std::string folder = WindowSocketFolder();
    if (folder.empty())
        return nullptr;
    WindowRequest request;
    request.op = WindowOp::Find;
    request.title = QString::fromUtf16(title);
    const QByteArray frame = EncodeWindowRequest(request);
    for (long pid : Peers(folder)) {
        const unsigned long long started = StartTimeOf(pid);
        const std::optional<std::uint64_t> handle = Ask(WindowSocketPath(folder, pid), frame);
        if (handle && *handle != 0 && started != 0 && StartTimeOf(pid) == started)
            return HandleFor(RemoteWindow{pid, started, *handle});
    }
    return nullptr;
}

bool IsRemoteWindow(HWND hwnd)
{
    return Lookup(hwnd).has_value();
}

BOOL RemoteShowWindow(HWND hwnd, int command)
{
    return CallForBool(hwnd, WindowOp::Show, command);
}

BOOL RemoteSetForegroundWindow(HWND hwnd)
{
    return CallForBool(hwnd, WindowOp::Foreground);
}

BOOL RemoteIsWindow(HWND hwnd)
{
    return Call(hwnd, WindowOp::Alive).value_or(0) != 0 ? TRUE : FALSE;
}

} // namespace platform::ui
