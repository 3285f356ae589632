// The item strip as a page switcher: four items over a background picture,
// each tied to a page below it; a click selects an item and the section shows
// its page.
#pragma once

#include <Widgetry/VantorStoreCtrl.h>

#include <platform/afxwin.h>

#include <array>

namespace gallery {

// The strip tells its section after a release has chosen an item (the static's own
// STN_CLICKED comes with the press, before the choice).
class CGalleryStrip : public CVantorStoreCtrl {
  public:
    static constexpr UINT WM_ITEM_CHOSEN = WM_APP + 40;

  protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CStripSection : public CDialog {
  public:
    enum {
        IDD = 33400,
        IDC_STRIP = 33401,
        IDC_PAGE_FIRST = 33410, // one per item
    };
    static constexpr int kItems = 4;

    explicit CStripSection(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Item i's rectangle in the strip's client pixels.
    CRect ItemRect(int i);

    CGalleryStrip m_strip;
    std::array<CStatic, kItems> m_pages;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnItemChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

} // namespace gallery
