// CSVPluginDlg: the web-app host (dialog 284), a top-level pop-up over the
// desktop that shows one web app of the app centre: the page of its FuncURL in
// the web view, in a skinned frame of the size the app asks for. One host per
// app name; closing only hides it, and a later open shows the page as it was.
#pragma once

#include "appcentre/WebAppWindow.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinImage.h>

#include <platform/CString.h>
#include <platform/kits/WebBrowser2.h>

class CSVPluginDlg : public CWebAppWindow, public CWebBrowser2Events {
  public:
    enum { IDD = 284 };
    static constexpr int IDC_BROWSER = 1004;
    static constexpr int IDC_MINIMISE = 1192;
    static constexpr int IDC_LOADING = 1193;
    static constexpr int IDC_CLOSE = 1503;
    static constexpr UINT kFocusTimer = 10;
    static constexpr UINT kFocusTimerMs = 200;
    // The calculator's page gets the keyboard by a click this far into the view.
    static constexpr POINT kFocusClick = {40, 50};
    static constexpr LRESULT kUserAnswer = 0x534B0000;

    CSVPluginDlg(CString strName, CWnd* pParent = nullptr);
    ~CSVPluginDlg() override;

    // The app's address and the window's outer size from the app list.
    void LoadServiceInfo();
    void ShowAndLayout() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDocumentComplete(CWebBrowser2* pBrowser, const CString& strUrl) override;

    // The members, in their order.
    CSkinBtn m_btnLoading;
    CSkinBtn m_btnMin;
    CSkinBtn m_btnClose;
    CWebBrowser2 m_browser;
    int m_nWidth = 24;
    int m_nHeight = 31;
    CString m_strUrl;
    BOOL m_bFirstShow = TRUE;
    CString m_strName;
    CSkinImage* m_pBackground = nullptr; // the skin cache's

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The F1 help page opened; a test may take it over.
    virtual void OpenHelpPage(const CString& strUrl);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnUserQuery(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMinimise();
    afx_msg void OnHide();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    bool IsCalculator() const { return m_strName == u"计算器"; }
    void PlaceControls(const CRect& client);
    CSize m_placedSize{0, 0}; // the client size the region and the controls were made for
    bool m_bCentring = false;
};
