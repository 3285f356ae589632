/*
 * Checks the map templates through lookup, insertion, removal, iteration and copying. Contents
 * drains a string map into a std::map, so the tests can compare whole contents without relying on
 * the order of the walk. Positions drive iteration: GetStartPosition gives the first one, and
 * GetNextAssoc hands out a pair and moves the position on until it becomes null.
 */
#include "BaseTestSupport.h"

#include <platform/Collections.h>

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<std::u16string, std::u16string> Contents(const CMapStringToString& map)
{
    std::map<std::u16string, std::u16string> out;
    CString key;
    CString value;
    // An empty map gives a null start position, so the loop body is skipped and the result is
    // empty.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(out.emplace(key.str(), value.str()).second) << "each key once";
    }
    return out;
}

} // namespace

TEST(CMap, LookupSetAndRemove)
{
    CMapStringToString map;
    CString value(u"untouched");
    EXPECT_FALSE(map.Lookup(u"name", value));
    EXPECT_EQ(value, u"untouched");

    map.SetAt(u"name", u"店铺");
    map[u"city"] = u"杭州";
    map.SetAt(CString(u"name"), u"小店");  // replaces
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Lookup(u"name", value));
    EXPECT_EQ(value, u"小店");
    EXPECT_EQ(map[u"missing"], u"") << "operator[] adds a default value";
    // The read of "missing" above inserted it, taking the count from 2 to 3.
    EXPECT_EQ(map.GetSize(), 3);

    EXPECT_TRUE(map.RemoveKey(u"missing"));
    EXPECT_FALSE(map.RemoveKey(u"missing"));
    EXPECT_EQ(Contents(map), (std::map<std::u16string, std::u16string>{{u"city", u"杭州"}, {u"name", u"小店"}}));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, WalksEveryPairOnceAndAllowsRemovingTheLastOneSeen)
{
    CMap<int, int, int, int> map;
    map.InitHashTable(17);
    for (int i = 0; i < 50; ++i)
        map[i] = i * i;
    int key = -1;
    int value = -1;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, key * key);
        // GetNextAssoc has already moved pos past this pair, so removing it must not disturb the
        // walk. The 25 odd keys go and the 25 even ones stay.
        if (key % 2)
            map.RemoveKey(key);
    }
    EXPECT_EQ(map.GetCount(), 25);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(map.Lookup(i, value) != FALSE, i % 2 == 0) << i;

    POSITION stale = map.GetStartPosition();
    map.GetNextAssoc(stale, key, value);
    map.RemoveAll();
    // Sentinel values show whether the call below writes to its outputs.
    key = value = 7;
    map.GetNextAssoc(stale, key, value);
    EXPECT_EQ(stale, nullptr);
    EXPECT_EQ(key, 7) << "a stale position leaves the outputs alone";
}

TEST(CMap, CopiesAreDeep)
{
    CMapStringToString map;
    map[u"a"] = u"1";
    CMapStringToString copy(map);
    copy[u"a"] = u"2";
    copy[u"b"] = u"3";
    EXPECT_EQ(Contents(map).size(), 1u);
    EXPECT_EQ(Contents(map).at(u"a"), u"1");
    EXPECT_EQ(Contents(copy).at(u"a"), u"2");

    int target = 0;
    CMapStringToPtr pointers;
    pointers[u"target"] = &target;
    void* found = nullptr;
    ASSERT_TRUE(pointers.Lookup(u"target", found));
    EXPECT_EQ(found, &target);
    CMapPtrToPtr byAddress;
    byAddress.SetAt(&target, &map);
    EXPECT_EQ(byAddress[&target], &map);
}
