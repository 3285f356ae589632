// Whether an online account is saved ("OnlineUser" of the key/value store): the
// main window's check and the question dialog's.
#pragma once

namespace host {

// True when the list was read and is not empty; it writes nothing.
bool HasCloudAccount();

} // namespace host
