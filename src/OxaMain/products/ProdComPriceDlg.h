// CProdComPriceDlg: the page of the wholesale price screen on which one
// product's special prices ("大客户批发价") are entered for many partners
// (dialog 299). Set-up, layout and the product box are in
// ProdComPriceDlg.cpp; the partner rows, keys and the save in
// ProdComPriceDlgRows.cpp.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/Dialog.h>

class CSelectDlg;
class CCompSelectDlg;

class CProdComPriceDlg : public CDialog {
  public:
    enum { IDD = 299 };
    static constexpr int IDC_PRODUCT_LABEL = 2333;
    static constexpr int IDC_PRODUCT = 2064;
    static constexpr int IDC_PRODUCT_DROP = 2318;
    static constexpr int IDC_INFO = 2319;
    static constexpr int IDC_GRID = 2317;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_CANCEL_BTN = 1890;
    static constexpr UINT WM_SHOW_PAGE = 1137; // to the host: wParam 0 saved, 1 cancelled

    enum Column { COL_ROWNO = 0, COL_PARTNER = 1, COL_MARK = 2, COL_PRICE = 3, COL_ID = 4, COL_COUNT = 4 };

    explicit CProdComPriceDlg(CWnd* pParent = nullptr);
    ~CProdComPriceDlg() override;

    // The host's entry: the product box and label emptied, the active row
    // painted, the page shown. The text is not used.
    void ShowForProduct(const char16_t* pszProduct);
    // TRUE when every filled row was written (the page is then emptied).
    BOOL SavePrices();
    HWND Grid() const;

    CString m_strLastPartnerText;
    CString m_strPickedUnit;
    CString m_strProductId;
    long m_nRowCount = 13;
    long m_nActiveRow = 1;
    long m_nActiveCol = 1;
    CPPToolTip m_tooltip;
    CSelectDlg* m_pProductPicker = nullptr;
    CCompSelectDlg* m_pPartnerPicker = nullptr;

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
    afx_msg void OnChangeProduct();
    afx_msg void OnKillfocusProduct();
    afx_msg void OnProductArrow();
    afx_msg void OnSaveButton();
    afx_msg void OnCancelButton();
    afx_msg void OnGridKillFocus();
    afx_msg LRESULT OnProductPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActiveCellChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLeaveCell(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void InitGrid();
    void InitPriceColumn();
    void ShowProductPicker(int nControl, const CString& strKeyword);
    void ShowPartnerPicker(const CString& strKeyword);
    void OnLeavePartnerCell();
    void FillPickedPartners(const CString& strNames, const CString& strId);
    void LoadPartnerPrice(const CString& strId);
    void ShowHelpTip(POINT pt, const CString& strText);
    void ClearGrid();
    CString ProductText();
    void MoveActiveRow(int nStep);

    CMyStatic m_lblProduct;
    CSkinEdit m_edProduct;
    CSkinBtn m_btnDrop;
    CSkinBtn m_btnInfo;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CString m_strHint = u"请直接输入或选择货品";
    CString m_strWorkPath;
    bool m_bWriting = false; // the page's own writes into the product box
};
