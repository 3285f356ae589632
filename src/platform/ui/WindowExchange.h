// The exchange by which the user's other programs on the layer find and raise
// our top-level windows (FindWindow by title across processes). Internal.
//
// Each process with top-level windows listens on a local socket named by its pid
// in a private per-user folder. A request is one frame: a 32-bit length and a
// QDataStream body; the answer is one 64-bit value. One request per connection.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QLocalSocket;

namespace platform::ui {

enum class WindowOp : std::uint8_t {
    Find = 1,       // a top-level window by title: its handle, or 0
    Show = 2,       // ShowWindow(handle, command): its answer
    Foreground = 3, // SetForegroundWindow(handle): its answer
    Alive = 4,      // whether handle is one of our live top-level windows
};

struct WindowRequest {
    WindowOp op = WindowOp::Find;
    QString title;
    std::uint64_t handle = 0;
    std::int32_t command = 0;
};

// Requests longer than this are refused unread.
inline constexpr std::uint32_t kMaxWindowFrame = 16 * 1024;
// How long one exchange with one process may take.
inline constexpr int kWindowExchangeMs = 1000;

QByteArray EncodeWindowRequest(const WindowRequest& request); // with its length in front
std::optional<WindowRequest> DecodeWindowRequest(const QByteArray& body);

// The folder of the sockets ("" when none can be used) and one process's socket in it.
std::string WindowSocketFolder();
std::string WindowSocketPath(const std::string& folder, long pid);

} // namespace platform::ui
