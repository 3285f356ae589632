// CDlgPrewarinList: the page "库存预警报告" (dialog 312): the products whose
// stock lies above their highest stock ("超", green) or below their lowest
// stock or zero ("短", red), filtered by a status menu, refreshed, exported,
// printed and previewed. Split by concern:
//   DlgPrewarinList.cpp        the frame: template, skins, messages, keys, the status menu, painting
//   DlgPrewarinListGrid.cpp    the grid's set-up, loading the warnings, the layout by rights
//   DlgPrewarinListOutput.cpp  the export and printing
// The rules without a window are in PrewarinListRules.h.
#pragma once

#include "client/PrintVariableMap.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

class CPrintDlg;

class CDlgPrewarinList : public CDialog {
  public:
    enum { IDD = 312 };

    static constexpr int IDC_TITLE = 2426;
    static constexpr int IDC_STATUS_LABEL = 2494;
    static constexpr int IDC_STATUS = 2495;
    static constexpr int IDC_STATUS_DROP = 2496;
    static constexpr int IDC_REFRESH = 1192;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_PRINT = 2429;
    static constexpr int IDC_PREVIEW = 2428;
    static constexpr int IDC_GRID = 2408;
    static constexpr int IDC_BAR_UP = 2409;
    static constexpr int IDC_BAR = 1530;
    static constexpr int IDC_BAR_DOWN = 1587;

    // The status menu's items: 2000 "全部", 2001 "超出", 2002 "短缺".
    static constexpr UINT ID_STATUS_FIRST = 2000;
    static constexpr UINT ID_STATUS_LAST = 2003;
    static constexpr UINT WM_GRID_ACTIVATE = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;

    static constexpr COLORREF kOverColor = RGB(0, 176, 80);
    static constexpr COLORREF kShortColor = RGB(255, 106, 106);

    explicit CDlgPrewarinList(CWnd* pParent = nullptr);
    ~CDlgPrewarinList() override;

    HWND Grid() const;
    void SetUpGrid();
    void LoadWarnings();
    void Refresh();
    void LayoutControls();
    void LoadSkin();
    // nMode 2 print, 4 preview.
    void PrintReport(int nMode);
    // The designer set up for the mode; FALSE when a request failed or there are no warnings.
    BOOL PreparePrint(int nMode, CPrintDlg& dlg);
    // FALSE when a request failed; nRows the rows put into the map.
    BOOL FillPrintVariables(PrintVariableMap& vars, int& nRows);

    void OnRefresh();
    void OnExport();
    void OnPrint();
    void OnPreview();
    void OnStatusDropDown();
    void OnStatusChoice(UINT nID);

    // ---- state ----
    int m_filter = 0;
    int m_usedRows = 16;
    CRect m_gridRect;
    int m_gridTop = 80;
    int m_gridWidth = 0;
    int m_showCode = 1;
    COLORREF m_overColor = kOverColor;
    COLORREF m_shortColor = kShortColor;
    COLORREF m_rowBackColor = RGB(255, 255, 255);
    HBITMAP m_bgLineBitmap = nullptr;
    HBITMAP m_titleBitmap = nullptr;
    CVantorWTS m_utils;

    // ---- controls ----
    CSkinBtn m_titleButton;
    CMyStatic m_statusLabel;
    CSkinEdit m_statusEdit;
    CSkinBtn m_statusDropButton;
    CSkinButton m_refreshButton;
    CSkinButton m_exportButton;
    CSkinButton m_printButton;
    CSkinButton m_previewButton;
    CSkinBtn m_scrollUpButton;
    CSkinBtn m_scrollBarButton;
    CSkinBtn m_scrollDownButton;

    // Esc and Enter never close the page; public for the tab strip and tests.
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnGridClick();
    afx_msg LRESULT OnGridMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    SS_CELLTYPE m_cellType;
};
