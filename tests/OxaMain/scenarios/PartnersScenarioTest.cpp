// The owner keeps the customer list "客户欠款" on the demo store: opens it from
// the home page, picks a customer by its pinyin, hides the zero balances, adds
// a customer (refused empty and with a supplier's name), changes one from its
// row, stops and re-enables one, is refused a receipt for a stopped one,
// deletes one, previews the list and exports it.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "partners/CustListDlg.h"
#include "partners/PartnerListRules.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace oxa::scenario {
namespace {

using bills::CellCentre;
using bills::CentreOf;
using bills::Retype;
using bills::Shown;
using bills::Utf8;
using products::WaitBalloon;
using namespace partners;

// Null while there is no main window or while the active tab is some other page. The opening step
// therefore calls it again at each poll until the customer list is in front.
CCustListDlg* CustomerPage()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CCustListDlg*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

// The grid row of that name (0 when none). GUI thread.
long RowOf(CCustListDlg* page, const CString& name)
{
    // The name must match in full and the first match wins. Rows count from 1, so 0 is free to
    // mean "none" and must not be used for a click.
    const HWND grid = page->ListGrid();
    for (long row = 1; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, PCOL_NAME, row) == name)
            return row;
    return 0;
}

// Counts down to the first blank name, since the grid may hold more rows than customers. An empty
// list gives 0.
long ListedRows(CCustListDlg* page)
{
    long rows = 0;
    const HWND grid = page->ListGrid();
    while (rows < SSGetMaxRows(grid) && !CUtils::GetCellText(grid, PCOL_NAME, rows + 1).IsEmpty())
        ++rows;
    return rows;
}

// Opens the list and hands back its page, or null after recording the failure; the caller has to
// test for null before using it.
CCustListDlg* OpenCustomers(Driver& person)
{
    if (!products::ClickBaseDataTile(person, u"客户欠款"))
        return nullptr;
    CCustListDlg* page = nullptr;
    // Waits for a customer known to be in the demo data, which shows that the rows have arrived
    // and not just the page. RowOf reads the grid through page, so it stands behind the Shown
    // test.
    const bool loaded = person.WaitFor([&] {
        page = CustomerPage();
        return Shown(page) && RowOf(page, u"张记便利店") > 0;
    });
    EXPECT_TRUE(loaded) << "the customer list never showed its customers: " << person.DescribeWindows();
    return loaded ? page : nullptr;
}

// The order of the steps matters. 青禾新客户 is added, changed and deleted within the run, so the
// export can prove that it is gone. 刘记早餐店, with its zero balance, serves the hiding, the stopping
// and the export, and is enabled again in between.
TEST(PartnersScenario, CustomersCardRowActionsAndPrint)
{
    ScenarioHarness harness;
    const QString exported = QString::fromStdString(harness.Folder()) + QStringLiteral("/客户欠款.xlsx");
    // Both helpers are created before the run and outlive it: opened gathers the files the program
    // opens, dialogs follows the preview.
    OpenedFiles opened;
    QtDialogs dialogs(QStringLiteral("partners-customer-preview"));
    harness.Run([&](Driver& person) {
        // The driver exists only inside the run, so the dialogs helper receives it here, before
        // the program can show a preview.
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CCustListDlg* page = OpenCustomers(person);
        ASSERT_NE(page, nullptr);
        // The page is built from a table for its kind of list, so the control ids come from the
        // customer entry of that table and not from fixed constants.
        const PartnerListIds& ids = kCustomerListKind.ids;
        const auto item = [&](int id) { return person.Item(page->GetSafeHwnd(), id); };
        const HWND grid = item(ids.nListGrid);
        // 零售客户 must stay out of this list. The other two are checked as present before the steps
        // below filter and change the rows.
        person.OnGui([&] {
            EXPECT_EQ(RowOf(page, u"零售客户"), 0);
            EXPECT_GT(RowOf(page, u"刘记早餐店"), 0);
            EXPECT_GT(RowOf(page, u"老周烟酒行"), 0);
        });
        person.Shot(main, QStringLiteral("partners-customers"));

        // Pinyin typed, the customer picked in the drop-down, 查找: one row.
        HWND search = item(ids.nSearch);
        Retype(person, search, QStringLiteral("zjbld"));
        int pickRow = -1;
        // The pick is made with the mouse, so the picker need not narrow to one name: its rows are
        // searched in column 1, and 张记便利店 may stand at any position.
        ASSERT_TRUE(person.WaitFor([&] {
            CCompSelectDlg* picker = page->m_pPicker;
            if (!Shown(picker))
                return false;
            for (int i = 0; i < picker->m_list.GetItemCount(); ++i)
                if (picker->m_list.GetItemText(i, 1) == u"张记便利店")
                    pickRow = i;
            return pickRow >= 0;
        })) << "the picker never offered 张记便利店";
        // The left field tells the list which rectangle is wanted, here the whole row, and is then
        // overwritten with the answer.
        RECT rowRect{};
        person.OnGui([&] {
            rowRect.left = LVIR_BOUNDS;
            ::SendMessageW(page->m_pPicker->m_list.GetSafeHwnd(), LVM_GETITEMRECT, pickRow,
                           reinterpret_cast<LPARAM>(&rowRect));
        });
        person.Click(page->m_pPicker->m_list.GetSafeHwnd(), CentreOf(rowRect));
        // The name alone could have been typed; the filled m_strSelId shows that a customer was
        // really picked.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(search) == u"张记便利店" && !page->m_strSelId.IsEmpty(); }))
            << "the pick did not reach the box: " << Utf8(person.Text(search));
        person.Click(item(ids.nFind));
        // Both tests are needed: one row in all, and that row is 张记便利店.
        ASSERT_TRUE(person.WaitFor([&] { return ListedRows(page) == 1 && RowOf(page, u"张记便利店") == 1; }))
            << "查找 did not narrow the list to 张记便利店";
        // The search box has to be emptied before the next 查找, because the later steps need the
        // other customers back in the list.
        Retype(person, search, QString());
        person.Key(search, Qt::Key_Backspace);
        person.Click(item(ids.nFind));
        ASSERT_TRUE(person.WaitFor([&] { return ListedRows(page) > 1; })) << "the whole list did not come back";

        // 隐藏零欠款, then 显示全部.
        person.Click(item(ids.nHideZero));
        // 刘记早餐店 has no balance, so it marks the effect: it leaves the list when zeros are hidden
        // and returns after the second click. The same button does both, and its caption names
        // what the next click would do.
        ASSERT_TRUE(person.WaitFor([&] { return RowOf(page, u"刘记早餐店") == 0; })) << "zero balances still listed";
        EXPECT_EQ(person.Text(item(ids.nHideZero)), CString(u"显示全部(&S)"));
        person.Click(item(ids.nHideZero));
        ASSERT_TRUE(person.WaitFor([&] { return RowOf(page, u"刘记早餐店") > 0; }));

        // 新增客户: refused empty and with a supplier's name, then saved; the card stays, empty.
        person.Click(item(ids.nNew));
        // The handle of the name box also tells whether the card is open, through its visibility,
        // in the steps that follow.
        HWND name = item(ids.cardEdits[CARD_NAME]);
        // Waits for the caret as well as the card, as the text typed below is meant for this box.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(name) && ::GetFocus() == name; }))
            << "the card did not open with the caret in the name";
        person.Click(item(ids.nSave));
        std::string balloon;
        EXPECT_TRUE(WaitBalloon(person, page->m_tip, u"客户名称不能为空！", &balloon)) << balloon;
        person.TypeText(name, QStringLiteral("华联食品批发部"));
        person.Click(item(ids.nSave));
        // 华联食品批发部 is a supplier, so the refusal shows that a name must be free among customers and
        // suppliers together.
        EXPECT_TRUE(WaitBalloon(person, page->m_tip, u"请输入与客户或供应商不重复的名称！", &balloon)) << balloon;
        // Retype replaces the refused name; TypeText was enough for the first one because the box
        // was still empty.
        Retype(person, name, QStringLiteral("青禾新客户"));
        person.TypeText(item(ids.cardEdits[CARD_LINKMAN]), QStringLiteral("吴敏"));
        person.Shot(main, QStringLiteral("partners-customer-card"));
        person.Click(item(ids.nSave));
        ASSERT_TRUE(person.WaitFor([&] { return RowOf(page, u"青禾新客户") > 0; })) << "the new customer is not listed";
        // Saving a new customer leaves the card open and emptied for the next one. Saving a change
        // to an existing customer closes it, as the step after the double-click checks.
        EXPECT_TRUE(person.IsVisible(name)) << "the card closed after a new customer";
        EXPECT_EQ(person.Text(name), CString());
        person.Click(item(ids.nCancel));
        ASSERT_TRUE(person.WaitFor([&] { return !person.IsVisible(name); }));

        // A double-click opens the row; the phone changed and saved closes the card.
        // The cancel reloads the list; the rows are read once it is back.
        long row = 0;
        ASSERT_TRUE(person.WaitFor([&] { return (row = RowOf(page, u"青禾新客户")) > 0; }))
            << "the list did not come back after 取消";
        person.DoubleClick(grid, CellCentre(person, grid, PCOL_NAME, row));
        // Waits until the customer's data is in the card, not just the card itself, so that the
        // load can't overwrite the phone number typed next.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(name) && person.Text(name) == u"青禾新客户"; }))
            << "the double-click did not open the customer";
        Retype(person, item(ids.cardEdits[CARD_PHONE]), QStringLiteral("13512345678"));
        person.Click(item(ids.nSave));
        ASSERT_TRUE(person.WaitFor([&] { return !person.IsVisible(name); })) << "the card stayed after a change";
        // The row is looked up again at each poll, since saving reads the list anew and the
        // customer may move.
        EXPECT_TRUE(person.WaitFor([&] {
            row = RowOf(page, u"青禾新客户");
            return row > 0 && CUtils::GetCellText(grid, PCOL_PHONE, row) == u"13512345678";
        })) << "the changed phone is not listed";

        // 停用: refused with a balance; a zero customer stopped, its receipt refused, enabled again.
        long owing = 0;
        // Finds the first customer who has a balance and is not stopped. A cell without a number
        // makes SSGetFloat return false and is passed over. Setting owing ends the loop, and the
        // ASSERT below reports when nobody qualifies.
        person.WaitFor([&] {
            for (long r = 1; r <= ListedRows(page) && owing == 0; ++r) {
                double value = 0;
                if (SSGetFloat(grid, PCOL_BALANCE, r, &value) && value != 0 &&
                    CUtils::GetCellText(grid, PCOL_STOP, r) == u"0")
                    owing = r;
            }
            return owing > 0;
        });
        ASSERT_GT(owing, 0) << "the demo store has no customer with a balance";
        person.Click(grid, CellCentre(person, grid, PCOL_STOP, owing));
        EXPECT_TRUE(WaitBalloon(person, page->m_tip, u"该客户当前欠款金额不为零，不允许停用", &balloon)) << balloon;
        // Clicking the cell may change the mark before the refusal puts it back, so the check
        // waits for 0 and does not read the cell once.
        EXPECT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(grid, PCOL_STOP, owing) == u"0"; }));
        long zero = 0;
        ASSERT_TRUE(person.WaitFor([&] { return (zero = RowOf(page, u"刘记早餐店")) > 0; }));
        // Asks the stored record and not the grid cell, and keeps asking, because the change
        // reaches the store some time after the click.
        const auto stopped = [&](int want) {
            return person.WaitFor([&] {
                Json::Value stored;
                CMVGetJsonData().ReadRecord(u"companies", 0, u"刘记早餐店", u"id,is_stop", stored);
                return stored["is_stop"].asInt() == want;
            });
        };
        // The row number in zero serves this click and the two that follow, as nothing between
        // them reloads the list. After 查找 the row is looked up again.
        person.Click(grid, CellCentre(person, grid, PCOL_STOP, zero));
        ASSERT_TRUE(stopped(1)) << "刘记早餐店 was not stopped";
        EXPECT_EQ(bills::CellText(person, grid, PCOL_STOP, zero), CString(u"1"));
        // The receipt has to be tried between stopping and enabling, while the stored mark is 1;
        // that is the state the refusal depends on.
        person.Click(grid, CellCentre(person, grid, PCOL_MONEY, zero));
        EXPECT_TRUE(WaitBalloon(person, page->m_tip, u"该客户已停用，要收款请先启用！", &balloon)) << balloon;
        person.Click(grid, CellCentre(person, grid, PCOL_STOP, zero));
        ASSERT_TRUE(stopped(0)) << "刘记早餐店 was not enabled again";
        // Reads the list again, so the mark checked next comes from the store and not from what
        // the clicks left in the cell.
        person.Click(item(ids.nFind));
        EXPECT_TRUE(person.WaitFor([&] {
            const long r = RowOf(page, u"刘记早餐店");
            return r > 0 && CUtils::GetCellText(grid, PCOL_STOP, r) == u"0";
        })) << "the re-enabled customer reads stopped after a reload";

        // 删除, confirmed.
        ASSERT_TRUE(person.WaitFor([&] { return (row = RowOf(page, u"青禾新客户")) > 0; }));
        // The customer added by this run is the one deleted, which leaves the demo customers as
        // the later steps expect them.
        person.Click(grid, CellCentre(person, grid, PCOL_DELETE, row));
        HWND box = person.WaitMessageBox(u"您确认删除当前选中的客户吗？");
        ASSERT_NE(box, nullptr) << "no confirmation: " << person.DescribeWindows();
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitFor([&] { return RowOf(page, u"青禾新客户") == 0; })) << "the customer is still listed";

        // 预览 of the list as the grid holds it.
        ASSERT_TRUE(person.WaitFor([&] { return RowOf(page, u"张记便利店") > 0; }));
        person.Click(item(ids.nPreview));
        // The preview is followed through the dialogs helper attached at the start; one page or
        // more means that it was drawn.
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() >= 1; })) << person.DescribeWindows();

        // 导出 through the save dialog: every customer the service returns, read back.
        person.Click(item(ids.nExport));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), exported));
        // The program opens the workbook it has exported, and that is taken as the sign that the
        // file is ready to be read.
        ASSERT_TRUE(person.WaitFor([&] { return opened.Paths().contains(exported); }))
            << opened.Paths().join(u',').toStdString();
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(exported), sheet, reason)) << Utf8(reason);
        std::vector<std::u16string> names;
        // Row 1 holds the headings, so the names start at row 2; they stand in column 1.
        for (int r = 2; r <= sheet.LastRow(); ++r)
            names.push_back(sheet.Text(r, 1));
        const auto holds = [&](const std::u16string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        EXPECT_TRUE(holds(u"张记便利店"));
        // The expected result follows the page's own flag, read on the GUI thread: 刘记早餐店 must be
        // in the workbook when zeros are shown and missing when they are hidden.
        bool showZero = true;
        person.OnGui([&] { showZero = page->m_bShowZeroBalance; });
        EXPECT_EQ(holds(u"刘记早餐店"), showZero) << "a zero balance goes out only while zeros are shown";
        EXPECT_FALSE(holds(u"青禾新客户")) << "deleted";
        // Leaving is part of the scenario: after the preview and the export the program still has
        // to close from its main window.
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
