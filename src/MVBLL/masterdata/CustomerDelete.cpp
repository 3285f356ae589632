// Deleting a partner that has no business: its opening-arrears bills, journal
// rows and partner prices go with it; only the partner is queued for upload.
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/Savepoint.h>

#include "CustomerSteps.h"

using namespace mvbll::partners;

namespace {

constexpr const char16_t* kDeleteFailed = u"删除客户资料执行失败!";

const char16_t* RefusalText(int id)
{
    if (id == 1)
        return u"该客户关联有销售单据，不允许删除数据!";
    if (id == 2)
        return u"该供应商关联有采购单据，不允许删除数据!";
    return u"不允许删除该数据!";
}

} // namespace

int CCustomerBLL::DeleteCompany(CppSQLite3DB& db, int id, CString& msg)
{
    Statements st(db);
    return PartnerCall(
        -1, msg,
        [&](const CppSQLite3Exception& e) { return NumberedText(kDeleteFailed, e.errorMessage(), st.Last()); },
        [&] {
            CString text;
            text.Format(u"1:%s\r\n2:\r\n3:sql=%s", kDeleteFailed, st.Last());
            return text;
        },
        [&]() -> int {
            const int business = IsHasBills(db, id, msg);
            if (business < 0)
                return -1; // the check's message stands
            if (business > 0) {
                Report(msg, RefusalText(id));
                return -1;
            }
            mvbll::CSavepoint unit(db, u"DeleteCompany");
            // Only the opening-arrears bills can be left by now.
            st.Dml(u"DELETE FROM SaleBills WHERE CompanyID = ?", id);
            st.Dml(u"DELETE FROM PurBills WHERE CompanyID = ?", id);
            st.Dml(u"DELETE FROM Account WHERE CompanyID = ?", id);
            const bool gone = st.Dml(u"DELETE FROM Companies WHERE CompanyID = ?", id) > 0;
            st.Dml(u"DELETE FROM CompPrice WHERE CompanyID = ?", id);
            // A deletion is recorded only where a partner went.
            if (gone) {
                st.Calling(u"UpLoadList");
                mvbll::QueueDeletion(db, mvbll::QueueTable::Companies, id);
                st.Calling(u"CSysBLL::AddOperateData");
                CSysBLL().AddOperateData(db, u"Companies", u"CompanyID", IdText(id), u"D");
            }
            unit.Commit();
            return 1;
        });
}
