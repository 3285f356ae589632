// What a partner has been used for, asked before it is deleted: the answer and
// the question or refusal the user sees. Locked form: the wrapper's exception
// reaches the caller.
#include <MVBLL/Bound.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

#include <cmath>
#include <vector>

namespace {

using mvbll::BoundScalar;

constexpr const char16_t* kIncome = u"收入";
constexpr const char16_t* kExpense = u"支出";

bool HasSales(CppSQLite3DB& db, int id)
{
    return BoundScalar(db, 0, u"select count(*) from SaleBills where CompanyID = ? and IsSystem = 0", id) > 0;
}

bool HasPurchases(CppSQLite3DB& db, int id)
{
    return BoundScalar(db, 0, u"select count(*) from PurBills where CompanyID = ? and IsSystem = 0", id) > 0;
}

// Journal rows of a project type (2 receipts and payments, 3 fund flows); a
// null account type counts every side.
bool HasAccountRows(CppSQLite3DB& db, int id, int projectType, const char16_t* accountType)
{
    if (accountType == nullptr)
        return BoundScalar(db, 0, u"select count(*) from Account where CompanyID = ? and ProjectType = ?", id,
                           projectType) > 0;
    return BoundScalar(db, 0,
                       u"select count(*) from Account where CompanyID = ? and ProjectType = ? and AccountType = ?", id,
                       projectType, accountType) > 0;
}

// A partner with a balance or disabled must stay; without a row of the
// expected type it is not bound. typeCondition is a fixed text of this file.
bool IsBound(CppSQLite3DB& db, int id, const char16_t* typeCondition)
{
    const CString sql =
        CString(u"select CurAmount, IsDisable from Companies where CompanyID = ? and ") + typeCondition;
    CppSQLite3Query row = mvbll::BoundQuery(db, sql.GetString(), id);
    if (row.eof())
        return false;
    return !mvbll::IsZeroMoney(row.getFloatField(u"CurAmount")) || row.getIntField(u"IsDisable") == 1;
}

// "a", "a<last>b", "a，b<last>c".
CString Joined(const std::vector<CString>& words, const char16_t* last)
{
    CString text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? last : u"，";
        text += words[i];
    }
    return text;
}

// Customers and suppliers differ only in their words, their side of the journal and their type.
struct PartnerSide {
    const char16_t* noun;
    const char16_t* billsWord;
    const char16_t* moneyWord;
    bool (*hasBills)(CppSQLite3DB&, int);
    const char16_t* accountType;
    const char16_t* typeCondition;
};

constexpr PartnerSide kCustomers{u"客户", u"销售单", u"收款登记", HasSales, kIncome, u"CompanyType = 1"};
constexpr PartnerSide kSuppliers{u"供应商", u"进货单", u"付款登记", HasPurchases, kExpense, u"CompanyType = 2"};

int TipsForSide(CppSQLite3DB& db, const PartnerSide& side, int id, CString& message)
{
    const bool bills = side.hasBills(db, id);
    const bool money = HasAccountRows(db, id, 2, side.accountType);
    const bool flows = HasAccountRows(db, id, 3, side.accountType);
    if (!bills && !money && !flows) {
        message.Format(u"确认删除当前选中的%s吗？", side.noun);
        return 1;
    }
    std::vector<CString> words;
    if (bills)
        words.emplace_back(side.billsWord);
    if (money)
        words.emplace_back(side.moneyWord);
    if (flows)
        words.emplace_back(u"资金流水");
    if (IsBound(db, id, side.typeCondition)) {
        message.Format(u"无法删除已经发生业务(%s)的%s！", Joined(words, u"和"), side.noun);
        return 0;
    }
    // The offer joins a pair with "，", except the pair without bills.
    const char16_t* last = words.size() == 2 && bills ? u"，" : u"和";
    message.Format(u"该%s已经发生业务(%s)，无法直接删除，但您可以直接停用该%s，确定立即停用吗？", side.noun,
                   Joined(words, last), side.noun);
    return 2;
}

} // namespace

int CSysBLL::GetTipsMsgByCompanies(CppSQLite3DB& db, int type, int id, CString& message)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    if (type == 1)
        return GetTipsByCust(db, id, message);
    if (type == 2)
        return GetTipsBySuply(db, id, message);
    return GetTipsByOther(db, id, message);
}

int CSysBLL::GetTipsByCust(CppSQLite3DB& db, int id, CString& message)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return TipsForSide(db, kCustomers, id, message);
}

int CSysBLL::GetTipsBySuply(CppSQLite3DB& db, int id, CString& message)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return TipsForSide(db, kSuppliers, id, message);
}

int CSysBLL::GetTipsByOther(CppSQLite3DB& db, int id, CString& message)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // Each place holds its word when that business is present, else the empty text.
    const char16_t* places[5] = {
        HasSales(db, id) ? u"销售单" : u"",
        HasPurchases(db, id) ? u"进货单" : u"",
        HasAccountRows(db, id, 2, kIncome) ? u"收款登记" : u"",
        HasAccountRows(db, id, 2, kExpense) ? u"付款登记" : u"",
        HasAccountRows(db, id, 3, nullptr) ? u"资金流水" : u"",
    };
    bool any = false;
    for (const char16_t* place : places)
        any = any || *place != u'\0';
    if (!any) {
        message = u"确认删除当前选中的项吗？";
        return 1;
    }
    message.Format(IsBound(db, id, u"CompanyType > 2") ? u"无法删除已经发生业务(%s %s %s %s %s)的项！"
                                                         : u"已经发生业务(%s %s %s %s %s)，无法直接删除，但您可以直接停用它，确定立即停用吗？",
                   places[0], places[1], places[2], places[3], places[4]);
    return 2;
}
