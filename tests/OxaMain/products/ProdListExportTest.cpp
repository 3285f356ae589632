// The product list's export, print and stock report: the rules as tables, then
// the page against a real data service, the workbook read back from the file
// the save dialog was answered with, the print's variables from the grid's rows.
#include "../client/TradeFixture.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "ProdListGridControls.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "products/ProdListDlg.h"
#include "products/ProdListExportRules.h"

#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

using D = CProdListDlg;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Texts of a parsed reply are bytes of code page 936.
std::string Gbk(const char* utf8)
{
    return platform::ToBytes(platform::Utf8ToWide(utf8), 936);
}

std::string Var(const PrintVariableMap& vars, const char* key)
{
    const auto it = vars.find(platform::Utf8ToWide(key));
    return it == vars.end() ? std::string("<none>") : Utf8(it->second);
}

// ---- the rules, without a window ----

TEST(ProdListExportRules, TheSearchTextRuleAndTheTitle)
{
    // The match is on the whole text. Part of the phrase, or the phrase with a trailing space, is
    // an ordinary search, and so is an empty text.
    const CString hint = u"货品代码或品名规格或拼音首字母";
    struct Case {
        const char16_t* text;
        bool none;
    } cases[] = {{u"货品代码或品名规格或拼音首字母", true},
                 {u"全部货品", true},
                 {u"", false},
                 {u"矿泉水", false},
                 {u"全部", false},
                 {u"全部货品 ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(prodexport::IsNoSearch(c.text, hint), c.none) << Utf8(c.text);
    EXPECT_FALSE(prodexport::IsNoSearch(u"", u"")) << "an empty hint matches nothing";
    EXPECT_EQ(Utf8(prodexport::ExportTitle(u"饮料")), "货品资料_饮料");
    EXPECT_EQ(Utf8(prodexport::ExportTitle(u"")), "货品资料_");
}

// The number of decimals follows the column's meaning. Ratio, stock, maximum and minimum take the
// count setting, the four prices take the price setting, and text and category columns have -1.
// With 0 and 3 this gives 0,0 then 3,3,3,3 then 0,0 between the -1 entries.
TEST(ProdListExportRules, TheColumnsAreTheImportsWithTheirDecimals)
{
    struct Case {
        int count, price;
        const char* decimals;
    } cases[] = {{2, 2, "-1,-1,-1,-1,-1,2,2,2,2,2,2,2,2,-1"},
                 {0, 3, "-1,-1,-1,-1,-1,0,0,3,3,3,3,0,0,-1"},
                 {4, 0, "-1,-1,-1,-1,-1,4,4,0,0,0,0,4,4,-1"}};
    for (const Case& c : cases) {
        const prodexport::ExportColumns cols = prodexport::Columns(c.count, c.price);
        EXPECT_EQ(Utf8(cols.strDecimals), c.decimals);
        CStringArray headers, fields, kinds, decimals;
        // The four lists are matched by position, so they must keep the same length. A column
        // added to one of them, or a comma inside a title, would shift the rest; splitting each
        // one to 14 catches that.
        EXPECT_EQ(CUtils::SplitString(cols.strHeaders, u',', headers), 14);
        EXPECT_EQ(CUtils::SplitString(cols.strFields, u',', fields), 14);
        EXPECT_EQ(CUtils::SplitString(cols.strKinds, u',', kinds), 14);
        EXPECT_EQ(CUtils::SplitString(cols.strDecimals, u',', decimals), 14);
    }
    const prodexport::ExportColumns cols = prodexport::Columns(2, 2);
    EXPECT_EQ(Utf8(cols.strHeaders), "货品代码,品名规格(必填),货品类别,主计量单位,辅助单位,换算率(辅/主),库存数量,"
                                     "期初成本,进货价,零售价,批发价,最高库存,最低库存,备注");
    EXPECT_EQ(Utf8(cols.strFields), "code,name,ptype_id,unit,unit2,ratio,cur_stock,init_prc,pur_prc,sale_prc,"
                                    "trade_prc,max_stock,min_stock,remark");
    EXPECT_EQ(Utf8(cols.strKinds), "S,S,I,S,S,D,D,D,D,D,D,D,D,S");
}

std::vector<prodexport::PrintRow> FiveRowsWithAGapAtFour()
{
    std::vector<prodexport::PrintRow> rows;
    // The fourth name is empty and the fifth is not, so a fill that skipped gaps instead of
    // stopping would show up as extra rows.
    for (const char16_t* name : {u"矿泉水", u"可乐", u"薯片", u"", u"方便面"})
        rows.push_back({name, u"C1", u"瓶", u"饮料", u"12.00", u"1.50", u"2.00", u"1.80"});
    return rows;
}

TEST(ProdListExportRules, PrintVariablesByRightAndSymbol)
{
    Json::Value shop;
    shop["name"] = Gbk("张记便利店");
    shop["addr"] = Gbk("人民路 1 号");
    shop["contact"] = "555-0101";
    // The cost right decides whether the purchase price is shown or starred; the sale price never
    // depends on it. The symbol option gives prices the type varPricefloat instead of varchar, but
    // a starred price stays varchar, because its text is not a number.
    struct Case {
        bool costs, symbol;
        const char* inprice;
        const char* outprice;
    } cases[] = {{true, true, "1.50|varPricefloat", "2.00|varPricefloat"},
                 {true, false, "1.50|varchar", "2.00|varchar"},
                 {false, true, "***|varchar", "2.00|varPricefloat"},
                 {false, false, "***|varchar", "2.00|varchar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.costs) + std::to_string(c.symbol));
        prodexport::PrintContext ctx;
        ctx.pShop = &shop;
        ctx.bMayShowCosts = c.costs;
        ctx.bUseSymbol = c.symbol;
        // A fresh map on each pass, so the size check at the end cannot count entries of an
        // earlier case.
        PrintVariableMap vars;
        EXPECT_EQ(prodexport::FillPrintVariables(ctx, FiveRowsWithAGapAtFour(), vars), 3)
            << "the rows end at the first without a name";
        // A key is the row number and a name, a value is the text and its type, each pair joined
        // by a bar. Row -1 holds the shop's own values.
        EXPECT_EQ(Var(vars, "-1|StoreName"), "张记便利店|varchar");
        EXPECT_EQ(Var(vars, "-1|StoreAddr"), "人民路 1 号|varchar");
        EXPECT_EQ(Var(vars, "-1|StoreLink"), "555-0101|varchar");
        for (const char* row : {"1", "3"}) {
            const std::string r = std::string(row) + "|";
            EXPECT_EQ(Var(vars, (r + "RowNo").c_str()), std::string(row) + "|varchar");
            EXPECT_EQ(Var(vars, (r + "ProdCode").c_str()), "C1|varchar");
            EXPECT_EQ(Var(vars, (r + "ProdUnit").c_str()), "瓶|varchar");
            EXPECT_EQ(Var(vars, (r + "ProdTypeName").c_str()), "饮料|varchar");
            EXPECT_EQ(Var(vars, (r + "ProdStock").c_str()), "12.00|varCountfloat");
            EXPECT_EQ(Var(vars, (r + "ProdInprice").c_str()), c.inprice);
            EXPECT_EQ(Var(vars, (r + "ProdOutPrice").c_str()), c.outprice);
        }
        EXPECT_EQ(Var(vars, "3|ProdName"), "薯片|varchar");
        EXPECT_EQ(Var(vars, "4|ProdName"), "<none>");
        EXPECT_EQ(Var(vars, "5|ProdName"), "<none>") << "nothing after the gap";
        // Three shop entries and nine for each of three rows make 30. The total also catches stray
        // entries under names not looked up here.
        EXPECT_EQ(vars.size(), 3u + 3u * 9u);
    }
}

// A shop record without fields and a null shop pointer are both accepted, and neither adds a shop
// variable. In the first call the rows are still counted; in the second there are none, so the map
// stays empty.
TEST(ProdListExportRules, WithoutAShopRecordOrRowsLittleIsPut)
{
    PrintVariableMap vars;
    prodexport::PrintContext ctx;
    const Json::Value empty;
    ctx.pShop = &empty;
    EXPECT_EQ(prodexport::FillPrintVariables(ctx, FiveRowsWithAGapAtFour(), vars), 3);
    EXPECT_EQ(Var(vars, "-1|StoreName"), "<none>");
    vars.clear();
    ctx.pShop = nullptr;
    EXPECT_EQ(prodexport::FillPrintVariables(ctx, {}, vars), 0);
    EXPECT_TRUE(vars.empty());
}

// ---- the page against a real service ----

class ExportProbe : public CProdListDlg {
  public:
    using CProdListDlg::OnExport;
    using CProdListDlg::OnFind;
    using CProdListDlg::OnPreview;
    using CProdListDlg::OnPrint;
    using CProdListDlg::OnStockReport;
};

// Blank cells are not stored, and At gives an empty string for them, so a test cannot tell a blank
// cell from one outside the sheet. Check ok first, as an unreadable file is reported there.
struct Sheet {
    bool ok = false;
    std::map<std::pair<int, int>, std::string> cells; // rows and columns from 1
    int lastRow = 0;
    std::string At(int row, int col) const
    {
        const auto it = cells.find({row, col});
        return it == cells.end() ? std::string() : it->second;
    }
    // The row of a product name (column 2), 0 when missing.
    int RowOf(const std::string& name) const
    {
        // Starts at row 2 because row 1 holds the column titles.
        for (int row = 2; row <= lastRow; ++row)
            if (At(row, 2) == name)
                return row;
        return 0;
    }
};

// The last row is taken from cells that hold something rather than from the sheet's own extent, so
// trailing blank rows do not count as written products.
Sheet ReadSheet(const std::string& path)
{
    platform::kits::WorkbookSheet sheet;
    CString reason;
    Sheet back;
    back.ok = platform::kits::ReadWorkbook(platform::Utf8ToWide(path), sheet, reason);
    for (int row = 1; row <= sheet.LastRow(); ++row)
        for (int col = 1; col <= sheet.LastColumn(); ++col) {
            const platform::kits::WorkbookCell& cell = sheet.Cell(row, col);
            if (cell.kind == platform::kits::WorkbookValueKind::Empty)
                continue;
            back.cells[{row, col}] = platform::WideToUtf8(cell.text);
            back.lastRow = std::max(back.lastRow, row);
        }
    return back;
}

class ProdListExport : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // The process id in the name keeps test programs running at the same time out of each
        // other's files.
        m_dir = std::filesystem::temp_directory_path() / ("prodexport-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        // The hooks work on these members themselves: the answer is set after this call, and a
        // test may still change it before it exports. The members therefore have to stay alive
        // until UnhookExport.
        HookExport(m_requests, m_answer, m_opened);
        m_answer = platform::Utf8ToWide((m_dir / "out.xlsx").string());
        m_drinks = NewCategory("饮料");
        m_snacks = NewCategory("零食");
        // The figures are picked to show rounding. 1.2346 gives 1.23 at two decimals and 1.235 at
        // three, and a stock of 24.4 becomes 24 at none. The second drink has stock 0 for the
        // show-all switch, and the snack belongs to another category so that it must stay out.
        Product("矿泉水 550ml", "W01", m_drinks, 24.4, 1.2346);
        Product("可乐 330ml", "K01", m_drinks, 0, 2.5);
        Product("薯片", "S01", m_snacks, 8, 3);

        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        m_dlg = std::make_unique<ExportProbe>();
        ASSERT_TRUE(m_dlg->Create(D::IDD, CWnd::FromHandle(m_host)));
        m_dlg->MoveWindow(0, 0, 1100, 700);
        m_dlg->ShowWindow(SW_SHOW);
        EnsureProdListGridControls(*m_dlg);
        Settle();
        // Boxes shown while the page was opening are dropped here, so the tests count their own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page may be missing when SetUp stopped at an assert. It goes before its host, since
        // destroying the host would take the child window away beneath the object.
        if (m_dlg && m_dlg->GetSafeHwnd() != nullptr)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        DestroyWindow(m_host);
        Settle();
        UnhookExport();
        std::error_code ignored;
        // With an error code passed in, a failed removal does not throw out of TearDown.
        std::filesystem::remove_all(m_dir, ignored);
    }

    int NewCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        request["pid"] = 1;
        return RawNewId(request);
    }
    int Product(const std::string& name, const std::string& code, int typeId, double stock, double price)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = "瓶";
        request["unit2"] = "箱";
        request["ratio"] = 24;
        request["ptype_id"] = typeId;
        request["cur_stock"] = stock;
        request["init_prc"] = price;
        request["pur_prc"] = price;
        // One price argument sets all four prices: cost and purchase take it as it is, retail is
        // twice and wholesale one and a half times as much. For 1.2346 this is 2.4692 and 1.8519,
        // which export as 2.47 and 1.85.
        request["sale_prc"] = price * 2;
        request["trade_prc"] = price * 1.5;
        request["max_stock"] = 100;
        request["min_stock"] = 5;
        request["remark"] = "备注" + code;
        return RawNewId(request);
    }
    // The list is emptied first, so the given rights are the whole set. The admin flag that SetUp
    // raised is dropped too, as it would otherwise make the list meaningless.
    void WithRights(std::initializer_list<const char16_t*> rights)
    {
        h.Main().m_bIsAdmin = 0;
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* right : rights)
            h.Main().m_arrRights.Add(right);
    }
    // The file is read back whatever the export did. After a cancelled save there is no file, and
    // the result has ok false.
    Sheet Export(const CString& category)
    {
        m_dlg->m_strCategoryFilter = category;
        m_dlg->OnExport();
        return ReadSheet((m_dir / "out.xlsx").string());
    }
    // The grid filled by the page's own load of a category.
    void Load(const CString& category)
    {
        m_dlg->m_strCategoryFilter = category;
        // The hint standing in the search box counts as no search, so the load is narrowed by the
        // category alone.
        m_dlg->m_strSearch = m_dlg->m_strSearchHint;
        m_dlg->LoadProductPage(category);
    }

    std::filesystem::path m_dir;
    // An empty optional stands for a cancelled save dialog, a value for the chosen path.
    std::optional<CString> m_answer;
    std::vector<platform::FileDialogRequest> m_requests;
    std::vector<std::string> m_opened;
    int m_drinks = 0, m_snacks = 0;
    HWND m_host = nullptr;
    std::unique_ptr<ExportProbe> m_dlg;
};

TEST_F(ProdListExport, TheHintSearchesNothingAndTheCategorysProductsAreWritten)
{
    m_dlg->m_strSearch = m_dlg->m_strSearchHint;
    m_dlg->m_bShowAll = TRUE;
    const Sheet sheet = Export(u"饮料");
    ASSERT_TRUE(sheet.ok);
    EXPECT_TRUE(m_dlg->m_strSearch.IsEmpty()) << "the hint is cleared";
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(Utf8(m_requests[0].title), "请选择文件保存位置");
    // Looked up as a part of the name, so the test does not depend on what else the proposed file
    // name contains.
    EXPECT_NE(Utf8(m_requests[0].fileName).find("货品资料_饮料"), std::string::npos);
    EXPECT_EQ(m_opened.size(), 1u) << "the saved workbook is opened";

    const char* const titles[] = {"货品代码",      "品名规格(必填)", "货品类别", "主计量单位", "辅助单位",
                                  "换算率(辅/主)", "库存数量",       "期初成本", "进货价",     "零售价",
                                  "批发价",        "最高库存",       "最低库存", "备注"};
    for (int col = 1; col <= 14; ++col)
        EXPECT_EQ(sheet.At(1, col), titles[col - 1]) << col;
    // Row 1 is the titles, so two products end at row 3.
    EXPECT_EQ(sheet.lastRow, 3) << "the two drinks, not the snack";
    const int water = sheet.RowOf("矿泉水 550ml");
    ASSERT_GT(water, 0);
    EXPECT_GT(sheet.RowOf("可乐 330ml"), 0) << "with show-all a product without stock is written";
    EXPECT_EQ(sheet.At(water, 1), "W01");
    EXPECT_EQ(sheet.At(water, 3), "饮料") << "the category by its name";
    EXPECT_EQ(sheet.At(water, 4), "瓶");
    EXPECT_EQ(sheet.At(water, 5), "箱");
    // The cell holds a number, so it reads back as 24.4; the print, which passes formatted text,
    // has 24.40 for the same stock.
    EXPECT_EQ(sheet.At(water, 7), "24.4") << "a number cell at two decimals";
    EXPECT_EQ(sheet.At(water, 8), "1.23");
    EXPECT_EQ(sheet.At(water, 10), "2.47") << "retail before wholesale";
    EXPECT_EQ(sheet.At(water, 11), "1.85");
    EXPECT_EQ(sheet.At(water, 14), "备注W01");
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_PROGRESS_LABEL)));
    CString progress;
    m_dlg->m_lblProgress.GetWindowText(progress);
    EXPECT_EQ(Utf8(progress), "正在导入中，请稍候...");
}

TEST_F(ProdListExport, ShowAllOffLeavesZeroStockOutAndTheDecimalsFollowTheOptions)
{
    h.Main().m_nCountDecimals = 0;
    h.Main().m_nPriceDecimals = 3;
    // This phrase is the other text that means no search; taken as a real search it would match
    // neither drink.
    m_dlg->m_strSearch = u"全部货品";
    m_dlg->m_bShowAll = FALSE;
    const Sheet sheet = Export(u"饮料");
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.RowOf("可乐 330ml"), 0) << "stock 0 is left out";
    const int water = sheet.RowOf("矿泉水 550ml");
    ASSERT_GT(water, 0);
    // Ratio and the stock limits use the count decimals like the stock itself, so at 0 they are
    // whole numbers, while the costs follow the price setting of 3.
    EXPECT_EQ(sheet.At(water, 6), "24");
    EXPECT_EQ(sheet.At(water, 7), "24") << "24.4 at no decimals";
    EXPECT_EQ(sheet.At(water, 8), "1.235");
    EXPECT_EQ(sheet.At(water, 9), "1.235");
    EXPECT_EQ(sheet.At(water, 12), "100");
    EXPECT_EQ(sheet.At(water, 13), "5");
}

TEST_F(ProdListExport, WithoutTheCostRightCostsReadStarsAndASearchNarrows)
{
    WithRights({u"1000"});
    m_dlg->m_strSearch = u"矿泉";
    m_dlg->m_bShowAll = TRUE;
    const Sheet sheet = Export(u"饮料");
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.lastRow, 2) << "only the searched product";
    // The stars stand as text in two columns that otherwise hold numbers, and the retail price
    // beside them is untouched.
    EXPECT_EQ(sheet.At(2, 8), "***");
    EXPECT_EQ(sheet.At(2, 9), "***");
    EXPECT_EQ(sheet.At(2, 10), "2.47") << "the other prices stay";
    // A real search text survives the export, unlike the hint, which is cleared.
    EXPECT_EQ(Utf8(m_dlg->m_strSearch), "矿泉");
}

TEST_F(ProdListExport, ACancelledSaveWritesNothingAndHidesTheProgress)
{
    m_answer.reset();
    m_dlg->m_strSearch = m_dlg->m_strSearchHint;
    const Sheet sheet = Export(u"饮料");
    EXPECT_FALSE(sheet.ok);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.xlsx"));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_PROGRESS_LABEL)));
}

TEST_F(ProdListExport, ThePrintTakesTheGridsRowsOnTheProductTemplate)
{
    h.Main().m_nIsUseSymbol = 1;
    Load(u"饮料");
    // A filled second row shows that both drinks are loaded, which the entry count of 2 below
    // relies on.
    ASSERT_EQ(Utf8(CUtils::GetCellText(m_dlg->Grid(), D::COL_NAME, 2)).empty(), false);
    CPrintDlg dlg(nullptr);
    ASSERT_TRUE(m_dlg->PreparePrint(4, dlg));
    EXPECT_EQ(dlg.m_startMode, 4);
    EXPECT_EQ(dlg.m_entryCount, 2);
    EXPECT_EQ(dlg.m_copies, 1);
    EXPECT_EQ(Utf8(dlg.m_noteFileName), "ProdStockBill.ndf");
    EXPECT_EQ(Utf8(dlg.m_noteTypeName), "货品库存");
    EXPECT_EQ(Utf8(dlg.m_title), "货品库存打印");
    const std::string first = Var(dlg.m_printVars, "1|ProdName");
    EXPECT_TRUE(first == "矿泉水 550ml|varchar" || first == "可乐 330ml|varchar") << first;
    // The order of the two drinks is not fixed, so each row is recognised by its name before its
    // figures are compared.
    for (int row = 1; row <= 2; ++row) {
        const std::string r = std::to_string(row) + "|";
        const bool water = Var(dlg.m_printVars, (r + "ProdName").c_str()) == "矿泉水 550ml|varchar";
        EXPECT_EQ(Var(dlg.m_printVars, (r + "ProdStock").c_str()),
                  water ? "24.40|varCountfloat" : "0.00|varCountfloat");
        EXPECT_EQ(Var(dlg.m_printVars, (r + "ProdInprice").c_str()),
                  water ? "1.23|varPricefloat" : "2.50|varPricefloat");
        EXPECT_EQ(Var(dlg.m_printVars, (r + "ProdTypeName").c_str()), "饮料|varchar");
    }
    EXPECT_EQ(Var(dlg.m_printVars, "3|ProdName"), "<none>");

    // The right is taken away after the grid was filled, and the costs are still starred. The
    // masking is thus decided when the print is prepared, not when the rows were loaded.
    WithRights({u"1000"});
    CPrintDlg masked(nullptr);
    ASSERT_TRUE(m_dlg->PreparePrint(2, masked));
    EXPECT_EQ(Var(masked.m_printVars, "1|ProdInprice"), "***|varchar");
    EXPECT_EQ(Var(masked.m_printVars, "2|ProdInprice"), "***|varchar");
}

TEST_F(ProdListExport, AnEmptyGridPrintsNothingAndSaysNothing)
{
    m_dlg->m_strCategoryFilter = u"饮料";
    m_dlg->m_strSearch = u"没有这样的货品";
    m_dlg->LoadProductPage(u"饮料");
    // Makes sure that the search really left the grid empty; otherwise the print calls below would
    // have rows to work on.
    ASSERT_TRUE(CUtils::GetCellText(m_dlg->Grid(), D::COL_NAME, 1).IsEmpty());
    CPrintDlg dlg(nullptr);
    EXPECT_FALSE(m_dlg->PreparePrint(2, dlg));
    m_dlg->OnPrint(); // would stay in the designer's loop if one opened
    m_dlg->OnPreview();
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// A window's descendant by id, depth first.
HWND FindDescendant(HWND parent, int id)
{
    // A child is compared before its own children are searched, and the first match ends the walk.
    // Control ids need to be unique only within one parent, so a repeated id gives the earliest
    // window in this order.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            return child;
        if (HWND found = FindDescendant(child, id))
            return found;
    }
    return nullptr;
}

TEST_F(ProdListExport, TheStockButtonNeedsTheRightAndTheStockCellTellsTheReportItsProduct)
{
    WithRights({u"1000"});
    m_dlg->OnStockReport();
    std::vector<CString> texts;
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        texts.push_back(box.text);
    // The whole list is compared, so a second box would fail the test as well as a wrong text.
    EXPECT_EQ(texts, std::vector<CString>{u"您没有相应的权限！"});
    EXPECT_EQ(h.Main().FindPage(u"库存统计报告"), nullptr);

    // The page needs the main window's tab strip.
    h.Main().m_bIsAdmin = 1;
    CMVMainDlg& main = h.Main();
    // The fixture opens no main window of its own, so this test creates one and puts the tab strip
    // in it before a report page can be opened.
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 880, 660, nullptr, nullptr));
    ASSERT_TRUE(main.m_tabCtrl.Create(CRect(8, 111, 870, 135), &main, CMVMainDlg::IDC_TAB_STRIP));
    Load(u"饮料");
    const HWND hGrid = m_dlg->Grid();
    // The load order is not fixed, so the row is found by name. The limit of 3 ends the loop if
    // the product is missing, as there are just two drinks.
    long row = 1;
    while (Utf8(CUtils::GetCellText(hGrid, D::COL_NAME, row)) != "矿泉水 550ml" && row < 3)
        ++row;
    m_dlg->m_nLastClickRow = 0; // the load's selection counts as a click on row 1
    SSSetActiveCell(hGrid, D::COL_STOCK, row);
    // SendMessage returns after the handler has run, so the page can be checked at once. The
    // message carries no row; the active cell set above says which product is meant.
    m_dlg->SendMessage(D::WM_GRID_CELL_CHANGED, D::IDC_GRID, 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(main.m_tabCtrl.GetTabCount(), 1);
    CWnd* page = h.Main().FindPage(u"库存统计报告");
    ASSERT_NE(page, nullptr) << "the report page opened";
    EXPECT_EQ(h.Main().GetActivePage(), page);
    // The field is searched through all levels, because it need not be a direct child of the
    // report page.
    const HWND productEdit = FindDescendant(page->GetSafeHwnd(), 1375);
    ASSERT_NE(productEdit, nullptr);
    CString text;
    CWnd::FromHandle(productEdit)->GetWindowText(text);
    EXPECT_EQ(Utf8(text), "矿泉水 550ml") << "the report was told the product";

    // The open page is brought forward by the button, without a new one.
    m_dlg->OnStockReport();
    // The same pointer and an unchanged tab count together show that the open page was reused and
    // not replaced by an equal one.
    EXPECT_EQ(h.Main().FindPage(u"库存统计报告"), page);
    EXPECT_EQ(main.m_tabCtrl.GetTabCount(), 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // Taken down here because the test created it and TearDown does not destroy it.
    main.DestroyWindow();
}

} // namespace
} // namespace oxa::test
