// The operators page against a real service: its rows by operator kind, hiding
// stopped operators, and the actions of a row driven with a person's clicks.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "HostAccess.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/DlgSetCenterItemUserMgr.h"
#include "settings/ModifyUserNameDlg.h"
#include "settings/UserAddDlg.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using Page = CDlgSetCenterItemUserMgr;

// Brings toolkit strings to UTF-8 so that they compare with the narrow literals below and print
// readably when an expectation fails.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One row as the page shows it: the name, and per action column the caption
// with "*" for a live action, "-" for a grey one, "" for a blank cell.
struct RowLook {
    // Read from the grid's name cell, so the administrator's name carries the "(管理员)" suffix here,
    // while Operators gives the bare name.
    std::string name;
    // The defaulted comparison also compares the vector's length, so an expected row must list all
    // five entries, with "" for each blank cell.
    std::vector<std::string> actions; // columns 2 to 6
    // The name cell's text colour. The background is left out, so a highlighted row still compares
    // equal to its expected look.
    COLORREF text = 0;
    bool operator==(const RowLook&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison.
std::ostream& operator<<(std::ostream& out, const RowLook& row)
{
    out << row.name << " [";
    for (const std::string& action : row.actions)
        out << action << " ";
    // The colour goes out in hexadecimal, and std::dec then puts the stream back so that later
    // numbers in the same message stay decimal.
    return out << "] " << std::hex << row.text << std::dec;
}

// Each test gets a fresh fixture, with its own harness and page. Tests add operators first and
// then call Open. One that adds them afterwards has to call LoadUserList, because AddOperator
// talks to the service and not to the page.
class OperatorsPage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The owner must itself be visible, because IsWindowVisible on a control of the page is
        // true only when its parents are visible too.
        owner = CreateWindowExW(0, u"Static", u"settings", WS_POPUP | WS_VISIBLE, 0, 0, 834, 560, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        // The answer outlives a test, and the delete test changes it to 2. Setting it here gives
        // every test the same start.
        ClientHarness::AnswerBoxesWith(1);
        // Throws away boxes recorded earlier, so that a test counts only its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page goes before its owner, since Windows takes a window's children and owned
        // windows down with it. The handle is null when a test never got as far as Open.
        if (page.m_hWnd)
            page.DestroyWindow();
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the owner may be null
        // here. IsWindow covers that too.
        if (IsWindow(owner))
            DestroyWindow(owner);
        Settle();
    }

    // An ASSERT in a helper leaves only the helper. If the page can't be created, the test itself
    // runs on with a null grid.
    void Open()
    {
        ASSERT_TRUE(page.Create(Page::IDD, CWnd::FromHandle(owner)));
        page.MoveWindow(0, 0, 668, 520);
        page.ShowWindow(SW_SHOW);
        grid = GetDlgItem(page.m_hWnd, Page::IDC_GRID);
        ASSERT_NE(grid, nullptr);
        Settle();
    }

    void AddOperator(const CString& name, const CString& password = u"", bool stopped = false)
    {
        CMVGetJsonData data;
        Json::Value reply;
        ASSERT_TRUE(data.AddUser(name, reply)) << Utf8(name);
        // With an empty password the service is not asked to set one. Only operators that sign in
        // or have a remembered login need it.
        if (!password.IsEmpty()) {
            ASSERT_TRUE(data.SetUserPassword(name, password));
        }
        if (stopped) {
            ASSERT_TRUE(data.SetUserStopped(name));
        }
    }
    // The stop flag of every operator, by name, as the service has it.
    std::vector<std::string> Operators() const
    {
        // Each row comes as one string with its fields parted by semicolons. The name is field 1
        // and the stop flag field 4, counted from 0.
        CStringArray rows;
        EXPECT_TRUE(CMVGetJsonData().QueryUsers(rows));
        std::vector<std::string> out;
        for (const CString& row : rows) {
            CStringArray parts;
            int start = 0;
            // Cuts off five fields. For "7;甲;x;y;1" the first four end at a semicolon. For the
            // last one Find returns -1, so the rest of the string is taken, and the result is "甲
            // stopped".
            for (int i = 0; i < 5; ++i) {
                const int end = row.Find(u';', start);
                parts.Add(end < 0 ? row.Mid(start) : row.Mid(start, end - start));
                start = end + 1;
            }
            out.push_back(Utf8(parts[1]) + (parts[4] == u"1" ? " stopped" : ""));
        }
        return out;
    }

    // Reads back what the grid holds, not what the service has, so tests compare it with Operators
    // to see that page and service agree.
    RowLook Row(long row) const
    {
        RowLook look;
        look.name = Utf8(CUtils::GetCellText(grid, Page::COL_NAME, row));
        for (long col = Page::COL_RENAME; col <= Page::COL_DELETE; ++col) {
            SS_CELLTYPE type;
            SSGetCellType(grid, col, row, &type);
            // A cell that isn't a button is reported by its text. For a button the caption counts,
            // because its cell text holds something else: the stop cell of an active operator has
            // "0" behind the caption "停用".
            if (type.kind != SSCellKind::Button) {
                look.actions.push_back(Utf8(CUtils::GetCellText(grid, col, row)));
                continue;
            }
            // Live and grey differ only in the caption's colour, so any colour other than
            // kLiveCaption counts as grey.
            look.actions.push_back(Utf8(CString(type.caption)) + (type.text == Page::kLiveCaption ? "*" : "-"));
        }
        COLORREF back = 0;
        SSGetColor(grid, Page::COL_NAME, row, &back, &look.text);
        return look;
    }
    // Puts the shown row number before the name, as in "2 甲", so a numbering that isn't closed up
    // after hiding a row shows as a difference. Empty rows, which the grid keeps below the
    // operators, are skipped.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
            const CString name = CUtils::GetCellText(grid, Page::COL_NAME, row);
            if (!name.IsEmpty())
                names.push_back(Utf8(CUtils::GetCellText(grid, Page::COL_ROW, row)) + " " + Utf8(name));
        }
        return names;
    }
    // Compares with the text on the page, so the administrator would have to be asked for with the
    // suffix.
    long RowOf(const char* name) const
    {
        for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
            if (Utf8(CUtils::GetCellText(grid, Page::COL_NAME, row)) == name)
                return row;
        }
        // ADD_FAILURE records the failure without returning, which a function with a result needs
        // because ASSERT works only in void ones. Row 1 keeps the caller on an existing row.
        ADD_FAILURE() << "no row " << name;
        return 1;
    }

    // A person's press and release at the centre of a cell.
    void ClickCell(long col, long row)
    {
        RECT rc{};
        ASSERT_TRUE(SSGetCellRect(grid, col, row, &rc)) << col << "," << row;
        // The middle of the cell in the grid's own coordinates: a cell from 100 to 160 across and
        // 26 to 49 down is clicked at (130, 37).
        const QPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        QWidget* widget = platform::ui::WidgetOfWindow(grid);
        ASSERT_NE(widget, nullptr);
        // The held buttons include the left one during the press and are empty at the release, as
        // Qt reports them for a real mouse.
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent returns only when the handlers are done. A click that opens a modal dialog
        // therefore blocks here, and its ModalScript must be started beforehand.
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
        Settle();
    }
    // Taking the boxes also empties the record, so each call returns only those shown since the
    // last one, in order.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            texts.push_back(Utf8(box.text));
        return texts;
    }

    CString UserInfoFile() const { return harness.WorkPath() + u"\\UserCfg\\UserInfo.ini"; }
    std::string UserInfo(const char16_t* key) const
    {
        char16_t buffer[4096] = {};
        GetPrivateProfileString(u"UserInfo", key, u"<none>", buffer, 4096, UserInfoFile());
        return platform::WideToUtf8(std::u16string_view(buffer));
    }
    // The names list and remembered logins ("name", "password", "flag").
    void Remember(const std::vector<std::vector<CString>>& logins)
    {
        CString names;
        // The first name gets no comma, so three logins give "老板,甲,乙".
        for (const auto& login : logins)
            names += (names.IsEmpty() ? u"" : u",") + login[0];
        ASSERT_TRUE(WritePrivateProfileString(u"UserInfo", u"UserName", names, UserInfoFile()));
        CMVGetJsonData data;
        for (const auto& login : logins) {
            // Password and flag go through the client's own writer, so they are stored in the form
            // LoadRememberedLogin can read back.
            data.SaveRememberedLogin(login[0], u"", u"Password", login[1], harness.WorkPath());
            data.SaveRememberedLogin(login[0], u"", u"IsRemberPsw", login[2], harness.WorkPath());
        }
    }
    // Reads through the client and yields "name;password;flag" entries such as "乙;乙密码;1", with the
    // password readable again.
    std::vector<std::string> Remembered() const
    {
        CStringArray list;
        CMVGetJsonData().LoadRememberedLogin(list, harness.WorkPath());
        std::vector<std::string> entries;
        for (const CString& entry : list)
            entries.push_back(Utf8(entry));
        return entries;
    }

    // Declared before the page, so it is constructed first and destroyed last, and the page never
    // outlives it.
    ClientHarness harness;
    HWND owner = nullptr;
    Page page;
    HWND grid = nullptr;
};

// The name colour of an operator who is not stopped, and also that of an empty row.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Ends whichever operator dialog a failed script left open.
void CloseDialogs()
{
    // Sending IDCANCEL ends the modal loop, so the blocked click in the test returns and the
    // failure is reported instead of hanging.
    for (const char16_t* title : {u"用户新增", u"修改用户名称", u"修改用户密码"}) {
        if (HWND dialog = FindWindowW(nullptr, title))
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Looks the dialog up anew on each call, because script steps are written before the dialog
// exists. Without such a window the result is null.
HWND DialogItem(const char16_t* title, int id)
{
    return GetDlgItem(FindWindowW(nullptr, title), id);
}

// ---- the rows ----

TEST_F(OperatorsPage, AdministratorRowIsBlankAndInertBeyondRenameAndPassword)
{
    AddOperator(u"收银员");
    Open();
    EXPECT_EQ(Row(1), (RowLook{"老板(管理员)", {"修改用户名*", "修改密码*", "", "", ""}, Page::kAdminText}));
    EXPECT_EQ(Row(2), (RowLook{"收银员", {"修改用户名*", "修改密码*", "权限*", "停用*", "删除*"}, kBlack}));
    // The flag is the cell's text and "停用" the button's caption. Both live in the same cell, so
    // they are checked separately.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Page::COL_STOP, 2)), "0") << "the stop flag stands in the cell";
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Page::COL_ID, 1)), "1");
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Page::COL_RENAME, 0)), "管理");
    EXPECT_EQ(SSGetColWidthInPixels(grid, Page::COL_ID), 0) << "the id column is hidden";
    // The grid is filled up with empty rows although there are only two operators, which gives the
    // clicks on row 5 below something to hit.
    EXPECT_GE(SSGetMaxRows(grid), 13);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 23);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 0), 26);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page.m_hWnd, Page::IDC_SCROLL_BAR))) << "every operator fits";
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/operators")));

    // The blank cells of the administrator's row and every cell of an empty row do nothing.
    for (long col = Page::COL_RIGHTS; col <= Page::COL_DELETE; ++col)
        ClickCell(col, 1);
    // These clicks also take the highlight from row 1 to row 5, which the colour checks at the end
    // rely on.
    for (long col = Page::COL_ROW; col <= Page::COL_DELETE; ++col)
        ClickCell(col, 5);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员"}));
    EXPECT_EQ(page.ActiveRow(), 5) << "the clicked row is the active one";
    COLORREF back = 0, fore = 0;
    SSGetColor(grid, Page::COL_NAME, 5, &back, &fore);
    EXPECT_EQ(back, Page::kActiveBack);
    SSGetColor(grid, Page::COL_NAME, 1, &back, &fore);
    EXPECT_EQ(back, RGB(255, 255, 255));
    EXPECT_EQ(fore, Page::kAdminText) << "a row that loses the highlight keeps its own colour";
}

TEST_F(OperatorsPage, HidingStoppedOperatorsClosesUpTheRows)
{
    AddOperator(u"甲");
    // The stopped operator stands in the middle, so hiding it has to move "丙" up from row 4 to row
    // 3.
    AddOperator(u"乙", u"", true);
    AddOperator(u"丙");
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", "2 甲", "3 乙", "4 丙"}));
    EXPECT_EQ(Row(3), (RowLook{"乙", {"修改用户名-", "修改密码-", "权限-", "启用*", "删除-"}, Page::kGrey}));
    SendMessageW(GetDlgItem(page.m_hWnd, Page::IDC_HIDE_STOPPED), BM_CLICK, 0, 0);
    Settle();
    EXPECT_TRUE(page.HidesStopped());
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", "2 甲", "3 丙"}));
    // Row 4 showed "丙" before, so any name, button or colour left behind would be seen here.
    EXPECT_EQ(Row(4), (RowLook{"", {"", "", "", "", ""}, kBlack})) << "the freed row is empty again";
    SendMessageW(GetDlgItem(page.m_hWnd, Page::IDC_HIDE_STOPPED), BM_CLICK, 0, 0);
    Settle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", "2 甲", "3 乙", "4 丙"}));
}

TEST_F(OperatorsPage, MoreOperatorsThanRowsGrowTheGridAndHideTheDrawnBar)
{
    Open();
    const int visible = page.VisibleRows();
    // The administrator has a row as well. If 13 rows are visible, 15 are added and the grid must
    // hold 16, which is visible + 3.
    for (int i = 0; i < visible + 2; ++i) {
        CString name;
        name.Format(u"店员%d", i);
        AddOperator(name);
    }
    // The page was filled before these operators existed, so it has to load the list again.
    page.LoadUserList();
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), visible + 3);
    // The counterpart of the first test, where everything fits and the drawn bar is visible.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page.m_hWnd, Page::IDC_SCROLL_BAR)));
}

// ---- the actions ----

TEST_F(OperatorsPage, AddThenStopAndEnableAnOperator)
{
    Open();
    // The script is prepared and started before the button is pressed, because that SendMessageW
    // returns only once the modal dialog has closed.
    ModalScript script(CloseDialogs);
    script.WaitFor("the add dialog", [] { return FindWindowW(nullptr, u"用户新增") != nullptr; }).Do([] {
        TypeText(DialogItem(u"用户新增", CUserAddDlg::IDC_NAME), u"收银员");
        SendMessageW(DialogItem(u"用户新增", IDOK), BM_CLICK, 0, 0);
    });
    script.Start();
    SendMessageW(GetDlgItem(page.m_hWnd, Page::IDC_ADD_USER), BM_CLICK, 0, 0);
    EXPECT_EQ(script.Failure(), "");
    EXPECT_TRUE(script.Finished());
    Settle();
    ASSERT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", "2 收银员"}));

    ClickCell(Page::COL_STOP, 2);
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员 stopped"}));
    EXPECT_EQ(Row(2), (RowLook{"收银员", {"修改用户名-", "修改密码-", "权限-", "启用*", "删除-"}, Page::kGrey}));
    // A stopped operator's delete cell has "1" as its text although its button still reads "删除".
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Page::COL_DELETE, 2)), "1");

    // Only "启用" acts on a stopped operator's row.
    for (long col :
         {long(Page::COL_RENAME), long(Page::COL_PASSWORD), long(Page::COL_RIGHTS), long(Page::COL_DELETE)}) {
        SCOPED_TRACE(col);
        ClickCell(col, 2);
        // Exactly one box per click also proves that the delete question was not asked. BoxTexts
        // empties the record for the next column.
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"该用户已被停用，请先启用该用户!"}));
    }
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员 stopped"}));

    ClickCell(Page::COL_STOP, 2);
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员"}));
    EXPECT_EQ(Row(2), (RowLook{"收银员", {"修改用户名*", "修改密码*", "权限*", "停用*", "删除*"}, kBlack}));
}

TEST_F(OperatorsPage, RenameShowsTheNewNameAndCancelChangesNothing)
{
    AddOperator(u"收银员");
    Open();
    // Cancelling comes first because it leaves "收银员" in place. After a save the cancelled pass
    // would find "店员" and its expectation would fail.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        ModalScript script(CloseDialogs);
        script.WaitFor("the rename dialog", [] { return FindWindowW(nullptr, u"修改用户名称") != nullptr; }).Do([save] {
            HWND edit = DialogItem(u"修改用户名称", CModifyUserNameDlg::IDC_NEW_NAME);
            // Emptied first, so the result doesn't depend on what the field already contains.
            SetWindowTextW(edit, u"");
            TypeText(edit, u"店员");
            SendMessageW(DialogItem(u"修改用户名称", save ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
        });
        script.Start();
        ClickCell(Page::COL_RENAME, 2);
        EXPECT_EQ(script.Failure(), "");
        EXPECT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", save ? "2 店员" : "2 收银员"}));
        // Drops whatever boxes this pass produced, as they are not what is tested here.
        ClientHarness::TakeBoxes();
    }
}

TEST_F(OperatorsPage, DeleteAsksFirstAndDropsOnlyThatOperatorsRememberedLogin)
{
    AddOperator(u"甲", u"甲密码");
    AddOperator(u"乙", u"乙密码");
    // One login to lose and two to keep, one of them without a password and with the flag at 0.
    Remember({{u"老板", u"", u"0"}, {u"甲", u"甲密码", u"1"}, {u"乙", u"乙密码", u"1"}});
    Open();

    ClientHarness::AnswerBoxesWith(2); // "否"
    ClickCell(Page::COL_DELETE, RowOf("甲"));
    auto boxes = ClientHarness::TakeBoxes();
    // An ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除用户");
    EXPECT_EQ(Utf8(boxes[0].text), "您是否确定删除该用户?");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(boxes[0].buttonMode, 4);
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "甲", "乙"})) << "declined";
    // The click selects the row even though the question was declined.
    EXPECT_EQ(page.ActiveRow(), RowOf("甲"));
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, Page::COL_ROW) << "a click in the delete column moves the active cell to the row's start";

    ClientHarness::AnswerBoxesWith(1); // "是"
    ClickCell(Page::COL_DELETE, RowOf("甲"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"您是否确定删除该用户?"}));
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "乙"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 老板(管理员)", "2 乙"}));
    // The list closes up around the deleted name, without a doubled comma.
    EXPECT_EQ(UserInfo(u"UserName"), "老板,乙");
    EXPECT_EQ(Remembered(), (std::vector<std::string>{"老板;;0", "乙;乙密码;1"}));
    EXPECT_EQ(UserInfo(u"Password").find("甲密码"), std::string::npos) << "never in clear";
}

// ---- a session that is not an administrator's ----

TEST_F(OperatorsPage, OnlyAnAdministratorStopsOrDeletesAndTheServiceHoldsToIt)
{
    AddOperator(u"收银员");
    AddOperator(u"店员", u"店员密码");
    // The operators are added before this because the service refuses additions from a session
    // that isn't an administrator's, as the end of the test shows.
    ASSERT_TRUE(harness.SignIn(u"店员", u"店员密码"));
    ASSERT_EQ(harness.Main().m_bIsAdmin, 0);
    Open();
    const long cashier = RowOf("收银员");

    ClickCell(Page::COL_STOP, cashier);
    ClickCell(Page::COL_DELETE, cashier);
    // The page refuses both by itself, and for the delete it does so before asking the question.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"非管理员无法修改！", "非管理员无法修改！"}));

    // A page that believes otherwise sends the request anyway: the service refuses it.
    harness.Main().m_bIsAdmin = 1;
    ClickCell(Page::COL_STOP, cashier);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"只有管理员可以修改其他操作员"}));
    ClickCell(Page::COL_DELETE, cashier);
    // The question is answered with the 1 from SetUp, so the request goes out and the service's
    // refusal comes as a second box.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"您是否确定删除该用户?", "只有管理员可以修改其他操作员"}));
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员", "店员"}));
    // The refused requests must leave the row as it was, still offering "停用" and not "启用".
    EXPECT_EQ(Row(cashier), (RowLook{"收银员", {"修改用户名*", "修改密码*", "权限*", "停用*", "删除*"}, kBlack}));

    // Adding is the service's to refuse as well.
    ModalScript script(CloseDialogs);
    // Two steps follow the wait. After the refusal the dialog is still open, so the second step
    // cancels it. Otherwise the click on the add button would never return.
    script.WaitFor("the add dialog", [] { return FindWindowW(nullptr, u"用户新增") != nullptr; })
        .Do([] {
            TypeText(DialogItem(u"用户新增", CUserAddDlg::IDC_NAME), u"新人");
            SendMessageW(DialogItem(u"用户新增", IDOK), BM_CLICK, 0, 0);
        })
        .Do([] { SendMessageW(DialogItem(u"用户新增", IDCANCEL), BM_CLICK, 0, 0); });
    script.Start();
    SendMessageW(GetDlgItem(page.m_hWnd, Page::IDC_ADD_USER), BM_CLICK, 0, 0);
    EXPECT_EQ(script.Failure(), "");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"只有管理员可以进行此操作"}));
    EXPECT_EQ(Operators(), (std::vector<std::string>{"老板", "收银员", "店员"}));
}

} // namespace
} // namespace oxa::test
