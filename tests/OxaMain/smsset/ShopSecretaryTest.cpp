// The shop secretary: a whole number sends the summary and closes, a short or
// missing one keeps the dialog open with its tip; the close button sends
// nothing; an operator other than the administrator cannot type a number.
#include "ClientHarness.h"
#include "ModalRun.h"

#include "sms/StoreMgr.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class TestStoreMgr : public CStoreMgr {
public:
    int sent = 0;

protected:
    void SendSummary() override { ++sent; }
};

class ShopSecretary : public ::testing::Test {
protected:
    void SetUp() override { g_pMainDlg = &h.Main(); }
    ClientHarness h;
};

HWND Item(CDialog& dlg, int id)
{
    return ::GetDlgItem(dlg.m_hWnd, id);
}

TEST_F(ShopSecretary, AWholeNumberSendsAndClosesAShortOneShowsItsTip)
{
    struct Case {
        const char16_t* number;
        const char* tip; // empty: sent and closed
    };
    const Case cases[] = {
        {u"", "请输入老板手机号码！"},
        {u"1380013800", "请输入正确的手机号码！"},
        {u"13800138000", ""},
        {u"138001380001", ""},
    };
    h.Main().m_bIsAdmin = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.number));
        TestStoreMgr dlg;
        std::string tip;
        bool enabled = false;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                enabled = ::IsWindowEnabled(Item(dlg, CStoreMgr::IDC_MOBILE)) != FALSE;
                // The edit starts empty at every opening.
                EXPECT_EQ(::GetWindowTextLengthW(Item(dlg, CStoreMgr::IDC_MOBILE)), 0);
                ::SetWindowTextW(Item(dlg, CStoreMgr::IDC_MOBILE), c.number);
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                // A refused number leaves the dialog open with its tip.
                tip = Utf8(dlg.Tooltip().GetShownText());
                if (!tip.empty())
                    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreMgr::IDC_CLOSE, BN_CLICKED), 0);
            });
        const INT_PTR result = RunScripted(dlg, script);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(tip, c.tip);
        EXPECT_EQ(dlg.sent, *c.tip == 0 ? 1 : 0);
        EXPECT_EQ(result, *c.tip == 0 ? IDOK : IDCANCEL);
    }
}

TEST_F(ShopSecretary, TheCaptionAndAnOperatorWhoIsNotTheAdministrator)
{
    h.Main().m_bIsAdmin = 0;
    TestStoreMgr dlg;
    bool enabled = true;
    bool minimiseShown = true;
    CString caption;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do([&] {
        enabled = ::IsWindowEnabled(Item(dlg, CStoreMgr::IDC_MOBILE)) != FALSE;
        minimiseShown = ::IsWindowVisible(Item(dlg, CStoreMgr::IDC_MINIMIZE)) != FALSE;
        dlg.GetWindowText(caption);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStoreMgr::IDC_CLOSE, BN_CLICKED), 0);
    });
    EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(minimiseShown);
    EXPECT_EQ(Utf8(caption), Utf8(CString(CMainHost::kProductName) + u"-商铺秘书"));
    EXPECT_EQ(dlg.sent, 0);
}

} // namespace
} // namespace oxa::test
