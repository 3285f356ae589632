// CDlgAdvancePrintMode44: the finished templates of the print-template service
// (dialog 113): install them (the install routine on the wizard's order), see
// the order's files in the browser, end the order and ask for a new one.
#pragma once

#include "appcentre/printmode/PrintModePage.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

class CDlgAdvancePrintMode44 : public printmode::CPrintModePage {
  public:
    enum { IDD = 113 };
    static constexpr int IDC_USE = 2431;
    static constexpr int IDC_VIEW = 1193;
    static constexpr int IDC_NEW_REQUEST = 1194;
    static constexpr int IDC_HISTORY = 2741;

    explicit CDlgAdvancePrintMode44(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    afx_msg void OnUseTemplates();
    afx_msg void OnViewFiles();
    afx_msg void OnNewRequest();
    afx_msg void OnHistory();

    CSkinBtn m_btnUse;
    CSkinButton m_btnView;
    CSkinButton m_btnNewRequest;
    CSkinButton m_btnHistory;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OpenAddress(const CString& strUrl);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    void DrawPage(CDC& dc, const CRect& client) override;
    DECLARE_MESSAGE_MAP()

  private:
    void Layout();
};
