#pragma once
// The cloud engine's stand-in: requests go to <base>/engine.
#include "RecordingStandIn.h"

#include <cstddef>
#include <string>

namespace oxa::test {

class EngineStandIn : public RecordingStandIn {
  public:
    std::string Address() const { return Base() + "/engine"; }

    // Whether the request's head names this sub-command and version.
    static bool HasSub(const Request& request, int sub, int ver)
    {
        return request.body.find("\"sub\": " + std::to_string(sub) + ",\"ver\": " + std::to_string(ver) + "}") !=
               std::string::npos;
    }
    // The requests so far of that sub-command and version.
    std::size_t CountSub(int sub, int ver) const
    {
        std::size_t n = 0;
        for (const auto& request : Requests())
            n += HasSub(request, sub, ver) ? 1 : 0;
        return n;
    }
};

} // namespace oxa::test
