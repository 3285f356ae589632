// CProductTypeAdd: the modal dialog that adds a product category or changes the
// name and parent of one (dialog 166). The caller sets m_strTypeName (empty to
// add) and m_strParentName before DoModal; IDOK only after the service stored it.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CProdTypeSelDlg;

class CProductTypeAdd : public CDialog {
  public:
    enum { IDD = 166 };
    static constexpr int IDC_PARENT_LABEL = 1532;
    static constexpr int IDC_PARENT = 2297;
    static constexpr int IDC_PARENT_DROP = 2709;
    static constexpr int IDC_NAME_LABEL = 1379;
    static constexpr int IDC_NAME = 1292;
    static constexpr int IDC_UNUSED_COMBO = 1268;
    static constexpr int kMaxNameLength = 30;

    explicit CProductTypeAdd(CWnd* pParent = nullptr);
    ~CProductTypeAdd() override;

    CString m_strTypeName;   // the category to edit; empty to add. After OK the saved name
    CString m_strParentName; // the proposed parent; after OK the saved name, after Cancel empty

    // True when nParentId is the category itself or lies below it. The walk
    // follows the stored parent links and stops at an id it has met before.
    BOOL IsDescendant(int nParentId, int nTypeId);

    int ParentId() const { return m_nParentId; }
    CProdTypeSelDlg* Picker() const { return m_pPicker; }
    CString ShownTip() const { return m_tip.GetShownText(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnParentPicker();
    afx_msg void OnSetfocusParentName();
    afx_msg void OnChangeParentName();
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void OpenPicker();
    void DestroyPicker();
    void ShowHelpTip(const CString& strText);
    // The checks and the save of OK; TRUE when the service stored the category.
    BOOL Save(const CString& strName);

    int m_nParentId = -1;    // the parent the parent box names; 0 when no category has that name
    CString m_strParentText; // the parent box's text, cleaned
    CProdTypeSelDlg* m_pPicker = nullptr;
    CPPToolTip m_tip;

    CMyStatic m_lblParent;
    CSkinEdit m_editParent;
    CSkinBtn m_btnParentDrop;
    CMyStatic m_lblName;
    CSkinEdit m_editName;
    CSkinButton m_btnOK;
    CSkinButton m_btnCancel;
    CSkinComboBox m_comboUnused;
};
