// The print variables of the bill on the screen: a bill screen on a real store,
// its header and grid filled, BuildPrintVariables read back. The masks of a
// purchase without the purchase-price right, the switchable types, the printed
// lines, the partner's balance and what is owed, the walk-in name, the member's
// points, and the shipped templates printing every variable.
#include "../bills/BillScreenRig.h"

#include "billentry/BillPrintRules.h"
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"
#include "shell/MVMainDlg.h"

#include "../bills/TemplateCitations.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>

namespace oxa::test {
namespace {

// Fills a bill screen's header and grid, builds its print variables and checks them one by one as
// text. A test opens the screen in a mode, sets partner, rows and amounts, then calls Build, which
// returns the map that Var reads. A key is a printed line's number, or -1 for the bill as a whole,
// then a bar and a name; a value is text, a bar and a type name. Rights and the symbol setting sit
// on the main dialog, outside the screen, so they can change between builds. Tests that reopen the
// screen in a loop destroy its window at the end of each pass.
class BillPrint : public BillScreen {
  protected:
    void SetUp() override
    {
        BillScreen::SetUp();
        // An administrator with the symbol on is the starting point, so amounts come out unmasked
        // and with number types unless a test changes that.
        h.Main().m_bIsAdmin = 1;
        h.Main().m_nIsUseSymbol = 1;
        customer = NewPartner(1, "张三");
        supplier = NewPartner(2, "供货商");
    }
    void TearDown() override
    {
        // Drops the rights left by Operator while the rig is still up. The admin flag needs no
        // reset here, since SetUp sets it for each test.
        h.Main().m_arrRights.RemoveAll();
        BillScreen::TearDown();
    }

    // Turns the administrator into an operator holding exactly these rights. The old list is
    // cleared first, otherwise a case without 0100 would inherit it from the case before.
    void Operator(std::initializer_list<const char16_t*> rights)
    {
        h.Main().m_bIsAdmin = 0;
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* right : rights)
            h.Main().m_arrRights.Add(right);
    }
    // One grid row: name, quantity, list price, rate (%), price, amount.
    void FillRow(int row, const CString& name, const CString& qty, const CString& listPrice, const CString& rate,
                 const CString& price, const CString& amount)
    {
        // The figures are written as given and must agree with each other: list price 4 at rate 75
        // makes price 3, and 2 of them make amount 6.
        SetCell(CBillEditDlg::kColName, row, name);
        SetCell(CBillEditDlg::kColQty, row, qty);
        SetCell(CBillEditDlg::kColListPrice, row, listPrice);
        SetCell(CBillEditDlg::kColRate, row, rate);
        SetCell(CBillEditDlg::kColPrice, row, price);
        SetCell(CBillEditDlg::kColAmount, row, amount);
    }
    void Amounts(const CString& due, const CString& paid)
    {
        // What the bill leaves owed is due less paid: 100 and 60 print an OweAmount of 40.00.
        SetItem(CBillEditDlg::IDC_DUE, due);
        SetItem(CBillEditDlg::IDC_PAID, paid);
    }
    // A negative expectedLines skips the line count check, while 0 is a real expectation. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failed build the map is still returned.
    PrintVariableMap Build(int expectedLines = -1)
    {
        PrintVariableMap vars;
        // Starts at -1, so a build that never sets the count cannot pass for a bill of 0 lines.
        int lines = -1;
        EXPECT_TRUE(dlg.BuildPrintVariables(vars, lines)) << Utf8(ShownText());
        if (expectedLines >= 0) {
            EXPECT_EQ(lines, expectedLines);
        }
        return vars;
    }
    static std::string Var(const PrintVariableMap& vars, const char* key)
    {
        // Looking up with find keeps a variable that was not set, "(none)", apart from one that is
        // set but empty.
        const auto it = vars.find(CString(platform::Utf8ToWide(key)));
        return it == vars.end() ? std::string("(none)") : Utf8(it->second);
    }

    // Partner ids, needed to set balances and memberships in the store. The screen is given its
    // partner by name instead.
    int customer = 0;
    int supplier = 0;
};

TEST_F(BillPrint, PurchaseWithoutPriceRightMasksPricesAndAmountsButNotCounts)
{
    // The amount in words is on the list too, as it would give away the figure masked beside it.
    const char* const masked[] = {"1|Price",           "1|DiscountAmount", "1|OriginalPrice", "1|Amount",
                                  "-1|DiscountAmount", "-1|OweAmount",     "-1|GetAmount",    "-1|HisAmount",
                                  "-1|HisAmountRMB",   "-1|BillAmount",    "-1|BillAmountRMB"};
    // Masking needs both conditions: purchase mode and no 0100. The third case lacks the right as
    // well, but is a sale and stays readable.
    const struct {
        const char16_t* mode;
        bool priceRight;
        bool masks;
    } cases[] = {{u"进货", false, true}, {u"进货", true, false}, {u"销售", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.mode) + (c.priceRight ? " with 0100" : " without 0100"));
        if (c.priceRight)
            Operator({u"0401", u"0100", u"0301"});
        else
            Operator({u"0401", u"0301"});
        Open(c.mode);
        // One side is made a string so that the text is compared; two bare literals would compare
        // addresses.
        SetItem(CBillEditDlg::IDC_PARTNER, c.mode == std::u16string(u"进货") ? u"供货商" : u"张三");
        FillRow(1, u"可乐", u"2", u"4", u"75", u"3", u"6");
        Amounts(u"6", u"5");
        const PrintVariableMap vars = Build(1);
        // Comparing with c.masks makes one loop check both ways: masked where expected, and not
        // masked in the other cases.
        for (const char* key : masked)
            EXPECT_EQ(Var(vars, key) == "***|varchar", c.masks) << key << " " << Var(vars, key);
        EXPECT_EQ(Var(vars, "1|ItemCount"), "2.00|varCountfloat");
        EXPECT_EQ(Var(vars, "-1|Count"), "2.00|varCountfloat");
        // The rate stays readable even when the prices it links are masked.
        EXPECT_EQ(Var(vars, "1|DIsRate"), "75.00|varchar");
        if (!c.masks) {
            EXPECT_EQ(Var(vars, "1|Amount"), "6.00|varMoneyfloat");
            EXPECT_EQ(Var(vars, "-1|BillAmount"), "6.00|varMoneyfloat");
            EXPECT_EQ(Var(vars, "-1|OweAmount"), "1.00|varMoneyfloat");
        }
        dlg.DestroyWindow();
    }
}

TEST_F(BillPrint, LinePricesAndAmountsPrintAsTextWithoutTheCurrencySymbol)
{
    const struct {
        int useSymbol;
        const char* price;
        const char* amount;
    } cases[] = {{0, "3.50|varchar", "7.00|varchar"}, {1, "3.50|varPricefloat", "7.00|varMoneyfloat"}};
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    FillRow(1, u"可乐", u"2", u"3.5", u"100", u"3.5", u"7");
    Amounts(u"7", u"7");
    // The screen is filled once and only the setting changes, so the build has to read the setting
    // on every call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useSymbol);
        h.Main().m_nIsUseSymbol = c.useSymbol;
        const PrintVariableMap vars = Build(1);
        EXPECT_EQ(Var(vars, "1|Price"), c.price);
        EXPECT_EQ(Var(vars, "1|OriginalPrice"), c.price);
        EXPECT_EQ(Var(vars, "1|DiscountAmount"), c.price);
        EXPECT_EQ(Var(vars, "1|Amount"), c.amount);
        // The bill's own amounts keep their number types.
        EXPECT_EQ(Var(vars, "-1|BillAmount"), "7.00|varMoneyfloat");
        // These two print 7 as entered, while BillAmount is formatted to 7.00. All three keep the
        // number type with the symbol off.
        EXPECT_EQ(Var(vars, "-1|DiscountAmount"), "7|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|GetAmount"), "7|varMoneyfloat");
    }
}

TEST_F(BillPrint, FilledRowsPrintAsConsecutiveLines)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    FillRow(1, u"可乐", u"2", u"3", u"100", u"3", u"6");
    SetCell(CBillEditDlg::kColCode, 1, u"KL01");
    SetCell(CBillEditDlg::kColBaseUnit, 1, u"个");
    SetCell(CBillEditDlg::kColUnit, 1, u"箱");
    SetCell(CBillEditDlg::kColCategory, 1, u"饮料");
    SetCell(CBillEditDlg::kColRemark, 1, u"冰镇");
    FillRow(3, u"雪碧", u"1.5", u"4", u"100", u"4", u"6");
    SetCell(CBillEditDlg::kColUnit, 3, u"瓶");         // no base unit: the line's unit prints
    SetCell(CBillEditDlg::kColRemark, 2, u"只有备注"); // a row without a name does not print
    Amounts(u"12", u"12");
    const PrintVariableMap vars = Build(2);

    EXPECT_EQ(Var(vars, "1|RowNo"), "1|varchar");
    EXPECT_EQ(Var(vars, "2|RowNo"), "2|varchar");
    EXPECT_EQ(Var(vars, "3|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "1|ProductName"), "可乐|varchar");
    EXPECT_EQ(Var(vars, "1|ProductCode"), "KL01|varchar");
    // The base unit wins over the line's unit 箱 when both are filled.
    EXPECT_EQ(Var(vars, "1|UnitName"), "个|varchar");
    EXPECT_EQ(Var(vars, "1|ProdType"), "饮料|varchar");
    EXPECT_EQ(Var(vars, "1|ItemRemark"), "冰镇|varchar");
    EXPECT_EQ(Var(vars, "2|ProductName"), "雪碧|varchar");
    EXPECT_EQ(Var(vars, "2|UnitName"), "瓶|varchar");
    EXPECT_EQ(Var(vars, "2|ItemCount"), "1.50|varCountfloat");
    // 2 and 1.5 add up to 3.50 over the printed lines.
    EXPECT_EQ(Var(vars, "-1|Count"), "3.50|varCountfloat");
    EXPECT_EQ(Var(vars, "-1|BillAmount"), "12.00|varMoneyfloat");
    // The expected words come from the same converter, so this checks which amount is converted,
    // not the wording.
    EXPECT_EQ(Var(vars, "-1|BillAmountRMB"), Utf8(CSysBLL().Double2RMB(12)) + "|varchar");
}

TEST_F(BillPrint, PartnerBalanceOwedAndHistory)
{
    // HisAmount is CurAmount less what this bill leaves owed. For the supplier on a sale, 50 turns
    // into -50, 100 - 60 leaves 40 owed, and -50 - 40 gives -90. The customer's 250 - 40 gives
    // 210, and the fully paid purchase leaves 50 as it was.
    const struct {
        const char* what;
        const char16_t* mode;
        bool useSupplier;
        double balance;
        const char16_t* due;
        const char16_t* paid;
        const char* curAmount;
        const char* owe;
        const char* his;
    } cases[] = {
        {"a supplier on a sale turns round", u"销售", true, 50, u"100", u"60", "-50.00", "40.00", "-90.00"},
        {"a customer's balance", u"销售", false, 250, u"100", u"60", "250.00", "40.00", "210.00"},
        {"a supplier on a purchase", u"进货", true, 50, u"100", u"100", "50.00", "0.00", "50.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBalance(c.useSupplier ? supplier : customer, c.balance);
        Open(c.mode);
        SetItem(CBillEditDlg::IDC_PARTNER, c.useSupplier ? u"供货商" : u"张三");
        FillRow(1, u"可乐", u"1", u"100", u"100", u"100", u"100");
        Amounts(c.due, c.paid);
        const PrintVariableMap vars = Build(1);
        EXPECT_EQ(Var(vars, "-1|CurAmount"), std::string(c.curAmount) + "|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|CurAmountRMB"),
                  Utf8(CSysBLL().Double2RMB(wcstod(platform::Utf8ToWide(c.curAmount).c_str(), nullptr))) + "|varchar");
        EXPECT_EQ(Var(vars, "-1|InitAmount"), "0.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|OweAmount"), std::string(c.owe) + "|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|HisAmount"), std::string(c.his) + "|varMoneyfloat");
        // The partner has not been made a member here, and the points still print, as 0.
        EXPECT_EQ(Var(vars, "-1|Score"), "0|varchar");
        dlg.DestroyWindow();
    }
}

TEST_F(BillPrint, UnknownPartnerPrintsWithoutPartnerVariables)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"没有这个客户");
    FillRow(1, u"可乐", u"1", u"10", u"100", u"10", u"10");
    Amounts(u"10", u"4");
    const PrintVariableMap vars = Build(1);
    // A name that matches no partner prints as typed; it is not replaced by the walk-in name.
    EXPECT_EQ(Var(vars, "-1|CompanyName"), "没有这个客户|varchar");
    for (const char* key : {"-1|Contact", "-1|Tel", "-1|CurAmount", "-1|CurAmountRMB", "-1|Score"})
        EXPECT_EQ(Var(vars, key), "(none)") << key;
    // Without a balance the history is what this bill leaves owed, turned round.
    EXPECT_EQ(Var(vars, "-1|HisAmount"), "-6.00|varMoneyfloat");
    // Points earned by the bill are set even without a partner, unlike the partner's own Score.
    EXPECT_EQ(Var(vars, "-1|CurScore"), "0|varchar");
}

TEST_F(BillPrint, WalkInPartnerAndLinkedOrder)
{
    // The prompt text and an empty field both count as walk-in. The blanks around the third text
    // show that it is trimmed before it is compared, and the mode picks which name prints.
    const struct {
        const char16_t* mode;
        const char16_t* text;
        const char* name;
    } cases[] = {{u"销售", u"请输入客户名称", "零售客户"},
                 {u"销售", u"", "零售客户"},
                 {u"进货", u" 请输入供应商名称 ", "零散供应商"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        // The previous pass left an order code on the dialog; without this the "(none)" checks
        // below would meet it.
        dlg.m_strOrderCode.Empty();
        Open(c.mode);
        SetItem(CBillEditDlg::IDC_PARTNER, c.text);
        FillRow(1, u"可乐", u"1", u"10", u"100", u"10", u"10");
        Amounts(u"10", u"10");
        PrintVariableMap vars = Build(1);
        EXPECT_EQ(Var(vars, "-1|CompanyName"), std::string(c.name) + "|varchar");
        EXPECT_EQ(Var(vars, "-1|BillType"), Utf8(c.mode) + "|varchar");
        // The walk-in partner is a record of the store: its variables print.
        EXPECT_NE(Var(vars, "-1|CurAmount"), "(none)");
        EXPECT_EQ(Var(vars, "-1|SaleOrderCode"), "(none)");
        EXPECT_EQ(Var(vars, "-1|SaleCodeRemark"), "(none)");

        dlg.m_strOrderCode = u"XSDD20260305001";
        // Built again on the same open screen: the order code alone adds the two order variables.
        vars = Build(1);
        EXPECT_EQ(Var(vars, "-1|SaleOrderCode"), "XSDD20260305001|varchar");
        EXPECT_EQ(Var(vars, "-1|SaleCodeRemark"), "订单编号|varchar");
        dlg.DestroyWindow();
    }
}

TEST_F(BillPrint, MemberPointsAndALevelWithoutYuan)
{
    const int level = MakeMember(customer, "金卡", 0.9);
    CString sql;
    sql.Format(u"update members set cur_score = 37 where company_id = %d", customer);
    Json::Value reply;
    ASSERT_TRUE(client.ExecSql(sql, reply));
    // Points come from the 250 paid, not the 300 due: 250 / 100 is 2.5 and gives 2, where 300
    // would give 3. A yuan of 0 or NULL gives 0, and 0.5 gives 500.
    const struct {
        const char* yuan;
        const char* points;
    } cases[] = {{"100", "2"}, {"0", "0"}, {"NULL", "0"}, {"0.5", "500"}};
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    FillRow(1, u"可乐", u"1", u"300", u"100", u"300", u"300");
    Amounts(u"300", u"250");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yuan);
        // The value is put in as text so that NULL reaches the store as SQL's null. The screen
        // stays open, so each build has to pick up the changed level.
        sql.Format(u"update levels set yuan = %s where id = %d", platform::Utf8ToWide(c.yuan).c_str(), level);
        ASSERT_TRUE(client.ExecSql(sql, reply));
        const PrintVariableMap vars = Build(1);
        EXPECT_EQ(Var(vars, "-1|Score"), "37|varchar");
        EXPECT_EQ(Var(vars, "-1|CurScore"), std::string(c.points) + "|varchar");
    }
    // A level that cannot be divided by must not bring up a message either.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillPrint, BillWithoutNamedLinesHasNoLines)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    // A quantity without a name makes no line and is left out of the total, so Count stays 0.00.
    // The build still succeeds with no lines.
    SetCell(CBillEditDlg::kColQty, 2, u"3");
    const PrintVariableMap vars = Build(0);
    EXPECT_EQ(Var(vars, "-1|Count"), "0.00|varCountfloat");
    EXPECT_EQ(Var(vars, "1|RowNo"), "(none)");
}

TEST_F(BillPrint, EarnedPointsGuardTheDivision)
{
    // The quotient is cut toward zero: 99.99 / 100 gives 0 and -250 / 100 gives -2, not -3. 1e12 /
    // 1e-3 is 1e15, beyond an int, and stops at the largest int, 2147483647.
    const struct {
        double paid;
        std::optional<double> yuan;
        int points;
    } cases[] = {{250, 100.0, 2},        {99.99, 100.0, 0}, {250, 0.0, 0},
                 {250, std::nullopt, 0}, {-250, 100.0, -2}, {1e12, 1e-3, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(billprint::EarnedPoints(c.paid, c.yuan), c.points) << c.paid;
}

TEST_F(BillPrint, PrintedPartnerNameOfAWalkInBill)
{
    EXPECT_EQ(billprint::PrintedPartnerName(u"张三", u"请输入客户名称", u"销售"), CString(u"张三"));
    EXPECT_EQ(billprint::PrintedPartnerName(u"请输入客户名称", u"请输入客户名称", u"销售"), CString(u"零售客户"));
    EXPECT_EQ(billprint::PrintedPartnerName(u"", u"请输入供应商名称", u"进货"), CString(u"零散供应商"));
    // An empty prompt does not turn a real name into a walk-in.
    EXPECT_EQ(billprint::PrintedPartnerName(u"张三", u"", u"销售"), CString(u"张三"));
}

// Every variable the build sets is cited by the shipped template of its kind;
// the code column prints on the product-code template only.
TEST_F(BillPrint, ShippedBillTemplatesPrintEveryVariable)
{
    const struct {
        const char16_t* mode;
        const char16_t* noteType;
        const char* partner;
    } kinds[] = {{u"销售", u"销售单", "张三"}, {u"进货", u"进货单", "供货商"}};
    // Membership and the order code below give the build more to set, and only variables present
    // in the map are checked against the templates.
    MakeMember(customer, "银卡", 0.95);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(Utf8(kind.noteType));
        Open(kind.mode);
        SetItem(CBillEditDlg::IDC_PARTNER, CString(platform::Utf8ToWide(kind.partner)));
        FillRow(1, u"可乐", u"1", u"10", u"100", u"10", u"10");
        Amounts(u"10", u"10");
        dlg.m_strOrderCode = u"DD01";
        const PrintVariableMap vars = Build(1);

        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.noteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        for (const char* folder : {"NoteFiles/", "ProdcodeNoteFiles/"}) {
            SCOPED_TRACE(folder);
            const bool codeTemplate = std::string(folder) == "ProdcodeNoteFiles/";
            const std::set<std::string> cited = CitedVariables(
                QStringLiteral(OXA_BIN_DIR "/") + QString::fromUtf8(folder) +
                    (kind.mode == std::u16string(u"销售") ? QStringLiteral("SaleBill.ndf")
                                                          : QStringLiteral("PurBill.ndf")),
                vars, codes, names);
            // The check runs one way, from the map to the template; a name the template cites but
            // the build does not set goes unnoticed here.
            for (const auto& [key, value] : vars) {
                // Cuts the line number and the bar, so "1|Amount" becomes Amount. A name used both
                // per line and for the bill, such as DiscountAmount, is looked up as one.
                const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
                if (name == "ProductCode" && !codeTemplate)
                    continue;
                EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
            }
        }
        dlg.DestroyWindow();
    }
}

} // namespace
} // namespace oxa::test
