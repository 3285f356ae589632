// CSmsContactsAddDlg: the contact editor (dialog 324). A new contact (id 0 or
// less) is saved with "linkman.i" and the dialog stays open for the next one,
// refreshing the address book behind it; a stored contact is saved with
// "linkman.u" and the dialog ends with IDOK, m_nChanged telling whether
// anything differs from what it opened with. Its owner must be the address book.
#pragma once

#include "framework/BaseDlg.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/kits/PPToolTip.h>

#include <json/value.h>

class CListBoxDlg;

class CSmsContactsAddDlg : public CBaseDlg {
  public:
    enum { IDD = 324 };
    static constexpr int IDC_GROUP_LABEL = 2467;
    static constexpr int IDC_GROUP = 2466;
    static constexpr int IDC_GROUP_DROP = 1905;
    static constexpr int IDC_NAME_LABEL = 1752;
    static constexpr int IDC_NAME = 1189;
    static constexpr int IDC_MOBILE_LABEL = 2468;
    static constexpr int IDC_MOBILE = 1294;
    static constexpr int IDC_SAVE = 1663;
    static constexpr int IDC_CANCEL = 1535;
    static constexpr int IDC_CLOSE_BOX = 1503;

    explicit CSmsContactsAddDlg(CWnd* pParent = nullptr);
    ~CSmsContactsAddDlg() override;

    int m_nContactId = 0;
    CString m_strGroupName;
    CString m_strName;
    CString m_strMobile;
    int m_nChanged = 0;

    CString ShownTip() const { return m_tip.GetShownText(); }
    CListBoxDlg* GroupList() const { return m_pGroupList; }
    // The one-shot focus timer set at the start (0 none, 1 group, 2 name, 3 mobile).
    int FocusTimer() const { return m_nFocusTimer; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedSave();
    void OnBnClickedCancel();
    void ShowGroupList();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnBnClickedGroupDrop();
    afx_msg void OnEnSetfocusGroup();
    afx_msg LRESULT OnListPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    struct Fields {
        CString group;
        CString name;
        CString mobile;
    };
    // The three texts cleaned; false after the first empty one was shown at its edit.
    bool ReadFields(Fields& fields);
    // The group id of the typed name; false (shown at the group edit) when no group
    // has it or the groups cannot be read.
    bool FindGroupId(const CString& strGroup, int& nGroupId);
    void AddContact();
    void UpdateContact();
    Json::Value ContactFields(const Fields& fields, int nGroupId) const;
    void LayoutControls();
    void DestroyGroupList();
    bool GroupListShown() const;

    CWnd* m_pOwner = nullptr;
    CListBoxDlg* m_pGroupList = nullptr;
    int m_nFocusTimer = 0;
    CPPToolTip m_tip;
    CMyStatic m_lblGroup;
    CSkinEdit m_editGroup;
    CSkinBtn m_btnGroupDrop;
    CMyStatic m_lblName;
    CSkinEdit m_editName;
    CMyStatic m_lblMobile;
    CSkinEdit m_editMobile;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnClose;
};
