// The shop's SMS screens as the owner meets them, on the demo store, with the SMS
// gateway, the web order API, the cloud engine and the portal as loopback
// stand-ins: the reminder page of the settings centre (the account, its count, the
// owner's mobile and the switches); the address book (groups, contacts, ticks, the
// pinyin search, export, import and a group deleted with its contacts); the send
// page (a template, numbers from the book, a dedicated send, a count too small
// and a send cut off halfway); the template orders (submitted, approved and
// deleted); the shop secretary.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PythonScript.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"
#include "SmsSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "shell/MVMainDlg.h"
#include "sms/DlgMsgTemp.h"
#include "sms/GroupAddDlg.h"
#include "sms/SetMobMsg.h"
#include "sms/SmsAppDlg1.h"
#include "sms/SmsContactsAddDlg.h"
#include "sms/SmsContactsDlg.h"
#include "sms/SmsSendRules.h"
#include "sms/StoreMgr.h"
#include "sms/TemplateOrderRules.h"

#include <Widgetry/GrapChexBox.h>

#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace sms;
using bills::CellCentre;
using bills::CellText;
using online::AnswerBox;
using online::TypeInto;
using online::WaitTooltip;

// A stored reply of the service for one request on the GUI thread, parsed.
Json::Value Reply(Driver& person, const char* cmd, const Json::Value& fields)
{
    // Stays a null value when ExecJsonText fails; the error text is dropped, so a caller gets no
    // separate sign of the failure. The request carries the main window's session id, which means
    // the person must have signed in first.
    Json::Value reply;
    person.OnGui([&] {
        CString text;
        CString error;
        if (g_pMainDlg->ExecJsonText(host::RequestText(cmd, g_pMainDlg->GetSid(), fields), text, error))
            reply = CUtils::ParseJsonData(text);
    });
    return reply;
}

// Answers the first cell of the first row as UTF-8 text. A failed query and a query without rows
// both give an empty string, so a count is compared with "0" or "1" as text: an expected "0"
// cannot be met by a query that failed.
std::string StoreCell(Driver& person, const CString& sql)
{
    std::string cell;
    person.OnGui([&] {
        Json::Value reply;
        if (CMVGetJsonData().SelectSql(sql, reply)) {
            const Json::Value rows = JsonMember(reply, "rows");
            if (rows.isArray() && !rows.empty())
                cell = Utf8(JsonText(RowCell(rows[0], 0)));
        }
    });
    return cell;
}

// Cuts at each separator and keeps empty parts between two of them, but adds no empty part at the
// end: "a,,b" gives three parts, "a," gives one and an empty text gives none. The last rule lets
// callers test for an empty number list with empty().
std::vector<std::string> Split(const std::string& text, char by = ',')
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == by) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// A switch of the reminder page as it shows.
bool Checked(Driver& person, HWND box)
{
    int state = 0;
    // A window without a CGrapChexBox object behind it leaves the state at 0 and so reads as
    // unticked. Callers that wait for a change compare with an earlier reading instead of relying
    // on a single look.
    person.OnGui([&] {
        if (auto* pBox = dynamic_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(box)))
            state = pBox->GetCheck();
    });
    return state != 0;
}

// The page of the active tab when it is a T and shown.
template <class T>
T* ShownPage(Driver& person, const CString& title)
{
    T* page = nullptr;
    // The cast makes a page of the same title but another class count as missing. The page must
    // also be the active one, since a page behind another tab can be found by its title too.
    person.WaitFor([&] {
        page = dynamic_cast<T*>(MainWindow()->m_tabCtrl.FindPage(title));
        return page != nullptr && MainWindow()->m_tabCtrl.GetActivePage() == page && ::IsWindowVisible(page->GetSafeHwnd());
    });
    // The answer of the wait is not used, so after a timeout the pointer may name a page that was
    // found but never shown; its visibility is tested again before it is handed out.
    return page != nullptr && ::IsWindowVisible(page->GetSafeHwnd()) ? page : nullptr;
}

// The tab's close button under the pointer, then clicked: true once the tab is gone.
bool CloseTab(Driver& person, const CString& title)
{
    HWND strip = nullptr;
    CRect item;
    // The tab's rectangle is copied out while the GUI thread holds still. It stays empty when no
    // tab has the title, which ends the step below before any pointer move.
    person.OnGui([&] {
        strip = MainWindow()->m_tabCtrl.GetSafeHwnd();
        for (int i = 0; i < MainWindow()->m_tabCtrl.GetTabCount(); ++i)
            if (MainTabNode* node = MainWindow()->m_tabCtrl.GetTabAt(i); node != nullptr && node->strTitle == title)
                item = node->rcItem;
    });
    EXPECT_FALSE(item.IsRectEmpty()) << "no tab " << Utf8(title);
    if (item.IsRectEmpty())
        return false;
    // The small cross stands near the tab's right end; the strip marks it while the pointer rests on it.
    // Each move is handled before the look that follows it.
    const auto onCross = [&] {
        // The tab is looked up by its title at every look, so no node pointer is kept from one
        // look to the next.
        for (int i = 0; i < MainWindow()->m_tabCtrl.GetTabCount(); ++i)
            if (MainTabNode* node = MainWindow()->m_tabCtrl.GetTabAt(i); node != nullptr && node->strTitle == title)
                return node->bCloseHover != 0;
        return false;
    };
    QPoint at;
    bool found = false;
    // Tries up to 20 positions at the tab's middle height, from right to left: with a right edge
    // of 200 the pointer goes from 196 down to 177. The exact place of the cross therefore need
    // not be known here.
    for (int x = item.right - 4; x > item.right - 24 && !found; --x) {
        at = QPoint(x, item.top + item.Height() / 2);
        person.MoveMouse(strip, at);
        // The timeout of 0 makes this a quick look, so the positions that miss do not each cost a
        // full wait.
        found = person.WaitFor(onCross, 0);
    }
    EXPECT_TRUE(found) << "the pointer never found the tab's close button";
    if (!found)
        return false;
    // The point still names the position that hit, because it is set inside the loop and the final
    // decrement changes only x.
    person.MoveMouse(strip, at);
    person.Click(strip, at);
    // The click counts as done only when the title no longer finds a page, not merely when the
    // cross has been pressed.
    return person.WaitFor([&] { return MainWindow()->m_tabCtrl.FindPage(title) == nullptr; });
}

// The visible picker of the send page's templates, or null.
CCompSelectDlg* ShownPicker()
{
    // The callback captures nothing, as a plain function pointer is needed, so the result travels
    // through the LPARAM as the address of this variable.
    CCompSelectDlg* found = nullptr;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            // Windows that have no permanent CWnd object give null here; the cast passes null on,
            // so they are skipped like windows of other classes.
            auto* picker = dynamic_cast<CCompSelectDlg*>(CWnd::FromHandlePermanent(hwnd));
            if (picker != nullptr && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<CCompSelectDlg**>(param) = picker;
                // Ends the enumeration at the first visible picker. EnumWindows then returns
                // FALSE, which is no error here and is not looked at.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// 选择模板 clicked and the picker's row chosen; rows, when given, is how many it offers.
void PickTemplate(Driver& person, HWND page, int row, int rows = -1)
{
    // A fatal assertion in this helper leaves only the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own steps as well.
    person.Click(person.Item(page, CSmsAppDlg1::IDC_TEMPLATES));
    CCompSelectDlg* picker = nullptr;
    ASSERT_TRUE(person.WaitFor([&] { return (picker = ShownPicker()) != nullptr; })) << person.DescribeWindows();
    HWND list = picker->m_list.GetSafeHwnd();
    // The default of -1 skips the count. A caller that gives a number checks which templates are
    // offered at all, besides choosing one; the row itself counts from 0.
    if (rows >= 0) {
        int offered = 0;
        person.OnGui([&] { offered = picker->m_list.GetItemCount(); });
        EXPECT_EQ(offered, rows);
    }
    const QPoint at = bills::ListRowCentre(person, list, row);
    person.MoveMouse(list, at);
    person.Click(list, at);
    // The picker has to be gone before the page is used again, as the chosen text is read from the
    // page next.
    EXPECT_TRUE(person.WaitFor([&] { return ShownPicker() == nullptr; })) << "the picker stayed";
}

TEST(SmsScenario, TheReminderPageShowsTheAccountsCountAndKeepsTheMobileAndTheSwitches)
{
    // Each test builds its own harness, so nothing that another test stored is relied on. The
    // services take the harness and are declared after it, which also means they are destroyed
    // before it.
    ScenarioHarness harness;
    SmsServices services(harness);
    services.web.SetCount("37");
    // The steps run inside this lambda, and a failed ASSERT returns from the lambda alone. That is
    // why every handle is asserted before the steps that would use it.
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        HWND page = OpenSmsSettings(person);
        ASSERT_NE(page, nullptr);
        using P = CSetMobMsg;
        HWND count = person.Item(page, P::IDC_COUNT);
        // No online account yet: nothing is asked and the count reads 0.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(count) == u"0条"; })) << Utf8(person.Text(count));
        // Looked at only after the count has been drawn, so the empty request list belongs to a
        // page that has finished showing its account.
        EXPECT_TRUE(services.web.RequestsTo("/tlx/sms/queryMsgCount").empty());

        // 切换帐户: signed in, the account and its count at the gateway.
        ASSERT_TRUE(SignInOnline(person, services, person.Item(page, P::IDC_SWITCH_ACCOUNT)));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(person.Item(page, P::IDC_ACCOUNT)) == Wide(kAccount); }));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(count) == u"37条"; })) << Utf8(person.Text(count));
        // The last request is examined rather than a fixed number of them, since the page may have
        // asked more than once by now; the assertion before back() guards against an empty list.
        const auto asked = services.web.RequestsTo("/tlx/sms/queryMsgCount");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().Param("nbUserName"), kAccount);
        // 刷新 asks again.
        services.web.SetCount("36");
        // The gateway's count was changed from 37 to 36 first, so a label left over from the
        // earlier answer cannot pass for a refreshed one.
        person.Click(person.Item(page, P::IDC_REFRESH));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(count) == u"36条"; })) << Utf8(person.Text(count));

        // The owner's mobile: ten digits are refused at the edit, eleven kept as operator 1's contact.
        HWND owner = person.Item(page, P::IDC_OWNER_MOBILE);
        EXPECT_EQ(person.Text(owner), CString(u"设置老板手机号"));
        person.Click(owner);
        HWND mobile = person.Item(page, P::IDC_MOBILE);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(mobile); }));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, mobile, QStringLiteral("1380013800")));
        person.Click(person.Item(page, P::IDC_SAVE_MOBILE));
        EXPECT_NE(WaitTooltip(person, u"请输入合法的手机号码"), nullptr);
        // The contact is read back from the service, not from the page: an empty value shows that
        // the refused ten digits never got as far as the store.
        Json::Value who;
        who["id"] = 1;
        EXPECT_EQ(Utf8(JsonText(JsonMember(Reply(person, "user.r", who), "contact"))), "");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, mobile, QStringLiteral("13800138000")));
        person.Click(person.Item(page, P::IDC_SAVE_MOBILE));
        // Both conditions are needed in one look: the label carries the new number, and it has
        // taken its place back from the edit, which is checked as hidden next.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(owner) == u"手机号:13800138000" && person.IsVisible(owner); }))
            << Utf8(person.Text(owner));
        EXPECT_FALSE(person.IsVisible(mobile));
        EXPECT_EQ(Utf8(JsonText(JsonMember(Reply(person, "user.r", who), "contact"))), "13800138000");

        // The switches are written at their click; 保存 says so.
        struct Switch {
            int id;
            const char16_t* key;
        };
        const Switch shop{2664, u"shopHelper"};
        const Switch backup{2666, u"BackupDateRemind"};
        const Switch debts{2667, u"RecRptRemind"};
        // The debts switch comes twice, so it is tried in both directions. Each pass reads the box
        // first and expects the opposite: a box that was clear must store "1", a ticked one "0".
        for (const Switch& s : {shop, backup, debts, debts}) {
            const bool before = Checked(person, person.Item(page, s.id));
            person.Click(person.Item(page, s.id));
            // The box has to change before the store is read, because the click is handled on the
            // GUI thread while this thread goes on.
            ASSERT_TRUE(person.WaitFor([&] { return Checked(person, person.Item(page, s.id)) != before; }))
                << Utf8(s.key);
            EXPECT_EQ(Utf8(settings::ReadKv(person, s.key)), before ? "0" : "1") << Utf8(s.key);
        }
        // Two clicks bring a switch back to where it began, so "0" here also tells that the debts
        // switch was off at the start.
        EXPECT_EQ(Utf8(settings::ReadKv(person, debts.key)), "0");
        person.Click(person.Item(page, P::IDC_SAVE));
        CDlgSetCenter* centre = nullptr;
        person.OnGui([&] { centre = settings::Centre(); });
        ASSERT_NE(centre, nullptr);
        EXPECT_TRUE(settings::WaitNotice(person, centre, u"操作成功！"));
        // One click on the shop switch left it on, and the save must not undo that. The bookRemind
        // key was not clicked in this test and must still read "0" afterwards.
        EXPECT_EQ(Utf8(settings::ReadKv(person, shop.key)), "1");
        EXPECT_EQ(Utf8(settings::ReadKv(person, u"bookRemind")), "0");
        person.Shot(main, QStringLiteral("sms-settings"));
    });
}

TEST(SmsScenario, TheAddressBookKeepsGroupsAndContactsAndTakesThemInAndOut)
{
    ScenarioHarness harness;
    // Both workbooks live in the harness's own folder, so the export and the import do not meet
    // files of another run.
    const QString folder = QString::fromStdString(harness.Folder());
    const QString exported = folder + QStringLiteral("/通讯录导出.xlsx");
    const QString incoming = folder + QStringLiteral("/通讯录导入.xlsx");
    OpenedFiles opened;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Posted, so this thread does not wait for the call to return and is free to watch for the
        // page that it opens.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"通讯录"); });
        CSmsContactsDlg* book = WaitAddressBook(person);
        ASSERT_NE(book, nullptr);
        HWND dlg = book->GetSafeHwnd();
        EXPECT_EQ(ShownGroups(person, book), (std::vector<std::string>{"客户", "供应商", "老客户"}));

        // Two groups added in one editor, which stays open; a second 客户 is refused there.
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_ADD_GROUP));
        HWND groupEditor = person.WaitWindow(u"通讯录-新增联系人组");
        ASSERT_NE(groupEditor, nullptr) << person.DescribeWindows();
        HWND groupName = person.Item(groupEditor, CGroupAddDlg::IDC_NAME);
        // After each save three things are checked: the group is in the tree, the editor is still
        // there and its name field is empty. The second name can therefore be typed without
        // opening the editor again.
        for (const char16_t* name : {u"批发客户", u"老街坊"}) {
            ASSERT_NO_FATAL_FAILURE(TypeInto(person, groupName, ToQString(CString(name))));
            person.Click(person.Item(groupEditor, CGroupAddDlg::IDC_SAVE));
            ASSERT_TRUE(person.WaitFor([&] { return GroupItem(book, name) != nullptr; })) << Utf8(name);
            EXPECT_TRUE(person.IsVisible(groupEditor));
            EXPECT_TRUE(person.Text(groupName).IsEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, groupName, QStringLiteral("客户")));
        person.Click(person.Item(groupEditor, CGroupAddDlg::IDC_SAVE));
        EXPECT_NE(WaitTooltip(person, u"组名已经存在，请重新输入！"), nullptr) << "no tip for a second 客户";
        // The refused name stays in the field, unlike a saved one, so the person can correct it
        // instead of typing it anew.
        EXPECT_EQ(person.Text(groupName), CString(u"客户"));
        EXPECT_TRUE(person.IsVisible(groupEditor));
        person.Click(person.Item(groupEditor, CGroupAddDlg::IDC_CANCEL));
        ASSERT_TRUE(person.WaitGone(groupEditor));
        // The whole list is compared, order included: new groups stand after the three that were
        // there, in the order they were added, and the refused name left no second entry.
        EXPECT_EQ(ShownGroups(person, book), (std::vector<std::string>{"客户", "供应商", "老客户", "批发客户", "老街坊"}));

        // Renamed from the group's menu; the built-in 客户 is not.
        ASSERT_TRUE(GroupMenuChoice(person, book, u"老街坊", 1));
        // Renaming opens a window with the same title as adding does. The name already filled in
        // tells the two apart, so it is checked before anything is typed.
        HWND renamer = person.WaitWindow(u"通讯录-新增联系人组");
        ASSERT_NE(renamer, nullptr) << person.DescribeWindows();
        EXPECT_EQ(person.Text(person.Item(renamer, CGroupAddDlg::IDC_NAME)), CString(u"老街坊"));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(renamer, CGroupAddDlg::IDC_NAME), QStringLiteral("老邻居")));
        person.Click(person.Item(renamer, CGroupAddDlg::IDC_SAVE));
        ASSERT_TRUE(person.WaitGone(renamer));
        ASSERT_TRUE(person.WaitFor([&] { return GroupItem(book, u"老邻居") != nullptr; }));
        // Looking for the new name alone would also pass if a second group had been made; the old
        // name must be gone as well.
        EXPECT_EQ(GroupItem(book, u"老街坊"), nullptr);
        ASSERT_TRUE(GroupMenuChoice(person, book, u"客户", 1));
        // The tip comes instead of the editor, in the same step.
        EXPECT_NE(WaitTooltip(person, u"系统自置分组，不允许被修改！"), nullptr);
        EXPECT_EQ(person.WaitWindow(u"通讯录-新增联系人组", nullptr, 0), nullptr) << "客户 opened its editor";

        // Two contacts added to 批发客户 in one editor, which stays open with the group kept.
        ASSERT_TRUE(ChooseGroup(person, book, u"批发客户"));
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_ADD_CONTACT));
        HWND editor = person.WaitWindow(u"通讯录－新增联系人");
        ASSERT_NE(editor, nullptr) << person.DescribeWindows();
        using A = CSmsContactsAddDlg;
        // The editor takes its group from the one chosen in the tree, so the choice has to come
        // before the click on the add button.
        EXPECT_EQ(person.Text(person.Item(editor, A::IDC_GROUP)), CString(u"批发客户"));
        struct Contact {
            const char* name;
            const char* mobile;
        };
        const Contact contacts[] = {{"张伟", "13900000011"}, {"刘洋", "13900000012"}};
        for (const Contact& c : contacts) {
            ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(editor, A::IDC_NAME), QString::fromUtf8(c.name)));
            ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(editor, A::IDC_MOBILE), QString::fromUtf8(c.mobile)));
            if (std::string(c.name) == "刘洋")
                person.Shot(editor, QStringLiteral("sms-contact-editor"));
            person.Click(person.Item(editor, A::IDC_SAVE));
            // A row number above 0 means that the contact is listed. The fields are checked only
            // after that, once the save has gone through: the name is cleared for the next
            // contact, the group is kept.
            ASSERT_TRUE(person.WaitFor([&] { return ContactRow(person, book, Wide(c.name)) > 0; })) << c.name;
            EXPECT_TRUE(person.IsVisible(editor));
            EXPECT_TRUE(person.Text(person.Item(editor, A::IDC_NAME)).IsEmpty());
            EXPECT_EQ(person.Text(person.Item(editor, A::IDC_GROUP)), CString(u"批发客户"));
        }
        person.Click(person.Item(editor, A::IDC_CANCEL));
        ASSERT_TRUE(person.WaitGone(editor));
        // The grid does not follow the order of entry: 张伟 was saved first but stands second.
        EXPECT_EQ(ShownContacts(person, book), (std::vector<std::string>{"刘洋/13900000012", "张伟/13900000011"}));

        // 张伟 ticked in the grid: stored at once.
        HWND grid = book->Grid();
        const long zhang = ContactRow(person, book, u"张伟");
        ASSERT_GT(zhang, 0);
        person.Click(grid, CellCentre(person, grid, CSmsContactsDlg::COL_CHOICE, zhang));
        // Looks for one whole stored line of the form group/name/mobile/tick. The last part is 1
        // for a ticked contact and 0 for an unticked one, so the same helper also proves that a
        // contact is there and not ticked.
        const auto ticked = [&](const std::string& row) {
            const auto stored = StoredContacts(person);
            return std::find(stored.begin(), stored.end(), row) != stored.end();
        };
        EXPECT_TRUE(person.WaitFor([&] { return ticked("批发客户/张伟/13900000011/1"); }));
        // The click must change one contact only; the neighbour in the same group still has 0.
        EXPECT_TRUE(ticked("批发客户/刘洋/13900000012/0"));

        // Searched by the pinyin's initials within the group on show; an emptied box shows the group again.
        HWND search = person.Item(dlg, CSmsContactsDlg::IDC_SEARCH);
        // Waits for exactly these rows in this order, so a grid that still holds additional
        // contacts does not pass.
        const auto shows = [&](const std::vector<std::string>& rows) {
            return person.WaitFor([&] { return ShownContacts(person, book) == rows; });
        };
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, search, QStringLiteral("ly")));
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_FIND));
        EXPECT_TRUE(shows({"刘洋/13900000012"})) << ShownContacts(person, book).size();
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, search, QStringLiteral("wxm")));
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_FIND));
        EXPECT_TRUE(shows({})) << "王小明 of 老客户 was found from 批发客户";
        // One Backspace for each letter of "wxm". Keys are used so that the box becomes empty the
        // way a person would empty it.
        for (int i = 0; i < 3; ++i)
            person.Key(search, Qt::Key_Backspace);
        // An emptied box may read as empty or show its hint, which contains 拼音; either one means
        // that no search text is left.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(search).IsEmpty() || person.Text(search).Find(u"拼音") >= 0; }))
            << Utf8(person.Text(search));
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_FIND));
        EXPECT_TRUE(shows({"刘洋/13900000012", "张伟/13900000011"}));

        // Exported and read back: every contact with its group.
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_EXPORT));
        platform::kits::WorkbookSheet sheet;
        // An empty answer means that the export was saved and read; any other text is the reason
        // of the failure and is shown by the assertion.
        ASSERT_EQ(SaveExportAndRead(person, opened, QStringLiteral("请选择文件保存位置"), exported, sheet), "");
        EXPECT_EQ(sheet.Text(1, 1), u"联系人组");
        EXPECT_EQ(sheet.Text(1, 3), u"手机号码");
        // Row 1 holds the headings, so the contacts start at row 2. They are gathered in a set
        // because the order in the workbook does not matter here.
        std::set<std::u16string> rows;
        for (int row = 2; row <= sheet.LastRow(); ++row)
            rows.insert(sheet.Text(row, 1) + u"/" + sheet.Text(row, 2) + u"/" + sheet.Text(row, 3));
        EXPECT_TRUE(rows.count(u"批发客户/张伟/13900000011")) << rows.size();
        EXPECT_TRUE(rows.count(u"批发客户/刘洋/13900000012"));
        // Searching backwards from position 0 can match only at the start, so this counts the
        // contacts whose group is 老客户.
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::u16string& r) { return r.rfind(u"老客户/", 0) == 0; }),
                  3);

        // Imported: a new group with its contact, a known contact with another number, a row without a number.
        testpython::Run(QStringLiteral("import sys, openpyxl\n"
                                       "wb = openpyxl.Workbook()\n"
                                       "ws = wb.active\n"
                                       "ws.append(['联系人组','联系人','手机号码'])\n"
                                       "ws.append(['团购群','陈静','13900000021'])\n"
                                       "ws.append(['批发客户','刘洋','13900000099'])\n"
                                       "ws.append(['团购群','无号码',None])\n"
                                       "wb.save(sys.argv[1])\n"),
                        {incoming});
        ASSERT_TRUE(QFile::exists(incoming)) << "openpyxl did not make the workbook";
        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_IMPORT));
        HWND importer = person.WaitWindow(u"通讯录导入");
        ASSERT_NE(importer, nullptr) << person.DescribeWindows();
        person.Click(person.Item(importer, 1192));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), incoming));
        // The dialog's choice must have arrived in the importer's path field before the import
        // starts. Backslashes are turned into slashes first, as the expected path is written with
        // slashes.
        ASSERT_TRUE(person.WaitFor([&] {
            return ToQString(person.Text(person.Item(importer, 1671))).replace(u'\\', u'/') == incoming;
        }));
        person.Click(person.Item(importer, 1667));
        // The three rows are counted once each: 陈静 in a new group is added, 刘洋 with another number
        // is updated, and 无号码 without a number is invalid.
        HWND summary = person.WaitMessageBox(u"您共处理3条记录,其中：1条增加，1条更新,1条无效！");
        ASSERT_NE(summary, nullptr) << Utf8(person.MessageBoxText(summary)) << person.DescribeWindows();
        // The rejected row is not wanted back: 否.
        person.Click(person.Item(summary, IDCANCEL));
        ASSERT_TRUE(person.WaitGone(summary));
        ASSERT_TRUE(person.WaitFor([&] { return GroupItem(book, u"团购群") != nullptr; }));
        EXPECT_TRUE(ticked("团购群/陈静/13900000021/0"));
        // A contact the book already holds keeps what it had (counted as updated).
        EXPECT_TRUE(ticked("批发客户/刘洋/13900000012/0"));
        // The book refilled on the group on show; its label clicked, the two contacts shown.
        ASSERT_TRUE(ChooseGroup(person, book, u"批发客户"));
        // The selection and the list are tested in the same look, so the two rows cannot be ones
        // that were shown for another selected group.
        EXPECT_TRUE(person.WaitFor([&] {
            return book->Tree().GetSelectedItem() == GroupItem(book, u"批发客户") &&
                   ShownContacts(person, book) == std::vector<std::string>{"刘洋/13900000012", "张伟/13900000011"};
        })) << ShownContacts(person, book).size();
        person.Shot(dlg, QStringLiteral("sms-address-book"));

        // 批发客户 deleted from its menu after the question, with its contacts.
        ASSERT_TRUE(GroupMenuChoice(person, book, u"批发客户", 2));
        HWND question = person.WaitMessageBox(u"您需要删除的分组下存在联系人,是否要删除该组及该组下的联系人？");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        ASSERT_TRUE(person.WaitFor([&] { return GroupItem(book, u"批发客户") == nullptr; }));
        // The store is read as well as the tree: a group that vanished from view while its
        // contacts stayed behind would fail here.
        for (const std::string& row : StoredContacts(person))
            EXPECT_EQ(row.rfind("批发客户/", 0), std::string::npos) << row;
        // The contact that was imported into another group is the counter-check that the deletion
        // took no more than its own group.
        EXPECT_TRUE(ticked("团购群/陈静/13900000021/0"));

        person.Click(person.Item(dlg, CSmsContactsDlg::IDC_CANCEL));
        EXPECT_TRUE(person.WaitGone(dlg));
    });
}

TEST(SmsScenario, TheSendPageSendsATemplateToTheBooksNumbersAndKeepsWhatWasNotSent)
{
    ScenarioHarness harness;
    SmsServices services(harness);
    services.web.SetCount("100");
    const std::string greeting = "本店周年庆全场八折，欢迎光临！";
    // The last value is the state of the order: 2 is offered as a template, 1 is under review. Of
    // the three orders two are therefore offered, the greeting at row 0 and the long text at row
    // 1.
    services.web.AddOrder({"DM9001", "周年庆", greeting, 2});
    services.web.AddOrder({"DM9002", "审核中的", "还没通过的模板", 1});
    // Sixty repeats of eight characters make 480, long enough that the send to 300 numbers below
    // is split in two.
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "新品上市欢迎选购";
    services.web.AddOrder({"DM9003", "新品上市", longText, 2});
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        HWND settings = OpenSmsSettings(person);
        ASSERT_NE(settings, nullptr);
        // The sign-in comes before the send page is opened, so the page has an account whose
        // balance it can show and that the sends can name.
        ASSERT_TRUE(SignInOnline(person, services, person.Item(settings, CSetMobMsg::IDC_SWITCH_ACCOUNT)));

        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"短信群发"); });
        HWND page = person.WaitWindow(u"发送手机短信");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        using S = CSmsAppDlg1;
        HWND balance = person.Item(page, S::IDC_BALANCE);
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(balance) == u"100 条"; })) << Utf8(person.Text(balance));

        // A template (the dedicated channel sends only approved ones, its text is not typed): those under
        // review are not offered.
        HWND message = person.Item(page, S::IDC_MESSAGE);
        EXPECT_FALSE(::IsWindowEnabled(message));
        // Two of the three orders must be offered; a third row would mean that the one under
        // review had slipped in.
        ASSERT_NO_FATAL_FAILURE(PickTemplate(person, page, 0, 2));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(message) == Wide(greeting); })) << Utf8(person.Text(message));

        // The numbers: the ticked contacts of 老客户, 李芳 ticked as well.
        person.Click(person.Item(page, S::IDC_ADDRESS_BOOK));
        CSmsContactsDlg* book = WaitAddressBook(person);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(ChooseGroup(person, book, u"老客户"));
        // The grid fills while the service answers: the row shows once it has.
        long li = 0;
        ASSERT_TRUE(person.WaitFor([&] { return (li = ContactRow(person, book, u"李芳")) > 0; }));
        HWND grid = book->Grid();
        person.Click(grid, CellCentre(person, grid, CSmsContactsDlg::COL_CHOICE, li));
        std::set<std::string> wanted;
        // The set is cleared at each look, as the store may be read several times before the tick
        // has arrived. Rows that start with 老客户/ and end with /1 count, and part 2 of such a row
        // is the mobile. One contact was ticked before, so with 李芳 there are two.
        ASSERT_TRUE(person.WaitFor([&] {
            wanted.clear();
            for (const std::string& row : StoredContacts(person))
                if (row.rfind("老客户/", 0) == 0 && row.size() > 2 && row.substr(row.size() - 2) == "/1")
                    wanted.insert(Split(row, '/')[2]);
            return wanted.size() == 2;
        })) << "李芳's tick was not stored";
        person.Click(person.Item(book->GetSafeHwnd(), CSmsContactsDlg::IDC_OK));
        ASSERT_TRUE(person.WaitGone(book->GetSafeHwnd()));
        HWND recipients = person.Item(page, S::IDC_RECIPIENTS);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(page) && !person.Text(recipients).IsEmpty(); }));
        // Compared as a set: the page must hold the same numbers as the book, in whatever order it
        // lists them.
        const auto taken = Split(Utf8(person.Text(recipients)));
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), wanted) << Utf8(person.Text(recipients));

        // Sent on the dedicated channel: the text reaches the gateway encoded, with the numbers.
        CString expected;
        // The expected text is built with the program's own rule from the signature and the check
        // box as they stand on the page, so the test does not depend on what the signature says.
        // It is read before the click, while the page is at rest.
        person.OnGui([&] {
            CString signature;
            CWnd::FromHandle(person.Item(page, S::IDC_SIGNATURE))->GetWindowText(signature);
            const bool signing = ::SendMessageW(person.Item(page, S::IDC_SIGN_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED;
            expected = smssend::TextToSend(Wide(greeting), signing, signature);
        });
        HWND state = person.Item(page, S::IDC_COUNT);
        person.Click(person.Item(page, S::IDC_SEND));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(state) == u"发送成功!"; }, 30000)) << Utf8(person.Text(state));
        auto sends = services.web.RequestsTo("/tlx/sms/sendMsgForCharge");
        // The count is asserted before the first entry is used, and it also shows that two numbers
        // went out in one request.
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].Param("content"), Utf8(expected));
        EXPECT_EQ(sends[0].Param("nbUserName"), kAccount);
        const auto numbers = Split(sends[0].Param("mobileNum"));
        EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()), wanted);
        // The parameter read above is the decoded text, while the body is what went over the wire,
        // so only the body can show whether the text was encoded.
        EXPECT_EQ(sends[0].body.find(greeting), std::string::npos) << "the text went out unencoded";
        // One Chinese character is three bytes in UTF-8, and each byte becomes three characters
        // when percent-encoded. The first nine are thus the first character of the greeting: 本
        // becomes %E6%9C%AC.
        EXPECT_NE(sends[0].body.find(QUrl::toPercentEncoding(QString::fromStdString(greeting)).left(9).toStdString()),
                  std::string::npos)
            << sends[0].body;
        EXPECT_NE(WaitTooltip(person, u"短信发送成功!"), nullptr);
        person.Shot(page, QStringLiteral("sms-send-page"));

        // A count too small for every number: nothing goes out.
        services.web.SetCount("1");
        // Two numbers need at least two messages, and the gateway now reports one, so the send has
        // to stop before its first batch.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, recipients, QStringLiteral("13900000001,13900000002")));
        person.Click(person.Item(page, S::IDC_SEND));
        EXPECT_NE(WaitTooltip(person, u"您的账户余额不够,请充值!"), nullptr) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(state) == u"发送失败!"; })) << Utf8(person.Text(state));
        // The total is still the one request of the first send, which shows that the refusal came
        // before anything was sent.
        EXPECT_EQ(services.web.RequestsTo("/tlx/sms/sendMsgForCharge").size(), 1u);
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(balance) == u"1 条"; })) << Utf8(person.Text(balance));

        // The long template to 300 numbers goes in two batches; the second is refused: the page keeps its numbers.
        services.web.SetCount("100000");
        // The replies are used in the order given: the first batch is accepted with "0", the
        // second gets "-9" and ends the send halfway.
        services.web.SendRepliesInTurn({"0", "-9"});
        QString many;
        std::vector<std::string> all;
        // The numbers run from 13700000000 to 13700000299, all different, so it can be told
        // exactly where the first batch ended. The LL suffix keeps the start value wider than 32
        // bits.
        for (int i = 0; i < 300; ++i) {
            all.push_back(std::to_string(13700000000LL + i));
            many += (i ? QStringLiteral(",") : QString()) + QString::fromStdString(all.back());
        }
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, recipients, many));
        ASSERT_NO_FATAL_FAILURE(PickTemplate(person, page, 1));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(message) == Wide(longText); })) << Utf8(person.Text(message));
        person.Click(person.Item(page, S::IDC_SEND));
        // The page reports a failure as a whole even though the first batch was accepted; the
        // numbers and the tip below tell how far it came.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(state) == u"发送失败!"; }, 30000)) << Utf8(person.Text(state));
        sends = services.web.RequestsTo("/tlx/sms/sendMsgForCharge");
        ASSERT_EQ(sends.size(), 3u) << "two batches after the first send";
        // Index 0 is the earlier greeting, so the two batches of this send are at 1 and 2.
        const auto firstBatch = Split(sends[1].Param("mobileNum"));
        const auto secondBatch = Split(sends[2].Param("mobileNum"));
        ASSERT_FALSE(firstBatch.empty());
        ASSERT_FALSE(secondBatch.empty());
        // The batch size is not fixed here; the two sizes must only add up to all 300, so that no
        // number was dropped or sent twice.
        EXPECT_EQ(firstBatch.size() + secondBatch.size(), all.size());
        // Cuts off as many numbers as the first batch took: had it held 200, the rest would start
        // at 13700000200. The comparison that follows includes their order.
        const std::vector<std::string> unsent(all.begin() + static_cast<long>(firstBatch.size()), all.end());
        EXPECT_EQ(Split(Utf8(person.Text(recipients))), unsent) << "the page keeps only the numbers not reached";
        CString note;
        // The tip is put together from the sizes just measured, so its two figures must agree with
        // what the gateway received.
        note.Format(u"已有%d个号码收到短信，未发送的%d个号码留在接收号码中。", static_cast<int>(firstBatch.size()),
                    static_cast<int>(unsent.size()));
        HWND tip = WaitTooltip(person, note);
        EXPECT_NE(tip, nullptr) << Utf8(note);
        // The picture takes the tip along when it was found. A missing tip has already been
        // recorded, and the empty list lets the remaining steps go on.
        person.Shot(page, QStringLiteral("sms-send-halfway"), tip != nullptr ? std::vector<HWND>{tip} : std::vector<HWND>{});

        person.Click(person.Item(page, S::IDC_CLOSE));
        EXPECT_TRUE(person.WaitGone(page));
    });
}

TEST(SmsScenario, ATemplateOrderIsSubmittedApprovedAndDeleted)
{
    ScenarioHarness harness;
    SmsServices services(harness);
    services.web.SetCount("50");
    const CString title = u"会员日";
    const CString content = u"每周三会员日，全场九折，凭短信领取小礼品。";
    // Counts the stored templates of this title. It is asked three times: "0" while the order is
    // under review, "1" once it is approved and "0" again after the deletion.
    const CString templates = u"SELECT COUNT(*) FROM x_SMSTemplet WHERE Tittle = '会员日'";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"短信模板定制"); });
        CDlgMsgTemp* page = ShownPage<CDlgMsgTemp>(person, u"短信模板定制");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        // The page has to be idle before anything is typed or submitted, since it may still be
        // loading its orders.
        ASSERT_TRUE(person.WaitFor([&] { return !page->Busy(); }));
        HWND dlg = page->GetSafeHwnd();
        HWND grid = page->GridHandle();

        // Submitted without an account: the sign-in first, then the order.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(dlg, CDlgMsgTemp::IDC_TITLE), ToQString(title)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(dlg, CDlgMsgTemp::IDC_CONTENT), ToQString(content)));
        // The submit button is what brings up the sign-in here. It is not clicked a second time
        // afterwards, so the order has to go on by itself once the account is known.
        ASSERT_TRUE(SignInOnline(person, services, person.Item(dlg, CDlgMsgTemp::IDC_SUBMIT)));
        ASSERT_TRUE(AnswerBox(person, smstemp::kSubmitted)) << person.DescribeWindows();
        // Exactly one request shows that the interruption by the sign-in did not submit the order
        // twice.
        ASSERT_EQ(services.web.EngineRequests(59), 1u);
        const auto orders = services.web.Orders();
        ASSERT_EQ(orders.size(), 1u);
        const std::string code = orders[0].code;
        EXPECT_EQ(orders[0].title, Utf8(title));
        EXPECT_EQ(orders[0].content, Utf8(content));
        EXPECT_EQ(StoreCell(person, u"SELECT Status FROM x_MsgTempOrder WHERE OrderCode = '" + Wide(code) + u"'"), "1");
        // Row 1 is the first order; column 2 holds its title and column 4 its state. The page must
        // be idle as well, so that the cells are not read during a reload.
        ASSERT_TRUE(person.WaitFor([&] {
            return !page->Busy() && CellText(person, grid, 2, 1) == title && CellText(person, grid, 4, 1) == u"审核中";
        })) << Utf8(CellText(person, grid, 2, 1));
        EXPECT_TRUE(person.Text(person.Item(dlg, CDlgMsgTemp::IDC_TITLE)).IsEmpty());
        EXPECT_EQ(StoreCell(person, templates), "0");

        // Approved at the order API; the page opened again follows its order under review, and lists it
        // approved once the API has said so.
        services.web.Approve(code);
        ASSERT_TRUE(CloseTab(person, u"短信模板定制"));
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"短信模板定制"); });
        // The old page went with its tab, so the page, its window and its grid are all fetched
        // anew; the earlier values must not be used from here on.
        page = ShownPage<CDlgMsgTemp>(person, u"短信模板定制");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        dlg = page->GetSafeHwnd();
        grid = page->GridHandle();
        // The grid and the store have to agree: the row reads 通过 and the stored status has gone
        // from 1 to 2. The longer wait of 30 seconds leaves room for the page to ask the order
        // API.
        ASSERT_TRUE(person.WaitFor([&] {
            return !page->Busy() && CellText(person, grid, 4, 1) == u"通过" &&
                   StoreCell(person, u"SELECT Status FROM x_MsgTempOrder WHERE OrderCode = '" + Wide(code) + u"'") == "2";
        }, 30000)) << Utf8(CellText(person, grid, 4, 1));
        EXPECT_EQ(CellText(person, grid, 2, 1), title);
        EXPECT_TRUE(CellText(person, grid, 3, 1).IsEmpty()) << "an approved order shows no text";
        EXPECT_EQ(StoreCell(person, templates), "1");
        person.Shot(main, QStringLiteral("sms-template-orders"));

        // Deleted after its question: the template and its order go; an approved order is not cancelled remotely.
        person.Click(grid, CellCentre(person, grid, 6, 1));
        HWND question = person.WaitMessageBox(smstemp::kDeleteQuestion);
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        // Waiting for the text "0" makes sure that the query was answered, as a failed one would
        // give an empty string.
        ASSERT_TRUE(person.WaitFor([&] { return !page->Busy() && StoreCell(person, templates) == "0"; }));
        EXPECT_EQ(StoreCell(person, u"SELECT COUNT(*) FROM x_MsgTempOrder WHERE MsgTempTitle = '会员日'"), "0");
        // Checked last, when the page is idle and both records are gone, so a request for
        // cancelling would have had its chance to arrive.
        EXPECT_TRUE(services.web.RequestsTo("/tlx/sc/ajax_updateOrderStatus").empty());
    });
}

TEST(SmsScenario, TheShopSecretaryTakesOnlyAWholeMobile)
{
    ScenarioHarness harness;
    SmsServices services(harness);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"商铺秘书"); });
        HWND dlg = person.WaitWindow(CString(CMainHost::kProductName) + u"-商铺秘书");
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        HWND mobile = person.Item(dlg, CStoreMgr::IDC_MOBILE);

        // Ten digits: the tip, the window stays and nothing is asked.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, mobile, QStringLiteral("1380013800")));
        person.Click(person.Item(dlg, IDOK));
        // The tip is awaited first: only after it has come do the visible window and the empty
        // request list say something about the refusal.
        HWND tip = WaitTooltip(person, u"请输入正确的手机号码！");
        ASSERT_NE(tip, nullptr) << person.DescribeWindows();
        person.Shot(dlg, QStringLiteral("sms-shop-secretary"), {tip});
        EXPECT_TRUE(person.IsVisible(dlg));
        EXPECT_TRUE(services.web.RequestsTo("/tlx/liant/getStatus").empty());

        // Eleven: the summary is asked for and the window closes; the number is not kept.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, mobile, QStringLiteral("13800138000")));
        person.Click(person.Item(dlg, IDOK));
        ASSERT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return !services.web.RequestsTo("/tlx/liant/getStatus").empty(); }));
        Json::Value who;
        who["id"] = 1;
        // Operator 1's contact is still empty, although the same number typed on the reminder page
        // of the settings is stored there.
        EXPECT_EQ(Utf8(JsonText(JsonMember(Reply(person, "user.r", who), "contact"))), "");
    });
}

} // namespace
} // namespace oxa::scenario
