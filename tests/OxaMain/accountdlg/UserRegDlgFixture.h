#pragma once
// The online-account suite's fixture: a signed-in main window, the portal
// stand-ins, and the dialog opened modeless over the window. Exchanges run on
// the dialog's worker, so each step waits until the dialog is no longer busy.
#include "GuiWait.h"
#include "PortalStandIns.h"

#include "client/MVGetJsonData.h"
#include "cloud/UserRegDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/ui/VirtualKeys.h>

#include <memory>
#include <vector>

namespace oxa::test {

inline CString StoredValue(const CString& strKey)
{
    CMVGetJsonData data;
    CString strValue;
    EXPECT_TRUE(data.AccessKeyValue(0, strKey, CString(), CString(), strValue));
    return strValue;
}

class OnlineAccountDlg : public PortalFixture {
  protected:
    OnlineAccountDlg() : PortalFixture(ClientHarness::Options{}) {}

    void Open(int nStartPage, int nKind = 0)
    {
        dlg = std::make_unique<CUserRegDlg>(nullptr);
        dlg->m_nStartPage = nStartPage;
        dlg->m_nAccountKind = nKind;
        ASSERT_TRUE(dlg->Create(CUserRegDlg::IDD, &m_harness.Main()));
        dlg->ShowWindow(SW_SHOW);
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
    }
    void Type(int nId, const CString& strText) { dlg->GetDlgItem(nId)->SetWindowText(strText); }
    // The control's own visibility (0: the dialog's), whatever its parents show.
    bool Shown(int nId)
    {
        CWnd* pWnd = nId == 0 ? static_cast<CWnd*>(dlg.get()) : dlg->GetDlgItem(nId);
        return (pWnd->GetStyle() & WS_VISIBLE) != 0;
    }
    CString Text(int nId)
    {
        CString strText;
        dlg->GetDlgItem(nId)->GetWindowText(strText);
        return strText;
    }
    void Settled() { ASSERT_TRUE(WaitFor([this] { return !dlg->IsBusy(); }, 30000)); Settle(); }
    // Enter pressed in a control: TRUE when the dialog took it.
    BOOL Enter(int nId)
    {
        MSG msg{};
        msg.hwnd = dlg->GetDlgItem(nId)->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        return dlg->PreTranslateMessage(&msg);
    }
    std::vector<CString> BoxTexts()
    {
        std::vector<CString> texts;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // The login page's fields and a submission; a non-empty reply is the portal API's.
    void SubmitLogin(const CString& strAccount, const CString& strPassword, const std::string& portalReply)
    {
        Type(CUserRegDlg::IDC_LOGIN_ACCOUNT, strAccount);
        Type(CUserRegDlg::IDC_LOGIN_PASSWORD, strPassword);
        if (!portalReply.empty())
            m_portal.Answer(portalReply);
        dlg->OnSubmit();
        Settled();
    }
    // A valid registration page, the account and e-mail accepted by the portal.
    void FillRegistration(const CString& strAccount)
    {
        m_portal.Answer("<r><returnCode>0</returnCode></r>");
        Type(CUserRegDlg::IDC_REG_ACCOUNT, strAccount);
        dlg->OnKillFocusAccount();
        Settled();
        Type(CUserRegDlg::IDC_REG_PASSWORD, u"secret1");
        Type(CUserRegDlg::IDC_REG_CONFIRM, u"secret1");
        dlg->OnKillFocusConfirm();
        Type(CUserRegDlg::IDC_REG_EMAIL, u"shop@x.cn");
        dlg->OnKillFocusEmail();
        Settled();
    }

    std::unique_ptr<CUserRegDlg> dlg;
};

} // namespace oxa::test
