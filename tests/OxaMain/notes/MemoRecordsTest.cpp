// The memo table against a real store: saving (a new memo, a re-armed one, texts
// that carry quotes and backslashes, a refusal), the repeat rule of a read memo,
// the due list's day bound, the due reads, the reminder switch, the delete, and
// the records and day texts read from a reply.
#include "MemoRig.h"

#include "notes/NoteRules.h"
#include "notes/NoteTable.h"

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa::test {
namespace {

// Calls the functions of the notes namespace directly, with no window, and compares their return
// values and the table's rows before and after. Tests start from NewNote or MemoRig::Add, run a
// save, read, switch, delete or query, and read the outcome through Rows, whose fields run from ID
// to weekday, or through NotesFromReply for a query's reply. NewNote leaves the lost, cancel and
// read marks unset, and its ID 0 stands for a memo not yet stored. Failures are provoked by a
// session the service does not accept, by a trigger, or by a repetition the rules do not know.
CAcctiveNoteInfo NewNote(const char16_t* time, const char16_t* content)
{
    CAcctiveNoteInfo note;
    note.ActiveNoteID = 0;
    note.ActiveNoteTime = time;
    note.ActiveContent = content;
    note.IsActive = 1;
    note.Aheadtime = 15;
    note.Frequency = 1;
    note.WeekDay = 5;
    note.UserName = u"老板";
    return note;
}

TEST(MemoRecords, ANewMemoIsInsertedAndSavingAReadCancelledOneRearmsIt)
{
    MemoRig rig;
    CString error;
    // The clock is read on both sides of the save, so a minute that turns in between does no harm.
    // Year-first, zero-padded texts compare in time order, which lets plain string comparison do
    // the check.
    const std::string before = Utf8(CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M"));
    EXPECT_EQ(notes::SaveNote(NewNote(u"2024-05-16 09:30", u"进货"), error), 0) << Utf8(error);
    const std::string after = Utf8(CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M"));
    ASSERT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-05-16 09:30|进货|1|15|1|老板|0|0|0|5"});
    const std::string created = rig.CreateDate(1);
    EXPECT_TRUE(created >= before && created <= after) << created << " is the save's own time";

    // Read and switched off, then saved again: unread, not done, reminding.
    rig.Sql("update x_ActiveNotes set IsLost = 1, IsCancel = 1, IsRead = 1 where ActiveNoteID = 1");
    // The edited record carries the three marks as 1 itself, so the zeros in the row afterwards
    // show that saving over an existing memo ignores them and clears the stored ones.
    CAcctiveNoteInfo edited = NewNote(u"2024-05-17 10:00", u"进货 两箱");
    edited.ActiveNoteID = 1;
    edited.IsLost = 1;
    edited.IsCancel = 1;
    edited.IsRead = 1;
    EXPECT_EQ(notes::SaveNote(edited, error), 0) << Utf8(error);
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-05-17 10:00|进货 两箱|1|15|1|老板|0|0|0|5"});

    // A record whose ID matches no row is a new memo; inserting keeps its marks.
    CAcctiveNoteInfo lost = NewNote(u"2024-05-18 08:00", u"旧");
    lost.ActiveNoteID = 77;
    lost.IsRead = 1;
    EXPECT_EQ(notes::SaveNote(lost, error), 0);
    // The new row gets ID 2, the next one, and not the 77 it was given, while its read mark of 1
    // is kept.
    const std::vector<std::string> rows = rig.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "2|2024-05-18 08:00|旧|1|15|1|老板|0|0|1|5");
}

TEST(MemoRecords, QuotesAndBackslashesInTheTextAndTheNameComeBackUnchanged)
{
    MemoRig rig;
    // As stored, the text holds single quotes, double quotes, backslashes and an empty pair of
    // quotes; both the save and the read back have to leave them alone.
    const CString text = u"O'Neil 说 \"明天\" 带 C:\\货单\\ 和 '' 两个";
    CAcctiveNoteInfo note = NewNote(u"2024-05-16 09:30", text);
    note.UserName = u"O'Neil";
    CString error;
    ASSERT_EQ(notes::SaveNote(note, error), 0) << Utf8(error);
    // The name with the quote is used as the query's filter too, and the 00:00 asked for still
    // finds the memo of 09:30, since the query goes by day.
    const std::vector<CAcctiveNoteInfo> back =
        notes::NotesFromReply(notes::QueryDayNotes(u"2024-05-16 00:00", u"O'Neil"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].ActiveContent, text);
    EXPECT_EQ(back[0].UserName, CString(u"O'Neil"));
    // A name made to widen the filter finds nothing.
    EXPECT_TRUE(notes::NotesFromReply(notes::QueryMonthNotes(u"2024-05-16 00:00", u"x' OR '1'='1")).empty());
}

TEST(MemoRecords, ASaveThatCannotBeCheckedOrIsRefusedIsAFailureWithItsMessage)
{
    MemoRig rig;
    // The valid session is kept to be put back below; without it the second save would fail on the
    // session and never reach the trigger.
    const CString sid = rig.Main().GetSid();
    rig.Main().SetSid(u"not a session");
    CString error;
    EXPECT_EQ(notes::SaveNote(NewNote(u"2024-05-16 09:30", u"进货"), error), -1);
    EXPECT_FALSE(error.IsEmpty()) << "the editor has something to show";
    rig.Main().SetSid(sid);
    EXPECT_TRUE(rig.Rows().empty());

    // A store that refuses the statement (a trigger of the store's own, put there beside the service):
    // its words come back.
    {
        // A connection of its own, closed before the save. SQLite's raise(abort, ...) cancels the
        // insert and hands its text back as the error, which gives the test a message it can
        // recognise.
        CppSQLite3DB db;
        db.open((std::filesystem::path(rig.Harness().NativeWorkPath()) / "tlxd" / "data.db").u16string().c_str());
        db.execDML(u"create trigger refuse_memo before insert on x_ActiveNotes begin select raise(abort, 'memo "
                   u"refused'); end");
        db.close();
    }
    // Emptied so that the message of the first failure cannot pass for that of the second.
    error.Empty();
    EXPECT_EQ(notes::SaveNote(NewNote(u"2024-05-16 09:30", u"进货"), error), -1);
    EXPECT_NE(Utf8(error).find("memo refused"), std::string::npos) << Utf8(error);
    EXPECT_TRUE(rig.Rows().empty());
}

// One repetition rule: the frequency stored, the result MarkNoteRead should give, and the table's
// rows afterwards.
struct RepeatCase {
    const char* name;
    int frequency;
    int result;
    std::vector<std::string> rows;
};

TEST(MemoRecords, ReadingAMemoMovesARepeatingOneOnToItsNextTime)
{
    // A read memo has its lost and read marks set, and a repeating one adds an unread row with the
    // next ID. The weekday of that row is worked out from its new date, counting Sunday as 1:
    // Thursday 2024-02-01 gives 5, Wednesday 2024-02-07 gives 4. The old row keeps its weekday of
    // 0. An unknown repetition fails and leaves the memo unread.
    const RepeatCase cases[] = {
        {"once", 0, 1, {"1|2024-01-31 09:00|m|1|10|0|老板|1|0|1|0"}},
        {"daily", 1, 1, {"1|2024-01-31 09:00|m|1|10|1|老板|1|0|1|0", "2|2024-02-01 09:00|m|1|10|1|老板|0|0|0|5"}},
        {"weekly", 2, 1, {"1|2024-01-31 09:00|m|1|10|2|老板|1|0|1|0", "2|2024-02-07 09:00|m|1|10|2|老板|0|0|0|4"}},
        // The same day of the next month, cut to its length: the last day of February, a Thursday.
        {"monthly", 3, 1, {"1|2024-01-31 09:00|m|1|10|3|老板|1|0|1|0", "2|2024-02-29 09:00|m|1|10|3|老板|0|0|0|5"}},
        {"unknown repetition", 5, -1, {"1|2024-01-31 09:00|m|1|10|5|老板|0|0|0|0"}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so that the memo is ID 1 and its successor ID 2 every time.
        MemoRig rig;
        rig.Add({.id = 1, .time = "2024-01-31 09:00", .content = "m", .ahead = 10, .frequency = c.frequency});
        EXPECT_EQ(notes::MarkNoteRead(1), c.result);
        EXPECT_EQ(rig.Rows(), c.rows);
    }
    MemoRig rig;
    EXPECT_EQ(notes::MarkNoteRead(99), 1) << "a memo that is gone: nothing to do";
    EXPECT_TRUE(rig.Rows().empty());
}

TEST(MemoRecords, TheDueListEndsAtTheNextMidnightAndHoldsTheDaysLaterMemosToo)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-16 23:59"});
    rig.Add({.id = 2, .time = "2024-05-17 00:00"});
    rig.Add({.id = 3, .time = "2024-05-10 08:00", .active = 0}); // no reminder: listed still
    rig.Add({.id = 4, .time = "2024-05-16 08:00", .read = 1});
    rig.Add({.id = 5, .time = "2024-05-16 08:00", .cancel = 1});
    rig.Add({.id = 6, .time = "2024-05-16 08:00", .user = "店员"});
    // Asked at 14:00 on the 16th, the list ends before 2024-05-17 00:00. Memo 1 at 23:59 is in and
    // memo 2, exactly on the bound, is out. Memo 4 is read, 5 cancelled and 6 another user's. The
    // order is by time, so memo 3 of the 10th comes before memo 1.
    std::vector<int> ids;
    for (const CAcctiveNoteInfo& note : notes::NotesFromReply(notes::QueryDueNotes(u"老板", CTime(2024, 5, 16, 14, 0, 0))))
        ids.push_back(note.ActiveNoteID);
    EXPECT_EQ(ids, (std::vector<int>{3, 1}));
    EXPECT_EQ(notes::DueBound(CTime(2024, 5, 16, 14, 0, 0)), CString(u"2024-05-17 00:00"));
    // The last minute of the year still gives the next midnight, with month and year carried over.
    EXPECT_EQ(notes::DueBound(CTime(2024, 12, 31, 23, 59, 0)), CString(u"2025-01-01 00:00"));
}

TEST(MemoRecords, TheDueReadsTakeOnlyTheMemosWhoseReminderHasCome)
{
    MemoRig rig;
    // The reminder comes Aheadtime minutes before the memo's time. At 14:00, 14:20 less 30 minutes
    // is 13:50 and has come, while 14:20 less 15 is 14:05 and has not. Memo 3 is past its time but
    // has no reminder, so it stays unread.
    rig.Add({.id = 1, .time = "2024-05-16 14:20", .ahead = 30});
    rig.Add({.id = 2, .time = "2024-05-16 14:20", .ahead = 15});
    rig.Add({.id = 3, .time = "2024-05-16 13:00", .active = 0});
    EXPECT_EQ(notes::MarkDueNotesRead(CTime(2024, 5, 16, 14, 0, 0), u"老板"), 1);
    const std::vector<std::string> rows = rig.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "1|2024-05-16 14:20|memo|1|30|0|老板|1|0|1|0");
    EXPECT_EQ(rows[1], "2|2024-05-16 14:20|memo|1|15|0|老板|0|0|0|0");
    EXPECT_EQ(rows[2], "3|2024-05-16 13:00|memo|0|0|0|老板|0|0|0|0");
    EXPECT_EQ(notes::MarkDueNotesRead(CTime(2024, 5, 16, 14, 0, 0), u"老板"), 0) << "nothing due any more";
}

TEST(MemoRecords, TheThirdOfFiveDueReadsFailingStopsTheRunAndIsLogged)
{
    MemoRig rig;
    // Times run from 01:00 to 05:00 in ID order, and memo 3 has the repetition 5 that MarkNoteRead
    // refuses. Memos 1 and 2 are read before the run stops there.
    for (int id = 1; id <= 5; ++id)
        rig.Add({.id = id, .time = "2024-05-16 0" + std::to_string(id) + ":00", .frequency = id == 3 ? 5 : 0});
    // Marked before the run, so that the search below covers just what the run logs.
    const std::size_t mark = LogMark();
    EXPECT_EQ(notes::MarkDueNotesRead(CTime(2024, 5, 16, 14, 0, 0), u"老板"), -1);
    // A row ends in the read mark, a bar and a one-digit weekday, so the read mark is the third
    // character from the end.
    std::vector<std::string> read;
    for (const std::string& row : rig.Rows())
        read.push_back(row.substr(row.size() - 3, 1)); // IsRead
    EXPECT_EQ(read, (std::vector<std::string>{"1", "1", "0", "0", "0"}));
    EXPECT_NE(LogTextSince(mark).find("ReadAllActiveNote Err:ID3,已读备忘失败！"), std::string::npos);
}

TEST(MemoRecords, TheSwitchTurnsTheReminderOffAndOnAndTheDeleteRemovesTheMemo)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-16 09:00"});
    EXPECT_EQ(notes::ToggleCancel(1), 0);
    EXPECT_EQ(rig.Rows()[0], "1|2024-05-16 09:00|memo|1|0|0|老板|0|1|0|0");
    EXPECT_EQ(notes::ToggleCancel(1), 0);
    EXPECT_EQ(rig.Rows()[0], "1|2024-05-16 09:00|memo|1|0|0|老板|0|0|0|0");
    EXPECT_EQ(notes::ToggleCancel(42), 0) << "no such memo";
    EXPECT_TRUE(notes::DeleteNote(1));
    EXPECT_TRUE(rig.Rows().empty());
    // With a valid session a missing memo gave 0 above. The memo is gone by now, so the -1 comes
    // from the session and not from its absence.
    rig.Main().SetSid(u"not a session");
    EXPECT_EQ(notes::ToggleCancel(1), -1);
}

TEST(MemoRecords, TheDayAndMonthQueriesListTheOperatorsMemosInTimeOrder)
{
    MemoRig rig;
    // The evening memo has the lower ID, so a list in ID order would fail. The others lie just
    // outside a filter: the next day, the first of the next month, another user.
    rig.Add({.id = 1, .time = "2024-05-16 18:00", .content = "晚"});
    rig.Add({.id = 2, .time = "2024-05-16 08:00", .content = "早"});
    rig.Add({.id = 3, .time = "2024-05-17 08:00", .content = "次日"});
    rig.Add({.id = 4, .time = "2024-06-01 08:00", .content = "下月"});
    rig.Add({.id = 5, .time = "2024-05-16 09:00", .content = "店员的", .user = "店员"});
    const auto contents = [](const CString& reply) {
        std::vector<std::string> out;
        for (const CAcctiveNoteInfo& note : notes::NotesFromReply(reply))
            out.push_back(Utf8(note.ActiveContent));
        return out;
    };
    // The time of day in the argument does not narrow the search: 12:30 still finds 08:00 and
    // 18:00.
    EXPECT_EQ(contents(notes::QueryDayNotes(u"2024-05-16 12:30", u"老板")), (std::vector<std::string>{"早", "晚"}));
    EXPECT_EQ(contents(notes::QueryMonthNotes(u"2024-05-01 00:00", u"老板")),
              (std::vector<std::string>{"早", "晚", "次日"}));
    EXPECT_EQ(contents(notes::QueryNoteById(4)), std::vector<std::string>{"下月"});
    EXPECT_TRUE(contents(notes::QueryNoteById(40)).empty());
}

TEST(MemoRecords, TheDayTextsShowADaysOnlyMemoOrHowManyItHas)
{
    std::vector<CAcctiveNoteInfo> notes(4);
    notes[0].ActiveNoteTime = u"2024-05-03 09:00";
    notes[0].ActiveContent = u"盘点";
    for (int i = 1; i < 4; ++i) {
        notes[static_cast<size_t>(i)].ActiveNoteTime = u"2024-05-31 09:00";
        notes[static_cast<size_t>(i)].ActiveContent = u"x";
    }
    // The array counts from 0, so day 3 is at index 2 and day 31 at index 30, the last one. Three
    // memos on the 31st turn into a count, and a day without memos stays empty.
    const std::array<CString, 31> texts = notes::DayTexts(notes);
    EXPECT_EQ(texts[2], CString(u"盘点"));
    EXPECT_EQ(texts[30], CString(u"3条备忘录"));
    EXPECT_TRUE(texts[0].IsEmpty());
    // An empty reply and one that is not JSON both give an empty list, so a caller can loop over
    // the result without a check of its own.
    EXPECT_TRUE(notes::NotesFromReply(u"").empty());
    EXPECT_TRUE(notes::NotesFromReply(u"not json").empty());
}

} // namespace
} // namespace oxa::test
