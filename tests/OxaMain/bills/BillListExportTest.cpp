// The bill list's export of its bills' item lines: the layouts and cells as
// tables, then whole exports against a real data service, read back from the
// written file; the save dialog and the shell are answered by hooks.
#include "../client/TradeFixture.h"
#include "ExportReadBack.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "PythonScript.h"

#include "billlists/BillExportRules.h"
#include "billlists/BillListDlg.h"
#include "billlists/BillMainDlg.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>

#include <platform/Process.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <json/reader.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

// The expectations compare UTF-8 because the literals in these tests are narrow strings; going
// through this helper also keeps the failure messages readable.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Converts element by element and keeps the order, so a whole line of cells can be held against
// one expected vector and a shifted or missing cell shows up at once.
std::vector<std::string> Utf8(const std::vector<CString>& texts)
{
    std::vector<std::string> out;
    for (const CString& text : texts)
        out.push_back(Utf8(text));
    return out;
}

// ---- the rules, without a window ----

TEST(BillListExportRules, LayoutsByKindAndOptionsWithTheirHeaders)
{
    // The layout number follows from the three options: start at 1, add 2 for a purchase, 4 when
    // product codes are off and 1 when line discounts are off. A purchase without codes but with
    // line discounts is 1 + 2 + 4 = 7. The column count starts at 19 and loses 2 for a purchase, 1
    // without codes and 2 without line discounts, so layout 7 has 19 - 2 - 1 = 16.
    struct Case {
        bool sale, prodCode, eachDiscount;
        int layout;
        std::size_t columns;
    };
    const Case cases[] = {
        {true, true, true, 1, 19},    {true, true, false, 2, 17},   {false, true, true, 3, 17},
        {false, true, false, 4, 15},  {true, false, true, 5, 18},   {true, false, false, 6, 16},
        {false, false, true, 7, 16},  {false, false, false, 8, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(billexport::LayoutFor(c.sale, c.prodCode, c.eachDiscount), c.layout);
        EXPECT_EQ(billexport::IsSaleLayout(c.layout), c.sale);
        EXPECT_EQ(billexport::LayoutColumns(c.layout).size(), c.columns);
        CStringArray titles;
        // The titles travel as one comma-separated text, so a title holding a comma of its own
        // would split in two and put the titles out of step with the columns.
        EXPECT_EQ(CUtils::SplitString(billexport::HeaderText(c.layout), u',', titles), static_cast<int>(c.columns));
    }
    // Line discounts bring two columns, the list price and the rate, and turn the plain price
    // title 单价 into 折后价. A sale ends with the order code and the salesman, which the purchase
    // layouts leave out, and it names the customer and the amounts received where a purchase names
    // the supplier and the amounts paid.
    EXPECT_EQ(Utf8(billexport::HeaderText(1)),
              "单据日期,单据编号,客户名称,货品代码,品名规格,单位,数量,原价,折扣率(%),折后价,金额,整单折扣率(%),"
              "实际应收金额,本次收款,备注,结算账户,说明,订单编号,营业员");
    EXPECT_EQ(Utf8(billexport::HeaderText(4)), "单据日期,单据编号,供应商,货品代码,品名规格,单位,数量,单价,金额,"
                                               "整单折扣率(%),实际应付金额,本次付款,备注,结算账户,说明");
    EXPECT_EQ(Utf8(billexport::HeaderText(7)), "单据日期,单据编号,供应商,品名规格,单位,数量,原价,折扣率(%),折后价,"
                                               "金额,整单折扣率(%),实际应付金额,本次付款,备注,结算账户,说明");
    EXPECT_EQ(Utf8(billexport::HeaderText(6)), "单据日期,单据编号,客户名称,品名规格,单位,数量,单价,金额,"
                                               "整单折扣率(%),实际应收金额,本次收款,备注,结算账户,说明,订单编号,营业员");
    // Layouts run from 1 to 8; the numbers just outside that range answer with no columns.
    EXPECT_TRUE(billexport::LayoutColumns(0).empty());
    EXPECT_TRUE(billexport::LayoutColumns(9).empty());
}

// The bill carries no net amount: the export derives it per line from this discount of 0.9. The
// payment of 12.5 is a value of the whole bill and is repeated on its lines as it stands.
const char* const kBill = R"({"opt_on":"2026-03-05","code":"XS0001","company_name":"张记","disc":0.9,
    "pay_amt":12.5,"acct_name":"现金","remark":"整单","user_name":"小王"})";
// The figures agree with each other, so a mixed-up column is noticed: 10 * 0.8 = 8 for the price
// and 3 * 8 = 24 for the amount. Two different units let the test see which one the unit kind
// picks.
const char* const kLine = R"({"product_code":"P01","product_name":"矿泉水","utye":1,"unit":"个","unit2":"箱",
    "qty":3,"oprc":10,"disc":0.8,"prc":8,"amt":24,"remark":"行备注"})";

TEST(BillListExportRules, CellsOfALine)
{
    const Json::Value bill = ParseJson(kBill);
    Json::Value line = ParseJson(kLine);
    billexport::CellContext ctx;
    ctx.strOrderCode = u"XSDD7";
    // Text cells carry a leading apostrophe, except the bill code; the whole exports further down
    // read the text back without it. Rates become percentages, 0.8 as 80.00 and 0.9 as 90.00, and
    // the net amount is the line's amount times the bill's discount, 24 * 0.9 = 21.60.
    EXPECT_EQ(Utf8(billexport::LineCells(1, bill, line, ctx)),
              (std::vector<std::string>{"'2026-03-05", "XS0001", "'张记", "'P01", "'矿泉水", "'个", "3.00", "10.00",
                                        "80.00", "8.00", "24.00", "90.00", "21.60", "12.50", "'行备注", "'现金",
                                        "'整单", "'XSDD7", "'小王"}));

    // Any unit kind but 1 shows the second unit; no order, no order cell.
    line["utye"] = 2;
    ctx.strOrderCode.Empty();
    // Price decimals also govern amounts and percentages, so 90 becomes 90.000, while the quantity
    // follows its own setting and turns from 3.00 into 3.
    ctx.nPriceDecimals = 3;
    ctx.nCountDecimals = 0;
    EXPECT_EQ(Utf8(billexport::LineCells(6, bill, line, ctx)),
              (std::vector<std::string>{"'2026-03-05", "XS0001", "'张记", "'矿泉水", "'箱", "3", "8.000", "24.000",
                                        "90.000", "21.600", "12.500", "'行备注", "'现金", "'整单", "", "'小王"}));
    // Zero takes the second unit as well, which shows that the test is for 1 and not for 2. Index
    // 4 is the unit in layout 8, since that layout has no product code before the name.
    line["utye"] = 0;
    EXPECT_EQ(Utf8(billexport::LineCells(8, bill, line, ctx)[4]), "'箱");
}

// The mask covers the list price, price, amount, net amount and payment of a purchase. Quantities
// and both discount rates stay readable, and sales ignore the right altogether.
TEST(BillListExportRules, PurchasePricesHiddenWithoutTheRightSalesNever)
{
    const Json::Value bill = ParseJson(kBill);
    const Json::Value line = ParseJson(kLine);
    billexport::CellContext ctx;
    ctx.bHasPriceRight = false;
    EXPECT_EQ(Utf8(billexport::LineCells(3, bill, line, ctx)),
              (std::vector<std::string>{"'2026-03-05", "XS0001", "'张记", "'P01", "'矿泉水", "'个", "3.00", "***",
                                        "80.00", "***", "***", "90.00", "***", "***", "'行备注", "'现金", "'整单"}));
    EXPECT_EQ(Utf8(billexport::LineCells(8, bill, line, ctx)),
              (std::vector<std::string>{"'2026-03-05", "XS0001", "'张记", "'矿泉水", "'个", "3.00", "***", "***",
                                        "90.00", "***", "***", "'行备注", "'现金", "'整单"}));
    ctx.bHasPriceRight = true;
    // Index 6 of layout 8 is the price, the first masked cell in the row above; with the right
    // given back it shows its number again.
    EXPECT_EQ(Utf8(billexport::LineCells(8, bill, line, ctx)[6]), "8.00");
    ctx.bHasPriceRight = false;
    // These four are the sales layouts of the table in the first test. The right is still missing
    // here, so a mask in one of their cells would mean that the kind of bill was not looked at.
    for (int layout : {1, 2, 5, 6}) {
        for (const CString& cell : billexport::LineCells(layout, bill, line, ctx))
            EXPECT_NE(Utf8(cell), "***") << layout;
    }
}

// An empty partner still leaves both of its underscores, hence the double one in the first name.
// In the second, nine forbidden characters turn into underscores one for one and the space in "j
// k" survives; it is dropped later, when the name is proposed in the dialog.
TEST(BillListExportRules, BaseNameReplacesWhatAFileNameCannotHold)
{
    EXPECT_EQ(Utf8(billexport::BaseName(u"销售", u"", u"2026-03-01", u"2026-03-31")),
              "销售单明细__从2026-03-01至2026-03-31");
    EXPECT_EQ(Utf8(billexport::BaseName(u"进货", u"a\\b/c:d*e<f>g\"h|i?j k", u"1", u"2")),
              "进货单明细_a_b_c_d_e_f_g_h_i_j k_从1至2");
}

// ---- whole exports ----

// The sheet's name and the number format of one cell, which the reader does not
// tell: openpyxl through the system python.
std::string SheetNameAndFormat(const std::string& path, int row, int col)
{
    // The path and the cell go in as script arguments, so no quoting is needed inside the script
    // text. Row and column count from 1 here, while the vectors from SheetRow count from 0: column
    // 6 here is index 5 there.
    const std::optional<QByteArray> output = testpython::Run(
        QString::fromUtf8("import openpyxl, sys\n"
                          "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                          "print(ws.title + '|' + ws.cell(int(sys.argv[2]), int(sys.argv[3])).number_format)\n"),
        {QString::fromStdString(path), QString::number(row), QString::number(col)});
    // Trimming removes the newline that print adds. If the script gives no output the result is
    // empty, which matches no expected "sheet1|..." text, so the calling test fails instead of
    // passing unnoticed.
    return output ? output->trimmed().toStdString() : std::string();
}

// One order line: product, unit kind, ratio, price, quantity, note, delivered.
std::vector<CString> OrderLine(int productId, int utye, double ratio, double prc, const CString& qty)
{
    // %g writes whole numbers without a decimal point or trailing zeros, so an id of 12 goes out
    // as "12".
    auto num = [](double value) {
        CString text;
        text.Format(u"%g", value);
        return text;
    };
    // The sixth cell is the amount, worked out from price and quantity: OrderLine(cola, 1, 1, 2,
    // u"5") gives 2 * 5 = 10, the total that the order test passes to the service.
    return {num(productId), num(utye), num(ratio), num(prc), qty, num(prc * wcstod(qty.GetString(), nullptr)), u"",
            u"0"};
}

// Gives each test a scratch folder, two products and hooks in place of the save dialog and the
// shell. The tests steer the hooks through m_answer and m_shellTakes, call Export, then look at
// m_requests, m_opened and the written file.
class BillListExport : public TradeTest {
  protected:
    void SetUp() override
    {
        // An administrator sees purchase prices without holding the right; the test of the mask
        // takes this away again.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // The process id keeps test programs running side by side out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() / ("billexport-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        water = NewProduct("矿泉水 550ml");
        cola = NewProduct("可乐");
        // The hooks work on the members themselves, so a test may change m_answer or m_shellTakes
        // after this point and still be heard. That is why they have to be taken off before the
        // fixture goes.
        HookExport(m_requests, m_answer, m_opened, &m_shellTakes);
        m_answer = Path("out.xlsx");
        // Throws away boxes raised while setting up, so a test that counts boxes counts its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page is a child of the host window, so it goes first. Tests that call Export
        // directly have neither, which the checks allow for.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        if (m_host != nullptr)
            DestroyWindow(m_host);
        UnhookExport();
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // turn a passed test into a failed one.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Nothing is created here. The name may even lie in a folder that does not exist, which the
    // failed save relies on.
    CString Path(const std::string& name) const { return platform::Utf8ToWide((m_dir / name).string()); }

    // Adds up the amounts of the lines and lets the service store the bill with the net amount and
    // a fixed payment of 5. Lines of 30 and 100 at a discount of 0.9 give 130 and 117. The answer
    // is the new bill's id.
    int SaleBill(const TextRowTable& lines, double disc, int orderId = 0, const CString& remark = u"单据备注")
    {
        double amount = 0;
        for (int row = 0; row < lines.GetRowCount(); ++row)
            amount += lines.GetRealCell(row, 7);
        CString newId;
        Json::Value reply;
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void; the
        // same holds for the other helpers that return a value.
        EXPECT_TRUE(client.AddSaleBill(kBillDate, u"", 1, amount, amount * disc, disc, 5, remark, kWalkInCustomer,
                                       kCashAccount, 1, orderId, lines, lines.GetRowCount(), newId, reply));
        return _wtoi(newId.GetString());
    }

    // A purchase without a bill discount and paid in full, so amount, net amount and payment are
    // the same number in the exported line.
    int PurchaseBill(const TextRowTable& lines)
    {
        double amount = 0;
        for (int row = 0; row < lines.GetRowCount(); ++row)
            amount += lines.GetRealCell(row, 7);
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(kBillDate, 1, amount, amount, 1, amount, u"进货说明", kSupplier,
                                           kCashAccount, u"", lines, lines.GetRowCount(), newId, reply));
        return _wtoi(newId.GetString());
    }

    // Fetches the stored bill, mainly for its code: the service makes the codes up, so the tests
    // cannot write them down beforehand.
    Json::Value BillReply(int id, bool sale)
    {
        Json::Value reply;
        EXPECT_TRUE(sale ? client.ReadSaleBill(id, reply) : client.ReadPurchaseBill(id, reply));
        return reply["bill"];
    }

    // A result set of bill ids in the given order, with "id" not the first column.
    static Json::Value ResultSet(const std::vector<int>& ids)
    {
        // Field names stand apart from the rows, and a row holds its values by position. The
        // filler "x" in front means that code taking the first value for the id would read no
        // number.
        Json::Value set;
        set["flds"].append("code");
        set["flds"].append("id");
        for (int id : ids) {
            Json::Value row;
            row.append("x");
            row.append(id);
            set["rows"].append(row);
        }
        return set;
    }

    // No window is created for this dialog; the export gets what it needs as arguments. The tests
    // pass kind 2 with sales layouts and 1 with the purchase layout. The answer is 1 for a file
    // saved and opened, 0 after a cancel or when the shell refuses, and -1 when reading or saving
    // fails.
    int Export(const Json::Value& bills, int layout, int kind, const CString& base = u"导出")
    {
        CBillListDlg list;
        return list.ExportBillDetailsToExcel(base, bills, billexport::HeaderText(layout), layout, kind);
    }

    std::string OutPath() const { return (m_dir / "out.xlsx").string(); }
    bool OutExists() const { return std::filesystem::exists(m_dir / "out.xlsx"); }

    std::filesystem::path m_dir;
    // No value stands for a cancelled dialog.
    std::optional<CString> m_answer;
    std::vector<platform::FileDialogRequest> m_requests;
    std::vector<std::string> m_opened;
    // False makes the shell refuse the file; the attempt is still noted in m_opened.
    bool m_shellTakes = true;
    HWND m_host = nullptr;
    std::unique_ptr<CBillMainDlg> m_page;
    int water = 0;
    int cola = 0;
};

TEST_F(BillListExport, SalesLinesInListAndItemOrderWithBillColumnsRepeated)
{
    // Five at 2 make the order's total of 10. The order exists just so that the second bill can
    // carry an order code.
    const TextRowTable orderLines{OrderLine(cola, 1, 1, 2, u"5")};
    CString orderId;
    Json::Value orderReply;
    ASSERT_TRUE(
        client.AddSaleOrder(kBillDate, 10, 0, u"", kWalkInCustomer, kCashAccount, orderLines, 1, orderId, orderReply));
    const std::string orderCode = Utf8(JsonText(JsonMember(orderReply, "code")));
    ASSERT_FALSE(orderCode.empty());

    // Two lines in different units and a bill discount here, one line tied to the order in the
    // second bill: between them they fill and leave empty the optional cells.
    const int first = SaleBill({Line(water, 1, 1, 10, 1, 3, u"第一行"), Line(water, 2, 12, 100, 1, 1)}, 0.9);
    const int second = SaleBill({Line(cola, 1, 1, 2, 1, 5)}, 1, _wtoi(orderId.GetString()), u"订单的");
    const std::string firstCode = Utf8(JsonText(BillReply(first, true)["code"]));
    const std::string secondCode = Utf8(JsonText(BillReply(second, true)["code"]));

    // The list's order, not the ids': the second bill first.
    EXPECT_EQ(Export(ResultSet({second, first}), 6, 2), 1);
    EXPECT_EQ(m_opened, std::vector<std::string>{OutPath()});
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    const ReadBack sheet = ReadSheet(OutPath());
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(SheetNameAndFormat(OutPath(), 3, 6), "sheet1|0.00") << "a quantity shown with 2 decimals";
    // One row of titles, one line of the second bill and two of the first.
    EXPECT_EQ(sheet.maxRow, 4);
    EXPECT_EQ(SheetRow(sheet, 1, 16),
              (std::vector<std::string>{"单据日期", "单据编号", "客户名称", "品名规格", "单位", "数量", "单价", "金额",
                                        "整单折扣率(%)", "实际应收金额", "本次收款", "备注", "结算账户", "说明",
                                        "订单编号", "营业员"}));
    const std::vector<std::string> row2 = SheetRow(sheet, 2, 16);
    EXPECT_EQ(row2[0], "2026-03-05");
    EXPECT_EQ(row2[1], secondCode);
    EXPECT_EQ(row2[3], "可乐");
    EXPECT_EQ(row2[4], "个");
    // Numbers read back with a leading "#", so this also proves that the cell holds a number and
    // not the text "5".
    EXPECT_EQ(row2[5], "#5");
    EXPECT_EQ(row2[6], "#2");
    EXPECT_EQ(row2[7], "#10");
    EXPECT_EQ(row2[8], "#100");
    // The fixed payment of SaleBill, not the line's amount of 10.
    EXPECT_EQ(row2[10], "#5");
    EXPECT_EQ(row2[13], "订单的");
    EXPECT_EQ(row2[14], orderCode);

    const std::vector<std::string> row3 = SheetRow(sheet, 3, 16);
    const std::vector<std::string> row4 = SheetRow(sheet, 4, 16);
    EXPECT_EQ(row3[1], firstCode);
    EXPECT_EQ(row3[3], "矿泉水 550ml");
    EXPECT_EQ(row3[4], "个") << "unit kind 1: the main unit";
    EXPECT_EQ(row3[5], "#3");
    EXPECT_EQ(row3[7], "#30");
    EXPECT_EQ(row3[8], "#90");
    EXPECT_EQ(row3[9], "#27") << "amount times the bill's discount";
    EXPECT_EQ(row3[11], "第一行");
    EXPECT_EQ(row3[14], "") << "no sale order";
    EXPECT_EQ(row4[4], "箱") << "unit kind 2: the second unit";
    EXPECT_EQ(row4[11], "");
    // The bill's own columns repeat on each of its lines.
    for (int col : {0, 1, 2, 8, 10, 12, 13, 15})
        EXPECT_EQ(row4[col], row3[col]) << col;
}

TEST_F(BillListExport, PurchasePricesHiddenWithoutRight0100)
{
    // A list price of 5 at 0.8 gives 4, and four pieces give 16. With the bill undiscounted and
    // fully paid, net amount and payment are 16 too.
    const int bill = PurchaseBill({Line(water, 1, 1, 5, 0.8, 4)});
    struct Case {
        const char* name;
        bool admin;
        bool right;
        std::vector<std::string> prices; // list price, price, amount, net, paid
    };
    const Case cases[] = {
        {"no right", false, false, {"***", "***", "***", "***", "***"}},
        {"with 0100", false, true, {"#5", "#4", "#16", "#16", "#16"}},
        {"administrator", true, false, {"#5", "#4", "#16", "#16", "#16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Main().m_bIsAdmin = c.admin ? 1 : 0;
        // Rights pile up in the main window, so they are cleared before each case; otherwise the
        // administrator case would still hold 0100 from the one before.
        h.Main().m_arrRights.RemoveAll();
        if (c.right)
            h.Main().m_arrRights.Add(u"0100");
        ASSERT_EQ(Export(ResultSet({bill}), 7, 1), 1);
        const ReadBack sheet = ReadSheet(OutPath());
        ASSERT_TRUE(sheet.ok);
        const std::vector<std::string> row = SheetRow(sheet, 2, 16);
        // The masked cells are texts and come back as plain "***", while visible prices are true
        // numbers.
        EXPECT_EQ((std::vector<std::string>{row[6], row[8], row[9], row[11], row[12]}), c.prices);
        EXPECT_EQ(row[5], "#4") << "quantity";
        EXPECT_EQ(row[7], "#80") << "line discount";
        EXPECT_EQ(row[10], "#100") << "bill discount";
        EXPECT_EQ(row[2], "零散供应商");
        EXPECT_EQ(row[15], "进货说明");
        EXPECT_EQ(SheetRow(sheet, 1, 16)[2], "供应商");
    }
}

// The decimals end up in the number format and not in the value: 3 and 10 read back unchanged
// while their formats become 0.0 and 0.000. The bill discount follows the price setting, as it
// does in the cells of the rules.
TEST_F(BillListExport, DecimalsFollowTheOptions)
{
    const int bill = SaleBill({Line(water, 1, 1, 10, 1, 3)}, 1);
    h.Main().m_nPriceDecimals = 3;
    h.Main().m_nCountDecimals = 1;
    ASSERT_EQ(Export(ResultSet({bill}), 6, 2), 1);
    const std::vector<std::string> row = SheetRow(ReadSheet(OutPath()), 2, 16);
    EXPECT_EQ(row[5], "#3");
    EXPECT_EQ(row[6], "#10");
    EXPECT_EQ(SheetNameAndFormat(OutPath(), 2, 6), "sheet1|0.0");
    EXPECT_EQ(SheetNameAndFormat(OutPath(), 2, 7), "sheet1|0.000");
    EXPECT_EQ(SheetNameAndFormat(OutPath(), 2, 9), "sheet1|0.000") << "bill discount";
}

// A null result set counts as a success with nothing in it: the file is written and opened, but
// even the titles handed in are left out.
TEST_F(BillListExport, NullResultSetSavesAnEmptySheet)
{
    EXPECT_EQ(Export(Json::Value(), 1, 2), 1);
    const ReadBack sheet = ReadSheet(OutPath());
    ASSERT_TRUE(sheet.ok);
    EXPECT_TRUE(sheet.cells.empty()) << "no titles either";
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(BillListExport, ProposedNameAndDialog)
{
    m_answer = std::nullopt;
    // The proposed name loses its spaces and colons, it does not get underscores for them: "张 记"
    // becomes "张记" and "2026:03:31" becomes "20260331". The extension is added after that.
    EXPECT_EQ(Export(Json::Value(), 1, 2, u"销售单明细_张 记_从2026-03-01至2026:03:31"), 0);
    ASSERT_EQ(m_requests.size(), 1u);
    const platform::FileDialogRequest& request = m_requests[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(Utf8(request.fileName), "销售单明细_张记_从2026-03-01至20260331.xlsx");
    EXPECT_EQ(Utf8(request.title), "请选择文件保存位置");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(Utf8(request.filters[0].name), "Excel 文件(*.xlsx)");
    // Cancel: nothing written, opened or shown.
    EXPECT_FALSE(OutExists());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillListExport, ChosenNameGetsTheXlsxExtension)
{
    // The extension typed by the user is replaced, and the shell has to be given the corrected
    // name, not the chosen one.
    m_answer = Path("lines.xls");
    EXPECT_EQ(Export(Json::Value(), 2, 2), 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "lines.xlsx"));
    EXPECT_EQ(m_opened, std::vector<std::string>{(m_dir / "lines.xlsx").string()});
}

TEST_F(BillListExport, UnreadableBillStopsWithNothingSaved)
{
    const int bill = SaleBill({Line(water, 1, 1, 10, 1, 3)}, 1);
    // The readable bill comes first, so the failure strikes when a line has already been gathered;
    // even so no partial file may be left behind.
    EXPECT_EQ(Export(ResultSet({bill, 999999}), 6, 2), -1);
    EXPECT_FALSE(OutExists());
    EXPECT_TRUE(m_opened.empty());
    // The failed read reported itself; the export adds no box of its own.
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        EXPECT_NE(Utf8(box.caption), "系统提示") << Utf8(box.text);
}

TEST_F(BillListExport, FailedSaveShowsTheMessageAndOpensNothing)
{
    const int bill = SaleBill({Line(water, 1, 1, 10, 1, 3)}, 1);
    // The parent folder is missing, so the bills are read without trouble and the failure comes
    // from writing the file.
    m_answer = Path("no-such-folder/out.xlsx");
    EXPECT_EQ(Export(ResultSet({bill}), 6, 2), -1);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "系统提示");
    EXPECT_EQ(Utf8(boxes[0].text), "用Excel保存错误，建议您关掉再试试！");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_TRUE(m_opened.empty()) << "an older file of the name must not pass for the export";
}

TEST_F(BillListExport, ExistingFileReplacedAndShellRefusalAnswersZero)
{
    {
        // Plain text is no workbook, so reading the result as a sheet works only if the file was
        // really replaced.
        std::FILE* f = std::fopen(OutPath().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("old", f);
        std::fclose(f);
    }
    // The export is saved and the shell is asked once, yet the answer is 0, the same as for a
    // cancelled dialog. A caller cannot tell the two apart by the number.
    m_shellTakes = false;
    EXPECT_EQ(Export(Json::Value(), 1, 2), 0);
    EXPECT_TRUE(ReadSheet(OutPath()).ok) << "the old file replaced by the workbook";
    EXPECT_EQ(m_opened.size(), 1u);
}

// Runs the way from the button to the file, so the layout, the titles, the name and the result set
// come from the list itself and not from the test.
TEST_F(BillListExport, ExportButtonOnTheList)
{
    const int first = SaleBill({Line(water, 1, 1, 10, 1, 3), Line(cola, 1, 1, 2, 1, 1)}, 1);
    const int second = SaleBill({Line(cola, 1, 1, 2, 1, 4)}, 1);
    // A sale with both options on selects layout 1, the widest one, which the title in column 19
    // confirms below.
    h.Main().m_nIsProdCode = 1;
    h.Main().m_nIsUseEachDiscount = 1;
    m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(m_host, nullptr);
    m_page = std::make_unique<CBillMainDlg>(u"销售");
    ASSERT_TRUE(m_page->Create(CBillMainDlg::IDD, CWnd::FromHandle(m_host)));
    m_page->ShowWindow(SW_SHOW);
    // A new container opens on its entry page; this request brings up the list, and ListPage has
    // nothing to return before it.
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, -1);
    Settle();
    CBillListDlg& list = *m_page->ListPage();
    // The period that holds the bills' date.
    list.m_dtFrom.SetTime(CSysBLL().CString2CTime(u"2026-03-01"));
    list.m_dtTo.SetTime(CSysBLL().CString2CTime(u"2026-03-31"));
    list.SendMessage(WM_COMMAND, MAKEWPARAM(CBillListDlg::IDC_EXPORT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(list.m_btnExport.GetSafeHwnd()));
    ASSERT_EQ(m_requests.size(), 1u);
    // No partner was entered, hence the double underscore. The dashes of the dates stay.
    EXPECT_EQ(Utf8(m_requests[0].fileName), "销售单明细__从2026-03-01至2026-03-31.xlsx");
    const ReadBack sheet = ReadSheet(OutPath());
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.cells.at({1, 19}), "营业员") << "layout 1: codes and line discounts";
    EXPECT_EQ(sheet.maxRow, 4) << "three lines of two bills";
    // Sorted before comparing, because this test does not settle which of the two bills the list
    // puts first.
    std::vector<std::string> quantities;
    for (int row = 2; row <= 4; ++row)
        quantities.push_back(SheetRow(sheet, row, 19)[6]);
    std::sort(quantities.begin(), quantities.end());
    EXPECT_EQ(quantities, (std::vector<std::string>{"#1", "#3", "#4"}));
    (void)first;
    (void)second;
}

} // namespace
} // namespace oxa::test
