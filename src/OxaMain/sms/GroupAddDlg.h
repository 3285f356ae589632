// CGroupAddDlg: adds contact groups (dialog 326, open for the next one after
// each) or renames one (ends with IDOK). Its owner must be the address book,
// whose group tree it refreshes after each new group.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CSmsContactsDlg;

class CGroupAddDlg : public CDialog {
  public:
    enum { IDD = 326 };
    static constexpr int IDC_NAME_LABEL = 2473;
    static constexpr int IDC_NAME = 2472;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_CANCEL = 1890;
    static constexpr int IDC_CLOSE_BOX = 1503;
    static constexpr int kMaxNameLength = 30;

    explicit CGroupAddDlg(CWnd* pParent = nullptr);

    CString m_strGroupName; // the group to rename; empty to add groups
    int m_nGroupId = -1;    // the group to rename

    CString ShownTip() const { return m_tip.GetShownText(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedSave();
    void OnBnClickedCancel();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()

  private:
    void LayoutControls();
    void ShowNameTip(const CString& strText);

    CWnd* m_pOwner = nullptr;
    CString m_strStartName;
    CPPToolTip m_tip;
    CMyStatic m_lblName;
    CSkinEdit m_editName;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnClose;
};
