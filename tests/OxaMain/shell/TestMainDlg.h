#pragma once
// The main window run as the program runs it, signed in through the harness
// instead of the login window; the tests act from inside its modal loop.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>

#include <vector>

#include <functional>

namespace oxa::test {

// The main window, signed in through the harness instead of the login window.
// `inside` runs once the modal loop runs; the window then ends with IDOK unless
// it ended already.
class TestMainDlg : public CMVMainDlg {
public:
    explicit TestMainDlg(ClientHarness& harness, CString user = u"老板") : m_harness(harness), m_user(user) {}

    std::function<void(TestMainDlg&)> inside;
    bool endsItself = false; // `inside` ends the window by its own road
    bool signIn = true;
    CString password; // of the operator signing in
    int logins = 0;
    int dialogEnds = 0; // OK or Cancel through the dialog's keys

    void OnOK() override
    {
        ++dialogEnds;
        CMVMainDlg::OnOK();
    }
    void OnCancel() override
    {
        ++dialogEnds;
        CMVMainDlg::OnCancel();
    }

    using CMVMainDlg::PaintChildBackground;

    CRect ChildRect(int id) const
    {
        CRect rect;
        CWnd* pChild = GetDlgItem(id);
        if (pChild == nullptr)
            return CRect(-1, -1, -1, -1);
        pChild->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
    static CRect RectOf(CWnd* pWnd, CWnd* pParent)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        pParent->ScreenToClient(&rect);
        return rect;
    }
    bool Shown(int id) const
    {
        CWnd* pChild = GetDlgItem(id);
        return pChild != nullptr && pChild->IsWindowVisible();
    }
    CSkinButton* MaximizeButton() const
    {
        return dynamic_cast<CSkinButton*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_MAXIMIZE)));
    }
    LRESULT Command(int id) { return SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    LRESULT HitTest(CPoint client)
    {
        ClientToScreen(&client);
        return SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
    }

protected:
    BOOL RunOperatorLogin() override
    {
        ++logins;
        if (!signIn || !m_harness.SignIn(m_user, password))
            return FALSE;
        CMVMainDlg& signedIn = m_harness.Main();
        SetSid(signedIn.GetSid());
        m_strUserName = signedIn.m_strUserName;
        m_strUserId = signedIn.m_strUserId;
        m_bIsAdmin = signedIn.m_bIsAdmin;
        return TRUE;
    }

    BOOL OnInitDialog() override
    {
        const BOOL result = CMVMainDlg::OnInitDialog();
        if (logins > 0 && signIn) {
            platform::PostToGuiThread([this] {
                if (GetSafeHwnd() == nullptr)
                    return;
                Settle();
                if (inside)
                    inside(*this);
                if (!endsItself && GetSafeHwnd() != nullptr)
                    EndDialog(IDOK);
            });
        }
        return result;
    }

private:
    ClientHarness& m_harness;
    CString m_user;
};

// Records the end and the start of a copy instead of letting them happen.
class ProcessHook {
public:
    ProcessHook()
    {
        platform::ProcessControlHook hook;
        hook.exit = [this](UINT code) { exits.push_back(code); };
        hook.startSelf = [this](const std::vector<CString>&) {
            ++starts;
            return startAnswer;
        };
        platform::SetProcessControlHook(hook);
    }
    ~ProcessHook() { platform::SetProcessControlHook(platform::ProcessControlHook()); }
    std::vector<UINT> exits;
    int starts = 0;
    bool startAnswer = true;
};

} // namespace oxa::test
