#pragma once
// What the receipt and payment screen tests share: the screen made as the
// dispatcher makes it, on a real store with a customer, a supplier and a second
// account, a recorder in front of the store counting what the screen sends, the
// accounts grid's cells, the operator's rights and bills stored straight
// through the client.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/RecPayAdd.h"
#include "receivables/RecPayRules.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class RecPayRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            wasAdmin = g_pMainDlg->m_bIsAdmin;
            wasSymbol = g_pMainDlg->m_nIsUseSymbol;
        }
        owner = CreateWindowExW(0, u"Static", u"recpay", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        customer = NewPartner(1, "张记便利店");
        supplier = NewPartner(2, "华联食品批发部");
        bank = NewAccount(u"银行存款");
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        recorder.reset();
        ClientHarness::AnswerBoxesWith(1);
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        if (g_pMainDlg != nullptr) {
            g_pMainDlg->m_bIsAdmin = wasAdmin;
            g_pMainDlg->m_nIsUseSymbol = wasSymbol;
            g_pMainDlg->m_arrRights.RemoveAll();
        }
        Settle();
    }

    // The screen as the dispatcher makes it ("收款单" or "付款单"), then the recorder.
    void Open(bool receipt = true, const CTime& date = CTime::GetCurrentTime())
    {
        dlg = std::make_unique<CRecPayAdd>();
        const recpay::BillKind& kind = recpay::KindOf(receipt);
        dlg->m_bReceipt = receipt;
        dlg->m_strTitle = kind.pszTitle;
        dlg->m_strPartnerLabel = kind.pszPartnerLabel;
        dlg->m_strAmountLabel = kind.pszAmountLabel;
        dlg->m_tmBillDate = date;
        ASSERT_TRUE(dlg->Create(CRecPayAdd::IDD, CWnd::FromHandle(owner)));
        grid = dlg->AccountGrid();
        ASSERT_NE(grid, nullptr);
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
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn)
    {
        PointClientAt(h.Port());
        struct Back {
            RecPayRig* rig;
            ~Back() { PointClientAt(rig->recorder ? rig->recorder->Port() : rig->h.Port()); }
        } back{this};
        return fn();
    }

    void SetCell(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    // Account rows from row 1: name and amount (an empty name leaves the row alone).
    void Rows(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows)
    {
        long r = 0;
        for (const auto& [name, amount] : rows) {
            ++r;
            if (*name)
                SetCell(recpay::kColName, r, name);
            if (*amount)
                SetCell(recpay::kColAmount, r, amount);
        }
    }
    void Partner(const CString& name) { dlg->m_edPartner.SetWindowText(name); }
    CString Tip() const { return dlg->m_tooltip.GetShownText(); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
    // The control's own shown state (the page itself may not be shown).
    bool Visible(int id) const { return (GetWindowLongW(GetDlgItem(dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }

    // The operator holds exactly these rights (no administrator).
    void OnlyRights(std::initializer_list<const char16_t*> codes)
    {
        ASSERT_NE(g_pMainDlg, nullptr);
        g_pMainDlg->m_bIsAdmin = 0;
        g_pMainDlg->m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            g_pMainDlg->m_arrRights.Add(code);
    }

    // A bill stored through the client: rows of (account id, amount); its "md".
    CString StorePayment(int kind, int companyId, std::vector<std::pair<int, double>> rows,
                         const CString& date = kBillDate, const CString& remark = u"")
    {
        return Direct([&] {
            TextRowTable lines;
            for (const auto& [acct, amt] : rows)
                lines.AddRow({Num(acct), Num(amt)});
            Json::Value reply;
            EXPECT_TRUE(client.WritePayment(date, kind, u"", remark, companyId, lines, lines.GetRowCount(), reply))
                << Utf8(ShownText());
            return JsonText(JsonMember(reply, "md"));
        });
    }
    Json::Value StoredPayment(int kind, const CString& md)
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.ReadPayment(kind, md, reply)) << Utf8(ShownText());
            return reply;
        });
    }
    // The code of a stored bill, as "fund.payment.r" shows it.
    CString StoredCode(int kind, const CString& md) { return JsonText(Cell(StoredPayment(kind, md), 0, "code")); }
    int IdByName(const char16_t* table, const CString& name)
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.ReadRecord(table, 0, name, u"id", reply)) << Utf8(ShownText());
            return reply.isObject() && !reply.empty() ? JsonInt(JsonMember(reply, "id")) : 0;
        });
    }
    // A stored bill opened on the screen as the bill lists hand it over.
    void Reopen(const CString& md, const CString& partner)
    {
        dlg->m_strBillMark = md;
        dlg->m_strPartnerPreset = partner;
        dlg->m_strBillNumber = u"x"; // any number: the bill is read by its mark
        ASSERT_TRUE(dlg->LoadBill()) << Utf8(ShownText());
    }

    HWND owner = nullptr;
    HWND grid = nullptr;
    std::unique_ptr<CRecPayAdd> dlg;
    std::unique_ptr<RequestRecorder> recorder;
    int customer = 0, supplier = 0, bank = 0;
    int wasAdmin = 1, wasSymbol = 0;
};

} // namespace oxa::test
