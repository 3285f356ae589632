// The order list's export and print: the sheet's layouts, cells and file name as
// tables, whole exports of the listed orders read back from the written file,
// the printed rows and where the list ends, and the shipped template.
#include "ExportRun.h"
#include "OrderListRig.h"

#include "../bills/ExportReadBack.h"
#include "../bills/TemplateCitations.h"

#include "framework/ExcelFiles.h"
#include "orders/OrderListRules.h"
#include "print/PrintFieldFeed.h"

#include <platform/Process.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <json/reader.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

// Expected texts in these tests are narrow literals, so wide texts are turned to UTF-8 before they
// are compared.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Keeps order and count, so comparing the whole vector also catches a missing or an extra cell.
std::vector<std::string> U8(const std::vector<CString>& texts)
{
    std::vector<std::string> out;
    for (const CString& text : texts)
        out.push_back(U8(text));
    return out;
}

// Adds to the rig a scratch folder and a hooked export. A test sets m_answer to choose what the
// save dialog gives back, runs the export, then reads m_requests and m_opened to see what was
// asked for and which file was opened.
class OrderListOutput : public OrderListRig {
  protected:
    void SetUp() override
    {
        OrderListRig::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_dir = std::filesystem::temp_directory_path() / ("orderoutput-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        // Tests change m_answer after this call, so the hook has to see the member itself and not
        // the value it holds at this point.
        HookExport(m_requests, m_answer, m_opened);
        m_answer = platform::Utf8ToWide((m_dir / "out.xlsx").string());
    }
    void TearDown() override
    {
        // The hook goes first, while the members it was given still exist, and the rig closes the
        // page last.
        UnhookExport();
        std::error_code ignored;
        // With an error code remove_all reports a file it can't delete instead of throwing, so the
        // rig's TearDown below still runs.
        std::filesystem::remove_all(m_dir, ignored);
        OrderListRig::TearDown();
    }

    std::string OutPath() const { return (m_dir / "out.xlsx").string(); }

    // A product with a code, of 瓶 and 箱 (24 瓶); its id.
    int CodedProduct(const std::string& code, const std::string& name)
    {
        // The stock of 500 is far above what the export test delivers, 12 瓶 of one product and 24
        // of the other. The ratio 24 is what turns one delivered 箱 into those 24 瓶.
        Json::Value request;
        request["cmd"] = "product.i";
        request["code"] = code;
        request["name"] = name;
        request["unit"] = "瓶";
        request["unit2"] = "箱";
        request["ratio"] = 24;
        request["sale_prc"] = 2.0;
        request["cur_stock"] = 500;
        return RawNewId(request);
    }

    // The store gives an order its code, so a test that expects the code in a sheet has to read it
    // back through the order's "bill" member.
    CString OrderCode(int orderId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleOrder(orderId, reply));
        return JsonText(JsonMember(JsonMember(reply, "bill"), "code"));
    }

    // The ids of the orders the list's filters find, in the order of the reply.
    std::vector<int> QueriedIds()
    {
        // ReadFilters moves the texts of the controls into the members passed below, so it has to
        // come before the query.
        list->ReadFilters();
        Json::Value reply;
        EXPECT_TRUE(
            client.QuerySaleOrders(list->m_strFrom, list->m_strTo, list->m_strSearch, list->m_nStateFilter, reply));
        std::vector<int> ids;
        // A negative row count is raised to 0 first; cast to the unsigned index type it would
        // become a huge bound.
        for (Json::ArrayIndex r = 0; r < static_cast<Json::ArrayIndex>(std::max(RowCount(reply), 0)); ++r)
            ids.push_back(JsonInt(Cell(reply, r, "id")));
        return ids;
    }

    // Values in the map have the form "value|type", as in "3|varchar". A missing key gives
    // "(none)", which has no bar, so a test can assert absence with a plain comparison and can't
    // confuse it with an empty value, "|varchar".
    std::string At(const PrintVariableMap& vars, const std::string& key) const
    {
        const auto it = vars.find(platform::Utf8ToWide(key));
        return it == vars.end() ? std::string("(none)") : Utf8(it->second);
    }

    std::filesystem::path m_dir;
    // The path the save dialog answers with; no value stands for a cancelled dialog.
    std::optional<CString> m_answer;
    // What the dialog was asked to show, such as the proposed file name and the title. An export
    // adds one entry, so tests that export repeatedly clear it first.
    std::vector<platform::FileDialogRequest> m_requests;
    // The paths of the files opened after writing; it stays empty when an export is cancelled or
    // fails.
    std::vector<std::string> m_opened;
};

// ---- the sheet: layouts, cells, file name ----

TEST_F(OrderListOutput, LayoutsAndTheirHeaders)
{
    // Layout 1 has the product code column and 12 titles, layout 2 leaves it out and has 11.
    EXPECT_EQ(orderlist::ExportLayout(true), 1);
    EXPECT_EQ(orderlist::ExportLayout(false), 2);
    EXPECT_EQ(U8(orderlist::ExportHeader(1)),
              "单据日期,单据编号,客户名称,货品代码,品名规格,单位,数量,单价,金额,备注,说明,发货数量");
    EXPECT_EQ(U8(orderlist::ExportHeader(2)),
              "单据日期,单据编号,客户名称,品名规格,单位,数量,单价,金额,备注,说明,发货数量");
    // Numbers just outside the two layouts give an empty header rather than falling back to one of
    // them.
    EXPECT_TRUE(orderlist::ExportHeader(0).IsEmpty());
    EXPECT_TRUE(orderlist::ExportHeader(3).IsEmpty());
}

// The order's own remark ends up under "说明", while the remark of a line goes under "备注"; the
// different texts here show a mix-up of the two.
const char* const kOrder = R"({"opt_on":"2026-12-03","code":"XSDD-20261203-0001","company_name":"张记便利店",
    "remark":"月底前送"})";
// "utye" 1 picks "unit", so the 24 counts 瓶 and the amount is 24 * 1.5 = 36.
const char* const kMainUnitItem = R"({"product_code":"P01","product_name":"矿泉水 550ml","utye":1,"unit":"瓶",
    "unit2":"箱","ratio":24,"qty":24,"prc":1.5,"amt":36,"remark":"冰的","pay_mqty":12})";
// "utye" 2 picks "unit2", so the quantity is 2 箱 and the amount 2 * 45 = 90. The shipped 15 is one
// whole 箱 at this ratio, which makes a wrong conversion show as 1.00. The empty remark tests the
// cell of an empty text.
const char* const kSecondUnitItem = R"({"product_code":"P02","product_name":"绿茶 500ml","utye":2,"unit":"瓶",
    "unit2":"箱","ratio":15,"qty":2,"prc":45,"amt":90,"remark":"","pay_mqty":15})";

TEST_F(OrderListOutput, CellsOfALineInBothLayouts)
{
    const Json::Value order = ParseJson(kOrder);
    const Json::Value water = ParseJson(kMainUnitItem);
    const Json::Value tea = ParseJson(kSecondUnitItem);
    struct Case {
        const char* name;
        int layout;
        const Json::Value* item;
        // Applies to quantity, price, amount and shipped quantity alike: with 3, the quantity 24
        // becomes "24.000" and the price 1.5 becomes "1.500".
        int decimals;
        std::vector<std::string> cells;
    };
    // A leading apostrophe marks a cell to be kept as text, so that a date or a code is not turned
    // into another type. The order code and the numbers go without it, and an empty remark still
    // gives the lone apostrophe. The whole export further down reads these columns back without
    // the mark.
    const Case cases[] = {
        {"product codes, main unit",
         1,
         &water,
         2,
         {"'2026-12-03", "XSDD-20261203-0001", "'张记便利店", "'P01", "'矿泉水 550ml", "'瓶", "24.00", "1.50", "36.00",
          "'冰的", "'月底前送", "12.00"}},
        // The line's unit is the second one; what shipped stays counted in the base unit.
        {"no product codes, second unit",
         2,
         &tea,
         2,
         {"'2026-12-03", "XSDD-20261203-0001", "'张记便利店", "'绿茶 500ml", "'箱", "2.00", "45.00", "90.00", "'",
          "'月底前送", "15.00"}},
        {"three price decimals",
         2,
         &water,
         3,
         {"'2026-12-03", "XSDD-20261203-0001", "'张记便利店", "'矿泉水 550ml", "'瓶", "24.000", "1.500", "36.000",
          "'冰的", "'月底前送", "12.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(U8(orderlist::ExportCells(c.layout, order, *c.item, c.decimals)), c.cells);
    }
    // A layout without a header gives no cells either, so titles and lines agree on an unknown
    // number.
    EXPECT_TRUE(orderlist::ExportCells(3, order, water, 2).empty());
}

// The name is made in two steps: the base name from search text and period, then the default file
// name from that base. Both are checked, because they treat a space differently.
TEST_F(OrderListOutput, FileNameOfTheExport)
{
    struct Case {
        const char16_t* search;
        const char16_t* from;
        const char16_t* to;
        const char* base;
        const char* file;
    };
    // Characters not allowed in a file name each become one underscore. An empty search leaves its
    // place empty, hence the two underscores in a row. In the last case the base keeps the space
    // of "i j" and the file name drops it, giving "ij".
    const Case cases[] = {
        {u"A/B", u"2026-12-01", u"2026-12-14", "销售订单明细_A_B_从2026-12-01至2026-12-14",
         "销售订单明细_A_B_从2026-12-01至2026-12-14.xlsx"},
        {u"", u"2026-12-01", u"2026-12-14", "销售订单明细__从2026-12-01至2026-12-14",
         "销售订单明细__从2026-12-01至2026-12-14.xlsx"},
        {u"a\\b:c*d<e>f\"g|h?i j", u"1", u"2", "销售订单明细_a_b_c_d_e_f_g_h_i j_从1至2",
         "销售订单明细_a_b_c_d_e_f_g_h_ij_从1至2.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const CString base = orderlist::ExportBaseName(u"销售", c.search, c.from, c.to);
        EXPECT_EQ(U8(base), c.base);
        EXPECT_EQ(U8(excelfiles::DefaultName(base, FALSE)), c.file);
    }
}

// ---- whole exports ----

TEST_F(OrderListOutput, EveryLineOfTheListedOrdersInBothLayouts)
{
    const int water = CodedProduct("P01", "纯净水 550ml");
    const int tea = CodedProduct("P02", "绿茶 500ml");
    OpenList();
    // Three lines in two orders: 24 瓶 at 1.5 make 36 and 2 箱 at 45 make 90 in the first, 5 瓶 at 2
    // make 10 in the second. The second order is never delivered, so its shipped cell is expected
    // as 0.
    const int first =
        SaveOrder(0, u"月底前送", {OrderLine(water, 1, 24, 1.5, u"24", u"冰的"), OrderLine(tea, 2, 24, 45, u"2")});
    const int second = SaveOrder(0, u"", {OrderLine(tea, 1, 24, 2, u"5")});
    // 12 瓶 and one 箱 delivered: "发货数量" counts 瓶 for both lines.
    const TextRowTable delivered{Line(water, 1, 24, 1.5, 1, 12), Line(tea, 2, 24, 45, 1, 1)};
    CString billId;
    Json::Value billReply;
    // The bill's 63 is 12 瓶 at 1.5, which is 18, plus one 箱 at 45. The order's id ties the bill to
    // it; without that link nothing would count as shipped, so a failure here ends the test.
    ASSERT_TRUE(client.AddSaleBill(reportrig::Today(), u"", 1, 63, 63, 1, 0, u"", customer, kCashAccount, 1, first,
                                   delivered, 2, billId, billReply))
        << Utf8(ShownText());
    Reload();
    // Both orders carry the same date, so the expected rows follow the order of the store's reply
    // instead of assuming one.
    const std::vector<int> ids = QueriedIds();
    ASSERT_EQ(ids.size(), 2u);
    const std::string today = Utf8(reportrig::Today());

    // Both rounds write to the same path, so the row count of 4 in the second also shows that the
    // sheet was replaced and not added to.
    for (const bool prodCode : {false, true}) {
        SCOPED_TRACE(prodCode ? "product codes" : "no product codes");
        // This setting alone decides between layout 1 and layout 2 in the export.
        h.Main().m_nIsProdCode = prodCode ? 1 : 0;
        // Cleared in each round, so that one request and one opened file mean this round's export.
        m_requests.clear();
        m_opened.clear();
        list->ExportOrders();
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(U8(m_requests[0].fileName),
                  "销售订单明细__从" + Utf8(list->m_strFrom) + "至" + Utf8(list->m_strTo) + ".xlsx");
        EXPECT_EQ(U8(m_requests[0].title), "请选择文件保存位置");
        EXPECT_EQ(m_opened, std::vector<std::string>{OutPath()});

        const ReadBack sheet = ReadSheet(OutPath());
        ASSERT_TRUE(sheet.ok);
        const int columns = prodCode ? 12 : 11;
        EXPECT_EQ(sheet.maxRow, 4) << "the title row and three lines";
        CStringArray titles;
        // The titles come as one text joined by commas; split, they are compared column by column
        // with row 1 of the sheet.
        CUtils::SplitString(orderlist::ExportHeader(prodCode ? 1 : 2), u',', titles);
        for (int col = 1; col <= columns; ++col)
            EXPECT_EQ(SheetRow(sheet, 1, columns)[col - 1], U8(titles[col - 1]));

        // The orders in the reply's order, each order's lines in its own order.
        std::vector<std::vector<std::string>> expected;
        for (const int id : ids) {
            const std::string code = Utf8(OrderCode(id));
            // Builds a row as the sheet is read back. The product code is put in only for the
            // layout that has it, so the same calls below serve both layouts.
            auto line = [&](const char* pcode, const char* name, const char* unit, const char* qty, const char* prc,
                            const char* amt, const char* remark, const char* remarkOfOrder, const char* shipped) {
                std::vector<std::string> row{today, code, "张记便利店"};
                if (prodCode)
                    row.push_back(pcode);
                row.insert(row.end(), {name, unit, qty, prc, amt, remark, remarkOfOrder, shipped});
                return row;
            };
            if (id == first) {
                // A "#" marks a cell read back as a number, so "24.00" in the cell text is
                // expected as "#24" and "1.50" as "#1.5".
                expected.push_back(line("P01", "纯净水 550ml", "瓶", "#24", "#1.5", "#36", "冰的", "月底前送", "#12"));
                expected.push_back(line("P02", "绿茶 500ml", "箱", "#2", "#45", "#90", "", "月底前送", "#24"));
            } else {
                EXPECT_EQ(id, second);
                expected.push_back(line("P02", "绿茶 500ml", "瓶", "#5", "#2", "#10", "", "", "#0"));
            }
        }
        // Sheet rows count from 1 and row 1 holds the titles, so sheet row 2 is the first entry of
        // the expected rows.
        for (int row = 2; row <= 4; ++row)
            EXPECT_EQ(SheetRow(sheet, row, columns), expected[static_cast<std::size_t>(row - 2)]) << row;
        EXPECT_LE(sheet.maxCol, columns);
    }
}

// The search text and the period name the file and filter the orders: none
// matches, and the sheet holds the titles alone.
TEST_F(OrderListOutput, NoMatchingOrderGivesTheTitlesAlone)
{
    OpenList();
    // An order does exist, so a sheet with the title row alone shows that the filters took effect.
    // "A/B" occurs in neither the customer's name nor the remark, which keeps the order out on
    // whatever day the test runs.
    SaveOrder();
    list->m_editSearch.SetWindowText(u"A/B");
    list->m_dtFrom.SetTime(CTime(2026, 12, 1, 0, 0, 0));
    list->m_dtTo.SetTime(CTime(2026, 12, 14, 0, 0, 0));
    // No Reload comes before this: the export takes the search text and the dates from the
    // controls itself.
    list->ExportOrders();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(U8(m_requests[0].fileName), "销售订单明细_A_B_从2026-12-01至2026-12-14.xlsx");
    const ReadBack sheet = ReadSheet(OutPath());
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.maxRow, 1);
    EXPECT_EQ(SheetRow(sheet, 1, 2), (std::vector<std::string>{"单据日期", "单据编号"}));
    // A sheet without orders still counts as a finished export and is opened.
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(OrderListOutput, CancelOrAnUnreadableOrderWritesNothing)
{
    OpenList();
    const int order = SaveOrder();
    // A reply built by hand: "flds" names the columns and each row follows their order. The id
    // stands second, so it has to be found by name.
    Json::Value set;
    set["flds"].append("code");
    set["flds"].append("id");
    // The order that can be read comes first and the id the store doesn't know second, so the
    // failure strikes after one order was read successfully.
    for (int id : {order, 999999}) {
        Json::Value row;
        row.append("x");
        row.append(id);
        set["rows"].append(row);
    }
    const CString header = orderlist::ExportHeader(2);

    m_answer = std::nullopt;
    // A cancelled dialog returns 0, which tells it apart from the -1 of a failed export below.
    EXPECT_EQ(list->WriteOrdersToExcel(u"导出", header, 2, set), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    m_answer = platform::Utf8ToWide(OutPath());
    EXPECT_EQ(list->WriteOrdersToExcel(u"导出", header, 2, set), -1);
    // The first order's lines must not be left behind as a partial file.
    EXPECT_FALSE(std::filesystem::exists(OutPath()));
    EXPECT_TRUE(m_opened.empty());
    // The failed read reported itself; the export adds no box of its own.
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        EXPECT_NE(Utf8(box.caption), "系统提示") << Utf8(box.text);
}

// ---- printing ----

TEST_F(OrderListOutput, PrintedRowsTheirTypesAndSums)
{
    OpenList();
    SaveOrder(50, u"先付定金");
    SaveOrder(0);
    const int third = SaveOrder(12.5);
    // A closed order stays in the list, so it is printed and its amounts count in the sums like
    // the others.
    ASSERT_TRUE(client.SetSaleOrderState(third, 2));
    Reload();
    ASSERT_GT(RowOf(third), 0);

    // The setting changes only the type tag of the amounts in the rows. The two sums at the end
    // are tagged as money in both rounds.
    for (const int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        h.Main().m_nIsUseSymbol = symbol;
        list->ReadFilters();
        PrintVariableMap vars;
        int entries = 0;
        ASSERT_TRUE(list->FillPrintVariables(list->m_strFrom, list->m_strTo, vars, entries));
        EXPECT_EQ(entries, 3);
        const std::string money = symbol ? "|varMoneyfloat" : "|varchar";
        // A key is "row|name". Rows count from 1, and -1 stands for values that belong to the
        // whole print, such as the period, the store name and the sums.
        EXPECT_EQ(At(vars, "-1|StartDate"), Utf8(list->m_strFrom) + "|varchar");
        EXPECT_EQ(At(vars, "-1|EndDate"), Utf8(list->m_strTo) + "|varchar");
        EXPECT_NE(At(vars, "-1|StoreName"), "(none)");
        double bills = 0, deposits = 0;
        for (long row = 1; row <= 3; ++row) {
            const std::string n = std::to_string(row) + "|";
            EXPECT_EQ(At(vars, n + "RowNo"), std::to_string(row) + "|varchar");
            EXPECT_EQ(At(vars, n + "BillDate"), Utf8(ListCell(orderlistcol::kDate, row)) + "|varchar");
            EXPECT_EQ(At(vars, n + "BillCode"), Utf8(ListCell(orderlistcol::kCode, row)) + "|varchar");
            EXPECT_EQ(At(vars, n + "CompanyName"), "张记便利店|varchar");
            EXPECT_EQ(At(vars, n + "BillStatus"), Utf8(ListCell(orderlistcol::kStateText, row)) + "|varchar");
            EXPECT_EQ(At(vars, n + "Remark"), Utf8(ListCell(orderlistcol::kRemark, row)) + "|varchar");
            EXPECT_EQ(At(vars, n + "SettleAcct"), std::to_string(customer) + "|varchar") << "the partner id";
            // Expected amounts are taken from the grid row by row, so the check doesn't depend on
            // which order stands in which row.
            const CString bill = CUtils::GetCellFloatText(list->ListGrid(), orderlistcol::kAmount, row, 2);
            const CString deposit = CUtils::GetCellFloatText(list->ListGrid(), orderlistcol::kDeposit, row, 2);
            EXPECT_EQ(At(vars, n + "BillAmount"), Utf8(bill) + money);
            EXPECT_EQ(At(vars, n + "GetAmount"), Utf8(deposit) + money);
            bills += _wtof(bill.GetString());
            deposits += _wtof(deposit.GetString());
        }
        EXPECT_EQ(At(vars, "4|RowNo"), "(none)");
        EXPECT_EQ(At(vars, std::to_string(RowOf(third)) + "|BillStatus"), "已关闭|varchar");
        // Exact comparison of doubles works here, because 300, 50 and 12.5 and their sums have
        // exact binary forms.
        EXPECT_EQ(bills, 3 * 300.0) << "three orders of 10 个 at 10 and 2 箱 at 100";
        EXPECT_EQ(deposits, 62.5);
        EXPECT_EQ(At(vars, "-1|SumInAmount"), "900.00|varMoneyfloat");
        EXPECT_EQ(At(vars, "-1|SumGetAmount"), "62.50|varMoneyfloat");
    }
}

// The print runs to the first row without an order id: an order whose customer
// name is empty is still printed, and rows after a gap are not.
TEST_F(OrderListOutput, TheListEndsAtTheFirstRowWithoutAnOrder)
{
    OpenList();
    SaveOrder(10);
    SaveOrder(20);
    SaveOrder(30);
    SaveOrder(40);
    Reload();
    const HWND grid = list->ListGrid();
    // Row 1 loses only its customer name, while row 3 loses its order id and row 4 keeps one. That
    // separates the two possible end marks and shows that row 4 is not picked up after the gap.
    SSSetData(grid, orderlistcol::kPartner, 1, u"");
    SSSetData(grid, orderlistcol::kId, 3, u"");
    // The four deposits differ, so their sum tells which rows were taken. It is read from the
    // grid, as the rows' order is the store's: with 40 and 30 on top it would be 70.
    const double firstTwo = _wtof(CUtils::GetCellFloatText(grid, orderlistcol::kDeposit, 1, 2).GetString()) +
                            _wtof(CUtils::GetCellFloatText(grid, orderlistcol::kDeposit, 2, 2).GetString());

    PrintVariableMap vars;
    int entries = 0;
    // Empty dates are enough, because the rows come from the grid cells changed above and not from
    // a new query.
    ASSERT_TRUE(list->FillPrintVariables(u"", u"", vars, entries));
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(At(vars, "1|CompanyName"), "|varchar");
    EXPECT_EQ(At(vars, "2|CompanyName"), "张记便利店|varchar");
    EXPECT_EQ(At(vars, "3|RowNo"), "(none)");
    EXPECT_EQ(At(vars, "-1|SumInAmount"), "600.00|varMoneyfloat");
    CString sum;
    sum.Format(u"%.02f", firstTwo);
    EXPECT_EQ(At(vars, "-1|SumGetAmount"), Utf8(sum) + "|varMoneyfloat");
}

TEST_F(OrderListOutput, AnEmptyListPrintsNothing)
{
    OpenList();
    PrintVariableMap vars;
    // Starts at -1 so that the 0 below must have been set by the call.
    int entries = -1;
    ASSERT_TRUE(list->FillPrintVariables(u"", u"", vars, entries));
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(At(vars, "-1|SumInAmount"), "0.00|varMoneyfloat");
    // With no entries neither print nor preview shows the designer (a modal would hang here).
    list->PrintList(4);
    list->PrintList(2);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The shipped template cites every variable of the list, each where the feed
// finds its value: the orders in the detail rows, the rest once.
TEST_F(OrderListOutput, ShippedTemplatePrintsEveryVariable)
{
    OpenList();
    SaveOrder(5, u"说明");
    Reload();
    list->ReadFilters();
    PrintVariableMap vars;
    int entries = 0;
    ASSERT_TRUE(list->FillPrintVariables(list->m_strFrom, list->m_strTo, vars, entries));
    // One order is enough, since further rows would repeat the same variable names under other
    // numbers.
    ASSERT_EQ(entries, 1);
    const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), u"销售订单列表");
    const CString codes = print::ReadCitationList(settings, u"FCode");
    const CString names = print::ReadCitationList(settings, u"FCitationName");
    for (const char* folder : {"/NoteFiles/", "/BackupNoteFiles/"}) {
        SCOPED_TRACE(folder);
        const std::set<std::string> cited = CitedVariables(QStringLiteral(OXA_BIN_DIR) + QString::fromLatin1(folder) +
                                                               QStringLiteral("SaleOrderBillList.ndf"),
                                                           vars, codes, names);
        for (const auto& [key, value] : vars) {
            // Cuts the row number off the key, so "1|BillCode" and "-1|StartDate" are looked up as
            // "BillCode" and "StartDate".
            const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
            EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
        }
    }
}

} // namespace
} // namespace oxa::test
