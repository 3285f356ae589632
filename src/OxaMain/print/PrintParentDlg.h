// CPrintParentDlg: the print-template centre, a page of the main tab area. A
// grid of icons, one per note kind of "\SysCfg\NoteTypeName.xml", paged by ten
// radio buttons; an icon opens the designer on the kind's template, two service
// entries and the right column's buttons go to the screen dispatcher.
#pragma once

#include "framework/TilePaging.h"

#include <Widgetry/CoreListPanel.h>
#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CPrintDlg;

class CPrintParentDlg : public CDialog, public CTilePaging {
  public:
    enum { IDD = 283 };
    static constexpr int IDC_ORDER = 2692;
    static constexpr int IDC_HISTORY = 1194;
    static constexpr int IDC_CASES = 1193;
    static constexpr int IDC_LIST_SWITCH = 1587;
    static constexpr int IDC_PANEL = 12580;
    static constexpr int IDC_FIRST_PAGE = 9000;
    static constexpr int IDC_LAST_PAGE = 9050;
    // To the page: wParam non-zero reads the list file again.
    static constexpr UINT WM_NOTE_LIST_CHANGED = WM_USER + 1025; // 2049
    static constexpr UINT kPanelTimer = 1;
    // The forum thread with finished designs, below the forum's address (a setting).
    static constexpr const char16_t* kCasesPage = u"/forum.php?mod=viewthread&tid=416222&extra=&page=1";

    explicit CPrintParentDlg(CWnd* pParent = nullptr);
    ~CPrintParentDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the list and its pages ----
    // Reads both lists from the list file; answers the number of kinds read.
    int LoadNoteTypeList();
    void RecountPages();
    void ResetPageButtons();
    void FillPanel();
    // The template file the list file names for the kind; empty when none.
    CString FindTemplateFileName(CString strName);
    void OpenTemplateDesigner(CString strName);
    // The cases link's address: empty while the forum's address is not set.
    static CString CasesAddress();

    // The designer's title for a kind: two kinds show under their screens' names.
    static CString DesignerTitle(const CString& strName);

    // The page's members, in their order.
    int m_nListMode = 0; // 0 the kinds in use, 1 all kinds
    CSkinBtn m_btnOrder;
    CSkinBtn m_btnHistory;
    CSkinBtn m_btnCases;
    CSkinBtn m_btnSwitch;
    CVantorWTS m_wts;
    HBITMAP m_hTitleStrip = nullptr; // the cache's
    CString m_strWorkPath;
    CStringArray m_arrInUse; // "name|id|icon|hot"
    CStringArray m_arrAll;
    CCoreListPanel m_panel;
    CSkinImage* m_pServicePicture = nullptr; // the cache's

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // Where the page leaves its own room; a test may take them over.
    virtual void OpenServicePage(const CString& strTitle, int nMode);
    virtual void RunDesigner(CPrintDlg& dlg);
    virtual void OpenAddress(const CString& strUrl);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnItemClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPanelSized(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToggleList();
    afx_msg void OnShowCases();
    afx_msg void OnOrderCustomTemplate();
    afx_msg void OnOrderHistory();
    afx_msg void OnPageButton(UINT nID);
    DECLARE_MESSAGE_MAP()

  private:
    void SkinListSwitch();
    void Refresh(bool bReload);
    const CStringArray& ShownList() const { return m_nListMode == 1 ? m_arrAll : m_arrInUse; }
    void DrawHint(CDC* pDC);
};
