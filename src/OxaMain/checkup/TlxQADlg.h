// CTlxQADlg: "我要提问题" (dialog 224), a modal question for the product's makers,
// posted as a thread of their forum; after a post it shows where the thread is
// and offers to ask another question.
//
// TlxQADlg.cpp the dialog, its keys and its two views; TlxQADlgPost.cpp the post.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CTlxQADlg : public CDialog {
  public:
    enum { IDD = 224 };
    static constexpr int IDC_TITLE_LABEL = 1020;
    static constexpr int IDC_CONTENT_LABEL = 1021;
    static constexpr int IDC_SYSTEM_LABEL = 1022;
    static constexpr int IDC_GREETING1 = 1192;
    static constexpr int IDC_CONTENT = 1293;
    static constexpr int IDC_POST = 1787;
    static constexpr int IDC_TITLE = 1788;
    static constexpr int IDC_SYSTEM = 1790;
    static constexpr int IDC_GREETING2 = 1791;
    static constexpr int IDC_GREETING3 = 1792;
    static constexpr int IDC_POSTED = 1794;
    static constexpr int IDC_POSTED_HINT = 1795;
    static constexpr int IDC_THREAD_LINK = 2424;
    static constexpr UINT WM_SKIN_PAINT_TEXT = 10068;
    static constexpr int kTitleLimit = 80;
    static constexpr int kContentLimit = 1024;

    explicit CTlxQADlg(CWnd* pParent = nullptr);
    ~CTlxQADlg() override;

    afx_msg void OnPostButton();
    afx_msg void OnThreadLink();
    // The question view, or the confirmation view after a post.
    void ShowQuestionView();
    void ShowConfirmationView();

    // ---- what the tests read ----
    BOOL IsPosted() const { return m_bPosted; }
    CString ThreadAddress() const { return m_strThread; }
    CPPToolTip& Tooltip() { return m_tooltip; }
    CString PlatformTag();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter never closes the dialog: a question typed stays.
    void OnOK() override {}

    afx_msg void OnChangeContent();
    afx_msg void OnChangeTitle();
    afx_msg LRESULT OnSkinPaintText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The post itself (TlxQADlgPost.cpp): the account, the author and the forum's answer.
    void PostQuestion();

  private:
    void ShowBalloon(CWnd& edit, const CString& strText);
    CString EditText(CWnd& edit);

    BOOL m_bPosted = FALSE;
    CString m_strThread;
    CSkinImage* m_pHead = nullptr;
    CSkinImage* m_pPostedPicture = nullptr;
    CPPToolTip m_tooltip;
    CSkinBtn m_btnGreeting1;
    CSkinBtn m_btnGreeting2;
    CSkinBtn m_btnGreeting3;
    CMyStatic m_lblTitle;
    CSkinEdit m_edtTitle;
    CMyStatic m_lblContent;
    CSkinEdit m_edtContent;
    CSkinBtn m_btnPosted;
    CSkinBtn m_lnkThread;
    CSkinBtn m_btnPostedHint;
    CSkinComboBox m_cmbSystem;
    CMyStatic m_lblSystem;
    CSkinButton m_btnPost;
    CSkinButton m_btnCancel;
};
