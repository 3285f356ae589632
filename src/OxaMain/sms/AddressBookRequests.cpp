/*
 * Sends one address book command through the main window and sorts its reply into the three
 * answers.
 */
#include "sms/AddressBookRequests.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

namespace addressbook {

Outcome Send(const char* cmd, const Json::Value& fields)
{
    Outcome out;
    // out starts as Unreadable, so a missing main window and an unparsable reply both return that.
    if (g_pMainDlg == nullptr)
        return out;
    CString strReply;
    CString strError;
    g_pMainDlg->ExecJsonText(host::RequestText(cmd, g_pMainDlg->GetSid(), fields), strReply, strError);
    out.reply = CUtils::ParseJsonData(strReply);
    if (out.reply.isNull())
        return out;
    // Only rst 1 is success; a readable reply with another value is a refusal.
    if (JsonInt(JsonMember(out.reply, "rst")) == 1) {
        out.answer = Answer::Done;
        return out;
    }
    out.answer = Answer::Refused;
    out.msg = JsonText(JsonMember(out.reply, "msg"));
    return out;
}

Outcome QueryGroups()
{
    return Send("grp.q", Json::Value(Json::objectValue));
}

} // namespace addressbook
