// The drag section: home items on the left, a plain window and a view on the
// right, both registered with MV_UIToolBarDropTarget.
#include "DragSection.h"
#include "SectionSupport.h"
#include "Sections.h"

namespace gallery {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 296;
constexpr RECT kCaptionRect{8, 6, 392, 22};

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(kWidth, kHeight);
    // Just the caption comes from the template; the three windows beside it are created in
    // OnInitDialog.
    dialog.items = {
        PixelItem(CDragSection::IDC_CAPTION, u"STATIC", u"MV_UIToolBarDropTarget / MV_UIToolBarDropWnd",
                  SS_LEFT | WS_VISIBLE, kCaptionRect),
    };
    return dialog;
}

} // namespace

BEGIN_MESSAGE_MAP(CDragSection, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const platform::DialogTemplateRegistrar g_dragSection(CDragSection::IDD, SectionTemplate());

CDragSection::CDragSection(CWnd* pParent) : CDialog(IDD, pParent) {}

CDragSection::~CDragSection() = default;

BOOL CDragSection::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceItem(this, IDC_CAPTION, kCaptionRect);
    m_items.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, kItemsRect, this, IDC_ITEMS);
    m_shelf.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, kShelfRect, this, IDC_SHELF);
    m_view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, kViewRect, this, IDC_VIEW);
    // Registering needs an existing window, so this follows the Create calls. The items window is
    // not registered as a target.
    m_shelfTarget.Register(&m_shelf);
    m_viewTarget.Register(&m_view);
    return TRUE;
}

void CDragSection::OnDestroy()
{
    // Undoes the registration while the shelf and the view still have their windows, since
    // WM_DESTROY reaches this dialog before its children.
    m_shelfTarget.Revoke();
    m_viewTarget.Revoke();
    CDialog::OnDestroy();
}

std::unique_ptr<CDialog> MakeDragSection(CWnd* page)
{
    // The caller owns the dialog; the page holds it in m_sections.
    return MakeSection<CDragSection>(page);
}

} // namespace gallery
