// The template-order service's addresses and its one request road. The base
// address is the key PrintOrderService of [OnlineServices] in the system
// settings; only http:// and https:// addresses are used.
#pragma once

#include <platform/CString.h>

namespace print_order {

// The full address of a request, or an empty text when the base is not set or
// is no web address. Order numbers and statuses go in URL-encoded.
CString NewNumberAddress();
CString StateAddress(const CString& strOrderCode);
CString StatusAddress(const CString& strOrderCode, int nStatus);

// One request; the reply as UTF-8 text, trimmed. An empty address sends nothing
// and answers "Error", as a request that cannot be opened does.
CString Request(const CString& strAddress);

} // namespace print_order
