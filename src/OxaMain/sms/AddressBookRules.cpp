/*
 * Turns the service's table replies into contacts, groups and number lists, and holds the small
 * decisions of the dialogs and the group menu. Nothing here sends a request or keeps state, so
 * each result rests on the arguments alone. Columns are found either by their place in the field
 * list the caller passes or, for groups, by fixed position.
 */
#include "sms/AddressBookRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

namespace addressbook {

bool IsHiddenContact(const CString& name)
{
    return name == u"零售客户" || name == u"零散供应商" || name == u"批发客户";
}

bool IsBuiltInGroup(const CString& name)
{
    return name == u"客户" || name == u"供应商";
}

std::vector<Contact> ShownContacts(const Json::Value& reply, const CString& strFields)
{
    // strFields must be the list the query was sent with: with "id,grp_id,grp_name", grp_name is
    // looked up as the third cell of each row.
    const auto at = [&strFields](const char16_t* field) { return CMVGetJsonData::GetFieldIndex(strFields, field); };
    const int iId = at(u"id"), iGrp = at(u"grp_id"), iGrpName = at(u"grp_name"), iName = at(u"name"),
              iMobile = at(u"mobile"), iChoice = at(u"is_choice");
    std::vector<Contact> contacts;
    for (const Json::Value& row : ReplyRows(reply)) {
        Contact c;
        c.name = JsonText(RowCell(row, iName));
        // The name is read first so that a hidden row is dropped before its other cells are
        // converted.
        if (IsHiddenContact(c.name))
            continue;
        c.id = JsonInt(RowCell(row, iId));
        c.grpId = JsonInt(RowCell(row, iGrp));
        c.choice = JsonInt(RowCell(row, iChoice));
        c.grpName = JsonText(RowCell(row, iGrpName));
        c.mobile = JsonText(RowCell(row, iMobile));
        contacts.push_back(c);
    }
    return contacts;
}

CString JoinMobiles(const Json::Value& reply, const CString& strFields)
{
    const int iMobile = CMVGetJsonData::GetFieldIndex(strFields, u"mobile");
    CString joined;
    for (const Json::Value& row : ReplyRows(reply)) {
        const CString mobile = JsonText(RowCell(row, iMobile));
        if (mobile.IsEmpty())
            continue;
        // The comma goes in front of every number but the first, so an empty mobile in the last
        // row leaves none behind: "1", "", "2" gives "1,2".
        if (!joined.IsEmpty())
            joined += u",";
        joined += mobile;
    }
    return joined;
}

std::vector<Group> GroupRows(const Json::Value& reply)
{
    std::vector<Group> groups;
    for (const Json::Value& row : ReplyRows(reply))
        groups.push_back({JsonInt(RowCell(row, 0)), JsonText(RowCell(row, 1))});
    return groups;
}

int GroupIdOfName(const std::vector<Group>& groups, const CString& name)
{
    // With names differing only in case, the first in list order wins.
    for (const Group& g : groups)
        if (g.name.CompareNoCase(name) == 0)
            return g.id;
    return 0;
}

CString SearchText(const CString& boxText)
{
    return boxText == kSearchHint ? CString() : boxText;
}

int EditorFocusTimer(const CString& group, const CString& name)
{
    if (group.IsEmpty())
        return name.IsEmpty() ? 0 : 1;
    return name.IsEmpty() ? 2 : 3;
}

CString GroupNameRefusal(const CString& cleaned)
{
    if (cleaned.IsEmpty())
        return u"组名不可以为空！";
    // The root is a label of the tree, so its name is refused here as already taken.
    if (cleaned == kRootName)
        return u"组名已经存在，请重新输入！";
    return CString();
}

std::vector<MenuItem> GroupMenu(bool bOnGroup, const std::function<bool(const char16_t*)>& hasRight)
{
    // Off a group the rights are not asked at all.
    if (!bOnGroup)
        return {{kMenuAddGroup, u"增加分组"}};
    std::vector<MenuItem> items;
    if (hasRight(u"1006"))
        items.push_back({kMenuAddGroup, u"增加分组"});
    if (hasRight(u"1007"))
        items.push_back({kMenuRenameGroup, u"修改组名"});
    if (hasRight(u"1008"))
        items.push_back({kMenuDeleteGroup, u"删除分组"});
    return items;
}

} // namespace addressbook
