// CAccTypeListDlg: the income and expense items 收支项目 (dialog 154, a page of
// the main window's tab area): the items filtered by kind, each added, changed
// or deleted here. One class over files: the page, its grid, the load, the row
// highlight and the grid's events (AccTypeListDlg.cpp); the edit panel, the
// kind list, saving and deleting (AccTypeListDlgEdit.cpp); layout, keys and
// painting (AccTypeListDlgLayout.cpp). The plain rules are in AccTypeListRules.h.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CDateListDlg;

class CAccTypeListDlg : public CDialog {
  public:
    enum { IDD = 154 };

    // ---- controls of dialog 154 ----
    static constexpr int IDC_CAPTION = 1192;
    static constexpr int IDC_ADD = 1163;
    static constexpr int IDC_KIND_FILTER = 1305;
    static constexpr int IDC_GRID = 1167;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;
    // the edit panel
    static constexpr int IDC_NAME_LABEL = 2272;
    static constexpr int IDC_KIND_LABEL = 2273;
    static constexpr int IDC_NAME = 2274;
    static constexpr int IDC_KIND = 2275;
    static constexpr int IDC_KIND_DROP = 1530;
    static constexpr int IDC_PROFIT = 2591;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_CLOSE_PANEL = 1890;

    // grid columns
    static constexpr long COL_NAME = 1, COL_PINYIN = 2, COL_KIND = 3, COL_PROFIT = 4, COL_STOPPED = 5;
    static constexpr long COL_ID = 6, COL_SYSTEM = 7, COL_DELETE = 8, COL_CHANGE = 9;
    static constexpr long COL_LAST = COL_CHANGE;

    explicit CAccTypeListDlg(CWnd* pParent = nullptr);
    ~CAccTypeListDlg() override;

    HWND ItemGrid() const;

    // ---- the page, the grid, the load (AccTypeListDlg.cpp) ----
    int m_nSelectedId = -1;  // the row a change or delete acts on; 0 a new item, -1 none
    int m_nRowsPerPage = 17; // visible data rows
    int m_nRowCounter = 1;   // next row a load fills; after it, the items plus one
    long m_nActiveCol = 1, m_nActiveRow = 1;
    long m_nHighlightRow = 0; // 0: none
    COLORREF m_crSavedBack = 0xFFFFFF, m_crSavedText = 0x3C3C3C;
    // The button cell just pressed: the click that ends the press keeps the balloon it raised.
    long m_nPressedCol = 0, m_nPressedRow = 0;
    int m_nGridTop = 80;
    HBITMAP m_hTitleSkin = nullptr;
    HBITMAP m_hBandSkin = nullptr;
    CPPToolTip m_balloon;
    CVantorWTS m_wts;

    CSkinBtn m_btnCaption, m_btnBarUp, m_btnBar, m_btnBarDown;
    CSkinButton m_btnAdd;
    CListBox m_lstKindFilter;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitItemGrid();
    // Reloads the items of the filter's kind (全部: every item).
    void LoadItems(const CString& strFilter);
    CString FilterText() const;
    void HighlightActiveRow(bool bKeepBalloon = false);
    void PaintRowLook(long nRow); // a row's own colours: grey for a built-in item, else white
    void ShowRowBalloon(const CString& strText);
    void ShowFieldBalloon(const CString& strText, int nFieldId);
    void HideBalloon();
    bool RowIsBuiltIn(long nRow) const;
    afx_msg void OnFilterChange();
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // SSM_DBLCLK
    afx_msg LRESULT OnGridCellChange(WPARAM wParam, LPARAM lParam);  // SSM_CLICK
    afx_msg LRESULT OnGridSorted(WPARAM wParam, LPARAM lParam);      // SSM_SORTED
    afx_msg void OnGridButton();                                     // SSN_BUTTONCLICKED of 1167
    afx_msg void OnGridKillFocus();                                  // SSN_KILLFOCUS of 1167
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();

    // ---- the edit panel, the kind list, saving, deleting (AccTypeListDlgEdit.cpp) ----
    bool m_bPanelOpen = false;
    bool m_bPanelShown = false;
    int m_nPanelId = 0;    // the item the panel holds: 0 a new one
    CString m_strLastKind; // the kind of the last save attempt: the next new item's preset
    CDateListDlg* m_pKindList = nullptr;
    bool m_bKindChoiceWritten = false; // the list wrote the kind and is handing the focus back

    CMyStatic m_lblName, m_lblKind;
    CSkinEdit m_edName, m_edKind;
    CSkinBtn m_btnKindDrop;
    CGrapChexBox m_chkProfit;
    CSkinButton m_btnSave, m_btnClosePanel;

    void NewItem();
    void ChangeItem();
    void DeleteItem();
    void OpenItemPanel(const CString& strName, const CString& strKind, BOOL bProfit);
    BOOL SaveItem();
    // The in-use question for the panel's item: 1 in use, 0 not, -1 the request failed.
    int PanelItemInUse();
    afx_msg void OnAddItem();
    afx_msg void OnSave();
    afx_msg void OnClosePanel();
    afx_msg void OnKindList();
    afx_msg void OnKindSetFocus();
    afx_msg LRESULT OnChoiceWritten(WPARAM wParam, LPARAM lParam); // 1500 from the kind list
    afx_msg void OnProfitClicked();

    // ---- layout, keys, painting (AccTypeListDlgLayout.cpp) ----
    void LayoutPage();
    void PlaceGridBar();
    void ShowPanelControls(bool bShow);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool StepActiveRow(bool bDown); // Up and Down in the grid
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
