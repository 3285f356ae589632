// Operations the screens ask for that no command family above carries.
#include "client/MVGetJsonData.h"

BOOL CMVGetJsonData::CheckPassword(CString strName, CString strPwd, CString* pstrRefusal)
{
    // As typed: a password set with "%" or "," must match as it was set.
    return ServiceConfirms(u"sys.pwd.check", strName, "pwd", strPwd, false, pstrRefusal);
}
