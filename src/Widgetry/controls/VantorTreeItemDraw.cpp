// CVantorTreeCtrl: the own look of one shown item, drawn over what the tree
// painted: a grayed image, the action icons and child markers, the text in the
// hover colour and the note after it.
#include <Widgetry/VantorTreeCtrl.h>

#include <Widgetry/VantorWTS.h>

#include <vector>

namespace {

// Paints one row over what the tree already drew into the same device context. DrawTreeItem finds
// the record by the item's text, has DrawGrayedImage cover the icon, and hands the image height
// that returns to DrawActionIcons, which places its icons by it; text and note come last. The hot
// flags are only set here, so the caller has to clear them before the first row of a pass.
constexpr int kIconSize = 12;
constexpr COLORREF kHoverText = RGB(255, 0, 255);
constexpr COLORREF kPlainText = RGB(86, 119, 119);

void DrawSmallIcon(CDC* pDC, int x, int y, HICON hIcon)
{
    if (hIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}

CPoint CursorInClient(const CWnd& wnd)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(wnd.GetSafeHwnd(), &cursor);
    return cursor;
}

} // namespace

// Changes the bitmap in place: the bits are copied out, averaged and written back. Below 24 bits a
// pixel has no byte per colour, so such bitmaps are left as they are.
void CVantorTreeCtrl::GrayBitmap(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmBitsPixel < 24)
        return;
    const int nStep = bm.bmBitsPixel / 8;
    std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes) * static_cast<size_t>(bm.bmHeight));
    const auto nBytes = static_cast<LONG>(bits.size());
    if (::GetBitmapBits(hBitmap, nBytes, bits.data()) == 0)
        return;
    for (int y = 0; y < bm.bmHeight; ++y) {
        // Rows are stepped by bmWidthBytes, not by width times pixel size, because they can end in
        // padding: 15 pixels of 24 bits take 45 bytes but fill 46.
        BYTE* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(bm.bmWidthBytes);
        for (int x = 0; x < bm.bmWidth; ++x) {
            BYTE* px = row + static_cast<size_t>(x) * static_cast<size_t>(nStep);
            // Bytes run blue, green, red. The weights add up to 10, so white gives 2550 / 10 = 255
            // and still fits a byte; pure red gives 765 / 10 = 76. At 32 bits the fourth byte
            // stays untouched.
            const auto gray = static_cast<BYTE>((3 * px[2] + 6 * px[1] + px[0]) / 10);
            px[0] = px[1] = px[2] = gray;
        }
    }
    ::SetBitmapBits(hBitmap, static_cast<DWORD>(nBytes), bits.data());
}

// Answers the image height (0 without a normal image list).
int CVantorTreeCtrl::DrawGrayedImage(HTREEITEM hItem, CDC* pDC, const CRect& row, int nItemHeight,
                                     const TREE_ITEM_REC* pRec)
{
    HIMAGELIST hList = GetImageList(TVSIL_NORMAL);
    if (hList == nullptr)
        return 0;
    int w = 0;
    int ih = 0;
    ImageList_GetIconSize(hList, &w, &ih);
    int nImage = 0;
    int nSelected = 0;
    GetItemImage(hItem, nImage, nSelected);
    // An item without a record is drawn as it is.
    if (pRec == nullptr || pRec->nState != 0 || nImage < 0 || nImage >= ImageList_GetImageCount(hList))
        return ih;
    HICON hIcon = ImageList_GetIcon(hList, nImage, 0);
    if (hIcon == nullptr)
        return ih;
    // GetIconInfo hands out new bitmaps that the caller must delete, so graying changes this copy
    // and not the image list.
    ICONINFO info{};
    if (::GetIconInfo(hIcon, &info)) {
        GrayBitmap(info.hbmColor);
        // Centred in the row: with a height of 20 and an image of 16 it starts 2 pixels down.
        CVantorWTS().DrawBitmap(pDC, info.hbmColor,
                                CRect(CPoint(row.left + w + 2, row.top + (nItemHeight - ih) / 2), CSize(w, ih)),
                                RGB(0, 0, 0), 255);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    ::DestroyIcon(hIcon);
    return ih;
}

void CVantorTreeCtrl::DrawActionIcons(CDC* pDC, DWORD dwFlags, HTREEITEM hItem, const CRect& client, const CRect& text,
                                      const CRect& row, int nImageHeight)
{
    const CPoint cursor = CursorInClient(*this);
    // The box also serves as the hover area. At a client width of 200 it spans 180 to 196, and the
    // second one 164 to 180.
    CRect box(client.right - 20, text.top + nImageHeight / 2 - 5, client.right - 4, text.bottom);
    CBrush frame;
    frame.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    // An item whose icon the pointer is not over leaves the hot state to the
    // others, so that a later row cannot clear what an earlier one found.
    const auto drawAction = [&](DWORD dwBit, HICON hIcon, BOOL& bHot) {
        if ((dwFlags & dwBit) == 0)
            return;
        DrawSmallIcon(pDC, box.left, box.top, hIcon);
        if (box.PtInRect(cursor)) {
            pDC->FrameRect(&box, &frame);
            bHot = TRUE;
        }
    };
    drawAction(kIconA, m_hIconA, m_bHotIconA);
    // Moves even when the first icon is not shown, so the second keeps its column in every row.
    box.OffsetRect(-16, 0);
    drawAction(kIconB, m_hIconB, m_bHotIconB);

    // Child markers are for nested items; a root item stops here.
    if (GetParentItem(hItem) == nullptr)
        return;
    const int x = row.left + 5;
    const int y = row.top + nImageHeight / 2 - 5;
    if (dwFlags & kChildIcon1)
        DrawSmallIcon(pDC, x, y, m_hChildIcon1);
    if (dwFlags & kChildIcon2)
        DrawSmallIcon(pDC, x, y, m_hChildIcon2);
}

void CVantorTreeCtrl::DrawTreeItem(HTREEITEM hItem, CDC* pDC)
{
    if (hItem == nullptr || pDC == nullptr)
        return;
    const CString strText = GetItemText(hItem);
    // Stays as constructed when no record is found, which the note code below relies on.
    TREE_ITEM_REC rec;
    const bool bHasRec = FindItemRec(strText, &rec) != FALSE;
    CRect client;
    GetClientRect(&client);
    const int nItemHeight = GetItemHeight();
    CRect text;
    CRect row;
    GetItemRect(hItem, &text, TRUE);
    GetItemRect(hItem, &row, FALSE);
    // The item data is read as flag bits, so it cannot carry anything else, such as a pointer.
    const auto dwFlags = static_cast<DWORD>(GetItemData(hItem));

    const int nImageHeight = DrawGrayedImage(hItem, pDC, row, nItemHeight, bHasRec ? &rec : nullptr);
    if (m_hIconA || m_hIconB || m_hIconC || m_hChildIcon1 || m_hChildIcon2)
        DrawActionIcons(pDC, dwFlags, hItem, client, text, row, nImageHeight);

    const CPoint cursor = CursorInClient(*this);
    const int nTextWidth = pDC->GetTextExtent(strText).cx;
    const COLORREF oldColour = pDC->SetTextColor(row.PtInRect(cursor) ? kHoverText : kPlainText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(m_pFont);
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    CRect textBox(text.left, text.top - 2, text.left + nTextWidth + 5, text.bottom);
    pDC->DrawText(strText, &textBox, kFormat);

    CString strNote;
    strNote.Format(u"(%s)", rec.strNote.GetString());
    // The brackets count for two, so a note needs at least three characters: "(ab)" has length 4
    // and is skipped, "(abc)" has 5 and is drawn.
    if (strNote.GetLength() > 4) {
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        CRect noteBox(text.left + nTextWidth + 10, text.top - 2, client.right - 32, text.bottom);
        pDC->DrawText(strNote, &noteBox, kFormat);
    }
    // The caller passes the same device context for the next row, so font, mode and colour go
    // back.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(oldColour);
}
