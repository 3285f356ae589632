// The label: a static control that paints itself whole over a copy of the
// parent's pixels under it, so it looks transparent. Three styles: 0 normal
// text (one line left or right aligned, or word-wrapped; optionally over a
// background bitmap, optionally a hyperlink), 1 a group-box frame with the text
// as caption on its top edge, 2 a progress bar of green blocks with a percent
// text. Any style may show the small required-field mark at its left edge.
//
// Resources do not exist on this layer: the resource forms of SetBkBitmap and
// SetHyLinkCursor find nothing and change nothing.
#pragma once

#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CMyStatic : public CStatic {
    DECLARE_DYNAMIC(CMyStatic)
public:
    CMyStatic();
    ~CMyStatic() override;

    // Text and colours; none of these repaints.
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    void SetHyTextColor(COLORREF cr) { m_crHyText = cr; }
    void SetCtrBackground(COLORREF cr) { m_crBackground = cr; }
    void SetTextMode(int nMode) { m_nTextMode = nMode; }
    void EnableMulLine(int bOn) { m_bMulLine = bOn; }
    void SetAlignRight(int bOn) { m_bAlignRight = bOn; }
    void SetTextNoNULL(int bOn) { m_bTextNoNULL = bOn; }

    // Fonts: the label font only (the hover font keeps its own); 0 before the
    // label has a font, that is before it is attached to a window.
    void SetTextFont(CFont* pFont);
    void SetTextFont(const CFont& font);
    int SetFontName(CString strFace);
    int SetFontSize(int nHeight, int nWidth, int bBold, int nUnused);

    // Styles and progress
    // The caption is kept as the progress caption only for style 2.
    void SetStyle(DWORD dwStyle, CString strCaption);
    void SetProgressStyle(COLORREF crText);
    void SetGroupBoxStyle(COLORREF crText, COLORREF crBackground, COLORREF crFrame, int bRounded);
    // 0 to 100; any other value is ignored.
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    void Step(int nDelta);
    void ShowProgressText(int bShow) { m_bShowProgressText = bShow; }

    // Hyperlink
    void SetHyLink(CString strUrl);
    // 0 (and no link) for an address without an at sign.
    int SetPostMail(CString strAddress);
    void SetHyLinkToolTip(CString strTip);
    int SetHyLinkCursor(HICON hCursor);
    int SetHyLinkCursor(UINT nResourceId);

    // Background bitmap of the normal style; the label takes ownership.
    void SetBkBitmap(HBITMAP hBitmap, COLORREF crTransparent);
    void SetBkBitmap(UINT nResourceId, HINSTANCE hInstance, COLORREF crTransparent);
    // 0 when the file cannot be read as a BMP picture; nothing changes then.
    int SetBkBitmap(LPCWSTR lpszPath, COLORREF crTransparent);

    // Position and repaint
    // Invalidates the parent under the label, so the parent paints first.
    void StaticUpdata();
    void DrawWindow();
    void ShowWindowPos(int x, int y);
    // The parent's pixels under the label; the caller deletes the bitmap.
    HBITMAP GetBackBitmap();

    void DrawNormalStatic(CDC* pDC);
    void DrawGroupBoxStatic(CDC* pDC);
    void DrawProgressStatic(CDC* pDC);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    // The link cursor: the system's hand, there being no help program to borrow one from.
    void SetDefaultCursor();
    // The percent text; at 100 a non-empty caption becomes "完成" for good.
    CString FormatProgressText();

    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CString m_strHyLink;
    BOOL m_bHover = FALSE;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBackground = RGB(242, 244, 255);
    COLORREF m_crHyText = RGB(0, 0, 255);
    COLORREF m_crFrame = RGB(0, 255, 25);
    int m_nTextMode = TRANSPARENT;
    CFont m_font;
    CFont m_fontHover;
    HCURSOR m_hHyCursor = nullptr;
    DWORD m_dwStyle = 0;
    int m_bShowProgressText = 1;
    int m_bRoundFrame = 1;
    int m_bAlignRight = 0;
    HBITMAP m_hBkBitmap = nullptr;
    CString m_strProgressCaption;
    CString m_strLastText;
    CPPToolTip m_ToolTip;
    CString m_strHyLinkTip;
    int m_bHyLink = 0;
    int m_nPos = 1;
    int m_nBlockWidth = 10;
    int m_nBlockGap = 2;
    COLORREF m_crBkTransparent = 0;
    int m_bMulLine = 0;
    int m_bTextNoNULL = 0;
    CVantorWTS m_wts;
    HBITMAP m_hNotNullBitmap = nullptr;

private:
    void loadImageFile();
    void ReplaceFont(const LOGFONT& font);
    void SetLinkCursor(HCURSOR hCursor);
    // The parent's pixels under the label, drawn over the client rectangle.
    void DrawParentBackground(CDC* pDC);
    void Repaint();
};
