// The lost-password mail: its address, subject, body and the temporary password,
// as plain functions so they are checked without a window.
#pragma once

#include <platform/CString.h>

namespace lostpwd {

// A recorded address without "@" is a QQ number: it is mailed under that service's domain.
CString MailAddress(const CString& strRecorded, const CString& strQqDomain);
CString MailSubject(const CString& strTitle);
// "<name> 的密码是：\"<password>\"\r\n"
CString PasswordLine(const CString& strName, const CString& strPassword);
// The HTML document of the mail; strServiceQq is the customer-service number it names.
CString MailBody(const CString& strTitle, const CString& strPasswordLine, const CString& strServiceQq);
// Ten letters and digits from the system's strong random source (no 0/O, 1/l/I);
// empty when that source fails.
CString TemporaryPassword();

} // namespace lostpwd
