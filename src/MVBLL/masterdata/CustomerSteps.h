// Steps shared by the partner members: the guarded form with the partner
// class's own failure texts.
#pragma once

#include <MVBLL/Guarded.h>
#include <MVBLL/Statements.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <utility>

namespace mvbll::partners {

using mvbll::Statements;

// A failure text goes into the message and the log (level 1).
inline void Report(CString& msg, const CString& text)
{
    msg = text;
    CSuperLog::WriteLog(text, enLogError, true);
}

// "1:<title>\r\n2:<error>\r\n3:sql=<statement>", the arrears, deletion and check form.
inline CString NumberedText(const CString& title, const CString& error, const CString& statement)
{
    CString text;
    text.Format(u"1:%s\r\n2:%s\r\n3:sql=%s", title, error, statement);
    return text;
}

// "<title>\r\n<error>\r\nsql:<statement>", the insert and update form.
inline CString TitledText(const CString& title, const CString& error, const CString& statement)
{
    CString text;
    text.Format(u"%s\r\n%s\r\nsql:%s", title, error, statement);
    return text;
}

// Under the lock: a database error gives dbText(e), any other failure
// otherText() (nothing reported when it is empty); either is reported and the
// answer is the failure value.
template <typename DbText, typename OtherText, typename Body>
std::invoke_result_t<Body&> PartnerCall(std::invoke_result_t<Body&> failure, CString& msg, DbText&& dbText,
                                        OtherText&& otherText, Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        Report(msg, dbText(e));
    } catch (...) {
        const CString text = otherText();
        if (!text.IsEmpty())
            Report(msg, text);
    }
    return failure;
}

inline CString IdText(long long id)
{
    CString text;
    text.Format(u"%d", id);
    return text;
}

} // namespace mvbll::partners

namespace mvbll::partners {

// Whether another customer or supplier than id has the name. The wrapper's
// exception reaches the caller, so a writer fails rather than write a duplicate.
inline bool NameTaken(Statements& st, const CString& name, long long id)
{
    return st.Scalar(0,
                     u"SELECT COUNT(*) FROM Companies WHERE CompanyName = ? AND CompanyID <> ? AND "
                     u"CompanyType IN (1, 2)",
                     name, id) > 0;
}

} // namespace mvbll::partners

namespace mvbll::partners {

// The checks' and queries' form: "1:SQL执行失败!\r\n2:<error>\r\n3:sql=<statement>".
template <typename Body>
std::invoke_result_t<Body&> SqlChecked(std::invoke_result_t<Body&> failure, CString& msg, Statements& st,
                                       Body&& body)
{
    return PartnerCall(
        std::move(failure), msg,
        [&](const CppSQLite3Exception& e) { return NumberedText(u"SQL执行失败!", e.errorMessage(), st.Last()); },
        [] { return CString(); }, body);
}

} // namespace mvbll::partners
