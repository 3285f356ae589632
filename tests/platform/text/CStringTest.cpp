/*
 * Checks CString, which holds UTF-16 units, and CStringA, which holds bytes of code page 936. The
 * first tests cover extraction, search, edits in place, comparison, buffer access and tokenizing.
 * The last two convert between the classes and check that two-byte characters stay whole.
 */
#include <platform/CString.h>

#include <gtest/gtest.h>

TEST(CString, ExtractsAndSearchesLikeMfc)
{
    const CString s(u"Hello, 世界");
    EXPECT_EQ(s.GetLength(), 9);
    EXPECT_EQ(s.Left(5), u"Hello");
    EXPECT_EQ(s.Right(2), u"世界");
    EXPECT_EQ(s.Mid(7), u"世界");
    // A start past the end or a negative count gives an empty string.
    EXPECT_EQ(s.Mid(20), u"");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Find(u'l'), 2);
    EXPECT_EQ(s.Find(u"世"), 7);
    EXPECT_EQ(s.Find(u'l', 4), -1);
    EXPECT_EQ(s.ReverseFind(u'l'), 3);
    // Empty text is found at the start position itself, even at 9, the end of the string.
    EXPECT_EQ(s.Find(u"", 9), 9);
}

TEST(CString, ChangesInPlaceAndReportsCounts)
{
    CString s(u"a,b,,c");
    EXPECT_EQ(s.Replace(u",", u";;"), 3);
    EXPECT_EQ(s, u"a;;b;;;;c");
    // Three commas became two semicolons each, so six are removed.
    EXPECT_EQ(s.Remove(u';'), 6);
    EXPECT_EQ(s, u"abc");
    s.Insert(1, u"XY");
    EXPECT_EQ(s, u"aXYbc");
    s.Delete(1, 10);
    EXPECT_EQ(s, u"a");
    CString t(u" \t 中 文\u3000 ");
    t.Trim();
    EXPECT_EQ(t, u"中 文");
    CString u(u"xxabcxx");
    u.Trim(u'x');
    EXPECT_EQ(u, u"abc");
}

TEST(CString, ComparesOrdinalAndWithoutCase)
{
    EXPECT_EQ(CString(u"abc").Compare(u"abd"), -1);
    EXPECT_EQ(CString(u"abc").CompareNoCase(u"ABC"), 0);
    EXPECT_LT(CString(u"a"), CString(u"b"));
    EXPECT_TRUE(CString(u"x") == u"x");
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    char16_t* p = s.GetBuffer(10);
    p[0] = u'o';
    p[1] = u'k';
    p[2] = 0;
    // The new length is found from the terminator, so p[2] must be set to 0 before this call.
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"ok");
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CString, TokenizeSkipsEmptyFields)
{
    const CString s(u"a,,b,");
    int pos = 0;
    EXPECT_EQ(s.Tokenize(u",", pos), u"a");
    EXPECT_EQ(s.Tokenize(u",", pos), u"b");
    // Only empty text follows the last comma, so there is no third token, and pos becomes -1 to
    // end the loop of a caller.
    EXPECT_EQ(s.Tokenize(u",", pos), u"");
    EXPECT_EQ(pos, -1);
}

TEST(CString, ConvertsThroughCodePage936)
{
    const CStringA bytes(u"中文A");
    EXPECT_EQ(bytes.str(), "\xD6\xD0\xCE\xC4" "A");
    EXPECT_EQ(CString(bytes), u"中文A");
    EXPECT_EQ(CString("\x81\x5C"), u"乗");
}

TEST(CStringA, CaseAndReverseKeepDoubleByteCharactersWhole)
{
    // 乤 is 0x81 0x61 in 936: its trail byte looks like 'a'.
    CStringA s(u"乤a");
    ASSERT_EQ(s.str(), "\x81" "aa");
    s.MakeUpper();
    EXPECT_EQ(s.str(), "\x81" "aA");
    EXPECT_EQ(CString(s), u"乤A");
    // The second bytes 0x61 and 0x41 look like a and A, but as trail bytes they belong to two
    // different characters and must not be folded.
    EXPECT_NE(CStringA(u"乤").CompareNoCase(CStringA("\x81" "A")), 0);
    EXPECT_EQ(CStringA("AbC").CompareNoCase("aBc"), 0);
    CStringA r(u"a中b");
    r.MakeReverse();
    EXPECT_EQ(CString(r), u"b中a");
}
