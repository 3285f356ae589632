// CTBOrderDlg: the online-shop window's orders page (dialog 307): reads the paid
// orders that wait to be shipped from the gateway into the mirror (net_tbbillmain,
// net_tbbillitem), lists and searches them, hands one to the delivery dialog and
// deletes orders from the mirror; at its creation it fills the region table
// net_tbcity from "AreaInfo\AreaInfo.ini".
#pragma once

#include "onlineshop/OrderRules.h"
#include "onlineshop/ShopPageFrame.h"
#include "onlineshop/ShopWorker.h"

#include "client/MVGetJsonData.h"

#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <atomic>
#include <map>

class CTBOrderDlg : public CDialog {
  public:
    enum { IDD = 307 };
    static constexpr int IDC_READ = 2368;
    static constexpr int IDC_SEARCH = 1002;
    static constexpr int IDC_QUERY = 1192;
    static constexpr int IDC_CONFIRM = 1530;
    static constexpr int IDC_GRID = 2356;
    enum Column {
        COL_TID = 1, COL_BUYER, COL_RECEIVER, COL_MOBILE, COL_ADDRESS, COL_GOODS, COL_PAYMENT, COL_REMARKS,
        COL_SHIP, COL_PRINT, COL_DELETE, COL_KEY, kColumns = COL_KEY
    };
    static constexpr int kPageSize = 10;
    static constexpr int kInitialRows = 5;
    static constexpr char16_t kNoOrders[] = u"当前没有待发货订单!";
    static constexpr char16_t kWaybillProgram[] = u"Parcelot.exe";

    explicit CTBOrderDlg(CWnd* pParent = nullptr);
    ~CTBOrderDlg() override;

    // The operations of the page.
    void LoadOrders();
    int QueryOrders(CString strSearch, Json::Value& reply);
    int DeleteOrders(CString strTid);
    CString GetGoodsText(CString strTid);
    void ReadOrdersWorker();
    void ReadTradePages();
    int ParseTradeData(CString strReply);
    int SaveTrade(const tborder::Record& trade, const std::vector<tborder::Record>& lines, int nCount);
    void AppendReadOrders();
    void ImportRegions();
    int PrintExpressWaybill(CString strTid);

    // The read's path of one gateway page.
    static CString TradesPath(int nPage, int nPageSize);
    // The delivery of one order: IDOK when it was shipped and booked (a test may stand in).
    virtual INT_PTR RunDelivery(const CString& strTid);

    // State, for tests.
    HWND Grid() const { return m_hGrid; }
    bool Reading() const { return m_worker.Running(); }
    bool Importing() const { return m_importer.Running(); }
    int OrdersProcessed() const { return m_nProcessed.load(); }
    const shoppage::PagedRead& ReadState() const { return m_read; }
    CPPToolTip& Tooltip() { return m_tooltip; }
    CString CellText(long nCol, long nRow) const;
    void OnGridButtonAt(long nCol, long nRow);

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnRead();
    afx_msg void OnQuery();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageStep(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpGrid();
    // The reply's orders into the grid from nFirstRow on (the grid grows as needed);
    // the goods texts of their lines are read with one query.
    void FillRows(const Json::Value& reply, long nFirstRow);
    void RefreshHighlight();
    void SetButtons(BOOL bEnable);
    CString SearchText();
    std::map<CString, CString> GoodsTexts(const CString& strSql);

    CSkinButton m_btnRead;
    CSkinEdit m_editSearch;
    CSkinButton m_btnQuery;
    CSkinButton m_btnConfirm;
    HWND m_hGrid = nullptr;
    CPPToolTip m_tooltip;
    CMVGetJsonData m_data;
    long m_nHighlightRow = 1;
    CStringArray m_arrTids;
    CString m_strWaybillPath;
    std::atomic<long> m_nNextRow{0};
    std::atomic<int> m_nProcessed{0};
    shoppage::PagedRead m_read;
    CShopWorker m_worker;
    CShopWorker m_importer;
};
