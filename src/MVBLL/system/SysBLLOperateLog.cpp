// The operation log: how often each function was used per period (OperateInfo).
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

// One more use of the function in the period: the row counted up, or a first row.
int CountUse(CppSQLite3DB& db, const CString& period, const CString& funNo)
{
    const long long times =
        mvbll::BoundScalar(db, 0, u"SELECT UseTimes FROM OperateInfo WHERE UseDate = ? AND FunNo = ?", period, funNo);
    if (times > 0)
        return mvbll::BoundDML(db, u"UPDATE OperateInfo SET UseTimes = ? WHERE UseDate = ? AND FunNo = ?", times + 1,
                               period, funNo);
    return mvbll::BoundDML(db, u"INSERT INTO OperateInfo(UseDate, FunNo, UseTimes) VALUES (?, ?, 1)", period, funNo);
}

// Today's date text with "/" for "-", cut to the period's length.
CString PeriodOf(CString now, int length)
{
    now.Replace(u'-', u'/');
    return now.Left(length);
}

} // namespace

int CSysBLL::AddOperateInfo(CppSQLite3DB& db, CString funNo, bool)
{
    // Callers read the answer as a row count and expect no exception.
    try {
        return CountUse(db, PeriodOf(GetTimeNowShort(), 7), funNo);
    } catch (const CppSQLite3Exception&) {
        CSuperLog::WriteLog(u"CSysBLL::AddOperateInfo() 异常.", enLogError, true);
        return -1;
    }
}

int CSysBLL::AddOperateInfoByTime(CppSQLite3DB& db, CString funNo, CString period, bool skip)
{
    if (skip || funNo.IsEmpty() || funNo == u"0")
        return 0;
    if (period.IsEmpty())
        period = PeriodOf(GetTimeNowLong(), 10);
    return CountUse(db, period, funNo);
}

void CSysBLL::GetOperateInfoDateList(CppSQLite3DB& db, CStringArray& periods)
{
    periods.RemoveAll();
    CppSQLite3Query q = db.execQuery(u"SELECT DISTINCT UseDate FROM OperateInfo");
    for (; !q.eof(); q.nextRow())
        periods.Add(q.getStringField(0));
}

int CSysBLL::ClearOperateInfo(CppSQLite3DB& db, CString period)
{
    if (period.IsEmpty())
        return db.execDML(u"DELETE FROM OperateInfo");
    return mvbll::BoundDML(db, u"DELETE FROM OperateInfo WHERE UseDate = ?", period);
}

CppSQLite3Query CSysBLL::QueryOperateInfo(CppSQLite3DB& db, CString period)
{
    if (period.IsEmpty())
        return db.execQuery(u"SELECT * FROM OperateInfo");
    return mvbll::BoundQuery(db, u"SELECT * FROM OperateInfo WHERE UseDate = ?", period);
}
