// The income and expense item drop-down (CProjectTypeSelDlg) against a real
// store: the kinds, the rows it never offers, the typed text against name and
// search code, the highlight, the answers and their order, the keys, the focus
// rule and the placing under the edit box.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PickerTestSupport.h"
#include "WindowShots.h"

#include "framework/ProjectTypeSelDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/afxwin.h>

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using oxa::test::ClientHarness;
using oxa::test::TextOf;
using oxa::test::WindowRectOf;
using Texts = std::vector<std::u16string>;

// What the owner received, the texts read during the call.
struct Answer {
    UINT msg = 0;
    LPARAM controlId = 0;  // 1500
    std::u16string id;     // 2340
    std::u16string name;   // 2340
    std::u16string inEdit; // the edit box's text when the message came
};

// Shared by the window procedure, which appends, and the tests, which read. OwnerWindow::Make
// clears it, so a rebuilt owner starts with no answers.
std::vector<Answer>& Answers()
{
    static std::vector<Answer> answers;
    return answers;
}

// Gives the window procedure the current edit box. OwnerWindow sets it after creating the box and
// sets it back to null on Destroy.
HWND& EditBox()
{
    static HWND edit = nullptr;
    return edit;
}

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == 1500) {
        // The edit box is read at the moment the message arrives. That is how a test can tell that
        // the name was written before the owner was told, not just at some time during the commit.
        Answers().push_back({msg, lParam, {}, {}, TextOf(EditBox())});
        return 0;
    }
    if (msg == CProjectTypeSelDlg::WM_ITEM_PICKED) {
        // Both pointers are turned into strings without a null test, so the picker has to pass a
        // real pointer even for an empty id.
        Answers().push_back({msg, 0, reinterpret_cast<const char16_t*>(wParam),
                             reinterpret_cast<const char16_t*>(lParam), TextOf(EditBox())});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The class name differs from the other picker test's owner class, so each keeps its own window
// procedure. The static registers it on the first call only.
const char16_t* OwnerClass()
{
    static const char16_t* const name = oxa::test::RegisterOwnerClass(u"ItemPickerOwner", OwnerProc);
    return name;
}

// The picker hands this id back as the lParam of message 1500.
constexpr int kEditId = 2129;

// The owner window with its edit box, shared by both fixtures.
struct OwnerWindow {
    HWND owner = nullptr;
    HWND edit = nullptr;

    // Creates the owner at (100, 100) without a frame, so the edit box stands at (120, 130) on the
    // screen, 160 wide, with its bottom at 154.
    void Make()
    {
        Answers().clear();
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, nullptr,
                                nullptr, nullptr);
        edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 20, 30, 160, 24, owner,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        EditBox() = edit;
    }
    void Destroy()
    {
        // IsWindow is false for a null handle too, so Destroy may be called before the first Make,
        // as the fixture's Make does.
        if (IsWindow(owner))
            DestroyWindow(owner);
        EditBox() = nullptr;
    }
};

// Reads column 1, the name. The id is in column 0.
Texts Names(CListCtrl& list)
{
    Texts names;
    for (int i = 0; i < list.GetItemCount(); ++i)
        names.push_back(list.GetItemText(i, 1).GetString());
    return names;
}

// Collects each selected row rather than the first, so comparing with a single row also proves
// that no older highlight was left behind.
std::vector<int> Selected(CListCtrl& list)
{
    std::vector<int> rows;
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos)
        rows.push_back(list.GetNextSelectedItem(pos));
    return rows;
}

// The test framework's traces take narrow strings.
std::string Utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

// Decimal digits are plain ASCII, so widening them one by one is correct.
std::u16string IdText(int id)
{
    const std::string digits = std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

// Each test gets a new owner window and dialog, while the store is filled once for the suite. The
// tests here only read it, so their order does not matter.
class ProjectTypeSel : public ::testing::Test {
  protected:
    // One store: the shop's items beside the built-in ones, and items never offered.
    static void SetUpTestSuite()
    {
        s_harness = new ClientHarness();
        // Adds an item through the service's own command and returns its id. For tye, 1 is income
        // and 2 is expense, the same numbers KindOfText gives.
        const auto add = [](const char* name, const char* pinyin, int tye) {
            Json::Value request;
            request["cmd"] = "project.i";
            request["name"] = name;
            request["pinyin"] = pinyin;
            request["tye"] = tye;
            request["is_profit"] = 1;
            const Json::Value reply = s_harness->Raw(request);
            EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
            return reply["id"].asInt();
        };
        // The order of these calls is the order the listing tests expect, after the built-in
        // items.
        s_otherIncome = add("其他收入", "qtsr", 1);
        s_scrap = add("废品回收", "fphs", 1);
        s_rent = add("房租", "fz", 2);
        add("水电费", "sdf", 2);
        // Each of the next three is added as an ordinary item and then changed by SQL in one
        // respect only, so its absence from the list can have just that one cause: stopped,
        // deleted, or sub-kind 4.
        const int stopped = add("停用收入", "tysr", 1);
        const int deleted = add("作废支出", "zfzc", 2);
        const int kindFour = add("代收货款", "dshk", 1);
        oxa::test::ExecSql(*s_harness, "update projects set is_stop = 1 where id = " + std::to_string(stopped));
        oxa::test::ExecSql(*s_harness, "update projects set is_del = 1 where id = " + std::to_string(deleted));
        oxa::test::ExecSql(*s_harness, "update projects set subtye = 4 where id = " + std::to_string(kindFour));
    }
    static void TearDownTestSuite()
    {
        delete s_harness;
        s_harness = nullptr;
    }

    void SetUp() override { Make(0); }
    void TearDown() override
    {
        // The dialog is released before the owner window that is its parent.
        dlg.reset();
        window.Destroy();
        oxa::test::Settle();
    }

    // May be called again within a test to swap the dialog for one built with the other flag. It
    // replaces the owner and the edit box as well, so handles taken earlier are no longer valid.
    // The focus ends in the edit box, which lets the tests check that showing the picker does not
    // take it.
    void Make(int closeOnFocusLoss)
    {
        dlg.reset();
        window.Destroy();
        window.Make();
        ASSERT_NE(window.edit, nullptr);
        dlg = std::make_unique<CProjectTypeSelDlg>(nullptr, &s_harness->Main(), closeOnFocusLoss);
        ASSERT_TRUE(dlg->Create(CProjectTypeSelDlg::IDD, CWnd::FromHandle(window.owner)));
        ::SetFocus(window.edit);
        oxa::test::Settle();
    }

    // Returns what the list holds after the call, whether or not the picker became visible.
    Texts Show(const char16_t* text, const char16_t* kind)
    {
        dlg->ShowBelow(window.edit, text, kind);
        return Names(List());
    }
    CListCtrl& List() { return dlg->m_list; }
    // Sends the button message and its release to a point inside the row. Passing WM_LBUTTONDBLCLK
    // makes it a double click without a first press.
    void ClickRow(int row, UINT down = WM_LBUTTONDOWN)
    {
        CRect rc;
        List().GetItemRect(row, &rc, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(rc.left + 20, rc.top + rc.Height() / 2);
        ::SendMessageW(List().m_hWnd, down, MK_LBUTTON, at);
        ::SendMessageW(List().m_hWnd, WM_LBUTTONUP, 0, at);
        oxa::test::Settle();
    }

    static inline ClientHarness* s_harness = nullptr;
    static inline int s_otherIncome = 0;
    static inline int s_scrap = 0;
    static inline int s_rent = 0;
    OwnerWindow window;
    std::unique_ptr<CProjectTypeSelDlg> dlg;
};

} // namespace

// The rule of a row, without a window: sub-kinds 2 and 4, stopped and deleted rows never; the text in the
// name or the search code, letter case counting.
TEST(ProjectTypeSelRules, WhichRowsAreOffered)
{
    struct Case {
        const char16_t* name;
        const char16_t* pinyin;
        int subKind, stopped, deleted;
        const char16_t* text;
        bool offered;
    };
    // The first five rows keep one item and change only the text: 租 is part of the name, fz is the
    // code, FZ differs in letter case and 水 is in neither. The stopped and deleted rows have the
    // allowed sub-kind 3, so the flag alone refuses them. For 代收货款 and 作废支出 the text does match,
    // which shows that a match can't bring a refused row back.
    const Case cases[] = {
        {u"房租", u"fz", 3, 0, 0, u"", true},
        {u"房租", u"fz", 3, 0, 0, u"租", true},
        {u"房租", u"fz", 3, 0, 0, u"fz", true},
        {u"房租", u"fz", 3, 0, 0, u"FZ", false},
        {u"房租", u"fz", 3, 0, 0, u"水", false},
        {u"收订金/欠款", u"sdjqk", 2, 0, 0, u"", false},
        {u"代收货款", u"dshk", 4, 0, 0, u"dshk", false},
        {u"销售收入", u"xssr", 1, 0, 0, u"", true},
        {u"停用收入", u"tysr", 3, 1, 0, u"", false},
        {u"作废支出", u"zfzc", 3, 0, 1, u"作废", false},
        {u"无码项目", u"", 3, 0, 0, u"无码", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(std::u16string(c.name) + u"/" + c.text));
        EXPECT_EQ(CProjectTypeSelDlg::IsOffered(c.name, c.pinyin, c.subKind, c.stopped, c.deleted, c.text), c.offered);
    }
    EXPECT_EQ(CProjectTypeSelDlg::KindOfText(u"收入"), 1);
    EXPECT_EQ(CProjectTypeSelDlg::KindOfText(u"支出"), 2);
    // Kind 0 sets no limit: 全部 and an empty text both list income and expense together.
    EXPECT_EQ(CProjectTypeSelDlg::KindOfText(u"全部"), 0);
    EXPECT_EQ(CProjectTypeSelDlg::KindOfText(u""), 0);
}

TEST_F(ProjectTypeSel, KindsListTheirOfferedItemsInStoreOrder)
{
    struct Case {
        const char16_t* kind;
        Texts names;
    };
    // For 全部 the two kinds come mixed as they are stored, not one group after the other.
    const Case cases[] = {
        {u"收入", {u"销售收入", u"资金转账转入", u"其他收入", u"废品回收"}},
        {u"支出", {u"进货支出", u"资金转账转出", u"房租", u"水电费"}},
        {u"全部", {u"销售收入", u"进货支出", u"资金转账转入", u"资金转账转出", u"其他收入", u"废品回收", u"房租",
                   u"水电费"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.kind));
        EXPECT_EQ(Show(u"", c.kind), c.names);
        EXPECT_EQ(dlg->m_nCount, static_cast<int>(c.names.size()));
        EXPECT_TRUE(dlg->IsWindowVisible());
        // Row 0 is highlighted, the focus stays in the edit box.
        EXPECT_EQ(dlg->m_nCurRow, 0);
        // Exactly one row is highlighted, and it is the one m_nCurRow names. The selection mark
        // must agree with both.
        EXPECT_EQ(Selected(List()), std::vector<int>{0});
        EXPECT_EQ(List().GetSelectionMark(), 0);
        EXPECT_EQ(::GetFocus(), window.edit);
    }
    // Column 0 holds the id.
    Show(u"", u"支出");
    // Among the expenses 房租 is the third row, so its id is read from row 2.
    EXPECT_EQ(std::u16string(List().GetItemText(2, 0).GetString()), IdText(s_rent));
    // Showing a list and highlighting its first row must not count as an answer.
    EXPECT_TRUE(Answers().empty());
}

TEST_F(ProjectTypeSel, TypedTextMatchesTheNameOrTheSearchCode)
{
    // The first argument is the typed text, the second the kind. 资金转账转入 is an income too but lacks
    // 收入 in its name, so it drops out.
    EXPECT_EQ(Show(u"收入", u"收入"), (Texts{u"销售收入", u"其他收入"}));
    EXPECT_EQ(Show(u"fphs", u"收入"), Texts{u"废品回收"});
    // The letters may stand anywhere in the code: 其他收入 has qtsr and is found by sr.
    EXPECT_EQ(Show(u"sr", u"收入"), (Texts{u"销售收入", u"其他收入"})); // 停用收入 is stopped
    EXPECT_EQ(Show(u"h", u""), (Texts{u"进货支出", u"废品回收"}));
    EXPECT_TRUE(dlg->IsWindowVisible());

    // Codes are matched in their own letter case; nothing matching hides the picker and
    // leaves nothing to move or take.
    EXPECT_EQ(Show(u"FPHS", u"收入"), Texts{});
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_nCount, 0);
    // With no rows the current row is -1, and both calls below have to leave it so and send
    // nothing.
    EXPECT_EQ(dlg->m_nCurRow, -1);
    dlg->MoveSelection(1);
    EXPECT_EQ(dlg->m_nCurRow, -1);
    dlg->CommitSelection();
    EXPECT_TRUE(Answers().empty());

    // Rows never offered, whatever is typed: stopped, deleted, sub-kinds 2 and 4.
    for (const char16_t* text : {u"停用", u"tysr", u"作废", u"代收", u"dshk", u"订金", u"sdjqk"}) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(Show(text, u"全部"), Texts{});
    }
}

TEST_F(ProjectTypeSel, EnterHandsBackAnEmptyIdAndAClickTheRowsId)
{
    ::SetWindowTextW(window.edit, u"废");
    Answers().clear();
    ASSERT_EQ(Show(u"废", u"收入"), Texts{u"废品回收"});
    dlg->CommitSelection();
    // One commit gives exactly two messages. Their order matters to an owner that reads the edit
    // box when 1500 arrives.
    ASSERT_EQ(Answers().size(), 2u);
    // 1500 first, with the edit box already holding the name; then 2340.
    EXPECT_EQ(Answers()[0].msg, 1500u);
    EXPECT_EQ(Answers()[0].controlId, kEditId);
    EXPECT_EQ(Answers()[0].inEdit, u"废品回收");
    EXPECT_EQ(Answers()[1].msg, CProjectTypeSelDlg::WM_ITEM_PICKED);
    // Enter sends the name alone, although column 0 of the row does hold an id. An owner that
    // needs the id after Enter has to find it by name.
    EXPECT_EQ(Answers()[1].id, u"");
    EXPECT_EQ(Answers()[1].name, u"废品回收");
    EXPECT_EQ(TextOf(window.edit), u"废品回收");
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), window.edit);
    DWORD from = 0, to = 0;
    ::SendMessageW(window.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    // All four characters of 废品回收 are selected, so the next typed character replaces the whole
    // name.
    EXPECT_EQ(to, 4u);

    // A click and a double click on a row carry the row's id.
    for (UINT down : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        SCOPED_TRACE(down);
        Answers().clear();
        Show(u"", u"收入");
        // Row 2 of the income list is 其他收入, whose id was kept when the store was filled.
        ClickRow(2, down);
        // At least two, not exactly two: only the first pair of messages is checked here.
        ASSERT_GE(Answers().size(), 2u);
        EXPECT_EQ(Answers()[1].msg, CProjectTypeSelDlg::WM_ITEM_PICKED);
        EXPECT_EQ(Answers()[1].id, IdText(s_otherIncome));
        EXPECT_EQ(Answers()[1].name, u"其他收入");
        EXPECT_EQ(TextOf(window.edit), u"其他收入");
        EXPECT_FALSE(dlg->IsWindowVisible());
    }
}

TEST_F(ProjectTypeSel, MovingWrapsAtBothEnds)
{
    ASSERT_EQ(Show(u"", u"支出").size(), 4u);
    struct Step {
        int down;
        int row;
    };
    // Starting from row 0 of four: up wraps to 3, up again gives 2, down gives 3, down wraps to 0,
    // and down once more ends on 1.
    for (const Step& step : {Step{0, 3}, Step{0, 2}, Step{1, 3}, Step{1, 0}, Step{1, 1}}) {
        dlg->MoveSelection(step.down);
        EXPECT_EQ(dlg->m_nCurRow, step.row);
        EXPECT_EQ(Selected(List()), std::vector<int>{step.row});
        EXPECT_EQ(List().GetSelectionMark(), step.row);
    }
    EXPECT_TRUE(Answers().empty());
    // Enter takes the highlighted row.
    dlg->CommitSelection();
    ASSERT_EQ(Answers().size(), 2u);
    // The steps ended on row 1, and that row is the one handed over.
    EXPECT_EQ(Answers()[1].name, u"资金转账转出");

    // With one row, that row stays highlighted both ways.
    ASSERT_EQ(Show(u"房", u"支出").size(), 1u);
    // The only row is first and last at once, so wrapping leads back to it.
    for (int down : {1, 0, 0}) {
        dlg->MoveSelection(down);
        EXPECT_EQ(dlg->m_nCurRow, 0);
        EXPECT_EQ(Selected(List()), std::vector<int>{0});
    }
}

TEST_F(ProjectTypeSel, StandsUnderTheEditBoxAsTallAsItIsWide)
{
    Show(u"", u"收入");
    const CRect e = WindowRectOf(window.edit);
    const CRect p = WindowRectOf(dlg->m_hWnd);
    EXPECT_EQ(p.left, e.left);
    EXPECT_EQ(p.top, e.bottom);
    // For the 160 pixel edit box this gives a picker 178 wide and 160 tall, with a name column of
    // 152.
    EXPECT_EQ(p.Width(), e.Width() + 18);
    EXPECT_EQ(p.Height(), e.Width());
    EXPECT_EQ(List().GetColumnWidth(1), e.Width() - 8);
    // The id column has no width: it is hidden from the user, but its text can still be read.
    EXPECT_EQ(List().GetColumnWidth(0), 0);
    // The list stands 2 pixels inside.
    CRect l = WindowRectOf(List().m_hWnd);
    EXPECT_EQ(l.left - p.left, 2);
    EXPECT_EQ(l.top - p.top, 2);

    // A wider edit box gives a wider and taller picker.
    ::MoveWindow(window.edit, 20, 30, 240, 24, TRUE);
    Show(u"", u"收入");
    // The measures follow the edit box on each show: 240 + 18 = 258 wide and 240 tall. Nothing is
    // kept from the earlier show.
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).Width(), 258);
    EXPECT_EQ(WindowRectOf(dlg->m_hWnd).Height(), 240);
}

// An edit box on a page behind another gets no drop-down.
TEST_F(ProjectTypeSel, AHiddenEditBoxGetsNoDropDown)
{
    ::ShowWindow(window.edit, SW_HIDE);
    Show(u"", u"收入");
    EXPECT_FALSE(dlg->IsWindowVisible());
    ::ShowWindow(window.edit, SW_SHOW);
    // The same dialog shows once the box is visible again, so the refusal leaves no lasting state.
    Show(u"", u"收入");
    EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(ProjectTypeSel, KeysInThePicker)
{
    ASSERT_EQ(Show(u"", u"收入").size(), 4u);
    // The keys below are posted to the list, so it gets the focus first, as when the user works in
    // it.
    List().SetFocus();
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    // Two steps down from row 0. Posted keys are handled later, so the test waits for the row
    // instead of reading it at once.
    ASSERT_TRUE(oxa::test::WaitFor([this] { return dlg->m_nCurRow == 2; }));
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(oxa::test::WaitFor([this] { return dlg->m_nCurRow == 1; }));
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(oxa::test::WaitFor([] { return Answers().size() == 2; }));
    // Enter pressed inside the list behaves like CommitSelection: the id is empty and only the
    // name is given.
    EXPECT_EQ(Answers()[1].id, u"");
    EXPECT_EQ(Answers()[1].name, u"资金转账转入");
    EXPECT_FALSE(dlg->IsWindowVisible());

    // Escape hides and sends nothing.
    Show(u"", u"收入");
    List().SetFocus();
    ::PostMessageW(List().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(oxa::test::WaitFor([this] { return !dlg->IsWindowVisible(); }));
    // Still the two messages of the Enter above, so Escape added none.
    EXPECT_EQ(Answers().size(), 2u);
}

TEST_F(ProjectTypeSel, FocusLeavingTheListClosesOnlyWhenSoBuilt)
{
    // Built with the flag off (the money-flow book): the picker stays.
    Show(u"", u"支出");
    List().SetFocus();
    ::SetFocus(window.edit);
    // There is no change to wait for when the picker should stay, so pending messages are worked
    // off and the state is then read.
    oxa::test::Settle();
    EXPECT_TRUE(dlg->IsWindowVisible());

    // Builds a new dialog with the flag on. The owner and edit box are new as well, which is why
    // window.edit is read again below.
    Make(1);
    Show(u"", u"支出");
    ASSERT_TRUE(dlg->IsWindowVisible());
    List().SetFocus();
    ::SetFocus(window.edit);
    EXPECT_TRUE(oxa::test::WaitFor([this] { return !dlg->IsWindowVisible(); }));
    EXPECT_TRUE(Answers().empty());
}

TEST_F(ProjectTypeSel, EachPickerRegistersWithTheMainWindowWhileItLives)
{
    // Compares addresses only and never follows them. That matters after the reset below, when the
    // dialog is gone and just its old address is looked for.
    const auto registered = [](const CWnd* popup) {
        const CPtrArray& popups = s_harness->Main().m_arrPopups;
        for (INT_PTR i = 0; i < popups.GetSize(); ++i)
            if (popups.GetAt(i) == popup)
                return true;
        return false;
    };
    const CWnd* first = dlg.get();
    EXPECT_TRUE(registered(first));
    dlg.reset();
    EXPECT_FALSE(registered(first));
}

TEST_F(ProjectTypeSel, ShotOfTheIncomeItems)
{
    ASSERT_GT(Show(u"", u"收入").size(), 0u);
    EXPECT_TRUE(oxa::test::SaveShotWithPopups(window.owner, {dlg->m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                              QStringLiteral("item-picker-income")));
}

// A read that fails keeps the rows shown before, and the picker shows by them.
TEST(ProjectTypeSelService, AFailedReadKeepsTheOldRows)
{
    // This test has its own service because it kills it; the one shared by the fixture would be
    // lost to the other tests.
    ClientHarness harness;
    OwnerWindow window;
    window.Make();
    auto dlg = std::make_unique<CProjectTypeSelDlg>(nullptr, &harness.Main(), 0);
    ASSERT_TRUE(dlg->Create(CProjectTypeSelDlg::IDD, CWnd::FromHandle(window.owner)));
    dlg->ShowBelow(window.edit, u"", u"支出");
    const Texts before = Names(dlg->m_list);
    ASSERT_FALSE(before.empty());
    // Moves off row 0, so the later check can tell a kept highlight from one set anew.
    dlg->MoveSelection(1);

    harness.KillService();
    // With the program file gone too, the client can't bring the service back by starting it
    // again.
    harness.RemoveServiceExecutable();
    // The failed read raises a message box. The answer is set up beforehand, since nobody is there
    // to press the button.
    ClientHarness::AnswerBoxesWith(IDOK);
    // Hidden first, so that being visible at the end is the work of the next call.
    dlg->ShowWindow(SW_HIDE);
    // The text matches no item. A read that worked would empty the list and hide the picker, so
    // the old rows staying in view can only come from the failure.
    dlg->ShowBelow(window.edit, u"无此项目", u"支出");
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()); // the client told the operator
    EXPECT_EQ(Names(dlg->m_list), before);
    EXPECT_EQ(dlg->m_nCount, static_cast<int>(before.size()));
    EXPECT_EQ(dlg->m_nCurRow, 1);
    EXPECT_TRUE(dlg->IsWindowVisible());

    // The dialog goes first, while its owner and the main window it was given both still exist.
    dlg.reset();
    window.Destroy();
    oxa::test::Settle();
}
