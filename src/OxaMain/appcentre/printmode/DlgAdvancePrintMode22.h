// CDlgAdvancePrintMode22: the requirement form of the print-template service
// (dialog 111): the description, an attachment uploaded as soon as it is
// chosen, the contact phone and QQ, and the submission that creates the order
// at the web order API and then its local row.
#pragma once

#include "appcentre/printmode/PrintModePage.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

class CDlgAdvancePrintMode22 : public printmode::CPrintModePage {
  public:
    enum { IDD = 111 };
    static constexpr int IDC_DESCRIPTION = 2634;
    static constexpr int IDC_PATH = 2297;
    static constexpr int IDC_BROWSE = 1193;
    static constexpr int IDC_ATTACHMENT = 2569;
    static constexpr int IDC_UPLOAD = 2633;
    static constexpr int IDC_MOBILE = 2298;
    static constexpr int IDC_QQ = 2258;
    static constexpr int IDC_SUBMIT = 1192;
    static constexpr int IDC_CANCEL_FORM = 1890;
    static constexpr int kDescriptionLimit = 500;

    explicit CDlgAdvancePrintMode22(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    afx_msg void OnBrowse();
    afx_msg void OnUpload();
    afx_msg void OnSubmit();
    afx_msg void OnCancelForm();

    int m_bAttached = 0;
    CString m_strAttachmentName;
    CFont m_fontCaption;
    CFont m_fontNote;
    CSkinEdit m_edtDescription;
    CSkinEdit m_edtPath;
    CSkinEdit m_edtMobile;
    CSkinEdit m_edtQq;
    CSkinButton m_btnBrowse;
    CSkinButton m_btnUpload;
    CSkinButton m_btnSubmit;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnAttachment;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void DrawPage(CDC& dc, const CRect& client) override;
    DECLARE_MESSAGE_MAP()

  private:
    void ShowAttachment(bool bAttached);
};
