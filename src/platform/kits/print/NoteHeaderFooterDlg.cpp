// The header and footer bands: text, height and alignment of each.
#include "NoteDialogSupport.h"
#include "NoteDialogs.h"

namespace platform::kits::print {
namespace {

using namespace note_dialog;
using dialogs::AddLabelled;

// Links the dialog class to the registered template below; both must use the same name.
constexpr const char16_t* kTemplateName = u"NoteHeaderFooterDlg";

// One group per band: "[页码]" and "[总页数]" in the text are filled per copy.
void AddBand(std::vector<platform::DialogItem>& items, const char16_t* title, int top, int textId, int heightId,
             int alignId)
{
    // The inner positions are counted from top, so a band moves as a block. The groups are 50
    // high: the header's at 7 ends at 57, and the footer's starts at 63.
    items.push_back({-1, u"BUTTON", title, BS_GROUPBOX | WS_VISIBLE, 0, 7, top, 226, 50});
    AddLabelled(items, u"文本：", 14, top + 13, 44, {textId, u"EDIT", u"", 0, 0, 0, 0, 168, 13});
    AddLabelled(items, u"高度(毫米)：", 14, top + 31, 44, {heightId, u"EDIT", u"", 0, 0, 0, 0, 50, 13});
    AddLabelled(items, u"对齐：", 120, top + 31, 26, {alignId, u"COMBOBOX", u"", CBS_DROPDOWNLIST, 0, 0, 0, 86, 60});
}

platform::DialogTemplate HeaderFooterTemplate()
{
    std::vector<platform::DialogItem> items;
    AddBand(items, u"页眉", 7, IDC_HEADER_TEXT, IDC_HEADER_HEIGHT, IDC_HEADER_ALIGN);
    AddBand(items, u"页脚", 63, IDC_FOOTER_TEXT, IDC_FOOTER_HEIGHT, IDC_FOOTER_ALIGN);
    items.push_back(
        {-1, u"STATIC", u"文本中的 [页码] 和 [总页数] 打印时填入。", SS_LEFT | WS_VISIBLE, 0, 7, 118, 226, 10});
    return dialogs::Frame(HEADER_FOOTER_CAPTION, 240, 154, std::move(items));
}

// Works on copies of the two bands, so cancelling leaves the editor's template alone.
// EditHeaderFooter reads the copies back after OK.
class CNoteHeaderFooterDlg : public CDialog {
public:
    CNoteHeaderFooterDlg(CWnd* owner, const NoteTemplate& t)
        : CDialog(kTemplateName, owner), m_header(t.header), m_footer(t.footer)
    {
    }
    NoteBand m_header, m_footer;

protected:
    BOOL OnInitDialog() override
    {
        // The lists must be filled first: the base call runs DoDataExchange, which selects the
        // current alignment, and there would be no entry to select yet.
        dialogs::FillAlignments(*this, IDC_HEADER_ALIGN);
        dialogs::FillAlignments(*this, IDC_FOOTER_ALIGN);
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        ExchangeBand(pDX, m_header, IDC_HEADER_TEXT, IDC_HEADER_HEIGHT, IDC_HEADER_ALIGN);
        ExchangeBand(pDX, m_footer, IDC_FOOTER_TEXT, IDC_FOOTER_HEIGHT, IDC_FOOTER_ALIGN);
    }

private:
    // Runs in both directions. The text goes through a CString because the dialog exchange does
    // not take a QString, and it is copied back only when saving; height and alignment are
    // exchanged in place.
    static void ExchangeBand(CDataExchange* pDX, NoteBand& band, int textId, int heightId, int alignId)
    {
        CString text = dialogs::ToCString(band.text);
        DDX_Text(pDX, textId, text);
        dialogs::DDX_Millimetres(pDX, heightId, band.height);
        dialogs::DDX_Alignment(pDX, alignId, band.align);
        if (pDX->m_bSaveAndValidate)
            band.text = dialogs::ToQString(text);
    }
};

// Built and registered during static initialisation, so the template is there before a dialog can
// be opened.
const platform::DialogTemplateRegistrar g_headerFooterTemplate(kTemplateName, HeaderFooterTemplate());

} // namespace

// True only when the template really changed. OK without an edit returns false and adds no undo
// step.
bool EditHeaderFooter(HWND owner, NoteEditor& editor)
{
    CNoteHeaderFooterDlg dialog(CWnd::FromHandle(owner), editor.Template());
    if (dialog.DoModal() != IDOK)
        return false;
    // Starts from the current template, so everything except the two bands is carried over
    // unchanged.
    NoteTemplate changed = editor.Template();
    changed.header = dialog.m_header;
    changed.footer = dialog.m_footer;
    if (changed == editor.Template())
        return false;
    editor.ReplaceTemplate(changed);
    return true;
}

} // namespace platform::kits::print
