// CPrivilegeDlg: the rights of one operator as a tree of check boxes (dialog 237).
// The opener sets m_strUserName and runs it modally.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CPrivilegeDlg : public CDialog {
  public:
    enum { IDD = 237 };

    explicit CPrivilegeDlg(CWnd* pParent = nullptr);
    ~CPrivilegeDlg() override;

    CString m_strUserName; // the operator, without the "(管理员)" suffix

  protected:
    DECLARE_MESSAGE_MAP()
};
