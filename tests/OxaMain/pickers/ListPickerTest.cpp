// The drop-down list picker (CCompSelectDlg) against a real store: the partner
// kinds with their all row and fixed rows, accounts, salesmen, member levels,
// the owner's texts and the SMS orders of the online account; the highlight,
// the answers in both forms and their messages, and the placing.
#include "../shell/EngineStandIn.h"
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PickerTestSupport.h"
#include "WindowShots.h"

#include "framework/CompSelectDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using oxa::test::ClientHarness;
using oxa::test::TextOf;
using oxa::test::WindowRectOf;
using Texts = std::vector<std::u16string>;

// What the owner screen received, the texts read during the call.
struct Answer {
    UINT msg = 0;
    // Kept raw beside the copied texts, so that a test can compare a tag. When it carried a text
    // pointer, read the first field instead: the pointer is followed just while the message is
    // handled.
    WPARAM wParam = 0;
    std::u16string first;  // 2327: the wParam text (unless it is a tag); 2331/2341: the value
    std::u16string second; // 2327: the lParam text; 2331/2341: the CString record
};

// Shared by the window procedure, which has no way to reach the fixture, and by the tests. It
// outlives a single test, so SetUp clears it.
std::vector<Answer>& Answers()
{
    static std::vector<Answer> answers;
    return answers;
}

// Plays the screen that owns the edit box. The picker's three answer messages are copied into
// Answers() before returning, because nothing here guarantees that the sender's pointers stay
// valid after the call.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == 2327) {
        Answer a{msg, wParam, {}, {}};
        // A tag and a text pointer share wParam. Windows keeps addresses below 0x10000 unmapped,
        // so a small value such as the tag 1 is taken as a number and first stays empty.
        if (wParam > 0xFFFF)
            a.first = reinterpret_cast<const char16_t*>(wParam);
        // A null lParam leaves second empty, so for 2327 a missing text and an empty one look the
        // same to the tests.
        if (lParam)
            a.second = reinterpret_cast<const char16_t*>(lParam);
        Answers().push_back(a);
        return 0;
    }
    if (msg == 2331 || msg == 2341) {
        Answer a{msg, wParam, {}, {}};
        a.first = reinterpret_cast<const char16_t*>(wParam);
        // In 2331 and 2341 lParam points to a CString object, unlike 2327, where it points
        // straight at the characters. Mixing the two up would read the object's own bytes as text.
        a.second = reinterpret_cast<const CString*>(lParam)->GetString();
        Answers().push_back(a);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* OwnerClass()
{
    // The static initializer runs once per process, so the class is registered a single time
    // although every SetUp asks for its name.
    static const char16_t* const name = oxa::test::RegisterOwnerClass(u"ListPickerOwner", OwnerProc);
    return name;
}

// Builds a flat request for the harness: Command("user.i", {{"usr", "小王"}}) becomes an object with
// cmd "user.i" and usr "小王". A repeated key would overwrite the earlier value.
Json::Value Command(const char* cmd, std::initializer_list<std::pair<const char*, Json::Value>> fields)
{
    Json::Value request;
    request["cmd"] = cmd;
    for (const auto& [key, value] : fields)
        request[key] = value;
    return request;
}

// The store is filled once per suite and shared, while the owner window, its edit box and the
// picker are made anew for each test. Rows a test adds to the store would therefore show up in the
// exact lists that later tests compare.
class ListPicker : public ::testing::Test {
  protected:
    // One store for the suite, with a few partners, accounts, operators and levels.
    static void SetUpTestSuite()
    {
        // GoogleTest calls this once for each suite, so the derived ListPickerSms suite gets a
        // harness and store of its own through the same static pointer.
        s_harness = new ClientHarness();
        // Returns the new row's id and reports a refused insert with both request and reply. It
        // uses EXPECT because the fatal ASSERT macros need a function returning void.
        const auto add = [](Json::Value request) {
            const Json::Value reply = s_harness->Raw(request);
            EXPECT_EQ(reply["rst"].asInt(), 1) << request.toStyledString() << reply.toStyledString();
            return reply["id"].asInt();
        };
        // The expected lists name the partners in this order within each tye, so reordering or
        // adding entries here changes several tests. The name 东方超市批发 has tye 2 but contains 超市,
        // which lets a keyword match across both kinds.
        for (const auto& [tye, name, pinyin] :
             {std::tuple{1, "城东超市", "cdcs"}, std::tuple{1, "华联超市", "hlcs"},
              std::tuple{2, "东方超市批发", "dfcspf"}, std::tuple{2, "利民食品", "lmsp"}})
            add(Command("company.i", {{"tye", tye}, {"name", name}, {"pinyin", pinyin}}));
        s_lakalaId = add(Command("acct.i", {{"name", "拉卡拉"}, {"bank_name", "拉卡拉支付"}, {"bank_code", "LKL-1"}}));
        s_bankId = add(Command("acct.i", {{"name", "建行卡"}, {"bank_name", "建设银行"}, {"bank_code", "6217-01"}}));
        add(Command("user.i", {{"usr", "小王"}}));
        // The tests also expect rows that are not added here, such as the level 普通会员, the operator
        // 老板 and the walk-in partners; those must come with the store itself.
        add(Command("level.i", {{"name", "金卡会员"}, {"disc", 0.9}}));
    }
    static void TearDownTestSuite()
    {
        delete s_harness;
        s_harness = nullptr;
    }

    void SetUp() override
    {
        Answers().clear();
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 300, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        // Its width of 160 is the base of the popup widths checked below, such as 160 + 25, 160 +
        // 18 and the column width 152.
        edit =
            CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 160, 24, owner, nullptr, nullptr, nullptr);
        dlg = std::make_unique<CCompSelectDlg>();
        ASSERT_TRUE(dlg->Create(CCompSelectDlg::IDD, CWnd::FromHandle(owner)));
        oxa::test::Settle();
    }
    void TearDown() override
    {
        // The picker goes before the owner. Destroying a window also destroys the windows that
        // belong to it, which would take the picker's window away while its C++ object still
        // exists.
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        oxa::test::Settle();
    }

    CMVMainDlg& Main() { return s_harness->Main(); }
    CListCtrl& List() { return dlg->m_list; }

    Texts Column(int column)
    {
        Texts texts;
        for (int i = 0; i < List().GetItemCount(); ++i)
            texts.push_back(List().GetItemText(i, column).GetString());
        return texts;
    }
    // Row indexes in ascending order; empty when nothing is highlighted. This is kept apart from
    // m_nCurRow, which can be 0 or 1 while no row is selected.
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        POSITION pos = List().GetFirstSelectedItemPosition();
        while (pos)
            rows.push_back(List().GetNextSelectedItem(pos));
        return rows;
    }
    // Index of the first row whose column 1 equals the name exactly, or -1. Tests check for -1
    // where they go on to use the index.
    int RowNamed(const char16_t* name)
    {
        const Texts names = Column(1);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // Clears every row first, then adds the wanted ones, so a highlight left by opening the list
    // cannot slip into a multiple choice. The focus mark is not set again.
    void SelectOnly(std::initializer_list<int> rows)
    {
        for (int i = 0; i < List().GetItemCount(); ++i)
            List().SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int row : rows)
            List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Sends a button press and release to the list at a point 20 pixels in from the row's left
    // edge and halfway down it. GetItemRect and the mouse messages both use the list's client
    // coordinates, so no conversion is needed.
    void ClickRow(int row)
    {
        CRect rc;
        List().GetItemRect(row, &rc, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(rc.left + 20, rc.top + rc.Height() / 2);
        ::SendMessageW(List().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(List().m_hWnd, WM_LBUTTONUP, 0, at);
        oxa::test::Settle();
    }
    // Opens the partner list on the edit box and returns the number of rows. The keyword is passed
    // in; the edit box's own text is not consulted here.
    int Partners(const char16_t* keyword, int kind, int allRow)
    {
        return dlg->ShowForPartner(keyword, kind, edit, &Main(), allRow, 0, 0);
    }
    // The store's id of a partner by name, as text.
    static std::u16string StoreId(const char* table, const char* name)
    {
        const Json::Value reply = s_harness->Raw(
            Command("sele_sql", {{"sql", std::string("select id from ") + table + " where name='" + name + "'"}}));
        // Takes the first match. With an empty rows array jsoncpp yields a null value, which reads
        // as 0, so a misspelt name gives the text "0" rather than a crash.
        return Id(reply["rows"][0][0].asInt());
    }
    static std::u16string Id(int id)
    {
        const std::string digits = std::to_string(id);
        // Decimal digits and the minus sign are ASCII, so widening char by char gives correct
        // UTF-16.
        return std::u16string(digits.begin(), digits.end());
    }

    static inline ClientHarness* s_harness = nullptr;
    static inline int s_lakalaId = 0;
    static inline int s_bankId = 0;
    HWND owner = nullptr;
    HWND edit = nullptr;
    std::unique_ptr<CCompSelectDlg> dlg;
};

} // namespace

TEST_F(ListPicker, PartnerKindsListTheirListsFixedRowsAndAllRow)
{
    struct Case {
        int kind;
        int allRow;
        Texts names;
        bool firstHighlighted; // only a leading all row or fixed row is highlighted
    };
    // Kind 1 without the all row gives 2 fixed rows and 4 partners, 6 in all; allRow 1 puts one
    // more in front. Kinds 3 and 5 are asked with allRow 1 and still list partners alone, so the
    // flag has no effect on them. Kinds 7 and 8 hold the same four partners with the two groups
    // swapped.
    const Case cases[] = {
        {1, 1, {u"全部客户", u"零售客户", u"批发客户", u"城东超市", u"华联超市", u"东方超市批发", u"利民食品"}, true},
        {1, 0, {u"零售客户", u"批发客户", u"城东超市", u"华联超市", u"东方超市批发", u"利民食品"}, true},
        {2, 1, {u"全部供应商", u"零散供应商", u"东方超市批发", u"利民食品", u"城东超市", u"华联超市"}, true},
        {3, 1, {u"城东超市", u"华联超市"}, false},
        {4, 0, {u"东方超市批发", u"利民食品"}, false},
        {5, 1, {u"城东超市", u"华联超市", u"东方超市批发", u"利民食品"}, false},
        {8, 0, {u"城东超市", u"华联超市", u"东方超市批发", u"利民食品"}, false},
        {7, 0, {u"东方超市批发", u"利民食品", u"城东超市", u"华联超市"}, false},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure text: kind 2 with allRow 1 shows as
        // 21.
        SCOPED_TRACE(c.kind * 10 + c.allRow);
        EXPECT_EQ(Partners(u"", c.kind, c.allRow), static_cast<int>(c.names.size()));
        EXPECT_EQ(Column(1), c.names);
        // The current row is 0 even in the cases where nothing is highlighted, which is why the
        // selection is checked separately.
        EXPECT_EQ(dlg->m_nCurRow, 0);
        EXPECT_EQ(Selected(), c.firstHighlighted ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_TRUE(dlg->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), edit);
    }
    // Column 0 the pinyin initials, column 2 the id.
    Partners(u"", 1, 1);
    // Row 3 is the first stored partner, after the all row and the two walk-in rows at 0 to 2.
    EXPECT_EQ(List().GetItemText(3, 0), u"cdcs");
    EXPECT_EQ(std::u16string(List().GetItemText(3, 2).GetString()), StoreId("companies", "城东超市"));
    // The all row stands for no single partner and so has no id.
    EXPECT_EQ(List().GetItemText(0, 2), u"");

    // Kind 0 lists nothing and stays hidden.
    dlg->ShowWindow(SW_HIDE);
    EXPECT_EQ(Partners(u"", 0, 1), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_nCurRow, -1);
}

// An owner on a page behind another gets no drop-down and gives no focus: it would stand over the page in
// front. Shown again, the owner has its drop-down as before.
TEST_F(ListPicker, AHiddenOwnerGetsNoDropDown)
{
    // A second box holds the focus, so that a picker which moved it to the hidden edit box or into
    // its own list would be noticed.
    const HWND other =
        CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 60, 160, 24, owner, nullptr, nullptr, nullptr);
    ::SetFocus(other);
    ::ShowWindow(edit, SW_HIDE);
    // The row count is left unchecked here; what matters is that the popup stays hidden and the
    // focus stays put.
    Partners(u"", 1, 1);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), other);
    dlg->ShowForSalesman(u"", edit, 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), other);
    dlg->ShowForMemberLevel(edit, u"金卡会员~银卡会员", u"");
    EXPECT_FALSE(dlg->IsWindowVisible());

    ::ShowWindow(edit, SW_SHOW);
    EXPECT_GT(Partners(u"", 1, 1), 0);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), edit);
}

TEST_F(ListPicker, OperatorsAsPartnerKindSix)
{
    // Two operators and no all row, although allRow is 1.
    EXPECT_EQ(Partners(u"", 6, 1), 2);
    const Texts names = Column(1);
    // Searched by name, so the test does not depend on the order in which operators are listed.
    EXPECT_NE(std::find(names.begin(), names.end(), u"老板"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), u"小王"), names.end());
    EXPECT_EQ(List().GetItemText(RowNamed(u"老板"), 2), u"1");
    // The insert of 小王 sent no initials, yet column 0 shows XW in capitals. For partners that
    // column shows the stored pinyin in lower case.
    EXPECT_EQ(List().GetItemText(RowNamed(u"小王"), 0), u"XW");
    EXPECT_EQ(Partners(u"小", 6, 0), 1);
    EXPECT_EQ(Column(1), Texts{u"小王"});
}

TEST_F(ListPicker, ChoosingTheAllRowOrAFixedRowWritesTheEditBoxAndSends2327)
{
    ::SetWindowTextW(edit, u"华联");
    // All 7 rows appear although the edit box holds 华联, because the empty keyword argument decides
    // and not the box's text.
    ASSERT_EQ(Partners(u"", 1, 1), 7);
    dlg->ReturnSelection(1); // "全部客户" is highlighted
    // The all row empties the box, while the message still carries the row's name with an empty
    // id. An owner can thus tell "all" from a partner by the second text.
    EXPECT_EQ(TextOf(edit), u"");
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2327u);
    EXPECT_EQ(Answers()[0].first, u"全部客户");
    EXPECT_EQ(Answers()[0].second, u"");
    EXPECT_FALSE(dlg->IsWindowVisible());

    // The walk-in rows carry the store's own ids.
    Partners(u"", 1, 1);
    // Opening highlights row 0, the all row, so one step down lands on 零售客户.
    dlg->MoveSelection(1);
    dlg->ReturnSelection(1);
    EXPECT_EQ(TextOf(edit), u"零售客户");
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].first, u"零售客户");
    EXPECT_EQ(Answers()[1].second, StoreId("companies", "零售客户"));
    EXPECT_EQ(::GetFocus(), edit);

    Partners(u"", 2, 0);
    // Without the all row the fixed row 零散供应商 is row 0, and a click answers as Enter does.
    ClickRow(0);
    ASSERT_EQ(Answers().size(), 3u);
    EXPECT_EQ(Answers()[2].first, u"零散供应商");
    EXPECT_EQ(Answers()[2].second, StoreId("companies", "零散供应商"));
}

TEST_F(ListPicker, TypedKeywordListsMatchesWithNoRowHighlighted)
{
    EXPECT_EQ(Partners(u"超市", 1, 0), 3);
    EXPECT_EQ(Column(1), (Texts{u"城东超市", u"华联超市", u"东方超市批发"}));
    EXPECT_EQ(dlg->m_nCurRow, 0);
    EXPECT_TRUE(Selected().empty());
    // The move starts from the current row 0 even though it is not highlighted, so Down goes to
    // row 1 and passes over the first match.
    dlg->MoveSelection(1); // Down first highlights the second row
    EXPECT_EQ(Selected(), std::vector<int>{1});

    Partners(u"超市", 1, 0);
    // Up from row 0 wraps round to the last of the three matches, row 2.
    dlg->MoveSelection(0); // Up first highlights the last row
    EXPECT_EQ(Selected(), std::vector<int>{2});

    // With the all row it leads the matches; the current row is 1, still none highlighted.
    EXPECT_EQ(Partners(u"超市", 1, 1), 4);
    EXPECT_EQ(Column(1), (Texts{u"全部客户", u"城东超市", u"华联超市", u"东方超市批发"}));
    EXPECT_EQ(dlg->m_nCurRow, 1);
    EXPECT_TRUE(Selected().empty());
    dlg->ReturnSelection(1); // Enter without a selected row sends nothing, the popup stays
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(dlg->IsWindowVisible());

    // The walk-in partners appear only as fixed rows with an empty keyword.
    EXPECT_EQ(Partners(u"零售", 1, 0), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_nCurRow, -1);
}

TEST_F(ListPicker, MovingWrapsAtBothEndsAndSendsNothing)
{
    ASSERT_EQ(Partners(u"", 3, 0), 2);
    struct Step {
        int down;
        int row;
    };
    // Starting at row 0 of two: down to 1, down wraps to 0, up wraps to 1, up to 0, up wraps to 1
    // again.
    for (const Step& step : {Step{1, 1}, Step{1, 0}, Step{0, 1}, Step{0, 0}, Step{0, 1}}) {
        EXPECT_EQ(dlg->MoveSelection(step.down), 1);
        EXPECT_EQ(dlg->m_nCurRow, step.row);
        EXPECT_EQ(Selected(), std::vector<int>{step.row});
        // The selection mark has to move along with the highlight.
        EXPECT_EQ(List().GetSelectionMark(), step.row);
    }
    EXPECT_TRUE(Answers().empty());

    Partners(u"无此单位", 3, 0); // no rows: nothing moves
    dlg->MoveSelection(1);
    EXPECT_EQ(dlg->m_nCurRow, -1);
}

TEST_F(ListPicker, NamesFormJoinsChosenRowsWithTilde)
{
    ASSERT_EQ(Partners(u"", 5, 0), 4);
    // Skips row 1, 华联超市, so the joined text shows that a gap in the selection is respected.
    SelectOnly({0, 2, 3});
    dlg->ReturnSelection(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].first, u"城东超市~东方超市批发~利民食品");
    EXPECT_EQ(Answers()[0].second, StoreId("companies", "利民食品")); // the last row's value
}

TEST_F(ListPicker, AccountsWithoutAndWithTerminalAccounts)
{
    // The last argument decides on terminal accounts: with 0 the account 拉卡拉 is left out, with 1
    // below it is listed.
    ASSERT_GT(dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 1, 0), 0);
    EXPECT_EQ(RowNamed(u"拉卡拉"), -1);
    const int bank = RowNamed(u"建行卡");
    ASSERT_GE(bank, 0);
    // Accounts use the columns differently from partners: 0 and 1 both hold the name, 2 the bank,
    // 3 the bank code and 4 the id.
    EXPECT_EQ(List().GetItemText(bank, 0), u"建行卡");
    EXPECT_EQ(List().GetItemText(bank, 2), u"建设银行");
    EXPECT_EQ(List().GetItemText(bank, 3), u"6217-01");
    EXPECT_EQ(std::u16string(List().GetItemText(bank, 4).GetString()), Id(s_bankId));
    EXPECT_EQ(dlg->m_nCurRow, 0);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(::GetFocus(), edit); // the edit-focus flag keeps the focus in the edit box
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).Width(), 160 + 25);

    dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 1, 1);
    EXPECT_GE(RowNamed(u"拉卡拉"), 0);
    EXPECT_EQ(std::u16string(List().GetItemText(RowNamed(u"拉卡拉"), 4).GetString()), Id(s_lakalaId));

    // Enter on the highlighted account sends its id with 2331, as a click does.
    dlg->MoveSelection(1);
    // The row is read before ReturnSelection, to compare with what the owner receives. The index
    // serves again for the click below, which relies on the reopened list having the same order.
    const int row = dlg->m_nCurRow;
    const std::u16string name = List().GetItemText(row, 1).GetString();
    const std::u16string id = List().GetItemText(row, 4).GetString();
    dlg->ReturnSelection(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2331u);
    EXPECT_EQ(Answers()[0].first, id);
    EXPECT_EQ(Answers()[0].second, name);
    EXPECT_EQ(TextOf(edit), name);

    dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 1, 1);
    ClickRow(row);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].msg, 2331u);
    EXPECT_EQ(Answers()[1].first, id);

    // Source 1 asks nothing and closes.
    dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 1, 1);
    // The list is opened just before, so the check below proves that this call closes it.
    EXPECT_EQ(dlg->ShowForSettleAccount(u"", 1, edit, 0, 0, 1, 1), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
}

TEST_F(ListPicker, AccountsWithoutEditFocusTakeTheFocusIntoTheList)
{
    // The last argument but one is the edit-focus flag. With 0 the list itself takes the focus,
    // which is what makes closing on a focus change possible.
    ASSERT_GT(dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 0, 0), 0);
    EXPECT_EQ(::GetFocus(), List().m_hWnd);
    ::SetFocus(edit); // leaving the list closes it
    oxa::test::Settle();
    EXPECT_FALSE(dlg->IsWindowVisible());
}

TEST_F(ListPicker, GridAccountsAnswerTwoRecordsWithTheButton)
{
    HWND grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 10, 50, 460, 200, owner, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(grid, nullptr);
    SSSetMaxCols(grid, 6);
    SSSetMaxRows(grid, 10);
    // The active cell is column 2, row 3, while the picker is asked for column 4. The popup's
    // place thus shows that the row comes from the active cell and the column from the argument.
    SSSetActiveCell(grid, 2, 3);
    oxa::test::Settle();
    ASSERT_GE(dlg->ShowForSettleAccount(u"", 0, grid, 1, 4, 1, 1), 2);
    oxa::test::Settle();

    // Under the cell of column 4 in the active row, 271 wide, with the button row.
    RECT cell{};
    ASSERT_TRUE(SSGetCellRect(grid, 4, 3, &cell));
    const CRect g = WindowRectOf(grid);
    const CRect p = WindowRectOf(dlg->m_hWnd);
    // SSGetCellRect answers relative to the grid, so the grid's screen corner is added to compare
    // with the popup's screen position.
    EXPECT_EQ(p.left, g.left + cell.left);
    EXPECT_EQ(p.top, g.top + cell.bottom);
    EXPECT_EQ(p.Width(), 271);
    EXPECT_EQ(p.Height(), 200);
    CWnd* button = dlg->GetDlgItem(CCompSelectDlg::IDC_OK);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_TRUE(dlg->GetDlgItem(CCompSelectDlg::IDC_HINT)->IsWindowVisible());
    EXPECT_FALSE(dlg->GetDlgItem(CCompSelectDlg::IDC_CANCEL_BTN)->IsWindowVisible());

    const int lakala = RowNamed(u"拉卡拉");
    const int bank = RowNamed(u"建行卡");
    // The order matters for the id check below: the answer carries the id of the last chosen row,
    // which must be 建行卡.
    ASSERT_LT(lakala, bank);
    SelectOnly({lakala, bank});
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(CCompSelectDlg::IDC_OK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button->m_hWnd));
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2331u);
    EXPECT_EQ(Answers()[0].first, Id(s_bankId));
    // Each record is name, bank and bank code with commas between, and a tilde separates the
    // records.
    EXPECT_EQ(Answers()[0].second, u"拉卡拉,拉卡拉支付,LKL-1~建行卡,建设银行,6217-01");
    EXPECT_FALSE(dlg->IsWindowVisible());

    // A single click answers with the row's name alone, even in records form.
    dlg->ShowForSettleAccount(u"", 0, grid, 1, 4, 1, 1);
    ClickRow(bank);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].second, u"建行卡");

    // The edit-box form afterwards lays the button row away again.
    dlg->ShowForSettleAccount(u"", 0, edit, 0, 0, 1, 1);
    EXPECT_FALSE(button->IsWindowVisible());
}

TEST_F(ListPicker, SalesmenAnswerWith2341)
{
    // Both operators appear for the keyword 小, unlike partner kind 6, where the same keyword
    // leaves one.
    ASSERT_EQ(dlg->ShowForSalesman(u"小", edit, 1), 2); // the keyword does not filter
    EXPECT_EQ(dlg->m_nCurRow, 0);
    const int row = RowNamed(u"小王");
    ASSERT_GE(row, 0);
    const std::u16string id = List().GetItemText(row, 2).GetString();
    ClickRow(row);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2341u);
    EXPECT_EQ(Answers()[0].first, id);
    EXPECT_EQ(Answers()[0].second, u"小王");
    EXPECT_EQ(TextOf(edit), u"小王");
}

TEST_F(ListPicker, OwnerTextsHighlightTheCurrentTextAndSizeByRows)
{
    struct Case {
        const char16_t* items;
        const char16_t* current;
        int rows;
        int height;
        int highlighted;
    };
    // The heights follow 14 + 24 for each row: 38 for one, 62 for two, 134 for five. Seven rows
    // would need 182 but 159 is expected, so the height is limited. An empty current text
    // highlights nothing and leaves the current row at -1.
    const Case cases[] = {
        {u"男~女", u"女", 2, 62, 1},
        {u"男~女", u"", 2, 62, -1},
        {u"甲", u"甲", 1, 38, 0},
        {u"一~二~三~四~五", u"三", 5, 134, 2},
        {u"一~二~三~四~五~六~七", u"七", 7, 159, 6},
        {u"男~女~男", u"男", 2, 62, 0}, // of equal items only the first is kept
    };
    for (const Case& c : cases) {
        // Marks the case by the length of its items in plain ASCII: 男~女 shows as xxx.
        SCOPED_TRACE(std::string(CString(c.items).GetLength(), 'x'));
        // Hidden before each case, so the visibility check cannot pass on the popup left open by
        // the one before.
        dlg->ShowWindow(SW_HIDE);
        EXPECT_EQ(dlg->ShowForMemberLevel(edit, c.items, c.current), c.rows);
        EXPECT_TRUE(dlg->IsWindowVisible());
        EXPECT_EQ(dlg->m_nCurRow, c.highlighted);
        EXPECT_EQ(Selected(), c.highlighted >= 0 ? std::vector<int>{c.highlighted} : std::vector<int>{});
        const CRect p = WindowRectOf(dlg->m_hWnd);
        EXPECT_EQ(p.Height(), c.height);
        EXPECT_EQ(p.Width(), 160);
        EXPECT_EQ(p.top, WindowRectOf(edit).bottom);
        // 8 pixels narrower than the popup: 160 - 8.
        EXPECT_EQ(List().GetColumnWidth(1), 152);
    }
}

// A leading text comes first and is not repeated by an equal item; aligned right, the popup is 120 pixels
// wide and ends 2 pixels right of the edit, under it as the left-aligned one.
TEST_F(ListPicker, OwnerTextsTakeALeadingTextAndAlignRight)
{
    EXPECT_EQ(dlg->ShowForMemberLevel(edit, u"金卡会员~银卡会员", u"全部", u"全部", TRUE), 3);
    EXPECT_EQ(Column(1), (Texts{u"全部", u"金卡会员", u"银卡会员"}));
    EXPECT_EQ(dlg->m_nCurRow, 0);
    const CRect e = WindowRectOf(edit);
    CRect p = WindowRectOf(dlg->m_hWnd);
    EXPECT_EQ(p.Width(), 120);
    EXPECT_EQ(p.right, e.right + 2);
    EXPECT_EQ(p.top, e.bottom);
    // Three rows: 14 + 3 * 24.
    EXPECT_EQ(p.Height(), 86);
    EXPECT_EQ(List().GetColumnWidth(1), 112);

    // The item 全部 equals the leading text and is dropped from the middle, which leaves 全部, 男, 女
    // and puts the current text 女 at row 2.
    EXPECT_EQ(dlg->ShowForMemberLevel(edit, u"男~全部~女", u"女", u"全部", FALSE), 3);
    EXPECT_EQ(Column(1), (Texts{u"全部", u"男", u"女"}));
    EXPECT_EQ(dlg->m_nCurRow, 2);
    p = WindowRectOf(dlg->m_hWnd);
    EXPECT_EQ(p.left, e.left);
    EXPECT_EQ(p.Width(), e.Width());

    // No leading text: the items alone.
    EXPECT_EQ(dlg->ShowForMemberLevel(edit, u"男~女", u"", u"", TRUE), 2);
    EXPECT_EQ(Column(1), (Texts{u"男", u"女"}));
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).right, e.right + 2);
}

TEST_F(ListPicker, OwnerTagChangesTheFormOf2327)
{
    // With a tag set, wParam of 2327 carries the number and the chosen text moves to lParam. Being
    // small, the tag is not followed as a pointer by OwnerProc.
    dlg->m_nOwnerTag = 1;
    dlg->ShowForMemberLevel(edit, u"男~女", u"男");
    ClickRow(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2327u);
    EXPECT_EQ(Answers()[0].wParam, 1u);
    EXPECT_EQ(Answers()[0].second, u"女");
    EXPECT_EQ(TextOf(edit), u"女"); // mode 0 writes back

    // Without a tag the partner list answers name and id.
    dlg->m_nOwnerTag = 0;
    dlg->ShowForMemberLevel(edit, u"男~女", u"男");
    ClickRow(0);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].first, u"男");
    // Owner texts have no id, so the text serves as its own value.
    EXPECT_EQ(Answers()[1].second, u"男");
}

TEST_F(ListPicker, MemberLevelsFromTheStore)
{
    // A null edit box or main window is answered with -1, so callers can tell it from a list of 0
    // rows. ShowForPartner answers 0 in the same situation.
    EXPECT_EQ(dlg->ShowForMemberLevelQuery(nullptr, &Main(), u""), -1);
    EXPECT_EQ(dlg->ShowForMemberLevelQuery(edit, nullptr, u""), -1);

    EXPECT_EQ(dlg->ShowForMemberLevelQuery(edit, &Main(), u"金卡会员"), 2);
    EXPECT_EQ(Column(1), (Texts{u"普通会员", u"金卡会员"}));
    EXPECT_EQ(Column(0), Column(1));
    EXPECT_EQ(dlg->m_nCurRow, 1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    const CRect p = WindowRectOf(dlg->m_hWnd);
    EXPECT_EQ(p.Width(), 160 + 18);
    EXPECT_EQ(p.Height(), 62);
    dlg->ReturnSelection(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].first, u"金卡会员");
    EXPECT_EQ(Answers()[0].second, u"金卡会员"); // the value of a level is its text

    dlg->ShowForMemberLevelQuery(edit, &Main(), u"");
    EXPECT_EQ(dlg->m_nCurRow, -1);
    EXPECT_TRUE(Selected().empty());
}

class ListPickerSms : public ListPicker {
  protected:
    // Replaces the whole settings file, since ofstream truncates it; the SysCfg folder must
    // already exist. The temporary stream closes at the end of the statement, so the text is
    // written before the next picker call.
    void Configure(const std::string& address)
    {
        std::ofstream(std::filesystem::path(s_harness->NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nCloudEngineAddress=" << address << "\n";
    }
    void TearDown() override
    {
        // The harness outlives the test but the engine does not, so the address is blanked before
        // the engine member is destroyed.
        Configure("");
        ListPicker::TearDown();
    }
    oxa::test::EngineStandIn engine;
};

TEST_F(ListPickerSms, OnlySentOrdersAreListedAndAClickSendsTitleAndContent)
{
    Configure(engine.Base());
    Main().m_strCloudAccount = u"shop";
    Main().m_strCloudToken = u"tk-1";
    // One order for each of the statuses 1, 2 and 3. Just the one with status 2 may reach the
    // list.
    engine.Answer(R"({"rst":1,"errcode":0,"data":[)"
                  R"({"orderNumb":"A1","title":"草稿","content":"c1","status":1},)"
                  R"({"orderNumb":"A2","title":"中秋问候","content":"中秋快乐","status":2},)"
                  R"({"orderNumb":"A3","title":"失败","content":"c3","status":3}]})");
    dlg->ShowForSmsBroadcast(edit, &Main(), 0, 0);
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).Height(), 38);
    EXPECT_EQ(List().GetColumnWidth(1), 160 - 25);
    const auto requests = engine.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/engine");
    // Compared as exact text, spaces and key order included, so a change in how the request is put
    // together fails here even if the JSON means the same.
    EXPECT_EQ(requests[0].body,
              R"({"head": {"cmd": 101,"sub": 60,"ver": 1},"body": {"mvusr":"shop","mvtoken":"tk-1"}})");

    ::SetWindowTextW(edit, u"原文");
    ClickRow(0);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].msg, 2327u);
    // For an SMS order the title is the row's text and the content its value, so both reach the
    // owner in one 2327.
    EXPECT_EQ(Answers()[0].first, u"中秋问候");
    EXPECT_EQ(Answers()[0].second, u"中秋快乐");
    EXPECT_EQ(TextOf(edit), u"原文"); // mode 2 writes nothing back

    // With a tag, mode 2 keeps the text-and-value form.
    dlg->m_nOwnerTag = 3;
    dlg->ShowForSmsBroadcast(edit, &Main(), 0, 0);
    ClickRow(0);
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].first, u"中秋问候");
    EXPECT_EQ(Answers()[1].second, u"中秋快乐");
}

TEST_F(ListPickerSms, RefusedOrUnreachableEngineListsNothing)
{
    Configure(engine.Base());
    // Refused by rst, refused by errcode, and unreadable. The first two carry an order with status
    // 2, which would be listed if the refusal were overlooked.
    for (const char* reply :
         {R"({"rst":0,"errcode":0,"data":[{"title":"t","content":"c","status":2}]})",
          R"({"rst":1,"errcode":7,"data":[{"title":"t","content":"c","status":2}]})", R"(not json)"}) {
        SCOPED_TRACE(reply);
        // Fills and shows the popup first, so the checks below prove that old rows are cleared and
        // the window is hidden.
        dlg->ShowForMemberLevel(edit, u"男~女", u"");
        ASSERT_TRUE(dlg->IsWindowVisible());
        engine.Answer(reply);
        dlg->ShowForSmsBroadcast(edit, &Main(), 0, 0);
        EXPECT_EQ(List().GetItemCount(), 0);
        EXPECT_FALSE(dlg->IsWindowVisible());
    }
    // Without an engine address nothing is sent, and the person is told why nothing opens.
    Configure("");
    const std::size_t before = engine.Requests().size();
    // Empties the record of message boxes, so the count of one below covers this call alone.
    ClientHarness::TakeBoxes();
    dlg->ShowForSmsBroadcast(edit, &Main(), 0, 0);
    EXPECT_EQ(engine.Requests().size(), before);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"此服务地址尚未配置。"));
}

TEST_F(ListPicker, NearTheScreensBottomThePopupOpensAbove)
{
    const int screen = ::GetSystemMetrics(SM_CYSCREEN);
    ::MoveWindow(owner, 100, screen - 60, 500, 60, TRUE);
    oxa::test::Settle();
    const CRect e = WindowRectOf(edit);
    // The edit box ends 34 pixels down in an owner placed at screen - 60, so its bottom is at
    // screen - 26 and a popup 200 high cannot fit under it. Without this the test would prove
    // nothing.
    ASSERT_GT(e.bottom + 200, screen);

    ASSERT_GT(Partners(u"", 1, 0), 0);
    CRect p = WindowRectOf(dlg->m_hWnd);
    EXPECT_EQ(p.bottom, e.top);
    EXPECT_EQ(p.Height(), 200);
    EXPECT_EQ(p.left, e.left);

    dlg->ShowForMemberLevel(edit, u"男~女", u"");
    p = WindowRectOf(dlg->m_hWnd);
    // Even the low popup of 62 exceeds the 26 pixels left, and it sits directly on the edit box's
    // top edge, so the place is worked out from the actual height.
    EXPECT_EQ(p.bottom, e.top);
    EXPECT_EQ(p.Height(), 62);

    // Under it where there is room.
    ::MoveWindow(owner, 100, 100, 500, 300, TRUE);
    oxa::test::Settle();
    Partners(u"", 1, 0);
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).top, WindowRectOf(edit).bottom);
    EXPECT_EQ(List().GetColumnWidth(1), 152);
}

TEST_F(ListPicker, WithoutAnOwnerNothingIsSent)
{
    // A missing edit box and a missing main window are tried in turn; both give 0 rows and leave
    // the popup hidden.
    EXPECT_EQ(dlg->ShowForPartner(u"", 1, nullptr, &Main(), 1, 0, 0), 0);
    EXPECT_EQ(dlg->ShowForPartner(u"", 1, edit, nullptr, 1, 0, 0), 0);
    EXPECT_EQ(dlg->ShowForPartnerList(u"", nullptr, 1, 1, 1, 0, 0), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());

    Partners(u"", 1, 0);
    dlg->ReturnSelection(1);
    ASSERT_EQ(Answers().size(), 1u);
    // The answer forgot the owner: a second delivery only hides.
    dlg->ShowWindow(SW_SHOW);
    ::SetWindowTextW(edit, u"留");
    // Called directly with the value first and the text second. The popup was shown again by hand,
    // but the owner has been dropped, so neither a message nor the edit box may change.
    dlg->SendResult(u"2", u"零售客户");
    EXPECT_EQ(Answers().size(), 1u);
    EXPECT_EQ(TextOf(edit), u"留");
    EXPECT_FALSE(dlg->IsWindowVisible());

    // An empty pick text only closes.
    Partners(u"", 1, 0);
    // This time the owner is set again by Partners, so the empty text alone is what holds back the
    // message.
    dlg->SendResult(u"2", u"");
    EXPECT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(dlg->IsWindowVisible());
}

TEST_F(ListPicker, EachPopupRemovesOnlyItsOwnRegistration)
{
    // Looks for the popup's address in the main window's list. The pointer is compared and not
    // followed, so it may be asked about a popup that has already been deleted.
    const auto registered = [this](const CWnd* popup) {
        for (INT_PTR i = 0; i < Main().m_arrPopups.GetSize(); ++i)
            if (Main().m_arrPopups.GetAt(i) == popup)
                return true;
        return false;
    };
    auto second = std::make_unique<CCompSelectDlg>();
    EXPECT_TRUE(registered(dlg.get()));
    EXPECT_TRUE(registered(second.get()));
    // Kept as a bare address for the comparison after the reset and must not be dereferenced from
    // then on.
    const CWnd* first = dlg.get();
    dlg.reset();
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second.get()));
    second.reset();
}

TEST_F(ListPicker, EnterInTheListChoosesAndEscapeHides)
{
    ASSERT_GT(dlg->ShowForSalesman(u"", edit, 0), 0);
    ASSERT_EQ(::GetFocus(), List().m_hWnd);
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    // The key is posted, so it goes through the message loop as a real key press does and its
    // effect comes later; hence the wait rather than a direct check.
    ASSERT_TRUE(oxa::test::WaitFor([] { return !Answers().empty(); }));
    EXPECT_EQ(Answers()[0].msg, 2341u);

    ASSERT_GT(dlg->ShowForSalesman(u"", edit, 0), 0);
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(oxa::test::WaitFor([this] { return !dlg->IsWindowVisible(); }));
    // Still the single answer from Enter: Escape closes without sending.
    EXPECT_EQ(Answers().size(), 1u);
}

TEST_F(ListPicker, ShotOfThePartnerList)
{
    ::SetWindowTextW(edit, u"");
    ASSERT_GT(Partners(u"", 1, 1), 0);
    // The popup is a window of its own, so it is handed over separately to appear in the picture
    // with the owner.
    EXPECT_TRUE(oxa::test::SaveShotWithPopups(owner, {dlg->m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                              QStringLiteral("list-picker-partner")));
}
