#pragma once
// The order page and its entry screen on a real store: a main window with its
// tab strip, a customer and a product of 个 and 箱 (12), orders stored through
// the client, and the few gestures the tests make (type, click, pick a date).
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "framework/Utils.h"

#include "orders/OrderBillEditDlg.h"
#include "orders/OrderBillMainDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>

namespace oxa::test {

class OrderScreenRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        CMVMainDlg& main = h.Main();
        ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr));
        ASSERT_TRUE(main.m_tabCtrl.Create(CRect(8, 111, 990, 135), &main, CMVMainDlg::IDC_TAB_STRIP));
        main.ShowWindow(SW_SHOW);
        customer = NewPartner(1, "张记便利店");
        product = NewProduct("矿泉水 550ml");
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(2);
    }
    void TearDown() override
    {
        // Nothing asks on the way out.
        if (COrderBillEditDlg* pScreen = Screen()) {
            pScreen->m_bLinesChanged = 0;
            pScreen->m_bHeaderChanged = 0;
        }
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        page.reset();
        if (screen && screen->GetSafeHwnd() != nullptr)
            screen->DestroyWindow();
        screen.reset();
        if (h.Main().GetSafeHwnd() != nullptr)
            h.Main().DestroyWindow();
        ClientHarness::AnswerBoxesWith(2);
    }

    // A signed-in operator who is no administrator and holds only these rights.
    void OperatorWith(std::initializer_list<const char16_t*> rights)
    {
        CMVMainDlg& main = h.Main();
        main.m_bIsAdmin = 0;
        main.m_arrRights.RemoveAll();
        for (const char16_t* right : rights)
            main.m_arrRights.Add(right);
    }

    // The entry screen on its own, as a child of the main window.
    COrderBillEditDlg& OpenScreen(int cx = 960, int cy = 600)
    {
        screen = std::make_unique<COrderBillEditDlg>();
        screen->m_strBillType = u"销售";
        EXPECT_TRUE(screen->Create(COrderBillEditDlg::IDD, &h.Main()));
        screen->MoveWindow(CRect(0, 0, cx, cy), TRUE);
        screen->ShowWindow(SW_SHOW);
        EnsureColumns();
        Settle();
        return *screen;
    }

    // The page as the shell's factory makes it.
    COrderBillMainDlg& OpenPage(int cx = 960, int cy = 610)
    {
        page = std::make_unique<COrderBillMainDlg>(u"销售");
        EXPECT_TRUE(page->Create(COrderBillMainDlg::IDD, &h.Main()));
        page->MoveWindow(CRect(0, 0, cx, cy), TRUE);
        page->ShowWindow(SW_SHOW);
        EnsureColumns();
        Settle();
        return *page;
    }

    // The grid's own set-up is another part's: the columns the tests write are made when missing.
    void EnsureColumns()
    {
        for (HWND grid : {Screen()->LineGrid(), Screen()->TotalGrid()})
            if (SSGetMaxCols(grid) < ordercol::kCount)
                SSSetMaxCols(grid, ordercol::kCount);
    }

    COrderBillEditDlg* Screen() const { return screen ? screen.get() : page ? page->EntryScreen() : nullptr; }
    HWND Dlg() const { return Screen() != nullptr ? Screen()->m_hWnd : nullptr; }

    // An order of 10 个 at 10 and 2 箱 at 100 for the customer; its id.
    int StoreOrder(const CString& date = kBillDate, double deposit = 0, const CString& remark = u"订单备注")
    {
        const TextRowTable lines{OrderLine(product, 1, 1, 10, u"10", u"首行"), OrderLine(product, 2, 12, 100, u"2")};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleOrder(date, 300, deposit, remark, customer, kCashAccount, lines, 2, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }
    Json::Value ReadOrder(int orderId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleOrder(orderId, reply));
        return reply;
    }
    // A sales bill of main units made from the order.
    void DeliverFromOrder(int orderId, double qty)
    {
        const TextRowTable lines{Line(product, 1, 1, 10, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(kBillDate, u"", 1, 10 * qty, 10 * qty, 1, 0, u"", customer, kCashAccount, 1,
                                       orderId, lines, 1, newId, reply))
            << Utf8(ShownText());
    }
    // The screen shows the stored order, as the page asks it to.
    void ShowOrder(int orderId)
    {
        Screen()->m_strOrderId.Format(u"%d", orderId);
        Screen()->LoadOrder();
        Settle();
    }

    CString Text(int id) const
    {
        CString text;
        if (CWnd* pItem = CWnd::FromHandle(::GetDlgItem(Dlg(), id)))
            pItem->GetWindowText(text);
        return text;
    }
    void Type(int id, const CString& text)
    {
        HWND hEdit = ::GetDlgItem(Dlg(), id);
        ::SetWindowText(hEdit, text);
        ::SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(hEdit));
    }
    void Click(int id)
    {
        ::SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Dlg(), id)));
    }
    bool Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(Dlg(), id)) != FALSE; }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(Dlg(), id)) != FALSE; }
    // A control's rectangle in the screen's client area.
    CRect RectOf(int id) const
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(Dlg(), id), &rect);
        ::MapWindowPoints(nullptr, Dlg(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    HWND Grid() const { return Screen()->LineGrid(); }
    CString Cell(HWND grid, int col, int row) const { return CUtils::GetCellText(grid, col, row); }

    // The date picker set to a day and its change reported, as the picker does.
    void PickDate(int year, int month, int day)
    {
        auto* picker = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(::GetDlgItem(Dlg(), COrderBillEditDlg::IDC_DATE)));
        picker->SetTime(CTime(year, month, day, 10, 0, 0));
        NMHDR hdr{};
        hdr.hwndFrom = picker->m_hWnd;
        hdr.idFrom = COrderBillEditDlg::IDC_DATE;
        hdr.code = DTN_DATETIMECHANGE;
        ::SendMessageW(Dlg(), WM_NOTIFY, COrderBillEditDlg::IDC_DATE, reinterpret_cast<LPARAM>(&hdr));
    }
    CTime PickerDate() const
    {
        CTime time;
        auto* picker = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(::GetDlgItem(Dlg(), COrderBillEditDlg::IDC_DATE)));
        picker->GetTime(time);
        return time;
    }
    // A product name in a line, as typed, and the lines flag its edit sets.
    void WriteLine(long row, const char16_t* name)
    {
        SSSetData(Grid(), ordercol::kName, row, name);
        Screen()->m_bLinesChanged = 1;
    }

    int customer = 0;
    int product = 0;
    std::unique_ptr<COrderBillMainDlg> page;
    std::unique_ptr<COrderBillEditDlg> screen;
};

} // namespace oxa::test
