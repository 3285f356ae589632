// CDlgSetCenter: the settings centre (dialog 318), the window behind "系统设置":
// a column of items 166 pixels wide and, right of it, the page of the chosen
// item. Pages are made when first chosen and kept until the centre goes; pages
// 0 and 1 are one CSystemInfoDlg in two modes. Split: the window, pages and
// messages (DlgSetCenter.cpp), painting, mouse and the notice (DlgSetCenterPaint.cpp).
#pragma once

#include "settings/SetCenterMessages.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

class CSystemInfoDlg;
class CDlgSetCenterItemUserMgr;
class CModifyPswChildDlg;

class CDlgSetCenter : public CDialog {
  public:
    enum { IDD = 318 };
    static constexpr int IDC_SAVE = 2080;
    static constexpr UINT_PTR kNoticeTimer = 1000;
    static constexpr int kColumnWidth = 166;
    static constexpr int kItemHeight = 44;
    static constexpr int kNoticeStrip = 30; // the options page starts this far down while the strip shows

    CDlgSetCenter(int nPage = 0, CWnd* pParent = nullptr);
    ~CDlgSetCenter() override;

    // The items' titles by operator kind: empty titles are not shown.
    static void ItemTitles(bool bAdmin, bool bBackupRight, CString (&titles)[setcenter::PAGE_COUNT]);
    // Whether the page of an index exists in this program yet (a page of a room
    // above this one exists once the shell installed its maker).
    static bool PageProvided(int nPage);

    void ShowPage(int nPage);
    void ShowNotice(const CString& strText, int nKind);

    // What tests and the dispatcher read.
    int CurrentPage() const { return m_nCurPage; }
    CWnd* ShownPage() const { return m_pShown; }
    CSystemInfoDlg* OptionsPage() const { return m_pOptions; }
    CDlgSetCenterItemUserMgr* OperatorsPage() const { return m_pOperators; }
    CModifyPswChildDlg* PasswordPage() const { return m_pPassword; }
    CWnd* OldLedgerPage() const { return m_pInstalled[setcenter::PAGE_OLD_LEDGER]; }
    // A page of a room above this one (backup, old ledger, migration, clearing), once made.
    CWnd* InstalledPage(int nPage) const { return nPage >= 0 && nPage < setcenter::PAGE_COUNT ? m_pInstalled[nPage] : nullptr; }
    const CString& ItemTitle(int nPage) const { return m_titles[nPage]; }
    CRect ItemRect(int nPage) const { return m_itemRects[nPage]; }
    // The item under a client point, -1 for none.
    int HitItem(CPoint point) const;
    const CString& NoticeText() const { return m_strNotice; }
    bool NoticeShown() const { return m_nCountdown > 0 || m_bAdminNotice; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnSave();
    afx_msg LRESULT OnShowPageMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoticeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReloadPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdle10068(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    bool IsAdmin() const;
    void MakeOptionsPage();
    void MakeOperatorsPage();
    void MakePasswordPage();
    bool MayImportOldLedger() const;
    void Show(CWnd* pPage);
    // Left edge 166, right and bottom edges of the client; nTop from the top.
    void PlacePage(CWnd* pPage, int nTop, int nRightGap = 0);
    void SaveCurrentPage();
    void PaintColumn(CDC& dc, const CRect& client);
    CRect NoticeRect(CDC& dc) const;

    int m_nCurPage = 0;
    int m_nPressed = -1;
    int m_nHovered = -1;
    CString m_titles[setcenter::PAGE_COUNT];
    CRect m_itemRects[setcenter::PAGE_COUNT];
    CSystemInfoDlg* m_pOptions = nullptr;
    CDlgSetCenterItemUserMgr* m_pOperators = nullptr;
    CModifyPswChildDlg* m_pPassword = nullptr;
    // The old-ledger import page, made by the maker the shell installed.
    // The pages made through the installed makers, by index.
    CWnd* m_pInstalled[setcenter::PAGE_COUNT] = {};
    CWnd* m_pShown = nullptr;
    CString m_strNotice;
    int m_nNoticeKind = 0;
    int m_nCountdown = 0;
    bool m_bAdminNotice = false;
    CFont m_noticeFont;
};
