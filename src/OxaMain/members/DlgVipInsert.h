// CDlgVipInsert: the member card (dialog 368). It adds a member to a customer,
// or changes the members of the page's id list one after the other; a save may
// also adjust, import or recount the member's points. It always ends with the
// cancel result and sends nothing to its owner, who reloads after it.
#pragma once

#include "framework/BaseDlg.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <json/value.h>

class CCompSelectDlg;

class CDlgVipInsert : public CBaseDlg {
  public:
    enum { IDD = 368 };
    static constexpr int IDC_CUSTOMER = 1394;
    static constexpr int IDC_CUSTOMER_DROP = 1195;
    static constexpr int IDC_SEX = 1298;
    static constexpr int IDC_CODE = 1294;
    static constexpr int IDC_LINKMAN = 1299;
    static constexpr int IDC_MOBILE = 1295;
    static constexpr int IDC_TEL = 1293;
    static constexpr int IDC_BIRTHDAY = 2656;
    static constexpr int IDC_FAX = 1300;
    static constexpr int IDC_QQ = 2258;
    static constexpr int IDC_MAIL = 2255;
    static constexpr int IDC_ADDR = 1297;
    static constexpr int IDC_LEVEL = 2635;
    static constexpr int IDC_LEVEL_DROP = 1196;
    static constexpr int IDC_DISCOUNT_LABEL = 2652;
    static constexpr int IDC_DISCOUNT = 2653;
    static constexpr int IDC_LEVELS = 1197;
    static constexpr int IDC_ADJUST = 2670;
    static constexpr int IDC_POINTS = 2671;
    static constexpr int IDC_POINTS_HINT = 2672;
    static constexpr int IDC_IMPORT = 2654;
    static constexpr int IDC_REFRESH = 2655;
    static constexpr int IDC_PREVIOUS = 1199;
    static constexpr int IDC_NEXT = 1732;
    static constexpr int IDC_SAVE = 1201;
    static constexpr int IDC_SAVE_NEW = 1200;
    static constexpr int IDC_CLOSE_BTN = 1890;
    static constexpr int IDC_CLOSE_BOX = 1194;
    // The field labels, in the order of the fields above.
    static constexpr int IDC_FIRST_LABEL = 3681;
    static constexpr int kLabels = 12;
    static constexpr UINT WM_PICK_RESULT = 2327;
    static constexpr UINT_PTR kStatusTimer = 2;
    static constexpr int kSaved = 0;
    static constexpr int kStopped = 5;

    explicit CDlgVipInsert(CWnd* pParent = nullptr);
    ~CDlgVipInsert() override;

    // The page's member ids ("~" between them), the 1-based position shown and
    // the mode (1 change); without it the card adds a member.
    void SetMemberList(const CString& strIds, int nPosition, int nMode);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Loads the member at the position; a failed load leaves the fields as they were.
    void GetMemberInfo();
    // 0 saved, 5 stopped after telling why; nMode 0 adds, 1 changes.
    int SaveMember(int nMode);
    // The customer's id (the last row of the customers so named); false when there is none.
    bool FindCustomerId(const CString& strName, int& nCompanyId);
    // The level of that name (case ignored): its id and factor; false leaves both as they were.
    bool FindLevel(const CString& strName, int& nLevelId, double& dDisc);
    void ShowDiscount(CString strDisc);
    void ClearFields();
    void ShowSexList();
    void ShowLevelList();
    void ShowCustomerList();
    void HideLists();

    void OnPrevious();
    void OnNext();
    void OnSave();
    void OnSaveNew();
    void OnCloseCard();

    // For the owner's checks and the tests.
    int Mode() const { return m_nMode; }
    int Position() const { return m_nPosition; }
    int Count() const { return static_cast<int>(m_ids.GetSize()); }
    const COleDateTime& Birthday() const { return m_birthday; }
    const CString& DiscountText() const { return m_strDiscount; }
    const CString& StatusText() const { return m_strStatus; }
    bool StatusShown() const { return m_bStatus; }
    CString ShownTip() const { return m_tip.GetShownText(); }
    CCompSelectDlg* SexList() const { return m_pSexList; }
    CCompSelectDlg* LevelList() const { return m_pLevelList; }
    CCompSelectDlg* CustomerList() const { return m_pCustomerList; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg LRESULT OnPickResult(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBirthdayChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSexSetFocus();
    afx_msg void OnSexKillFocus();
    afx_msg void OnLevelSetFocus();
    afx_msg void OnLevelKillFocus();
    afx_msg void OnCustomerKillFocus();
    afx_msg void OnCustomerDrop();
    afx_msg void OnLevelDrop();
    afx_msg void OnLevels();
    afx_msg void OnClickAdjust();
    afx_msg void OnClickImport();
    afx_msg void OnClickRefresh();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    struct Texts {
        CString customer, sex, code, linkman, mobile, tel, birthday, fax, qq, mail, level, addr;
    };
    void InitControls();
    void SetUpMode();
    void ShowStepButtons();
    Texts ReadTexts();
    Json::Value MemberFields(const Texts& texts, int nLevelId) const;
    // The points steps of a saved member; false after telling the operator.
    bool RunPointsSteps(int nMemberId);
    void ShowFieldTip(CWnd& field, const CString& strText);
    void ShowRequestError(const CString& strError);
    void ShowStatus(const char16_t* text);
    void DestroyLists();
    void HideListOnKillFocus(CCompSelectDlg* pList, CWnd& edit, CWnd* pAlsoKeeps);
    bool ListShown(const CCompSelectDlg* pList) const;
    // Enter on a shown list with a highlighted row takes the row.
    bool TakeHighlighted(CCompSelectDlg* pList);
    BOOL OnEnterKey(HWND hFocus);
    void LayoutControls();
    void DrawStatus(CDC& dc);

    int m_nMode = 0; // 1 change
    CStringArray m_ids;
    int m_nPosition = 0;
    COleDateTime m_birthday;
    CString m_strDiscount{u"1"};
    bool m_bStatus = false;
    CString m_strStatus;
    CCompSelectDlg* m_pSexList = nullptr;
    CCompSelectDlg* m_pLevelList = nullptr;
    CCompSelectDlg* m_pCustomerList = nullptr;
    CPPToolTip m_tip;

    CMyStatic m_labels[kLabels];
    CSkinEdit m_editCustomer;
    CSkinBtn m_btnCustomerDrop;
    CSkinEdit m_editSex;
    CSkinEdit m_editCode;
    CSkinEdit m_editLinkman;
    CSkinEdit m_editMobile;
    CSkinEdit m_editTel;
    CDateTimeCtrl m_dtBirthday;
    CSkinEdit m_editFax;
    CSkinEdit m_editQQ;
    CSkinEdit m_editMail;
    CSkinEdit m_editAddr;
    CSkinEdit m_editLevel;
    CSkinBtn m_btnLevelDrop;
    CMyStatic m_lblDiscount;
    CMyStatic m_lblDiscountValue;
    CSkinBtn m_btnLevels;
    CGrapChexBox m_chkAdjust;
    CNumberEdit m_editPoints;
    CMyStatic m_lblPointsHint;
    CGrapChexBox m_chkImport;
    CGrapChexBox m_chkRefresh;
    CSkinBtn m_btnPrevious;
    CSkinBtn m_btnNext;
    CSkinBtn m_btnSave;
    CSkinBtn m_btnSaveNew;
    CSkinBtn m_btnClose;
    CSkinButton m_btnCloseBox;
};
