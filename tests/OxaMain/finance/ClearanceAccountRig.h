#pragma once
// What the settlement accounts page's tests share: the page made as the
// dispatcher makes it, on a real store, a recorder in front of the store counting
// what the page sends (and, when asked, refusing one command as a failing store
// would), the grids' cells, the panel's fields and the operator's rights.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "finance/ClearanceAccountRules.h"
#include "finance/DlgClearanceAccount.h"
#include "framework/DlgforEdit.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

// Between the client and the store: one command is answered as refused ("rst" -1),
// every other goes on to the store.
class RefusingService {
  public:
    RefusingService(int storePort, std::string refused) : m_store("127.0.0.1", storePort), m_refused(std::move(refused))
    {
        m_server.Post("/tlxd", [this](const httplib::Request& request, httplib::Response& response) {
            Json::Value parsed;
            Json::CharReaderBuilder reader;
            std::string errors;
            std::istringstream in(request.body);
            if (Json::parseFromStream(reader, in, &parsed, &errors) && parsed.isObject() && parsed["cmd"].isString() &&
                parsed["cmd"].asString() == m_refused) {
                response.set_content(R"({"rst":-1,"msg":"refused"})", "application/json");
                return;
            }
            auto answer = m_store.Post("/tlxd", request.body, request.get_header_value("Content-Type"));
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, answer->get_header_value("Content-Type"));
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 10000 && m_port > 0 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RefusingService()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    int Port() const { return m_port; }

  private:
    httplib::Client m_store;
    httplib::Server m_server;
    std::string m_refused;
    int m_port = 0;
    std::thread m_thread;
};

class ClearanceAccountRig : public MoneyTest {
  protected:
    using D = CDlgClearanceAccount;

    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            wasAdmin = g_pMainDlg->m_bIsAdmin;
            wasSymbol = g_pMainDlg->m_nIsUseSymbol;
        }
        owner = CreateWindowExW(0, u"Static", u"accounts", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        refusing.reset();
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

    // The page as the dispatcher makes it, laid out at cx by cy; the tab's
    // activation loads it; then the recorder.
    void Open(int cx = 1000, int cy = 700)
    {
        dlg = std::make_unique<CDlgClearanceAccount>();
        ASSERT_TRUE(dlg->Create(CDlgClearanceAccount::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
        grid = dlg->AccountGrid();
        totals = dlg->TotalsGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(totals, nullptr);
        dlg->SendMessage(CDlgClearanceAccount::WM_TAB_ACTIVATED, 0, 0);
        Settle();
        Record();
    }
    void Record()
    {
        recorder = std::make_unique<RequestRecorder>(h.Port());
        PointClientAt(recorder->Port());
    }
    // The page's requests of cmd are refused from here on (the others still recorded).
    void Refuse(const std::string& cmd)
    {
        refusing = std::make_unique<RefusingService>(recorder->Port(), cmd);
        PointClientAt(refusing->Port());
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    bool WasSent(const char* cmd) const
    {
        const std::vector<std::string> sent = Sent();
        return std::find(sent.begin(), sent.end(), cmd) != sent.end();
    }
    template <typename Fn> auto Direct(Fn fn)
    {
        PointClientAt(h.Port());
        struct Back {
            ClearanceAccountRig* rig;
            ~Back()
            {
                PointClientAt(rig->refusing   ? rig->refusing->Port()
                              : rig->recorder ? rig->recorder->Port()
                                              : rig->h.Port());
            }
        } back{this};
        return fn();
    }

    // An account made at the store with its bank and balance; its id.
    int MakeAccount(const CString& name, double balance, const CString& bankName = CString(),
                    const CString& bankCode = CString())
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddAccount(name, u"", bankName, bankCode, balance, reply)) << Utf8(ShownText());
            return JsonInt(JsonMember(reply, "id"));
        });
    }
    // The store's accounts as the page asks for them.
    std::vector<clearanceaccount::Account> StoredAccounts()
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.QueryAccounts(clearanceaccount::kQueryFields, reply));
            return clearanceaccount::AccountsOfReply(reply);
        });
    }
    // The stored account of that name (id 0 when there is none).
    clearanceaccount::Account Stored(const CString& name)
    {
        for (const clearanceaccount::Account& account : StoredAccounts())
            if (account.strName == name)
                return account;
        return {};
    }

    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    double CellNumber(HWND hGrid, long col, long row) const
    {
        double value = 0;
        EXPECT_TRUE(SSGetFloat(hGrid, col, row, &value)) << "no number at " << col << "," << row;
        return value;
    }
    // The grid row showing the name; 0 when none does.
    long RowOf(const CString& name) const
    {
        for (long row = 1; row <= SSGetMaxRows(grid); ++row)
            if (CellText(D::kColName, row) == name)
                return row;
        return 0;
    }
    // The names the grid shows, top down.
    std::vector<CString> ShownNames() const
    {
        std::vector<CString> names;
        for (long row = 1; row <= SSGetMaxRows(grid) && !CellText(D::kColName, row).IsEmpty(); ++row)
            names.push_back(CellText(D::kColName, row));
        return names;
    }
    bool IsButton(long col, long row) const
    {
        SS_CELLTYPE type;
        return SSGetCellType(grid, col, row, &type) && type.kind == SSCellKind::Button;
    }
    // A press on a button cell, as the grid reports it: the cell made active, code 60, then 1290.
    void PressButton(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_GRID, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
        SS_CELLCOORD cell{col, row};
        dlg->SendMessage(SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
        Settle();
    }
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        SS_CELLCOORD cell{col, row};
        dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
        Settle();
    }

    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    void Type(int id, const CString& text) { dlg->SetDlgItemText(id, text); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
    bool Visible(int id) const { return (GetWindowLongW(GetDlgItem(dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    CRect Placed(HWND hwnd) const
    {
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        dlg->ScreenToClient(&rect);
        return rect;
    }
    CRect Placed(int id) const { return Placed(GetDlgItem(dlg->m_hWnd, id)); }
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CString Balloon() const { return dlg->m_balloon.GetShownText(); }
    // Saves with the balloon closed and the recorder emptied first.
    void Save()
    {
        dlg->m_balloon.HideTooltip();
        recorder->Clear();
        ClientHarness::TakeBoxes();
        Click(D::IDC_SAVE);
        Settle();
    }
    // The panel for a new account, filled in.
    void NewFilled(const CString& name, const CString& bankName, const CString& bankCode, const CString& balance)
    {
        Click(D::IDC_NEW);
        Type(D::IDC_NAME, name);
        Type(D::IDC_BANK_NAME, bankName);
        Type(D::IDC_BANK_CODE, bankCode);
        Type(D::IDC_BALANCE, balance);
    }

    // The search box's edit; typing into it as the keyboard does.
    HWND SearchEdit() const { return dlg->m_pSearch != nullptr ? dlg->m_pSearch->m_edit.GetSafeHwnd() : nullptr; }
    void Search(const CString& text)
    {
        const HWND edit = SearchEdit();
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, WM_CHAR, VK_BACK, 1);
        for (int i = 0; i < text.GetLength(); ++i)
            ::SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(text.GetAt(i)), 1);
        Settle();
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

    HWND owner = nullptr;
    HWND grid = nullptr;
    HWND totals = nullptr;
    std::unique_ptr<CDlgClearanceAccount> dlg;
    std::unique_ptr<RequestRecorder> recorder;
    std::unique_ptr<RefusingService> refusing;
    int wasAdmin = 1, wasSymbol = 0;
};

} // namespace oxa::test
