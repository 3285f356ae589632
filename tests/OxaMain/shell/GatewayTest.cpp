// The main window's two roads to the local data service: which message each
// result code shows, "$flag" 1 leaving the report to the caller, and the text
// road that reports nothing. Against the real service, and a loopback stand-in
// for the replies the real service never gives.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "StandInService.h"

#include "client/JsonAccess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

const CString kRestartQuestion = u"亲！数据加载失败，是否重新启动程序？\r\n 是->重新启动 否->退出程序";

// For tests that hand over a code themselves and exchange nothing with the service.
ClientHarness::Options Offline()
{
    ClientHarness::Options options;
    options.start = false;
    return options;
}

void ExpectOneBox(const CString& caption, const CString& text, int icon, int mode)
{
    const auto boxes = ClientHarness::TakeBoxes();
    // A fatal check, since the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].iconKind, icon);
    EXPECT_EQ(boxes[0].buttonMode, mode);
}

struct ErrorCase {
    const char* name;
    int code;
    CString text;
    // What the harness returns for a box: the rows named "yes" and "no" use 1 and 2.
    int answer;
    std::optional<ShownBox> box;  // none: nothing is shown
};

class ShowServiceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ShowServiceErrorTest, ShowsTheMessageOfTheCode)
{
    const ErrorCase& row = GetParam();
    ClientHarness harness(Offline());
    // Set before the call, because the box is answered while ShowServiceError is still running.
    ClientHarness::AnswerBoxesWith(row.answer);

    // No window and no application window: the -2 answers have nobody to tell.
    harness.Main().ShowServiceError(row.code, row.text);

    const auto boxes = ClientHarness::TakeBoxes();
    if (!row.box) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, row.box->caption);
    EXPECT_EQ(boxes[0].text, row.box->text);
    EXPECT_EQ(boxes[0].iconKind, row.box->iconKind);
    EXPECT_EQ(boxes[0].buttonMode, row.box->buttonMode);
}

// Codes 1, 2 and -1 put their own words before the text: code 1 with "无法连接" gives
// "发生错误！原因是：网络通讯异常，无法连接". Code 3 shows the text alone, even when it is empty. Code -2 depends on
// the text: with the restart question in it a box of kind 32 and mode 4 appears, without it
// nothing does. Codes 0 and 7 show nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, ShowServiceErrorTest,
    ::testing::Values(
        ErrorCase {"network", 1, u"无法连接", 1, ShownBox {u"提示", u"发生错误！原因是：网络通讯异常，无法连接", 64, 0}},
        ErrorCase {"not_json", 2, u"<html>", 1, ShownBox {u"提示", u"Json数据格式错误！<html>", 64, 0}},
        ErrorCase {"service_text_alone", 3, u"该名称已存在", 1, ShownBox {u"提示", u"该名称已存在", 64, 0}},
        ErrorCase {"service_empty_text", 3, u"", 1, ShownBox {u"提示", u"", 64, 0}},
        ErrorCase {"unknown", -1, u"", 1, ShownBox {u"提示", u"发生未知错误！原因：", 64, 0}},
        ErrorCase {"restart_question_yes", -2, u"服务启动失败。" + kRestartQuestion, 1,
                   ShownBox {u"温馨提示", u"服务启动失败。" + kRestartQuestion, 32, 4}},
        ErrorCase {"restart_question_no", -2, kRestartQuestion, 2, ShownBox {u"温馨提示", kRestartQuestion, 32, 4}},
        ErrorCase {"minus2_without_question", -2, u"服务启动失败。", 1, std::nullopt},
        ErrorCase {"done", 0, u"x", 1, std::nullopt},
        ErrorCase {"unknown_code", 7, u"x", 1, std::nullopt}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// ---- the request road against the real service ----

Json::Value DeleteOwner(CMVMainDlg& main)
{
    // The service refuses to delete account 1, the shop owner's, which gives the tests a refusal
    // with a known text.
    Json::Value request = ServiceRequest("user.d", main);
    request["id"] = 1;
    return request;
}

TEST(ExecJsonRequestTest, DoneExchangeAnswersTrueAndShowsNothing)
{
    ClientHarness harness;
    Json::Value request = ServiceRequest("kv.r", harness.Main());
    request["key"] = "cfg.PriceDecimalDot";
    Json::Value reply;

    EXPECT_TRUE(harness.Main().ExecJsonRequest(request, reply));
    EXPECT_EQ(JsonText(JsonMember(reply, "val")), CString(u"2"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ExecJsonRequestTest, RefusalShowsTheServiceTextAlone)
{
    ClientHarness harness;
    Json::Value reply;

    EXPECT_FALSE(harness.Main().ExecJsonRequest(DeleteOwner(harness.Main()), reply));
    ExpectOneBox(u"提示", u"不能删除店主账号", 64, 0);
}

TEST(ExecJsonRequestTest, FlagOneShowsNothingAndKeepsTheText)
{
    ClientHarness harness;
    Json::Value request = DeleteOwner(harness.Main());
    // The flag travels in the request and is found again in the reply, where the caller can see
    // that the report is left to it.
    request["$flag"] = 1;
    Json::Value reply;

    EXPECT_FALSE(harness.Main().ExecJsonRequest(request, reply));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(JsonInt(JsonMember(reply, "$flag")), 1);
    EXPECT_EQ(JsonText(JsonMember(reply, "errmsg")), CString(u"不能删除店主账号"));
}

TEST(ExecJsonRequestTest, ExpiredSessionIsRenewedAndTheRequestAnswered)
{
    ClientHarness harness;
    // An id of the usual form that belongs to no session. The caller sees a plain success; the
    // changed id at the end shows that the main window kept the renewed session.
    harness.Main().SetSid(u"0123456789abcdef0123456789abcdef");
    Json::Value request = ServiceRequest("kv.r", harness.Main());
    request["key"] = "cfg.IsUseCustPrice";
    Json::Value reply;

    EXPECT_TRUE(harness.Main().ExecJsonRequest(request, reply));
    EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), 1);
    EXPECT_EQ(JsonText(JsonMember(reply, "val")), CString(u"1"));
    EXPECT_NE(harness.Main().GetSid(), CString(u"0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ExecJsonRequestTest, ServiceThatCannotBeStartedAsksToRestart)
{
    ClientHarness harness;
    // Killed first: a process whose executable is gone is no longer found at its path.
    harness.KillService();
    harness.RemoveServiceExecutable();
    // Drops the boxes shown up to here, so that those read below come from the request.
    ClientHarness::TakeBoxes();
    ClientHarness::AnswerBoxesWith(2);
    Json::Value request = ServiceRequest("kv.r", harness.Main());
    request["key"] = "cfg.PriceDecimalDot";
    Json::Value reply;

    EXPECT_FALSE(harness.Main().ExecJsonRequest(request, reply));
    const CString errmsg = JsonText(JsonMember(reply, "errmsg"));
    // The question may stand behind a reason, so it is searched for and not compared with the
    // whole text.
    EXPECT_GE(errmsg.Find(kRestartQuestion), 0);
    // Other boxes may come before the question; the last one is checked.
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, CString(u"温馨提示"));
    EXPECT_EQ(boxes.back().text, errmsg);
    EXPECT_EQ(boxes.back().iconKind, 32);
    EXPECT_EQ(boxes.back().buttonMode, 4);
}

// ---- replies the real service never gives, from a stand-in ----

struct StandInCase {
    const char* name;
    int status;
    std::string body;
    CString prefix;  // of the box text, which goes on with the reply's "errmsg"
};

class StandInReplyTest : public ::testing::TestWithParam<StandInCase> {};

TEST_P(StandInReplyTest, ShowsTheCodesMessageWithTheTransportsText)
{
    // The expected text is built from the reply's own "errmsg", so a row fixes the words put in
    // front of it and not the transport's wording. An empty prefix means that the box shows
    // "errmsg" alone.
    const StandInCase& row = GetParam();
    ClientHarness harness;
    StandInService standIn(row.status, row.body);
    standIn.PointClientHere();
    Json::Value request = ServiceRequest("kv.r", harness.Main());
    request["key"] = "cfg.PriceDecimalDot";
    Json::Value reply;

    EXPECT_FALSE(harness.Main().ExecJsonRequest(request, reply));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"提示"));
    EXPECT_EQ(boxes[0].text, row.prefix + JsonText(JsonMember(reply, "errmsg")));
    EXPECT_EQ(boxes[0].iconKind, 64);
}

// An empty body with status 200 counts as a network failure just like status 500. A refusal
// without a message is still valid JSON and takes the road of the service's own text.
INSTANTIATE_TEST_SUITE_P(
    Replies, StandInReplyTest,
    ::testing::Values(StandInCase {"not_json", 200, "<html>服务忙</html>", u"Json数据格式错误！"},
                      StandInCase {"status_500", 500, "", u"发生错误！原因是：网络通讯异常，"},
                      StandInCase {"empty_body", 200, "", u"发生错误！原因是：网络通讯异常，"},
                      StandInCase {"refusal_without_msg", 200, R"({"rst":-1})", u""}),
    [](const ::testing::TestParamInfo<StandInCase>& info) { return std::string(info.param.name); });

TEST(StandInReplyTest, NoReplyIsAFailureWithAText)
{
    ClientHarness harness;
    StandInService standIn(500, "");
    standIn.PointClientHere();
    Json::Value request = ServiceRequest("kv.r", harness.Main());
    request["key"] = "cfg.PriceDecimalDot";
    // With the flag set no box tells the user, so the caller depends on "errmsg" being filled even
    // when the service sent no body.
    request["$flag"] = 1;
    Json::Value reply;

    EXPECT_FALSE(harness.Main().ExecJsonRequest(request, reply));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_FALSE(JsonText(JsonMember(reply, "errmsg")).IsEmpty());
}

// ---- the text road ----

TEST(ExecJsonTextTest, SuccessGivesTheReplyText)
{
    ClientHarness harness;
    Json::Value request;
    request["cmd"] = "kv.r";
    request["key"] = "cfg.CountDecimalDot";
    CString reply;
    // Filled beforehand to show that a success leaves the caller's error text as it was.
    CString error = u"之前";

    EXPECT_TRUE(harness.Main().ExecJsonText(TextRequest(request, harness.Main()), reply, error));
    EXPECT_GE(reply.Find(u"\"val\""), 0);
    EXPECT_EQ(error, CString(u"之前"));
}

TEST(ExecJsonTextTest, RefusalGivesTheServiceTextAndShowsNothing)
{
    ClientHarness harness;
    Json::Value request;
    request["cmd"] = "user.d";
    request["id"] = 1;
    CString reply;
    CString error;

    EXPECT_FALSE(harness.Main().ExecJsonText(TextRequest(request, harness.Main()), reply, error));
    EXPECT_EQ(error, CString(u"不能删除店主账号"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ExecJsonTextTest, ReplyThatIsNotJsonKeepsTheRawTextAndTheErrorText)
{
    ClientHarness harness;
    StandInService standIn(200, "<html>服务忙</html>");
    standIn.PointClientHere();
    Json::Value request;
    request["cmd"] = "kv.r";
    request["key"] = "k";
    // Receives the body although it cannot be parsed. The error text stays untouched, so the false
    // result and the raw reply are all that the caller learns.
    CString reply;
    CString error = u"之前";

    EXPECT_FALSE(harness.Main().ExecJsonText(TextRequest(request, harness.Main()), reply, error));
    EXPECT_EQ(reply, CString(u"<html>服务忙</html>"));
    EXPECT_EQ(error, CString(u"之前"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ExecJsonTextTest, NothingCameBackKeepsTheErrorText)
{
    ClientHarness harness;
    StandInService standIn(500, "");
    standIn.PointClientHere();
    Json::Value request;
    request["cmd"] = "kv.r";
    request["key"] = "k";
    // An old reply must not survive a failed exchange: it is emptied, while the error text is
    // kept. A caller can thus tell "nothing came back" from a reply that is not JSON.
    CString reply = u"旧";
    CString error = u"之前";

    EXPECT_FALSE(harness.Main().ExecJsonText(TextRequest(request, harness.Main()), reply, error));
    EXPECT_TRUE(reply.IsEmpty());
    EXPECT_EQ(error, CString(u"之前"));
}

} // namespace
} // namespace oxa::test
