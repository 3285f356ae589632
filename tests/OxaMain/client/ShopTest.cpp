// The shop record, the device, the soft type and the JSON files of the work folder.
#include "CoreTestSupport.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using oxa::test::ClientHarness;
using namespace oxa::test::core;

namespace {

// Calls the shop and file methods of CMVGetJsonData and checks what they did by another road:
// RawShop and the raw SQL helpers ask the harness directly, so the client class does not vouch for
// its own writes. Each test has its ClientHarness before it makes a call. The file tests use a
// harness made with NoService() and put their own files into its work folder through
// JsonFileTest::Write. A file that cannot be read or parsed must leave the caller's value as it
// was.
Json::Value RawShop(const ClientHarness& harness)
{
    Json::Value request;
    request["cmd"] = "shop.r";
    return harness.Raw(request);
}

} // namespace

TEST(ReadShopInfo, BeforeSignInWithTheAdministrativeId)
{
    ClientHarness harness(StartedNotSignedIn());
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.ReadShopInfo(reply));
    EXPECT_EQ(JsonInt(reply["rst"]), 1);
    EXPECT_FALSE(JsonText(reply["guid"]).IsEmpty());

    // The service accepts only the configured id, so the record above came by it.
    g_strAdminSid = u"not-the-id";
    // A new value, so the guid of the first answer cannot be taken for one given now.
    Json::Value refused;
    data.ReadShopInfo(refused);
    EXPECT_NE(JsonInt(refused["rst"]), 1);
    EXPECT_TRUE(JsonText(refused["guid"]).IsEmpty());
}

TEST(ReadShopInfo, AfterSignInWithTheSession)
{
    ClientHarness harness;
    // With the administrative id spoilt, a successful read can only come from the session.
    g_strAdminSid = u"not-the-id";
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.ReadShopInfo(reply));
    EXPECT_EQ(JsonInt(reply["rst"]), 1);
    EXPECT_EQ(Utf8(JsonText(reply["guid"])), RawShop(harness)["guid"].asString());
}

TEST(UpdateShopInfo, SendsOnlyTheTextsGiven)
{
    ClientHarness harness;
    // Set to 0 first, so the 1 read after the update proves that the call wrote it.
    ASSERT_EQ(RawExec(harness, "update sysinfo set ptype=0"), 1);
    CMVGetJsonData data;
    ASSERT_TRUE(data.UpdateShopInfo(u"服装", u"零售", u"小店", u"中山路1号", u"13800000000", u"12345", u"a@b.cn"));
    Json::Value shop = RawShop(harness);
    EXPECT_EQ(shop["industry"].asString(), "服装");
    EXPECT_EQ(shop["mode"].asString(), "零售");
    EXPECT_EQ(shop["name"].asString(), "小店");
    EXPECT_EQ(shop["addr"].asString(), "中山路1号");
    EXPECT_EQ(shop["contact"].asString(), "13800000000");
    EXPECT_EQ(shop["qq"].asString(), "12345");
    EXPECT_EQ(shop["mail"].asString(), "a@b.cn");
    EXPECT_EQ(RawRows(harness, "select ptype from sysinfo")[0][0].asInt(), 1);

    // Back to 0 once more, to show that ptype is written even when no text is given.
    ASSERT_EQ(RawExec(harness, "update sysinfo set ptype=0"), 1);
    // The record now holds seven non-empty texts from the first call, so a text wrongly
    // overwritten with an empty one would differ from shop below.
    ASSERT_TRUE(data.UpdateShopInfo(u"", u"", u"", u"", u"", u"", u""));
    Json::Value after = RawShop(harness);
    for (const char* key : {"industry", "mode", "name", "addr", "contact", "qq", "mail"})
        EXPECT_EQ(after[key], shop[key]) << key << ": an empty text clears nothing";
    EXPECT_EQ(RawRows(harness, "select ptype from sysinfo")[0][0].asInt(), 1) << "ptype 1 always";
}

TEST(ShopCommands, SoftTypeAndDevice)
{
    ClientHarness harness;
    CMVGetJsonData data;
    ASSERT_TRUE(data.WriteSoftType(3));
    EXPECT_EQ(RawRows(harness, "select soft_type from sysinfo")[0][0].asInt(), 3);
    // A second, different value shows that the call stores its argument; a single write could
    // match what was there already.
    ASSERT_TRUE(data.WriteSoftType(1));
    EXPECT_EQ(RawRows(harness, "select soft_type from sysinfo")[0][0].asInt(), 1);

    ASSERT_TRUE(data.GetDevice(u"0a1b2c3d", u"token-1", JsonText(RawShop(harness)["guid"])));
    EXPECT_EQ(RawRows(harness, "select device_code from sysinfo")[0][0].asString(), "0a1b2c3d");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

class JsonFileTest : public ::testing::Test {
  protected:
    ClientHarness harness{NoService()};

    CString Write(const std::string& relative, const std::string& bytes)
    {
        // The file is written through the native path, while the returned path is the client's
        // form: the work path, a backslash, and the relative part with its own slashes unchanged.
        // The folder must already exist, as ofstream creates none and a failed write is not
        // reported here.
        const auto path = std::filesystem::path(harness.NativeWorkPath()) / relative;
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return harness.WorkPath() + u"\\" + CString(platform::Utf8ToWide(relative).c_str());
    }
};

TEST_F(JsonFileTest, MissingOrMalformedLeavesTheResult)
{
    CMVGetJsonData data;
    // A text and not null, so that even a reset to null would be noticed.
    Json::Value result("before");
    EXPECT_FALSE(data.ReadProdTypeFile(result));
    EXPECT_FALSE(data.ParseJsonFile(harness.WorkPath() + u"\\SysCfg\\Resourse.ini", result));
    EXPECT_FALSE(data.ParseJsonFile(Write("SysCfg/SystemProdType.ini", "{\"Industry\": [ {\"name\": }"), result));
    // The first call found no file. By now the malformed one stands where ReadProdTypeFile looks,
    // so this covers the other way to fail.
    EXPECT_FALSE(data.ReadProdTypeFile(result));
    EXPECT_FALSE(data.ParseJsonFile(Write("empty.ini", ""), result));
    EXPECT_FALSE(data.ParseJsonFile(harness.WorkPath() + u"\\SysCfg", result)) << "a folder";
    EXPECT_EQ(result, Json::Value("before"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(JsonFileTest, Utf8FileReadsLikeAReply)
{
    // 乗 ends in the byte 0x5C in code page 936; a UTF-8 BOM and comments are fine.
    Write("SysCfg/SystemProdType.ini",
          "\xEF\xBB\xBF// industries\n"
          "{\"Industry\": [{\"name\": \"汽车\", \"Children\": [{\"name\": \"乗用车\"}, {\"name\": \"配件\\\\工具\"}]},"
          " {\"name\": \"服装\", \"Children\": []}], \"说明\": \"\\u4e2d\"}");
    CMVGetJsonData data;
    Json::Value result;
    ASSERT_TRUE(data.ReadProdTypeFile(result));
    const Json::Value& industries = JsonMember(result, "Industry");
    ASSERT_EQ(industries.size(), 2u);
    EXPECT_EQ(Utf8(JsonText(industries[0]["name"])), "汽车");
    EXPECT_EQ(Utf8(JsonText(industries[0]["Children"][0]["name"])), "乗用车");
    // Four backslashes in the source are two in the file, which JSON reads as one.
    EXPECT_EQ(Utf8(JsonText(industries[0]["Children"][1]["name"])), "配件\\工具");
    EXPECT_EQ(Utf8(JsonText(industries[1]["name"])), "服装");
    // A key outside ASCII has to go through ToJsonString to match the form in which the parsed
    // names are kept; "Industry" needs no such step.
    EXPECT_EQ(Utf8(JsonText(JsonMember(result, CMVGetJsonData::ToJsonString(u"说明").c_str()))), "中");
}

TEST_F(JsonFileTest, CodePage936FileIsTakenAsItStands)
{
    // "服装" in code page 936: not UTF-8.
    const CString path = Write("old.ini", "{\"Industry\": [{\"name\": \"\xB7\xFE\xD7\xB0\"}]}");
    CMVGetJsonData data;
    Json::Value result;
    // The byte B7 cannot begin a UTF-8 sequence, so the name comes out right only if the bytes are
    // read as code page 936.
    ASSERT_TRUE(data.ParseJsonFile(path, result));
    EXPECT_EQ(Utf8(JsonText(result["Industry"][0]["name"])), "服装");
}
