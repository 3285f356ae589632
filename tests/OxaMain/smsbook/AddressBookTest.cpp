// The address book against a real service: opened modally and driven from
// inside its loop, or open beside the test for the commands that need no loop.
#include "AddressBookRig.h"
#include "ExportRun.h"
#include "WindowShots.h"

#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oxa::test {
namespace {

// A store with the groups 老客户 and VIP and contacts in both, ticked or not.
struct Store {
    AddressBookRig rig;
    int regulars = 0;
    int vip = 0;
    // Each contact covers a case: ticked with a mobile, not ticked, ticked without a mobile,
    // ticked in another group, and a partner hidden by name. The last goes into group 1, the
    // built-in customer group, which the store has from the start. Each test builds its own Store,
    // so ticks and deletions do not reach another test.
    Store()
    {
        regulars = rig.AddGroup("老客户");
        vip = rig.AddGroup("VIP");
        rig.AddContact(regulars, "张三", "13800000001", "zs", 1);
        rig.AddContact(regulars, "李四", "13800000002", "ls", 0);
        rig.AddContact(regulars, "无号码", "", "whm", 1);
        rig.AddContact(vip, "王五", "13800000005", "ww", 1);
        rig.AddContact(1, "零售客户", "13800000009", "lskh", 1); // never shown
    }
};

// What is left of a modal run once the window is gone. An empty failure means the script reported
// none; tests compare it with "" first, since the other values mean little otherwise.
struct Result {
    INT_PTR result = 0;
    std::string mobiles;
    int chosen = 0;
    std::string failure;
};

// Opens the book modally, runs inside while it is up, then presses OK.
Result RunBook(CSmsContactsDlg& book, const std::function<void()>& inside, bool shot = false)
{
    Result out;
    // Closes the book with IDABORT, so a run ended this way cannot pass for one ended by OK.
    ModalScript script([&book] { book.EndDialog(IDABORT); });
    script.WaitFor("the book is up", [&book] { return IsWindowVisible(book.m_hWnd) != FALSE; }).Do([&] {
        inside();
        Settle();
        if (shot)
            SaveShot(book.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/sms-address-book"));
        // OK comes last, after Settle, so that what the test did in the book has taken effect
        // before the numbers are collected.
        Click(book, CSmsContactsDlg::IDC_OK);
    });
    // Started before DoModal, which blocks until the dialog ends; the steps then run from inside
    // its message loop.
    script.Start();
    out.result = book.DoModal();
    // The book object belongs to the caller and outlives its window, so its results can still be
    // read here.
    out.mobiles = Utf8(book.m_strMobiles);
    out.chosen = book.m_bChosen;
    out.failure = script.Failure();
    return out;
}

TEST(SmsAddressBook, OpensOnAllGroupsWithoutTheNamelessPartnersAndElevenRowsAtLeast)
{
    Store store;
    CSmsContactsDlg book;
    // Filled while the window is up and compared after DoModal, when the grid and the tree no
    // longer exist.
    std::vector<std::string> groups, rows, padding;
    long gridRows = 0;
    const Result out = RunBook(
        book,
        [&] {
            groups = TreeGroups(book);
            rows = GridRows(book);
            gridRows = SSGetMaxRows(book.Grid());
            // The first row below the contacts, row 5 here: part of the padding, so its id cell
            // has to be empty.
            padding.push_back(Utf8(CUtils::GetCellText(book.Grid(), CSmsContactsDlg::COL_ID, book.RowCount() + 1)));
            padding.push_back(TextOf(book.m_hWnd));
            padding.push_back(TextOf(Item(book, CSmsContactsDlg::IDC_OK)));
        },
        true);
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(groups, (std::vector<std::string>{"客户", "供应商", "老客户", "VIP"}));
    // Sorted because the order of the rows is not what this test is about.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"张三/13800000001/1", "无号码//1", "李四/13800000002/0",
                                              "王五/13800000005/1"}));
    // Four contacts are shown, and the grid is filled up to 11 rows.
    EXPECT_EQ(gridRows, 11);
    EXPECT_EQ(padding, (std::vector<std::string>{"", "通讯录", "确定"}));
    // From the root OK collects the ticked contacts of every group; the empty mobile adds nothing.
    EXPECT_EQ(out.result, IDOK);
    EXPECT_EQ(out.chosen, 1);
    std::vector<std::string> numbers;
    // Cuts the joined numbers at the commas. For the last piece find gives npos, and substr then
    // takes the rest of the text. An empty text would give one empty piece and not none, so it
    // would fail the comparison below.
    for (size_t start = 0; start <= out.mobiles.size();) {
        const size_t comma = out.mobiles.find(',', start);
        numbers.push_back(out.mobiles.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::sort(numbers.begin(), numbers.end());
    // The hidden partner's 13800000009 is among them: it has a tick in the store, and from the
    // root OK does not limit itself to the rows on show.
    EXPECT_EQ(numbers, (std::vector<std::string>{"13800000001", "13800000005", "13800000009"}));
}

TEST(SmsAddressBook, OkCollectsOnlyTheGroupOnShowAndTicksAreStoredAtOnce)
{
    Store store;
    // The cases share one store and depend on their order. The third leaves an extra tick behind,
    // and the fourth clears the ticks of that group for good. In the third the number ending in 2
    // comes first, as ls sorts before zs; whm between them has no mobile and adds nothing.
    struct Case {
        const char* group;
        std::function<void(CSmsContactsDlg&)> act;
        const char* mobiles;
    } cases[] = {
        {"老客户", [](CSmsContactsDlg&) {}, "13800000001"},
        {"VIP", [](CSmsContactsDlg&) {}, "13800000005"},
        // The tick of 李四 (row 2 of the group sorted by pinyin: ls, whm, zs) reaches the store.
        {"老客户", [](CSmsContactsDlg& b) { b.SetContactChoice(1, 1); }, "13800000002,13800000001"},
        // Clearing every tick of the group: OK still ends, with nothing.
        {"老客户",
         [](CSmsContactsDlg& b) {
             b.OnBnClickedSelectAll(); // ticks all
             b.OnBnClickedSelectAll(); // clears all
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mobiles);
        // A new book for each case, so a tick seen in a later case must have come from the store
        // and not from the window before.
        CSmsContactsDlg book;
        const Result out = RunBook(book, [&] {
            SelectGroup(book, c.group);
            c.act(book);
        });
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.result, IDOK);
        EXPECT_EQ(out.mobiles, c.mobiles);
    }
    // The ticks survive the window: another group's stay as they were.
    const auto stored = store.rig.Contacts();
    EXPECT_NE(std::find(stored.begin(), stored.end(), "VIP/王五/13800000005/1"), stored.end());
    // This contact started with a tick, so the 0 shows that clearing was stored too.
    EXPECT_NE(std::find(stored.begin(), stored.end(), "老客户/张三/13800000001/0"), stored.end());
}

TEST(SmsAddressBook, SelectAllWithNothingShownLeavesItsOwnBoxAlone)
{
    // A bare rig will do: the new group has no contacts, which is the state under test.
    AddressBookRig rig;
    const int empty = rig.AddGroup("空组");
    EXPECT_NE(empty, 0);
    CSmsContactsDlg& book = rig.OpenBook();
    SelectGroup(book, "空组");
    ASSERT_EQ(book.RowCount(), 0);
    // Calls the handler itself, not the button, so the state read below is what the handler left
    // and not the effect of a mouse click on the box.
    book.OnBnClickedSelectAll();
    // FromHandle returns the object already attached to the window; the cast relies on the dialog
    // having attached a CGrapChexBox to this control.
    auto* box = static_cast<CGrapChexBox*>(CWnd::FromHandle(Item(book, CSmsContactsDlg::IDC_SELECT_ALL)));
    EXPECT_EQ(box->GetCheck(), 0);
}

TEST(SmsAddressBook, SearchRunsWithinTheGroupOnShowAndTheHintSearchesForNothing)
{
    Store store;
    CSmsContactsDlg& book = store.rig.OpenBook();
    const HWND search = Item(book, CSmsContactsDlg::IDC_SEARCH);
    // The digits 1380000000 begin all four stored mobiles, yet three names are expected, as the
    // partner stays hidden in a search as well. "ww" belongs to a contact in VIP and so finds
    // nothing in the other group. The hint text brings back the whole group.
    struct Case {
        const char* group; // nullptr: the root
        const char16_t* text;
        std::vector<std::string> names;
    } cases[] = {
        {nullptr, u"zs", {"张三"}},
        {nullptr, u"1380000000", {"张三", "李四", "王五"}},
        {nullptr, u"王", {"王五"}},
        {"老客户", u"ww", {}},
        {"老客户", u"联系人或拼音首字母或电话号码", {"张三", "无号码", "李四"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        // Group and text are both set anew for each case, so nothing of the previous search
        // carries over into the result.
        SelectGroup(book, c.group);
        SetWindowTextW(search, c.text);
        Click(book, CSmsContactsDlg::IDC_FIND);
        std::vector<std::string> names;
        for (long row = 1; row <= book.RowCount(); ++row)
            names.push_back(Utf8(CUtils::GetCellText(book.Grid(), CSmsContactsDlg::COL_NAME, row)));
        std::vector<std::string> want = c.names;
        std::sort(names.begin(), names.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
    }
}

TEST(SmsAddressBook, GroupMenuByRightsOnAGroupAndAddAloneOnTheRoot)
{
    Store store;
    CMVMainDlg& main = store.rig.Harness().Main();
    CSmsContactsDlg& book = store.rig.OpenBook();
    // Takes the centre of the item's label as the place of the click, since the menu depends on
    // what lies under the point. EXPECT is used because ASSERT cannot stand in a lambda that
    // returns a value.
    const auto menuAt = [&book](HTREEITEM item) {
        CRect label;
        EXPECT_TRUE(book.Tree().GetItemRect(item, &label, TRUE));
        std::string text;
        for (const auto& [id, name] : book.GroupMenuAt(label.CenterPoint()))
            text += (text.empty() ? "" : ",") + Utf8(name);
        return text;
    };
    // Administrator status has to be off, or the rights list would not matter: further down an
    // administrator gets the full menu with an empty list.
    main.m_bIsAdmin = 0;
    main.m_arrRights.RemoveAll();
    main.m_arrRights.Add(u"1007");
    // The root offers adding although 1006 is not held.
    EXPECT_EQ(menuAt(book.RootItem()), "增加分组");
    EXPECT_EQ(menuAt(GroupNode(book, "VIP")), "修改组名");
    EXPECT_EQ(Utf8(book.CurrentGroupName()), "VIP"); // the group hit is selected
    main.m_arrRights.RemoveAll();
    EXPECT_EQ(menuAt(GroupNode(book, "老客户")), "");
    main.m_bIsAdmin = 1;
    EXPECT_EQ(menuAt(GroupNode(book, "老客户")), "增加分组,修改组名,删除分组");
}

TEST(SmsAddressBook, BuiltInGroupsAreNotRenamedAndDeletionAsksTheRightQuestion)
{
    Store store;
    CSmsContactsDlg& book = store.rig.OpenBook();
    SelectGroup(book, "客户");
    // A built-in group is refused with a tip before any editor opens.
    book.OnRenameGroup();
    EXPECT_EQ(Utf8(book.ShownTip()), "系统自置分组，不允许被修改！");

    const int empty = store.rig.AddGroup("空组");
    EXPECT_NE(empty, 0);
    // The group was added through the service behind the open book's back; without a refresh the
    // tree has no node to select.
    book.RefreshGroupTree();
    // Answer 1 confirms and 2 cancels. Each group is cancelled first, as it must still exist for
    // the second round. The question differs by whether the group has contacts: the new one has
    // none, the other three.
    struct Case {
        const char* group;
        int answer;
        const char* question;
        bool gone;
    } cases[] = {
        {"空组", 2, "您确认删除当前选中的分组吗？", false},
        {"空组", 1, "您确认删除当前选中的分组吗？", true},
        {"老客户", 2, "您需要删除的分组下存在联系人,是否要删除该组及该组下的联系人？", false},
        {"老客户", 1, "您需要删除的分组下存在联系人,是否要删除该组及该组下的联系人？", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.answer));
        SelectGroup(book, c.group);
        // Drops boxes recorded earlier, so that the count of one below speaks for this deletion
        // alone.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(c.answer);
        book.OnDeleteGroup();
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].caption), "删除联系人分组");
        EXPECT_EQ(Utf8(boxes[0].text), c.question);
        EXPECT_EQ(boxes[0].buttonMode, 289);
        // Checked in the tree and in the store, as a deletion has to reach both and a cancelled
        // one neither.
        EXPECT_EQ(GroupNode(book, c.group) == nullptr, c.gone);
        EXPECT_EQ(store.rig.GroupId(c.group) == 0, c.gone);
    }
    // The group went with its contacts; the others stay.
    for (const std::string& row : store.rig.Contacts())
        EXPECT_EQ(row.rfind("老客户/", 0), std::string::npos) << row;
    // The answer is kept by the class and not by the rig, so it would outlast this test; 1 is put
    // back for those that follow.
    ClientHarness::AnswerBoxesWith(1);
}

TEST(SmsAddressBook, DeletingAContactAsksFirstAndRefillsTheGrid)
{
    Store store;
    CSmsContactsDlg& book = store.rig.OpenBook();
    SelectGroup(book, "VIP");
    ASSERT_EQ(GridRows(book), (std::vector<std::string>{"王五/13800000005/1"}));
    ClientHarness::TakeBoxes();
    ClientHarness::AnswerBoxesWith(2);
    book.DeleteContactAtRow(1);
    // Cancelled, so the contact is still there for the second attempt.
    EXPECT_EQ(book.RowCount(), 1);
    ClientHarness::AnswerBoxesWith(1);
    book.DeleteContactAtRow(1);
    // Collected once after both attempts, hence two boxes: one cancelled, one confirmed.
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Utf8(boxes[0].text), "您确定要删除此联系人吗？");
    EXPECT_EQ(book.RowCount(), 0);
    // Row 1 still exists as padding but holds no contact any more.
    book.DeleteContactAtRow(1); // an empty row: nothing asked
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(SmsAddressBook, ExportWritesEveryContactWithTheNamelessOnesAndKeepsTheGroupOnShow)
{
    Store store;
    CSmsContactsDlg& book = store.rig.OpenBook();
    SelectGroup(book, "VIP");
    const std::filesystem::path file = std::filesystem::path(store.rig.Harness().NativeWorkPath()) / "通讯录.xlsx";
    const CString path(platform::Utf8ToWide(file.string()).c_str());
    const ExportRun run = RunExport(path, [&book] { Click(book, CSmsContactsDlg::IDC_EXPORT); });
    ASSERT_EQ(run.requests.size(), 1u);
    EXPECT_NE(Utf8(run.requests[0].fileName).find("通讯录"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(file));
    platform::kits::WorkbookSheet sheet;
    ASSERT_TRUE(CUtils::OpenExcelSheet(path, sheet));
    std::vector<std::string> rows;
    // Row 1 holds the headings. The loop ends at the first row without a name in column 2; the
    // mobile in column 3 would not do as an end mark, because one exported contact has none.
    for (long row = 2; !CUtils::GetExcelCellText(sheet, row, 2, 0, TRUE).IsEmpty(); ++row)
        rows.push_back(Utf8(CUtils::GetExcelCellText(sheet, row, 1, 0, TRUE)) + "/" +
                       Utf8(CUtils::GetExcelCellText(sheet, row, 2, 0, TRUE)) + "/" +
                       Utf8(CUtils::GetExcelCellText(sheet, row, 3, 0, TRUE)));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"VIP/王五/13800000005", "客户/零售客户/13800000009", "老客户/张三/13800000001",
                                              "老客户/无号码/", "老客户/李四/13800000002"}));
    EXPECT_EQ(Utf8(CUtils::GetExcelCellText(sheet, 1, 1, 0, TRUE)), "联系人组");
    // The export covers every group while VIP is selected; neither the selection nor the rows on
    // show may change through it.
    EXPECT_EQ(Utf8(book.CurrentGroupName()), "VIP");
    EXPECT_EQ(GridRows(book), (std::vector<std::string>{"王五/13800000005/1"}));
}

TEST(SmsAddressBook, TheGridsNotificationsStoreATickAndRunTheRowButtons)
{
    Store store;
    CSmsContactsDlg& book = store.rig.OpenBook();
    SelectGroup(book, "VIP");
    const HWND grid = book.Grid();
    // Imitates what the grid sends to its owner. The message carries the control and the code but
    // no cell, so the cell has to be made active first.
    const auto notify = [&book, grid](long col, long row, UINT code) {
        SSSetActiveCell(grid, col, row);
        SendMessageW(book.m_hWnd, WM_COMMAND, MAKEWPARAM(CSmsContactsDlg::IDC_GRID, code), reinterpret_cast<LPARAM>(grid));
    };
    // The operator clears 王五's box: the choice is stored at once.
    SSSetData(grid, CSmsContactsDlg::COL_CHOICE, 1, u"0");
    // Writing the cell changes just the grid; it is this notification that makes the book store
    // the choice.
    notify(CSmsContactsDlg::COL_CHOICE, 1, SSN_CHECKCHANGED);
    auto stored = store.rig.Contacts();
    EXPECT_NE(std::find(stored.begin(), stored.end(), "VIP/王五/13800000005/0"), stored.end());
    // A click on a row below the contacts does nothing; "删除" on the contact asks first.
    ClientHarness::TakeBoxes();
    ClientHarness::AnswerBoxesWith(2);
    // VIP has one contact, so row 5 is padding: no question may appear.
    notify(CSmsContactsDlg::COL_DELETE, 5, SSN_BUTTONCLICKED);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    notify(CSmsContactsDlg::COL_DELETE, 1, SSN_BUTTONCLICKED);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除联系人");
    // Answered with 2, so asking alone has removed nothing.
    EXPECT_EQ(book.RowCount(), 1);
    ClientHarness::AnswerBoxesWith(1);
}

} // namespace
} // namespace oxa::test
