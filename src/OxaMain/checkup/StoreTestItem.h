// CStoreTestItem: one row of the check-up's result list (dialog 343): a group
// heading with the count of problems under it, or an item with its passed or
// warning icon, its result text and the fix button that opens the screen where
// the problem is mended.
//
// StoreTestItem.cpp the row and its drawing; StoreTestItemFix.cpp the fix button.
#pragma once

#include "checkup/StoreTestProject.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CStoreTestItem : public CDialog {
  public:
    enum { IDD = 343 };
    static constexpr int IDC_FIX = 2579;
    static constexpr int IDC_FIX_LABEL = 2580;
    static constexpr COLORREF kHeadingColour = RGB(54, 126, 198);
    static constexpr COLORREF kHintColour = RGB(128, 142, 155);
    static constexpr const char16_t* kHint = u"-推荐修复";

    CStoreTestItem(CWnd* pParent = nullptr);
    ~CStoreTestItem() override;

    void SetProject(StoreTestProject* pProject) { m_pProject = pProject; }
    StoreTestProject* Project() const { return m_pProject; }
    void SetProblemCount(int nCount) { m_nProblemCount = nCount; }
    int ProblemCount() const { return m_nProblemCount; }
    // The fix button and its label as the judged item asks.
    void Refresh();
    void DrawRow(CDC* pDC, const CRect& client);

    afx_msg void OnFix();
    void OpenFixDialog(const CString& strTarget, int nParam);

    // ---- what the tests read ----
    // The heading's or the result's text as drawn, "-推荐修复" when it is drawn.
    CString DrawnText() const { return m_strDrawn; }
    CString DrawnHint() const { return m_strDrawnHint; }
    BOOL FixAllowed() const { return m_bFixAllowed; }
    CPPToolTip& Tooltip() { return m_tooltip; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    void ShowFixFailure(const CString& strTarget);

    StoreTestProject* m_pProject = nullptr;
    int m_nProblemCount = 0;
    BOOL m_bFixAllowed = FALSE;
    CFont m_fontBold;
    CFont m_fontNormal;
    CSkinImage m_imgWarning;
    CSkinImage m_imgPassed;
    CSkinBtn m_btnFix;
    CMyStatic m_lblFix;
    CPPToolTip m_tooltip;
    CString m_strDrawn;
    CString m_strDrawnHint;
};
