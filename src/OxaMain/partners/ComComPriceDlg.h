// CComComPriceDlg: the page of the wholesale price screen on which one
// partner's special prices ("大客户批发价") are entered for many products, or
// one stored price is changed (dialog 300). Set-up, layout, the partner box
// and the opening are in ComComPriceDlg.cpp; the product rows, units and keys
// in ComComPriceDlgRows.cpp; the save in ComComPriceDlgSave.cpp.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/Dialog.h>

#include <json/value.h>

class CSelectDlg;
class CCompSelectDlg;
class CProdUnitDlg;

class CComComPriceDlg : public CDialog {
  public:
    enum { IDD = 300 };
    static constexpr int IDC_PARTNER_LABEL = 2332;
    static constexpr int IDC_PARTNER = 2331;
    static constexpr int IDC_PARTNER_DROP = 1530;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_CANCEL_BTN = 1890;
    static constexpr int IDC_GRID = 1185;
    static constexpr UINT WM_SHOW_PAGE = 1137;
    enum Column {
        COL_CODE = 1,
        COL_NAME = 2,
        COL_NAME_MARK = 3,
        COL_UNIT = 4,
        COL_UNIT_MARK = 5,
        COL_RETAIL = 6,
        COL_TRADE = 7,
        COL_PRICE = 8,
        COL_ID = 9,
        COL_COUNT = 9
    };

    explicit CComComPriceDlg(CWnd* pParent = nullptr);
    ~CComComPriceDlg() override;

    // A new entry (all texts empty) or a stored price to change.
    void OpenForEntry(CString strPartner, CString strProduct, CString strUnit, CString strIgnored,
                      CString strPartnerId);
    // TRUE when every filled row was written (the page is then emptied).
    BOOL SaveCustomerPrices();
    BOOL CheckDuplicateRows();
    void HighlightActiveRow(WPARAM wParam);
    void LoadProductRow(int nProductId);
    HWND Grid() const;

    CString m_companyId;
    CString m_lastSearchKey;
    CString m_tipText = u"请直接输入或者选择往来单位";
    long m_rowCount = 13;
    long m_colCount = 9;
    long m_activeRow = 1;
    long m_activeCol = 1;
    // The row that carries the name's "…" and the active pair borders; a double
    // click moves the active row without them, so the two may differ.
    long m_markRow = 0;
    COLORREF m_selRowBackColor = RGB(225, 235, 255);
    COLORREF m_selRowTextColor = 0x3C3C3C;
    COLORREF m_rowBackColor = RGB(255, 255, 255);
    COLORREF m_rowTextColor = 0x3C3C3C;
    CPPToolTip m_tooltip;
    CCompSelectDlg* m_partnerPopup = nullptr;
    CSelectDlg* m_productPopup = nullptr;
    CProdUnitDlg* m_unitPopup = nullptr;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPartnerDropDown();
    afx_msg void OnSave();
    afx_msg void OnCancelButton();
    afx_msg void OnPartnerEditChange();
    afx_msg void OnPartnerEditKillFocus();
    afx_msg void OnGridKillFocus();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProductPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnitPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridKeyUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void InitGrid();
    void ApplyColumnWidths(int nWidth);
    void ShowPartnerList(const CString& strText);
    void ShowProductPicker(const CString& strKeyword);
    void ShowUnitList();
    // Leaving a code cell: the product of that code fills the row.
    void CheckProductCode(long nRow);
    void FillRow(long nRow, const Json::Value& product, int nCompanyId);
    void ClearGridCells();
    void ShowBalloon(POINT pt, const CString& strText);
    void ShowCellBalloon(long nCol, long nRow, int nFromRight, int nFromTop, const CString& strText);
    CString PartnerText();
    void MoveActiveRow(int nStep);
    void HidePopups();

    CMyStatic m_partnerLabel;
    CSkinEdit m_partnerEdit;
    CSkinBtn m_dropButton;
    CSkinButton m_saveButton;
    CSkinButton m_cancelButton;
    CVantorWTS m_utils;
    CString m_workPath;
    bool m_bWriting = false; // the page's own writes into the partner box
};
