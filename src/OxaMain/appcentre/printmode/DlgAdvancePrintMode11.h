// CDlgAdvancePrintMode11: the service's intro page (dialog 110): what the
// service offers and its price, "立即使用" (a new order number, then the form),
// the examples and the order history.
#pragma once

#include "appcentre/printmode/PrintModePage.h"

#include <Widgetry/SkinBtn.h>

class CDlgAdvancePrintMode11 : public printmode::CPrintModePage {
  public:
    enum { IDD = 110 };
    static constexpr int IDC_START = 2631;
    static constexpr int IDC_EXAMPLES = 2716;
    static constexpr int IDC_NOTE = 2717;
    static constexpr int IDC_HISTORY = 2741;

    explicit CDlgAdvancePrintMode11(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    afx_msg void OnStart();
    afx_msg void OnShowExamples();
    afx_msg void OnHistory();

    CSkinBtn m_btnStart;
    CSkinBtn m_btnExamples;
    CSkinBtn m_btnHistory;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The examples' page opened in the browser; a test may take it over.
    virtual void OpenAddress(const CString& strUrl);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    void DrawPage(CDC& dc, const CRect& client) override;
    DECLARE_MESSAGE_MAP()
};
