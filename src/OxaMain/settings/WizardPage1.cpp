// CWizardPage1: the business mode and the online-shop question; the shared page base.
#include "settings/WizardPages.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/WizardTemplate.h"

#include <Widgetry/VantorWTS.h>

namespace {

using P = CWizardPage1;

// Asks for the business mode and whether the shop sells online, and holds the base class that the
// four wizard pages share. Opening the page reads the shop information and turns the stored mode
// text into a checked radio box. Clicks go through OnRadio to SelectRadio, and SaveStep turns the
// checked box back into text and sends it. The three mode texts are button captions, saved values
// and comparison keys at once, so editing one changes all three uses.
constexpr const char16_t* kWholesale = u"批发";
constexpr const char16_t* kRetail = u"零售";
constexpr const char16_t* kBoth = u"批零兼营";

platform::DialogTemplate Page1Template()
{
    using wizard::PixelItem;
    using wizard::kLabelStyle;
    using wizard::kRadioStyle;
    platform::DialogTemplate dialog = wizard::PageTemplate();
    // PixelItem converts pixels to dialog units with integer division: the wholesale box at (220,
    // 92) is stored as 220 * 4 / 6 = 146 and 92 * 8 / 13 = 56.
    dialog.items = {
        PixelItem(P::IDC_WELCOME, u"STATIC", u"欢迎使用岚舟青禾门市版！", SS_LEFT | WS_VISIBLE, 60, 18, 430, 20),
        PixelItem(P::IDC_PROMISE, u"STATIC", u"我们会根据您的选择为您提供更体贴的服务！", SS_LEFT | WS_VISIBLE, 60, 44,
                  430, 18),
        PixelItem(P::IDC_MODE_LABEL, u"BUTTON", u"请选择您的主要经营方式：", kLabelStyle, 20, 92, 190, 20),
        PixelItem(P::IDC_WHOLESALE, u"BUTTON", kWholesale, kRadioStyle, 220, 92, 70, 20),
        PixelItem(P::IDC_RETAIL, u"BUTTON", kRetail, kRadioStyle, 300, 92, 70, 20),
        PixelItem(P::IDC_BOTH, u"BUTTON", kBoth, kRadioStyle, 380, 92, 100, 20),
        PixelItem(P::IDC_ONLINE_LABEL, u"BUTTON", u"您是否拥有网店：", kLabelStyle, 20, 134, 190, 20),
        PixelItem(P::IDC_ONLINE_YES, u"BUTTON", u"我有网店", kRadioStyle, 220, 134, 90, 20),
        PixelItem(P::IDC_ONLINE_NO, u"BUTTON", u"我没有网店", kRadioStyle, 320, 134, 100, 20),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_page1Template(CWizardPage1::IDD, Page1Template());

} // namespace

BEGIN_MESSAGE_MAP(CWizardPageBase, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CWizardPageBase::FocusFrame()
{
    if (CWnd* frame = GetParent())
        frame->SetFocus();
}

// Fills the whole client area and returns TRUE, which tells Windows that no default erasing is
// needed. The pages inherit this through the message map chain.
BOOL CWizardPageBase::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, wizard::kPageColour);
    return TRUE;
}

// The range runs from 1544 to 1635 and so takes in all five radio boxes (1544, 1545, 1633, 1634,
// 1635), while both question labels lie outside it. A new control numbered inside the range would
// also reach OnRadio.
BEGIN_MESSAGE_MAP(CWizardPage1, CWizardPageBase)
    ON_CONTROL_RANGE(BN_CLICKED, CWizardPage1::IDC_WHOLESALE, CWizardPage1::IDC_ONLINE_NO,
                     &CWizardPage1::OnRadio)
END_MESSAGE_MAP()

CWizardPage1::CWizardPage1(CWnd* pParent) : CWizardPageBase(IDD, pParent) {}

platform::DialogTemplate CWizardPage1::BuildTemplate()
{
    return Page1Template();
}

void CWizardPage1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODE_LABEL, m_lblMode);
    DDX_Control(pDX, IDC_WHOLESALE, m_radWholesale);
    DDX_Control(pDX, IDC_RETAIL, m_radRetail);
    DDX_Control(pDX, IDC_BOTH, m_radBoth);
    DDX_Control(pDX, IDC_ONLINE_LABEL, m_lblOnline);
    DDX_Control(pDX, IDC_ONLINE_YES, m_radOnlineYes);
    DDX_Control(pDX, IDC_ONLINE_NO, m_radOnlineNo);
}

BOOL CWizardPage1::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, which attaches the members to their
    // controls. The styling below needs those windows.
    CDialog::OnInitDialog();
    const CString skin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\radio_png\\";
    for (CGrapRadioBox* radio : {&m_radWholesale, &m_radRetail, &m_radBoth, &m_radOnlineYes, &m_radOnlineNo}) {
        radio->SetCtrlBkColor(wizard::kPageColour);
        radio->SetRadioBtnImage(skin + u"unckeck_normal.png", skin + u"unckeck_over.png", skin + u"unckeck_down.png",
                                skin + u"ckecked_normal.png", skin + u"ckecked_over.png", skin + u"ckecked_down.png");
    }
    for (CSkinBtn* label : {&m_lblMode, &m_lblOnline}) {
        label->SetAlignRight(TRUE);
        label->SetFontType(FW_SEMIBOLD, 0);
        label->SetColor(RGB(0, 0, 0), RGB(0, 0, 0));
        label->SetHoverCursor(static_cast<HICON>(nullptr));
    }

    Json::Value reply;
    if (CMVGetJsonData().ReadShopInfo(reply)) {
        // Runs only after a successful read; otherwise the page still opens, but no answer is
        // selected here.
        SelectRadio(ModeRadio(JsonText(JsonMember(reply, "mode"))));
        // Whatever was answered before: nothing keeps the answer.
        SelectRadio(IDC_ONLINE_NO);
        operators::SetScreenFont(*this, {IDC_WELCOME, IDC_PROMISE});
    }
    return TRUE;
}

int CWizardPage1::ModeRadio(const CString& strMode)
{
    if (strMode == kRetail)
        return IDC_RETAIL;
    if (strMode == kBoth)
        return IDC_BOTH;
    return IDC_WHOLESALE;
}

// The boxes are owner-drawn, so the exclusive choice is made here, separately for each question.
// With IDC_RETAIL the mode boxes get 0, 1, 0 and the online pair is untouched; an id outside both
// groups changes nothing.
void CWizardPage1::SelectRadio(int nId)
{
    const bool mode = nId == IDC_WHOLESALE || nId == IDC_RETAIL || nId == IDC_BOTH;
    if (mode) {
        m_radWholesale.SetRadio(nId == IDC_WHOLESALE ? 1 : 0);
        m_radRetail.SetRadio(nId == IDC_RETAIL ? 1 : 0);
        m_radBoth.SetRadio(nId == IDC_BOTH ? 1 : 0);
    } else if (nId == IDC_ONLINE_YES || nId == IDC_ONLINE_NO) {
        m_radOnlineYes.SetRadio(nId == IDC_ONLINE_YES ? 1 : 0);
        m_radOnlineNo.SetRadio(nId == IDC_ONLINE_NO ? 1 : 0);
    }
}

CGrapRadioBox* CWizardPage1::RadioOf(int nId)
{
    switch (nId) {
    case IDC_WHOLESALE:
        return &m_radWholesale;
    case IDC_RETAIL:
        return &m_radRetail;
    case IDC_BOTH:
        return &m_radBoth;
    case IDC_ONLINE_YES:
        return &m_radOnlineYes;
    case IDC_ONLINE_NO:
        return &m_radOnlineNo;
    default:
        return nullptr;
    }
}

// An id that RadioOf does not know yields a null pointer and counts as unchecked.
BOOL CWizardPage1::IsChecked(int nId)
{
    CGrapRadioBox* radio = RadioOf(nId);
    return radio != nullptr && radio->GetCheck() != 0;
}

void CWizardPage1::OnRadio(UINT nID)
{
    SelectRadio(static_cast<int>(nID));
    FocusFrame();
}

bool CWizardPage1::SaveStep()
{
    if (IsChecked(IDC_WHOLESALE))
        m_strMode = kWholesale;
    else if (IsChecked(IDC_RETAIL))
        m_strMode = kRetail;
    else
        m_strMode = kBoth;
    // Only the mode, the second argument, carries a value; the other fields go out empty. On
    // failure m_strMode already holds the new choice, but the online answer below is left as it
    // was.
    if (!CMVGetJsonData().UpdateShopInfo(u"", m_strMode, u"", u"", u"", u"", u""))
        return false;
    if (IsChecked(IDC_ONLINE_YES))
        m_strOnlineShop = u"1";
    else if (IsChecked(IDC_ONLINE_NO))
        m_strOnlineShop = u"0";
    return true;
}
