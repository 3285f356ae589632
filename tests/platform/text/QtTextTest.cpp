/*
 * Converts text from CString to QString and back, and checks that surrogate pairs, wide blanks and
 * empty strings survive.
 */
#include <platform/QtText.h>

#include <gtest/gtest.h>

TEST(QtText, RoundTripsEveryUtf16Unit)
{
    const CString text(u"中文 a\U0001F600\u3000");
    const QString q = ToQString(text);
    // Both sizes count UTF-16 units, so the emoji adds two.
    EXPECT_EQ(q.size(), text.GetLength());
    EXPECT_EQ(q, QString::fromUtf8("中文 a😀\u3000"));
    EXPECT_EQ(FromQString(q), text);
    EXPECT_TRUE(FromQString(QString()).IsEmpty());
    EXPECT_TRUE(ToQString(CString()).isEmpty());
}
