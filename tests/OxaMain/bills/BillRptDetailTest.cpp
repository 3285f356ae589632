// The statistics report's detail page: its rules alone, then the page against a
// real data service with known bills (one product, all products, a reload over a
// bigger load, the highlighted row), every product in one request against product by
// product behind a stand-in, its print variables, its export read back from the file,
// the way back, and its pictures.
#include "../client/TradeFixture.h"
#include "../client/TransportStandIn.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "ReplyRig.h"
#include "WindowShots.h"

#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDetailRules.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"

#include "TemplateCitations.h"

#include <MVBLL/SysBLL.h>

#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// The three overloads bring wide text to UTF-8, so that expectations compare with plain narrow
// literals and a failed one prints readable Chinese instead of code units.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

std::string Utf8(const char16_t* text)
{
    return platform::WideToUtf8(text);
}

std::string Utf8(const std::u16string& text)
{
    return platform::WideToUtf8(text);
}

// Bills are booked and periods are asked for with this one date, so a period from today to today
// covers what a test has just saved.
CString Today()
{
    return CSysBLL().GetTimeNowShort();
}

// ---- the rules ----

TEST(BillRptDetailRules, HandoverNeedsFiveFieldsAndReadsAtMostSeven)
{
    // Fields in order: partner, product, unit, from, to, product id, partner id. Four fields are
    // refused, five are enough and leave both ids empty, the sixth and seventh fill them, and an
    // eighth ("13") is dropped without spoiling the partner id "12".
    const struct {
        const char16_t* text;
        bool accepted;
        const char* productId;
        const char* partnerId;
    } cases[] = {
        {u"甲|可乐|瓶|2024-05-01", false, "", ""},
        {u"甲|可乐|瓶|2024-05-01|2024-05-31", true, "", ""},
        {u"甲|可乐|瓶|2024-05-01|2024-05-31|7", true, "7", ""},
        {u"甲|可乐|瓶|2024-05-01|2024-05-31|7|12", true, "7", "12"},
        {u"甲|可乐|瓶|2024-05-01|2024-05-31|7|12|13", true, "7", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        rptdetail::Handover h;
        // A value that occurs in none of the texts: still finding it after a refusal shows that
        // the parser did not write the first fields before it noticed that the later ones were
        // missing.
        h.partner = u"before";
        ASSERT_EQ(rptdetail::ParseHandover(c.text, h), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(Utf8(h.partner), "before") << "a refused text changes nothing";
            continue;
        }
        EXPECT_EQ(Utf8(h.partner), "甲");
        EXPECT_EQ(Utf8(h.product), "可乐");
        EXPECT_EQ(Utf8(h.unit), "瓶");
        EXPECT_EQ(Utf8(h.from), "2024-05-01");
        EXPECT_EQ(Utf8(h.to), "2024-05-31");
        EXPECT_EQ(Utf8(h.productId), c.productId);
        EXPECT_EQ(Utf8(h.partnerId), c.partnerId);
    }
}

TEST(BillRptDetailRules, TitlesNameTheModePartnerAndProduct)
{
    // An empty partner becomes 全部客户 for sales but 全部供应商 for purchases, and an empty product
    // becomes 全部货品 in both modes.
    EXPECT_EQ(Utf8(rptdetail::DetailTitle(true, u"A", u"")), "销售统计报告>>客户：“A”按[全部货品]展开明细表");
    EXPECT_EQ(Utf8(rptdetail::DetailTitle(true, u"", u"可乐")), "销售统计报告>>客户：“全部客户”按[可乐]展开明细表");
    EXPECT_EQ(Utf8(rptdetail::DetailTitle(false, u"", u"")),
              "进货统计报告>>供应商：“全部供应商”按[全部货品]展开明细表");
    // The export title treats an empty partner differently from the page title: its part is left
    // out together with its dash, with no "all" wording in its place.
    EXPECT_EQ(Utf8(rptdetail::ExportTitle(true, u"", u"2014-05-01", u"2014-05-31")),
              "销售统计报告明细-2014-05-01至2014-05-31");
    EXPECT_EQ(Utf8(rptdetail::ExportTitle(false, u"甲", u"2014-05-01", u"2014-05-31")),
              "进货统计报告明细-甲-2014-05-01至2014-05-31");
}

TEST(BillRptDetailRules, DiscountShareAndZeroWithoutSign)
{
    // The share is what the bill's rate takes off an amount, as a negative number: 100 at 0.9
    // gives 100 × (0.9 − 1) = −10.
    EXPECT_DOUBLE_EQ(rptdetail::DiscountShare(100, 0.9), -10);
    // At a rate of 1 nothing is taken off, and neither a negative zero nor a value that rounds to
    // zero, like −0.001 at two places, may be shown as "-0.00". A real discount keeps its sign, so
    // the sign can't simply be cut off.
    EXPECT_EQ(Utf8(rptdetail::FormatAmount(rptdetail::DiscountShare(100, 1), 2)), "0.00");
    EXPECT_EQ(Utf8(rptdetail::FormatAmount(-0.001, 2)), "0.00");
    EXPECT_EQ(Utf8(rptdetail::FormatAmount(-10, 2)), "-10.00");
    EXPECT_EQ(Utf8(rptdetail::FormatWith(u"%.02f", -0.0)), "0.00");
    EXPECT_EQ(Utf8(rptdetail::FormatWith(u"%.02f", -10.0)), "-10.00");
}

TEST(BillRptDetailRules, LayoutsAndTheirTitles)
{
    // The product code is an optional column 4. Without it the later columns move one to the left,
    // the count drops from 11 to 10 and the 小计 label joins 5 columns instead of 6; a column index
    // of −1 stands for "not in this layout".
    const rptdetail::Layout withCode = rptdetail::DetailLayout(true);
    const rptdetail::Layout without = rptdetail::DetailLayout(false);
    EXPECT_EQ(withCode.count, 11);
    EXPECT_EQ(withCode.subtotalSpan, 6);
    EXPECT_EQ(without.count, 10);
    EXPECT_EQ(without.subtotalSpan, 5);
    EXPECT_EQ(without.productCode, -1);
    // Columns count from 1 here. The same number 4 means the code in one layout and the name in
    // the other, so a title has to be asked for together with its layout.
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(withCode, 4, true, false)), "货品代码");
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(without, 4, true, false)), "品名规格");
    // The last flag switches the price column between 折后价 and 原价; the flag before it chooses the
    // sales or the purchase wording.
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(without, 7, true, true)), "折后价");
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(without, 7, true, false)), "原价");
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(without, 10, true, false)), "实际应收金额");
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(withCode, 11, false, false)), "实际应付金额");
    EXPECT_EQ(Utf8(rptdetail::ColumnTitle(without, 3, false, false)), "供应商");
}

using replyrig::Reply;

TEST(BillRptDetailRules, TheBatchIsTakenUpProductByProductInTheSummarysOrder)
{
    // B has the id 0 and is skipped, while the others keep the summary's order 7, 5, 9, which is
    // neither sorted by id nor the order of the batch below.
    const Json::Value summary = Reply({"product_code", "product_id"}, {{"A", 7}, {"B", 0}, {"C", 5}, {"D", 9}});
    const std::vector<int> products = rptdetail::SummaryProducts(summary);
    EXPECT_EQ(products, (std::vector<int>{7, 5, 9})) << "a row without a product is none";
    EXPECT_TRUE(rptdetail::SummaryProducts(Reply({"product_code"}, {{"A"}})).empty());

    // Lines of 5, 7, 5 and of 8, which the summary does not list.
    const Json::Value batch = Reply({"product_id", "product_name", "qty"},
                                        {{5, "乙", 1.0}, {7, "甲", 2.0}, {5, "乙", 3.0}, {8, "丙", 4.0}});
    // One group comes back per wanted product, in the order of the list and not of the reply: 7
    // gets row 1, 5 gets rows 0 and 2, 9 gets an empty group, and row 3 of product 8 is dropped.
    const std::optional<std::vector<rptdetail::LineGroup>> groups = rptdetail::GroupByProduct(batch, products);
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 3u);
    const Json::Value& rows = batch["rows"];
    // The groups hold addresses of rows inside the batch and copy nothing, so the batch must stay
    // alive and unchanged for as long as its groups are in use.
    EXPECT_EQ((*groups)[0].rows, (std::vector<const Json::Value*>{&rows[1]}));
    EXPECT_EQ((*groups)[1].rows, (std::vector<const Json::Value*>{&rows[0], &rows[2]})) << "in the reply's order";
    EXPECT_TRUE((*groups)[2].rows.empty()) << "a product without lines";
    EXPECT_EQ((*groups)[0].reply, &batch);

    // The same grouping of the batch read as a table: row numbers in place of addresses.
    Json::Value taken = batch;
    // The table is filled from a copy because the groups above still point into the batch itself.
    ResultTable table;
    table.TakeFrom(taken);
    const std::optional<std::vector<rptdetail::TableGroup>> tableGroups = rptdetail::GroupByProduct(table, products);
    ASSERT_TRUE(tableGroups.has_value());
    ASSERT_EQ(tableGroups->size(), 3u);
    EXPECT_EQ((*tableGroups)[0].rows, (std::vector<int>{1}));
    EXPECT_EQ((*tableGroups)[1].rows, (std::vector<int>{0, 2}));
    EXPECT_TRUE((*tableGroups)[2].rows.empty());
    // A table group also refers back to its source by address; its row numbers mean nothing
    // without that table.
    EXPECT_EQ((*tableGroups)[0].lines, &table);
    ResultTable nameless;
    Json::Value namelessReply = Reply({"product_name", "qty"}, {{"甲", 1.0}});
    nameless.TakeFrom(namelessReply);
    // No result at all differs from a result with empty groups: without a product id column the
    // lines can't be told apart by product, and the caller has to get them another way.
    EXPECT_FALSE(rptdetail::GroupByProduct(nameless, products));
    EXPECT_FALSE(rptdetail::GroupByProduct(ResultTable(), products)) << "a reply without rows";

    // A reply whose lines name no product: a service without the batch form.
    EXPECT_FALSE(rptdetail::GroupByProduct(Reply({"product_name", "qty"}, {{"甲", 1.0}}), products));
    EXPECT_FALSE(rptdetail::GroupByProduct(Json::Value(Json::objectValue), products));
}

TEST(BillRptDetailRules, RowsOfAGroupCountItsHeadersLinesAndSubtotal)
{
    // Builds lines that carry nothing but a product name, since the row count depends on the names
    // and the number of lines alone.
    auto lines = [](std::vector<const char16_t*> names) {
        std::vector<rptdetail::Line> out;
        for (const char16_t* name : names) {
            rptdetail::Line line;
            line.productName = name;
            out.push_back(line);
        }
        return out;
    };
    // Rows are the lines, one 小计 if there are lines, and, with headers on, one header wherever the
    // name changes to a non-empty one. 甲, 乙, 甲 gives 3 lines + 3 headers + 1 小计 = 7; an empty name
    // followed by 甲 gives 2 + 1 + 1 = 4.
    const struct {
        const char* name;
        std::vector<const char16_t*> names;
        bool headers;
        long rows;
    } cases[] = {
        {"no line: no header, no 小计", {}, true, 0},
        {"one product's lines under one header", {u"甲", u"甲", u"甲"}, true, 5},
        {"without headers", {u"甲", u"甲", u"甲"}, false, 4},
        {"a name that changes gets a header again", {u"甲", u"乙", u"甲"}, true, 7},
        {"a first line without a name gets none", {u"", u"甲"}, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rptdetail::GroupRowCount(lines(c.names), c.headers), c.rows);
    }
}

// ---- the page on a real service ----

std::vector<UINT> g_hostMessages;
// Global because the window procedure is a free function with no fixture to write to. SetUp
// empties it, so a test counts its own switches and not those of the test before.
std::vector<std::pair<WPARAM, LPARAM>> g_pageSwitches;

// Stands in for the container that holds the page: a request to switch pages is recorded and
// answered with 0 instead of being carried out, and other messages get the default handling.
LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CBillRptDetail::WM_PAGE_SWITCH) {
        g_pageSwitches.push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Gives each test a data service with two products and one customer, plus a visible host window.
// The page itself is made by Open, so that a test can book bills and set options beforehand; Load
// then hands it a request, and Cell, Spanned and Colours read the result back from the grid.
class BillRptDetailPage : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        // The global main window is the harness's own, the same object on which tests later set
        // options such as m_nIsProdCode and expect the page to follow.
        g_pMainDlg = &h.Main();
        // A window class name can be registered once per process, and a second RegisterClassW with
        // it would fail. The static keeps the first result, so the check below holds for later
        // tests in the same run too.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = HostProc;
            wc.lpszClassName = u"RptDetailHost";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // The host has to be visible itself: Windows reports a child as visible only if its
        // parents are, and the Escape test asks the page exactly that. The size matches the one
        // Open gives the page.
        m_host = CreateWindowExW(0, u"RptDetailHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        g_pageSwitches.clear();
        water = NewProduct("矿泉水 550ml");
        tea = NewProduct("绿茶 500ml");
        shop = NewPartner(1, "张记便利店");
        // Drops message boxes left over from the setup, so that a test which checks for boxes sees
        // just those of its own actions.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page may never have been opened, or its window may already be gone because the test
        // closed it, hence both checks. The window goes before its C++ object, and the host goes
        // last because it is the page's parent.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        DestroyWindow(m_host);
    }

    // The mode is set before Create because the new window already shows the title and column
    // wording of that mode. Assigning m_page deletes a former page object, so a test that opens a
    // second page destroys the first one's window beforehand.
    CBillRptDetail& Open(const char16_t* mode = u"销售")
    {
        m_page = std::make_unique<CBillRptDetail>();
        m_page->m_strMode = mode;
        EXPECT_TRUE(m_page->Create(CBillRptDetail::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }

    // A sales bill today of (product, quantity, price) lines with a whole-bill rate.
    int Sale(std::vector<std::tuple<int, double, double>> lines, double rate = 1)
    {
        // The total passed to the service is the sum of quantity × price before the bill's rate,
        // and the rate is then applied to it once. For a water at 100 and 3 teas at 5 under 0.9
        // that is 115 and 103.50.
        TextRowTable table;
        double amount = 0;
        for (const auto& [product, qty, price] : lines) {
            table.AddRow(Line(product, 1, 1, price, 1, qty));
            amount += qty * price;
        }
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(Today(), u"", 1, amount, amount * rate, rate, 0, u"", shop, kCashAccount, 1, 0,
                                       table, table.GetRowCount(), newId, reply));
        return _wtoi(newId.GetString());
    }

    // Two bills: 2 waters at 10; a water at 100 and 3 teas at 5 under a rate of 0.9.
    void TwoBills()
    {
        // What the tests below rely on: water has lines of 20 and 100, with discounts of 0 and
        // −10, so its 小计 is 120, −10 and 110. Tea has one line of 15 with a discount of −1.50, so
        // 13.50 remains.
        Sale({{water, 2, 10}});
        Sale({{water, 1, 100}, {tea, 3, 5}}, 0.9);
    }

    CString Request(const CString& partner, const CString& product, int productId, const CString& partnerId) const
    {
        // Writes all seven fields of the handover, with today as both ends of the period. An id of
        // 0 is written as "0" and not left empty, unlike the requests for all products, which
        // tests put together by hand.
        CString text;
        text.Format(u"%s|%s|个|%s|%s|%d|%s", partner.GetString(), product.GetString(), Today().GetString(),
                    Today().GetString(), productId, partnerId.GetString());
        return text;
    }

    void Load(const CString& request)
    {
        // The request is a member that LoadDetail reads, so it must be in place before the call.
        // Open must have run first, as the page is used without a check.
        m_page->m_strRequest = request;
        m_page->LoadDetail();
        Settle();
    }

    // Column first, then row. Row 0 holds the titles and column 0 the row numbers, so data starts
    // at 1, 1.
    CString Cell(long col, long row) const { return CUtils::GetCellText(m_page->Grid(), col, row); }

    // Whether the cell is joined to column 1 of its row.
    bool Spanned(long col, long row) const
    {
        RECT first{}, cell{};
        // Joined cells share one rectangle, so a cell belongs to the span if its left and right
        // edges equal those of column 1. A cell whose rectangle can't be had counts as not joined.
        if (!SSGetCellRect(m_page->Grid(), 1, row, &first) || !SSGetCellRect(m_page->Grid(), col, row, &cell))
            return false;
        // The width test keeps two empty rectangles from passing as equal. The last condition asks
        // that column 1 really reaches past the start of column 2; without it, asking about column
        // 1 itself would say "joined" on an ordinary row.
        return cell.left == first.left && cell.right == first.right && cell.right - cell.left > 0 &&
               first.right > RectOf(2, row).left;
    }
    RECT RectOf(long col, long row) const
    {
        RECT r{};
        SSGetCellRect(m_page->Grid(), col, row, &r);
        return r;
    }
    std::pair<COLORREF, COLORREF> Colours(long col, long row) const
    {
        // Background first, then text colour; the Pair constants below follow the same order.
        COLORREF back = 0, fore = 0;
        SSGetColor(m_page->Grid(), col, row, &back, &fore);
        return {back, fore};
    }

    HWND m_host = nullptr;
    std::unique_ptr<CBillRptDetail> m_page;
    int water = 0, tea = 0, shop = 0;
};

using Pair = std::pair<COLORREF, COLORREF>;
// COLORREF values are written blue, green, red, so 0xA50000 is a dark blue text on light grey and
// not a red one.
const Pair kSubtotal{0xF0F0F0, 0xA50000};
const Pair kNormal{0xFFFFFF, 0x3C3C3C};

TEST_F(BillRptDetailPage, NewPageShowsTheTitleForEmptyFieldsAndAnEmptyGrid)
{
    CBillRptDetail& page = Open(u"进货");
    CString title;
    page.m_btnTitle.GetWindowText(title);
    EXPECT_EQ(Utf8(title), "进货统计报告>>供应商：“全部供应商”按[全部货品]展开明细表");
    EXPECT_EQ(SSGetMaxCols(page.Grid()), 10);
    // An empty page is still padded with numbered rows, so it looks like a form and not like a
    // blank area; the "1" checked in column 0 comes from that padding.
    EXPECT_GE(SSGetMaxRows(page.Grid()), 16);
    EXPECT_EQ(Utf8(Cell(10, 0)), "实际应付金额");
    EXPECT_EQ(Utf8(Cell(0, 1)), "1");
    EXPECT_FALSE(page.m_dtFrom.IsWindowEnabled());
}

TEST_F(BillRptDetailPage, OneProductShowsItsLinesAndOneSubtotal)
{
    TwoBills();
    CBillRptDetail& page = Open();
    CString partnerId;
    partnerId.Format(u"%d", shop);
    Load(Request(u"张记便利店", u"矿泉水 550ml", water, partnerId));

    CString title;
    page.m_btnTitle.GetWindowText(title);
    EXPECT_EQ(Utf8(title), "销售统计报告>>客户：“张记便利店”按[矿泉水 550ml]展开明细表");
    // Without product codes: date, code, partner, name, unit, qty, price, amount, discount, actual.
    EXPECT_EQ(Utf8(Cell(1, 1)), Utf8(Today()));
    EXPECT_EQ(Utf8(Cell(3, 1)), "张记便利店");
    EXPECT_EQ(Utf8(Cell(4, 1)), "矿泉水 550ml");
    EXPECT_EQ(Utf8(Cell(5, 1)), "个");
    EXPECT_EQ(Utf8(Cell(6, 1)), "2.00");
    EXPECT_EQ(Utf8(Cell(8, 1)), "20.00");
    EXPECT_EQ(Utf8(Cell(9, 1)), "0.00") << "no bill discount: a positive zero";
    EXPECT_EQ(Utf8(Cell(10, 1)), "20.00");
    // The second line is the water of the discounted bill: 100, of which the rate of 0.9 takes 10,
    // leaving 90. The tea of that bill must not show up, nor may its share of the discount count
    // here.
    EXPECT_EQ(Utf8(Cell(8, 2)), "100.00");
    EXPECT_EQ(Utf8(Cell(9, 2)), "-10.00");
    EXPECT_EQ(Utf8(Cell(10, 2)), "90.00");
    EXPECT_FALSE(Spanned(2, 1)) << "no product header row";

    EXPECT_EQ(Utf8(Cell(1, 3)), "小计");
    // The layout without codes joins columns 1 to 5 for the 小计 label, and column 6 is the first
    // that carries a sum. Checking both sides of the border catches a span that is one column off.
    EXPECT_TRUE(Spanned(5, 3));
    EXPECT_FALSE(Spanned(6, 3));
    EXPECT_EQ(Utf8(Cell(6, 3)), "3.00");
    EXPECT_EQ(Utf8(Cell(7, 3)), "") << "no price on the subtotal";
    EXPECT_EQ(Utf8(Cell(8, 3)), "120.00");
    EXPECT_EQ(Utf8(Cell(9, 3)), "-10.00");
    EXPECT_EQ(Utf8(Cell(10, 3)), "110.00");
    EXPECT_EQ(Colours(1, 3), kSubtotal);
    EXPECT_EQ(Colours(10, 3), kSubtotal);
    EXPECT_EQ(Utf8(Cell(1, 4)), "") << "exactly one subtotal";
}

TEST_F(BillRptDetailPage, AllProductsGetAHeaderTheirLinesAndTheirOwnSubtotal)
{
    TwoBills();
    // With product codes shown the name moves from column 4 to 5 and the sums from 8, 9, 10 to 9,
    // 10, 11, which is why the column numbers below differ from those of the test before.
    h.Main().m_nIsProdCode = 1;
    CBillRptDetail& page = Open();
    // Partner, product, unit and both ids are empty and just the period is given: that asks for
    // all products of all customers.
    Load(u"|||" + Today() + u"|" + Today() + u"||");
    EXPECT_EQ(SSGetMaxCols(page.Grid()), 11);

    // Each product: header, lines, subtotal; order as the service lists them.
    long row = 1;
    int seen = 0;
    // Walks from block to block, not assuming which product comes first. Water takes header + 2
    // lines + 小计 = 4 rows and tea takes 3, so the walk has to end on row 8 after two blocks; a
    // missing or extra row would break the checks of the next block.
    while (!Cell(1, row).IsEmpty()) {
        SCOPED_TRACE(row);
        const CString product = Cell(1, row);
        ASSERT_TRUE(product == u"矿泉水 550ml" || product == u"绿茶 500ml") << Utf8(product);
        // The header leaves out just the last column, whereas the 小计 below joins only the first
        // six, so the two kinds of span can't be mistaken for each other.
        EXPECT_TRUE(Spanned(10, row)) << "the header joins columns 1 to 10";
        EXPECT_FALSE(Spanned(11, row));
        const bool bWater = product == u"矿泉水 550ml";
        const int lines = bWater ? 2 : 1;
        for (int i = 1; i <= lines; ++i)
            EXPECT_EQ(Utf8(Cell(5, row + i)), Utf8(product));
        const long subtotal = row + lines + 1;
        EXPECT_EQ(Utf8(Cell(1, subtotal)), "小计");
        EXPECT_TRUE(Spanned(6, subtotal));
        EXPECT_FALSE(Spanned(7, subtotal));
        EXPECT_EQ(Colours(3, subtotal), kSubtotal);
        EXPECT_EQ(Colours(3, row), kNormal);
        EXPECT_EQ(Utf8(Cell(9, subtotal)), bWater ? "120.00" : "15.00") << "the product's own lines only";
        EXPECT_EQ(Utf8(Cell(10, subtotal)), bWater ? "-10.00" : "-1.50");
        EXPECT_EQ(Utf8(Cell(11, subtotal)), bWater ? "110.00" : "13.50");
        row = subtotal + 1;
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(row, 8);
}

TEST_F(BillRptDetailPage, AReloadLeavesNoSpansOrColoursOfTheBiggerLoad)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(u"|||" + Today() + u"|" + Today() + u"||");
    // Makes sure the first load really reaches row 7; otherwise the check for leftovers would have
    // nothing to find.
    ASSERT_EQ(Utf8(Cell(1, 7)), "小计");
    // Puts the highlight on a row in the middle of the bigger load, so that the reload has to
    // remove this colour as well as the spans and the 小计 colours.
    SSSetActiveCell(page.Grid(), 3, 5);
    page.SendMessage(CBillRptDetail::WM_GRID_SELECT, CBillRptDetail::IDC_GRID, 0);

    // The tea needs two rows, its line and its 小计. Row 1 was a joined header before and must be a
    // plain row again, and rows 3 to 8, one past the old end, must be empty, unjoined and in
    // normal colours.
    Load(Request(u"", u"绿茶 500ml", tea, u""));
    EXPECT_EQ(Utf8(Cell(4, 1)), "绿茶 500ml");
    EXPECT_FALSE(Spanned(2, 1));
    EXPECT_EQ(Colours(2, 1), kNormal);
    EXPECT_EQ(Utf8(Cell(1, 2)), "小计");
    EXPECT_EQ(Colours(2, 2), kSubtotal);
    for (long row = 3; row <= 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Utf8(Cell(1, row)), "");
        EXPECT_FALSE(Spanned(2, row));
        EXPECT_EQ(Colours(2, row), kNormal);
        EXPECT_EQ(Colours(8, row), kNormal);
    }
    EXPECT_EQ(Utf8(Cell(0, 3)), "3") << "the row numbers are written again";
    EXPECT_EQ(Utf8(Cell(5, 0)), "单位") << "the titles too";
}

TEST_F(BillRptDetailPage, AShortOrForeignHandoverLoadsNothing)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(Request(u"", u"绿茶 500ml", tea, u""));
    ASSERT_FALSE(Cell(1, 1).IsEmpty());
    // Four fields are one too few. The handover is refused as a whole: the old lines must go,
    // since they no longer answer the request, while the title keeps the last accepted one.
    Load(u"a|b|c|d");
    EXPECT_EQ(Utf8(Cell(1, 1)), "") << "the grid is cleared";
    CString title;
    page.m_btnTitle.GetWindowText(title);
    EXPECT_NE(Utf8(title).find("绿茶"), std::string::npos) << "the title stays";

    // A product the store does not know lists nothing (not every line).
    Load(Request(u"", u"没有的货品", 0, u""));
    EXPECT_EQ(Utf8(Cell(1, 1)), "");

    // The old window is closed here because Open replaces the page object.
    m_page->DestroyWindow();
    // A mode that is neither 销售 nor 进货. The request itself is well formed and there are sales for
    // the day, so an empty grid can only be due to the mode.
    Open(u"单据类型");
    Load(Request(u"", u"", 0, u""));
    EXPECT_EQ(Utf8(Cell(1, 1)), "");
}

TEST_F(BillRptDetailPage, ManyLinesGrowTheGridPastThePage)
{
    for (int i = 0; i < 20; ++i)
        Sale({{water, 1, 10}});
    CBillRptDetail& page = Open();
    // Taken before the load: how many rows the empty page has depends on its height, so the
    // expected count is the larger of that and the 21 rows needed, 20 lines and one 小计.
    const long fit = SSGetMaxRows(page.Grid());
    Load(Request(u"", u"矿泉水 550ml", water, u""));
    EXPECT_EQ(SSGetMaxRows(page.Grid()), std::max<long>(fit, 21));
    EXPECT_EQ(Utf8(Cell(1, 21)), "小计");
    EXPECT_EQ(Utf8(Cell(0, 21)), "21");
    EXPECT_EQ(Utf8(Cell(8, 21)), "200.00");
}

TEST_F(BillRptDetailPage, TheHighlightLeavesSubtotalsTheirColours)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(Request(u"", u"矿泉水 550ml", water, u""));
    const HWND grid = page.Grid();
    // Row 3 is the 小计 row. The test moves the active cell and then sends the page the grid's
    // notification itself; SendMessage returns after the page has handled it, so the colours can
    // be read at once.
    SSSetActiveCell(grid, 4, 3);
    page.SendMessage(CBillRptDetail::WM_GRID_ACTIVATE, CBillRptDetail::IDC_GRID, 0);
    EXPECT_EQ(Colours(2, 3), Pair(0xFFEBE1, 0x3C3C3C));
    long col = -1, row = -1;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, 0) << "the active cell goes back to column 0";
    EXPECT_EQ(row, 3);

    SSSetActiveCell(grid, 4, 1);
    page.SendMessage(CBillRptDetail::WM_GRID_SELECT, CBillRptDetail::IDC_GRID, 0);
    // Moving on has to give the row back the colours it had before. For a 小计 row these are its
    // own, not the normal ones, so the page must know which kind of row it is leaving; the step
    // from row 1 to row 2 below checks the ordinary kind.
    EXPECT_EQ(Colours(2, 3), kSubtotal);
    EXPECT_EQ(Colours(2, 1), Pair(0xFFEBE1, 0x3C3C3C));
    SSSetActiveCell(grid, 4, 2);
    page.SendMessage(CBillRptDetail::WM_GRID_SELECT, CBillRptDetail::IDC_GRID, 0);
    EXPECT_EQ(Colours(2, 1), kNormal);
}

// ---- the detail of every product: one batched request, or one per product ----

// The real service behind a loopback stand-in of its own that counts the commands; the
// detail of every product it passes on, refuses (rst -1) or answers as a service without
// the batch form does (the batch members dropped: every line, no product id). A refused
// product id gets rst -1 for its own detail request.
class DetailStandIn {
  public:
    enum Mode { PassOn, RefuseBatch, WithoutBatch };

    DetailStandIn(int servicePort, Mode mode, Json::Int64 refusedProduct = 0)
        : m_mode(mode), m_refused(refusedProduct), m_service("127.0.0.1", servicePort),
          m_oldPort(g_strServicePort), m_oldUrl(LocalServiceUrl),
          m_standIn([this](const StandInRequest& request) { return Answer(request); })
    {
        m_standIn.PointClientHere();
    }
    // Points the client back at the address it had before, so that requests made after this object
    // is gone reach the real service again.
    ~DetailStandIn()
    {
        g_strServicePort = m_oldPort;
        LocalServiceUrl = m_oldUrl;
    }

    // The report commands that came, in order; a batched detail as "<cmd> batch". The
    // summary and the batch go out side by side: those two come in either order, so
    // they are given by name.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> out;
        // Keeps the report commands and passes over whatever else the page asks the service
        // meanwhile, so the expected lists name the report traffic alone.
        for (const StandInRequest& request : m_standIn.Requests())
            if (request.Cmd().rfind("rpt.", 0) == 0)
                out.push_back(request.Cmd() + (IsBatch(request.json) ? " batch" : ""));
        // Sorts the first two entries and leaves the rest in order of arrival, as the requests per
        // product must come one after the other. The bound by the list's size keeps this valid
        // when fewer than two came.
        std::sort(out.begin(), out.begin() + std::min<std::ptrdiff_t>(2, std::ssize(out)));
        return out;
    }

  private:
    // Either member marks a request as batched. A request for a single product has neither and is
    // told apart that way in both the answers and the counts.
    static bool IsBatch(const Json::Value& json) { return json.isMember("batch") || json.isMember("product_ids"); }

    StandInAnswer Answer(const StandInRequest& request)
    {
        const bool detail = request.Cmd().find(".stat.detail") != std::string::npos;
        Json::Value refusal;
        refusal["rst"] = -1;
        refusal["msg"] = "不支持的命令";
        // Just the batch is refused here; the requests per product that follow it are passed on,
        // so the page can still complete its grid.
        if (detail && IsBatch(request.json) && m_mode == RefuseBatch)
            return JsonAnswer(refusal);
        // A refused id of 0 means that no product is refused. A batch, which names no single
        // product, reads as id 0 here and so never matches a real one.
        if (detail && m_refused != 0 && request.json["product_id"].asInt64() == m_refused)
            return JsonAnswer(refusal);
        std::string body = request.body;
        if (detail && IsBatch(request.json) && m_mode == WithoutBatch) {
            // Takes the batch members out and sends the rest on, so the real service answers with
            // real lines in the older form and nothing has to be made up. JsonAnswer serves merely
            // to turn the request into text again.
            Json::Value older = request.json;
            older.removeMember("batch");
            older.removeMember("product_ids");
            body = JsonAnswer(older).body;
        }
        const httplib::Result passed = m_service.Post("/tlxd", body, "application/json");
        // No reply from the service at all is handed to the page as a 502, a failure it can see,
        // instead of reading from an empty result.
        if (!passed)
            return {502, "", StandInAnswer::Whole};
        return {passed->status, passed->body, StandInAnswer::Whole};
    }

    Mode m_mode;
    Json::Int64 m_refused;
    httplib::Client m_service;
    CString m_oldPort, m_oldUrl;
    TransportStandIn m_standIn;
};

// What the page shows: every cell's text and colours, its joined cells and its "小计" rows.
struct GridPicture {
    // Each cell is a string with its own position in front, so a mismatch names the row and column
    // where two grids differ.
    std::vector<std::string> cells; // "row,col:text|back|fore"
    std::set<std::pair<long, long>> spans;
    std::set<long> subtotals;
    long rows = 0;
    bool operator==(const GridPicture&) const = default;
};

// Adds a mixed set of bills to the base fixture and the means to load the same request through
// different kinds of service and compare the grids that result. The base SetUp runs first, as the
// bills use its products and its customer.
class BillRptDetailAllProducts : public BillRptDetailPage {
  protected:
    // Two customers and two operators; a product sold in boxes (12 个 each), two products
    // of one name, one with a code; a return; a bill with 10% off; a deleted sale; a
    // purchase and its return.
    void SetUp() override
    {
        BillRptDetailPage::SetUp();
        Json::Value user;
        user["cmd"] = "user.i";
        user["usr"] = "小王";
        clerk = RawNewId(user);
        // A second product of the first one's name, as an older store may hold (new names are unique).
        twin = NewProduct("矿泉水 550ml 新");
        Json::Value rename;
        rename["cmd"] = "exec_sql";
        // The rename goes straight to the table, past the check for unique names, and leaves two
        // ids under one name. Grouping by name would now merge two products.
        rename["sql"] = "UPDATE products SET name = '矿泉水 550ml' WHERE id = " + std::to_string(twin);
        EXPECT_EQ(h.Raw(rename)["rst"].asInt(), 1);
        Json::Value coded = PricedProduct("可乐 330ml", "KL01", 3, 2.5, 2);
        cola = RawNewId(coded);
        other = NewPartner(1, "李四商店");
        supplier = NewPartner(2, "王五批发");
        // Sold water adds up to 2 + 5 − 1 = 6, since the second kind of bill is a return and
        // counts negative; its namesake has 3 at 8. The tea is sold once by the box of 12 and once
        // singly, so its lines differ in unit and price.
        Bill(true, 1, shop, 1, {Line(water, 1, 1, 10, 1, 2), Line(tea, 2, 12, 60, 1, 1)});
        Bill(true, 1, other, clerk, {Line(water, 1, 1, 10, 1, 5), Line(cola, 1, 1, 3, 0.9, 4)}, 0.9);
        Bill(true, 2, shop, 1, {Line(water, 1, 1, 10, 1, 1)});
        Bill(true, 1, other, clerk, {Line(twin, 1, 1, 8, 1, 3), Line(tea, 1, 1, 5, 1, 6)});
        // The quantity of 100 is far above the others, so the deleted bill would stand out in the
        // 可乐 sums if it were still counted.
        const int gone = Bill(true, 1, shop, 1, {Line(cola, 1, 1, 3, 1, 100)});
        EXPECT_TRUE(client.DeleteSaleBill(gone));
        Bill(false, 1, supplier, 1, {Line(water, 1, 1, 5, 1, 50), Line(tea, 2, 12, 40, 1, 2)}, 0.95);
        Bill(false, 2, supplier, 1, {Line(water, 1, 1, 5, 1, 4)});
        ClientHarness::TakeBoxes();
    }

    int Bill(bool sale, int kind, int partner, int user, std::vector<std::vector<CString>> lines, double rate = 1)
    {
        // The bill's total comes from column 7 of the finished lines, so the amount of each line
        // is used as Line worked it out. The user goes into sales alone; the purchase call takes
        // none.
        TextRowTable table;
        double amount = 0;
        for (const auto& line : lines) {
            table.AddRow(line);
            amount += _wtof(line[7].GetString());
        }
        CString newId;
        Json::Value reply;
        const BOOL saved =
            sale ? client.AddSaleBill(Today(), u"", kind, amount, amount * rate, rate, 0, u"", partner, kCashAccount,
                                      user, 0, table, table.GetRowCount(), newId, reply)
                 : client.AddPurchaseBill(Today(), kind, amount, amount * rate, rate, 0, u"", partner, kCashAccount,
                                          u"", table, table.GetRowCount(), newId, reply);
        EXPECT_TRUE(saved);
        return _wtoi(newId.GetString());
    }

    GridPicture Picture() const
    {
        GridPicture picture;
        const HWND grid = m_page->Grid();
        picture.rows = SSGetMaxRows(grid);
        // Starts at row 0 and column 0, so titles and row numbers are compared too. Spans and 小计
        // rows are copied from the page, which keeps the picture valid after the next load changes
        // the grid.
        for (long row = 0; row <= picture.rows; ++row) {
            for (long col = 0; col <= SSGetMaxCols(grid); ++col) {
                COLORREF back = 0, fore = 0;
                SSGetColor(grid, col, row, &back, &fore);
                picture.cells.push_back(std::to_string(row) + "," + std::to_string(col) + ":" + Utf8(Cell(col, row)) +
                                        "|" + std::to_string(back) + "|" + std::to_string(fore));
            }
        }
        picture.spans = m_page->m_spans;
        picture.subtotals = m_page->m_subtotalRows;
        return picture;
    }

    // The page loaded with the request through a stand-in of the mode; its picture.
    GridPicture LoadThrough(DetailStandIn::Mode mode, const CString& request, std::vector<std::string>* reports,
                            Json::Int64 refused = 0)
    {
        DetailStandIn standIn(h.Port(), mode, refused);
        Load(request);
        if (reports)
            *reports = standIn.Reports();
        return Picture();
    }

    CString AllProducts(const CString& partner = CString(), int partnerId = 0) const
    {
        // Stays empty without a partner id, which leaves the request open to all partners.
        CString id;
        if (partnerId > 0)
            id.Format(u"%d", partnerId);
        return partner + u"|||" + Today() + u"|" + Today() + u"||" + id;
    }

    int clerk = 0, twin = 0, cola = 0, other = 0, supplier = 0;
};

TEST_F(BillRptDetailAllProducts, OneBatchedRequestBuildsTheGridThatOneRequestPerProductBuilds)
{
    // Expected products: 可乐, the two waters of one name and the tea make 4 for all sales. 张记便利店
    // bought water and tea, as its 可乐 bill was deleted, so 2. Purchases cover water and tea, again
    // 2.
    const struct {
        const char* name;
        const char16_t* mode;
        bool codes;
        bool byPartner;
        int products; // summary rows, so requests of the road product by product
    } cases[] = {
        {"sales, every customer, without codes", u"销售", false, false, 4},
        {"sales of one customer by id, with codes", u"销售", true, true, 2},
        {"purchases with a return, with codes", u"进货", true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.Main().m_nIsProdCode = c.codes ? 1 : 0;
        // The window of the previous case is closed before Open replaces the object; in the first
        // case there is none yet.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        Open(c.mode);
        const bool sale = CString(c.mode) == u"销售";
        const CString request = c.byPartner ? AllProducts(u"张记便利店", shop) : AllProducts();
        const std::string summary = sale ? "rpt.sale.stat" : "rpt.pur.stat";
        const std::string detail = summary + ".detail";

        std::vector<std::string> reports;
        const GridPicture batched = LoadThrough(DetailStandIn::PassOn, request, &reports);
        // With the batch served, two requests are enough however many products there are; this is
        // the grid the slower road has to match.
        EXPECT_EQ(reports, (std::vector<std::string>{summary, detail + " batch"}));
        ASSERT_FALSE(batched.subtotals.empty());
        EXPECT_EQ(batched.subtotals.size(), static_cast<std::size_t>(c.products)) << "a 小计 per product";

        for (const DetailStandIn::Mode older : {DetailStandIn::RefuseBatch, DetailStandIn::WithoutBatch}) {
            SCOPED_TRACE(older == DetailStandIn::RefuseBatch ? "a service refusing the batch"
                                                             : "a service answering every line without product ids");
            const GridPicture perProduct = LoadThrough(older, request, &reports);
            // Both older services lead to the same traffic: the summary, the batch in vain, then
            // one detail request per product. For the 4 products of the first case that makes 6
            // requests.
            std::vector<std::string> expected{summary, detail + " batch"};
            expected.insert(expected.end(), static_cast<std::size_t>(c.products), detail);
            EXPECT_EQ(reports, expected);
            EXPECT_EQ(perProduct.rows, batched.rows);
            EXPECT_EQ(perProduct.spans, batched.spans);
            EXPECT_EQ(perProduct.subtotals, batched.subtotals);
            // An ASSERT, because the loop below indexes both lists with one counter. Comparing
            // cell by cell stops at the first difference, which is easier to read than two whole
            // grids.
            ASSERT_EQ(perProduct.cells.size(), batched.cells.size());
            for (std::size_t i = 0; i < batched.cells.size(); ++i)
                ASSERT_EQ(perProduct.cells[i], batched.cells[i]);
            EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "the refusal of the batch is not shown";
        }
    }
}

TEST_F(BillRptDetailAllProducts, TwoProductsOfOneNameEachKeepTheirHeaderLinesAndSubtotal)
{
    CBillRptDetail& page = Open();
    Load(AllProducts());
    int headers = 0;
    for (long row = 1; row <= SSGetMaxRows(page.Grid()); ++row) {
        // The product name stands in column 1 on header rows alone, as lines have their date there
        // and the closing row has 小计. Both products match, so the loop must find two headers.
        if (Cell(1, row) != u"矿泉水 550ml")
            continue;
        ++headers;
        // The first water: 2 + 5 − 1 at 10; the second: 3 at 8, all to 李四商店.
        const bool first = Cell(3, row + 1) == u"张记便利店";
        // The 小计 follows the header and the lines: three lines for the first water, so row + 4,
        // and one for the second, so row + 2. If the two were merged by name, neither these rows
        // nor the sums would fit.
        const long subtotal = row + (first ? 4 : 2);
        EXPECT_EQ(Utf8(Cell(1, subtotal)), "小计") << row;
        EXPECT_EQ(Utf8(Cell(6, subtotal)), first ? "6.00" : "3.00");
        EXPECT_EQ(Utf8(Cell(8, subtotal)), first ? "60.00" : "24.00");
    }
    EXPECT_EQ(headers, 2);
}

TEST_F(BillRptDetailAllProducts, AFailedRequestOfTheRoadProductByProductKeepsTheRowsBeforeIt)
{
    CBillRptDetail& page = Open();
    // The summary lists 可乐 first, then the waters and the tea.
    std::vector<std::string> reports;
    // The full load fixes the order first: 可乐 takes rows 1 to 3 and the water starts on row 4. The
    // failure below is placed on that second product so that something complete stands before it.
    const GridPicture all = LoadThrough(DetailStandIn::PassOn, AllProducts(), &reports);
    ASSERT_EQ(Utf8(Cell(1, 1)), "可乐 330ml");
    ASSERT_EQ(Utf8(Cell(1, 4)), "矿泉水 550ml");
    // The batch is refused to force the road product by product, and there the request for the
    // water fails as well. The loading must stop at that point: the second water and the tea are
    // not asked for, which leaves 4 requests.
    LoadThrough(DetailStandIn::RefuseBatch, AllProducts(), &reports, water);
    EXPECT_EQ(reports.size(), 4u) << "the summary, the batch, 可乐, then the water that fails";
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the failed request of a product is shown, the refused batch is not";
    EXPECT_NE(boxes[0].text.Find(u"不支持的命令"), -1) << Utf8(boxes[0].text);
    // 可乐's header, its line, its 小计; nothing after.
    EXPECT_EQ(Utf8(Cell(1, 3)), "小计");
    EXPECT_EQ(Utf8(Cell(1, 4)), "");
    EXPECT_EQ(page.m_subtotalRows.size(), 1u);
    EXPECT_GT(all.subtotals.size(), 1u);
}

// ---- print, export, back, keys ----

std::string Var(const PrintVariableMap& vars, const char* key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key).c_str()));
    return it == vars.end() ? std::string("<none>") : Utf8(it->second);
}

TEST_F(BillRptDetailPage, PrintVariablesOfTheLines)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(Request(u"", u"矿泉水 550ml", water, u""));

    PrintVariableMap vars;
    int lines = -1;
    // The number after the partner chooses the report: 2 for sales, 1 for purchases, as in the
    // last call of this test. Values come back as "text|type", the type telling the printing how
    // to treat the text.
    ASSERT_TRUE(page.FillPrintVariables(u"", 2, u"矿泉水 550ml", Today(), Today(), vars, lines));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(Var(vars, "-1|CompanyName"), "全部|varchar");
    EXPECT_EQ(Var(vars, "-1|BeginDate"), Utf8(Today()) + "|varchar");
    EXPECT_EQ(Var(vars, "-1|EndDate"), Utf8(Today()) + "|varchar");
    EXPECT_NE(Var(vars, "-1|StoreName"), "<none>");
    EXPECT_EQ(Var(vars, "1|RowNo"), "1|varchar");
    EXPECT_EQ(Var(vars, "1|CompanyName1"), "张记便利店|varchar");
    EXPECT_EQ(Var(vars, "1|ProdName"), "矿泉水 550ml|varchar");
    EXPECT_EQ(Var(vars, "1|UnitName"), "个|varchar");
    EXPECT_EQ(Var(vars, "1|ItemCount"), "2.00|varCountfloat");
    EXPECT_EQ(Var(vars, "1|ItemAmount"), "20.00|varchar");
    EXPECT_EQ(Var(vars, "1|DisAmount"), "0.00|varchar") << "a positive zero";
    EXPECT_EQ(Var(vars, "2|DisAmount"), "-10.00|varchar");
    EXPECT_EQ(Var(vars, "2|RealAmount"), "90.00|varchar");
    EXPECT_EQ(Var(vars, "3|RowNo"), "<none>");
    EXPECT_FALSE(Var(vars, "1|BillCode").empty());

    // With the money symbol: money and prices as numbers; all products in one list.
    h.Main().m_nIsUseSymbol = 1;
    // Emptied between calls so that variables of the former fill can't satisfy the checks of the
    // next one.
    vars.clear();
    ASSERT_TRUE(page.FillPrintVariables(u"张记便利店", 2, u"", Today(), Today(), vars, lines));
    // An empty product asks for all of them: two water lines and one tea, numbered through without
    // headers or 小计 rows.
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(Var(vars, "-1|CompanyName"), "张记便利店|varchar");
    // Compares from the separator on, so the type alone is checked and not how the number in front
    // of it is written.
    EXPECT_EQ(Var(vars, "1|ItemAmount").substr(Var(vars, "1|ItemAmount").find('|')), "|varMoneyfloat");
    EXPECT_EQ(Var(vars, "1|Price").substr(Var(vars, "1|Price").find('|')), "|varPricefloat");

    // Purchases of the period: none.
    vars.clear();
    // A period without lines is still a success with a count of 0; the caller decides by the count
    // whether there is something to print.
    ASSERT_TRUE(page.FillPrintVariables(u"", 1, u"", Today(), Today(), vars, lines));
    EXPECT_EQ(lines, 0);
}

TEST_F(BillRptDetailPage, PrintSetsUpTheDesignerOnlyWithLines)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(Request(u"", u"绿茶 500ml", tea, u""));
    {
        CPrintDlg dlg(nullptr);
        // The start mode is passed through to the dialog, while file, type name and title follow
        // from the page's mode. The lines come from the request loaded before, so a page must be
        // loaded first.
        ASSERT_TRUE(page.PreparePrint(4, dlg));
        EXPECT_EQ(dlg.m_startMode, 4);
        EXPECT_EQ(dlg.m_entryCount, 1);
        EXPECT_EQ(dlg.m_copies, 1);
        EXPECT_EQ(Utf8(dlg.m_noteFileName), "SaleBillRptDetail.ndf");
        EXPECT_EQ(Utf8(dlg.m_noteTypeName), "销售统计报告明细");
        EXPECT_EQ(Utf8(dlg.m_title), "销售统计报告明细打印");
        EXPECT_EQ(Var(dlg.m_printVars, "1|ProdName"), "绿茶 500ml|varchar");
    }
    m_page->DestroyWindow();
    CBillRptDetail& purchases = Open(u"进货");
    Load(Request(u"", u"绿茶 500ml", tea, u""));
    CPrintDlg dlg(nullptr);
    // The same product and period, but as purchases, of which there are none. The refusal must
    // come before the dialog is shown, and PrintReport has to stay silent on it too.
    EXPECT_FALSE(purchases.PreparePrint(2, dlg)) << "no purchase lines: nothing opens";
    purchases.PrintReport(2); // and the button shows nothing either
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The shipped templates cite every variable, each where the feed finds it.
TEST_F(BillRptDetailPage, ShippedTemplatesPrintEveryVariable)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(Request(u"", u"矿泉水 550ml", water, u""));
    for (const char16_t* mode : {u"销售", u"进货"}) {
        rptdetail::PrintKind kind;
        ASSERT_TRUE(rptdetail::PrintKindFor(mode, kind));
        SCOPED_TRACE(Utf8(kind.file));
        PrintVariableMap vars;
        int lines = 0;
        // Filled from the sales for both templates, since there are no purchases to fill them
        // from; what matters is which variable names exist, not their values.
        ASSERT_TRUE(page.FillPrintVariables(u"", 2, u"", Today(), Today(), vars, lines));
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.noteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        const std::set<std::string> cited = CitedVariables(
            QStringLiteral(OXA_BIN_DIR "/NoteFiles/") + QString::fromUtf16(kind.file.GetString()), vars, codes, names);
        for (const auto& [key, value] : vars) {
            // Drops the line number in front, so "1|ProdName" and "2|ProdName" both look for
            // ProdName, and a value of the whole report is looked up in the same way.
            const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
            EXPECT_TRUE(cited.count(name) == 1) << name << " is not printed";
        }
    }
}

TEST_F(BillRptDetailPage, ExportWritesTheGridAsShown)
{
    TwoBills();
    CBillRptDetail& page = Open();
    Load(u"|||" + Today() + u"|" + Today() + u"||");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.path().toStdString() + "/detail.xlsx";
    // Runs the export with the save dialog answered by this path, and returns both what the dialog
    // was asked and which files were opened afterwards.
    const auto [asked, opened] = RunExport(platform::FromNativePath(file), [&] { page.OnExport(); });

    ASSERT_EQ(asked.size(), 1u);
    // The helper's name keeps the title without its dashes, then the time.
    CString today = Today();
    // The title's dates lose their dashes in the proposed name, so the expected start is built the
    // same way; the check covers the start alone because the time that follows changes from run to
    // run.
    today.Remove(u'-');
    EXPECT_EQ(Utf8(asked[0].fileName).rfind("销售统计报告明细" + Utf8(today) + "至" + Utf8(today) + "_", 0), 0u)
        << Utf8(asked[0].fileName);
    ASSERT_EQ(opened.size(), 1u);
    platform::kits::WorkbookSheet sheet;
    CString reason;
    ASSERT_TRUE(platform::kits::ReadWorkbook(platform::FromNativePath(file), sheet, reason)) << Utf8(reason);
    // The sheet counts from 1 and includes the grid's row numbers and titles, so grid column c and
    // row r are found at sheet row r + 1, column c + 1. That is why the sums of grid column 10 are
    // read from column 11 below.
    EXPECT_EQ(Utf8(sheet.Text(1, 1)), "行号");
    EXPECT_EQ(Utf8(sheet.Text(1, 11)), "实际应收金额");
    EXPECT_EQ(Utf8(sheet.Text(2, 2)), Utf8(Cell(1, 1))) << "the first header row";
    int subtotals = 0;
    for (int row = 2; row <= sheet.LastRow(); ++row) {
        if (sheet.Text(row, 2) != u"小计")
            continue;
        ++subtotals;
        double value = 0;
        // Reading as a number fails for a text cell; sums stored as text could not be added up in
        // the spreadsheet.
        ASSERT_TRUE(sheet.Number(row, 11, value)) << "a number, not a text";
        EXPECT_DOUBLE_EQ(value, _wtof(Cell(10, row - 1).GetString()));
    }
    EXPECT_EQ(subtotals, 2);
}

TEST_F(BillRptDetailPage, BackAsksTheContainerForTheSummaryAndEscapeIsKept)
{
    CBillRptDetail& page = Open();
    // Sends what Windows sends for a real click, the control id with BN_CLICKED and the button's
    // handle, so the message map is tested along with the handler.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CBillRptDetail::IDC_BACK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.m_btnBack.GetSafeHwnd()));
    ASSERT_EQ(g_pageSwitches.size(), 1u);
    // The page doesn't switch by itself: it asks its parent, with 2 as the page wanted and nothing
    // in the second parameter.
    EXPECT_EQ(g_pageSwitches[0].first, 2u);
    EXPECT_EQ(g_pageSwitches[0].second, 0);

    MSG msg{};
    msg.hwnd = page.Grid();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    // TRUE means the key was consumed. Left alone, Escape would reach the dialog's default
    // handling, which cancels the dialog, and the page would vanish from its container.
    EXPECT_TRUE(page.PreTranslateMessage(&msg));
    EXPECT_TRUE(page.IsWindowVisible());
}

TEST_F(BillRptDetailPage, Pictures)
{
    TwoBills();
    Sale({{tea, 2, 5}});
    CBillRptDetail& page = Open();
    CString partnerId;
    partnerId.Format(u"%d", shop);
    Load(Request(u"张记便利店", u"矿泉水 550ml", water, partnerId));
    // The picture of one product shows row 2 highlighted, so the shot has all three looks in it: a
    // plain line, the selected one and the 小计.
    SSSetActiveCell(page.Grid(), 2, 2);
    page.SendMessage(CBillRptDetail::WM_GRID_SELECT, CBillRptDetail::IDC_GRID, 0);
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/sales-report-detail-product")));
    Load(u"张记便利店|||" + Today() + u"|" + Today() + u"||" + partnerId);
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/sales-report-detail-all")));
}

} // namespace
} // namespace oxa::test
