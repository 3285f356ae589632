// CSystemInfoDlg: pages 0 and 1 of the settings centre (dialog 209), one object
// in two modes: the store record ("店铺信息") and the system options ("系统设置"),
// with the cost recalculation in options mode.
#pragma once

#include <platform/afxwin.h>

class CSystemInfoDlg : public CDialog {
  public:
    enum { IDD = 209 };

    explicit CSystemInfoDlg(CWnd* pParent = nullptr);
    ~CSystemInfoDlg() override;

    // 0 store information, any other value system options.
    void SetMode(int nMode);
    // Saves what the current mode shows; notices go to the parent (message 8801).
    void SaveSettings();

  protected:
    DECLARE_MESSAGE_MAP()
};
