// CListBoxDlg: the pick list that drops down under an owner's edit box and
// answers with the chosen name: written into the edit box with message 1500
// to the owner screen (write-back flag set), or as message 2327 to the edit
// box's parent. Created once by its owner (template 325) and shown again for
// each use.
#pragma once

#include "framework/BaseDlg.h"

#include <map>
#include <vector>

class CListBoxDlg : public CBaseDlg {
  public:
    enum { IDD = 325, IDC_LIST = 2471 };

    // Further fields of an owner's records are no business of the list.
    struct Record {
        int id = 0;
        CString name;
    };

    explicit CListBoxDlg(CWnd* pParent = nullptr);

    // Rows in the records' order; an empty list changes nothing.
    void FillList(const std::vector<Record>& records);
    void SendChoice(CString text);
    void ShowListPopup(HWND hAnchor, const std::vector<Record>& records, int nWriteBack, int nShow);
    // The map's entries in key order.
    void ShowListPopup(HWND hAnchor, const std::map<int, CString>& items, int nWriteBack, int nShow);
    void ListPopupMoveSelection(int nDown);
    void ListPopupPickSelected();

    CListCtrl m_list;
    int m_nItemCount = 0;
    int m_nCurRow = -1;
    HWND m_hAnchor = nullptr;
    int m_nWriteBack = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void PickRow(int row);
    CImageList m_rowImages;
};
