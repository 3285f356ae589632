// The master-data steps: product units and categories.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <map>

// Clears punits on the store at once and collects one insert for each old unit; the rows come from
// BaseData, where an entry named 其他类别 is not taken over.
BOOL COXAUpdateDlg::ImportUnits(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入货品单位", [&]() -> BOOL {
        if (m_pStore == nullptr)
            return olddata::StoreFailed(*this);
        // The converted units replace whatever the copy holds; its answer changes nothing.
        m_pStore->Exec(u"DELETE from punits");
        const CString today = olddata::TodayStamp();
        CppSQLite3Query q = db.execQuery(u"SELECT ID,BaseName,SearchCode FROM BaseData");
        for (; !q.eof(); q.nextRow()) {
            CString name = q.getStringField(u"BaseName");
            if (name == u"其他类别")
                continue;
            // U+FFFF is not a character in Unicode. It is removed before the name is used, so the
            // stored name and its digest agree; the search code is copied from the old row as it
            // is.
            name.Remove(u'\xFFFF');
            CString sql;
            sql.Format(u"insert into punits(id,name,pinyin,create_at,revise_at,sync_g) values(%d,%s,%s,%s,%s,%s)",
                       olddata::IntField(q, u"ID"), olddata::Literal(name),
                       olddata::Literal(CString(q.getStringField(u"SearchCode"))), olddata::Literal(today),
                       olddata::Literal(today), olddata::Literal(olddata::Digest(name)));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}

// Reads the table twice: first to collect every row's digest, then to write the rows. A child may
// come before its parent in the table, so one pass could miss the parent's digest.
BOOL COXAUpdateDlg::ImportCategories(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入货品类别", [&]() -> BOOL {
        // Every row's digest, the root's and the catch-all's too: a child of the
        // root carries the root's digest as its parent's.
        std::map<long long, CString> digests;
        {
            CppSQLite3Query q = db.execQuery(u"SELECT ID,BaseName FROM AdvancedBaseData");
            for (; !q.eof(); q.nextRow())
                digests[olddata::IntField(q, u"ID")] = olddata::Digest(CString(q.getStringField(u"BaseName")));
        }
        const CString today = olddata::TodayStamp();
        CppSQLite3Query q =
            db.execQuery(u"SELECT ID,ParentID,BaseName,SearchCode,CreateDate,LastUpdateDate FROM AdvancedBaseData");
        for (; !q.eof(); q.nextRow()) {
            const CString name = q.getStringField(u"BaseName");
            // These two names get no ptypes row, but their digests are in the map, so their
            // children still find them.
            if (name == u"全部类别" || name == u"其他类别")
                continue;
            const long long parent = olddata::IntField(q, u"ParentID");
            CString parentDigest;
            // A parent id of 0 or below, or one with no row in the map, leaves the digest empty;
            // the category is still written with its pid as stored.
            if (parent > 0) {
                const auto found = digests.find(parent);
                if (found != digests.end())
                    parentDigest = found->second;
            }
            CString sql;
            // The parent is named twice, by id and by digest: a category with ParentID 3 gets pid
            // 3 and, as pid_sync_g, the digest of row 3's name, the same value row 3 has as its
            // own sync_g if it is written.
            sql.Format(u"insert into ptypes(id,pid,name,pinyin,create_at,revise_at,sync_g,pid_sync_g)"
                       u" values(%d,%d,%s,%s,%s,%s,%s,%s)",
                       olddata::IntField(q, u"ID"), parent, olddata::Literal(name),
                       olddata::Literal(olddata::PinyinCode(name)), olddata::Literal(today), olddata::Literal(today),
                       olddata::Literal(olddata::Digest(name)), olddata::Literal(parentDigest));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
