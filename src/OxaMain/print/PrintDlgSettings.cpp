// CPrintDlg: the field feed and the print settings between file, designer and control.
#include "print/PrintDlg.h"

#include "print/PrintSetDlg.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

CString CPrintDlg::SettingsFile(const CString& noteType) const
{
    return print::PrintSettingsPath(m_workPath, noteType);
}

// Answers the control while it fills the template. The citation lists are read from the settings
// file again on each request, so a changed file counts at once. When no variable fits, answer
// keeps what the control passed in.
void CPrintDlg::OnFieldValueRequest(const CString& field, long, long row, CString& answer, long&)
{
    const CString file = SettingsFile(m_noteTypeName);
    print::FindFieldValue(m_printVars, print::ReadCitationList(file, u"FCode"),
                          print::ReadCitationList(file, u"FCitationName"), field, row, print::CurrentNumberFormats(),
                          print::SystemCurrencySymbol(), answer);
}

void CPrintDlg::LoadFieldList(const CString& noteType)
{
    const CString file = SettingsFile(noteType);
    // The four lists belong together by position: the third item of each describes the third
    // field. Adding a code to the file means adding an item at the same place in the other three.
    m_note.SetFieldList(print::BuildFieldList(
        print::ReadCitationList(file, u"FCode", 2027), print::ReadCitationList(file, u"FCitationName"),
        print::ReadCitationList(file, u"FInEntry"), print::ReadCitationList(file, u"FIsMoney")));
    m_note.SetMoneyPattern(u"##,##0.00");
}

void CPrintDlg::LoadSampleData()
{
    print::MergeSampleData(print::PrintSampleDataPath(m_workPath), m_noteTypeName, m_printVars);
}

// There are two ways to fail. A missing file is reported to the user, while a file whose print
// setup text is empty gives FALSE without a message.
BOOL CPrintDlg::CheckSettingsFile(const CString& noteType)
{
    const CString file = SettingsFile(noteType);
    if (!print::SettingsFileExists(file)) {
        CString text;
        text.Format(u"打印配置文件不存在：%s！请确认！", noteType.GetString());
        ShowMessageBox(u"打印", text, 48, 0, this);
        return FALSE;
    }
    return print::ReadPrintSetupText(file).IsEmpty() ? FALSE : TRUE;
}

// Carries the settings from the file into the members and from there into the control.
// CollectSettings goes the other way.
void CPrintDlg::ApplySettings()
{
    const CString file = SettingsFile(m_noteTypeName);
    const print::PrintPageSettings page = print::ReadPageSettings(file);
    m_rowsPerPage = page.rowsPerPage;
    m_copies = page.copies;
    m_originX = page.originX;
    m_originY = page.originY;

    // Starts from the current members, so an option that ReadOptions does not overwrite keeps its
    // value when copied back.
    print::PrintOptions options{m_printFixedText, m_printTable, m_skipBlankRows,
                                m_marginWarning,  m_textColor,  m_orientation};
    print::ReadOptions(file, options);
    m_printFixedText = options.printFixedText;
    m_printTable = options.printTable;
    m_skipBlankRows = options.skipBlankRows;
    m_marginWarning = options.marginWarning;
    m_textColor = options.textColor;
    m_orientation = options.orientation;

    m_note.SetOrientation(m_orientation);
    m_note.SetCopies(m_copies);
    m_note.SetRowsPerPage(static_cast<short>(m_rowsPerPage));
    // m_entryCount is not among the page settings read above; the value already in the member is
    // used for each copy.
    ApplyEntryCounts(m_copies);
    // Read back last, after orientation, copies and rows have been set, so m_printSetup is the
    // control's state with them in place.
    m_printSetup = m_note.GetPrintSetup();
}

// Takes the setup and the orientation from the control. Rows, copies, origins and the other
// options are written as the members hold them, so a caller has to update those members first.
void CPrintDlg::CollectSettings()
{
    m_printSetup = m_note.GetPrintSetup();
    const auto* bytes = std::get_if<NoteBytes>(&m_printSetup);
    // Without a byte block there is no setup text to format, and nothing is written: the settings
    // file keeps its old contents.
    if (!bytes)
        return;
    m_orientation = static_cast<int>(m_note.GetOrientation());
    const print::PrintOptions options{m_printFixedText, m_printTable, m_skipBlankRows,
                                      m_marginWarning,  m_textColor,  m_orientation};
    m_otherPrintSet = print::FormatOptions(options);
    SaveSettings(m_noteTypeName, print::FormatPrintSetup(*bytes), m_rowsPerPage, m_copies, m_originX, m_originY,
                 m_otherPrintSet);
}

void CPrintDlg::SaveSettings(const CString& noteType, const CString& printSetup, int rowsPerPage, int copies,
                             int originX, int originY, const CString& otherPrintSet)
{
    print::WriteSettings(SettingsFile(noteType), printSetup, rowsPerPage, copies, originX, originY, otherPrintSet);
}

void CPrintDlg::SetEditedFlag(const CString& noteType, int flag)
{
    print::WriteEditedFlag(SettingsFile(noteType), flag);
}

// Works by selection: each SelectByProperty picks the objects that the following
// SetSelectedProperty changes, so the pairs must stay together and in this order.
void CPrintDlg::ApplyOptions()
{
    m_note.SelectByProperty(u"Type", NoteVariant(std::int32_t{NOTE_TYPE_TABLE}));
    // The table is not removed when its printing is off; its lines turn white (0xFFFFFF) instead
    // of black (0) and vanish on white paper.
    m_note.SetSelectedProperty(u"LineColor", NoteVariant(std::int32_t{m_printTable ? 0 : 0xFFFFFF}));
    m_note.SelectByProperty(u"Type", NoteVariant(std::int32_t{NOTE_TYPE_FIXED_TEXT}));
    // This value travels as an 8-bit integer, unlike the 32-bit ones around it. NoteVariant
    // carries the type along with the number, so a plain int here would be a different value.
    m_note.SetSelectedProperty(u"PrintVisible",
                               NoteVariant(std::int8_t{static_cast<std::int8_t>(m_printFixedText ? 1 : 0)}));
    // Only exactly 1 switches the skipping on; any other number counts as off.
    m_note.SetSkipBlankRows(m_skipBlankRows == 1 ? TRUE : FALSE);
    m_note.SelectByProperty(u"Type", NoteVariant(std::int32_t{NOTE_TYPE_ACTIVE_TEXT}));
    m_note.SetSelectedProperty(u"TextColor", NoteVariant(static_cast<std::int32_t>(m_textColor)));
    m_note.SelectByProperty(u"Layer", NoteVariant(std::int32_t{0}));
    m_note.SetOriginX(static_cast<short>(m_originX));
    m_note.SetOriginY(static_cast<short>(m_originY));
}

void CPrintDlg::OnOtherSettings()
{
    CPrintSetDlg dlg;
    dlg.m_strCopies.Format(u"%d", m_copies);
    dlg.m_strRowsPerPage.Format(u"%d", m_rowsPerPage);
    dlg.m_strEntryCount.Format(u"%d", m_entryCount);
    dlg.m_skipBlankRows = m_skipBlankRows;
    dlg.m_printFixedText = m_printFixedText;
    dlg.m_marginWarning = m_marginWarning;
    dlg.m_printTable = m_printTable;
    dlg.m_textColor = m_textColor;
    // The origins are fetched from the control before they are shown, so both members are
    // refreshed even if the dialog is then cancelled.
    m_originX = m_note.GetOriginX();
    m_originY = m_note.GetOriginY();
    dlg.m_strOriginX.Format(u"%d", m_originX);
    dlg.m_strOriginY.Format(u"%d", m_originY);
    if (dlg.DoModal() != IDOK)
        return;

    m_rowsPerPage = _wtoi(dlg.m_strRowsPerPage.GetString());
    m_entryCount = _wtoi(dlg.m_strEntryCount.GetString());
    // _wtoi gives 0 for text that starts with no number, so an empty copies box becomes 0 and is
    // then raised to 1.
    m_copies = _wtoi(dlg.m_strCopies.GetString());
    // No copies at all would print nothing: one is the least.
    if (m_copies < 1)
        m_copies = 1;
    m_originX = _wtoi(dlg.m_strOriginX.GetString());
    m_originY = _wtoi(dlg.m_strOriginY.GetString());
    m_skipBlankRows = dlg.m_skipBlankRows;
    m_printFixedText = dlg.m_printFixedText;
    m_marginWarning = dlg.m_marginWarning;
    m_printTable = dlg.m_printTable;
    m_textColor = dlg.m_textColor;
    // Runs before the save so that the template is stored with the new colours, visibility and
    // origins. Rows and copies are not sent here; the save writes them to the settings file, from
    // which the next ApplySettings hands them to the control.
    ApplyOptions();
    if (SaveTemplateFile())
        ShowMessageBox(u"打印", u"设置成功", 0, 0, this);
}
