// CCoreListPanel: the double-buffered paint of the tiles.
#include <Widgetry/CoreListPanel.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kBackground = 0xFFFFFF;
// A COLORREF holds blue in the high byte: this is red 0xAE, green 0xB5 and blue 0xBF.
constexpr COLORREF kTopLine = 0xBFB5AE;
constexpr int kIconSize = 48;

} // namespace

// The whole picture is built in a memory bitmap and copied to the screen in one step, so no
// half-painted state shows.
void CCoreListPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kBackground);
    {
        CPen line(PS_SOLID, 1, kTopLine);
        CPen* oldPen = memory.SelectObject(&line);
        memory.MoveTo(0, 0);
        memory.LineTo(client.right, 0);
        // The pen is deselected before the block ends, because a GDI object must not be destroyed
        // while it is selected in a DC. The bitmap below is put back for the same reason.
        memory.SelectObject(oldPen);
    }
    DrawItem(&memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}

void CCoreListPanel::DrawItem(CDC* pDC)
{
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    const int count = PaintedCount();
    for (int n = 0; n < count; ++n) {
        tagCORELISTITEM* item = m_vecItems[static_cast<std::size_t>(n)].get();
        // Painting also stores each tile's rectangle, which OnLButtonUp tests clicks against.
        // Items beyond the painted count keep whatever rectangle they had.
        item->rcItem = CellOf(n);
        DrawTile(pDC, item);
    }
    pDC->SelectObject(oldFont);
}

void CCoreListPanel::DrawTile(CDC* pDC, tagCORELISTITEM* pItem)
{
    const CRect cell(pItem->rcItem);
    const DWORD flags = pItem->dwFlags;
    // The frame goes first so that the icon and name lie on top of it. It keeps the cell's size
    // but sits 15 pixels further left and up.
    if (pItem == m_pHoverItem) {
        CRect frame = cell;
        frame.OffsetRect(-15, -15);
        m_imgHoverFrame.Draw9gridTransparent(*pDC, frame, CRect(10, 10, 10, 10));
    }

    // A mark replaces the icon only on an item with some flag set; with no flags the icon is drawn
    // even when bMarked is set.
    if (flags != 0 && pItem->bMarked) {
        CVantorWTS().DrawBitmap(pDC, m_hNullBitmap, CRect(cell.left + 10, cell.top, cell.left + 58, cell.top + 48),
                                RGB(255, 0, 255), 255);
    } else {
        // Every paint reads the icon file again.
        CSkinImage icon;
        if (icon.LoadImageW(pItem->szIconPath)) {
            // A pressed tile shifts its icon by one pixel each way, but only if it has no flags.
            // Hot, new, system or managed tiles stay still.
            const bool pressed = pItem == m_pPressItem && flags == 0;
            const CPoint at = pressed ? CPoint(cell.left + 11, cell.top + 1) : CPoint(cell.left + 10, cell.top);
            icon.TransparentBlt(*pDC, at.x, at.y, kIconSize, kIconSize, 0, 0);
        }
    }

    if (flags & CORELIST_MANAGE) {
        const CPoint at(cell.right - 52, cell.top - 4);
        // A marked item shows the add picture, system item or not. An unmarked one shows the
        // delete picture, except a system item, which gets none.
        if (pItem->bMarked)
            m_imgAdd.TransparentBlt(*pDC, at.x, at.y);
        else if (!(flags & CORELIST_SYSTEM))
            m_imgDelete.TransparentBlt(*pDC, at.x, at.y);
    } else {
        if (flags & CORELIST_HOT)
            m_imgHot.TransparentBlt(*pDC, cell.left + 10, cell.top - 10);
        // Both badges use the same spot, so on an item with both flags the new badge is drawn over
        // the hot one.
        if (flags & CORELIST_NEW)
            m_imgNew.TransparentBlt(*pDC, cell.left + 10, cell.top - 10);
    }

    // The name may run past the tile: for a cell from 100 to 200 it spans 65 to 210, in the bottom
    // 40 pixels. Longer text ends in dots.
    CRect name(cell.left - 35, cell.bottom - 40, cell.right + 10, cell.bottom);
    pDC->DrawText(pItem->szName, -1, &name, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}
