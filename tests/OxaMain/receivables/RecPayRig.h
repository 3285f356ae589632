#pragma once
// What the receipt and payment screen tests share (the store, the recorder and
// the rights are MoneyPageRig's): the screen made as the dispatcher makes it, a
// customer, a supplier and a second account, the accounts grid's rows and bills
// stored straight through the client.
#include "MoneyPageRig.h"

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

class RecPayRig : public MoneyPageRig<CRecPayAdd> {
  protected:
    void SetUp() override
    {
        MoneyPageRig::SetUp();
        customer = NewPartner(1, "张记便利店");
        supplier = NewPartner(2, "华联食品批发部");
        bank = NewAccount(u"银行存款");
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
    using MoneyPageRig::Sent;
    bool Sent(const std::string& cmd) const { return SentAny(cmd); }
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

    int customer = 0, supplier = 0, bank = 0;
};

} // namespace oxa::test
