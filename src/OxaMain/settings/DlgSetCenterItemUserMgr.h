// CDlgSetCenterItemUserMgr: the settings centre's page "用户管理" (dialog 332):
// every operator in a grid with the actions of each row.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

class CDlgSetCenterItemUserMgr : public CDialog {
  public:
    enum { IDD = 332 };
    static constexpr int IDC_ADD_USER = 1192;
    static constexpr int IDC_HIDE_STOPPED = 2535;
    static constexpr int IDC_GRID = 1888;
    static constexpr int IDC_SCROLL_UP = 2536;
    static constexpr int IDC_SCROLL_BAR = 2537;
    static constexpr int IDC_SCROLL_DOWN = 2538;

    // The grid's columns.
    enum Column {
        COL_ROW = 0,
        COL_NAME = 1,
        COL_RENAME = 2,
        COL_PASSWORD = 3,
        COL_RIGHTS = 4,
        COL_STOP = 5,   // text: the stop flag "0"/"1"
        COL_DELETE = 6, // text: the stop flag
        COL_ID = 7,
        COL_COUNT = 8
    };

    static constexpr COLORREF kLiveCaption = RGB(51, 80, 111);
    static constexpr COLORREF kGrey = RGB(130, 130, 130);
    static constexpr COLORREF kAdminText = RGB(0, 0, 255);
    static constexpr COLORREF kActiveBack = RGB(225, 235, 255);

    explicit CDlgSetCenterItemUserMgr(CWnd* pParent = nullptr);
    ~CDlgSetCenterItemUserMgr() override;

    // Reads the operators again into the grid.
    void LoadUserList();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}

    bool HidesStopped() const { return m_bHideStopped; }
    long ActiveRow() const { return m_nActiveRow; }
    int VisibleRows() const { return m_nVisibleRows; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HWND Grid() const;

    // Set-up and layout (DlgSetCenterItemUserMgr.cpp).
    void InitGrid();
    void InitSkins();
    void LayoutControls(int cx, int cy);
    void LayoutScrollBar();

    // Rows (DlgSetCenterItemUserMgrGrid.cpp).
    void ClearRows();
    void FillRow(long nRow, const CString& strId, const CString& strName, bool bAdmin, bool bStopped);
    void SetActionCell(long nCol, long nRow, const char16_t* caption, bool bLive);
    void SetBlankCell(long nCol, long nRow);
    // The row's own colours: blue for an administrator, grey for a stopped operator.
    void PaintRowColours(long nRow);
    void NumberRows();

    // Actions (DlgSetCenterItemUserMgrActions.cpp).
    // FALSE when the operator is stopped (the message shown) or the request failed.
    bool CheckNotStopped(const CString& strName);
    bool CheckAdministrator();
    void RenameUser(const CString& strName);
    void ChangePassword(const CString& strName);
    void EditRights(const CString& strName);
    void ToggleStopped(const CString& strName);
    void DeleteUser(const CString& strName, const CString& strId);
    // After a modal operator dialog: the centre shows the page again.
    void AskCentreToReload();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnAddUser();
    afx_msg void OnHideStopped();
    afx_msg void OnGridButton();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CSkinButton m_btnAdd;
    CGrapChexBox m_chkHideStopped;
    CSkinBtn m_btnScrollUp;
    CSkinBtn m_btnScrollBar;
    CSkinBtn m_btnScrollDown;
    SS_CELLTYPE m_cellType;

    bool m_bHideStopped = false;
    long m_nActiveRow = 1;
    int m_nVisibleRows = kMinRows;
    long m_nOperatorRows = 0; // the rows that hold an operator
    CRect m_rcGrid;

    static constexpr int kMinRows = 13;
};
