// Printing receipts and payments: the variables a screen fills on a real store
// (the partner found by its exact name, the rows up to the first without an
// account, the amounts' types), the shipped templates printing every variable,
// and the print right of a saved bill.
#include "DesignerJob.h"
#include "ModalScript.h"
#include "RecPayRig.h"

#include "../bills/TemplateCitations.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <MVBLL/SysBLL.h>

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <set>
#include <string>

namespace oxa::test {
namespace {

using recpay::kColAmount;
using recpay::kColBankCode;
using recpay::kColName;

// Returns the text as UTF-8 so that it compares directly with the narrow literals in the
// expectations.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Looks up one print variable. A key is "row|name", with -1 as the row for values of the whole
// bill, and a value is "text|type". A missing key gives "(none)", which stays distinct from a
// variable handed over with empty text, such as "|varchar".
std::string Var(const PrintVariableMap& vars, const char* key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : U8(it->second);
}

class RecPayPrintRig : public RecPayRig {
  protected:
    // The base has to run first, because it creates the customer and supplier whose ids are used
    // here. Each partner gets its own telephone, opening amount and balance, so a printed value
    // shows which partner it came from.
    void SetUp() override
    {
        RecPayRig::SetUp();
        SetPartner(customer, u"张老板", u"111", 250, 40);
        // A second customer whose name holds the first one's: the search finds both.
        SetPartner(NewPartner(1, "张记便利店二号"), u"李四", u"222", 900, 0);
        SetPartner(supplier, u"王经理", u"333", 500, 60);
    }
    void SetPartner(int id, const char16_t* linkman, const char16_t* tel, double balance, double opening)
    {
        CString sql;
        // The telephone fills seven placeholders in a row after the contact, so a field added to
        // or taken out of the statement needs the argument list changed with it.
        sql.Format(u"update companies set linkman = '%s', tel = '%s', addr = 'A%s', fax = 'F%s', mail = 'm%s@x.cn', "
                   u"qq = 'Q%s', postcode = 'P%s', remark = 'R%s', cur_amt = %f, init_amt = %f where id = %d",
                   linkman, tel, tel, tel, tel, tel, tel, tel, balance, opening, id);
        Json::Value reply;
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    // Rows 1 to 3 with accounts; row 4 empty; row 5 still holds a value.
    void FillRows()
    {
        // The first three amounts print as 100.00, 50.50 and 0.13, which makes 150.63. If filling
        // ran past the empty row 4, the 9 in row 5 would raise the total to 159.63 and the row
        // count would no longer be 3.
        Rows({{u"现金", u"100"}, {u"银行存款", u"50.5"}, {u"支付宝", u"0.126"}, {u"", u""}, {u"微信", u"9"}});
        // Nineteen digits are more than a double can hold exactly, so this number survives only if
        // the cell is carried as text.
        SetCell(kColBankCode, 2, u"6222020200001234567");
    }
    // Fills the variables from the open screen and checks how many rows were counted. The count
    // starts at -1, so a call that never sets it cannot pass for zero rows. The type is 1 for a
    // receipt and 2 for a payment.
    PrintVariableMap Fill(int type, const CString& partner, int expectedRows)
    {
        PrintVariableMap vars;
        int rows = -1;
        EXPECT_TRUE(dlg->FillPrintVariables(type, partner, vars, rows)) << Utf8(ShownText());
        EXPECT_EQ(rows, expectedRows);
        return vars;
    }
};

// The designer as PrintBill runs it; beside the test program there is no
// template, so it stays open after telling so and the script closes it.
class RecPayPrint : public RecPayPrintRig {
  protected:
    using Job = DesignerJob;
    // The title is taken from the kind of the screen that is open, so Open has to come first. The
    // action is passed on to PrintBill unchanged.
    Job Print(int action)
    {
        return RunDesigner(recpay::KindOf(dlg->m_bReceipt).pszPrintTitle, [&] { dlg->PrintBill(action); });
    }
};

TEST_F(RecPayPrint, ReceiptVariablesOfTheScreenTheRowsAndTheExactPartner)
{
    // A fixed date is given because Open otherwise takes the current time, and AccountDate is
    // compared with 2026-03-05 below.
    Open(true, CTime(2026, 3, 5, 0, 0, 0));
    g_pMainDlg->m_nIsUseSymbol = 1;
    Partner(u"张记便利店");
    dlg->m_edRemark.SetWindowText(u"三月货款");
    dlg->m_lblBillNumber.SetWindowText(u"单据编号: SKD-20260305-0001 ");
    FillRows();
    const PrintVariableMap vars = Fill(1, u"张记便利店", 3);

    EXPECT_EQ(Var(vars, "-1|CompanyName"), "张记便利店|varchar");
    EXPECT_EQ(Var(vars, "-1|Contact"), "张老板|varchar"); // not 张记便利店二号's
    EXPECT_EQ(Var(vars, "-1|Tel"), "111|varchar");
    EXPECT_EQ(Var(vars, "-1|Address"), "A111|varchar");
    EXPECT_EQ(Var(vars, "-1|Fax"), "F111|varchar");
    EXPECT_EQ(Var(vars, "-1|Email"), "m111@x.cn|varchar");
    EXPECT_EQ(Var(vars, "-1|QQ"), "Q111|varchar");
    EXPECT_EQ(Var(vars, "-1|PostCode"), "P111|varchar");
    EXPECT_EQ(Var(vars, "-1|ProviderRemark"), "R111|varchar");
    EXPECT_EQ(Var(vars, "-1|InitAmount"), "40.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|CurAmount"), "250.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|AccountDesp"), "三月货款|varchar");
    EXPECT_EQ(Var(vars, "-1|AccountDate"), "2026-03-05|varchar");
    // After the label's first ":", its blanks kept.
    EXPECT_EQ(Var(vars, "-1|BillCode"), " SKD-20260305-0001 |varchar");

    EXPECT_EQ(Var(vars, "1|RowNo"), "1|varchar");
    EXPECT_EQ(Var(vars, "2|SettleAcctName"), "银行存款|varchar");
    EXPECT_EQ(Var(vars, "2|BankNo"), "6222020200001234567|varchar");
    // The cell was given 0.126, which is printed rounded to two decimals.
    EXPECT_EQ(Var(vars, "3|InAmount"), "0.13|varMoneyfloat");
    EXPECT_EQ(Var(vars, "4|RowNo"), "(none)") << "rows end at the first without an account";
    EXPECT_EQ(Var(vars, "1|OutAmount"), "(none)");
    // The total adds the printed amounts.
    EXPECT_EQ(Var(vars, "-1|SumAmount"), "150.63|varMoneyfloat");
    // The amount before the receipt is the customer's balance plus what this bill takes in: 250.00
    // + 150.63 = 400.63.
    EXPECT_EQ(Var(vars, "-1|BeforeAmount"), "400.63|varMoneyfloat");
    // The wording comes from the same conversion on both sides, so this line checks that the
    // rounded total 150.63 is what gets converted, not how the words are formed.
    EXPECT_EQ(Var(vars, "-1|BillAmountRMB"), U8(CSysBLL().Double2RMB(150.63)) + "|varchar");
}

TEST_F(RecPayPrint, RowAmountsAreTextWithoutTheSymbolOption)
{
    // Each kind runs with the option off and on. Only the type behind row 1's amount changes; its
    // text is "100.00" in all four cases.
    const struct {
        bool receipt;
        int symbol;
        const char* var;
        const char* type;
    } cases[] = {{true, 0, "1|InAmount", "varchar"},
                 {false, 0, "1|OutAmount", "varchar"},
                 {true, 1, "1|InAmount", "varMoneyfloat"},
                 {false, 1, "1|OutAmount", "varMoneyfloat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.var) + " " + std::to_string(c.symbol));
        // Open puts a new screen into dlg, so the window of the previous case is destroyed first.
        // The test for null covers the first pass.
        if (dlg)
            dlg->DestroyWindow();
        Open(c.receipt);
        g_pMainDlg->m_nIsUseSymbol = c.symbol;
        const CString partner = c.receipt ? u"张记便利店" : u"华联食品批发部";
        Partner(partner);
        FillRows();
        const PrintVariableMap vars = Fill(c.receipt ? 1 : 2, partner, 3);
        EXPECT_EQ(Var(vars, c.var), std::string("100.00|") + c.type);
        // The amounts of the whole bill keep the money type whatever the option says, so they are
        // checked in each case.
        for (const char* key : {"-1|InitAmount", "-1|CurAmount", "-1|SumAmount", "-1|BeforeAmount"}) {
            const std::string v = Var(vars, key);
            // Only the part from the bar on is compared, because the figures differ between the
            // customer and the supplier.
            EXPECT_EQ(v.substr(v.find('|')), "|varMoneyfloat") << key;
        }
    }
}

TEST_F(RecPayPrint, NoPartnerOfTheExactNameGivesNoPartnerValues)
{
    Open();
    Partner(u"张记");
    FillRows();
    // "张记" finds both customers by search, neither by name; the supplier is another type.
    for (const CString& name : {CString(u"张记"), CString(u"华联食品批发部")}) {
        SCOPED_TRACE(U8(name));
        // The three rows are still expected: an unknown partner leaves out the partner's values
        // but does not stop the filling.
        const PrintVariableMap vars = Fill(1, name, 3);
        for (const char* key : {"-1|Contact", "-1|Tel", "-1|ProviderRemark", "-1|InitAmount", "-1|CurAmount"})
            EXPECT_EQ(Var(vars, key), "(none)") << key;
        // Without a partner there is no balance to add, so the amount before the bill equals the
        // total, 0 + 150.63.
        EXPECT_EQ(Var(vars, "-1|BeforeAmount"), "150.63|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|SumAmount"), "150.63|varMoneyfloat");
    }
    // The partner box's cue is no partner name.
    Partner(u"请直接输入客户名称");
    // The variable is handed over with empty text here, it is not left out like the contact and
    // the balances above.
    EXPECT_EQ(Var(Fill(1, u"", 3), "-1|CompanyName"), "|varchar");
}

// Every variable the screen hands over is cited by the shipped templates, in both folders.
TEST_F(RecPayPrint, ShippedTemplatesPrintEveryVariable)
{
    for (bool receipt : {true, false}) {
        SCOPED_TRACE(receipt);
        if (dlg)
            dlg->DestroyWindow();
        Open(receipt);
        g_pMainDlg->m_nIsUseSymbol = 1;
        const CString partner = receipt ? u"张记便利店" : u"华联食品批发部";
        Partner(partner);
        FillRows();
        const PrintVariableMap vars = Fill(receipt ? 1 : 2, partner, 3);
        const recpay::BillKind& kind = recpay::KindOf(receipt);
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.pszTitle);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        // Without any codes the citation check below would have nothing to go by, so the test
        // stops here.
        ASSERT_FALSE(codes.IsEmpty());
        for (const char* folder : {"NoteFiles/", "BackupNoteFiles/"}) {
            SCOPED_TRACE(folder);
            const QString path =
                QStringLiteral(OXA_BIN_DIR "/") + QString::fromUtf8(folder) + QString::fromUtf16(kind.pszTemplate);
            const std::set<std::string> cited = CitedVariables(path, vars, codes, names);
            for (const auto& [key, value] : vars) {
                // The row part is cut off, so "1|BankNo" and "2|BankNo" both look for "BankNo". A
                // set holds a name once, hence the expected count of 1 even for names that repeat
                // on each row.
                const std::string name = U8(key).substr(U8(key).find('|') + 1);
                EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
            }
            platform::kits::print::NoteTemplate note;
            ASSERT_TRUE(platform::kits::print::ReadNoteTemplate(path, note));
            const int right = note.paper.height - note.paper.marginRight;
            for (const auto& object : note.objects)
                EXPECT_LE(object.x + object.width, right) << object.field.toStdString();
        }
    }
}

TEST_F(RecPayPrint, PrintRightOfTheKindGuardsASavedBill)
{
    // The receipt print right, not the payment one.
    OnlyRights({u"2200", u"2201", u"2203", u"2204", u"2300", u"2301", u"2304"});
    Open();
    // The store numbers a receipt 3 and a payment 4, unlike the 1 and 2 that FillPrintVariables
    // takes.
    const CString md = StorePayment(3, customer, {{kCashAccount, 100}, {bank, 50.5}});
    Reopen(md, u"张记便利店");
    const Job receipt = Print(4);
    ASSERT_TRUE(receipt.seen) << Utf8(ShownText());
    // The start mode equals the action given to PrintBill, and the two entries match the two rows
    // stored above.
    EXPECT_EQ(receipt.startMode, 4);
    EXPECT_EQ(receipt.entries, 2);
    EXPECT_EQ(receipt.copies, 1);
    EXPECT_EQ(U8(receipt.title), "收款单打印");
    EXPECT_EQ(U8(receipt.file), "RecAccountBill.ndf");
    EXPECT_EQ(U8(receipt.noteType), "收款单");

    dlg->DestroyWindow();
    Open(false);
    const CString paid = StorePayment(4, supplier, {{kCashAccount, 80}});
    Reopen(paid, u"华联食品批发部");
    // Reading the shown text also empties it. That and the new record come right before Print, so
    // the checks after it concern the refused print and not the opening of the bill.
    ShownText();
    Record();
    const Job payment = Print(2);
    EXPECT_FALSE(payment.seen);
    EXPECT_NE(Utf8(ShownText()).find("您没有相应的权限！"), std::string::npos);
    EXPECT_FALSE(Sent("shop.r")) << "nothing is filled without the right";

    // A new bill just stored prints without the check; no row prints nothing.
    dlg->m_strBillMark.Empty();
    Record();
    SSClearDataRange(grid, 1, 1, recpay::kAccountCols, SSGetMaxRows(grid));
    // With every row cleared the variables are still filled, as the sent "shop.r" shows, but zero
    // rows keep the designer from opening, and the user is told nothing.
    EXPECT_FALSE(Print(2).seen);
    EXPECT_TRUE(ShownText().IsEmpty());
    EXPECT_TRUE(Sent("shop.r"));
}

} // namespace
} // namespace oxa::test
