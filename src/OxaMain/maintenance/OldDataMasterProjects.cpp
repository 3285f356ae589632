// The master-data step of the income and expense items.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

namespace {

constexpr const char16_t* kTransferIn = u"资金转账转入";
constexpr const char16_t* kTransferOut = u"资金转账转出";

// Ids 20 and 21 belong to the two fund-transfer items; a user item there moves.
long long ItemId(long long oldId, const CString& name)
{
    if (oldId == 20 && name != kTransferIn)
        return 10000;
    if (oldId == 21 && name != kTransferOut)
        return 10001;
    return oldId;
}

} // namespace

BOOL COXAUpdateDlg::ImportProjects(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入收支项目", [&]() -> BOOL {
        // Earlier files have no IsProfit: their items all counted for the profit.
        const bool hasProfit = olddata::HasColumn(db, u"Project", u"IsProfit");
        CppSQLite3Query q = db.execQuery(
            CString(u"SELECT ProjectID,ProjectName,SearchCode,ProjectType,IsDisable,AccountType,CreateDate,"
                    u"LastUpdateDate,IsSystem,")
            + (hasProfit ? u"IsProfit" : u"1 as IsProfit") + u" FROM Project where ProjectType<=4");
        if (q.eof())
            return TRUE;
        if (m_pStore == nullptr || !m_pStore->Exec(u"delete from projects where is_sys<>1"))
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        for (; !q.eof(); q.nextRow()) {
            const CString name = q.getStringField(u"ProjectName");
            const long long oldId = olddata::IntField(q, u"ProjectID");
            const long long known = m_pStore->FindId(u"SELECT id FROM projects WHERE name=?", {name});
            if (known < 0)
                return olddata::StoreFailed(*this);
            if (known >= 1) {
                // A built-in item takes the old id its old money rows name; the two
                // transfer items keep 20 and 21, which the transfer rows are written with.
                if (name != kTransferIn && name != kTransferOut
                    && !m_pStore->Exec(u"update projects set id=? where name=?", {oldId, name}))
                    return olddata::StoreFailed(*this);
                continue;
            }
            CString kind = q.getStringField(u"AccountType");
            kind.Trim();
            int tye = 0;
            if (kind == u"收入")
                tye = 1;
            else if (kind == u"支出")
                tye = 2;
            else
                continue; // an address-book group or an item of no known kind
            CString sql;
            sql.Format(u"insert into projects(id,name,pinyin,tye,subtye,is_profit,is_stop,create_at,revise_at,sync_g,"
                       u"is_sys) values(%d,%s,%s,%d,%d,%d,%d,%s,%s,%s,%d)",
                       ItemId(oldId, name), olddata::Literal(name), olddata::Literal(olddata::PinyinCode(name)), tye,
                       olddata::IntField(q, u"ProjectType"), olddata::IntField(q, u"IsProfit", 1),
                       olddata::IntField(q, u"IsDisable"), olddata::Literal(today), olddata::Literal(today),
                       olddata::Literal(olddata::Digest(name)), olddata::IntField(q, u"IsSystem"));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
