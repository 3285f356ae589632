// The rights check that tells the operator, the function-use counts per month
// and their upload to the usage log service.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "UsageLogStandIn.h"

#include "framework/Utils.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>
#include <platform/Time.h>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

ClientHarness::Options Offline()
{
    ClientHarness::Options options;
    options.start = false;
    return options;
}

// ---- CheckRight ----

struct CheckCase {
    const char* name;
    int isAdmin;
    std::vector<CString> rights;
    CString code;
    BOOL expected;
};

class CheckRightTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckRightTest, AnswersAndTellsTheOperatorOfARefusal)
{
    const CheckCase& row = GetParam();
    ClientHarness harness(Offline());
    CMVMainDlg& main = harness.Main();
    main.m_bIsAdmin = row.isAdmin;
    for (const CString& right : row.rights)
        main.m_arrRights.Add(right);

    EXPECT_EQ(main.CheckRight(row.code), row.expected);
    const auto boxes = ClientHarness::TakeBoxes();
    if (row.expected) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"提示信息"));
    EXPECT_EQ(boxes[0].text, CString(u"您没有相应的权限！"));
    EXPECT_EQ(boxes[0].iconKind, 48);
    EXPECT_EQ(boxes[0].buttonMode, 0);
}

const std::vector<CString> kSaleRights = {u"0100", u"0301"};

INSTANTIATE_TEST_SUITE_P(Table, CheckRightTest,
                         ::testing::Values(CheckCase{"empty_code_without_rights", 0, {}, u"", TRUE},
                                           CheckCase{"admin_without_list", 1, {}, u"0301", TRUE},
                                           CheckCase{"held_code", 0, kSaleRights, u"0301", TRUE},
                                           CheckCase{"code_without_its_leading_zero", 0, kSaleRights, u"301", FALSE},
                                           CheckCase{"code_with_a_trailing_blank", 0, kSaleRights, u"0301 ", FALSE},
                                           CheckCase{"code_not_held", 0, kSaleRights, u"0306", FALSE},
                                           CheckCase{"operator_without_rights", 0, {}, u"0100", FALSE}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// ---- the table x_OperateInfo, read and written around the client ----

struct LogRow {
    std::string date;
    std::string fun;
    int times = 0;
    bool operator==(const LogRow&) const = default;
};

void PrintTo(const LogRow& row, std::ostream* os)
{
    *os << "{" << row.date << ", " << row.fun << ", " << row.times << "}";
}

Json::Value Sql(const ClientHarness& harness, const char* cmd, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = cmd;
    request["sql"] = sql;
    return harness.Raw(request);
}

void Exec(const ClientHarness& harness, const std::string& sql)
{
    const Json::Value reply = Sql(harness, "exec_sql", sql);
    ASSERT_EQ(reply["rst"].asInt(), 1) << sql << "\n" << reply.toStyledString();
}

std::string Literal(std::string text)
{
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
        text.insert(at, 1, '\'');
    return "'" + text + "'";
}

void Seed(const ClientHarness& harness, const std::vector<LogRow>& rows)
{
    for (const LogRow& row : rows)
        Exec(harness, "INSERT INTO x_OperateInfo(UseDate,FunNo,UseTimes) VALUES(" + Literal(row.date) + "," +
                          Literal(row.fun) + "," + std::to_string(row.times) + ")");
}

std::vector<LogRow> Table(const ClientHarness& harness)
{
    const Json::Value reply =
        Sql(harness, "sele_sql", "SELECT UseDate, FunNo, UseTimes FROM x_OperateInfo ORDER BY UseDate, FunNo");
    EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    std::vector<LogRow> rows;
    for (const Json::Value& row : reply["rows"])
        rows.push_back({row[0].asString(), row[1].asString(), row[2].asInt()});
    return rows;
}

std::string MonthKeyNow()
{
    return Utf8(CTime::GetCurrentTime().Format(u"%Y/%m"));
}

// ---- AddOperateInfo, RecordFunctionUse ----

TEST(AddOperateInfoTest, FirstUseInsertsOneSecondCountsTwoAndOtherMonthsStayApart)
{
    ClientHarness harness;
    Seed(harness, {{"2001/01", "341", 5}});
    CMVMainDlg& main = harness.Main();

    const std::string before = MonthKeyNow();
    ASSERT_EQ(main.AddOperateInfo(u"341"), 0);
    std::vector<LogRow> rows = Table(harness);
    ASSERT_EQ(rows.size(), 2u);
    const std::string month = rows[1].date;
    EXPECT_TRUE(month == before || month == MonthKeyNow()) << month; // YYYY/MM of today
    EXPECT_EQ(rows[0], (LogRow{"2001/01", "341", 5}));
    EXPECT_EQ(rows[1], (LogRow{month, "341", 1}));

    ASSERT_EQ(main.AddOperateInfo(u"341"), 0);
    main.RecordFunctionUse(u"213");
    EXPECT_EQ(Table(harness), (std::vector<LogRow>{{"2001/01", "341", 5}, {month, "213", 1}, {month, "341", 2}}));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(AddOperateInfoTest, FunctionNumberHoldingQuotesIsCountedAsItStands)
{
    ClientHarness harness;
    Seed(harness, {{"2001/01", "111", 4}});
    CMVMainDlg& main = harness.Main();
    const CString hostile = u"1'; DELETE FROM x_OperateInfo; --";

    ASSERT_EQ(main.AddOperateInfo(hostile), 0);
    ASSERT_EQ(main.AddOperateInfo(hostile), 0);
    const std::vector<LogRow> rows = Table(harness);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (LogRow{"2001/01", "111", 4}));
    EXPECT_EQ(rows[1].fun, Utf8(hostile));
    EXPECT_EQ(rows[1].times, 2);
}

TEST(AddOperateInfoTest, RefusedRequestAnswersMinusOneSilently)
{
    ClientHarness harness;
    harness.Main().SetSid(u"0123456789abcdef0123456789abcdef");

    EXPECT_EQ(harness.Main().AddOperateInfo(u"341"), -1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// ---- LoadOperateLogDates, LoadOperateLogRows, DeleteOperateLog ----

TEST(OperateLogReadTest, DatesAreListedWithTheirSlash)
{
    ClientHarness harness;
    Seed(harness, {{"202401", "341", 1}, {"2024/02", "341", 1}, {"2024/02", "213", 3}});
    CStringArray dates;
    dates.Add(u"left over");

    harness.Main().LoadOperateLogDates(dates);
    std::vector<CString> listed(dates.begin(), dates.end());
    std::sort(listed.begin(), listed.end(), [](const CString& a, const CString& b) { return Utf8(a) < Utf8(b); });
    EXPECT_EQ(listed, (std::vector<CString>{u"2024/01", u"2024/02"}));
}

int RowCount(const CString& replyText)
{
    const Json::Value reply = CUtils::ParseJsonData(replyText);
    return reply.isNull() ? -1 : static_cast<int>(reply["rows"].size());
}

TEST(OperateLogReadTest, RowsAndDeletionOfOneMonthOrAll)
{
    ClientHarness harness;
    Seed(harness, {{"2024/01", "341", 1}, {"2024/02", "341", 2}, {"2024/02", "213", 3}});
    CMVMainDlg& main = harness.Main();

    EXPECT_EQ(RowCount(main.LoadOperateLogRows(u"2024/02")), 2);
    EXPECT_EQ(RowCount(main.LoadOperateLogRows(CString())), 3);
    EXPECT_EQ(RowCount(main.LoadOperateLogRows(u"2024/02' OR '1'='1")), 0);

    EXPECT_TRUE(main.DeleteOperateLog(u"2024/02' OR '1'='1"));
    EXPECT_EQ(Table(harness).size(), 3u);
    EXPECT_TRUE(main.DeleteOperateLog(u"2024/02"));
    EXPECT_EQ(Table(harness), (std::vector<LogRow>{{"2024/01", "341", 1}}));
    EXPECT_TRUE(main.DeleteOperateLog(CString()));
    EXPECT_TRUE(Table(harness).empty());

    main.SetSid(u"0123456789abcdef0123456789abcdef");
    EXPECT_EQ(main.LoadOperateLogRows(CString()), CString());
    EXPECT_FALSE(main.DeleteOperateLog(CString()));
}

// ---- the upload's day ----

struct DayCase {
    const char* name;
    CString useDate;
    int today;
    CString expected;
};

class DayTextTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayTextTest, MonthKeysGetTheDayOfTheUpload)
{
    const DayCase& row = GetParam();
    EXPECT_EQ(CMVMainDlg::OperateLogDayText(row.useDate, row.today), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DayTextTest,
                         ::testing::Values(DayCase{"month_on_the_seventh", u"2024/03", 7, u"20240307"},
                                           DayCase{"month_on_the_last_day", u"2023/12", 31, u"20231231"},
                                           DayCase{"six_digits", u"202403", 7, u"20240307"},
                                           DayCase{"blanks_and_colons_go", u"2024 : 03", 7, u"20240307"},
                                           DayCase{"a_whole_day_keeps_its_own", u"2024/03/15", 7, u"20240315"},
                                           DayCase{"other_length_stays", u"2024-03", 7, u"2024-03"}),
                         [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

// ---- the upload ----

CString SettingsFile(const ClientHarness& harness)
{
    return harness.WorkPath() + u"\\SysCfg\\SysSetting.ini";
}

void PointUsageLogAt(const ClientHarness& harness, int port)
{
    CString text;
    text.Format(u"%d", port);
    WritePrivateProfileString(u"OnlineServices", u"UsageLogHost", u"127.0.0.1", SettingsFile(harness));
    WritePrivateProfileString(u"OnlineServices", u"UsageLogPort", text, SettingsFile(harness));
    WritePrivateProfileString(u"OnlineServices", u"ProductId", u"PID-7", SettingsFile(harness));
}

struct SentForm {
    std::string guid;
    Json::Value document;
};

// "guid=<guid>&text=<document>", as posted.
SentForm ParseForm(const std::string& body)
{
    SentForm form;
    const std::size_t text = body.find("&text=");
    if (body.rfind("guid=", 0) != 0 || text == std::string::npos)
        return form;
    form.guid = body.substr(5, text - 5);
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(body.substr(text + 6));
    Json::parseFromStream(reader, in, &form.document, &errors);
    return form;
}

std::map<std::string, std::string> Functions(const Json::Value& document)
{
    std::map<std::string, std::string> counts;
    for (const Json::Value& function : document["FOperationDays"][0]["FFunctions"])
        counts[function["FFunctionKey"].asString()] = function["FOperationCount"].asString();
    return counts;
}

class UploadTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        PointUsageLogAt(harness, usageLog.Port());
        harness.Main().m_strShopGuid = u"6f1c2a9e-shop";
    }

    ClientHarness harness;
    UsageLogStandIn usageLog;
};

TEST_F(UploadTest, EachMonthIsSentAndTakenOffOnceAccepted)
{
    Seed(harness, {{"2024/01", "341", 3}, {"2024/01", "213", 1}, {"2024/02", "111", 2}, {"2024/02", "4'1", 6}});
    usageLog.Answer({"ok #1# thanks"});
    const std::string dayBefore = Utf8(CTime::GetCurrentTime().Format(u"%d"));

    EXPECT_EQ(harness.Main().PostWedServiceData3(), 0);
    const std::string dayAfter = Utf8(CTime::GetCurrentTime().Format(u"%d"));
    const auto posts = usageLog.Posts();
    ASSERT_EQ(posts.size(), 2u);
    std::map<std::string, std::map<std::string, std::string>> sent; // day text -> functions
    for (const auto& post : posts) {
        EXPECT_EQ(post.path, "/log.do");
        const SentForm form = ParseForm(post.body);
        EXPECT_EQ(form.guid, "6f1c2a9e-shop");
        const Json::Value& doc = form.document;
        ASSERT_TRUE(doc.isObject()) << post.body;
        EXPECT_EQ(doc["FProductID"].asString(), "PID-7");
        EXPECT_EQ(doc["FProductVer"].asString(), "4.0");
        EXPECT_EQ(doc["FAdditionalInfo"].asString(), Utf8(CUtils::GetMachineId()));
        ASSERT_EQ(doc["FOperationDays"].size(), 1u);
        const std::string day = doc["FOperationDays"][0]["FOperationDay"].asString();
        ASSERT_EQ(day.size(), 8u) << day;
        EXPECT_TRUE(day.substr(6) == dayBefore || day.substr(6) == dayAfter) << day; // the day of the upload
        sent[day.substr(0, 6)] = Functions(doc);
    }
    EXPECT_EQ(sent["202401"], (std::map<std::string, std::string>{{"213", "1"}, {"341", "3"}}));
    EXPECT_EQ(sent["202402"], (std::map<std::string, std::string>{{"111", "2"}, {"4'1", "6"}}));
    EXPECT_TRUE(Table(harness).empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(UploadTest, FirstRefusalEndsTheUploadAndDeletesNothing)
{
    const std::vector<LogRow> rows = {{"2024/01", "341", 3}, {"2024/02", "111", 2}, {"2024/03", "213", 1}};
    Seed(harness, rows);

    struct Refusal {
        const char* name;
        std::vector<std::string> replies;
        int status;
    };
    for (const Refusal& refusal : {Refusal{"refused", {"#0#"}, 200}, Refusal{"no mark", {"#1"}, 200},
                                   Refusal{"empty", {""}, 200}, Refusal{"server error", {"#1#"}, 500}}) {
        SCOPED_TRACE(refusal.name);
        const std::size_t before = usageLog.Posts().size();
        usageLog.Answer(refusal.replies, refusal.status);
        harness.Main().PostWedServiceData3();
        EXPECT_EQ(usageLog.Posts().size(), before + 1);
        EXPECT_EQ(Table(harness), rows);
    }
}

TEST_F(UploadTest, UsesCountedWhileTheServiceAnswersAreKept)
{
    Seed(harness, {{"2024/01", "341", 3}, {"2024/01", "213", 1}});
    // While the upload waits for the answer, the window counts 341 twice more and a new function once.
    usageLog.OnPost([this](int) {
        Exec(harness, "UPDATE x_OperateInfo SET UseTimes=UseTimes+2 WHERE UseDate='2024/01' AND FunNo='341'");
        Exec(harness, "INSERT INTO x_OperateInfo(UseDate,FunNo,UseTimes) VALUES('2024/01','999',1)");
    });

    harness.Main().PostWedServiceData3();
    ASSERT_EQ(usageLog.Posts().size(), 1u);
    EXPECT_EQ(Functions(ParseForm(usageLog.Posts()[0].body).document),
              (std::map<std::string, std::string>{{"213", "1"}, {"341", "3"}}));
    EXPECT_EQ(Table(harness), (std::vector<LogRow>{{"2024/01", "341", 2}, {"2024/01", "999", 1}}));
}

TEST_F(UploadTest, ShippedSettingsSendNothingAndKeepTheRows)
{
    // The run-time tree ships the section with every address empty.
    std::filesystem::copy_file(OXA_SHIPPED_SYSCFG,
                               std::filesystem::path(harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<LogRow> rows = {{"2024/01", "341", 3}};
    Seed(harness, rows);

    harness.Main().PostWedServiceData3();
    EXPECT_FALSE(PostUsageLog(u"6f1c2a9e-shop", u"{}"));
    EXPECT_TRUE(usageLog.Posts().empty());
    EXPECT_EQ(Table(harness), rows);
}

TEST_F(UploadTest, PostUsageLogSendsTheFormAndLooksForTheMark)
{
    struct Case {
        const char* reply;
        BOOL accepted;
    };
    for (const Case& c : {Case{"#1#", TRUE}, Case{"<html>saved #1# at 10:02</html>", TRUE}, Case{"#0#", FALSE},
                          Case{"1", FALSE}, Case{"", FALSE}}) {
        SCOPED_TRACE(c.reply);
        usageLog.Answer({c.reply});
        EXPECT_EQ(PostUsageLog(u"g-1", u"{\"FProductVer\":\"4.0\"}"), c.accepted);
        EXPECT_EQ(usageLog.Posts().back().body, "guid=g-1&text={\"FProductVer\":\"4.0\"}");
    }
}

// ---- AddUsedHour ----

TEST(AddUsedHourTest, MarkMovesOnlyAfterMoreThanATenthOfAnHour)
{
    struct Case {
        int minutesAgo;
        bool moves;
    };
    const CTime beforeBuilt = CTime::GetCurrentTime();
    CMVMainDlg main;
    EXPECT_GE(main.m_tmUsedHourMark, beforeBuilt); // set when the window is built
    EXPECT_LE(main.m_tmUsedHourMark, CTime::GetCurrentTime());
    for (const Case& c : {Case{3, false}, Case{6, false}, Case{7, true}, Case{90, true}}) {
        SCOPED_TRACE(c.minutesAgo);
        const CTime now = CTime::GetCurrentTime();
        const CTime mark = now - CTimeSpan(0, 0, c.minutesAgo, 0);
        main.m_tmUsedHourMark = mark;
        main.AddUsedHour();
        if (c.moves)
            EXPECT_GE(main.m_tmUsedHourMark, now);
        else
            EXPECT_EQ(main.m_tmUsedHourMark, mark);
    }
}

} // namespace
} // namespace oxa::test
