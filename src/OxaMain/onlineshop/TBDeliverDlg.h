// CTBDeliverDlg: the delivery of one paid marketplace order (dialog 306): the
// sender's and the buyer's address, the delivery mode, the logistics company and
// the tracking number; on confirmation the buyer's address and the shipping go to
// the gateway (on a worker, the wait cursor shown and the buttons off), the sender
// and the order's delivery data are saved in the mirror, and the order becomes a
// sales bill of 淘宝网客户. It ends with IDOK only when that bill was saved. The
// buyer's SMS notice is held here too, hidden, and nothing sends it.
#pragma once

#include "onlineshop/DeliverRules.h"

#include "client/MVGetJsonData.h"
#include "framework/DialogWorker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <json/value.h>

class CTBDeliverDlg : public CDialog {
  public:
    enum { IDD = 306 };
    // Controls of dialog 306.
    static constexpr int IDC_CLOSE = 1503;
    static constexpr int IDC_SENDER_HEAD = 2381, IDC_RECEIVER_HEAD = 2382, IDC_LOGISTICS_HEAD = 2383;
    static constexpr int IDC_SENDER_NAME_LABEL = 2303, IDC_SENDER_NAME = 2373;
    static constexpr int IDC_SENDER_MOBILE_LABEL = 2371, IDC_SENDER_MOBILE = 2297;
    static constexpr int IDC_SENDER_ZIP_LABEL = 2372, IDC_SENDER_ZIP = 2370;
    static constexpr int IDC_SENDER_ADDRESS_LABEL = 2334;
    static constexpr int IDC_SENDER_PROVINCE = 2355, IDC_SENDER_CITY = 2356, IDC_SENDER_DISTRICT = 2357;
    static constexpr int IDC_SENDER_ADDRESS = 2339;
    static constexpr int IDC_RECEIVER_NAME_LABEL = 2304, IDC_RECEIVER_NAME = 2374;
    static constexpr int IDC_RECEIVER_MOBILE_LABEL = 2375, IDC_RECEIVER_MOBILE = 2298;
    static constexpr int IDC_RECEIVER_ZIP_LABEL = 2376, IDC_RECEIVER_ZIP = 2377;
    static constexpr int IDC_RECEIVER_ADDRESS_LABEL = 1530;
    static constexpr int IDC_RECEIVER_PROVINCE = 2358, IDC_RECEIVER_CITY = 2359, IDC_RECEIVER_DISTRICT = 2360;
    static constexpr int IDC_RECEIVER_ADDRESS = 2348;
    static constexpr int IDC_MODE_LABEL = 1587, IDC_MODE = 2361;
    static constexpr int IDC_COMPANY_LABEL = 2335, IDC_COMPANY = 1491;
    static constexpr int IDC_REFRESH = 2362;
    static constexpr int IDC_TRACKING_LABEL = 2336, IDC_TRACKING = 2351;
    static constexpr int IDC_CONFIRM = 2080, IDC_CANCEL = 1890;
    // The buyer's notice (hidden).
    static constexpr int IDC_SIGNATURE_LABEL = 2698, IDC_SIGNATURE = 2699;
    static constexpr int IDC_BALANCE = 2705, IDC_RECHARGE = 2706, IDC_SMS_LABEL = 2707, IDC_SMS_TEXT = 2708;
    static constexpr int IDC_SMS_LENGTH = 2709, IDC_SMS_EDIT = 2712, IDC_SMS_NOTICE = 2713;
    // The tooltip's clicked links.
    static constexpr UINT WM_TOOLTIP_LINK = 1005;
    // A worker's gateway step ended.
    static constexpr UINT WM_GATEWAY_DONE = WM_APP + 63;

    CTBDeliverDlg(CString strOrderNumber, CString strSellerNick, CWnd* pParent = nullptr);
    ~CTBDeliverDlg() override;

    // ---- opening, lists and addresses (Part of the delivery) ----
    void InitLists();
    void FillAreaList(CComboBox& list, CString strParentName);
    int QueryAreaChildren(CString strName, Json::Value& reply);
    void LoadReceiverAddress();
    void LoadSenderAddress();
    void SaveSenderAddress(CString strName, CString strMobile, CString strZip, CString strProvince, CString strCity,
                           CString strDistrict, CString strAddress);
    void UpdateOrderReceiver();
    void ShowFieldTip(CWnd* pControl, CString strText);
    void LoadSkinImages();
    void FreeSkinImages();
    void DrawFrame(CDC& dc, int nWidth, int nHeight);
    static UINT InitListsThread(LPVOID pParam);

    // ---- the gateway (logistics companies, address, shipping) ----
    void RefreshLogisticsCache(BOOL bReplace);
    void FetchLogisticsCompanies(BOOL bReplace);
    int AddMissingCompanies(const std::vector<tbdeliver::Company>& entries, int nCount, CString& strErrorText);
    int ReplaceCompanyCache(const std::vector<tbdeliver::Company>& entries, int nCount, CString& strErrorText);
    void LoadCompanyList();
    CString FindCompanyCode(CString strName);
    BOOL UpdateReceiverAddress();
    BOOL ShipOrder();
    int SendOfflineShipping(CString strSid, CString strTid, CString strOutSid, CString strCompanyCode,
                            CString& strErrorText);
    int SendDummyShipping(CString strSid, CString strTid, CString& strErrorText);
    int SendOnlineShipping(CString strSid, CString strTid, CString strOutSid, CString strCompanyCode,
                           CString& strErrorText);

    // ---- the sales bill ----
    void MakeSalesBill();
    int ReadOrderLines(CString strTid, int& nCount, Json::Value& reply);
    int ReadOrderHeader(CString strTid, Json::Value& reply);
    CString LookupProductMapping(CString strNumIid, CString strSkuId);
    void AddProductMapping(CString strNumIid, CString strProductId, CString strSkuId);

    // ---- the buyer's notice by SMS ----
    void ShowSmsBalance();
    void ComposeNoticeText();
    void UpdateSmsLength(int nFlag);
    BOOL SendBuyerNotice();
    void LayoutSignatureRow();

    // State, for the orders page and tests.
    const tbdeliver::DeliveryFields& Fields() const { return m_fields; }
    BOOL Shipped() const { return m_bShipped; }
    bool Busy() const { return m_bBusy; }
    CPPToolTip& Tooltip() { return m_tooltip; }
    float Balance() const { return m_fBalance; }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnConfirm();
    afx_msg void OnCancelButton();
    afx_msg void OnCloseButton();
    afx_msg void OnRefreshCompanies();
    afx_msg void OnSenderProvinceChanged();
    afx_msg void OnSenderCityChanged();
    afx_msg void OnReceiverProvinceChanged();
    afx_msg void OnReceiverCityChanged();
    afx_msg void OnDeliveryModeChanged();
    afx_msg void OnDistrictChanged();
    afx_msg LRESULT OnGatewayDone(WPARAM wParam, LPARAM lParam);
    // The buyer's notice.
    afx_msg void OnSmsNoticeClicked();
    afx_msg void OnSmsEdit();
    afx_msg void OnRecharge();
    afx_msg void OnCompanyChanged();
    afx_msg void OnDeliveryModeEdited();
    afx_msg void OnTrackingNumberChanged();
    afx_msg void OnSmsTextChanged();
    afx_msg LRESULT OnTooltipLink(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // What a worker's gateway step found.
    struct GatewayResult {
        int step = 0;        // 1 the companies, 2 the delivery
        BOOL shipped = FALSE;
    };
    void StartGatewayStep(int nStep, std::function<BOOL()> job);
    void SetBusy(bool bBusy);
    void ReadFields();
    void PlaceControls(int W, int H);
    // The list's entry of that name, added when the list lacks it.
    void SelectRegion(CComboBox& list, const CString& strName);
    CString SelectedText(CComboBox& list);
    CString EditText(int nId);
    void SetStyles();

    CString m_strOrderNumber;
    CString m_strSellerNick;
    CString m_strWorkPath;
    CMVGetJsonData m_data;
    CVantorWTS m_wts;
    CPPToolTip m_tooltip;
    HBITMAP m_hSkins[13] = {};
    tbdeliver::DeliveryFields m_fields;
    int m_nModeIndex = 0; // the delivery mode chosen at the confirmation
    CString m_strSenderMobile;
    CString m_strSenderZip;
    BOOL m_bShipped = FALSE;
    bool m_bBusy = false;
    CDialogWorker<GatewayResult> m_worker;
    CSize m_szRegion{0, 0};
    // The buyer's notice.
    float m_fBalance = 0.0f;
    int m_nSignatureRow = 0;

    CSkinBtn m_btnClose;
    CSkinBtn m_lblHeads[3];
    CSkinBtn m_lblCaptions[11];
    CSkinEdit m_editSenderName, m_editSenderMobile, m_editSenderZip, m_editSenderAddress;
    CSkinEdit m_editReceiverName, m_editReceiverMobile, m_editReceiverZip, m_editReceiverAddress;
    CSkinEdit m_editTracking;
    CSkinComboBox m_cmbSenderProvince, m_cmbSenderCity, m_cmbSenderDistrict;
    CSkinComboBox m_cmbReceiverProvince, m_cmbReceiverCity, m_cmbReceiverDistrict;
    CSkinComboBox m_cmbMode, m_cmbCompany;
    CSkinBtn m_btnRefresh, m_btnConfirm, m_btnCancel;
    CGrapChexBox m_chkSmsNotice;
    CGrapChexBox m_chkSmsEdit;
    CSkinBtn m_btnBalance, m_btnRecharge;
    CSkinBtn m_lblSmsContent, m_lblSmsLength, m_lblSignature;
    CSkinEdit m_editSmsText, m_editSignature;
};
