// CPriceSearchDlg: the price search page "报价" (dialog 202), opened by the main
// window's "查价格" with the text of its search box. It lists the store's products
// that match, one screen page at a time, as a painted list with a page bar;
// hovering a row shows "修改" and the product's picture, and "修改", a double
// click or Enter opens the in-place editor over the row. Split by concern:
//   PriceSearchDlg.cpp         the frame: template, set-up, tips, keys, messages, closing
//   PriceSearchDlgQuery.cpp    the search, the query and its records, re-reading one product, editing
//   PriceSearchDlgList.cpp     the painted list: header, rows, hover, clicks, the picture popup
//   PriceSearchDlgPaging.cpp   the page bar and its buttons, the no-result block, the layout, resizing
// The arithmetic of records, pages and columns is in PriceSearchRules.h.
#pragma once

#include "framework/SkinStatic.h"
#include "products/PriceSearchRules.h"

#include <Widgetry/ACEdit.h>
#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <Widgetry/VantorWTS.h>

class CShowPicture;
class CPriceSearchEditDlg;

class CPriceSearchDlg : public CDialog {
  public:
    enum { IDD = 202 };
    // The main window's tab of the page.
    static constexpr const char16_t* kTabTitle = u"报价";

    // ---- controls of dialog 202 ----
    static constexpr int IDC_EDIT_ROW = 1577; // "修改" at the hot row's right end
    static constexpr int IDC_PREV_GROUP = 1602;
    static constexpr int IDC_NEXT_GROUP = 1613;
    static constexpr int IDC_RESULT_LINE = 1578;
    static constexpr int IDC_NONE_TITLE = 1710;
    static constexpr int IDC_NONE_LINE1 = 1626;
    static constexpr int IDC_NONE_LINE2 = 1627;
    static constexpr int IDC_NONE_PICTURE = 1625;
    static constexpr int IDC_SEARCH_TEXT = 1564; // hidden: holds the search text
    static constexpr int IDC_ADD_PRODUCT = 1192; // hidden: the double-click tip's anchor
    // Never shown to the operator.
    static constexpr int IDC_SEARCH_BOX = 1560;
    static constexpr int IDC_SEARCH_BOX_BUTTON = 1559;
    static constexpr int IDC_LOGO = 1813;
    static constexpr int IDC_HOME = 1814;
    static constexpr int IDC_FIND_PRICE = 1003;
    static constexpr int IDC_INDUSTRY = 1619;
    static constexpr int IDC_NONE_ADD_HINT = 1614;
    static constexpr int IDC_NONE_EXTRA = 1628;
    static constexpr int IDC_PLAIN_1622 = 1622;
    static constexpr int IDC_PLAIN_1531 = 1531;
    // The ten page buttons in screen order (button k is kPageButtonIds[k - 1]).
    static constexpr int kPageButtonIds[pricesearch::kPageButtons] = {1603, 1604, 1605, 1606, 1608,
                                                                      1607, 1609, 1610, 1611, 1612};

    // A link in a tip was clicked: wParam the link's msg text.
    static constexpr UINT WM_TIP_LINK = 1005;
    static constexpr UINT_PTR TIMER_TIP = 1; // the double-click tip after a search
    // The double-click tip's key in [SHOWTOOLTIP] and its link.
    static constexpr const char16_t* kTipKey = u"首页双击修改";
    static constexpr const char16_t* kTipLink = u"双击修改";
    // The hint of the page's own search boxes: a search text equal to it counts as none.
    static constexpr const char16_t* kSearchHint = u"输入货品或拼音首字母";

    explicit CPriceSearchDlg(CWnd* pParent = nullptr);
    ~CPriceSearchDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;

    // ---- the frame (PriceSearchDlg.cpp) ----
    void HideTooltips();
    // Destroys and deletes the editor popup when there is one.
    void CloseEditor();
    void CreateTooltips();
    // The message tip at the pointer.
    void ShowMessageTip(const CString& strText);

    // ---- search, query, editing (PriceSearchDlgQuery.cpp) ----
    // Runs a search for m_strSearch (the main window writes it first).
    void SearchText();
    void OnSearch();
    // Fetches the current page's rows with the number of matches and builds the page's records.
    void RunQuery();
    // The editor saved the product nId: the editor goes, the row is read again.
    void OnProductSaved(int nId);
    void RefreshProductRecord(int nId);
    afx_msg void OnEditProduct();

    // ---- the list (PriceSearchDlgList.cpp) ----
    void DrawHeader(CDC* pDC, int nWidth);
    void DrawRow(CDC* pDC, int nSlot, int nWidth);
    // The slot under the point (it becomes the hot row), or -1.
    int HitTestRow(CPoint point);
    void ShowRowPicture(CRect rcSlot);
    // The "修改" button's caption and tip for a record, placed and shown at the hot row.
    void ShowRowButton(const CString& strRecord, int nSlot);
    bool SlotHoldsRecord(int nSlot) const;
    CRect SlotRect(int nSlot) const;
    CRect RowsArea() const;

    // ---- page bar, no-result block, layout (PriceSearchDlgPaging.cpp) ----
    // Shows or hides a control only when its own visibility differs (the page may itself be hidden).
    static void ShowControl(CWnd* pWnd, bool bShow);
    void UpdatePageBar();
    void SetPageCaptions();
    void ShowPageButtons();
    void PlacePageButtons();
    void HighlightPageButton(int k);
    void ShowNoResult(BOOL bShow);
    void LayoutControls();
    afx_msg void OnPrevGroup();
    afx_msg void OnNextGroup();
    afx_msg void OnPageButton(UINT nId);
    // After a page handler: the query, the highlight, the whole page repainted.
    void GoToPage(int nHighlight);

    // ---- state ----
    CString m_strSearch;
    CStringArray m_arrRecords; // PriceSearchRowRecord texts of the current page, in display order
    int m_nTotal = 0;          // rows of the last successful query
    pricesearch::PageWindow m_paging;
    int m_nRowsPerPage = 9;
    int m_nHotRow = -1;
    int m_nLastHoverRow = -1;
    int m_nHighlightedButton = 0; // the page button drawn highlighted (0 before the first)
    BOOL m_bResultsMode = FALSE;
    BOOL m_bHoverTracking = FALSE;
    CPriceSearchEditDlg* m_pEditDlg = nullptr;
    CShowPicture* m_pPicture = nullptr;
    CPPToolTip m_tipMessage;
    CPPToolTip m_tipDoubleClick;
    HBITMAP m_hTitleStrip = nullptr;
    CVantorWTS m_wts;

    // ---- controls ----
    CSkinBtn m_btnEditRow;
    CSkinBtn m_btnPrev;
    CSkinBtn m_btnNext;
    CSkinBtn m_btnPages[pricesearch::kPageButtons];
    CSkinStatic m_stNoneTitle;
    CSkinStatic m_stNoneLine1;
    CSkinStatic m_stNoneLine2;
    CSkinBtn m_btnNonePicture;
    CACEdit m_edtSearchText;
    CACEdit m_edtSearchBox;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnTooltipLink(WPARAM wParam, LPARAM lParam);
    // The hidden controls' commands: they are never shown, so these never act.
    afx_msg void OnHiddenCommand() {}
    DECLARE_MESSAGE_MAP()

  private:
    // The page's off-screen paint.
    void PaintPage(CDC& dc, int nWidth, int nHeight);
    // The button of a page-bar id: its action (Enter on it does the same).
    void RunButton(int nId);
    // The double-click tip after a search (timer 1).
    void ShowDoubleClickTip();
    void FreeTitleStrip();
    // The editor, the picture popup and the title strip go (closing and destroying).
    void ReleasePopups();
};
