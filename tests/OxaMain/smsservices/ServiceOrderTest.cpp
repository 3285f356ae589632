// Service orders on a real store and a stand-in web order API: the order number,
// the local copy's insert and update, and the template reviews taken over once.
#include "SmsStandIns.h"

#include "appcentre/BroadCastOrder.h"
#include "sms/TemplateReviews.h"

#include <Widgetry/VantorWTS.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Each test plants a web reply or rows in the store, calls the order or review code, and then
// reads the store back with plain SQL. Select and Sql send JSON commands through m_harness.Raw, so
// the checks do not depend on the saving code they judge. Replies must be set on m_web before the
// call, and m_web.Requests() afterwards shows what was asked. Reviews pass from the reply text
// through ParseTemplateReviews to TakeOverTemplateReviews, which updates orders and adds
// templates; RefreshTemplateReviews covers the whole path in one call.
class ServiceOrder : public SmsServicesFixture {
  protected:
    ServiceOrder() : SmsServicesFixture(ClientHarness::Options{}) {}

    // Rows come back as arrays, so a cell is found by its position in the SELECT list. Reordering
    // that list changes the column numbers the checks must use.
    Json::Value Select(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        return m_harness.Raw(request)["rows"];
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on against a store
    // that was not changed.
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        ASSERT_EQ(m_harness.Raw(request)["rst"].asInt(), 1) << sql;
    }
    // Null gives an empty string and a non-string goes through asInt, so a status compares as "2"
    // whether the store returns 2 or "2". A fraction would lose its decimals.
    std::string Cell(const Json::Value& rows, int row, int column) const
    {
        const Json::Value& cell = rows[row][column];
        return cell.isString() ? cell.asString() : cell.isNull() ? std::string() : std::to_string(cell.asInt());
    }
};

TEST_F(ServiceOrder, TheNumberComesFromTheOrderApi)
{
    // The blanks and the line end must be trimmed, as OrderCode is compared with the bare number
    // below.
    m_web.Answer("  SO-2024-1 \r\n");
    CBroadCastOrder order;
    // Both values differ from those of a fresh record, so the call must reset them: the title to
    // empty and Days from 3 to 7.
    order.Title = u"stale";
    order.Days = 3;
    EXPECT_EQ(order.CreateOrderNumber(), 1);
    EXPECT_EQ(order.OrderCode, CString(u"SO-2024-1"));
    EXPECT_TRUE(order.Title.IsEmpty()) << "the record starts afresh";
    EXPECT_EQ(order.Days, 7);
    // 19 is the length of a full date and time such as "2024-05-16 10:00:00".
    EXPECT_EQ(order.OrderDate.GetLength(), 19);
    ASSERT_EQ(m_web.Requests().size(), 1u);
    EXPECT_EQ(m_web.Requests()[0].path, "/tlx/sc/ajax_creatOrderNumb");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // No number (an empty reply, the transport's "Error", no address) is said once.
    struct Case {
        std::string reply;
        int status;
    };
    // The same order still holds SO-2024-1 from above, so an empty OrderCode shows that a failed
    // call clears the old number.
    for (const Case& c : {Case{"", 200}, Case{"Error", 200}}) {
        m_web.Answer(c.reply, c.status);
        EXPECT_EQ(order.CreateOrderNumber(), 0) << c.status;
        EXPECT_TRUE(order.OrderCode.IsEmpty());
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(u"出错提示"));
        EXPECT_EQ(boxes[0].text, CString(u"无法连接到服务器，请确认网络畅通"));
    }
    // This rewrites the settings file without addresses. The argument true then suppresses the box
    // that the two failures above raised.
    Configure(false);
    EXPECT_EQ(order.CreateOrderNumber(true), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "quiet";
}

TEST_F(ServiceOrder, SaveLocalOrderInsertsThenUpdates)
{
    CBroadCastOrder order;
    order.OrderCode = u"T-1";
    order.OrderDate = u"2024-05-16 10:00:00";
    order.UserID = u"shop";
    // The apostrophe would end an SQL literal early if it were not escaped; the title must come
    // back unchanged.
    order.Title = u"老板's 模板";
    order.Content = u"欢迎光临";
    order.Status = 1;
    EXPECT_NE(order.SaveLocalOrder(u"3"), 0);
    Json::Value rows = Select("SELECT OrderCode,OrderDate,OrderType,UserID,MsgTempTitle,MsgTempTxt,Status "
                              "FROM x_MsgTempOrder");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows, 0, 4), "老板's 模板");
    EXPECT_EQ(Cell(rows, 0, 5), "欢迎光临");
    EXPECT_EQ(Cell(rows, 0, 6), "1");

    // The update takes the review and keeps the rest.
    CBroadCastOrder review;
    // The same order number makes this save an update. Title and Content are empty here, and the
    // title stored before must survive that.
    review.OrderCode = u"T-1";
    review.Status = 2;
    review.AuditInfo = u"欢迎光临!";
    review.AuditRemark = u"ok";
    EXPECT_NE(review.SaveLocalOrder(u"3"), 0);
    rows = Select("SELECT MsgTempTitle,AuditInfo,AuditRemark,Status FROM x_MsgTempOrder");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows, 0, 0), "老板's 模板");
    EXPECT_EQ(Cell(rows, 0, 1), "欢迎光临!");
    EXPECT_EQ(Cell(rows, 0, 3), "2");

    // A broadcast order goes to its own table; the counts stay the table's on insert.
    CBroadCastOrder broadcast;
    broadcast.OrderCode = u"B-1";
    broadcast.Title = u"开业";
    broadcast.ItemCount = 5;
    EXPECT_NE(broadcast.SaveLocalOrder(u"2"), 0);
    // Saving the same number again must change the row in place: still one row, with Days 9 and
    // ItemCount 6 in it.
    broadcast.Days = 9;
    broadcast.ItemCount = 6;
    EXPECT_NE(broadcast.SaveLocalOrder(u"2"), 0);
    rows = Select("SELECT Title,Days,ItemCount FROM x_BroadCastOrder");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows, 0, 1), "9");
    EXPECT_EQ(Cell(rows, 0, 2), "6");

    // The type is matched whole, so "3" with a trailing blank is refused just like an empty one.
    for (const char16_t* type : {u"1", u"", u"3 "})
        EXPECT_EQ(broadcast.SaveLocalOrder(type), 0) << Utf8Of(type);
    CBroadCastOrder unnumbered;
    // Type 3 was accepted above, so the 0 here comes from the missing order number; the table
    // keeps its one row.
    EXPECT_EQ(unnumbered.SaveLocalOrder(u"3"), 0);
    EXPECT_EQ(Select("SELECT COUNT(*) FROM x_MsgTempOrder")[0][0].asInt(), 1);
}

TEST_F(ServiceOrder, ReviewRepliesAreReadStrictly)
{
    struct Case {
        const char* reply;
        bool ok;
        std::size_t count;
    };
    // Fields may be missing, as in entry B, but a present one must have the right type: a status
    // of 2 as a number fails the whole reply. An object without contents is a valid reply with no
    // reviews.
    const Case cases[] = {
        {R"({"contents":[{"status":"2","orderNumb":"A","title":"t","auditInfo":"x"},{"orderNumb":"B"}]})", true, 2},
        {R"({})", true, 0},
        {R"({"contents":[{"status":2,"orderNumb":"A"}]})", false, 0},
        {R"({"contents":{}})", false, 0},
        {R"([1])", false, 0},
        {"Error", false, 0},
        {"Offline", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<sms::TemplateReview> reviews;
        EXPECT_EQ(sms::ParseTemplateReviews(TextOf(c.reply), reviews), c.ok) << c.reply;
        EXPECT_EQ(reviews.size(), c.count) << c.reply;
    }
    std::vector<sms::TemplateReview> reviews;
    ASSERT_TRUE(sms::ParseTemplateReviews(TextOf(cases[0].reply), reviews));
    EXPECT_EQ(reviews[1].strStatus, CString(u"1")) << "a missing state is under review";
    EXPECT_TRUE(reviews[1].strTitle.IsEmpty());
}

TEST_F(ServiceOrder, AnApprovalIsTakenOverOnce)
{
    // Three orders wait with status 1, one for each outcome of the reply: A approved, R refused, W
    // unchanged.
    Sql("insert into x_MsgTempOrder(OrderCode,MsgTempTitle,MsgTempTxt,Status,OrderType) values"
        "('A','开业','text a',1,'3'),('R','促销','text r',1,'3'),('W','等待','text w',1,'3')");
    m_web.Answer(R"({"contents":[{"status":"2","orderNumb":"A","title":"开业's","auditInfo":"欢迎光临本店",)"
                 R"("auditRemark":"通过"},{"status":"-1","orderNumb":"R","auditRemark":"不合规"},)"
                 R"({"status":"1","orderNumb":"W"}]})");
    EXPECT_EQ(sms::PendingTemplateOrderCodes(m_harness.Main()), CString(u"A,R,W"));
    // The result counts the orders whose state changed: A goes to 2 and R to -1, while W stays at
    // 1 and is not counted.
    EXPECT_EQ(sms::RefreshTemplateReviews(m_harness.Main()), 2);
    ASSERT_EQ(m_web.Requests().size(), 1u);
    EXPECT_EQ(m_web.Requests()[0].path, "/tlx/sc/ajax_queryOrdersIntf");
    EXPECT_EQ(m_web.Requests()[0].params.find("orderNumb")->second, "A,R,W");

    Json::Value rows = Select("SELECT OrderCode,Status,AuditRemark FROM x_MsgTempOrder ORDER BY OrderCode");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Cell(rows, 0, 1), "2");
    EXPECT_EQ(Cell(rows, 1, 1), "-1");
    EXPECT_EQ(Cell(rows, 1, 2), "不合规");
    EXPECT_EQ(Cell(rows, 2, 1), "1");
    rows = Select("SELECT Tittle,Content,NStyle FROM x_SMSTemplet");
    // The refusal of R adds no template; the single row comes from A.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows, 0, 0), "开业's");
    EXPECT_EQ(Cell(rows, 0, 2), "3");
    CVantorWTS wts;
    // The content is stored encrypted, so it is decrypted here with the key and vector that the
    // fixture writes into the settings.
    EXPECT_EQ(wts.AESDecryption(TextOf(Cell(rows, 0, 1)), u"PRQ47WNA-5803-LT", u"7f3a52d8-c0e4-93"),
              CString(u"欢迎光临本店"));

    // The same reviews again (a second poller, or the service repeating itself) change nothing.
    std::vector<sms::TemplateReview> reviews;
    ASSERT_TRUE(sms::ParseTemplateReviews(TextOf(R"({"contents":[{"status":"2","orderNumb":"A","title":"开业's",)"
                                                 R"("auditInfo":"欢迎光临本店"},{"status":"-1","orderNumb":"R"}]})"),
                                          reviews));
    // A and R already hold these states, so nothing is counted and A gets no second template.
    EXPECT_EQ(sms::TakeOverTemplateReviews(m_harness.Main(), reviews), 0);
    EXPECT_EQ(Select("SELECT COUNT(*) FROM x_SMSTemplet")[0][0].asInt(), 1);

    // Nothing waits: no request.
    Sql("update x_MsgTempOrder set Status=2");
    EXPECT_EQ(sms::RefreshTemplateReviews(m_harness.Main()), 0);
    EXPECT_EQ(m_web.Requests().size(), 1u);
}

TEST_F(ServiceOrder, AReviewOfAnUnknownOrderAddsItsRow)
{
    std::vector<sms::TemplateReview> reviews(1);
    // The quote in the order number must be escaped in the lookup as well as in the insert; the
    // check below writes it doubled.
    reviews[0].strOrderCode = u"N'1";
    reviews[0].strStatus = u"2";
    reviews[0].strTitle = u"新";
    reviews[0].strAuditInfo = u"文本";
    EXPECT_EQ(sms::TakeOverTemplateReviews(m_harness.Main(), reviews), 1);
    EXPECT_EQ(Cell(Select("SELECT Status FROM x_MsgTempOrder WHERE OrderCode='N''1'"), 0, 0), "2");
    EXPECT_EQ(Select("SELECT COUNT(*) FROM x_SMSTemplet")[0][0].asInt(), 1);
    // The first call stored the row with status 2, so the repeat finds the state unchanged and
    // adds no template.
    EXPECT_EQ(sms::TakeOverTemplateReviews(m_harness.Main(), reviews), 0);
    EXPECT_EQ(Select("SELECT COUNT(*) FROM x_SMSTemplet")[0][0].asInt(), 1);
}

} // namespace
} // namespace oxa::test
