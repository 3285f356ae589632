// CDlgVipLevelset: the member levels with their discounts and the shop's points
// rule (dialog 367, modal). One class over two files: the window, the grid and
// its clicks, the layout, the painting and the save badge (DlgVipLevelset.cpp);
// the loads, the level form's save, the row operations and the points rule
// (DlgVipLevelsetEdit.cpp). The plain rules are in LevelSetRules.h.
#pragma once

#include "framework/BaseDlg.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/kits/PPToolTip.h>

#include <json/value.h>

class CDlgVipLevelset : public CBaseDlg {
  public:
    enum { IDD = 367 };
    static constexpr int IDC_RULE_LABEL = 2637;
    static constexpr int IDC_RULE = 1293;
    static constexpr int IDC_RULE_UNIT = 2638;
    static constexpr int IDC_RULE_EDIT = 1193;
    static constexpr int IDC_NEW_LEVEL = 1194;
    static constexpr int IDC_GRID = 2509;
    static constexpr int IDC_NAME_LABEL = 2624;
    static constexpr int IDC_NAME = 1394;
    static constexpr int IDC_NAME_HINT = 2639;
    static constexpr int IDC_DISC_LABEL = 2640;
    static constexpr int IDC_DISC = 1295;
    static constexpr int IDC_DISC_HINT = 2641;
    static constexpr int IDC_SAVE = 1195;
    static constexpr int IDC_CANCEL = 1197;
    static constexpr int IDC_OK = 1192;
    static constexpr int IDC_CLOSE_BOX = 1503;

    static constexpr long COL_LEVEL = 1, COL_NAME = 2, COL_RULE = 3, COL_DISC = 4, COL_EDIT = 5, COL_DELETE = 6,
                          COL_ID = 7;
    static constexpr long COL_LAST = COL_ID;

    static constexpr UINT_PTR kBadgeTimer = 1;
    static constexpr UINT kBadgeMs = 2000;

    explicit CDlgVipLevelset(CWnd* pParent = nullptr);

    // ---- loads, the form's save, the rows, the rule (DlgVipLevelsetEdit.cpp) ----
    void LoadLevels();
    CString LoadPointsRule();
    // 0 saved, -1 refused (the refusal shown at its box).
    int SaveLevel(int nModify, int nLevelId);
    void EditLevel(long nRow);
    void DeleteLevel(long nRow);
    afx_msg void OnEditPointsRule();
    afx_msg void OnNewLevel();
    afx_msg void OnSave();
    afx_msg void OnCancelForm();
    // The form shown (and the grid with the close button hidden), or the other way round.
    void ShowLevelForm(bool bShow);
    void ShowFieldTip(const CString& strText, CPoint point);

    // ---- what the dialog shows ----
    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    CString ShownTip() const { return m_tip.GetShownText(); }
    HWND TipWindow() const { return m_tip.GetSafeHwnd(); }
    const CString& RuleText() const { return m_strRule; }
    bool RuleEditing() const { return m_nRuleEdit == 1; }
    bool FormShown() const { return m_nFormShown == 1; }
    int ModifyFlag() const { return m_nModify; }
    int ModifiedId() const { return m_nModifyId; }
    long RowCapacity() const { return m_nRowCapacity; }
    long TintedRow() const { return m_nTintedRow; }
    bool BadgeShown() const { return m_bBadge; }
    const CString& BadgeText() const { return m_strBadge; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);       // SSM_CLICK
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // SSM_DBLCLK
    afx_msg void OnCloseDialog();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void SkinControls();
    void InitGrid();
    void LayoutControls();
    void TintRow(long nRow);
    void ShowBadge(const CString& strText);
    CRect BadgeArea() const;
    void ShowTipAt(CWnd& box, const CString& strText);
    void ClearForm();
    // The command sent on the text road: true when the service took it; its message otherwise.
    bool Send(const char* cmd, const Json::Value& fields, Json::Value& reply, CString& strError);

    CString m_strRule = u"1";
    int m_nRuleEdit = 0;
    int m_nFormShown = 0;
    int m_nModify = 0;
    int m_nModifyId = -1;
    long m_nRowCapacity = 5;
    long m_nTintedRow = 0;
    int m_nGridWidth = 0;
    bool m_bBadge = false;
    CString m_strBadge;
    HBITMAP m_hBadge = nullptr;
    CPPToolTip m_tip;

    CMyStatic m_lblRule;
    CNumberEdit m_editRule;
    CMyStatic m_lblRuleUnit;
    CSkinBtn m_btnRuleEdit;
    CSkinBtn m_btnNewLevel;
    CMyStatic m_lblName;
    CSkinEdit m_editName;
    CMyStatic m_lblNameHint;
    CMyStatic m_lblDisc;
    CNumberEdit m_editDisc;
    CMyStatic m_lblDiscHint;
    CSkinBtn m_btnSave;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnOk;
    CSkinBtn m_btnClose;
};
