// The template-order service's addresses and its one request road. The base
// address is the key PrintOrderService of [OnlineServices] in the system
// settings; only http:// and https:// addresses are used.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

namespace print_order {

// The full address of a request, or an empty text when the base is not set or
// is no web address. Order numbers and statuses go in URL-encoded.
CString NewNumberAddress();
CString StateAddress(const CString& strOrderCode);
CString StatusAddress(const CString& strOrderCode, int nStatus);
// The review of the SMS-template orders of strCodes (comma-joined); empty without codes.
CString ReviewsAddress(const CString& strCodes);

// One request; the reply as UTF-8 text, trimmed. An empty address sends nothing
// and answers "Error", as a request that cannot be opened does.
CString Request(const CString& strAddress);

// One statement of an order's local copy ("sele_sql" or "exec_sql") through the
// main window's text road, which shows nothing; TRUE when the service ran it.
BOOL RunLocalStatement(const char* cmd, const CString& strSql, CString& strReply);

} // namespace print_order
