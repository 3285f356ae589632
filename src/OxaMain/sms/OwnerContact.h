// The shop owner's mobile, where the SMS copies and reports go.
#pragma once

#include <platform/CString.h>

class CMainHost;

namespace sms {

// Operator 1's contact ("user.r" through the host); empty without a host or
// when it cannot be read. Shows nothing.
CString OwnerContact(CMainHost* pHost);

} // namespace sms
