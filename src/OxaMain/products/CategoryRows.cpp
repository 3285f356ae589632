// The category list of "ptype.q" and a tree filled from it.
#include "products/CategoryRows.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <Widgetry/MessageBox.h>
#include <platform/LastError.h>

namespace categories {

namespace {

// The cell positions are looked up by name in kFields, so they follow that list if its order
// changes.
struct Columns {
    int id = CMVGetJsonData::GetFieldIndex(kFields, u"id");
    int pid = CMVGetJsonData::GetFieldIndex(kFields, u"pid");
    int name = CMVGetJsonData::GetFieldIndex(kFields, u"name");
};

// Text counts as a number because an id may arrive quoted; whether it consists of digits is not
// checked here.
bool IsNumber(const Json::Value& value)
{
    return value.isIntegral() || value.isDouble() || value.isString();
}

} // namespace

bool ReadRow(const Json::Value& row, Row& out)
{
    // Built once, at the first call, and shared by all later ones.
    static const Columns columns;
    if (!row.isArray())
        return false;
    const Json::Value& id = RowCell(row, columns.id);
    const Json::Value& pid = RowCell(row, columns.pid);
    const Json::Value& name = RowCell(row, columns.name);
    // All checks come before the first write to out, so a refused row leaves it untouched.
    if (!IsNumber(id) || !IsNumber(pid) || !name.isString())
        return false;
    out.id = JsonInt(id);
    out.pid = JsonInt(pid);
    // A row with id 7 and pid 7 reads as a child of 1. Left alone, FillTree could reach it only
    // below itself, so it would not appear in the tree.
    if (out.pid == out.id)
        out.pid = kRootId;
    out.name = JsonText(name);
    return true;
}

int IdOfName(const Json::Value& reply, const CString& name, bool bLast)
{
    int found = 0;
    for (const Json::Value& cells : ReplyRows(reply)) {
        Row row;
        // A row that cannot be read is passed over here, whereas FillTree stops at it.
        if (!ReadRow(cells, row) || row.name != name)
            continue;
        found = row.id;
        if (!bLast)
            break;
    }
    return found;
}

bool FillTree(CTreeCtrl& tree, HTREEITEM hParent, int nParentId, const Json::Value& reply, std::set<int>& path,
              const CString& caption)
{
    // Each level walks the whole reply again and picks its own children, so the rows may come in
    // any order, parents after children included.
    for (const Json::Value& cells : ReplyRows(reply)) {
        Row row;
        if (!ReadRow(cells, row)) {
            CString text;
            text.Format(u"货品类别FillProductType，读Json数据失败!%d", static_cast<int>(::GetLastError()));
            ShowMessageBox(caption, text, 48, 0);
            return false;
        }
        // With rows (id 3, pid 1), (5, 3) and (3, 5), a walk from 1 inserts 3 and then 5 below it;
        // the last row is skipped because 3 is still on the path.
        if (row.pid != nParentId || path.count(row.id))
            continue;
        HTREEITEM hNode = tree.InsertItem(row.name, hParent, TVI_LAST);
        tree.Expand(hNode, TVE_EXPAND);
        path.insert(row.id);
        const bool ok = FillTree(tree, hNode, row.id, reply, path, caption);
        // The id leaves the path once its branch is done, so path holds only the current line of
        // ancestors and the same id may still appear in another branch.
        path.erase(row.id);
        // The failing level has already shown its message, so the levels above only pass the
        // failure on. Nodes inserted so far stay in the tree.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace categories
