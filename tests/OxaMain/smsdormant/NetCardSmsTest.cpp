// The network-card sender against the stand-in SDK: each status of the SDK's
// four entry points as the sender words it, a missing module and a missing
// entry point, and the texts as the SDK gets them.
#include "HwSdkControl.h"

#include "sms/NetCardSendSms.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class NetCardSms : public ::testing::Test {
  protected:
    void TearDown() override { CNetCardSendSms::ReleaseInstance(); }

    CNetCardSendSms& Card() { return *CNetCardSendSms::GetInstance(); }
    // The SDK beside the program, named as the older page names it (backslashes doubled).
    static CString SdkPath(const char* native = HW_SDK_FULL)
    {
        CString path = platform::FromNativePath(native);
        path.Replace(u"\\", u"\\\\");
        return path;
    }

    HwSdkControl sdk;
};

TEST_F(NetCardSms, InitWordsEachStatusOfTheSdk)
{
    struct Case {
        int status;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {0, 1, ""},
        {-114, 0, " 华为后台未开启"},
        {-115, 0, "初始化失败，配置文件读取失败"},
        {-7, 0, "返回异常代码值：-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        sdk.Set("HW_SDK_Initialize", c.status);
        const int uninitialized = sdk.Calls("HW_SDK_Uninitialize");
        CString message = u"before";
        EXPECT_EQ(Card().Init(SdkPath(), u"\\配置\\mmconfig.ini", message), c.result);
        EXPECT_EQ(Utf8(message), c.message);
        EXPECT_EQ(Card().IsInitialized(), c.result == 1);
        // The path reaches the SDK in code page 936.
        EXPECT_EQ(sdk.GivenUtf8("config"), "\\配置\\mmconfig.ini");
        // Only a started SDK is stopped; the module goes either way.
        Card().Uninit();
        EXPECT_EQ(sdk.Calls("HW_SDK_Uninitialize") - uninitialized, c.result == 1 ? 1 : 0);
        EXPECT_FALSE(Card().IsLoaded());
    }
}

TEST_F(NetCardSms, IsReadyAndSendWordEachStatus)
{
    CString message;
    ASSERT_EQ(Card().Init(SdkPath(), u"mmconfig.ini", message), 1);
    struct Case {
        int status;
        int result;
        const char* message;
    };
    const Case ready[] = {
        {0, 1, "设备准备完成！"},   {-4, 0, "网络服务不可用"}, {-2, 0, "未插入SIM卡"},
        {-1, 0, "未插入单板"},      {-3, 0, "返回异常代码值：-3"},
    };
    for (const Case& c : ready) {
        sdk.Set("HW_SDK_IsReady", c.status);
        EXPECT_EQ(Card().IsReady(message), c.result) << c.status;
        EXPECT_EQ(Utf8(message), c.message);
    }
    const Case sent[] = {{0, 1, "发送成功！"}, {-3, 0, "发送失败,返回异常代码值：-3"}};
    for (const Case& c : sent) {
        sdk.Set("HW_SDK_SMS_Send", c.status);
        EXPECT_EQ(Card().Send(u"13900000001;13900000002", u"新品到店[老王]", message), c.result) << c.status;
        EXPECT_EQ(Utf8(message), c.message);
    }
    EXPECT_EQ(sdk.Given("numbers"), "13900000001;13900000002");
    EXPECT_EQ(sdk.GivenUtf8("text"), "新品到店[老王]");
    Card().Uninit();
}

TEST_F(NetCardSms, AMissingModuleOrEntryPointIsReportedNotCalled)
{
    CString message;
    const std::filesystem::path none = std::filesystem::temp_directory_path() / "oxa-no-sdk" / "HuaweieTaxSDK.dll";
    EXPECT_EQ(Card().Init(platform::FromNativePath(none.string()), u"mmconfig.ini", message), 0);
    EXPECT_EQ(Utf8(message), "调用HuaweieTaxSDK.dll失败!");
    EXPECT_FALSE(Card().IsLoaded());
    message = u"kept";
    EXPECT_EQ(Card().IsReady(message), 0) << "no module, nothing to ask";
    EXPECT_EQ(Card().Send(u"13900000001", u"x", message), 0);
    EXPECT_EQ(Utf8(message), "kept");

    // A module without the start entry point.
    EXPECT_EQ(Card().Init(SdkPath(PROBE_MODULE), u"mmconfig.ini", message), 0);
    EXPECT_EQ(Utf8(message), "获取函数失败!");

    // An SDK without "HW_SDK_IsReady": not ready, the message as it was.
    HwSdkControl partial(HW_SDK_PARTIAL);
    ASSERT_EQ(Card().Init(SdkPath(HW_SDK_PARTIAL), u"mmconfig.ini", message), 1);
    message = u"kept";
    EXPECT_EQ(Card().IsReady(message), 0);
    EXPECT_EQ(Utf8(message), "kept");
    EXPECT_EQ(Card().Send(u"13900000001", u"x", message), 1) << "the other entry points still work";
    Card().Uninit();
    EXPECT_EQ(partial.Calls("HW_SDK_Uninitialize"), 1);
}

} // namespace
} // namespace oxa::test
