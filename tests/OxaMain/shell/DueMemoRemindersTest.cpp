// The operator's due memo reminders against a real store: when a memo becomes
// due, the next-midnight bound, the filter and a quote in the operator's name.
#include "ClientHarness.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Fills a real store with memos and checks which of them the main window reports as due for an
// operator at a given minute. Rows go in as raw SQL through the harness, and LoadNoteReminders is
// then asked with an explicit time, so those cases do not depend on the clock. The entries come
// back as "id~text~time" strings and are compared whole, in order. The last test goes through
// CheckMemoReminders, which takes no time, and therefore uses a memo dated far in the past.
struct Note {
    int id;
    std::string time; // as stored: "%Y-%m-%d %H:%M:%S"
    int ahead;
    std::string user = "老板";
    int active = 1;
    int read = 0;
    int cancel = 0;
};

class DueMemoReminders : public ::testing::Test {
  protected:
    // A failed insert returns from this helper alone; the test runs on with the failure recorded.
    void Add(const Note& n)
    {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = "insert into x_ActiveNotes(ActiveNoteID, ActiveNoteTime, ActiveContent, Aheadtime, UserName, "
                      "IsActive, IsRead, IsCancel) values(" +
                      std::to_string(n.id) + ", '" + n.time + "', 'memo " + std::to_string(n.id) + "', " +
                      std::to_string(n.ahead) + ", '" + Escaped(n.user) + "', " + std::to_string(n.active) + ", " +
                      std::to_string(n.read) + ", " + std::to_string(n.cancel) + ")";
        ASSERT_EQ(m_harness.Raw(exec)["rst"].asInt(), 1) << exec["sql"].asString();
    }
    static std::string Escaped(std::string text)
    {
        // The search resumes behind the doubled pair. In "O'Neil" the quote at 1 becomes two and
        // the search goes on from 3; from 2 it would find the second quote and never end.
        for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
            text.insert(at, 1, '\'');
        return text;
    }
    std::vector<std::string> Due(const CString& user, CTime at)
    {
        CStringArray entries;
        // Filled beforehand, so a load that merely appended to the list would return this entry
        // and fail the comparison.
        entries.Add(u"left over");
        const int count = m_harness.Main().LoadNoteReminders(user, at, entries);
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            out.push_back(Utf8(entries[i]));
        EXPECT_EQ(count, static_cast<int>(out.size()));
        return out;
    }

    ClientHarness m_harness;
};

TEST_F(DueMemoReminders, AMemoIsDueFromItsLeadOnAndStaysDueOnLaterDays)
{
    // 09:00 less a lead of 15 minutes is 08:45, so 08:44 gives nothing. The time in an entry is
    // the time asked about, not the memo's own.
    Add({7, "2024-05-06 09:00:00", 15});
    struct Case {
        CTime at;
        std::vector<std::string> due;
    };
    const std::vector<Case> cases = {
        {CTime(2024, 5, 6, 8, 44, 0), {}},
        {CTime(2024, 5, 6, 8, 45, 0), {"7~memo 7~2024-05-06 08:45"}},
        {CTime(2024, 5, 6, 12, 0, 0), {"7~memo 7~2024-05-06 12:00"}},
        {CTime(2024, 5, 9, 7, 0, 0), {"7~memo 7~2024-05-09 07:00"}},
        {CTime(2024, 5, 5, 23, 59, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Due(u"老板", c.at), c.due) << Utf8(c.at.Format(u"%Y-%m-%d %H:%M"));
}

TEST_F(DueMemoReminders, TheNextDaysMemoWaitsForMidnightEvenInsideItsLead)
{
    // The lead begins at 23:40 the day before, so at 23:50 the next-midnight bound alone holds the
    // memo back.
    Add({1, "2024-05-07 00:10:00", 30});
    EXPECT_TRUE(Due(u"老板", CTime(2024, 5, 6, 23, 50, 0)).empty());
    EXPECT_EQ(Due(u"老板", CTime(2024, 5, 7, 0, 0, 0)), std::vector<std::string>{"1~memo 1~2024-05-07 00:00"});
}

TEST_F(DueMemoReminders, OnlyTheOperatorsActiveUnreadUncancelledMemosInTimeOrder)
{
    // Memos 2 to 5 each differ from memo 1 in one column. Memo 6 is added last but is earlier, so
    // its first place shows the order by time.
    Add({1, "2024-05-06 10:00:00", 0});
    Add({2, "2024-05-06 10:00:00", 0, "店员"});
    Add({3, "2024-05-06 10:00:00", 0, "老板", 0});
    Add({4, "2024-05-06 10:00:00", 0, "老板", 1, 1});
    Add({5, "2024-05-06 10:00:00", 0, "老板", 1, 0, 1});
    Add({6, "2024-05-06 08:00:00", 0});
    EXPECT_EQ(Due(u"老板", CTime(2024, 5, 6, 11, 0, 0)),
              (std::vector<std::string>{"6~memo 6~2024-05-06 11:00", "1~memo 1~2024-05-06 11:00"}));
}

TEST_F(DueMemoReminders, AQuoteInTheNameIsPartOfTheName)
{
    Add({1, "2024-05-06 10:00:00", 0, "O'Neil"});
    Add({2, "2024-05-06 10:00:00", 0});
    EXPECT_EQ(Due(u"O'Neil", CTime(2024, 5, 6, 11, 0, 0)), std::vector<std::string>{"1~memo 1~2024-05-06 11:00"});
    // A name built to widen the filter finds nothing.
    EXPECT_TRUE(Due(u"x' OR '1'='1", CTime(2024, 5, 6, 11, 0, 0)).empty());
}

TEST_F(DueMemoReminders, NoServiceAnswersNothing)
{
    Add({1, "2024-05-06 10:00:00", 0});
    // The memo is stored and due at 11:00, so the empty answer comes from the session id.
    m_harness.Main().SetSid(u"not a session");
    EXPECT_TRUE(Due(u"老板", CTime(2024, 5, 6, 11, 0, 0)).empty());
}

TEST_F(DueMemoReminders, TheMemoCheckFillsTheWindowsListAndSkipsWhileTheUnreadCheckRuns)
{
    Add({1, "2000-01-01 10:00:00", 0});
    CMVMainDlg& main = m_harness.Main();
    main.m_bUnreadBusy = 1;
    main.CheckMemoReminders(u"老板");
    EXPECT_EQ(main.m_arrNoteReminders.GetSize(), 0);
    main.m_bUnreadBusy = 0;
    main.CheckMemoReminders(u"老板");
    ASSERT_EQ(main.m_arrNoteReminders.GetSize(), 1);
    // Nine characters cover the id and the text; the rest is the current time.
    EXPECT_EQ(main.m_arrNoteReminders[0].Left(9), CString(u"1~memo 1~"));
}

} // namespace
} // namespace oxa::test
