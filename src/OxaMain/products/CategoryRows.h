// The category list as "ptype.q" answers it with the fields "id,pid,name", and
// the filling of a tree control from it. Shared by the product list's tree and
// the category picker.
#pragma once

#include <platform/CString.h>
#include <platform/mfc/TreeCtrl.h>

#include <json/value.h>

#include <set>

namespace categories {

inline constexpr const char16_t* kFields = u"id,pid,name";
inline constexpr const char16_t* kRootName = u"全部类别";
inline constexpr int kRootId = 1; // a category saved without a parent, or naming itself, hangs here

struct Row {
    int id = 0;
    int pid = 0; // a row naming itself as parent reads as kRootId
    CString name;
};

// One row of the reply; false when it lacks a field or holds a wrong type.
bool ReadRow(const Json::Value& row, Row& out);

// The id of a row with the name: the first or the last such row; 0 when none.
int IdOfName(const Json::Value& reply, const CString& name, bool bLast);

// Inserts below hParent the rows whose parent is nParentId, in reply order, each
// expanded at once and followed by its own children. path holds the ids from the
// top down to nParentId: a row already on it is not inserted again, so a loop
// among the parent links ends there. A read error stops the walk at that level
// with a message box under the caption; false then.
bool FillTree(CTreeCtrl& tree, HTREEITEM hParent, int nParentId, const Json::Value& reply, std::set<int>& path,
              const CString& caption);

} // namespace categories
