// CStoreTestChild: the check-up's result list (dialog 341), one CStoreTestItem row
// per item under group headings with their problem counts, scrolled in steps of
// 60 pixels by a custom-drawn bar of the Cool Scrollbar kit. It also carries the
// engine's judging step: the scan's worker judges an item here and hands the
// row over to the list's thread, which chooses its texts and shows it.
//
// StoreTestChild.cpp the list, its rows, scrolling and the bar's drawing;
// StoreTestChildExam.cpp the judging step and the showing of a judged row.
#pragma once

#include "checkup/StoreTestProject.h"

#include <platform/afxwin.h>
#include <platform/kits/CoolScrollBar.h>

#include <memory>
#include <vector>

class CStoreTestItem;

class CStoreTestChild : public CDialog {
  public:
    enum { IDD = 341 };
    static constexpr int IDC_LAYOUT_MARK = 2564;
    // From the scan's worker: wParam the position, lParam the judgement.
    static constexpr UINT WM_ROW_JUDGED = 0x0400 + 343;

    CStoreTestChild(CWnd* pParent = nullptr);
    ~CStoreTestChild() override;

    // New hidden rows for the items, in ascending sort number.
    void ResetRows(const StoreTestProjectMap& projects);
    void ClearRows();
    // The judging step (any thread): the item judged, its row handed to the list's
    // thread; the judgement (non-zero: passed).
    int ExamProject(StoreTestProject* pProject, int nPosition);
    // The row of a judged item chosen its texts and shown (the list's thread).
    void ShowJudgedRow(int nPosition, int r);

    void UpdateScrollRange(int nRows);
    void UpdateScrollBar();
    void ResetScroll(int nPosition);
    void SetBusy(BOOL bBusy) { m_bBusy = bBusy; }

    // ---- what the tests read ----
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    CStoreTestItem* Row(int nIndex) const;
    int HeadingCount() const { return static_cast<int>(m_headings.size()); }
    int ScrollPosition() const { return m_nPosition; }
    int HighestPosition() const { return m_nHighest; }
    BOOL IsBusy() const { return m_bBusy; }
    // The bar's drawing for one custom-draw notification: its answer.
    LRESULT DrawScrollPart(const NMCSBCUSTOMDRAW& nm);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRowJudged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void SetKitInfo(BOOL bRedraw);
    void MoveRows(int nPixels);
    void PlaceRow(int nIndex);

    std::vector<std::unique_ptr<CStoreTestItem>> m_rows;
    std::vector<CStoreTestItem*> m_headings;
    int m_nGroupProblems = 0;
    int m_nHighest = 0;
    int m_nPosition = 0;
    BOOL m_bBusy = FALSE;
    HDC m_hSkinDC = nullptr;
    HBITMAP m_hSkin = nullptr;
    HGDIOBJ m_hOldSkin = nullptr;
};
