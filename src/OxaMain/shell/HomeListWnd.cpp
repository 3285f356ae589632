// CHomeListWnd: the tiles, the flow chart's layout and its painting.
#include "shell/HomeListWnd.h"

#include "framework/BitmapDC.h"

namespace {

// Icon pixels of this colour are left out when a tile is drawn, so the background shows through.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kIconTop = 10;
constexpr int kTextGap = 10;
constexpr int kHoverShift = 2;

struct TileSpec {
    int key;
    const char16_t* text;
    const char16_t* icon;
};

// The sales order shares the sales bill's icon.
constexpr TileSpec kTiles[] = {
    {0, u"销售单", u"\\skin2\\FunIcon\\F1030_B.bmp"},   {1, u"收款单", u"\\skin2\\FunIcon\\F1100_B.bmp"},
    {2, u"资金流水", u"\\skin2\\FunIcon\\F1010_B.bmp"}, {3, u"进货单", u"\\skin2\\FunIcon\\F1040_B.bmp"},
    {4, u"付款单", u"\\skin2\\FunIcon\\F1110_B.bmp"},   {5, u"销售订单", u"\\skin2\\FunIcon\\F1030_B.bmp"},
};

CSkinImage* Skin(const char16_t* name)
{
    return CSkinImageMgr::GetInstance()->GetImage(name);
}

// A null or invalid handle gives 0 by 0, which DrawTile takes as no icon.
CSize BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0)
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

BOOL Loaded(CSkinImage* pImage)
{
    return pImage != nullptr && pImage->GetWidth() > 0 && pImage->GetHeight() > 0;
}

} // namespace

CHomeListWnd::CHomeListWnd()
{
    MakeFont(m_font, 12, FW_NORMAL, FALSE);
    m_pImgHover = Skin(u"\\skin2\\list_item_bk.bmp");
    m_pImgRight = Skin(u"\\skin2\\horiz_right.bmp");
    m_pImgRightTop = Skin(u"\\skin2\\right_top.bmp");
    m_pImgRightBottom = Skin(u"\\skin2\\right_bottom.bmp");
}

// The window is destroyed while the tiles still exist, and the pointers to tiles are cleared
// before the tiles themselves go.
CHomeListWnd::~CHomeListWnd()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_pHover = nullptr;
    m_pPressed = nullptr;
}

BOOL CHomeListWnd::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    return CreatePanel(kClassName, rect, pParent, nID);
}

// A known key keeps its object and only changes its contents, so pointers to the tile stay valid.
// The bitmap is held by handle and not deleted here; it must live as long as the tile shows it.
int CHomeListWnd::AddItem(int nKey, CString strText, HBITMAP hIcon)
{
    auto& item = m_items[nKey];
    if (!item)
        item = std::make_unique<HomeListItem>();
    item->text = strText;
    item->icon = hIcon;
    return 1;
}

void CHomeListWnd::LoadItems()
{
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    for (const TileSpec& tile : kTiles)
        AddItem(tile.key, tile.text, images->GetItemHandle(tile.icon));
    m_nGapX = 80;
    // Negative, so the rows of the grid overlap by 10 pixels: tiles 100 high would step down by
    // 90.
    m_nGapY = -10;
    // Lets the tiles be loaded before the window is created; the first paint then shows them.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Centres a grid of three by three, then moves it 88 right, as the sales order stands one column
// left of the origin. With tiles 100 by 100 and a client 800 by 500, x is (800 - 300 - 160) / 2 +
// 88 = 258 and y is (500 - 300 + 20) / 2 = 110.
CPoint CHomeListWnd::LayoutTiles(const CRect& client)
{
    const int w = m_nWidth;
    const int h = m_nHeight;
    const CPoint origin(client.left + (client.Width() - 3 * w - 2 * m_nGapX) / 2 + 88,
                        client.top + (client.Height() - 3 * h - 2 * m_nGapY) / 2);
    // Sales order, sales bill, receipt along the top, the money flow lower
    // right, purchase bill and payment under them.
    CPoint at = origin;
    for (auto& [key, item] : m_items) {
        item->rect = CRect(at.x, at.y, at.x + w, at.y + h);
        // Each case places the next tile, not its own, so the walk relies on rising keys. With 100
        // by 100 tiles, keys 0 to 5 land at (0, 0), (180, 0), (360, 90), (0, 180), (180, 180) and
        // (-180, 0) from the origin.
        switch (key) {
        case 1:
            at.Offset(w + m_nGapX, h + m_nGapY);
            break;
        case 2:
            at = CPoint(origin.x, at.y + h + m_nGapY);
            break;
        case 4:
            at = CPoint(origin.x - (w + m_nGapX), origin.y);
            break;
        default:
            at.x += w + m_nGapX;
            break;
        }
    }
    return origin;
}

// Draws all five arrows or none. The offsets are fixed pixels from the origin, so they fit one
// tile size and gap; changing those means changing these too.
void CHomeListWnd::DrawArrows(CDC& dc, CPoint origin)
{
    if (!Loaded(m_pImgRight) || !Loaded(m_pImgRightTop) || !Loaded(m_pImgRightBottom))
        return;
    m_pImgRight->TransparentBlt(dc, origin.x - 70, origin.y + 25);
    m_pImgRight->TransparentBlt(dc, origin.x + 110, origin.y + 25);
    m_pImgRight->TransparentBlt(dc, origin.x + 110, origin.y + 190);
    m_pImgRightBottom->TransparentBlt(dc, origin.x + 290, origin.y + 30);
    m_pImgRightTop->TransparentBlt(dc, origin.x + 290, origin.y + 155);
}

void CHomeListWnd::DrawTile(CDC& dc, const HomeListItem& item)
{
    int shift = 0;
    if (&item == m_pHover) {
        DrawHoverBack(dc, m_pImgHover, item.rect);
        shift = kHoverShift;
    }
    const CSize icon = BitmapSize(item.icon);
    // A 48-pixel icon in a tile 100 wide starts 26 in from the left, or 28 under the mouse, where
    // icon and text both shift by 2.
    const int iconLeft = item.rect.left + (item.rect.Width() - icon.cx) / 2 + shift;
    const int iconTop = item.rect.top + kIconTop + shift;
    if (icon.cx > 0 && icon.cy > 0) {
        BitmapDC source(dc, item.icon);
        ::TransparentBlt(dc, iconLeft, iconTop, icon.cx, icon.cy, source, 0, 0, icon.cx, icon.cy, kKey);
    }
    // The text is centred in what remains below the icon. With no icon its height counts as 0, and
    // the text area starts 20 below the tile's top.
    CRect text(item.rect.left + shift, iconTop + icon.cy + kTextGap, item.rect.right + shift, item.rect.bottom + shift);
    dc.DrawText(item.text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CHomeListWnd::DrawPanel(CDC& dc, const CRect& client)
{
    // Laid out at each paint, so the tiles follow the client's size. It must come first: the
    // arrows need the origin, and DrawTile and EntryAt the rectangles.
    const CPoint origin = LayoutTiles(client);
    DrawArrows(dc, origin);
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetTextColor(m_crText);
    for (const auto& entry : m_items)
        DrawTile(dc, *entry.second);
    dc.SelectObject(oldFont);
}

HomeEntry* CHomeListWnd::EntryAt(CPoint point)
{
    for (auto& entry : m_items) {
        if (entry.second->rect.PtInRect(point))
            return entry.second.get();
    }
    return nullptr;
}

// The message is posted, so the parent reads the text after this returns. It carries the address
// inside the tile, which must therefore stay in m_items until then.
void CHomeListWnd::OnEntryClicked(HomeEntry* pEntry)
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_HOME_TILE_CLICKED, reinterpret_cast<WPARAM>(&pEntry->text), 0);
}
