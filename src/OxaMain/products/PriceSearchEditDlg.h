// CPriceSearchEditDlg: the price search's in-place editor, a borderless strip of
// edits with "保存" laid over one row of the list. The page creates it once
// (Create(IDD, page)), loads a row with LoadRow and shows it only on 1; after a
// save the editor calls the page's OnProductSaved, which destroys it.
#pragma once

#include <Widgetry/MyEdit.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/kits/PPToolTip.h>
#include <platform/mfc/Dialog.h>

class CPriceSearchEditDlg : public CDialog {
  public:
    enum {
        IDD = 208,
        IDC_CODE = 1395,
        IDC_NAME = 1394,
        IDC_STOCK = 1595,
        IDC_UNIT = 1594,
        IDC_PUR_PRICE = 1596,
        IDC_PUR_MASK = 1600, // "***" in the purchase price's place without the right "0100"
        IDC_TRADE_PRICE = 1597,
        IDC_SALE_PRICE = 1598,
        IDC_REF_PRICE = 1599, // never shown
        IDC_UNIT2 = 1602,     // never shown
        IDC_RATIO = 1603,     // never shown
        IDC_REMARK = 2634,    // never shown
        IDC_SAVE = 1192,
    };
    static constexpr UINT_PTR kFocusTimer = 1;

    explicit CPriceSearchEditDlg(CWnd* pParent = nullptr);
    ~CPriceSearchEditDlg() override;

    // Fills the editor from a PriceSearchRowRecord and the product's record:
    // 1 loaded, 0 an empty text, fewer than 14 fields or a product that no
    // longer exists, -1 a failed request. bRefColumn: the list has no
    // reference-price column (the price search always passes TRUE).
    int LoadRow(CString strRow, BOOL bRefColumn);
    // The checks and the write; on success the page "报价" is told (and destroys
    // this editor), so a caller touches nothing of the editor afterwards.
    void SaveProduct();
    void LayoutControls();

    // What a loaded row left behind (0 / empty when nothing is loaded).
    int GetProductId() const { return m_nProductId; }
    CString GetCategoryName() const { return m_strCategoryName; }

    CSkinEdit m_editCode;
    CSkinEdit m_editName;
    CNumberEdit m_editStock;
    CMyEdit m_editUnit;
    CNumberEdit m_editPurPrice;
    CMyEdit m_editPurMask;
    CNumberEdit m_editTradePrice;
    CNumberEdit m_editSalePrice;
    CNumberEdit m_editRefPrice;
    CSkinEdit m_editUnit2;
    CNumberEdit m_editRatio;
    CSkinEdit m_editRemark;
    CSkinBtn m_btnSave;
    CPPToolTip m_tooltip;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSaveClicked();
    DECLARE_MESSAGE_MAP()

  private:
    // A refusal: the balloon at the screen point, the focus watch paused around it.
    void ShowMessageTip(CPoint ptScreen, const CString& strText);
    // The tip at the editor's (or a control's) top-left corner plus (10, 20).
    CPoint TipPointOfWindow() const;
    CPoint TipPointOfControl(const CWnd& control) const;
    void FocusAndSelect(CWnd& edit);
    // The focus watch: hides the editor once the focus is outside its fields.
    void CheckFocus();
    int PriceDecimals() const;
    int CountDecimals() const;

    int m_nProductId = 0;
    int m_nTypeId = 0;  // the category id read with the product
    int m_nHasPic = 0;  // the product's picture flag, sent back unchanged
    CString m_strCategoryName;
    CString m_strMaxStock{u"0.00"};
    CString m_strMinStock{u"0.00"};
    CString m_strShownStock; // the row's stock, as loaded
    BOOL m_bInitialised = FALSE;
};
