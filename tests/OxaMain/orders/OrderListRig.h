#pragma once
// What the order list tests share: a real store with a customer and a product
// of 个 and 箱 (12 个), orders and the sales bills that deliver them made at the
// store, and the list made as the order page makes it, in a shown window.
#include "../client/MoneyFixture.h"
#include "GuiWait.h"
#include "ReportPageRig.h"

#include "framework/Utils.h"
#include "orders/OrderBillListDlg.h"

#include <platform/kits/Grid.h>

#include <memory>
#include <vector>

namespace oxa::test {

class OrderListRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        host = reportrig::NewPageHost(1100, 640);
        ASSERT_NE(host, nullptr);
        product = NewProduct("矿泉水 550ml");
        customer = NewPartner(1, "张记便利店");
    }
    void TearDown() override
    {
        ClientHarness::AnswerBoxesWith(1);
        reportrig::ClosePageAndHost(list, host);
    }

    COrderBillListDlg& OpenList()
    {
        list = std::make_unique<COrderBillListDlg>();
        list->m_strBillType = u"销售";
        EXPECT_TRUE(list->Create(COrderBillListDlg::IDD, CWnd::FromHandle(host)));
        list->MoveWindow(0, 0, 1100, 640);
        list->ShowWindow(SW_SHOW);
        Settle();
        Reload();
        return *list;
    }

    // What the query button does.
    void Reload()
    {
        list->QueryOrders();
        list->LoadOrderLines(0);
    }

    // An order dated today: 10 个 at 10 and 2 箱 at 100 unless other lines are given; its id.
    int SaveOrder(double deposit = 0, const CString& remark = u"", std::vector<std::vector<CString>> lines = {})
    {
        if (lines.empty())
            lines = {OrderLine(product, 1, 1, 10, u"10"), OrderLine(product, 2, 12, 100, u"2")};
        double amount = 0;
        for (const auto& line : lines)
            amount += wcstod(line[5].GetString(), nullptr);
        TextRowTable table;
        for (const auto& line : lines)
            table.AddRow(line);
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleOrder(reportrig::Today(), amount, deposit, remark, customer, kCashAccount, table,
                                        static_cast<int>(lines.size()), newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }

    // A sales bill of main units made from the order; its id.
    int Deliver(int orderId, double qty)
    {
        const TextRowTable lines{Line(product, 1, 1, 10, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(reportrig::Today(), u"", 1, 10 * qty, 10 * qty, 1, 0, u"", customer,
                                       kCashAccount, 1, orderId, lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }

    CString ListCell(long col, long row) const { return CUtils::GetCellText(list->ListGrid(), col, row); }
    CString LineCell(long col, long row) const { return CUtils::GetCellText(list->DetailGrid(), col, row); }

    // The list row that holds the order; 0 when none does.
    long RowOf(int orderId) const
    {
        for (long row = 1; row <= SSGetMaxRows(list->ListGrid()); ++row) {
            if (ListCell(orderlistcol::kId, row) == Num(orderId))
                return row;
        }
        return 0;
    }

    // A click on a list cell, as the grid reports it.
    void ClickList(long col, long row)
    {
        SSSetActiveCell(list->ListGrid(), col, row);
        list->SendMessage(COrderBillListDlg::WM_GRID_CLICK, COrderBillListDlg::IDC_LIST_GRID, 0);
    }

    // A button cell of the list pressed.
    void PressRowButton(long col, long row)
    {
        SSSetActiveCell(list->ListGrid(), col, row);
        list->SendMessage(WM_COMMAND, MAKEWPARAM(COrderBillListDlg::IDC_LIST_GRID, SSN_BUTTONCLICKED),
                          reinterpret_cast<LPARAM>(list->ListGrid()));
    }

    void SelectOrder(int orderId)
    {
        const long row = RowOf(orderId);
        ASSERT_GT(row, 0);
        ClickList(orderlistcol::kPartner, row);
    }

    HWND host = nullptr;
    std::unique_ptr<COrderBillListDlg> list;
    int product = 0;
    int customer = 0;
};

} // namespace oxa::test
