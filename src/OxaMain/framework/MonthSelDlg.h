// CMonthSelDlg: the year or month popup under an owner's button. The owner
// hands it CTypeInfo items (it keeps owning them); the choice becomes the
// anchor's text and message 2024 goes to the owner.
#pragma once

#include "framework/PopupSupport.h"
#include "framework/TypeInfo.h"

#include <vector>

class CMonthSelDlg : public CDialog {
  public:
    enum { IDD = 291, IDC_LIST = 1557 };

    explicit CMonthSelDlg(CWnd* pParent = nullptr);

    void SetItems(const std::vector<CTypeInfo*>& items, int nCurRow);
    void ShowUnder(CWnd* pAnchor, int nCmdShow);
    void MoveSelection(BOOL bDown, BOOL bNotify);
    void SendChoice(CString text);

    CListCtrl m_list;
    CWnd* m_pAnchor = nullptr;
    popups::PopupFrame m_frame;
    int m_nItemCount = 0;
    int m_nCurRow = -1;
    std::vector<CTypeInfo*> m_arrItems;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void Fill();
    CImageList m_rowImages;
};
