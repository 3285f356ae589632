// CDateListDlg: the short fixed lists that drop down under an edit box (kind
// 0 the date periods 今日, 本月, 本年, 自定义; kinds 1 to 5 counts, grouping,
// income and expense filters, order states). A choice becomes the edit box's
// text, the period's dates go to the two date controls (kind 0), and message
// 1500 tells the edit box's parent. Created once by its owner (template 189).
#pragma once

#include "framework/PopupSupport.h"

#include <platform/Time.h>

#include <functional>

class CDateListDlg : public CDialog {
  public:
    enum { IDD = 189, IDC_LIST = 1490 };

    explicit CDateListDlg(CWnd* pParent = nullptr);
    // The owner's popup in pList, made under pOwner on first use; false, pList null, when it cannot be made.
    static bool MakeOnce(CDateListDlg*& pList, CWnd* pOwner);

    CString ShowDropDown(HWND hAnchor, HWND hStartDate, HWND hEndDate, CWnd* pWnd, int nKind);
    CString ShowChoiceList(HWND hAnchor, int nWidthKind, int nListKind);
    void MoveSelectionAndApply(BOOL bDown);
    void FillList(int nKind);
    void ApplyChoice(CString text, CTime start, CTime end);

    // Today's date as "%Y-%m-%d"; the system's clock unless a test sets another.
    void SetClock(std::function<CString()> clock) { m_clock = std::move(clock); }
    // The period of a row of the list, whatever the kind, for the day given as "%Y-%m-%d".
    static void PeriodOfRow(int row, const CString& today, CTime& start, CTime& end);

    popups::PopupFrame m_frame;
    HWND m_hAnchor = nullptr;
    HWND m_hStartDate = nullptr;
    HWND m_hEndDate = nullptr;
    int m_nItemCount = 0;
    int m_nCurRow = -1;
    CListCtrl m_list;
    int m_nKind = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void ApplyRow(int row, const CString& text);
    void SetColumnsFor(int nWidthKind);
    void Place();
    std::function<CString()> m_clock;
    CImageList m_rowImages;
};
