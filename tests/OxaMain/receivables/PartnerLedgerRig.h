#pragma once
// What the partner ledger's tests share: the ledger made as its host makes it,
// a hidden child of a plain window that records the 1134 it is sent, on a real
// store; partners and their bills written through the client; the report page's
// hand-over; a recorder in front of the store counting (or answering) what the
// page sends; the grid's cells and the operator's rights.
#include "../RecordedMoneyTest.h"
#include "../framework/ReportFrameRig.h"
#include "GuiWait.h"
#include "ReportPageRig.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/PartnerLedgerDlg.h"
#include "receivables/PartnerLedgerRules.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace oxa::test {

// The host's view of the 1134s it was sent: wParam and lParam of each.
inline std::vector<std::pair<WPARAM, LPARAM>> g_ledgerSwitches;
inline WNDPROC g_ledgerHostProc = nullptr;
inline LRESULT LedgerHostProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CPartnerLedgerDlg::WM_SWITCH_PAGE) {
        g_ledgerSwitches.emplace_back(wParam, lParam);
        return 0;
    }
    return ::CallWindowProcW(g_ledgerHostProc, hWnd, msg, wParam, lParam);
}

class PartnerLedgerRig : public ReportPageTest {
  protected:
    using L = CPartnerLedgerDlg;

    // The owner stands for the host: it records the 1134s.
    void SetUp() override
    {
        ReportPageTest::SetUp();
        if (HasFatalFailure())
            return;
        h.Main().m_nIsUseSymbol = 0;
        g_ledgerSwitches.clear();
        g_ledgerHostProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(owner, GWLP_WNDPROC));
        ::SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LedgerHostProc));
    }
    void ClosePageAndOwner() override { reportrig::ClosePageAndHost(dlg, owner); }

    // The ledger as the host makes it (no parent, then its template as the host's child), laid out at
    // cx by cy and shown as 1134 shows it; the recorder counts from here on.
    void Open(UINT nIDD = CRecItemListDlg::IDD, int cx = 1000, int cy = 500)
    {
        if (nIDD == CPayItemListDlg::IDD)
            dlg = std::make_unique<CPayItemListDlg>();
        else
            dlg = std::make_unique<CRecItemListDlg>();
        Record();
        ASSERT_TRUE(dlg->Create(nIDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
        grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
    }
    // The report page's hand-over: its period text, its partners in row order, the position of the
    // chosen one, the buttons, then the load of that partner for the period.
    void HandOver(const std::vector<int>& ids, int position, const CString& name, const CString& balance,
                  const CString& from = MonthStart(), const CString& to = reportrig::Today())
    {
        dlg->m_strPeriod = u"本月";
        dlg->m_partnerIds.RemoveAll();
        for (int id : ids)
            dlg->m_partnerIds.Add(id);
        dlg->m_nPosition = position;
        dlg->UpdateNavigationButtons();
        CString strId;
        strId.Format(u"%d", ids.empty() ? 0 : ids[static_cast<std::size_t>(position)]);
        dlg->LoadLedger(from, to, name, name, balance, strId);
        Settle();
    }
    static CString MonthStart() { return reportrig::Today().Left(8) + u"01"; }
    // The last day of the month before this one: its bills make the opening balance.
    static CString LastMonth()
    {
        const CTime now = CTime::GetCurrentTime();
        return (CTime(now.GetYear(), now.GetMonth(), 1, 12, 0, 0) - CTimeSpan(1, 0, 0, 0)).Format(u"%Y-%m-%d");
    }

    // ---- the store ----

    int Customer(const std::string& name) { return Direct([&] { return NewPartner(1, name); }); }
    int Supplier(const std::string& name) { return Direct([&] { return NewPartner(2, name); }); }
    int Product() { return Direct([&] { return NewProduct("矿泉水 550ml", 1000); }); }
    // A sales (or purchase) bill of one line of amount on date, paid in part.
    void Bill(bool sale, int partner, int product, double amount, double paid = 0,
                 const CString& date = reportrig::Today(), const CString& remark = CString())
    {
        Direct([&] {
            const TextRowTable lines{Line(product, 1, 1, amount, 1, 1)};
            CString newId;
            Json::Value reply;
            const BOOL ok = sale ? client.AddSaleBill(date, u"", 1, amount, amount, 1, paid, remark, partner,
                                                      kCashAccount, 1, 0, lines, 1, newId, reply)
                                 : client.AddPurchaseBill(date, 1, amount, amount, 1, paid, remark, partner,
                                                          kCashAccount, u"", lines, 1, newId, reply);
            EXPECT_TRUE(ok) << Utf8(ShownText());
        });
    }
    // A receipt (kind 3) or payment (kind 4) of one cash line.
    void Payment(int kind, int partner, double amount, const CString& date = reportrig::Today())
    {
        Direct([&] {
            TextRowTable lines;
            lines.AddRow({Num(kCashAccount), Num(amount)});
            Json::Value reply;
            EXPECT_TRUE(client.WritePayment(date, kind, u"", u"", partner, lines, 1, reply)) << Utf8(ShownText());
        });
    }
    // A detail reply of the bills (code, date, increase, decrease), as the service writes it.
    static std::string CannedDetail(double opening, const std::vector<std::tuple<std::string, std::string, double,
                                                                                  double>>& bills)
    {
        Json::Value reply;
        reply["rst"] = 1;
        reply["init_amt"] = opening;
        for (const char* field : {"id", "code", "remark", "opt_on", "incr_amt", "rece_amt"})
            reply["flds"].append(field);
        reply["rows"] = Json::Value(Json::arrayValue);
        int id = 100;
        for (const auto& [code, date, increase, decrease] : bills) {
            Json::Value row(Json::arrayValue);
            row.append(++id);
            row.append(code);
            row.append("");
            row.append(date);
            row.append(increase);
            row.append(decrease);
            reply["rows"].append(row);
        }
        return reply.toStyledString();
    }

    // ---- the page ----

    std::string Cell(long col, long row) const { return Utf8(CUtils::GetCellText(grid, col, row)); }
    // Columns 1 to 7 of a grid row, "|" between.
    std::string Row(long row) const
    {
        std::string text;
        for (long col = partnerledger::kColDate; col <= partnerledger::kColId; ++col)
            text += (col > partnerledger::kColDate ? "|" : "") + Cell(col, row);
        return text;
    }
    std::string ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return Utf8(text);
    }
    bool Shown(int id) const { return reportrig::IsShown(*dlg, id); }
    bool Enabled(int id) const { return reportrig::IsEnabled(*dlg, id); }
    CRect Placed(int id) const { return reportrig::PlacedIn(*dlg, id); }
    void Click(int id)
    {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        Settle();
    }
    const PartnerLedgerIds& Ids() const { return dlg->Variation().ids; }
    // The partner buttons' enabled states.
    std::pair<bool, bool> Buttons() const { return {Enabled(Ids().previous), Enabled(Ids().next)}; }
    std::pair<long, long> Active() const { return reportrig::ActiveCell(grid); }
    void ChangeDate(bool bStart, const CTime& day) { reportrig::ChangeFrameDate(*dlg, dlg->m_frame, bStart, day); }
    void OnlyRights(std::initializer_list<const char16_t*> codes) { reportrig::GrantOnly(h.Main(), codes); }

    HWND grid = nullptr;
    std::unique_ptr<CPartnerLedgerDlg> dlg;
};

} // namespace oxa::test
