// The Excel exports: the proposed names, the save dialog with the .xlsx rule,
// what each export writes (read back by a reader of its own, openpyxl), what a
// cancel, an empty path or a failed save answers, and the cell reader.
#include "ClientHarness.h"
#include "FrameworkTestSupport.h"
#include "PythonScript.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelFiles.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/MessageBox.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

using oxa::test::ClientHarness;
using oxa::test::ScratchFolder;

namespace {

// One message box as the code under test asked for it, kept so that a test can check wording, icon
// and buttons afterwards.
struct Box {
    CString caption, text;
    int iconKind, buttonMode;
};
// These are globals because the message box hook is a plain function, which cannot capture the
// fixture. They outlive a test, so SetUp has to reset both.
std::vector<Box> g_boxes;
// What the next boxes return. The tests use 1 to accept and 2 to decline the question about
// overwriting.
int g_boxAnswer = 1;

// Records the box and returns at once, so an export that asks something does not wait for a user.
int RecordBox(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode)
{
    g_boxes.push_back({caption, text, iconKind, buttonMode});
    return g_boxAnswer;
}

// Each cell "A1" as {"t": "s"|"n", "v": value, "f": number format}; the widths of A and B.
const char* kReader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            kind = "s" if isinstance(cell.value, str) else "n"
            cells[cell.coordinate] = {"t": kind, "v": cell.value, "f": cell.number_format}
widths = {c: sheet.column_dimensions[c].width for c in ("A", "B", "C")}
print(json.dumps({"name": sheet.title, "cells": cells, "widths": widths}, ensure_ascii=False))
)";

// The path becomes the script's only argument, and the JSON it prints comes back as an object with
// the sheet's name, its cells and the column widths.
QJsonObject ReadBack(const std::string& file)
{
    return testpython::RunJson(QString::fromUtf8(kReader), {QString::fromStdString(file)});
}

// A cell's text ("" when empty) and whether it is a number.
struct Read {
    // Keyed by coordinates such as "A1". The script leaves out cells without a value, so a missing
    // key is an empty cell: both IsNumber and IsText are then false and Text gives "".
    QJsonObject cells;
    QString Text(const char* at) const { return cells[at].toObject()["v"].toVariant().toString(); }
    bool IsNumber(const char* at) const { return cells[at].toObject()["t"].toString() == "n"; }
    bool IsText(const char* at) const { return cells[at].toObject()["t"].toString() == "s"; }
    QString Format(const char* at) const { return cells[at].toObject()["f"].toString(); }
    // The check for an empty cell: Text gives the same "" for a missing key and for an empty
    // string.
    bool Has(const char* at) const { return cells.contains(at); }
};

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Puts recorders in place of the three things an export shows or starts: message boxes, the save
// dialog and the opening of the finished file. A test sets the answers first, runs the export,
// then checks what was asked and what lies in the scratch folder.
class ExcelExport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        g_boxes.clear();
        g_boxAnswer = 1;
        SetMessageBoxHook(&RecordBox);
        // The request is stored before the answer is given, so cancelled dialogs are counted too.
        // This hook and the next capture the fixture and must not outlive it.
        platform::SetFileDialogHook([this](const platform::FileDialogRequest& request, int*) {
            requests.push_back(request);
            return answer;
        });
        platform::SetShellOpenHook([this](const CString& path) {
            opened.push_back(path);
            return shellTakes;
        });
    }
    void TearDown() override
    {
        // The hooks are process-wide and two of them point into this fixture, so they are cleared
        // before it is destroyed; otherwise a later test's export would call into a dead object.
        platform::SetShellOpenHook({});
        platform::SetFileDialogHook({});
        SetMessageBoxHook(nullptr);
    }
    // The dialog answers with this file of the scratch folder.
    void Choose(const std::string& name) { answer = dir.Path(name); }
    // Keeps only the cells; a test that needs the sheet's name or the widths calls ReadBack
    // itself.
    Read ReadFile(const std::string& name) const { return Read{ReadBack(dir.Native(name))["cells"].toObject()}; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.Native(name)); }

    ScratchFolder dir;
    // Without a value the dialog is cancelled. An empty path is a different answer, and the cancel
    // test gives both.
    std::optional<CString> answer;
    // What the shell reports when asked to open a file; false plays a file that was saved but
    // could not be opened.
    bool shellTakes = true;
    std::vector<platform::FileDialogRequest> requests;
    std::vector<CString> opened;
};

CStringArray Rows(std::initializer_list<const char16_t*> rows)
{
    CStringArray list;
    for (const char16_t* row : rows)
        list.Add(row);
    return list;
}

// A result set as the client holds it: names and texts in code page 936.
Json::Value ResultSet(std::initializer_list<const char16_t*> names, std::vector<Json::Value> rows, int rst = 1)
{
    // rst is the reply's success mark: 1 by default, and 0 makes a failed result set whatever rows
    // it holds. Texts in the rows must already have gone through Text, because only the names are
    // converted here.
    Json::Value reply;
    reply["rst"] = rst;
    reply["flds"] = Json::Value(Json::arrayValue);
    for (const char16_t* name : names)
        reply["flds"].append(CMVGetJsonData::ToJsonString(name));
    reply["rows"] = Json::Value(Json::arrayValue);
    for (Json::Value& row : rows)
        reply["rows"].append(row);
    return reply;
}

// A row may have fewer cells than the set has names, which is how the tests produce a missing
// value at the end.
Json::Value Row(std::initializer_list<Json::Value> cells)
{
    Json::Value row(Json::arrayValue);
    for (const Json::Value& cell : cells)
        row.append(cell);
    return row;
}

Json::Value Text(const char16_t* text)
{
    return CMVGetJsonData::ToJsonString(text);
}

} // namespace

// ---- names and the save dialog ----

TEST_F(ExcelExport, DefaultNamesDropTheSeparatorsAndEndInXlsx)
{
    EXPECT_EQ(excelfiles::DefaultName(u"月报:三月", FALSE), CString(u"月报三月.xlsx"));
    EXPECT_EQ(excelfiles::DefaultName(u"a b-c", FALSE), CString(u"ab-c.xlsx")) << "only ':' and ' ' go untimed";
    // With the second argument TRUE the name gets an underscore and a stamp of 14 digits. The test
    // matches only the pattern, since the digits change from run to run.
    const std::regex stamped(Utf8(u"库存_[0-9]{14}\\.xlsx"));
    EXPECT_TRUE(std::regex_match(Utf8(excelfiles::DefaultName(u"库存", TRUE)), stamped))
        << Utf8(excelfiles::DefaultName(u"库存", TRUE));
}

TEST_F(ExcelExport, TheXlsxRule)
{
    // A trailing .xls in any case is replaced, an .xlsx in any case is kept as typed, and any
    // other ending counts as part of the name and gets .xlsx after it. An empty name stays empty
    // instead of becoming a bare extension.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"a", u"a.xlsx"},
        {u"a.xls", u"a.xlsx"},
        {u"a.XLS", u"a.xlsx"},
        {u"a.xlsx", u"a.xlsx"},
        {u"a.XLSX", u"a.XLSX"},
        {u"a.xls.txt", u"a.xls.txt.xlsx"},
        {u"b\\c.xl", u"b\\c.xl.xlsx"},
        {u"", u""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(excelfiles::WithXlsxExtension(in), CString(out)) << Utf8(in);
}

TEST_F(ExcelExport, TheSaveDialogProposesTheNameAndAsksForXlsx)
{
    // With the dialog cancelled only the requests are of interest. That is also why a null grid
    // will do: the export asks for the path before it needs the grid.
    answer.reset();
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"月报:三月", ResultSet({u"a"}, {}), u"A", u"a", u"-1"), -1);
    EXPECT_EQ(CUtils::ExportGridToExcelFile(nullptr, u"a/b?c"), 0);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].fileName, CString(u"月报三月.xlsx"));
    EXPECT_EQ(requests[0].title, CString(u"请选择文件保存位置"));
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].name, CString(u"Excel 文件(*.xlsx)"));
    ASSERT_EQ(requests[0].filters[0].patterns.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].patterns[0], CString(u"*.xlsx"));
    EXPECT_TRUE(requests[0].flags & OFN_OVERWRITEPROMPT);
    // No default extension is requested; the .xlsx is added to the answer afterwards, as for the
    // name "new" further down.
    EXPECT_TRUE(requests[0].defaultExt.IsEmpty());
    EXPECT_EQ(requests[1].title, CString(u"请选择导出文件的保存位置"));
    // The grid export turns / and ? into underscores and stamps the name, whereas the result set
    // export above drops the colon and adds no stamp.
    EXPECT_TRUE(std::regex_match(Utf8(requests[1].fileName), std::regex("a_b_c_[0-9]{14}\\.xlsx")))
        << Utf8(requests[1].fileName);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ExcelExport, AChangedNameOfAnExistingFileIsAskedAbout)
{
    dir.Write("old.xlsx", "before");
    // The dialog's own overwrite prompt concerns the chosen name, old.xls. The rule then turns it
    // into old.xlsx, a file the user was not asked about, so the export has to put the question
    // itself.
    Choose("old.xls");
    g_boxAnswer = 2;
    // Declining gives the same answer as cancelling the dialog: 0 for the grid and the typed
    // export, -1 for the other two. Callers cannot treat the four alike.
    EXPECT_EQ(CUtils::ExportGridToExcelFile(nullptr, u"表"), 0);
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"表", u"a", Rows({u"1"})), -1);
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"表", ResultSet({u"a"}, {}), u"A", u"a", u"-1"), -1);
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"表", Json::Value(), u"A", u"a", u"S", u"-1", FALSE), 0);
    ASSERT_EQ(g_boxes.size(), 4u);
    EXPECT_EQ(g_boxes[0].caption, CString(u"保存文件"));
    EXPECT_EQ(g_boxes[0].text, dir.Path("old.xlsx") + u"已存在，是否覆盖？");
    EXPECT_EQ(g_boxes[0].iconKind, 32);
    EXPECT_EQ(g_boxes[0].buttonMode, 1);
    EXPECT_EQ(dir.Read("old.xlsx"), "before") << "declined: nothing written";
    EXPECT_TRUE(opened.empty());

    // Accepted, the export goes to the .xlsx name.
    g_boxes.clear();
    g_boxAnswer = 1;
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"表", u"a", Rows({u"1"})), 1);
    EXPECT_EQ(g_boxes.size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    // The shell gets the name with the .xlsx ending, the file really written, not the old.xls the
    // dialog returned.
    EXPECT_EQ(opened[0], CString(platform::Utf8ToWide(dir.Native("old.xlsx")).c_str()));
    EXPECT_EQ(ReadFile("old.xlsx").Text("A2"), "1");
}

TEST_F(ExcelExport, ANameTheDialogGaveIsNotAskedAboutAgain)
{
    // The dialog has already asked about this very name, so a second question would only repeat
    // it; the old content is replaced without a box.
    dir.Write("old.xlsx", "before");
    Choose("old.xlsx");
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"表", u"a", Rows({u"1"})), 1);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(ReadFile("old.xlsx").Text("A1"), "a");

    Choose("new"); // no file of the name yet: no question either
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"表", u"a", Rows({u"1"})), 1);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(Exists("new.xlsx"));
}

// ---- cancel, empty path, nothing to export, failed save, failed open ----

// The platform's dialog never gives an empty path (an empty answer is a
// cancel), so "文件路径为空！" of the typed export cannot show through it.
TEST_F(ExcelExport, CancelAnswersAsEachExportSays)
{
    const Json::Value set = ResultSet({u"a"}, {Row({1})});
    // The expected value differs per export, so it travels with the call. Each one is run twice,
    // first without an answer and then with an empty path.
    const std::tuple<const char*, std::function<int()>, int> cases[] = {
        {"rows", [] { return CUtils::ExportRowsToExcel(u"t", u"a", Rows({u"1"})); }, -1},
        {"json", [&] { return CUtils::ExportJsonRowsToExcel(u"t", set, u"A", u"a", u"-1"); }, -1},
        {"typed", [&] { return CUtils::ExportTypedRowsToExcel(u"t", set, u"A", u"a", u"S", u"-1", FALSE); }, 0},
        {"grid", [] { return CUtils::ExportGridToExcelFile(nullptr, u"t"); }, 0},
    };
    for (const auto& [name, run, cancelled] : cases) {
        SCOPED_TRACE(name);
        answer.reset();
        EXPECT_EQ(run(), cancelled);
        answer = CString();
        EXPECT_EQ(run(), cancelled) << "an empty answer is a cancel";
    }
    // Four exports run twice make eight dialogs: each run reached the dialog and stopped there,
    // without a box, an opened file or anything left in the folder.
    EXPECT_EQ(requests.size(), 8u);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Native()));
}

TEST_F(ExcelExport, NoRowsIsToldAndNoDialogShows)
{
    // An answer is ready although no dialog is expected: if one were shown by mistake, x.xlsx
    // would be written and the check at the end would catch it.
    Choose("x.xlsx");
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"t", u"a,b", CStringArray()), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, CString(u"导出提示"));
    EXPECT_EQ(g_boxes[0].text, CString(u"导出的数据为空，无法本次的导出操作，请确认!"));
    EXPECT_EQ(g_boxes[0].iconKind, 96);
    EXPECT_EQ(g_boxes[0].buttonMode, 0);
    EXPECT_TRUE(requests.empty());

    // A null reply stops before the dialog with -1. A result set that merely has no rows does not:
    // it is saved as an empty sheet.
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"t", Json::Value(), u"A", u"a", u"-1"), -1) << "a null reply";
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(Exists("x.xlsx"));
}

TEST_F(ExcelExport, AFailedSaveIsToldAndOpensNothing)
{
    // A folder of the same name makes the save fail without changing rights or filling the disk.
    // The name already ends in .xlsx, so no overwrite question mixes with the error box.
    dir.MakeFolder("x.xlsx"); // a folder in the way
    Choose("x.xlsx");
    const Json::Value set = ResultSet({u"a"}, {Row({1})});
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"rows", [] { return CUtils::ExportRowsToExcel(u"t", u"a", Rows({u"1"})); }},
        {"json", [&] { return CUtils::ExportJsonRowsToExcel(u"t", set, u"A", u"a", u"-1"); }},
        {"typed", [] { return CUtils::ExportTypedRowsToExcel(u"t", Json::Value(), u"A", u"a", u"S", u"-1", 0); }},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each export, so the single box counted below belongs to this run.
        g_boxes.clear();
        EXPECT_EQ(run(), -1);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, CString(u"系统提示"));
        EXPECT_EQ(g_boxes[0].text, CString(u"用Excel保存错误，建议您关掉再试试！"));
        EXPECT_EQ(g_boxes[0].iconKind, 96);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Native("x.xlsx")));
}

TEST_F(ExcelExport, ASavedFileTheShellRefusesAnswersZero)
{
    // The file is written but the shell refuses it: 0 then, against 1 for saved and opened and -1
    // for a failed save. For the typed export 0 is also the answer to a cancel, so 0 alone does
    // not prove that a file exists.
    shellTakes = false;
    Choose("x.xlsx");
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"t", u"a", Rows({u"1"})), 0);
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"t", ResultSet({u"a"}, {}), u"A", u"a", u"-1"), 0);
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"t", Json::Value(), u"A", u"a", u"S", u"-1", FALSE), 0);
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(Exists("x.xlsx"));
}

// ---- what the exports write ----

TEST_F(ExcelExport, TextRowsGoAsWrittenAndShortRowsLeaveCellsEmpty)
{
    Choose("rows.xlsx");
    // Headers are separated by commas and cells by bars, and data row n lands in sheet row n + 1.
    // The second row is one cell short and the third one too long for the three headers.
    EXPECT_EQ(CUtils::ExportRowsToExcel(u"t", u"编号,名称,备注", Rows({u"1|可乐|'00123", u"2|雪碧", u"3|x|y|z"})), 1);
    const Read r = ReadFile("rows.xlsx");
    EXPECT_EQ(r.Text("A1"), "编号");
    EXPECT_EQ(r.Text("C1"), "备注");
    EXPECT_TRUE(r.IsNumber("A2")) << "a plain number becomes a number";
    EXPECT_EQ(r.Text("B2"), "可乐");
    // The leading apostrophe makes the cell a text and is not written itself; without it 00123
    // would become a number and lose its zeros.
    EXPECT_TRUE(r.IsText("C2"));
    EXPECT_EQ(r.Text("C2"), "00123");
    EXPECT_EQ(r.Text("B3"), "雪碧");
    EXPECT_FALSE(r.Has("C3"));
    EXPECT_EQ(r.Text("C4"), "y");
    EXPECT_FALSE(r.Has("D4")) << "no more columns than the header names";
    EXPECT_EQ(ReadBack(dir.Native("rows.xlsx"))["name"].toString(), "sheet1");
}

TEST_F(ExcelExport, ResultSetColumnsByNameWithDecimalsAndSex)
{
    Choose("members.xlsx");
    // The exported columns differ from the set on purpose: id is not asked for and sex and amt
    // stand elsewhere, so values must be found by field name. The last row has no code.
    const Json::Value set = ResultSet({u"id", u"name", u"sex", u"amt", u"code"},
                                      {Row({7, Text(u"张三"), 1, 12.345, Text(u"00123")}),
                                       Row({8, Text(u"李四"), 0, 3, Text(u"9")}), Row({9, Text(u"王五"), 2, -1.5})});
    // The decimals go with the fields one by one: -1 leaves a value as it is, 2 rounds it to two
    // places. Five headers stand against four fields, and the surplus one is dropped.
    EXPECT_EQ(
        CUtils::ExportJsonRowsToExcel(u"会员", set, u"姓名,性别,金额,编码,多余", u"name,sex,amt,code", u"-1,1,2,-1,-1"),
        1);
    const Read r = ReadFile("members.xlsx");
    EXPECT_EQ(r.Text("A1"), "姓名");
    EXPECT_EQ(r.Text("D1"), "编码");
    EXPECT_FALSE(r.Has("E1")) << "one header per field";
    EXPECT_EQ(r.Text("A2"), "张三");
    // In the sex column only 1 is 男; the values 0 and 2 both give 女.
    EXPECT_EQ(r.Text("B2"), "男");
    EXPECT_EQ(r.Text("B3"), "女");
    EXPECT_EQ(r.Text("B4"), "女");
    EXPECT_TRUE(r.IsNumber("C2"));
    // The stored value itself is rounded, 12.345 to 12.35, in addition to the 0.00 format, so a
    // formula over the column adds up what is shown.
    EXPECT_DOUBLE_EQ(r.Text("C2").toDouble(), 12.35);
    EXPECT_EQ(r.Format("C2"), "0.00");
    EXPECT_DOUBLE_EQ(r.Text("C4").toDouble(), -1.5);
    EXPECT_TRUE(r.IsText("D2"));
    EXPECT_EQ(r.Text("D2"), "00123");
    EXPECT_TRUE(r.IsText("D3")) << "a text column stays text";
    EXPECT_FALSE(r.Has("D4")) << "a missing value writes an empty cell";
}

TEST_F(ExcelExport, AResultSetThatFailedSavesAnEmptySheet)
{
    Choose("none.xlsx");
    // The set has a row, but rst is 0, so neither it nor the header is written. The file is saved
    // all the same and the export answers 1: success here does not mean that there was data.
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"t", ResultSet({u"a"}, {Row({1})}, 0), u"A", u"a", u"-1"), 1);
    EXPECT_TRUE(ReadFile("none.xlsx").cells.isEmpty());
    Choose("norows.xlsx");
    EXPECT_EQ(CUtils::ExportJsonRowsToExcel(u"t", ResultSet({u"a"}, {}), u"A", u"a", u"-1"), 1);
    EXPECT_TRUE(ReadFile("norows.xlsx").cells.isEmpty()) << "no header without rows";
}

// ---- the grid's own export ----

namespace {

// The least a window class needs to act as the grid's parent: each message gets the default
// handling.
LRESULT GridParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Looks through all cells, so the test does not depend on where the grid's export puts its
// headings or its first row.
bool HoldsText(const Read& read, const QString& text)
{
    for (const QJsonValue& cell : read.cells)
        if (cell.toObject()["v"].toVariant().toString() == text)
            return true;
    return false;
}

} // namespace

TEST_F(ExcelExport, TheGridExportsItselfAndOpensOnlyWhatItWrote)
{
    // A class name can be registered only once per process. The static keeps the first result, so
    // the test still passes when it is repeated in the same run.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = GridParentProc;
        wc.lpszClassName = u"ExcelExportParent";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // The parent is created without the visible style, so nothing appears on the screen although
    // the grid itself has it.
    HWND parent =
        CreateWindowExW(0, u"ExcelExportParent", u"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 380, 280, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
    ASSERT_TRUE(grid);
    SSSetMaxCols(grid, 2);
    SSSetMaxRows(grid, 3);
    SSSetData(grid, 1, 1, u"可乐");

    Choose("grid");
    EXPECT_EQ(CUtils::ExportGridToExcelFile(grid, u"列表"), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(HoldsText(ReadFile("grid.xlsx"), "可乐"));

    dir.MakeFolder("blocked.xlsx");
    Choose("blocked.xlsx");
    // Unlike the other exports, which show a box and answer -1, the grid's own export answers a
    // failed save with 0 and no message, the same as a cancel.
    EXPECT_EQ(CUtils::ExportGridToExcelFile(grid, u"列表"), 0);
    EXPECT_EQ(opened.size(), 1u) << "a failed export opens nothing";
    EXPECT_TRUE(g_boxes.empty()) << "and tells nothing";
    // Destroying the parent destroys the grid with it, as a child window.
    DestroyWindow(parent);
}

// ---- typed columns, against a real service ----

class ExcelTypedExport : public ExcelExport {
  protected:
    void SetUp() override
    {
        // The harness has to be up before the base sets its hooks, so that the recorders are the
        // last ones installed.
        harness = std::make_unique<ClientHarness>();
        ExcelExport::SetUp(); // the boxes come here from now on
    }
    void TearDown() override
    {
        // Taken down in the reverse order: first the recorders, then the harness with its service.
        ExcelExport::TearDown();
        harness.reset();
    }
    // Creates the category through the client and takes its id from the reply, as the service
    // assigns the ids and a test cannot assume them.
    int AddCategory(const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddProductType(0, name, u"", reply));
        return JsonInt(JsonMember(reply, "id"));
    }
    // An ordinary user with a single right, 0101, which does not uncover costs. The test adds 0100
    // later to show that this one does.
    void WithoutCostRight()
    {
        harness->Main().m_bIsAdmin = 0;
        harness->Main().m_arrRights.RemoveAll();
        harness->Main().m_arrRights.Add(u"0101");
    }
    std::unique_ptr<ClientHarness> harness;
};

namespace {

// 编码 (S, text), 货品类别 (I), 库存数量 (D), 期初成本 (D), 进货价 (D).
const char16_t kHeaders[] = u"编码,货品类别,库存数量,期初成本,进货价";
// The blank before code is deliberate: the field must still be found, which the code column in the
// first cell of each row proves.
const char16_t kFields[] = u" code,ptype_id,cur_stock,init_prc,pur_prc";
const char16_t kKinds[] = u"S,I,D,D,D";
const char16_t kDecimals[] = u"-1,-1,2,2,2";

// Stocks are 5, 0, 0.0 and 2.5, so a zero comes once as an integer and once as a real and both
// must count as zero. Product 3 has category 9999, an id that is not expected to exist.
Json::Value Products(int drinks, int snacks)
{
    return ResultSet({u"id", u"code", u"ptype_id", u"cur_stock", u"init_prc", u"pur_prc"},
                     {Row({1, Text(u"00123"), drinks, 5, 1.5, 2.25}), Row({2, Text(u"B2"), snacks, 0, 1, 1}),
                      Row({3, Text(u"C3"), 9999, 0.0, 1, 1}), Row({4, Text(u"D4"), snacks, 2.5, 3, 4})});
}

} // namespace

TEST_F(ExcelTypedExport, ZeroStockLeftOutWithoutGapsCategoriesByIdCodesAsText)
{
    const int drinks = AddCategory(u"饮料");
    const int snacks = AddCategory(u"零食");
    ASSERT_GT(drinks, 0);
    Choose("products.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"货品资料", Products(drinks, snacks), kHeaders, kFields, kKinds,
                                             kDecimals, FALSE),
              1);
    const Read r = ReadFile("products.xlsx");
    EXPECT_EQ(r.Text("A1"), "编码");
    EXPECT_EQ(r.Text("E1"), "进货价");
    EXPECT_TRUE(r.IsText("A2"));
    EXPECT_EQ(r.Text("A2"), "00123");
    EXPECT_EQ(r.Text("B2"), "饮料");
    EXPECT_DOUBLE_EQ(r.Text("C2").toDouble(), 5);
    EXPECT_EQ(r.Format("C2"), "0.00");
    EXPECT_DOUBLE_EQ(r.Text("E2").toDouble(), 2.25) << "the administrator sees the costs";
    // Products 2 and 3 have no stock and are left out. Product 4 moves up to sheet row 3, so the
    // sheet's row must be counted apart from the set's.
    EXPECT_EQ(r.Text("A3"), "D4") << "the zero rows left no gap";
    EXPECT_EQ(r.Text("B3"), "零食");
    EXPECT_FALSE(r.Has("A4"));
    EXPECT_TRUE(g_boxes.empty());
    ASSERT_EQ(opened.size(), 1u);

    const QJsonObject widths = ReadBack(dir.Native("products.xlsx"))["widths"].toObject();
    EXPECT_NEAR(widths["A"].toDouble(), 12, 1);
    EXPECT_NEAR(widths["B"].toDouble(), 30, 1);
    EXPECT_NEAR(widths["C"].toDouble(), 12, 1);
}

TEST_F(ExcelTypedExport, KeepFlagKeepsZeroRowsAndUnknownCategoriesAreEmpty)
{
    const int drinks = AddCategory(u"饮料");
    Choose("all.xlsx");
    // With the last argument TRUE no row is dropped, so the four products fill the sheet rows 2 to
    // 5. Product 3's category stays an empty cell; the bare id 9999 is not written in its place.
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"货品资料", Products(drinks, drinks), kHeaders, kFields, kKinds,
                                             kDecimals, TRUE),
              1);
    const Read r = ReadFile("all.xlsx");
    EXPECT_EQ(r.Text("A3"), "B2");
    EXPECT_DOUBLE_EQ(r.Text("C3").toDouble(), 0);
    EXPECT_EQ(r.Text("A4"), "C3");
    EXPECT_FALSE(r.Has("B4")) << "no category of that id";
    EXPECT_EQ(r.Text("A5"), "D4");
}

// The partner lists' export with zero rows hidden: a balance settled in parts (float noise
// left by older stores) is no balance at cents and is left out; a cent is kept.
TEST_F(ExcelTypedExport, ZeroBalancesAtCentsAreLeftOut)
{
    // In doubles 0.1 + 0.2 - 0.3 is about 5.6e-17, so an exact comparison with zero would keep the
    // first two rows. At the column's two decimals both are 0.00 and go, while 0.01 stays.
    const Json::Value partners =
        ResultSet({u"name", u"cur_amt"}, {Row({Text(u"还清"), -3.55e-15}), Row({Text(u"分次"), 0.1 + 0.2 - 0.3}),
                                          Row({Text(u"一分"), 0.01}), Row({Text(u"欠款"), 286.0})});
    Choose("partners.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"客户资料", partners, u"客户名称,应收款", u"name,cur_amt", u"S,D",
                                             u"-1,2", FALSE),
              1);
    const Read r = ReadFile("partners.xlsx");
    EXPECT_EQ(r.Text("A2"), "一分");
    EXPECT_EQ(r.Text("A3"), "欠款");
    EXPECT_FALSE(r.Has("A4"));
}

TEST_F(ExcelTypedExport, CostsHiddenWithoutTheRight)
{
    WithoutCostRight();
    Choose("nocost.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"货品资料", Products(1, 1), kHeaders, kFields, kKinds, kDecimals, FALSE),
              1);
    const Read r = ReadFile("nocost.xlsx");
    // Both cost columns are masked while the stock, also of kind D, stays a number: the field
    // decides, not the kind.
    EXPECT_EQ(r.Text("D2"), "***");
    EXPECT_EQ(r.Text("E2"), "***");
    EXPECT_TRUE(r.IsNumber("C2")) << "other numbers stay";

    // The right takes effect at the next export, without a new login; the same products then show
    // 1.5 where the stars stood.
    harness->Main().m_arrRights.Add(u"0100");
    Choose("cost.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"货品资料", Products(1, 1), kHeaders, kFields, kKinds, kDecimals, FALSE),
              1);
    EXPECT_DOUBLE_EQ(ReadFile("cost.xlsx").Text("D2").toDouble(), 1.5);
}

TEST_F(ExcelTypedExport, WholesalePricesNameTheUnitAndIntegersOtherwise)
{
    int id = 0;
    Json::Value reply;
    // The product defines 瓶 as its first unit and 箱 as its second. The id it is given is needed
    // for the price rows below.
    ASSERT_TRUE(CMVGetJsonData().AddProduct(u"可乐", u"KL01", u"", u"瓶", u"箱", u"24", 0, u"1", u"2", u"2", u"0", u"0",
                                            u"0", u"", u"NULL", 0, &id, 0, reply));
    // unit_type picks one of the product's two units, and the product is found through pid, a
    // column that is in the set but not among the exported fields.
    const Json::Value prices =
        ResultSet({u"id", u"cname", u"pid", u"unit_type", u"qty"},
                  {Row({1, Text(u"大客户甲"), id, 1, 3}), Row({2, Text(u"大客户乙"), id, 2, 4})});
    Choose("prices.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"大客户批发价资料", prices, u"客户,单位", u"cname,unit_type", u"S,I",
                                             u"-1,-1", FALSE),
              1);
    Read r = ReadFile("prices.xlsx");
    EXPECT_EQ(r.Text("B2"), "瓶");
    EXPECT_EQ(r.Text("B3"), "箱");

    Choose("ints.xlsx");
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"其他", prices, u"客户,数量", u"cname,qty", u"S,I", u"-1,-1", FALSE), 1);
    r = ReadFile("ints.xlsx");
    EXPECT_TRUE(r.IsText("B2")) << "written with the apostrophe";
    EXPECT_EQ(r.Text("B2"), "3");
}

TEST_F(ExcelTypedExport, FailedLookUpsCutRowsOrStopTheExport)
{
    int id = 0;
    Json::Value reply;
    ASSERT_TRUE(CMVGetJsonData().AddProduct(u"可乐", u"KL01", u"", u"瓶", u"箱", u"24", 0, u"1", u"2", u"2", u"0", u"0",
                                            u"0", u"", u"NULL", 0, &id, 0, reply));
    // Ending the service is not enough, as the client could start it again; breaking the
    // executable prevents that. The product has to be stored before this point.
    harness->KillService();
    harness->BreakServiceExecutable();

    Choose("cut.xlsx");
    // The answer is -1, yet the file is saved and opened. Each row stops at its category, before
    // the stock is reached, so the products without stock are not left out here although the keep
    // flag is FALSE: the four rows stand in sheet rows 2 to 5.
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"货品资料", Products(1, 1), kHeaders, kFields, kKinds, kDecimals, FALSE),
              -1);
    const Read r = ReadFile("cut.xlsx");
    EXPECT_EQ(r.Text("A2"), "00123") << "the cells before the category stay";
    EXPECT_FALSE(r.Has("C2")) << "the rest of the row is left out";
    EXPECT_EQ(r.Text("A3"), "B2") << "every row goes on to its own sheet row";
    EXPECT_EQ(r.Text("A5"), "D4");
    EXPECT_EQ(opened.size(), 1u);

    const Json::Value prices = ResultSet({u"id", u"cname", u"pid", u"unit_type"}, {Row({1, Text(u"甲"), id, 1})});
    Choose("units.xlsx");
    // A unit that cannot be looked up ends the whole export with 0 before saving, so the count of
    // opened files stays at the one from the cut sheet.
    EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"大客户批发价资料", prices, u"客户,单位", u"cname,unit_type", u"S,I",
                                             u"-1,-1", FALSE),
              0);
    EXPECT_FALSE(Exists("units.xlsx")) << "nothing saved";
    EXPECT_EQ(opened.size(), 1u);
    // Boxes about the lost service may have been recorded, so the test does not demand silence; it
    // only rules out the save error, as no save failed.
    for (const Box& box : g_boxes)
        EXPECT_NE(box.text, CString(u"用Excel保存错误，建议您关掉再试试！"));
}

// ---- the cell reader ----

TEST(ExcelCells, TextOrNumberOfOneCell)
{
    platform::kits::WorkbookSheet sheet;
    using platform::kits::WorkbookValueKind;
    // Set takes row and column first, then the kind, the text and the number. The 42 is stored as
    // a text with number 0, so its numeric reading has to come from the text.
    sheet.Set(1, 1, {WorkbookValueKind::Number, u"12.5", 12.5});
    sheet.Set(1, 2, {WorkbookValueKind::Text, u"ABCDE", 0});
    sheet.Set(1, 3, {WorkbookValueKind::Text, u"42", 0});
    sheet.Set(1, 4, {WorkbookValueKind::Text, std::u16string(60, u'字'), 0});
    // The last argument chooses the reading: FALSE formats the number with eight decimals, TRUE
    // gives the cell's text. The argument before it limits the length of the text, so ABCDE with 3
    // becomes ABC.
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 1, 0, FALSE), CString(u"12.50000000"));
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 1, 0, TRUE), CString(u"12.5"));
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 2, 3, TRUE), CString(u"ABC"));
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 2, 0, TRUE), CString(u"ABCDE")) << "0: no limit";
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 3, 0, FALSE), CString(u"42.00000000")) << "a text as number";
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 1, 2, 0, FALSE), CString()) << "no number in it";
    // A cell outside the filled ones gives an empty text in both readings, not 0.00000000, so a
    // caller can tell a missing value from a zero.
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 9, 9, 5, TRUE), CString());
    EXPECT_EQ(CUtils::GetExcelCellText(sheet, 9, 9, 5, FALSE), CString());
    // This variant cuts at 50 by itself. The limit counts characters, not bytes: 60 Chinese
    // characters are cut to 50 whole ones.
    EXPECT_EQ(CUtils::GetExcelCellText50(sheet, 1, 4, TRUE).GetLength(), 50);
}
