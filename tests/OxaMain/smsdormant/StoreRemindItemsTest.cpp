// The store reminders of the older database: each done type, the store test's
// 168 hours, the result dates, the reset once every reminder has popped up,
// and rule statements that run only as one read-only SELECT with the
// setting's value bound.
#include "sms/CommonFun.h"

#include <MVBLL/Bound.h>

#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>

#include <Widgetry/Base64.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// The program's folder of this process: the reminders read "\UserCfg\SysSetting.ini" there.
class OwnWorkFolder : public ::testing::Environment {
  public:
    // The process id keeps test programs that run at the same time out of each other's settings
    // file.
    static fs::path Root() { return fs::temp_directory_path() / ("oxa-remind-" + std::to_string(::getpid())); }
    void SetUp() override
    {
        fs::create_directories(Root() / "UserCfg");
        // Only the folder of this path matters: no OxaMain file is created, but the settings are
        // looked up beside it.
        platform::SetModuleFileNameOverride(platform::FromNativePath((Root() / "OxaMain").string()).GetString());
    }
    void TearDown() override
    {
        platform::SetModuleFileNameOverride(nullptr);
        // The overload with an error code does not throw, so a failed removal cannot upset the end
        // of the run.
        std::error_code ignored;
        fs::remove_all(Root(), ignored);
    }
};
// The initialiser registers the environment before the tests start. GoogleTest takes ownership and
// deletes it, so nothing here may do so.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new OwnWorkFolder);

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class StoreRemindItems : public ::testing::Test {
  protected:
    // The clock is a lambda that reads the member at each call, so a test moves time by assigning
    // now. The single product added here is what the COUNT(*) rules below find.
    StoreRemindItems() : fun(nullptr, [this] { return now; })
    {
        fun.SetDatabase(&store.db());
        AddProduct(store.db(), {.name = u"可乐"});
    }

    // A reminder: its rule (done type and detail) and its pending result row.
    void Remind(int sort, const CString& name, int doneType, const CString& detail,
                const CString& dateType = CString(), const CString& date = CString())
    {
        // The two rows belong together by RemindSortID, while the loaded items are keyed by
        // RemindName. An empty date means that the result date is still to be worked out.
        mvbll::BoundDML(store.db(),
                        u"INSERT INTO StoreRemind (RemindSortID, RemindDoneType, RemindDetailDone) VALUES (?, ?, ?)",
                        sort, doneType, detail);
        mvbll::BoundDML(store.db(),
                        u"INSERT INTO StoreRemindResult (RemindName, RemindSortID, ResultDoneDateType, ResultDoneDate) "
                        u"VALUES (?, ?, ?, ?)",
                        name, sort, dateType, date);
    }
    int Count(const CString& name)
    {
        // -1 tells a reminder that was not loaded from one whose count is 0; ResultDate uses "-"
        // in the same way.
        const auto found = fun.RemindItems().find(name);
        return found == fun.RemindItems().end() ? -1 : found->second->nCount;
    }
    CString ResultDate(const CString& name)
    {
        const auto found = fun.RemindItems().find(name);
        return found == fun.RemindItems().end() ? CString(u"-") : found->second->strResultDate;
    }
    static void WriteSetting(const std::string& section, const std::string& key, const std::string& value)
    {
        // Opening the file truncates it, so it holds one setting at a time. The temporary stream
        // closes at the end of the statement, which puts the text on disk before the reminders
        // read it.
        std::ofstream(OwnWorkFolder::Root() / "UserCfg" / "SysSetting.ini")
            << "[" << section << "]\n" << key << "=" << value << "\n";
    }
    static CString Seconds(const QDateTime& at)
    {
        CString text;
        text.Format(u"%d", static_cast<int>(at.toSecsSinceEpoch()));
        return text;
    }
    void SetLastStoreTest(const std::string& text)
    {
        // The setting is kept as Base64 over code page bytes, not UTF-8, so the text is converted
        // first.
        const std::string bytes = platform::ToBytes(platform::Utf8ToWide(text), CP_ACP);
        CBase64 base64;
        base64.Encode(bytes.c_str(), static_cast<UINT>(bytes.size()));
        SetSysSetting(store.db(), u"LastStoreTestInfo",
                      CString(platform::ToWide(reinterpret_cast<const char*>(base64.EncodedMessage()), CP_ACP))
                          .GetString());
    }

    LogCapture log;
    OlderLayoutStore store;
    // Declared before fun, whose clock reads it; store also comes first and so outlives fun, which
    // works on its database.
    QDateTime now{QDate(2024, 5, 16), QTime(10, 0)};
    CCommonFun fun;
};

TEST_F(StoreRemindItems, EachDoneTypeWorksOutItsCount)
{
    WriteSetting("Remind", "Limit", "5");
    Remind(1, u"零", 0, u"");
    Remind(2, u"一有", 1, u"SELECT COUNT(*) FROM Products");
    Remind(3, u"一无", 1, u"SELECT 1 FROM Products WHERE 0");
    Remind(4, u"二", 2, u"");
    // Type 3 reads as section, key and statement. The key's name in the statement stands for the
    // setting's value, so this asks for CurStock < 5.
    Remind(5, u"三", 3, u"Remind|Limit|SELECT COUNT(*) FROM Products WHERE CurStock < Limit");
    // Here the name sits inside a quoted text, where a bound parameter cannot stand. Joined in,
    // the comparison becomes '5件' = '5件', which holds for the one product.
    Remind(6, u"三文", 3, u"Remind|Limit|SELECT COUNT(*) FROM Products WHERE 'Limit件' = '5件'");
    // The statement would yield 1, so a count of 0 shows that type 4 does not run it.
    Remind(7, u"四", 4, u"SELECT 1");
    Remind(8, u"零", 1, u"SELECT 0"); // a second row of a name is ignored
    ASSERT_EQ(fun.LoadRemindItem(), 1);
    EXPECT_EQ(fun.RemindItems().size(), 7u);
    EXPECT_EQ(Count(u"零"), 1);
    EXPECT_EQ(Count(u"一有"), 1);
    EXPECT_EQ(Count(u"一无"), 0) << "no row gives 0";
    EXPECT_EQ(Count(u"二"), 1) << "no store test yet";
    EXPECT_EQ(Count(u"三"), 1) << "the product's stock is below the setting";
    EXPECT_EQ(Count(u"三文"), 1) << "inside a quoted text the value is joined in";
    EXPECT_EQ(Count(u"四"), 0);

    // Works on the items just loaded and marks those whose count is above 0. 零 appears twice
    // because its ignored second row, with sort 8, has the same name.
    fun.SaveRemindItem();
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(RemindName, ',') FROM (SELECT RemindName FROM "
                                    u"StoreRemindResult WHERE IsPopup = 1 ORDER BY RemindSortID)")),
              "零,一有,二,三,三文,零")
        << "a result row is marked by its name";
}

TEST_F(StoreRemindItems, ARuleRunsOnlyAsOneReadOnlySelectWithTheSettingBound)
{
    // Joined in as text, this value would make the condition of 注入 true for the product and give
    // 1. Bound, it is one value compared with ProductID and matches nothing.
    WriteSetting("Remind", "Wanted", "0 OR 1=1");
    Remind(1, u"删", 1, u"DELETE FROM Products");
    Remind(2, u"两条", 1, u"SELECT 1; DELETE FROM Products");
    Remind(3, u"改", 3, u"Remind|Wanted|UPDATE Products SET ProductName = Wanted");
    Remind(4, u"注入", 3, u"Remind|Wanted|SELECT COUNT(*) FROM Products WHERE ProductID = Wanted");
    // A statement that does not parse gives 0 like the refused ones, and the load as a whole still
    // returns 1.
    Remind(5, u"坏", 1, u"SELEC nothing");
    ASSERT_EQ(fun.LoadRemindItem(), 1);
    for (const char16_t* name : {u"删", u"两条", u"改", u"注入", u"坏"})
        EXPECT_EQ(Count(name), 0) << Utf8(name);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Products WHERE ProductName = '可乐'"), 1) << "nothing was changed";
    EXPECT_NE(log.All().find("LoadRemindItem 提醒语句不是单条只读查询，未执行：DELETE FROM Products"), std::string::npos);
    EXPECT_NE(log.All().find("SELECT 1; DELETE FROM Products"), std::string::npos);
}

TEST_F(StoreRemindItems, AStoreTestIsDueAfterMoreThan168Hours)
{
    Remind(1, u"体检", 2, u"");
    struct Case {
        QDateTime at;
        int count;
    };
    const QDateTime tested(QDate(2024, 5, 9), QTime(10, 0));
    SetLastStoreTest("2024-05-09 10:00:00|综合得分90");
    // The limit itself is not yet due: from 9 May 10:00, exactly 168 hours end on 16 May 10:00 and
    // give 0, while 169 hours give 1.
    for (const Case& c : {Case{tested.addSecs(169 * 3600), 1}, Case{tested.addSecs(168 * 3600), 0},
                          Case{tested.addSecs(3600), 0}}) {
        // The count is worked out at load time, so the new time takes effect with the next
        // LoadRemindItem.
        now = c.at;
        ASSERT_EQ(fun.LoadRemindItem(), 1);
        EXPECT_EQ(Count(u"体检"), c.count) << c.at.toString().toStdString();
    }
    // A text that is no time counts as no test.
    SetLastStoreTest("昨天|x");
    ASSERT_EQ(fun.LoadRemindItem(), 1);
    EXPECT_EQ(Count(u"体检"), 1);
}

TEST_F(StoreRemindItems, DaysInMonthFollowsTheGregorianRule)
{
    struct Case {
        int year;
        int month;
        int days;
    };
    // 1900 is divisible by 100 but not by 400 and has no leap day; 2000 has one. Months outside 1
    // to 12 give 0 days.
    const Case cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2024, 4, 30},
                          {2024, 11, 30}, {2024, 12, 31}, {2024, 13, 0}, {2024, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CCommonFun::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(fun.RemindItemsIdle(), 0);
}

TEST_F(StoreRemindItems, ResultDatesOfTypesTwoAndThree)
{
    now = QDateTime(QDate(2024, 2, 10), QTime(9, 30));
    // The date type is a kind and a number of days. Kind 2 counts back from the month's last day
    // at midnight: 29 - 0 is 29 February, 29 - 5 is the 24th.
    Remind(1, u"月末", 0, u"", u"2|0");
    Remind(2, u"月末前五天", 0, u"", u"2|5");
    // Kind 3 counts forward from now and keeps the time of day, here 15 February 09:30.
    Remind(3, u"五天后", 0, u"", u"3|5");
    Remind(4, u"已定", 0, u"", u"3|5", u"12345");
    // 29 - 40 falls below 1, so no date comes out and the stored 777 stays.
    Remind(5, u"月初之前", 0, u"", u"2|40", u"777");
    fun.RefreshRemindItems();
    EXPECT_EQ(ResultDate(u"月末"), Seconds(QDateTime(QDate(2024, 2, 29), QTime(0, 0))));
    EXPECT_EQ(ResultDate(u"月末前五天"), Seconds(QDateTime(QDate(2024, 2, 24), QTime(0, 0))));
    EXPECT_EQ(ResultDate(u"五天后"), Seconds(now.addDays(5)));
    EXPECT_EQ(ResultDate(u"已定"), CString(u"12345"));
    EXPECT_EQ(ResultDate(u"月初之前"), CString(u"777")) << "a day before the 1st is no date";
    EXPECT_EQ(store.ScalarText(u"SELECT ResultDoneDate FROM StoreRemindResult WHERE RemindName = '五天后'"),
              Seconds(now.addDays(5)));

    // Once stored, a later run does not move it.
    const CString stored = ResultDate(u"五天后");
    // Worked out afresh on 13 February, the date would move to the 18th; the stored one for the
    // 15th has to win.
    now = now.addDays(3);
    fun.RefreshRemindItems();
    EXPECT_EQ(ResultDate(u"五天后"), stored);
}

TEST_F(StoreRemindItems, EveryReminderStartsAgainOnceAllHavePoppedUp)
{
    Remind(1, u"甲", 0, u"");
    Remind(2, u"乙", 0, u"");
    // With no row left at 0, the load sets them all back to 0 and still returns both reminders.
    store.Exec(u"UPDATE StoreRemindResult SET IsHavePopup = 1");
    ASSERT_EQ(fun.LoadRemindItem(), 1);
    EXPECT_EQ(fun.RemindItems().size(), 2u);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreRemindResult WHERE IsHavePopup = 0"), 2);

    // No database was handed over, so the load gives up with 0, not the 1 of a successful one.
    CCommonFun unattached;
    EXPECT_EQ(unattached.LoadRemindItem(), 0);
}

} // namespace
} // namespace oxa::test
