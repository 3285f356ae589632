// CAPPDownLoadWnd: the tab page "APP下载", the phone app's download picture
// centred on white.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/afxwin.h>

class CAPPDownLoadWnd : public CWnd {
  public:
    static constexpr UINT kControlId = 7906;

    CAPPDownLoadWnd();
    ~CAPPDownLoadWnd() override;

    // A visible child clipping its siblings, with the window text "CAPPDownLoadWnd".
    BOOL CreatePanel(const RECT& rect, CWnd* pParent, UINT nID);
    // Where the picture stands in a client area of that size (negative when the page is smaller).
    CPoint PictureOrigin(int cx, int cy) const;
    CSkinImage* Picture() const { return m_pPicture; }

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    CSkinImage* m_pPicture = nullptr;
};
