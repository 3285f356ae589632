// CDlgDataMove: the settings centre's migration page and wizard (dialog 398).
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgDataMove : public CDialog {
public:
    enum { IDD = 398 };

    explicit CDlgDataMove(CWnd* pParent = nullptr);
    ~CDlgDataMove() override;
};
