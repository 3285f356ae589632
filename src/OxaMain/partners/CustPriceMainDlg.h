// CCustPriceMainDlg: the wholesale price screen "客户报价" (dialog 301): the
// filter boxes with their pickers, the add, import and export buttons, and one
// of three pages below them: the price list, the by-product entry and the
// by-partner entry. The set-up, layout and page switch are in
// CustPriceMainDlg.cpp; the filters, keys and file commands in
// CustPriceMainDlgFilters.cpp.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/mfc/Dialog.h>

class CCustomerPriceDlg;
class CProdComPriceDlg;
class CComComPriceDlg;
class CCompSelectDlg;
class CSelectDlg;

class CCustPriceMainDlg : public CDialog {
  public:
    enum { IDD = 301 };
    static constexpr int IDC_TITLE = 1870;
    static constexpr int IDC_PARTNER = 1239;
    static constexpr int IDC_PARTNER_DROP = 1587;
    static constexpr int IDC_PRODUCT = 2064;
    static constexpr int IDC_PRODUCT_DROP = 2318;
    static constexpr int IDC_FIND = 1192;
    static constexpr int IDC_ADD_BY_PARTNER = 2322;
    static constexpr int IDC_ADD_BY_PRODUCT = 2323;
    static constexpr int IDC_IMPORT = 1530;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_PROGRESS = 2158;
    static constexpr UINT WM_SHOW_PAGE = 1137; // wParam a text or null, lParam 0 list, 1 by product, 2 by partner
    enum { PAGE_LIST = 0, PAGE_BY_PRODUCT = 1, PAGE_BY_PARTNER = 2 };

    explicit CCustPriceMainDlg(CWnd* pParent = nullptr);
    ~CCustPriceMainDlg() override;

    void OnFind();
    void ShowPartnerPicker(int nEditId, const CString& strText);
    void ShowProductPicker(int nEditId, const CString& strText);
    void ImportPrices();
    void ExportPrices();

    CString m_strPartnerId;
    CString m_strPartnerCue = u"全部往来单位";
    CString m_strProductCue = u"全部货品";
    CCustomerPriceDlg* m_pListPage = nullptr;
    CProdComPriceDlg* m_pProductEntryPage = nullptr;
    CComComPriceDlg* m_pPartnerEntryPage = nullptr;
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    CSelectDlg* m_pProductPicker = nullptr;
    HBITMAP m_hTitleBitmap = nullptr;
    CString m_strWorkPath;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFindClicked();
    afx_msg void OnAddByPartner();
    afx_msg void OnAddByProduct();
    afx_msg void OnPartnerDropDown();
    afx_msg void OnProductDropDown();
    afx_msg void OnPartnerTextChanged();
    afx_msg void OnProductTextChanged();
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnProductKillFocus();
    afx_msg void OnImportClicked();
    afx_msg void OnExportClicked();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The pages, each made on its first need.
    bool EnsureListPage();
    bool EnsureProductEntryPage();
    bool EnsurePartnerEntryPage();
    // While an entry page shows, the filters and file buttons rest.
    void EnableFilters(BOOL bEnable);
    void PlacePages();
    // A box's text cleaned, its cue counted as empty.
    CString BoxText(CSkinEdit& box, const CString& strCue);

    CSkinBtn m_btnTitle;
    CSkinEdit m_edPartner;
    CSkinBtn m_btnPartnerDrop;
    CSkinEdit m_edProduct;
    CSkinBtn m_btnProductDrop;
    CSkinButton m_btnFind;
    CSkinButton m_btnAddByPartner;
    CSkinButton m_btnAddByProduct;
    CSkinButton m_btnImport;
    CSkinButton m_btnExport;
    bool m_bWriting = false; // the screen's own writes into the boxes
    CSize m_progressSize;    // the progress label's size in the resource
};
