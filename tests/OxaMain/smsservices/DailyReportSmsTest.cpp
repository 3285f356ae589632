// The owner's daily report on a real store: when it is built, stored and sent,
// what it counts, how it is shortened, and that a failed figure stores nothing.
#include "ClientHarness.h"

#include "sms/CommonFun.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <QDateTime>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Takes the place of the contact, the sending and the stock warnings, but hands out the real main
// window as host, so the money figures come from the store's own tables.
class FakeSource : public sms::ReportSource {
  public:
    explicit FakeSource(ClientHarness& harness) : m_harness(harness) {}
    CString OwnerContact() override { return strContact; }
    // Each attempt is recorded before the answer goes back, so the size of texts counts failed
    // sends too.
    CString RunReminder(CString strKind, CString strContent) override
    {
        kinds.push_back(strKind);
        texts.push_back(strContent);
        return strAnswer;
    }
    int StockWarnings() override { return nWarnings; }
    CMainHost& Host() override { return m_harness.Main(); }

    CString strContact = u"13800138000";
    // The service's answer; "0" stands for a message accepted.
    CString strAnswer = u"0";
    // A value of -1 plays a figure that could not be read.
    int nWarnings = 2;
    std::vector<CString> kinds;
    std::vector<CString> texts;

  private:
    ClientHarness& m_harness;
};

class DailyReportSms : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The clock reads m_now at each call, so At moves the time for the report without setting
        // the clock again.
        m_fun.SetClock([this] { return m_now; });
        At("2024-05-16 10:00");
    }

    // Takes exactly this pattern; any other form gives an invalid time.
    void At(const char* when) { m_now = QDateTime::fromString(QString::fromUtf8(when), u"yyyy-MM-dd HH:mm"); }

    // The record is one value in the form day|text|flag, with flag 1 once the report was sent. It
    // reads as empty while nothing has been stored.
    std::string Record() const
    {
        Json::Value request;
        request["cmd"] = "kv.r";
        request["key"] = "mix.StoreMgrInfo";
        return m_harness.Raw(request)["val"].asString();
    }
    void StoreRecord(const std::string& value)
    {
        Json::Value request;
        request["cmd"] = "kv.w";
        request["key"] = "mix.StoreMgrInfo";
        request["val"] = value;
        ASSERT_EQ(m_harness.Raw(request)["rst"].asInt(), 1);
    }
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        ASSERT_EQ(m_harness.Raw(request)["rst"].asInt(), 1) << sql;
    }

    // Each of the next two members refers to the one before it, so this order of declaration must
    // stay.
    ClientHarness m_harness;
    FakeSource m_source{m_harness};
    CCommonFun m_fun{&m_source};
    QDateTime m_now;
};

TEST_F(DailyReportSms, TheTextCountsPartnersButNotTheWalkInCustomers)
{
    // The two walk-in entries get 1000 each, so counting either by mistake would show at once in
    // the sums.
    Sql("update companies set cur_amt=1000 where name in ('零售客户','批发客户')");
    // Negative amounts are summed with their sign: 12.5 - 2.5 = 10.00 for the first kind and -3.25
    // + 10 = 6.75 for the second.
    Sql("insert into companies(tye,name,cur_amt) values(1,'老张',12.5),(1,'老李',-2.5),(2,'供货甲',-3.25),"
        "(2,'供货乙',10)");
    m_source.nWarnings = 3;
    EXPECT_EQ(m_fun.BuildDailyReportText(u"2024-05-16"),
              CString(u"昨日收入0.00元，支出0.00元，应收款10.00元，应付款6.75元,有3种货品预警。"));
    // A day that cannot be read gives no text at all, not a report of zeros.
    EXPECT_TRUE(m_fun.BuildDailyReportText(u"not a date").IsEmpty());
}

TEST_F(DailyReportSms, TheFirstRunBuildsAndLaterRunsSendTheStoredText)
{
    struct Run {
        const char* when;
        int warnings;
        BOOL sent;
        const char16_t* error;
        std::size_t sends;
    };
    // 02:00 builds and stores; 06:00 neither builds again nor sends; 10:00 sends
    // the text of 02:00; later the day is done.
    const Run runs[] = {
        {"2024-05-16 02:00", 1, FALSE, u"发送短信失败，原因：发送短信时段为8点到20点", 0},
        {"2024-05-16 06:00", 9, FALSE, u"发送短信失败，原因：发送短信时段为8点到20点", 0},
        {"2024-05-16 10:00", 9, TRUE, u"", 1},
        {"2024-05-16 14:00", 9, FALSE, u"", 1},
    };
    for (const Run& run : runs) {
        At(run.when);
        // The warnings change from 1 to 9 after the first run, so the text that is sent shows
        // which run built it.
        m_source.nWarnings = run.warnings;
        CString strError;
        EXPECT_EQ(m_fun.SendDailyReportSms(strError), run.sent) << run.when;
        // The last run returns FALSE with an empty error: a day already done is not a failure.
        EXPECT_EQ(strError, CString(run.error)) << run.when;
        EXPECT_EQ(m_source.texts.size(), run.sends) << run.when;
    }
    ASSERT_EQ(m_source.texts.size(), 1u);
    EXPECT_EQ(m_source.kinds[0], CString(u"shopHelper"));
    EXPECT_NE(m_source.texts[0].Find(u"有1种货品预警"), -1) << "the text built at 02:00";
    EXPECT_EQ(Record(), "2024-05-16|" + platform::WideToUtf8(m_source.texts[0].str()) + "|1");
}

TEST_F(DailyReportSms, TheSendingHoursEndAt2059)
{
    struct Case {
        const char* when;
        BOOL sent;
    };
    // A day that was sent returns FALSE on later runs, so each time expected to send after the
    // first needs a new date.
    for (const Case& c : {Case{"2024-05-16 07:59", FALSE}, Case{"2024-05-16 08:00", TRUE},
                          Case{"2024-05-17 20:59", TRUE}, Case{"2024-05-18 21:00", FALSE}}) {
        At(c.when);
        CString strError;
        EXPECT_EQ(m_fun.SendDailyReportSms(strError), c.sent) << c.when;
    }
}

TEST_F(DailyReportSms, AFailedSendStaysUnsentForTheNextRun)
{
    struct Case {
        const char16_t* answer;
        const char16_t* error;
    };
    // The answer is compared as text, not as a number: "00" fails, while the " 0" below passes
    // despite its blank.
    for (const Case& c : {Case{u"-2", u"发送短信失败，原因：-2"}, Case{u"", u"发送短信失败，原因："},
                          Case{u"00", u"发送短信失败，原因：00"}}) {
        m_source.strAnswer = c.answer;
        CString strError;
        EXPECT_FALSE(m_fun.SendDailyReportSms(strError)) << platform::WideToUtf8(c.answer);
        EXPECT_EQ(strError, CString(c.error));
        // The last two characters are the flag, which has to stay 0 so that the next run tries
        // again.
        EXPECT_EQ(Record().substr(Record().size() - 2), "|0") << platform::WideToUtf8(c.answer);
    }
    m_source.strAnswer = u" 0";
    CString strError;
    EXPECT_TRUE(m_fun.SendDailyReportSms(strError));
    EXPECT_EQ(Record().substr(Record().size() - 2), "|1");
    // Three failed attempts and the one that went through.
    EXPECT_EQ(m_source.texts.size(), 4u);
}

TEST_F(DailyReportSms, YesterdaysRecordIsReplacedWhateverItsFlag)
{
    for (const char* flag : {"0", "1"}) {
        StoreRecord(std::string("2024-05-15|旧的报告|") + flag);
        CString strText;
        // A value the record never holds, so a write to it would show.
        int nSent = 7;
        // Without a text for today there is nothing to put in place of the old record, so the call
        // changes neither the record nor nSent.
        EXPECT_FALSE(m_fun.ReadReportRecord(u"2024-05-16", strText, nSent));
        EXPECT_EQ(nSent, 7) << "no text, nothing stored";
        EXPECT_EQ(Record(), std::string("2024-05-15|旧的报告|") + flag);
        strText = u"新的";
        // Still FALSE although the new text is now stored: the result says whether today's record
        // was already there, as the third call finds it.
        EXPECT_FALSE(m_fun.ReadReportRecord(u"2024-05-16", strText, nSent));
        EXPECT_EQ(nSent, 0);
        EXPECT_EQ(Record(), "2024-05-16|新的|0");
        EXPECT_TRUE(m_fun.ReadReportRecord(u"2024-05-16", strText, nSent));
    }
    // Marking compares the day: another day's record keeps its flag.
    EXPECT_FALSE(m_fun.MarkReportSent(u"2024-05-17", TRUE));
    EXPECT_EQ(Record(), "2024-05-16|新的|0");
    // The day matches, so the flag alone changes and the text stays.
    EXPECT_TRUE(m_fun.MarkReportSent(u"2024-05-16", TRUE));
    EXPECT_EQ(Record(), "2024-05-16|新的|1");
}

TEST_F(DailyReportSms, TheSentTextIsAtMost65Characters)
{
    struct Case {
        int chars;
        int sentChars;
    };
    for (const Case& c : {Case{64, 64}, Case{65, 65}, Case{66, 65}, Case{200, 65}}) {
        // The limit counts characters, not bytes: 65 of these pass whole, though they take 195
        // bytes in UTF-8.
        const CString strText(std::u16string(static_cast<std::size_t>(c.chars), u'报'));
        const CString strSent = sms::ShortenedReportText(strText);
        EXPECT_EQ(strSent.GetLength(), c.sentChars) << c.chars;
        if (c.chars > 65) {
            // Room for the three dots is taken from the text: 62 + 3 = 65.
            EXPECT_EQ(strSent, strText.Left(62) + u"...");
        }
    }
    // The record keeps the whole text.
    StoreRecord("2024-05-16|" + std::string(66, 'x') + "|0");
    CString strError;
    // Today's unsent record is used as it stands, without building a new text, so the stored
    // characters are what goes out.
    EXPECT_TRUE(m_fun.SendDailyReportSms(strError));
    ASSERT_EQ(m_source.texts.size(), 1u);
    EXPECT_EQ(m_source.texts[0], CString(std::u16string(62, u'x')) + u"...");
    EXPECT_EQ(Record(), "2024-05-16|" + std::string(66, 'x') + "|1");
}

TEST_F(DailyReportSms, NothingIsStoredOrSentWithoutContactOrFigures)
{
    m_source.strContact.Empty();
    CString strError;
    EXPECT_FALSE(m_fun.SendDailyReportSms(strError));
    EXPECT_EQ(strError, CString(u"接收经营报告短信的手机号码为空！"));
    // The missing contact stops the run before a report is built, even at an hour when sending is
    // allowed.
    EXPECT_EQ(Record(), "");

    m_source.strContact = u"13800138000";
    m_source.nWarnings = -1;
    strError.Empty();
    EXPECT_FALSE(m_fun.SendDailyReportSms(strError));
    EXPECT_FALSE(strError.IsEmpty());
    // A stored text would be kept for the whole day, so a half-built one would go out later with a
    // wrong figure.
    EXPECT_EQ(Record(), "") << "a figure that failed stores nothing";
    EXPECT_TRUE(m_source.texts.empty());

    // The next run, with the figures back, builds and sends.
    m_source.nWarnings = 0;
    // Zero warnings is a proper figure, unlike -1, and since nothing was stored before, this run
    // builds the report afresh.
    EXPECT_TRUE(m_fun.SendDailyReportSms(strError));
    EXPECT_EQ(m_source.texts.size(), 1u);
}

} // namespace
} // namespace oxa::test
