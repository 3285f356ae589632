#pragma once
// The program's side of a screen measurement: a main window of its own (a client
// harness with its own service for the window's state), its client pointed at a
// bench fixture's service and signed in there, and a host window for the page.
#include "ClientHarness.h"

#include "client/LocalService.h"
#include "shell/MVMainDlg.h"

namespace bench {

class ScreenRig {
  public:
    explicit ScreenRig(int port)
    {
        m_ownPort = m_program.Port();
        PointAt(port);
        m_signed = m_program.SignIn();
        m_program.Main().m_bIsAdmin = 1;
        g_pMainDlg = &m_program.Main();
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ~ScreenRig()
    {
        DestroyWindow(m_host);
        PointAt(m_ownPort);
    }
    ScreenRig(const ScreenRig&) = delete;
    ScreenRig& operator=(const ScreenRig&) = delete;
    bool Ready() const { return m_signed && m_host != nullptr; }
    CWnd* Host() const { return CWnd::FromHandle(m_host); }
    oxa::test::ClientHarness& Program() { return m_program; }

  private:
    static void PointAt(int port)
    {
        g_strServicePort.Format(u"%d", port);
        LocalServiceUrl.Format(u"http://127.0.0.1:%d/tlxd", port);
    }
    oxa::test::ClientHarness m_program;
    int m_ownPort = 0;
    bool m_signed = false;
    HWND m_host = nullptr;
};

} // namespace bench
