// CInsertList: a report list that draws its own rows: a light grey ground, a
// skin picture behind the selected row and another behind the row under the
// mouse, and, when the owner asks, a small close picture at the right end of
// those two rows. The owner fills the rows and answers the clicks.
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>

class CSkinImage;

class CInsertList : public CListCtrl {
  public:
    static constexpr COLORREF kBackColour = 0xFAFAFA;
    static constexpr COLORREF kTextColour = 0x323232;
    static constexpr COLORREF kSelectedTextColour = 0xFFFFFF;
    static constexpr int kScrollStrip = 20; // the right strip where the hover ends

    CInsertList();
    ~CInsertList() override;

    void SetShowDeleteButton(int nFlag);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Where the close picture of a row with this rectangle sits.
    static CRect CloseImageRect(const CRect& row);

    int m_nHoverItem = -1; // the row under the mouse, -1 outside
    int m_bShowDeleteButton = 0;

  protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    CVantorWTS m_wts;
    HBITMAP m_hHoverImage = nullptr;
    HBITMAP m_hSelectImage = nullptr;
    CSkinImage* m_pCloseImage = nullptr; // the skin cache's
};
