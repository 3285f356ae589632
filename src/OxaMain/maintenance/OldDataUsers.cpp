// The operators of the old ledger and their rights. The operators are written
// at once on the copy the run converts into (the run hands it over); their
// names for "UserInfo.ini" are kept for the run, which writes the file only
// after the swap. Passwords go as bound values to the copy and nowhere else:
// the service hashes clear ones when it takes the copy over.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <vector>

namespace {

// The ResCode values of the operator's rights rows joined with ","; the old
// table keeps the operator's id in its UserName column.
CString RightsOf(CppSQLite3DB& db, long long nUserId)
{
    CppSQLite3Statement st = db.compileStatement(u"SELECT ResCode FROM UserResource where UserName=?");
    CString id;
    id.Format(u"%lld", nUserId);
    st.bind(1, id);
    CString joined;
    int nRows = 0;
    for (CppSQLite3Query q = st.execQuery(); !q.eof(); q.nextRow()) {
        if (nRows++ > 0)
            joined += u",";
        joined += q.getStringField(0);
    }
    return joined;
}

} // namespace

BOOL COXAUpdateDlg::ImportUsers(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入用户信息", [&]() -> BOOL {
        CppSQLite3Query q = db.execQuery(u"SELECT * FROM User");
        if (q.eof())
            return TRUE; // the store's operators and "UserInfo.ini" stay as they are
        if (m_pStore == nullptr || !m_pStore->Exec(u"delete from users"))
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        std::vector<long long> imported;
        for (; !q.eof(); q.nextRow()) {
            const CString name = q.getStringField(u"UserName");
            // The service's name check: live operators, exact comparison.
            const int present = m_pStore->Exists(u"SELECT 1 FROM users WHERE usr=? AND is_del=0", {name});
            if (present < 0)
                return olddata::StoreFailed(*this);
            if (present == 1)
                continue;
            const long long nId = olddata::IntField(q, u"ID");
            const long long nIsAdmin = olddata::IntField(q, u"IsAdmin");
            imported.push_back(nId);
            if (!m_pStore->Exec(u"insert into users(id,usr,pwd,is_mgr,contact,mail,is_stop,create_at,revise_at,sync_g)"
                                u" values(?,?,?,?,?,?,?,?,?,?)",
                                {nId, name, CString(q.getStringField(u"Password")), nIsAdmin,
                                 CString(q.getStringField(u"Tel")), CString(q.getStringField(u"Email")),
                                 olddata::IntField(q, u"IsDisable"), today, today,
                                 olddata::Digest(nIsAdmin == 1 ? CString(u"老板") : name)}))
                return olddata::StoreFailed(*this);
        }
        q.finalize();

        CStringArray names;
        if (!m_pStore->ReadTexts(u"SELECT usr FROM users WHERE is_del=0 ORDER BY id", {}, names))
            return olddata::StoreFailed(*this);
        CString joined;
        for (int i = 0; i < names.GetSize(); ++i) {
            if (i > 0)
                joined += u",";
            joined += names[i];
        }
        m_strConvertedUserNames = joined;
        m_bHasConvertedUsers = TRUE;

        for (const long long nId : imported) {
            const CString rights = RightsOf(db, nId);
            if (rights.IsEmpty())
                continue;
            CString sql;
            sql.Format(u"update users set auth=%s where id=%lld", olddata::Literal(rights).GetString(), nId);
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
