// The stock warning page against a real data service: the colours and the
// status filter, 40 warnings then 3, the export of a filtered list, print
// variables, the buttons by rights "2101" and "2102", and the picture.
#include "../client/TradeFixture.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "ReportPageRig.h"
#include "WindowShots.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "stock/DlgPrewarinList.h"
#include "stock/PrewarinListRules.h"

#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

using reportrig::Utf8;

// Fixture around one stock warning page. SetUp prepares the main dialog and a host window, Product
// stores goods through the data service, and Open builds the page that lists them. The helpers
// below read the page's grid through m_page, so they need Open to have run. Goods stored after
// Open show up once the test calls Refresh.
class PrewarinListPage : public TradeTest {
  protected:
    void SetUp() override
    {
        // Admin is the starting point for these tests; the test of the button rights sets it back
        // to 0 so that m_arrRights decides.
        h.Main().m_bIsAdmin = 1;
        h.Main().m_nIsProdCode = 1;
        g_pMainDlg = &h.Main();
        m_host = reportrig::NewPageHost(1000, 600);
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs, then
        // with m_page empty.
        ASSERT_NE(m_host, nullptr);
        // The result is dropped on purpose: boxes noted before the test must not count in its
        // later TakeBoxes().empty() checks.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override { reportrig::ClosePageAndHost(m_page, m_host); }

    // Stores one product and returns its new id. Mind the order of the limits, highest before
    // lowest: (25, 0, 40) means 25 in stock, no highest stock and a lowest stock of 40, which is
    // short by 15.
    int Product(const std::string& name, const std::string& code, double stock, double max, double min)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = "个";
        request["pur_prc"] = 1.0;
        request["sale_prc"] = 2.0;
        request["cur_stock"] = stock;
        request["max_stock"] = max;
        request["min_stock"] = min;
        return RawNewId(request);
    }

    // Creates the page as a child of the host at the given size. The reference stays good until
    // TearDown or another Open, since m_page owns the page.
    CDlgPrewarinList& Open(int cx = 1000, int cy = 600)
    {
        m_page = std::make_unique<CDlgPrewarinList>();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(m_page->Create(CDlgPrewarinList::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, cx, cy);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }

    CString Cell(long col, long row) const { return CUtils::GetCellText(m_page->Grid(), col, row); }
    // SSGetColor hands back both colours of the cell; the warning kind is told by the text colour,
    // so the background is left out.
    COLORREF TextColour(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(m_page->Grid(), col, row, &back, &fore);
        return fore;
    }
    // Counts rows that have a name instead of asking for the row count, because the grid keeps its
    // empty rows: after 40 warnings and then 3, the row count still covers 40 while this gives 3.
    int Listed() const
    {
        int n = 0;
        // Data rows count from 1; column 0 is the row header.
        for (long row = 1; row <= SSGetMaxRows(m_page->Grid()); ++row)
            n += Cell(prewarn::COL_NAME, row).IsEmpty() ? 0 : 1;
        return n;
    }
    // Sends the command with notification code 0 and no control handle, which is how a menu choice
    // arrives, so no menu has to open.
    void Choose(UINT id)
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Settle();
    }
    static CString Text(const CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }

    // A plain handle, closed in TearDown together with the page that is its child.
    HWND m_host = nullptr;
    std::unique_ptr<CDlgPrewarinList> m_page;
};

TEST_F(PrewarinListPage, ColoursQuantitiesAndTheStatusFilter)
{
    Product("苏打饼干 400g", "6901003", 25, 0, 40);     // short by 15
    Product("中性笔 0.5mm 黑", "6903001", 194, 150, 0); // over by 44
    // Stock on hand and both limits 0 gives no warning, so three of these four products are
    // listed.
    Product("不预警", "1", 5, 0, 0);
    Product("负库存", "2", -2, 0, 0); // short by 2
    CDlgPrewarinList& page = Open();
    EXPECT_EQ(Utf8(Text(page.m_titleButton)), "库存预警报告");
    EXPECT_EQ(Utf8(Text(page.m_statusEdit)), "全部");
    ASSERT_EQ(Listed(), 3);
    // The service lists them by pinyin: find each by name.
    auto rowOf = [&](const char* name) {
        for (long row = 1; row <= 3; ++row)
            if (Utf8(Cell(prewarn::COL_NAME, row)) == name)
                return row;
        // Rows start at 1, so 0 can stand for "not found" and the ASSERT below catches it. It has
        // to be a long, as the lambda's two returns must agree in type.
        return 0L;
    };
    const long biscuit = rowOf("苏打饼干 400g"), pen = rowOf("中性笔 0.5mm 黑"), minus = rowOf("负库存");
    ASSERT_TRUE(biscuit && pen && minus);
    EXPECT_EQ(Utf8(Cell(prewarn::COL_STATUS, biscuit)), "短");
    // 40 lowest less 25 in stock.
    EXPECT_EQ(Utf8(Cell(prewarn::COL_QTY, biscuit)), "15.00");
    EXPECT_EQ(Utf8(Cell(prewarn::COL_CODE, biscuit)), "6901003");
    EXPECT_EQ(Utf8(Cell(prewarn::COL_UNIT, biscuit)), "个");
    EXPECT_EQ(Utf8(Cell(prewarn::COL_MIN, biscuit)), "40.00");
    EXPECT_EQ(Utf8(Cell(prewarn::COL_CUR, biscuit)), "25.00");
    EXPECT_EQ(TextColour(prewarn::COL_NAME, biscuit), CDlgPrewarinList::kShortColor);
    EXPECT_EQ(TextColour(0, biscuit), CDlgPrewarinList::kShortColor) << "the whole row, the row header too";
    EXPECT_EQ(Utf8(Cell(prewarn::COL_STATUS, pen)), "超");
    // 194 in stock less 150 highest.
    EXPECT_EQ(Utf8(Cell(prewarn::COL_QTY, pen)), "44.00");
    EXPECT_EQ(TextColour(prewarn::COL_QTY, pen), CDlgPrewarinList::kOverColor);
    EXPECT_EQ(Utf8(Cell(prewarn::COL_QTY, minus)), "2.00");
    EXPECT_TRUE(page.m_exportButton.IsWindowEnabled());

    // The offset from ID_STATUS_FIRST is the filter number: 0 lists all, 1 the excesses, 2 the
    // shortages.
    Choose(CDlgPrewarinList::ID_STATUS_FIRST + 1);
    EXPECT_EQ(page.m_filter, 1);
    EXPECT_EQ(Utf8(Text(page.m_statusEdit)), "超出");
    ASSERT_EQ(Listed(), 1);
    EXPECT_EQ(Utf8(Cell(prewarn::COL_NAME, 1)), "中性笔 0.5mm 黑");
    EXPECT_NE(TextColour(prewarn::COL_NAME, 2), CDlgPrewarinList::kShortColor) << "old colours go with the rows";
    Choose(CDlgPrewarinList::ID_STATUS_FIRST + 2);
    EXPECT_EQ(Utf8(Text(page.m_statusEdit)), "短缺");
    // The biscuits and the product with negative stock.
    EXPECT_EQ(Listed(), 2);
    Choose(CDlgPrewarinList::ID_STATUS_FIRST);
    EXPECT_EQ(page.m_filter, 0);
    EXPECT_EQ(Listed(), 3);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PrewarinListPage, FortyWarningsThenThreeKeepTheRows)
{
    // Each of these is short by 7, and each of the three below is over by 20, so the two filters
    // split them 40 to 3.
    for (int i = 0; i < 40; ++i)
        Product("短" + std::to_string(i), "S" + std::to_string(i), 3, 0, 10);
    for (int i = 0; i < 3; ++i)
        Product("超" + std::to_string(i), "O" + std::to_string(i), 30, 10, 0);
    CDlgPrewarinList& page = Open(1000, 560); // about twenty rows fit
    Choose(CDlgPrewarinList::ID_STATUS_FIRST + 2);
    EXPECT_EQ(Listed(), 40);
    // Only a lower bound is known here; the exact count is kept to compare with after the shorter
    // list and after Refresh.
    const long rows = SSGetMaxRows(page.Grid());
    EXPECT_GE(rows, 40);
    Choose(CDlgPrewarinList::ID_STATUS_FIRST + 1);
    EXPECT_EQ(Listed(), 3);
    EXPECT_EQ(SSGetMaxRows(page.Grid()), rows) << "the grid never shrinks";
    // Row 4 is the first one past the new list and row 40 the last one the shortages filled, so
    // both ends of the left-over range must be blank.
    EXPECT_EQ(Utf8(Cell(prewarn::COL_NAME, 4)), "");
    EXPECT_EQ(Utf8(Cell(prewarn::COL_STATUS, 40)), "");
    page.Refresh();
    EXPECT_EQ(SSGetMaxRows(page.Grid()), rows);
}

TEST_F(PrewarinListPage, ExportOfAFilteredListWithTheCodeHidden)
{
    Product("苏打饼干 400g", "6901003", 25, 0, 40);
    Product("中性笔 0.5mm 黑", "6903001", 194, 150, 0);
    // Set before Open, so that the page is built with the code column already hidden.
    h.Main().m_nIsProdCode = 0;
    CDlgPrewarinList& page = Open();
    Choose(CDlgPrewarinList::ID_STATUS_FIRST + 2);

    const std::filesystem::path dir = ExportFolder("prewarin");
    const CString path = platform::Utf8ToWide((dir / "out.xlsx").string());
    // OnExport runs inside RunExport, which gets the path where the workbook must end up; the same
    // path is read back below.
    const auto [requests, opened] = RunExport(path, [&] { page.OnExport(); });
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 looks at the start only, so this asks whether the name begins with the
    // report title and leaves the rest of it open.
    EXPECT_EQ(Utf8(requests[0].fileName).rfind("库存预警报告", 0), 0u) << Utf8(requests[0].fileName);
    EXPECT_EQ(opened.size(), 1u);

    platform::kits::WorkbookSheet sheet;
    CString reason;
    ASSERT_TRUE(platform::kits::ReadWorkbook(path, sheet, reason)) << Utf8(reason);
    // Joins the cells so that the checks do not depend on where a text stands. The bar between
    // them keeps a match from running across two cells.
    std::string all;
    for (int row = 1; row <= sheet.RowCount(); ++row)
        for (int col = 1; col <= sheet.ColumnCount(); ++col)
            all += platform::WideToUtf8(sheet.Text(row, col)) + "|";
    EXPECT_NE(all.find("苏打饼干 400g"), std::string::npos) << all;
    EXPECT_EQ(all.find("中性笔"), std::string::npos) << "only the listed shortage";
    EXPECT_NE(all.find("品名规格"), std::string::npos);
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST_F(PrewarinListPage, PrintVariablesAndNothingWithoutWarnings)
{
    CDlgPrewarinList& page = Open();
    EXPECT_EQ(Listed(), 0);
    EXPECT_FALSE(page.m_exportButton.IsWindowEnabled());
    CPrintDlg none(nullptr);
    EXPECT_FALSE(page.PreparePrint(2, none)) << "no warnings: no designer";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "and no message";

    Product("苏打饼干 400g", "6901003", 25, 0, 40);
    // The page was filled while no product existed; without reading again it would still have
    // nothing to print.
    page.Refresh();
    CPrintDlg dlg(nullptr);
    ASSERT_TRUE(page.PreparePrint(4, dlg));
    EXPECT_EQ(dlg.m_entryCount, 1);
    EXPECT_EQ(dlg.m_startMode, 4);
    EXPECT_EQ(Utf8(dlg.m_noteFileName), "StockWarning.ndf");
    EXPECT_EQ(Utf8(dlg.m_noteTypeName), "库存预警报告");
    EXPECT_EQ(Utf8(dlg.m_title), "库存预警报告打印");
    // Keys are the row number and the variable name, values the text and its type, with a bar
    // between. A variable that was not filled reads as empty and fails the comparison.
    EXPECT_EQ(Utf8(dlg.m_printVars[u"1|ProductName"]), "苏打饼干 400g|varchar");
    EXPECT_EQ(Utf8(dlg.m_printVars[u"1|WarningCount"]), "15.00|varCountfloat");
    EXPECT_EQ(Utf8(dlg.m_printVars[u"1|Status"]), "短|varchar");
}

TEST_F(PrewarinListPage, ButtonsByRights2101And2102)
{
    // One set of rights and the buttons it must give: "2101" shows print and preview, "2102" shows
    // export. "2100" is in all four sets and so makes no difference between them.
    struct Case {
        const char* what;
        std::vector<const char16_t*> rights;
        bool exportShown, printShown;
        // Left edge in page coordinates. It is checked for a hidden print button too, as the place
        // follows from the export button alone: 93 beside it, 15 without it.
        int printLeft;
    };
    const Case cases[] = {
        {"both", {u"2100", u"2101", u"2102"}, true, true, 93},
        {"print only: it starts at 15", {u"2100", u"2101"}, false, true, 15},
        {"export only", {u"2100", u"2102"}, true, false, 93},
        {"neither", {u"2100"}, false, false, 15},
    };
    h.Main().m_bIsAdmin = 0;
    CDlgPrewarinList& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One page serves all the cases, so the rights of the case before must go first, and
        // LayoutControls must run again to apply the new ones.
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* right : c.rights)
            h.Main().m_arrRights.Add(right);
        page.LayoutControls();
        EXPECT_EQ(page.m_exportButton.IsWindowVisible() != FALSE, c.exportShown);
        EXPECT_EQ(page.m_printButton.IsWindowVisible() != FALSE, c.printShown);
        EXPECT_EQ(page.m_previewButton.IsWindowVisible() != FALSE, c.printShown);
        CRect print;
        page.m_printButton.GetWindowRect(&print);
        // GetWindowRect answers in screen coordinates; without this step the left edge would
        // depend on where the host window stands.
        page.ScreenToClient(&print);
        EXPECT_EQ(print.left, c.printLeft);
        EXPECT_EQ(print.Width(), 60);
    }
}

// Shortages and an excess together, so that both text colours are in the picture. The test asks
// that the picture is saved and compares no pixels.
TEST_F(PrewarinListPage, Picture)
{
    Product("苏打饼干 400g", "6901003", 25, 0, 40);
    Product("洗衣液 2kg", "6902002", 10, 0, 20);
    Product("中性笔 0.5mm 黑", "6903001", 194, 150, 0);
    CDlgPrewarinList& page = Open();
    EXPECT_TRUE(SaveShot(page.GetSafeHwnd(), OXA_SHOTS_DIR, "stock-warning-page"));
}

} // namespace
} // namespace oxa::test
