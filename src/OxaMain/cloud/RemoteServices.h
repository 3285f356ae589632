// The tab page "远程服务": one picture and one button that opens the maker's
// customer-service web chat (the setting RemoteHelpAddress) in the browser.
#pragma once

#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

class CSkinImage;

class CRemoteServices : public CDialog {
  public:
    enum { IDD = 382 };
    static constexpr int IDC_REMOTE_HELP = 2700;

    explicit CRemoteServices(CWnd* pParent = nullptr);
    ~CRemoteServices() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Opens the web chat; without an http(s) address the box that it is not configured.
    afx_msg void OnRemoteHelp();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CSkinButton m_btnHelp;
    CSkinImage* m_pPicture = nullptr; // owned by the skin cache
};
