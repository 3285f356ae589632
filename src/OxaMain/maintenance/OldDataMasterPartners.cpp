// The master-data steps of the address book's groups and of the partners.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <set>
#include <string>

namespace {

// A group of that name, unless the list has made one by then: one group per name,
// whichever step of the run names it first.
CString GroupInsert(const CString& strName, const CString& strToday)
{
    const CString name = olddata::Literal(strName);
    CString sql;
    // The select has no table behind it, so it yields one row when the test holds and none
    // otherwise. The test is made when the statement runs, and a second insert of the same name
    // then adds nothing.
    sql.Format(u"insert into grps(name,pinyin,create_at,revise_at,sync_g) select %s,%s,%s,%s,%s"
               u" where not exists(select 1 from grps where name=%s)",
               name, olddata::Literal(olddata::PinyinCode(strName)), olddata::Literal(strToday),
               olddata::Literal(strToday), olddata::Literal(olddata::Digest(strName)), name);
    return sql;
}

// The group's id as the list finds it when it runs: the groups made earlier in
// the run are there by then.
CString GroupIdByName(const CString& strName)
{
    CString sql;
    // The result is a piece of SQL to be placed unquoted in a values list, not an id. With several
    // groups of one name it takes the lowest id, and 0 when there is none.
    sql.Format(u"ifnull((select id from grps where name=%s order by id limit 1),0)", olddata::Literal(strName));
    return sql;
}

} // namespace

// Groups are the Project rows of type 6. The store is only read here, and a name gets an insert if
// neither the store nor an earlier row of this loop has it.
BOOL COXAUpdateDlg::ImportContactGroups(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入联系人组信息", [&]() -> BOOL {
        if (m_pStore == nullptr)
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        // Holds the names already put in the list, which the store cannot report because those
        // inserts have not run yet.
        std::set<std::u16string> made;
        CppSQLite3Query q =
            db.execQuery(u"SELECT ProjectID,ProjectName,SearchCode,CreateDate,LastUpdateDate FROM Project where ProjectType=6");
        for (; !q.eof(); q.nextRow()) {
            const CString name = q.getStringField(u"ProjectName");
            // The answer has three cases: below zero the query failed and the step stops, 1 means
            // the group is there, and anything else means it is not.
            const int exists = m_pStore->Exists(u"SELECT 1 FROM grps WHERE name=?", {name});
            if (exists < 0)
                return olddata::StoreFailed(*this);
            // The set's insert reports false for a name it already holds, so of two rows with one
            // name the first makes the group and the second is passed over.
            if (exists == 1 || !made.insert(name.str()).second)
                continue;
            arrSql.Add(GroupInsert(name, today));
        }
        return TRUE;
    });
}

// One old table feeds two new ones: rows of type 3 become linkmans, all others companies. Both
// kinds share the name cleaning, the digest and the choice of group above the split.
BOOL COXAUpdateDlg::ImportCompanies(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入往来单位信息", [&]() -> BOOL {
        CppSQLite3Query q = db.execQuery(
            u"SELECT CompanyID,CompanyType,CompanyName,SearchCode,Contact,Mobile,Fax,QQ,Email,Address,PostCode,"
            u"CurAmount,Remark,ContactGroup,InitAmount,CreateDate,LastUpdateDate,IsSystem FROM Companies");
        if (q.eof())
            return TRUE;
        if (m_pStore == nullptr || !m_pStore->Exec(u"delete from companies"))
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        auto money = [&](double value) { return olddata::FormatWith(m_strMoneyFormat, value); };
        for (; !q.eof(); q.nextRow()) {
            const long long id = olddata::IntField(q, u"CompanyID");
            const long long type = olddata::IntField(q, u"CompanyType");
            // Cutting comes before stripping, so the result may be shorter than 200 characters.
            // The pinyin code and the digest both use this cleaned name.
            const CString name = StripInvalidChars(CString(q.getStringField(u"CompanyName")).Left(200));
            const CString pinyin = olddata::PinyinCode(name, 200);
            const CString syncGuid = olddata::Digest(name);
            // The map gets the same digest as the row's sync_g. It is filled before the split by
            // type, so it holds the contacts' ids as well as the partners'.
            m_mapCompanySyncGuid[static_cast<int>(id)] = syncGuid;

            CString group = q.getStringField(u"ContactGroup");
            // This is SQL text, either a number or a subquery, so it goes into the statements
            // without Literal. A partner of type 2 with no group gets 2, the same id as one whose
            // group is 供应商.
            CString groupId;
            if (group.IsEmpty() && type != 3)
                groupId.Format(u"%d", type);
            else if (group.IsEmpty())
                groupId = u"0"; // a contact outside every group
            else if (group == u"客户")
                groupId = u"1";
            else if (group == u"供应商")
                groupId = u"2";
            else {
                // Below zero is a failed query and ends the step, above zero is the group's id,
                // and zero means the store has no such group yet.
                const long long found = m_pStore->FindId(u"SELECT id FROM grps WHERE name=?", {group});
                if (found < 0)
                    return olddata::StoreFailed(*this);
                if (found > 0) {
                    groupId.Format(u"%d", found);
                } else {
                    // A contact's group is made where it is missing, as the old
                    // address book did when the contact was added.
                    if (type == 3)
                        arrSql.Add(GroupInsert(group, today));
                    // The id is not known yet, so the lookup is left to the moment the list runs.
                    // For a contact, the insert added just before makes the group by then; a
                    // partner whose group no statement makes gets 0.
                    groupId = GroupIdByName(group);
                }
            }

            CString sql;
            if (type == 3) {
                // A contact of the address book, not a partner.
                sql.Format(u"insert into linkmans(id,grp_id,name,pinyin,mobile,is_choice,is_del,create_at,revise_at,"
                           u"sync_g) values(%d,%s,%s,%s,%s,0,0,%s,%s,%s)",
                           id, groupId, olddata::Literal(name), olddata::Literal(pinyin),
                           olddata::Literal(olddata::CleanField(q, u"Mobile")), olddata::Literal(today),
                           olddata::Literal(today), olddata::Literal(syncGuid));
                // A contact ends here, so it adds no companies row and its balances are not
                // carried over.
                arrSql.Add(sql);
                continue;
            }
            const CString mobile = olddata::Literal(olddata::CleanField(q, u"Mobile"));
            // The old table's Mobile fills both tel and mobile.
            sql.Format(u"insert into companies(id,name,pinyin,linkman,grp_id,tel,mobile,fax,qq,mail,addr,postcode,"
                       u"init_amt,remark,sync_g,tye,cur_amt,create_at,revise_at,is_sys)"
                       u" values(%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%d,%s,%s,%s,%d)",
                       id, olddata::Literal(name), olddata::Literal(pinyin),
                       olddata::Literal(olddata::CleanField(q, u"Contact")), groupId, mobile, mobile,
                       olddata::Literal(olddata::CleanField(q, u"Fax")), olddata::Literal(olddata::CleanField(q, u"QQ")),
                       olddata::Literal(olddata::CleanField(q, u"Email")),
                       olddata::Literal(olddata::CleanField(q, u"Address")),
                       olddata::Literal(olddata::CleanField(q, u"PostCode")),
                       money(olddata::NumberField(q, u"InitAmount")), olddata::Literal(olddata::CleanField(q, u"Remark")),
                       olddata::Literal(syncGuid), type, money(olddata::NumberField(q, u"CurAmount")),
                       olddata::Literal(today), olddata::Literal(today), olddata::IntField(q, u"IsSystem"));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
