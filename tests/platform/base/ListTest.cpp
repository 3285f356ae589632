#include "BaseTestSupport.h"

#include <platform/Collections.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Forward(const CStringList& list)
{
    std::u16string out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += list.GetNext(pos).str();
    return out;
}

std::u16string Backward(const CStringList& list)
{
    std::u16string out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out += list.GetPrev(pos).str();
    return out;
}

} // namespace

TEST(CList, PositionsSurviveChangesElsewhere)
{
    CStringList list;
    list.AddTail(u"b");
    const POSITION b = list.GetHeadPosition();
    list.AddHead(u"a");
    const POSITION d = list.AddTail(u"d");
    const POSITION c = list.InsertBefore(d, u"c");
    list.InsertAfter(b, u"B");
    EXPECT_EQ(Forward(list), u"abBcd");
    EXPECT_EQ(Backward(list), u"dcBba");

    list.RemoveAt(c);
    list.RemoveHead();
    list.AddTail(u"e");  // may reuse the freed place
    EXPECT_EQ(list.GetAt(b), u"b");
    EXPECT_EQ(list.GetAt(d), u"d");
    EXPECT_EQ(Forward(list), u"bBde");
    EXPECT_EQ(list.GetCount(), 4);

    // Null positions insert at the ends, as MFC's lists do.
    list.InsertBefore(nullptr, u"<");
    list.InsertAfter(nullptr, u">");
    EXPECT_EQ(Forward(list), u"<bBde>");
    EXPECT_EQ(list.GetHead(), u"<");
    EXPECT_EQ(list.GetTail(), u">");
}

TEST(CList, RemovingTheElementJustVisited)
{
    CList<int, int> list;
    for (int i = 1; i <= 6; ++i)
        list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(current);
    }
    std::vector<int> left;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        left.push_back(list.GetNext(pos));
    EXPECT_EQ(left, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(list.RemoveTail(), 5);
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CList, StalePositionsAndEmptyListsAreHarmless)
{
    CStringList list;
    EXPECT_EQ(list.RemoveHead(), u"");
    EXPECT_EQ(list.RemoveTail(), u"");
    EXPECT_EQ(list.GetHead(), u"");
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    const POSITION gone = list.AddTail(u"x");
    list.AddTail(u"y");
    list.RemoveAt(gone);
    EXPECT_EQ(list.GetAt(gone), u"");
    POSITION walk = gone;
    list.GetNext(walk);
    EXPECT_EQ(walk, nullptr) << "a walk from a stale position ends";
    EXPECT_EQ(list.InsertBefore(gone, u"z"), nullptr);
    list.SetAt(gone, u"z");
    list.RemoveAt(gone);
    list.GetAt(gone) = u"z";  // lands in the scratch element
    EXPECT_EQ(Forward(list), u"y");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CList, FindAndIndexes)
{
    CStringList list;
    for (const char16_t* s : {u"a", u"b", u"a", u"c"})
        list.AddTail(s);
    const POSITION first = list.Find(u"a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    const POSITION second = list.Find(u"a", first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find(u"a", second), nullptr);
    EXPECT_EQ(list.Find(u"zz"), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), u"c");
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.AddTail(&list);
    EXPECT_EQ(Forward(list), u"abacabac");
    CStringList other;
    other.AddTail(u"1");
    other.AddTail(u"2");
    list.AddHead(&other);
    EXPECT_EQ(Forward(list), u"12abacabac");

    CStringList copy(list);
    copy.RemoveAll();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(list.GetSize(), 10);

    CTypedPtrList<CPtrList, CStringList*> pointers(10);
    pointers.AddTail(&other);
    EXPECT_EQ(pointers.GetHead()->GetCount(), 2);
}
