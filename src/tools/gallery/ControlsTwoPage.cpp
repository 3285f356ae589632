/*
 * Assembles a page from separately built section dialogs and keeps a log of the messages they
 * report. OnInitDialog runs one factory per section, then moves the new child into its slot and
 * shows it. Sections report through NotePageMessage, which climbs the parent chain to the page;
 * Note stores the text and puts it on the message line.
 */
#include "ControlsTwoPage.h"

#include "SectionSupport.h"

namespace gallery {
namespace {

constexpr RECT kMessageRect{10, 746, 1150, 770};

// The position in this table is the Section value, which SectionWindow uses as its index. The
// assertion below checks just the count, so two swapped entries would compile and hand out the
// wrong dialog.
constexpr SectionFactory kFactories[] = {
    MakeLinkSection,  MakeComboSection,    MakeTabsSection, MakeStripSection,
    MakeTreeSection,  MakeCalendarSection, MakeDragSection, MakeStripMenuSection,
};
static_assert(std::size(kFactories) == static_cast<size_t>(Section::Count));

// Uses the same index as kFactories; a section added to one table needs its entry at the same
// place in the other.
constexpr RECT kSlots[] = {
    {10, 10, 240, 160},    // link and style buttons
    {10, 170, 240, 340},   // combo box
    {820, 10, 1150, 170},  // tabs
    {820, 180, 1150, 340}, // item strip
    {10, 350, 240, 736},   // tree
    {250, 10, 810, 430},   // calendar
    {250, 440, 650, 736},  // drag
    {820, 350, 1150, 736}, // button-strip menu
};
static_assert(std::size(kSlots) == static_cast<size_t>(Section::Count));

platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog = PixelTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_SETFONT,
                                                    CControlsTwoPage::kWidth, CControlsTwoPage::kHeight);
    dialog.caption = u"控件二";
    dialog.items = {PixelItem(CControlsTwoPage::IDC_MESSAGE, u"STATIC", u"", SS_LEFT | WS_VISIBLE, kMessageRect)};
    return dialog;
}

const platform::DialogTemplateRegistrar g_page(CControlsTwoPage::IDD, PageTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CControlsTwoPage, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlsTwoPage::CControlsTwoPage(CWnd* pParent) : CDialog(IDD, pParent) {}

CControlsTwoPage::~CControlsTwoPage() = default;

RECT CControlsTwoPage::SlotRect(Section which)
{
    return kSlots[static_cast<size_t>(which)];
}

BOOL CControlsTwoPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SizeClientArea(this, kWidth, kHeight);
    PlaceItem(this, IDC_MESSAGE, kMessageRect);
    for (size_t i = 0; i < m_sections.size(); ++i) {
        m_sections[i] = kFactories[i](this);
        // A factory that yields no dialog, or one without a window, leaves its slot blank while
        // the other sections still appear.
        if (m_sections[i] && m_sections[i]->m_hWnd) {
            const RECT& slot = kSlots[i];
            m_sections[i]->MoveWindow(&slot, FALSE);
            m_sections[i]->ShowWindow(SW_SHOW);
        }
    }
    return TRUE;
}

void CControlsTwoPage::OnDestroy()
{
    // Destroys the windows but not the dialog objects, which m_sections owns until the page itself
    // goes.
    for (auto& section : m_sections) {
        if (section && section->m_hWnd)
            section->DestroyWindow();
    }
    CDialog::OnDestroy();
}

CDialog* CControlsTwoPage::SectionWindow(Section which) const
{
    return m_sections[static_cast<size_t>(which)].get();
}

void CControlsTwoPage::Note(const QString& text)
{
    m_messages.push_back(text);
    // utf16() is zero-terminated and points into text, which outlives this call.
    SetDlgItemText(IDC_MESSAGE, reinterpret_cast<const char16_t*>(text.utf16()));
}

void NotePageMessage(CWnd* section, const QString& text)
{
    // The search starts at the section itself and works at any depth. If no page is found among
    // the parents, the text is dropped.
    for (CWnd* wnd = section; wnd != nullptr; wnd = wnd->GetParent()) {
        if (auto* page = dynamic_cast<CControlsTwoPage*>(wnd)) {
            page->Note(text);
            return;
        }
    }
}

void ShowControlsTwoPage()
{
    CControlsTwoPage page;
    page.DoModal();
}

} // namespace gallery
