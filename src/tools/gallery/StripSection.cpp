/*
 * Ties an item strip to four static pages that share one rectangle, so that choosing an item
 * switches the page below. OnInitDialog fills the strip from kStripItems, links each item to its
 * page and selects the first. Later, CGalleryStrip lets its base class handle a button release and
 * then sends WM_ITEM_CHOSEN to the section, where OnItemChosen reads the selection back from the
 * strip, shows the page and notes the caption.
 */
#include "StripSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <Widgetry/VantorWTS.h>
#include <platform/QtText.h>

namespace gallery {
namespace {

constexpr RECT kCaption{8, 4, 320, 20};
constexpr RECT kStrip{8, 24, 320, 64};
constexpr RECT kPage{8, 72, 320, 150};

struct StripItem {
    const char16_t* caption;
    const char16_t* icon;
    const char16_t* page;
};
// The caption doubles as the key for the icon, page and selection calls in OnInitDialog, so
// captions must stay distinct. A null icon means that SetItemIcon is skipped, as for 会员.
constexpr StripItem kStripItems[CStripSection::kItems] = {
    {u"销售", u"\\Skin2\\gallery\\icon_sale.png", u"销售：今日 9 笔，合计 ￥356.50"},
    {u"进货", u"\\Skin2\\gallery\\icon_buy.png", u"进货：本月 3 单，可乐 330ml 5 箱"},
    {u"库存", u"\\Skin2\\gallery\\icon_stock.png", u"库存：2 种商品低于下限"},
    {u"会员", nullptr, u"会员：VIP 会员 12 位"},
};

platform::DialogTemplate StripTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(330, 160);
    dialog.items = {
        PixelItem(-1, u"STATIC", u"CVantorStoreCtrl", SS_LEFT | WS_VISIBLE, kCaption),
        PixelItem(CStripSection::IDC_STRIP, u"STATIC", u"", SS_NOTIFY | WS_VISIBLE, kStrip),
    };
    // The pages lie on top of each other and are given no WS_VISIBLE, leaving it to the strip to
    // show the one selected. Their ids run from 33410 to 33413.
    for (int i = 0; i < CStripSection::kItems; ++i)
        dialog.items.push_back(
            PixelItem(CStripSection::IDC_PAGE_FIRST + i, u"STATIC", kStripItems[i].page, SS_CENTER | WS_BORDER, kPage));
    return dialog;
}

const platform::DialogTemplateRegistrar g_strip(CStripSection::IDD, StripTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CGalleryStrip, CVantorStoreCtrl)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CGalleryStrip::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class must come first, since the section reads the new selection while SendMessage
    // is still running.
    CVantorStoreCtrl::OnLButtonUp(nFlags, point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ITEM_CHOSEN, 0, 0);
}

BEGIN_MESSAGE_MAP(CStripSection, CDialog)
ON_MESSAGE(CGalleryStrip::WM_ITEM_CHOSEN, &CStripSection::OnItemChosen)
END_MESSAGE_MAP()

CStripSection::CStripSection(CWnd* pParent) : CDialog(IDD, pParent) {}

void CStripSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STRIP, m_strip);
    for (int i = 0; i < kItems; ++i)
        DDX_Control(pDX, IDC_PAGE_FIRST + i, m_pages[static_cast<size_t>(i)]);
}

BOOL CStripSection::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_strip and m_pages to their windows;
    // nothing below would work before it.
    CDialog::OnInitDialog();
    m_strip.MoveWindow(&kStrip, FALSE);
    const CString work = CVantorWTS().GetWorkPath(0);
    m_strip.SetBkImage(work + u"\\Skin2\\bg.bmp");
    m_strip.SetItemSize(72, 36, 4);
    for (int i = 0; i < kItems; ++i) {
        const StripItem& item = kStripItems[i];
        m_strip.AddItem(item.caption, item.page, u"", 0, 0, 0, 0, 0);
        if (item.icon)
            m_strip.SetItemIcon(item.caption, work + item.icon);
        m_pages[static_cast<size_t>(i)].MoveWindow(&kPage, FALSE);
        m_strip.SetItemWnd(item.caption, &m_pages[static_cast<size_t>(i)]);
    }
    // Layout and selection wait until the loop has added every item with its icon and page.
    m_strip.RecalcLayout();
    m_strip.SelectItem(kStripItems[0].caption);
    m_strip.ShowSelectedItemWnd();
    return TRUE;
}

CRect CStripSection::ItemRect(int i)
{
    // An index for which the strip has no item gives an empty rectangle.
    CVantorStoreCtrl::Item* item = m_strip.GetItem(i);
    return item ? item->rect : CRect();
}

LRESULT CStripSection::OnItemChosen(WPARAM, LPARAM)
{
    // The message carries only zeros, so the strip itself is asked what is selected. With no
    // selected item, neither the page nor the message line changes.
    const int selected = m_strip.SelectedItem();
    CVantorStoreCtrl::Item* item = m_strip.GetItem(selected);
    if (!item)
        return 0;
    m_strip.ShowItemWnd(selected);
    NotePageMessage(this, QStringLiteral("选中 %1").arg(ToQString(item->strCaption)));
    return 0;
}

std::unique_ptr<CDialog> MakeStripSection(CWnd* page)
{
    return MakeSection<CStripSection>(page);
}

} // namespace gallery
