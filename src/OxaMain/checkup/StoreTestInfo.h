// CStoreTestInfo: the check-up's side panel (dialog 342), 255 pixels at the right
// of the page: why a check-up is worth running, and three ways to help: the
// product forum, a question for the makers and the help manual.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>

// The panel is a child dialog that CStoreTestMain creates in its OnInitDialog, shows at once in
// every state of the check-up, and keeps in a unique_ptr. The page's LayoutControls places it
// flush right over the full height, 254 pixels wide, one less than kSidePanelWidth. On closing,
// the page destroys the panel's window first and then the object.
class CStoreTestInfo : public CDialog {
  public:
    enum { IDD = 342 };
    static constexpr int IDC_PIC_HELP = 1000;
    static constexpr int IDC_REGISTER = 1192;
    static constexpr int IDC_LOGIN = 1407;
    // CStoreTestMain::IDC_YOUR_SCORE is also 1530. The two don't clash, because a control id needs
    // to be unique only among the children of one window.
    static constexpr int IDC_FORUM_BUTTON = 1530;
    static constexpr int IDC_FORUM_LINK = 1587;
    static constexpr int IDC_QUESTION_LINK = 1588;
    static constexpr int IDC_HELP_LINK = 1589;
    static constexpr int IDC_PIC_FORUM = 1624;
    static constexpr int IDC_PIC_QUESTION = 1786;
    static constexpr int IDC_QUESTION_BUTTON = 1808;
    static constexpr int IDC_HIDDEN_EDIT = 2599;
    static constexpr COLORREF kBackground = RGB(241, 243, 248);
    static constexpr COLORREF kText = RGB(98, 98, 98);

    CStoreTestInfo(CWnd* pParent = nullptr);
    ~CStoreTestInfo() override;

    afx_msg void OnForum();
    afx_msg void OnAskQuestion();
    afx_msg void OnHelpManual();
    void DrawIntro(CDC& dc);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNothing();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void PlaceLink(CSkinBtn& link, int x, int y);

    CSkinButton m_picForum;
    CSkinButton m_picHelp;
    CSkinButton m_picQuestion;
    CSkinBtn m_lnkForum;
    CSkinBtn m_lnkHelp;
    CSkinBtn m_lnkQuestion;
    CSkinBtn m_btnForum;
    CSkinBtn m_btnQuestion;
    CSkinBtn m_btnRegister;
    CSkinBtn m_btnLogin;
    CSkinEdit m_edtHidden;
    CFont m_fontBold;
    CFont m_fontNormal;
    // Plain handles: unlike the CFont members, they free no GDI object when the panel goes.
    HBITMAP m_hTipOk = nullptr;
    HBITMAP m_hTip = nullptr;
};
