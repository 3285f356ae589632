#pragma once
// What the tests of the receivables and payables reports share: the host page
// of either twin made as the dispatcher makes it on a real store, its report
// page and its ledger, partners with an opening balance and bills of today, a
// recorder in front of the store counting what the page sends, the grid's
// cells, a double-click and a key as the page gets them, and the operator's
// rights and options given back afterwards.
#include "../RecordedMoneyTest.h"
#include "../framework/ReportFrameRig.h"
#include "GuiWait.h"
#include "ReportPageRig.h"

#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/PartnerLedgerDlg.h"
#include "receivables/PartnerMainDlg.h"
#include "receivables/PartnerReportDlg.h"
#include "receivables/PartnerReportRules.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class PartnerReportRig : public ReportPageTest {
  protected:
    void ClosePageAndOwner() override
    {
        page = nullptr;
        ledger = nullptr;
        reportrig::ClosePageAndHost(host, owner);
    }

    // The host of the receivables (or the payables) as the dispatcher makes it, cx by cy; the recorder in
    // front of the store from before the opening.
    void Open(bool payable = false, int cx = 1000, int cy = 620)
    {
        Close();
        Record();
        if (payable)
            host = std::make_unique<CPayMainDlg>();
        else
            host = std::make_unique<CRecMainDlg>();
        ASSERT_TRUE(host->Create(payable ? int(CPayMainDlg::IDD) : int(CRecMainDlg::IDD), CWnd::FromHandle(owner)));
        host->MoveWindow(0, 0, cx, cy);
        host->ShowWindow(SW_SHOW);
        Settle();
        page = dynamic_cast<CPartnerReportDlg*>(host->HostedReport());
        ledger = dynamic_cast<CPartnerLedgerDlg*>(host->HostedLedger());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(ledger, nullptr);
        grid = page->Grid();
        ASSERT_NE(grid, nullptr);
    }
    // The host and its pages gone (a test of both twins opens the other next).
    void Close()
    {
        page = nullptr;
        ledger = nullptr;
        grid = nullptr;
        if (host && host->GetSafeHwnd() != nullptr)
            host->DestroyWindow();
        host.reset();
        Settle();
    }
    const partnerreport::Kind& Kind() const { return page->m_kind; }
    const partnerreport::ControlIds& Ids() const { return page->m_kind.ids; }
    std::string Command() const { return Kind().bPayable ? "rpt.paya.stat" : "rpt.rece.stat"; }

    // A customer (tye 1) or supplier (2) whose balance starts at opening.
    int Partner(int tye, const std::string& name, double opening = 0)
    {
        Json::Value request;
        request["cmd"] = "company.i";
        request["tye"] = tye;
        request["name"] = name;
        request["cur_amt"] = opening;
        return RawNewId(request);
    }
    int Customer(const std::string& name, double opening = 0) { return Partner(1, name, opening); }
    int Supplier(const std::string& name, double opening = 0) { return Partner(2, name, opening); }
    // The partner of the page's kind.
    int PartnerOfKind(bool payable, const std::string& name, double opening = 0)
    {
        return Partner(payable ? 2 : 1, name, opening);
    }
    // A bill of today of amount, paid paid on the spot: a sale to a customer, a purchase from a supplier.
    void Bill(bool payable, int partner, double amount, double paid)
    {
        if (m_product == 0)
            m_product = NewProduct("往来测试品", 100000);
        const TextRowTable lines{Line(m_product, 1, 1, amount, 1, 1)};
        CString newId;
        Json::Value reply;
        const BOOL ok = Direct([&] {
            return payable ? client.AddPurchaseBill(reportrig::Today(), 1, amount, amount, 1, paid, u"", partner,
                                                    kCashAccount, u"", lines, 1, newId, reply)
                           : client.AddSaleBill(reportrig::Today(), u"", 1, amount, amount, 1, paid, u"", partner,
                                                kCashAccount, 1, 0, lines, 1, newId, reply);
        });
        EXPECT_TRUE(ok) << Utf8(ShownText());
    }

    CString Cell(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    // The data rows' texts of a column, from row 2 down to the first row without a name.
    std::vector<std::string> Column(long col) const
    {
        std::vector<std::string> texts;
        for (long row = 2; row <= SSGetMaxRows(grid) && !Cell(partnerreport::kColName, row).IsEmpty(); ++row)
            texts.push_back(Utf8(Cell(col, row)));
        return texts;
    }
    std::vector<std::string> Names() const { return Column(partnerreport::kColName); }
    long RowOf(const CString& name) const
    {
        for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
            if (Cell(partnerreport::kColName, row) == name)
                return row;
        }
        return 0;
    }
    std::pair<long, long> Active() const { return reportrig::ActiveCell(grid); }
    bool Shown(int id) const { return reportrig::IsShown(*page, id); }
    bool Enabled(int id) const { return reportrig::IsEnabled(*page, id); }
    CRect Placed(int id) const { return reportrig::PlacedIn(*page, id); }
    CString ItemText(int id) const
    {
        CString text;
        page->GetDlgItemText(id, text);
        return text;
    }
    void Click(int id)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        Settle();
    }
    // Text typed into the partner box (the box has the focus, so the change is the operator's).
    void Type(const CString& text)
    {
        page->m_edPartner.SetFocus();
        page->m_edPartner.SetWindowText(text);
        Settle();
    }
    // A partner taken from the drop-down: its name written into the box, then 2327 with its id.
    void Pick(const CString& name, int id)
    {
        page->m_edPartner.SetWindowText(name);
        CString strId;
        strId.Format(u"%d", id);
        page->SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                          reinterpret_cast<LPARAM>(strId.GetString()));
    }
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        page->SendMessage(SSM_DBLCLK, static_cast<WPARAM>(Ids().grid), 0);
        Settle();
    }
    // A press on the row's 明细 button as the grid reports it.
    void PressDetail(long row)
    {
        SSSetActiveCell(grid, partnerreport::kColAction, row);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(Ids().grid, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
        Settle();
    }
    bool KeyDown(UINT key) { return reportrig::PressKey(*page, key); }
    void ChangeDate(bool bStart, const CTime& day) { reportrig::ChangeFrameDate(*page, page->m_frame, bStart, day); }
    CString HintShown() const { return page->m_frame.m_hint.GetShownText(); }
    std::vector<int> LedgerIds() const
    {
        std::vector<int> ids;
        for (INT_PTR i = 0; i < ledger->m_partnerIds.GetSize(); ++i)
            ids.push_back(ledger->m_partnerIds[i]);
        return ids;
    }
    void OnlyRights(std::initializer_list<const char16_t*> codes) { reportrig::GrantOnly(h.Main(), codes); }

    HWND grid = nullptr;
    std::unique_ptr<CReportHostDlg> host;
    CPartnerReportDlg* page = nullptr;
    CPartnerLedgerDlg* ledger = nullptr;
    int m_product = 0;
};

} // namespace oxa::test
