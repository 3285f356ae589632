// CDlgClearData: the settings centre's clear-data and carry-forward page (dialog 347).
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgClearData : public CDialog {
public:
    enum { IDD = 347 };

    explicit CDlgClearData(CWnd* pParent = nullptr);
    ~CDlgClearData() override;
};
