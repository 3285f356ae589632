// CDlgClearData: the settings centre's clear-data and carry-forward page (dialog
// 347). Each operation waits behind its check box, backs the store up into the
// backup folder, checks that backup, then has the service clear or carry
// forward, records a flag and restarts the program.
//
// Split: DlgClearData.cpp the window and the operations, DlgClearDataPaint.cpp
// the notes; the texts and names in ClearDataRules.h.
#pragma once

#include "maintenance/ClearDataRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/afxwin.h>

class CSkinImage;

class CDlgClearData : public CDialog {
public:
    enum { IDD = 347 };
    static constexpr int IDC_CHECK_CLEAR = 2571;
    static constexpr int IDC_CLEAR = 2572;
    static constexpr int IDC_CHECK_CARRY = 2573;
    static constexpr int IDC_CARRY = 2574;
    // The main window's command that restarts the program.
    static constexpr UINT kRestartCommand = 1033;

    explicit CDlgClearData(CWnd* pParent = nullptr);
    ~CDlgClearData() override;

    afx_msg void ClearAllData();
    afx_msg void CarryForward();
    afx_msg void OnCheckClear();
    afx_msg void OnCheckCarry();
    // TRUE with the address when the shop is bound to an online id (the address
    // is empty while [OnlineServices] CloudReportsPage is not set).
    virtual BOOL GetCloudReportUrl(CString& strUrl);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The safety backup the last operation wrote, empty when none.
    CString m_strLastBackup;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    void DrawNotes(CDC& dc, const CRect& client);
    // The main window's command 1033, which restarts the program.
    virtual void RequestRestart();

private:
    void RunOperation(cleardata::Operation operation);
    // Steps 5 to 9 of an operation; FALSE when it stopped before the service
    // worked (nothing to restart for).
    BOOL BackUpAndApply(cleardata::Operation operation, BOOL bBound);
    void LayoutControls();

    CGrapChexBox m_chkClear;
    CSkinButton m_btnClear;
    CSkinButton m_btnCarry;
    CGrapChexBox m_chkCarry;
    CFont m_fontTitle;
    CFont m_fontText;
    CSkinImage* m_pImgBack = nullptr;
    CVantorWTS m_wts;
};
