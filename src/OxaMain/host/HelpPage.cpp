/*
 * Chooses the help address, letting the local settings file override the service setting.
 */
#include "host/HelpPage.h"

#include "client/LocalService.h"
#include "host/TextRequests.h"

#include <platform/Profile.h>

#include <vector>

namespace host {

CString HelpPageAddress()
{
    std::vector<char16_t> buffer(257, 0);
    // The section name is spelled "HLEP" on purpose of matching the file; another spelling would
    // miss addresses stored under it.
    GetPrivateProfileString(u"HLEP", u"URL", u"", buffer.data(), 256, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    CString strAddress(buffer.data());
    strAddress.Trim();
    return strAddress.IsEmpty() ? ReadServiceAddress(u"HelpAddress") : strAddress;
}

} // namespace host
