// CObList: a list of object pointers that owns none of them.
#include <platform/Collections.h>
#include <platform/afxwin.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs one list of four stack objects through adding, searching, walking and removing. The objects
// share a counter that their destructors raise, so a list that deleted its entries would leave it
// above zero. Numbers flattens the list to integers, which lets one expectation check both content
// and order.
struct Thing : CObject {
    explicit Thing(int n, int* deaths = nullptr) : number(n), deaths(deaths) {}
    ~Thing() override
    {
        if (deaths)
            ++*deaths;
    }
    int number;
    int* deaths;
};

std::vector<int> Numbers(const CObList& list)
{
    std::vector<int> numbers;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        numbers.push_back(static_cast<const Thing*>(list.GetNext(pos))->number);
    return numbers;
}

TEST(ObList, BothEndsWalkFindAndRemoveWithoutDeleting)
{
    int deaths = 0;
    Thing a(1, &deaths), b(2, &deaths), c(3, &deaths), d(4, &deaths);
    CObList list(10);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveHead(), nullptr) << "an empty list answers null";
    EXPECT_EQ(list.RemoveTail(), nullptr);
    list.AddTail(&b);
    list.AddHead(&a);
    list.AddTail(&c);
    list.AddTail(&d);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3, 4}));

    POSITION found = list.Find(&c);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(list.GetAt(found), &c);
    EXPECT_EQ(list.Find(&a, found), nullptr) << "the search starts after the given position";
    Thing stranger(9);
    EXPECT_EQ(list.Find(&stranger), nullptr);

    // Removing the element just walked past, as a walk that drops entries does.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on before RemoveAt drops the entry just read, so the walk never stands
        // on a removed position. From 1, 2, 3, 4 it drops 2 and 4.
        POSITION at = pos;
        if (static_cast<Thing*>(list.GetNext(pos))->number % 2 == 0)
            list.RemoveAt(at);
    }
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(&d);
    list.RemoveAll();
    // Read while a to d are still in scope, since their own destructors raise the counter later.
    EXPECT_EQ(deaths, 0) << "the list deletes no object";
}

} // namespace
