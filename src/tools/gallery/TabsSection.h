// The tabs section of the second controls page: a strip of skinned tabs with
// a home tab, closable sale and stock tabs, more tabs than fit (so the scroll
// buttons show), one selected and one hot, and a page below for each tab.
#pragma once

#include <Widgetry/VantorSkinTab.h>

#include <platform/afxwin.h>

#include <array>

namespace gallery {

class CTabsSection : public CDialog {
  public:
    enum {
        IDD = 33300,
        IDC_CAPTION = 33301,
        IDC_TABS = 33302,
        IDC_PAGE_FIRST = 33310, // one page label per tab
    };
    static constexpr int kTabs = 7;

    explicit CTabsSection(CWnd* pParent);

    BOOL OnInitDialog() override;

    // In the section's client pixels.
    CRect TabRect(int nIndex);
    CRect CloseBoxRect(int nIndex);
    CRect LeftButtonRect() const;
    CRect RightButtonRect() const;

    CVantorSkinTab m_tabs;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabClose(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    CRect ToSection(CRect rect) const;

    std::array<CStatic, kTabs> m_pages;
    int m_nQuietSelections = 0;
};

} // namespace gallery
