#pragma once
// The SMS, status and portal service's stand-in: its address is the base.
#include "RecordingStandIn.h"

namespace oxa::test {

class NoticesStandIn : public RecordingStandIn {
  public:
    std::string Address() const { return Base(); }
};

} // namespace oxa::test
