// The print fills of the journal's reports and of the partner list.
#pragma once

#include <MVBLL/PrintFillUnit.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::accounts {

// A fill under the lock as one unit: true with everything staged; false with nothing,
// the failure logged ("打印<code>, <text>") and, where msg is given, left in it.
template <typename Body>
bool PrintUnit(CppSQLite3DB& db, const char16_t* unitName, CString* msg, Body&& body)
{
    const int result = PrintFillUnit(
        db, unitName,
        [&] {
            body();
            return 0;
        },
        [&](const CppSQLite3Exception* e) {
            CString text = u"打印失败";
            if (e)
                text.Format(u"打印%d, %s", e->errorCode(), e->errorMessage());
            CSuperLog::WriteLog(text, enLogError, true);
            if (msg)
                *msg = text;
        });
    return result == 0;
}

// The report's frame after its rows (EntryNo -1): store header, dates and the two filters.
inline void StageReportFrame(PrintStaging& stage, const CString& beginDate, const CString& endDate,
                             const CString& accountType, const CString& projectType)
{
    StageStoreBlock(stage);
    stage.Text(kPrintHeader, u"AccountSdt", beginDate);
    stage.Text(kPrintHeader, u"AccountEdt", endDate);
    stage.Text(kPrintHeader, u"AccountType", accountType);
    stage.Text(kPrintHeader, u"AccProType", projectType);
}

// Income, expense and the running balance of the money reports.
struct RunningSums {
    double in = 0.0;
    double out = 0.0;
    double balance = 0.0;

    void Add(double income, double expense)
    {
        balance += income - expense;
        in += income;
        out += expense;
    }
    void StageSums(PrintStaging& stage) const
    {
        stage.Number(kPrintHeader, u"SumInAmount", in, PrintType::Money);
        stage.Number(kPrintHeader, u"SumOutAmount", out, PrintType::Money);
        stage.Number(kPrintHeader, u"SumBalance", balance, PrintType::Money);
    }
};

} // namespace mvbll::accounts
