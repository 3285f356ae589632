// CSmsContactsDlg: the address book (dialog 322, modal). The groups on the left,
// the contacts of the selected group in the grid; a contact's tick is stored at
// once. OK collects the ticked contacts' mobiles of the group on show into
// m_strMobiles. Files: SmsContactsDlg.cpp (window, keys, OK), ...Grid.cpp (the
// contacts), ...Groups.cpp (the groups, import and export).
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/TreeCtrl.h>

class CSmsContactsDlg : public CDialog {
  public:
    enum { IDD = 322 };
    static constexpr int IDC_ADD_CONTACT = 1192;
    static constexpr int IDC_IMPORT = 1193;
    static constexpr int IDC_EXPORT = 2574;
    static constexpr int IDC_SEARCH = 2462;
    static constexpr int IDC_FIND = 1587;
    static constexpr int IDC_GROUP_TREE = 2464;
    static constexpr int IDC_GRID = 1563;
    static constexpr int IDC_BAR_UP = 2476;
    static constexpr int IDC_BAR = 1531;
    static constexpr int IDC_BAR_DOWN = 1532;
    static constexpr int IDC_ADD_GROUP = 1195;
    static constexpr int IDC_SELECT_ALL = 2465;
    static constexpr int IDC_OK = 1663;
    static constexpr int IDC_CANCEL = 1535;
    static constexpr int IDC_CLOSE_BOX = 1503;
    static constexpr UINT WM_GRID_ACTIVE_CELL = 0x50A;

    // Grid columns.
    enum { COL_ROW, COL_CHOICE, COL_GROUP, COL_NAME, COL_MOBILE, COL_DELETE, COL_EDIT, COL_GROUP_ID, COL_ID };
    static constexpr int kColumns = 8;
    static constexpr int kMinRows = 11;

    explicit CSmsContactsDlg(CWnd* pParent = nullptr);

    int m_bSendMode = 0;  // "发短信" on the OK button
    int m_bChosen = 0;    // 1 after OK collected the numbers
    CString m_strMobiles; // the result: the ticked contacts' mobiles joined by ","

    // Called by the editors on their owner.
    void RefreshGroupTree();
    // The tree again, then the grid of the group on show without the search text.
    void RefreshAfterEdit();
    void FillGroupTree();
    void FillContactGrid(CString strGroupName, CString strSearch);
    void SetContactChoice(long nRow, int nChoice);

    // The window's commands (the tests and the scenario drive them too).
    void OnBnClickedAddContact();
    void OnBnClickedImport();
    void OnBnClickedExport();
    void OnBnClickedSearch();
    void OnAddGroup();
    void OnRenameGroup();
    void OnDeleteGroup();
    void OnBnClickedSelectAll();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void DeleteContactAtRow(long nRow);
    void EditContactAtRow(long nRow);
    // The group menu's items at the tree point (client coordinates), selecting the group hit.
    std::vector<std::pair<unsigned, CString>> GroupMenuAt(CPoint ptTree);

    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    CTreeCtrl& Tree() { return m_tree; }
    HTREEITEM RootItem() const { return m_hRoot; }
    int RowCount() const { return m_nRowCount; }
    int CurrentGroupId() const { return m_nGroupId; }
    CString CurrentGroupName() const { return m_strGroupName; }
    CString ShownTip() const { return m_tip.GetShownText(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnNMRClickGroupTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTvnSelchangedGroupTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMKillfocusGroupTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnGridActiveCellChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitContactGrid();
    void LayoutControls();
    void OnGridChoiceChanged();
    void OnGridCellClicked();
    void ShowTipAtPoint(const CString& strText, CPoint pt);
    void ShowCellTip(const CString& strText, long nRow);
    void RunContactEditor(const CString& strGroup, const CString& strName, const CString& strMobile, int nId);
    void RunGroupEditor(const CString& strName, int nId);
    // Sends a group deletion; success removes the selected item.
    void SendGroupDelete(const char* cmd);

    CString m_strGroupName; // empty for the root
    int m_nGroupId = 0;     // 0 for the root
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hSelected = nullptr;
    CPoint m_ptRightClick;
    int m_nRowCount = 0;
    int m_bFilling = 1;
    int m_bSelectingAll = 0;
    long m_nHighlightRow = 1;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    CPPToolTip m_tip;

    CSkinButton m_btnAddContact;
    CSkinButton m_btnImport;
    CSkinButton m_btnExport;
    CSkinEdit m_editSearch;
    CSkinButton m_btnFind;
    CTreeCtrl m_tree;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;
    CSkinButton m_btnAddGroup;
    CGrapChexBox m_chkSelectAll;
    CSkinButton m_btnOK;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnClose;
};
