// Address-book entries: adding contacts, changing an entry (with the rename
// spread over bills, ledger, journal and partner prices), the selection mark.
#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/Savepoint.h>

#include "ContactSteps.h"
#include "CustomerSteps.h"
#include "PartnerCopies.h"

using namespace mvbll::contacts;

namespace {

// The kind an entry takes in its new group: a contact filed under the
// customers' or suppliers' group becomes one; other kinds keep theirs.
int KindInGroup(int kind, const CString& groupName)
{
    if (kind != 3)
        return kind;
    if (groupName == u"客户")
        return 1;
    if (groupName == u"供应商")
        return 2;
    return kind;
}

// A new contact unless the entry exists (its id given): 0 added, the entry's
// id, or -1 when the group cannot be added.
int AddContact(CCustomerBLL& book, CppSQLite3DB& db, Statements& st, long long existing, const CString& groupName,
               const CString& name, const CString& tel)
{
    if (existing > 0)
        return static_cast<int>(existing);
    CSysBLL sys;
    const CString initials = mvbll::SearchCodeOf(sys, name);

    mvbll::CSavepoint unit(db, u"AddContacts");
    st.Calling(u"AddContactsGroup");
    if (book.AddContactsGroup(db, groupName) < 0)
        return -1;
    st.Dml(u"INSERT INTO Companies(CompanyName, CompanyCode, SearchCode, CompanyType, Mobile, ContactGroup) "
           u"VALUES (?, ?, ?, 3, ?, ?)",
           name, initials, initials, tel, groupName);
    st.Calling(u"CSysBLL::AddOperateData");
    sys.AddOperateData(db, u"Companies", u"CompanyName", name, u"A");
    unit.Commit();
    return 0;
}

} // namespace

int CCustomerBLL::AddContacts(CppSQLite3DB& db, CString groupName, CString name, CString tel)
{
    Statements st(db);
    return ContactCall(u"AddContacts", -1, st, [&] {
        const long long existing = st.Scalar(0,
                                             u"SELECT CompanyID FROM Companies WHERE CompanyType = 3 AND "
                                             u"CompanyName = ? AND ContactGroup = ? ORDER BY CompanyID LIMIT 1",
                                             name, groupName);
        return AddContact(*this, db, st, existing, groupName, name, tel);
    });
}

int CCustomerBLL::AddContactsNoSam(CppSQLite3DB& db, CString groupName, CString name, CString tel)
{
    Statements st(db);
    // The same log text as AddContacts.
    return ContactCall(u"AddContacts", -1, st, [&] {
        // Any row of the name, of any kind and group.
        const long long existing = st.Scalar(
            0, u"SELECT CompanyID FROM Companies WHERE CompanyName = ? ORDER BY CompanyID LIMIT 1", name);
        return AddContact(*this, db, st, existing, groupName, name, tel);
    });
}

int CCustomerBLL::UpdateContactByID(CppSQLite3DB& db, CString groupName, CString name, CString tel, int id)
{
    Statements st(db);
    return ContactCall(u"UpdateContactByID", -1, st, [&]() -> int {
        CppSQLite3Query row = st.Query(u"SELECT CompanyType FROM Companies WHERE CompanyID = ?", id);
        const bool found = !row.eof();
        // An entry that is not there is taken as a customer.
        const int kind = found ? row.getIntField(0) : 1;
        row.finalize();
        if (found && (kind == 1 || kind == 2) && mvbll::partners::NameTaken(st, name, id))
            return 1;
        if (st.Scalar(0,
                      u"SELECT COUNT(*) FROM Companies WHERE CompanyName = ? AND ContactGroup = ? AND CompanyID <> ?",
                      name, groupName, id) > 0)
            return 1;

        CSysBLL sys;
        const CString initials = mvbll::SearchCodeOf(sys, name);
        // The name, its group and every copy of them change together or not at all.
        mvbll::CSavepoint unit(db, u"UpdateContactByID");
        // The search code follows the new name, so the entry is found by its initials.
        st.Dml(u"UPDATE Companies SET ContactGroup = ?, CompanyType = ?, CompanyName = ?, CompanyCode = ?, "
               u"SearchCode = ?, Tel = ?, Mobile = ?, IsSend = 0 WHERE CompanyID = ?",
               groupName, KindInGroup(kind, groupName), name, initials, initials, tel, tel, id);
        st.Dml(u"UPDATE CompPrice SET CompanyName = ?, CompanyCode = ? WHERE CompanyID = ?", name, initials, id);
        st.Calling(u"AddContactsGroup");
        if (AddContactsGroup(db, groupName) < 0)
            return -1;
        CString message;
        st.Calling(u"UpdateBillComName");
        if (!mvbll::partners::RenamePartnerCopies(db, id, name, initials, message))
            return -1;
        unit.Commit();
        return 0;
    });
}

int CCustomerBLL::UpdateIsSelectByID(CppSQLite3DB& db, int isSelect, int id)
{
    Statements st(db);
    return ContactCall(u"UpdateIsSelectByID", -1, st, [&] {
        st.Dml(u"UPDATE Companies SET IsSelect = ?, IsSend = 0 WHERE CompanyID = ?", isSelect, id);
        return 0;
    });
}

int CCustomerBLL::ClearSelect(CppSQLite3DB& db)
{
    Statements st(db);
    return ContactCall(u"ClearSelect", -1, st, [&] {
        st.Dml(u"UPDATE Companies SET IsSelect = 0, IsSend = 0 WHERE IsSelect = 1");
        return 0;
    });
}
