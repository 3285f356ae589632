// Suppliers brought in from a workbook the shop keeps on the supplier list, the
// rejected rows handed back as a workbook, and the list exported with its zero
// balances hidden: through the real page and dialogs.
#include "FileDialogSteps.h"
#include "PrintDialogs.h"
#include "PythonScript.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "partners/SuppListDlg.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace oxa::scenario {
namespace {

// The shop's supplier workbook: a new supplier, an existing one, a row without a
// name, an amount out of range and a customer's name.
bool MakeSupplierWorkbook(const QString& path)
{
    const QString script =
        QStringLiteral("import sys, openpyxl\n"
                       "wb = openpyxl.Workbook()\n"
                       "ws = wb.active\n"
                       "ws.append(['供应商名称','联系人','联系电话','传真号码','电子邮箱','QQ号码','联系地址','"
                       "邮政编码','应付款','备注'])\n"
                       "ws.append(['华北饮料批发','王经理','13900000001',None,None,None,'天津',None,1200.5,'新进'])\n"
                       "ws.append(['老牌粮油','李会计','022-1',None,None,None,None,None,0,None])\n"
                       "ws.append([None,'无名氏',None,None,None,None,None,None,5,None])\n"
                       "ws.append(['超大供应商',None,None,None,None,None,None,None,1000000000,None])\n"
                       "ws.append(['常客张三',None,None,None,None,None,None,None,8,None])\n"
                       "wb.save(sys.argv[1])\n");
    testpython::Run(script, {path});
    return QFile::exists(path);
}

std::string Utf8(const CString& text)
{
    return ToQString(text).toStdString();
}

std::vector<std::u16string> Column(const platform::kits::WorkbookSheet& sheet, int col)
{
    std::vector<std::u16string> out;
    for (int row = 2; row <= sheet.LastRow(); ++row)
        out.push_back(sheet.Text(row, col));
    return out;
}

bool Holds(const std::vector<std::u16string>& names, const std::u16string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(PartnersScenario, SuppliersImportAndExport)
{
    ScenarioHarness harness;
    const QString folder = QString::fromStdString(harness.Folder());
    const QString book = folder + QStringLiteral("/供应商清单.xlsx");
    ASSERT_TRUE(MakeSupplierWorkbook(book)) << "openpyxl did not make the workbook";
    const QString rejected = folder + QStringLiteral("/导入失败.xlsx");
    const QString exported = folder + QStringLiteral("/供应商欠款.xlsx");
    OpenedFiles opened;
    QtDialogs dialogs(QStringLiteral("partners-supplier-preview"));
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The store already knows a supplier with a payable and a customer.
        person.OnGui([] {
            Json::Value reply;
            CMVGetJsonData().AddCompany(2, u"老牌粮油", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"300", u"",
                                        reply);
            CMVGetJsonData().AddCompany(1, u"常客张三", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"40", u"", reply);
        });
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"供应商欠款"); });
        CSuppListDlg* page = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            person.OnGui([&] {
                page = dynamic_cast<CSuppListDlg*>(g_pMainDlg->FindPage(u"供应商欠款"));
                if (page != nullptr && !::IsWindowVisible(page->GetSafeHwnd()))
                    page = nullptr;
            });
            return page != nullptr;
        })) << person.DescribeWindows();
        const PartnerListIds& ids = kSupplierListKind.ids;
        HWND grid = page->ListGrid();

        // 导入: the suppliers' dialog, the workbook chosen through 浏览.
        person.Click(person.Item(page->GetSafeHwnd(), ids.nImport));
        HWND dialog = person.WaitWindow(u"供应商资料导入");
        ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dialog, 1192));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), book));
        auto shown = [&] { return ToQString(person.Text(person.Item(dialog, 1671))).replace(u'\\', u'/'); };
        ASSERT_TRUE(person.WaitFor([&] { return shown() == book; })) << shown().toStdString();
        person.Click(person.Item(dialog, 1667));

        // The summary counts the three rows set aside and offers them back.
        HWND summary = person.WaitMessageBox(u"您共处理5条记录,其中：1条增加，1条更新,3条无效！");
        ASSERT_NE(summary, nullptr) << person.DescribeWindows();
        person.Shot(main, QStringLiteral("partners-supplier-import-summary"), {summary});
        person.AnswerMessageBox(summary);
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), rejected));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Paths().contains(rejected); }))
            << opened.Paths().join(u',').toStdString();
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(rejected), sheet, reason)) << Utf8(reason);
        EXPECT_EQ(sheet.Text(1, 1), u"供应商名称");
        EXPECT_EQ(sheet.Text(1, 11), u"失败原因");
        EXPECT_EQ(Column(sheet, 11), (std::vector<std::u16string>{u"供应商名称为空！", u"应付款错误，超过范围！",
                                                                  u"请输入与客户或供应商不重复的名称！"}));
        EXPECT_EQ(sheet.Text(2, 2), u"无名氏");

        // The list read again: the new supplier with its payable, the old one's set to 0.
        ASSERT_TRUE(person.WaitFor([&] {
            bool found = false;
            person.OnGui([&] {
                for (long row = 1; row <= SSGetMaxRows(grid); ++row)
                    found = found || CUtils::GetCellText(grid, 2, row) == u"华北饮料批发";
            });
            return found;
        })) << "the list does not show the new supplier";
        person.Shot(main, QStringLiteral("partners-supplier-import"));

        // 显示全部 hides the zero balances; 导出 leaves them out of the file as well.
        person.Click(person.Item(page->GetSafeHwnd(), ids.nHideZero));
        ASSERT_TRUE(person.WaitFor([&] {
            bool hidden = false;
            person.OnGui([&] { hidden = !page->m_bShowZeroBalance; });
            return hidden;
        }));
        person.Click(person.Item(page->GetSafeHwnd(), ids.nExport));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), exported));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Paths().contains(exported); }))
            << opened.Paths().join(u',').toStdString();
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(exported), sheet, reason)) << Utf8(reason);
        EXPECT_EQ(sheet.Text(1, 9), u"应付款");
        const std::vector<std::u16string> names = Column(sheet, 1);
        EXPECT_TRUE(Holds(names, u"华北饮料批发"));
        EXPECT_FALSE(Holds(names, u"老牌粮油")) << "its payable is 0 now";
        EXPECT_FALSE(Holds(names, u"零散供应商"));
        EXPECT_FALSE(Holds(names, u"常客张三"));

        // 预览 shows the list as the grid holds it on its template.
        person.Click(person.Item(page->GetSafeHwnd(), ids.nPreview));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() >= 1; })) << person.DescribeWindows();
        EXPECT_EQ(dialogs.PreviewPages(), 1);

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
