/*
 * Builds a category tree from a small table and reports what the user does with it. OnInitDialog
 * attaches and places the controls, sets pictures and own drawing, then runs FillCategories with
 * m_bFilling set, which keeps OnNotify from reporting the set-up as user action. FindItem,
 * ItemRect and ExpandButtonPoint locate items by text and turn tree coordinates into section
 * coordinates through TreeOrigin.
 */
#include "TreeSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <platform/QtText.h>

namespace gallery {
namespace {

// Starts at 0, 0, so its right and bottom edges serve directly as the section's width and height.
constexpr RECT kSectionRect{0, 0, 230, 296};
constexpr RECT kCaptionRect{8, 6, 222, 22};
constexpr RECT kTreeRect{8, 26, 222, 288};

// The template's items are shown.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc)
{
    return PixelItem(id, cls, text, style | WS_VISIBLE, rc);
}

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(kSectionRect.right, kSectionRect.bottom);
    // TVS_SHOWSELALWAYS keeps the selected row marked while the focus is elsewhere.
    dialog.items = {
        Item(CTreeSection::IDC_CAPTION, u"STATIC", u"CVantorTreeCtrl", SS_LEFT, kCaptionRect),
        Item(CTreeSection::IDC_TREE, WC_TREEVIEWW, u"", WS_BORDER | WS_TABSTOP | TVS_SHOWSELALWAYS, kTreeRect),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_section(CTreeSection::IDD, SectionTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CTreeSection, CDialog)
END_MESSAGE_MAP()

CTreeSection::CTreeSection(CWnd* pParent) : CDialog(IDD, pParent) {}

void CTreeSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CTreeSection::OnInitDialog()
{
    // Attaches m_tree by way of DoDataExchange, so it has to come before any call on the tree.
    CDialog::OnInitDialog();
    // The template's units round; the controls get their exact pixels.
    PlaceItem(this, IDC_CAPTION, kCaptionRect);
    PlaceItem(this, IDC_TREE, kTreeRect);

    m_tree.SetBkImage(GallerySkinPath(u"tree_back.bmp"));
    m_tree.SetActionIcons(GallerySkinPath(u"tree_edit.png"), GallerySkinPath(u"tree_delete.png"), nullptr);
    m_tree.SetChildIcons(GallerySkinPath(u"tree_new.png"), nullptr);
    // The own drawing writes every label; the tree's own letters go into its ground.
    m_tree.SetTextColor(::GetSysColor(COLOR_WINDOW));
    m_tree.EnableItemDrawing(true);
    // The SelectItem call that ends the filling sends its notification before it returns, so the
    // flag must stay set around the whole call.
    m_bFilling = true;
    FillCategories();
    m_bFilling = false;
    return TRUE;
}

void CTreeSection::FillCategories()
{
    struct Category {
        const char16_t* text;
        int parent; // index of the parent row, -1 for the top
        const char16_t* note;
        DWORD flags;
    };
    constexpr DWORD kActions = CVantorTreeCtrl::kIconA | CVantorTreeCtrl::kIconB;
    // A parent must stand above its children, because its handle is read from items while the loop
    // is still running. The numbers are row indexes from 0, so inserting a row in the middle
    // shifts the later ones, here and in the Expand and SelectItem calls below.
    const Category categories[] = {
        {u"全部类别", -1, u"8类", 0},
        {u"饮料", 0, u"126种", kActions},
        {u"碳酸饮料", 1, u"", kActions | CVantorTreeCtrl::kChildIcon1},
        {u"矿泉水", 1, u"新", kActions},
        {u"食品", 0, u"88种", kActions},
        {u"方便面", 4, u"", kActions},
        {u"饼干", 4, u"", kActions},
        {u"日用品", 0, u"停售", kActions},
    };
    HTREEITEM items[std::size(categories)] = {};
    for (size_t i = 0; i < std::size(categories); ++i) {
        const Category& c = categories[i];
        TREE_ITEM_REC rec;
        rec.strKey = c.text;
        rec.strNote = c.note;
        rec.nState = 1;
        TVINSERTSTRUCTW ins{};
        // 碳酸饮料, for example, has parent 1 and hangs under items[1], 饮料; only 全部类别, with -1, goes
        // to the root.
        ins.hParent = c.parent < 0 ? TVI_ROOT : items[c.parent];
        // Appends after the existing siblings, which keeps the table's order on screen.
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The cast is needed only because the structure declares its text pointer non-const. The
        // item's lParam carries the row's icon flags.
        ins.item.pszText = const_cast<LPWSTR>(c.text);
        ins.item.lParam = static_cast<LPARAM>(c.flags);
        items[i] = m_tree.InsertItemRec(&ins, &rec);
    }
    // Expanding waits until all rows are in, since an item without children has nothing to open.
    // The selected items[3], 矿泉水, lies under both opened rows and so is not hidden in a closed
    // branch.
    m_tree.Expand(items[0], TVE_EXPAND);
    m_tree.Expand(items[1], TVE_EXPAND); // 食品 stays closed
    m_tree.SelectItem(items[3]);
}

HTREEITEM CTreeSection::FindItem(const CString& strText) const
{
    // Depth first over every item, shown or not.
    HTREEITEM hItem = m_tree.GetRootItem();
    while (hItem != nullptr) {
        if (m_tree.GetItemText(hItem) == strText)
            return hItem;
        // Goes to the first child if there is one; otherwise climbs until some ancestor, or the
        // item itself, has a next sibling. After 矿泉水 the climb reaches 饮料 and moves on to 食品.
        // After the last item it runs past the root, leaves hNext null and ends the search.
        HTREEITEM hNext = m_tree.GetChildItem(hItem);
        for (HTREEITEM hUp = hItem; hNext == nullptr && hUp != nullptr; hUp = m_tree.GetParentItem(hUp))
            hNext = m_tree.GetNextSiblingItem(hUp);
        hItem = hNext;
    }
    return nullptr;
}

CPoint CTreeSection::TreeOrigin() const
{
    // Measures the client area, not the window, because the tree's border shifts the two apart.
    // The corner goes through screen coordinates to the section's, so a tree at (8, 26) with a
    // one-pixel border gives (9, 27).
    CRect client;
    m_tree.GetClientRect(&client);
    m_tree.ClientToScreen(&client);
    ScreenToClient(&client);
    return client.TopLeft();
}

CRect CTreeSection::ItemRect(HTREEITEM hItem, BOOL bTextOnly) const
{
    CRect row;
    // GetItemRect fails for an item inside a closed branch, which then gives an empty rectangle,
    // as a null handle does.
    if (hItem == nullptr || !m_tree.GetItemRect(hItem, &row, bTextOnly))
        return CRect();
    row.OffsetRect(TreeOrigin());
    return row;
}

CPoint CTreeSection::ExpandButtonPoint(HTREEITEM hItem) const
{
    CRect row;
    CRect label;
    if (hItem == nullptr || !m_tree.GetItemRect(hItem, &row, FALSE) || !m_tree.GetItemRect(hItem, &label, TRUE))
        return CPoint(-1, -1);
    // The button stands left of the label; look for the run of pixels the tree calls it.
    const int y = (row.top + row.bottom) / 2;
    int first = -1;
    int last = -1;
    // Tests each pixel along the row's middle up to the label, so the button is found at any
    // indent. Hits from 20 to 28 would give 24 as the middle, still in tree coordinates until
    // TreeOrigin is added.
    for (int x = row.left; x < label.left; ++x) {
        UINT flags = 0;
        if (m_tree.HitTest(CPoint(x, y), &flags) == hItem && (flags & TVHT_ONITEMBUTTON)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    // No hit means the item has no button, as with a category without children.
    if (first < 0)
        return CPoint(-1, -1);
    return CPoint((first + last) / 2, y) + TreeOrigin();
}

BOOL CTreeSection::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Only the tree's own notifications are noted, and none while it is being filled.
    if (hdr != nullptr && hdr->idFrom == IDC_TREE && !m_bFilling) {
        const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        switch (hdr->code) {
        // Sent before the branch changes, so the action tells what is about to happen: 收起 for a
        // collapse, 展开 for anything else.
        case TVN_ITEMEXPANDINGW:
            NotePageMessage(this, QString("TVN_ITEMEXPANDING %1 %2")
                                      .arg(ToQString(m_tree.GetItemText(nm->itemNew.hItem)))
                                      .arg(nm->action == TVE_COLLAPSE ? "收起" : "展开"));
            break;
        case TVN_SELCHANGEDW:
            NotePageMessage(this, QString("TVN_SELCHANGED %1").arg(ToQString(m_tree.GetItemText(nm->itemNew.hItem))));
            break;
        case NM_CLICK: {
            // The icon the pointer was over when the tree last drew.
            HTREEITEM hItem = m_tree.HitTestCursor();
            // The edit icon is asked first; when neither icon is hot, the note holds the item's
            // text alone.
            const char* icon = m_tree.GetHotIconA() ? " 编辑" : (m_tree.GetHotIconB() ? " 删除" : "");
            NotePageMessage(this, QString("NM_CLICK %1%2").arg(ToQString(m_tree.GetItemText(hItem))).arg(icon));
            break;
        }
        default:
            break;
        }
    }
    // Noting does not use up a notification: each one still reaches the base class, which sets the
    // result.
    return CDialog::OnNotify(wParam, lParam, pResult);
}

std::unique_ptr<CDialog> MakeTreeSection(CWnd* page)
{
    return MakeSection<CTreeSection>(page);
}

} // namespace gallery
