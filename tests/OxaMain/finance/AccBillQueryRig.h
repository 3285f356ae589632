#pragma once
// What the receipt and payment list tests share: a real store with a customer
// and a supplier, bills stored through the client, the list made as the
// dispatcher makes it in a shown window, a recorder in front of the store, the
// operator's rights, and pages of the main window's tabs standing in for the
// entry page.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"
#include "MainWithTabs.h"
#include "ReportPageRig.h"

#include "finance/AccBillQeuryDlg.h"
#include "finance/AccBillQueryRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {

// A page under a tab that keeps every page link it is sent.
class LinkRecordingPage : public CWnd {
  public:
    struct Link {
        WPARAM kind;
        std::string text;
    };
    std::vector<Link> links;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CAccBillQeuryDlg::WM_PAGE_LINK) {
            const auto* text = reinterpret_cast<const char16_t*>(lParam);
            links.push_back({wParam, text != nullptr ? platform::WideToUtf8(std::u16string_view(text)) : "(null)"});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class AccBillQueryRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        wasAdmin = h.Main().m_bIsAdmin;
        wasSymbol = h.Main().m_nIsUseSymbol;
        wasPrice = h.Main().m_nPriceDecimals;
        wasPriceFormat = h.Main().m_strPriceFormat;
        h.Main().m_bIsAdmin = 1;
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        host = reportrig::NewPageHost(1100, 640);
        ASSERT_NE(host, nullptr);
        customer = NewPartner(1, "张记便利店");
        supplier = NewPartner(2, "华联食品批发部");
        today = reportrig::Today();
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        recorder.reset();
        ClientHarness::AnswerBoxesWith(1);
        reportrig::ClosePageAndHost(list, host);
        for (const CString& title : pages)
            h.Main().RemovePage(title);
        CloseMainWindow(h.Main());
        h.Main().m_bIsAdmin = wasAdmin;
        h.Main().m_nIsUseSymbol = wasSymbol;
        h.Main().m_nPriceDecimals = wasPrice;
        h.Main().m_strPriceFormat = wasPriceFormat;
        h.Main().m_arrRights.RemoveAll();
        Settle();
    }

    // The list as the dispatcher makes it: 1 receipts, 0 payments.
    CAccBillQeuryDlg& Open(int mode = 1, int cx = 1100, int cy = 640)
    {
        list = std::make_unique<CAccBillQeuryDlg>(mode);
        EXPECT_TRUE(list->Create(CAccBillQeuryDlg::IDD, CWnd::FromHandle(host)));
        list->MoveWindow(0, 0, cx, cy);
        list->ShowWindow(SW_SHOW);
        Settle();
        return *list;
    }
    void Query()
    {
        list->QueryBills();
        Settle();
    }

    // From here on the recorder counts what the list sends.
    void Record() { recorder = RecorderInFront(h.Port()); }
    bool Sent(const std::string& cmd) const
    {
        const std::vector<std::string> all = recorder->Commands();
        return std::find(all.begin(), all.end(), cmd) != all.end();
    }
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn) { return PastRecorder(recorder, h.Port(), fn); }

    // A bill stored through the client, dated today unless said: rows of (account id, amount); its "md".
    CString StorePayment(int kind, int companyId, std::vector<std::pair<int, double>> rows, const CString& remark = u"",
                         const CString& date = CString())
    {
        return Direct([&] {
            TextRowTable lines;
            for (const auto& [acct, amt] : rows)
                lines.AddRow({Num(acct), Num(amt)});
            Json::Value reply;
            EXPECT_TRUE(client.WritePayment(date.IsEmpty() ? today : date, kind, u"", remark, companyId, lines,
                                            lines.GetRowCount(), reply))
                << Utf8(ShownText());
            return JsonText(JsonMember(reply, "md"));
        });
    }
    void Sql(const CString& sql)
    {
        Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.ExecSql(sql, reply)) << Utf8(sql) << Utf8(ShownText());
        });
    }
    // The bill's POS marks as the point of sale leaves them.
    void SetPosMarks(const CString& md, int tradeType, int tradeSrc)
    {
        CString sql;
        sql.Format(u"update funds set trade_type = %d, trade_src = %d where md = '%s'", tradeType, tradeSrc,
                   md.GetString());
        Sql(sql);
    }
    CString StoredCode(int kind, const CString& md)
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.ReadPayment(kind, md, reply));
            return JsonText(Cell(reply, 0, "code"));
        });
    }
    bool Stored(int kind, const CString& md)
    {
        return Direct([&] {
            Json::Value request;
            request["cmd"] = "fund.payment.r";
            request["project_id"] = kind;
            request["md"] = Utf8(md);
            return h.Raw(request)["rst"].asInt() == 1;
        });
    }

    // The operator holds exactly these rights (no administrator).
    void OnlyRights(std::initializer_list<const char16_t*> codes)
    {
        h.Main().m_bIsAdmin = 0;
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            h.Main().m_arrRights.Add(code);
    }

    HWND Grid() const { return list->ListGrid(); }
    CString ListCell(long col, long row) const { return CUtils::GetCellText(Grid(), col, row); }
    CString TotalCell() const { return CUtils::GetCellText(list->TotalGrid(), billquerycol::kAmount, 1); }
    long Rows() const { return SSGetMaxRows(Grid()); }
    SSCellKind KindAt(long col, long row) const
    {
        SS_CELLTYPE type;
        SSGetCellType(Grid(), col, row, &type);
        return type.kind;
    }
    // The list row that holds the bill; 0 when none does.
    long RowOf(const CString& md) const
    {
        for (long row = 1; row <= Rows(); ++row)
            if (ListCell(billquerycol::kMd, row) == md)
                return row;
        return 0;
    }
    // A button cell pressed, as the grid reports it.
    void Press(long col, long row)
    {
        SSSetActiveCell(Grid(), col, row);
        list->SendMessage(WM_COMMAND, MAKEWPARAM(CAccBillQeuryDlg::IDC_LIST_GRID, SSN_BUTTONCLICKED),
                          reinterpret_cast<LPARAM>(Grid()));
        Settle();
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(list->m_hWnd, id)) != FALSE; }
    CString Tip() const { return list->m_tooltip.GetShownText(); }

    // A page under a tab of the main window, which is shown with its strip first.
    template <class Page> Page& AddPage(const CString& title)
    {
        if (h.Main().GetSafeHwnd() == nullptr) {
            EXPECT_TRUE(ShowMainWithTabs(h.Main()));
        }
        auto* page = new Page();
        EXPECT_TRUE(page->CreateEx(0, u"Static", title, WS_CHILD, CRect(0, 0, 10, 10), &h.Main(), 0));
        EXPECT_EQ(h.Main().m_tabCtrl.AddTab(title, title, page, 0, 0), 1);
        pages.push_back(title);
        return *page;
    }

    HWND host = nullptr;
    std::unique_ptr<CAccBillQeuryDlg> list;
    std::unique_ptr<RequestRecorder> recorder;
    std::vector<CString> pages;
    CString today;
    int customer = 0, supplier = 0;
    int wasAdmin = 1, wasSymbol = 0, wasPrice = 2;
    CString wasPriceFormat;
};

} // namespace oxa::test
