// CDlgSetCenterItemUserMgr: the settings centre's page "用户管理" (dialog 332):
// every operator in a grid with the actions of each row.
#pragma once

#include <platform/afxwin.h>

class CDlgSetCenterItemUserMgr : public CDialog {
  public:
    enum { IDD = 332 };

    explicit CDlgSetCenterItemUserMgr(CWnd* pParent = nullptr);
    ~CDlgSetCenterItemUserMgr() override;

    // Reads the operators again into the grid.
    void LoadUserList();

  protected:
    DECLARE_MESSAGE_MAP()
};
