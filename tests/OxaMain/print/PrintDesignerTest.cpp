// The designer window: start modes, alternatives, selection, events and closing.
#include "PrintTestSupport.h"

#include "print/PrintAlternatives.h"
#include "print/PrintDlg.h"

#include <platform/kits/Note.h>

namespace {

using namespace print_test;

class PrintDesigner : public WorkFolder {
  protected:
    void SetUp() override
    {
        WorkFolder::SetUp();
        // The hook answers for the dialogs of the print kit, so no test waits for an operator.
        platform::kits::print::SetDialogHook([](QDialog*) { return 0; });
    }
    void TearDown() override
    {
        // The hook and the hidden printer are process-wide settings. They are reset here because
        // TearDown also runs after a failed ASSERT, and the next test must not inherit them.
        platform::kits::print::SetDialogHook({});
        platform::kits::print::SetPdfPrinterHidden(false);
        WorkFolder::TearDown();
    }
    // Call this before Create or DoModal, since the initialisation works from these fields.
    void Prepare(CPrintDlg& dlg, int mode, const CString& noteType = u"销售单", const CString& file = u"SaleBill.ndf")
    {
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = noteType;
        dlg.m_noteFileName = file;
        dlg.m_title = noteType + u"打印";
        dlg.m_startMode = mode;
        // A settings file must exist for the note type, or the initialisation reports it as
        // missing; NoteTypeDefaultsWithoutSettings skips Prepare for just that reason.
        Put(SettingsFile(noteType), u"NoteType", u"FPrintSetup", u"1|2");
    }
};

TEST_F(PrintDesigner, PrintAndCloseModesEndInsideTheInitialisation)
{
    Touch(u"\\NoteFiles\\SaleBill.ndf");
    // Modes 2 and 4 get as far as opening the template and so report it; 0 and 7 end without
    // touching it. In all four DoModal has to return by itself, or the test would hang.
    for (int mode : {0, 2, 4, 7}) {
        Boxes().clear();
        CPrintDlg dlg;
        Prepare(dlg, mode);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << mode;
        EXPECT_EQ(dlg.m_initialised, 1);
        // The test's file is no template: nothing is printed, and it is said.
        const bool opens = mode == 2 || mode == 4;
        // Comparing with "opens" also checks that the message is absent. The boxes are cleared in
        // each pass, so the message of mode 2 can't count for mode 4 or 7.
        EXPECT_EQ(SawBox(u"打印模板无法打开：" + Path(u"\\NoteFiles\\SaleBill.ndf")), opens) << mode;
    }
}

TEST_F(PrintDesigner, ProbeNoPrinterAndMissingTemplate)
{
    {
        CPrintDlg dlg;
        Prepare(dlg, 1);
        // Mode 1 normally leaves the designer open; the probe flag makes it end at once, and
        // without a word about the absent template.
        dlg.m_probeOnly = 1;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_initialised, 1);
        EXPECT_TRUE(Boxes().empty());
    }
    {
        // The template is put in place so that the hidden printer is the only obstacle left.
        Touch(u"\\NoteFiles\\SaleBill.ndf");
        platform::kits::print::SetPdfPrinterHidden(true);
        CPrintDlg dlg;
        Prepare(dlg, 2);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(SawBox(u"您还没有安装打印机，请安装打印机！"));
        platform::kits::print::SetPdfPrinterHidden(false);
    }
    {
        Boxes().clear();
        CPrintDlg dlg;
        Prepare(dlg, 2, u"进货单", u"PurBill.ndf");
        // Create is used instead of DoModal because this window stays open, and a modal loop would
        // never return.
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
        // Said, and the window stays for the operator to close.
        EXPECT_TRUE(SawBox(u"打印模板不存在！请确认！"));
        EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
        dlg.DestroyWindow();
    }
}

TEST_F(PrintDesigner, NoteTypeDefaultsWithoutSettings)
{
    Touch(u"\\NoteFiles\\SaleBillList.ndf");
    Touch(u"\\NoteFiles\\SaleBill.ndf");
    struct Case {
        const char16_t* type;
        const char16_t* file;
        int orientation, rows;
    } const cases[] = {{u"销售单列表", u"SaleBillList.ndf", NOTE_PORTRAIT, 30},
                       {u"销售单", u"SaleBill.ndf", NOTE_LANDSCAPE, 18}};
    // Without a settings file the defaults depend on the note type: the list gets portrait with 30
    // rows, the bill landscape with 18. Prepare is not used, as it would write that file.
    for (const Case& c : cases) {
        CPrintDlg dlg;
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = c.type;
        dlg.m_noteFileName = c.file;
        dlg.m_startMode = 1;
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
        EXPECT_TRUE(SawBox(CString(u"打印配置文件不存在：") + c.type + u"！请确认！"));
        EXPECT_EQ(dlg.m_note.GetOrientation(), c.orientation);
        EXPECT_EQ(dlg.m_rowsPerPage, c.rows);
        dlg.DestroyWindow();
    }
}

// 1240 is offered for every type here and 1241 for all but the list. 1242 is added only for 销售单
// and 1243 only for 应收对账单.
TEST_F(PrintDesigner, RestoreMenuOffersByNoteType)
{
    using V = std::vector<unsigned>;
    EXPECT_EQ(print::RestoreMenuItems(u"销售单"), (V{1240, 1241, 1242}));
    EXPECT_EQ(print::RestoreMenuItems(u"应收对账单"), (V{1240, 1241, 1243}));
    EXPECT_EQ(print::RestoreMenuItems(u"货品库存"), (V{1240, 1241}));
    EXPECT_EQ(print::RestoreMenuItems(u"销售单列表"), (V{1240}));
    EXPECT_EQ(print::RestoreMenuItems(u"进货单"), (V{1240, 1241}));
}

TEST_F(PrintDesigner, SecondAndStandardTemplateSetUseNewTemplate)
{
    const CString sys = Path(u"\\UserCfg\\SysSetting.ini");
    // The window is never created: both template calls have to work from the prepared fields
    // alone.
    CPrintDlg dlg;
    Prepare(dlg, 1, u"应收对账单", u"RecAccountChecking.ndf");

    // Missing alternatives: said, nothing restored, the setting untouched.
    dlg.UseSecondTemplate();
    EXPECT_TRUE(SawBox(u"应收对账单的打印模板不存在！请确认！"));
    EXPECT_FALSE(dlg.m_restored);
    EXPECT_EQ(Get(sys, u"SYSCONFIG", u"UseNewTemplate"), kMissing);

    Touch(u"\\SamllNoteFiles\\RecAccountChecking.ndf");
    Touch(u"\\BackupNoteFiles\\RecAccountChecking.ndf");
    dlg.UseSecondTemplate();
    EXPECT_TRUE(dlg.m_restored);
    EXPECT_EQ(Get(sys, u"SYSCONFIG", u"UseNewTemplate"), CString(u"1"));
    // Going back to the standard template writes "0" instead of removing the key, so the setting
    // stays present once either template has been chosen.
    dlg.RestoreStandardTemplate();
    EXPECT_EQ(dlg.m_altTemplatePath, Path(u"\\BackupNoteFiles\\RecAccountChecking.ndf"));
    EXPECT_EQ(Get(sys, u"SYSCONFIG", u"UseNewTemplate"), CString(u"0"));
}

TEST_F(PrintDesigner, AlignButtonsFollowTheSelection)
{
    Touch(u"\\NoteFiles\\SaleBill.ndf");
    CPrintDlg dlg;
    Prepare(dlg, 1);
    ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
    const int alignIds[] = {1591, 1592, 1593, 1594, 1595, 1596, 1597};
    auto enabledCount = [&] {
        int n = 0;
        for (int id : alignIds)
            n += dlg.GetDlgItem(id)->IsWindowEnabled() ? 1 : 0;
        return n;
    };
    auto propertiesEnabled = [&] {
        for (const auto& item : dlg.MenuItems(CPrintDlg::IDC_MENU_EDIT))
            if (item.id == CPrintDlg::ID_EDIT_PROPERTIES)
                return item.enabled;
        // A missing entry also reads as disabled, so the EXPECT_TRUE further down is what proves
        // that the entry exists.
        return false;
    };
    EXPECT_EQ(enabledCount(), 0);
    EXPECT_FALSE(propertiesEnabled());

    // One selected object opens its properties but leaves nothing to align it with, so the seven
    // buttons stay off until the next call reports two.
    dlg.OnNoteSelection(1, 0, 0, 1, 0, 0);
    EXPECT_EQ(enabledCount(), 0);
    EXPECT_TRUE(propertiesEnabled());
    dlg.OnNoteSelection(2, 0, 0, 1, 1, 0);
    EXPECT_EQ(enabledCount(), 7);
    // Entries with id 0 are passed over, whatever their state.
    for (const auto& item : dlg.MenuItems(CPrintDlg::IDC_MENU_OPERATE))
        EXPECT_TRUE(item.id == 0 || item.enabled);
    dlg.OnNoteSelection(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(enabledCount(), 0);
    EXPECT_FALSE(propertiesEnabled());
    dlg.DestroyWindow();
}

TEST_F(PrintDesigner, UndoStepsMarkModifiedUntilSaved)
{
    CPrintDlg dlg;
    Prepare(dlg, 1);
    NoteVariant none;
    // Zero steps to undo means there is no change, so the event alone must not mark the template
    // as modified.
    dlg.OnNoteEvent(u"UndoRedoChange", NoteVariant(std::int32_t{0}), none, none);
    EXPECT_FALSE(dlg.m_modified);
    dlg.OnNoteEvent(u"UndoRedoChange", NoteVariant(std::int32_t{2}), none, none);
    EXPECT_TRUE(dlg.m_modified);
    EXPECT_TRUE(dlg.m_userEdited);
    dlg.OnNoteEvent(u"EndPrint", none, none, none);
    EXPECT_TRUE(dlg.m_modified); // still the operator's change

    // Saving does not clear the mark by itself; the next EndPrint does. An EndPrint without a save
    // before it, as above, keeps the mark, so the order of the two matters.
    dlg.SaveTemplateFile();
    EXPECT_TRUE(dlg.m_modified);
    dlg.OnNoteEvent(u"EndPrint", none, none, none);
    EXPECT_FALSE(dlg.m_modified);
}

TEST_F(PrintDesigner, CloseAsksToSaveAChangedOrRestoredTemplate)
{
    // Only the backup copy exists at the start, so the designer opens that one, and its path is
    // what remains when the operator declines to save.
    Touch(u"\\BackupNoteFiles\\SaleBill.ndf");
    struct Case {
        bool modified, restored;
        const char16_t* question; // nullptr: none
    } const cases[] = {{true, false, u"模板已修改，是否保存？"},
                       {true, true, u"模板已修改，是否保存？"},
                       {false, true, u"模板已恢复为初始模板，是否保存？"},
                       {false, false, nullptr}};
    // A modification outranks a restore: with both flags set only the first question is asked.
    // Each case runs with both answers, 1 for 是 and 2 for 否.
    for (const Case& c : cases) {
        for (int answer : {1, 2}) {
            QFile::remove(QString::fromStdString(Native(u"\\NoteFiles\\SaleBill.ndf"))); // an earlier 是 saved it
            Boxes().clear();
            BoxAnswer() = answer;
            CPrintDlg dlg;
            Prepare(dlg, 1);
            ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
            // Messages raised by Create are dropped here, so that Boxes()[0] is the question asked
            // on closing.
            Boxes().clear();
            dlg.m_modified = c.modified;
            dlg.m_restored = c.restored;
            dlg.OnCloseDesigner();
            if (!c.question) {
                EXPECT_TRUE(Boxes().empty());
            } else {
                ASSERT_FALSE(Boxes().empty());
                EXPECT_EQ(Boxes()[0].caption, CString(u"保存打印模板"));
                EXPECT_EQ(Boxes()[0].text, CString(c.question));
                // 否 leaves the template where it was; 是 saves it into "\NoteFiles\".
                EXPECT_EQ(dlg.m_templatePath,
                          Path(answer == 1 ? u"\\NoteFiles\\SaleBill.ndf" : u"\\BackupNoteFiles\\SaleBill.ndf"));
            }
            EXPECT_FALSE(Exists(u"\\NoteFiles\\SaleBill.ndf") && answer == 2);
            // Closing may already have destroyed the window.
            if (::IsWindow(dlg.GetSafeHwnd()))
                dlg.DestroyWindow();
        }
    }
}

TEST_F(PrintDesigner, PrintInitErrorAsksOnlyWithTheWarningOption)
{
    const CString question = u"可打印幅面太小，请调整打印页面或页边距及纸张方向！现在调整吗？";
    NoteVariant none;
    // The question needs the option switched on and a 32-bit value of 1. The last case holds the
    // same 1 as a 16-bit value and must stay silent, so the type of the variant counts too.
    struct Case {
        int warning;
        NoteVariant v;
        bool asks;
    } const cases[] = {{1, NoteVariant(std::int32_t{1}), true},
                       {0, NoteVariant(std::int32_t{1}), false},
                       {1, NoteVariant(std::int32_t{0}), false},
                       {1, NoteVariant(std::int16_t{1}), false}};
    for (const Case& c : cases) {
        Boxes().clear();
        CPrintDlg dlg;
        Prepare(dlg, 1);
        dlg.m_marginWarning = c.warning;
        dlg.OnNoteEvent(u"PrintInitError", c.v, none, none);
        EXPECT_EQ(SawBox(question), c.asks);
    }
}

TEST_F(PrintDesigner, ReprintAfterAdjustKeepsTheScreensValues)
{
    Touch(u"\\NoteFiles\\SaleBill.ndf");
    const CString sample = Path(u"\\PrintSetFiles\\SystemPrintTestData.ini");
    // The sample entries combine into one print variable: EntryNoSet and KeySet form the key
    // "-1|StoreName", and the value is joined with its type to "样例商店|varchar".
    Put(sample, u"销售单", u"KeySet", u"StoreName");
    Put(sample, u"销售单", u"EntryNoSet", u"-1");
    Put(sample, u"销售单", u"KeywordTypeSet", u"varchar");
    Put(sample, u"销售单", u"StoreName", u"样例商店");

    // The first pass sets a real value before Create, and neither the initialisation nor the
    // adjustment may replace it with the sample. The second pass sets none, so the sample fills
    // the gap.
    for (bool screen : {true, false}) {
        CPrintDlg dlg;
        Prepare(dlg, 1);
        if (screen)
            dlg.m_printVars[u"-1|StoreName"] = u"真实商店|varchar";
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
        dlg.m_reprintAfterAdjust = true;
        dlg.m_marginWarning = 1;
        // The answer has to be set before the event, because the question is asked while the event
        // is being handled.
        BoxAnswer() = 1;
        NoteVariant none;
        dlg.OnNoteEvent(u"PrintInitError", NoteVariant(std::int32_t{1}), none, none);
        EXPECT_EQ(dlg.m_printVars[u"-1|StoreName"], CString(screen ? u"真实商店|varchar" : u"样例商店|varchar"));
        dlg.DestroyWindow();
    }
}

} // namespace
