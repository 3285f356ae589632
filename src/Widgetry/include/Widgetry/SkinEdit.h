// The skinned edit, the text field of nearly every screen: it draws its own
// frame (square or rounded, fading to the hover colour while the mouse is over
// it), centres one line of text vertically, shows a grey cue text while empty,
// stops taking characters at a length limit, and has a numeric mode with a
// number of decimal places. The frame is drawn only for an edit with the
// client-edge style; others keep the system frame.
#pragma once

#include <platform/afxwin.h>

// To the parent on every wheel turn over the edit: wParam carries the key
// flags (low word) and the wheel delta (high word).
inline constexpr UINT WM_SKINEDIT_WHEEL = 0x3F4;

class CSkinEdit : public CEdit {
    DECLARE_DYNAMIC(CSkinEdit)
public:
    CSkinEdit();
    ~CSkinEdit() override;

    // A non-empty cue becomes the window text at once; an empty one changes nothing.
    void SetTips(CString strTips);
    // While the cue shows, it is the window text.
    BOOL IsShowingTips() const { return m_bShowTips; }
    // TRUE while the edit itself writes or clears its cue: the change that
    // reaches the parent then is nobody's typing.
    BOOL IsWritingCue() const { return m_bWritingCue; }
    // Characters the user may type (0 for any number); not EM_LIMITTEXT.
    void SetTextLengLimit(int nLimit) { m_nTextLimit = nLimit; }
    // A multi-line edit is not centred vertically; the style is not changed.
    void EnableMultline(BOOL bMultiline = TRUE) { m_bMultiline = bMultiline; }
    // Decimal places above 8 count as 8.
    void EnableOnlyDigitalInput(BOOL bNumeric, int nDecimals);
    // A background of 0 keeps the current one. The text colour holds until the
    // next frame paint, which sets the cue's grey or the normal text colour.
    void SetTextColor(COLORREF crText, COLORREF crBackground);
    // nStyle 0 square, anything else rounded.
    void SetBorderStyles(COLORREF crNormal, COLORREF crHover, int nStyle);
    // In numeric mode only a number is set ("12.", ".5" are completed to
    // "12.0", "0.5"); any other text leaves the edit as it was.
    void SetWindowTextW(LPCWSTR lpszText);
    // The window text read by wcstod / _wtoi (0 for none).
    double GetValue();
    int GetValueInt();
    void SetBkground(CDC* pDC);

    // The numeric checks on a typed character; the text looked at is the
    // whole window text. CheckNumber runs the three others itself.
    BOOL CheckNumber(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart, int nEnd);
    BOOL CheckOneMinus(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart);
    BOOL CheckOneDot(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart);
    // Only with a length limit: the integer digits are the limit less the decimal places.
    BOOL CheckBeforeDot(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart, int nEnd);

private:
    // The cue written or cleared by the edit itself (see IsWritingCue).
    void WriteCue(LPCWSTR lpszText);

protected:
    static constexpr UINT_PTR kFadeTimer = 10000;
    static constexpr UINT kFadeMs = 30;
    static constexpr int kFadeStep = 15;

    void PreSubclassWindow() override;
    // Repaints the edit at once, its background erased.
    void RedrawNow();
    COLORREF CurrentBorderColor() const;

    afx_msg void OnNcPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    int m_nTextLimit = 0;
    int m_nDecimals = 2;
    BOOL m_bNumeric = FALSE;
    COLORREF m_crText = RGB(60, 60, 60);
    COLORREF m_crBackground = RGB(255, 255, 255);
    COLORREF m_crDisabledBackground = RGB(255, 255, 255);
    COLORREF m_crFixedText = RGB(60, 60, 60);  // while the cue flag is set and while disabled
    CBrush m_brText;
    int m_nHover = 0;
    int m_nTimerId = -1;
    int m_nFadeStep = 0;  // 0 normal to 255 hovered
    CString m_strTips;
    BOOL m_bShowTips = FALSE;
    BOOL m_bTyping = FALSE;  // the user has started to replace the cue
    BOOL m_bWritingCue = FALSE;
    int m_nBorderStyle = 0;
    COLORREF m_crBorder = RGB(149, 149, 149);
    COLORREF m_crHoverBorder = RGB(87, 199, 255);
    COLORREF m_crDisabledBorder = RGB(149, 149, 149);
    BOOL m_bMultiline = FALSE;
};
