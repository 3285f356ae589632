#include <MVBLL/CustomerBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include "BillsFixture.h"

#include <PrintText.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using oxa::test::AddPartner;
using oxa::test::BillsSuite;
using oxa::test::WriteKind;

using Writer = std::function<int(CppSQLite3DB&, CString, int, CString&)>;

// The two kinds of opening bill: a customer's sales bill, a supplier's purchase bill.
struct Kind {
    const char* name;
    int partnerType;
    const char16_t* table;
    const char16_t* prefix;
    const char16_t* counter;
    const char16_t* noPartner;
    Writer insert;
    Writer update;
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"sale", 1, u"SaleBills", u"XS", u"XSD", u"查询客户资料数据时错误!",
         [](CppSQLite3DB& db, CString amount, int id, CString& msg) {
             return CSaleBLL().InsertVirtualBill(db, amount, id, msg);
         },
         [](CppSQLite3DB& db, CString amount, int id, CString& msg) {
             return CSaleBLL().UpdateVirtualBill(db, amount, id, msg);
         }},
        {"purchase", 2, u"PurBills", u"JH", u"JHD", u"查询供应商资料数据时错误!",
         [](CppSQLite3DB& db, CString amount, int id, CString& msg) {
             return CPurBLL().InsertVirtualBill(db, amount, id, msg);
         },
         [](CppSQLite3DB& db, CString amount, int id, CString& msg) {
             return CPurBLL().UpdateVirtualBill(db, amount, id, msg);
         }},
    };
    return kinds;
}

class LegacyOpeningArrears : public BillsSuite {
protected:
    LegacyOpeningArrears()
    {
        // The kinds' prefixes, as a store that has saved bills knows them.
        store.Exec(u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES ('XSD', 'XS', '202401', 3), "
                   u"('JHD', 'JH', '202401', 3)");
    }

    long long Partner(const Kind& kind, const CString& name)
    {
        return AddPartner(db(), {.name = name, .type = kind.partnerType, .code = u"C" + name});
    }
    // The partner's bills, system bills first, each as
    // "number,type,date,code,name,amount,discount,owed,got,system,user id,user,remark".
    std::string Bills(const Kind& kind, long long partner)
    {
        CppSQLite3Query rows = mvbll::BoundQuery(
            db(),
            (u"SELECT BillCode || ',' || BillType || ',' || BillDate || ',' || IFNULL(CompanyCode, '') || ',' || "
             u"IFNULL(CompanyName, '') || ',' || CAST(BillAmount AS REAL) || ',' || CAST(DiscountAmount AS REAL) || "
             u"',' || CAST(OweAmount AS REAL) || ',' || CAST(GetAmount AS REAL) || ',' || IsSystem || ',' || "
             u"UserID || ',' || IFNULL(UserName, '') || ',' || IFNULL(Remark, '') AS Bill FROM " +
             CString(kind.table) + u" WHERE CompanyID = ? ORDER BY IsSystem DESC, BillCode")
                .GetString(),
            partner);
        return Joined(rows, u"Bill");
    }
    int BillCount(const Kind& kind) { return Count(u"SELECT COUNT(*) FROM " + CString(kind.table)); }
    double Arrears(long long partner)
    {
        CppSQLite3Query q = mvbll::BoundQuery(
            db(), u"SELECT CAST(CurAmount AS REAL) FROM Companies WHERE CompanyID = ?", partner);
        return q.getFloatField(0, -999);
    }
    // LastNO of the kind's start month; -1 when the month has no row.
    int StartCounter(const Kind& kind)
    {
        return static_cast<int>(mvbll::BoundScalar(
            db(), -1, u"SELECT LastNO FROM BillCode WHERE BillType = ? AND YearMonth = '197001'", kind.counter));
    }
    std::string Number(const Kind& kind, const char* digits)
    {
        return Utf8(kind.prefix) + "197001" + digits;
    }
};

// Amount "0" writes a bill of 0 and leaves the arrears; another amount is read as a
// number and raises them.
TEST_P(LegacyOpeningArrears, TheBillAndTheArrears)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const long long none = Partner(kind, u"零");
        const long long some = Partner(kind, u"欠");

        EXPECT_EQ(kind.insert(db(), u"0", static_cast<int>(none), msg), 1);
        EXPECT_EQ(Bills(kind, none), Number(kind, "0001") + ",0,1970-01-01,C零,零,0.0,0.0,0.0,0.0,1,0,Admin,虚拟单据");
        EXPECT_DOUBLE_EQ(Arrears(none), 0);

        EXPECT_EQ(kind.insert(db(), u"12.346元", static_cast<int>(some), msg), 1);
        EXPECT_EQ(Bills(kind, some),
                  Number(kind, "0002") + ",0,1970-01-01,C欠,欠,12.346,12.346,12.346,0.0,1,0,Admin,虚拟单据");
        EXPECT_DOUBLE_EQ(Arrears(some), 12.35); // two decimals, for suppliers alike
        EXPECT_EQ(StartCounter(kind), 2);
        // Stamped with the day, no time.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM " + CString(kind.table) +
                        u" WHERE CreateDate LIKE '____-__-__' AND LastUpdateDate = CreateDate"),
                  2);
    }
}

// Two partners in the start month: the counter moves on, so the numbers differ; a
// real bill holding the next number is stepped past.
TEST_P(LegacyOpeningArrears, TwoPartnersGetTwoNumbers)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const long long first = Partner(kind, u"甲");
        const long long second = Partner(kind, u"乙");
        const long long third = Partner(kind, u"丙");
        ASSERT_EQ(kind.insert(db(), u"5", static_cast<int>(first), msg), 1);
        ASSERT_EQ(kind.insert(db(), u"5", static_cast<int>(second), msg), 1);
        mvbll::BoundDML(db(), (u"INSERT INTO " + CString(kind.table) + u"(BillCode, BillType, BillDate) "
                               u"VALUES (?, 1, '1970-01-02')").GetString(),
                        CString(kind.prefix) + u"1970010003");
        ASSERT_EQ(kind.insert(db(), u"5", static_cast<int>(third), msg), 1);

        EXPECT_EQ(Bills(kind, first).substr(0, 12), Number(kind, "0001"));
        EXPECT_EQ(Bills(kind, second).substr(0, 12), Number(kind, "0002"));
        EXPECT_EQ(Bills(kind, third).substr(0, 12), Number(kind, "0004"));
        EXPECT_EQ(StartCounter(kind), 4);
    }
}

// An id that names no partner gets no bill, no number and no arrears.
TEST_P(LegacyOpeningArrears, AnUnknownPartnerIsRefused)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        msg = u"before";
        EXPECT_EQ(kind.insert(db(), u"150", 999, msg), -1);
        EXPECT_EQ(msg, CString(kind.noPartner));
        EXPECT_EQ(BillCount(kind), 0);
        EXPECT_EQ(StartCounter(kind), -1);
    }
}

// A failed step of the creation leaves no bill, no number and no arrears moved.
TEST_P(LegacyOpeningArrears, AFailedCreationWritesNothing)
{
    struct Step {
        const char* what;
        bool billTable; // else Companies
        WriteKind write;
    } steps[] = {
        {"the bill", true, WriteKind::Insert},
        {"the arrears", false, WriteKind::Update},
    };
    for (const Kind& kind : Kinds()) {
        const long long partner = Partner(kind, u"丁");
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(kind.name) + ", " + step.what);
            store.FailNthWrite(step.billTable ? CString(kind.table) : CString(u"Companies"), 1, step.write);
            msg.Empty();
            EXPECT_EQ(kind.insert(db(), u"30", static_cast<int>(partner), msg), -1);
            store.ClearPlantedFailures();
            EXPECT_NE(Utf8(msg).find("planted failure"), std::string::npos) << Utf8(msg);
            EXPECT_EQ(BillCount(kind), 0);
            EXPECT_DOUBLE_EQ(Arrears(partner), 0);
            EXPECT_EQ(StartCounter(kind), -1);
        }
    }
}

// The update sets the amounts of the partner's system bills (a blank amount is 0),
// clears their IsSend and leaves the arrears and the partner's real bills alone.
TEST_P(LegacyOpeningArrears, UpdatingTheAmounts)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const long long partner = Partner(kind, u"戊");
        const long long without = Partner(kind, u"己");
        ASSERT_EQ(kind.insert(db(), u"50", static_cast<int>(partner), msg), 1);
        mvbll::BoundDML(db(), (u"INSERT INTO " + CString(kind.table) + u"(BillCode, BillType, BillDate, CompanyID, "
                               u"BillAmount, OweAmount) VALUES ('R1', 1, '2024-01-02', ?, 9, 9)").GetString(),
                        partner);
        store.Exec(u"UPDATE " + CString(kind.table) + u" SET IsSend = 1, GetAmount = 4");
        const std::string real = "R1,1,2024-01-02,,,9.0,0.0,9.0,4.0,0,0,,";
        const std::string opening = Number(kind, "0001") + ",0,1970-01-01,C戊,戊,";

        EXPECT_EQ(kind.update(db(), u" 20.5 ", static_cast<int>(partner), msg), 1);
        EXPECT_EQ(Bills(kind, partner), opening + "20.5,20.5,20.5,0.0,1,0,Admin,虚拟单据|" + real);
        EXPECT_EQ(kind.update(db(), u"  ", static_cast<int>(partner), msg), 1);
        EXPECT_EQ(Bills(kind, partner), opening + "0.0,0.0,0.0,0.0,1,0,Admin,虚拟单据|" + real);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM " + CString(kind.table) + u" WHERE IsSystem = 1 AND IsSend = 0"), 1);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM " + CString(kind.table) + u" WHERE IsSystem = 0 AND IsSend = 1"), 1);
        EXPECT_DOUBLE_EQ(Arrears(partner), 50);

        // A partner without an opening bill gets none.
        EXPECT_EQ(kind.update(db(), u"10", static_cast<int>(without), msg), 1);
        EXPECT_EQ(Bills(kind, without), "");

        store.FailNthWrite(kind.table, 1, WriteKind::Update);
        msg.Empty();
        EXPECT_EQ(kind.update(db(), u"7", static_cast<int>(partner), msg), -1);
        EXPECT_EQ(msg, CString(u"planted failure"));
    }
}

// The purchase update logs on every call, also when it changes no row; the sales update
// logs nothing.
TEST_P(LegacyOpeningArrears, ThePurchaseUpdateLogs)
{
    log.Forget();
    EXPECT_EQ(CSaleBLL().UpdateVirtualBill(db(), u"5", 1, msg), 1);
    EXPECT_EQ(log.All(), "");
    EXPECT_EQ(CPurBLL().UpdateVirtualBill(db(), u"5", 999, msg), 1);
    EXPECT_EQ(log.All(), "更新虚拟单据\n");
}

// A partner created with opening arrears 150 gets its bill of 150 and arrears of 150; a
// partner whose bill fails is not created.
TEST_P(LegacyOpeningArrears, APartnerCreatedWithOpeningArrears)
{
    CCustomerBLL partners;
    const auto insert = [&](const CString& name, int type) {
        return partners.InsertCompany(db(), name, name, u"", u"", u"", u"", u"", u"", u"", u"", u"150", u"", 0, type,
                                      msg);
    };
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const CString name = CString(u"新") + kind.prefix;
        const int id = insert(name, kind.partnerType);
        ASSERT_GT(id, 0) << Utf8(msg);
        EXPECT_DOUBLE_EQ(Arrears(id), 150);
        const std::string bill = Bills(kind, id);
        EXPECT_NE(bill.find(",0,1970-01-01,"), std::string::npos) << bill;
        EXPECT_NE(bill.find(",150.0,150.0,150.0,0.0,1,0,Admin,虚拟单据"), std::string::npos) << bill;
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM " + CString(kind.table)), 1);

        store.FailNthWrite(kind.table, 1, WriteKind::Insert);
        EXPECT_EQ(insert(CString(u"败") + kind.prefix, kind.partnerType), -1);
        store.ClearPlantedFailures();
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyName = '败" + CString(kind.prefix) + u"'"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyOpeningArrears, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

} // namespace
