#pragma once
// An order screen on a store of the test's own, for the tests of the lines
// grid and of products and prices: the screen made from its template, its
// grids set up, master data made straight at the service, and the grid's
// notices and the pickers' answers sent as the grid and the pickers send them.
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "orders/OrderBillEditDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <memory>
#include <string>
#include <utility>

namespace oxa::test {

class OrderLinesScreen : public MoneyTest {
  protected:
    void SetUp() override
    {
        owner = CreateWindowExW(0, u"Static", u"orders", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        ClientHarness::TakeBoxes();
        dlg = std::make_unique<COrderBillEditDlg>();
        dlg->m_strBillType = u"销售";
        ASSERT_TRUE(dlg->Create(COrderBillEditDlg::IDD, CWnd::FromHandle(owner)));
        grid = dlg->LineGrid();
        totals = dlg->TotalGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(totals, nullptr);
        ASSERT_EQ(SSGetMaxCols(grid), ordercol::kCount);
        dlg->m_strPartnerCue = u"请输入客户名称";
        dlg->m_bLinesChanged = 0;
        dlg->m_bHeaderChanged = 0;
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd()) {
            dlg->m_bLinesChanged = 0;
            dlg->m_bHeaderChanged = 0;
            dlg->DestroyWindow();
        }
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        Settle();
    }

    std::string Text(long col, long row) const { return Utf8(CUtils::GetCellText(grid, col, row)); }
    std::string TotalText(long col) const { return Utf8(CUtils::GetCellText(totals, col, 1)); }
    void Put(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    void SetPartner(const CString& text) { dlg->SetDlgItemText(COrderBillEditDlg::IDC_PARTNER, text); }
    void PickPartner(const CString& name, int id)
    {
        SetPartner(name); // the picker writes the name itself
        const CString idText = Num(id);
        SendMessageW(dlg->m_hWnd, CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                     reinterpret_cast<LPARAM>(idText.GetString()));
    }
    void Activate(long col, long row) { SSSetActiveCell(grid, col, row); }
    std::pair<long, long> Active() const
    {
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }
    LRESULT Notify(UINT message, LPARAM lParam = 0, WPARAM id = COrderBillEditDlg::IDC_LINE_GRID)
    {
        return ::SendMessageW(dlg->m_hWnd, message, id, lParam);
    }
    // The grid's notice of the cell (col, row) left for the one to its right.
    void Leave(long col, long row)
    {
        Activate(col, row);
        SS_LEAVECELL leave{col, row, col + 1, row};
        Notify(SSM_LEAVECELL, reinterpret_cast<LPARAM>(&leave));
    }
    // A name typed into a line and its cell left.
    void TypeName(long row, const CString& name)
    {
        Put(ordercol::kName, row, name);
        Leave(ordercol::kName, row);
    }
    void Click(long col, long row)
    {
        Activate(col, row);
        SS_CELLCOORD cell{col, row};
        Notify(SSM_CLICK, reinterpret_cast<LPARAM>(&cell));
    }
    void PickProducts(const CString& records)
    {
        CString text = records;
        SendMessageW(dlg->m_hWnd, CSelectDlg::WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&text));
    }
    static CString Record(const std::string& code, const std::string& name, int id)
    {
        return CString(platform::Utf8ToWide(code + "," + name + ",个,," + std::to_string(id) + "~").c_str());
    }
    // A product of main unit 个 and second unit 箱 of 12.
    int MakeProduct(const std::string& name, const std::string& code, double sale, double trade, double pur,
                    double stock = 40)
    {
        Json::Value request = PricedProduct(name, code, sale, trade, pur);
        request["cur_stock"] = stock;
        return RawNewId(request);
    }
    void CustomerPrice(int companyId, int productId, int utye, double prc)
    {
        ASSERT_TRUE(client.WriteCustomerPrice(companyId, productId, utye, prc, 0)) << Utf8(ShownText());
    }

    HWND owner = nullptr;
    HWND grid = nullptr;
    HWND totals = nullptr;
    std::unique_ptr<COrderBillEditDlg> dlg;
};

} // namespace oxa::test
