// The money journal's receipts, payments and income and expense entries into
// `funds`. Every journal row converts on its own (its id the row's FID): rows
// of one entry share the AccountID, so grouping by it would merge a receipt
// taken into two accounts into one row.
#include "maintenance/OldDataMoney.h"

#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <map>

namespace olddata {

CString FundInsert(const COXAUpdateDlg& dlg, const FundRow& row)
{
    CString sql;
    sql.Format(u"insert into funds(id,md,opt_on,code,company_id,acct_id,project_id,tye,in_amt,out_amt,remark,"
               u"create_at,revise_at,sync_g) values(%lld,%s,%s,%s,%lld,%lld,%lld,%d,%s,%s,%s,%s,%s,%s)",
               row.id, Literal(row.md), Literal(row.optOn), Literal(row.code), row.companyId, row.acctId, row.projectId,
               row.tye, FormatWith(dlg.m_strMoneyFormat, row.inAmt), FormatWith(dlg.m_strMoneyFormat, row.outAmt),
               Literal(row.remark), Literal(row.createAt), Literal(row.reviseAt), Literal(FundGuid(row.code, row.id)));
    return sql;
}

FundRow JournalFields(CppSQLite3Query& q, const KeptAccounts& accounts, const CString& strToday)
{
    FundRow row;
    row.id = IntField(q, u"FID");
    row.code = q.getStringField(u"AccountCode");
    row.optOn = q.getStringField(u"AccountDate");
    row.remark = q.getStringField(u"AccountDesp");
    row.acctId = accounts.For(IntField(q, u"SettleAcctID"));
    row.createAt = strToday;
    row.reviseAt = strToday;
    return row;
}

long long ItemIdOf(long long oldId, const CString& strName)
{
    if (oldId == 20 && strName != u"资金转账转入")
        return 10000;
    if (oldId == 21 && strName != u"资金转账转出")
        return 10001;
    return oldId;
}

CString FundGuid(const CString& strCode, long long fid)
{
    CString joined;
    joined.Format(u"%s%lld", strCode, fid);
    return Digest(joined);
}

} // namespace olddata

BOOL COXAUpdateDlg::ImportReceiptsPayments(CppSQLite3DB& db, int nKind, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入收付款单信息", [&]() -> BOOL {
        using namespace olddata;
        // The filter picks the kind, so the kind decides the direction (a code in
        // lower case matches the filter as well).
        const bool receipt = nKind == 1;
        const KeptAccounts accounts(db);
        const CString today = TodayStamp();
        CString sql = u"SELECT FID,AccountCode,AccountDate,AccountDesp,CompanyID,SettleAcctID,InAmount,OutAmount "
                      u"FROM Account where ProjectType=2 and AccountCode like ";
        sql += receipt ? u"'SKD%'" : u"'FKD%'";
        sql += u" and ifnull(AccountCode, '') <> '' ORDER BY AccountID,FID";
        // Every row of one bill number shares one md.
        std::map<CString, CString> mdOfCode;
        for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow()) {
            FundRow row = JournalFields(q, accounts, today);
            if (row.code.IsEmpty())
                continue;
            auto it = mdOfCode.find(row.code);
            if (it == mdOfCode.end())
                it = mdOfCode.emplace(row.code, ReversedGuid(m_wts)).first;
            row.md = it->second;
            row.companyId = IntField(q, u"CompanyID");
            row.projectId = receipt ? 3 : 4;
            row.tye = 2;
            if (receipt)
                row.inAmt = NumberField(q, u"InAmount");
            else
                row.outAmt = NumberField(q, u"OutAmount");
            arrSql.Add(FundInsert(*this, row));
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportIncomeExpense(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入收入支出信息", [&]() -> BOOL {
        using namespace olddata;
        const KeptAccounts accounts(db);
        const CString today = TodayStamp();
        for (CppSQLite3Query q = db.execQuery(
                 u"SELECT FID,ProjectID,ProjectName,AccountCode,AccountDate,AccountDesp,AccountType,InAmount,"
                 u"OutAmount,CompanyID,SettleAcctID FROM Account where ProjectType=3 and ifnull(AccountCode, '') <> '' "
                 u"ORDER BY AccountID,FID");
             !q.eof(); q.nextRow()) {
            FundRow row = JournalFields(q, accounts, today);
            row.md = ReversedGuid(m_wts);
            row.companyId = IntField(q, u"CompanyID");
            row.projectId = ItemIdOf(IntField(q, u"ProjectID"), CString(q.getStringField(u"ProjectName")));
            row.tye = 3;
            const CString type = q.getStringField(u"AccountType");
            // An entry of neither kind keeps both amounts as the journal holds them.
            if (type != u"支出")
                row.inAmt = NumberField(q, u"InAmount");
            if (type != u"收入")
                row.outAmt = NumberField(q, u"OutAmount");
            arrSql.Add(FundInsert(*this, row));
        }
        return TRUE;
    });
}
