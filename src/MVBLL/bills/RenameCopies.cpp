/*
 * Runs one table's rename statement under the shared lock, after cleaning the new name and code. A
 * table that keeps a search code has it derived from the cleaned name, so the two agree.
 * Exceptions from the cleaning or the statement become -1 with a text chosen by the table's
 * subject, and the table also decides whether that text is logged.
 */
#include "RenameCopies.h"

#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/Bound.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::renames {

namespace {

struct FailureTexts {
    const char16_t* database; // followed by "\r\n" and the database's own message
    const char16_t* other;
};

const FailureTexts& TextsOf(Subject subject)
{
    static const FailureTexts partner{u"同步客户资料时出错！\r\n", u"同步客户资料时出错！"};
    static const FailureTexts product{u"同步货品资料时出错！\r\n", u"同步货品资料时出错！"};
    return subject == Subject::Partner ? partner : product;
}

} // namespace

int RenameCopies(CppSQLite3DB& db, const CopyTable& table, int id, CString name, CString code, CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const FailureTexts& texts = TextsOf(table.subject);
    try {
        CSysBLL::GetSafeString(name);
        CSysBLL::GetSafeString(code);
        // The flag must match the statement: with it four values are bound, without it three, and
        // the id comes last in both.
        if (table.withSearchCode) {
            CSysBLL sys;
            return BoundDML(db, table.sql, name, code, SearchCodeOf(sys, name), id);
        }
        return BoundDML(db, table.sql, name, code, id);
    } catch (const CppSQLite3Exception& e) {
        message = CString(texts.database) + u"\r\n" + e.errorMessage();
    } catch (...) {
        message = texts.other;
    }
    if (table.logsFailures)
        CSuperLog::WriteLog(message, enLogError, true);
    return -1;
}

} // namespace mvbll::renames
