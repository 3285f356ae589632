// COrderBillMainDlg: the tab page of sale orders (dialog 337). It owns the order
// list (336) and the order entry screen (335), shows one of them at a time over
// its whole client area and switches on message 2326 from the main window and
// the two screens. Both screens are made in OnInitDialog and freed here.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class COrderBillEditDlg;
class COrderBillListDlg;

class COrderBillMainDlg : public CDialog {
  public:
    enum { IDD = 337 };
    // wParam 1 the list (lParam 0: and query again, < 0: only show it), 2 the
    // entry screen with the order id lParam (<= 0: a new order), 0 with lParam > 0 as 2.
    static constexpr UINT WM_PAGE_SWITCH = 2326;
    static constexpr UINT WM_TAB_ACTIVATED = 8104;
    static constexpr int kBottomGap = 10;

    explicit COrderBillMainDlg(CString strBillType, CWnd* pParent = nullptr);
    ~COrderBillMainDlg() override;

    // FALSE while the entry screen refuses to close (its unsaved-change question).
    BOOL DestroyWindow() override;
    void ShowListScreen();
    void ShowEntryScreen();
    void LayoutScreens();

    COrderBillEditDlg* EntryScreen() const { return m_pEditDlg; }
    COrderBillListDlg* ListScreen() const { return m_pListDlg; }

    CString m_strBillType;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnPageSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    void FreeScreens();

    COrderBillListDlg* m_pListDlg = nullptr;
    COrderBillEditDlg* m_pEditDlg = nullptr;
};
