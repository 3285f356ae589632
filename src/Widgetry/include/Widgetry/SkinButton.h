// The bitmap button: an owner-drawn button over the parent's own background,
// with one of five cached skin pictures (normal, hover, pressed, disabled,
// focused) drawn nine-slice or copied, a caption coloured by state, an optional
// logo with the caption beside it, a hand cursor and a plain tooltip.
//
// Before each paint the parent is asked to paint its background under the
// button (WM_SKINBUTTON_PAINTBACK); it is told when the mouse left
// (WM_SKINBUTTON_LEAVE). Clicks reach the parent as BN_CLICKED.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

// To the parent: wParam points to a SkinButtonBackground; paint your
// background under the button into its DC (answer 1 when done).
inline constexpr UINT WM_SKINBUTTON_PAINTBACK = 0x235D;
// To the parent: the mouse left the button (wParam the button's HWND).
inline constexpr UINT WM_SKINBUTTON_LEAVE = 0x235F;

struct SkinButtonBackground {
    HWND hWnd; // the button
    HDC hDC;   // the DC the button paints into
    RECT rc;   // the button's item rectangle in that DC
};

class CSkinButton : public CButton {
public:
    CSkinButton();
    ~CSkinButton() override;

    // Names below the work path as the skin cache takes them ("\Skin2\..."). A
    // null or empty disabled name makes the normal picture serve when disabled.
    void SetBackgroundImage(LPCWSTR lpszNormal, LPCWSTR lpszHover, LPCWSTR lpszPressed, LPCWSTR lpszFocused,
                            LPCWSTR lpszDisabled = nullptr);
    // The halves of the split print button: the right one when bRight is non-zero.
    void SetPrintButtonMode(int bRight);
    void SetLogoImage(CString strName, CPoint ptLogo, CPoint ptText);
    // 0 nine-slice, 1 copied at (0,0), anything else no background picture.
    void SetBackgroundDrawStyle(UINT nStyle) { m_nDrawStyle = nStyle; }
    // Note the order: the fourth colour is the focused one, the fifth the disabled one.
    void SetTextColor(COLORREF crNormal, COLORREF crHover, COLORREF crPressed, COLORREF crFocused, COLORREF crDisabled);
    void SetButtonTip(CString strTip) { m_strTip = strTip; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3, kFocused = 4, kStates = 5 };

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int CurrentState() const;

    // Also called by the handlers of derived buttons.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_bHover = 0;
    int m_bPressed = 0;
    CSkinImage* m_pImages[kStates] = {}; // owned by the skin cache
    CRect m_rcMargins{10, 10, 10, 10};
    COLORREF m_crText[kStates];
    CFont m_font;
    CSkinImage* m_pLogo = nullptr;
    CPoint m_ptLogo{0, 0};
    CPoint m_ptText{0, 0};
    UINT m_nDrawStyle = 0;
    CString m_strTip;
    CPPToolTip m_ToolTip; // the plain tip, made on the first message after attachment
};
