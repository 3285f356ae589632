// The accounts grid's rows as values: the row operations, the total and the
// rows a save books or refuses. The screen-side checks are at the end.
#include "RecPayGridRig.h"

#include "receivables/RecPayRules.h"

#include <platform/CRuntime.h>
#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace recpay;

namespace oxa::test {
namespace {

std::string U8(const CString& s)
{
    return platform::WideToUtf8(s.GetString());
}

// Rows named by their column 1 ("" an unused row); every other column carries
// the row's name with a mark, so moved rows are seen whole.
AccountRows Named(const std::vector<std::string>& names)
{
    AccountRows rows(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;
        const CString n(platform::Utf8ToWide(names[i]).c_str());
        rows[i][kColName] = n;
        rows[i][kColBankName] = n + u"行";
        // Bank code, amount and known mark are alike on every used row, so they cannot show a
        // mix-up and Whole does not compare them.
        rows[i][kColBankCode] = u"6222";
        rows[i][kColAmount] = u"1";
        rows[i][kColRemark] = n + u"注";
        rows[i][kColKnown] = u"1";
        rows[i][kColId] = n + u"#";
    }
    return rows;
}

// "a|b||c": column 1 of every row.
std::string Names(const AccountRows& rows)
{
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i)
        out += (i ? "|" : "") + U8(rows[i][kColName]);
    return out;
}

// A row is whole when every column still belongs to its name.
bool Whole(const AccountRow& row)
{
    if (!row.InUse()) {
        for (int c = 1; c <= kAccountCols; ++c)
            if (!row[c].IsEmpty())
                return false;
        return true;
    }
    return row[kColId] == row[kColName] + u"#" && row[kColBankName] == row[kColName] + u"行" &&
           row[kColRemark] == row[kColName] + u"注";
}

// One call of EditRows on a small grid: the column 1 names before and after, and the arguments and
// answer of the call.
struct EditCase {
    const char* what;
    std::vector<std::string> before;
    // Counted from 1 as in the grid, so row 3 is element 2 of the vector. It may lie outside the
    // grid, in which case nothing changes.
    int row;
    // 1 inserts an empty row, 2 copies the row, 3 deletes it and 4 clears it. Another number
    // leaves the rows as they are.
    int kind;
    // A delete drops a row from the grid only while the grid is above this size; at the minimum it
    // just clears or moves rows.
    int minRows;
    std::string after;
    // The expected return value of EditRows. It does not mean "something changed": deleting the
    // last row in use clears that row and still returns false.
    bool mark;
};

class RecPayRows : public RecPayGridRig {};

TEST_F(RecPayRows, OperationsMoveWholeRowsAndKeepTheLastRowFree)
{
    // An insert needs a free row at the end. {"a", "b", "c", ""} with an insert at 2 first grows
    // to five rows and becomes "a||b|c|", while the seven-row grid has room and keeps its size. A
    // copy goes under the last used row and does not fill a gap: from "a||c||", copying row 1
    // gives "a||c|a|".
    const EditCase cases[] = {
        EditCase{"insert at 3 of 1-5 moves 3-5 down, ids with them",
                 {"a", "b", "c", "d", "e", "", ""},
                 3,
                 1,
                 5,
                 "a|b||c|d|e|",
                 true},
        EditCase{
            "insert when the row before the last is in use grows first", {"a", "b", "c", ""}, 2, 1, 3, "a||b|c|", true},
        EditCase{"insert when the last row itself is in use grows too", {"a", "", "c"}, 1, 1, 3, "|a||c", true},
        EditCase{"insert on the last row clears only it", {"a", "", ""}, 3, 1, 3, "a||", true},
        EditCase{"copy of an empty row does nothing", {"a", "", "", ""}, 2, 2, 3, "a|||", false},
        EditCase{"copy of 2 of 1-4 lands in 5", {"a", "b", "c", "d", "", ""}, 2, 2, 5, "a|b|c|d|b|", true},
        EditCase{"copy below a gap lands under the last row in use", {"a", "", "c", "", ""}, 1, 2, 5, "a||c|a|", true},
        EditCase{"copy with the row before the last in use grows", {"a", "b", ""}, 1, 2, 3, "a|b|a|", true},
        EditCase{"delete of the last row in use clears it, grid above the minimum shrinks",
                 {"a", "b", "c", "", ""},
                 3,
                 3,
                 3,
                 "a|b||",
                 false},
        EditCase{
            "delete of the last row in use at the minimum only clears", {"a", "b", "c", ""}, 3, 3, 4, "a|b||", false},
        EditCase{"delete below the rows in use clears, grid above the minimum shrinks",
                 {"a", "", "", "", ""},
                 3,
                 3,
                 3,
                 "a|||",
                 false},
        EditCase{"delete of the grid's last row never drops it", {"a", "", "", ""}, 4, 3, 2, "a|||", false},
        EditCase{"delete above the last in use moves the rows below up",
                 {"a", "b", "c", "d", "", ""},
                 2,
                 3,
                 4,
                 "a|c|d|",
                 true},
        EditCase{"delete with the last in use beyond the minimum drops one row",
                 {"a", "b", "c", "d", "e", "", ""},
                 1,
                 3,
                 3,
                 "b|c|d|e||",
                 true},
        EditCase{"clear empties the row only", {"a", "b", "c", ""}, 2, 4, 3, "a||c|", true},
        EditCase{"a row outside the grid is left alone", {"a", ""}, 3, 1, 2, "a|", false},
        EditCase{"an unknown operation is left alone", {"a", ""}, 1, 9, 2, "a|", false},
    };
    for (const EditCase& c : cases) {
        AccountRows rows = Named(c.before);
        EXPECT_EQ(EditRows(rows, c.row, c.kind, c.minRows), c.mark) << c.what;
        // Comparing the joined names checks the order of the rows and the size of the grid at
        // once, because unused rows at the end count too.
        EXPECT_EQ(Names(rows), c.after) << c.what;
        for (const AccountRow& row : rows)
            EXPECT_TRUE(Whole(row)) << c.what << ": a row's columns came apart at " << U8(row[kColName]);
    }
}

TEST_F(RecPayRows, TotalRoundsEachAmountAndStopsAtTheRowsGiven)
{
    AccountRows rows(4);
    rows[0][kColAmount] = u"10.005"; // rounded as the save rounds it
    rows[1][kColAmount] = u"0.004";  // 0.00
    rows[2][kColAmount] = u"";       // no number
    rows[3][kColAmount] = u"99";
    // 10.005 has no exact binary form, so whether it becomes 10.00 or 10.01 depends on the
    // rounding used. The expected value goes through RoundedAmountText so that the total is held
    // to the same result as that function, not to a figure written here.
    const double rounded0 = _wtof(RoundedAmountText(10.005, 2));
    // With three rows given, the 99 in the fourth stays out, the 0.004 rounds to nothing and the
    // empty amount adds nothing.
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 3, 2), rounded0);
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 4, 2), rounded0 + 99);
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 9, 2), rounded0 + 99) << "rows beyond the grid are none";
    rows[1][kColAmount] = u"0.006";
    // Each amount is rounded before it is added, so 0.006 counts as a full 0.01.
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 2, 2), rounded0 + 0.01);
    // With no decimals 10.005 becomes 10 and 0.006 becomes 0.
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 2, 0), 10.0);
}

// A set of grid rows with the outcome expected from CollectRows: either a number of booked rows,
// or a refusal and the cell it points to.
struct CollectCase {
    const char* what;
    // name, bank code, amount, remark per row
    std::vector<std::vector<const char16_t*>> rows;
    RowRefusal refusal;
    // Row and column count from 1 and name the cell at fault. Both are 0 when nothing is refused.
    int row;
    int col;
    // A refusal books nothing at all, so this is 0 even where valid rows stand above the refused
    // one.
    size_t booked;
};

TEST_F(RecPayRows, TheSaveBooksTheRowsOrRefusesAtTheRightCell)
{
    // Rows are booked down to the first empty one. Any value below that gap is refused at the gap,
    // not at the row holding the value: with rows 1 and 3 filled, the answer is row 2, column
    // kColName. An amount counts as a value only after rounding, so 0.004 below the gap is
    // ignored, yet on a row with an account it is refused as zero. The bound applies to both signs
    // and is itself refused: -10000000000 fails and 9999999999.99 passes.
    const CollectCase cases[] = {
        CollectCase{"two rows, then empty ones",
                    {{u"现金", u"", u"100", u""},
                     {u"银行存款", u"622", u"50.5", u""},
                     {u"", u"", u"", u""},
                     {u"", u"", u"", u""}},
                    RowRefusal::None,
                    0,
                    0,
                    2},
        CollectCase{"row 1 without an account",
                    {{u"", u"", u"100", u""}, {u"现金", u"", u"1", u""}},
                    RowRefusal::EmptyAccount,
                    1,
                    kColName,
                    0},
        CollectCase{"row 1 of blanks only", {{u"  ", u"", u"", u""}}, RowRefusal::EmptyAccount, 1, kColName, 0},
        CollectCase{"values below the first empty row refuse at that row",
                    {{u"现金", u"", u"100", u""}, {u"", u"", u"", u""}, {u"银行存款", u"", u"50", u""}},
                    RowRefusal::EmptyAccount,
                    2,
                    kColName,
                    0},
        CollectCase{"a lone amount below the empty row counts as a value",
                    {{u"现金", u"", u"100", u""}, {u"", u"", u"", u""}, {u"", u"", u"7", u""}},
                    RowRefusal::EmptyAccount,
                    2,
                    kColName,
                    0},
        CollectCase{"a remark alone below counts too",
                    {{u"现金", u"", u"100", u""}, {u"", u"", u"", u""}, {u"", u"", u"", u"note"}},
                    RowRefusal::EmptyAccount,
                    2,
                    kColName,
                    0},
        CollectCase{"an amount that rounds to 0 below is no value",
                    {{u"现金", u"", u"100", u""}, {u"", u"", u"", u""}, {u"", u"", u"0.004", u""}},
                    RowRefusal::None,
                    0,
                    0,
                    1},
        CollectCase{"an amount without an account name is refused at that row",
                    {{u"现金", u"", u"100", u""}, {u"", u"", u"20", u""}},
                    RowRefusal::EmptyAccount,
                    2,
                    kColName,
                    0},
        CollectCase{"a bank number without an account name is refused",
                    {{u"现金", u"", u"100", u""}, {u"", u"6222", u"", u""}},
                    RowRefusal::EmptyAccount,
                    2,
                    kColName,
                    0},
        CollectCase{"an amount of 0.004 is refused at its amount",
                    {{u"现金", u"", u"0.004", u""}},
                    RowRefusal::ZeroAmount,
                    1,
                    kColAmount,
                    0},
        CollectCase{"no amount at all is refused at its amount",
                    {{u"现金", u"", u"100", u""}, {u"银行", u"", u"", u""}},
                    RowRefusal::ZeroAmount,
                    2,
                    kColAmount,
                    0},
        CollectCase{"an amount at the cell's bound is refused at its amount",
                    {{u"现金", u"", u"100", u""}, {u"银行", u"", u"-10000000000", u""}},
                    RowRefusal::AmountTooLarge,
                    2,
                    kColAmount,
                    0},
        CollectCase{"one beyond it too",
                    {{u"现金", u"", u"99999999999", u""}},
                    RowRefusal::AmountTooLarge,
                    1,
                    kColAmount,
                    0},
        CollectCase{"the largest amount below the bound is booked",
                    {{u"现金", u"", u"9999999999.99", u""}},
                    RowRefusal::None,
                    0,
                    0,
                    1},
    };
    for (const CollectCase& c : cases) {
        // Only the four columns of the case are set. Id, bank name and known mark stay empty, so
        // no outcome here depends on them.
        AccountRows rows(c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            rows[i][kColName] = c.rows[i][0];
            rows[i][kColBankCode] = c.rows[i][1];
            rows[i][kColAmount] = c.rows[i][2];
            rows[i][kColRemark] = c.rows[i][3];
        }
        // All rows are offered, and amounts are rounded to two decimals.
        const RowCollection got = CollectRows(rows, static_cast<int>(rows.size()), 2);
        EXPECT_EQ(got.refusal, c.refusal) << c.what;
        EXPECT_EQ(got.nRow, c.row) << c.what;
        EXPECT_EQ(got.nCol, c.col) << c.what;
        EXPECT_EQ(got.rows.size(), c.booked) << c.what;
    }
}

TEST_F(RecPayRows, CollectedRowsAreCleanedAndRounded)
{
    // Cleaning trims blanks at the ends, turns the quote into "*" and the comma into the
    // full-width "，". Amounts come out as text with two decimals, so 100.456 gives "100.46". A
    // negative amount is booked like any other, and -5 gives "-5.00".
    AccountRows rows(3);
    rows[0][kColName] = u" 现金 ";
    rows[0][kColAmount] = u"100.456";
    rows[0][kColId] = u"7";
    rows[1][kColName] = u"银行'存款";
    rows[1][kColBankCode] = u"6222 ";
    rows[1][kColAmount] = u"-5";
    rows[1][kColRemark] = u"a,b";
    const RowCollection got = CollectRows(rows, 3, 2);
    ASSERT_EQ(got.refusal, RowRefusal::None);
    ASSERT_EQ(got.rows.size(), 2u);
    EXPECT_EQ(U8(got.rows[0].strName), "现金");
    EXPECT_EQ(U8(got.rows[0].strAmount), "100.46");
    EXPECT_EQ(U8(got.rows[0].strId), "7");
    // The collected row remembers its grid row, counted from 1, although it is element 0 of the
    // result.
    EXPECT_EQ(got.rows[0].nRow, 1);
    EXPECT_EQ(U8(got.rows[1].strName), "银行*存款");
    EXPECT_EQ(U8(got.rows[1].strBankCode), "6222");
    EXPECT_EQ(U8(got.rows[1].strAmount), "-5.00");
    EXPECT_EQ(U8(got.rows[1].strRemark), "a，b");
}

TEST_F(RecPayRows, MoreRowsThanTheRowCountAreCollectedWhenGiven)
{
    // Fifteen rows are used and the sixteenth stays empty, so collecting ends there without a
    // refusal, and fifteen amounts of 1 make 15.
    AccountRows rows(16);
    for (int i = 0; i < 15; ++i) {
        rows[static_cast<size_t>(i)][kColName].Format(u"账户%d", i + 1);
        rows[static_cast<size_t>(i)][kColAmount] = u"1";
    }
    EXPECT_EQ(CollectRows(rows, 16, 2).rows.size(), 15u);
    EXPECT_DOUBLE_EQ(TotalOfRows(rows, 16, 2), 15.0);
}

// The menu commands carry no row themselves. The right click stores it in m_nMenuRow, and insert,
// delete and copy work on that row, wherever the active cell is.
TEST_F(RecPayRows, TheRowMenuActsOnTheRightClickedRow)
{
    Open();
    Rows({{u"现金", u"10"}, {u"银行存款", u"20"}, {u"老三", u"30"}});
    SS_RBUTTON button{1, kColName, 2};
    Notify(SSM_RBUTTONDOWN, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(dlg->m_nMenuRow, 2);
    // The handler answers through the struct it was handed, so its kind is read back after the
    // notice returns.
    EXPECT_EQ(button.kind, 0);
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, CRecPayAdd::IDC_ROW_INSERT, 0);
    // Inserting at row 2 leaves it empty and moves the two rows below down by one, so the 30 is
    // now in row 4.
    EXPECT_EQ(Cell(kColName, 2), "");
    EXPECT_EQ(Cell(kColName, 3), "银行存款");
    EXPECT_EQ(Cell(kColAmount, 4), "30.00");
    EXPECT_EQ(Active(), std::make_pair(0L, 4L));
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, CRecPayAdd::IDC_ROW_DELETE, 0);
    // The active row is 4 by now, yet the delete takes the stored row 2. That removes the empty
    // row, and the total is again 10 + 20 + 30.
    EXPECT_EQ(Cell(kColName, 2), "银行存款");
    EXPECT_EQ(Total(), "60.00");
    // The same struct is sent again with row 0, the header, which must not reach the row
    // operations as it is.
    button.row = 0;
    Notify(SSM_RBUTTONDOWN, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(dlg->m_nMenuRow, 1) << "the header row counts as row 1";
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, CRecPayAdd::IDC_ROW_COPY, 0);
    // Row 1 is copied under the last row in use, row 3, which adds another 10 to the 60.
    EXPECT_EQ(Cell(kColName, 4), "现金");
    EXPECT_EQ(Total(), "70.00");
}

// Marking is done by a call and leaves its trace in the cells, so the second call has to undo row
// 3 before it marks row 5. The test checks both rows for that reason.
TEST_F(RecPayRows, TheMarkerFollowsTheActiveRow)
{
    Open();
    Activate(kColAmount, 3);
    dlg->MarkCurrentRow();
    Activate(kColAmount, 5);
    dlg->MarkCurrentRow();
    COLORREF back = 0, text = 0;
    SSGetColor(grid, kColAmount, 5, &back, &text);
    // A COLORREF holds blue in the high byte, so this is a light blue with red E1, green EB and
    // blue FF.
    EXPECT_EQ(back, 0xFFEBE1u);
    SSGetColor(grid, kColAmount, 3, &back, &text);
    EXPECT_EQ(back, 0xFFFFFFu);
    // The handle cell carries its sign only on the marked row and is emptied again when the marker
    // moves on.
    EXPECT_EQ(Cell(kColHandle, 5), "…");
    EXPECT_EQ(Cell(kColHandle, 3), "");
    EXPECT_EQ(dlg->m_nMarkedRow, 5);
}

// Typed into the amount cell and ended with Enter (the screen totals before the grid
// ends the edit): the total is what the cell shows, the cell's bound for a number past it.
TEST_F(RecPayRows, ATypedAmountIsTotalledAsItsCellShowsIt)
{
    Open();
    SetCell(kColName, 1, u"现金");
    SetCell(kColName, 2, u"银行存款");
    // The second row keeps its 5 through both cases, so the totals are 12.35 + 5 = 17.35 and the
    // bound plus 5.
    SetCell(kColAmount, 2, u"5");
    const struct {
        const char* typed;
        const char* shown;
        const char* total;
    } cases[] = {
        {"12.345", "12.35", "17.35"},
        {"99999999999", "10,000,000,000.00", "10,000,000,005.00"},
    };
    // Both cases type into the same cell, so the second number has to replace what the first one
    // left there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Activate(kColAmount, 1);
        ::SetFocus(grid);
        ::SendMessageW(grid, WM_CHAR, static_cast<WPARAM>(c.typed[0]), 0);
        // The first character goes to the grid, which opens its editor and hands it the focus. The
        // remaining characters must go to that editor window, so it is fetched here, and if no
        // editor opened the test stops.
        const HWND editor = ::GetFocus();
        ASSERT_NE(editor, grid) << "the grid's editor is open";
        // Starts at the second character, since the first one already opened the editor.
        for (const char* p = c.typed + 1; *p; ++p)
            ::SendMessageW(editor, WM_CHAR, static_cast<WPARAM>(*p), 0);
        // Enter is given to the screen's own key handling and not to the grid, which is the moment
        // the total has to be right.
        Key(VK_RETURN);
        Settle();
        EXPECT_EQ(Cell(kColAmount, 1), c.shown);
        EXPECT_EQ(Total(), c.total);
    }
}

TEST_F(RecPayRows, RowsBeyondTheRowCountAreTotalled)
{
    Open();
    // A page this tall shows more rows than the row count.
    const long rows = SSGetMaxRows(grid);
    // Without a row past m_nRowCount the test would show nothing, so it stops if the page is too
    // short.
    ASSERT_GT(rows, dlg->m_nRowCount);
    SetCell(kColName, 1, u"现金");
    SetCell(kColAmount, 1, u"1.25");
    // The value goes into the very last row with empty rows in between. The total must reach it,
    // 1.25 + 2 = 3.25, so adding up does not end at the first empty row as printing does.
    SetCell(kColName, rows, u"银行存款");
    SetCell(kColAmount, rows, u"2");
    dlg->UpdateTotal();
    EXPECT_EQ(Total(), "3.25");
    // The total cell is read as a number as well as text, so both its format and its stored value
    // are checked.
    double value = 0;
    ASSERT_TRUE(SSGetFloat(dlg->TotalGrid(), 4, 1, &value));
    EXPECT_DOUBLE_EQ(value, 3.25);
    EXPECT_EQ(dlg->AccountRowsShown(), rows);
}

} // namespace
} // namespace oxa::test
