#pragma once
// How large a request body may be. The bound is chosen before the body is parsed, from
// the raw "cmd" and "sid": a caller without a session reaches only the open commands,
// whose requests are small; a session's commands carry bills and lists; two commands
// carry a whole file.
#include <cstddef>
#include <string_view>

namespace msbd {

class SessionTable;

struct RequestLimits {
    static constexpr std::size_t kWithoutSession = 64u * 1024;
    static constexpr std::size_t kWithSession = 16u * 1024 * 1024;
    // A picture (Base64 of the image file, large and small) or a packed statement list.
    static constexpr std::size_t kFileCommand = 32u * 1024 * 1024;
    // Above this a body is not read at all.
    static constexpr std::size_t kLargest = kFileCommand;

    static bool IsFileCommand(std::string_view cmd);
    // The bound for a request naming this command and session id. The fixed ids of the
    // configuration count as no session: the commands they open are small.
    static std::size_t For(std::string_view cmd, std::string_view sid, const SessionTable& sessions);
};

}  // namespace msbd
