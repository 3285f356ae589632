// The item grid's column set-up holds for rows the screen adds after it: the
// layout and the loading grow the grid past its first 11 rows.
#include "billentry/BillEditDlg.h"
#include "shell/MVMainDlg.h"

#include "ClientHarness.h"
#include "GuiWait.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using C = CBillEditDlg::Column;

// The tests call MakeScreen themselves, so the screen's decimals are chosen before the dialog
// exists. The grid handle belongs to the dialog and is dead once TearDown has destroyed it.
class BillGridGrowth : public ::testing::Test {
  protected:
    void TearDown() override
    {
        // The dialog goes first, while its owner window and the harness with the main dialog's
        // settings are still there.
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        if (owner && IsWindow(owner))
            DestroyWindow(owner);
        harness.reset();
        oxa::test::Settle();
    }

    // count and price decimals that differ from each other and from the defaults
    void MakeScreen(int countDecimals, int priceDecimals)
    {
        // The decimals are set before Create, so the column set-up that runs with the dialog can
        // read them; set afterwards, they would come too late for it.
        harness = std::make_unique<oxa::test::ClientHarness>();
        harness->Main().m_nCountDecimals = countDecimals;
        harness->Main().m_nPriceDecimals = priceDecimals;
        owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        dlg = std::make_unique<CBillEditDlg>();
        dlg->m_strMode = u"销售";
        ASSERT_TRUE(dlg->Create(CBillEditDlg::IDD, CWnd::FromHandle(owner)));
        grid = dlg->ItemGrid();
        ASSERT_NE(grid, nullptr);
    }
    std::u16string Text(long col, long row) const
    {
        // The extra element keeps a terminating zero even behind a text of SS_READ_MAX characters.
        char16_t buffer[SS_READ_MAX + 1] = {};
        SSGetData(grid, col, row, buffer);
        return buffer;
    }

    std::unique_ptr<oxa::test::ClientHarness> harness;
    std::unique_ptr<CBillEditDlg> dlg;
    HWND owner = nullptr;
    HWND grid = nullptr;
};

TEST_F(BillGridGrowth, RowsAddedLaterKeepTheColumnsNumberCells)
{
    MakeScreen(3, 4);
    ASSERT_TRUE(SSSetMaxRows(grid, 14));

    // Row 13 did not exist when the columns were set up. 3 and 4 differ, so a mix-up of count and
    // price decimals shows.
    SS_CELLTYPE qty;
    ASSERT_TRUE(SSGetCellType(grid, C::kColQty, 13, &qty));
    EXPECT_EQ(qty.kind, SSCellKind::Number);
    EXPECT_EQ(qty.decimals, 3);
    SS_CELLTYPE price;
    ASSERT_TRUE(SSGetCellType(grid, C::kColPrice, 13, &price));
    EXPECT_EQ(price.kind, SSCellKind::Currency);
    EXPECT_EQ(price.decimals, 4);
    SS_CELLTYPE name;
    ASSERT_TRUE(SSGetCellType(grid, C::kColName, 13, &name));
    EXPECT_EQ(name.kind, SSCellKind::Edit);
    EXPECT_EQ(name.maxLength, 200);

    // With 3 decimals and thousands grouping, 1234.5 reads back as 1,234.500, so the added row
    // formats as well as reports its type.
    ASSERT_TRUE(SSSetData(grid, C::kColQty, 13, u"1234.5"));
    EXPECT_EQ(Text(C::kColQty, 13), u"1,234.500");
    ASSERT_TRUE(SSSetData(grid, C::kColQty, 14, u"abc"));
    EXPECT_EQ(Text(C::kColQty, 14), u"") << "a number cell takes no letters";
}

} // namespace
