/*
 * Builds a real bill entry dialog under a bare popup window and gives tests short ways to read it,
 * write to it and feed it. The base fixture brings the client, and the seeding helpers send
 * requests through it to put categories, products and members into the store. A test calls Open
 * with a mode first, since the cell helpers need the grid handle that it sets. The ids returned by
 * the seeding helpers then go into the pick helpers, which send the dialog the messages its
 * pickers would send.
 */
#pragma once
// A bill screen on a real store for the tests of products, partners and the
// loading. The set-up of the grids and header controls is another part's: what
// these tests need of them is made here when it is missing.
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "billentry/BillEditDlg.h"
#include "billentry/BillLineCells.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <cstdint>
#include <string>
#include <utility>

namespace oxa::test {

inline constexpr int kRows = CBillEditDlg::kMinRows;

// The system class Static needs no registration. The result is null on failure, which SetUp
// asserts.
inline HWND MakeOwner()
{
    return CreateWindowExW(0, u"Static", u"bills", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr, nullptr,
                           nullptr);
}

class BillScreen : public MoneyTest {
  protected:
    void SetUp() override
    {
        owner = MakeOwner();
        ASSERT_NE(owner, nullptr);
        // Drops boxes recorded earlier, so a test sees those raised by its own steps.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The dialog goes first, because destroying the owner would take the dialog's window down
        // with it. Both checks matter when SetUp or Open failed half way, as TearDown still runs
        // then.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        if (IsWindow(owner))
            DestroyWindow(owner);
        Settle();
    }

    // The mode and the prompt must be set before Create, because the dialog's initialisation runs
    // inside it. A failed ASSERT leaves this function but not the calling test.
    void Open(const char16_t* mode)
    {
        dlg.m_strMode = mode;
        dlg.m_strPartnerPrompt = u"请输入客户名称";
        ASSERT_TRUE(dlg.Create(CBillEditDlg::IDD, CWnd::FromHandle(owner)));
        grid = dlg.ItemGrid();
        ASSERT_NE(grid, nullptr);
        // Columns count from 0, the row header, so the highest column number is kColumnCount - 1.
        // A grid that already has more columns keeps them.
        if (SSGetMaxCols(grid) < CBillEditDlg::kColumnCount - 1)
            SSSetMaxCols(grid, CBillEditDlg::kColumnCount - 1);
        SSSetMaxRows(grid, kRows);
        if (SSGetMaxCols(dlg.TotalGrid()) < CBillEditDlg::kColumnCount - 1)
            SSSetMaxCols(dlg.TotalGrid(), CBillEditDlg::kColumnCount - 1);
        SSSetMaxRows(dlg.TotalGrid(), 1);
        // Each id takes the next 4-pixel strip, 304, 308 and so on, whether or not its control has
        // to be made, so added controls never overlap each other.
        int y = 300;
        for (int id : {CBillEditDlg::IDC_PARTNER, CBillEditDlg::IDC_DUE, CBillEditDlg::IDC_RATE, CBillEditDlg::IDC_PAID,
                       CBillEditDlg::IDC_REMARK, CBillEditDlg::IDC_TRACKING, CBillEditDlg::IDC_COURIER,
                       CBillEditDlg::IDC_SALESMAN, CBillEditDlg::IDC_ACCOUNT})
            Ensure(id, u"Edit", WS_CHILD | WS_VISIBLE, y += 4);
        for (int id : {CBillEditDlg::IDC_STATEMENT, CBillEditDlg::IDC_PARTNER_HINT, CBillEditDlg::IDC_CODE,
                       CBillEditDlg::IDC_ORDER_CODE, CBillEditDlg::IDC_CLEAR, CBillEditDlg::IDC_SCROLL_UP,
                       CBillEditDlg::IDC_SCROLL_BAR, CBillEditDlg::IDC_SCROLL_DOWN})
            Ensure(id, u"Button", WS_CHILD | WS_VISIBLE, y += 4);
        for (int id : {CBillEditDlg::IDC_KIND_OUT, CBillEditDlg::IDC_KIND_RETURN})
            Ensure(id, u"Button", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, y += 4);
    }
    // A control that the dialog already has is left alone. For a child window the menu argument
    // carries the control id, which is why the id is cast to HMENU.
    void Ensure(int id, const char16_t* cls, DWORD style, int y)
    {
        if (!GetDlgItem(dlg.m_hWnd, id))
            CreateWindowExW(0, cls, u"", style, 0, y, 100, 4, dlg.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }

    CString Cell(int col, int row) const { return CUtils::GetCellText(grid, col, row); }
    void SetCell(int col, int row, const CString& text) { SSSetData(grid, col, row, text); }
    CString Item(int id) const
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    void SetItem(int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    // The kind radios are graphic radios that keep their own state.
    bool Checked(int id)
    {
        // Any id other than IDC_KIND_OUT reads the return radio.
        CGrapRadioBox& radio = id == CBillEditDlg::IDC_KIND_OUT ? dlg.m_rdoOut : dlg.m_rdoReturn;
        return radio.GetCheck() != 0;
    }
    // Shown by the screen (the test's page itself is never shown).
    bool Visible(int id) const { return (GetWindowLongPtrW(GetDlgItem(dlg.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // The pair is column first, then row, the order the cell helpers take too.
    std::pair<long, long> Active() const
    {
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }

    int NewCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        return RawNewId(request);
    }
    // A product of base unit 个 and second unit 箱 of 12.
    int MakeProduct(const std::string& name, const std::string& code, double sale, double trade, double pur,
                    int category = 0)
    {
        Json::Value request = PricedProduct(name, code, sale, trade, pur);
        request["cur_stock"] = 40;
        // With category 0 the field is left out of the request altogether.
        if (category > 0)
            request["ptype_id"] = category;
        return RawNewId(request);
    }
    // The customer becomes a member of a new level of the discount; the level's id.
    int MakeMember(int companyId, const std::string& level, double disc)
    {
        Json::Value request;
        request["cmd"] = "level.i";
        request["name"] = level;
        request["disc"] = disc;
        // The level has to exist first, because the member request refers to its id.
        const int levelId = RawNewId(request);
        Json::Value member;
        member["cmd"] = "member.i";
        member["company_id"] = companyId;
        member["level_id"] = levelId;
        // The code is built from the company id, so company 6 gets VIP6 and two companies never
        // share one.
        member["code"] = "VIP" + std::to_string(companyId);
        RawNewId(member);
        return levelId;
    }
    void SetBalance(int companyId, double balance)
    {
        CString sql;
        sql.Format(u"update companies set cur_amt = %f where id = %d", balance, companyId);
        Json::Value reply;
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    // What the product picker sends: "code,name,unit,,id~" per product.
    void PickProducts(const CString& records)
    {
        // The message carries a pointer to this local copy. That works because SendMessageW
        // returns only after the handler has finished; a posted message would find it gone.
        CString text = records;
        SendMessageW(dlg.m_hWnd, CSelectDlg::WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&text));
    }
    // Code K01, name 可乐 and id 7 give "K01,可乐,个,,7~". The closing ~ lets records be joined by
    // plain concatenation.
    static CString Record(const char16_t* code, const char16_t* name, int id)
    {
        CString record;
        record.Format(u"%s,%s,个,,%d~", code, name, id);
        return record;
    }
    void PickPartner(const CString& name, const CString& id)
    {
        SetItem(CBillEditDlg::IDC_PARTNER, name); // the picker writes the name itself
        SendMessageW(dlg.m_hWnd, CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                     reinterpret_cast<LPARAM>(id.GetString()));
    }

    HWND owner = nullptr;
    // Belongs to the dialog and stays null until Open has created it.
    HWND grid = nullptr;
    CBillEditDlg dlg;
};

} // namespace oxa::test
