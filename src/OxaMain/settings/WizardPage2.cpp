// CWizardPage2: the industry list from the industry file, and its categories.
#include "settings/WizardPages.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "settings/IndustryList.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/WizardTemplate.h"

#include <Widgetry/MessageBox.h>

namespace {

using P = CWizardPage2;

// Lets the user pick an industry and shows the product categories that belong to it. Opening the
// page fills the combo box with the industry names, selects the first and runs OnIndustryChange,
// the same handler that later serves the user's own choices. That handler looks the name up in the
// product type file and lists its children in a read-only box. Nothing is sent until SaveStep,
// which reads the combo box again and stores the industry together with the mode already on
// record.
platform::DialogTemplate Page2Template()
{
    using wizard::PixelItem;
    platform::DialogTemplate dialog = wizard::PageTemplate();
    dialog.items = {
        PixelItem(P::IDC_HEADING, u"STATIC", u"请选择您的经营范围和商品类别：", SS_LEFT | WS_VISIBLE, 40, 12, 460, 18),
        PixelItem(P::IDC_INDUSTRY_LABEL, u"BUTTON", u"经营范围：", wizard::kLabelStyle, 40, 40, 80, 20),
        PixelItem(P::IDC_INDUSTRY, u"COMBOBOX", u"", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE |
                  WS_TABSTOP, 125, 40, 220, 200),
        PixelItem(P::IDC_CATEGORIES, u"EDIT", u"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL |
                  WS_VISIBLE, 40, 70, 468, 140, WS_EX_CLIENTEDGE),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_page2Template(CWizardPage2::IDD, Page2Template());

} // namespace

BEGIN_MESSAGE_MAP(CWizardPage2, CWizardPageBase)
    ON_CBN_SELCHANGE(CWizardPage2::IDC_INDUSTRY, &CWizardPage2::OnIndustryChange)
END_MESSAGE_MAP()

CWizardPage2::CWizardPage2(CWnd* pParent) : CWizardPageBase(IDD, pParent) {}

platform::DialogTemplate CWizardPage2::BuildTemplate()
{
    return Page2Template();
}

void CWizardPage2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INDUSTRY_LABEL, m_lblIndustry);
    DDX_Control(pDX, IDC_INDUSTRY, m_cmbIndustry);
    DDX_Control(pDX, IDC_CATEGORIES, m_edtCategories);
}

BOOL CWizardPage2::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lblIndustry.SetAlignLeft(TRUE);
    m_lblIndustry.SetFontType(FW_SEMIBOLD, 0);
    m_lblIndustry.SetColor(RGB(0, 0, 0), RGB(0, 0, 0));
    m_lblIndustry.SetHoverCursor(static_cast<HICON>(nullptr));
    operators::SetScreenFont(*this, {IDC_INDUSTRY});

    CStringArray industries;
    // Without industry names the page still opens, with an empty combo box and no categories.
    if (!settings::ReadIndustryNames(industries))
        return TRUE;
    for (const CString& industry : industries)
        m_cmbIndustry.AddString(industry, 0);
    m_cmbIndustry.SetCurSel(0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called directly to
    // fill the category box for the first industry.
    OnIndustryChange();
    operators::SetScreenFont(*this, {IDC_CATEGORIES, IDC_HEADING});
    m_edtCategories.EnableMultline();
    return TRUE;
}

void CWizardPage2::OnIndustryChange()
{
    CString text;
    const int selected = m_cmbIndustry.GetCurSel();
    if (selected >= 0)
        m_cmbIndustry.GetLBText(selected, text);
    // Covers both no selection, where GetCurSel gives -1 and text stays empty, and an entry with
    // blank text.
    if (text.IsEmpty()) {
        ShowMessageBox(u"行业选择向导", u"请选择您的行业范围!", 48, 0, this);
        return;
    }
    m_strIndustry = text;

    Json::Value file;
    if (CMVGetJsonData().ReadProdTypeFile(file)) {
        const Json::Value& industries = JsonMember(file, "Industry");
        // If "Industry" is missing or not an array, the loop walks an empty array instead. The
        // range-for keeps the conditional's temporary result alive until the loop ends.
        for (const Json::Value& industry : industries.isArray() ? industries : Json::Value(Json::arrayValue)) {
            if (settings::IndustryName(industry, u"") != m_strIndustry)
                continue;
            CString categories;
            const Json::Value& children = JsonMember(industry, "Children");
            if (children.isArray()) {
                // Each child takes one line, ended by the \r\n that a multiline edit control
                // needs. A null child is shown as "1", so the texts A, null, B become the lines A,
                // 1, B.
                for (const Json::Value& child : children)
                    categories += (child.isNull() ? CString(u"1") : JsonText(child)) + u"\r\n";
            }
            m_edtCategories.SetWindowText(categories);
            break;
        }
    }
    FocusFrame();
}

bool CWizardPage2::SaveStep()
{
    const int selected = m_cmbIndustry.GetCurSel();
    CString text;
    if (selected >= 0)
        m_cmbIndustry.GetLBText(selected, text);
    m_strIndustry = text;
    if (m_strIndustry.IsEmpty())
        return false;
    CMVGetJsonData data;
    Json::Value reply;
    // UpdateShopInfo takes industry and mode together, so the stored mode is read first and sent
    // back with the new industry. A failed read ends the step before anything is written.
    if (!data.ReadShopInfo(reply))
        return false;
    CString mode;
    if (!reply.isNull())
        mode = JsonText(JsonMember(reply, "mode"));
    return data.UpdateShopInfo(m_strIndustry, mode, u"", u"", u"", u"", u"") != FALSE;
}

BOOL CWizardPage2::PreTranslateMessage(MSG* pMsg)
{
    // Swallows Enter and Esc for the page and its child controls before the dialog's own key
    // handling sees them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
