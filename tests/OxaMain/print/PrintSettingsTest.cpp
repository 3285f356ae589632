// The print settings file and the options dialog.
#include "PrintTestSupport.h"

#include "print/PrintDlg.h"
#include "print/PrintSetDlg.h"
#include "print/PrintSettingsFile.h"

#include <platform/kits/Note.h>

namespace {

using namespace print_test;

// Adds nothing to WorkFolder and only gives these tests their suite name; gtest builds a fresh
// object of it for each test.
class PrintSettings : public WorkFolder {};

// Each case goes through the same settings file, and all six fields are compared, so an item that
// is wrongly touched shows up as well as one that is wrongly read.
TEST_F(PrintSettings, OtherPrintSetSetsOnlyTheItemsItHas)
{
    struct Case {
        const char* what;
        const char16_t* text; // nullptr: no key
        print::PrintOptions expected;
    };
    // 7 is used in no case's text, so a field that still holds 7 after the read was left alone,
    // while a 0 must have come from the read.
    const print::PrintOptions start{7, 7, 7, 7, 7, 7};
    // An item that is present is taken even if it is not a number: "a" gives 0, not 7. An item
    // that is missing leaves its field alone: "1|0" sets the first two fields to 1 and 0, and the
    // other four stay 7.
    const Case cases[] = {
        {"no key", nullptr, start},
        {"empty", u"", start},
        {"six items", u"0|0|0|1|255|1", {0, 0, 0, 1, 255, 1}},
        {"two items", u"1|0", {1, 0, 7, 7, 7, 7}},
        {"no numbers", u"a|b|c|d|e|f", {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const CString file = SettingsFile(u"销售单");
        // Passing nullptr as the value deletes the key. The cases share one file, so without this
        // the text of the case before would still be there. It also keeps "no key" apart from
        // "empty", where the key exists with no text.
        WritePrivateProfileString(u"NoteType", u"OtherPrintSet", nullptr, file);
        if (c.text)
            Put(file, u"NoteType", u"OtherPrintSet", c.text);
        // ReadOptions changes the options it is given, so every case needs its own copy of the
        // start values.
        print::PrintOptions options = start;
        print::ReadOptions(file, options);
        EXPECT_EQ(options.printFixedText, c.expected.printFixedText) << c.what;
        EXPECT_EQ(options.printTable, c.expected.printTable) << c.what;
        EXPECT_EQ(options.skipBlankRows, c.expected.skipBlankRows) << c.what;
        EXPECT_EQ(options.marginWarning, c.expected.marginWarning) << c.what;
        EXPECT_EQ(options.textColor, c.expected.textColor) << c.what;
        EXPECT_EQ(options.orientation, c.expected.orientation) << c.what;
    }
}

TEST_F(PrintSettings, PageSettingsDefaultsAndSafeCopies)
{
    const CString file = SettingsFile(u"销售单");
    // Only FPrintSetup is in the file here, so the four values below are what ReadPageSettings
    // gives for missing keys: 0 for the rows and both origins, but 1 for the copies.
    Put(file, u"NoteType", u"FPrintSetup", u"1|2|3");
    print::PrintPageSettings page = print::ReadPageSettings(file);
    EXPECT_EQ(page.rowsPerPage, 0);
    EXPECT_EQ(page.copies, 1);
    EXPECT_EQ(page.originX, 0);
    EXPECT_EQ(page.originY, 0);

    // Now all four keys exist. FPageCount of 0 is raised to 1, and FTop holds text that is no
    // number and reads as 0, while the two good values come through as written.
    Put(file, u"NoteType", u"FEntrysPerNote", u"25");
    Put(file, u"NoteType", u"FPageCount", u"0");
    Put(file, u"NoteType", u"FLeft", u"12");
    Put(file, u"NoteType", u"FTop", u"mm");
    page = print::ReadPageSettings(file);
    EXPECT_EQ(page.rowsPerPage, 25);
    EXPECT_EQ(page.copies, 1); // no copies would print nothing
    EXPECT_EQ(page.originX, 12);
    EXPECT_EQ(page.originY, 0);
}

// The check passes only once the file exists and has an FPrintSetup entry; the test builds the
// file up one key at a time to see both refusals.
TEST_F(PrintSettings, CheckSettingsFileWantsAPrinterSetup)
{
    CPrintDlg dlg;
    dlg.m_workPath = m_work;
    EXPECT_FALSE(dlg.CheckSettingsFile(u"销售单"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, CString(u"打印配置文件不存在：销售单！请确认！"));

    // From here on no box may appear. The check for an empty list at the end covers both calls
    // below, so a file that exists but lacks FPrintSetup is refused without a message.
    Boxes().clear();
    Put(SettingsFile(u"销售单"), u"NoteType", u"FEntrysPerNote", u"18");
    EXPECT_FALSE(dlg.CheckSettingsFile(u"销售单"));
    Put(SettingsFile(u"销售单"), u"NoteType", u"FPrintSetup", u"80|68");
    EXPECT_TRUE(dlg.CheckSettingsFile(u"销售单"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintSettings, ANewFileGetsTheSixKeysAndNoCitations)
{
    CPrintDlg dlg;
    dlg.m_workPath = m_work;
    // The plain numbers are, in this order, the rows per page, the copies, the left and the top
    // origin, as the reads below show. The values differ from each other, so two swapped arguments
    // would be noticed.
    dlg.SaveSettings(u"新单据", print::FormatPrintSetup({80, 68, 70}), 18, 2, 5, 7,
                     print::FormatOptions({1, 0, 1, 0, 255, 2}));
    const CString file = SettingsFile(u"新单据");
    EXPECT_EQ(Get(file, u"NoteType", u"FPrintSetup"), CString(u"80|68|70"));
    EXPECT_EQ(Get(file, u"NoteType", u"FEntrysPerNote"), CString(u"18"));
    EXPECT_EQ(Get(file, u"NoteType", u"FPageCount"), CString(u"2"));
    EXPECT_EQ(Get(file, u"NoteType", u"FLeft"), CString(u"5"));
    EXPECT_EQ(Get(file, u"NoteType", u"FTop"), CString(u"7"));
    EXPECT_EQ(Get(file, u"NoteType", u"OtherPrintSet"), CString(u"1|0|1|0|255|2"));
    // FIsEdited is not one of the keys SaveSettings writes; it comes from SaveTemplateFile, which
    // the next test covers.
    EXPECT_EQ(Get(file, u"NoteType", u"FIsEdited"), kMissing);
    // This looks at the raw text of the file, so a citation section would be found whatever its
    // keys are called.
    EXPECT_FALSE(ReadAll(u"\\PrintSetFiles\\新单据.ini").contains("NoteCitation"));
}

TEST_F(PrintSettings, EditedFlagOnlyForAModifiedTemplate)
{
    const CString file = SettingsFile(u"销售单");
    Put(file, u"NoteType", u"FPrintSetup", u"1");
    // The unmodified round has to come first. Both rounds use the same file, and the modified one
    // leaves FIsEdited=1 behind, which would make a later unmodified round fail.
    for (bool modified : {false, true}) {
        CPrintDlg dlg;
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = u"销售单";
        dlg.m_noteFileName = u"SaleBill.ndf";
        dlg.m_modified = modified;
        dlg.SaveTemplateFile();
        // The flag is written although the template itself could not be saved, so its presence
        // says only that the template was modified, not that the save worked.
        EXPECT_EQ(Get(file, u"NoteType", u"FIsEdited"), modified ? CString(u"1") : kMissing) << modified;
        // The control without a template could not save: said, not hidden.
        EXPECT_TRUE(SawBox(u"打印模板保存失败！"));
        EXPECT_FALSE(dlg.m_userEdited);
        EXPECT_FALSE(dlg.m_restored);
    }
}

// The options dialog as the designer fills it: limits, checks and what OK takes back.
TEST_F(PrintSettings, OptionsDialogLimitsChecksAndResult)
{
    // The fields have to be set before Create, because the dialog fills its controls from them
    // while it is being created. Those not set here, such as the origins, show what the dialog
    // does with an empty value.
    CPrintSetDlg dlg;
    dlg.m_strCopies = u"2";
    dlg.m_strRowsPerPage = u"18";
    dlg.m_strEntryCount = u"3";
    dlg.m_skipBlankRows = 1;
    dlg.m_printFixedText = 0;
    dlg.m_marginWarning = 0;
    dlg.m_printTable = 1;
    dlg.m_textColor = RGB(255, 0, 0);
    ASSERT_TRUE(dlg.Create(CPrintSetDlg::IDD));

    auto edit = [&](int id) { return static_cast<CEdit*>(dlg.GetDlgItem(id)); };
    // The limits count characters, so the copies go up to 9999 and the rows and origins up to 999.
    EXPECT_EQ(edit(CPrintSetDlg::IDC_COPIES)->GetLimitText(), 4u);
    EXPECT_EQ(edit(CPrintSetDlg::IDC_ROWS)->GetLimitText(), 3u);
    EXPECT_EQ(edit(CPrintSetDlg::IDC_ORIGIN_X)->GetLimitText(), 3u);
    EXPECT_EQ(edit(CPrintSetDlg::IDC_ORIGIN_Y)->GetLimitText(), 3u);
    CString text;
    // m_strOriginX was never set, yet its box shows 0. The page group has no such default and
    // stays empty.
    dlg.GetDlgItemText(CPrintSetDlg::IDC_ORIGIN_X, text);
    EXPECT_EQ(text, CString(u"0"));
    dlg.GetDlgItemText(CPrintSetDlg::IDC_PAGE_GROUP, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(dlg.GetDlgItem(CPrintSetDlg::IDC_ENTRIES)->IsWindowVisible());

    auto checked = [&](int id) { return static_cast<CGrapChexBox*>(dlg.GetDlgItem(id))->GetCheck(); };
    EXPECT_EQ(checked(CPrintSetDlg::IDC_SKIP_BLANK), 1);
    EXPECT_EQ(checked(CPrintSetDlg::IDC_FIXED_TEXT), 0);
    EXPECT_EQ(checked(CPrintSetDlg::IDC_TABLE), 1);

    // A click flips the check and its option.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPrintSetDlg::IDC_TABLE, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(CPrintSetDlg::IDC_TABLE)->GetSafeHwnd()));
    EXPECT_EQ(dlg.m_printTable, 0);
    EXPECT_EQ(checked(CPrintSetDlg::IDC_TABLE), 0);

    // Two boxes are changed and the rows are left as they were, so the checks after OnOK cover a
    // new value, an emptied one and an untouched one.
    dlg.SetDlgItemText(CPrintSetDlg::IDC_COPIES, u"9999");
    dlg.SetDlgItemText(CPrintSetDlg::IDC_ORIGIN_Y, u"");
    dlg.OnOK();
    EXPECT_EQ(dlg.m_strCopies, CString(u"9999"));
    // The 0 is filled in only when the dialog opens: a box that the user empties comes back as an
    // empty string, so the caller must be ready for that.
    EXPECT_EQ(dlg.m_strOriginY, CString());
    EXPECT_EQ(dlg.m_strRowsPerPage, CString(u"18"));
    // The dialog was made with Create and not run modally, so the test has to destroy its window
    // itself.
    dlg.DestroyWindow();
}

} // namespace
