// CWizardPage3: the accounting mode. The page is never shown; its step only
// records the mode in the user settings.
#include "settings/WizardPages.h"

#include "client/LocalService.h"
#include "settings/WizardTemplate.h"

#include <platform/Profile.h>

namespace {

using P = CWizardPage3;

// Describes a page with two accounting modes, and saves a fixed mode as its wizard step. The
// template is registered under the page's IDD like those of its sibling pages, but no member is
// attached to the radio buttons and their state is never read. SaveStep therefore depends on
// neither the window nor a user choice.
platform::DialogTemplate Page3Template()
{
    using wizard::PixelItem;
    platform::DialogTemplate dialog = wizard::PageTemplate();
    dialog.items = {
        PixelItem(P::IDC_SIMPLE, u"BUTTON", u"流水记账模式", BS_AUTORADIOBUTTON | WS_VISIBLE, 60, 30, 160, 20),
        PixelItem(-1, u"STATIC", u"按收支流水记账，简单易用，适合小店铺。", SS_LEFT | WS_VISIBLE, 80, 54, 420, 18),
        PixelItem(P::IDC_STANDARD, u"BUTTON", u"标准记账模式", BS_AUTORADIOBUTTON | WS_VISIBLE, 60, 96, 160, 20),
        PixelItem(-1, u"STATIC", u"按进销存单据记账，库存与往来账目完整。", SS_LEFT | WS_VISIBLE, 80, 120, 420, 18),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_page3Template(CWizardPage3::IDD, Page3Template());

} // namespace

CWizardPage3::CWizardPage3(CWnd* pParent) : CWizardPageBase(IDD, pParent) {}

platform::DialogTemplate CWizardPage3::BuildTemplate()
{
    return Page3Template();
}

bool CWizardPage3::SaveStep()
{
    // Writes AccountMode=1 to the [SysSetting] section below the work path; the step fails only if
    // this write fails.
    return ::WritePrivateProfileString(u"SysSetting", u"AccountMode", u"1",
                                       g_strWorkPath + u"\\UserCfg\\SysSetting.ini") != FALSE;
}
