// The shop binding: the owner binds the local store to one of the network
// account's named cloud shops. The opener hands the net id and the signed-in
// online account; DoModal gives IDOK only when the store and the account are
// both bound. A binding cannot be undone.
#pragma once

#include "cloud/ShopBindingRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinComboBox.h>

#include <platform/afxwin.h>

class CSkinImage;

class CDlgBindShop : public CDialog {
  public:
    enum { IDD = 396 };
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int IDC_SHOPS = 2737;
    static constexpr int IDC_BIND = 2738;
    static constexpr int IDC_CANCEL = 2739;
    static constexpr int IDC_CONFIRM = 2705;
    static constexpr int kWidth = 606;
    static constexpr int kHeight = 418;

    CDlgBindShop(CString strNetId, CWnd* pParent = nullptr);

    // The online account bound to the net id with the shop: the main window's
    // signed-in account and password by default.
    CString m_strCloudAccount;
    CString m_strCloudPassword;

    BOOL OnInitDialog() override;

    void OnConfirm();
    void OnSelectShop();
    void OnBind();
    void LayoutControls();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnCloseClicked();
    afx_msg LRESULT OnFramePaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CSkinButton m_btnClose;
    CSkinComboBox m_cboShops;
    CSkinButton m_btnBind;
    CSkinButton m_btnCancel;
    CGrapChexBox m_chkConfirm;
    CString m_strNetId;
    CString m_strChosenShop;
    shopbind::CloudShops m_shops;
    CSkinImage* m_pPicture = nullptr;
    CFont m_fontNormal;
    CFont m_fontBold;
};
