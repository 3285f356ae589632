/*
 * Looks up the saved online account and reduces the outcome to yes or no; an exception counts as
 * no account.
 */
#include "host/CloudAccount.h"

#include "client/MVGetJsonData.h"

namespace host {

bool HasCloudAccount()
{
    try {
        CMVGetJsonData data;
        CString strValue;
        return data.AccessKeyValue(0, u"OnlineUser", CString(), u"保存云平台账号", strValue) && !strValue.IsEmpty();
    } catch (...) {
    }
    return false;
}

} // namespace host
