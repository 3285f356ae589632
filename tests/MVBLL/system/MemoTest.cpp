/*
 * Covers the memo functions of CSysBLL on an older-layout store: which memos are due, what
 * answering one does, saving, editing and listing, and the values returned on failure. The fixture
 * writes rows straight into ActiveNotes, lets the library act on them, and reads the columns back
 * by SQL, so the library's own reading and writing are checked independently. Answering is the
 * central path: a one-off memo is closed, while a repeating one is closed and followed by a new
 * row for its next occurrence. The current time is a parameter of the due and answer-all calls,
 * which keeps those tests independent of the clock.
 */
#include <MVBLL/AcctiveNoteInfo.h>
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>
#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::LogCapture;
using oxa::test::OlderLayoutStore;

// A memo row written straight into the file.
struct Memo {
    // The tests fill these fields by position, so their order matters: {time, 0, 0, 1, 0, 1} is an
    // active, unread, cancelled memo. Inserting or moving a field would silently change the
    // meaning of the cases.
    const char16_t* time;
    int ahead = 0;
    int frequency = 0;
    int active = 1;
    int read = 0;
    int cancel = 0;
    const char16_t* user = u"店长";
    const char16_t* content = u"盘点仓库";
};

std::string Utf8(const CString& text) { return platform::WideToUtf8(text.GetString()); }

// Holds a store, the object under test and a captured log for a single test. The store starts
// without rows that these tests would count, so Rows() covers just what the test and the library
// added.
class LegacyMemos : public ::testing::Test {
protected:
    int Add(const Memo& memo)
    {
        // The texts are bound, not pasted, so quotes in them are harmless. The arguments follow
        // the order of the question marks, in which cancel comes before ahead, unlike in Memo.
        mvbll::BoundDML(store.db(),
                        u"INSERT INTO ActiveNotes (ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, "
                        u"IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate) "
                        u"VALUES (?, ?, 2, ?, 0, ?, 0, ?, ?, ?, ?, '2024-01-01 08:00')",
                        CString(memo.time), CString(memo.content), memo.active, memo.cancel, memo.ahead,
                        memo.frequency, memo.read, CString(memo.user));
        // The new row is taken to have the highest id, which holds as long as nothing else inserts
        // in between.
        return store.Scalar(u"SELECT MAX(ActiveNoteID) FROM ActiveNotes");
    }
    // The column text goes into the SELECT as it is, so an expression works too; several tests
    // join columns with '|' to compare them in one go.
    CString Column(int id, const char16_t* column)
    {
        CString sql;
        sql.Format(u"SELECT %s FROM ActiveNotes WHERE ActiveNoteID = %d", column, id);
        return store.ScalarText(sql);
    }
    // "IsLost IsCancel IsRead" of a row.
    std::string Flags(int id)
    {
        // "1 0 1", for example, is a memo that is lost and read but not cancelled.
        CString sql;
        sql.Format(u"SELECT IsLost || ' ' || IsCancel || ' ' || IsRead FROM ActiveNotes WHERE ActiveNoteID = %d", id);
        return Utf8(store.ScalarText(sql));
    }
    int Rows() { return store.Scalar(u"SELECT COUNT(*) FROM ActiveNotes"); }
    // Calls the overload that fills a list, and checks on the way that the returned count equals
    // the number of entries. An entry reads id~content~time.
    std::vector<std::string> Due(const CTime& at, const CString& user = u"店长")
    {
        CStringArray due;
        const int count = bll.GetActiveNotes(store.db(), user, at, due);
        std::vector<std::string> entries;
        for (INT_PTR i = 0; i < due.GetSize(); ++i)
            entries.push_back(Utf8(due[i]));
        EXPECT_EQ(count, static_cast<int>(entries.size()));
        return entries;
    }
    std::string LogText() const { return log.All(); }

    OlderLayoutStore store;
    CSysBLL bll;
    LogCapture log;
};

// A memo is due from its time minus the advance onwards, and stays due on later days until
// answered, but not before its own day has come.
TEST_F(LegacyMemos, DueWindowCountsTheAdvanceAndNeverReachesTomorrow)
{
    struct Case {
        const char* name;
        Memo memo;
        CTime at;
        bool due;
    };
    // 14:00 with 30 minutes' advance is not due at 13:29:59 and is due at 13:30:00. Tomorrow's
    // 00:10 with an advance of 60 would start at 23:10 today, yet at 23:30 it is still not due,
    // because the day decides first.
    const Case cases[] = {
        {"before its advance", {u"2024-01-31 14:00", 30}, CTime(2024, 1, 31, 13, 29, 59), false},
        {"at its advance", {u"2024-01-31 14:00", 30}, CTime(2024, 1, 31, 13, 30, 0), true},
        {"after its time", {u"2024-01-31 14:00", 30}, CTime(2024, 1, 31, 18, 0, 0), true},
        {"no advance, at its time", {u"2024-01-31 14:00"}, CTime(2024, 1, 31, 14, 0, 0), true},
        {"earlier day never answered", {u"2024-01-20 09:00"}, CTime(2024, 1, 31, 8, 0, 0), true},
        {"tomorrow 00:10, advance 60", {u"2024-02-01 00:10", 60}, CTime(2024, 1, 31, 23, 30, 0), false},
        {"tomorrow midnight, a day's advance", {u"2024-02-01 00:00", 1440}, CTime(2024, 1, 31, 23, 59, 0), false},
        {"not active", {u"2024-01-31 08:00", 0, 0, 0}, CTime(2024, 1, 31, 9, 0, 0), false},
        {"already read", {u"2024-01-31 08:00", 0, 0, 1, 1}, CTime(2024, 1, 31, 9, 0, 0), false},
        {"cancelled", {u"2024-01-31 08:00", 0, 0, 1, 0, 1}, CTime(2024, 1, 31, 9, 0, 0), false},
        {"another operator's", {u"2024-01-31 08:00", 0, 0, 1, 0, 0, u"收银员"}, CTime(2024, 1, 31, 9, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves one memo in the table, so that the list holds this case's memo or nothing.
        store.Exec(u"DELETE FROM ActiveNotes");
        const int id = Add(c.memo);
        const std::vector<std::string> due = Due(c.at);
        // The time in the entry is the moment asked about, cut to the minute, not the memo's own:
        // the 14:00 memo asked for at 13:30:00 yields "2024-01-31 13:30".
        if (c.due)
            EXPECT_EQ(due, std::vector<std::string>{std::to_string(id) + "~盘点仓库~" + Utf8(c.at.Format(u"%Y-%m-%d %H:%M"))});
        else
            EXPECT_TRUE(due.empty());
    }
}

// Both answers mark a one-off memo as lost; ignoring also sets IsCancel, reading sets IsRead. No
// row is added or removed.
TEST_F(LegacyMemos, IgnoredOnceOnlyMemoIsClosedAndNoLongerDue)
{
    const int ignored = Add({u"2024-01-31 14:00", 30});
    const int read = Add({u"2024-01-31 14:10"});
    const CTime at(2024, 1, 31, 14, 30, 0);
    ASSERT_EQ(Due(at).size(), 2u);

    EXPECT_EQ(bll.IgnoreActiveNoteByID(store.db(), ignored), 1);
    EXPECT_EQ(Flags(ignored), "1 1 0");
    EXPECT_EQ(bll.ReadActiveNoteByID(store.db(), read), 1);
    EXPECT_EQ(Flags(read), "1 0 1");
    EXPECT_TRUE(Due(at).empty());
    EXPECT_EQ(Rows(), 2);
    // An id without a row gives 0, which callers can tell from the -1 of a failed answer.
    EXPECT_EQ(bll.IgnoreActiveNoteByID(store.db(), 999), 0);
    EXPECT_EQ(bll.ReadActiveNoteByID(store.db(), 999), 0);
}

TEST_F(LegacyMemos, TomorrowIsOutsideTheQueryFormToo)
{
    const int earlier = Add({u"2024-01-30 09:00", 0, 0, 0});  // not active: the query form keeps it
    Add({u"2024-02-01 00:00"});
    Add({u"2024-01-31 10:00", 0, 0, 1, 1});  // read
    const int today = Add({u"2024-01-31 23:59"});
    // This overload returns rows instead of a list and selects more widely. Asked at 00:05 it
    // includes today's 23:59 memo and the inactive one, but leaves out the read memo and
    // tomorrow's midnight.
    CppSQLite3Query rows = bll.GetActiveNotes(store.db(), u"店长", CTime(2024, 1, 31, 0, 5, 0));
    std::vector<int> ids;
    for (; !rows.eof(); rows.nextRow())
        ids.push_back(rows.getIntField(u"ActiveNoteID"));
    EXPECT_EQ(ids, (std::vector<int>{earlier, today}));
}

// Frequency 1 moves a memo on by a day, 2 by a week and 3 by a month, keeping the time of day. A
// day missing from the next month is cut to that month's last day.
TEST_F(LegacyMemos, RepeatingMemoGetsItsNextOccurrence)
{
    struct Case {
        int frequency;
        const char16_t* time;
        const char* next;
        int weekDay;  // 1 = Sunday
    };
    // 31 January becomes 29 February in 2024 and 28 February in 2023. 1 February 2024 is a
    // Thursday, so its weekDay is 5 when Sunday counts as 1.
    const Case cases[] = {
        {1, u"2024-01-31 09:15", "2024-02-01 09:15", 5},
        {1, u"2023-12-31 23:50", "2024-01-01 23:50", 2},
        {2, u"2024-02-26 09:15", "2024-03-04 09:15", 2},
        {3, u"2024-01-31 09:15", "2024-02-29 09:15", 5},  // cut to the leap February
        {3, u"2023-01-31 09:15", "2023-02-28 09:15", 3},
        {3, u"2024-03-31 18:00", "2024-04-30 18:00", 3},
        {3, u"2024-02-29 18:00", "2024-03-29 18:00", 6},  // the day stays, not the month's end
        {3, u"2024-12-15 07:00", "2025-01-15 07:00", 4},
    };
    // Reading and ignoring must lead to the same next occurrence, so the whole table runs once for
    // each answer.
    for (const bool reading : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Utf8(c.time) + (reading ? " read" : " ignored"));
            store.Exec(u"DELETE FROM ActiveNotes");
            const int id = Add({c.time, 15, c.frequency});
            EXPECT_EQ(reading ? bll.ReadActiveNoteByID(store.db(), id) : bll.IgnoreActiveNoteByID(store.db(), id), 1);
            // Unlike a one-off memo, a repeating one is marked read and not cancelled even when it
            // is ignored.
            EXPECT_EQ(Flags(id), "1 0 1");
            ASSERT_EQ(Rows(), 2);
            // The follow-up was inserted after the answered memo, so it has the highest id.
            const int next = store.Scalar(u"SELECT MAX(ActiveNoteID) FROM ActiveNotes");
            EXPECT_EQ(Utf8(Column(next, u"ActiveNoteTime")), c.next);
            EXPECT_EQ(Utf8(Column(next, u"WeekDay")), std::to_string(c.weekDay));
            EXPECT_EQ(Flags(next), "0 0 0");
            // The follow-up takes over content, type, active state, advance, frequency and user;
            // time and weekday are newly worked out, and the flags start at zero.
            EXPECT_EQ(Utf8(Column(next, u"ActiveContent || '|' || ActiveNoteType || '|' || IsActive || '|' || "
                                        u"Aheadtime || '|' || Frequency || '|' || UserName")),
                      "盘点仓库|2|1|15|" + std::to_string(c.frequency) + "|店长");
        }
    }
}

// With an unsupported frequency no next occurrence can be formed, so both answers return -1 and
// leave the memo and the row count as they were.
TEST_F(LegacyMemos, FrequencyFourIsNoRepetition)
{
    const int odd = Add({u"2024-01-31 08:00", 0, 4});
    const int after = Add({u"2024-01-31 09:00"});
    const CTime at(2024, 1, 31, 10, 0, 0);
    EXPECT_EQ(bll.IgnoreActiveNoteByID(store.db(), odd), -1);
    EXPECT_EQ(bll.ReadActiveNoteByID(store.db(), odd), -1);
    EXPECT_EQ(Flags(odd), "0 0 0");
    EXPECT_EQ(Rows(), 2);

    // Answering all stops at it: the memo after it stays due.
    EXPECT_EQ(bll.IgnoreAllActiveNote(store.db(), at, u"店长"), -1);
    // The 09:00 memo comes after the one that failed at 08:00, so it was not reached. The log line
    // names the id at which the run stopped.
    EXPECT_EQ(Flags(after), "0 0 0");
    EXPECT_NE(LogText().find("IgnoreAllActiveNote Err:ID" + std::to_string(odd) + ",忽略备忘失败！"), std::string::npos);
    EXPECT_EQ(bll.ReadAllActiveNote(store.db(), at, u"店长"), -1);
    EXPECT_NE(LogText().find("ReadAllActiveNote Err:ID" + std::to_string(odd) + ",已读备忘失败！"), std::string::npos);
}

// Asked at 10:00, the run takes this user's 08:00 and 09:00 memos and leaves the 20:00 one and the
// other user's alone.
TEST_F(LegacyMemos, AnsweringAllClosesEveryDueMemoOfTheUser)
{
    const int once = Add({u"2024-01-31 08:00"});
    const int daily = Add({u"2024-01-31 09:00", 0, 1});
    const int later = Add({u"2024-01-31 20:00"});
    const int other = Add({u"2024-01-31 08:00", 0, 0, 1, 0, 0, u"收银员"});
    EXPECT_EQ(bll.ReadAllActiveNote(store.db(), CTime(2024, 1, 31, 10, 0, 0), u"店长"), 1);
    EXPECT_EQ(Flags(once), "1 0 1");
    EXPECT_EQ(Flags(daily), "1 0 1");
    EXPECT_EQ(Flags(later), "0 0 0");
    EXPECT_EQ(Flags(other), "0 0 0");
    // Four memos were added; the fifth row is the daily memo's next occurrence on 1 February,
    // which is not due yet either.
    EXPECT_EQ(Rows(), 5);
    // Nothing due: 0.
    EXPECT_EQ(bll.IgnoreAllActiveNote(store.db(), CTime(2024, 1, 31, 10, 0, 0), u"店长"), 0);
}

TEST_F(LegacyMemos, NextOccurrenceThatCannotBeSavedLeavesTheMemoDue)
{
    const int daily = Add({u"2024-01-31 09:00", 0, 1});
    // Planted after Add, since otherwise the fixture's own insert would be the first one and would
    // fail instead of the follow-up's.
    store.FailNthWrite(u"ActiveNotes", 1, oxa::test::WriteKind::Insert);
    EXPECT_EQ(bll.IgnoreActiveNoteByID(store.db(), daily), -1);
    // Closing the memo and adding its successor succeed or fail together. If the memo were closed
    // although the insert failed, the repetition would end unnoticed.
    EXPECT_EQ(Flags(daily), "0 0 0");
    EXPECT_EQ(Rows(), 1);
    EXPECT_NE(LogText().find("SaveActiveNote Err:"), std::string::npos);
    EXPECT_EQ(Due(CTime(2024, 1, 31, 10, 0, 0)).size(), 1u);

    // The failed attempt left nothing behind, so the same call now succeeds and adds exactly one
    // row.
    store.ClearPlantedFailures();
    EXPECT_EQ(bll.IgnoreActiveNoteByID(store.db(), daily), 1);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(LegacyMemos, SaveInsertsOrUpdatesByIdAndClearsTheAnswerFlags)
{
    CAcctiveNoteInfo note;
    // A new record has id -1, which makes the save insert a row. A record carrying an existing id
    // updates that row instead.
    EXPECT_EQ(note.ActiveNoteID, -1);
    note.ActiveNoteTime = u"2024-03-01 10:00";
    note.ActiveContent = u"给'老王'回电话";
    note.ActiveNoteType = 3;
    note.IsActive = 1;
    note.IsLost = 1;  // a new row takes the record's flags
    note.WeekDay = 6;
    note.Aheadtime = 10;
    note.Frequency = 2;
    note.UserName = u"店长";
    note.CreateDate = u"1999-01-01 00:00";  // never read
    CString error;
    // Taken before the first save, and its partner after the last one, so the stored CreateDate
    // can be checked against a range without failing when the minute changes.
    const CString before = CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M");
    EXPECT_EQ(bll.SaveActiveNote(store.db(), note, error), 1);
    const int id = store.Scalar(u"SELECT MAX(ActiveNoteID) FROM ActiveNotes");
    EXPECT_EQ(Utf8(Column(id, u"ActiveContent || '|' || ActiveNoteType || '|' || WeekDay || '|' || Aheadtime || "
                              u"'|' || Frequency || '|' || IsLost")),
              "给'老王'回电话|3|6|10|2|1");

    // Puts recognisable old values into the row, so that the update below must visibly reset the
    // flags and renew the date.
    store.Exec(u"UPDATE ActiveNotes SET IsCancel = 1, IsRead = 1, CreateDate = '2000-01-01 00:00'");
    CAcctiveNoteInfo copy(note);
    copy.ActiveNoteID = id;
    copy.ActiveContent = u"改期";
    // The copy asks for flags of 1, but an update writes zeros: an edited memo counts as
    // unanswered again. The insert above, by contrast, kept IsLost = 1.
    copy.IsLost = 1;
    copy.IsRead = 1;
    EXPECT_EQ(bll.SaveActiveNote(store.db(), copy, error), 1);
    const CString after = CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Utf8(Column(id, u"ActiveContent")), "改期");
    EXPECT_EQ(Flags(id), "0 0 0");
    const CString saved = Column(id, u"CreateDate");
    // Dates in year-month-day form with fixed widths compare as text in the same order as in time.
    EXPECT_TRUE(saved.Compare(before) >= 0 && saved.Compare(after) <= 0) << Utf8(saved);
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(LegacyMemos, CancelTogglesAndEditsSkipSystemMemos)
{
    const int id = Add({u"2024-01-31 08:00"});
    EXPECT_EQ(bll.UpdateIsCancelActiveNote(store.db(), id), 1);
    EXPECT_EQ(Column(id, u"IsCancel"), CString(u"1"));
    EXPECT_EQ(bll.UpdateIsCancelActiveNote(store.db(), id), 1);
    EXPECT_EQ(Column(id, u"IsCancel"), CString(u"0"));
    // An unknown id gives -1 here, not the 0 that ignoring or reading one gives.
    EXPECT_EQ(bll.UpdateIsCancelActiveNote(store.db(), 999), -1);

    const int system = Add({u"2024-01-31 09:00"});
    CString mark;
    mark.Format(u"UPDATE ActiveNotes SET IsSystem = 1 WHERE ActiveNoteID = %d", system);
    store.Exec(mark);
    // This edit writes the columns ActiveNoteDate and ActiveNote, not the ActiveNoteTime and
    // ActiveContent used by the other memo functions.
    EXPECT_EQ(bll.UpdateActiveNote(store.db(), id, u"2024-02-02", u"备注'一'", 5, u"收银员"), 1);
    EXPECT_EQ(Utf8(Column(id, u"ActiveNoteDate || '|' || ActiveNote || '|' || ActiveNoteType || '|' || UserName")),
              "2024-02-02|备注'一'|5|收银员");
    // A memo marked IsSystem is skipped, so no row changes and the result is 0.
    EXPECT_EQ(bll.UpdateActiveNote(store.db(), system, u"2024-02-02", u"x", 5, u"收银员"), 0);

    EXPECT_EQ(bll.DeleteActiveNote(store.db(), id), 1);
    EXPECT_EQ(bll.DeleteActiveNote(store.db(), id), 0);
}

TEST_F(LegacyMemos, DayAndMonthListsOfAUser)
{
    // The later memo is added first, so its id is lower; the lists below must therefore be ordered
    // by time and not by id.
    const int late = Add({u"2024-01-31 18:00"});
    const int early = Add({u"2024-01-31 08:00"});
    const int sameMonth = Add({u"2024-01-02 08:00"});
    Add({u"2024-02-01 08:00"});
    Add({u"2024-01-31 09:00", 0, 0, 1, 0, 0, u"收银员"});
    auto ids = [](CppSQLite3Query rows) {
        std::vector<int> found;
        for (; !rows.eof(); rows.nextRow())
            found.push_back(rows.getIntField(u"ActiveNoteID"));
        return found;
    };
    // Starts at a value no list could have, so a count that was not written would show.
    long count = -7;
    EXPECT_EQ(ids(bll.GetActiveNotesByDate(store.db(), u"2024-01-31", u"店长", count)),
              (std::vector<int>{early, late}));
    EXPECT_EQ(count, 2);
    // The date may be a full date and time; the month it lies in selects the rows, so 15 January
    // finds memos from 2 to 31 January.
    EXPECT_EQ(ids(bll.GetCurMonthActiveNotes(store.db(), u"2024-01-15 12:00", u"店长", count)),
              (std::vector<int>{sameMonth, early, late}));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ids(bll.GetActiveNotesByDate(store.db(), u"2024-01-30", u"店长", count)).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(LegacyMemos, AppSwitchesAndNoteTypes)
{
    store.Exec(u"INSERT INTO Func (FuncCode, IsApply, IsUse) VALUES ('APP01', 0, 0)");
    EXPECT_EQ(bll.UpdateAppApply(store.db(), u"APP01", 1), 1);
    EXPECT_EQ(bll.UpdateAppUse(store.db(), u"APP01", 1), 1);
    EXPECT_EQ(store.Scalar(u"SELECT IsApply + IsUse FROM Func WHERE FuncCode = 'APP01'"), 2);
    // The code is treated as one text that matches no row, hence -1. Were it pasted into the SQL,
    // the OR would match APP01 and clear its switch, and the sum below would be 1.
    EXPECT_EQ(bll.UpdateAppApply(store.db(), u"APP02' OR '1'='1", 0), -1);
    EXPECT_EQ(bll.UpdateAppUse(store.db(), u"NOAPP", 0), -1);
    EXPECT_EQ(store.Scalar(u"SELECT IsApply + IsUse FROM Func WHERE FuncCode = 'APP01'"), 2);

    store.Exec(u"DELETE FROM NoteType");
    store.Exec(u"INSERT INTO NoteType (FNoteTypeName, FIsEdited, FOrderNO) VALUES "
               u"('甲', 0, 1), ('乙', 1, 2), ('丙', 1, 1), ('丁', 0, 0)");
    // The flag does not influence the result. Types with FIsEdited = 1 come first, and within each
    // group FOrderNO decides: 丙 (1) and 乙 (2), then 丁 (0) and 甲 (1).
    for (const int flag : {0, 1, 7}) {
        std::string names;
        for (CppSQLite3Query rows = bll.GetNoteInfo(store.db(), flag); !rows.eof(); rows.nextRow())
            names += Utf8(rows.getStringField(u"FNoteTypeName"));
        EXPECT_EQ(names, "丙乙丁甲");
    }
    EXPECT_EQ(bll.UpdateNote(store.db(), u"甲", 1), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM NoteType"), 4);
}

// The main window's older-layout connection is never opened: every answer fails and changes nothing.
TEST_F(LegacyMemos, ConnectionNotOpenGivesTheFailureValues)
{
    // Default-constructed and not opened, so every statement on it fails inside the library; the
    // calls must still return instead of throwing.
    CppSQLite3DB closed;
    CString error;
    // A failed list leaves the caller's count untouched, whereas a list that is merely empty sets
    // it to 0.
    long count = 42;
    CStringArray due;
    // The list, unlike the count, is emptied even on failure, so old entries cannot pass for due
    // memos.
    due.Add(u"stale");
    const CTime at(2024, 1, 31, 10, 0, 0);
    EXPECT_EQ(bll.IgnoreActiveNoteByID(closed, 1), -1);
    EXPECT_EQ(bll.ReadActiveNoteByID(closed, 1), -1);
    EXPECT_EQ(bll.IgnoreAllActiveNote(closed, at, u"店长"), -1);
    EXPECT_EQ(bll.ReadAllActiveNote(closed, at, u"店长"), -1);
    EXPECT_EQ(bll.UpdateIsCancelActiveNote(closed, 1), -1);
    EXPECT_EQ(bll.DeleteActiveNote(closed, 1), -1);
    EXPECT_EQ(bll.UpdateActiveNote(closed, 1, u"", u"", 0, u""), -1);
    EXPECT_EQ(bll.UpdateAppApply(closed, u"A", 1), -1);
    EXPECT_EQ(bll.UpdateAppUse(closed, u"A", 1), -1);
    EXPECT_EQ(bll.SaveActiveNote(closed, CAcctiveNoteInfo(), error), -1);
    // 19 is the length of the prefix compared here.
    EXPECT_EQ(error.Left(19), CString(u"SaveActiveNote Err:"));
    EXPECT_TRUE(bll.GetActiveNoteByID(closed, 1).eof());
    EXPECT_TRUE(bll.GetNoteInfo(closed).eof());
    EXPECT_TRUE(bll.GetActiveNotesByDate(closed, u"2024-01-31", u"店长", count).eof());
    EXPECT_TRUE(bll.GetCurMonthActiveNotes(closed, u"2024-01-31", u"店长", count).eof());
    EXPECT_EQ(count, 42);
    EXPECT_TRUE(bll.GetActiveNotes(closed, u"店长", at).eof());
    EXPECT_EQ(bll.GetActiveNotes(closed, u"店长", at, due), 0);
    EXPECT_EQ(due.GetSize(), 0);
    const std::string log = LogText();
    for (const char* line : {"IgnoreActiveNoteByID Err:", "ReadAllActiveNote Err:", "GetCurMonthActiveNotes Err:",
                             "CSysBLL::GetActiveNotes Error:", "UpdateAppUse Err:"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

} // namespace
