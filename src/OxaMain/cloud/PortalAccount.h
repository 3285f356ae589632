// The online account's checks and registration at the maker's portal API
// (host/PortalApi.h). Each call blocks its caller for one exchange; the dialogs
// run them on a worker.
#pragma once

#include <platform/CString.h>

// The reply of "checkpwd" (name, password, source); empty when the exchange failed.
// The caller reads its code with GetXmlReturnCode.
CString PortalCheckPassword(CString strAccount, CString strPassword);
// "checkLoginName": 1 the name is free, 0 it is taken, -1 anything else (no reply included).
int PortalCheckLoginName(CString strAccount);
// "checkUserEmail": 1 the address is free, 0 it is taken, -1 anything else.
int PortalCheckUserEmail(CString strEmail);
// "commonReg": 1 when the reply's code is "0", else 0; the reply is always handed back.
int PortalRegisterUser(CString strAccount, CString strPassword, CString strEmail, CString& strReply);

namespace portal {

// A check's answer from its reply: 1 for code "0", 0 for "1", -1 otherwise.
int FreeOrTaken(const CString& strReply);

} // namespace portal
