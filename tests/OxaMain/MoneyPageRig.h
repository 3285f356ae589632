#pragma once
// What the tests of a money page share: the page made as the dispatcher makes it
// (no parent, then Create on its template) inside an owner window, on a real
// store, a recorder in front of the store counting what the page sends, and the
// operator's rights and options given back afterwards.
#include "GuiWait.h"
#include "billsave/RequestRecorder.h"
#include "client/MoneyFixture.h"

#include "host/MainHost.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

template <class Page> class MoneyPageRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            wasAdmin = g_pMainDlg->m_bIsAdmin;
            wasSymbol = g_pMainDlg->m_nIsUseSymbol;
        }
        owner = CreateWindowExW(0, u"Static", u"money", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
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
            g_pMainDlg->m_bIsAdmin = wasAdmin;
            g_pMainDlg->m_nIsUseSymbol = wasSymbol;
            g_pMainDlg->m_arrRights.RemoveAll();
        }
        Settle();
    }

    // The page made and shown at cx by cy in the owner (the recorder not yet in front).
    void MakePage(int cx, int cy)
    {
        dlg = std::make_unique<Page>();
        ASSERT_TRUE(dlg->Create(Page::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
    }
    // From here on the recorder counts what the page sends.
    void Record()
    {
        recorder = std::make_unique<RequestRecorder>(h.Port());
        PointClientAt(recorder->Port());
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn)
    {
        PointClientAt(h.Port());
        struct Back {
            MoneyPageRig* rig;
            ~Back() { PointClientAt(rig->recorder ? rig->recorder->Port() : rig->h.Port()); }
        } back{this};
        return fn();
    }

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
    // A key pressed where the focus is, as the page's message loop hands it over first.
    bool KeyDown(UINT key)
    {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return dlg->PreTranslateMessage(&msg) != FALSE;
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
    std::unique_ptr<Page> dlg;
    std::unique_ptr<RequestRecorder> recorder;
    int wasAdmin = 1, wasSymbol = 0;
};

} // namespace oxa::test
