// The member levels and the VIP members of the old ledger.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataMembersLevels.h"
#include "maintenance/OldDataText.h"

namespace {

// A number column as the statement's number (not a literal: an old text that is
// no number must not reach a number column); "%.15g" keeps what the text held.
CString NumberText(double value)
{
    return olddata::FormatWith(u"%.15g", value);
}

} // namespace

// No "exec_sqls" of its own: the run applies the whole list to the copy.
BOOL COXAUpdateDlg::ImportVipLevels(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入会员类别信息", [&]() -> BOOL {
        if (m_pStore == nullptr)
            return olddata::StoreFailed(*this);
        std::vector<olddata::LevelPlanRow> plan;
        if (!olddata::PlanLevels(db, *m_pStore, plan))
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        for (const olddata::LevelPlanRow& row : plan) {
            if (row.bInStore)
                continue;
            const CString created = olddata::Literal(row.strCreated.IsEmpty() ? today : row.strCreated);
            CString sql;
            sql.Format(u"insert into levels(id,name,disc,yuan,create_at,revise_at,sync_g)"
                       u" values(%lld,%s,%s,%s,%s,%s,%s)",
                       row.nId, olddata::Literal(row.strName).GetString(),
                       olddata::FormatWith(m_strPriceFormat, row.dDiscount).GetString(),
                       NumberText(row.dYuan).GetString(), created.GetString(), created.GetString(),
                       olddata::Literal(olddata::Digest(row.strName)).GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportVipMembers(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入会员管理信息", [&]() -> BOOL {
        if (m_pStore == nullptr)
            return olddata::StoreFailed(*this);
        // The levels as the level step wrote them; not a join on the name, which
        // would give a member once per level of that name.
        std::vector<olddata::LevelPlanRow> plan;
        if (!olddata::PlanLevels(db, *m_pStore, plan))
            return olddata::StoreFailed(*this);
        const CString today = olddata::Literal(olddata::TodayStamp());
        CppSQLite3Query q = db.execQuery(
            u"SELECT ID,VipCore,LevelName,Sex,MemberCode,Contact,Mobile,Tel,Birthday,Fax,QQ,Email,Address,Remark,"
            u"CompanyID FROM VipMember ORDER BY ID");
        for (; !q.eof(); q.nextRow()) {
            const long long nCompany = olddata::IntField(q, u"CompanyID");
            long long nSex = olddata::IntField(q, u"Sex");
            if (nSex == 0 || nSex == 1)
                nSex += 1;
            CString syncGuid;
            if (const auto found = m_mapCompanySyncGuid.find(static_cast<int>(nCompany));
                found != m_mapCompanySyncGuid.end())
                syncGuid = found->second;
            auto text = [&](const char16_t* name) { return olddata::Literal(q.getStringField(name)); };
            CString sql;
            sql.Format(u"insert into members(id,company_id,level_id,code,linkman,birthday,sex,tel,mobile,fax,qq,mail,"
                       u"addr,cur_score,remark,create_at,revise_at,sync_g)"
                       u" values(%lld,%lld,%lld,%s,%s,%s,%lld,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s)",
                       olddata::IntField(q, u"ID"), nCompany,
                       olddata::MemberLevelId(plan, q.getStringField(u"LevelName")),
                       text(u"MemberCode").GetString(), text(u"Contact").GetString(), text(u"Birthday").GetString(),
                       nSex, text(u"Tel").GetString(), text(u"Mobile").GetString(), text(u"Fax").GetString(),
                       text(u"QQ").GetString(), text(u"Email").GetString(), text(u"Address").GetString(),
                       NumberText(olddata::NumberField(q, u"VipCore", 0.0)).GetString(), text(u"Remark").GetString(), today.GetString(),
                       today.GetString(), olddata::Literal(syncGuid).GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
