// Transfers between accounts into `funds`. The journal keeps a transfer as two
// rows under one number (and one AccountID): money in to one account, out of
// another. Each row converts on its own with its own account and amount, so
// both accounts move as they did; the rows of one number share md, the date,
// number and description of its first row, as msbd books a transfer.
#include "maintenance/OldDataMoney.h"

#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <map>

namespace {

struct TransferHead {
    CString md, optOn, remark;
};

} // namespace

BOOL COXAUpdateDlg::ImportFundTransfers(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入资金转入转出信息", [&]() -> BOOL {
        using namespace olddata;
        const KeptAccounts accounts(db);
        const CString today = TodayStamp();
        std::map<CString, TransferHead> heads;
        for (CppSQLite3Query q = db.execQuery(
                 u"SELECT FID,ProjectID,ProjectName,AccountCode,AccountDate,AccountDesp,AccountType,InAmount,"
                 u"OutAmount,SettleAcctID,CreateDate,LastUpdateDate FROM Account "
                 u"where ProjectType=7 and ifnull(AccountCode, '') <> '' ORDER BY AccountID,FID");
             !q.eof(); q.nextRow()) {
            FundRow row;
            row.code = q.getStringField(u"AccountCode");
            auto head = heads.find(row.code);
            const bool first = head == heads.end();
            if (first)
                head = heads.emplace(row.code,
                                     TransferHead{ReversedGuid(m_wts), CString(q.getStringField(u"AccountDate")),
                                                  CString(q.getStringField(u"AccountDesp"))})
                           .first;
            row.id = IntField(q, u"FID");
            row.md = head->second.md;
            row.optOn = head->second.optOn;
            row.remark = head->second.remark;
            row.acctId = accounts.For(IntField(q, u"SettleAcctID"));
            row.tye = 7;
            const CString type = q.getStringField(u"AccountType");
            const double in = NumberField(q, u"InAmount");
            const double out = NumberField(q, u"OutAmount");
            // A row of neither kind goes the way its amount went.
            const bool incoming = type == u"收入" || (type != u"支出" && in != 0.0);
            const CString name = q.getStringField(u"ProjectName");
            const long long item = IntField(q, u"ProjectID");
            if (incoming) {
                row.inAmt = in;
                row.projectId = name == u"资金转账转入" ? 20 : ItemIdOf(item, name);
            } else {
                row.outAmt = out;
                row.projectId = name == u"资金转账转出" ? 21 : ItemIdOf(item, name);
            }
            // The pair's first row is dated today, the rows joining it keep their own stamps.
            row.createAt = first ? today : CString(q.getStringField(u"CreateDate"));
            row.reviseAt = first ? today : CString(q.getStringField(u"LastUpdateDate"));
            row.syncG = FundGuid(row.code, row.id);
            arrSql.Add(FundInsert(*this, row));
        }
        return TRUE;
    });
}
