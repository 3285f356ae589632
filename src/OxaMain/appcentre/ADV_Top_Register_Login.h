// CADV_Top_Register_Login: the feedback column of the privileged-services page
// (dialog 379): it greets the signed-in online account, invites questions and
// posts one — a title and a description — as a thread of the maker's forum.
#pragma once

#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CADV_Top_Register_Login : public CDialog {
  public:
    enum { IDD = 379 };
    static constexpr int IDC_TITLE = 2687;
    static constexpr int IDC_DESCRIPTION = 2297;
    static constexpr int IDC_POST = 2589;

    explicit CADV_Top_Register_Login(CWnd* pParent = nullptr);
    ~CADV_Top_Register_Login() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnPost();

    CSkinEdit m_edtTitle;
    CSkinEdit m_edtDescription;
    CSkinButton m_btnPost;
    CPPToolTip m_tooltip;
    CFont m_fontHeading;

    // The last balloon's text and the control it pointed at (for the tests).
    CString m_strLastTip;
    int m_nLastTipControl = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The exchanges of a post; a test may take them over.
    virtual CString PostThread(const CString& strAuthor, const CString& strPassword, const CString& strSubject,
                               const CString& strMessage);
    virtual CString QueryNick(const CString& strAccount);
    // The account dialog: TRUE with the account signed in there.
    virtual BOOL SignIn(CString& strAccount, CString& strPassword);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    void ShowTip(CWnd& edit, const CString& strText);
    CSize m_shapedSize{0, 0}; // the size the region was cut for
};
