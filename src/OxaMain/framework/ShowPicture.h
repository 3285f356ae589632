// CShowPicture: the picture popup (dialog 339). A light-grey balloon with an
// arrow on its left that shows a product's local picture beside a list row for
// its display time. The owner constructs it without a parent, creates it once
// with Create(IDD, owner) and keeps it for its own lifetime.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

class CShowPicture : public CDialog {
  public:
    enum { IDD = 339 };
    static constexpr int IDC_PICTURE = 2563;
    static constexpr UINT_PTR kHideTimer = 0;
    static constexpr int kWidth = 189; // the popup's size whenever it is shown
    static constexpr int kHeight = 133;

    explicit CShowPicture(CWnd* pParent = nullptr);
    ~CShowPicture() override;

    // pt in screen coordinates; strProductId the product's id as decimal text.
    // Shows the product's local picture at (x, y - 30) for the display time;
    // an empty local path hides the popup; a failed query changes nothing.
    void ShowProductPicture(CPoint pt, const CString& strProductId);

    CString m_strPicPath;     // local_path of the last picture shown
    int m_nDisplayMs = 2000;  // how long the popup stays up after the last call

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

  private:
    CSkinBtn m_btnPicture;
    bool m_bShaped = false; // the balloon's window region is set
};
