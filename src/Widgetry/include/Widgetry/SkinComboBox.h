// The skinned combo box: paints its closed face itself (a white field in a
// one-pixel frame, a drop-down arrow from an image or a drawn chevron, the
// current text in its own font), or, with a nonzero style type, a face of four
// skin images. Entries may carry a record (a number, used as an image index,
// and the text) so that an owner-drawn list shows an icon before each entry.
//
// The edit child (drop-down combos) and the drop-down list are found through
// the colour messages they send the combo box.
#pragma once

#include <platform/afxwin.h>

#include <deque>

struct COMBOBOXITEM {
    int nValue = 0;  // the caller's number; the image index for icons
    CString strText; // the key by which the record is found
};

class CSkinComboBox : public CComboBox {
public:
    CSkinComboBox();
    ~CSkinComboBox() override;

    using CComboBox::Create;
    // Adds CBS_OWNERDRAWVARIABLE and CBS_HASSTRINGS to the style (a null class is "COMBOBOX").
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Paths are whole paths; an image that does not load leaves the drawn chevron.
    void SetCombBoxSytle(CString strArrowImage, CString strArrowImageOn, COLORREF crBorder);
    void SetBorderColor(COLORREF crBorder);
    void SetStyleType(int nType) { m_nStyleType = nType; }
    int GetStyleType() const { return m_nStyleType; }
    void SetFontSize(int nPointSize); // tenths of a point, face "Arial"
    void SetImageList(CImageList* pImageList, int nImageSize);
    int AddString(COMBOBOXITEM* pItem);
    int AddString(LPCWSTR lpszText, int nValue);
    // The first record with the text of the entry at nIndex; *pItem stays as it
    // was when none has that text.
    void GetItemComboInfo(int nIndex, COMBOBOXITEM* pItem);
    // Removes the entry and the first record with its text; answers CB_DELETESTRING's result.
    int DeleteItem(int nIndex);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    void DrawEdit(CDC* pDC);
    void DrawSCCombBox(CDC* pDC);
    void DrawScrollBar(CWnd*) {}

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void DrawComboBox(CDC* pDC);
    // A gradient between the corner colours (top-left, top-right, bottom-left, bottom-right).
    void CGradientRect(HDC hDC, RECT* pRect, COLORREF crCorners[4]);
    void RedrawNow();
    void DrawIcon(HDC hDC, int nImage, int x, int y);
    CRect ArrowArea() const; // the rightmost pixels of the window rectangle, in screen coordinates

    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDropdown();
    afx_msg void OnSelendok();
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CFont* m_pFont;
    int m_nImageSize = 16;
    int m_nArrowWidth = 20;
    CImageList* m_pImageList = nullptr; // the caller's
    CWnd* m_pListWnd = nullptr;         // the drop-down list, once it asked for colours
    CEdit m_edit;
    CListBox m_listBox; // holds the drop-down list's handle only
    CWnd* m_pEditWnd = nullptr;
    std::deque<COMBOBOXITEM> m_items;
    HBITMAP m_hArrow = nullptr;
    HBITMAP m_hArrowOn = nullptr;
    COLORREF m_crBorder = RGB(178, 178, 178);
    BOOL m_bHover = FALSE;
    BOOL m_bArrowHot = FALSE;
    COLORREF m_crText = RGB(40, 55, 100);
    COLORREF m_crSelText = RGB(0, 0, 0);
    COLORREF m_crListBk = RGB(255, 255, 255);
    COLORREF m_crSelBk = RGB(204, 232, 255);
    COLORREF m_crHoverBorder = RGB(87, 199, 255);
    int m_nStyleType = 0;
    int m_nCurIndex = 0;
};
