// The pre-printed form: a scanned picture shown behind the objects while
// designing (never printed), its place and size, and whether it shows.
#include "NoteDialogSupport.h"
#include "NoteDialogs.h"

namespace platform::kits::print {
namespace {

using namespace note_dialog;
using dialogs::AddLabelled;
using dialogs::EditItem;

constexpr const char16_t* kTemplateName = u"NotePreprintedDlg";

platform::DialogTemplate PreprintedTemplate()
{
    std::vector<platform::DialogItem> items;
    AddLabelled(items, u"图片文件：", 10, 10, 44, EditItem(IDC_FORM_FILE, 176));
    items.push_back({-1, u"STATIC", u"不填则保留当前的套打图片。", SS_LEFT | WS_VISIBLE, 0, 54, 26, 176, 10});
    items.push_back({-1, u"BUTTON", u"位置和大小(毫米)", BS_GROUPBOX | WS_VISIBLE, 0, 7, 40, 226, 48});
    AddLabelled(items, u"左：", 14, 53, 20, EditItem(IDC_FORM_LEFT, 70));
    AddLabelled(items, u"上：", 124, 53, 20, EditItem(IDC_FORM_TOP, 70));
    AddLabelled(items, u"宽：", 14, 70, 20, EditItem(IDC_FORM_WIDTH, 70));
    AddLabelled(items, u"高：", 124, 70, 20, EditItem(IDC_FORM_HEIGHT, 70));
    items.push_back({IDC_FORM_SHOWN, u"BUTTON", u"设计时显示套打图片", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, 10,
                     94, 150, 10});
    return dialogs::Frame(FORM_CAPTION, 240, 132, std::move(items));
}

// Works on its own copy of the form. EditPreprintedForm reads m_form after OK, so a cancelled
// dialog changes nothing in the template.
class CNotePreprintedDlg : public CDialog {
public:
    CNotePreprintedDlg(CWnd* owner, const NotePreprinted& form) : CDialog(kTemplateName, owner), m_form(form) {}
    NotePreprinted m_form;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Starts empty each time, since the form holds the picture's bytes and no path.
        CString file;
        int shown = m_form.shown ? BST_CHECKED : BST_UNCHECKED;
        DDX_Text(pDX, IDC_FORM_FILE, file);
        dialogs::DDX_Millimetres(pDX, IDC_FORM_LEFT, m_form.x);
        dialogs::DDX_Millimetres(pDX, IDC_FORM_TOP, m_form.y);
        dialogs::DDX_Millimetres(pDX, IDC_FORM_WIDTH, m_form.width);
        dialogs::DDX_Millimetres(pDX, IDC_FORM_HEIGHT, m_form.height);
        DDX_Check(pDX, IDC_FORM_SHOWN, shown);
        // Filling the controls ends here; what follows takes values back.
        if (!pDX->m_bSaveAndValidate)
            return;
        m_form.shown = shown == BST_CHECKED;
        // A path of blanks counts as none and keeps the present picture.
        file.Trim();
        if (file.IsEmpty())
            return;
        // The check box was exchanged last, so the file edit is made the current control again
        // before a failure is reported on it.
        pDX->PrepareEditCtrl(IDC_FORM_FILE);
        // Loaded into a local, so the form's picture is only replaced once a file was read and
        // converted.
        QByteArray png;
        if (!LoadPictureAsPng(dialogs::ToQString(file), png))
            dialogs::Refuse(pDX, u"图片文件无法打开！");
        m_form.picture = png;
        // A new picture without a size takes its own.
        if (m_form.width == 0 && m_form.height == 0) {
            // Only when both lengths are 0; one typed length keeps both as entered. A picture 960
            // pixels wide at 96 dpi becomes 2540, or 254 mm.
            const QSize size = PictureSize(png);
            m_form.width = size.width();
            m_form.height = size.height();
        }
    }
};

// Makes the template known under the name that the dialog's constructor passes to CDialog.
const platform::DialogTemplateRegistrar g_preprintedTemplate(kTemplateName, PreprintedTemplate());

} // namespace

// Returns true only when OK left a form that differs from the template's.
bool EditPreprintedForm(HWND owner, NoteEditor& editor)
{
    CNotePreprintedDlg dialog(CWnd::FromHandle(owner), editor.Template().preprinted);
    if (dialog.DoModal() != IDOK)
        return false;
    // Taken after the dialog, so only the form is replaced and other changes made meanwhile stay.
    NoteTemplate changed = editor.Template();
    changed.preprinted = dialog.m_form;
    if (changed == editor.Template())
        return false;
    editor.ReplaceTemplate(changed);
    return true;
}

} // namespace platform::kits::print
