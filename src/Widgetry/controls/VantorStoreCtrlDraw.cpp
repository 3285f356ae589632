// CVantorStoreCtrl: painting the background and the items.
#include <Widgetry/VantorStoreCtrl.h>

#include <Widgetry/VantorWTS.h>

namespace {

// Composes the background and the items in a memory bitmap, then copies it to the window so that
// no half-drawn state shows. Item positions come from the rectangles RecalcLayout stored, and the
// vertical placement counts on that row starting at y = 0.
constexpr COLORREF kEdgeColour = 0xFAFAFA;
// A COLORREF holds blue in the high byte, so this is RGB(72, 96, 82).
constexpr COLORREF kTextColour = 0x526048;

} // namespace

void CVantorStoreCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&paint) ||
        !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    if (m_hBackground != nullptr)
        CVantorWTS().DrawBitmap(&memory, m_hBackground, client, RGB(255, 0, 255), 255);
    else
        memory.FillSolidRect(client, RGB(255, 255, 255));
    DrawItems(memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Deselects the bitmap so that its destructor, which runs before the DC's, can delete it.
    memory.SelectObject(pOld);
}

void CVantorStoreCtrl::DrawItems(CDC& dc)
{
    // Eleven points in pixels: at 96 dpi, 1056 / 72 gives 14. The minus sign in CreateFont asks
    // for character height, not cell height.
    const int nTextHeight = dc.GetDeviceCaps(LOGPIXELSY) * 11 / 72;
    CFont font;
    font.CreateFont(-nTextHeight, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i <= m_nLastItem && i < kSlots; ++i) {
        const Item* item = m_items[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        if (item->hIcon != nullptr)
            ::DrawIconEx(dc.GetSafeHdc(), item->rect.left + 8, (m_nItemHeight - 15) / 2, item->hIcon, 16, 16, 0,
                         nullptr, DI_NORMAL);
        CRect text = item->rect;
        text.InflateRect(6, 2);
        if (item->hIcon != nullptr)
            text.left += 21;
        // Measured from y = 0, not from the item's top. An item of height 40 is 44 after
        // inflating, so top is 22 - 3 = 19 and bottom 33.
        text.top = text.Height() / 2 - nTextHeight / 4;
        text.bottom = text.top + nTextHeight;
        constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        // Light first, then dark one pixel up and left: an embossed caption.
        dc.SetTextColor(kEdgeColour);
        dc.DrawText(item->strCaption, &text, kFormat);
        text.OffsetRect(-1, -1);
        dc.SetTextColor(kTextColour);
        dc.DrawText(item->strCaption, &text, kFormat);
    }
    // The font must leave the DC before its destructor deletes it.
    dc.SelectObject(pOldFont);
}
