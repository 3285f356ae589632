// An edit that paints its own flat look: a one-pixel frame in a border
// colour, a white field, its text (password characters for a password edit)
// or, while empty, a grey cue text. In underline mode it only whitens the
// edit's frame area. Typed text is drawn by the edit itself until the next paint.
#pragma once

#include <platform/afxwin.h>

class CMyEdit : public CEdit {
public:
    CMyEdit();
    ~CMyEdit() override;

    // Take effect at the next paint.
    void SetTips(CString strTips) { m_strTips = strTips; }
    void SetUnderline(int nUnderline) { m_nUnderline = nUnderline; }
    // 0 for colour 0, which is ignored; else 1.
    int SetBorderColor(COLORREF crBorder);

    void DrawEditBox(CDC* pDC);
    void DrawEditBoxUndline(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    CFont* m_pTextFont = nullptr;
    int m_nUnderline = 0;
    COLORREF m_crBorder = RGB(178, 178, 178);
    CString m_strTips;
};
