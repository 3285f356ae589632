// CProgressCtrl over the "msctls_progress32" control.
#pragma once

#include <platform/mfc/Wnd.h>
#include <platform/ui/ProgressBar.h>

// Wraps a progress bar as a CWnd: set a range, then move the position directly, by an offset or by
// a stored step.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
  public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Limits are 16-bit here; use SetRange32 beyond 32767.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    // Each answers the previous position.
    int SetPos(int nPos);
    int GetPos() const;
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
};
