// The sales bills and returns with their lines and money rows, then the
// members' point records.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataBillsCommon.h"
#include "maintenance/OldDataText.h"

namespace {

// The first administrator of the old operators, 0 without one.
long long FirstAdminId(CppSQLite3DB& db)
{
    CppSQLite3Query q = db.execQuery(u"SELECT ID FROM User where IsAdmin = 1");
    return q.eof() ? 0 : olddata::IntField(q, u"ID");
}

void AppendScores(COXAUpdateDlg& dlg, CppSQLite3DB& db, CStringArray& arrSql)
{
    // One member per name: a name kept twice must not make a record twice.
    CppSQLite3Query q = db.execQuery(
        u"SELECT s.ID,s.Money,s.Scores,s.ScoreStyle,s.ScoreDocument,s.Remark,s.CreateDate,s.EffectDate,"
        u"(SELECT min(m.ID) FROM VipMember m WHERE m.MemberName=s.MemberName) AS MemberID FROM VipScores s");
    for (; !q.eof(); q.nextRow()) {
        CString sql;
        sql.Format(u"insert into scores(id,member_id,amt,score,tye,remark,create_at,revise_at,sync_g) "
                   u"values(%lld,%lld,%s,%s,%lld,%s,%s,%s,%s)",
                   olddata::IntField(q, u"ID"), olddata::IntField(q, u"MemberID"),
                   olddata::FormatWith(dlg.m_strPriceFormat, olddata::NumberField(q, u"Money")),
                   olddata::FormatWith(dlg.m_strPriceFormat, olddata::NumberField(q, u"Scores")),
                   olddata::IntField(q, u"ScoreStyle"), olddata::Literal(q.getStringField(u"Remark")),
                   olddata::Literal(q.getStringField(u"CreateDate")), olddata::Literal(q.getStringField(u"EffectDate")),
                   olddata::Literal(q.getStringField(u"ScoreDocument")));
        arrSql.Add(sql);
    }
}

} // namespace

BOOL COXAUpdateDlg::ImportSaleBills(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入销售单信息", [&]() -> BOOL {
        const long long adminId = FirstAdminId(db);
        olddata::bills::AppendBills(*this, db, arrSql, olddata::bills::SalesFamily(), adminId);
        AppendScores(*this, db, arrSql);
        return TRUE;
    });
}
