// Adding partners: the full form with its opening-arrears bill, the bill
// writers' form by name, and the code a new partner gets.
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Savepoint.h>

#include <MVBLL/BaseBLLGuard.h>
#include "CustomerSteps.h"

#include <initializer_list>

using namespace mvbll::partners;

namespace {

constexpr const char16_t* kCustomerGroup = u"客户";
constexpr const char16_t* kSupplierGroup = u"供应商";

// The customer or supplier of that name with the lowest id; id 0 when none.
struct Existing {
    int id = 0;
    CString code;
};

Existing FirstNamed(Statements& st, const CString& name)
{
    CppSQLite3Query row = st.Query(u"SELECT CompanyID, CompanyCode FROM Companies WHERE CompanyName = ? AND "
                                   u"CompanyType IN (1, 2) ORDER BY CompanyID LIMIT 1",
                                   name);
    if (row.eof())
        return {};
    return {row.getIntField(0), CString(row.getStringField(1))};
}

// The code after that of the kind's newest partner (disabled and preset ones
// count too); empty when there is none or it has no trailing digits.
CString NextCode(Statements& st, int type)
{
    CppSQLite3Query last = st.Query(
        u"SELECT CompanyCode FROM Companies WHERE CompanyType = ? ORDER BY CompanyID DESC LIMIT 1", type);
    if (last.eof())
        return CString();
    return CSysBLL().GetNewCode(CString(last.getStringField(0)));
}

// The insert's failure texts, titled with the partner's name.
template <typename Body>
int GuardedInsert(CString& msg, const CString& name, Statements& st, Body&& body)
{
    const CString title = u"新增客户[" + name + u"]失败!";
    return PartnerCall(
        -1, msg, [&](const CppSQLite3Exception& e) { return TitledText(title, e.errorMessage(), st.Last()); },
        [&] {
            CString text;
            text.Format(u"%s\r\nsql:%s", title, st.Last());
            return text;
        },
        body);
}

} // namespace

int CCustomerBLL::InsertCompany(CppSQLite3DB& db, CString name, CString fullName, CString code, CString contact,
                                CString tel, CString fax, CString email, CString qq, CString address,
                                CString postCode, CString initAmount, CString remark, int isBoth, int type,
                                CString& msg)
{
    for (CString* text : {&name, &fullName, &code, &contact, &tel, &fax, &email, &qq, &address, &postCode,
                          &initAmount, &remark})
        CSysBLL::GetSafeString(*text);
    if (name.IsEmpty())
        return -1;
    Statements st(db);
    return GuardedInsert(msg, name, st, [&]() -> int {
        mvbll::CSavepoint unit(db, u"InsertCompany");
        const Existing existing = FirstNamed(st, name);
        if (existing.id > 0) {
            // No second partner of the name: the existing one takes the details and is enabled.
            if (UpdateCompany(db, existing.id, name, name, existing.code, contact, tel, fax, email, qq, address,
                              postCode, initAmount, remark, 0, msg) == -1)
                return -1;
            msg.Empty();
            if (SetEnableByID(db, existing.id, 0, msg) != 1)
                return -1;
            unit.Commit();
            return existing.id;
        }

        if (code.IsEmpty())
            code = NextCode(st, type);
        CSysBLL sys;
        const CString search = mvbll::SearchCodeOf(sys, name);
        if (initAmount.IsEmpty())
            initAmount = u"0";
        const CString group = type == 2 ? kSupplierGroup : kCustomerGroup;
        const CString now = sys.GetTimeNowLong();
        if (st.Dml(u"INSERT INTO Companies(CompanyName, CompanyCode, SearchCode, FullName, CompanyType, Contact, "
                   u"Mobile, Tel, Fax, QQ, Email, Address, PostCode, CurAmount, InitAmount, IsBoth, UserID, "
                   u"UserName, CreateDate, LastUpdateDate, Remark, ContactGroup) "
                   u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 'Admin', ?, ?, ?, ?)",
                   name, code, search, fullName, type, contact, tel, tel, fax, qq, email, address, postCode,
                   initAmount, isBoth, now, now, remark, group) != 1) {
            Report(msg, u"新增客户[" + name + u"]失败!");
            return -1;
        }
        const long long id = db.lastRowId();
        if (id <= 0)
            return -1;
        st.Calling(u"CSysBLL::AddOperateData");
        sys.AddOperateData(db, u"Companies", u"CompanyID", IdText(id), u"A");

        // The opening arrears live in the partner's opening bill; a partner without it is not saved.
        int bill = 1;
        if (type == 1) {
            st.Calling(u"CSaleBLL::InsertVirtualBill");
            bill = CSaleBLL().InsertVirtualBill(db, initAmount, static_cast<int>(id), msg);
        } else if (type == 2) {
            st.Calling(u"CPurBLL::InsertVirtualBill");
            bill = CPurBLL().InsertVirtualBill(db, initAmount, static_cast<int>(id), msg);
        }
        if (bill < 0)
            return -1;
        unit.Commit();
        return static_cast<int>(id);
    });
}

int CCustomerBLL::InsertCompany(CppSQLite3DB& db, CString name, int type, CString& msg)
{
    CSysBLL::GetSafeString(name);
    if (name.IsEmpty())
        return -1;
    Statements st(db);
    return GuardedInsert(msg, name, st, [&]() -> int {
        // A bill names a partner that may exist already: only enable it, its details stay.
        const Existing existing = FirstNamed(st, name);
        if (existing.id > 0)
            return SetEnableByID(db, existing.id, 0, msg) == 1 ? existing.id : -1;
        return InsertCompany(db, name, name, u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"", 0, type, msg);
    });
}

CString CCustomerBLL::GetNewCustomerCode(CppSQLite3DB& db, int type, CString& msg)
{
    Statements st(db);
    CString code;
    PartnerCall(
        0, msg,
        [&](const CppSQLite3Exception& e) { return NumberedText(u"SQL执行失败!", e.errorMessage(), st.Last()); },
        [] { return CString(u"获取编码失败!"); },
        [&] {
            code = NextCode(st, type);
            return 1;
        });
    return code;
}
