// CTBRefundDlg: the online-shop window's refunds page (dialog 308): reads the
// completed refunds whose goods came back from the gateway into the mirror
// net_tbrefund, lists each as a block of four grid rows, and turns one or all
// of them into local return bills (CreateRefundBill).
#pragma once

#include "onlineshop/RefundRules.h"
#include "onlineshop/ShopPageFrame.h"
#include "onlineshop/ShopWorker.h"

#include "client/MVGetJsonData.h"

#include <Widgetry/SkinButton.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <atomic>

class CTBRefundDlg : public CDialog {
  public:
    enum { IDD = 308 };
    static constexpr int IDC_READ = 2540;
    static constexpr int IDC_BATCH = 1530;
    static constexpr int IDC_GRID = 2357;
    enum Column {
        COL_ITEM = 1, COL_TITLE, COL_PRICE, COL_QUANTITY, COL_AMOUNT, COL_REFUNDED, COL_ACTION, COL_REFUND_ID,
        kColumns = COL_REFUND_ID
    };
    static constexpr int kPageSize = 2;
    static constexpr int kInitialRows = 19;

    explicit CTBRefundDlg(CWnd* pParent = nullptr);
    ~CTBRefundDlg() override;

    static CString RefundsPath(int nPage, int nPageSize);

    void GetTBRefundsData();
    int ParseRefunds(CString strReply);
    int ShowRefund(const tbrefund::RefundRecord& refund);
    // The return bill of the item row; false with the reason ("退货单不存在",
    // "未找到本地货品" or empty) when none was made.
    bool CreateRefundBill(long nRow, CString& strFailure);
    void ReturnOne(long nRow);
    void OnBatchReturn();

    // State, for tests.
    HWND Grid() const { return m_hGrid; }
    bool Reading() const { return m_worker.Running(); }
    int RefundsListed() const { return m_nListed.load(); }
    const shoppage::PagedRead& ReadState() const { return m_read; }
    CString CellText(long nCol, long nRow) const;
    CPPToolTip& Tooltip() { return m_tooltip; }
    CSkinButton& BatchButton() { return m_btnBatch; }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnRead();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnShopEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpGrid();
    void WriteBlock(int nBlock, const tbrefund::RefundRecord& refund);
    void ShowCellTip(long nCol, long nRow, CPoint offset, const CString& strText);
    void MarkDone(long nButtonRow, long nItemRow);
    void MarkFailed(long nButtonRow, const CString& strFailure);
    double CellNumber(long nCol, long nRow) const;

    CSkinButton m_btnRead;
    CSkinButton m_btnBatch;
    HWND m_hGrid = nullptr;
    CPPToolTip m_tooltip;
    CMVGetJsonData m_data;
    shoppage::PagedRead m_read;
    std::atomic<int> m_nListed{0};
    std::atomic<int> m_nBlock{1};
    CShopWorker m_worker;
};
