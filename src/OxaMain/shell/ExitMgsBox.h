// CExitMgsBox: the question when the operator closes the main window: exit the
// program or minimise it to the notification area, optionally without asking
// again. Run modally; afterwards the caller reads m_nChoice. The choice is kept
// in [SYSCONFIG] ExitMode and ExitValue of "\UserCfg\SysSetting.ini".
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

class CSkinImage;

class CExitMgsBox : public CDialog {
public:
    enum { IDD = 249 };
    enum Choice { kCancelled = 0, kMinimize = 1, kExit = 2 };
    static constexpr int IDC_QUESTION = 1955;
    static constexpr int IDC_MINIMIZE = 1544;
    static constexpr int IDC_EXIT = 1633;
    static constexpr int IDC_DONT_ASK = 1587;
    static constexpr int IDC_CONFIRM = 1192;
    static constexpr int IDC_CANCEL = 1193;

    explicit CExitMgsBox(CWnd* pParent = nullptr);
    ~CExitMgsBox() override;

    int m_nChoice = kCancelled;

    // "\UserCfg\SysSetting.ini" under the work path: the box's and the main window's.
    static CString SettingsFile();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnMinimizeRadio();
    afx_msg void OnExitRadio();
    afx_msg void OnDontAsk();
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SelectRadio(int nId);

    CMyStatic m_lblQuestion;
    CGrapRadioBox m_radMinimize;
    CGrapRadioBox m_radExit;
    CGrapChexBox m_chkDontAsk;
    CSkinButton m_btnConfirm;
    CSkinButton m_btnCancel;
    CSkinImage* m_pIcon = nullptr;
};
