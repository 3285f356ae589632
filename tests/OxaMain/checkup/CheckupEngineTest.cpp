// The check-up's engine: the catalogue read, the score, the counts and the last
// result over a scripted text road; the rules of the score, the progress, the
// last check-up's sentence and the setting check without a window.
#include "CheckupRig.h"

#include "checkup/StoreTestRules.h"
#include "client/LocalService.h"

#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>

namespace oxa::test::checkup {
namespace {

using namespace storetest;

// Brings a plain "time|count" text into the Base64 form in which the last result is kept, so a
// case can feed the reading side without running a scan.
CString Stored(const CString& text)
{
    CVantorWTS wts;
    return wts.EncodeBase64(text, text.GetLength());
}

class CheckupEngine : public CheckupFixture {};

// The answers are scripted by the first number of a row, its id, not by the second, its sort
// number. Only id 5 gets a passing answer here, so 2, 3 and 4 count as failed.
TEST_F(CheckupEngine, ProblemWeightsAreTakenOffOneByOneAndWeightZeroNeverCounts)
{
    main->rows = {
        {1, 10, "货品资料", "", 0, 0, 0, ""},
        {2, 11, "甲", "甲有问题|甲正常", 2.5, 1, 2, "去看||货品库存|0"},
        {3, 12, "乙", "乙有问题|乙正常", 2.5, 1, 2, "去看||货品库存|0"},
        {4, 13, "丙", "丙有问题|丙正常", 0, 1, 2, "去看||货品库存|0"},
        {5, 14, "丁", "丁有问题|丁正常", 10, 1, 2, "去看||货品库存|0"},
    };
    main->exam = {{5, R"({"rst":1,"ret":1})"}};
    CStoreTestMain& dlg = Open();
    Scan();
    // Truncating once at the end would give 100 - 5 = 95. The steps are 97.5 to 97, then 94.5 to
    // 94, so the order and number of the problems matter.
    EXPECT_EQ(dlg.Score(), 94) << "100 - 2.5 = 97, then 94: each step truncated";
    EXPECT_EQ(dlg.State(), Finished);
    EXPECT_EQ(Utf8(dlg.ExaminedCountText()), "3") << "three items of a non-zero weight";
    EXPECT_EQ(Utf8(dlg.ProblemCountText()), "2") << "丙 failed too, but weighs nothing";
    // Headings are not sent; every item kind 1 is.
    EXPECT_EQ(main->Sent(),
              (std::vector<std::string>{"x_storetest.q", "kv.r", "x_storetest.exam:2", "x_storetest.exam:3",
                                        "x_storetest.exam:4", "x_storetest.exam:5", "kv.w"}));
    ASSERT_EQ(main->Written().size(), 1u);
    const std::string written = main->Written()[0];
    // The written entry is key=value. The key with its equals sign is 18 characters long, which is
    // where the substr below starts.
    ASSERT_EQ(written.rfind("LastStoreTestInfo=", 0), 0u);
    CVantorWTS wts;
    const CString value = Wide(written.substr(18));
    const std::string decoded = Utf8(wts.DecodeBase64(value, value.GetLength()));
    // 19 characters of time, the bar and one digit of count make 21. The time itself varies from
    // run to run, so only its length is checked.
    EXPECT_EQ(decoded.size(), 21u) << decoded;
    EXPECT_EQ(decoded.substr(19), "|2");
    // The digits show the score from the middling row.
    EXPECT_EQ(dlg.DigitCellsShown().cells[0], 9);
    EXPECT_EQ(dlg.DigitCellsShown().cells[1], 4);
    EXPECT_EQ(dlg.DigitCellsShown().cells[2], -1);
    EXPECT_EQ(dlg.DigitCellsShown().grade, 0);

    // A second scan starts again from 100 and is a rescan.
    main->exam = {{2, R"({"rst":1,"ret":1})"}, {3, R"({"rst":1,"ret":1})"}, {5, R"({"rst":1,"ret":1})"}};
    // 丙 still has no passing answer, but at weight 0 it neither lowers the score nor enters the
    // problem count, which must start again from 0 too.
    Scan();
    EXPECT_EQ(dlg.Score(), 100);
    EXPECT_EQ(Utf8(dlg.ProblemCountText()), "0");
}

TEST_F(CheckupEngine, ARepeatedSortNumberKeepsTheFirstRowAndABrokenCatalogueLeavesNothingToScan)
{
    // Projects are keyed by the sort number. The second row with 11 is dropped and does not
    // overwrite the first, so three rows leave two projects.
    main->rows = {
        {1, 11, "第一", "有|无", 5, 1, 2, "a||b|0"},
        {2, 11, "第二", "有|无", 5, 1, 2, "a||b|0"},
        {3, 12, "第三", "有|无", 5, 1, 2, "a||b|0"},
    };
    CStoreTestMain& dlg = Open();
    ASSERT_EQ(dlg.Projects().size(), 2u);
    EXPECT_EQ(Utf8(dlg.Projects().at(11)->Name), "第一");
    EXPECT_EQ(Utf8(dlg.Projects().at(11)->CheckParam), Utf8(kBackupCheck));
    page->DestroyWindow();
    page.reset();

    main->refuseQuery = true;
    CStoreTestMain& empty = Open();
    EXPECT_TRUE(empty.Projects().empty());
    Scan();
    EXPECT_EQ(empty.Score(), 100);
    EXPECT_EQ(Utf8(empty.ExaminedCountText()), "0");
    EXPECT_EQ(Utf8(empty.ProblemCountText()), "0");
    // The first page was closed without a scan, so the single write comes from the empty one.
    ASSERT_EQ(main->Written().size(), 1u) << "an empty scan still keeps its result";
}

TEST_F(CheckupEngine, ACancelBeforeTheFirstItemJudgesAndSavesNothing)
{
    main->rows = {{2, 11, "甲", "有|无", 5, 1, 2, "a||b|0"}, {3, 12, "乙", "有|无", 5, 1, 2, "a||b|0"}};
    CStoreTestMain& dlg = Open();
    // The worker waits on the cancel event before its first item: the cancel is there first.
    dlg.SetScanPace(0, 5000);
    // SendMessage returns only when the start click has been handled, so the cancel click surely
    // follows it, while the worker is still in its opening wait.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestMain::IDC_START, BN_CLICKED), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestMain::IDC_CANCEL_CHECK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !dlg.IsScanning(); }));
    EXPECT_EQ(dlg.State(), Cancelled);
    // A cancelled run must leave the last stored result as it was.
    EXPECT_TRUE(main->Written().empty());
    // rfind with position 0 only matches at the start of the text, so this is a prefix test.
    for (const std::string& sent : main->Sent())
        EXPECT_EQ(sent.rfind("x_storetest.exam", 0), std::string::npos) << sent;
    CString label;
    dlg.GetDlgItem(CStoreTestMain::IDC_SCORE_LABEL)->GetWindowText(label);
    EXPECT_EQ(Utf8(label), "体检已被取消");
    CString start;
    dlg.GetDlgItem(CStoreTestMain::IDC_START)->GetWindowText(start);
    EXPECT_EQ(Utf8(start), "重新体检");
    // The cancel button does nothing once no scan runs; the next start is a rescan.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestMain::IDC_CANCEL_CHECK, BN_CLICKED), 0);
    dlg.SetScanPace(0, 0);
    Scan();
    // A cancel left over from the earlier run would end this scan as Cancelled.
    EXPECT_EQ(dlg.State(), Finished);
}

TEST_F(CheckupEngine, ClosingThePageDuringAScanStopsTheWorkerFirst)
{
    // Twenty items at a slowed pace keep the worker busy long enough for the page to be closed in
    // the middle of the scan.
    for (int i = 0; i < 20; ++i)
        main->rows.push_back({100 + i, 11 + i, "项", "有|无", 1, 1, 2, "a||b|0"});
    CStoreTestMain& dlg = Open();
    dlg.SetScanPace(50, 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestMain::IDC_START, BN_CLICKED), 0);
    // The catalogue query and the read of the last result are the first two requests, so more than
    // three means that items are already being examined.
    ASSERT_TRUE(WaitFor([&] { return main->Sent().size() > 3; }));
    page->DestroyWindow();
    page.reset();
    // Counted after the page has gone: requests sent up to then are allowed, later ones are not.
    const size_t sent = main->Sent().size();
    Settle();
    EXPECT_EQ(main->Sent().size(), sent) << "nothing is asked after the page went";
    EXPECT_TRUE(main->Written().empty());
}

TEST_F(CheckupEngine, TheLastResultReadAtOpeningGivesTheStartPageItsSentence)
{
    struct Case {
        const char* name;
        CString stored;
        std::string never, amount, unit, problems;
    };
    const CString kNever = kNeverChecked;
    const CTime now = CTime::GetCurrentTime();
    // Anything that does not decode to both a time and a count falls back to the "never checked"
    // text and leaves the other three empty. The 26 hours lie far enough from 24 and 48 that the
    // moments passing until the page reads the clock cannot change the one day.
    const Case cases[] = {
        {"empty", CString(), Utf8(kNever), "", "", ""},
        {"2", u"2", Utf8(kNever), "", "", ""},
        {"no count", Stored(LastResultText(now, 3).Left(19)), Utf8(kNever), "", "", ""},
        {"no time", Stored(u"yesterday|3"), Utf8(kNever), "", "", ""},
        {"not base64", u"%%%", Utf8(kNever), "", "", ""},
        {"26 h", Stored(LastResultText(now - CTimeSpan(0, 26, 0, 0), 4)), "", "1", "天前，您还有", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value has to be in place before Open, because the page reads it while opening.
        main->storedValue = Utf8(c.stored);
        CStoreTestMain& dlg = Open();
        EXPECT_EQ(Utf8(dlg.LastCheckTexts().strNever), c.never);
        EXPECT_EQ(Utf8(dlg.LastCheckTexts().strAmount), c.amount);
        EXPECT_EQ(Utf8(dlg.LastCheckTexts().strUnit), c.unit);
        EXPECT_EQ(Utf8(dlg.LastCheckTexts().strProblems), c.problems);
        page->DestroyWindow();
        page.reset();
    }
}

TEST(CheckupEngineRules, TheLastCheckSentenceCountsDaysThenHoursThenMinutes)
{
    // A fixed time handed to both the writing and the reading side keeps these cases independent
    // of the clock.
    const CTime now(2026, 5, 6, 12, 0, 0);
    struct Case {
        const char* name;
        CTimeSpan before;
        const char* amount;
        const char* unit;
    };
    // Only the largest unit is shown and the rest dropped: 2 h 5 min gives 2 hours, 26 h gives 1
    // day. Less than a minute, or a time in the future, is raised to 1 minute.
    const Case cases[] = {
        {"30 s", CTimeSpan(0, 0, 0, 30), "1", "分钟前，您还有"},
        {"5 min", CTimeSpan(0, 0, 5, 0), "5", "分钟前，您还有"},
        {"2 h 5 min", CTimeSpan(0, 2, 5, 0), "2", "小时前，您还有"},
        {"26 h", CTimeSpan(0, 26, 0, 0), "1", "天前，您还有"},
        {"future", CTimeSpan(0, -3, 0, 0), "1", "分钟前，您还有"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LastCheck check = ReadLastCheck(Stored(LastResultText(now - c.before, 7)), now);
        EXPECT_TRUE(check.strNever.IsEmpty());
        EXPECT_EQ(Utf8(check.strAmount), c.amount);
        EXPECT_EQ(Utf8(check.strUnit), c.unit);
        EXPECT_EQ(Utf8(check.strProblems), "7");
    }
}

TEST(CheckupEngineRules, ScoreProgressGradeAndDigits)
{
    EXPECT_EQ(ScoreAfterProblem(ScoreAfterProblem(100, 2.5), 2.5), 94);
    EXPECT_EQ(ScoreAfterProblem(5, 10), -5) << "no lower limit";
    // Whole percentages: six items end at 100.
    EXPECT_EQ(ProgressPercent(6, 6), 100);
    // 1 of 6 is 16.67 percent, cut to 16. With no items at all the result is 0 instead of a
    // division by zero.
    EXPECT_EQ(ProgressPercent(1, 6), 16);
    EXPECT_EQ(ProgressPercent(0, 0), 0);
    struct Case {
        int score;
        int cells[3];
        int grade;
    };
    // Digits fill the cells from the left and -1 marks an unused cell. Grade 0 starts at 90, grade
    // 1 at 60, and grade 2 is everything below. A negative score is shown as a single 0, although
    // the score itself may go below zero.
    const Case cases[] = {{100, {1, 0, 0}, 0}, {94, {9, 4, -1}, 0}, {90, {9, 0, -1}, 0},
                          {89, {8, 9, -1}, 1}, {60, {6, 0, -1}, 1}, {59, {5, 9, -1}, 2},
                          {5, {5, -1, -1}, 2}, {0, {0, -1, -1}, 2}, {-7, {0, -1, -1}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const ScoreCells cells = DigitCells(c.score);
        EXPECT_EQ(cells.cells[0], c.cells[0]);
        EXPECT_EQ(cells.cells[1], c.cells[1]);
        EXPECT_EQ(cells.cells[2], c.cells[2]);
        EXPECT_EQ(cells.grade, c.grade);
    }
    // The picture numbers run against the grades: grade 0 uses Result3 and grade 2 uses Result1.
    EXPECT_EQ(Utf8(GradePicture(GradeOf(95))), "\\Skin2\\StoreTest\\Result3.png");
    EXPECT_EQ(Utf8(GradePicture(GradeOf(75))), "\\Skin2\\StoreTest\\Result2.png");
    EXPECT_EQ(Utf8(GradePicture(GradeOf(-3))), "\\Skin2\\StoreTest\\Result1.png");
}

TEST_F(CheckupEngine, TheSettingCheckComparesTheLastBackupDayWithToday)
{
    const CString file = h.WorkPath() + u"\\UserCfg\\SysSetting.ini";
    const CTime now = CTime::GetCurrentTime();
    struct Case {
        const char* name;
        CString day;
        int passed;
    };
    // The day must be compared as a plain value. Pasted into the statement, the quoted text would
    // bring its own condition that always holds, and the check would pass.
    const Case cases[] = {
        {"today", now.Format(u"%Y-%m-%d"), 1},
        {"yesterday", (now - CTimeSpan(1, 0, 0, 0)).Format(u"%Y-%m-%d"), 0},
        {"empty", CString(), 0},
        {"a quote", u"2026-01-01' OR '1'='1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::WritePrivateProfileStringW(u"DataBackup", u"BAKUPTIME", c.day, file);
        EXPECT_EQ(JudgeSettingCheck(kBackupCheck, h.WorkPath()), c.passed);
    }
    EXPECT_EQ(JudgeSettingCheck(u"DataBackup|BAKUPTIME", h.WorkPath()), 0) << "no statement";
    // A statement that cannot be run counts as not passed.
    EXPECT_EQ(EvaluateSettingCheck(u"SELECT nonsense(", u"x"), 0);

    // Through the page: a kind-3 item is judged here, never by the service.
    ::WritePrivateProfileStringW(u"DataBackup", u"BAKUPTIME", now.Format(u"%Y-%m-%d"), file);
    // The page is not handed a work path as the direct calls above are, so the global is set
    // before it opens. The file was just given today's date again, since the loop left the quoted
    // text in it.
    g_strWorkPath = h.WorkPath();
    main->rows = {{14, 42, "今日备份", "今天还没有备份数据|今天已备份数据", 5, 3, 3, "立即备份||CBackupDlg|4"}};
    CStoreTestMain& dlg = Open();
    Scan();
    EXPECT_EQ(dlg.Score(), 100);
    // No x_storetest.exam request appears between reading the last result and writing the new one.
    EXPECT_EQ(main->Sent(), (std::vector<std::string>{"x_storetest.q", "kv.r", "kv.w"}));
}

} // namespace
} // namespace oxa::test::checkup
