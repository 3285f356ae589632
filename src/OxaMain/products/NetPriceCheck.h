// CNetPriceCheck: the small window "行业产品库更新" that runs the update of the
// industry product library (dialog 219). 确定 stays disabled until the update has
// run on the first tick of its timer; the window then shows the completion text.
// The library has no source here: the update does no work. Nothing opens it yet.
#pragma once

#include "framework/FramePieces.h"

#include <Widgetry/SkinBtn.h>

#include <platform/afxwin.h>

class CNetPriceCheck : public CDialog {
  public:
    enum { IDD = 219 };
    static constexpr int IDC_PROGRESS = 1721;
    static constexpr int IDC_CLOSE_BOX = 1194;
    static constexpr UINT_PTR kUpdateTimer = 1;
    static constexpr UINT kUpdateTimerMs = 500;

    explicit CNetPriceCheck(CWnd* pParent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnCloseBox();
    DECLARE_MESSAGE_MAP()

  private:
    // What the update fetches is not defined: the step does nothing.
    void RunUpdate() {}
    void PlaceCloseBox();

    FramePieces m_frame;
    HBITMAP m_hBackground = nullptr; // the skin image cache owns the pictures
    HBITMAP m_hLogo = nullptr;
    CSize m_szRegion{0, 0};

    CSkinBtn m_btnOK;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnClose;
};
