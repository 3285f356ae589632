/*
 * Fills a skinned tab strip from kTabList and gives each tab a static page in one shared
 * rectangle. OnInitDialog attaches the controls, sets layout and pictures, adds the tabs and makes
 * a start-up selection that is kept off the message line. From then on the strip reports
 * selecting, closing and scrolling through messages, and the handlers switch or hide pages and
 * note what happened. The rectangle methods turn strip coordinates into section coordinates.
 */
#include "TabsSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <platform/QtText.h>

namespace gallery {
namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 160;
constexpr RECT kCaptionRect{8, 4, 322, 20};
constexpr RECT kTabsRect{8, 24, 322, 54};
constexpr RECT kPageRect{8, 58, 322, 152};
// Seven tabs of 80 pixels with six gaps of 4 need 584 pixels, while the strip is 314 wide, so they
// cannot all be in view.
constexpr SIZE kTabSize{80, 26};
constexpr int kTabGap = 4;

struct Tab {
    const char16_t* name;
    const char16_t* tip;
    const char16_t* page;
    BOOL closable;
};
// The name is also the key by which tabs are selected and closed. The blanks in the home tab's
// name are part of it.
constexpr Tab kTabList[CTabsSection::kTabs] = {
    {u" 首 页 ", u"今日营业概况", u"首页：今日营业额 ￥6,320.50", FALSE},
    {u"销售单", u"开单、收款、打印小票", u"销售单：待结账 3 笔", TRUE},
    {u"进货单", u"向供应商进货", u"进货单：待入库 2 张", TRUE},
    {u"库存查询", u"按商品查看库存", u"库存查询：库存不足 5 种", TRUE},
    {u"商品管理", u"商品资料与价格", u"商品管理：在售商品 1,208 种", TRUE},
    {u"会员管理", u"会员资料与积分", u"会员管理：会员 356 位", TRUE},
    {u"报表", u"营业统计", u"报表：本月销售 ￥48,260.00", FALSE},
};

platform::DialogItem Item(int id, const char16_t* text, DWORD style, const RECT& rc)
{
    return PixelItem(id, u"STATIC", text, style, rc);
}

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(kWidth, kHeight);
    dialog.items = {
        Item(CTabsSection::IDC_CAPTION, u"CVantorSkinTab", SS_LEFT | WS_VISIBLE, kCaptionRect),
        Item(CTabsSection::IDC_TABS, u"", SS_LEFT | WS_VISIBLE, kTabsRect),
    };
    // All pages share one place and are given no WS_VISIBLE, so none covers another until the
    // strip shows one.
    for (int i = 0; i < CTabsSection::kTabs; ++i)
        dialog.items.push_back(
            Item(CTabsSection::IDC_PAGE_FIRST + i, kTabList[i].page, SS_CENTER | WS_BORDER, kPageRect));
    return dialog;
}

const platform::DialogTemplateRegistrar g_section(CTabsSection::IDD, SectionTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CTabsSection, CDialog)
ON_MESSAGE(WM_SKINTAB_SELECTED, &CTabsSection::OnTabSelected)
ON_MESSAGE(WM_SKINTAB_CLOSE, &CTabsSection::OnTabClose)
ON_MESSAGE(WM_SKINTAB_SCROLL, &CTabsSection::OnTabScroll)
END_MESSAGE_MAP()

CTabsSection::CTabsSection(CWnd* pParent) : CDialog(IDD, pParent) {}

void CTabsSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TABS, m_tabs);
    for (int i = 0; i < kTabs; ++i)
        DDX_Control(pDX, IDC_PAGE_FIRST + i, m_pages[static_cast<size_t>(i)]);
}

BOOL CTabsSection::OnInitDialog()
{
    // Runs DoDataExchange through the base class, so m_tabs and all m_pages have their windows
    // before they are moved.
    CDialog::OnInitDialog();
    PlaceItem(this, IDC_CAPTION, kCaptionRect);
    for (CStatic& page : m_pages)
        page.MoveWindow(&kPageRect, FALSE);
    m_tabs.MoveWindow(&kTabsRect, FALSE);

    m_tabs.SetLayout(FALSE, &kTabSize, kTabGap);
    m_tabs.SetBackImage(GallerySkinPath(u"tab_back.bmp"));
    m_tabs.SetItemImages(GallerySkinPath(u"tab_normal.bmp"), GallerySkinPath(u"tab_hot.bmp"),
                         GallerySkinPath(u"tab_selected.bmp"), GallerySkinPath(u"tab_close.bmp"),
                         GallerySkinPath(u"tab_close_hot.bmp"));
    m_tabs.SetLeftButtonImages(GallerySkinPath(u"tab_left_0.bmp"), GallerySkinPath(u"tab_left_1.bmp"),
                               GallerySkinPath(u"tab_left_2.bmp"));
    m_tabs.SetRightButtonImages(GallerySkinPath(u"tab_right_0.bmp"), GallerySkinPath(u"tab_right_1.bmp"),
                                GallerySkinPath(u"tab_right_2.bmp"));
    // The strip gets pointers into m_pages, a fixed-size member array whose elements do not move
    // during the section's life.
    for (int i = 0; i < kTabs; ++i) {
        const Tab& tab = kTabList[i];
        m_tabs.AddItem(tab.name, tab.tip, &m_pages[static_cast<size_t>(i)], tab.closable, FALSE);
    }
    // The start-up selection is the section's own, not the user's: its post is
    // not written to the message line.
    m_nQuietSelections = 1;
    // The posted message arrives only after this method has returned, so the quiet count has to
    // outlive this call; OnTabSelected takes it back to 0.
    m_tabs.SelectItem(kTabList[1].name);
    // Shows the page now instead of waiting for the posted selection message.
    m_tabs.ShowSelectedWnd();
    // The strip holds two tabs; the pointer rests on the home tab.
    if (const SKIN_TAB_ITEM* home = m_tabs.GetItem(0)) {
        // A mouse move sent to the middle of the home tab makes it hot without a real pointer
        // there.
        const CPoint hot = CRect(home->rcItem).CenterPoint();
        m_tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hot.x, hot.y));
    }
    return TRUE;
}

CRect CTabsSection::ToSection(CRect rect) const
{
    // The strip has no border style, so its client origin is its top left corner, (8, 24). A tab
    // at 0, 0, 80, 26 becomes 8, 24, 88, 50 in the section.
    rect.OffsetRect(kTabsRect.left, kTabsRect.top);
    return rect;
}

CRect CTabsSection::TabRect(int nIndex)
{
    const SKIN_TAB_ITEM* item = m_tabs.GetItem(nIndex);
    return item != nullptr ? ToSection(CRect(item->rcItem)) : CRect();
}

CRect CTabsSection::CloseBoxRect(int nIndex)
{
    const SKIN_TAB_ITEM* item = m_tabs.GetItem(nIndex);
    // An unknown index and a tab that cannot be closed both give an empty rectangle.
    return item != nullptr && item->bClosable ? ToSection(CVantorSkinTab::CloseHitRect(*item)) : CRect();
}

CRect CTabsSection::LeftButtonRect() const
{
    return ToSection(m_tabs.LeftButtonRect());
}

CRect CTabsSection::RightButtonRect() const
{
    return ToSection(m_tabs.RightButtonRect());
}

LRESULT CTabsSection::OnTabSelected(WPARAM, LPARAM lParam)
{
    // The page is switched for quiet selections too; only the note is left out.
    const int index = static_cast<int>(lParam);
    m_tabs.ShowItemWnd(index);
    if (m_nQuietSelections > 0) {
        --m_nQuietSelections;
        return 0;
    }
    const SKIN_TAB_ITEM* item = m_tabs.GetItem(index);
    const QString name = item != nullptr ? QString::fromUtf16(item->szName) : QString();
    NotePageMessage(this, QString("WM_USER+100 %1 %2").arg(index).arg(name));
    return 0;
}

LRESULT CTabsSection::OnTabClose(WPARAM, LPARAM lParam)
{
    // Copied into a CString, so the name stays usable after RemoveItem has taken the tab out.
    const CString name(reinterpret_cast<const WCHAR*>(lParam));
    NotePageMessage(this, QString("WM_USER+101 ") + ToQString(name));
    // The page has to be fetched while the tab still exists, since it is looked up by the tab's
    // name. It belongs to m_pages, so it is only hidden, and only if the removal succeeded.
    CWnd* page = m_tabs.GetItemWnd(name);
    if (m_tabs.RemoveItem(name) && page != nullptr)
        page->ShowWindow(SW_HIDE);
    // Brings up the page of whichever tab is selected after the removal.
    m_tabs.ShowSelectedWnd();
    return 0;
}

LRESULT CTabsSection::OnTabScroll(WPARAM, LPARAM lParam)
{
    NotePageMessage(this, QString("WM_USER+102 %1").arg(static_cast<int>(lParam)));
    return 0;
}

std::unique_ptr<CDialog> MakeTabsSection(CWnd* page)
{
    return MakeSection<CTabsSection>(page);
}

} // namespace gallery
