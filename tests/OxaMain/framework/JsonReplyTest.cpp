/*
 * Checks how CUtils turns reply text into JSON values, and how it decodes unicode escapes, hex
 * digits and GBK bytes. The ParseJsonData cases share a fixture that sends the log to a scratch
 * folder, because a failed parse shows up as a null value plus a log entry. Two of them also build
 * a CMVMainDlg, whose character list the parser consults before reading. The remaining tests need
 * no fixture and compare results with fixed expectations.
 */
#include "FrameworkTestSupport.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using oxa::test::ScratchFolder;

class ParseJsonDataTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the log folder is new as well and
    // LogText cannot pick up entries of an earlier test.
    void SetUp() override { CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_logs.Native()))); }
    // TearDown runs before m_logs is destroyed, so the logger is pointed elsewhere while the
    // folder's owner still exists.
    void TearDown() override { CSuperLog::SetLogFolder(CString()); }

    // Must give "" when nothing has been logged; the empty-text test rests on that.
    std::string LogText() const
    {
        return oxa::test::ReadNativeFile(platform::WideToUtf8(CSuperLog::GetLogFilePath().str()));
    }

    ScratchFolder m_logs;
};

TEST_F(ParseJsonDataTest, EmptyTextIsNullAndLogsNothing)
{
    EXPECT_TRUE(CUtils::ParseJsonData(CString()).isNull());
    EXPECT_EQ(LogText(), "");
}

TEST_F(ParseJsonDataTest, ResultSetValuesReadBackAsTheirText)
{
    const Json::Value reply = CUtils::ParseJsonData(u"{\"rst\":1,\"flds\":[\"name\"],\"rows\":[[\"白菜 𠀀\"]]}");
    ASSERT_TRUE(reply.isObject());
    EXPECT_EQ(JsonInt(reply["rst"]), 1);
    EXPECT_EQ(JsonText(reply["flds"][0]), CString(u"name"));
    // Characters beyond GBK travel as four-byte forms and come back whole.
    EXPECT_EQ(JsonText(reply["rows"][0][0]), CString(u"白菜 𠀀"));
}

TEST_F(ParseJsonDataTest, ListedCharacterEndingInBackslashByteArrivesIntact)
{
    // The character's two-byte form ends in 0x5C, which is what the step is for.
    const std::string bytes = platform::ToBytes(u"運", CP_GB18030);
    ASSERT_EQ(bytes.size(), 2u);
    ASSERT_EQ(bytes[1], '\\');

    // Read byte by byte, the 0x5C at the end of 運 acts as a JSON escape. In "name" it stands right
    // before the closing quote and would swallow it; in "note" it stands before the first byte of
    // 動, which is no valid escape.
    const CString reply = u"{\"name\":\"運\",\"note\":\"運動鞋\"}";
    {
        // The inner scope ends the dialog's life before the second half, where g_pMainDlg has to
        // be null again.
        CMVMainDlg main;
        main.m_arrBackslashChars.Add(u"運");
        const Json::Value value = CUtils::ParseJsonData(reply);
        EXPECT_EQ(JsonText(value["name"]), CString(u"運"));
        EXPECT_EQ(JsonText(value["note"]), CString(u"運動鞋"));
    }
    // Without the list (no main window) the same reply cannot be read right.
    ASSERT_EQ(g_pMainDlg, nullptr);
    const Json::Value without = CUtils::ParseJsonData(reply);
    // Asks just that the two fields are not both right, since how the misread text comes out is
    // not fixed.
    EXPECT_FALSE(JsonText(without["name"]) == CString(u"運") && JsonText(without["note"]) == CString(u"運動鞋"));
}

TEST_F(ParseJsonDataTest, ListedCharacterOnlyAtTheStartGetsNoBackslash)
{
    // The listed character stands at index 0 and nowhere else. The text is no JSON either way, so
    // the null result proves little; the log lines below show whether a backslash was put in.
    CMVMainDlg main;
    main.m_arrBackslashChars.Add(u"運");
    EXPECT_TRUE(CUtils::ParseJsonData(u"運x").isNull());
    // The log shows the text as it stood after the step: unchanged.
    const std::string log = LogText();
    EXPECT_NE(log.find("CUtils::ParseJsonData: 数据格式不正确"), std::string::npos) << log;
    EXPECT_NE(log.find("運x"), std::string::npos) << log;
    EXPECT_EQ(log.find("運\\"), std::string::npos) << log;
}

TEST_F(ParseJsonDataTest, TextThatIsNoJsonIsLoggedAndGivesNull)
{
    EXPECT_TRUE(CUtils::ParseJsonData(u"<html><body>502 Bad Gateway</body></html>").isNull());
    const std::string log = LogText();
    // The search for the reply text starts at the message, so the offending text has to follow it
    // in the log.
    const std::size_t mark = log.find("CUtils::ParseJsonData: 数据格式不正确");
    ASSERT_NE(mark, std::string::npos) << log;
    EXPECT_NE(log.find("<html><body>502 Bad Gateway</body></html>", mark), std::string::npos) << log;
}

TEST_F(ParseJsonDataTest, ReaderThatGivesUpOnDeepNestingIsLoggedNotThrown)
{
    // Brackets balance, so the text is well formed, but 5000 levels go past the nesting limit of
    // JsonCpp's reader, which throws. ParseJsonData has to catch that, and logs a different
    // message from the one for malformed text.
    const CString deep = CString(u'[', 5000) + CString(u']', 5000);
    Json::Value value;
    ASSERT_NO_THROW(value = CUtils::ParseJsonData(deep));
    EXPECT_TRUE(value.isNull());
    EXPECT_NE(LogText().find("CUtils::ParseJsonData: 解析JSon数据异常"), std::string::npos);
}

struct UnescapeRow {
    const char* name;
    CString input;
    CString expected;
};

TEST(UnescapeUnicodeTest, DecodesEscapesAndWidenedUtf8Runs)
{
    // UTF-8 bytes of 中文 that were widened as code-page-936 characters.
    const CString widened(platform::ToWide("\xE4\xB8\xAD\xE6\x96\x87", CP_GBK));
    const UnescapeRow rows[] = {
        {"two escapes", u"\\u4e2d\\u6587", u"中文"},
        {"plain ascii", u"hello, world", u"hello, world"},
        {"escape between letters", u"x\\u0041y", u"xAy"},
        {"short escape at the end", u"ab\\u12", CString(u"ab") + char16_t(0x12)},
        {"empty", u"", u""},
        {"widened utf-8 run", widened, u"中文"},
        {"run, escape, run", widened + u"\\u0021" + widened, u"中文!中文"},
    };
    for (const UnescapeRow& row : rows)
        EXPECT_EQ(CUtils::UnescapeUnicode(row.input), row.expected) << row.name;
}

// The count is an upper bound on the characters read: "1234" with 2 gives 0x12, and "ff" with 10
// stops at the end of the text with 255. A character that is no hex digit still takes up its
// place, so "0g1" is 0*256 + 0*16 + 1 = 1.
TEST(HexToIntTest, ReadsTheGivenNumberOfCharacters)
{
    struct Row {
        const char* name;
        CString digits;
        int count;
        int expected;
    } const rows[] = {
        {"lower case", u"4e2d", 4, 0x4E2D},
        {"leading zeros", u"00ff", 4, 255},
        {"upper case", u"ABCD", 4, 0xABCD},
        {"other character counts as zero", u"0g1", 3, 1},
        {"count shorter than text", u"1234", 2, 0x12},
        {"count longer than text", u"ff", 10, 255},
        {"no characters", u"", 4, 0},
        {"negative count", u"ff", -1, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUtils::HexToInt(row.digits, row.count), row.expected) << row.name;
}

TEST(ToStdStringTest, GivesGbkBytesAndKeepsWhatGbkLacks)
{
    EXPECT_EQ(CUtils::ToStdString(u"abc"), "abc");
    EXPECT_EQ(CUtils::ToStdString(u"中"), "\xD6\xD0");
    const std::string emoji = CUtils::ToStdString(u"😀");
    // GBK has no code for the emoji, so it leaves as a four-byte GB18030 sequence. Reading it back
    // therefore needs CP_GB18030, while the two-byte form of 中 is the same in both.
    EXPECT_EQ(emoji.size(), 4u);
    EXPECT_EQ(CString(platform::ToWide(emoji, CP_GB18030)), CString(u"😀"));
}

} // namespace
