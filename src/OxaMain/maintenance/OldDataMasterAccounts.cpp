// The master-data step of the settlement accounts.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

// Carries the accounts over under their old ids, with the opening and the current balance both
// copied as stored, not worked out again.
BOOL COXAUpdateDlg::ImportAccounts(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入结算账户信息", [&]() -> BOOL {
        CppSQLite3Query q = db.execQuery(
            u"SELECT SettleAcctID,SettleAcctName,SearchCode,BankName,BankNo,CurAmount,InitAmount,IsDisable,Remark,"
            u"CreateDate,LastUpdateDate,IsSystem FROM SettleAcct");
        // This test must stay ahead of the delete: an old file without accounts then leaves the
        // store's accts rows as they are.
        if (q.eof())
            return TRUE;
        // The delete runs on the store at once, while the inserts below are only collected in
        // arrSql and take effect when that list is run.
        if (m_pStore == nullptr || !m_pStore->Exec(u"delete from accts"))
            return olddata::StoreFailed(*this);
        const CString today = olddata::TodayStamp();
        for (; !q.eof(); q.nextRow()) {
            // The name is cut to 200 characters first, so the pinyin code and the digest are made
            // from the name as it is stored.
            const CString name = CString(q.getStringField(u"SettleAcctName")).Left(200);
            CString sql;
            sql.Format(u"insert into accts(id,name,pinyin,bank_name,bank_code,init_amt,cur_amt,remark,is_stop,"
                       u"create_at,revise_at,sync_g,is_sys) values(%d,%s,%s,%s,%s,%s,%s,%s,%d,%s,%s,%s,%d)",
                       olddata::IntField(q, u"SettleAcctID"), olddata::Literal(name),
                       olddata::Literal(olddata::PinyinCode(name, 200)),
                       olddata::Literal(CString(q.getStringField(u"BankName"))),
                       olddata::Literal(CString(q.getStringField(u"BankNo"))),
                       olddata::FormatWith(m_strMoneyFormat, olddata::NumberField(q, u"InitAmount")),
                       olddata::FormatWith(m_strMoneyFormat, olddata::NumberField(q, u"CurAmount")),
                       olddata::Literal(CString(q.getStringField(u"Remark"))), olddata::IntField(q, u"IsDisable"),
                       olddata::Literal(today), olddata::Literal(today), olddata::Literal(olddata::Digest(name)),
                       olddata::IntField(q, u"IsSystem"));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
