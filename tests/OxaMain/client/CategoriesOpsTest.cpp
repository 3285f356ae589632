// Categories and units against a real service; the level count on lists of its own.
#include "ClientHarness.h"
#include "MasterDataTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <MVBLL/SysBLL.h>

#include <gtest/gtest.h>

using oxa::test::ClientHarness;
using oxa::test::ResultCell;
using oxa::test::ResultRowCount;

namespace {

// Adds a category under pid and returns its new id, or 0 when the add was refused, so a caller can
// test the result as a truth value.
int AddCategory(int pid, const CString& name)
{
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.AddProductType(pid, name, u"", reply))
        return 0;
    return JsonInt(JsonMember(reply, "id"));
}

// Counts the ancestors of id in the list. The counter has to start at 0 because
// CountCategoryLevels adds to what it finds there.
int LevelsAbove(int id, const Json::Value& list)
{
    int counter = 0;
    CMVGetJsonData::CountCategoryLevels(id, list, &counter);
    return counter;
}

// A category list as "ptype.q" answers it: rows of id and pid.
Json::Value ListOf(std::initializer_list<std::pair<int, int>> rows)
{
    // Builds the reply shape by hand: flds names the columns and each row is an array in that same
    // order, so the pair 5, 1 becomes the row [5, 1] with id 5 and pid 1.
    Json::Value list;
    list["flds"].append("id");
    list["flds"].append("pid");
    // Set explicitly so that a list without pairs still has an array of rows instead of no member.
    list["rows"] = Json::Value(Json::arrayValue);
    for (const auto& [id, pid] : rows) {
        Json::Value row(Json::arrayValue);
        row.append(id);
        row.append(pid);
        list["rows"].append(row);
    }
    return list;
}

} // namespace

// Builds a chain of three categories below the root, moves and renames the middle one, then takes
// the chain down again.
TEST(CategoryOps, TreeAddedReadMovedAndDeleted)
{
    ClientHarness h;
    CMVGetJsonData data;
    // Id 1 is the root category; each later call hangs its category under the one just made.
    const int drinks = AddCategory(1, u"饮料");
    const int soda = AddCategory(drinks, u"碳酸饮料");
    const int cola = AddCategory(soda, u"Cola");
    ASSERT_TRUE(drinks && soda && cola);

    Json::Value tree;
    ASSERT_TRUE(data.QueryProductTypes(u"id,pid,name", tree));
    EXPECT_EQ(LevelsAbove(cola, tree), 3) << "碳酸饮料, 饮料 and the root";
    EXPECT_EQ(LevelsAbove(1, tree), 0) << "the root has nothing above it";

    Json::Value one;
    ASSERT_TRUE(data.SelectProductType(soda, u"id,pid,name", one));
    ASSERT_EQ(ResultRowCount(one), 1);
    EXPECT_EQ(ResultCell(one, 0, "pid").asInt(), drinks);
    EXPECT_EQ(JsonText(ResultCell(one, 0, "name")), CString(u"碳酸饮料"));

    EXPECT_EQ(data.ProductTypeExists(u"碳酸饮料"), 1);
    EXPECT_EQ(data.ProductTypeExists(u"Cola"), 1);
    EXPECT_EQ(data.ProductTypeExists(u"cola"), 0) << "names compare exactly";
    EXPECT_EQ(data.ProductTypeExists(u"碳酸"), 0);

    // One call changes parent, name and initials together. The child cola stays attached to soda,
    // so its path shrinks from three levels to soda and the root.
    ASSERT_TRUE(data.UpdateProductType(soda, 1, u"汽水", u"qs"));
    // The earlier reply is a copy held by the test, so the tree has to be read again to see the
    // move.
    ASSERT_TRUE(data.QueryProductTypes(u"id,pid,name", tree));
    EXPECT_EQ(LevelsAbove(cola, tree), 2) << "moved under the root";
    EXPECT_EQ(data.ProductTypeExists(u"碳酸饮料"), 0);

    EXPECT_FALSE(data.DeleteProductType(soda)) << "a category with sub-categories stays";
    // Drops what the refusal may have shown; this test does not check its text.
    ClientHarness::TakeBoxes();
    // The child has to go first, since soda can be deleted once nothing hangs below it.
    EXPECT_TRUE(data.DeleteProductType(cola));
    EXPECT_TRUE(data.DeleteProductType(soda));
    EXPECT_EQ(data.ProductTypeExists(u"汽水"), 0);
}

// Needs no harness, because the count works on the list passed in and asks the service nothing.
TEST(CategoryOps, LevelCountOnHeldLists)
{
    // In the chain, 7 leads to 6, 5 and 1, which is three. Damaged lists must end as well: from 8
    // the walk counts 5 and 6 and stops where 6 points back to 5, giving 2. A category that is its
    // own parent counts 0.
    const struct {
        const char* what;
        Json::Value list;
        int id;
        int expected;
    } rows[] = {
        {"chain of three", ListOf({{1, 0}, {5, 1}, {6, 5}, {7, 6}}), 7, 3},
        {"id not in the list", ListOf({{1, 0}, {5, 1}}), 9, 0},
        {"own parent", ListOf({{1, 0}, {5, 5}}), 5, 0},
        {"loop of two", ListOf({{5, 6}, {6, 5}}), 5, 1},
        {"loop below a chain", ListOf({{8, 5}, {5, 6}, {6, 5}}), 8, 2},
        {"no rows", Json::Value(), 5, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LevelsAbove(row.id, row.list), row.expected) << row.what;

    int counter = 4;
    CMVGetJsonData::CountCategoryLevels(7, ListOf({{1, 0}, {7, 1}}), &counter);
    EXPECT_EQ(counter, 5) << "adds to the counter it is given";
    // There is nothing to compare: a null counter has to be accepted, and the test passes by
    // returning from the call.
    CMVGetJsonData::CountCategoryLevels(7, ListOf({{1, 0}, {7, 1}}), nullptr);
}

// Units are found and deleted by name, so deleting one must leave the other in place.
TEST(CategoryOps, UnitAddedFoundAndDeletedByName)
{
    ClientHarness h;
    CMVGetJsonData data;
    EXPECT_EQ(data.UnitExists(u"箱"), 0);
    ASSERT_TRUE(data.AddUnit(u"箱"));
    ASSERT_TRUE(data.AddUnit(u"瓶"));
    EXPECT_EQ(data.UnitExists(u"箱"), 1);
    EXPECT_EQ(data.UnitExists(u"盒"), 0);

    Json::Value units;
    ASSERT_TRUE(data.QueryUnits(u"id,name,pinyin", u"箱", units));
    ASSERT_EQ(ResultRowCount(units), 1);
    CString name(u"箱");
    CString pinyin;
    CSysBLL().GetFirstPY(name, pinyin);
    // Two empty texts would compare equal, so the expected initials are first shown to hold
    // something.
    EXPECT_FALSE(pinyin.IsEmpty());
    EXPECT_EQ(JsonText(ResultCell(units, 0, "pinyin")), pinyin) << "the unit carries the initials of its name";
    // An empty field list is accepted too, and the empty name lifts the filter.
    ASSERT_TRUE(data.QueryUnits(u"", u"", units));
    EXPECT_EQ(ResultRowCount(units), 2) << "no name: every unit";

    ASSERT_TRUE(data.DeleteUnit(u"箱"));
    EXPECT_EQ(data.UnitExists(u"箱"), 0);
    EXPECT_EQ(data.UnitExists(u"瓶"), 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}
