// The steps the stock and profit print fills share: one unit under the lock, the
// values as the report gives them, and the fixed text forms of the templates.
#pragma once

#include <MVBLL/PrintFillUnit.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll {

// A fill as one unit under the lock: true with everything staged; false with the
// unit rolled back, after onFailure heard of it (the wrapper's exception or null).
template <typename Body, typename OnFailure>
bool StockPrintFill(Statements& st, const char16_t* unitName, Body&& body, OnFailure&& onFailure)
{
    return PrintFillUnit(
               st.db(), unitName,
               [&] {
                   body();
                   return 0;
               },
               onFailure) == 0;
}

// The fills that start from an empty staging table clear it inside their unit, so
// a failure gives the old rows back.
inline void ClearPrintStaging(Statements& st)
{
    st.Dml(u"DELETE FROM SysPrintData");
}

// A report value staged as the result set gives it.
inline void StageColumn(PrintStaging& stage, int entryNo, const CppSQLite3Query& row, const char16_t* column,
                        const char16_t* name, PrintType type = PrintType::Text)
{
    stage.Text(entryNo, name, CString(row.getStringField(column)), type);
}

// The profit rate as the templates show it: two decimals and a percent sign.
inline CString ProfitRateText(double rate)
{
    CString text;
    text.Format(u"%.2f%%", rate);
    return text;
}

// The log line of a failed fill: the pattern takes the error code and the message.
inline void LogPrintFailure(const char16_t* pattern, const CppSQLite3Exception* e)
{
    if (!e)
        return;
    CString line;
    line.Format(pattern, e->errorCode(), e->errorMessage());
    CSuperLog::WriteLog(line, enLogError, true);
}

} // namespace mvbll
