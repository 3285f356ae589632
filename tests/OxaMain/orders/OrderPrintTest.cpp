// The printed order: the lines and sums over plain values, then the entry
// screen on a real store filling its print variables (the customer read by the
// stored order's id, not by a name other customers share), the shipped template
// printing every variable, and 打印 / 预览 going through the save.
#include "DesignerJob.h"
#include "ModalScript.h"
#include "OrderSaveRig.h"

#include "../bills/TemplateCitations.h"
#include "orders/OrderPrintRules.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <MVBLL/SysBLL.h>

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// UTF-8 text compares directly with the narrow literals in these tests and stays readable in
// failure messages.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Keys are written "line|name", with -1 as the line for header and total variables, and values as
// "text|type". A variable that was never put gives "(none)", which keeps it apart from one put
// with empty text, such as "|varchar".
std::string Var(const PrintVariableMap& vars, const char* key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : U8(it->second);
}

// Builds a grid line from its name and numbers; code, units and remark stay empty for the test to
// set where they matter.
orderprint::GridLine Line(const char16_t* name, double qty, double price, double amount, double shipped = 0)
{
    orderprint::GridLine line;
    line.strName = name;
    line.dQuantity = qty;
    line.dPrice = price;
    line.dAmount = amount;
    line.dShipped = shipped;
    return line;
}

// ---- plain values ----

TEST(OrderPrint, NamedRowsPrintAsConsecutiveLines)
{
    // Five grid rows must give three printed lines: the row with only a remark and the row whose
    // name is blanks are skipped and take no number. That leaves quantities 24 + 2 + 5 = 31,
    // shipped 12 + 0 + 5 = 17 and amounts 36 + 60 + 30 = 126. Counting the blank-named row would
    // make each of the quantity and amount sums one larger.
    std::vector<orderprint::GridLine> rows(5);
    rows[0] = Line(u"矿泉水550ml", 24, 1.5, 36, 12);
    rows[0].strCode = u"KS01";
    rows[0].strUnit = u"瓶"; // no unit copy: the bill unit prints
    rows[1] = Line(u"绿茶500ml", 2, 30, 60);
    rows[1].strUnitCopy = u"箱";
    rows[1].strUnit = u"瓶";
    rows[2].strRemark = u"只有备注"; // grid row 3 has no name
    rows[3] = Line(u"苏打饼干400g", 5, 6, 30, 5);
    rows[3].strRemark = u"散装";
    rows[4] = Line(u"   ", 1, 1, 1); // blanks are no name
    PrintVariableMap vars;
    // The pair holds the decimals of quantities and then of prices. PutTotals needs the sums that
    // PutLines returns, so the lines have to be put first.
    const orderprint::Sums sums = orderprint::PutLines(vars, rows, {2, 2}, true);
    orderprint::PutTotals(vars, sums, {2, 2});

    EXPECT_EQ(sums.nLines, 3);
    for (const char* key : {"1|RowNo", "2|RowNo", "3|RowNo"})
        EXPECT_EQ(Var(vars, key), std::string(1, key[0]) + "|varchar");
    EXPECT_EQ(Var(vars, "4|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "1|ProductCode"), "KS01|varchar");
    EXPECT_EQ(Var(vars, "1|UnitName"), "瓶|varchar");
    EXPECT_EQ(Var(vars, "2|UnitName"), "箱|varchar");
    // Grid row 4 is printed line 3.
    EXPECT_EQ(Var(vars, "3|ProductName"), "苏打饼干400g|varchar");
    EXPECT_EQ(Var(vars, "3|ItemRemark"), "散装|varchar");
    EXPECT_EQ(Var(vars, "3|ItemCount"), "5.00|varCountfloat");
    EXPECT_EQ(Var(vars, "3|FnshItemCount"), "5.00|varCountfloat");
    EXPECT_EQ(Var(vars, "1|FnshItemCount"), "12.00|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|Count"), "31.00|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|SumFnshItemCount"), "17.00|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|BillAmount"), "126.00|varMoneyfloat");
    // The expected text comes from the same conversion the program uses, so this checks which
    // amount is converted, not how it is worded.
    EXPECT_EQ(Var(vars, "-1|BillAmountRMB"), U8(CSysBLL().Double2RMB(126)) + "|varchar");
}

// The symbol setting changes only the type behind the text of a line's price, discount and amount.
// The text is the same in both cases: 2.345 with three price decimals, 2.35 as the discount
// amount, and 7.035 shown as 7.04. With quantity decimals at 0 the count prints as "3".
TEST(OrderPrint, LinePricesAndAmountsAreTextWithoutTheCurrencySymbol)
{
    const struct {
        bool useSymbol;
        const char* price;
        const char* discount;
        const char* amount;
    } cases[] = {{false, "2.345|varchar", "2.35|varchar", "7.04|varchar"},
                 {true, "2.345|varPricefloat", "2.35|varPricefloat", "7.04|varMoneyfloat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useSymbol);
        PrintVariableMap vars;
        const orderprint::Sums sums =
            orderprint::PutLines(vars, {Line(u"绿茶", 3, 2.345, 7.035, 1)}, {0, 3}, c.useSymbol);
        orderprint::PutTotals(vars, sums, {0, 3});
        EXPECT_EQ(Var(vars, "1|Price"), c.price);
        EXPECT_EQ(Var(vars, "1|DiscountAmount"), c.discount); // the price with 2 decimals
        EXPECT_EQ(Var(vars, "1|Amount"), c.amount);
        EXPECT_EQ(Var(vars, "1|ItemCount"), "3|varCountfloat");
        // Totals keep their number types.
        EXPECT_EQ(Var(vars, "-1|BillAmount"), "7.04|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|Count"), "3|varCountfloat");
    }
}

// The sums add the printed texts, so they agree with the lines on the paper.
TEST(OrderPrint, SumsAddTheFormattedLines)
{
    // Each line is rounded before it is added. Two quantities of 1.4 print as 1 and sum to 2,
    // where the raw 2.8 would print 3. Shipped 0.4 prints as 0 twice and sums to 0 instead of 1,
    // and two amounts of 1.004 give 2.00, not 2.01.
    PrintVariableMap vars;
    const orderprint::Sums sums =
        orderprint::PutLines(vars, {Line(u"甲", 1.4, 1, 1.004, 0.4), Line(u"乙", 1.4, 1, 1.004, 0.4)}, {0, 2}, true);
    orderprint::PutTotals(vars, sums, {0, 2});
    EXPECT_EQ(Var(vars, "1|ItemCount"), "1|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|Count"), "2|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|SumFnshItemCount"), "0|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|BillAmount"), "2.00|varMoneyfloat");
}

// A filled discount edit is taken as typed, so 95.5 stays "95.5"; an empty one falls back to the
// total with two decimals. What is owed is that amount less the deposit: 95.5 - 30 gives 65.50, an
// empty deposit counts as 0, and negative values keep their sign, -20 - (-5) giving -15.00.
TEST(OrderPrint, HeaderAmountsAndCues)
{
    const struct {
        const char16_t* discountEdit;
        double total;
        const char16_t* deposit;
        const char* discounted;
        const char* owe;
    } cases[] = {
        {u"", 100, u"30", "100.00", "70.00"},   {u"", 0, u"", "0.00", "0.00"},
        {u"95.5", 100, u"30", "95.5", "65.50"}, {u"", 12.345, u"0", "12.35", "12.35"},
        {u"", -20, u"-5", "-20.00", "-15.00"},
    };
    for (const auto& c : cases) {
        const CString discounted = orderprint::DiscountedAmount(c.discountEdit, c.total);
        EXPECT_EQ(U8(discounted), c.discounted) << c.total;
        EXPECT_EQ(U8(orderprint::OweAmount(discounted, c.deposit)), c.owe) << c.total;
    }
    // An edit showing its cue counts as empty, while any other text passes through unchanged.
    EXPECT_EQ(U8(orderprint::UnlessCue(u"请输入账户名称", u"请输入账户名称")), "");
    EXPECT_EQ(U8(orderprint::UnlessCue(u"现金", u"请输入账户名称")), "现金");
    EXPECT_EQ(U8(orderprint::UnlessCue(u"", u"请输入账户名称")), "");

    // Sums without a line still put the totals, as zero, so the variables exist for an order with
    // nothing on it.
    PrintVariableMap vars;
    orderprint::PutTotals(vars, orderprint::Sums{}, {2, 2});
    EXPECT_EQ(Var(vars, "-1|BillAmount"), "0.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|BillAmountRMB"), U8(CSysBLL().Double2RMB(0)) + "|varchar");
}

// ---- the screen ----

class OrderPrintScreen : public OrderScreenRig {
  protected:
    // The base must run first, because it provides the client and the customer used here. The
    // symbol setting lives in the global main dialog, so its value is kept and TearDown puts it
    // back for the tests that follow.
    void SetUp() override
    {
        OrderScreenRig::SetUp();
        if (g_pMainDlg != nullptr)
            wasSymbol = g_pMainDlg->m_nIsUseSymbol;
        SetCustomer(customer, u"张老板", u"111", u"东大街1号", 250);
        // A second customer whose name holds the first one's: a search by name finds both.
        other = NewPartner(1, "张记便利店二号");
        SetCustomer(other, u"李四", u"222", u"西大街2号", 900);
    }
    void TearDown() override
    {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->m_nIsUseSymbol = wasSymbol;
        OrderScreenRig::TearDown();
    }
    void SetCustomer(int id, const char16_t* linkman, const char16_t* tel, const char16_t* addr, double balance)
    {
        CString sql;
        sql.Format(u"update companies set linkman = '%s', tel = '%s', addr = '%s', fax = 'F%s', mail = 'm%s@x.cn', "
                   u"qq = 'Q%s', postcode = 'P%s', remark = 'R%s', cur_amt = %f where id = %d",
                   linkman, tel, addr, tel, tel, tel, tel, tel, balance, id);
        Json::Value reply;
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the customer as it was.
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    // An order of the customer stored straight through the client; its id.
    int StoreOrder(int companyId)
    {
        // As the screen writes it: the product's ratio on a main-unit line, the cash account.
        const TextRowTable lines{OrderLine(water, 1, 24, 1.5, u"24")};
        CString newId;
        Json::Value reply;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the
        // store fails, the empty id text reads as 0. The amount 36 matches the single line, 24 x
        // 1.5.
        EXPECT_TRUE(client.AddSaleOrder(kBillDate, 36, 0, u"", companyId, kCashAccount, lines, 1, newId, reply))
            << reply.toStyledString();
        return _wtoi(newId.GetString());
    }
    // Grid rows 1, 2 and 4 named; row 3 holds a remark only.
    void FillRows()
    {
        // Cells are written one by one, so each amount has to agree with its quantity and price by
        // hand: 24 x 1.5 = 36, 2 x 17 = 34 and 5 x 6 = 30. Row 2 carries both a unit copy and a
        // unit, to show that the copy is the one printed.
        SetCell(ordercol::kCode, 1, u"KS01");
        SetCell(ordercol::kName, 1, u"矿泉水550ml");
        SetCell(ordercol::kUnit, 1, u"瓶");
        SetCell(ordercol::kQty, 1, u"24");
        SetCell(ordercol::kPrice, 1, u"1.5");
        SetCell(ordercol::kAmount, 1, u"36");
        SetCell(ordercol::kShipped, 1, u"12");
        SetCell(ordercol::kName, 2, u"绿茶500ml");
        SetCell(ordercol::kUnitCopy, 2, u"箱");
        SetCell(ordercol::kUnit, 2, u"瓶");
        SetCell(ordercol::kQty, 2, u"2");
        SetCell(ordercol::kPrice, 2, u"17");
        SetCell(ordercol::kAmount, 2, u"34");
        SetCell(ordercol::kRemark, 3, u"只有备注");
        SetCell(ordercol::kName, 4, u"苏打饼干400g");
        SetCell(ordercol::kUnit, 4, u"袋");
        SetCell(ordercol::kQty, 4, u"5");
        SetCell(ordercol::kPrice, 4, u"6");
        SetCell(ordercol::kAmount, 4, u"30");
        SetCell(ordercol::kRemark, 4, u"散装");
        // The total grid is written directly with 36 + 34 + 30 = 100; the discounted amount and
        // the amount owed are checked against it.
        SSSetFloat(dlg.TotalGrid(), ordercol::kAmount, 1, 100);
    }
    // The count starts at -1, a number no fill can give, so a fill that never sets it is noticed
    // even when 0 lines are expected.
    PrintVariableMap Fill(int expectedLines)
    {
        PrintVariableMap vars;
        int lines = -1;
        EXPECT_TRUE(dlg.FillPrintVariables(vars, lines)) << Utf8(ShownText());
        EXPECT_EQ(lines, expectedLines);
        return vars;
    }

    // Set anew by each SetUp, since the partner's id depends on the store.
    int other = 0;
    int wasSymbol = 0;
};

TEST_F(OrderPrintScreen, VariablesOfTheScreenAndTheStoredOrdersCustomer)
{
    Open();
    g_pMainDlg->m_nIsUseSymbol = 1;
    // The customer details follow this id, so an order has to be stored before the variables are
    // filled; the name in the edit alone brings none.
    dlg.m_strOrderId.Format(u"%d", StoreOrder(customer));
    Header(u"张记便利店", u"30", u"现金");
    SetItem(COrderBillEditDlg::IDC_CODE, u"XSDD-20260305-0001");
    // The remark edit gets its own cue text, which has to print as an empty remark.
    SetItem(COrderBillEditDlg::IDC_REMARK, dlg.m_strRemarkCue);
    FillRows();
    const PrintVariableMap vars = Fill(3);

    EXPECT_EQ(Var(vars, "-1|CompanyName"), "张记便利店|varchar");
    // The stored order's customer, not the last customer the name search finds.
    EXPECT_EQ(Var(vars, "-1|Contact"), "张老板|varchar");
    EXPECT_EQ(Var(vars, "-1|Tel"), "111|varchar");
    EXPECT_EQ(Var(vars, "-1|Address"), "东大街1号|varchar");
    EXPECT_EQ(Var(vars, "-1|Fax"), "F111|varchar");
    EXPECT_EQ(Var(vars, "-1|Email"), "m111@x.cn|varchar");
    EXPECT_EQ(Var(vars, "-1|QQ"), "Q111|varchar");
    EXPECT_EQ(Var(vars, "-1|PostCode"), "P111|varchar");
    EXPECT_EQ(Var(vars, "-1|CustomerRemark"), "R111|varchar");
    // Both amounts come from the one balance SetCustomer wrote, 250.
    EXPECT_EQ(Var(vars, "-1|InitAmount"), "250.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|CurAmount"), "250.00|varMoneyfloat");

    EXPECT_EQ(Var(vars, "-1|BillCode"), "XSDD-20260305-0001|varchar");
    EXPECT_NE(Var(vars, "-1|BillDate"), "(none)");
    EXPECT_EQ(Var(vars, "-1|Remark"), "|varchar"); // the cue is no remark
    EXPECT_EQ(Var(vars, "-1|SettleAcct"), "现金|varchar");
    EXPECT_EQ(Var(vars, "-1|DisCountRate"), "|varchar");
    EXPECT_EQ(Var(vars, "-1|DiscountAmount"), "100.00|varMoneyfloat");
    // The deposit prints as typed, "30", while the amount owed is worked out as 100 - 30 and
    // formatted with two decimals.
    EXPECT_EQ(Var(vars, "-1|GetAmount"), "30|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|OweAmount"), "70.00|varMoneyfloat");

    EXPECT_EQ(Var(vars, "3|RowNo"), "3|varchar");
    EXPECT_EQ(Var(vars, "3|ProductName"), "苏打饼干400g|varchar");
    EXPECT_EQ(Var(vars, "3|Amount"), "30.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "2|UnitName"), "箱|varchar");
    EXPECT_EQ(Var(vars, "1|FnshItemCount"), "12.00|varCountfloat");
    EXPECT_EQ(Var(vars, "4|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "-1|BillAmount"), "100.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|Count"), "31.00|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|SumFnshItemCount"), "12.00|varCountfloat");

    // The other customer's order prints the other customer, whatever the edit shows.
    dlg.m_strOrderId.Format(u"%d", StoreOrder(other));
    // The header edit still names the first customer here, so tel 222 and balance 900 can only
    // have come through the stored order's id.
    const PrintVariableMap second = Fill(3);
    EXPECT_EQ(Var(second, "-1|Tel"), "222|varchar");
    EXPECT_EQ(Var(second, "-1|CurAmount"), "900.00|varMoneyfloat");

    // No stored order: no customer details rather than a guess by name.
    dlg.m_strOrderId.Empty();
    const PrintVariableMap unsaved = Fill(3);
    for (const char* key : {"-1|Contact", "-1|Tel", "-1|CurAmount", "-1|InitAmount"})
        EXPECT_EQ(Var(unsaved, key), "(none)") << key;
    // An order not yet stored is a normal case: the fill succeeds, leaves those variables out and
    // shows no message.
    EXPECT_TRUE(ShownText().IsEmpty());
}

TEST_F(OrderPrintScreen, AmountsOfTheLinesPrintAsTextWithoutTheSymbol)
{
    Open();
    g_pMainDlg->m_nIsUseSymbol = 0;
    Header(u"张记便利店", u"30", u"现金");
    FillRows();
    const PrintVariableMap vars = Fill(3);
    EXPECT_EQ(Var(vars, "1|Price"), "1.50|varchar");
    EXPECT_EQ(Var(vars, "1|DiscountAmount"), "1.50|varchar");
    EXPECT_EQ(Var(vars, "1|Amount"), "36.00|varchar");
    // Only the part from the bar on is compared, since the point is the type: header and total
    // amounts stay money while the line amounts turn into plain text.
    for (const char* key : {"-1|BillAmount", "-1|GetAmount", "-1|OweAmount", "-1|DiscountAmount"})
        EXPECT_EQ(Var(vars, key).substr(Var(vars, key).find('|')), "|varMoneyfloat") << key;
}

// An id that is set but unknown to the store is a failure, unlike an empty id: the fill returns
// FALSE, brings the line count from -1 to 0, and leaves a message on the screen.
TEST_F(OrderPrintScreen, AnOrderTheStoreNoLongerHoldsPrintsNothing)
{
    Open();
    Header(u"张记便利店");
    FillRows();
    dlg.m_strOrderId = u"99999";
    PrintVariableMap vars;
    int lines = -1;
    EXPECT_FALSE(dlg.FillPrintVariables(vars, lines));
    EXPECT_EQ(lines, 0);
    EXPECT_FALSE(ShownText().IsEmpty()) << "the request layer tells why";
}

// Every variable the screen hands over is cited by the shipped template, in both folders.
TEST_F(OrderPrintScreen, ShippedTemplatePrintsEveryVariable)
{
    Open();
    g_pMainDlg->m_nIsUseSymbol = 1;
    dlg.m_strOrderId.Format(u"%d", StoreOrder(customer));
    Header(u"张记便利店", u"30", u"现金");
    FillRows();
    // The order is stored, the customer has all details and the symbol is on, so the map is as
    // full as this screen makes it. The template is judged only against variables present here.
    const PrintVariableMap vars = Fill(3);

    const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), u"销售订单");
    const CString codes = print::ReadCitationList(settings, u"FCode");
    // The two lists belong together: codes and names from the settings are both needed to work out
    // which variables the template cites.
    const CString names = print::ReadCitationList(settings, u"FCitationName");
    ASSERT_FALSE(codes.IsEmpty());
    for (const char* folder : {"NoteFiles/", "BackupNoteFiles/"}) {
        SCOPED_TRACE(folder);
        const QString path = QStringLiteral(OXA_BIN_DIR "/") + QString::fromUtf8(folder) + "SaleOrderBill.ndf";
        const std::set<std::string> cited = CitedVariables(path, vars, codes, names);
        for (const auto& [key, value] : vars) {
            // The part after the bar is the bare variable name, so "1|Price" and "2|Price" both
            // ask for Price, and "-1|Tel" asks for Tel.
            const std::string name = U8(key).substr(U8(key).find('|') + 1);
            EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
        }
        // Nothing of it lies beyond the turned page's margins.
        platform::kits::print::NoteTemplate note;
        ASSERT_TRUE(platform::kits::print::ReadNoteTemplate(path, note));
        // The page is printed turned, so its width is the paper's height; the right margin taken
        // from that is the furthest edge an object may reach.
        const int right = note.paper.height - note.paper.marginRight;
        for (const auto& object : note.objects)
            EXPECT_LE(object.x + object.width, right) << object.field.toStdString() << object.text.toStdString();
    }
}

// 打印 and 预览 run the save; the designer opens from inside it. Beside the test
// program there is no template, so the designer stays open after telling so: the
// script reads its job and closes it.
class OrderPrintRoad : public OrderPrintScreen {
  protected:
    // Adds the printed bill number, taken from the designer's variables, to what the script reads.
    struct Job : DesignerJob {
        CString billCode;
    };
    // Clicks the command with a script that answers the designer. Once the click
    // has returned the script ends at its next tick, whatever it saw.
    Job Click(int id)
    {
        Job job;
        // The cast assigns just the DesignerJob part of job, leaving billCode for the lookup
        // below. RunDesigner needs the action as a callback because SendMessageW returns only
        // after the command has finished, designer included; the script has to answer while it is
        // still waiting.
        static_cast<DesignerJob&>(job) = RunDesigner(u"销售订单打印", [&] {
            SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg.m_hWnd, id)));
        });
        const auto code = job.vars.find(u"-1|BillCode");
        // When no designer opened there are no variables to find, and billCode stays empty.
        if (code != job.vars.end())
            job.billCode = code->second;
        return job;
    }
    // The commands sent after the first cmd, without cmd itself. If it was never sent the result
    // is empty, so a search in it fails instead of matching something sent earlier.
    static std::vector<std::string> After(const std::vector<std::string>& sent, const std::string& cmd)
    {
        const auto at = std::find(sent.begin(), sent.end(), cmd);
        return at == sent.end() ? std::vector<std::string>() : std::vector<std::string>(at + 1, sent.end());
    }
};

TEST_F(OrderPrintRoad, PreviewStoresANewOrderThenShowsANewOne)
{
    Open();
    Header(u"张记便利店");
    Type({{u"矿泉水550ml", u"KS01", u"瓶", u"24", u"1.5"}, {u"苏打饼干400g", u"BG01", u"袋", u"5", u"6"}});
    dlg.RecalcLineTotals(false);
    const Job job = Click(COrderBillEditDlg::IDC_PREVIEW);

    // Copied before the checks so that the order of requests can be examined: reading the shop or
    // the customer before the store would not satisfy the two finds below.
    const std::vector<std::string> sent = Sent();
    ASSERT_TRUE(Sent("sorder.i")) << Utf8(ShownText());
    // The print reads the shop and the stored order's customer after the store.
    const std::vector<std::string> after = After(sent, "sorder.i");
    EXPECT_NE(std::find(after.begin(), after.end(), "shop.r"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "rec.r"), after.end());
    ASSERT_TRUE(job.seen);
    EXPECT_EQ(job.startMode, 4);
    // One entry for each of the two typed lines; the print test below, with a single line, expects
    // 1.
    EXPECT_EQ(job.entries, 2);
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(U8(job.title), "销售订单打印");
    EXPECT_EQ(U8(job.file), "SaleOrderBill.ndf");
    EXPECT_EQ(U8(job.noteType), "销售订单");
    // The number the service gave the order.
    EXPECT_EQ(U8(job.billCode).find("XSDD"), 0u) << U8(job.billCode);
    // A new order follows.
    EXPECT_TRUE(COrderBillEditDlg::IsNewOrderId(dlg.m_strOrderId));
    EXPECT_TRUE(CellText(ordercol::kName, 1).IsEmpty());
    EXPECT_EQ(dlg.m_nPreviewAfterSave, 0);
}

TEST_F(OrderPrintRoad, PrintOfAnUnchangedOrderSendsNothingAndKeepsIt)
{
    const int id = StoreOrder(customer);
    Open();
    dlg.m_strOrderId.Format(u"%d", id);
    dlg.LoadOrder();
    Settle();
    // Recording starts after the load has settled, so the requests checked below are those of the
    // click and not those that brought the order in.
    Record();
    const Job job = Click(COrderBillEditDlg::IDC_PRINT);

    EXPECT_FALSE(Sent("sorder.u")) << recorder->Request("sorder.u").toStyledString()
                                   << StoredOrder(id).toStyledString();
    EXPECT_FALSE(Sent("sorder.i"));
    // The save had nothing to send, yet the shop is read, which shows that printing goes on
    // without a store.
    EXPECT_TRUE(Sent("shop.r")) << Utf8(ShownText());
    ASSERT_TRUE(job.seen);
    EXPECT_EQ(job.startMode, 2);
    EXPECT_EQ(job.entries, 1);
    // Unlike the preview of a new order, the screen keeps the order it had, with its id and its
    // lines.
    EXPECT_EQ(dlg.m_strOrderId, CString(platform::Utf8ToWide(std::to_string(id))));
    EXPECT_EQ(U8(CellText(ordercol::kName, 1)), "矿泉水550ml");
    EXPECT_EQ(dlg.m_nPrintAfterSave, 0);
}

// Without a customer the save is refused, and the print must stop with it: no order sent, no shop
// read, no designer. The print flag has to return to 0 on this way out too, and the typed line
// stays so that the user can complete the order.
TEST_F(OrderPrintRoad, ARefusedSaveOpensNoDesigner)
{
    Open();
    Type({{u"矿泉水550ml", u"KS01", u"瓶", u"24", u"1.5"}}); // no customer
    const Job job = Click(COrderBillEditDlg::IDC_PRINT);
    EXPECT_FALSE(job.seen);
    EXPECT_FALSE(Sent("sorder.i"));
    EXPECT_FALSE(Sent("shop.r"));
    EXPECT_EQ(dlg.m_nPrintAfterSave, 0);
    EXPECT_EQ(U8(CellText(ordercol::kName, 1)), "矿泉水550ml");
}

} // namespace
} // namespace oxa::test
