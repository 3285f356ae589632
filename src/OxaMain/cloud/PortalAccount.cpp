/*
 * Sends the online account's password check, its two availability checks and its registration to
 * the portal, each as one named request with a list of form values. FreeOrTaken turns the reply of
 * an availability check into 1, 0 or -1, and registration reduces its reply to 1 or 0. The
 * password check hands the reply back undecoded.
 */
#include "cloud/PortalAccount.h"

#include "host/PortalApi.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"

CString PortalCheckPassword(CString strAccount, CString strPassword)
{
    return portal::Request(u"checkpwd",
                           {{u"name", strAccount}, {u"password", strPassword}, {u"source", host::PortalSourceCode()}});
}

int PortalCheckLoginName(CString strAccount)
{
    return portal::FreeOrTaken(portal::Request(u"checkLoginName", {{u"loginName", strAccount}}));
}

int PortalCheckUserEmail(CString strEmail)
{
    // Encoded like every value: a "+" or "&" in the address would alter or split the form.
    return portal::FreeOrTaken(portal::Request(u"checkUserEmail", {{u"email", strEmail}}));
}

int PortalRegisterUser(CString strAccount, CString strPassword, CString strEmail, CString& strReply)
{
    strReply = portal::Request(u"commonReg", {{u"userName", strAccount},
                                              {u"password", strPassword},
                                              {u"email", strEmail},
                                              {u"source", host::PortalSourceCode()}});
    return portal::Accepted(strReply) ? 1 : 0;
}

namespace portal {

// The result is the code inverted: "0" gives 1 and "1" gives 0. Any other code gives -1, so
// callers must not test the result as a plain true or false.
int FreeOrTaken(const CString& strReply)
{
    const CString strCode = GetXmlReturnCode(strReply);
    if (strCode == u"0")
        return 1;
    if (strCode == u"1")
        return 0;
    return -1;
}

} // namespace portal
