// The stock host page and the stock statistics report against a real data
// service: the first opening, message 0x93E, the filters as they go out, a
// stopped product, the grid against the service's reply with its totals and
// row filters, "***" without the amounts right, print against preview, the
// chart with products of equal amounts, and the hand-over to the ledger page.
#include "../billsave/RequestRecorder.h"
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ReportPageRig.h"

#include "framework/DateListDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"
#include "stock/ProdStockMainDlg.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>

#include <memory>
#include <string>

namespace oxa::test {
namespace {

using reportrig::Today;
using reportrig::Utf8;

using namespace costlist;

// Gives each test a real window for the stock pages and a client that talks to a running service.
// A test creates its data, opens the page, and may then place a RequestRecorder between client and
// service to see what is sent. The helpers below write through the service, so the pages read what
// a user's entries would have left.
class CostListFixture : public TradeTest {
  protected:
    void SetUp() override
    {
        // An administrator sees amounts and may open the ledger; tests about rights take this away
        // themselves.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        m_host = reportrig::NewPageHost(1100, 620);
        ASSERT_NE(m_host, nullptr);
        // Taking the message boxes also empties the list, so later checks for "no message" do not
        // see boxes from earlier work.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // A recorder is a local of the test body and is gone by now. The client must point at the
        // service again before the pages close, or a request made on the way would go to a dead
        // port.
        PointClientAt(h.Port());
        reportrig::ClosePageAndHost(m_page, m_host);
        // Puts back the operator's state that tests alter: the administrator flag, the list of
        // rights and the number of decimals.
        h.Main().m_bIsAdmin = 1;
        h.Main().m_arrRights.RemoveAll();
        h.Main().m_nCountDecimals = 2;
    }

    // Creates the host with its child pages, gives it the full size of the outer window and lets
    // pending messages run, so that the returned page has its layout done. Visibility checks
    // depend on the window really being shown.
    CProdStockMainDlg& OpenHost()
    {
        m_page = std::make_unique<CProdStockMainDlg>();
        EXPECT_TRUE(m_page->Create(CProdStockMainDlg::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }
    // The report page belongs to the host; the reference is valid only until TearDown closes
    // m_page.
    CCostListDlg& Open() { return *OpenHost().ReportPage(); }

    int NewCategory(const std::string& name)
    {
        Json::Value request;
        // Written as a raw request and not through a page. The parent is 1, the root category.
        request["cmd"] = "ptype.i";
        request["name"] = name;
        request["pid"] = 1;
        return RawNewId(request);
    }
    // The opening stock is valued at the purchase price of 2, so 10 pieces are worth 20. A
    // category of 0 leaves ptype_id out of the request, leaving the choice to the service.
    int Product(const std::string& name, double stock, int ptype = 0, const std::string& code = std::string())
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["code"] = code;
        request["unit"] = "瓶";
        request["pur_prc"] = 2.0;
        request["sale_prc"] = 3.0;
        request["cur_stock"] = stock;
        if (ptype > 0)
            request["ptype_id"] = ptype;
        return RawNewId(request);
    }
    void Purchase(int product, double qty, double price)
    {
        // The counter gives each purchase a supplier with a name of its own, so repeated calls in
        // a test do not collide. The bill is dated today and so falls into the period the page
        // opens with.
        const int supplier = NewPartner(2, "供应商" + std::to_string(++m_partners));
        const TextRowTable rows{Line(product, 1, 1, price, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(Today(), 1, price * qty, price * qty, 1, 0, u"", supplier, kCashAccount, u"",
                                           rows, 1, newId, reply));
    }
    void Stop(int product)
    {
        Json::Value stop;
        stop["cmd"] = "product.p";
        stop["id"] = product;
        stop["is_stop"] = 1;
        // A failed assertion here leaves this helper only; the test goes on and fails at its own
        // checks.
        ASSERT_EQ(h.Raw(stop)["rst"].asInt(), 1);
    }

    static CString Cell(CCostListDlg& page, long col, long row) { return CUtils::GetCellText(page.Grid(), col, row); }

    // The rows of the grid from row 2 down to the first empty name.
    static std::vector<std::string> Names(CCostListDlg& page)
    {
        // Row 1 holds the totals, so products start at row 2. The grid keeps empty rows below a
        // short report, and the first empty name ends the list; the row limit is tested first, so
        // no cell past the end is read when the grid is full.
        std::vector<std::string> names;
        for (long row = 2; row <= SSGetMaxRows(page.Grid()) && !Cell(page, kColName, row).IsEmpty(); ++row)
            names.push_back(Utf8(Cell(page, kColName, row)));
        return names;
    }

    static void SetProduct(CCostListDlg& page, const CString& text) { page.m_editProduct.SetWindowText(text); }
    // Stands in for the product picker: text first, then the message with the record, as the
    // reverse order would count as typing over the pick.
    static void Pick(CCostListDlg& page, const CString& text, int id)
    {
        SetProduct(page, text);
        CString records;
        // Five fields with the id last and the code left empty, the form PickedProductId reads.
        records.Format(u",%s,瓶,,%d~", text.GetString(), id);
        // SendMessage returns after the handler has run, so passing the address of a local string
        // is sound; a posted message would outlive it.
        page.SendMessage(CSelectDlg::WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&records));
    }

    // A plain handle, closed together with the page in TearDown.
    HWND m_host = nullptr;
    std::unique_ptr<CProdStockMainDlg> m_page;
    int m_partners = 0;
};

using ProdStockMain = CostListFixture;
using CostList = CostListFixture;

// State before any statistics run: grid framed but without products, nothing to print, and a hint
// asking for the run.
TEST_F(ProdStockMain, AFirstOpeningShowsTheReportPageOverTheWholeHost)
{
    CProdStockMainDlg& host = OpenHost();
    ASSERT_NE(host.ReportPage(), nullptr);
    ASSERT_NE(host.LedgerPage(), nullptr);
    EXPECT_TRUE(host.ReportPage()->IsWindowVisible());
    EXPECT_FALSE(host.LedgerPage()->IsWindowVisible());
    // The report keeps a pointer to the ledger page of the same host, through which a product row
    // is handed over later.
    EXPECT_EQ(host.ReportPage()->m_ledgerPage, host.LedgerPage());
    CRect page, own;
    host.ReportPage()->GetWindowRect(&page);
    host.GetWindowRect(&own);
    // Both rectangles are in screen coordinates, so equality means that the page covers the host
    // without a margin.
    EXPECT_EQ(page, own);

    CCostListDlg& report = *host.ReportPage();
    EXPECT_EQ(Utf8(Cell(report, kColNo, 1)), "合计");
    // Row numbers and the totals caption are there although no report has run.
    EXPECT_EQ(Utf8(Cell(report, kColNo, 2)), "1");
    EXPECT_GE(SSGetMaxRows(report.Grid()), 15);
    EXPECT_EQ(SSGetColHeaderRows(report.Grid()), 2);
    EXPECT_EQ(Utf8(CUtils::GetCellText(report.Grid(), kColInitQty, 0)), "期初结存");
    EXPECT_EQ(Utf8(CUtils::GetCellText(report.Grid(), kColLastAmt, SS_HEADER_ROW2)), "金额");
    EXPECT_FALSE(report.m_btnPrint.IsWindowEnabled());
    EXPECT_FALSE(report.m_btnExport.IsWindowEnabled());
    EXPECT_EQ(Utf8(report.m_periodName), "本月");
    // The date text has the form 2026-05-20; its first eight characters plus 01 give the first day
    // of the month, where the period begins.
    EXPECT_EQ(report.m_fromDate.Format(u"%Y-%m-%d"), Today().Left(8) + u"01");
    CString text;
    report.m_editProduct.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "全部货品");
    report.m_editCategory.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "全部类别");
    EXPECT_EQ(Utf8(report.m_hintTip.GetShownText()), "请点击统计货品库存！");
    // Width 0 hides a column but keeps its cells, and the id is read back from them when a row is
    // opened.
    EXPECT_EQ(SSGetColWidthInPixels(report.Grid(), kColCode), 0);
    EXPECT_EQ(SSGetColWidthInPixels(report.Grid(), kColId), 0);
}

TEST_F(ProdStockMain, ProductStockMessageWithANullOrAnEmptyName)
{
    Product("可乐 330ml", 6);
    CProdStockMainDlg& host = OpenHost();
    // Created after the page has opened, so requests from the opening are not in the record. It
    // passes requests on to the real service, which is why the grid can still fill.
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());

    // lParam carries a pointer to the product's name. Null means no run, an empty name a run
    // without a product filter, and a name goes out as the search text; the message answers 1 even
    // when nothing runs.
    EXPECT_EQ(host.SendMessage(CProdStockMainDlg::WM_SHOW_PRODUCT_STOCK, 0, 0), 1);
    EXPECT_TRUE(recorder.Request("rpt.stock.stat").isNull()) << "a null name runs nothing";

    const char16_t* empty = u"";
    host.SendMessage(CProdStockMainDlg::WM_SHOW_PRODUCT_STOCK, 0, reinterpret_cast<LPARAM>(empty));
    Json::Value sent = recorder.Request("rpt.stock.stat");
    ASSERT_FALSE(sent.isNull());
    EXPECT_FALSE(sent.isMember("strcmp"));
    EXPECT_FALSE(sent.isMember("product_id"));

    // Without this the request of the empty name could be found again and taken for the new one.
    recorder.Clear();
    const char16_t* name = u"可乐 330ml";
    host.SendMessage(CProdStockMainDlg::WM_SHOW_PRODUCT_STOCK, reinterpret_cast<WPARAM>(u"库存统计报告"),
                     reinterpret_cast<LPARAM>(name));
    sent = recorder.Request("rpt.stock.stat");
    EXPECT_EQ(sent["strcmp"].asString(), "可乐 330ml");
    EXPECT_EQ(Names(*host.ReportPage()), (std::vector<std::string>{"可乐 330ml"}));
}

// lParam picks the page: 1 the ledger, 0 the report. Both directions are checked, since showing
// one page has to hide the other.
TEST_F(ProdStockMain, ThePageSwitchShowsOneAtATimeAndKeysStopAtTheHost)
{
    CProdStockMainDlg& host = OpenHost();
    EXPECT_EQ(host.SendMessage(CProdStockMainDlg::WM_SHOW_PAGE, 0, 1), 0);
    EXPECT_TRUE(host.LedgerPage()->IsWindowVisible());
    EXPECT_FALSE(host.ReportPage()->IsWindowVisible());
    host.SendMessage(CProdStockMainDlg::WM_SHOW_PAGE, 0, 0);
    EXPECT_FALSE(host.LedgerPage()->IsWindowVisible());
    EXPECT_TRUE(host.ReportPage()->IsWindowVisible());

    // A true result means the key is used up and not dispatched further, so it does not reach the
    // main window. Tab must still leave the focus on the report page or inside it.
    MSG key{host.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_TRUE(host.PreTranslateMessage(&key));
    MSG tab{host.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(host.PreTranslateMessage(&tab));
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == host.ReportPage()->GetSafeHwnd() || ::IsChild(host.ReportPage()->GetSafeHwnd(), focus));
}

// The cases run in order on one page and build on each other: the category stays set until the
// third case resets it, and the typed text of the fifth only proves something because a picked id
// is in force before it.
TEST_F(CostList, TheFiltersSendOnlyWhatTheyName)
{
    const int drinks = NewCategory("饮料");
    const int cola = Product("可乐 330ml", 10, drinks);
    Product("苏打饼干", 4);
    CCostListDlg& page = Open();
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    // A category and a picked product go out as ids, typed text as strcmp, and the cue texts shown
    // in empty boxes as nothing. Typing after a pick drops the id, or the report would go on
    // showing the old product.
    struct Case {
        const char* what;
        std::function<void()> set;
        bool ptype, product, strcmp;
        std::vector<std::string> names;
    } cases[] = {
        {"nothing", [&] {}, false, false, false, {"可乐 330ml", "苏打饼干"}},
        {"a category", [&] { page.m_editCategory.SetWindowText(u"饮料"); }, true, false, false, {"可乐 330ml"}},
        {"a typed product naming one exactly",
         [&] {
             page.m_editCategory.SetWindowText(u"全部类别");
             SetProduct(page, u"可乐 330ml");
         },
         false,
         false,
         true,
         {"可乐 330ml"}},
        {"a picked product", [&] { Pick(page, u"可乐 330ml", cola); }, false, true, false, {"可乐 330ml"}},
        {"a pick changed by typing", [&] { SetProduct(page, u"苏打"); }, false, false, true, {"苏打饼干"}},
        {"the product cue", [&] { SetProduct(page, u"全部货品"); }, false, false, false, {"可乐 330ml", "苏打饼干"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // Placed after the change and before the run, so requests caused by setting the fields are
        // not taken for those of the run.
        recorder.Clear();
        page.RunStatistics();
        const Json::Value sent = recorder.Request("rpt.stock.stat");
        ASSERT_FALSE(sent.isNull());
        EXPECT_EQ(sent.isMember("ptype_id"), c.ptype);
        EXPECT_EQ(sent.isMember("product_id"), c.product);
        EXPECT_EQ(sent.isMember("strcmp"), c.strcmp);
        if (c.ptype) {
            EXPECT_EQ(sent["ptype_id"].asInt(), drinks);
        }
        if (c.product) {
            EXPECT_EQ(sent["product_id"].asInt(), cola);
        }
        // The start date is part of the request whatever the filters are.
        EXPECT_EQ(sent["from_on"].asString(), Utf8(Today().Left(8) + u"01"));
        EXPECT_EQ(Names(page), c.names);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "a search text naming no product is no failure";
}

// The first run fills the grid, so an empty grid afterwards is the work of the second run and not
// a leftover of the opening.
TEST_F(CostList, AStoppedProductEndsTheRunWithAnEmptyGridAndNoMessage)
{
    const int cola = Product("可乐 330ml", 10);
    CCostListDlg& page = Open();
    SetProduct(page, u"可乐 330ml");
    page.RunStatistics();
    ASSERT_EQ(Names(page), (std::vector<std::string>{"可乐 330ml"}));
    Stop(cola);
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    page.RunStatistics();
    EXPECT_TRUE(Names(page).empty());
    // The run ends before the report is asked for: the recorder sees no statistics request at all.
    EXPECT_TRUE(recorder.Request("rpt.stock.stat").isNull());
    EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Three products that all move: cola 10 + 5 = 15, soda 0 + 3 - 3 = 0, tea 0 + 1 = 1. Together they
// close at 16, and soda is the one with zero stock but with movements, so the two filters must
// treat it differently.
TEST_F(CostList, TheGridShowsTheReplyWithClosingValuesTotalsAndRowFilters)
{
    const int cola = Product("可乐 330ml", 10);
    const int soda = Product("苏打饼干", 0);
    const int tea = Product("绿茶 500ml", 0);
    Purchase(cola, 5, 2);
    Purchase(soda, 3, 4);
    Json::Value sale;
    const TextRowTable rows{Line(soda, 1, 1, 10, 1, 3)};
    CString newId;
    ASSERT_TRUE(client.AddSaleBill(Today(), u"", 1, 30, 30, 1, 0, u"", kWalkInCustomer, kCashAccount, 1, 0, rows, 1,
                                   newId, sale));
    Purchase(tea, 1, 1);
    CCostListDlg& page = Open();
    page.RunStatistics();

    Json::Value reply;
    // Asks the service directly for the same dates, so the expected cells come from the same
    // figures and not from constants that would repeat the service's costing.
    ASSERT_TRUE(client.ReportStockStat(0, 0, page.m_sysBll.CTime2CString(page.m_fromDate),
                                       page.m_sysBll.CTime2CString(page.m_toDate), u"", reply));
    const std::vector<StockRow> service = ReadStockRows(reply);
    ASSERT_EQ(service.size(), 3u);
    double lastAmt = 0;
    // Product rows start below the totals; r moves along with the service's rows, which also
    // proves that the grid keeps their order.
    long r = 2;
    for (const StockRow& row : service) {
        SCOPED_TRACE(Utf8(row.name));
        EXPECT_EQ(Cell(page, kColName, r), row.name);
        EXPECT_EQ(Cell(page, kColUnit, r), row.unit);
        EXPECT_EQ(Cell(page, kColInitQty, r), CUtils::FormatNumber(row.initQty, 2));
        EXPECT_EQ(Cell(page, kColInAmt, r), CUtils::FormatNumber(row.inAmt, 2));
        EXPECT_EQ(Cell(page, kColOutQty, r), CUtils::FormatNumber(row.outQty, 2));
        EXPECT_EQ(Cell(page, kColLastQty, r), CUtils::FormatNumber(row.ClosingQty(), 2));
        EXPECT_EQ(Cell(page, kColLastAmt, r), CUtils::FormatNumber(row.ClosingAmt(), 2));
        EXPECT_EQ(_wtoi(Cell(page, kColId, r).GetString()), row.productId);
        SS_CELLTYPE type;
        // Each product row carries a button; it opens the ledger of that product.
        ASSERT_TRUE(SSGetCellType(page.Grid(), kColAction, r, &type));
        EXPECT_EQ(type.kind, SSCellKind::Button);
        lastAmt += row.ClosingAmt();
        ++r;
    }
    EXPECT_EQ(Cell(page, kColLastAmt, 1), CUtils::FormatNumber(lastAmt, 2));
    EXPECT_EQ(Utf8(Cell(page, kColLastQty, 1)), "16.00");
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
    // The bar shows while the report fits the page; the test with 24 products has the opposite
    // case.
    EXPECT_TRUE(page.m_btnBarUp.IsWindowVisible());

    // The filter works on the report already shown; the products left are numbered again, so tea
    // moves up to number 2 in row 3.
    page.OnToggleZeroStock(); // the soda sold out
    CString caption;
    page.m_btnZeroStock.GetWindowText(caption);
    EXPECT_EQ(Utf8(caption), "显示零库存");
    EXPECT_EQ(Names(page), (std::vector<std::string>{"可乐 330ml", "绿茶 500ml"}));
    EXPECT_EQ(Utf8(Cell(page, kColNo, 3)), "2");

    // Switching on the second filter releases the first, so soda is back. As the three products
    // have all moved, none is hidden now.
    page.OnToggleZeroMovement();
    page.m_btnZeroStock.GetWindowText(caption);
    EXPECT_EQ(Utf8(caption), "隐藏零库存");
    page.m_btnZeroMovement.GetWindowText(caption);
    EXPECT_EQ(Utf8(caption), "显示零发生额");
    EXPECT_EQ(page.m_hideZeroStock, 0);
    EXPECT_EQ(Names(page).size(), 3u);
    page.OnToggleZeroMovement();
    EXPECT_EQ(page.m_hideZeroMovement, 0);
}

// The page follows the rule for rounded closing values: 0 + 0 = 0 below two products of 0.4, while
// the opening adds up to 0.8 and shows 1. The decimals are set before the page opens.
TEST_F(CostList, ClosingTotalsOfRoundedQuantitiesWithoutDecimals)
{
    Product("散装瓜子", 0.4);
    Product("散装花生", 0.4);
    h.Main().m_nCountDecimals = 0;
    CCostListDlg& page = Open();
    page.RunStatistics();
    ASSERT_EQ(Names(page).size(), 2u);
    EXPECT_EQ(Utf8(Cell(page, kColLastQty, 2)), "0");
    EXPECT_EQ(Utf8(Cell(page, kColLastQty, 1)), "0");
    EXPECT_EQ(Utf8(Cell(page, kColInitQty, 1)), "1");
}

// With the totals row 24 products need 25 grid rows, more than the page holds at this height, so
// the last product has number 24 in row 25.
TEST_F(CostList, AReplyLongerThanThePageLengthensTheGridAndHidesTheBar)
{
    for (int i = 0; i < 24; ++i)
        Product("货品" + std::to_string(100 + i), 1);
    CCostListDlg& page = Open();
    page.RunStatistics();
    EXPECT_EQ(Names(page).size(), 24u);
    EXPECT_GE(SSGetMaxRows(page.Grid()), 25);
    EXPECT_EQ(Utf8(Cell(page, kColNo, 25)), "24");
    EXPECT_FALSE(page.m_btnBarUp.IsWindowVisible());
}

TEST_F(CostList, WithoutTheAmountsRightGridTotalsAndPrintShowStars)
{
    Product("可乐 330ml", 10);
    // Rights count only for an operator who is no administrator. The list given leaves out 0100,
    // the right the ledger's tests name for prices and amounts.
    h.Main().m_bIsAdmin = 0;
    for (const char16_t* right : {u"0500", u"0501", u"0502"})
        h.Main().m_arrRights.Add(right);
    CCostListDlg& page = Open();
    page.RunStatistics();
    ASSERT_EQ(Names(page).size(), 1u);
    for (long col : {kColInitAmt, kColInAmt, kColOutAmt, kColLastAmt}) {
        EXPECT_EQ(Utf8(Cell(page, col, 2)), "***") << col;
        EXPECT_EQ(Utf8(Cell(page, col, 1)), "***") << col;
    }
    EXPECT_EQ(Utf8(Cell(page, kColLastQty, 2)), "10.00");
    PrintVariableMap vars;
    int rows = 0;
    // Printing makes its own variables from the dates handed in, apart from the grid's texts, so
    // the mask has to be checked here again. The early start date takes in the whole stock
    // history.
    ASSERT_TRUE(page.FillPrintVariables(u"", u"2000-01-01", Today(), vars, rows, u""));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Utf8(vars[u"1|LastAmount"]), "***|varchar");
    EXPECT_EQ(Utf8(vars[u"-1|SumLastAmount"]), "***|varchar");
    EXPECT_EQ(Utf8(vars[u"1|LastCount"]), "10.00|varCountfloat");
}

// Mode 2 prints and mode 4 previews. Both prepare the same dialog, but only the preview goes on
// without lines, so that a layout can be designed on an empty report.
TEST_F(CostList, PrintWithoutRowsWarnsWhilePreviewOpensTheDesigner)
{
    Product("可乐 330ml", 5);
    CCostListDlg& page = Open();
    page.RunStatistics();
    {
        CPrintDlg dlg(nullptr);
        ASSERT_TRUE(page.PreparePrint(2, dlg));
        EXPECT_EQ(dlg.m_entryCount, 1);
        EXPECT_EQ(Utf8(dlg.m_noteFileName), "CostList.ndf");
        EXPECT_EQ(Utf8(dlg.m_noteTypeName), "库存统计报告");
        EXPECT_EQ(Utf8(dlg.m_title), "库存统计报告打印");
        EXPECT_EQ(Utf8(dlg.m_printVars[u"1|ProductName"]), "可乐 330ml|varchar");
    }
    // The product has an opening stock and no bills, so hiding zero movement empties the grid. The
    // reply still has its row, and the print button follows the reply.
    page.OnToggleZeroMovement(); // the one product has not moved
    EXPECT_TRUE(Names(page).empty());
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled()) << "a reply with rows, all hidden";
    // Drops earlier boxes, so the count of one below belongs to the refused print.
    ClientHarness::TakeBoxes();
    CPrintDlg print(nullptr);
    EXPECT_FALSE(page.PreparePrint(2, print));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "没有打印内容！");
    // 48 is the warning icon of a Windows message box.
    EXPECT_EQ(boxes[0].iconKind, 48);
    CPrintDlg preview(nullptr);
    ASSERT_TRUE(page.PreparePrint(4, preview));
    EXPECT_EQ(preview.m_entryCount, 0);
    EXPECT_EQ(preview.m_startMode, 4);
    // The sums cover the lines that pass the filter, so with none left they are zero although 5
    // pieces are in stock.
    EXPECT_EQ(Utf8(preview.m_printVars[u"-1|SumLastCount"]), "0.00|varCountfloat");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CostList, TheChartKeepsProductsOfEqualAmountsAndFollowsTheTopCount)
{
    // Closing amounts 20, 20, 50, 10, 30, 40, 20 (stock at price 2).
    const char* names[] = {"可乐 330ml", "雪碧 330ml",   "七个字的货品名", "苏打饼干",
                           "绿茶 500ml", "六个字的名字", "矿泉水"};
    const double stocks[] = {10, 10, 25, 5, 15, 20, 10};
    // Each product starts at 0 and gets one purchase at 2, so its closing amount is twice the
    // quantity given above.
    for (int i = 0; i < 7; ++i)
        Purchase(Product(names[i], 0), stocks[i], 2);
    CCostListDlg& page = Open();
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    page.OnChartModeButton();
    EXPECT_TRUE(page.m_chartMode);
    EXPECT_FALSE(::IsWindowVisible(page.Grid()));
    EXPECT_TRUE(page.m_chart.IsWindowVisible());
    EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled());
    CString label;
    page.m_lblMode.GetWindowText(label);
    EXPECT_EQ(Utf8(label), "图形模式");
    ChartDrawn drawn = page.m_chart.GetDrawn();
    EXPECT_EQ(drawn.chartType, CHART_TYPE_BAR_2D);
    // The top count starts at 5. Of the seven amounts 50, 40, 30, 20 and 20 are drawn; the third
    // 20 and the 10 are cut off.
    ASSERT_EQ(drawn.entries.size(), 5u);
    EXPECT_EQ(Utf8(drawn.entries[0].label), "[七个字的货品...]");
    EXPECT_EQ(Utf8(drawn.entries[1].label), "[六个字的名字]");
    EXPECT_DOUBLE_EQ(drawn.entries[2].value, 30);
    EXPECT_DOUBLE_EQ(drawn.entries[3].value, 20);
    EXPECT_DOUBLE_EQ(drawn.entries[4].value, 20);
    // The two bars have the same value, so only their labels show that they are two products and
    // not one drawn twice.
    EXPECT_NE(drawn.entries[3].label, drawn.entries[4].label) << "equal amounts keep both products";
    EXPECT_EQ(page.m_chart.GetDataPointLabels(1).valueFormat, CString(u"0.00"));

    // Setting the text alone redraws nothing the test relies on; the message with the box's id
    // tells the page that a choice was made.
    page.m_editTop.SetWindowText(u"10");
    EXPECT_EQ(page.SendMessage(CCostListDlg::WM_LIST_CHOICE, 0, CCostListDlg::IDC_TOP), 1);
    drawn = page.m_chart.GetDrawn();
    ASSERT_EQ(drawn.entries.size(), 7u) << "a top count over the rows draws every row";
    // Counts the bars of 20 because their order is of no interest here: with the limit above the
    // number of products the three must all be present.
    int twenties = 0;
    for (const ::ChartEntry& entry : drawn.entries)
        twenties += entry.value == 20 ? 1 : 0;
    EXPECT_EQ(twenties, 3);

    // A change of the chart's type keeps the chosen top count, so seven entries remain.
    page.OnPieChart();
    EXPECT_EQ(page.m_chart.GetDrawn().chartType, CHART_TYPE_PIE_2D);
    EXPECT_EQ(page.m_chart.GetDrawn().entries.size(), 7u);

    // Back in list mode the grid and printing return; in chart mode both were off.
    page.OnListModeButton();
    EXPECT_FALSE(page.m_chartMode);
    EXPECT_TRUE(::IsWindowVisible(page.Grid()));
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
}

// Two requests of the chart differ: counting the rows sends no category, drawing sends the root
// category 1 when none is chosen. Code that merges the two would change what is sent.
TEST_F(CostList, TheChartsRequestCarriesTheRootCategoryWithoutOne)
{
    Purchase(Product("可乐 330ml", 0), 3, 2);
    CCostListDlg& page = Open();
    // Entered before the recorder is in place, so the calls below are recorded one at a time.
    page.OnChartModeButton();
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    page.CountChartRows();
    EXPECT_FALSE(recorder.Request("rpt.stock.stat").isMember("ptype_id")) << "the recount sends none";
    // Both calls use the same command, so the count's request has to go before the drawing's is
    // read.
    recorder.Clear();
    page.DrawChart(5, CHART_TYPE_BAR_2D);
    EXPECT_EQ(recorder.Request("rpt.stock.stat")["ptype_id"].asInt(), 1);
    EXPECT_EQ(page.m_chart.GetDrawn().entries.size(), 1u);
}

TEST_F(CostList, TheLedgerOpensForAProductRowOnlyWithItsRight)
{
    Product("可乐 330ml", 10);
    Product("苏打饼干", 3);
    CProdStockMainDlg& host = OpenHost();
    CCostListDlg& page = *host.ReportPage();
    page.RunStatistics();
    ASSERT_EQ(Names(page).size(), 2u);

    // The totals row of a filled report: a balloon, no ledger.
    SSSetActiveCell(page.Grid(), 2, 1);
    // Sent to the page as the grid would do it. The page takes the row from the active cell, which
    // is why the cell is set first; its arguments are column, then row.
    page.SendMessage(CCostListDlg::WM_GRID_DBLCLK, CCostListDlg::IDC_GRID, 0);
    EXPECT_FALSE(host.LedgerPage()->IsWindowVisible());
    EXPECT_EQ(Utf8(page.m_messageTip.GetShownText()), "请选择一个货品！\n");

    // With right 0500 alone the report stays usable but the ledger is refused with a balloon.
    // Rights are read at the time of the double click, as the page is already open.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.Add(u"0500");
    SSSetActiveCell(page.Grid(), 2, 3);
    page.SendMessage(CCostListDlg::WM_GRID_DBLCLK, CCostListDlg::IDC_GRID, 0);
    EXPECT_FALSE(host.LedgerPage()->IsWindowVisible());
    EXPECT_EQ(Utf8(page.m_messageTip.GetShownText()), "您没有查看库存明细账的权限！\n");

    h.Main().m_bIsAdmin = 1;
    page.m_periodName = u"本年";
    // The button column opens the ledger on a single click, whereas other cells take a double
    // click.
    SSSetActiveCell(page.Grid(), kColAction, 3);
    page.OnGridClick();
    EXPECT_TRUE(host.LedgerPage()->IsWindowVisible());
    EXPECT_FALSE(page.IsWindowVisible());
    // The period's name goes along with the product, so the ledger shows the same caption as the
    // report.
    EXPECT_EQ(Utf8(host.LedgerPage()->m_periodName), "本年");
}

// The same cell that gives a balloon in a filled report starts the statistics in an empty one, so
// the page has to look at its contents before it judges the row.
TEST_F(CostList, ADoubleClickOnAnEmptyReportRunsTheStatistics)
{
    Product("可乐 330ml", 10);
    CCostListDlg& page = Open();
    SSSetActiveCell(page.Grid(), 2, 1);
    page.SendMessage(CCostListDlg::WM_GRID_DBLCLK, CCostListDlg::IDC_GRID, 0);
    EXPECT_EQ(Names(page), (std::vector<std::string>{"可乐 330ml"}));
}

// The ledger gets the ids of the whole report for stepping between products. Row 25 is the last of
// a grid longer than the page, where a loop that stops at the visible rows or one row early would
// lose the product that was clicked.
TEST_F(CostList, TheLedgerOfTheLastProductOfALongReportGetsEveryProduct)
{
    std::vector<int> ids;
    for (int i = 0; i < 24; ++i)
        ids.push_back(Product("货品" + std::to_string(100 + i), 1));
    CProdStockMainDlg& host = OpenHost();
    CCostListDlg& page = *host.ReportPage();
    page.RunStatistics();
    ASSERT_EQ(Names(page).size(), 24u);
    SSSetActiveCell(page.Grid(), kColAction, 25);
    page.OnGridClick();
    ASSERT_TRUE(host.LedgerPage()->IsWindowVisible());
    const CCostItemListDlg& ledger = *host.LedgerPage();
    EXPECT_EQ(ledger.m_productId, _wtoi(Cell(page, kColId, 25).GetString()));
    ASSERT_EQ(ledger.m_productIds.GetSize(), 24);
    // 24 products, so index 23 is the last, the one whose button was clicked.
    EXPECT_EQ(ledger.m_productIds[23], ledger.m_productId);
    EXPECT_EQ(ledger.m_fromDate.Format(u"%Y-%m-%d"), Today().Left(8) + u"01");
}

// Two ways to change the period: a choice from the list takes over name and dates and waits for
// the user to run the report, a date changed by hand turns the name into the custom one.
TEST_F(CostList, APeriodChoiceWaitsForTheRunAndADateByHandIsCustom)
{
    Product("可乐 330ml", 10);
    CCostListDlg& page = Open();
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    page.OnPeriodDropDown();
    ASSERT_NE(page.m_listPopup, nullptr);
    CTime start, end;
    // Row 2 of the list is the current year, which starts on 1 January; the dates come from the
    // list's own rule and not from the test.
    CDateListDlg::PeriodOfRow(2, Today(), start, end);
    page.m_listPopup->ApplyChoice(u"本年", start, end);
    Settle();
    // Copies the controls into the members, so the check sees what the page really shows.
    page.UpdateData(TRUE);
    EXPECT_EQ(Utf8(page.m_periodName), "本年");
    EXPECT_EQ(page.m_fromDate.Format(u"%m-%d"), CString(u"01-01"));
    EXPECT_TRUE(recorder.Request("rpt.stock.stat").isNull()) << "the choice does not run the statistics";
    EXPECT_TRUE(Names(page).empty());

    // The test sends the notification itself, in the form the date control uses after a change by
    // hand. The handler then applies the lower bound, and 1995 becomes 31 December 1999.
    page.m_dtFrom.SetTime(CTime(1995, 6, 1, 0, 0, 0));
    NMHDR change{page.m_dtFrom.GetSafeHwnd(), static_cast<UINT_PTR>(CCostListDlg::IDC_FROM), DTN_DATETIMECHANGE};
    page.SendMessage(WM_NOTIFY, CCostListDlg::IDC_FROM, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(page.m_fromDate.Format(u"%Y-%m-%d"), CString(u"1999-12-31"));
    EXPECT_EQ(Utf8(page.m_periodName), "自定义");
    CString shown;
    page.m_editPeriod.GetWindowText(shown);
    EXPECT_EQ(Utf8(shown), "自定义");
}

} // namespace
} // namespace oxa::test
