// The image-state push button: an owner-drawn button that paints one of four
// state pictures (normal, hover, pressed, disabled) over the background it
// captured, with an optional icon, front picture and a caption coloured by
// state; a hand cursor while hovered, a plain tooltip, an optional pop-up tip,
// and a check-box mode whose front pictures follow the check state.
//
// Clicks are the button's own: BN_CLICKED reaches the parent as usual. While
// hovered the parent gets message 1132 (wParam the button's window), and 1133
// when the hover ends with a plain tip shown.
#pragma once

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/ui/Picture.h>

// To the parent: the hover began (wParam the button's HWND).
inline constexpr UINT WM_SKINBTN_HOVER = 0x46C;
// To the parent: the hover ended and the plain tip was taken down.
inline constexpr UINT WM_SKINBTN_LEAVE = 0x46D;
// From the rich tooltip: a link was clicked (wParam the link's msg text).
inline constexpr UINT WM_SKINBTN_TIPLINK = 0x46E;

class CSkinBtn : public CButton {
    DECLARE_DYNAMIC(CSkinBtn)
public:
    CSkinBtn();
    ~CSkinBtn() override;

    // State pictures. bPng non-zero: the files are decoded as PNG pictures
    // (bitmaps set before keep precedence); zero: they replace the bitmaps.
    void SetImage(CString strNormal, CString strHover, CString strDown, CString strDisable, int bPng);
    void SetImage(HBITMAP hNormal, HBITMAP hHover, HBITMAP hDown, HBITMAP hDisable);
    // Resource pictures are files here: see LoadImageFromID.
    void SetImage(UINT nNormal, UINT nHover, UINT nDown, UINT nDisable, HINSTANCE hInst = nullptr);
    // pos is taken only when both coordinates are above 0.
    void SetImageFront(CString strNormal, CString strHover, CPoint pos);
    void SetImageFront(HBITMAP hNormal, HBITMAP hHover, CPoint pos);
    void SetFocusImage(CString strPath, int nOn);
    void SetIcon(CString strNormal, CString strHover, int nSize);
    void SetIcon(UINT nNormal, UINT nHover, UINT nSize, HINSTANCE hInst);
    // The handles are taken; the previous icons are not freed.
    void SetIcon(HICON hNormal, HICON hHover, int nSize);
    void SetIconPos(CPoint pt);
    CRect GetIconRect() const { return m_rcIcon; }
    HBITMAP GetPaintImage() const { return m_hBitmapNormal; }
    HICON GetPaintIcon() const { return m_hIcon; }
    // Null when the file cannot be decoded; the caller owns the bitmap.
    HBITMAP LoadImageFromFile(LPCWSTR lpszPath);
    HBITMAP LoadImageFromID(UINT nID, HINSTANCE hInst = nullptr);

    // Caption, colours and layout
    void SetColor(COLORREF crText, COLORREF crHoverText);
    COLORREF GetFGColor() const { return m_crText; }
    COLORREF GetBGColor() const { return m_crHoverText; }
    COLORREF GetDisableColor() const { return m_crDisableText; }
    void SetFontType(int nWeight, int nUnderline);
    void SetTextHeight(int nHeight) { m_nTextHeight = nHeight; }
    void SetTextPos(CPoint pt);
    CPoint GetTextPos() const { return m_ptText; }
    void SetAlignLeft(int bLeft) { m_bAlignLeft = bLeft; }
    void SetAlignRight(int bRight) { m_bAlignRight = bRight; }
    void SetXPixels(int nPixels) { m_nXPixels = nPixels; }
    void SetYPixels(int nPixels) { m_nYPixels = nPixels; }
    void SetButtonBorder(bool bBorder) { m_bBorder = bBorder; }
    void SetSkinBtnMaskColor(COLORREF cr) { m_crMask = cr; }
    COLORREF GetSkinBtnMaskColor() const { return m_crMask; }
    // The mask colour from a pixel of the normal bitmap: 0 top left, 1 top
    // right, 2 bottom left, 3 bottom right, else the centre.
    void SetSkinBtnMaskColorPt(int nCorner);
    void SetOwnerDraw(bool bOwnerDraw);
    // Draws nothing until the next WM_ERASEBKGND captured the background again.
    void RefreshButton();

    // Cursor and tips
    BOOL SetHoverCursor(HICON hCursor);
    void SetHoverCursor(CString strFile);
    void SetButtonTip(CString strTip) { m_strTip = strTip; }
    void SetPopUpTip(CString strTip, bool bOn);

    // Check-box mode: the front pictures are slots 0 and 1 when checked, 2 and 3 when not.
    void SetCheckBox(CString strCheckNormal, CString strCheckHover, CString strUncheckNormal, CString strUncheckHover,
                     int nCheck);
    int GetBtnCheck();
    void SetBtnCheck(int nCheck);
    void SkinDataUpDate();

    // Drawing helpers
    void DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, COLORREF crMask);
    void DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, int nUnused);
    int GetBitmapWidth(HBITMAP hBitmap);
    int GetBitmapHeight(HBITMAP hBitmap);
    void DrawRoundRect(CDC* pDC, CRect rect, COLORREF cr, int nRadius);
    void DrawFilledRect(CDC* pDC, CRect rect, COLORREF cr);
    void DrawButtonText(CDC* pDC, CRect rect, CString strText, COLORREF cr);
    void ChangeWindowRgn(CDC* pDC, COLORREF cr);
    CRect GetRectInParent();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void DrawButton();

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT ToolTipsNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strCheckPath[6];
    platform::ui::Picture m_imgNormal;
    platform::ui::Picture m_imgHover;
    platform::ui::Picture m_imgDown;
    platform::ui::Picture m_imgDisable;
    HBITMAP m_hBitmapNormal = nullptr;
    HBITMAP m_hBitmapHover = nullptr;
    HBITMAP m_hBitmapDown = nullptr;
    HBITMAP m_hBitmapDisable = nullptr;
    HBITMAP m_hBitmapFront = nullptr;
    HBITMAP m_hBitmapFrontHover = nullptr;
    HBITMAP m_hBitmapFocus = nullptr;
    CPPToolTip m_ToolTip; // the plain tip, made on the first message after attachment
    int m_nXPixels = 10;
    int m_nYPixels = 10;
    BOOL m_bCheckBox = FALSE;
    BOOL m_bAlignLeft = FALSE;
    BOOL m_bAlignRight = FALSE;
    bool m_bBkCaptured = false;
    HCURSOR m_hHoverCursor = nullptr;
    CString m_strTip;
    int m_nState = 0; // 0 normal, 1 hover or focus, 2 pressed, 3 disabled
    COLORREF m_crText = RGB(60, 60, 60);
    COLORREF m_crHoverText = RGB(40, 55, 100);
    COLORREF m_crDisableText = RGB(190, 190, 190);
    bool m_bHover = false;
    bool m_bEnabled = true;
    CFont m_font;
    HICON m_hHoverIcon = nullptr;
    HICON m_hIcon = nullptr;
    CPoint m_ptText{0, 0};
    CRect m_rcIcon{1, 1, 16, 16};
    CDC m_dcBk;
    COLORREF m_crMask = RGB(255, 0, 255);
    int m_nIconSize = 16;
    int m_nFocusFrame = 0;
    bool m_bBorder = false;
    CPoint m_ptFront{2, 2};
    int m_nUnderline = 0;
    int m_nWeight = 0;
    int m_nTextHeight = 0;
    bool m_bPopUpTip = false;
    CString m_strPopUpTip;
    CPPToolTip m_PopTip;

private:
    void FreeStateBitmaps();
    void FreeFrontBitmaps();
    void FreeIcons();
    // The front pictures of the check state, from the stored paths.
    void SetCheckFront(int nCheck, CPoint pos);
    // The check state of an owner-drawn button is kept by borrowing the radio kind for a moment.
    void BorrowCheckStyle();
    void RestoreCheckStyle(DWORD dwExtra);
    void DrawStatePicture(CDC* pDC, HBITMAP hBitmap, const platform::ui::Picture& image, const CRect& rect);
    void DrawFront(CDC* pDC, HBITMAP hBitmap, const CRect& client);
};
