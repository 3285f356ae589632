// Lines brought into a sales bill from a workbook the shop keeps, the rejected
// line handed back as a workbook, and the stored bill's lines exported from the
// bill list: on the demo store, through the real dialogs.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "PythonScript.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "billlists/BillListDlg.h"
#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/WorkbookReader.h>

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace bills;

// The shop's workbook, made as another program makes it: two good lines and
// one without a name.
bool MakeShopWorkbook(const QString& path)
{
    // The first line has every value, the second lacks code and price but has a name, and the
    // third has a code but no name. They exercise a plain import, the price fallback and the
    // rejection. The target path reaches the script as its first argument.
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "ws.append(['货品代码', '品名规格(必填)', '数量', '原价'])\n"
        "ws.append(['6901001', '矿泉水 550ml', 3, 2.5])\n"
        "ws.append([None, '苏打饼干 400g', 2, None])\n"
        "ws.append(['X01', None, 1, 5])\n"
        "wb.save(sys.argv[1])\n");
    testpython::Run(script, {path});
    // Success is judged by the file alone, so a script that fails shows up as a missing workbook.
    // This needs a path where no file exists yet.
    return QFile::exists(path);
}

std::string ReadReason(const QString& path, platform::kits::WorkbookSheet& sheet)
{
    CString reason;
    // An empty string means the sheet was read. Returning the reason as text lets the assertion
    // print it when the read fails.
    return platform::kits::ReadWorkbook(FromQString(path), sheet, reason) ? std::string() : Utf8(reason);
}

TEST(ImportExportScenario, BillLinesFromAWorkbookAndTheBillListExported)
{
    ScenarioHarness harness;
    const QString folder = QString::fromStdString(harness.Folder());
    const QString shopBook = folder + QStringLiteral("/进货清单.xlsx");
    ASSERT_TRUE(MakeShopWorkbook(shopBook)) << "openpyxl did not make the workbook";
    const QString rejected = folder + QStringLiteral("/导入失败.xlsx");
    const QString exported = folder + QStringLiteral("/销售单明细.xlsx");
    OpenedFiles opened;
    // A failed ASSERT inside this lambda returns from the lambda only, which skips the remaining
    // steps; the later steps depend on the windows and values of the earlier ones.
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CBillEditDlg* entry = OpenFromHomeTile(person, u"销售单");
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND grid = entry->ItemGrid();

        // 导入: the dialog of the sales lines, the workbook chosen through 浏览.
        person.Click(person.Item(entry->GetSafeHwnd(), E::IDC_IMPORT));
        HWND dialog = person.WaitWindow(u"销售资料导入");
        ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dialog, 1192));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), shopBook));
        // The program's own form of the path, with "\\".
        auto shown = [&] { return ToQString(person.Text(person.Item(dialog, 1671))).replace(u'\\', u'/'); };
        // Polled, since the edit may receive the path only some time after the file dialog has
        // been answered.
        ASSERT_TRUE(person.WaitFor([&] { return shown() == shopBook; })) << "the path edit reads "
                                                                         << shown().toStdString();
        person.Shot(dialog, QStringLiteral("import-export/01-import-dialog"));
        person.Click(person.Item(dialog, 1667));

        // The summary counts the line without a name and offers it back.
        HWND summary = person.WaitMessageBox(u"您共处理3条记录,其中：2条成功，1条失败！");
        ASSERT_NE(summary, nullptr) << person.DescribeWindows();
        // The three records are the workbook's data lines without its title row: two with a name
        // and one without.
        EXPECT_TRUE(person.MessageBoxText(summary).Find(u"您需要导出不成功的数据吗？") >= 0);
        person.Shot(main, QStringLiteral("import-export/02-summary"), {summary});
        // Accepts the offer, which is why a save dialog is expected next.
        person.AnswerMessageBox(summary);
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), rejected));
        // The program opens the workbook once it has been written, so waiting for that keeps the
        // read below from meeting a file that is not there yet.
        ASSERT_TRUE(person.WaitFor([&] { return opened.Paths().contains(rejected); }))
            << "the rejected lines were not opened: " << opened.Paths().join(u',').toStdString();
        platform::kits::WorkbookSheet sheet;
        ASSERT_EQ(ReadReason(rejected, sheet), "");
        // The reason stands in column 5, after the four columns of the shop's workbook. Row 2 is
        // the first below the titles and holds the rejected line.
        EXPECT_EQ(sheet.Text(1, 5), u"失败原因");
        EXPECT_EQ(sheet.Text(2, 1), u"X01") << "the apostrophe keeps the code as text";
        EXPECT_EQ(sheet.Text(2, 5), u"品名规格为空");

        // The two lines stand in the grid with their products' units and amounts.
        ASSERT_TRUE(person.WaitFor([&] {
            // Both names are awaited before any cell is compared, so the checks below do not run
            // against a half-filled grid.
            return CUtils::GetCellText(grid, E::kColName, 1) == u"矿泉水 550ml" &&
                   CUtils::GetCellText(grid, E::kColName, 2) == u"苏打饼干 400g";
        })) << "the grid shows " << Utf8(CellText(person, grid, E::kColName, 1)) << " / "
            << Utf8(CellText(person, grid, E::kColName, 2));
        EXPECT_EQ(CellText(person, grid, E::kColUnit, 1), u"瓶");
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColQty, 1)), 3);
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColPrice, 1)), 2.5);
        // 3 bottles at 2.5 make 7.5.
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, E::kColAmount, 1)), 7.5);
        // The workbook gives no price for this line, so the grid's own value is the base for the
        // expected amounts, and the test does not depend on a particular price in the demo store.
        const double biscuit = Number(CellText(person, grid, E::kColPrice, 2));
        EXPECT_GT(biscuit, 0) << "a line without a price takes the product's own";
        // The quantity is 2, and the tolerance of half a cent allows for amounts rounded to two
        // decimals.
        EXPECT_NEAR(Number(CellText(person, grid, E::kColAmount, 2)), 2 * biscuit, 0.005);
        // An empty third row shows that the rejected line did not slip into the bill.
        EXPECT_TRUE(CellText(person, grid, E::kColName, 3).IsEmpty());
        // The amount due is the sum of both lines: with a biscuit price of 4 it would be 7.5 + 8 =
        // 15.5.
        EXPECT_NEAR(Number(ItemText(person, entry, E::IDC_DUE)), 7.5 + 2 * biscuit, 0.005);
        person.Shot(main, QStringLiteral("import-export/03-bill-lines"));

        // Stored; then 销售单查询 and 导出.
        const CString code = entry->m_strBillCode;
        // The number is copied before this click because saving moves the page on to a new bill.
        // The old number is what later finds the stored bill in the list and in the export.
        person.Click(person.Item(entry->GetSafeHwnd(), E::IDC_SAVE_NEW));
        ASSERT_TRUE(person.WaitFor([&] {
            // Both signs are required: a new number and an emptied first row together show that
            // the page has gone on to the next bill.
            return entry->m_strBillCode != code && CUtils::GetCellText(grid, E::kColName, 1).IsEmpty();
        })) << "the bill " << Utf8(code) << " was not stored; " << person.DescribeWindows();
        // Posted so that the main dialog is used on the GUI thread. The call does not wait for the
        // page, so the next step polls for it.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单查询"); });
        CBillListDlg* list = nullptr;
        // Each attempt looks the page up again, as it may not exist or be visible yet. The wait
        // ends only when a row carries the stored bill's number, so list is set and its data
        // loaded before the export is pressed.
        ASSERT_TRUE(person.WaitFor([&] {
            list = BillPage() != nullptr ? BillPage()->ListPage() : nullptr;
            if (!Shown(list))
                return false;
            HWND listGrid = ::GetDlgItem(list->GetSafeHwnd(), CBillListDlg::IDC_GRID);
            for (long row = 1; listGrid != nullptr && row <= SSGetMaxRows(listGrid); ++row)
                if (CUtils::GetCellText(listGrid, 2, row) == code)
                    return true;
            return false;
        })) << "the list does not hold " << Utf8(code);
        person.Click(person.Item(list->GetSafeHwnd(), CBillListDlg::IDC_EXPORT));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), exported,
                                       QStringLiteral("import-export/04-bill-list-export")));
        // As with the rejected lines, the opening of the file signals that it can be read.
        ASSERT_TRUE(person.WaitFor([&] { return opened.Paths().contains(exported); }))
            << "the export was not opened: " << opened.Paths().join(u',').toStdString();

        // Read back: the titles, and the stored bill's two lines under its number.
        ASSERT_EQ(ReadReason(exported, sheet), "");
        EXPECT_EQ(sheet.Text(1, 1), u"单据日期");
        EXPECT_EQ(sheet.Text(1, 2), u"单据编号");
        std::vector<std::u16string> names;
        // Starts below the title row and keeps only rows with this bill's number, since the list
        // can hold other bills. The names are gathered in sheet order, so the comparison also
        // checks that the lines kept their order and that there are exactly two.
        for (int row = 2; row <= sheet.LastRow(); ++row)
            if (sheet.Text(row, 2) == std::u16string(code.GetString()))
                names.push_back(sheet.Text(row, 4));
        EXPECT_EQ(names, (std::vector<std::u16string>{u"矿泉水 550ml", u"苏打饼干 400g"}));

        // Leaves through the main window's close button, so a normal exit after the import and
        // export is part of the scenario.
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
