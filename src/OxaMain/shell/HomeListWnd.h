// CHomeListWnd: the home page's chart of the daily bills, six function tiles
// joined by arrows (sales order, sales bill, receipt, money flow, purchase bill,
// payment). A click posts WM_HOME_TILE_CLICKED with the tile's text to the parent.
#pragma once

#include "shell/HomePanelWnd.h"

#include <map>
#include <memory>

struct HomeListItem : HomeEntry {
    HBITMAP icon = nullptr; // from the skin image cache, not owned
};

class CHomeListWnd : public CHomePanelWnd {
  public:
    static constexpr const char16_t* kClassName = u"CHomeListWnd";
    static constexpr int kTileSize = 90;

    CHomeListWnd();
    ~CHomeListWnd() override;

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);
    // Replaces the text and icon of the tile with that key, or adds a tile; always 1.
    int AddItem(int nKey, CString strText, HBITMAP hIcon);
    // The six tiles of the chart; the rows then overlap by 10 pixels.
    void LoadItems();

    // Tiles in key order, for those who lay them out or test them.
    const std::map<int, std::unique_ptr<HomeListItem>>& Items() const { return m_items; }
    int HorizontalGap() const { return m_nGapX; }
    int VerticalGap() const { return m_nGapY; }

  protected:
    void DrawPanel(CDC& dc, const CRect& client) override;
    HomeEntry* EntryAt(CPoint point) override;
    void OnEntryClicked(HomeEntry* pEntry) override;

  private:
    // Places every tile from the chart's origin; answers the origin.
    CPoint LayoutTiles(const CRect& client);
    void DrawArrows(CDC& dc, CPoint origin);
    void DrawTile(CDC& dc, const HomeListItem& item);

    std::map<int, std::unique_ptr<HomeListItem>> m_items;
    int m_nWidth = kTileSize;
    int m_nHeight = kTileSize;
    int m_nGapX = 80;
    int m_nGapY = 30;
    COLORREF m_crText = RGB(0, 0, 0);
    CFont m_font;
    CSkinImage* m_pImgHover = nullptr;
    CSkinImage* m_pImgRight = nullptr;
    CSkinImage* m_pImgRightTop = nullptr;
    CSkinImage* m_pImgRightBottom = nullptr;
};
