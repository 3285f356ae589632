#pragma once
// What the order save tests share: the order entry screen on a real store with a
// customer, two products (one with a second unit) and a second account, a
// recorder in front of the store counting what the save sends, and lines typed
// into the grid as an operator leaves them.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "billentry/BillLineCells.h"
#include "framework/Utils.h"
#include "orders/OrderBillEditDlg.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

// A line as typed: name, code, unit, quantity, price, amount (empty: quantity × price).
struct TypedLine {
    const char16_t* name;
    const char16_t* code;
    const char16_t* unit;
    const char16_t* qty;
    const char16_t* price;
    const char16_t* amount = u"";
};

class OrderScreenRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr)
            wasAdmin = g_pMainDlg->m_bIsAdmin;
        owner = CreateWindowExW(0, u"Static", u"orders", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        water = MakeProduct("矿泉水550ml", "KS01", "瓶", "箱", 24, 1.5);
        biscuit = MakeProduct("苏打饼干400g", "BG01", "袋", "", 0, 6);
        customer = NewPartner(1, "张记便利店");
        bank = NewAccount(u"工商银行");
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        recorder.reset();
        ClientHarness::AnswerBoxesWith(1);
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        if (IsWindow(owner))
            DestroyWindow(owner);
        if (g_pMainDlg != nullptr) {
            g_pMainDlg->m_bIsAdmin = wasAdmin;
            g_pMainDlg->m_nIsCheckPrice = 0;
        }
        Settle();
    }

    // The screen, made as the order page makes it, and the recorder in front of the store.
    void Open()
    {
        dlg.m_strBillType = u"销售";
        ASSERT_TRUE(dlg.Create(COrderBillEditDlg::IDD, CWnd::FromHandle(owner)));
        grid = dlg.LineGrid();
        ASSERT_NE(grid, nullptr);
        if (SSGetMaxCols(grid) < ordercol::kCount)
            SSSetMaxCols(grid, ordercol::kCount);
        if (SSGetMaxRows(grid) < 6)
            SSSetMaxRows(grid, 6);
        if (SSGetMaxCols(dlg.TotalGrid()) < ordercol::kCount)
            SSSetMaxCols(dlg.TotalGrid(), ordercol::kCount);
        SSSetMaxRows(dlg.TotalGrid(), 1);
        Settle();
        ShownText();
        Record();
    }
    // From here on the recorder counts what the screen sends.
    void Record()
    {
        recorder = std::make_unique<RequestRecorder>(h.Port());
        PointClientAt(recorder->Port());
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    bool Sent(const std::string& cmd) const
    {
        const std::vector<std::string> all = recorder->Commands();
        return std::find(all.begin(), all.end(), cmd) != all.end();
    }

    // A product of the main unit and (when given) a second unit of ratio units.
    int MakeProduct(const std::string& name, const std::string& code, const std::string& unit, const std::string& unit2,
                    double ratio, double purchase)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = unit;
        request["unit2"] = unit2;
        request["ratio"] = ratio;
        request["pur_prc"] = purchase;
        request["sale_prc"] = purchase * 2;
        request["cur_stock"] = 100;
        return RawNewId(request);
    }

    void SetCell(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    void SetItem(int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
    CString Tip() const { return dlg.m_tooltip.GetShownText(); }
    // A tip's text as the balloon shows it, one line after another.
    static CString Shown(CString text)
    {
        text.Replace(u"\r\n", u"\n");
        return text;
    }
    // A text of a request as it went over the wire (UTF-8).
    static CString Wire(const Json::Value& value)
    {
        return CString(platform::Utf8ToWide(value.isString() ? value.asString() : std::string()).c_str());
    }

    // The lines from row 1 on, as an operator leaves them.
    void Type(const std::vector<TypedLine>& lines)
    {
        long row = 0;
        for (const TypedLine& line : lines) {
            ++row;
            if (!*line.name && !*line.qty)
                continue;
            SetCell(ordercol::kName, row, line.name);
            SetCell(ordercol::kCode, row, line.code);
            SetCell(ordercol::kUnit, row, line.unit);
            SetCell(ordercol::kQty, row, line.qty);
            SetCell(ordercol::kPrice, row, line.price);
            CString amount = line.amount;
            if (amount.IsEmpty())
                amount = billlines::Fmt(wcstod(line.qty, nullptr) * wcstod(line.price, nullptr), 2);
            SetCell(ordercol::kAmount, row, amount);
        }
    }
    // The customer, the deposit and its account as typed.
    void Header(const CString& partner, const CString& deposit = u"", const CString& account = u"")
    {
        SetItem(COrderBillEditDlg::IDC_PARTNER, partner);
        SetItem(COrderBillEditDlg::IDC_DEPOSIT, deposit);
        SetItem(COrderBillEditDlg::IDC_ACCOUNT, account);
    }

    // The operator holds every right but the one named.
    void WithoutRight(const CString& code)
    {
        ASSERT_NE(g_pMainDlg, nullptr);
        g_pMainDlg->m_bIsAdmin = 0;
        g_pMainDlg->m_arrRights.RemoveAll();
        for (const char16_t* right : {u"1001", u"2701", u"2702", u"2703", u"2706"})
            if (code != right)
                g_pMainDlg->m_arrRights.Add(right);
    }

    // The stored order ("sorder.r") through the client, around the recorder.
    Json::Value StoredOrder(int id)
    {
        PointClientAt(h.Port());
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleOrder(id, reply)) << Utf8(ShownText());
        PointClientAt(recorder->Port());
        return reply;
    }
    int IdByName(const char16_t* table, const CString& name)
    {
        PointClientAt(h.Port());
        Json::Value reply;
        EXPECT_TRUE(client.ReadRecord(table, 0, name, u"id", reply)) << Utf8(ShownText());
        PointClientAt(recorder ? recorder->Port() : h.Port());
        return reply.isObject() && !reply.empty() ? JsonInt(JsonMember(reply, "id")) : 0;
    }
    Json::Value Product(int id, const char* fields)
    {
        Json::Value request;
        request["cmd"] = "product.r";
        request["id"] = id;
        request["flds"] = fields;
        return h.Raw(request);
    }

    HWND owner = nullptr;
    HWND grid = nullptr;
    COrderBillEditDlg dlg;
    std::unique_ptr<RequestRecorder> recorder;
    int water = 0, biscuit = 0, customer = 0, bank = 0;
    int wasAdmin = 1;
};

} // namespace oxa::test
