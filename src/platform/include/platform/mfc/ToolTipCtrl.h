// CToolTipCtrl over the "tooltips_class32" control (<platform/ui/ToolTips.h>).
// A tool given with id 0 is the whole window pWnd; any other id names a
// rectangle of pWnd's client area (its client rectangle when none is given).
#pragma once

#include <platform/mfc/Wnd.h>
#include <platform/ui/ToolTips.h>

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
  public:
    CToolTipCtrl() = default;
    // A hidden popup owned by pParentWnd; the tips show in a popup of their own.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const;
    // Answers the previous width (-1: none).
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    void Pop();
    // TRUE while a tip shows; lpToolInfo (may be null) then describes its tool.
    BOOL GetCurrentTool(LPTOOLINFO lpToolInfo) const;

  private:
    TOOLINFOW InfoFor(CWnd* pWnd, UINT_PTR nIDTool) const;
};
