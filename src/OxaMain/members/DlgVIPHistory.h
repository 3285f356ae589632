// CDlgVIPHistory: one member's points movements and the exchange of points
// (dialog 363, modal). One class over two files: the window, the grid, the
// layout, the painting and the toast (DlgVIPHistory.cpp); the history's load,
// the exchange, the points read again and the id lookup (DlgVIPHistoryActions.cpp).
// The plain rules are in PointsHistoryRules.h.
#pragma once

#include "framework/BaseDlg.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>

class CDlgVIPHistory : public CBaseDlg {
  public:
    enum { IDD = 363 };
    static constexpr int IDC_POINTS_LABEL = 2630;
    static constexpr int IDC_POINTS = 2632;
    static constexpr int IDC_REMARK_LABEL = 2631;
    static constexpr int IDC_REMARK = 1293;
    static constexpr int IDC_SAVE = 1193;
    static constexpr int IDC_CANCEL = 1890;
    static constexpr int IDC_TOGGLE = 2629;
    static constexpr int IDC_CLOSE_BOX = 1195;
    static constexpr int IDC_GRID = 2509;

    static constexpr long COL_AMOUNT = 1, COL_POINTS = 2, COL_KIND = 3, COL_TIME = 4, COL_REMARK = 5;
    static constexpr long COL_LAST = COL_REMARK;

    static constexpr UINT_PTR kToastTimer = 2;
    static constexpr UINT kToastMs = 1500;

    // The texts of the member's row as the member page shows them; the card number is kept only.
    CDlgVIPHistory(const CString& strName, const CString& strCardNo, const CString& strPoints, CWnd* pParent = nullptr);

    // ---- the history and the exchange (DlgVIPHistoryActions.cpp) ----
    void LoadHistory();
    void OnExchange();
    // Empties both edits; with bReread 1 the points are read again and the info line rebuilt.
    void RefreshMemberPoints(int bReread);
    // The member's id by its name: true when the lookup ran (nId then 0 for no such member).
    bool LookupMemberId(const CString& strName, int& nId);

    // ---- what the dialog shows ----
    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    const CString& InfoLine() const { return m_strInfo; }
    const CString& CurrentPoints() const { return m_strPoints; }
    bool ToastShown() const { return m_bToast; }
    const CString& ToastText() const { return m_strToast; }
    bool ExchangeAreaShown() const { return m_bExchangeArea; }
    long RowCapacity() const { return m_nRowCapacity; }
    int GridTop() const { return m_nGridTop; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnToggleExchange();
    afx_msg void OnCancelExchange();
    afx_msg void OnCloseBox();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void InitGrid();
    void SkinControls();
    void LayoutControls();
    void ShowExchangeArea(bool bShow);
    void ShowToast(const CString& strText);
    void DrawInfoArea(CDC& dc, const CRect& client);
    CRect InfoArea() const;
    void ShowCheckMessage(const CString& strText);
    // The member's points as the store holds them now, into the points and the info
    // line; false (both as they were) when they cannot be read.
    bool ReadStoredPoints();
    // The id of the member, looked up once it is first needed; 0 when there is none.
    int MemberId();

    CString m_strName;
    CString m_strCardNo;
    CString m_strPoints;
    CString m_strInfo;
    int m_nMemberId = 0;
    bool m_bExchangeArea = true;
    bool m_bToast = false;
    CString m_strToast;
    long m_nRowCapacity = 5;
    int m_nGridTop = 163;
    int m_nGridWidth = 0;

    CMyStatic m_lblPoints;
    CNumberEdit m_editPoints;
    CMyStatic m_lblRemark;
    CSkinEdit m_editRemark;
    CSkinBtn m_btnSave;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnToggle;
    CSkinBtn m_btnClose;
};
