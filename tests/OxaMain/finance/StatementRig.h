#pragma once
// What the statement of account's tests share (the page, the store, the recorder,
// the rights and options are MoneyPageRig's): the page made with its mode text,
// bills written through the client, the grid's cells and the period.
#include "MoneyPageRig.h"

#include "client/TextRowTable.h"
#include "finance/DlgStatementAccount.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <string>
#include <vector>

namespace oxa::test {

class StatementRig : public MoneyPageRig<CDlgStatementAccount> {
  protected:
    // The page as the dispatcher makes it, laid out at the owner's size; then the recorder.
    void Open(const char16_t* mode = u"应收", int cx = 1000, int cy = 700)
    {
        MakePage(cx, cy, mode);
        grid = dlg->StatementGrid();
        ASSERT_NE(grid, nullptr);
        Record();
    }
    // The first request of the command since the recorder was cleared; null when none went out.
    Json::Value Request(const std::string& cmd) const { return recorder->Request(cmd); }

    // ---- the store ----

    // A sales (kind 1) or purchase bill of the lines (product, unit kind, price, quantity), of
    // discounted amount amount * disc and paid amount; its id.
    struct BillLine {
        int product;
        int utye;
        double prc;
        double qty;
    };
    int StoreBill(bool sale, int partner, const CString& date, const std::vector<BillLine>& lines, double disc = 1,
                  double paid = 0, const CString& remark = CString())
    {
        return Direct([&] {
            TextRowTable rows;
            double amount = 0;
            for (const BillLine& l : lines) {
                rows.AddRow(Line(l.product, l.utye, l.utye == 2 ? 12 : 1, l.prc, 1, l.qty));
                amount += l.prc * l.qty;
            }
            CString newId;
            Json::Value reply;
            const BOOL ok = sale ? client.AddSaleBill(date, u"", 1, amount, amount * disc, disc, paid, remark, partner,
                                                      kCashAccount, 1, 0, rows, rows.GetRowCount(), newId, reply)
                                 : client.AddPurchaseBill(date, 1, amount, amount * disc, disc, paid, remark, partner,
                                                          kCashAccount, u"", rows, rows.GetRowCount(), newId, reply);
            EXPECT_TRUE(ok) << Utf8(ShownText());
            return _wtoi(newId.GetString());
        });
    }
    // A receipt (kind 3) or payment (kind 4) of one cash line.
    void StorePayment(int kind, int partner, const CString& date, double amount)
    {
        Direct([&] {
            TextRowTable lines;
            lines.AddRow({Num(kCashAccount), Num(amount)});
            Json::Value reply;
            EXPECT_TRUE(client.WritePayment(date, kind, u"", u"", partner, lines, 1, reply)) << Utf8(ShownText());
        });
    }
    // A sale order of one line with a deposit; its id.
    int StoreOrder(int customer, int product, const CString& date, double qty, double deposit)
    {
        return Direct([&] {
            const TextRowTable lines{OrderLine(product, 1, 1, 10, Num(qty))};
            CString orderId;
            Json::Value reply;
            EXPECT_TRUE(
                client.AddSaleOrder(date, 10 * qty, deposit, u"订金", customer, kCashAccount, lines, 1, orderId, reply))
                << Utf8(ShownText());
            return _wtoi(orderId.GetString());
        });
    }
    double StoredBalance(int partner)
    {
        return Direct([&] {
            Json::Value record;
            EXPECT_TRUE(client.ReadRecord(u"companies", partner, u"", u"id,cur_amt", record));
            return JsonReal(JsonMember(record, "cur_amt"));
        });
    }

    // ---- the page ----

    std::string Cell(long col, long row) const { return Utf8(CellText(col, row)); }
    // The partner box as the operator leaves it after typing, the picker closed.
    void TypePartner(const CString& name)
    {
        dlg->m_edPartner.SetWindowText(name);
        dlg->m_edPartner.SendMessage(WM_KILLFOCUS, 0, 0);
        Settle();
    }
    // The page's period, as the pickers would hand it over.
    void SetPeriod(const CTime& start, const CTime& end)
    {
        dlg->m_frame.m_tmStart = start;
        dlg->m_frame.m_tmEnd = end;
        dlg->UpdateData(FALSE);
    }
    // 统计 for the partner of that name over the period.
    void Build(const CString& name, const CTime& start, const CTime& end)
    {
        TypePartner(name);
        SetPeriod(start, end);
        Click(CDlgStatementAccount::IDC_STATISTICS);
        Settle();
    }

    // The operator's change of a date picker.
    void ChangeDate(bool bStart, const CTime& day)
    {
        CDateTimeCtrl& picker = bStart ? dlg->m_frame.m_dtStart : dlg->m_frame.m_dtEnd;
        picker.SetTime(day);
        NMHDR hdr{};
        hdr.idFrom = bStart ? CDlgStatementAccount::IDC_START_DATE : CDlgStatementAccount::IDC_END_DATE;
        hdr.hwndFrom = picker.GetSafeHwnd();
        hdr.code = DTN_DATETIMECHANGE;
        dlg->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }

    static CTime Day(int y, int m, int d) { return CTime(y, m, d, 0, 0, 0); }
    static CString DayText(const CTime& t) { return t.Format(u"%Y-%m-%d"); }
};

} // namespace oxa::test
