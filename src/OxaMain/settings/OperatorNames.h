// The operator names of "\UserCfg\UserInfo.ini" and the remembered logins kept
// beside them in parallel lists (Password, IsRemberPsw), one entry per name.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

struct RememberedLogin {
    CString name;
    CString password;
    CString flag;  // "1" when the password is filled in again
};

// "name;password;flag" as the client hands them out. The name ends at the first
// ";" and the flag begins after the last, so a password may hold ";". FALSE for
// an entry with fewer than two.
bool SplitRememberedLogin(const CString& entry, RememberedLogin& login);

// An operator name as it is checked and stored: cleaned like every typed text,
// and without ";", which separates the parts of a remembered login.
void CleanOperatorName(CString& name);

// Writes names as UserName and moves every operator's remembered password and
// flag along with its name (renamedFrom's go to renamedTo); a name that was not
// in the list starts with empty entries. FALSE when the file could not be written.
BOOL WriteOperatorNames(const CStringArray& names, const CString& renamedFrom = CString(),
                        const CString& renamedTo = CString());
