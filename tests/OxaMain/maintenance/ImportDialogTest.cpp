// The import dialog of the lists, driven from inside its modal loop: the texts
// of each kind, the remembered file of the bill kinds, the keys it swallows,
// what it hands back per kind and the template download. No service is needed.
#include "ClientHarness.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "maintenance/DataImprotDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Gives the tests a view of the tip and the two format radios, which the dialog keeps as members.
// The inherited constructors let it be created just like the dialog itself.
class Probe : public CDataImprotDlg {
  public:
    using CDataImprotDlg::CDataImprotDlg;
    std::string ShownTip() const { return Utf8(m_tip.GetShownText()); }
    bool TxtChecked() { return m_radTxt.GetCheck() != 0; }
    bool ExcelChecked() { return m_radExcel.GetCheck() != 0; }
};

HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

// Sends the button's notification straight to the dialog. SendMessageW returns only after the
// handler has run, so the next line of a test can already read its effect.
void Click(const CWnd& dlg, int id)
{
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, id)));
}

std::string Text(const CWnd& dlg, int id)
{
    return WindowText(Item(dlg, id));
}

// A program folder without a running service; boxes are recorded, file
// dialogs and the shell's "open" answered by the test.
class ImportDialog : public ::testing::Test {
  protected:
    ImportDialog() : m_harness(ClientHarness::Options{false, false, {}, false}) {}
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    void TearDown() override
    {
        // The file dialog hook captures the fixture, so it must be removed before the fixture is
        // destroyed; otherwise a later dialog would call into a dead object.
        platform::SetFileDialogHook({});
        platform::SetShellOpenHook({});
    }

    fs::path Root() const { return fs::path(m_harness.NativeWorkPath()); }
    CString Program(const fs::path& path) const { return platform::FromNativePath(path.string()); }
    // A file that exists, under the test's folder.
    CString MakeFile(const std::string& name, const std::string& content = "x")
    {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is handed out.
        std::ofstream(Root() / name) << content;
        return Program(Root() / name);
    }
    std::string Setting(const char16_t* key) const
    {
        char16_t buffer[512] = {};
        GetPrivateProfileString(u"USERDATA", key, u"<none>", buffer, 512,
                                m_harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
        return platform::WideToUtf8(std::u16string_view(buffer));
    }
    // Records each request in m_asked and answers it with the given path; an empty optional stands
    // for a cancelled dialog. The path is captured by value because the hook outlives this call.
    void AnswerFileDialogs(std::optional<CString> path)
    {
        platform::SetFileDialogHook([this, path](const platform::FileDialogRequest& request, int*) {
            m_asked.push_back(request);
            return path;
        });
    }

    // Opens the dialog of the kind, runs the actions once it is up and answers DoModal's result.
    INT_PTR Run(Probe& dlg, const std::function<void()>& actions)
    {
        // DoModal blocks until the dialog ends, so the script has to be set up and started before
        // it, and the actions have to close the dialog themselves. The references they capture
        // stay valid because Run returns only after the loop has ended.
        ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
        script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }).Do(actions);
        script.Start();
        const INT_PTR result = dlg.DoModal();
        // Checked here because several tests ignore the result of Run and would otherwise miss a
        // script that never got to its actions.
        EXPECT_EQ(script.Failure(), "");
        return result;
    }
    // Types the path and imports; the dialog's result.
    INT_PTR Import(Probe& dlg, const CString& path, bool txt = false)
    {
        return Run(dlg, [&] {
            // The format has to be chosen before the path is typed, since switching it empties the
            // path edit.
            if (txt)
                Click(dlg, CDataImprotDlg::IDC_TXT);
            SetWindowTextW(Item(dlg, CDataImprotDlg::IDC_PATH), path);
            Click(dlg, CDataImprotDlg::IDC_IMPORT);
            // An accepted import fills m_filePath and gives IDOK. With a refused one the loop
            // would never end, so IDABORT is forced and the caller's check for IDOK fails instead
            // of hanging.
            if (dlg.m_filePath.IsEmpty()) // refused: the dialog would stay open
                dlg.EndDialog(IDABORT);
        });
    }

    ClientHarness m_harness;
    std::vector<platform::FileDialogRequest> m_asked;
};

TEST_F(ImportDialog, EachKindNamesItsTitleHintLinkAndTemplate)
{
    struct Case {
        int kind;
        const char* title;
        const char* templateName;
    };
    // Kind 9 stands for a kind without texts of its own: it gets the bare title and an empty
    // template name.
    const Case cases[] = {
        {1, "客户资料导入", "客户资料导入模板"},
        {2, "供应商资料导入", "供应商资料导入模板"},
        {3, "大客户批发价导入", "大客户批发价资料导入模板"}, // the template's name is not the title's
        {4, "货品资料导入", "货品资料导入模板"},
        {5, "销售资料导入", "销售资料导入模板"},
        {6, "进货资料导入", "进货资料导入模板"},
        {7, "通讯录导入", "通讯录导入模板"},
        {9, "导入", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Utf8(CDataImprotDlg::TemplateName(c.kind)), c.templateName);
        Probe dlg;
        dlg.m_importKind = c.kind;
        // The texts are collected while the dialog is up and compared after it has closed, when
        // its controls no longer exist to be read.
        std::string title, hint, link, prompt;
        bool radios = false, shot = false;
        EXPECT_EQ(Run(dlg,
                      [&] {
                          shot = SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR),
                                          QStringLiteral("data-import-%1").arg(c.kind));
                          title = WindowText(dlg.m_hWnd);
                          hint = Text(dlg, CDataImprotDlg::IDC_TEMPLATE_NAME);
                          link = Text(dlg, CDataImprotDlg::IDC_DOWNLOAD);
                          prompt = Text(dlg, CDataImprotDlg::IDC_PROMPT);
                          radios = IsWindowVisible(Item(dlg, CDataImprotDlg::IDC_TXT)) != FALSE;
                          Click(dlg, CDataImprotDlg::IDC_CANCEL);
                      }),
                  IDCANCEL);
        // Hint and link are built from KindName and not from TemplateName, so kind 9 still shows a
        // hint although its template name is empty.
        const std::string name = Utf8(CDataImprotDlg::KindName(c.kind));
        EXPECT_TRUE(shot);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(hint, name + "导入模板");
        EXPECT_EQ(link, "点此下载" + name + "导入模板");
        // Only kinds 5 and 6 can read text files as well as workbooks, so only they show the
        // format radios and ask for a format instead of an Excel file.
        const bool bill = c.kind == 5 || c.kind == 6;
        EXPECT_EQ(radios, bill);
        EXPECT_EQ(prompt, bill ? "请选择要导入文件格式" : "请选择要导入的Excel文件：");
    }
}

TEST_F(ImportDialog, SalesAndPurchaseEachRememberTheirOwnFileAndFormat)
{
    const CString sales = MakeFile("sales.xlsx");
    const CString purchase = MakeFile("purchase.txt");
    {
        Probe dlg;
        dlg.m_importKind = 5;
        ASSERT_EQ(Import(dlg, sales), IDOK);
        EXPECT_EQ(Utf8(dlg.m_billFilePath), Utf8(sales));
        EXPECT_EQ(Utf8(dlg.m_filePath), Utf8(sales));
        EXPECT_EQ(dlg.m_txtFormat, 0);
        EXPECT_EQ(dlg.m_imported, 1);
    }
    {
        Probe dlg;
        dlg.m_importKind = 6;
        ASSERT_EQ(Import(dlg, purchase, true), IDOK);
        EXPECT_EQ(Utf8(dlg.m_billFilePath), Utf8(purchase));
        EXPECT_EQ(dlg.m_txtFormat, 1);
    }
    // Kind 5 is stored under ImportPath and ImportExcel, kind 6 under mportPath and mportExcel, so
    // neither overwrites the other. The Excel value is the reverse of m_txtFormat: the purchase
    // import with m_txtFormat 1 is stored as "0".
    EXPECT_EQ(Setting(u"ImportPath"), Utf8(sales));
    EXPECT_EQ(Setting(u"ImportExcel"), "1");
    EXPECT_EQ(Setting(u"mportPath"), Utf8(purchase));
    EXPECT_EQ(Setting(u"mportExcel"), "0");

    struct Reopen {
        int kind;
        CString path;
        bool txt;
    };
    // These are new dialog objects, so the path and format they show can only come from the
    // settings file. For kind 6 the path must also survive the selection of the text format during
    // opening.
    for (const Reopen& r : {Reopen{5, sales, false}, Reopen{6, purchase, true}}) {
        SCOPED_TRACE(r.kind);
        Probe dlg;
        dlg.m_importKind = r.kind;
        std::string shown;
        bool txt = false, excel = false;
        Run(dlg, [&] {
            shown = Text(dlg, CDataImprotDlg::IDC_PATH);
            txt = dlg.TxtChecked();
            excel = dlg.ExcelChecked();
            Click(dlg, CDataImprotDlg::IDC_CANCEL);
        });
        EXPECT_EQ(shown, Utf8(r.path));
        EXPECT_EQ(txt, r.txt);
        EXPECT_EQ(excel, !r.txt);
    }
}

TEST_F(ImportDialog, SwitchingTheFormatEmptiesThePathAndTheChosenOneDoesNot)
{
    // Only the path is stored, not the format. The dialog then opens with Excel chosen, which the
    // first click below relies on.
    WritePrivateProfileString(u"USERDATA", u"ImportPath", MakeFile("remembered.xlsx"),
                              m_harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
    Probe dlg;
    dlg.m_importKind = 5;
    std::string afterExcel, afterTxt, afterExcelAgain;
    bool txt = false;
    Run(dlg, [&] {
        Click(dlg, CDataImprotDlg::IDC_EXCEL); // already chosen
        afterExcel = Text(dlg, CDataImprotDlg::IDC_PATH);
        Click(dlg, CDataImprotDlg::IDC_TXT);
        afterTxt = Text(dlg, CDataImprotDlg::IDC_PATH);
        txt = dlg.TxtChecked();
        SetWindowTextW(Item(dlg, CDataImprotDlg::IDC_PATH), u"typed.txt");
        // Txt is already chosen at this point, so this second click is no switch and the typed
        // path has to stay.
        Click(dlg, CDataImprotDlg::IDC_TXT);
        afterExcelAgain = Text(dlg, CDataImprotDlg::IDC_PATH);
        Click(dlg, CDataImprotDlg::IDC_CANCEL);
    });
    EXPECT_NE(afterExcel, "") << "clicking the chosen format keeps the path";
    EXPECT_EQ(afterTxt, "");
    EXPECT_TRUE(txt);
    EXPECT_EQ(afterExcelAgain, "typed.txt");
}

TEST_F(ImportDialog, EnterAndEscapeAreSwallowedAndAnEmptyPathGetsTheBalloon)
{
    const CString file = MakeFile("list.xlsx");
    Probe dlg;
    dlg.m_importKind = 1;
    BOOL enter = FALSE, escape = FALSE;
    bool openAfterKeys = false, openAfterEmpty = false;
    HWND focus = nullptr, pathEdit = nullptr;
    std::string tip;
    Run(dlg, [&] {
        const HWND edit = Item(dlg, CDataImprotDlg::IDC_PATH);
        // A path that exists is entered first, so that an Enter which got through would really
        // import and close the dialog.
        SetWindowTextW(edit, file);
        ::SetFocus(edit);
        // Hands each key press to PreTranslateMessage as the message loop would. TRUE means the
        // message is used up; otherwise the dialog's default handling would turn Enter into OK and
        // Esc into Cancel.
        for (auto [vk, result] : {std::pair{VK_RETURN, &enter}, std::pair{VK_ESCAPE, &escape}}) {
            MSG msg{};
            msg.hwnd = edit;
            msg.message = WM_KEYDOWN;
            msg.wParam = vk;
            *result = dlg.PreTranslateMessage(&msg);
        }
        openAfterKeys = IsWindowVisible(dlg.m_hWnd) != FALSE;
        SetWindowTextW(edit, u"");
        ::SetFocus(Item(dlg, CDataImprotDlg::IDC_BROWSE));
        // Focus was moved to the browse button just before, so finding it in the path edit
        // afterwards proves that the refused import put it there.
        Click(dlg, CDataImprotDlg::IDC_IMPORT);
        openAfterEmpty = IsWindowVisible(dlg.m_hWnd) != FALSE;
        tip = dlg.ShownTip();
        focus = ::GetFocus();
        pathEdit = edit;
        Click(dlg, CDataImprotDlg::IDC_CANCEL);
    });
    EXPECT_TRUE(enter);
    EXPECT_TRUE(escape);
    EXPECT_TRUE(openAfterKeys) << "Enter in the path edit does not import";
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_EQ(tip, "请选择需要导入的数据");
    EXPECT_EQ(focus, pathEdit);
    EXPECT_EQ(dlg.m_imported, 0);
    // The empty path is reported by the balloon alone, without a message box.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ImportDialog, AMissingFileIsNamedAndTheDialogStaysOpen)
{
    // The file is never created, so the path is well formed but leads nowhere.
    const CString missing = Program(Root() / "gone.xlsx");
    Probe dlg;
    dlg.m_importKind = 2;
    bool open = false;
    Run(dlg, [&] {
        SetWindowTextW(Item(dlg, CDataImprotDlg::IDC_PATH), missing);
        Click(dlg, CDataImprotDlg::IDC_IMPORT);
        open = IsWindowVisible(dlg.m_hWnd) != FALSE;
        Click(dlg, CDataImprotDlg::IDC_CANCEL);
    });
    EXPECT_TRUE(open);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // Unlike an empty path, a missing file is reported in a message box. m_filePath must stay
    // empty, because it tells an accepted import from a refused one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "导入");
    EXPECT_EQ(Utf8(boxes[0].text), "不能打开" + Utf8(missing) + "，\r\n 请确认该文件是否存在？");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_TRUE(dlg.m_filePath.IsEmpty());
}

TEST_F(ImportDialog, WhatEachKindHandsBack)
{
    // Kind 7 imports itself: a file that is no workbook imports nothing, and the dialog still closes.
    const CString file = MakeFile("list.xlsx", "not a workbook");
    struct Case {
        int kind;
        int imported;
        size_t boxes;
    };
    // All of these kinds close with IDOK and hand back the path, so only m_imported tells them
    // apart: 1 for kinds 1 to 3, 0 for kinds 4 and 8, and 0 for kind 7 because its own import of
    // this file fails with one box.
    for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 1, 0}, Case{4, 0, 0}, Case{7, 0, 1}, Case{8, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        Probe dlg;
        dlg.m_importKind = c.kind;
        ASSERT_EQ(Import(dlg, file), IDOK);
        EXPECT_EQ(dlg.m_imported, c.imported);
        EXPECT_EQ(Utf8(dlg.m_filePath), Utf8(file));
        EXPECT_TRUE(dlg.m_billFilePath.IsEmpty()) << "only the bill kinds set it";
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            // rfind with position 0 matches only at the start, so this compares the beginning of
            // the text. The reason after the colon is left open.
            EXPECT_EQ(Utf8(boxes[0].text).rfind("无法读取文件" + Utf8(file) + "：", 0), 0u) << Utf8(boxes[0].text);
        }
    }
    EXPECT_EQ(Setting(u"ImportPath"), "<none>") << "other kinds remember nothing";
}

TEST_F(ImportDialog, TheCloseBoxClosesWithOkOnlyAfterAnImport)
{
    for (int imported : {0, 1}) {
        Probe dlg;
        dlg.m_importKind = 1;
        // Set before the dialog opens, so opening it must not reset the value. With 0 the close
        // box gives IDCANCEL, with 1 IDOK.
        dlg.m_imported = imported;
        EXPECT_EQ(Run(dlg, [&] { Click(dlg, CDataImprotDlg::IDC_CLOSE_BOX); }), imported ? IDOK : IDCANCEL);
    }
    Probe dlg;
    dlg.m_importKind = 1;
    dlg.m_imported = 1;
    EXPECT_EQ(Run(dlg, [&] { Click(dlg, CDataImprotDlg::IDC_CANCEL); }), IDCANCEL) << "取消 always cancels";
}

TEST_F(ImportDialog, BrowseOffersTheFormatsOfTheKind)
{
    struct Case {
        int kind;
        bool txt;
        const char* ext;
        std::vector<std::string> filters;
    };
    // Kind 1 starts with a filter that joins both workbook types, while the bill kinds list them
    // singly. The default extension is "xls" in either case.
    const Case cases[] = {
        {1, false, "xls", {"Excel 文件(*.xls;*.xlsx)", "Excel 97-2003文件(*.xls)", "Excel 2007文件(*.xlsx)"}},
        {5, false, "xls", {"Excel 97-2003文件(*.xls)", "Excel 2007文件(*.xlsx)"}},
        {6, true, "txt", {"txt文件(*.txt)"}},
    };
    // The same workbook is answered in the text case too: the chosen path is shown as it is,
    // without a check against the format.
    const CString chosen = MakeFile("chosen.xlsx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        m_asked.clear();
        AnswerFileDialogs(chosen);
        Probe dlg;
        dlg.m_importKind = c.kind;
        std::string shown;
        Run(dlg, [&] {
            if (c.txt)
                Click(dlg, CDataImprotDlg::IDC_TXT);
            Click(dlg, CDataImprotDlg::IDC_BROWSE);
            shown = Text(dlg, CDataImprotDlg::IDC_PATH);
            Click(dlg, CDataImprotDlg::IDC_CANCEL);
        });
        // One click must lead to exactly one request; m_asked is cleared per case because it
        // collects over the whole test.
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_TRUE(m_asked[0].open);
        EXPECT_EQ(Utf8(m_asked[0].title), "请选择文件");
        EXPECT_EQ(Utf8(m_asked[0].defaultExt), c.ext);
        EXPECT_TRUE(m_asked[0].flags & OFN_HIDEREADONLY);
        std::vector<std::string> names;
        for (const platform::FileFilter& filter : m_asked[0].filters)
            names.push_back(Utf8(filter.name));
        EXPECT_EQ(names, c.filters);
        EXPECT_EQ(shown, Utf8(chosen));
    }
}

// ---- the template download ----

class ImportDialogTemplate : public ImportDialog {
  protected:
    // The override replaces the base version, so that one is called explicitly for the box
    // handling. The hook reads m_shellTakes when it is called, which lets a test change the answer
    // after this setup. The inherited TearDown removes the hook.
    void SetUp() override
    {
        ImportDialog::SetUp();
        fs::create_directories(Root() / "template");
        platform::SetShellOpenHook([this](const CString& path) {
            m_opened.push_back(platform::NativePath(path));
            return m_shellTakes;
        });
    }
    // The dialog finds a template only under its TemplateName plus the extension of the format, so
    // the file name passed here has to match both.
    void MakeTemplate(const std::string& file, const std::string& content)
    {
        std::ofstream(Root() / "template" / file) << content;
    }
    // Clicks the download link of the kind (with "Txt" chosen when asked).
    void Download(int kind, bool txt = false)
    {
        Probe dlg;
        dlg.m_importKind = kind;
        Run(dlg, [&] {
            if (txt)
                Click(dlg, CDataImprotDlg::IDC_TXT);
            // The save dialog, the copy and the opening have all taken place when this click
            // returns. The dialog itself stays up and has to be cancelled.
            Click(dlg, CDataImprotDlg::IDC_DOWNLOAD);
            Click(dlg, CDataImprotDlg::IDC_CANCEL);
        });
    }
    // A file that does not exist reads as an empty string, so comparing with the expected content
    // also proves that the copy was made.
    static std::string Content(const fs::path& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> m_opened;
    bool m_shellTakes = true;
};

TEST_F(ImportDialogTemplate, AMissingTemplateIsNamedAndNothingIsAsked)
{
    // An answer is prepared although none should be needed: if the dialog asked for a target
    // before checking the template, the request would turn up in m_asked.
    AnswerFileDialogs(Program(Root() / "out.xlsx"));
    Download(3);
    EXPECT_TRUE(m_asked.empty());
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "不能打开大客户批发价资料导入模板，请确认指定的文件是否存在？");
    EXPECT_EQ(Utf8(boxes[0].caption), "导入");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ImportDialogTemplate, TheCopyGetsTheFormatsExtensionAndIsOpened)
{
    MakeTemplate("大客户批发价资料导入模板.xlsx", "workbook");
    MakeTemplate("销售资料导入模板.txt", "text");
    struct Case {
        int kind;
        bool txt;
        const char* chosen;
        const char* saved;
    };
    // A name without the extension gets it appended, ".xls" is replaced rather than extended, and
    // the "*" that a file name may not contain is dropped, so "st*ar" ends up as "star.xlsx".
    const Case cases[] = {
        {3, false, "mine", "mine.xlsx"},
        {3, false, "old.xls", "old.xlsx"},
        {3, false, "kept.xlsx", "kept.xlsx"},
        {3, false, "st*ar", "star.xlsx"},
        {5, true, "lines", "lines.txt"},
        {5, true, "a.txt.bak", "a.txt.bak"}, // ".txt" anywhere in the name keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        m_asked.clear();
        m_opened.clear();
        AnswerFileDialogs(Program(Root() / c.chosen));
        Download(c.kind, c.txt);
        ASSERT_EQ(m_asked.size(), 1u);
        const platform::FileDialogRequest& asked = m_asked[0];
        EXPECT_FALSE(asked.open);
        EXPECT_EQ(Utf8(asked.title), "请选择模板保存位置");
        EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
        const std::string name = c.kind == 3 ? "大客户批发价资料导入模板" : "销售资料导入模板";
        // The proposed name carries 14 digits that change from run to run, so it is matched by
        // pattern. The backslashes make the dot before the extension literal.
        const std::regex proposed(name + "_[0-9]{14}\\." + (c.txt ? "txt" : "xlsx"));
        EXPECT_TRUE(std::regex_match(Utf8(asked.fileName), proposed)) << Utf8(asked.fileName);
        const fs::path saved = Root() / c.saved;
        EXPECT_EQ(Content(saved), c.txt ? "text" : "workbook");
        // The shell must be given the corrected name, not the chosen one, and exactly once: for
        // "old.xls" that is the path of "old.xlsx".
        EXPECT_EQ(m_opened, std::vector<std::string>{saved.string()});
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    }
}

TEST_F(ImportDialogTemplate, ACopyTheShellCannotOpenIsNamedAndStays)
{
    MakeTemplate("通讯录导入模板.xlsx", "workbook");
    // The hook now reports that the shell refused the file. The copy is already written by then
    // and is not taken back.
    m_shellTakes = false;
    AnswerFileDialogs(Program(Root() / "book.xlsx"));
    Download(7);
    EXPECT_EQ(Content(Root() / "book.xlsx"), "workbook");
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "不能打开通讯录导入模板，请确认指定文件是否存在？");
}

TEST_F(ImportDialogTemplate, CancellingTheSaveDialogCopiesNothing)
{
    MakeTemplate("货品资料导入模板.xlsx", "workbook");
    AnswerFileDialogs(std::nullopt);
    Download(4);
    // One request shows that the template was found and the target asked for, so the empty lists
    // below come from the cancelling and not from an earlier stop.
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

} // namespace
} // namespace oxa::test
