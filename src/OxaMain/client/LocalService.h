// Process-wide values of the road to the local data service, set once by the
// start-up before the first request.
#pragma once

#include <platform/CString.h>

class CMarlow;

// The one transport object of the process.
extern CMarlow g_Marlow;

extern CString g_strWorkPath;        // the program's folder, no trailing backslash
extern CString g_strServiceExePath;  // g_strWorkPath + "\tlxd\msbd"
extern CString g_strServicePort;     // from tlxd/conf/app.conf, "5168" when none is given
extern CString LocalServiceUrl;      // "http://127.0.0.1:<port>/tlxd"

// The fixed session ids the service accepts for one command each; the service
// reads the same lines of tlxd/conf/app.conf (admin_sid, pc_sid).
extern CString g_strAdminSid;  // shop.r before anyone has signed in
extern CString g_strPcSid;     // task.prog sent as the pc

// The customer service number named in the address failure text.
extern CString g_strServicePhone;

// Sets every value above for the program folder workPath: the port is the text
// after the first "=" on the first line of tlxd/conf/app.conf (the whole line
// without one; blanks trimmed); the fixed
// ids come from its lines "admin_sid=" and "pc_sid=", else their defaults.
void LoadLocalServiceSettings(const CString& workPath);
