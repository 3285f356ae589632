// The account rows of the receipt and payment screen: the picker's answers as
// values, then the grid's notices, the overlay edit, the lookup and the keys
// on the screen against a real store.
#include "RecPayGridRig.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace recpay;

namespace oxa::test {
namespace {

// Cell texts are compared as UTF-8 std::string values, so they match the plain literals in the
// tests and print readably when a check fails.
std::string U8(const CString& s)
{
    return platform::WideToUtf8(s.GetString());
}

// A named row gets its own id, the name plus "#", and the amount 5; an empty name leaves the whole
// row blank. {x, ""} gives one row with id "x#" and one unused row.
AccountRows NamedRows(std::initializer_list<const char16_t*> names)
{
    AccountRows rows;
    for (const char16_t* name : names) {
        AccountRow row;
        row[kColName] = name;
        if (*name) {
            row[kColId] = CString(name) + u"#";
            row[kColAmount] = u"5";
        }
        rows.push_back(row);
    }
    return rows;
}

// The bars stand between rows, so blank rows stay countable: x, blank, z reads "x||z", and a
// trailing bar means the last row is empty. One string thus checks both the contents and the
// number of rows.
std::string Column(const AccountRows& rows, int col)
{
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i)
        out += (i ? "|" : "") + U8(rows[i][col]);
    return out;
}

class RecPayAccounts : public RecPayGridRig {};

TEST_F(RecPayAccounts, PickerRecordsSplitIntoNameAndBank)
{
    // Records are parted by "~" and fields by ",". The bank flag follows the comma, not the text:
    // "现金,," has an empty bank that still came, while a bare "现金" has none. The empty record in
    // "a,,~~b,," is dropped, leaving two accounts.
    struct Case {
        const char16_t* text;
        std::vector<std::vector<std::string>> want; // name, bank name, bank code, "b" when the bank came
    } cases[] = {
        {u"现金,,~银行存款,工商银行,6222", {{"现金", "", "", "b"}, {"银行存款", "工商银行", "6222", "b"}}},
        {u"现金", {{"现金", "", "", ""}}},
        {u"现金,工行", {{"现金", "工行", "", "b"}}},
        {u"a,,~~b,,", {{"a", "", "", "b"}, {"b", "", "", "b"}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ChosenAccount> got = SplitChosenAccounts(c.text);
        // The sizes must agree before the loop, as it indexes the expected list by the position in
        // the result.
        ASSERT_EQ(got.size(), c.want.size()) << U8(c.text);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(U8(got[i].strName), c.want[i][0]) << U8(c.text);
            EXPECT_EQ(U8(got[i].strBankName), c.want[i][1]) << U8(c.text);
            EXPECT_EQ(U8(got[i].strBankCode), c.want[i][2]) << U8(c.text);
            EXPECT_EQ(got[i].bBank, c.want[i][3] == "b") << U8(c.text);
        }
    }
}

TEST_F(RecPayAccounts, ChosenAccountsLandWithoutOverwritingRows)
{
    // Rows count from 1. In the first case A replaces y in row 2, B and C need two more rows, and
    // z moves from row 3 to 5. Where the choice reaches the last row, a blank one is added: two
    // accounts on row 2 of three rows end as "x|A|B|", four rows.
    struct Case {
        const char* what;
        AccountRows rows;
        int row;
        const char16_t* records;
        std::string names;
        std::string ids;
    } cases[] = {
        {"three on row 2 of filled rows 2-3: old row 3 to row 5", NamedRows({u"x", u"y", u"z", u"", u"", u""}), 2,
         u"A,,~B,,~C,,", "x|A|B|C|z|", "x#|||9|z#|"},
        {"three on an empty row: nothing moves", NamedRows({u"x", u"", u"", u"", u"", u""}), 2, u"A,,~B,,~C,,",
         "x|A|B|C||", "x|||9||"},
        {"one on a row in use replaces its name", NamedRows({u"x", u"y", u""}), 2, u"A,,", "x|A|", "x#|9|"},
        {"two on the row before the last: the grid grows past them", NamedRows({u"x", u"", u""}), 2, u"A,,~B,,",
         "x|A|B|", "x#||9|"},
        {"on the last row of a full grid: it grows first", NamedRows({u"x", u"y"}), 2, u"A,,~B,,", "x|A|B|", "x#||9|"},
        {"the name typed into the row itself is no duplicate", NamedRows({u"x", u"现金", u""}), 2, u"现金,,",
         "x|现金|", "x#|9|"},
    };
    for (Case& c : cases) {
        // Starting at -1 proves that the call writes 0 itself when no chosen name is already
        // listed.
        int listed = -1;
        ASSERT_TRUE(PlaceChosenAccounts(c.rows, c.row, SplitChosenAccounts(c.records), u"9", 2, &listed)) << c.what;
        EXPECT_EQ(listed, 0) << c.what;
        EXPECT_EQ(Column(c.rows, kColName), c.names) << c.what;
        // Only the last chosen account's row takes the picker's id.
        std::string ids = Column(c.rows, kColId);
        // The "#" marks are removed from both sides, so "x" and "x#" in the table mean the same.
        // What remains shows which row holds which id: "x|||9||" has the picker's 9 in row 4 only,
        // with rows 2 and 3 left without an id.
        std::string want = c.ids;
        for (std::string* s : {&ids, &want})
            for (size_t at; (at = s->find('#')) != std::string::npos;)
                s->erase(at, 1);
        EXPECT_EQ(ids, want) << c.what;
    }
}

TEST_F(RecPayAccounts, AListedNameRefusesTheWholeChoice)
{
    // The row reported counts from 1: z is found in row 3 and x in row 1. In the second case A is
    // new, yet it is not placed either, because one listed name turns down the whole choice.
    struct Case {
        const char* what;
        const char16_t* records;
        int listed;
    } cases[] = {
        {"the first chosen name is in the last row", u"z,,", 3},
        {"a later chosen name is in row 1", u"A,,~x,,", 1},
    };
    for (const Case& c : cases) {
        AccountRows rows = NamedRows({u"x", u"", u"z", u""});
        // PlaceChosenAccounts works on the rows in place, so a copy taken beforehand is needed to
        // show that a refusal leaves names and ids as they were.
        const AccountRows before = rows;
        int listed = 0;
        EXPECT_FALSE(PlaceChosenAccounts(rows, 2, SplitChosenAccounts(c.records), u"9", 2, &listed)) << c.what;
        EXPECT_EQ(listed, c.listed) << c.what;
        EXPECT_EQ(Column(rows, kColName), Column(before, kColName)) << c.what;
        EXPECT_EQ(Column(rows, kColId), Column(before, kColId)) << c.what;
    }
}

TEST_F(RecPayAccounts, BankNumbersKeepDigitsOnly)
{
    // Only the ASCII digits survive. The full-width "６２" gives an empty string, just like letters,
    // although it looks like a number.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"6-2 2", "622"}, {u"6222 0000 1111", "622200001111"}, {u"abc", ""}, {u"６２", ""}, {u"", ""}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(U8(DigitsOnly(text)), want) << U8(text);
}

// ---- on the screen ----

TEST_F(RecPayAccounts, ThreeAccountsOnRow2OfFilledRowsEachGetTheirOwnId)
{
    Open();
    const int a = Account(u"甲户", u"工商银行", u"6222001");
    const int b = Account(u"乙户", u"建设银行", u"6227002");
    const int c = Account(u"丙户", u"农业银行", u"6228003");
    Rows({{u"现金", u"10"}, {u"老二", u"20"}, {u"老三", u"30"}});
    Activate(kColName, 2);
    // The choice carries a single id, that of the last account. The ids expected in rows 2 and 3
    // therefore can't come from the picker's answer and have to be found for each account by
    // itself.
    Pick(Num(c), u"甲户,工商银行,6222001~乙户,建设银行,6227002~丙户,农业银行,6228003");

    const std::vector<std::pair<std::string, int>> want = {{"甲户", a}, {"乙户", b}, {"丙户", c}};
    // The wanted list starts at 0 and the chosen rows at 2, hence r - 2: row 4 is checked against
    // the third account.
    for (long r = 2; r <= 4; ++r) {
        EXPECT_EQ(Cell(kColName, r), want[static_cast<size_t>(r - 2)].first);
        EXPECT_EQ(Cell(kColId, r), std::to_string(want[static_cast<size_t>(r - 2)].second)) << "row " << r;
    }
    EXPECT_EQ(Cell(kColBankName, 3), "建设银行");
    EXPECT_EQ(Cell(kColBankCode, 3), "6227002");
    EXPECT_EQ(Cell(kColName, 5), "老三") << "the old row 3 moves to row 5";
    EXPECT_EQ(Cell(kColAmount, 5), "30.00");
    EXPECT_EQ(Cell(kColName, 1), "现金");
    EXPECT_EQ(Active(), std::make_pair(long(kColName), 4L));
    // The moved row now sits in row 5, so at least six rows means that an empty one still follows
    // it.
    EXPECT_GE(SSGetMaxRows(grid), 6);
    EXPECT_FALSE(dlg->m_edOverlay.IsWindowVisible());
}

TEST_F(RecPayAccounts, ADuplicateChoiceChangesNoRowAndSaysSo)
{
    Open();
    Rows({{u"现金", u"10"}, {u"", u""}, {u"银行存款", u"5"}});
    Activate(kColBankCode, 2);
    // Recording begins after the rows are filled and the cell is active, so the empty list checked
    // at the end speaks for the refused choice alone.
    Record();
    Pick(Num(bank), u"银行存款,,");
    EXPECT_EQ(Cell(kColName, 2), "");
    EXPECT_EQ(Cell(kColName, 3), "银行存款");
    // The active cell leaves the bank number for column 0 but stays in row 2, the row the choice
    // was meant for, not row 3 where the name is listed.
    EXPECT_EQ(Active(), std::make_pair(0L, 2L));
    EXPECT_NE(U8(dlg->m_helpTip.GetShownText()).find("该名称已经存在，请重新选择!"), std::string::npos);
    EXPECT_TRUE(Sent().empty()) << "a refused choice looks nothing up";
}

TEST_F(RecPayAccounts, LeavingTheNameLooksTheAccountUp)
{
    Open();
    const int a = Account(u"甲户", u"工商银行", u"6222001");
    // A known name takes the service's bank details and id.
    SetCell(kColName, 1, u"甲户");
    // A wrong number is put in on purpose: the lookup must replace 999 with the stored 6222001,
    // not merely fill an empty cell.
    SetCell(kColBankCode, 1, u"999");
    EXPECT_EQ(Leave(kColName, 1), 0);
    EXPECT_EQ(Cell(kColBankName, 1), "工商银行");
    EXPECT_EQ(Cell(kColBankCode, 1), "6222001");
    EXPECT_EQ(Cell(kColKnown, 1), "1");
    EXPECT_EQ(Cell(kColId, 1), std::to_string(a));
    // An unknown one keeps what was typed, marked unknown.
    SetCell(kColName, 2, u"新开户");
    SetCell(kColBankName, 2, u"招商银行");
    SetCell(kColBankCode, 2, u"6225");
    Leave(kColName, 2);
    EXPECT_EQ(Cell(kColBankName, 2), "招商银行");
    EXPECT_EQ(Cell(kColBankCode, 2), "6225");
    EXPECT_EQ(Cell(kColKnown, 2), "0");
    // Another name typed over a known row drops the earlier account's id.
    dlg->OpenOverlay(1);
    ASSERT_TRUE(dlg->m_edOverlay.IsWindowVisible());
    dlg->m_edOverlay.SetWindowText(u"银行存款");
    ::SetFocus(grid);
    // The handler is called directly after the focus has moved, so the typed name is in the cell
    // before the check and before the next lookup reads it.
    dlg->OnOverlayKillFocus();
    EXPECT_EQ(Cell(kColName, 1), "银行存款");
    Leave(kColName, 1);
    EXPECT_EQ(Cell(kColId, 1), std::to_string(bank));
    // The new account has no bank, so the 工商银行 left by the earlier account must be cleared, not
    // kept beside the new id.
    EXPECT_EQ(Cell(kColBankName, 1), "");
}

TEST_F(RecPayAccounts, ALookupThatFailsAnswersMinusOneAndKeepsTheRow)
{
    Open();
    SetCell(kColName, 1, u"甲户");
    SetCell(kColBankCode, 1, u"123");
    // The client is turned to the failing port only after the screen is open and the row is
    // filled, so the lookup on leaving the name is what meets the failure.
    RequestRecorder broken(1); // forwards to nothing: every request fails
    PointClientAt(broken.Port());
    EXPECT_EQ(Leave(kColName, 1), -1);
    EXPECT_EQ(Cell(kColBankCode, 1), "123");
    // The mark has three states: "1" for a found account, "0" for one looked up and not found, and
    // empty when no answer came. A failed request must not pass for an unknown name.
    EXPECT_EQ(Cell(kColKnown, 1), "");
}

TEST_F(RecPayAccounts, DownWrapsAndEnterWalksThenAppends)
{
    Open();
    const long rows = SSGetMaxRows(grid);
    ASSERT_GE(rows, 10);
    // Starting on the last row, the first Down wraps to row 1 and the second is an ordinary step
    // to row 2. The column stays the same throughout.
    Activate(kColAmount, rows);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(long(kColAmount), 1L));
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(long(kColAmount), 2L));
    EXPECT_EQ(Cell(kColHandle, 2), "…") << "the row moved to is marked";
    EXPECT_EQ(Cell(kColHandle, 1), "");

    // Enter: name to bank number to amount, then the next row's name.
    Activate(kColName, 1);
    EXPECT_TRUE(Key(VK_RETURN)) << "Enter presses no default button";
    EXPECT_EQ(Active(), std::make_pair(long(kColBankCode), 1L));
    Key(VK_RETURN);
    EXPECT_EQ(Active(), std::make_pair(long(kColAmount), 1L));
    Key(VK_RETURN);
    EXPECT_EQ(Active(), std::make_pair(long(kColName), 2L));
    // On the last row the grid gets a row more, and the total counts it.
    SetCell(kColAmount, rows, u"7");
    // Enter on the last row's amount has no next row to go to, so it must add one and land on its
    // name, at rows + 1.
    Activate(kColAmount, rows);
    Key(VK_RETURN);
    EXPECT_EQ(SSGetMaxRows(grid), rows + 1);
    EXPECT_EQ(Active(), std::make_pair(long(kColName), rows + 1));
    SetCell(kColAmount, rows + 1, u"3");
    // 7 in the old last row and 3 in the added one make 10.00. A total that still used the earlier
    // row count would show 7.00.
    dlg->UpdateTotal();
    EXPECT_EQ(Total(), "10.00");
    EXPECT_EQ(U8(dlg->m_tooltip.GetShownText()), "") << "no save was tried";
}

TEST_F(RecPayAccounts, TheBankNumberColumnKeepsDigitsAndAKnownRowSendsBackToItsName)
{
    Open();
    SetCell(kColBankCode, 3, u"6-2 2");
    Activate(kColBankCode, 3);
    // The notice acts on the active cell, so the cell is made active first. "6-2 2" loses its
    // hyphen and its space and becomes "622".
    Notify(SSM_KEYUP, u'2');
    EXPECT_EQ(Cell(kColBankCode, 3), "622");
    Activate(kColName, 3);
    Notify(SSM_KEYUP, u'2');
    SetCell(kColName, 3, u"a-1");
    Notify(SSM_KEYUP, u'1');
    EXPECT_EQ(Cell(kColName, 3), "a-1") << "only column 4 is reduced";

    // A click on the bank number of a row marked known ends on that row's name. With the mark at
    // "0" the click stays where it was made, so a number can be entered for an account not on
    // file.
    SetCell(kColKnown, 3, u"1");
    Click(kColBankCode, 3);
    EXPECT_EQ(Active(), std::make_pair(long(kColName), 3L));
    SetCell(kColKnown, 4, u"0");
    Click(kColBankCode, 4);
    EXPECT_EQ(Active(), std::make_pair(long(kColBankCode), 4L));
}

TEST_F(RecPayAccounts, TheLastRowFilledAndLeftGrowsTheGrid)
{
    Open();
    const long rows = SSGetMaxRows(grid);
    Leave(kColAmount, rows);
    EXPECT_EQ(SSGetMaxRows(grid), rows) << "an empty last row stays the last";
    // A bank name alone makes the row count as filled; name and amount are still empty. Leaving
    // from the amount cell, as before, shows that the contents of the row decide and not the cell
    // left.
    SetCell(kColBankName, rows, u"工行");
    Leave(kColAmount, rows);
    EXPECT_EQ(SSGetMaxRows(grid), rows + 1);
    EXPECT_GE(dlg->m_nRowCount, rows + 1);
}

TEST_F(RecPayAccounts, TheNameCellOpensTheOverlayOverTheWholeAccountList)
{
    Open();
    Account(u"甲户", u"工商银行", u"6222001");
    Click(kColName, 2);
    ASSERT_TRUE(dlg->m_edOverlay.IsWindowVisible());
    EXPECT_EQ(dlg->m_nOverlayRow, 2);
    EXPECT_EQ(::GetFocus(), dlg->m_edOverlay.GetSafeHwnd());
    ASSERT_NE(dlg->m_pAccountPicker, nullptr);
    ASSERT_TRUE(dlg->m_pAccountPicker->IsWindowVisible());
    // The full count is kept to compare with later, when the typed text is cleared and the list
    // must return to the same length.
    const int listed = dlg->m_pAccountPicker->m_list.GetItemCount();
    EXPECT_GE(listed, 2);
    // What is typed narrows the accounts offered: by a part of the name or of its pinyin initials.
    struct Typed {
        const char16_t* text;
        std::vector<std::string> names;
    } typed[] = {{u"银行", {"银行存款"}}, {u"甲", {"甲户"}}, {u"JH", {"甲户"}}, {u"现", {"现金"}}};
    // Each text must be matched against all accounts, not against the last result: "甲" follows
    // "银行", whose only match does not contain it. "JH" finds 甲户 by its initials.
    for (const Typed& t : typed) {
        dlg->m_edOverlay.SetWindowText(t.text);
        std::vector<std::string> names;
        for (int i = 0; i < dlg->m_pAccountPicker->m_list.GetItemCount(); ++i)
            names.push_back(U8(dlg->m_pAccountPicker->m_list.GetItemText(i, 1)));
        EXPECT_EQ(names, t.names) << U8(t.text);
        EXPECT_TRUE(dlg->m_pAccountPicker->IsWindowVisible()) << "the list stays while the name is typed";
        EXPECT_EQ(::GetFocus(), dlg->m_edOverlay.GetSafeHwnd());
    }
    dlg->m_edOverlay.SetWindowText(u"");
    EXPECT_EQ(dlg->m_pAccountPicker->m_list.GetItemCount(), listed) << "an empty name offers every account";

    // Enter takes the highlighted account into the overlay's row.
    dlg->m_pAccountPicker->MoveSelection(1);
    const int at = dlg->m_pAccountPicker->m_nCurRow;
    ASSERT_GE(at, 0);
    const std::string name = U8(dlg->m_pAccountPicker->m_list.GetItemText(at, 1));
    const std::string id = U8(dlg->m_pAccountPicker->m_list.GetItemText(at, 4));
    MSG enter{};
    enter.hwnd = dlg->m_edOverlay.GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(dlg->PreTranslateAccountKey(&enter)) << "Enter presses no default button";
    EXPECT_EQ(Cell(kColName, 2), name);
    EXPECT_EQ(Cell(kColId, 2), id);
    EXPECT_FALSE(dlg->m_edOverlay.IsWindowVisible());
    EXPECT_FALSE(dlg->m_pAccountPicker->IsWindowVisible()) << "the chosen name offers the accounts again";
    // The grid may hand the focus to a child window of its own, so both the grid and a direct
    // child of it are accepted.
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == grid || ::GetParent(focus) == grid) << "the walk goes on in the grid";
    EXPECT_EQ(Active(), std::make_pair(long(kColName), 2L));

    // Typing an amount offers no accounts.
    dlg->HideAccountPicker();
    Activate(kColAmount, 2);
    Notify(SSM_EDITCHANGE);
    EXPECT_FALSE(dlg->m_pAccountPicker->IsWindowVisible());
    Activate(kColHandle, 2);
    Notify(SSM_EDITCHANGE);
    EXPECT_TRUE(dlg->m_pAccountPicker->IsWindowVisible());
}

// A part of a name typed and Enter: the account typed is booked, and a name typed in full into an empty row
// is taken, not refused as listed by itself.
TEST_F(RecPayAccounts, ATypedNameAndEnterBookTheAccountTyped)
{
    Open();
    // "银行" is only part of a name and must be booked as 银行存款. "现金" is already complete, and by the
    // time Enter comes it may stand in its own row, which must not count as a duplicate.
    struct Case {
        long row;
        const char16_t* typed;
        const char* want;
    } cases[] = {{1, u"银行", "银行存款"}, {2, u"现金", "现金"}};
    for (const Case& c : cases) {
        Click(kColName, c.row);
        ASSERT_TRUE(dlg->m_edOverlay.IsWindowVisible());
        dlg->m_edOverlay.SetWindowText(c.typed);
        // The list opened for the cell moves the focus through the grid: the overlay writes the typed name.
        ::SetFocus(grid);
        dlg->m_edOverlay.SetFocus();
        ASSERT_TRUE(CCompSelectDlg::IsShown(dlg->m_pAccountPicker)) << U8(c.typed);
        MSG enter{};
        enter.hwnd = dlg->m_edOverlay.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        EXPECT_TRUE(dlg->PreTranslateAccountKey(&enter));
        EXPECT_EQ(Cell(kColName, c.row), c.want) << U8(c.typed);
        // A refusal is announced in this tip, so an empty text shows the name was accepted, beyond
        // the cell merely holding what was typed.
        EXPECT_EQ(U8(dlg->m_helpTip.GetShownText()), "") << U8(c.typed) << " was refused";
    }
    EXPECT_EQ(Cell(kColId, 1), std::to_string(bank));
}

TEST_F(RecPayAccounts, AChosenAccountKeepsItsBankNumberThroughTheEnterWalk)
{
    Open();
    Account(u"甲户", u"工商银行", u"6222001");
    // The two rows cover both kinds of account: 甲户 has a bank number that must survive the walk,
    // and 银行存款 is the one without bank details.
    for (long row : {1L, 2L}) {
        Click(kColName, row);
        ASSERT_TRUE(dlg->m_pAccountPicker && dlg->m_pAccountPicker->IsWindowVisible());
        int at = -1;
        for (int i = 0; i < dlg->m_pAccountPicker->m_list.GetItemCount(); ++i)
            if (dlg->m_pAccountPicker->m_list.GetItemText(i, 1) == (row == 1 ? CString(u"甲户") : CString(u"银行存款")))
                at = i;
        // Without a match there would be no row for the stepping below to stop at, so the test has
        // to end here.
        ASSERT_GE(at, 0);
        while (dlg->m_pAccountPicker->m_nCurRow != at)
            dlg->m_pAccountPicker->MoveSelection(1);
        MSG enter{};
        enter.hwnd = dlg->m_edOverlay.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        EXPECT_TRUE(dlg->PreTranslateAccountKey(&enter));
        Key(VK_RETURN);
        // The key's release is reported too, because that notice is what reduces a bank number to
        // its digits. It arrives when the active cell is already the bank number, and the chosen
        // account's number must come through it whole.
        Notify(SSM_KEYUP, VK_RETURN);
        EXPECT_EQ(Active(), std::make_pair(long(kColBankCode), row));
        Key(VK_RETURN);
        Notify(SSM_KEYUP, VK_RETURN);
        EXPECT_EQ(Active(), std::make_pair(long(kColAmount), row));
        SetCell(kColAmount, row, u"5");
        // This last Enter leaves the amount for the next row, so the checks below see row 1 after
        // the walk has gone on through row 2 as well.
        Key(VK_RETURN);
    }
    EXPECT_EQ(Cell(kColBankCode, 1), "6222001");
    EXPECT_EQ(Cell(kColKnown, 1), "1");
    EXPECT_EQ(Cell(kColName, 2), "银行存款");
    EXPECT_EQ(Cell(kColId, 2), std::to_string(bank));
    EXPECT_EQ(Cell(kColKnown, 2), "1");
    EXPECT_EQ(Cell(kColBankCode, 1), "6222001");
}

} // namespace
} // namespace oxa::test
