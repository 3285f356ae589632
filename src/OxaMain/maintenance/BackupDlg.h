// CBackupDlg: the settings centre's backup and restore page (dialog 183).
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CBackupDlg : public CDialog {
public:
    enum { IDD = 183 };

    explicit CBackupDlg(CWnd* pParent = nullptr);
    ~CBackupDlg() override;
};
