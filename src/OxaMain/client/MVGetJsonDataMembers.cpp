// The SMS address book (contacts in groups), member levels and members.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

namespace {

// 1 when a row of the result set carries exactly strName (case and blanks count)
// in its "name" column, else 0.
int RowsHoldName(const Json::Value& reply, const CString& strName)
{
    // The column is found from the field names in the reply, not from the order asked for. A reply
    // without a "name" column counts as not holding the name.
    const int col = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"name");
    if (col < 0)
        return 0;
    for (const Json::Value& row : ReplyRows(reply)) {
        if (JsonText(RowCell(row, col)) == strName)
            return 1;
    }
    return 0;
}

} // namespace

// The result is that of the call alone; a caller that needs the new contact's id has to look into
// the reply itself.
BOOL CMVGetJsonData::AddContact(int nGrpId, CString strName, CString strPinyin, CString strMobile,
                                Json::Value& reply)
{
    Json::Value request = NewRequest(u"linkman.i");
    request["grp_id"] = nGrpId;
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    PutText(request, "mobile", strMobile);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::QueryContacts(int nGrpId, CString strSearch, int nIsChoice, CString strFlds,
                                   Json::Value& reply)
{
    // A filter left out does not restrict: the address book passes 2 for "ticked or not".
    Json::Value request = NewRequest(u"linkman.q");
    // A group id of zero or less is left out, which asks for contacts of all groups.
    PutIdIfPositive(request, "grp_id", nGrpId);
    PutTextIfAny(request, "strcmp", strSearch);
    // Only 0 and 1 are real filter values; anything else, such as the 2 mentioned above, leaves
    // the key out of the request.
    if (nIsChoice == 0 || nIsChoice == 1)
        request["is_choice"] = nIsChoice;
    PutTextIfAny(request, "flds", strFlds);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::AddContactGroup(CString strName, CString strPinyin, Json::Value& reply)
{
    Json::Value request = NewRequest(u"grp.i");
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::QueryContactGroups(CString strFlds, Json::Value& reply)
{
    Json::Value request = NewRequest(u"grp.q");
    PutTextIfAny(request, "flds", strFlds);
    return Exec(request, reply);
}

// Fetches all groups and compares here, without a name filter in the request. -1 means the list
// could not be had, which a caller must keep apart from 0, "no such group".
int CMVGetJsonData::ContactGroupExists(CString strName)
{
    Json::Value reply;
    if (!QueryContactGroups(u"id,name", reply))
        return -1;
    return RowsHoldName(reply, strName);
}

BOOL CMVGetJsonData::AddMemberLevel(CString strName, CString strDisc, Json::Value& reply)
{
    Json::Value request = NewRequest(u"level.i");
    // The discount is passed as typed and turned into a number by this helper, so the caller does
    // not convert it.
    PutTypedReal(request, "disc", strDisc);
    PutText(request, "name", strName);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::QueryMemberLevels(CString strFlds, Json::Value& reply)
{
    Json::Value request = NewRequest(u"level.q");
    PutTextIfAny(request, "flds", strFlds);
    return Exec(request, reply);
}

// Works like ContactGroupExists, on the member levels: 1 for an exact match, 0 for none, -1 when
// the query failed.
int CMVGetJsonData::MemberLevelExists(CString strName)
{
    Json::Value reply;
    if (!QueryMemberLevels(u"id,name", reply))
        return -1;
    return RowsHoldName(reply, strName);
}

// Ten text parameters of the same type stand in a row, so the compiler will not notice two that
// are swapped; check the order against the keys below. Each key is sent even when its text is
// empty.
BOOL CMVGetJsonData::AddMember(int nCompanyId, int nLevelId, int nSex, CString strCode, CString strLinkman,
                               CString strMobile, CString strTel, CString strBirthday, CString strFax,
                               CString strQQ, CString strMail, CString strAddr, CString strRemark,
                               Json::Value& reply)
{
    Json::Value request = NewRequest(u"member.i");
    request["company_id"] = nCompanyId;
    request["level_id"] = nLevelId;
    request["sex"] = nSex;
    PutText(request, "code", strCode);
    PutText(request, "linkman", strLinkman);
    PutText(request, "mobile", strMobile);
    PutText(request, "tel", strTel);
    PutText(request, "birthday", strBirthday);
    PutText(request, "fax", strFax);
    PutText(request, "qq", strQQ);
    PutText(request, "mail", strMail);
    PutText(request, "addr", strAddr);
    PutText(request, "remark", strRemark);
    return Exec(request, reply);
}

// Both texts are optional: an empty strFlds or strSearch is left out of the request, so two empty
// ones ask for the members without a search.
BOOL CMVGetJsonData::QueryMembers(CString strFlds, CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"member.q");
    PutTextIfAny(request, "flds", strFlds);
    PutTextIfAny(request, "strcmp", strSearch);
    return Exec(request, reply);
}
