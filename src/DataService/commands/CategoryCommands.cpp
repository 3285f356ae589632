// Product categories (table ptypes, a tree under category 1) and units of measure
// (table punits, addressed by name).
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace msbd {
namespace {

// Serves the query, insert, update and delete commands for two kinds of product master data.
// Queries build their column list from the request's flds through a QueryView; categories are then
// put in tree order in memory, while units are sorted by SQL. Writes make their checks first and
// touch the table last, so a refusal changes nothing. Those checks keep the tree whole: a parent
// must exist and may not be the category itself or one below it. The parent link is stored twice,
// as pid and as the parent's sync_g in pid_sync_g, and both are written together.
constexpr std::int64_t kRootCategory = 1;     // "全部类别"
// Protected from deletion only: CategoryUpdate refuses just the root, so this one can be renamed
// or moved.
constexpr std::int64_t kDefaultCategory = 2;  // products saved without a category

// ---- categories -----------------------------------------------------------------

const QueryView& CategoryView()
{
    static const QueryView view({
        {"id", "id"},
        {"pid", "pid"},
        {"name", "name"},
        {"pinyin", "pinyin"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
        {"sync_g", "sync_g"},
        {"pid_sync_g", "pid_sync_g"},
    });
    return view;
}

constexpr std::string_view kCategoryDefaults = "id,pid,name,pinyin";

// The first four fields serve ordering only; cells holds the columns the caller asked for.
// CategoryQuery fills the struct by position, so the field order must match its SELECT.
struct CategoryRow {
    std::int64_t id = 0;
    std::int64_t pid = 0;
    std::string pinyin;
    std::string name;
    Json::Value cells;
};

// The parent a row hangs under: screens show a category that is its own parent under the root.
std::int64_t ParentOf(const CategoryRow& row)
{
    // Row 5 with pid 5 gets parent 1. The root keeps its own pid, and when that is 1 TreeOrder
    // sees parent equal to id and takes it as a top.
    return row.pid == row.id && row.id != kRootCategory ? kRootCategory : row.pid;
}

// Parents before their children, depth first from the root, siblings by pinyin and name;
// rows outside the tree (a missing parent, a closed loop) follow in id order.
std::vector<const CategoryRow*> TreeOrder(const std::vector<CategoryRow>& rows)
{
    // The map, the child lists and the result all point into rows, so the caller must keep that
    // vector alive and unchanged while using the order.
    std::map<std::int64_t, const CategoryRow*> byId;
    for (const CategoryRow& row : rows)
        byId[row.id] = &row;
    // The id settles ties of pinyin and name, so the order is the same on every run.
    auto before = [](const CategoryRow* a, const CategoryRow* b) {
        return std::tie(a->pinyin, a->name, a->id) < std::tie(b->pinyin, b->name, b->id);
    };
    std::map<std::int64_t, std::vector<const CategoryRow*>> children;
    std::vector<const CategoryRow*> tops;
    for (const CategoryRow& row : rows) {
        const std::int64_t parent = ParentOf(row);
        // A row with a missing parent becomes a top as well, sorted by pinyin and name after the
        // root. Members of a closed loop each have a parent present, so they land in children and
        // no top reaches them.
        if (parent != row.id && byId.count(parent))
            children[parent].push_back(&row);
        else
            tops.push_back(&row);
    }
    for (auto& [parent, list] : children)
        std::sort(list.begin(), list.end(), before);
    std::sort(tops.begin(), tops.end(), [&](const CategoryRow* a, const CategoryRow* b) {
        if ((a->id == kRootCategory) != (b->id == kRootCategory))
            return a->id == kRootCategory;
        return before(a, b);
    });

    std::vector<const CategoryRow*> order;
    std::set<std::int64_t> placed;
    auto walk = [&](const CategoryRow* top) {
        std::vector<const CategoryRow*> stack{top};
        while (!stack.empty()) {
            const CategoryRow* row = stack.back();
            stack.pop_back();
            // A row is placed once, which also ends a loop: with 5 under 6 and 6 under 5, the walk
            // from 5 gives 5, 6, then meets 5 again and skips it.
            if (!placed.insert(row->id).second)
                continue;
            order.push_back(row);
            auto it = children.find(row->id);
            // Pushed in reverse because the stack pops from the back: children A, B go on as B, A,
            // so A comes out first, with its whole subtree before B.
            if (it != children.end())
                stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
        }
    };
    for (const CategoryRow* top : tops)
        walk(top);
    // Picks up the closed loops, entering each at its first row in the order of rows, which
    // CategoryQuery reads by id.
    for (const CategoryRow& row : rows)
        if (!placed.count(row.id))
            walk(&row);
    return order;
}

Outcome CategoryQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!CategoryView().SelectList(ctx.req.Text("flds"), kCategoryDefaults, &select, &error))
        return Outcome::Fail(error);
    // The four ordering columns are appended after the requested ones, so ordering works whatever
    // the caller selected, even if a column then appears twice.
    Statement st = ctx.db.Prepare("SELECT " + select + ", id, pid, pinyin, name FROM ptypes ORDER BY id");
    if (!st.Valid())
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    // With two requested columns the statement has six: shown is 2, the caller's cells are 0 and
    // 1, and id, pid, pinyin and name sit at 2 to 5.
    const int shown = st.ColumnCount() - 4;
    Json::Value flds(Json::arrayValue);
    for (int c = 0; c < shown; ++c)
        flds.append(st.ColumnName(c));

    std::vector<CategoryRow> rows;
    while (st.Step()) {
        CategoryRow row{st.Int(shown), st.Int(shown + 1), st.Text(shown + 2), st.Text(shown + 3),
                        Json::Value(Json::arrayValue)};
        for (int c = 0; c < shown; ++c)
            row.cells.append(CellValue(st, c));
        rows.push_back(std::move(row));
    }
    Json::Value out(Json::arrayValue);
    for (const CategoryRow* row : TreeOrder(rows))
        out.append(row->cells);
    ctx.reply["flds"] = std::move(flds);
    ctx.reply["rows"] = std::move(out);
    return Outcome::Ok();
}

struct Category {
    std::int64_t pid = 0;
    std::string syncG;
};

// Gives nullopt both for an unknown id and for a statement that could not be prepared. A NULL
// sync_g reads as empty text.
std::optional<Category> LoadCategory(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT pid, ifnull(sync_g, '') FROM ptypes WHERE id = ?");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    return Category{st.Int(0), st.Text(1)};
}

// Screens find categories by name, so a name belongs to one category in the whole tree.
bool CategoryNameTaken(Database& db, const std::string& name, std::int64_t exceptId)
{
    // An update passes its own id, so saving a category under its unchanged name is not refused;
    // an insert has no row yet and passes 0.
    return db.QueryInt("SELECT id FROM ptypes WHERE name = ? AND id <> ? LIMIT 1", name, exceptId).has_value();
}

// True when candidate lies below id (following parent links up from candidate).
bool IsBelow(Database& db, std::int64_t candidate, std::int64_t id)
{
    std::set<std::int64_t> seen;
    std::int64_t current = candidate;
    // Stops at a pid of 0 or less, or at an id already seen, so a self-parented root or a stored
    // loop cannot keep it running. With 7 under 5 under 3, asking whether 7 is below 3 reads pid
    // 5, then pid 3, and answers true.
    while (current > 0 && seen.insert(current).second) {
        const std::optional<Category> row = LoadCategory(db, current);
        if (!row)
            return false;
        if (row->pid == id)
            return true;
        current = row->pid;
    }
    return false;
}

struct CategoryFields {
    std::int64_t pid = kRootCategory;
    std::string name, pinyin;
};

// Shared by insert and update, so an update without a positive pid moves the category under the
// root. The name is trimmed before the callers test it for emptiness and duplicates.
CategoryFields ReadCategoryFields(const Request& req)
{
    CategoryFields f;
    // A category saved without a parent hangs under the root.
    f.pid = req.Int("pid") > 0 ? req.Int("pid") : kRootCategory;
    f.name = Trim(req.Text("name"));
    f.pinyin = req.Text("pinyin");
    return f;
}

Outcome CategoryInsert(CommandContext& ctx)
{
    const CategoryFields f = ReadCategoryFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail("请输入货品类别名称");
    const std::optional<Category> parent = LoadCategory(ctx.db, f.pid);
    if (!parent)
        return Outcome::Fail("上级类别不存在");
    if (CategoryNameTaken(ctx.db, f.name, 0))
        return Outcome::Fail("类别名已存在！" + f.name);
    // Taken once so that create_at and revise_at of a new row are equal.
    const std::string now = NowStamp();
    if (!ctx.db.Run("INSERT INTO ptypes(pid, name, pinyin, create_at, revise_at, sync_g, pid_sync_g)"
                    " VALUES(?, ?, ?, ?, ?, ?, ?)",
                    f.pid, f.name, f.pinyin, now, now, NewGuid(), parent->syncG))
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    // Read straight after the insert, before another one on this connection could replace the
    // value.
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome CategoryUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LoadCategory(ctx.db, id))
        return Outcome::Fail("该货品类别不存在");
    if (id == kRootCategory)
        return Outcome::Fail("系统自置货品类别，不允许被修改！");
    const CategoryFields f = ReadCategoryFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail("请输入货品类别名称");
    // Tested apart because IsBelow compares only the parents of its starting row, not that row
    // itself with id.
    if (f.pid == id)
        return Outcome::Fail("上级类别不能是类别自身");
    const std::optional<Category> parent = LoadCategory(ctx.db, f.pid);
    if (!parent)
        return Outcome::Fail("上级类别不存在");
    // Moving 3 under its own descendant 7 would close a loop and cut the whole branch off from the
    // root.
    if (IsBelow(ctx.db, f.pid, id))
        return Outcome::Fail("上级类别不能设置为下级类别！");
    if (CategoryNameTaken(ctx.db, f.name, id))
        return Outcome::Fail("类别名已存在！" + f.name);
    // The category's own sync_g stays as it is, so the copies its children hold in pid_sync_g
    // still match after a move or rename.
    ctx.db.Run("UPDATE ptypes SET pid = ?, name = ?, pinyin = ?, pid_sync_g = ?, revise_at = ? WHERE id = ?", f.pid,
               f.name, f.pinyin, parent->syncG, NowStamp(), id);
    return Outcome::Ok();
}

Outcome CategoryDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (id == kRootCategory || id == kDefaultCategory)
        return Outcome::Fail("系统自置货品类别，不允许被删除！");
    if (!LoadCategory(ctx.db, id))
        return Outcome::Fail("该货品类别不存在");
    // The id <> ?1 part keeps a category stored as its own parent from counting as its own child,
    // which would make it impossible to delete.
    if (ctx.db.QueryInt("SELECT 1 FROM ptypes WHERE pid = ?1 AND id <> ?1 LIMIT 1", id))
        return Outcome::Fail("您需要删除的货品类别下存在子类别，请先删除子类别！");
    // Only products not marked deleted hold a category back.
    if (ctx.db.QueryInt("SELECT 1 FROM products WHERE ptype_id = ? AND is_del = 0 LIMIT 1", id))
        return Outcome::Fail("您需要删除的货品类别下存在货品，不允许被删除！");
    ctx.db.Run("DELETE FROM ptypes WHERE id = ?", id);
    return Outcome::Ok();
}

// ---- units ----------------------------------------------------------------------

const QueryView& UnitView()
{
    static const QueryView view({
        {"id", "id"},
        {"name", "name"},
        {"pinyin", "pinyin"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
        {"sync_g", "sync_g"},
    });
    return view;
}

constexpr std::string_view kUnitDefaults = "id,name,pinyin";

// Compares the exact name, so callers trim it first, as UnitInsert does before storing.
bool UnitExists(Database& db, const std::string& name)
{
    return db.QueryInt("SELECT id FROM punits WHERE name = ? LIMIT 1", name).has_value();
}

Outcome UnitQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!UnitView().SelectList(ctx.req.Text("flds"), kUnitDefaults, &select, &error))
        return Outcome::Fail(error);
    const std::string name = Trim(ctx.req.Text("name"));
    constexpr std::string_view order = " ORDER BY pinyin, name, id";
    Statement st;
    // An empty or blank name lists all units; otherwise only an exact match is returned, not names
    // containing the text.
    if (name.empty()) {
        st = ctx.db.Prepare("SELECT " + select + " FROM punits" + std::string(order));
    } else {
        st = ctx.db.Prepare("SELECT " + select + " FROM punits WHERE name = ?" + std::string(order));
        st.BindAll(name);
    }
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// Screens add the units of a product as they save it, whether or not the unit is known.
Outcome UnitInsert(CommandContext& ctx)
{
    const std::string name = Trim(ctx.req.Text("name"));
    if (name.empty())
        return Outcome::Fail("计量单位名称不能为空");
    // A known name counts as success and the stored row stays untouched, including its pinyin,
    // even if the request brings another one.
    if (UnitExists(ctx.db, name))
        return Outcome::Ok();
    const std::string now = NowStamp();
    ctx.db.Run("INSERT INTO punits(name, pinyin, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?)", name,
               ctx.req.Text("pinyin"), now, now, NewGuid());
    return Outcome::Ok();
}

Outcome UnitDelete(CommandContext& ctx)
{
    const std::string name = Trim(ctx.req.Text("name"));
    if (name.empty() || !UnitExists(ctx.db, name))
        return Outcome::Fail("该计量单位不存在");
    // Products refer to a unit by its name, in either unit or unit2, so both are searched;
    // products marked deleted do not count.
    if (ctx.db.QueryInt("SELECT 1 FROM products WHERE is_del = 0 AND (unit = ?1 OR unit2 = ?1) LIMIT 1", name))
        return Outcome::Fail("该计量单位已经使用过，不允许删除！");
    ctx.db.Run("DELETE FROM punits WHERE name = ?", name);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"ptype.q", Access::Session, Mode::Read, CategoryQuery},
    {"ptype.i", Access::Session, Mode::Write, CategoryInsert},
    {"ptype.u", Access::Session, Mode::Write, CategoryUpdate},
    {"ptype.d", Access::Session, Mode::Write, CategoryDelete},
    {"punit.q", Access::Session, Mode::Read, UnitQuery},
    {"punit.i", Access::Session, Mode::Write, UnitInsert},
    {"punit.d", Access::Session, Mode::Write, UnitDelete},
};

}  // namespace

// The span only points at kCommands, which has static storage, so it stays valid for the life of
// the program.
std::span<const CommandSpec> CategoryCommands()
{
    return kCommands;
}

}  // namespace msbd
