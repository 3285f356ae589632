// CTBProdDlg: the online-shop window's items page (dialog 304): reads the items on
// sale from the gateway page by page into the mirror net_tbprod, lists them with
// the local product each is linked to, and links rows to local products (picked,
// typed, copied from titles) and saves the links into net_tbprodtlx.
#pragma once

#include "onlineshop/ItemRules.h"
#include "onlineshop/ShopPageFrame.h"
#include "onlineshop/ShopWorker.h"

#include "client/MVGetJsonData.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <atomic>
#include <vector>

class CSelectDlg;

// The page's window, grid and controls belong to the UI thread, while saving runs on m_worker. The
// worker reaches the grid only through steps run on the page's thread and reports by Tell, which
// ends in OnShopEvent. The atomics are shared by both threads; the CString members aren't
// protected.
class CTBProdDlg : public CDialog {
  public:
    enum { IDD = 304 };
    static constexpr int IDC_READ = 2685;
    static constexpr int IDC_CANCEL_READ = 2686;
    static constexpr int IDC_ALL_ITEMS = 2689;
    static constexpr int IDC_FILTER = 1002;
    static constexpr int IDC_QUERY = 2687;
    static constexpr int IDC_COPY = 2382;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_SYNC_SETTINGS = 2688;
    static constexpr int IDC_GRID = 2330;
    // Numbering starts at 1 because grid column 0 is the row header. kColumns equals the last
    // column, 11, so it has to follow whatever column is added at the end.
    enum Column {
        COL_ITEM = 1, COL_STATE_ONLINE, COL_SELLER_CODE, COL_TITLE, COL_CODE, COL_NAME, COL_PICKER, COL_LINK,
        COL_PRODUCT_ID, COL_SKU_ID, COL_VALUE, kColumns = COL_VALUE
    };
    static constexpr int kInitialRows = 17;
    static constexpr char16_t kReadCaption[] = u"读取淘宝网宝贝资料";
    static constexpr char16_t kCancelCaption[] = u"取消读取宝贝资料";
    // Message 2339's worker states.
    enum Worker { WORKER_READING = 0, WORKER_ENDED = 1, WORKER_STOPPED = 2, WORKER_DONE = 3, WORKER_SAVING = 4 };

    explicit CTBProdDlg(CWnd* pParent = nullptr);
    ~CTBProdDlg() override;

    // The path of the items on sale.
    static CString ItemsPath(int nPage, int nPageSize, const CString& strStartModified = CString(),
                             const CString& strEndModified = CString());

    // The list and the read.
    void LoadProdList();
    void OnReadButton();
    void ReadTBProdData();
    int GetTBProdTotal();
    int GetTBProdDataByPage();
    void UpdateProdData(const tbitem::ProdRow& row, const CString& strListName);
    void HighlightActiveRow();
    // The links.
    void FindLocalProduct(CString strItemId, CString strSkuId, CString strSellerCode, Json::Value& reply);
    void ShowProductPicker(CString strSearch);
    void OnCopyNames();
    void OnSaveButton();
    void StartSave();
    void SaveTBProdData();
    // Returns -1 only when a stop was asked for before the row began, which ends the save loop.
    // Blank, already linked and failed rows all return 1, so one bad row doesn't hold up the rest.
    int SaveProdRow(long nRow);
    // Returns a negative number when no live product has the name or a request reports failure.
    // The product is matched by name; the code isn't used for the match.
    int LinkLocalProduct(CString strItemId, CString strSkuId, CString strCode, CString strName);

    // State, for tests.
    HWND Grid() const { return m_hGrid; }
    bool Busy() const { return m_bBusy.load(); }
    // Differs from Busy: m_bBusy is released while the page handles the worker's last state, when
    // the thread may still have steps to finish. A new save therefore checks both.
    bool Working() const { return m_worker.Running(); }
    int PageSize() const { return m_nPageSize.load(); }
    int ItemsRead() const { return m_nItemsRead.load(); }
    int SavedRows() const { return m_nSaved.load(); }
    CString CellText(long nCol, long nRow) const;
    void SetCellText(long nCol, long nRow, const CString& strText);
    // The grid's leave-cell rules for the active row, as notification 1289 runs them.
    void ApplyCellRules(long nActiveCol, long nActiveRow);
    // Takes records separated by '~' with fields separated by ','; only the first record is used,
    // and its second field is the product name.
    void TakePickedProducts(const CString& strRecords);
    CSelectDlg* Picker() const { return m_pPicker; }
    CPPToolTip& Tooltip() { return m_tooltip; }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnQuery();
    afx_msg void OnAllItems();
    afx_msg void OnCancelRead();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnShopEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridKeyUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProductsPicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpGrid();
    void ClearGrid(long nRows);
    void Tell(int nState, const CString* pText = nullptr);
    CString ReadReply(int nPage, int nPageSize);
    BOOL HandleGatewayError(const shopgw::PageReply& reply, bool bPageRead);
    // The vector index equals the grid row, so element 0 is an empty filler and the grid's last
    // row is left out.
    std::vector<tbitem::LinkRow> ReadLinkRows() const;
    void WriteLinkRow(long nRow, const tbitem::LinkRow& row);
    void AskCancel();

    CSkinButton m_btnRead;
    CSkinButton m_btnCancel;
    CGrapChexBox m_chkAll;
    CSkinEdit m_editFilter;
    CSkinButton m_btnQuery;
    CSkinButton m_btnCopy;
    CSkinButton m_btnSave;
    CSkinButton m_btnSyncSettings;
    // Child window of the dialog, null until OnInitDialog; several methods test it for that
    // reason.
    HWND m_hGrid = nullptr;
    // Owned by the page. It is made on first use, so every user must allow for null.
    CSelectDlg* m_pPicker = nullptr;
    CPPToolTip m_tooltip;
    CMVGetJsonData m_data;
    CShopWorker m_worker;
    // Set on the page's thread before the worker starts and cleared in OnShopEvent by any of the
    // three end states. While it is set, the grid's mouse, key and leave-cell handlers and the
    // title copy do nothing.
    std::atomic<bool> m_bBusy{false};
    std::atomic<int> m_nPage{1};
    std::atomic<int> m_nPageSize{50};
    std::atomic<int> m_nTotal{0};
    std::atomic<int> m_nItemsRead{0};
    std::atomic<int> m_nRowsWritten{0};
    std::atomic<int> m_nRowsWithoutProduct{0};
    std::atomic<int> m_nRetries{0};
    // Counts rows that end up linked, including those that already were when the save reached
    // them.
    std::atomic<int> m_nSaved{0};
    std::atomic<int> m_nFailed{0};
    CString m_strStartModified;
    // Name text and row of the last search, as in "tea_4"; a key release that changes neither
    // doesn't open the picker again.
    CString m_strLastSearchKey;
    // Row now coloured as active; 0 means none yet, as data rows start at 1.
    long m_nHighlightRow = 0;
};
