// CUserAppCenter: the page "应用中心" of the tab strip (dialog 103). The apps
// of the app list as tiles of the icon panel, a page at a time with a row of
// page buttons under it; a tile opens its app through the dispatcher. In manage
// mode the operator switches apps off (the view of the apps that are on) or on
// again (the view of those that are off), and saving writes the switches into
// the list. The app store announces a new app with message 2049.
#pragma once

#include "framework/TilePaging.h"

#include <Widgetry/CoreListPanel.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CUserAppCenter : public CDialog, public CTilePaging {
  public:
    enum { IDD = 103 };
    static constexpr int IDC_HINT = 1539;
    static constexpr int IDC_VIEW_SIGN = 2363;
    static constexpr int IDC_SWITCH_VIEW = 1587;
    static constexpr int IDC_CANCEL_MANAGE = 2592;
    static constexpr int IDC_SAVE_MANAGE = 1193;
    static constexpr int IDC_EMPTY_NOTE = 1531;
    static constexpr int IDC_EMPTY_TITLE = 1530;
    static constexpr int IDC_EMPTY_STORE = 2590;
    static constexpr int IDC_MANAGE = 2588;
    static constexpr int IDC_GO_STORE = 2589;
    static constexpr int IDC_PANEL = 12580;
    static constexpr int IDC_FIRST_PAGE = 8000;
    static constexpr int IDC_LAST_PAGE = 8050;
    // From the app store: wParam the CFuncInfo it has just added.
    static constexpr UINT WM_APP_ADDED = WM_USER + 1025; // 2049
    static constexpr UINT kViewTimer = 1;
    static constexpr UINT kViewTimerMs = 180000;

    explicit CUserAppCenter(CWnd* pParent = nullptr);
    ~CUserAppCenter() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the list and its pages (UserAppCenterList.cpp) ----
    // Both lists from the app list; the number of apps listed.
    int LoadServiceList();
    void UpdatePaging();
    void CreatePageButtons();
    void LayoutPageButtons();
    void FillPage();
    void ShowManageView();
    // The list of the view shown: the apps that are on (view 1) or off (0).
    const CStringArray& ViewList() const { return m_nMode == 1 ? m_arrInUse : m_arrNotUse; }

    // The members, in their order (the page counts are CTilePaging's).
    CStringArray m_arrInUse;  // "name|code|icon|hot"
    CStringArray m_arrNotUse;
    int m_nMode = 1;          // the view: 1 the apps that are on, 0 those that are off
    int m_bManage = 0;
    CCoreListPanel m_panel;
    CMyStatic m_stcHint;
    CSkinBtn m_btnViewSign;
    CSkinBtn m_btnSwitchView;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnSave;
    CSkinBtn m_btnEmptyNote;
    CSkinBtn m_btnEmptyTitle;
    CSkinBtn m_btnEmptyStore;
    CSkinBtn m_btnManage;
    CSkinBtn m_btnGoStore;
    CString m_strWorkPath;
    HBITMAP m_hTitleStrip = nullptr; // the skin cache's

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Where the page leaves its own room; a test may take it over.
    virtual void OpenTitle(const CString& strTitle);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnItemClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPanelSized(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppAdded(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOpenStore();
    afx_msg void OnManage();
    afx_msg void OnSwitchView();
    afx_msg void OnSaveManage();
    afx_msg void OnCancelManage();
    afx_msg void OnPageButton(UINT nID);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpButtons();
    // Paging, page buttons and the page again (after a reload when asked).
    void Refresh(bool bReload);
    void LeaveManageMode();
};
