// CVantorSkinTab: painting the strip, its tabs and the scroll buttons.
#include <Widgetry/VantorSkinTab.h>

#include <Widgetry/VantorWTS.h>

namespace {

// Paints the tab strip into an off-screen bitmap and copies the finished frame to the window in
// one step. The background goes down first, then the visible tabs, then the scroll buttons if the
// strip overflows, so later layers cover earlier ones. Which pictures are used depends on the
// hover, selection and button states that the mouse handlers keep; nothing here changes them.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kShadowText = RGB(250, 250, 250);
constexpr COLORREF kSelectedText = RGB(80, 80, 80);
constexpr COLORREF kText = RGB(72, 96, 82);

void DrawPicture(CDC& dc, HBITMAP bitmap, const CRect& rect)
{
    // A picture that was not set is skipped, so callers may pass a null handle.
    if (bitmap != nullptr)
        CVantorWTS().DrawBitmap(&dc, bitmap, rect, kKey, 255);
}

} // namespace

void CVantorSkinTab::OnPaint()
{
    // Constructed before the early return, because its constructor and destructor validate the
    // update region; otherwise WM_PAINT would keep coming.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&paint) ||
        !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    if (m_hBackImage != nullptr)
        DrawPicture(memory, m_hBackImage, client);
    else
        memory.FillSolidRect(client, RGB(255, 255, 255));
    for (int i = 0; i <= m_nLastItem && i < kVisible; ++i)
        if (const SKIN_TAB_ITEM* item = m_pItems[static_cast<size_t>(i)].get())
            DrawItem(memory, *item, i);
    if (m_bOverflow)
        DrawButtons(memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the DC, and GDI cannot delete a bitmap that is still
    // selected.
    memory.SelectObject(pOldBitmap);
}

void CVantorSkinTab::DrawItem(CDC& dc, const SKIN_TAB_ITEM& item, int nIndex)
{
    const CRect rect(item.rcItem);
    const bool selected = item.dwState != 0;
    DrawPicture(dc, nIndex == m_nHotItem ? m_hItemHot : m_hItemNormal, rect);
    if (selected)
        DrawPicture(dc, m_hItemSelected, rect);
    // Positions inside the tab are taken from its own top, so a stacked strip
    // places them as the first tab does.
    if (item.hIcon != nullptr)
        ::DrawIconEx(dc.GetSafeHdc(), rect.left + 8, rect.top + (rect.Height() - 15) / 2, item.hIcon, 16, 16, 0,
                     nullptr, DI_NORMAL);

    CFont font;
    font.CreateFont(12, 0, 0, 0, selected ? FW_EXTRABOLD : FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const int textHeight = dc.GetDeviceCaps(LOGPIXELSY) * 9 / 72;
    CRect text = rect;
    text.DeflateRect(3, 2);
    if (item.hIcon != nullptr)
        text.left += 8;
    if (item.bClosable)
        text.right -= 8;
    // Height() must be read before top changes. At 96 dpi textHeight is 12; a 30-pixel tab leaves
    // 26 after deflating, so the text starts 13 - 3 = 10 below the tab's top.
    text.top = rect.top + text.Height() / 2 - textHeight / 4;
    text.bottom = text.top + textHeight;
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
    dc.SetTextColor(kShadowText);
    dc.DrawText(item.szName, &text, kFormat);
    dc.SetTextColor(selected ? kSelectedText : kText);
    dc.DrawText(item.szName, &text, kFormat);
    dc.SelectObject(pOldFont);

    if (item.bClosable && m_hCloseNormal != nullptr && m_hCloseHot != nullptr) {
        const int middle = rect.top + rect.Height() / 2;
        // A 9 by 9 box: for a tab with right 100, top 0 and height 30 it is (87, 11, 96, 20).
        const CRect box(rect.right - 13, middle - 4, rect.right - 4, middle + 5);
        DrawPicture(dc, item.bCloseHot ? m_hCloseHot : m_hCloseNormal, box);
    }
}

void CVantorSkinTab::DrawButtons(CDC& dc)
{
    if (m_bVertical) {
        DrawPicture(dc, m_hLeftButton[0], VerticalButtonRect());
        return;
    }
    // Picture 0 decides whether the button is drawn at all; the state, 0 or 1 from OnMouseMove,
    // then picks the picture.
    if (m_hLeftButton[0] != nullptr)
        DrawPicture(dc, m_hLeftButton[static_cast<size_t>(m_nLeftState)], LeftButtonRect());
    if (m_hRightButton[0] != nullptr)
        DrawPicture(dc, m_hRightButton[static_cast<size_t>(m_nRightState)], RightButtonRect());
}
