// CPrintDlg: the start modes, the template, saving, closing, the alternatives
// and the control's events.
#include "print/PrintDlg.h"

#include "print/PrintAlternatives.h"

#include <Widgetry/MessageBox.h>

#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/mfc/FileDialog.h>

namespace {

constexpr int kIconInfo = 0;
constexpr int kIconQuestion = 32;
constexpr int kIconWarning = 48;
constexpr int kOneButton = 0;
constexpr int kYesNo = 4;
constexpr int kYes = 1;

} // namespace

// Modal over this window. The return value is the button answered, so callers asking with kYesNo
// compare it with kYes.
int CPrintDlg::Say(const char16_t* caption, const CString& text, int icon, int buttons)
{
    return ShowMessageBox(caption, text, icon, buttons, this);
}

CString CPrintDlg::WorkFile(const CString& folder, const CString& fileName) const
{
    return m_workPath + folder + fileName;
}

// The control numbers copies from 1, so three copies set entry counts 1, 2 and 3. A value below 1
// sets none.
void CPrintDlg::ApplyEntryCounts(int copies)
{
    for (int i = 1; i <= copies; ++i)
        m_note.SetEntryCount(i, m_entryCount);
}

// Opens path in the control and gives it the copies, rows and entry counts held in the members.
// RunStartMode prints or previews only on true.
bool CPrintDlg::OpenTemplate(const CString& path)
{
    if (m_note.OpenTemplate(path) != NOTE_OPENED) {
        // Printing what is left in the control would print the wrong bill.
        if (m_unopenedPath != path) {
            // Remembers the failed path, so opening the same file again fails without a second
            // message. A different path, or a success in between, brings the warning back.
            m_unopenedPath = path;
            CString text;
            text.Format(u"打印模板无法打开：%s", path.GetString());
            Say(u"打印", text, kIconWarning, kOneButton);
        }
        return false;
    }
    m_unopenedPath.Empty();
    // Only this local value is raised to 1. With m_copies at 0 the control gets one copy and the
    // member stays 0.
    const int copies = m_copies < 1 ? 1 : m_copies;
    m_note.SetCopies(copies);
    m_note.SetRowsPerPage(static_cast<short>(m_rowsPerPage));
    ApplyEntryCounts(copies);
    return true;
}

void CPrintDlg::RunStartMode()
{
    // Mode 3 opens no template and only fills the field list, so it is the one mode that does not
    // need the file.
    if (m_startMode != 3 && !PathFileExists(m_templatePath)) {
        Say(u"打印", u"打印模板不存在！请确认！", kIconWarning, kOneButton);
        return;
    }
    // Modes 1 and 3 leave the window open for designing. Mode 2 prints and mode 4 previews, then
    // both close through OnCloseDesigner, even when the template did not open. Any other value
    // just closes.
    switch (m_startMode) {
    case 1:
        if (OpenTemplate(m_templatePath))
            LoadFieldList(m_noteTypeName);
        break;
    case 2:
        if (OpenTemplate(m_templatePath)) {
            // Set ahead of the print action because OnNoteEvent reads it on "PrintInitError" to
            // decide whether to print again after a page adjustment.
            m_reprintAfterAdjust = true;
            ApplySettings();
            m_note.SetAction(NOTE_ACTION_PRINT);
        }
        OnCloseDesigner();
        break;
    case 3:
        LoadFieldList(m_noteTypeName);
        break;
    case 4:
        if (OpenTemplate(m_templatePath)) {
            ApplySettings();
            m_note.SetAction(NOTE_ACTION_PREVIEW);
        }
        OnCloseDesigner();
        break;
    default:
        OnCloseDesigner();
        break;
    }
}

BOOL CPrintDlg::SaveTemplateFile()
{
    // m_modified stays up for the test below. With m_userEdited down, the next control event that
    // reaches the end of OnNoteEvent clears it.
    m_userEdited = false;
    m_restored = false;
    // After an alternative was opened, saving still writes to the note type's own file under
    // NoteFiles, not to the file the alternative came from.
    m_templatePath = WorkFile(u"\\NoteFiles\\", m_noteFileName);
    CollectSettings();
    if (m_modified)
        SetEditedFlag(m_noteTypeName, 1);
    const BOOL saved = m_note.SaveTemplate(m_templatePath);
    if (!saved)
        Say(u"打印", u"打印模板保存失败！", kIconWarning, kOneButton);
    return saved;
}

void CPrintDlg::OnSave()
{
    if (SaveTemplateFile())
        Say(u"打印", u"保存成功", kIconInfo, kOneButton);
}

// An edited or restored template is written only on yes; on no, neither the template nor the
// settings are saved here. An untouched template still has its settings collected. When both flags
// are up, the question about the modification wins.
void CPrintDlg::OnCloseDesigner()
{
    if (m_modified || m_restored) {
        const char16_t* question = m_modified ? u"模板已修改，是否保存？" : u"模板已恢复为初始模板，是否保存？";
        if (Say(u"保存打印模板", question, kIconQuestion, kYesNo) == kYes)
            SaveTemplateFile();
    } else {
        CollectSettings();
    }
    // Comes last because both saving and CollectSettings read from the control.
    m_note.ReleaseTemplate();
    EndDialog(IDCANCEL);
}

// The sample values must be in m_printVars before the action starts, since OnFieldValueRequest
// answers the control from that map.
void CPrintDlg::PrintWithSampleData()
{
    LoadSampleData();
    ApplySettings();
    m_note.SetAction(NOTE_ACTION_PRINT);
}

void CPrintDlg::PreviewWithSampleData()
{
    LoadSampleData();
    ApplySettings();
    m_note.SetAction(NOTE_ACTION_PREVIEW);
}

// Leaves the sample data out, so the values the screen put into m_printVars are not replaced.
void CPrintDlg::PrintOwnVariables()
{
    ApplySettings();
    m_note.SetAction(NOTE_ACTION_PRINT);
}

void CPrintDlg::OnPrinterSetup()
{
    m_note.SetAction(NOTE_ACTION_PRINTER_SETUP);
    SaveTemplateFile();
}

void CPrintDlg::OnPageSetup()
{
    m_note.SetAction(NOTE_ACTION_PAGE_SETUP);
    SaveTemplateFile();
}

void CPrintDlg::InsertPicture()
{
    m_modified = true;
    // Both flags are needed: without m_userEdited the next control event would take m_modified
    // down again.
    m_userEdited = true;
    CFileDialog dlg(TRUE, u"*.bmp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"图形文件(*.bmp;*.ico)|*.bmp;*.ico||",
                    this);
    dlg.m_ofn.lpstrTitle = u"请选择图片";
    if (dlg.DoModal() == IDOK)
        m_note.InsertPicture(dlg.GetPathName());
}

void CPrintDlg::SwitchToAlternative(UINT command)
{
    // The hidden buttons load their alternative without the menu's steps.
    switch (command) {
    case IDC_RESTORE_STANDARD:
        RestoreStandardTemplate();
        return;
    case IDC_USE_PRODUCT_CODE:
        UseProductCodeTemplate();
        return;
    case IDC_USE_RECEIPT:
        UseReceiptTemplate();
        return;
    default:
        break;
    }
    // The menu's road drops the open template first, then loads the alternative. The last branch
    // also takes every command not named above it.
    m_note.ReleaseTemplate();
    if (command == print::ID_RESTORE_STANDARD)
        RestoreStandardTemplate();
    else if (command == print::ID_USE_PRODUCT_CODE)
        UseProductCodeTemplate();
    else if (command == print::ID_USE_RECEIPT)
        UseReceiptTemplate();
    else
        UseSecondTemplate();
    // ApplySettings has to run first: it reads the options from the settings file into the
    // members, and ApplyOptions passes those members on to the control.
    ApplySettings();
    ApplyOptions();
}

namespace {

// Shared body of the four alternatives: the command and the note file name pick the folder, the
// file and the steps that follow. m_restored makes OnCloseDesigner ask about saving; a missing
// file takes it down and leaves the open template alone.
void LoadAlternative(CPrintDlg& dlg, unsigned command)
{
    const print::AlternativeTemplate alt = print::AlternativeFor(command, dlg.m_noteFileName);
    dlg.m_altTemplatePath = dlg.m_workPath + alt.folder + alt.fileName;
    if (!PathFileExists(dlg.m_altTemplatePath)) {
        ShowMessageBox(u"打印", alt.missingText, kIconWarning, kOneButton, &dlg);
        dlg.m_restored = false;
        return;
    }
    dlg.m_restored = true;
    dlg.OpenTemplate(dlg.m_altTemplatePath);
    if (alt.loadsFieldList)
        dlg.LoadFieldList(dlg.m_noteTypeName);
    // Gives the control the setup held in m_printSetup, after the alternative's template has been
    // opened.
    dlg.m_note.SetPrintSetup(dlg.m_printSetup);
    // A negative value leaves the system settings alone; 0 writes "0" and a positive value writes
    // "1".
    if (alt.useNewTemplate >= 0)
        WritePrivateProfileString(u"SYSCONFIG", u"UseNewTemplate", alt.useNewTemplate ? u"1" : u"0",
                                  dlg.m_workPath + u"\\UserCfg\\SysSetting.ini");
}

} // namespace

void CPrintDlg::RestoreStandardTemplate()
{
    LoadAlternative(*this, print::ID_RESTORE_STANDARD);
}

void CPrintDlg::UseProductCodeTemplate()
{
    LoadAlternative(*this, print::ID_USE_PRODUCT_CODE);
}

void CPrintDlg::UseReceiptTemplate()
{
    LoadAlternative(*this, print::ID_USE_RECEIPT);
}

void CPrintDlg::UseSecondTemplate()
{
    LoadAlternative(*this, print::ID_USE_SECOND);
}

// ---- the control's events

void CPrintDlg::OnNoteFieldValue(const CString& field, long reserved, long row, CString& answer, long& reserved2)
{
    OnFieldValueRequest(field, reserved, row, answer, reserved2);
}

void CPrintDlg::OnNoteSelection(short a, short b, short c, short d, short e, short f)
{
    OnSelectionChange(a, b, c, d, e, f);
}

void CPrintDlg::OnSelectionChange(short a, short, short, short d, short e, short f)
{
    m_objectSelected = a >= 1;
    // The last three counts are added up: 1, 1 and 0 make 2 and enable the align buttons, while 1,
    // 0 and 0 do not.
    m_multiSelected = d + e + f >= 2;
    EnableAlignButtons(m_multiSelected);
}

void CPrintDlg::OnNoteEvent(const CString& name, const NoteVariant& v, const NoteVariant&, NoteVariant&)
{
    // Null when the event carries something other than a 32-bit integer, so each test below checks
    // the pointer before reading it.
    const auto* number = std::get_if<std::int32_t>(&v);
    // Returns early so that the reset at the end cannot undo the two flags. A value of 0 or less
    // falls through to that reset.
    if (name == u"UndoRedoChange" && number && *number > 0) {
        m_modified = true;
        m_userEdited = true;
        return;
    }
    if (name == u"PrePrint") {
        ApplyOptions();
    } else if (name == u"PrintInitError" && number && *number == 1 && m_marginWarning == 1) {
        // Asked only with the margin warning set to 1. The print is repeated only if mode 2
        // started it; otherwise a yes just opens the page setup and saves.
        if (Say(u"调整打印页面", u"可打印幅面太小，请调整打印页面或页边距及纸张方向！现在调整吗？", kIconQuestion,
                kYesNo) == kYes) {
            OnPageSetup();
            if (m_reprintAfterAdjust) {
                // A screen's bill prints again with its own values, never the sample ones.
                if (m_hasScreenData)
                    PrintOwnVariables();
                else
                    PrintWithSampleData();
            }
        }
    }
    // Events also come without an edit by the user, so m_modified survives only when m_userEdited
    // backs it.
    if (!m_userEdited)
        m_modified = false;
}
