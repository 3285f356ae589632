// CSkinComboBox: the painted face and the owner-drawn list entries.
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kChevron = RGB(74, 97, 132);
constexpr COLORREF kItemFrame = RGB(0, 255, 255);
constexpr int kOpaque = 255;

// Loads a face image (relative to the current folder), draws it stretched into rc and frees it.
void DrawFacePart(CVantorWTS& wts, CDC* pDC, const char16_t* path, const CRect& rc, CSize* size = nullptr)
{
    HBITMAP bitmap = wts.LoadImageFile(path);
    if (bitmap == nullptr)
        return;
    if (size != nullptr)
        wts.GetBitmapSize(bitmap, *size);
    wts.DrawBitmap(pDC, bitmap, rc, kKey, kOpaque);
    ::DeleteObject(bitmap);
}

// The rectangle is taken by value because DrawText needs one it can write to. The text is
// left-aligned and clipped at the rectangle's edges.
void DrawFaceText(CDC* pDC, CFont* pFont, COLORREF colour, const CString& text, CRect rc)
{
    CFont* old = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(colour);
    pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(old);
}

} // namespace

void CSkinComboBox::OnPaint()
{
    // Must be created even if little is drawn: it validates the update region, without which
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // A new bitmap has undefined contents, and the plain style paints only the frame, arrow, icon
    // and text over it.
    mem.FillSolidRect(&client, RGB(255, 255, 255));
    if (m_nStyleType == 0) {
        DrawComboBox(&mem);
        DrawEdit(&mem);
    } else {
        if (m_pEditWnd != nullptr && ::IsWindow(m_pEditWnd->GetSafeHwnd())) {
            CRect rc = client;
            // The margins keep the edit clear of the painted side pieces and the arrow: in a
            // client of 120 by 24 it covers 5 to 95 across and 4 to 22 down.
            rc.DeflateRect(5, 4, 25, 2);
            m_pEditWnd->MoveWindow(&rc, TRUE);
        }
        DrawSCCombBox(&mem);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

void CSkinComboBox::DrawComboBox(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CBrush frame(m_bHover ? m_crHoverBorder : m_crBorder);
    pDC->FrameRect(&client, &frame);

    if (m_hArrow != nullptr) {
        CVantorWTS wts;
        CSize size;
        // The size comes from the normal arrow for both states, so a hot arrow of another size is
        // fitted to the same place.
        wts.GetBitmapSize(m_hArrow, size);
        HBITMAP arrow = m_bArrowHot && m_hArrowOn != nullptr ? m_hArrowOn : m_hArrow;
        // Placed 2 pixels from the right edge and 1 from the top. With w = 120, an image of 16 by
        // 18 covers 102 to 118 across and 1 to 19 down.
        wts.DrawBitmap(pDC, arrow, CRect(w - 2 - size.cx, 1, w - 2, 1 + size.cy), kKey, kOpaque);
        return;
    }
    // No arrow image: the corners of the arrow area and a drawn chevron.
    const COLORREF normal[4] = {RGB(231, 239, 255), RGB(222, 231, 255), RGB(222, 227, 255), RGB(222, 227, 247)};
    // The order is top left, top right, bottom left, bottom right, matching the SetPixel calls
    // below.
    const COLORREF hover[4] = {RGB(206, 219, 239), RGB(198, 207, 239), RGB(198, 207, 231), RGB(189, 203, 231)};
    const COLORREF* corners = m_bHover ? hover : normal;
    pDC->SetPixel(w - 22, 2, corners[0]);
    pDC->SetPixel(w - 3, 2, corners[1]);
    pDC->SetPixel(w - 22, h - 3, corners[2]);
    pDC->SetPixel(w - 3, h - 3, corners[3]);

    CPen pen(PS_SOLID, 1, kChevron);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int x = w - 12;
    const int y = h / 2;
    // Three nested lines make a thick chevron. Polyline leaves out the last pixel, so each right
    // arm ends one step further: with w = 120 and h = 24 the outer line starts at (104, 10), turns
    // at (108, 14) and aims for (113, 9), which makes (112, 10) the last pixel drawn.
    const POINT outer[] = {{x - 4, y - 2}, {x, y + 2}, {x + 5, y - 3}};
    const POINT middle[] = {{x - 3, y - 2}, {x, y + 1}, {x + 4, y - 3}};
    const POINT inner[] = {{x - 3, y - 3}, {x, y}, {x + 4, y - 4}};
    pDC->Polyline(outer, 3);
    pDC->Polyline(middle, 3);
    pDC->Polyline(inner, 3);
    pDC->SelectObject(oldPen);
}

// ExtractIcon creates a new icon on every call, so it must be destroyed after drawing. Without an
// image list or an icon for the index, nothing is drawn.
void CSkinComboBox::DrawIcon(HDC hDC, int nImage, int x, int y)
{
    if (m_pImageList == nullptr)
        return;
    HICON icon = m_pImageList->ExtractIcon(nImage);
    if (icon == nullptr)
        return;
    ::DrawIconEx(hDC, x, y, icon, m_nImageSize, m_nImageSize, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(icon);
}

void CSkinComboBox::DrawEdit(CDC* pDC)
{
    // An edit field shows the text itself, so only the icon beside it is painted here. Without
    // one, the window text is drawn by this method.
    if (m_pEditWnd != nullptr) {
        if (m_pImageList != nullptr) {
            COMBOBOXITEM item;
            GetItemComboInfo(m_nCurIndex, &item);
            DrawIcon(pDC->GetSafeHdc(), item.nValue, 1, 3);
        }
        return;
    }
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    DrawFaceText(pDC, m_pFont, m_crText, text,
                 CRect(4, 3, client.Width() - (m_nArrowWidth + 2), client.Height() - 3));
}

void CSkinComboBox::DrawSCCombBox(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    pDC->FillSolidRect(&client, RGB(255, 55, 255));
    CVantorWTS wts;
    // Stays 0 if the left piece can't be loaded; the middle piece then starts at the left edge.
    CSize left(0, 0);
    DrawFacePart(wts, pDC, u".\\Skin2\\scedleft.bmp", client, &left);
    // The left piece was stretched over the whole client, and the later ones cover it. With w =
    // 120 and a left piece 8 wide, the middle covers 8 to 112, the arrow picture 94 to 110 and the
    // right piece 112 to 120.
    DrawFacePart(wts, pDC, u".\\Skin2\\scedmid.bmp", CRect(left.cx, 0, w - 8, h));
    DrawFacePart(wts, pDC, u".\\Skin2\\sc.bmp", CRect(w - 26, 3, w - 10, h - 3));
    DrawFacePart(wts, pDC, u".\\Skin2\\scedright.bmp", CRect(w - 8, 0, w, h));
    CString text;
    GetWindowText(text);
    CRect rc = client;
    rc.DeflateRect(25, 2, 25, 2);
    DrawFaceText(pDC, m_pFont, RGB(0, 0, 0), text, rc);
}

void CSkinComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An item id of -1 means there is no entry to draw, as in an empty combo box; GetLBText must
    // not be called with it.
    if (lpDrawItemStruct == nullptr || static_cast<int>(lpDrawItemStruct->itemID) == -1)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    CString text;
    GetLBText(index, text);
    pDC->SetBkMode(TRANSPARENT);

    const CRect item(lpDrawItemStruct->rcItem);
    int iconIndex = -1;
    CRect textRect = item;
    if (m_pImageList != nullptr) {
        COMBOBOXITEM record;
        GetItemComboInfo(index, &record);
        // The icon is extracted once just to learn whether it exists, because that decides the
        // indent before anything is painted. DrawIcon extracts it again later.
        HICON probe = m_pImageList->ExtractIcon(record.nValue);
        if (probe != nullptr) {
            ::DestroyIcon(probe);
            iconIndex = record.nValue;
        }
    }
    // With an image size of 16 the text moves right by 18 pixels; without an icon it moves by 3.
    textRect.OffsetRect(iconIndex >= 0 ? m_nImageSize + 2 : 3, 0);

    if (lpDrawItemStruct->itemState & (ODS_SELECTED | ODS_FOCUS)) {
        CRect back = item;
        back.DeflateRect(2, 2);
        pDC->FillSolidRect(&back, m_crSelBk);
        pDC->SetTextColor(m_crSelText);
        CPen pen(PS_SOLID, 1, kItemFrame);
        CPen* oldPen = pDC->SelectObject(&pen);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        CRect frame = back;
        // Wider than the fill by 1 pixel at the sides and 2 at top and bottom. For an entry of 100
        // by 22 the fill covers 2 to 98 and 2 to 20, the frame 1 to 99 and 0 to 22.
        frame.InflateRect(1, 2);
        pDC->RoundRect(&frame, CPoint(5, 5));
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    } else {
        pDC->FillSolidRect(&item, m_crListBk);
        pDC->SetTextColor(m_crText);
    }
    // Must follow the fill, which would otherwise cover the icon. An entry 22 high with an image
    // size of 16 puts it 3 pixels below the top.
    if (iconIndex >= 0)
        DrawIcon(pDC->GetSafeHdc(), iconIndex, item.left + 3, item.top + (item.Height() - m_nImageSize) / 2);
    CFont* old = pDC->SelectObject(m_pFont);
    pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(old);
}

// The corners are given as top left, top right, bottom left, bottom right. A null rectangle or
// colour array draws nothing.
void CSkinComboBox::CGradientRect(HDC hDC, RECT* pRect, COLORREF crCorners[4])
{
    if (pRect == nullptr || crCorners == nullptr)
        return;
    const auto vertex = [](LONG x, LONG y, COLORREF c) {
        TRIVERTEX v{};
        v.x = x;
        v.y = y;
        // GradientFill wants 16-bit channels, so each byte moves to the upper half: 255 becomes
        // 65280. Alpha comes from the top byte, which RGB() leaves at 0.
        v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
        v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
        v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
        v.Alpha = static_cast<COLOR16>(((c >> 24) & 0xFF) << 8);
        return v;
    };
    TRIVERTEX v[4] = {vertex(pRect->left, pRect->top, crCorners[0]), vertex(pRect->right, pRect->top, crCorners[1]),
                      vertex(pRect->left, pRect->bottom, crCorners[2]),
                      vertex(pRect->right, pRect->bottom, crCorners[3])};
    // When both top corners match and both bottom corners match, the colour changes only
    // downwards. A vertical gradient then needs just the top left and bottom right vertices.
    if (crCorners[0] == crCorners[1] && crCorners[2] == crCorners[3]) {
        TRIVERTEX rect[2] = {v[0], v[3]};
        GRADIENT_RECT gr{0, 1};
        ::GradientFill(hDC, rect, 2, &gr, 1, GRADIENT_FILL_RECT_V);
        return;
    }
    // Four different corners need two triangles. Both share the edge from top right (1) to bottom
    // left (2), so the colours meet along that diagonal without a gap.
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {3, 1, 2}};
    ::GradientFill(hDC, v, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}
