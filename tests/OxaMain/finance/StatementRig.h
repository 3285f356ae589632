#pragma once
// What the statement of account's tests share: the page made as the dispatcher
// makes it (null parent, its template, the mode text), a real store with bills
// written through the client, a recorder in front of the store keeping what the
// page sends, the grid's cells and the operator's rights and options.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "client/TextRowTable.h"
#include "finance/DlgStatementAccount.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class StatementRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            was = Options{g_pMainDlg->m_bIsAdmin,           g_pMainDlg->m_nIsUseSymbol,   g_pMainDlg->m_nIsProdCode,
                          g_pMainDlg->m_nIsUseEachDiscount, g_pMainDlg->m_nCountDecimals, g_pMainDlg->m_nPriceDecimals};
        }
        owner = CreateWindowExW(0, u"Static", u"statement", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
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
            g_pMainDlg->m_bIsAdmin = was.admin;
            g_pMainDlg->m_nIsUseSymbol = was.symbol;
            g_pMainDlg->m_nIsProdCode = was.prodCode;
            g_pMainDlg->m_nIsUseEachDiscount = was.eachDiscount;
            g_pMainDlg->m_nCountDecimals = was.countDecimals;
            g_pMainDlg->m_nPriceDecimals = was.priceDecimals;
            g_pMainDlg->m_arrRights.RemoveAll();
        }
        Settle();
    }

    // The page as the dispatcher makes it, laid out at the owner's size; then the recorder.
    void Open(const char16_t* mode = u"应收", int cx = 1000, int cy = 700)
    {
        dlg = std::make_unique<CDlgStatementAccount>(mode);
        ASSERT_TRUE(dlg->Create(CDlgStatementAccount::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
        grid = dlg->StatementGrid();
        ASSERT_NE(grid, nullptr);
        Record();
    }
    // From here on the recorder keeps what the page sends.
    void Record()
    {
        recorder = std::make_unique<RequestRecorder>(h.Port());
        PointClientAt(recorder->Port());
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    int CountSent(const std::string& cmd) const
    {
        int n = 0;
        for (const std::string& sent : Sent())
            n += sent == cmd ? 1 : 0;
        return n;
    }
    // The first request of the command since the recorder was cleared; null when none went out.
    Json::Value Request(const std::string& cmd) const { return recorder->Request(cmd); }
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn)
    {
        PointClientAt(h.Port());
        struct Back {
            StatementRig* rig;
            ~Back() { PointClientAt(rig->recorder ? rig->recorder->Port() : rig->h.Port()); }
        } back{this};
        return fn();
    }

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

    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    std::string Cell(long col, long row) const { return Utf8(CellText(col, row)); }
    void SetCell(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    std::pair<long, long> Active() const
    {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        return {c, r};
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
    // The control's own shown state (the page itself may not be shown).
    bool Visible(int id) const { return (GetWindowLongW(GetDlgItem(dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    CRect Placed(int id) const
    {
        CRect rect;
        ::GetWindowRect(GetDlgItem(dlg->m_hWnd, id), &rect);
        dlg->ScreenToClient(&rect);
        return rect;
    }
    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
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

    // A key as the message loop hands it to the page first; true when the page took it.
    bool KeyDown(UINT key)
    {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return dlg->PreTranslateMessage(&msg) != FALSE;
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

    // The operator holds exactly these rights (no administrator).
    void OnlyRights(std::initializer_list<const char16_t*> codes)
    {
        ASSERT_NE(g_pMainDlg, nullptr);
        g_pMainDlg->m_bIsAdmin = 0;
        g_pMainDlg->m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            g_pMainDlg->m_arrRights.Add(code);
    }

    static CTime Day(int y, int m, int d) { return CTime(y, m, d, 0, 0, 0); }
    static CString DayText(const CTime& t) { return t.Format(u"%Y-%m-%d"); }

    struct Options {
        int admin = 1, symbol = 0, prodCode = 0, eachDiscount = 0, countDecimals = 2, priceDecimals = 2;
    };
    Options was;
    HWND owner = nullptr;
    HWND grid = nullptr;
    std::unique_ptr<CDlgStatementAccount> dlg;
    std::unique_ptr<RequestRecorder> recorder;
};

} // namespace oxa::test
