// The sales and purchase bill page as the counter uses it, on the demo store: a
// sale to the member customer with a second line in its larger unit and the
// whole-bill rate, the return radio; the history list and a bill opened from it;
// a purchase bill for an operator who may not see purchase prices.
#include "BillSteps.h"
#include "ScenarioHarness.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillListDlg.h"
#include "billlists/BillMainDlg.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>
#include <platform/ui/ListView.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace oxa::scenario {
namespace {
using namespace bills;
constexpr int kLoginButton = 1407;
constexpr int kUserCombo = 1366;
const CString kBuyer = u"采购员";

TEST(BillEntryScenario, SaleToAMemberWithASecondUnitTheRateAndTheReturnRadio)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CBillEditDlg* entry = OpenFromHomeTile(person, u"销售单");
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND dlg = entry->GetSafeHwnd();
        HWND grid = entry->ItemGrid();
        EXPECT_EQ(::GetFocus(), person.Item(dlg, E::IDC_PARTNER)) << "a new bill starts in the partner name";

        // A new sale: its title and the proposed number of today.
        EXPECT_EQ(ItemText(person, entry, E::IDC_TITLE), CString(u"销售单"));
        const CString code = ItemText(person, entry, E::IDC_CODE);
        EXPECT_EQ(code.Left(3), CString(u"XSD")) << Utf8(code);
        EXPECT_EQ(entry->m_strBillCode, code);

        // The member: her arrears on the statement link, her level and its rate.
        ASSERT_NO_FATAL_FAILURE(PickPartner(person, entry, QStringLiteral("王"), u"王芳"));
        EXPECT_EQ(ItemText(person, entry, E::IDC_PARTNER), CString(u"王芳"));
        EXPECT_TRUE(person.WaitFor([&] { return ItemText(person, entry, E::IDC_PARTNER_HINT) == u"[金卡会员]"; }))
            << Utf8(ItemText(person, entry, E::IDC_PARTNER_HINT));
        EXPECT_EQ(ItemText(person, entry, E::IDC_RATE), CString(u"90.0000"));
        EXPECT_EQ(ItemText(person, entry, E::IDC_STATEMENT).Left(3), CString(u"欠款："))
            << Utf8(ItemText(person, entry, E::IDC_STATEMENT));
        EXPECT_TRUE(::IsWindowEnabled(person.Item(dlg, E::IDC_STATEMENT)));
        // The save needs her id, not only her name in the edit.
        CString partnerId;
        person.OnGui([&] { partnerId = entry->m_strPartnerId; });
        EXPECT_FALSE(partnerId.IsEmpty()) << "the picked partner's id was lost";

        // 矿泉水 by its pinyin; a named customer without an own price buys at the wholesale price.
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 1, QStringLiteral("kqs")));
        EXPECT_EQ(CellText(person, grid, E::kColName, 1), CString(u"矿泉水 550ml"));
        EXPECT_EQ(CellText(person, grid, E::kColUnit, 1), CString(u"瓶"));
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColPrice, 1)), 1.5)
            << Utf8(CellText(person, grid, E::kColPrice, 1));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, grid, 1, QStringLiteral("3")));
        EXPECT_TRUE(person.WaitFor([&] { return Number(CUtils::GetCellText(grid, E::kColAmount, 1)) == 4.5; }))
            << "金额 " << Utf8(CellText(person, grid, E::kColAmount, 1));
        person.Shot(main, QStringLiteral("bill-entry-sale"));

        // 绿茶 (an id of two digits) on the second line, then 箱 from its unit picker cell: 15 bottles a case.
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 2, QStringLiteral("lc")));
        EXPECT_EQ(CellText(person, grid, E::kColName, 2), CString(u"绿茶 500ml"));
        const double bottleList = Number(CellText(person, grid, E::kColListPrice, 2));
        const double bottlePrice = Number(CellText(person, grid, E::kColPrice, 2));
        ASSERT_NO_FATAL_FAILURE(PickUnit(person, entry, grid, 2, 1, u"箱", QStringLiteral("bill-entry-unit-picker")));
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColRatio, 2)), 15);
        EXPECT_NEAR(Number(CellText(person, grid, E::kColListPrice, 2)), bottleList * 15, 0.005)
            << "原价 " << Utf8(CellText(person, grid, E::kColListPrice, 2));
        EXPECT_NEAR(Number(CellText(person, grid, E::kColPrice, 2)), bottlePrice * 15, 0.005)
            << "单价 " << Utf8(CellText(person, grid, E::kColPrice, 2));
        // Two cases.
        EXPECT_NO_FATAL_FAILURE(TypeQuantity(person, grid, 2, QStringLiteral("2")));
        person.Shot(main, QStringLiteral("bill-entry-second-unit"));

        // The whole-bill rate 90: the due amount follows the bill total.
        double total = 0;
        person.OnGui([&] { total = entry->BillTotal(); });
        EXPECT_GT(total, 4.5);
        Retype(person, person.Item(dlg, E::IDC_RATE), QStringLiteral("90"));
        CString expectedDue;
        expectedDue.Format(u"%.2f", total * 0.9);
        EXPECT_TRUE(person.WaitFor([&] { return std::fabs(Number(ItemText(person, entry, E::IDC_DUE)) - Number(expectedDue)) < 0.006; }))
            << "due " << Utf8(ItemText(person, entry, E::IDC_DUE)) << " for the total " << total;
        // A named customer pays nothing at once.
        EXPECT_EQ(Number(ItemText(person, entry, E::IDC_PAID)), 0) << Utf8(ItemText(person, entry, E::IDC_PAID));

        // The return radio: every named line changes its sign.
        const double qty1 = Number(CellText(person, grid, E::kColQty, 1));
        const double amount1 = Number(CellText(person, grid, E::kColAmount, 1));
        person.Click(person.Item(dlg, E::IDC_KIND_RETURN));
        ASSERT_TRUE(person.WaitFor([&] { return entry->m_strKind == u"2"; })) << "the return radio set no kind";
        EXPECT_TRUE(person.WaitFor([&] { return Number(CUtils::GetCellText(grid, E::kColQty, 1)) == -qty1; }))
            << "数量 " << Utf8(CellText(person, grid, E::kColQty, 1));
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColAmount, 1)), -amount1);
        EXPECT_LT(Number(CellText(person, grid, E::kColQty, 2)), 0);
        // The graphic radios keep their own state.
        int returnChecked = -1, outChecked = -1;
        person.OnGui([&] {
            returnChecked = entry->m_rdoReturn.GetCheck();
            outChecked = entry->m_rdoOut.GetCheck();
        });
        EXPECT_EQ(returnChecked, 1);
        EXPECT_EQ(outChecked, 0);
        person.Shot(main, QStringLiteral("bill-entry-return"));
    });
}

TEST(BillEntryScenario, HistoryListsThisMonthsBillsAndADoubleClickLoadsOne)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CBillEditDlg* entry = OpenFromHomeTile(person, u"销售单");
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();

        // 查看历史单据 on an untouched bill: the list of this month's sales, without a question.
        person.Click(person.Item(entry->GetSafeHwnd(), E::IDC_HISTORY));
        CBillListDlg* list = nullptr;
        HWND grid = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            list = BillPage() != nullptr ? BillPage()->ListPage() : nullptr;
            if (!Shown(list) || Shown(entry))
                return false;
            grid = ::GetDlgItem(list->GetSafeHwnd(), CBillListDlg::IDC_GRID);
            return grid != nullptr && !CUtils::GetCellText(grid, 2, 1).IsEmpty();
        })) << "the list never showed a bill; " << person.DescribeWindows();
        // The demo store's eight sales of this month (a return among them, two on account of 佳美超市); last
        // month's three are not listed.
        int bills = 0;
        person.OnGui([&] {
            for (long row = 1; row <= SSGetMaxRows(grid); ++row)
                bills += CUtils::GetCellText(grid, 2, row).IsEmpty() ? 0 : 1;
        });
        EXPECT_EQ(bills, 8);
        for (int row = 1; row <= bills; ++row)
            EXPECT_EQ(CellText(person, grid, 2, row).Left(3), CString(u"XSD")) << row;
        EXPECT_EQ(ItemText(person, list, CBillListDlg::IDC_PERIOD), CString(u"本月"));
        person.Shot(main, QStringLiteral("bill-list"));

        // A double click on the first bill opens it in the entry page.
        const CString code = CellText(person, grid, 2, 1);
        const CString partner = CellText(person, grid, 3, 1);
        person.DoubleClick(grid, CellCentre(person, grid, 3, 1));
        // The load asks the service several times and the screen answers meanwhile:
        // the bill is whole once 取消 stands on 2103, its last step.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(entry) && entry->m_strBillCode == code && ItemText(person, entry, E::IDC_CLEAR) == u"取消(&C)";
        })) << "the bill " << Utf8(code) << " was not loaded; the entry shows " << Utf8(entry->m_strBillCode)
            << " and 2103 reads " << Utf8(ItemText(person, entry, E::IDC_CLEAR));
        EXPECT_FALSE(CBillEditDlg::IsNewBillId(entry->m_strBillId));
        EXPECT_EQ(ItemText(person, entry, E::IDC_CODE), code);
        EXPECT_EQ(ItemText(person, entry, E::IDC_PARTNER), partner);
        EXPECT_EQ(ItemText(person, entry, E::IDC_CLEAR), CString(u"取消(&C)"));
        EXPECT_FALSE(CellText(person, entry->ItemGrid(), E::kColName, 1).IsEmpty()) << "no lines loaded";
        person.Shot(main, QStringLiteral("bill-entry-loaded"));
    });
}

// An operator who may enter and print purchase bills but not see purchase prices.
void AddBuyerWithoutPurchasePrices(ScenarioHarness& harness)
{
    harness.PrepareStore([](const auto& request) {
        Json::Value add;
        add["cmd"] = "user.i";
        add["usr"] = Utf8(kBuyer);
        const Json::Value added = request(add);
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        Json::Value auth;
        auth["cmd"] = "user.auth.w";
        auth["id"] = added["id"];
        auth["auth"] = "0400,0401,0403,0406,0407";
        ASSERT_EQ(request(auth)["rst"].asInt(), 1);
    });
}

TEST(BillEntryScenario, PurchaseForAnOperatorWithoutPurchasePricesMasksThem)
{
    ScenarioHarness harness;
    AddBuyerWithoutPurchasePrices(harness);
    harness.Run([&](Driver& person) {
        // The buyer, third in the login's list after the demo store's 老板 and 店员, has no password.
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        HWND combo = person.Item(login, kUserCombo);
        person.Click(combo);
        // One key at a time: each moves the list's selection once it has taken the last.
        for (int wanted = 1; wanted <= 2; ++wanted) {
            person.Key(combo, Qt::Key_Down);
            person.WaitFor([&] {
                int selected = -1;
                person.OnGui([&] { selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)); });
                return selected == wanted;
            });
        }
        person.Key(combo, Qt::Key_Return);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(combo) == kBuyer; })) << Utf8(person.Text(combo));
        person.Click(person.Item(login, kLoginButton));
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        bool mayNotSee = false;
        person.OnGui([&] { mayNotSee = !g_pMainDlg->HasRight(u"0100") && g_pMainDlg->HasRight(u"0401"); });
        ASSERT_TRUE(mayNotSee) << "the buyer's rights did not arrive";

        // 进货单 through the dispatcher, as the menu asks for it.
        person.WaitFor([] { return MainWindow()->m_pHomePanel != nullptr && MainWindow()->m_pHomePanel->IsWindowVisible(); });
        // Posted: a refusal would hold its message box open.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"进货单"); });
        CBillEditDlg* entry = WaitEntryPage(person);
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND dlg = entry->GetSafeHwnd();
        EXPECT_EQ(ItemText(person, entry, E::IDC_TITLE), CString(u"进货单"));
        EXPECT_EQ(entry->m_strBillCode.Left(3), CString(u"JHD")) << Utf8(entry->m_strBillCode);
        EXPECT_EQ(ItemText(person, entry, E::IDC_PARTNER_LABEL), CString(u"供应商名称："));

        // "***" in the due and paid places; the amounts themselves are hidden.
        EXPECT_TRUE(person.IsVisible(person.Item(dlg, E::IDC_DUE_MASK)));
        EXPECT_TRUE(person.IsVisible(person.Item(dlg, E::IDC_PAID_MASK)));
        EXPECT_FALSE(person.IsVisible(person.Item(dlg, E::IDC_DUE)));
        EXPECT_FALSE(person.IsVisible(person.Item(dlg, E::IDC_PAID)));
        EXPECT_EQ(ItemText(person, entry, E::IDC_DUE_MASK), CString(u"***"));
        EXPECT_EQ(ItemText(person, entry, E::IDC_PAID_MASK), CString(u"***"));

        // A line: the quantity shows, the price and amount columns have no width.
        HWND grid = entry->ItemGrid();
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 1, QStringLiteral("kqs")));
        EXPECT_EQ(CellText(person, grid, E::kColName, 1), CString(u"矿泉水 550ml"));
        int qtyWidth = 0, priceWidth = -1, amountWidth = -1, listWidth = -1;
        person.OnGui([&] {
            qtyWidth = SSGetColWidthInPixels(grid, E::kColQty);
            priceWidth = SSGetColWidthInPixels(grid, E::kColPrice);
            amountWidth = SSGetColWidthInPixels(grid, E::kColAmount);
            listWidth = SSGetColWidthInPixels(grid, E::kColListPrice);
        });
        EXPECT_GT(qtyWidth, 0);
        EXPECT_EQ(priceWidth, 0);
        EXPECT_EQ(amountWidth, 0);
        EXPECT_EQ(listWidth, 0);
        person.Shot(main, QStringLiteral("bill-entry-purchase-masked"));
    });
}

} // namespace
} // namespace oxa::scenario
