// The cloud-sync account page: the network account is typed and bound in the
// local data service ("sync.netid.bind"); a bound account asks the container for
// the cloud-sync page (message 2126).
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CSkinImage;

// Depends on its parent for what follows a binding: the parent window has to handle
// WM_SWITCH_PAGE, otherwise the page simply stays in view.
class CDlgUpLoadOne : public CDialog {
  public:
    enum { IDD = 373 };
    static constexpr int IDC_ACCOUNT = 2721;
    static constexpr int IDC_BIND = 1193;
    static constexpr int IDC_REGISTER = 2720;
    static constexpr int IDC_GUIDE = 2677;
    static constexpr int IDC_CASES = 2695;
    // Serves both as the field's starting text and as the value that OnBindAccount treats as no
    // input, so both uses must keep sharing this constant.
    static constexpr const char16_t* kAccountCue = u"输入您的网络账号";

    explicit CDlgUpLoadOne(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBindAccount();

    // Holds the field's text as of the last UpdateData, not trimmed.
    CString m_strAccount = kAccountCue;

  protected:
    // Needs the windows of the field and the bubble, so it can be called only after OnInitDialog.
    void ShowTip(const CString& strText);

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGuide();
    afx_msg void OnRegister();
    afx_msg void OnDestroy();
    afx_msg void OnCases();
    DECLARE_MESSAGE_MAP()

    CSkinEdit m_edtAccount;
    CSkinButton m_btnBind;
    CSkinBtn m_lnkRegister;
    CSkinBtn m_lnkGuide;
    CSkinBtn m_lnkCases;
    CPPToolTip m_tip;
    // The three pictures are set in the constructor and not deleted here.
    CSkinImage* m_pStrip = nullptr;
    CSkinImage* m_pPicture = nullptr;
    CSkinImage* m_pQrPicture = nullptr;
    // The account field draws with this font, so it has to live as long as that window.
    CFont m_font;
};
