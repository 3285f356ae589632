// The address book's rules over plain values: which contacts the grid shows,
// the numbers OK hands back, the group lookups of the editors and the group
// menu by rights.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <functional>
#include <vector>

namespace addressbook {

// The columns the grid asks for, and those of OK and the export.
inline constexpr const char16_t* kGridFields = u"id,grp_id,grp_name,name,mobile,is_choice";
inline constexpr const char16_t* kChosenFields = u"id,grp_id,grp_name,name,mobile";
inline constexpr const char16_t* kSearchHint = u"联系人或拼音首字母或电话号码";
inline constexpr const char16_t* kRootName = u"全部";

struct Contact {
    int id = 0;
    int grpId = 0;
    int choice = 0;
    CString grpName;
    CString name;
    CString mobile;
};

struct Group {
    int id = 0;
    CString name;
};

// The walk-in and scattered partners the shop books without a name.
bool IsHiddenContact(const CString& name);
// "客户" and "供应商": their names are the import's.
bool IsBuiltInGroup(const CString& name);

// The rows of a "linkman.q" answer, read by their place in strFields; the
// hidden contacts are left out.
std::vector<Contact> ShownContacts(const Json::Value& reply, const CString& strFields);
// The non-empty mobiles of the rows joined by ",", nothing after the last.
CString JoinMobiles(const Json::Value& reply, const CString& strFields);
// A "grp.q" answer's rows: the first value the id, the second the name.
std::vector<Group> GroupRows(const Json::Value& reply);
// The id of the group of that name ignoring letter case; 0 when none has it.
int GroupIdOfName(const std::vector<Group>& groups, const CString& name);

// The search text as the query takes it: the hint counts as empty.
CString SearchText(const CString& boxText);
// The contact editor's start-up focus timer: 1 the group (which opens its list)
// when only the name is set, 2 the name when only the group is, 3 the mobile
// when both are, 0 none.
int EditorFocusTimer(const CString& group, const CString& name);
// The group editor's own refusal of a cleaned name; empty when the service may judge it.
CString GroupNameRefusal(const CString& cleaned);

// The group menu: on a group, the items whose rights the operator holds; on
// the root or empty space, "增加分组" alone.
struct MenuItem {
    unsigned id = 0;
    const char16_t* text = nullptr;
};
inline constexpr unsigned kMenuAddGroup = 1031;
inline constexpr unsigned kMenuRenameGroup = 1032;
inline constexpr unsigned kMenuDeleteGroup = 1033;
std::vector<MenuItem> GroupMenu(bool bOnGroup, const std::function<bool(const char16_t*)>& hasRight);

} // namespace addressbook
