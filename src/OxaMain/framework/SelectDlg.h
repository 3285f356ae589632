// CSelectDlg: the product picker that drops down under a product edit box or
// the active cell of a grid while the operator types; it filters its own copy
// of the catalogue in memory and hands the chosen products to the owner as
// ProductPickRecord text (message 2328).
#pragma once

#include "framework/PopupSupport.h"
#include "framework/SelectDlgRows.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <platform/mfc/Dialog.h>

#include <vector>

class CMainHost;
class CShowPicture;

class CSelectDlg : public CDialog {
  public:
    enum { IDD = 148 };
    static constexpr UINT WM_PRODUCTS_PICKED = 2328; // lParam: CString* with the records
    enum {
        IDC_PRODUCT_LIST = 1017,
        IDC_PICK_OK = 1018,
        IDC_PICK_CANCEL = 1019,
        IDC_INDUSTRY_LIBRARY = 1720,
        IDC_MULTI_HINT = 1793,
    };
    enum { MODE_NONE = 0, MODE_EDIT = 1, MODE_GRID = 2 };

    CSelectDlg(CWnd* pParent = nullptr, int nUnused = 0);
    ~CSelectDlg() override;
    // A screen's picker made on first use, pOwner its parent and owner; false, pPicker left null, when it cannot be made.
    static bool MakeOnce(CSelectDlg*& pPicker, CWnd* pOwner);

    int ShowForEdit(CString strKeyword, HWND hEdit, CMainHost* pMainDlg, CString strCategory, bool bAllProducts);
    int ReshowForEdit(CString strKeyword, HWND hEdit, CMainHost* pMainDlg, CString strCategory, bool bAllProducts);
    int ShowForGridCell(CString strKeyword, HWND hGrid, int nColumn, CMainHost* pMainDlg, int nUnused);
    int MoveSelection(int nDown);
    void ReturnSelection();

    void Search(CString strKeyword, CString strCategory);
    BOOL LoadProducts();
    void FilterList();
    void PlacePopup();
    void SendResult(CString strRecords);
    // The row's product picture beside the row (the picture popup, made at the
    // first call); nothing without the pictures option.
    void ShowRowPicture(int nRow);
    CShowPicture* PicturePopup() const { return m_pShowPicture; }
    void LayOutControls();

    // The row the list shows at an index: the "全部货品" row or a catalogue row.
    const ProductPickRow& ShownRow(int nRow) const;
    int ShownCount() const { return static_cast<int>(m_shown.size()); }

    int m_nCurRow = -1; // the highlighted row; owners read it
    int m_nCacheCount = 0;
    HWND m_hOwner = nullptr;
    CMyStatic m_hint;
    CListCtrl m_list;
    CSkinButton m_btnOk;
    CSkinBtn m_btnCancel;
    CButton m_chkIndustry;
    CString m_strKeyword;
    CString m_strCategory;
    int m_nMode = MODE_NONE;
    CMainHost* m_pMainDlg = nullptr;
    int m_nGridColumn = 1;
    bool m_bAllProducts = false;
    std::vector<ProductPickRow> m_catalogue; // the active catalogue, in pinyin order
    std::vector<int> m_shown;                // catalogue indexes of the rows shown

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClickOk();
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillFocusList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    int Show(int nMode, CString strKeyword, HWND hOwner, CMainHost* pMainDlg, CString strCategory);
    void HandOverRow(int nRow);
    CString SelectedRecords() const;
    void ClearRowStates();
    popups::PopupFrame m_frame;
    CImageList m_rowImages;
    CShowPicture* m_pShowPicture = nullptr; // the picture popup, made at its first use, owned
};
