// CBaseDlg: the base of the small frameless dialogs. It paints the whole
// window from the skin "\skin2\standard\windowbk.bmp" (nine-sliced), shows the
// window text as the title, cuts the corners where the picture is magenta and
// moves the window when its background is pressed.
#pragma once

#include <platform/afxwin.h>

class CBaseDlg : public CDialog {
  public:
    CBaseDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    // Frees a background that no WM_DESTROY handler freed.
    ~CBaseDlg() override;

    BOOL OnInitDialog() override;
    // Deletes the background bitmap and empties the handle; safe to call twice.
    void DeleteBackgroundHandle();
    HBITMAP GetBackgroundHandle() const { return m_hBackground; }

  protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    HBITMAP m_hBackground = nullptr;
};
