/*
 * Reads the cloud engine's list of template orders and works out what the page shows, which codes
 * it can ask about, what stops a submission and what a deletion runs. ReadTemplateOrders fills the
 * vector that PendingCodes walks, while StatusText and ContentCell turn one order's state into
 * grid text. The functions keep no state between calls, and only the parameters passed by
 * non-const reference are changed.
 */
#include "sms/TemplateOrderRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>

namespace smstemp {

CString StatusText(int nStatus)
{
    switch (nStatus) {
    case 1:
        return u"审核中";
    case 2:
        return u"通过";
    case -1:
        return u"驳回";
    default:
        return CString();
    }
}

bool EngineSucceeded(const Json::Value& reply)
{
    return reply.isObject() && JsonInt(JsonMember(reply, "rst")) == 1 && JsonInt(JsonMember(reply, "errcode")) == 0;
}

namespace {

bool ReadText(const Json::Value& order, const char* key, CString& out)
{
    const Json::Value& value = JsonMember(order, key);
    if (!value.isString())
        return false;
    out = JsonText(value);
    return true;
}

} // namespace

// Orders are appended, not replaced, so entries already in the vector stay in front of the new
// ones.
bool ReadTemplateOrders(const Json::Value& reply, std::vector<TemplateOrder>& orders)
{
    const Json::Value& data = JsonMember(reply, "data");
    if (!data.isArray())
        return false;
    for (const Json::Value& item : data) {
        if (!item.isObject())
            return false;
        TemplateOrder order;
        if (!ReadText(item, "orderNumb", order.strCode) || !ReadText(item, "title", order.strTitle)
            || !ReadText(item, "content", order.strContent))
            return false;
        const Json::Value& status = JsonMember(item, "status");
        // A number is required here: a status sent as the text "2" ends the reading.
        if (!status.isIntegral())
            return false;
        order.nStatus = status.asInt();
        orders.push_back(order);
    }
    return true;
}

CString PendingCodes(const std::vector<TemplateOrder>& orders)
{
    CString codes;
    for (const TemplateOrder& order : orders) {
        if (order.nStatus != 1)
            continue;
        // The comma goes in before a code once something is there, so pending orders A and B give
        // "A,B".
        if (!codes.IsEmpty())
            codes += u",";
        codes += order.strCode;
    }
    return codes;
}

CString ContentCell(const TemplateOrder& order)
{
    return order.nStatus == 2 ? CString() : order.strContent;
}

CString SubmitRefusal(CString& strTitle, CString& strContent, int& nFocus)
{
    // Cleaning and trimming come before the tests, so a title of blanks alone counts as missing.
    CSysBLL::GetSafeString(strTitle);
    CSysBLL::GetSafeString(strContent);
    strTitle.Trim();
    strContent.Trim();
    if (strTitle.IsEmpty()) {
        nFocus = kFocusTitle;
        return kNoTitle;
    }
    if (strContent.IsEmpty()) {
        nFocus = kFocusContent;
        return kNoContent;
    }
    nFocus = 0;
    return CString();
}

CStringArray DeleteStatements(const CString& strTitle)
{
    CStringArray statements;
    if (strTitle.IsEmpty())
        return statements;
    // Rows are matched by title alone, so every template and local order sharing the title goes.
    statements.Add(u"delete from x_SMSTemplet where Tittle = " + SqlQuoted(strTitle));
    statements.Add(u"delete from x_MsgTempOrder where MsgTempTitle = " + SqlQuoted(strTitle));
    return statements;
}

} // namespace smstemp
