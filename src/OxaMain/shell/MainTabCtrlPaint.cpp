// CMainTabCtrl: the double-buffered paint, which also stores the rectangles
// that the mouse tests against (home tab, each visible tab, overflow arrow).
#include "shell/MainTabCtrl.h"

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr COLORREF kHomeText = RGB(55, 55, 55);
constexpr COLORREF kStripText = RGB(105, 105, 105);
constexpr COLORREF kTabText = RGB(60, 60, 60);

const CRect kBackMargins(5, 26, 5, 1);
const CRect kTabMargins(20, 18, 20, 5);

constexpr int kHomeWidth = 92;
constexpr int kFirstTabLeft = 91;
constexpr int kTabWidth = 106;
// One less than the width, so neighbours share a pixel column: the first tab spans 91 to 197 and
// the second starts at 196. The home tab's width of 92 overlaps the first tab in the same way.
constexpr int kTabPitch = 105;
constexpr int kTextInset = 5;
// Less kIconInset, this leaves 13 - 8 = 5 pixels between picture and caption when the width added
// is the picture's own.
constexpr int kIconRoom = 13;  // between an icon's left edge plus its width and the caption
constexpr int kIconInset = 8;  // where an icon starts inside its room
// Ends the caption; the close mark's own place comes from CloseRect.
constexpr int kCloseFromRight = 15;
constexpr int kArrowFromRight = 25;
constexpr int kArrowWidth = 22;
constexpr int kArrowHeight = 23;

constexpr const char16_t* kHomeCaption = u"首 页";
constexpr const char16_t* kAppCentreTitle = u"应用中心";
constexpr const char16_t* kStoreTestTitle = u"店铺体检";

} // namespace

// The strip is built in an off-screen bitmap and copied over in one BitBlt, so its half-drawn
// stages never reach the screen. The hit rectangles are stored on the way, which ties them to what
// was drawn last.
void CMainTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kCanvas);
    DrawStrip(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    memory.SelectObject(oldBitmap);
}

// Painted from back to front; the arrow comes last so that it lies over any tab reaching under it.
void CMainTabCtrl::DrawStrip(CDC* pDC, const CRect& client)
{
    m_pImgBack->Draw9grid(*pDC, client, kBackMargins);
    // This result is the font to restore at the end; the later switch to the normal font would
    // only hand back m_fontBold.
    CFont* oldFont = pDC->SelectObject(&m_fontBold);
    DrawHome(pDC, client);

    pDC->SelectObject(&m_fontNormal);
    // DrawTab sets a colour of its own, so this one reaches the overflow count only when no tab is
    // drawn in between.
    pDC->SetTextColor(kStripText);
    pDC->SetBkMode(TRANSPARENT);
    CRect tab(client.left + kFirstTabLeft, client.top, client.left + kFirstTabLeft + kTabWidth, client.bottom);
    // With 5 tabs and room for 3, HiddenCount is 2: positions 2, 3 and 4 are drawn from x 91, 196
    // and 301.
    for (int i = HiddenCount(); i < GetTabCount(); ++i) {
        MainTabNode* node = m_tabs[static_cast<std::size_t>(i)].get();
        // Must be set before DrawTab, which takes the tab's whole horizontal layout from it.
        node->rcItem = tab;
        DrawTab(pDC, node, client);
        tab.OffsetRect(kTabPitch, 0);
    }
    DrawOverflow(pDC, client);
    pDC->SelectObject(oldFont);
}

void CMainTabCtrl::DrawIcon(CDC* pDC, CSkinImage* pImage, int x, const CRect& client)
{
    // Centres the picture: 16 high in a strip of 30, it starts 7 below the top.
    const int y = client.top + (client.Height() - pImage->GetHeight()) / 2;
    pImage->TransparentBlt(*pDC, x, y);
}

void CMainTabCtrl::DrawHome(CDC* pDC, const CRect& client)
{
    m_rcHome = CRect(client.left, client.top, client.left + kHomeWidth, client.bottom);
    // No active tab means that home is selected, hence the pressed look.
    CSkinImage* back = m_pActive ? m_pImgItemNormal : m_pImgItemDown;
    back->Draw9gridTransparent(*pDC, m_rcHome, kTabMargins);
    DrawIcon(pDC, m_pImgHomeLogo, m_rcHome.left + kIconInset, client);
    pDC->SetTextColor(kHomeText);
    pDC->SetBkMode(TRANSPARENT);
    CRect caption = m_rcHome;
    caption.left += m_pImgHomeLogo->GetWidth() + kIconRoom;
    pDC->DrawText(kHomeCaption, -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

// The active tab looks the same whether hovered or not; m_bPressed counts only for the tab under
// the pointer.
CSkinImage* CMainTabCtrl::TabBackground(const MainTabNode* pNode) const
{
    if (pNode == m_pActive)
        return m_pImgItemDown;
    if (pNode == m_pHover)
        return m_bPressed ? m_pImgItemDown : m_pImgItemOver;
    return m_pImgItemNormal;
}

CSkinImage* CMainTabCtrl::TitleIcon(const MainTabNode* pNode) const
{
    const bool active = pNode == m_pActive;
    if (pNode->strTitle == kAppCentreTitle)
        return active ? m_pImgAppCentreOn : m_pImgAppCentre;
    if (pNode->strTitle == kStoreTestTitle)
        return active ? m_pImgStoreTestOn : m_pImgStoreTest;
    return nullptr;
}

void CMainTabCtrl::DrawTab(CDC* pDC, MainTabNode* pNode, const CRect& client)
{
    const CRect& tab = pNode->rcItem;
    TabBackground(pNode)->Draw9gridTransparent(*pDC, tab, kTabMargins);

    // The room for the close mark is kept on inactive tabs too, so a caption does not change its
    // width when its tab is activated.
    CRect caption(tab.left + kTextInset, tab.top, tab.right - kCloseFromRight, tab.bottom);
    if (CSkinImage* icon = TitleIcon(pNode)) {
        DrawIcon(pDC, icon, tab.left + kIconInset, client);
        // Both captions leave the room of the app-centre picture, whichever icon they show.
        caption.left = tab.left + m_pImgAppCentre->GetWidth() + kIconRoom;
    }
    pDC->SetTextColor(kTabText);
    pDC->DrawText(pNode->strTitle, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);

    if (pNode == m_pActive) {
        // Drawn where the mouse finds it.
        const CRect mark = CloseRect(*pNode);
        CSkinImage* close = pNode->bCloseHover ? m_pImgCloseOver : m_pImgCloseNormal;
        close->TransparentBlt(*pDC, mark.left, mark.top, mark.Width(), mark.Height(), 0, 0);
    }
}

void CMainTabCtrl::DrawOverflow(CDC* pDC, const CRect& client)
{
    const int hidden = HiddenCount();
    if (hidden <= 0) {
        // No arrow: its old place must not catch clicks meant for the last tab.
        m_rcArrow.SetRectEmpty();
        return;
    }
    // In a strip 33 high the arrow starts (33 - 23) / 2 = 5 below the top; sideways it ends 25 -
    // 22 = 3 pixels before the right edge.
    const int top = (client.Height() - kArrowHeight) / 2 + client.top;
    const int left = client.right - kArrowFromRight;
    m_rcArrow = CRect(left, top, left + kArrowWidth, top + kArrowHeight);
    CSkinImage* arrow = m_pImgArrowNormal;
    if (m_bArrowHover)
        arrow = m_bPressed ? m_pImgArrowDown : m_pImgArrowOver;
    arrow->TransparentBlt(*pDC, m_rcArrow.left, m_rcArrow.top);
    CString count;
    count.Format(u"%d", hidden);
    CRect text = m_rcArrow;
    pDC->DrawText(count, &text, DT_SINGLELINE | DT_CENTER | DT_TOP);
}
