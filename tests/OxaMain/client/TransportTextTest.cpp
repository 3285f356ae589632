// The text road without a service: code pages, the request body and the reply
// parser with their backslash steps.
#include "TransportTestSupport.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <cctype>
#include <sstream>

using namespace oxa::test;

namespace {

// One row of the parameterised tests. The name becomes part of the test's name and of its failure
// output, so it has to be unique; the text is what travels through the request body and the reply
// parser.
struct TextRow {
    const char* name;
    const char16_t* text;
};

void PrintTo(const TextRow& row, std::ostream* os)
{
    *os << row.name;
}

// Characters whose double-byte form ends in 0x5C next to quotes and real
// backslashes, characters outside code page 936, and plain ones.
const TextRow kTexts[] = {
    {"plain ascii", u"abc 123"},
    {"chinese", u"老板的现金表"},
    {"trail byte 0x5C", u"運鉢塡"},
    {"0x5C char before a backslash", u"運\\"},
    {"0x5C char before a quote", u"鉢\"x"},
    {"0x5C char at the start", u"塡"},
    {"backslashes and quotes", u"a\\b\"c\\\\"},
    {"outside 936", u"😀𠀀"},
    {"mixed", u"運😀\\表𠀀塡"},
    {"control characters", u"line\r\nnext\ttab"},
};

class TransportText : public ::testing::TestWithParam<TextRow> {
protected:
    // The list is filled after the fixture has built its own window object and before the test
    // body runs, so no row depends on a list left by another test.
    void SetUp() override { FillBackslashChars(m_main); }
    CMVMainDlg m_main;
};

// Reads a body with jsoncpp's own reader instead of CMarlow::ParseReply, so the request side is
// judged independently of the reply side. A parse error is recorded as a non-fatal failure
// together with the text, and the caller goes on with whatever value came out.
Json::Value ParseUtf8(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(reader, in, &value, &errors)) << errors << "\n" << text;
    return value;
}

} // namespace

TEST(TransportConversions, OemBytesAreGb18030AndComeBack)
{
    EXPECT_EQ(CMarlow::ToOemBytes(u"中"), "\xD6\xD0");
    // The second byte of 運 equals an ASCII backslash, the case the backslash steps exist for. The
    // emoji below has no two-byte form and takes the four bytes of GB18030.
    EXPECT_EQ(CMarlow::ToOemBytes(u"運"), "\xDF\x5C");
    EXPECT_EQ(CMarlow::ToOemBytes(u"😀"), "\x94\x39\xFC\x36");
    EXPECT_EQ(CMarlow::ToOemBytes(u""), "");
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        // The bytes are handed back through c_str(), so the round trip holds for texts without an
        // embedded zero character; none of the rows has one.
        EXPECT_EQ(CMarlow::FromAnsiBytes(CMarlow::ToOemBytes(row.text).c_str()), CString(row.text));
    }
    // A null pointer reads as an empty text, the same as "".
    EXPECT_EQ(CMarlow::FromAnsiBytes(nullptr), CString());
    EXPECT_EQ(CMarlow::FromAnsiBytes(""), CString());
    // The emoji is a surrogate pair in UTF-16. It has to be joined into one code point to give
    // these four bytes; converting its halves one by one would give six.
    EXPECT_EQ(CMarlow::ToUtf8Bytes(u"中😀"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(TransportConversions, Utf8AsAnsiTextKeepsOnlyAscii)
{
    EXPECT_EQ(CMarlow::Utf8AsAnsiText(u"kv.r 12"), CString(u"kv.r 12"));
    EXPECT_EQ(CMarlow::Utf8AsAnsiText(u""), CString());
    // The UTF-8 bytes of 中 read as code page 936 are other characters.
    EXPECT_NE(CMarlow::Utf8AsAnsiText(u"中"), CString(u"中"));
    // An empty result would also differ from 中 and pass the check above, so this one makes sure
    // that the misread text is there.
    EXPECT_FALSE(CMarlow::Utf8AsAnsiText(u"中").IsEmpty());
}

TEST_P(TransportText, BodyCarriesTheTextToTheService)
{
    Json::Value request = ClientRequest(u"kv.w", false);
    // A fixed sid stands in for the window's, so the request has its full set of fields whatever
    // session the main window holds.
    request["sid"] = CMarlow::ToOemBytes(u"s1");
    Put(request, "val", GetParam().text);
    // The value goes in as GB18030 bytes and has to come out as UTF-8. For a text ending in 運 the
    // bytes before the closing quote are DF 5C; a byte-wise reader would take 5C 22 for an escaped
    // quote and run past the end of the string.
    const Json::Value sent = ParseUtf8(CMarlow::RequestBody(request));
    EXPECT_EQ(sent["val"].asString(), Utf8(GetParam().text));
    EXPECT_EQ(sent["cmd"].asString(), "kv.w");
}

TEST_P(TransportText, ReplyTextComesBackUnchanged)
{
    Json::Value served;
    served["rst"] = 1;
    served["val"] = Utf8(GetParam().text);
    Json::Value reply;
    // ParseReply takes wide text, so the UTF-8 reply is widened first. The assert ends the test on
    // a refused reply, since the checks below read from it.
    ASSERT_TRUE(CMarlow::ParseReply(CString(platform::Utf8ToWide(CompactJson(served))), reply));
    EXPECT_EQ(Text(reply, "val"), CString(GetParam().text));
    EXPECT_EQ(Int(reply, "rst"), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, TransportText, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextRow>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "trail byte 0x5C" becomes "trail_byte_0x5C". Rows whose
                             // names differ only in punctuation would collide. The cast keeps
                             // isalnum away from negative char values, for which it is undefined.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(TransportBody, IsStyledWithKeysInByteOrder)
{
    Json::Value request = ClientRequest(u"kv.r", false);
    request["sid"] = CMarlow::ToOemBytes(u"abc");
    request["$flag"] = 1;
    Put(request, "key", u"k");
    const std::string body = CMarlow::RequestBody(request);
    EXPECT_NE(body.find('\n'), std::string::npos) << body;
    // The key is searched with its quotes, so that the value "k" is not mistaken for "key". '$' is
    // 0x24 and sorts before the letters.
    const auto at = [&](const char* key) { return body.find(std::string("\"") + key + "\""); };
    EXPECT_LT(at("$flag"), at("cmd"));
    EXPECT_LT(at("cmd"), at("key"));
    EXPECT_LT(at("key"), at("sid"));
    EXPECT_LT(at("sid"), at("ver"));
}

TEST(TransportBody, WithoutAMainWindowTheBackslashStepDoesNothing)
{
    // The test means something only with no main window registered; one left over from another
    // test stops it here.
    ASSERT_EQ(g_pMainDlg, nullptr);
    Json::Value request = ClientRequest(u"kv.w", false);
    Put(request, "val", u"中文");
    EXPECT_EQ(ParseUtf8(CMarlow::RequestBody(request))["val"].asString(), "中文");
    Json::Value reply;
    EXPECT_TRUE(CMarlow::ParseReply(u"{\"rst\":1,\"msg\":\"好\"}", reply));
    EXPECT_EQ(Text(reply, "msg"), CString(u"好"));
}

TEST(TransportParse, RefusesWhatIsNoJsonObject)
{
    // The array and the number are valid JSON and are refused because a reply has to be an object.
    // The last row opens 100000 arrays: the parser has to answer false for it without exhausting
    // the stack or letting an exception out.
    const struct {
        const char* name;
        CString text;
    } rows[] = {
        {"empty", u""},
        {"not json", u"<html>error</html>"},
        {"cut off", u"{\"rst\":1,\"msg\":\"po"},
        {"array", u"[1,2]"},
        {"number", u"5"},
        {"nested too deep", CString(u'[', 100000) + CString(u']', 100000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Json::Value reply(Json::objectValue);
        reply["kept"] = 1;
        EXPECT_FALSE(CMarlow::ParseReply(row.text, reply));
        EXPECT_EQ(Int(reply, "kept"), 1);  // a failed parse leaves the value alone
    }
}

namespace {

// A main window whose backslash list the test sets itself.
class BackslashList : public ::testing::Test {
  protected:
    void List(std::initializer_list<const char16_t*> chars)
    {
        m_main.m_arrBackslashChars.RemoveAll();
        for (const char16_t* ch : chars)
            m_main.m_arrBackslashChars.Add(ch);
    }
    // AddBackslashes edits its argument in place, so it works on a local copy and the row's text
    // stays as written.
    static std::u16string Added(const char16_t* text)
    {
        CString s(text);
        CMarlow::AddBackslashes(s);
        return s.str();
    }
    CMVMainDlg m_main;
};

TEST_F(BackslashList, EachListedCharacterAfterTheFirstPlaceGetsItsBackslash)
{
    List({u"\u6211", u"\u90A3"});
    const struct {
        const char* name;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {"none listed", u"{\"a\":\"b\"}", u"{\"a\":\"b\"}"},
        {"every place of each", u"{\"\u6211\u90A3\u6211\"}", u"{\"\u6211\\\u90A3\\\u6211\\\"}"},
        {"only at the first place: left alone", u"\u6211abc", u"\u6211abc"},
        {"first place too once found further on", u"\u6211a\u6211", u"\u6211\\a\u6211\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Added(c.text), std::u16string(c.expected)) << c.name;
}

// A list the one walk cannot stand for keeps the step character by character: a
// character listed twice is doubled twice, a listed backslash doubles the others' too.
TEST_F(BackslashList, RepeatedOrBackslashEntriesKeepTheStepByStepResult)
{
    List({u"\u6211", u"\u6211"});
    EXPECT_EQ(Added(u"{\u6211}"), std::u16string(u"{\u6211\\\\}"));
    // Here the second entry finds the backslash that the first has just added and doubles it,
    // which gives the same text by another way.
    List({u"\u6211", u"\\"});
    EXPECT_EQ(Added(u"{\u6211}"), std::u16string(u"{\u6211\\\\}"));
}

} // namespace
