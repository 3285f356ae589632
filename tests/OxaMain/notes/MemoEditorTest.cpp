// The memo editor: its time texts and choices as plain rules, and the dialog
// against a real store, driven from inside its modal loop: what it shows for a
// memo, the reminder controls, saving what was chosen, an empty text, a stored
// choice it has no text for, a refused save and the keys.
#include "MemoRig.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/CalendarDlg.h"
#include "notes/NoteRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa::test {
namespace {

using E = CAcctiveNoteAddDlg;

TEST(MemoEditor, TheButtonsShowTheMemosHourAndItsMinuteRaisedToTheNextFive)
{
    struct Case {
        const char16_t* time;
        int hour;
        int minute;
    };
    // 09:07 rises to 10, and 09:00 is already a multiple of five and stays. 09:58 would rise to
    // 60, which is no minute, so it is held at 55 and the hour is left alone.
    const Case cases[] = {
        {u"2024-05-16 09:07", 9, 10}, {u"2024-05-16 09:58", 9, 55}, {u"2024-05-16 09:00", 9, 0},
        {u"2024-05-16 23:55", 23, 55}, {u"2024-05-16 09:07:30", 9, 10}, // seconds of an older store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.time));
        EXPECT_EQ(notes::EditorHour(c.time), c.hour);
        EXPECT_EQ(notes::EditorMinute(c.time), c.minute);
    }
    EXPECT_EQ(notes::EditorNoteTime(u"2024年05月17日", u"18时", u"30分"), CString(u"2024-05-17 18:30"));
    // The buttons show numbers without a leading zero, but the stored time needs two digits: 9时
    // and 0分 become 09:00.
    EXPECT_EQ(notes::EditorNoteTime(u"2024年05月07日", u"9时", u"0分"), CString(u"2024-05-07 09:00"));
    EXPECT_EQ(notes::DateButtonText(2013, 5, 7), CString(u"2013年05月07日"));
    // Weekdays count from 1 for Sunday here, so Friday 17 May 2024 is 6. The calendar's
    // FirstWeekday counts from 0.
    EXPECT_EQ(notes::WeekDayOf(u"2024-05-17 18:30"), 6);
}

TEST(MemoEditor, TheChoiceListsKeepAValueThatHasNoText)
{
    EXPECT_EQ(notes::AheadChoices().size(), 9u);
    EXPECT_EQ(notes::FrequencyChoices().size(), 4u);
    EXPECT_EQ(notes::ChoiceText(notes::AheadChoices(), 60), CString(u"一小时"));
    EXPECT_EQ(notes::ChoiceText(notes::AheadChoices(), 300), CString(u"五小时"));
    // A value outside the list gives an empty text, not the nearest choice.
    EXPECT_TRUE(notes::ChoiceText(notes::FrequencyChoices(), 7).IsEmpty());
    EXPECT_EQ(notes::ChoiceValue(notes::FrequencyChoices(), u"每周提醒一次", 0), 2);
    // The last argument is returned when the text matches no choice. With the empty text above
    // this makes a round trip: 7 shows as nothing, and nothing reads back as 7.
    EXPECT_EQ(notes::ChoiceValue(notes::FrequencyChoices(), u"", 7), 7);
}

// What the editor shows, read inside its loop.
struct Shown {
    // The texts are copied out, so they can be checked after the dialog has closed.
    std::string caption, date, hour, minute, ahead, frequency, content;
    bool reminderShown = false;
    // Stays -1 when there is no minute picker to ask.
    int minuteRow = -1;
};

// Must run from a step inside the modal loop, while the dialog's controls exist.
Shown Read(E& dlg)
{
    Shown s;
    s.caption = TextOf(dlg.m_hWnd);
    s.date = TextOf(Item(dlg, E::IDC_DATE));
    s.hour = TextOf(Item(dlg, E::IDC_HOUR));
    s.minute = TextOf(Item(dlg, E::IDC_MINUTE));
    s.ahead = TextOf(Item(dlg, E::IDC_AHEAD));
    s.frequency = TextOf(Item(dlg, E::IDC_FREQUENCY));
    s.content = TextOf(Item(dlg, E::IDC_CONTENT));
    // True only when all three controls are visible; one hidden control is enough to make it
    // false.
    s.reminderShown = IsWindowVisible(Item(dlg, E::IDC_AHEAD)) && IsWindowVisible(Item(dlg, E::IDC_FREQUENCY_DROP)) &&
                      IsWindowVisible(Item(dlg, E::IDC_FREQUENCY_LABEL));
    s.minuteRow = dlg.MinutePicker() != nullptr ? dlg.MinutePicker()->m_nCurRow : -1;
    return s;
}

// A row of a picker chosen as a click on it does.
void Choose(CMonthSelDlg* pPicker, int row)
{
    // A fatal assertion leaves only this helper, so the null pointer is not followed but the
    // caller's steps go on.
    ASSERT_NE(pPicker, nullptr);
    // The row is a zero-based index into the picker's items and must lie within them. It is set
    // before the choice is sent, so the highlight and the reported text agree.
    pPicker->m_nCurRow = row;
    pPicker->SendChoice(pPicker->m_arrItems[static_cast<size_t>(row)]->m_strName);
}

// The steps run once the editor is up and must themselves close it, by saving, cancelling or its
// close box, as nothing here ends the modal loop for them. The result tells which way it closed.
INT_PTR RunEditor(E& dlg, const std::function<void()>& steps)
{
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do(steps);
    return RunScripted(dlg, script);
}

CAcctiveNoteInfo Stored(const char16_t* time, int active, int ahead, int frequency)
{
    CAcctiveNoteInfo note;
    // An id of 0 marks a memo not stored yet: saving one into an empty store yields row 1. A test
    // that edits a stored memo sets its id afterwards.
    note.ActiveNoteID = 0;
    note.ActiveNoteTime = time;
    note.ActiveContent = u"给供货商回电话";
    note.IsActive = active;
    note.Aheadtime = ahead;
    note.Frequency = frequency;
    note.UserName = u"老板";
    return note;
}

TEST(MemoEditor, AMemoOpensOnItsDateHourAndMinuteWithTheMinuteHighlighted)
{
    MemoRig rig;
    E dlg;
    dlg.m_note = Stored(u"2024-05-16 09:07", 1, 30, 1);
    Shown s;
    EXPECT_EQ(RunEditor(dlg, [&] {
                  s = Read(dlg);
                  Click(dlg, E::IDC_CANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(s.caption, "岚舟青禾门市版－添加备忘录");
    EXPECT_EQ(s.date, "2024年05月16日");
    EXPECT_EQ(s.hour, "9时");
    EXPECT_EQ(s.minute, "10分");
    // The minute rows go up in fives from 0, so the raised minute 10 is row 2.
    EXPECT_EQ(s.minuteRow, 2);
    EXPECT_EQ(s.ahead, "半小时");
    EXPECT_EQ(s.frequency, "每天提醒一次");
    EXPECT_EQ(s.content, "给供货商回电话");
    EXPECT_TRUE(s.reminderShown);
    EXPECT_TRUE(rig.Rows().empty()) << "取消 stores nothing";
}

TEST(MemoEditor, ANewMemoHidesItsReminderChoicesUntilRemindMeIsTicked)
{
    MemoRig rig;
    E dlg;
    CAcctiveNoteInfo note = Stored(u"2024-05-16 14:30", 0, 5, 0);
    note.ActiveContent.Empty();
    dlg.m_note = note;
    Shown before;
    Shown after;
    RunEditor(dlg, [&] {
        // Both readings come from one run, so the tick is the only thing that differs between
        // them.
        before = Read(dlg);
        Click(dlg, E::IDC_REMIND);
        after = Read(dlg);
        Click(dlg, E::IDC_CLOSE_BOX);
    });
    EXPECT_FALSE(before.reminderShown);
    // The hidden controls already hold their texts, so ticking has only to show them.
    EXPECT_EQ(before.ahead, "五分钟");
    EXPECT_EQ(before.frequency, "只提醒一次");
    EXPECT_EQ(before.minute, "30分");
    EXPECT_TRUE(after.reminderShown);
}

TEST(MemoEditor, SavingTakesTheChosenDateTimeLeadAndRepetition)
{
    MemoRig rig;
    E dlg;
    dlg.m_note = Stored(u"2024-05-16 09:07", 0, 5, 0);
    const INT_PTR result = RunEditor(dlg, [&] {
        // The text is written straight into the date button, because saving reads the date from
        // there.
        SetWindowTextW(Item(dlg, E::IDC_DATE), u"2024年05月17日");
        Click(dlg, E::IDC_HOUR);
        // The hour rows start at 0, so row 18 is 18时; minute row 6 below is 6 × 5 = 30.
        Choose(dlg.HourPicker(), 18);
        Click(dlg, E::IDC_MINUTE);
        Choose(dlg.MinutePicker(), 6);
        Click(dlg, E::IDC_REMIND);
        Click(dlg, E::IDC_AHEAD_DROP);
        // Row 5 of the lead times is one hour and is stored as 60 minutes. Row 2 of the
        // repetitions is the weekly one and is stored as 2.
        Choose(dlg.AheadPicker(), 5);
        Click(dlg, E::IDC_FREQUENCY_DROP);
        Choose(dlg.FrequencyPicker(), 2);
        Click(dlg, E::IDC_SAVE);
    });
    EXPECT_EQ(result, IDOK);
    // The last field is the weekday of the chosen date, 6 for Friday, so it was worked out again
    // from the 17th and not from the 16th the memo opened with.
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-05-17 18:30|给供货商回电话|1|60|2|老板|0|0|0|6"});
}

TEST(MemoEditor, AStoredRepetitionWithoutTextShowsNothingAndIsKept)
{
    MemoRig rig;
    // The row exists in the store under the same id the editor is given, so saving must replace
    // it; the check below expects one row, not two.
    rig.Add({.id = 4, .time = "2024-05-16 09:00", .content = "周报", .frequency = 7});
    E dlg;
    CAcctiveNoteInfo note = Stored(u"2024-05-16 09:00", 1, 0, 7);
    note.ActiveNoteID = 4;
    note.ActiveContent = u"周报";
    dlg.m_note = note;
    Shown s;
    EXPECT_EQ(RunEditor(dlg, [&] {
                  s = Read(dlg);
                  Click(dlg, E::IDC_SAVE);
              }),
              IDOK);
    EXPECT_EQ(s.frequency, "");
    // A lead of 0 is a choice with a text of its own, unlike the repetition 7.
    EXPECT_EQ(s.ahead, "零分钟");
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"4|2024-05-16 09:00|周报|1|0|7|老板|0|0|0|5"});
}

TEST(MemoEditor, AnEmptyTextIsRefusedByATipAndEnterAddsNoLine)
{
    MemoRig rig;
    E dlg;
    CAcctiveNoteInfo note = Stored(u"2024-05-16 09:00", 0, 5, 0);
    note.ActiveContent.Empty();
    dlg.m_note = note;
    std::string tip;
    std::string afterEnter;
    bool open = false;
    // The script is written out here because the key is posted: the dialog's loop has to run
    // between the step that posts it and the step that looks.
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            Click(dlg, E::IDC_SAVE);
            tip = Utf8(dlg.ShownTip());
            ::SetFocus(Item(dlg, E::IDC_CONTENT));
            TypeText(Item(dlg, E::IDC_CONTENT), u"a");
            // Enter as the keyboard sends it, through the dialog's own loop.
            PostMessageW(Item(dlg, E::IDC_CONTENT), WM_KEYDOWN, VK_RETURN, 0);
        })
        .Do([] { Settle(); })
        .Do([&] {
            // An unchanged text shows that Enter added no line, and the visible window that it did
            // not close the editor either.
            afterEnter = TextOf(Item(dlg, E::IDC_CONTENT));
            open = IsWindowVisible(dlg.m_hWnd) != FALSE;
            Click(dlg, E::IDC_CANCEL);
        });
    EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
    EXPECT_EQ(tip, "请填写备忘内容！");
    EXPECT_EQ(afterEnter, "a");
    EXPECT_TRUE(open);
    EXPECT_TRUE(rig.Rows().empty());
}

TEST(MemoEditor, ARefusedSaveShowsTheStoresMessageAndKeepsTheEditorOpen)
{
    MemoRig rig;
    // An unknown session makes the store turn the save down, while the memo itself is valid.
    rig.Main().SetSid(u"not a session");
    E dlg;
    dlg.m_note = Stored(u"2024-05-16 09:00", 0, 5, 0);
    std::string typed;
    EXPECT_EQ(RunEditor(dlg, [&] {
                  Click(dlg, E::IDC_SAVE);
                  typed = TextOf(Item(dlg, E::IDC_CONTENT));
                  // The editor must still be there for this click; the result IDCANCEL shows that
                  // the refused save had not ended it.
                  Click(dlg, E::IDC_CANCEL);
              }),
              IDCANCEL);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.IsEmpty());
    // The store's message serves as both the caption and the text of the box.
    EXPECT_EQ(boxes[0].caption, boxes[0].text);
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(boxes[0].buttonMode, 0);
    EXPECT_EQ(typed, "给供货商回电话");
}

TEST(MemoEditor, TheDatePopupOpensUnderTheDateButtonAndWritesTheChosenDay)
{
    MemoRig rig;
    E dlg;
    dlg.m_note = Stored(u"2024-05-16 09:00", 0, 5, 0);
    bool shown = false;
    bool hiddenByHour = false;
    std::string date;
    RunEditor(dlg, [&] {
        Click(dlg, E::IDC_DATE);
        CCalendarDlg* pPopup = dlg.DatePopup();
        ASSERT_NE(pPopup, nullptr);
        shown = IsWindowVisible(pPopup->m_hWnd) != FALSE;
        // Another of the editor's buttons must put the open date popup away.
        Click(dlg, E::IDC_HOUR);
        hiddenByHour = IsWindowVisible(pPopup->m_hWnd) == FALSE;
        Click(dlg, E::IDC_DATE);
        // The same popup object is used again after being hidden, and its today button writes into
        // the date button it was opened under.
        Click(*pPopup, CCalendarDlg::IDC_TODAY);
        date = TextOf(Item(dlg, E::IDC_DATE));
        Click(dlg, E::IDC_CANCEL);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hiddenByHour);
    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(date, Utf8(notes::DateButtonText(now.GetYear(), now.GetMonth(), now.GetDay())));
}

} // namespace
} // namespace oxa::test
