// The owner brings products in from a workbook laid out like the export: a new
// product in a new category with new units, two existing products (one used in
// bills keeps its units, a stopped one comes back), a repeated name, a stock out
// of range and a text price; the rejected rows handed back as a workbook, the
// new category in the tree and the new product in the sales bill's picker.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "ProductListSteps.h"
#include "PythonScript.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"
#include "maintenance/DataImprotDlg.h"

#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/WorkbookReader.h>

#include <QFile>

#include <gtest/gtest.h>

namespace oxa::scenario {
namespace {

using namespace products;
using bills::CellText;
using bills::Utf8;

const CString kNewName = u"青禾果茶 500ml";

bool MakeProductWorkbook(const QString& path)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "ws.append(['货品代码','品名规格(必填)','货品类别','主计量单位','辅助单位','换算率(辅/主)','库存数量',"
        "'期初成本','进货价','零售价','批发价','最高库存','最低库存','备注'])\n"
        "ws.append(['QH001','青禾果茶 500ml','果茶','樽','提',6,30,2.1,2.2,4.5,4,100,10,'新品'])\n"
        "ws.append(['6901006','橙汁 1L','饮料','瓶',None,None,3,5.5,5.5,8.5,7,None,None,None])\n"
        "ws.append(['6901001','矿泉水 550ml','饮料','桶','件',6,120,0.8,0.8,2.2,1.5,None,None,None])\n"
        "ws.append(['QH002','青禾果茶 500ml','果茶','樽',None,None,1,None,None,None,None,None,None,None])\n"
        "ws.append(['QH003','青禾大桶','果茶','桶',None,None,1000000000,None,None,None,None,None,None,None])\n"
        "ws.append(['QH004','青禾礼盒','果茶','盒',None,None,5,None,'面议',58,None,None,None,None])\n"
        "wb.save(sys.argv[1])\n");
    testpython::Run(script, {path});
    return QFile::exists(path);
}

// The stored product of the name with the fields, read on the GUI thread.
Json::Value Stored(Driver& person, const CString& name, const CString& fields)
{
    Json::Value record;
    person.OnGui([&] { CMVGetJsonData().ReadRecord(u"products", 0, name, fields, record); });
    return record;
}

TEST(ProductImportScenario, AWorkbookOfProductsThroughTheChooser)
{
    ScenarioHarness harness;
    const QString folder = QString::fromStdString(harness.Folder());
    const QString book = folder + QStringLiteral("/货品清单.xlsx");
    ASSERT_TRUE(MakeProductWorkbook(book)) << "openpyxl did not make the workbook";
    const QString rejected = folder + QStringLiteral("/导入失败的货品.xlsx");
    OpenedFiles opened;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();

        // 导入: the products' dialog, the workbook chosen through 浏览 in the real file dialog.
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_IMPORT));
        HWND dialog = person.WaitWindow(u"货品资料导入");
        ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dialog, CDataImprotDlg::IDC_BROWSE));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), book));
        auto shown = [&] {
            return ToQString(person.Text(person.Item(dialog, CDataImprotDlg::IDC_PATH))).replace(u'\\', u'/');
        };
        ASSERT_TRUE(person.WaitFor([&] { return shown() == book; })) << shown().toStdString();
        person.Shot(main, QStringLiteral("product-import-dialog"), {dialog});
        person.Click(person.Item(dialog, CDataImprotDlg::IDC_IMPORT));

        // The summary: two added, two updated, the repeated name and the stock out of range set aside.
        HWND summary = person.WaitMessageBox(u"您共处理6条记录,其中：2条增加，2条更新,2条无效！", 60000);
        ASSERT_NE(summary, nullptr) << person.DescribeWindows();
        person.Shot(main, QStringLiteral("product-import-summary"), {summary});
        person.AnswerMessageBox(summary);
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), rejected));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Holds(rejected); })) << opened.Paths().join(u',').toStdString();

        // The rejected rows read back: fifteen columns, the reason last.
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(rejected), sheet, reason)) << Utf8(reason);
        EXPECT_EQ(sheet.Text(1, 15), u"失败原因");
        EXPECT_EQ(sheet.LastRow(), 3);
        EXPECT_EQ(sheet.Text(2, 1), u"QH002");
        EXPECT_EQ(sheet.Text(2, 15), u"货品品名规格已经存在！");
        EXPECT_EQ(sheet.Text(3, 2), u"青禾大桶");
        EXPECT_EQ(sheet.Text(3, 15), u"库存数量错误，超出范围！");

        // The list read again: the new category in the tree, the new product in its grid.
        ASSERT_TRUE(person.WaitFor([&] { return page->FindTypeNode(page->m_hRootType, u"果茶") != nullptr; }))
            << "the tree does not show 果茶";
        ASSERT_TRUE(SelectCategory(person, page, u"果茶"));
        EXPECT_GT(WaitRow(person, page, kNewName), 0);
        EXPECT_GT(WaitRow(person, page, u"青禾礼盒"), 0);

        const Json::Value added = Stored(person, kNewName, u"id,unit,unit2,ratio,sale_prc,trade_prc");
        EXPECT_EQ(Utf8(JsonText(added["unit"])), "樽");
        EXPECT_EQ(Utf8(JsonText(added["unit2"])), "提");
        EXPECT_DOUBLE_EQ(added["ratio"].asDouble(), 6);
        EXPECT_DOUBLE_EQ(added["sale_prc"].asDouble(), 4.5);
        EXPECT_DOUBLE_EQ(added["trade_prc"].asDouble(), 4);
        EXPECT_DOUBLE_EQ(Stored(person, u"青禾礼盒", u"id,pur_prc")["pur_prc"].asDouble(), 0) << "a text price is 0";
        const Json::Value water = Stored(person, u"矿泉水 550ml", u"id,unit,unit2,ratio,sale_prc");
        EXPECT_EQ(Utf8(JsonText(water["unit"])), "瓶") << "used in bills: its units stay";
        EXPECT_EQ(Utf8(JsonText(water["unit2"])), "箱");
        EXPECT_DOUBLE_EQ(water["ratio"].asDouble(), 24);
        EXPECT_DOUBLE_EQ(water["sale_prc"].asDouble(), 2.2) << "the rest of its row is taken";
        EXPECT_EQ(Stored(person, u"橙汁 1L", u"id,is_stop")["is_stop"].asInt(), 0) << "in stock again, so enabled";
        Json::Value units;
        person.OnGui([&] { CMVGetJsonData().QueryUnits(u"name", u"提", units); });
        EXPECT_EQ(ReplyRows(units).size(), 1u) << "the new auxiliary unit is registered";

        // The sales bill's picker finds the new product at once.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单"); });
        CBillEditDlg* entry = bills::WaitEntryPage(person);
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND lines = entry->ItemGrid();
        ASSERT_NO_FATAL_FAILURE(bills::PickProduct(person, entry, lines, 1, QStringLiteral("QHGC")));
        EXPECT_EQ(CellText(person, lines, bills::E::kColName, 1), kNewName);

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
