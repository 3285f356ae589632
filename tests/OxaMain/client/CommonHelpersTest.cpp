// The request frame and the helpers shared by every operation and the screens.
#include "CoreTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

using oxa::test::ClientHarness;
using namespace oxa::test::core;

namespace {

// The frame helpers are for the operations; a test reaches them through a subclass.
class FrameProbe : public CMVGetJsonData {
  public:
    using CMVGetJsonData::Exec;
    using CMVGetJsonData::NewRequest;
    using CMVGetJsonData::NewRequestWithoutSid;
    using CMVGetJsonData::PutIdIfPositive;
    using CMVGetJsonData::PutText;
    using CMVGetJsonData::PutTextIfAny;
    using CMVGetJsonData::PutTypedReal;
};

// Standard Base64 written out here, so that the helper's codec is checked, not trusted.
std::string DecodeBase64(const std::string& text)
{
    // The position of a character in this text is its six-bit value.
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        // Padding ends the data; the two or four bits still waiting are filler and are dropped.
        if (c == '=')
            break;
        const auto value = alphabet.find(c);
        // Line breaks count as foreign characters too, and the marker text then fails the
        // comparisons in the caller.
        if (value == std::string::npos)
            return "<not base64>";
        // Six bits are pushed in per character and a byte is taken from the top once eight are
        // waiting. For \"TW\" the values 19 and 22 give 1238 in 12 bits; shifted right by 4 that
        // is 77, the letter M. Older bits run off the top of the unsigned value, which is harmless
        // because just the lowest count bits are still needed.
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

} // namespace

// The index counts from 0 and -1 means absent. Items are compared whole and with their case. An
// empty list counts as one empty name, so the empty field is found there at 0.
TEST(GetFieldIndex, FindsWholeNamesOnly)
{
    struct Case {
        const char* name;
        const char16_t* list;
        const char16_t* field;
        int index;
    } cases[] = {
        {"first", u"id,usr,is_mgr", u"id", 0},           {"second", u"id,usr,is_mgr", u"usr", 1},
        {"last", u"id,usr,is_mgr", u"is_mgr", 2},        {"capitals", u"id,usr,is_mgr", u"USR", -1},
        {"beginning only", u"id,usr,is_mgr", u"us", -1}, {"longer than an item", u"id,usr", u"usrs", -1},
        {"chinese", u"编号,名称", u"名称", 1},           {"empty name in empty list", u"", u"", 0},
        {"empty name between commas", u"a,,b", u"", 1},  {"empty name absent", u"id,usr", u"", -1},
        {"name in empty list", u"", u"id", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMVGetJsonData::GetFieldIndex(c.list, c.field), c.index) << c.name;
}

// The names come back as one comma-separated text, the form GetFieldIndex searches. A missing key,
// a value that is no array and a reply that is no object all give the empty text.
TEST(JoinFieldNames, JoinsTheArrayUnderTheKey)
{
    Json::Value reply;
    reply["flds"].append("id");
    // JSON texts are held in code page 936 here, so the Chinese name is converted on the way in
    // and must come back as the original on the way out.
    reply["flds"].append(CMVGetJsonData::ToJsonString(u"名称"));
    reply["flds"].append("is_stop");
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(reply, u"flds"), CString(u"id,名称,is_stop"));

    Json::Value empty;
    empty["flds"] = Json::Value(Json::arrayValue);
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(empty, u"flds"), CString());
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(reply, u"rows"), CString()) << "missing key";
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(Json::Value("flds"), u"flds"), CString()) << "no object";
    Json::Value notArray;
    notArray["flds"] = "id,usr";
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(notArray, u"flds"), CString());
}

// The first case shows most replacements at once: outer blanks go, percent, comma and bar become
// full-width, quotes and tilde become asterisks. Ordinary blanks inside the text stay, while
// ideographic spaces are removed inside it as well.
TEST(CleanInputText, ReplacesWhatCouldBreakARequest)
{
    struct Case {
        const char* name;
        const char16_t* input;
        const char16_t* cleaned;
    } cases[] = {
        {"mixed", u"  50% off, 'a' |b~  ", u"50％ off， *a* ｜b*"},
        {"six-dot ellipsis", u"等等……", u"等等*"},
        {"one ellipsis char stays", u"等…", u"等…"},
        {"double dash", u"甲——乙", u"甲*乙"},
        {"single dash stays", u"甲—乙", u"甲—乙"},
        {"ideographic spaces", u"\x3000甲\x3000乙\x3000", u"甲乙"},
        {"left quote and caret", u"‘x^y", u"*x*y"},
        {"tabs and line ends trimmed", u"\t名称\r\n", u"名称"},
        {"nothing to do", u"老板", u"老板"},
        {"empty", u"", u""},
    };
    for (const Case& c : cases) {
        CString text = c.input;
        // Works in place, so each case cleans a copy of its own.
        CMVGetJsonData::CleanInputText(text);
        EXPECT_EQ(Utf8(text), Utf8(c.cleaned)) << c.name;
    }
}

// The same text has different bytes in UTF-8 and in code page 936, so the digest depends on which
// encoding is hashed. The result is lower-case hexadecimal.
TEST(Utf8TextMd5, DigestsTheUtf8Bytes)
{
    EXPECT_EQ(CMVGetJsonData::Utf8TextMd5(u""), CString(u"d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(CMVGetJsonData::Utf8TextMd5(u"abc"), CString(u"900150983cd24fb0d6963f7d28e17f72"));
    // Not the code page 936 bytes.
    EXPECT_EQ(CMVGetJsonData::Utf8TextMd5(u"中文"), CString(u"a7bac2239fcdcb3a067903d8077c4a07"));
}

// The first check fixes the bytes themselves, which a round trip alone would not do: two matching
// mistakes would cancel out.
TEST(JsonString, RoundTripsThroughCodePage936)
{
    EXPECT_EQ(CMVGetJsonData::ToJsonString(u"中"), std::string("\xD6\xD0"));
    EXPECT_EQ(CMVGetJsonData::ToJsonString(u""), std::string());
    // Characters beyond 936 and one whose second byte is a backslash.
    const CString text = u"老板 乗 € \xD840\xDC00 abc";
    // The pair D840 DC00 is one character, U+20000, written as two UTF-16 units; both halves have
    // to survive.
    EXPECT_EQ(Utf8(CMVGetJsonData::FromJsonString(CMVGetJsonData::ToJsonString(text))), Utf8(text));
}

// The key is row, bar, field and the value is text, bar, type. Three calls leave two entries
// because the second price overwrites the first.
TEST(SetPrintVariable, KeysByRowAndFieldAndKeepsTheLastValue)
{
    PrintVariableMap map;
    CMVGetJsonData::SetPrintVariable(u"-1", u"ShopName", u"小店", u"varchar", map);
    CMVGetJsonData::SetPrintVariable(u"1", u"Price", u"1.50", u"varPricefloat", map);
    CMVGetJsonData::SetPrintVariable(u"1", u"Price", u"2.00", u"varPricefloat", map);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[u"-1|ShopName"], CString(u"小店|varchar"));
    EXPECT_EQ(map[u"1|Price"], CString(u"2.00|varPricefloat"));
}

// Requests take the session id from the main window each time they are built, so a new sign-in
// takes effect without rebuilding anything.
TEST(RequestFrame, CarriesTheMainWindowsSessionWhereTheRulesSay)
{
    ClientHarness harness(NoService());
    harness.Main().SetSid(u"0123abcd");

    const Json::Value request = FrameProbe::NewRequest(u"kv.r");
    EXPECT_EQ(request["cmd"].asString(), "kv.r");
    // Compared as a JSON number, so a version sent as text would fail.
    EXPECT_EQ(request["ver"], Json::Value(1));
    EXPECT_EQ(request["sid"].asString(), "0123abcd");
    EXPECT_EQ(FrameProbe::NewRequest(u"sync.data.incr", 2)["ver"], Json::Value(2));

    // A login request is built before there is a session, so the member must be absent and not
    // merely empty.
    const Json::Value open = FrameProbe::NewRequestWithoutSid(u"sys.login");
    EXPECT_FALSE(open.isMember("sid"));
    EXPECT_EQ(open["ver"], Json::Value(1));

    harness.Main().SetSid(u"new");
    EXPECT_EQ(FrameProbe::NewRequest(u"kv.r")["sid"].asString(), "new") << "read at every request";
}

// Separates members that are sent even when empty from those that are left out, and shows how
// typed numbers are read.
TEST(RequestFrame, OptionalMembersAndTypedNumbers)
{
    Json::Value request(Json::objectValue);
    FrameProbe::PutText(request, "usr", u"老板");
    FrameProbe::PutText(request, "remark", u"");
    FrameProbe::PutTextIfAny(request, "name", u"");
    FrameProbe::PutTextIfAny(request, "addr", u"街");
    // Ids of 0 and below mean that nothing was chosen, so the member is left out.
    FrameProbe::PutIdIfPositive(request, "id", 0);
    FrameProbe::PutIdIfPositive(request, "pid", -3);
    FrameProbe::PutIdIfPositive(request, "ptype_id", 7);
    FrameProbe::PutTypedReal(request, "prc", u"12.5");
    // The numeric beginning counts, so this sends 3. The text below has none and sends 0 instead
    // of dropping the member.
    FrameProbe::PutTypedReal(request, "qty", u"3件");
    FrameProbe::PutTypedReal(request, "amt", u"abc");

    EXPECT_EQ(request["usr"].asString(), CMVGetJsonData::ToJsonString(u"老板"));
    EXPECT_EQ(request["remark"].asString(), "") << "PutText always sends";
    EXPECT_FALSE(request.isMember("name"));
    EXPECT_EQ(request["addr"].asString(), CMVGetJsonData::ToJsonString(u"街"));
    EXPECT_FALSE(request.isMember("id"));
    EXPECT_FALSE(request.isMember("pid"));
    EXPECT_EQ(request["ptype_id"], Json::Value(7));
    EXPECT_TRUE(request["prc"].isDouble());
    EXPECT_DOUBLE_EQ(request["prc"].asDouble(), 12.5);
    EXPECT_DOUBLE_EQ(request["qty"].asDouble(), 3.0);
    EXPECT_TRUE(request["amt"].isDouble());
    EXPECT_DOUBLE_EQ(request["amt"].asDouble(), 0.0);
}

// No harness is made here, so there is no main window to send through. Exec has to report failure,
// and building a request must still work, with no session id in it.
TEST(RequestFrame, NoMainWindowMeansNoExchange)
{
    Json::Value reply;
    EXPECT_FALSE(FrameProbe::Exec(FrameProbe::NewRequestWithoutSid(u"sys.ping"), reply));
    EXPECT_TRUE(FrameProbe::NewRequest(u"kv.r")["sid"].asString().empty());
}

// Gives the tests a work folder without a running service, since reading and packing a file needs
// none.
class ReadFileCompressedBase64Test : public ::testing::Test {
  protected:
    ClientHarness harness{NoService()};

    CString WriteFile(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its path is returned. Binary mode keeps line-end bytes unchanged.
        std::ofstream(std::filesystem::path(harness.NativeWorkPath()) / name, std::ios::binary) << bytes;
        // The file is written through the native path, while the client is given the same place as
        // a wide path with a backslash.
        return harness.WorkPath() + u"\\" + CString(platform::Utf8ToWide(name).c_str());
    }
};

TEST_F(ReadFileCompressedBase64Test, MissingOrEmptyFileGivesNothing)
{
    CMVGetJsonData data;
    // An arbitrary start value: it must still be there after both calls, showing that the length
    // is written just when there is data.
    unsigned int length = 77;
    EXPECT_EQ(data.ReadFileCompressedBase64(harness.WorkPath() + u"\\none.bin", length), CString());
    EXPECT_EQ(data.ReadFileCompressedBase64(WriteFile("empty.bin", ""), length), CString());
    EXPECT_EQ(length, 77u);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Undoes both steps with the decoder above and zlib, so the packed text is checked against the
// file and not against the helper itself.
TEST_F(ReadFileCompressedBase64Test, DecodedAndInflatedGivesTheFileBack)
{
    // Since 7 is odd, i * 7 modulo 256 runs through all 256 byte values, and 5000 steps repeat
    // that cycle many times.
    std::string content;
    for (int i = 0; i < 5000; ++i)
        content += static_cast<char>((i * 7) % 256); // zero bytes and high bytes too
    content += "数据文件";

    CMVGetJsonData data;
    unsigned int length = 0;
    const CString text = data.ReadFileCompressedBase64(WriteFile("数据.bin", content), length);
    ASSERT_FALSE(text.IsEmpty());
    const std::string base64 = Utf8(text);
    // The text has to be one unbroken line.
    EXPECT_EQ(base64.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(base64.size() % 4, 0u) << "padded";

    const std::string packed = DecodeBase64(base64);
    // The reported length is that of the compressed bytes, neither the file size nor the length of
    // the Base64 text.
    EXPECT_EQ(length, packed.size());
    // The 16 spare bytes let a result that is slightly too long be inflated and then fail the
    // comparison by content.
    std::string inflated(content.size() + 16, '\0');
    // Goes in as the room available and comes out as the bytes written, which is why the buffer is
    // cut to it afterwards.
    uLongf inflatedLength = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedLength,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    inflated.resize(inflatedLength);
    EXPECT_EQ(inflated, content);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}
