/*
 * Sizes a request body's bound by looking up the session first and the command second, so a file
 * command without a live session still gets 64 KiB.
 */
#include "server/RequestLimits.h"

#include "server/SessionTable.h"

#include <string>

namespace msbd {

bool RequestLimits::IsFileCommand(std::string_view cmd)
{
    return cmd == "product.picture.w" || cmd == "data.restore0";
}

std::size_t RequestLimits::For(std::string_view cmd, std::string_view sid, const SessionTable& sessions)
{
    if (sid.empty() || !sessions.Find(std::string(sid)))
        return kWithoutSession;
    return IsFileCommand(cmd) ? kFileCommand : kWithSession;
}

}  // namespace msbd
