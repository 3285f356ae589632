// The properties of the selection's first object: text or field, font size,
// bold, alignment, colours, position and size.
#include "NoteDialogSupport.h"
#include "NoteDialogs.h"

#include <cmath>

namespace platform::kits::print {
namespace {

using namespace note_dialog;
using dialogs::AddLabelled;
using dialogs::EditItem;

constexpr const char16_t* kTemplateName = u"NoteObjectDlg";

// A label of -1 marks a control that the exchange never looks up, here the group box; the controls
// that DoDataExchange reads carry their own IDs.
platform::DialogTemplate ObjectTemplate()
{
    std::vector<platform::DialogItem> items;
    AddLabelled(items, u"内容：", 10, 10, 40, EditItem(IDC_OBJECT_TEXT, 180));
    AddLabelled(items, u"字段：", 10, 28, 40, EditItem(IDC_OBJECT_FIELD, 180));
    AddLabelled(items, u"字号：", 10, 46, 40, EditItem(IDC_OBJECT_FONT_SIZE, 40));
    items.push_back(
        {IDC_OBJECT_BOLD, u"BUTTON", u"粗体", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, 98, 47, 40, 10});
    AddLabelled(items, u"对齐：", 142, 46, 26, {IDC_OBJECT_ALIGN, u"COMBOBOX", u"", CBS_DROPDOWNLIST, 0, 0, 0, 62, 60});
    AddLabelled(items, u"线条颜色：", 10, 64, 40, EditItem(IDC_OBJECT_LINE_COLOR, 50));
    AddLabelled(items, u"文字颜色：", 128, 64, 40, EditItem(IDC_OBJECT_TEXT_COLOR, 62));
    items.push_back({-1, u"BUTTON", u"位置和大小(毫米)", BS_GROUPBOX | WS_VISIBLE, 0, 7, 82, 226, 48});
    AddLabelled(items, u"左：", 14, 95, 20, EditItem(IDC_OBJECT_LEFT, 70));
    AddLabelled(items, u"上：", 124, 95, 20, EditItem(IDC_OBJECT_TOP, 70));
    AddLabelled(items, u"宽：", 14, 112, 20, EditItem(IDC_OBJECT_WIDTH, 70));
    AddLabelled(items, u"高：", 124, 112, 20, EditItem(IDC_OBJECT_HEIGHT, 70));
    return dialogs::Frame(OBJECT_CAPTION, 240, 160, std::move(items));
}

// Edits a private copy of one object, so a cancelled dialog leaves the template untouched. The
// position and size are edited in separate box fields, and Result folds them back into the copy.
class CNoteObjectDlg : public CDialog {
public:
    CNoteObjectDlg(CWnd* owner, const NoteObject& o) : CDialog(kTemplateName, owner), m_object(o)
    {
        // Lengths as a box; a line keeps its direction when it is set back.
        m_left = std::min(o.x, o.x + o.width);
        // With y = 500 and height = -200 the top is min(500, 300) = 300 and the height shown is
        // 200; Result turns these back into y = 500 and height = -200.
        m_top = std::min(o.y, o.y + o.height);
        m_width = std::abs(o.width);
        m_height = std::abs(o.height);
    }

    // The object as the dialog leaves it.
    NoteObject Result() const
    {
        // The exchange writes the box fields and never m_object's own x, y, width and height, so
        // the signs tested below are still those the object came with.
        NoteObject o = m_object;
        const bool backwardX = o.width < 0, backwardY = o.height < 0;
        o.x = backwardX ? m_left + m_width : m_left;
        o.y = backwardY ? m_top + m_height : m_top;
        o.width = backwardX ? -m_width : m_width;
        o.height = backwardY ? -m_height : m_height;
        return o;
    }

protected:
    BOOL OnInitDialog() override
    {
        // The list must be filled before the base call, which runs the first data exchange and
        // with it selects the current alignment.
        dialogs::FillAlignments(*this, IDC_OBJECT_ALIGN);
        const BOOL result = CDialog::OnInitDialog();
        // Only an active text cites a field.
        if (CWnd* field = GetDlgItem(IDC_OBJECT_FIELD))
            field->EnableWindow(m_object.type == NOTE_TYPE_ACTIVE_TEXT);
        return result;
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        CString text = dialogs::ToCString(m_object.text);
        CString field = dialogs::ToCString(m_object.field);
        // Stored in tenths of a point and shown in points: 105 appears as 10.5.
        double points = m_object.font.pointSize10 / 10.0;
        int bold = m_object.font.bold ? BST_CHECKED : BST_UNCHECKED;
        DDX_Text(pDX, IDC_OBJECT_TEXT, text);
        DDX_Text(pDX, IDC_OBJECT_FIELD, field);
        DDX_Text(pDX, IDC_OBJECT_FONT_SIZE, points);
        // NaN fails both range comparisons, so finiteness is tested separately. The check directly
        // follows DDX_Text, while this edit is still the exchange's current control.
        if (pDX->m_bSaveAndValidate && (!std::isfinite(points) || points < 1 || points > 200))
            dialogs::Refuse(pDX, u"字号应在1到200之间。");
        DDX_Check(pDX, IDC_OBJECT_BOLD, bold);
        dialogs::DDX_Alignment(pDX, IDC_OBJECT_ALIGN, m_object.align);
        dialogs::DDX_Colour(pDX, IDC_OBJECT_LINE_COLOR, m_object.lineColor);
        dialogs::DDX_Colour(pDX, IDC_OBJECT_TEXT_COLOR, m_object.textColor);
        dialogs::DDX_Millimetres(pDX, IDC_OBJECT_LEFT, m_left);
        dialogs::DDX_Millimetres(pDX, IDC_OBJECT_TOP, m_top);
        dialogs::DDX_Millimetres(pDX, IDC_OBJECT_WIDTH, m_width);
        dialogs::DDX_Millimetres(pDX, IDC_OBJECT_HEIGHT, m_height);
        // The values held in locals reach the object only on saving; alignment, colours and the
        // box are bound to members directly.
        if (pDX->m_bSaveAndValidate) {
            m_object.text = dialogs::ToQString(text);
            m_object.field = dialogs::ToQString(field);
            // Rounds instead of truncating, so a product just below a whole tenth does not lose
            // one.
            m_object.font.pointSize10 = static_cast<int>(std::lround(points * 10));
            m_object.font.bold = bold == BST_CHECKED;
        }
    }

private:
    NoteObject m_object;
    // The object's box in 0.1 mm, with its top left corner and the lengths without their
    // direction.
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

// Registered during static initialisation under the name that the CDialog constructor is given.
const platform::DialogTemplateRegistrar g_objectTemplate(kTemplateName, ObjectTemplate());

} // namespace

// Runs the dialog on the first selected object and returns true only when the template was really
// changed.
bool EditObjectProperties(HWND owner, NoteEditor& editor)
{
    const std::vector<int>& selection = editor.Selection();
    const int count = static_cast<int>(editor.Template().objects.size());
    if (selection.empty() || selection.front() < 0 || selection.front() >= count)
        return false;
    // The index is kept by value, because the selection is a reference into the editor and can
    // change while the dialog is open.
    const size_t index = static_cast<size_t>(selection.front());
    CNoteObjectDlg dialog(CWnd::FromHandle(owner), editor.Template().objects[index]);
    if (dialog.DoModal() != IDOK)
        return false;
    // Copied after the dialog has closed, so the index is checked again against the objects that
    // exist now.
    NoteTemplate changed = editor.Template();
    if (index >= changed.objects.size())
        return false;
    changed.objects[index] = dialog.Result();
    // OK without an edit replaces nothing and reports no change.
    if (changed == editor.Template())
        return false;
    editor.ReplaceTemplate(changed);
    return true;
}

} // namespace platform::kits::print
