/*
 * Asks the host for user 1 through "user.r" and returns the contact text, turning a missing host
 * or any exception into an empty string.
 */
#include "sms/OwnerContact.h"

#include "client/JsonAccess.h"
#include "framework/TextRoadReply.h"
#include "host/MainHost.h"

namespace sms {

CString OwnerContact(CMainHost* pHost)
{
    if (pHost == nullptr)
        return CString();
    try {
        Json::Value fields;
        fields["id"] = 1;
        return JsonText(JsonMember(textroad::AcceptedReply(*pHost, "user.r", fields), "contact"));
    } catch (...) {
    }
    return CString();
}

} // namespace sms
