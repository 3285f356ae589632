// Operations the screens ask for that no command family above carries.
#include "client/MVGetJsonData.h"

BOOL CMVGetJsonData::CheckPassword(CString strName, CString strPwd)
{
    return ServiceConfirms(u"sys.pwd.check", strName, "pwd", strPwd);
}
