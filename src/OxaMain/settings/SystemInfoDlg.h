// CSystemInfoDlg: pages 0 and 1 of the settings centre (dialog 209), one object
// in two modes: the store record ("店铺信息") and the system options ("系统设置"),
// with the cost recalculation in options mode.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>

#include <platform/Sync.h>
#include <platform/Threads.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <atomic>
#include <functional>

class CSystemInfoDlg : public CDialog {
  public:
    enum { IDD = 209 };
    enum Mode { MODE_SHOP = 1, MODE_OPTIONS = 2 };

    // Store information.
    static constexpr int IDC_NAME_LABEL = 1685;
    static constexpr int IDC_NAME = 1686;
    static constexpr int IDC_MAIL_LABEL = 1868;
    static constexpr int IDC_MAIL = 1841;
    static constexpr int IDC_MODE_LABEL = 1637;
    static constexpr int IDC_WHOLESALE = 1633;
    static constexpr int IDC_RETAIL = 1544;
    static constexpr int IDC_BOTH = 1634;
    static constexpr int IDC_INDUSTRY_LABEL = 1616;
    static constexpr int IDC_INDUSTRY = 2684;
    static constexpr int IDC_ADDR_LABEL = 2010;
    static constexpr int IDC_ADDR = 2012;
    static constexpr int IDC_CONTACT_LABEL = 2011;
    static constexpr int IDC_CONTACT = 2009;
    static constexpr int IDC_QQ_LABEL = 1869;
    static constexpr int IDC_QQ = 2258;
    // System options.
    static constexpr int IDC_BILL_LABEL = 2040;
    static constexpr int IDC_PROD_CODE = 2006;
    static constexpr int IDC_PROD_CODE_HINT = 2422;
    static constexpr int IDC_PICTURE = 2427;
    static constexpr int IDC_PICTURE_HINT = 2578;
    static constexpr int IDC_EACH_DISCOUNT = 2577;
    static constexpr int IDC_EACH_DISCOUNT_HINT = 2576;
    static constexpr int IDC_SYMBOL_LABEL = 2712;
    static constexpr int IDC_SYMBOL = 2713;
    static constexpr int IDC_DECIMAL_LABEL = 2039;
    static constexpr int IDC_COUNT_LABEL = 1825;
    static constexpr int IDC_COUNT_DECIMALS = 1491;
    static constexpr int IDC_PRICE_LABEL = 1826;
    static constexpr int IDC_PRICE_DECIMALS = 1827;
    static constexpr int IDC_PRICE_CONTROL_LABEL = 2043;
    static constexpr int IDC_CHECK_PRICE = 2425;
    static constexpr int IDC_CUST_PRICE = 2426;
    static constexpr int IDC_CLOSE_LABEL = 2037;
    static constexpr int IDC_TO_TRAY = 2035;
    static constexpr int IDC_EXIT = 2036;
    static constexpr int IDC_START_LABEL = 2041;
    static constexpr int IDC_AUTO_START = 2423;
    static constexpr int IDC_STOCK_WARNING = 2424;
    static constexpr int IDC_RECALC_LABEL = 2718;
    static constexpr int IDC_RECALC_PROGRESS = 2719;
    static constexpr int IDC_RECALC = 2720;
    static constexpr int IDC_RECALC_HINT = 2721;
    static constexpr int IDC_SAVE = 1744;
    // The recalculation worker's calls to the page (sent) and its end (posted).
    static constexpr UINT WM_RECALC_UI = WM_USER + 0x2719;
    static constexpr UINT WM_RECALC_DONE = WM_USER + 0x2720;

    static constexpr const char16_t* kAutoStartName = u"OxaMain";
    static constexpr const char16_t* kNotAdmin = u"非管理员无法修改！";

    explicit CSystemInfoDlg(CWnd* pParent = nullptr);
    ~CSystemInfoDlg() override;

    // 0 store information, any other value system options.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Saves what the current mode shows; notices go to the parent (message 8801).
    void SaveSettings();

    // The desktop's autostart entry of the program (in place of the Run value).
    static BOOL IsAutoStart();
    static void SetAutoStart(BOOL bOn);

    // The count a progress "remark" stands for: 1 when it holds ":", else its integer value.
    static int RecalcDoneCount(const CString& strRemark);

    // Where the recalculation's requests go; the service by default. A test
    // gives scripted replies and a short wait between the polls.
    struct RecalcSource {
        std::function<BOOL(Json::Value&)> start;
        std::function<BOOL(const CString&, Json::Value&)> progress;
    };
    void SetRecalcSource(RecalcSource source, DWORD dwPollMs);
    // Whether a recalculation worker runs now.
    BOOL IsRecalcRunning() const { return m_bRecalcRunning.load(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}

    void ShowControlGroup();
    void LayoutControls();
    void SetupControls();
    void LoadShopRecord();
    BOOL LoadOptions();
    void SelectMode(int nId);
    BOOL IsAdmin() const;
    // Message 8801 to the parent; kind 1 a success, 0 otherwise.
    void Notice(const CString& strText, int nKind);
    void SaveOptions();
    void SaveShopInfo();
    // The text of an edit, empty when it shows its grey hint or the hint's text.
    CString EditText(CSkinEdit& edit, const char16_t* hint);
    void ApplyDecimalRule(CSkinComboBox& list, int& nBaseline, int nFirstValue, int nSessionValue,
                          const char16_t* question);

    // The recalculation worker and its window calls.
    static UINT RecalcCostThread(LPVOID pParam);
    UINT RunRecalc();
    void StopRecalcWorker();
    // The worker's steps on the page, carried to the window's thread.
    enum RecalcStep { RECALC_BEGIN, RECALC_RANGE, RECALC_POS, RECALC_IDLE };
    void RecalcUi(RecalcStep step, int nValue = 0);
    afx_msg LRESULT OnRecalcUi(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcDone(WPARAM wParam, LPARAM lParam);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnCheck(UINT nID);
    afx_msg void OnModeRadio(UINT nID);
    afx_msg void OnCloseRadio(UINT nID);
    afx_msg void OnAutoStart();
    afx_msg void OnSave();
    afx_msg void OnCountDecimalsChange();
    afx_msg void OnPriceDecimalsChange();
    afx_msg void OnRecalcCost();
    DECLARE_MESSAGE_MAP()

    int m_nMode = MODE_SHOP;
    CString m_strBusinessMode;
    int m_nCountBaseline = 2;
    int m_nPriceBaseline = 2;
    CString m_strNameHint = u"设置后显示在打印表头";
    CString m_strAddrHint = u"设置后显示在打印表头";
    CString m_strContactHint = u"设置后显示在打印表头";
    CString m_strNoticeText = kNotAdmin;

    CSkinEdit m_edtName, m_edtMail, m_edtAddr, m_edtContact;
    CNumberEdit m_edtQQ;
    CGrapRadioBox m_radWholesale, m_radRetail, m_radBoth, m_radToTray, m_radExit;
    CSkinComboBox m_cmbIndustry, m_cmbCountDecimals, m_cmbPriceDecimals;
    CGrapChexBox m_chkProdCode, m_chkPicture, m_chkEachDiscount, m_chkCheckPrice, m_chkCustPrice, m_chkAutoStart,
        m_chkStockWarning;
    CButton m_chkSymbol;
    CProgressCtrl m_barRecalc;
    CButton m_btnRecalc;
    CSkinButton m_btnSave;
    CBrush m_brWhite;

    // The recalculation: the worker, the event that stops it, where it asks.
    CWinThread* m_pRecalcThread = nullptr;
    HANDLE m_hRecalcStop = nullptr;
    std::atomic<bool> m_bRecalcRunning{false};
    std::atomic<bool> m_bClosing{false};
    RecalcSource m_recalcSource;
    DWORD m_dwPollMs = 1500;
};
