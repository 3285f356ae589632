// The statement of account's rules without a window: the two modes, the bill
// kinds of the numbers, the bill ids whose lines are asked for, the grid rows
// built from the replies (the running balance carried exactly, lines under
// their own bill only), and the print variables of the rows read back.
#include "finance/StatementRules.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace statement;

// Expectations compare UTF-8 text, so the expected values can be plain literals and a failed one
// prints readable Chinese instead of a wide-character dump.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A result set as the service writes it; texts as code page 936 bytes.
Json::Value ResultSet(const std::vector<const char*>& fields, const std::vector<std::vector<Json::Value>>& rows)
{
    Json::Value reply;
    reply["flds"] = Json::Value(Json::arrayValue);
    for (const char* field : fields)
        reply["flds"].append(field);
    // Both arrays are created explicitly, so a set without rows still carries an empty "rows"
    // array; append alone would leave the member null when the loop has nothing to add.
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& cells : rows) {
        Json::Value row(Json::arrayValue);
        // A string cell is widened from the UTF-8 of its literal and then goes through
        // ToJsonString; a number is passed on as it is, so it keeps its JSON type.
        for (const Json::Value& cell : cells)
            row.append(cell.isString()
                           ? Json::Value(CMVGetJsonData::ToJsonString(CString(platform::Utf8ToWide(cell.asString()))))
                           : cell);
        reply["rows"].append(row);
    }
    return reply;
}

// The statement reply: its own column order, the opening at the top.
Json::Value Detail(double opening, const std::vector<std::vector<Json::Value>>& rows, const char* paid = "rece_amt")
{
    // These names and the values of Bill are matched by position only: a column moved here must be
    // moved there as well. The seventh name is the argument, because the payable reply calls that
    // column "paya_amt" instead of "rece_amt".
    Json::Value reply = ResultSet({"bill_amt", "code", "id", "opt_on", "remark", "incr_amt", paid, "disc_amt"}, rows);
    // The opening balance is a member beside "flds" and "rows", not a row of its own, so a reply
    // without bills can still have one.
    reply["init_amt"] = opening;
    return reply;
}

// bill_amt, code, id, opt_on, remark, incr_amt, paid, disc_amt
std::vector<Json::Value> Bill(double billAmt, const char* code, int id, const char* date, double incr, double paid,
                              double discAmt, const char* remark = "")
{
    return {billAmt, code, id, date, remark, incr, paid, discAmt};
}

// The first column ties a line to its bill, and its name depends on the request: "sale_id" for
// sales lines, "pur_id" for purchase lines. The other names must stay in the order in which Line
// lists its values.
Json::Value Lines(const char* billField, const std::vector<std::vector<Json::Value>>& rows)
{
    return ResultSet({billField, "product_id", "product_name", "product_code", "utye", "unit", "unit2", "oprc", "disc",
                      "prc", "qty", "amt", "remark"},
                     rows);
}

// Each line carries both unit names, and utye tells which one applies: 1 for 个, 2 for 箱. The code
// is made from the product id, so product 11 shows as C11, and the amount is price times quantity,
// 2.5 * 20 = 50 for the cola below.
std::vector<Json::Value> Line(int billId, int productId, const char* name, int utye, double prc, double qty,
                              const char* remark = "")
{
    return {billId, productId, name,  std::string("C") + std::to_string(productId), utye, "个", "箱", prc, 1, prc,
            qty,    prc * qty, remark};
}

// The kCol constants serve directly as the index into cells, so a test names a column by the same
// constant as the rules.
std::string Cell(const SheetRow& row, long col)
{
    return Utf8(row.cells[static_cast<std::size_t>(col)]);
}

// ---- the modes ----

TEST(StatementRules, TheModeTextPicksEverythingThatDiffers)
{
    // The payable mode needs the exact text 应付. An empty text, and even one that only begins with
    // it such as 应付对账单, falls back to receivable.
    EXPECT_EQ(ModeOfText(u"应付"), kPayable);
    for (const char16_t* text : {u"应收", u"", u"应付对账单"})
        EXPECT_EQ(ModeOfText(text), kReceivable) << Utf8(text);

    // One row per mode with everything that may differ between them. The paid field matters most
    // for the figures: read under the wrong name, the column is missing and every payment counts
    // as zero.
    const struct {
        int mode;
        const char* title;
        const char* label;
        const char* hint;
        const char* balloon;
        int picker;
        const char* paid;
        const char* headers;
        const char* rights;
        const char* printTitle;
        const char* file;
    } cases[] = {
        {kReceivable, "应收对账单", "客  户：", "请选择客户", "请选择客户！", 3, "rece_amt",
         "增加应收款/收回应收款/期末应收款", "1901/1902", "应收对账单打印", "RecAccountChecking.ndf"},
        {kPayable, "应付对账单", "供应商：", "请选择供应商", "请选择供应商！", 4, "paya_amt",
         "增加应付款/支付应付款/期末应付款", "2001/2002", "应付对账单打印", "PayAccountChecking.ndf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const ModeTexts& t = TextsOf(c.mode);
        EXPECT_EQ(Utf8(t.pszTitle), c.title);
        EXPECT_EQ(Utf8(t.pszPartnerLabel), c.label);
        EXPECT_EQ(Utf8(t.pszHint), c.hint);
        EXPECT_EQ(Utf8(t.pszNoPartner), c.balloon);
        EXPECT_EQ(t.nPickerKind, c.picker);
        EXPECT_EQ(Utf8(t.pszPaidField), c.paid);
        // The three headers are joined with slashes so that one expected string covers them in
        // their order; the print and export rights on the next line are checked the same way.
        EXPECT_EQ(Utf8(t.pszIncreaseHeader) + "/" + Utf8(t.pszPaidHeader) + "/" + Utf8(t.pszEndHeader), c.headers);
        EXPECT_EQ(Utf8(t.pszPrintRight) + "/" + Utf8(t.pszExportRight), c.rights);
        EXPECT_EQ(Utf8(t.pszPrintTitle), c.printTitle);
        EXPECT_EQ(Utf8(t.pszTemplate), c.file);
    }
}

TEST(StatementRules, OldTemplateFieldsAreAlwaysWrittenOnThePayableStatement)
{
    // For the receivable statement only the option text "0" switches the old fields on; an empty
    // option counts as off, like "1". The payable statement ignores the option.
    EXPECT_TRUE(WritesOldTemplateFields(kReceivable, u"0"));
    EXPECT_FALSE(WritesOldTemplateFields(kReceivable, u"1"));
    EXPECT_FALSE(WritesOldTemplateFields(kReceivable, u""));
    EXPECT_TRUE(WritesOldTemplateFields(kPayable, u"1"));
    EXPECT_TRUE(WritesOldTemplateFields(kPayable, u"0"));
}

TEST(StatementRules, TheBillKindIsTheFirstMatchOfItsNumber)
{
    // XSDD also begins with XSD, so the first two rows together hold the order of the tests: the
    // sale order must be recognised before the sale, or each order would be taken for a sales
    // bill. A number of no known kind, or none, gives Other with an empty text.
    const struct {
        const char16_t* code;
        BillKind kind;
        const char* text;
    } cases[] = {
        {u"XSD2026120001", BillKind::Sale, "销售单"},
        {u"XSDD2026120001", BillKind::SaleOrder, "销售订单"},
        {u"JHD2026120001", BillKind::Purchase, "进货单"},
        {u"SZD2026120001", BillKind::Entry, "收支单"},
        {u"SKD2026120001", BillKind::Receipt, "收款单"},
        {u"FKD2026120001", BillKind::Payment, "付款单"},
        {u"ZKD2026120001", BillKind::Transfer, "转款单"},
        {u"QT2026120001", BillKind::Other, ""},
        {u"", BillKind::Other, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.code));
        EXPECT_EQ(KindOfCode(c.code), c.kind);
        EXPECT_EQ(Utf8(KindText(c.kind)), c.text);
        // Only sales and purchase bills have product lines on the sheet. A sale order has none,
        // although its id is collected together with the sales.
        EXPECT_EQ(HasLines(c.kind), c.kind == BillKind::Sale || c.kind == BillKind::Purchase);
    }
}

TEST(StatementRules, BillIdsGoIntoOneListPerLineRequestSaleOrdersWithTheSales)
{
    // The kinds are mixed on purpose: ids 4, 7 and 12 belong to two sales and an order, 2 to a
    // purchase, and 9 to a receipt that must land in neither list.
    const Json::Value detail = Detail(0, {Bill(10, "XSD2026120001", 4, "2026-12-01", 10, 0, 10),
                                          Bill(10, "SKD2026120001", 9, "2026-12-01", 0, 5, 0),
                                          Bill(30, "JHD2026120001", 2, "2026-12-02", 30, 0, 30),
                                          Bill(50, "XSDD2026120001", 7, "2026-12-03", 0, 20, 50),
                                          Bill(10, "XSD2026120002", 12, "2026-12-04", 10, 0, 10)});
    const BillIds ids = CollectBillIds(detail);
    // The ids keep the order of the reply and are joined by commas without one at the end. The
    // order's 7 stands between the two sales because it came between them.
    EXPECT_EQ(Utf8(ids.strSales), "4,7,12");
    EXPECT_EQ(Utf8(ids.strPurchases), "2");

    // A null reply gives two empty lists instead of failing, the same result as a period that
    // holds only receipts.
    const BillIds none = CollectBillIds(Json::Value());
    EXPECT_TRUE(none.strSales.IsEmpty());
    EXPECT_TRUE(none.strPurchases.IsEmpty());
    const BillIds receiptsOnly = CollectBillIds(Detail(5, {Bill(10, "SKD2026120001", 9, "2026-12-01", 0, 5, 0)}));
    EXPECT_TRUE(receiptsOnly.strSales.IsEmpty());
    EXPECT_TRUE(receiptsOnly.strPurchases.IsEmpty());
}

// ---- the grid rows ----

TEST(StatementRules, TheSheetHoldsTheOpeningEachBillWithItsLinesAndTheTotals)
{
    // The balance runs from the opening 100: the sale adds 110 and takes 50 (160), the receipt
    // takes 30 (130), the order's deposit takes 20 (110), the purchase adds -36 (74) and the
    // unknown number adds 5 (79). Bill id 4 is used by the sale, the receipt and the purchase, so
    // the id alone does not identify a bill.
    const Json::Value detail =
        Detail(100, {Bill(120, "XSD2026120001", 4, "2026-12-01", 110, 50, 110, "现结一半"),
                     Bill(0, "SKD2026120001", 4, "2026-12-02", 0, 30, 0, "收款"),
                     Bill(80, "XSDD2026120001", 7, "2026-12-03", 0, 20, 80, "订金"),
                     Bill(36, "JHD2026120001", 4, "2026-12-03", -36, 0, 36), Bill(5, "QT1", 1, "2026-12-04", 5, 0, 5)});
    // Lines of bill 4 in both replies, one of another bill and one of the order's id.
    const Json::Value sales =
        Lines("sale_id", {Line(4, 11, "可乐", 1, 2.5, 20, "赠品另计"), Line(5, 12, "别的单", 1, 1, 1),
                          Line(4, 13, "雪碧", 2, 35.125, 2), Line(7, 14, "订单号同", 1, 1, 1)});
    // This line has bill id 4 too, but stands in the purchase reply. It may appear only under the
    // purchase, which shows that the bill's kind selects the reply before the id is compared.
    const Json::Value purchases = Lines("pur_id", {Line(4, 15, "矿泉水", 1, 1.5, 24)});
    // The two decimals are those of the quantity and the price, in this order: 20 is written as
    // 20.000 and 2.5 as 2.5000. Money keeps two places regardless.
    const Sheet sheet = BuildSheet(detail, sales, purchases, kReceivable, u"2026-12-01", Decimals{3, 4});

    const std::vector<std::pair<RowKind, std::string>> expected = {
        {RowKind::Opening, "2026-12-01 期初"},
        {RowKind::Bill, "2026-12-01 销售单 XSD2026120001"},
        {RowKind::Line, "C11"},
        {RowKind::Line, "C13"},
        {RowKind::Bill, "2026-12-02 收款单 SKD2026120001"},
        {RowKind::Bill, "2026-12-03 销售订单 XSDD2026120001"},
        {RowKind::Bill, "2026-12-03 进货单 JHD2026120001"},
        {RowKind::Line, "C15"},
        {RowKind::Bill, "2026-12-04  QT1"},
        {RowKind::Totals, "合计"},
    };
    // The size is asserted, not just expected, because the loop below indexes the rows by the
    // expected count and must not run past the end.
    ASSERT_EQ(sheet.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet.rows[i].kind, expected[i].first);
        EXPECT_EQ(Cell(sheet.rows[i], kColCode), expected[i].second);
    }

    const SheetRow& opening = sheet.rows[0];
    EXPECT_EQ(Cell(opening, kColEnd), "100.00");
    for (long col = kColName; col <= kColPaid; ++col)
        EXPECT_EQ(Cell(opening, col), "") << col;

    // The sale is the only row here with every money column filled. Its discount is 120 - 110 =
    // 10, and its end balance is 100 + 110 - 50 = 160.
    const SheetRow& sale = sheet.rows[1];
    EXPECT_EQ(Cell(sale, kColAmount), "120.00");
    EXPECT_EQ(Cell(sale, kColRemark), "现结一半");
    EXPECT_EQ(Cell(sale, kColDiscount), "10.00") << "the bill amount less the amount after discount";
    EXPECT_EQ(Cell(sale, kColIncrease), "110.00");
    EXPECT_EQ(Cell(sale, kColPaid), "50.00");
    EXPECT_EQ(Cell(sale, kColEnd), "160.00");

    const SheetRow& cola = sheet.rows[2];
    EXPECT_EQ(Cell(cola, kColName), "可乐");
    EXPECT_EQ(Cell(cola, kColUnit), "个");
    EXPECT_EQ(Cell(cola, kColQty), "20.000");
    EXPECT_EQ(Cell(cola, kColPrice), "2.5000");
    EXPECT_EQ(Cell(cola, kColAmount), "50.00");
    EXPECT_EQ(Cell(cola, kColRemark), "赠品另计");
    EXPECT_EQ(Cell(cola, kColProductId), "11");
    for (long col = kColDiscount; col <= kColEnd; ++col)
        EXPECT_EQ(Cell(cola, col), "") << "a line leaves the money columns empty: " << col;
    // The second unit is named because utye is 2; the amount is 35.125 * 2 = 70.25, written with
    // two places while the price shows four.
    const SheetRow& sprite = sheet.rows[3];
    EXPECT_EQ(Cell(sprite, kColUnit), "箱") << "a second-unit line";
    EXPECT_EQ(Cell(sprite, kColPrice), "35.1250");
    EXPECT_EQ(Cell(sprite, kColAmount), "70.25");

    // A receipt leaves discount and increase empty instead of writing 0.00, although the reply
    // holds zeros there.
    const SheetRow& receipt = sheet.rows[4];
    EXPECT_EQ(Cell(receipt, kColDiscount), "");
    EXPECT_EQ(Cell(receipt, kColIncrease), "");
    EXPECT_EQ(Cell(receipt, kColPaid), "30.00");
    EXPECT_EQ(Cell(receipt, kColEnd), "130.00");

    const SheetRow& order = sheet.rows[5];
    EXPECT_EQ(Cell(order, kColDiscount), "") << "a sale order shows no discount";
    EXPECT_EQ(Cell(order, kColIncrease), "");
    EXPECT_EQ(Cell(order, kColAmount), "80.00");
    EXPECT_EQ(Cell(order, kColEnd), "110.00") << "its deposit still moves the balance";

    // A purchase on the receivable statement lowers what the partner owes, so its increase is
    // shown with the minus sign. Its discount of 36 - 36 is written as 0.00, since the column
    // applies to this kind of bill, unlike the blank of the receipt.
    const SheetRow& purchase = sheet.rows[6];
    EXPECT_EQ(Cell(purchase, kColDiscount), "0.00");
    EXPECT_EQ(Cell(purchase, kColIncrease), "-36.00");
    EXPECT_EQ(Cell(purchase, kColEnd), "74.00");
    EXPECT_EQ(Cell(sheet.rows[7], kColName), "矿泉水") << "the purchase's lines, not the sale's of the same id";

    EXPECT_EQ(Cell(sheet.rows[8], kColIncrease), "") << "an unknown number shows no increase";
    EXPECT_EQ(Cell(sheet.rows[8], kColEnd), "79.00") << "but moves the balance";

    const SheetRow& totals = sheet.rows.back();
    // The sums take the values of the reply, not the visible cells: 110 - 36 + 5 = 79 includes the
    // unknown bill whose own increase cell is blank, and 50 + 30 + 20 = 100 includes the order's
    // deposit. The closing balance, 100 + 79 - 100 = 79, is only in dClosing; the end cell of the
    // totals stays empty.
    EXPECT_EQ(Cell(totals, kColIncrease), "79.00");
    EXPECT_EQ(Cell(totals, kColPaid), "100.00");
    EXPECT_EQ(Cell(totals, kColEnd), "");
    EXPECT_DOUBLE_EQ(sheet.dClosing, 79);
}

TEST(StatementRules, ThePayableSheetReadsItsPaidColumn)
{
    // The opening may be negative: -10 + 60 - 25 gives the end balance 25. The null line replies
    // only mean that the purchase has no lines under it, so the sheet is opening, bill and totals.
    const Json::Value detail = Detail(-10, {Bill(60, "JHD2026120001", 3, "2026-12-01", 60, 25, 60)}, "paya_amt");
    const Sheet payable = BuildSheet(detail, Json::Value(), Json::Value(), kPayable, u"2026-12-01", Decimals{});
    ASSERT_EQ(payable.rows.size(), 3u);
    EXPECT_EQ(Cell(payable.rows[1], kColPaid), "25.00");
    EXPECT_EQ(Cell(payable.rows[1], kColEnd), "25.00");
    EXPECT_EQ(Cell(payable.rows[0], kColEnd), "-10.00");
    // The receivable reading finds no "rece_amt" there: nothing paid.
    const Sheet wrong = BuildSheet(detail, Json::Value(), Json::Value(), kReceivable, u"2026-12-01", Decimals{});
    EXPECT_EQ(Cell(wrong.rows[1], kColPaid), "0.00");
}

// Rounded at every row this statement would close on 10.08 (0.00, 0.00, -0.01,
// 10.08); carried exactly it closes on what the partner owes, 10.10.
TEST(StatementRules, TheBalanceAndTheSumsAreCarriedExactlyAndRoundedOnlyWhenWritten)
{
    const Json::Value detail =
        Detail(0, {Bill(0.004, "SKD1", 1, "2026-12-01", 0.004, 0, 0), Bill(0.004, "SKD2", 2, "2026-12-01", 0.004, 0, 0),
                   Bill(0.004, "SKD3", 3, "2026-12-01", 0.004, 0.006, 0),
                   Bill(10.1, "XSD4", 4, "2026-12-02", 10.1, 0.006, 10.1)});
    const Sheet sheet = BuildSheet(detail, Json::Value(), Json::Value(), kReceivable, u"2026-12-01", Decimals{});
    ASSERT_EQ(sheet.rows.size(), 6u);
    // The exact balances are 0, 0.004, 0.008, 0.006 and 10.1, the opening first. The third bill
    // adds 0.004 and takes 0.006, so the exact balance falls although 0.01 is written both times.
    const char* balances[] = {"0.00", "0.00", "0.01", "0.01", "10.10"};
    for (std::size_t i = 0; i < std::size(balances); ++i)
        EXPECT_EQ(Cell(sheet.rows[i], kColEnd), balances[i]) << i;
    EXPECT_EQ(Cell(sheet.rows[3], kColPaid), "0.01");
    // The rounded increases would add up to 0.00 + 0.00 + 0.00 + 10.10 = 10.10 and the rounded
    // payments to 0.01 + 0.01 = 0.02. The totals therefore may differ by a cent from the sum of
    // the cells above them.
    EXPECT_EQ(Cell(sheet.rows.back(), kColIncrease), "10.11") << "the exact 10.112, not 10.10";
    EXPECT_EQ(Cell(sheet.rows.back(), kColPaid), "0.01") << "the exact 0.012, not 0.02";
    // Compared with a tolerance because amounts like 0.004 have no exact double; the sum is
    // unrounded but not bit for bit 10.1.
    EXPECT_NEAR(sheet.dClosing, 10.1, 1e-9);
}

TEST(StatementRules, ANullReplyLeavesTheTotalsRowAlone)
{
    const Sheet sheet = BuildSheet(Json::Value(), Json::Value(), Json::Value(), kReceivable, u"2026-12-01", Decimals{});
    // Without a reply there is not even an opening row, unlike the period without bills in the
    // next test. The totals still write 0.00 in both sum columns.
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].kind, RowKind::Totals);
    EXPECT_EQ(Cell(sheet.rows[0], kColCode), "合计");
    EXPECT_EQ(Cell(sheet.rows[0], kColIncrease), "0.00");
    EXPECT_EQ(Cell(sheet.rows[0], kColPaid), "0.00");
}

TEST(StatementRules, APeriodWithoutBillsIsTheOpeningAndTheTotals)
{
    Json::Value detail = Detail(0, {});
    detail["init_amt"] = -0.001; // rounds to no "-0.00"
    const Sheet sheet = BuildSheet(detail, Json::Value(), Json::Value(), kPayable, u"2026-11-01", Decimals{});
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(Cell(sheet.rows[0], kColCode), "2026-11-01 期初");
    EXPECT_EQ(Cell(sheet.rows[0], kColEnd), "0.00");
    EXPECT_EQ(Cell(sheet.rows[1], kColIncrease), "0.00");
    EXPECT_EQ(Cell(sheet.rows[1], kColPaid), "0.00");
    Json::Value noOpening = Detail(0, {});
    // A reply that lacks the opening altogether counts as zero. OpeningRow is called directly
    // here, so only that row is built.
    noOpening.removeMember("init_amt");
    EXPECT_EQ(Cell(OpeningRow(noOpening, u"2026-11-01"), kColEnd), "0.00");
}

// ---- the print ----

PrintedRow Printed(std::initializer_list<const char16_t*> cells)
{
    // The first value goes to index 1, since the columns are counted from 1; index 0 and the
    // columns past the last value keep their empty default.
    PrintedRow row;
    std::size_t col = 1;
    for (const char16_t* cell : cells)
        row.cells[col++] = cell;
    return row;
}

// Columns 1 to 11 of a bill row and of a product line.
PrintedRow BillRow(const char16_t* summary, const char16_t* amount, const char16_t* disc, const char16_t* add,
                   const char16_t* get, const char16_t* end, const char16_t* remark = u"")
{
    // On a bill row the columns 2 to 5 (name, unit, quantity, price) are empty; the summary of
    // date, kind and number stands alone in column 1.
    return Printed({summary, u"", u"", u"", u"", amount, remark, disc, add, get, end});
}

// The reverse of BillRow: the first seven columns are filled and the four money columns at the
// end, from discount to end balance, are empty.
PrintedRow ProductRow(const char16_t* code, const char16_t* name, const char16_t* qty, const char16_t* price,
                      const char16_t* amount)
{
    return Printed({code, name, u"个", qty, price, amount, u"赠", u"", u"", u"", u""});
}

// A key that was not written comes back as "(none)", which keeps it apart from a variable written
// with an empty text: that one reads "|varchar".
std::string Var(const PrintVariableMap& vars, const std::string& key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : Utf8(it->second);
}

TEST(StatementRules, ThePrintHoldsTheHeaderTheOpeningEveryRowAndTheSums)
{
    const std::vector<PrintedRow> rows = {
        BillRow(u"2026-12-01 销售单 XSD1", u"120.00", u"10.00", u"110.00", u"50.00", u"160.00", u"现结"),
        ProductRow(u"C11", u"可乐", u"20", u"2.5", u"50.00"),
        ProductRow(u"", u"", u"", u"", u""), // a line of no name is printed too
        BillRow(u"2026-12-01 收款单 SKD1", u"0.00", u"", u"", u"30.00", u"130.00"),
        BillRow(u"2026-12-03 销售订单 XSDD1", u"1,080.00", u"", u"", u"20.00", u"110.00"),
        BillRow(u"2026-12-03 进货单 JHD1", u"36.00", u"0.00", u"-36.00", u"", u"74.00"),
    };
    PrintVariableMap vars;
    // The opening is entry 1 and the first row entry 2, so the six rows end at 7 and the returned
    // count is 7. The nameless product row takes number 4 like any other.
    const int entries =
        PutStatementPrint(vars, u"张记便利店", u"100.00", rows, PrintOptions{true, true, Decimals{3, 4}});
    EXPECT_EQ(entries, 7);

    // A key is the entry number and the variable name, with -1 for what belongs to the whole page;
    // a value is the text and its type. BillDate is filled only when the date changes: entry 5
    // repeats entry 2's day and 6 starts a new one. The sums take bill rows only: 120 + 0 + 1080 +
    // 36 = 1236, with the comma of 1,080.00 read over, and SumEndAmount is the end balance of the
    // last bill, 74.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"-1|CompanyName", "张记便利店|varchar"},
        {"1|ProductName", "期初|varchar"},
        {"1|RowNo", "1|varchar"},
        {"1|EndAmount", "100.00|varMoneyfloat"},
        {"2|RowNo", "2|varchar"},
        {"2|BillDate", "2026-12-01|varchar"},
        {"2|BillCode", "XSD1|varchar"},
        {"2|ProductName", "2026-12-01 销售单 XSD1|varchar"},
        {"2|BillAmount", "120.00|varMoneyfloat"},
        {"2|SaleAmount", "120.00|varMoneyfloat"},
        {"2|DisAmount", "10.00|varMoneyfloat"},
        {"2|AddAmount", "110.00|varMoneyfloat"},
        {"2|GetAmount", "50.00|varMoneyfloat"},
        {"2|EndAmount", "160.00|varMoneyfloat"},
        {"2|Remark", "现结|varchar"},
        {"2|UnitName", " |varchar"},
        {"3|RowNo", "3|varchar"},
        {"3|ProductName", "可乐|varchar"},
        {"3|ProductCode", "C11|varchar"},
        {"3|UnitName", "个|varchar"},
        {"3|OutCount", "20.000|varCountfloat"},
        {"3|SalePrice", "2.5000|varMoneyfloat"},
        {"3|SaleAmount", "50.00|varMoneyfloat"},
        {"3|Remark", "赠|varchar"},
        {"3|EndAmount", "(none)"},
        {"4|RowNo", "4|varchar"},
        {"4|ProductName", "|varchar"},
        {"5|BillDate", "|varchar"}, // the date of the bill before
        {"5|BillCode", "SKD1|varchar"},
        {"5|AddAmount", "0.00|varMoneyfloat"},
        {"6|BillDate", "2026-12-03|varchar"},
        {"6|BillAmount", "1080.00|varMoneyfloat"},
        {"7|BillDate", "|varchar"},
        {"7|EndAmount", "74.00|varMoneyfloat"},
        {"8|RowNo", "(none)"},
        {"-1|SumAddAmount", "74.00|varMoneyfloat"},
        {"-1|SumGetAmount", "100.00|varMoneyfloat"},
        {"-1|SumBillAmount", "1236.00|varMoneyfloat"},
        {"-1|SumEndAmount", "74.00|varMoneyfloat"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Var(vars, key), value) << key;
}

TEST(StatementRules, RowMoneyFollowsTheSymbolOptionAndOldFieldsTheirSwitch)
{
    const std::vector<PrintedRow> rows = {BillRow(u"2026-12-01 销售单 XSD1", u"12", u"0", u"12", u"0", u"12"),
                                          ProductRow(u"C1", u"可乐", u"1", u"12", u"12")};
    for (bool symbol : {false, true}) {
        for (bool oldFields : {false, true}) {
            SCOPED_TRACE(std::to_string(symbol) + "/" + std::to_string(oldFields));
            // A new map for each of the four combinations, because a key left over from the run
            // before would hide a field that is no longer written.
            PrintVariableMap vars;
            PutStatementPrint(vars, u"甲", u"5", rows, PrintOptions{oldFields, symbol, Decimals{}});
            const std::string money = symbol ? "varMoneyfloat" : "varchar";
            // These are the row amounts whose type follows the symbol option. Only the part after
            // the last bar is compared, as the numbers differ from key to key.
            for (const char* key : {"1|EndAmount", "2|BillAmount", "2|DisAmount", "2|AddAmount", "2|GetAmount",
                                    "2|EndAmount", "3|SalePrice", "3|SaleAmount"})
                EXPECT_EQ(Var(vars, key).substr(Var(vars, key).rfind('|') + 1), money) << key;
            // The quantity keeps its own type under both settings, and so do the page sums below;
            // the default decimals write it with two places.
            EXPECT_EQ(Var(vars, "3|OutCount"), "1.00|varCountfloat");
            for (const char* key : {"-1|SumAddAmount", "-1|SumGetAmount", "-1|SumBillAmount", "-1|SumEndAmount"})
                EXPECT_EQ(Var(vars, key).substr(Var(vars, key).rfind('|') + 1), "varMoneyfloat") << key;
            // On a bill row ProductName and SaleAmount are the old template's fields and disappear
            // when the switch is off. A product row needs its SaleAmount either way.
            EXPECT_EQ(Var(vars, "2|ProductName") != "(none)", oldFields);
            EXPECT_EQ(Var(vars, "2|SaleAmount") != "(none)", oldFields);
            EXPECT_EQ(Var(vars, "3|SaleAmount"), "12.00|" + money) << "a line's amount whatever the switch";
        }
    }
}

TEST(StatementRules, APrintWithoutBillRowsClosesOnNothing)
{
    PrintVariableMap vars;
    // Only the opening is written, so the count is 1. The closing sum is taken from the last bill
    // row, and without one it stays 0.00 even though the opening is -42.5.
    EXPECT_EQ(PutStatementPrint(vars, u"甲", u"-42.5", {}, PrintOptions{}), 1);
    EXPECT_EQ(Var(vars, "1|EndAmount"), "-42.50|varchar");
    EXPECT_EQ(Var(vars, "2|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "-1|SumEndAmount"), "0.00|varMoneyfloat") << "the opening is no bill row";
    EXPECT_EQ(Var(vars, "-1|SumAddAmount"), "0.00|varMoneyfloat");
}

TEST(StatementRules, TheSummarySplitsIntoDateAndCodeWhateverStandsBetween)
{
    // Neither blanks nor word counts are fixed: an empty kind leaves two blanks and a date may
    // bring its time. Nor is the last word reliably the number: in 2026-12-01 收款单 it is the kind,
    // and the code must come out empty.
    const struct {
        const char16_t* summary;
        const char* date;
        const char* code;
    } cases[] = {
        {u"2026-12-01 销售单 XSD1", "2026-12-01", "XSD1"},
        {u"2026-12-01  QT1", "2026-12-01", "QT1"},                  // a number of no known kind
        {u"2026-12-01 10:30:00 收款单 SKD1", "2026-12-01", "SKD1"}, // a date with its time
        {u"2026-12-01 收款单", "2026-12-01", ""},                   // no number (the grid trims the blank)
        {u"2026-12-01", "2026-12-01", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.summary));
        PrintVariableMap vars;
        PutStatementPrint(vars, u"甲", u"0", {BillRow(c.summary, u"1", u"", u"", u"", u"1")}, PrintOptions{});
        EXPECT_EQ(Var(vars, "2|BillDate"), std::string(c.date) + "|varchar");
        EXPECT_EQ(Var(vars, "2|BillCode"), std::string(c.code) + "|varchar");
    }
}

} // namespace
