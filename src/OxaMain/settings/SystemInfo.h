// CSystemInfo: the first-run wizard (dialog 214), a borderless skinned window
// of 550 x 358 that walks a new store through its business mode, its industry
// and its basic shop information, and writes them into the shop record. The
// main window runs it at start-up while the record has no industry; IDOK when
// it was finished, IDCANCEL when it was closed (the program then ends).
#pragma once

#include "framework/DialogTray.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

class CSkinImage;
class CWizardPage1;
class CWizardPage2;
class CWizardPage3;
class CWizardPage4;

class CSystemInfo : public CDialog {
public:
    enum { IDD = 214 };
    static constexpr int IDC_BACK = 1192;
    static constexpr int IDC_NEXT = 1643;
    static constexpr int IDC_FINISH = 1663;
    static constexpr int IDC_CLOSE_BOX = 1503;
    static constexpr int IDC_MINIMIZE_BOX = 1504;
    static constexpr UINT WM_TRAY_NOTIFY = 2039;
    static constexpr UINT ID_TRAY_SHOW = 2114;
    static constexpr UINT ID_TRAY_EXIT = 2115;
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 358;
    static constexpr int kSteps = 4;

    explicit CSystemInfo(CWnd* pParent = nullptr);
    ~CSystemInfo() override;

    static platform::DialogTemplate BuildTemplate();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnNext();
    afx_msg void OnBack();
    afx_msg void OnFinish();
    afx_msg void OnCloseWizard();
    afx_msg void OnMinimizeToTray();

    // Shows the page of step n (1 to 4; step 3 has no page of its own and shows
    // page 4) with its buttons; the step counter stays as it is.
    void ShowStep(int n);
    void DestroyPages();
    void LayoutControls();

    int CurrentStep() const { return m_nStep; }
    CWizardPage1* Page1() const { return m_pPage1; }
    CWizardPage2* Page2() const { return m_pPage2; }
    CWizardPage3* Page3() const { return m_pPage3; }
    CWizardPage4* Page4() const { return m_pPage4; }
    bool TrayIconShown() const { return m_tray.IconShown(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Esc never end the wizard by themselves (see PreTranslateMessage).
    void OnOK() override {}
    void OnCancel() override {}

    bool SaveStep(int nStep);
    CWnd* PageOf(int nStep) const;

    // ---- the notification area ----
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTrayCommand(UINT nID);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nStep = 1;
    CWizardPage1* m_pPage1 = nullptr;
    CWizardPage2* m_pPage2 = nullptr;
    CWizardPage3* m_pPage3 = nullptr;
    CWizardPage4* m_pPage4 = nullptr;
    CSkinImage* m_pImgBack = nullptr;  // the skin image cache owns it
    CSkinBtn m_btnClose;
    CSkinBtn m_btnMinimize;
    CSkinButton m_btnBack;
    CSkinButton m_btnNext;
    CSkinButton m_btnFinish;
    CDialogTray m_tray;
    CSize m_szRegion{0, 0};     // the size the window region was cut for
};
