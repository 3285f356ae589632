// Customers and suppliers over older-layout files, on both number declarations.
#include "PartnersFixture.h"

#include <MVBLL/ChangeTracking.h>

#include <functional>
#include <vector>

namespace oxa::test {
namespace {

// Each test fills a fresh store with AddPartner, AddBill, AddJournalRow or plain SQL, calls the
// fixture's CCustomerBLL, and reads the rows back with PartnerText, Count or ScalarText. The
// methods answer with a number and explain a refusal in the shared msg, which the next call may
// change, so a message is checked right after its call. Failures planted with FailNthWrite show
// whether a change lands whole or not at all, and are cleared before the store is used for the
// next check. Many tests are sequences whose later steps start from the rows that the earlier ones
// left.
constexpr const char* kNameTaken =
    "您输入的客户名称已经在客户资料或供应商资料中存在，不允许重复添加！\r\n提示:如果该客户资料未出现在列表中，请选择“显示全部”。";

// ifnull is needed because one NULL operand turns a whole || chain into NULL, which would hide the
// other columns. The fields read name, full name, code, contact, Mobile, Tel, IsDisable, so an
// expected text ending in 111:111:0 means both telephone columns hold 111 and the partner is
// enabled.
const CString kDetails = u"CompanyName || ':' || ifnull(FullName, '') || ':' || CompanyCode || ':' || "
                         u"ifnull(Contact, '') || ':' || ifnull(Mobile, '') || ':' || ifnull(Tel, '') || ':' || IsDisable";

// The number at the end of the code is counted up: A0099 keeps its zero padding and becomes A0100,
// while S999 grows a digit to S1000.
TEST_P(LegacyPartners, NewCodesFollowTheLastPartnerOfTheSameKind)
{
    AddPartner(db(), {.name = u"老客户", .type = 1, .code = u"A0099"});
    AddPartner(db(), {.name = u"老供应商", .type = 2, .code = u"S999"});
    AddPartner(db(), {.name = u"联系人", .type = 3, .code = u"LX"});

    struct Case {
        const char16_t* name;
        int type;
        const char* code; // given to the new partner
    };
    // The order of the cases matters. The third expects A0101 only because the first has already
    // stored A0100, and the supplier inserted between them must not disturb the customers' count.
    const Case cases[] = {
        {u"新客户", 1, "A0100"},
        {u"新供应商", 2, "S1000"}, // not the customers' next code
        {u"再一个客户", 1, "A0101"},
        {u"新联系人", 3, ""},      // the last contact's code has no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        // The empty code, the fourth argument, asks for a generated one.
        const int id = partners.InsertCompany(db(), c.name, c.name, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                              0, c.type, msg);
        // The built-in rows hold ids 1 and 2 and a failed insert gives -1, so a new partner's id
        // must be above 2.
        ASSERT_GT(id, 2) << Utf8(msg);
        EXPECT_EQ(PartnerText(id, u"CompanyCode"), c.code);
    }
    // A code given is kept; a kind without any partner gives none.
    const int coded = partners.InsertCompany(db(), u"有编码", u"", u"Z-7", u"", u"", u"", u"", u"", u"", u"", u"",
                                             u"", 0, 2, msg);
    EXPECT_EQ(PartnerText(coded, u"CompanyCode"), "Z-7");
    // The supplier just added with Z-7 is now the last of its kind, so the next code follows it
    // and not the higher-numbered S1000.
    EXPECT_EQ(Utf8(partners.GetNewCustomerCode(db(), 2, msg)), "Z-8");
    EXPECT_EQ(Utf8(partners.GetNewCustomerCode(db(), 4, msg)), "");
}

TEST_P(LegacyPartners, InsertWritesTheNewRowAsTheBillsExpectIt)
{
    // Set before the first insert, since the checks below count rows in OperateData and plant a
    // failure there.
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    // The name has blanks around it and a quote inside: the blanks go and the quote becomes an
    // asterisk. The code is empty, so one is generated, and 150 is the opening amount.
    const int customer = partners.InsertCompany(db(), u" 张三'店 ", u"张三商店", u"", u"老张", u"138", u"0571",
                                                u"z@x.cn", u"123", u"西湖路", u"310000", u"150", u"常客", 1, 1, msg);
    ASSERT_GT(customer, 2) << Utf8(msg);
    // The name is cleaned; the telephone goes into both columns; the opening amount is owed through its bill.
    EXPECT_EQ(PartnerText(customer, kDetails), "张三*店:张三商店:KH0002:老张:138:138:0");
    // The comparisons yield 1 or 0 in SQL, so the dates are checked without knowing the clock:
    // both are equal and 19 characters long. No column is wrapped in ifnull here, so a NULL in one
    // of them would fail the whole check.
    EXPECT_EQ(PartnerText(customer, u"Fax || ':' || Email || ':' || QQ || ':' || Address || ':' || PostCode || ':' || "
                                    u"Remark || ':' || IsBoth || ':' || CompanyType || ':' || ContactGroup || ':' || "
                                    u"UserID || ':' || UserName || ':' || (CreateDate = LastUpdateDate) || ':' || "
                                    u"length(CreateDate) || ':' || (SearchCode <> '')"),
              "0571:z@x.cn:123:西湖路:310000:常客:1:1:客户:0:Admin:1:19:1");
    // printf gives the same text whether the column is declared as text or as a number, so one
    // expected value serves both runs.
    EXPECT_EQ(PartnerText(customer, u"printf('%.2f/%.2f', CurAmount, InitAmount)"), "150.00/150.00");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE TName = 'Companies' AND CName = 'CompanyID' AND "
                    u"OType = 'A' AND CValue = '" + Text(customer) + u"'"),
              1);

    // The short form takes only a name and a kind; the name also fills FullName and the opening
    // amount is 0.
    const int supplier = partners.InsertCompany(db(), u"批发商", 2, msg);
    EXPECT_EQ(PartnerText(supplier, u"CompanyName || ':' || FullName || ':' || ContactGroup || ':' || "
                                    u"printf('%.2f', InitAmount) || ':' || CompanyType"),
              "批发商:批发商:供应商:0.00:2");
    // The new row and its record in the change journal land together.
    store.FailNthWrite(u"OperateData", 1, WriteKind::Insert);
    // The journal insert is made to fail, so the partner's row must be undone with it; the count
    // of 0 below proves that.
    EXPECT_EQ(partners.InsertCompany(db(), u"新客户", 1, msg), -1);
    // Cleared here so that the planted failure cannot reach the inserts further down.
    store.ClearPlantedFailures();
    // rfind with position 0 tests for a prefix. The statement text after "sql:" is left open.
    EXPECT_EQ(Utf8(msg).rfind("新增客户[新客户]失败!\r\nplanted failure\r\nsql:", 0), 0u) << Utf8(msg);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyName = '新客户'"), 0);

    // An empty name (also one of blanks) writes nothing.
    const int before = Count(u"SELECT COUNT(*) FROM Companies");
    EXPECT_EQ(partners.InsertCompany(db(), u"  ", 1, msg), -1);
    // A full name does not stand in for the missing name.
    EXPECT_EQ(partners.InsertCompany(db(), u"", u"x", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 0, 1, msg), -1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies"), before);
}

TEST_P(LegacyPartners, ANameInUseGivesTheExistingPartnerInsteadOfASecond)
{
    // The partner is a disabled supplier, while the inserts below mostly ask for a customer: a
    // name is shared between the two kinds, and a disabled partner still holds it.
    const long long id = AddPartner(db(), {.name = u"老王", .type = 2, .code = u"GYS0100", .phone = u"111",
                                           .disabled = true});
    const int rows = Count(u"SELECT COUNT(*) FROM Companies");

    // The bill writers' form only enables the partner; its details stay.
    EXPECT_EQ(partners.InsertCompany(db(), u"老王", 1, msg), id);
    // FullName and the contact are still empty and the code is unchanged; only the last field went
    // from 1 to 0.
    EXPECT_EQ(PartnerText(id, kDetails), "老王::GYS0100::111:111:0");

    // The full form takes the new details, keeps the stored code and enables the partner.
    store.Exec(u"UPDATE Companies SET IsDisable = 1 WHERE CompanyID = " + Text(id));
    // Nearly every argument differs from the stored row, so the check below shows which ones are
    // taken over.
    EXPECT_EQ(partners.InsertCompany(db(), u"老王", u"王记批发", u"NEW1", u"王五", u"222", u"", u"", u"", u"", u"",
                                     u"", u"", 1, 1, msg),
              id);
    // Contact and telephone are new. The code NEW1, the kind 1 and the IsBoth value 1 are not
    // taken over, and FullName ends up as the partner's name, not as the full name passed in.
    EXPECT_EQ(PartnerText(id, kDetails + u" || ':' || CompanyType || ':' || IsBoth"),
              "老王:老王:GYS0100:王五:222:222:0:2:0");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies"), rows);

    // When the existing partner cannot be updated the insert fails and nothing changes.
    store.Exec(u"UPDATE Companies SET IsDisable = 1 WHERE CompanyID = " + Text(id));
    store.FailNthWrite(u"Companies", 1, WriteKind::Update);
    // The answer is -1 and not the existing id, so a caller cannot mistake the failed update for
    // success.
    EXPECT_EQ(partners.InsertCompany(db(), u"老王", u"", u"", u"赵六", u"333", u"", u"", u"", u"", u"", u"", u"", 0,
                                     2, msg),
              -1);
    EXPECT_NE(Utf8(msg).find("planted failure"), std::string::npos) << Utf8(msg);
    store.ClearPlantedFailures();
    // The contact is still 王五 and the partner is still disabled, so neither the details nor the
    // enabling got through.
    EXPECT_EQ(PartnerText(id, kDetails), "老王:老王:GYS0100:王五:222:222:1");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies"), rows);

    // A contact of the name does not count: the partner is added.
    AddPartner(db(), {.name = u"通讯录里的人", .type = 3});
    // The count of two rows below shows that a partner was really added and the contact not
    // reused.
    EXPECT_GT(partners.InsertCompany(db(), u"通讯录里的人", 1, msg), id);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyName = '通讯录里的人'"), 2);
}

TEST_P(LegacyPartners, AChangedOpeningAmountMovesTheArrearsByTheDifference)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id =
        AddPartner(db(), {.name = u"客户甲", .type = 1, .code = u"KH0100", .initAmount = 100, .curAmount = 100});
    // All three flags are raised first so that a reset can be seen: the change must clear IsSend
    // and IsDisable but leave IsSend_CurAmount at 1.
    store.Exec(u"UPDATE Companies SET IsSend = 1, IsSend_CurAmount = 1, IsDisable = 1");
    // The price row starts with the old name, code and search code, copies that the change has to
    // carry along.
    store.Exec(u"INSERT INTO CompPrice(CompanyID, CompanyName, CompanyCode, CompSearchCode, ProductName, UnitName, "
               u"Price) VALUES (" + Text(id) + u", '客户甲', 'KH0100', 'KHJ', '苹果', '个', 3)");
    const CString state = u"printf('%.2f/%.2f', CurAmount, InitAmount) || ':' || IsSend || ':' || IsSend_CurAmount";

    struct Step {
        const char16_t* opening;
        const char* state;
    };
    // Each step starts from the amount the last one left: 100 to 80 moves the arrears by -20, 80
    // to 80 by 0, 80 to 0 by -80, and 0 to 12.5 by +12.50.
    const Step steps[] = {
        {u"80", "80.00/80.00:0:1"},
        {u" 80 ", "80.00/80.00:0:1"}, // the same amount moves nothing
        {u"", "0.00/0.00:0:1"},       // empty is 0
        {u"12.5", "12.50/12.50:0:1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Utf8(s.opening));
        ASSERT_EQ(partners.UpdateCompany(db(), static_cast<int>(id), u"客户乙", u"乙公司", u"KH0200", u"", u"139", u"",
                                         u"", u"", u"", u"", s.opening, u"", 0, msg),
                  1)
            << Utf8(msg);
        EXPECT_EQ(PartnerText(id, state), s.state);
    }
    // Unlike an insert that meets an existing name, a change does store the code given, here
    // KH0200.
    EXPECT_EQ(PartnerText(id, kDetails), "客户乙:乙公司:KH0200::139:139:0");
    // The partner prices carry the new name, code and search code.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT CompanyName || ':' || CompanyCode || ':' || (CompSearchCode <> 'KHJ') "
                                    u"FROM CompPrice")),
              "客户乙:KH0200:1");
    // Four successful changes leave a single 'U' row for the partner, not one for each call.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE TName = 'Companies' AND OType = 'U'"), 1);
}

TEST_P(LegacyPartners, AChangeIsRefusedOrFailsWhole)
{
    const long long id =
        AddPartner(db(), {.name = u"客户甲", .type = 1, .code = u"KH0100", .initAmount = 100, .curAmount = 100});
    AddPartner(db(), {.name = u"供应商乙", .type = 2});
    AddPartner(db(), {.name = u"联系人丙", .type = 3});
    store.Exec(u"INSERT INTO CompPrice(CompanyID, CompanyName, CompanyCode, ProductName, UnitName, Price) VALUES (" +
               Text(id) + u", '客户甲', 'KH0100', '苹果', '个', 3)");
    const CString state = u"CompanyName || ':' || printf('%.2f/%.2f', CurAmount, InitAmount)";
    // The name is passed as the full name too, and the code stays the partner's own, so the cases
    // differ only in name, opening amount and id.
    auto update = [&](const char16_t* name, const char16_t* opening, long long who) {
        return partners.UpdateCompany(db(), static_cast<int>(who), name, name, u"KH0100", u"", u"", u"", u"", u"", u"",
                                      u"", opening, u"", 0, msg);
    };

    // Another customer's or supplier's name: 2, nothing written.
    EXPECT_EQ(update(u"供应商乙", u"80", id), 2);
    // The whole text is compared, line break included, so any change to the wording must be made
    // here as well.
    EXPECT_EQ(Utf8(msg), kNameTaken);
    EXPECT_EQ(PartnerText(id, state), "客户甲:100.00/100.00");
    // A contact's name is free; its own name too.
    EXPECT_EQ(update(u"联系人丙", u"100", id), 1) << Utf8(msg);
    // The same call again: now the partner itself holds the name, and its own row must not count
    // as a clash.
    EXPECT_EQ(update(u"联系人丙", u"100", id), 1) << Utf8(msg);

    // A partner that is no customer or supplier cannot be changed.
    EXPECT_EQ(update(u"无此人", u"5", 999), -1);
    // The message names the partner by the name passed in, since no row exists to read one from.
    EXPECT_EQ(Utf8(msg), "查找不到客户/供应商的资料数据，名称=无此人");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyName = '无此人'"), 0);

    // A failure late in the change (the partner prices) leaves arrears, row and prices as they were.
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Update);
    // The opening amount changes from 100 to 80 along with the name, so there are arrears, a
    // partner row and a price row to undo.
    EXPECT_EQ(update(u"客户丁", u"80", id), -1);
    store.ClearPlantedFailures();
    EXPECT_NE(Utf8(msg).find("planted failure"), std::string::npos) << Utf8(msg);
    // The message shows the failed statement with its values.
    EXPECT_NE(Utf8(msg).find("UPDATE CompPrice"), std::string::npos) << Utf8(msg);
    EXPECT_NE(Utf8(msg).find("'客户丁'"), std::string::npos) << Utf8(msg);
    // The name is the one from the last successful change above, not the one the partner was
    // created with.
    EXPECT_EQ(PartnerText(id, state), "联系人丙:100.00/100.00");
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT CompanyName FROM CompPrice")), "联系人丙");
}

TEST_P(LegacyPartners, ArrearsAreKeptWithTwoDecimals)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = AddPartner(db(), {.name = u"客户甲", .type = 1});
    // One addition or subtraction with the stored text expected after it, which differs between
    // the two declarations.
    struct Step {
        bool add;
        double amount;
        const char* text;    // as a file with TEXT columns keeps it
        const char* numeric; // as a NUMERIC column keeps it
    };
    // The steps build on each other, in cents: 1013, then 1013 - 2000 = -987, then -987 + 987 = 0,
    // then 0 + 50 = 50, then 50 + 13 = 63.
    const Step steps[] = {
        {true, 10.126, "10.13", "10.13"},
        {false, 20, "-9.87", "-9.87"},
        {true, 9.874, "0.00", "0"},
        {false, -0.5, "0.50", "0.5"}, // a negative amount moves the other way
        {true, 0.125, "0.63", "0.63"}, // summed in cents, half a cent up (not 0.625 printed as 0.62)
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.amount);
        const int answer = s.add ? partners.AddCurrentAmount(db(), static_cast<int>(id), s.amount, msg)
                                 : partners.DecCurrentAmount(db(), static_cast<int>(id), s.amount, msg);
        ASSERT_EQ(answer, 1) << Utf8(msg);
        // CAST shows the value as it is stored. A printf with two decimals would hide the
        // difference between "0.00" in a text column and "0" in a numeric one.
        EXPECT_EQ(PartnerText(id, u"CAST(CurAmount AS TEXT)"), GetParam() == NumberColumns::Text ? s.text : s.numeric);
    }
    // As with UpdateCompany, repeated changes of one partner leave a single 'U' row.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE TName = 'Companies' AND OType = 'U'"), 1);
    // A partner that is not there: nothing written, still 1.
    EXPECT_EQ(partners.AddCurrentAmount(db(), 999, 5, msg), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyID = 999"), 0);
}

TEST_P(LegacyPartners, PartnersWithBusinessAreNotDeleted)
{
    AddPartnerWithId(57, u"老客户", 1);
    AddBill(db(), {.kind = BillKind::Sale, .companyId = 1});
    AddBill(db(), {.kind = BillKind::Purchase, .companyId = 2});
    // Partner 57 has a journal entry and no bill, and its refusal names neither kind nor bill.
    AddJournalRow(db(), {.companyId = 57});

    struct Case {
        int id;
        const char* message;
    };
    const Case cases[] = {
        {1, "该客户关联有销售单据，不允许删除数据!"},
        {2, "该供应商关联有采购单据，不允许删除数据!"},
        {57, "不允许删除该数据!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied so that a text left by the previous case cannot pass for this one's.
        msg.Empty();
        EXPECT_EQ(partners.DeleteCompany(db(), c.id, msg), -1);
        EXPECT_EQ(Utf8(msg), c.message);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyID = " + Text(c.id)),
                  1);
    }
    // A refused deletion must not be queued either.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM UpLoadList"), 0);
    // The refusal goes to the log as well as to msg.
    EXPECT_NE(log.All().find("不允许删除该数据!"), std::string::npos);
}

TEST_P(LegacyPartners, BusinessIsOrdinaryBillsOrdersAndJournalEntries)
{
    // The add function runs after the partner exists and gets its id, so each case attaches its
    // own kind of record to a partner of its own.
    struct Case {
        const char* what;
        std::function<void(long long)> add;
        bool business;
    };
    const Case cases[] = {
        {"nothing", [](long long) {}, false},
        {"an opening-arrears bill",
         [&](long long id) {
             // Bill type 0 together with IsSystem = 1 makes this an opening-arrears bill, which
             // must not block the deletion.
             const long long bill = AddBill(db(), {.kind = BillKind::Sale, .billType = 0, .companyId = id});
             store.Exec(u"UPDATE SaleBills SET IsSystem = 1 WHERE SaleID = " + Text(bill));
         },
         false},
        {"a sales bill", [&](long long id) { AddBill(db(), {.kind = BillKind::Sale, .companyId = id}); }, true},
        {"a purchase bill", [&](long long id) { AddBill(db(), {.kind = BillKind::Purchase, .companyId = id}); }, true},
        {"a sale order",
         [&](long long id) { store.Exec(u"INSERT INTO SaleOrderBills(CompanyID) VALUES (" + Text(id) + u")"); }, true},
        {"a journal entry", [&](long long id) { AddJournalRow(db(), {.companyId = id}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long id = AddPartner(db(), {.type = 1});
        c.add(id);
        const int count = partners.IsHasBills(db(), static_cast<int>(id), msg);
        // Only the sign of the count matters; its value is printed on failure.
        EXPECT_EQ(count > 0, c.business) << count;
        // DeleteCompany must agree with IsHasBills: -1 where there is business, 1 where there is
        // none.
        EXPECT_EQ(partners.DeleteCompany(db(), static_cast<int>(id), msg), c.business ? -1 : 1);
    }
}

TEST_P(LegacyPartners, DeletingTakesTheOpeningBillsAndPricesAndQueuesThePartner)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = AddPartner(db(), {.name = u"客户甲", .type = 1});
    // The second partner and its opening bill show that a deletion touches only the rows of the id
    // given.
    const long long other = AddPartner(db(), {.name = u"客户乙", .type = 1});
    const CString ids = Text(id);
    AddBill(db(), {.kind = BillKind::Sale, .billType = 0, .companyId = id, .ledgerRows = false});
    AddBill(db(), {.kind = BillKind::Sale, .billType = 0, .companyId = other, .ledgerRows = false});
    store.Exec(u"UPDATE SaleBills SET IsSystem = 1");
    // Two price rows are needed, because the failure planted below strikes the second deletion
    // from CompPrice.
    store.Exec(u"INSERT INTO CompPrice(CompanyID, CompanyName, ProductName, UnitName, Price) VALUES (" + ids +
               u", '客户甲', '苹果', '个', 3), (" + ids + u", '客户甲', '梨', '个', 2)");
    // The counts read partners, sales bills, partner prices, queued records.
    const CString left = u"SELECT (SELECT COUNT(*) FROM Companies) || ':' || (SELECT COUNT(*) FROM SaleBills) || ':' "
                         u"|| (SELECT COUNT(*) FROM CompPrice) || ':' || (SELECT COUNT(*) FROM UpLoadList)";

    // A failing step leaves everything in place.
    store.FailNthWrite(u"CompPrice", 2, WriteKind::Delete);
    EXPECT_EQ(partners.DeleteCompany(db(), static_cast<int>(id), msg), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Utf8(msg).rfind("1:删除客户资料执行失败!\r\n2:", 0), 0u) << Utf8(msg);
    // Two built-in partners and two added here make 4; the price row deleted before the failure is
    // back, and nothing is queued.
    EXPECT_EQ(Utf8(store.ScalarText(left)), "4:2:2:0");

    ASSERT_EQ(partners.DeleteCompany(db(), static_cast<int>(id), msg), 1) << Utf8(msg);
    // One partner and its opening bill are gone and so are both prices, while the other partner's
    // bill stays and one record is queued.
    EXPECT_EQ(Utf8(store.ScalarText(left)), "3:1:0:1");
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT TableID || ':' || RecID || ':' || TableName FROM UpLoadList")),
              "4:" + std::to_string(id) + ":Companies");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE OType = 'D' AND CValue = '" + ids + u"'"), 1);

    // A partner that is not there queues nothing.
    EXPECT_EQ(partners.DeleteCompany(db(), 999, msg), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM UpLoadList"), 1);
}

TEST_P(LegacyPartners, BillSelectListsTheAskedKindFirst)
{
    // 客户乙 is added before 客户甲 but expected after it, so the lists cannot simply follow the order
    // of insertion; the expected order agrees with the search codes GYSJ, KHJ, KHY.
    AddPartner(db(), {.name = u"客户乙", .type = 1, .searchCode = u"KHY"});
    AddPartner(db(), {.name = u"客户甲", .type = 1, .searchCode = u"KHJ"});
    AddPartner(db(), {.name = u"供应商甲", .type = 2, .searchCode = u"GYSJ"});
    AddPartner(db(), {.name = u"停用供应商", .type = 2, .searchCode = u"TYGYS", .disabled = true});
    AddPartner(db(), {.name = u"联系人", .type = 3, .searchCode = u"LXR"});

    struct Case {
        bool bill; // QueryCompForBillSelect (four columns), else QueryCompForSelect (two)
        int type;
        bool presets;
        const char* names;
    };
    // In the bill select the kind decides the order and which built-in partner leads, with 0
    // listing customers first; in the other select it filters, and 0 gives both kinds. The
    // disabled supplier appears in neither.
    const Case cases[] = {
        {true, 2, false, "供应商甲|客户甲|客户乙"},
        {true, 2, true, "零散供应商|供应商甲|客户甲|客户乙"},
        {true, 1, true, "零售客户|客户甲|客户乙|供应商甲"},
        {true, 0, false, "客户甲|客户乙|供应商甲"},
        {true, 3, true, ""},
        {true, 7, false, ""},
        {false, 0, false, "供应商甲|客户甲|客户乙"},
        {false, 0, true, "零散供应商|零售客户|供应商甲|客户甲|客户乙"},
        {false, 2, false, "供应商甲"},
        {false, 3, true, ""}, // contacts are no choice here
        {false, 5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bill ? "bill select, kind " : "select, kind ") << c.type);
        CppSQLite3Query rows = c.bill ? partners.QueryCompForBillSelect(db(), u"", c.presets, c.type, msg)
                                      : partners.QueryCompForSelect(db(), u"", c.presets, c.type, msg);
        // A kind without choices must give an empty result and not a null one, since the field
        // count is read next.
        ASSERT_FALSE(rows.isNull()) << Utf8(msg);
        ASSERT_EQ(rows.numFields(), c.bill ? 4 : 2);
        EXPECT_EQ(Joined(rows, u"CompanyName"), c.names);
    }
    // The blanks around the keyword are ignored, and both 供应商甲 and 客户甲 match, with the asked kind
    // 2 first.
    EXPECT_EQ(Joined(partners.QueryCompForBillSelect(db(), u" 甲 ", false, 2, msg), u"CompanyType"), "2|1");
}

TEST_P(LegacyPartners, ListsFilterByKeywordStateAndArrears)
{
    // The underscore in this name is the bait for the literal search below: as a LIKE wildcard it
    // would match any character and so bring in the other partners.
    AddPartner(db(), {.name = u"甲_店", .type = 1, .code = u"K1", .searchCode = u"JD", .phone = u"0571-1"});
    AddPartner(db(), {.name = u"乙店", .type = 1, .code = u"K2", .searchCode = u"YD", .phone = u"0571-2",
                      .curAmount = 5});
    AddPartner(db(), {.name = u"丙店", .type = 1, .code = u"K3", .disabled = true});
    AddPartner(db(), {.name = u"丁行", .type = 2, .code = u"G1", .curAmount = -3});

    EXPECT_EQ(Joined(partners.QueryCompanyList(db(), u"店", 0, 1, msg), u"CompanyName"), "甲_店|乙店");
    // With 1 as the third argument the disabled 丙店 is listed too; with 0 it is left out.
    EXPECT_EQ(Joined(partners.QueryCompanyList(db(), u"店", 1, 1, msg), u"CompanyName"), "甲_店|乙店|丙店");
    EXPECT_EQ(Joined(partners.QueryCompanyList(db(), u"_", 1, 0, msg), u"CompanyName"), "甲_店"); // "_" literally
    // Kind 0 takes customers and suppliers together, and the built-in rows do not appear.
    EXPECT_EQ(Joined(partners.QueryCompanyList(db(), u"", 0, 0, msg), u"CompanyCode"), "K1|K2|G1");
    EXPECT_EQ(Joined(partners.QueryCompanyByNameTel(db(), 1, u"店", u"0571", false, msg), u"CompanyName"),
              "乙店|甲_店");
    // Without "all" only partners with open arrears.
    EXPECT_EQ(Joined(partners.QueryByKeyword(db(), 1, u"店", false, msg), u"CompanyName"), "乙店");
    // Arrears of -3 count as open: the test is for an amount other than 0, not above it.
    EXPECT_EQ(Joined(partners.QueryByKeyword(db(), 2, u"", false, msg), u"CompanyName"), "丁行");
    // The keyword also finds partners by telephone.
    EXPECT_EQ(Joined(partners.QueryByKeyword(db(), 1, u"0571", true, msg), u"CompanyName"), "甲_店|乙店");
    EXPECT_EQ(Joined(partners.QueryCompanyByName(db(), u"丁行", msg), u"CompanyCode"), "G1");
    EXPECT_EQ(partners.GetCompanyIDByName(db(), u"丁行"), Count(u"SELECT CompanyID FROM Companies WHERE CompanyName = '丁行'"));
    // An unknown name gives 0, so callers must not take 0 for a partner's id.
    EXPECT_EQ(partners.GetCompanyIDByName(db(), u"无此人"), 0);
}

TEST_P(LegacyPartners, ChecksOfNamesAndOrdinaryPartners)
{
    // The two built-in partners do not count as data.
    EXPECT_FALSE(partners.HaveCustData(db()));
    EXPECT_FALSE(partners.HaveSuppData(db()));
    // The partner with id 3 is enabled and not deleted, yet HaveCustData still answers false
    // below.
    AddPartnerWithId(3, u"编号三", 1);
    const long long disabled = AddPartner(db(), {.name = u"停用客户", .type = 1, .disabled = true});
    const long long deleted = AddPartner(db(), {.name = u"删除客户", .type = 1});
    store.Exec(u"UPDATE Companies SET IsDelete = 1 WHERE CompanyID = " + Text(deleted));
    EXPECT_FALSE(partners.HaveCustData(db()));
    AddPartner(db(), {.name = u"供应商", .type = 2});
    EXPECT_TRUE(partners.HaveSuppData(db()));
    // The supplier just added must not make the customers' check true.
    EXPECT_FALSE(partners.HaveCustData(db()));

    EXPECT_TRUE(partners.IsExisted(db(), u"停用客户", 0, msg));
    // Passing the partner's own id leaves its row out of the search, which lets a partner keep its
    // name when it is edited.
    EXPECT_FALSE(partners.IsExisted(db(), u"停用客户", static_cast<int>(disabled), msg));
    AddPartner(db(), {.name = u"联系人", .type = 3});
    EXPECT_FALSE(partners.IsExisted(db(), u"联系人", 0, msg));
    // The form without an id does count contacts, so the two forms disagree about this name.
    EXPECT_TRUE(partners.IsExisted(db(), CString(u"联系人")));

    // A marker value, to show that the output argument is not touched when no customer is found.
    CString idText = u"unchanged";
    EXPECT_EQ(partners.IsExistedCustName(db(), u"供应商", idText), 0);
    EXPECT_EQ(Utf8(idText), "unchanged");
    // A disabled customer is found as well, and its id comes back as decimal text.
    EXPECT_EQ(partners.IsExistedCustName(db(), u"停用客户", idText), 1);
    EXPECT_EQ(Utf8(idText), std::to_string(disabled));
}

// Runs every test above once for each declaration of the number columns; GetParam gives the
// current one. Without this line the TEST_P bodies would not run at all.
INSTANTIATE_TEST_SUITE_P(Both, LegacyPartners, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
