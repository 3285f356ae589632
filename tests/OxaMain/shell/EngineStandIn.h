#pragma once
// The cloud engine's stand-in: requests go to <base>/engine.
#include "RecordingStandIn.h"

namespace oxa::test {

class EngineStandIn : public RecordingStandIn {
  public:
    std::string Address() const { return Base() + "/engine"; }
};

} // namespace oxa::test
