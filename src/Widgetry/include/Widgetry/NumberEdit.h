// The number edit of the quantity, price and amount fields: while the user
// types it lets through only what keeps the text a decimal number with at most
// the set integer digits and decimal places (and, if asked, no minus sign);
// it selects its text when it gains the focus, completes "12." to "12.0" or
// empties a lone "-" when it loses it, and draws a flat one-pixel frame.
// Texts set by the program or pasted are not checked.
#pragma once

#include <platform/afxwin.h>

class CNumberEdit : public CEdit {
public:
    CNumberEdit();
    ~CNumberEdit() override;

    void SetIntegerDigits(UINT nDigits) { m_nIntegerDigits = static_cast<int>(nDigits); }
    UINT GetIntegerDigits() const { return static_cast<UINT>(m_nIntegerDigits); }
    // 0 allows no dot.
    void SetDecimalDigits(UINT nDigits) { m_nDecimalDigits = static_cast<int>(nDigits); }
    UINT GetDecimalDigits() const { return static_cast<UINT>(m_nDecimalDigits); }
    // Non-zero refuses the minus sign.
    void SetPositiveNumber(BOOL bPositive) { m_bPositive = bPositive; }
    // Unchecked; a dot that ends the text after its first character gets a "0".
    void SetWindowTextW(CString strText);
    // What wcstod / _wtoi read from the window text (0 for none).
    double GetDouble();
    LONG GetLong();

protected:
    // Each answers non-zero to let the character through; they look at the
    // working text (the window text with the selection cut out).
    BOOL CheckOneMinus(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart);
    BOOL CheckOneDot(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart);
    BOOL CheckNumber(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart, int nEnd);
    BOOL CheckBeforeDot(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart, int nEnd);
    int GetCaretXPos();
    // Not in the message map: the edit paints its own text.
    afx_msg void OnPaint();
    void DrawEditBox(CDC* pDC);

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillfocus();
    afx_msg void OnSetfocus();
    afx_msg void OnNcPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CString m_strText{u"0"};  // the working text
    int m_nDecimalDigits = 2;
    int m_nIntegerDigits = 6;
    BOOL m_bPositive = FALSE;
    COLORREF m_crFrame = RGB(178, 178, 178);
    CBrush m_brBack;
};
