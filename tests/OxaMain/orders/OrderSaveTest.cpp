// The save of an order: the checks over plain values and their order, the item
// records, the update's form and the comparison with a stored order; then the
// screen against a real store, counted by a recorder: what stops a save and
// where, what a new order sends, and what a reopened order sends unchanged and
// changed.
#include "OrderSaveRig.h"

#include "orders/OrderSaveRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using ordersave::SaveStop;

// Checks the save of an order at two levels. The first tests feed plain values to the ordersave
// functions, so they cover line checks, header checks, item texts and the comparison with a stored
// order without opening the screen. The later tests call Open, type lines and a header, run
// SaveOrder and read the recorder for what went out. The helpers here store a partly delivered
// order and load it back; both use the recorder, so Open has to come first. Setup traffic goes
// around the recorder or is cleared from it, which leaves only the save's own requests to be
// judged.
class OrderSave : public OrderScreenRig {
  protected:
    // A stored order of the customer: two 箱 of water with 8 瓶 delivered by a
    // sales bill (a third of a 箱, 0.33 on the screen), and 3 bags of biscuits.
    int StoreOrderWithDelivery()
    {
        // Seeding talks straight to the store, so its requests are not counted as the screen's;
        // the client is put back behind the recorder before returning.
        PointClientAt(h.Port());
        // The columns follow the order ItemRecord takes: product, unit kind, ratio, price,
        // quantity, amount, remark, delivered quantity. The amounts 60 and 24 make up the total of
        // 84 passed to AddSaleOrder.
        const TextRowTable lines{{Num(water), u"2", u"24", u"30", u"2", u"60", u"", u"0"},
                                 {Num(biscuit), u"1", u"1", u"8", u"3", u"24", u"少盐", u"0"}};
        CString id;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleOrder(kBillDate, 84, 20, u"周五送", customer, bank, lines, 2, id, reply))
            << Utf8(ShownText());
        const TextRowTable sale{Line(water, 1, 1, 1.25, 1, 8)};
        CString saleId;
        // Passing the order's id ties this bill to the order, and that is what makes it count as a
        // delivery: 8 瓶 at 24 to the 箱 is 8 / 24 = 0.333… of a 箱.
        EXPECT_TRUE(client.AddSaleBill(kBillDate, u"", 1, 10, 10, 1, 0, u"", customer, kCashAccount, 1,
                                       _wtoi(id.GetString()), sale, 1, saleId, reply))
            << Utf8(ShownText());
        PointClientAt(recorder->Port());
        return _wtoi(id.GetString());
    }
    // The stored order on the screen, as the list opens it.
    void Reopen(int id)
    {
        // LoadOrder takes the order from m_strOrderId, so the id has to be set first.
        dlg.m_strOrderId = billcells::IdText(id);
        dlg.LoadOrder();
        Settle();
        // Loading sends requests of its own; they are dropped so that a later Sent() speaks only
        // of the save.
        recorder->Clear();
    }
};

// ---- the checks over plain values ----

ordersave::LineCells Named(long row, const char16_t* name, const char16_t* code = u"")
{
    ordersave::LineCells line;
    line.nRow = row;
    line.strName = name;
    line.strCode = code;
    return line;
}

// A line counts as filled when its name holds more than blanks. Duplicates are compared by name
// with outer blanks ignored, but letter case and character width kept. In 甲, 乙, 乙, 甲 the pair
// reported is 1 and 4, not 2 and 3: the earliest line that has a double wins, even if another pair
// closes sooner.
TEST_F(OrderSave, LineChecksFindFilledAndDuplicateLines)
{
    struct Case {
        const char* label;
        std::vector<const char16_t*> names;
        int filled;
        long first, second; // the duplicate pair, 0 when none
    };
    const Case cases[] = {
        {"blanks only", {u"", u"   ", u""}, 0, 0, 0},
        {"rows 1 and 3", {u"可乐", u"雪碧", u"可乐"}, 3, 1, 3},
        {"a trailing blank is the same name", {u"可乐", u"可乐 "}, 2, 1, 2},
        {"letter case counts", {u"Cola", u"cola"}, 2, 0, 0},
        {"full and half width count", {u"A4纸", u"Ａ4纸"}, 2, 0, 0},
        {"the first pair in row order", {u"甲", u"乙", u"乙", u"甲"}, 4, 1, 4},
        {"empty rows are no pair", {u"", u"可乐", u""}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<ordersave::LineCells> lines;
        // Rows are numbered from 1 as in the grid, which leaves 0 free to mean no row.
        for (const char16_t* name : c.names)
            lines.push_back(Named(static_cast<long>(lines.size()) + 1, name));
        EXPECT_EQ(ordersave::CountFilledLines(lines), c.filled) << c.label;
        const ordersave::SaveCheck check = ordersave::FindDuplicateLines(lines);
        if (c.first == 0) {
            EXPECT_FALSE(check.Stopped()) << c.label;
            continue;
        }
        EXPECT_EQ(check.stop, SaveStop::DuplicateLines) << c.label;
        EXPECT_EQ(check.nFirstRow, c.first) << c.label;
        EXPECT_EQ(check.nRow, c.second) << c.label;
        CString text;
        // The message names the rows, so the text is built from the expected pair and checked
        // along with the numbers.
        text.Format(u"第%d行与第%d行货品资料重复,请重新输入！", static_cast<int>(c.first), static_cast<int>(c.second));
        EXPECT_EQ(check.text, text) << c.label;
    }
}

TEST_F(OrderSave, CodesAcrossLinesAndTheQueryQuotes)
{
    // OtherLineWithCode takes an index from 0 but answers with a grid row from 1, or 0 for none. A
    // line with the same code and the same name is no conflict: for index 0 row 4 is passed over.
    // For index 2 both rows 1 and 4 conflict, and the first is returned.
    const std::vector<ordersave::LineCells> lines = {Named(1, u"新品甲", u"X1"), Named(2, u"可乐", u""),
                                                     Named(3, u"新品乙", u"X1"), Named(4, u"新品甲", u"X1")};
    EXPECT_EQ(ordersave::OtherLineWithCode(lines, 0), 3); // row 3: same code, another name
    EXPECT_EQ(ordersave::OtherLineWithCode(lines, 1), 0); // no code, nothing to compare
    EXPECT_EQ(ordersave::OtherLineWithCode(lines, 2), 1);

    // A quote in a name cannot end the literal.
    const CString sql = ordersave::CodeNameQuery(u"O'Neil's", u"A'1");
    EXPECT_NE(sql.Find(u"'O''Neil''s'"), -1) << Utf8(sql);
    EXPECT_NE(sql.Find(u"'A''1'"), -1) << Utf8(sql);
    // The raw form with a single quote inside must be gone as well, not just accompanied by the
    // doubled one.
    EXPECT_EQ(sql.Find(u"'O'N"), -1) << Utf8(sql);
}

// Fixes which complaint comes first when several apply: missing account, then deposit above total,
// then missing customer. The limit itself is allowed, so 100 on 100 passes, and the sign is
// ignored, so -120 on 100 stops.
TEST_F(OrderSave, HeaderChecksRunInOrder)
{
    struct Case {
        const char* label;
        const char16_t *customer, *account, *deposit, *total;
        SaveStop stop;
        const char16_t* sentDeposit; // when nothing stopped
    };
    const Case cases[] = {
        {"deposit without an account", u"张三", u"", u"50", u"100.00", SaveStop::AccountMissing, nullptr},
        {"no account is asked before the total", u"张三", u"", u"120", u"100.00", SaveStop::AccountMissing, nullptr},
        {"deposit 120 on 100", u"张三", u"现金", u"120", u"100.00", SaveStop::DepositAboveTotal, nullptr},
        {"a negative deposit counts by its size", u"张三", u"现金", u"-120", u"100.00", SaveStop::DepositAboveTotal,
         nullptr},
        {"deposit 100 on 100", u"张三", u"现金", u"100", u"100.00", SaveStop::None, u"100"},
        {"no deposit, no account", u"张三", u"", u"0", u"100.00", SaveStop::None, u"0"},
        {"the deposit before the customer", u"", u"现金", u"120", u"100.00", SaveStop::DepositAboveTotal, nullptr},
        {"no customer", u"", u"现金", u"50", u"100.00", SaveStop::NoCustomer, nullptr},
        {"a zero total sends no deposit", u"张三", u"现金", u"0.00", u"0.00", SaveStop::None, u"0"},
    };
    for (const Case& c : cases) {
        const ordersave::OrderHeader header{c.customer, c.account, ordersave::DepositText(c.deposit), c.total};
        // The customer is looked at only after the deposit has passed; running both and keeping
        // the last result would hide the earlier stop.
        ordersave::SaveCheck check = ordersave::CheckDeposit(header);
        if (!check.Stopped())
            check = ordersave::CheckCustomer(header);
        EXPECT_EQ(check.stop, c.stop) << c.label;
        if (c.stop == SaveStop::None) {
            EXPECT_EQ(ordersave::DepositToSend(header), CString(c.sentDeposit)) << c.label;
        }
    }
    // An empty deposit box is read as zero, so it asks for no account.
    EXPECT_EQ(ordersave::DepositText(u""), CString(u"0"));
}

// Quantity and amount are first rounded to text, and the price is then derived from those texts:
// 10.00 / 3.00 gives 3.333333. Zero is judged on the rounded text too, so 0.004 at two decimals is
// already a zero quantity.
TEST_F(OrderSave, ItemTextsAsTheRequestSendsThem)
{
    struct Case {
        double qty, amount;
        int countDecimals;
        const char16_t *sentQty, *sentAmount, *sentPrice;
        bool zero;
    };
    const Case cases[] = {
        {3, 10, 2, u"3.00", u"10.00", u"3.333333", false},
        {0.004, 1, 2, u"0.00", u"1.00", u"0.000000", true}, // rounds to nothing
        {0, 0, 2, u"0.00", u"0.00", u"0.000000", true},
        {-2, -7, 3, u"-2.000", u"-7.00", u"3.500000", false},
        {0.5, 1, 0, u"0", u"1.00", u"0.000000", true}, // whole units only: half a unit is none
    };
    for (const Case& c : cases) {
        const CString qty = ordersave::QuantityText(c.qty, c.countDecimals);
        const CString amount = ordersave::AmountText(c.amount, 2);
        EXPECT_EQ(qty, CString(c.sentQty)) << c.qty;
        EXPECT_EQ(amount, CString(c.sentAmount)) << c.qty;
        EXPECT_EQ(ordersave::IsZeroQuantity(qty), c.zero) << c.qty;
        // The price divides by the quantity, so PriceText is called only for lines whose rounded
        // quantity is not zero.
        if (!c.zero) {
            EXPECT_EQ(ordersave::PriceText(amount, qty), CString(c.sentPrice)) << c.qty;
        }
    }
    EXPECT_EQ(ordersave::CleanName(u" N\u00BA5 啤酒 "), CString(u"No5 啤酒"));
    // The quote and the bar are replaced, not dropped, so the text keeps its length; the bar
    // becomes its full-width form.
    EXPECT_EQ(ordersave::CleanText(u"a'b|c"), CString(u"a*b｜c"));

    struct Unit {
        const char16_t *line, *unit, *unit2;
        int kind;
    };
    // Kind 2 needs a unit that equals the second one and differs from the main one. An empty or
    // unknown unit falls back to 1, and so does 箱 when both units are 箱.
    for (const Unit& u : {Unit{u"箱", u"瓶", u"箱", 2}, Unit{u"瓶", u"瓶", u"箱", 1}, Unit{u"", u"瓶", u"箱", 1},
                          Unit{u"包", u"瓶", u"箱", 1}, Unit{u"箱", u"箱", u"箱", 1}})
        EXPECT_EQ(ordersave::UnitKindOf(u.line, u.unit, u.unit2), u.kind) << Utf8(u.line);
}

// The form the screen would send, against the stored order it came from.
TEST_F(OrderSave, ComparisonReadsNumbersAtTheRequestsDecimals)
{
    ordersave::OrderForm form;
    form.nOrderId = 7;
    form.strDate = u"2026-03-05";
    form.dTotal = 84;
    form.dDeposit = 20;
    form.strRemark = u"周五送";
    form.nPartnerId = 3;
    form.nAccountId = 2;
    // Every field of a record is text at the decimals the request uses. The delivered 0.33 is what
    // the screen shows, while the stored side below holds the full fraction.
    form.items.AddRow(ordersave::ItemRecord(u"5", u"2", u"24.00", u"30.000000", u"2.00", u"60.00", u"", u"0.33"));
    form.items.AddRow(ordersave::ItemRecord(u"6", u"1", u"0.00", u"8.000000", u"3.00", u"24.00", u"少盐", u""));
    const Json::Value built = ordersave::UpdateForm(form);
    EXPECT_EQ(built["cmd"].asString(), "sorder.u");
    EXPECT_EQ(built["id"].asInt(), 7);
    ASSERT_EQ(built["items"].size(), 2u);
    // The record carries the unit kind as text, but the request must hold a JSON integer.
    EXPECT_TRUE(built["items"][0]["utye"].isInt());
    EXPECT_DOUBLE_EQ(built["items"][0]["pay_qty"].asDouble(), 0.33);
    // An empty delivered text goes out as 0, so it matches a stored line that lacks the key.
    EXPECT_DOUBLE_EQ(built["items"][1]["pay_qty"].asDouble(), 0);

    // What the store answers for it: read-back noise, a third of a 箱 delivered, keys it adds.
    Json::Value stored;
    stored["bill"]["opt_on"] = "2026-03-05";
    stored["bill"]["bill_amt"] = 84.0000000001;
    stored["bill"]["pay_amt"] = 20;
    // Copied from the built form so both sides hold the same encoding and only intended
    // differences can show.
    stored["bill"]["remark"] = built["bill"]["remark"];
    stored["bill"]["company_id"] = 3;
    stored["bill"]["acct_id"] = 2;
    stored["bill"]["code"] = "XSDD-1";
    Json::Value water;
    water["product_id"] = 5;
    water["utye"] = 2;
    water["ratio"] = 24;
    water["prc"] = 30;
    water["qty"] = 2;
    water["amt"] = 60;
    water["remark"] = "";
    water["pay_mqty"] = 8;
    // 8 / 24 is 0.3333…, which equals the form's 0.33 only once it is rounded to two decimals. An
    // exact comparison would report a change on an untouched order.
    water["pay_qty"] = 8.0 / 24;
    Json::Value biscuit;
    biscuit["product_id"] = 6;
    biscuit["utye"] = 1;
    biscuit["ratio"] = 0;
    biscuit["prc"] = 8;
    biscuit["qty"] = 3;
    biscuit["amt"] = 24;
    biscuit["remark"] = built["items"][1]["remark"];
    stored["items"].append(water);
    stored["items"].append(biscuit); // no "pay_qty": reads as 0
    const billlines::Decimals dec{2, 2, 2};
    // The answer has three values: 1 for the same, 0 for different, -1 when one side cannot be
    // compared.
    EXPECT_EQ(ordersave::CompareOrder(built, stored, dec), 1);

    struct Change {
        const char* label;
        void (*apply)(Json::Value&);
    };
    // Each entry alters one field, several by the smallest step that must still be noticed: 0.01
    // on total, quantity and amount, but 0.000001 on the price, which is compared at six decimals.
    const Change changes[] = {
        {"date", [](Json::Value& s) { s["bill"]["opt_on"] = "2026-03-06"; }},
        {"total", [](Json::Value& s) { s["bill"]["bill_amt"] = 84.01; }},
        {"deposit", [](Json::Value& s) { s["bill"]["pay_amt"] = 25; }},
        {"remark", [](Json::Value& s) { s["bill"]["remark"] = ""; }},
        {"customer", [](Json::Value& s) { s["bill"]["company_id"] = 4; }},
        {"account", [](Json::Value& s) { s["bill"]["acct_id"] = 1; }},
        {"a line less", [](Json::Value& s) { s["items"].resize(1); }},
        {"product", [](Json::Value& s) { s["items"][0]["product_id"] = 9; }},
        {"unit", [](Json::Value& s) { s["items"][0]["utye"] = 1; }},
        {"ratio", [](Json::Value& s) { s["items"][0]["ratio"] = 12; }},
        {"price", [](Json::Value& s) { s["items"][0]["prc"] = 30.000001; }},
        {"quantity", [](Json::Value& s) { s["items"][0]["qty"] = 2.01; }},
        {"amount", [](Json::Value& s) { s["items"][0]["amt"] = 59.99; }},
        {"line remark", [](Json::Value& s) { s["items"][1]["remark"] = "多盐"; }},
        {"delivered", [](Json::Value& s) { s["items"][0]["pay_qty"] = 0.5; }},
        {"delivered where the form has none", [](Json::Value& s) { s["items"][1]["pay_qty"] = 1; }},
    };
    for (const Change& c : changes) {
        // A fresh copy for each case; otherwise an earlier change would make the later ones pass
        // on its account.
        Json::Value changed = stored;
        c.apply(changed);
        EXPECT_EQ(ordersave::CompareOrder(built, changed, dec), 0) << c.label;
    }
    // A null reply or an empty form gives -1 and not 0, so a failed read is not taken for a
    // changed order.
    EXPECT_EQ(ordersave::CompareOrder(built, Json::Value(), dec), -1);
    EXPECT_EQ(ordersave::CompareOrder(Json::Value(Json::objectValue), stored, dec), -1);
}

// ---- the screen ----

struct StopCase {
    const char* label;
    std::vector<TypedLine> lines;
    const char16_t *partner, *deposit, *account;
    const char16_t* tip;       // the tip shown
    long activeCol, activeRow; // the grid's active cell afterwards (0: not looked at)
};

// Each case breaks one rule, or two where the order matters: the duplicate lines total 12 with a
// deposit of 500, and the duplicates are reported. For a pair of lines the cursor goes to the
// later one, row 3. The empty line in the middle of the two new names keeps them on rows 1 and 3.
TEST_F(OrderSave, StopsShowTheirTipAndSendNothing)
{
    Open();
    const StopCase cases[] = {
        {"no line", {{u"", u"", u"", u"", u""}}, u"张记便利店", u"", u"", u"请输入单据货品明细", 0, 0},
        {"blanks only", {{u"   ", u"", u"瓶", u"1", u"2"}}, u"张记便利店", u"", u"", u"请输入单据货品明细", 0, 0},
        {"duplicates on lines 1 and 3, before a deposit above the total",
         {{u"矿泉水550ml", u"", u"瓶", u"1", u"2"},
          {u"苏打饼干400g", u"", u"袋", u"1", u"6"},
          {u"矿泉水550ml", u"", u"瓶", u"2", u"2"}},
         u"张记便利店",
         u"500",
         u"现金",
         u"第1行与第3行货品资料重复,请重新输入！",
         ordercol::kCode,
         3},
        {"a listed product under another code",
         {{u"矿泉水550ml", u"BG01", u"瓶", u"1", u"2"}},
         u"张记便利店",
         u"",
         u"",
         ordersave::kCodeNameMismatch,
         ordercol::kCode,
         1},
        {"one new code under two names",
         {{u"新品甲", u"N01", u"个", u"1", u"2"}, {u"", u"", u"", u"", u""}, {u"新品乙", u"N01", u"个", u"1", u"2"}},
         u"张记便利店",
         u"",
         u"",
         ordersave::kCodeNameMismatch,
         ordercol::kCode,
         3},
        {"deposit 50 without an account",
         {{u"矿泉水550ml", u"", u"瓶", u"50", u"2"}},
         u"张记便利店",
         u"50",
         u"",
         u"请输入结算账户",
         0,
         0},
        {"deposit 120 on 100",
         {{u"矿泉水550ml", u"", u"瓶", u"50", u"2"}},
         u"张记便利店",
         u"120",
         u"现金",
         u"定金不能超过单据金额！",
         0,
         0},
        {"no customer", {{u"矿泉水550ml", u"", u"瓶", u"50", u"2"}}, u"", u"100", u"现金", u"请输入客户！", 0, 0},
        {"the customer's cue is no customer",
         {{u"矿泉水550ml", u"", u"瓶", u"50", u"2"}},
         u"请输入客户名称",
         u"",
         u"",
         u"请输入客户！",
         0,
         0},
        {"a named line without a quantity",
         {{u"矿泉水550ml", u"", u"瓶", u"2", u"2"}, {u"苏打饼干400g", u"", u"袋", u"", u"6", u"0"}},
         u"张记便利店",
         u"",
         u"",
         u"请输入非零数值",
         ordercol::kQty,
         2},
    };
    for (const StopCase& c : cases) {
        // Without an id the save is that of a new order.
        dlg.m_strOrderId.Empty();
        // Type skips empty lines and does not blank them, so the previous case's cells have to be
        // cleared here.
        SSClearDataRange(grid, 1, 1, ordercol::kCount, SSGetMaxRows(grid));
        Type(c.lines);
        Header(c.partner, c.deposit, c.account);
        dlg.m_nPreviewAfterSave = 1; // a stop leaves no request behind
        recorder->Clear();
        EXPECT_FALSE(dlg.SaveOrder(kBillDate)) << c.label;
        EXPECT_EQ(Tip(), Shown(c.tip)) << c.label << ": " << Utf8(Tip());
        if (c.activeRow != 0) {
            long col = 0, row = 0;
            SSGetActiveCell(grid, &col, &row);
            EXPECT_EQ(col, c.activeCol) << c.label;
            EXPECT_EQ(row, c.activeRow) << c.label;
        }
        // The list holds the requests that make products, customers and accounts as well as the
        // order itself: a stopped save must leave no new records behind.
        for (const char* cmd : {"sorder.i", "sorder.u", "product.i", "company.i", "acct.i"})
            EXPECT_FALSE(Sent(cmd)) << c.label << " sent " << cmd;
        EXPECT_EQ(dlg.m_nPreviewAfterSave, 0) << c.label;
        EXPECT_TRUE(dlg.m_strOrderId.IsEmpty()) << c.label;
        // The commands must be usable again after a stop, or the operator could not go on after
        // correcting the entry.
        for (int id : {COrderBillEditDlg::IDC_TEMPLATES, COrderBillEditDlg::IDC_IMPORT, COrderBillEditDlg::IDC_PRINT,
                       COrderBillEditDlg::IDC_SAVE_NEW, COrderBillEditDlg::IDC_PREVIEW, COrderBillEditDlg::IDC_CLEAR,
                       COrderBillEditDlg::IDC_ALL_ORDERS})
            EXPECT_TRUE(Enabled(id)) << c.label << " left " << id << " disabled";
    }
    // These stops speak through the tip alone; a message box from any of the cases would show up
    // here.
    EXPECT_TRUE(ShownText().IsEmpty()) << Utf8(ShownText());
}

// A save started by 打印 on a screen whose 保存并新增 is off leaves it off.
TEST_F(OrderSave, CommandsComeBackAsTheyWere)
{
    Open();
    ::EnableWindow(GetDlgItem(dlg.m_hWnd, COrderBillEditDlg::IDC_SAVE_NEW), FALSE);
    dlg.m_nPrintAfterSave = 1;
    // The missing lines stop the save early, so the commands are restored on the stop path and not
    // after a finished save. They return to their former state, not all to enabled.
    EXPECT_FALSE(dlg.SaveOrder(kBillDate)); // no lines
    EXPECT_FALSE(Enabled(COrderBillEditDlg::IDC_SAVE_NEW));
    EXPECT_TRUE(Enabled(COrderBillEditDlg::IDC_PRINT));
    EXPECT_EQ(dlg.m_nPrintAfterSave, 0);
    EXPECT_FALSE(dlg.IsSaving());
}

// The same order is saved with the check on and answered no, again with yes, and once more with
// the check off. The no sends nothing and puts the cursor on the price of the line in question.
TEST_F(OrderSave, BelowCostQuestionOnlyWithTheCheckOn)
{
    Open();
    // 2 瓶 at 1.00 while the water is bought at 1.50.
    Type({{u"矿泉水550ml", u"", u"瓶", u"2", u"1.00"}});
    // Cells set by the test do not go through an edit, so the purchase price is written by hand.
    SetCell(ordercol::kInPrice, 1, u"1.50");
    Header(u"张记便利店");

    g_pMainDlg->m_nIsCheckPrice = 1;
    ClientHarness::AnswerBoxesWith(2); // 否
    EXPECT_FALSE(dlg.SaveOrder(kBillDate));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"销售价低于进货价,是否继续并保存单据？"));
    EXPECT_EQ(boxes[0].buttonMode, 4);
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, ordercol::kPrice);
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(Sent("sorder.i"));

    // Nothing is typed again in between: declining the question has left the entry as it was.
    ClientHarness::AnswerBoxesWith(1); // 是
    EXPECT_TRUE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    EXPECT_TRUE(Sent("sorder.i"));

    g_pMainDlg->m_nIsCheckPrice = 0;
    // The save before gave the screen an id; it is emptied so that this save is again that of a
    // new order.
    dlg.m_strOrderId.Empty();
    Type({{u"矿泉水550ml", u"", u"瓶", u"2", u"1.00"}});
    SetCell(ordercol::kInPrice, 1, u"1.50");
    Header(u"张记便利店");
    // Discards what was shown so far, so the last check sees only boxes of this save.
    ShownText();
    EXPECT_TRUE(dlg.SaveOrder(kBillDate));
    EXPECT_TRUE(ShownText().IsEmpty());
}

// After a line edit: the purchase price is looked up once, and the price shows blue below it.
TEST_F(OrderSave, LineBelowCostIsMarkedAfterAnEdit)
{
    Open();
    Type({{u"矿泉水550ml", u"", u"瓶", u"2", u"1.00"}});
    // Type does not fill the product id, which picking a product would have set.
    SetCell(ordercol::kProductId, 1, billcells::IdText(water));
    SSSetActiveCell(grid, ordercol::kPrice, 1);
    // With the check off the answer is 0 and the purchase price cell stays empty, so no lookup
    // result was written.
    EXPECT_EQ(dlg.CheckBelowCost(1, 1), 0); // the check is off
    EXPECT_TRUE(CellText(ordercol::kInPrice, 1).IsEmpty());

    g_pMainDlg->m_nIsCheckPrice = 1;
    struct Case {
        const char16_t* price;
        COLORREF fore;
    };
    // Against the purchase price of 1.50, 1.00 is marked and 2.00 is not. A price of 0 is below it
    // too but keeps the normal colour. COLORREF stores blue in the high byte, so 0xFF0000 is blue.
    for (const Case& c : {Case{u"1.00", 0xFF0000}, Case{u"2.00", 0x3C3C3C}, Case{u"0", 0x3C3C3C}}) {
        SetCell(ordercol::kPrice, 1, c.price);
        // The result says that the line was checked, not that it is below cost: it is 1 for all
        // three prices.
        EXPECT_EQ(dlg.CheckBelowCost(1, 1), 1);
        EXPECT_DOUBLE_EQ(billcells::Number(grid, ordercol::kInPrice, 1), 1.5);
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, ordercol::kPrice, 1, &back, &fore);
        EXPECT_EQ(fore, c.fore) << Utf8(c.price);
        EXPECT_EQ(back, 0xFFEBE1u) << Utf8(c.price); // the active line
    }
    SSSetActiveCell(grid, ordercol::kRemark, 1);
    EXPECT_EQ(dlg.CheckBelowCost(1, 1), 0); // right of the amount: nothing to look at
}

// Follows a new order from typed names to the stored record. The lines carry no product ids and
// the second has no code either, so the save has to find the ids of products, customer and account
// by itself.
TEST_F(OrderSave, NewOrderSendsItsLinesAndHeader)
{
    Open();
    // Both flags are raised first so that finding them at 0 after the save proves the save cleared
    // them.
    dlg.m_bLinesChanged = 1;
    dlg.m_bHeaderChanged = 1;
    // 2 箱 of water and 10.00 for 3 bags of biscuits; 50 on account 工商银行.
    Type({{u"矿泉水550ml", u"KS01", u"箱", u"2", u"30.00"}, {u"苏打饼干400g", u"", u"袋", u"3", u"3.33", u"10.00"}});
    SetCell(ordercol::kRemark, 2, u"少盐|勿压");
    Header(u"张记便利店", u"50", u"工商银行");
    SetItem(COrderBillEditDlg::IDC_REMARK, u"周五送");

    ASSERT_TRUE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    EXPECT_FALSE(Sent("sorder.u"));
    const Json::Value request = recorder->Request("sorder.i");
    ASSERT_TRUE(request.isObject());
    const Json::Value& bill = request["bill"];
    EXPECT_EQ(bill["opt_on"].asString(), "2026-03-05");
    // The total is the sum of the line amounts, 2 × 30.00 + 10.00 = 70, not of quantity times the
    // typed price, which would give 69.99.
    EXPECT_DOUBLE_EQ(bill["bill_amt"].asDouble(), 70);
    EXPECT_DOUBLE_EQ(bill["pay_amt"].asDouble(), 50);
    EXPECT_EQ(bill["company_id"].asInt(), customer);
    EXPECT_EQ(bill["acct_id"].asInt(), bank);
    EXPECT_EQ(Wire(bill["remark"]), CString(u"周五送"));
    const Json::Value& items = request["items"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["product_id"].asInt(), water);
    EXPECT_EQ(items[0]["utye"].asInt(), 2);
    EXPECT_DOUBLE_EQ(items[0]["ratio"].asDouble(), 24);
    EXPECT_DOUBLE_EQ(items[0]["prc"].asDouble(), 30);
    EXPECT_DOUBLE_EQ(items[0]["qty"].asDouble(), 2);
    EXPECT_EQ(items[1]["product_id"].asInt(), biscuit);
    EXPECT_EQ(items[1]["utye"].asInt(), 1);
    // The typed 3.33 is not what is sent: the price is worked out again from amount and quantity,
    // 10.00 / 3.00.
    EXPECT_DOUBLE_EQ(items[1]["prc"].asDouble(), 3.333333);
    EXPECT_DOUBLE_EQ(items[1]["amt"].asDouble(), 10);
    EXPECT_EQ(Wire(items[1]["remark"]), CString(u"少盐｜勿压"));
    EXPECT_DOUBLE_EQ(items[1]["pay_qty"].asDouble(), 0);
    // The found product's ratio is written back into the line.
    EXPECT_DOUBLE_EQ(billcells::Number(grid, ordercol::kRatio, 1), 24);

    // The id comes from the store's reply, and the screen must take it over, since it decides
    // whether the next save is an insert or an update.
    const int id = JsonInt(recorder->Reply("sorder.i")["id"]);
    ASSERT_GT(id, 0);
    EXPECT_EQ(dlg.m_strOrderId, billcells::IdText(id));
    EXPECT_EQ(dlg.m_bLinesChanged, 0);
    EXPECT_EQ(dlg.m_bHeaderChanged, 0);
    const Json::Value stored = StoredOrder(id);
    EXPECT_EQ(stored["items"].size(), 2u);
    EXPECT_DOUBLE_EQ(JsonReal(stored["bill"]["pay_amt"]), 50);
    // The deposit has to reach the account as well as the order, so the balance of the account
    // made in SetUp is read back.
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 50);
}

// The right is asked for only after the customer has been created, so a refused save can still
// leave a new customer in the store. Moving that check forward would change what this test fixes.
TEST_F(OrderSave, MissingRightStopsTheStoreButKeepsWhatWasMade)
{
    Open();
    WithoutRight(u"2701");
    Type({{u"矿泉水550ml", u"", u"瓶", u"2", u"2"}});
    Header(u"新客户王五");
    EXPECT_FALSE(dlg.SaveOrder(kBillDate));
    EXPECT_NE(ShownText().Find(u"您没有相应的权限！"), -1);
    EXPECT_FALSE(Sent("sorder.i"));
    // The customer was made before the right was asked for, and stays.
    EXPECT_TRUE(Sent("company.i"));
    EXPECT_GT(IdByName(u"companies", u"新客户王五"), 0);
    // Without an id the next attempt still counts as a new order.
    EXPECT_TRUE(dlg.m_strOrderId.IsEmpty());
}

TEST_F(OrderSave, UnchangedReopenedOrderSendsNothing)
{
    Open();
    const int id = StoreOrderWithDelivery();
    Reopen(id);
    // A third of a 箱 delivered shows as 0.33; the store keeps it at full length.
    ASSERT_EQ(CellText(ordercol::kShipped, 1), CString(u"0.33"));
    // Guards the test's own premise: if the store held exactly 0.33, the comparison would succeed
    // without any rounding and prove nothing.
    ASSERT_NE(JsonReal(StoredOrder(id)["items"][0u]["pay_qty"]), 0.33);
    recorder->Clear();

    // False here means that no order was stored, not that something failed: no box is shown, and
    // the read of the stored order below is what the decision rests on.
    EXPECT_FALSE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    EXPECT_FALSE(Sent("sorder.u")) << "an untouched order was sent again";
    EXPECT_TRUE(Sent("sorder.r"));
    // Saved with 保存并新增 unchanged: a new order is shown.
    EXPECT_TRUE(dlg.m_strOrderId.IsEmpty());
    EXPECT_TRUE(CellText(ordercol::kName, 1).IsEmpty());
    EXPECT_TRUE(ShownText().IsEmpty());
}

TEST_F(OrderSave, ChangedReopenedOrderSendsTheUpdate)
{
    Open();
    const int id = StoreOrderWithDelivery();
    Reopen(id);
    // Setting a cell does not recalculate the line, so quantity and amount are changed together: 5
    // × 8 = 40. With the 60 of the first line the total becomes 100.
    SetCell(ordercol::kQty, 2, u"5");
    SetCell(ordercol::kAmount, 2, u"40.00");
    WithoutRight(u"2701"); // a change needs 2706 only

    ASSERT_TRUE(dlg.SaveOrder(kBillDate)) << Utf8(ShownText());
    EXPECT_FALSE(Sent("sorder.i"));
    const Json::Value request = recorder->Request("sorder.u");
    ASSERT_TRUE(request.isObject());
    EXPECT_EQ(request["id"].asInt(), id);
    EXPECT_EQ(request["bill"]["company_id"].asInt(), customer);
    EXPECT_EQ(request["bill"]["acct_id"].asInt(), bank);
    EXPECT_DOUBLE_EQ(request["bill"]["pay_amt"].asDouble(), 20);
    EXPECT_EQ(Wire(request["bill"]["remark"]), CString(u"周五送"));
    EXPECT_DOUBLE_EQ(request["bill"]["bill_amt"].asDouble(), 100);
    ASSERT_EQ(request["items"].size(), 2u);
    EXPECT_DOUBLE_EQ(request["items"][1]["qty"].asDouble(), 5);
    // The update sends the rounded figure from the screen, yet the store's own count in main units
    // must still be 8 afterwards.
    EXPECT_DOUBLE_EQ(request["items"][0]["pay_qty"].asDouble(), 0.33);
    EXPECT_EQ(dlg.m_strOrderId, billcells::IdText(id));
    // The delivery stands: the store keeps its own count.
    EXPECT_DOUBLE_EQ(JsonReal(StoredOrder(id)["items"][0u]["pay_mqty"]), 8);

    // Without 2706 the change is refused.
    Reopen(id);
    // The stored line now holds 5 and 40, so 6 and 48 are a real difference. With unchanged values
    // the save would send nothing anyway and the missing right would not be tested.
    SetCell(ordercol::kQty, 2, u"6");
    SetCell(ordercol::kAmount, 2, u"48.00");
    WithoutRight(u"2706");
    EXPECT_FALSE(dlg.SaveOrder(kBillDate));
    EXPECT_FALSE(Sent("sorder.u"));
    EXPECT_NE(ShownText().Find(u"您没有相应的权限！"), -1);
}

} // namespace
} // namespace oxa::test
