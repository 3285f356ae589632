// CHomeReportWnd: the report centre of the home page ("报表中心"), one report
// title a line under a logo, the stock-warning count after "库存预警报告", and a
// "更多" link whose menu lists the lines that did not fit. A chosen line goes to
// the parent as WM_HOME_REPORT_CHOSEN with its text.
#pragma once

#include "shell/HomePanelWnd.h"

#include <memory>
#include <vector>

struct ReportEntry : HomeEntry {};

class CHomeReportWnd : public CHomePanelWnd {
  public:
    static constexpr const char16_t* kClassName = u"CHomeReportWnd";
    static constexpr UINT ID_MORE_FIRST = 1000; // the "更多" menu's commands, in line order
    static constexpr UINT ID_MORE_LAST = 1100;
    static constexpr const char16_t* kWarningTitle = u"库存预警报告";

    // Takes the current stock-warning count from the main window.
    CHomeReportWnd();
    ~CHomeReportWnd() override;

    BOOL Create(CString strTitle, const RECT& rect, CWnd* pParent, UINT nID);
    void SetLogo(CString strImage);
    // Appends a line; always 1.
    int AddReport(CString strText);
    // Reads the stock-warning count again; repaints only when it changed.
    void RefreshWarningCount();

    const std::vector<std::unique_ptr<ReportEntry>>& Reports() const { return m_reports; }
    int WarningCount() const { return m_nWarningCount; }
    // As at the last paint.
    int DrawnCount() const { return m_nDrawn; }
    BOOL IsMoreShown() const { return m_bMoreShown; }
    CRect MoreRect() const { return m_rcMore; }
    BOOL IsMoreHovered() const { return m_bLinkHover; }

  protected:
    void DrawPanel(CDC& dc, const CRect& client) override;
    HomeEntry* EntryAt(CPoint point) override;
    BOOL LinkAt(CPoint point) const override;

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMoreCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

  private:
    void DrawLine(CDC& dc, ReportEntry& line, int top, const CRect& client);
    void ShowMoreMenu();

    CString m_strTitle;
    CSkinImage* m_pImgLogo = nullptr;
    CSkinImage* m_pImgHover = nullptr;
    CFont m_fontTitle;
    CFont m_fontLine;
    CFont m_fontLink;
    std::vector<std::unique_ptr<ReportEntry>> m_reports;
    int m_nWarningCount = 0;
    int m_nDrawn = 0;
    BOOL m_bMoreShown = FALSE;
    CRect m_rcMore;
};

// The number of products outside their stock bounds as the main window holds it.
int CurrentStockWarningCount();
