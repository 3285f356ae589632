// The names a save resolves: the rules over plain values, then the four
// routines against a real store. The screen is never made: the routines read
// members and the texts they are given only, as they do on the save's worker.
#include "../client/MoneyFixture.h"

#include "billentry/BillEditDlg.h"
#include "billentry/BillNameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace oxa::test {
namespace {

// The routines under test take their texts as arguments but read the mode, the partner prompt and
// picked ids from dlg, so a test sets those members first. Results come back through output
// parameters and are then checked against the store. The tests rely on built-in partners: 1 is
// 零售客户, 2 is 批发客户 and 3 is 零散供应商.
class BillNames : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        // An answer of 1 accepts a question box and 2 declines it. Accepting is the default here,
        // so a test that wants a refusal must say so.
        ClientHarness::AnswerBoxesWith(1);
        Sale();
    }
    // Puts the accepting answer back after a test that switched to declining.
    void TearDown() override { ClientHarness::AnswerBoxesWith(1); }

    // Mode and prompt belong together: the mode picks customer or supplier rules, and the prompt
    // is both the text that stands for "no name" and part of the refusal message.
    void Sale()
    {
        dlg.m_strMode = u"销售";
        dlg.m_strPartnerPrompt = u"请输入客户名称";
    }
    void Purchase()
    {
        dlg.m_strMode = u"进货";
        dlg.m_strPartnerPrompt = u"请输入供应商名称";
    }

    // Looks up by id, with the name left empty; IdByName does the reverse with id 0.
    Json::Value Record(const char* table, int id, const char* fields)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadRecord(CString(table), id, u"", CString(fields), reply)) << Utf8(ShownText());
        return reply;
    }
    // The tests read 0 as "no such record", so this serves both to find a new record and to prove
    // that none was made.
    int IdByName(const char16_t* table, const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadRecord(table, 0, name, u"id", reply)) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
    // Puts the store into states directly, such as a deleted built-in partner or a price reset to
    // 0.
    void Exec(const CString& sql)
    {
        Json::Value reply;
        ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
    }
    // The value comes back as a number whatever the column, so flags and ids such as is_stop and
    // ptype_id are read through it too.
    double ProductField(int id, const char* field)
    {
        return JsonReal(JsonMember(Record("products", id, field), field));
    }
    // Compared before and after a call, the count shows whether a unit was added, whatever its
    // name.
    int UnitCount()
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryUnits(u"id", u"", reply));
        return RowCount(reply);
    }
    // A missing price gives -1, which keeps it apart from a stored price of 0.
    double StoredCustomerPrice(int companyId, int productId, int utye)
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryCustomerPriceExact(companyId, productId, utye, reply));
        return RowCount(reply) > 0 ? JsonReal(Cell(reply, 0, "prc")) : -1;
    }

    // One product line resolved; the outputs in the fields below.
    BOOL Product(const CString& partner, int partnerId, const CString& name, const CString& listPrice,
                 const CString& unit = u"", const CString& category = u"")
    {
        // The outputs are emptied first, so a value left by an earlier call cannot satisfy a check
        // on this one.
        productId.Empty();
        unitKind.Empty();
        msg.Empty();
        // The starting text tells two outcomes apart: a product made new leaves "1" as it was,
        // while a known one rewrites it with decimals, as in "1.00" or "12.00".
        rate = u"1";
        code.Format(u"C%02d", ++codes); // codes are unique in the store
        return dlg.ResolveProduct(partner, Num(partnerId), name, code, listPrice, u"备注", unit, category, productId,
                                  unitKind, msg, rate);
    }

    CBillEditDlg dlg;
    // These hold the outcome of the latest Product call; a test that needs an earlier id must copy
    // it before calling again.
    CString productId, unitKind, msg, rate, code;
    int codes = 0;
};

TEST_F(BillNames, ArrearsMessages)
{
    struct Case {
        bool sale;
        const char16_t* partner;
        const char16_t* message; // "" when the partner may carry arrears
    };
    // The names are matched whole, so 零售客户甲 may carry arrears although it begins with a reserved
    // name. The three reserved names are refused in both modes, and the mode changes just the
    // closing words.
    for (const Case& c : {
             Case{true, u"", u"单据有欠款，请输入客户名称"},
             Case{false, u"", u"单据有欠款，请输入供应商名称"},
             Case{true, u"请输入客户名称", u"单据有欠款，请输入客户名称"},
             Case{true, u"零售客户", u"单据有欠款，不能选择“零售客户”，请选择其他客户名称"},
             Case{true, u"批发客户", u"单据有欠款，不能选择“批发客户”，请选择其他客户名称"},
             Case{true, u"零散供应商", u"单据有欠款，不能选择“零散供应商”，请选择其他客户名称"},
             Case{false, u"零散供应商", u"单据有欠款，不能选择“零散供应商”，请选择其他供应商名称"},
             Case{false, u"零售客户", u"单据有欠款，不能选择“零售客户”，请选择其他供应商名称"},
             Case{false, u"批发客户", u"单据有欠款，不能选择“批发客户”，请选择其他供应商名称"},
             Case{true, u"张三", u""},
             Case{false, u"零售客户甲", u""},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.partner)) + (c.sale ? " sale" : " purchase"));
        // For an empty name, or one that is still the prompt, the refusal is built with this text,
        // so it asks for a customer or a supplier accordingly.
        const CString prompt = c.sale ? u"请输入客户名称" : u"请输入供应商名称";
        EXPECT_EQ(billrules::ArrearsRefusal(c.sale, c.partner, prompt), CString(c.message));
    }
}

TEST_F(BillNames, NewProductPriceAndUnitKind)
{
    using billrules::PriceSource;
    // A purchase sets the purchase price whoever the partner is. In a sale 零售客户 gives the retail
    // price, and other names, an ordinary customer included, the wholesale one.
    EXPECT_EQ(billrules::NewProductPrice(false, u"零散供应商"), PriceSource::Purchase);
    EXPECT_EQ(billrules::NewProductPrice(false, u"零售客户"), PriceSource::Purchase);
    EXPECT_EQ(billrules::NewProductPrice(true, u"零售客户"), PriceSource::Retail);
    EXPECT_EQ(billrules::NewProductPrice(true, u"批发客户"), PriceSource::Wholesale);
    EXPECT_EQ(billrules::NewProductPrice(true, u"张三"), PriceSource::Wholesale);

    // The arguments are the line's unit, the base unit and the second unit. An empty or unknown
    // unit falls back to the base unit, kind 1.
    EXPECT_EQ(billrules::ResolvedUnitKind(u"", u"个", u"箱"), 1);
    EXPECT_EQ(billrules::ResolvedUnitKind(u"个", u"个", u"箱"), 1);
    EXPECT_EQ(billrules::ResolvedUnitKind(u"箱", u"个", u"箱"), 2);
    EXPECT_EQ(billrules::ResolvedUnitKind(u"袋", u"个", u"箱"), 1);
    // A product whose two units bear one name: the base unit wins.
    EXPECT_EQ(billrules::ResolvedUnitKind(u"个", u"个", u"个"), 1);

    // A price for the second unit is divided by the ratio, 24 / 12 = 2, while a base unit price
    // passes through unchanged.
    EXPECT_DOUBLE_EQ(billrules::PerBaseUnitPrice(24, 2, 12), 2);
    EXPECT_DOUBLE_EQ(billrules::PerBaseUnitPrice(24, 1, 12), 24);
    EXPECT_DOUBLE_EQ(billrules::PerBaseUnitPrice(24, 2, 0), 24); // ratio 0 counts as 1
}

TEST_F(BillNames, ArrearsRefusalSendsNothing)
{
    // Marking the built-in customer as deleted makes a lookup by its name find nothing, so an
    // unwanted creation would be visible below.
    Exec(u"update companies set is_del=1 where id=1");
    CString name, id, message;
    // The first argument says that the bill has arrears. The refusal has to come before the empty
    // name is replaced by the walk-in customer.
    EXPECT_FALSE(dlg.ResolvePartner(1, name, id, message));
    EXPECT_EQ(message, CString(u"单据有欠款，请输入客户名称"));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(id.IsEmpty());
    // The missing walk-in customer was not made on the way.
    EXPECT_EQ(IdByName(u"companies", u"零售客户"), 0);

    Purchase();
    name = u"零售客户";
    // Cleared so that the text checked next must come from the second call.
    message.Empty();
    EXPECT_FALSE(dlg.ResolvePartner(1, name, id, message));
    EXPECT_EQ(message, CString(u"单据有欠款，不能选择“零售客户”，请选择其他供应商名称"));
    // The refusal travels in the message parameter; the routine itself shows no box.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillNames, WalkInDefaultCreatedWhenMissing)
{
    // With the row marked deleted, the default name has to be created again instead of being
    // found.
    Exec(u"update companies set is_del=1 where id=1");
    CString name, id, message;
    ASSERT_TRUE(dlg.ResolvePartner(0, name, id, message)) << Utf8(ShownText());
    EXPECT_EQ(name, CString(u"零售客户"));
    // Ids 1 to 3 belong to the built-in partners, so a larger one proves a new row and not a
    // revival of the deleted one.
    EXPECT_GT(_wtoi(id), 3);
    EXPECT_EQ(JsonInt(JsonMember(Record("companies", _wtoi(id), "tye"), "tye")), 1);
    EXPECT_TRUE(message.IsEmpty());

    // A purchase without a name is the walk-in supplier's, which the store has.
    Purchase();
    // The sale call wrote 零售客户 into this variable; without emptying it the purchase would look for
    // that name instead of taking its default.
    name.Empty();
    ASSERT_TRUE(dlg.ResolvePartner(0, name, id, message));
    EXPECT_EQ(name, CString(u"零散供应商"));
    EXPECT_EQ(id, CString(u"3"));

    // A new supplier is made as a supplier, with its initials.
    name = u"华联批发";
    // Arrears are allowed here because the name is not one of the reserved ones.
    ASSERT_TRUE(dlg.ResolvePartner(1, name, id, message));
    const Json::Value made = Record("companies", _wtoi(id), "name,tye,pinyin");
    EXPECT_EQ(JsonText(made["name"]), CString(u"华联批发"));
    // The type follows the bill's mode: 2 for the supplier made here, 1 for the customer made
    // above.
    EXPECT_EQ(JsonInt(made["tye"]), 2);
    EXPECT_FALSE(JsonText(made["pinyin"]).IsEmpty());
}

TEST_F(BillNames, StoppedPartnerAndProductReenabled)
{
    const int customer = NewPartner(1, "张三");
    const int cola = NewProduct("可乐");
    // Both records exist but are stopped. Resolving them must return the existing ids and lift the
    // stop, not create a second record of the same name.
    Exec(CString(u"update companies set is_stop=1 where id=") + Num(customer));
    ASSERT_TRUE(client.SetProductStopped(cola, 1));

    CString name = u"张三", id, message;
    ASSERT_TRUE(dlg.ResolvePartner(1, name, id, message)) << Utf8(ShownText());
    EXPECT_EQ(_wtoi(id), customer);
    EXPECT_EQ(JsonInt(JsonMember(Record("companies", customer, "is_stop"), "is_stop")), 0);

    ASSERT_TRUE(Product(u"张三", customer, u"可乐", u"10")) << Utf8(ShownText());
    EXPECT_EQ(_wtoi(productId), cola);
    EXPECT_EQ(ProductField(cola, "is_stop"), 0);
    // The rate of the line's unit at the count decimals: the base unit holds 1, the second unit the ratio.
    EXPECT_EQ(rate, CString(u"1.00"));
    // NewProduct gives 箱 a ratio of 12, so the same product now yields kind 2 and the rate 12.00.
    ASSERT_TRUE(Product(u"张三", customer, u"可乐", u"10", u"箱")) << Utf8(ShownText());
    EXPECT_EQ(unitKind, CString(u"2"));
    EXPECT_EQ(rate, CString(u"12.00"));
}

TEST_F(BillNames, AccountQuestionReservedNamesAndCreation)
{
    // Starting from a text that is no id shows that the routine really writes the 0 for an empty
    // account.
    CString id = u"x";
    EXPECT_TRUE(dlg.ResolveAccount(u"", id));
    EXPECT_EQ(id, CString(u"0"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // A payment terminal's account may not be made, even after 确定.
    EXPECT_FALSE(dlg.ResolveAccount(u"新大陆", id));
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // This check must be fatal, since both boxes are indexed below. The order matters too: the
    // question comes first, and the conflict is reported after it is accepted.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, CString(u"账户异常"));
    EXPECT_EQ(boxes[0].text, CString(u"新大陆 账户不存在，请问是否新建此账户?"));
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(boxes[0].buttonMode, 1);
    EXPECT_EQ(boxes[1].caption, CString(u""));
    EXPECT_EQ(boxes[1].text, CString(u"与系统默认结算账户冲突，请重新输入！"));
    EXPECT_EQ(boxes[1].iconKind, 64);
    EXPECT_EQ(boxes[1].buttonMode, 0);
    EXPECT_EQ(IdByName(u"accts", u"新大陆"), 0);

    // Declined: nothing made, no other box.
    ClientHarness::AnswerBoxesWith(2);
    // Declining makes the routine fail, so the caller is stopped instead of going on without an
    // account.
    EXPECT_FALSE(dlg.ResolveAccount(u"工商银行", id));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_EQ(IdByName(u"accts", u"工商银行"), 0);

    ClientHarness::AnswerBoxesWith(1);
    ASSERT_TRUE(dlg.ResolveAccount(u"工商银行", id));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    const int bank = IdByName(u"accts", u"工商银行");
    // Id 1 is the cash account, as the last lookup of this test shows, so a new account must lie
    // above it.
    EXPECT_GT(bank, 1);
    EXPECT_EQ(_wtoi(id), bank);

    // Found: no question; a picked id is kept, one left from an earlier pick is not.
    dlg.m_strAccountId = Num(bank);
    ASSERT_TRUE(dlg.ResolveAccount(u"工商银行", id));
    EXPECT_EQ(_wtoi(id), bank);
    // The member still holds the bank's id while the text says 现金. A picked id counts only as long
    // as it fits the name.
    ASSERT_TRUE(dlg.ResolveAccount(u"现金", id));
    EXPECT_EQ(id, CString(u"1"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillNames, AccountLookupFailureStopsWithoutTheQuestion)
{
    h.KillService();
    // Stopping the service is not enough if the client can start it again, so its executable is
    // made unusable as well.
    h.BreakServiceExecutable();
    CString id;
    // A failed request is not the same as "no such account". Taking it for that would offer to
    // create an account that may already exist.
    EXPECT_FALSE(dlg.ResolveAccount(u"工商银行", id));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    EXPECT_FALSE(boxes.empty()); // the request's own error
    for (const ShownBox& box : boxes)
        EXPECT_NE(box.caption, CString(u"账户异常")) << Utf8(box.text);
}

TEST_F(BillNames, UnknownProductWithoutTheRightStops)
{
    // A product made for an earlier line stays when a later line stops.
    ASSERT_TRUE(Product(u"零售客户", 1, u"雪碧", u"3")) << Utf8(ShownText());
    // Copied now, because the next Product call empties productId.
    const int sprite = _wtoi(productId);
    EXPECT_GT(sprite, 0);
    // Making 雪碧 raised this flag; it is reset so that the check below speaks for the refused
    // product alone.
    h.Main().m_bProductsChanged = 0;

    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    // The refusal leaves a message and no box, and nothing is written for the unknown name.
    EXPECT_FALSE(Product(u"零售客户", 1, u"芬达", u"3"));
    EXPECT_EQ(msg, CString(u"不存在该货品，且操作员无新增货品权限！\r\n"));
    EXPECT_EQ(IdByName(u"products", u"芬达"), 0);
    EXPECT_EQ(IdByName(u"products", u"雪碧"), sprite);
    // The flag is read through load(), being atomic: the save's worker can set it while another
    // thread reads it.
    EXPECT_EQ(h.Main().m_bProductsChanged.load(), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // A known product needs no right.
    EXPECT_TRUE(Product(u"零售客户", 1, u"雪碧", u"3"));
    EXPECT_EQ(_wtoi(productId), sprite);
}

TEST_F(BillNames, NewProductTakesThePriceOfItsBill)
{
    const int customer = NewPartner(1, "张三");
    struct Case {
        bool sale;
        const char16_t* partner;
        int partnerId;
        const char16_t* name;
        // One column takes the bill's price and the other two stay 0, so a price that lands in the
        // wrong column fails, and so does one written to several.
        double pur, sale_, trade;
        double customerPrice; // -1 for none written
    };
    for (const Case& c : {
             Case{true, u"零售客户", 1, u"甲品", 0, 4.5, 0, -1},
             Case{true, u"批发客户", 2, u"乙品", 0, 0, 4.5, -1},
             Case{true, u"张三", customer, u"丙品", 0, 0, 4.5, 4.5},
             Case{false, u"零散供应商", 3, u"丁品", 4.5, 0, 0, -1},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.name)));
        // The mode has to be set before the product is resolved, since it decides which price
        // column is filled.
        c.sale ? Sale() : Purchase();
        h.Main().m_bProductsChanged = 0;
        ASSERT_TRUE(Product(c.partner, c.partnerId, c.name, u"4.5")) << Utf8(ShownText());
        const int id = _wtoi(productId);
        ASSERT_GT(id, 0);
        // No unit was named, so the line is in the base unit.
        EXPECT_EQ(unitKind, CString(u"1"));
        EXPECT_EQ(rate, CString(u"1")); // left as the line had it
        EXPECT_EQ(h.Main().m_bProductsChanged.load(), 1);
        const Json::Value made = Record("products", id, "code,remark,pur_prc,sale_prc,trade_prc,ratio,unit2");
        EXPECT_EQ(JsonText(made["code"]), code);
        EXPECT_EQ(JsonText(made["remark"]), CString(u"备注"));
        EXPECT_DOUBLE_EQ(JsonReal(made["pur_prc"]), c.pur);
        EXPECT_DOUBLE_EQ(JsonReal(made["sale_prc"]), c.sale_);
        EXPECT_DOUBLE_EQ(JsonReal(made["trade_prc"]), c.trade);
        // The named customer gets a price of its own beside the wholesale one; the built-in
        // partners get none, which reads as -1.
        EXPECT_DOUBLE_EQ(StoredCustomerPrice(c.partnerId, id, 1), c.customerPrice);
    }
}

TEST_F(BillNames, EmptyCategoryGivesTwoAndEmptyUnitAddsNone)
{
    const int units = UnitCount();
    ASSERT_TRUE(Product(u"零售客户", 1, u"散装糖", u"6")) << Utf8(ShownText());
    // Category 2 is what a product gets when the line names none.
    EXPECT_EQ(ProductField(_wtoi(productId), "ptype_id"), 2);
    EXPECT_EQ(UnitCount(), units);

    CString category;
    ASSERT_TRUE(dlg.EnsureCategory(u"", category));
    EXPECT_EQ(category, CString(u"2"));

    // A named category and unit are made once and found afterwards.
    ASSERT_TRUE(Product(u"零售客户", 1, u"袋装糖", u"6", u"袋", u"糖果"));
    const int sweets = IdByName(u"ptypes", u"糖果");
    // An id above 2 shows that a new category was made and the default was not reused.
    EXPECT_GT(sweets, 2);
    EXPECT_EQ(ProductField(_wtoi(productId), "ptype_id"), sweets);
    EXPECT_EQ(UnitCount(), units + 1);
    // The second product repeats the same category and unit, so both must be found: the category
    // id is the same and the unit count does not grow.
    ASSERT_TRUE(Product(u"零售客户", 1, u"盒装糖", u"6", u"袋", u"糖果"));
    EXPECT_EQ(ProductField(_wtoi(productId), "ptype_id"), sweets);
    EXPECT_EQ(UnitCount(), units + 1);
    EXPECT_TRUE(dlg.EnsureCategory(u"糖果", category));
    EXPECT_EQ(_wtoi(category), sweets);
}

TEST_F(BillNames, SecondUnitPurchasePriceDividedByTheRatio)
{
    Purchase();
    const int cola = NewProduct("可乐"); // 个, and 箱 of 12
    // 2 boxes at 24 a box: 2 a piece.
    ASSERT_TRUE(Product(u"零散供应商", 3, u"可乐", u"24", u"箱")) << Utf8(ShownText());
    EXPECT_EQ(_wtoi(productId), cola);
    EXPECT_EQ(unitKind, CString(u"2"));
    EXPECT_EQ(rate, CString(u"12.00"));
    // The line's 24 is for a box of 12, but pur_prc is kept for the base unit: 24 / 12 = 2.
    EXPECT_DOUBLE_EQ(ProductField(cola, "pur_prc"), 2);

    // In the base unit the list price is the piece's.
    ASSERT_TRUE(Product(u"零散供应商", 3, u"可乐", u"2.5", u"个"));
    EXPECT_EQ(unitKind, CString(u"1"));
    // A purchase overwrites the price that was there, 2 becoming 2.5. Sale prices behave
    // differently and are filled only when missing.
    EXPECT_DOUBLE_EQ(ProductField(cola, "pur_prc"), 2.5);
}

TEST_F(BillNames, SalePricesFilledOnlyWhereTheProductHasNone)
{
    const int cola = NewProduct("可乐"); // sale_prc 10, no trade_prc
    ASSERT_TRUE(Product(u"批发客户", 2, u"可乐", u"96", u"箱")) << Utf8(ShownText());
    // The product had no wholesale price, so the box price is stored per piece: 96 / 12 = 8. The
    // next line asks 9 and must leave the 8 in place.
    EXPECT_DOUBLE_EQ(ProductField(cola, "trade_prc"), 8);
    ASSERT_TRUE(Product(u"批发客户", 2, u"可乐", u"9"));
    EXPECT_DOUBLE_EQ(ProductField(cola, "trade_prc"), 8);
    ASSERT_TRUE(Product(u"零售客户", 1, u"可乐", u"11"));
    // NewProduct already set 10, so the 11 on this line is not taken over.
    EXPECT_DOUBLE_EQ(ProductField(cola, "sale_prc"), 10);

    // A price of 0 counts as none, so the same line that was ignored above now fills it.
    Exec(CString(u"update products set sale_prc=0 where id=") + Num(cola));
    ASSERT_TRUE(Product(u"零售客户", 1, u"可乐", u"11"));
    EXPECT_DOUBLE_EQ(ProductField(cola, "sale_prc"), 11);
    // Walk-in customers have no customer prices.
    EXPECT_EQ(StoredCustomerPrice(1, cola, 1), -1);
    // Kind 2 is asked for here because the wholesale customer's first line was in boxes.
    EXPECT_EQ(StoredCustomerPrice(2, cola, 2), -1);
}

TEST_F(BillNames, CustomerPriceRewritten)
{
    const int customer = NewPartner(1, "张三");
    const int cola = NewProduct("可乐");
    // An existing price of 1.5 is needed so that the next call has something to replace.
    ASSERT_TRUE(client.WriteCustomerPrice(customer, cola, 1, 1.5, 0));

    // This setting decides whether a line's price replaces the customer's stored one: with 1 it
    // does, 1.5 becoming 1.8.
    h.Main().m_nIsUseCustPrice = 1;
    ASSERT_TRUE(Product(u"张三", customer, u"可乐", u"1.8")) << Utf8(ShownText());
    EXPECT_DOUBLE_EQ(StoredCustomerPrice(customer, cola, 1), 1.8);
    // A box line sets the box's own price; the piece's stays.
    ASSERT_TRUE(Product(u"张三", customer, u"可乐", u"20", u"箱"));
    // The customer price is kept per unit kind and as entered, so the 20 is not divided by 12 as a
    // purchase price would be.
    EXPECT_DOUBLE_EQ(StoredCustomerPrice(customer, cola, 2), 20);
    EXPECT_DOUBLE_EQ(StoredCustomerPrice(customer, cola, 1), 1.8);

    h.Main().m_nIsUseCustPrice = 0;
    ASSERT_TRUE(Product(u"张三", customer, u"可乐", u"1.6"));
    // With the setting off, the line's 1.6 is ignored and the 1.8 written earlier remains.
    EXPECT_DOUBLE_EQ(StoredCustomerPrice(customer, cola, 1), 1.8);
}

TEST_F(BillNames, SalesmanByPickOrName)
{
    Json::Value reply;
    ASSERT_TRUE(client.AddUser(u"小王", reply)) << Utf8(ShownText());
    const int wang = JsonInt(JsonMember(reply, "id"));
    ASSERT_GT(wang, 1);

    CString id;
    ASSERT_TRUE(dlg.ResolveSalesman(u"小王", id));
    EXPECT_EQ(_wtoi(id), wang);
    // An unknown salesman neither stops the save nor creates a user; the bill just carries 0.
    ASSERT_TRUE(dlg.ResolveSalesman(u"无此人", id));
    EXPECT_EQ(id, CString(u"0"));
    ASSERT_TRUE(dlg.ResolveSalesman(u"", id));
    EXPECT_EQ(id, CString(u"0"));

    // Unlike an account, a picked salesman wins even when the name belongs to someone else, here 1
    // against the id of 小王.
    dlg.m_strSalesmanId = u"1"; // the picker's choice decides
    ASSERT_TRUE(dlg.ResolveSalesman(u"小王", id));
    EXPECT_EQ(id, CString(u"1"));
}

TEST_F(BillNames, ResolvesOnAWorkerThread)
{
    // The save runs these off the window's thread; a box is answered there too.
    BOOL partnerOk = FALSE, accountOk = FALSE, productOk = FALSE;
    CString name = u"李四", partnerId, message, accountId;
    // The order matters, because the product call needs the partner id that the first call fills
    // in. Results are collected in variables and checked after the join.
    std::thread worker([&] {
        partnerOk = dlg.ResolvePartner(1, name, partnerId, message);
        accountOk = dlg.ResolveAccount(u"微信", accountId);
        productOk = Product(u"李四", _wtoi(partnerId), u"矿泉水", u"2");
    });
    worker.join();
    EXPECT_TRUE(partnerOk);
    EXPECT_TRUE(accountOk);
    EXPECT_TRUE(productOk);
    EXPECT_EQ(IdByName(u"companies", u"李四"), _wtoi(partnerId));
    EXPECT_EQ(IdByName(u"accts", u"微信"), _wtoi(accountId));
    EXPECT_DOUBLE_EQ(StoredCustomerPrice(_wtoi(partnerId), _wtoi(productId), 1), 2);
    // The new account asks one question; the new partner and product are made without one.
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

} // namespace
} // namespace oxa::test
