// CTBShopDlg: the online-shop window's shop page (dialog 303): the shop's name,
// the owner's nick, the shop's address and the number of items on sale, read from
// the gateway when the window reports a verified sign-in, and copied into the
// store record on request.
#pragma once

#include "onlineshop/ShopWorker.h"

#include <Widgetry/SkinButton.h>
#include <platform/CString.h>
#include <platform/afxwin.h>

#include <mutex>

class CTBShopDlg : public CDialog {
  public:
    enum { IDD = 303 };
    static constexpr int IDC_SYNC = 2080;
    static constexpr int IDC_BROWSER = 1004;
    // Message 2339's own codes: the read's outcome.
    static constexpr int kReadDone = 110;
    static constexpr int kReadFailed = 120;
    static constexpr char16_t kShopPath[] = u"/taobao/taobao/shop/get?format=json&caller=tlx";

    explicit CTBShopDlg(CWnd* pParent = nullptr);
    ~CTBShopDlg() override;

    // The read (on a worker).
    void ReadShopInfo();
    void DrawShopInfo(CDC& dc);

    CString ShopTitle() const;
    CString ShopAddress() const;
    int ItemCount() const;
    bool Reading() const { return m_worker.Running(); }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnSync();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnShopEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageStep(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void Tell(int nOutcome);

    CSkinButton m_btnSync;
    mutable std::mutex m_lock; // the read writes what the paint reads
    CString m_strShopTitle;
    CString m_strShopAddress;
    int m_nItemCount = 0;
    CShopWorker m_worker;
};
