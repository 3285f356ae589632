// Changing partners: their details (with the rename spread over bills, ledger,
// journal and partner prices), enabling and disabling, and the running arrears.
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Savepoint.h>

#include <MVBLL/BaseBLLGuard.h>
#include "CustomerSteps.h"
#include "PartnerCopies.h"

#include <platform/CRuntime.h>

#include <cmath>
#include <initializer_list>

using namespace mvbll::partners;

namespace {

// The hint about showing all partners is there because NameTaken also counts disabled ones, which
// QueryCompanyList leaves out unless showAll is set.
constexpr const char16_t* kNameTaken =
    u"您输入的客户名称已经在客户资料或供应商资料中存在，不允许重复添加！\r\n提示:如果该客户资料未出现在列表中，请选择“显示全部”。";

// The partner's stored opening arrears and kind; found false when no customer
// or supplier has the id.
struct StoredPartner {
    // Stays false in the default value that ReadStored returns for no row; the other two fields
    // mean something only when it is true.
    bool found = false;
    double initAmount = 0;
    int type = 0;
};

StoredPartner ReadStored(Statements& st, int id)
{
    // The cast gives a number to subtract from even where the amount is stored as text. The kind
    // filter lets UpdateCompany choose between two bill classes without a third case.
    CppSQLite3Query row = st.Query(u"SELECT CAST(InitAmount AS REAL), CompanyType FROM Companies WHERE "
                                   u"CompanyID = ? AND CompanyType IN (1, 2)",
                                   id);
    if (row.eof())
        return {};
    return {true, row.getFloatField(0), row.getIntField(1)};
}

// The stored arrears moved by delta, kept with two decimals.
int MoveArrears(CppSQLite3DB& db, int id, double delta, const char16_t* title, CString& msg)
{
    Statements st(db);
    return PartnerCall(
        -1, msg, [&](const CppSQLite3Exception& e) { return NumberedText(title, e.errorMessage(), st.Last()); },
        [] { return CString(); },
        [&] {
            // Spans the new balance and its change record: Commit comes after both, so neither is
            // kept alone.
            mvbll::CSavepoint unit(db, u"MoveArrears");
            CppSQLite3Query row = st.Query(u"SELECT CAST(CurAmount AS REAL) FROM Companies WHERE CompanyID = ?", id);
            // An id without a row counts as a balance of 0 and isn't reported here; UpdateCompany
            // makes sure of the partner through ReadStored before it gets this far.
            const double current = row.eof() ? 0.0 : row.getFloatField(0);
            // Ends the read before the UPDATE below writes to the same table.
            row.finalize();
            // Summed in whole cents: the balance is never current + delta in binary floating point.
            CString sum;
            // For example 100.10 moved by -0.20 is 10010 - 20 = 9990 cents, stored as "99.90".
            sum.Format(u"%0.2lf", static_cast<double>(mvbll::MoneyCents(current) + mvbll::MoneyCents(delta)) / 100.0);
            // IsSend goes back to 0 with the change, as in the other updates of Companies here; a
            // new UPDATE of this table has to do the same.
            st.Dml(u"UPDATE Companies SET IsSend = 0, CurAmount = ? WHERE CompanyID = ?", sum, id);
            st.Calling(u"CSysBLL::AddOperateData");
            CSysBLL().AddOperateData(db, u"Companies", u"CompanyID", IdText(id), u"U");
            unit.Commit();
            return 1;
        });
}

} // namespace

// Answers 1 when saved, 2 when another partner has the name, and -1 on failure. InsertCompany also
// comes through here when the name exists already, inside its own savepoint.
int CCustomerBLL::UpdateCompany(CppSQLite3DB& db, int id, CString name, CString fullName, CString code,
                                CString contact, CString tel, CString fax, CString email, CString qq,
                                CString address, CString postCode, CString initAmount, CString remark, int isBoth,
                                CString& msg)
{
    // Fax and remark are stored as typed (bound all the same).
    for (CString* text : {&name, &fullName, &code, &contact, &tel, &email, &qq, &address, &postCode, &initAmount})
        CSysBLL::GetSafeString(*text);
    Statements st(db);
    return PartnerCall(
        -1, msg, [&](const CppSQLite3Exception& e) { return TitledText(u"失败!", e.errorMessage(), st.Last()); },
        [] { return CString(u"更新客户资料执行错误！"); },
        [&]() -> int {
            // Tested before the savepoint opens, so the answer 2 leaves nothing written. The
            // partner's own id is excluded, which lets an unchanged name pass.
            if (NameTaken(st, name, id)) {
                Report(msg, kNameTaken);
                return 2;
            }
            // An empty amount becomes "0" in the text itself, because that same text is later
            // stored in InitAmount and handed to the opening bill.
            initAmount.Trim();
            if (initAmount.IsEmpty())
                initAmount = u"0";
            const double opening = _wtof(initAmount);
            CSysBLL sys;
            const CString search = mvbll::SearchCodeOf(sys, name);

            mvbll::CSavepoint unit(db, u"UpdateCompany");
            StoredPartner stored;
            // A database error while reading is treated like a missing partner, so the user gets
            // the text with the name below and not the general failure text.
            try {
                stored = ReadStored(st, id);
            } catch (const CppSQLite3Exception&) {
                stored.found = false;
            }
            if (!stored.found) {
                CString text;
                text.Format(u"查找不到客户/供应商的资料数据，名称=%s", name);
                Report(msg, text);
                return -1;
            }
            // A changed opening amount moves the arrears by the difference.
            const double difference = opening - stored.initAmount;
            // With 100 stored and 150 entered, the difference is 50 and arrears of 80 become 130.
            // This must come after ReadStored and use its old amount, since the UPDATE below
            // overwrites InitAmount. The nested call takes the lock again, so it relies on a
            // re-entrant lock.
            if (!mvbll::IsZeroMoney(difference) && AddCurrentAmount(db, id, difference, msg) == -1)
                return -1;
            // The one telephone text fills both Mobile and Tel, and saving the details enables a
            // disabled partner. CurAmount is left out on purpose of the step above, which has
            // already moved it.
            st.Dml(u"UPDATE Companies SET IsSend = 0, CompanyName = ?, CompanyCode = ?, FullName = ?, Contact = ?, "
                   u"Mobile = ?, Tel = ?, Fax = ?, QQ = ?, Email = ?, Address = ?, PostCode = ?, InitAmount = ?, "
                   u"IsBoth = ?, SearchCode = ?, Remark = ?, IsDisable = 0 WHERE CompanyID = ?",
                   name, code, fullName, contact, tel, tel, fax, qq, email, address, postCode, initAmount, isBoth,
                   search, remark, id);
            msg.Empty();

            st.Calling(u"UpdateVirtualBill");
            // ReadStored admits kinds 1 and 2 alone, so anything but 1 is a supplier here. A
            // negative answer ends the update before Commit.
            const int bill = stored.type == 1 ? CSaleBLL().UpdateVirtualBill(db, initAmount, id, msg)
                                              : CPurBLL().UpdateVirtualBill(db, initAmount, id, msg);
            if (bill < 0)
                return -1;
            // The copies of name and code in the stored records, in this order.
            st.Calling(u"UpdateBillComName");
            if (!RenamePartnerCopies(db, id, name, code, msg))
                return -1;
            // Partner prices hold their own code, name and search code; they are found by the id,
            // which a rename doesn't change.
            st.Dml(u"UPDATE CompPrice SET CompanyCode = ?, CompanyName = ?, CompSearchCode = ? WHERE CompanyID = ?",
                   code, name, search, id);
            st.Calling(u"CSysBLL::AddOperateData");
            sys.AddOperateData(db, u"Companies", u"CompanyID", IdText(id), u"U");
            // Comes last, so each early return of -1 above leaves the savepoint without a commit.
            unit.Commit();
            return 1;
        });
}

// The flag is stored as passed: 0 enables, and the lists treat any other value as disabled. The
// answer is 1 whenever the statement runs, even if no partner has the id.
int CCustomerBLL::SetEnableByID(CppSQLite3DB& db, int id, int disable, CString& msg)
{
    Statements st(db);
    return PartnerCall(
        -1, msg, [&](const CppSQLite3Exception& e) { return TitledText(u"失败!", e.errorMessage(), st.Last()); },
        [] { return CString(); },
        [&] {
            st.Dml(u"UPDATE Companies SET IsSend = 0, IsDisable = ? WHERE CompanyID = ?", disable, id);
            return 1;
        });
}

// A positive amount raises the arrears and a negative one lowers them; UpdateCompany passes its
// signed difference.
int CCustomerBLL::AddCurrentAmount(CppSQLite3DB& db, int id, double amount, CString& msg)
{
    return MoveArrears(db, id, amount, u"更新客户当前欠款数据失败!", msg);
}

// Flips the sign and takes the same path, so taking off 20.00 is adding -20.00, with the same
// rounding to cents.
int CCustomerBLL::DecCurrentAmount(CppSQLite3DB& db, int id, double amount, CString& msg)
{
    return MoveArrears(db, id, -amount, u"失败!", msg);
}
