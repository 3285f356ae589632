// The drag section's windows: the home items that start the drag, the plain
// drop window answering messages 3000 to 3004, and the view answering itself.
#include "DragSection.h"
#include "Sections.h"

#include <Widgetry/SkinImage.h>
#include <platform/QtText.h>

#include <QString>

namespace gallery {

namespace {

// Rows are laid out from these: one item takes 76 + 8 = 84 pixels of height, so three items and
// the gap above the first end at 8 + 3 * 84 - 8 = 252, inside the 260 pixels that kItemsRect gives
// the window.
constexpr int kItemWidth = 90;
constexpr int kItemHeight = 76;
constexpr int kItemGap = 8;
constexpr COLORREF kPanel = RGB(244, 247, 252);
constexpr COLORREF kLine = RGB(180, 196, 220);

struct HomeItem {
    const char16_t* name;
    const char16_t* icon;
};
// The length is fixed by kItems, so raising that constant without adding a row here leaves null
// name and icon pointers for the constructor to read.
constexpr HomeItem kHomeItems[CHomeItemsWnd::kItems] = {
    {u"销售开单", u"\\Skin2\\FunIcon\\F1030_B.bmp"},
    {u"商品管理", u"\\Skin2\\FunIcon\\F1040_B.bmp"},
    {u"库存查询", u"\\Skin2\\FunIcon\\Big.bmp"},
};

// The "?" keeps a drag that did not start from a home item visible on the message line.
QString NameOf(COleDataObject* data)
{
    tagHOMELISTITEM_a* item = DraggedItem(data);
    return item ? ToQString(item->strName) : QStringLiteral("?");
}

QString At(CPoint point)
{
    return QStringLiteral("(%1, %2)").arg(point.x).arg(point.y);
}

void CreateFont12(CFont& font)
{
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

// A framed panel with a title line and, below it, what was dropped last.
void PaintShelf(CWnd* wnd, CFont& font, const char16_t* title, const CString& dropped)
{
    // CPaintDC also validates the update region when it is made, so this helper belongs inside a
    // WM_PAINT handler and nowhere else.
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    dc.FillSolidRect(&client, kPanel);
    dc.Draw3dRect(&client, kLine, kLine);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(40, 40, 40));
    CRect line(client.left + 8, client.top + 6, client.right - 8, client.top + 24);
    dc.DrawText(CString(title), &line, DT_LEFT | DT_SINGLELINE);
    // With the client area starting at 0, the title line spans y 6 to 24 and this move puts the
    // second line at 28 to 46.
    line.OffsetRect(0, 22);
    dc.DrawText(dropped.IsEmpty() ? CString(u"（尚未放下）") : CString(u"已放下：") + dropped, &line,
                DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The caller owns the font, so it is taken out of the device context before that context goes
    // away.
    dc.SelectObject(old);
}

} // namespace

// The dynamic cast gives null both for a drag without a source and for a source of another class.
// The pointer returned leads into the item array of the CHomeItemsWnd that started the drag, not
// to a copy, so take what you need from it and do not keep it.
tagHOMELISTITEM_a* DraggedItem(COleDataObject* data)
{
    auto* source = data ? dynamic_cast<CHomeItemSource*>(data->GetDataSource()) : nullptr;
    return source ? source->m_pItem : nullptr;
}

// ---- the home items

BEGIN_MESSAGE_MAP(CHomeItemsWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CHomeItemsWnd::CHomeItemsWnd()
{
    // ItemRect works from constants alone, so it can be asked here, before the window exists.
    for (int i = 0; i < kItems; ++i) {
        m_items[static_cast<size_t>(i)].strName = kHomeItems[i].name;
        m_items[static_cast<size_t>(i)].pIcon = CSkinImageMgr::GetInstance()->GetImage(kHomeItems[i].icon);
        m_items[static_cast<size_t>(i)].rcItem = ItemRect(i);
    }
    CreateFont12(m_font);
}

CRect CHomeItemsWnd::ItemRect(int index) const
{
    if (index < 0 || index >= kItems)
        return CRect();
    // For index 1, top is 8 + 1 * 84 = 92 and the rectangle is (15, 92) to (105, 168).
    const int top = kItemGap + index * (kItemHeight + kItemGap);
    return CRect(15, top, 15 + kItemWidth, top + kItemHeight);
}

void CHomeItemsWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPanel);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < kItems; ++i) {
        // The cell comes from ItemRect and not from the item's rcItem, because rcItem is changed
        // by the feedback window while a drag runs.
        const CRect cell = ItemRect(i);
        dc.FillSolidRect(&cell, RGB(255, 255, 255));
        dc.Draw3dRect(&cell, kLine, kLine);
        tagHOMELISTITEM_a& item = Item(i);
        int iconHeight = 0;
        // A missing or empty picture leaves iconHeight at 0, and the name is then centred in
        // nearly the whole cell. With a picture 32 high in item 0, the text runs from 8 + 4 + 32 =
        // 44 down to 84.
        if (item.pIcon && item.pIcon->GetWidth() > 0) {
            iconHeight = item.pIcon->GetHeight();
            item.pIcon->TransparentBlt(dc.GetSafeHdc(), cell.left + (cell.Width() - item.pIcon->GetWidth()) / 2,
                                       cell.top + 4);
        }
        CRect text(cell.left, cell.top + 4 + iconHeight, cell.right, cell.bottom);
        dc.DrawText(item.strName, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    dc.SelectObject(old);
}

void CHomeItemsWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    for (int i = 0; i < kItems; ++i) {
        // The cells do not overlap, so the first hit is the only one; a press in a gap starts
        // nothing.
        if (ItemRect(i).PtInRect(point)) {
            DragItem(i);
            return;
        }
    }
}

// The host's side of a drag: the feedback window lives while the drag runs.
// The drag begins once the mouse leaves the pressed item.
void CHomeItemsWnd::DragItem(int index)
{
    // DoDragDrop handles messages until the drag ends, so a second press could arrive here
    // meanwhile, and there is one feedback window for all items.
    if (m_bDragging)
        return;
    tagHOMELISTITEM_a& item = Item(index);
    CRect start = ItemRect(index);
    // The start rectangle goes to screen coordinates, the same space GetCursorPos reports in.
    ClientToScreen(&start);
    if (!m_feedback.Create(CRect(0, 0, 90, 90), this))
        return;
    // Set only once the window exists: Feedback() hands the window out on the strength of this
    // flag, and a failed Create leaves the flag clear so the next press can try again.
    m_bDragging = true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_feedback.SetCursorPos(CPoint(cursor), &item);
    // The source can live on the stack because DoDragDrop returns only when the drag is over.
    // Until then DraggedItem finds the item through it.
    CHomeItemSource source(&item);
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY, &start);
    m_feedback.DestroyWindow();
    m_bDragging = false;
    item.rcItem = ItemRect(index);  // the feedback painted it at its own place
    NotePageMessage(this, QStringLiteral("DoDragDrop %1 %2").arg(effect).arg(ToQString(item.strName)));
}

// ---- the plain drop window

BEGIN_MESSAGE_MAP(CDropShelfWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_DROPTARGET_DRAGENTER, &CDropShelfWnd::OnDragEnter)
    ON_MESSAGE(WM_DROPTARGET_DRAGOVER, &CDropShelfWnd::OnDragOver)
    ON_MESSAGE(WM_DROPTARGET_DROP, &CDropShelfWnd::OnDrop)
    ON_MESSAGE(WM_DROPTARGET_DROPEX, &CDropShelfWnd::OnDropEx)
    ON_MESSAGE(WM_DROPTARGET_DRAGLEAVE, &CDropShelfWnd::OnDragLeave)
END_MESSAGE_MAP()

void CDropShelfWnd::OnPaint()
{
    // The font is made at the first paint and kept for later ones; the check prevents a second
    // CreateFont on the same object.
    if (!m_font.GetSafeHandle())
        CreateFont12(m_font);
    PaintShelf(this, m_font, u"普通窗口（消息 3000–3004）", m_strDropped);
}

LRESULT CDropShelfWnd::OnDragEnter(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<COleDropInfo*>(wParam);
    NotePageMessage(this, QStringLiteral("3000 %1 %2").arg(NameOf(info->m_pDataObject), At(info->m_point)));
    // The effect returned is the answer to the drag: copy for a home item, none for anything else.
    return DraggedItem(info->m_pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

LRESULT CDropShelfWnd::OnDragOver(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<COleDropInfo*>(wParam);
    NotePageMessage(this, QStringLiteral("3001 %1 %2").arg(NameOf(info->m_pDataObject), At(info->m_point)));
    // The data is tested again on each message, so the shelf keeps no state between enter, over
    // and leave.
    return DraggedItem(info->m_pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

// Left to OnDrop: the answer -1 says drop-ex is not handled here.
LRESULT CDropShelfWnd::OnDropEx(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<COleDropInfo*>(wParam);
    NotePageMessage(this, QStringLiteral("3003 %1 %2 %3")
                              .arg(NameOf(info->m_pDataObject))
                              .arg(info->m_dropEffect)
                              .arg(info->m_dropEffectList));
    // DROPEFFECT is an unsigned 32-bit type in OLE, so where LRESULT has 64 bits this gives
    // 4294967295 and not -1; it equals the drop-ex answer again once narrowed to DROPEFFECT.
    return static_cast<LRESULT>(static_cast<DROPEFFECT>(-1));
}

LRESULT CDropShelfWnd::OnDrop(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<COleDropInfo*>(wParam);
    tagHOMELISTITEM_a* item = DraggedItem(info->m_pDataObject);
    NotePageMessage(this, QStringLiteral("3002 %1 %2").arg(NameOf(info->m_pDataObject), At(info->m_point)));
    if (!item)
        return FALSE;
    // The name is copied as text, so the shelf does not depend on the item after the drop. A
    // refused drop returns earlier and leaves the previous name showing.
    m_strDropped = item->strName;
    Invalidate();
    return TRUE;
}

LRESULT CDropShelfWnd::OnDragLeave(WPARAM, LPARAM)
{
    NotePageMessage(this, QStringLiteral("3004"));
    return 0;
}

// ---- the view

BEGIN_MESSAGE_MAP(CDropView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

DROPEFFECT CDropView::OnDragEnter(COleDataObject* pDataObject, DWORD, CPoint point)
{
    NotePageMessage(this, QStringLiteral("视图 OnDragEnter %1 %2").arg(NameOf(pDataObject), At(point)));
    // The same rule as the shelf's, but returned directly as the handler's result instead of
    // through a message answer.
    return DraggedItem(pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CDropView::OnDragOver(COleDataObject* pDataObject, DWORD, CPoint point)
{
    NotePageMessage(this, QStringLiteral("视图 OnDragOver %1 %2").arg(NameOf(pDataObject), At(point)));
    return DraggedItem(pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void CDropView::OnDragLeave()
{
    NotePageMessage(this, QStringLiteral("视图 OnDragLeave"));
}

BOOL CDropView::OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint point)
{
    tagHOMELISTITEM_a* item = DraggedItem(pDataObject);
    NotePageMessage(this, QStringLiteral("视图 OnDrop %1 %2").arg(NameOf(pDataObject), At(point)));
    if (!item)
        return FALSE;
    // As on the shelf, only the text is kept, and Invalidate makes the next paint show it.
    m_strDropped = item->strName;
    Invalidate();
    return TRUE;
}

// Handling WM_PAINT here replaces CView's own handler, which would paint through OnDraw.
void CDropView::OnPaint()
{
    if (!m_font.GetSafeHandle())
        CreateFont12(m_font);
    PaintShelf(this, m_font, u"视图（CView 的处理函数）", m_strDropped);
}

} // namespace gallery
