// The pages of the first-run wizard, child dialogs of CSystemInfo. Each page's
// SaveStep writes its step and answers whether that worked; failed requests
// have been reported by the request road.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

// A page paints a flat background and never ends by Enter or Esc.
class CWizardPageBase : public CDialog {
public:
    CWizardPageBase(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

protected:
    void OnOK() override {}
    void OnCancel() override {}
    // Gives the frame the focus back after a choice.
    void FocusFrame();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Step 1: the business mode and whether the shop sells online.
class CWizardPage1 : public CWizardPageBase {
public:
    enum { IDD = 286 };
    static constexpr int IDC_WELCOME = 2266;
    static constexpr int IDC_PROMISE = 1021;
    static constexpr int IDC_MODE_LABEL = 2316;
    static constexpr int IDC_WHOLESALE = 1544;
    static constexpr int IDC_RETAIL = 1633;
    static constexpr int IDC_BOTH = 1634;
    static constexpr int IDC_ONLINE_LABEL = 1530;
    static constexpr int IDC_ONLINE_YES = 1545;
    static constexpr int IDC_ONLINE_NO = 1635;

    explicit CWizardPage1(CWnd* pParent = nullptr);
    static platform::DialogTemplate BuildTemplate();

    bool SaveStep();
    // The radio box of a business mode text ("批发" for any unknown text).
    static int ModeRadio(const CString& strMode);
    // Checks nId and unchecks the other boxes of its question.
    void SelectRadio(int nId);
    BOOL IsChecked(int nId);
    const CString& ModeText() const { return m_strMode; }
    const CString& OnlineShop() const { return m_strOnlineShop; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    CGrapRadioBox* RadioOf(int nId);
    afx_msg void OnRadio(UINT nID);
    DECLARE_MESSAGE_MAP()

    CGrapRadioBox m_radWholesale, m_radRetail, m_radBoth, m_radOnlineYes, m_radOnlineNo;
    CSkinBtn m_lblMode, m_lblOnline;
    CString m_strMode;
    CString m_strOnlineShop;  // "1" or "0", kept only here
};

// Step 2: the industry, with the product categories of the chosen one.
class CWizardPage2 : public CWizardPageBase {
public:
    enum { IDD = 287 };
    static constexpr int IDC_HEADING = 1020;
    static constexpr int IDC_INDUSTRY_LABEL = 2315;
    static constexpr int IDC_INDUSTRY = 2265;
    static constexpr int IDC_CATEGORIES = 2434;

    explicit CWizardPage2(CWnd* pParent = nullptr);
    static platform::DialogTemplate BuildTemplate();

    bool SaveStep();
    afx_msg void OnIndustryChange();
    const CString& Industry() const { return m_strIndustry; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

    CSkinComboBox m_cmbIndustry;
    CSkinEdit m_edtCategories;
    CSkinBtn m_lblIndustry;
    CString m_strIndustry;
};

// Step 3: the accounting mode. Created with the others but never shown; its
// step only records the mode in the user settings.
class CWizardPage3 : public CWizardPageBase {
public:
    enum { IDD = 288 };
    static constexpr int IDC_SIMPLE = 2022;
    static constexpr int IDC_STANDARD = 2023;

    explicit CWizardPage3(CWnd* pParent = nullptr);
    static platform::DialogTemplate BuildTemplate();

    bool SaveStep();
};

// Step 4: the shop's name, contact, address and the mail for lost passwords.
class CWizardPage4 : public CWizardPageBase {
public:
    enum { IDD = 289 };
    static constexpr int IDC_INTRO = 2261;
    static constexpr int IDC_NAME_LABEL = 2304;
    static constexpr int IDC_NAME = 2260;
    static constexpr int IDC_CONTACT_LABEL = 1530;
    static constexpr int IDC_CONTACT = 2257;
    static constexpr int IDC_ADDR_LABEL = 1587;
    static constexpr int IDC_ADDR = 2256;
    static constexpr int IDC_MAIL_INTRO = 1869;
    static constexpr int IDC_MAIL_LABEL = 2305;
    static constexpr int IDC_MAIL = 2255;
    static constexpr UINT WM_TIP_LINK = 1005;

    explicit CWizardPage4(CWnd* pParent = nullptr);
    static platform::DialogTemplate BuildTemplate();

    bool SaveStep();
    // The text of the balloon shown now, empty when none shows.
    CString GetShownTip() const { return m_tip.GetShownText(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void LayoutRows();
    // The balloon at the edit, 5 pixels right of and below its top-left corner.
    void ShowTip(CSkinEdit& edit, const CString& strText);
    CString CleanText(CSkinEdit& edit);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CSkinEdit m_edtName, m_edtContact, m_edtAddr, m_edtMail;
    CSkinBtn m_lblName, m_lblContact, m_lblAddr, m_lblMail;
    CPPToolTip m_tip;
};
