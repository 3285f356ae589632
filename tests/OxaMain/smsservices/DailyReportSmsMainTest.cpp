// Timer 25's job on the main window: the remaining count opens it, and the
// report goes to the owner's mobile at the charged SMS stand-in.
#include "SmsStandIns.h"

#include <QDateTime>

namespace oxa::test {
namespace {

class DailyReportSmsMain : public SmsServicesFixture {
  protected:
    DailyReportSmsMain() : SmsServicesFixture(ClientHarness::Options{}) {}

    void SetUp() override
    {
        SmsServicesFixture::SetUp();
        Json::Value contact;
        contact["cmd"] = "exec_sql";
        contact["sql"] = "update users set contact='13800138000' where id=1";
        ASSERT_EQ(m_harness.Raw(contact)["rst"].asInt(), 1);
        Json::Value option;
        option["cmd"] = "kv.w";
        option["key"] = "shopHelper";
        option["val"] = "1";
        ASSERT_EQ(m_harness.Raw(option)["rst"].asInt(), 1);
        CMVMainDlg& main = m_harness.Main();
        main.m_strCloudAccount = u"cloud user";
        main.m_strSummaryAccount = u"cloud user";
        main.m_commonFun.SetClock([] { return QDateTime(QDate(2024, 5, 16), QTime(10, 0)); });
    }
};

TEST_F(DailyReportSmsMain, TheReportReachesTheChargedService)
{
    // The count, then the send.
    m_web.AnswerInTurn({"5", "0"});
    m_harness.Main().DailySummaryCheck();
    const auto requests = m_web.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/tlx/sms/queryMsgCount");
    EXPECT_EQ(requests[1].path, "/tlx/sms/sendMsgForCharge");
    httplib::Params body;
    httplib::detail::parse_query_text(requests[1].body, body);
    EXPECT_EQ(body.find("mobileNum")->second, "13800138000");
    EXPECT_EQ(body.find("nbUserName")->second, "cloud user");
    EXPECT_EQ(body.find("content")->second.rfind("昨日收入0.00元", 0), 0u);

    // The day is done: the next run asks the count and sends nothing.
    m_web.AnswerInTurn({"5", "0"});
    m_harness.Main().DailySummaryCheck();
    EXPECT_EQ(m_web.Requests().size(), 3u);
}

TEST_F(DailyReportSmsMain, NoCountNoReport)
{
    for (const char* count : {"0", "Error", "-1"}) {
        m_web.Answer(count);
        m_harness.Main().DailySummaryCheck();
    }
    for (const auto& request : m_web.Requests())
        EXPECT_EQ(request.path, "/tlx/sms/queryMsgCount");
    EXPECT_EQ(m_web.Requests().size(), 3u);
}

} // namespace
} // namespace oxa::test
