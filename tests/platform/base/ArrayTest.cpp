#include "BaseTestSupport.h"

#include <platform/Collections.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Items(const CArray<int, int>& a) { return std::vector<int>(a.begin(), a.end()); }

} // namespace

TEST(CArray, InsertRemoveAndGrow)
{
    CArray<int, int> a;
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(2), 1);
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2}));
    a.InsertAt(6, 7);  // past the end: the gap fills with default elements
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 0, 0, 7}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 7}));
    a.RemoveAt(3, 100);  // stops at the end
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0}));
    a.SetAtGrow(4, 5);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 5}));
    EXPECT_EQ(a.GetUpperBound(), 4);
    a.SetSize(2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    a.SetSize(-3);
    EXPECT_TRUE(a.IsEmpty());

    CArray<int, int> b;
    b.Add(3);
    b.Add(4);
    a.Add(1);
    EXPECT_EQ(a.Append(b), 1);
    a.InsertAt(1, &b);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 3, 4, 3, 4}));
    a.InsertAt(0, &a);  // itself
    EXPECT_EQ(a.GetCount(), 10);
    EXPECT_EQ(a.Append(a), 10);
    EXPECT_EQ(a.GetSize(), 20);
    EXPECT_EQ(a.GetData()[19], 4);
}

TEST(CArray, BadIndexesTouchNothing)
{
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    const CArray<int, int>& view = a;
    EXPECT_EQ(view[5], 0);
    EXPECT_EQ(view.GetAt(-1), 0);
    a[7] = 42;  // lands in the scratch element
    a.ElementAt(-2) = 43;
    EXPECT_EQ(a[7], 0) << "a write through a bad index is not kept";
    a.SetAt(2, 9);
    a.SetAtGrow(-1, 9);
    a.InsertAt(-1, 9);
    a.InsertAt(0, 9, 0);
    a.RemoveAt(2);
    a.RemoveAt(-1);
    a.RemoveAt(0, 0);
    a.InsertAt(0, static_cast<const CArray<int, int>*>(nullptr));
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
}

TEST(CStringArray, CopiesAreDeepAndElementsMayFeedTheArray)
{
    CStringArray a;
    a.Add(u"first");
    a.Add(CString(u"second"));
    for (int i = 0; i < 100; ++i)
        a.Add(a[0]);  // an element of the array itself, while it reallocates
    a.SetAtGrow(300, a[1]);
    a.InsertAt(0, a[1], 3);
    EXPECT_EQ(a[0], u"second");
    EXPECT_EQ(a[4], u"second");
    EXPECT_EQ(a[104], u"first");
    EXPECT_EQ(a[303], u"second");
    EXPECT_EQ(a[200], u"");

    CStringArray copy(a);
    copy[3] = u"changed";
    EXPECT_EQ(a[3], u"first");
    CStringArray other;
    other.Copy(copy);
    other.Copy(other);
    EXPECT_EQ(other.GetSize(), copy.GetSize());
    EXPECT_EQ(other[3], u"changed");
    CStringArray moved(std::move(other));
    EXPECT_EQ(moved.GetSize(), 304);

    CDWordArray words;
    words.Add(0xFFFFFFFFu);
    CPtrArray pointers;
    pointers.Add(&words);
    EXPECT_EQ(static_cast<CDWordArray*>(pointers[0])->GetAt(0), 0xFFFFFFFFu);
}
