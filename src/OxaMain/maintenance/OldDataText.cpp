/*
 * Turns values of the old ledger into numbers and texts that the conversion steps can put into
 * SQL, and gives those steps one way to fail. A step runs its body inside Guarded, reads columns
 * with IntField, NumberField or CleanField, and quotes texts with Literal. The strict helpers
 * throw CppSQLite3Exception, which Guarded turns into a message and FALSE. Messages pass through
 * StepMessage, which either collects them or shows a box.
 */
#include "maintenance/OldDataText.h"

#include "client/MVGetJsonData.h"
#include "maintenance/OXAUpdateDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/VantorWTS.h>
#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/LastError.h>
#include <platform/Time.h>

#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace olddata {

CString Literal(const CString& strText)
{
    // A NUL would end the statement early wherever it is read as a zero-terminated string, before
    // the closing quote. The step fails instead of writing a cut text.
    if (strText.str().find(u'\0') != std::u16string::npos)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, u"文本中含有空字符");
    CString doubled = strText;
    // Doubling is how SQL writes a quote inside a literal: it's becomes 'it''s'. The text must
    // arrive here undoubled, or the extra quotes are stored.
    doubled.Replace(u"'", u"''");
    return u"'" + doubled + u"'";
}

namespace {

// The column's text, trimmed; the wrapper reads every type as text.
CString FieldText(CppSQLite3Query& q, int col)
{
    CString text = q.getStringField(col);
    text.Trim();
    return text;
}

} // namespace

long long IntField(CppSQLite3Query& q, const char16_t* name, long long nullValue)
{
    // The column found once (an unknown name throws): the steps read every field of a ledger row by name.
    const int col = q.fieldIndex(name);
    // SQLite gives a type to each value, not to the column, so one column can hold integers, reals
    // and texts in different rows. The type is therefore asked again for every row.
    const int type = q.fieldDataType(col);
    if (type == 5 /* SQLITE_NULL */)
        return nullValue;
    if (type == 1 /* SQLITE_INTEGER */)
        return q.getInt64Field(col);
    const CString text = FieldText(q, col);
    if (text.IsEmpty())
        return nullValue;
    const std::string bytes = platform::WideToUtf8(text.str());
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would make
    // a good number look out of range.
    errno = 0;
    const long long whole = std::strtoll(bytes.c_str(), &end, 10);
    if (errno == 0 && end != bytes.c_str() && *end == '\0')
        return whole;
    // A real that is exactly an integer (a NUMERIC column holding 3.0).
    const double real = std::strtod(bytes.c_str(), &end);
    // Below 9.0e15, which is under 2 to the 53rd, a double holds every whole number exactly. "3.0"
    // stops strtoll at the point and is accepted here as 3; "3.5" and "12a" fall through to the
    // throw.
    if (end != bytes.c_str() && *end == '\0' && std::isfinite(real) && real == std::floor(real)
        && std::fabs(real) < 9.0e15)
        return static_cast<long long>(real);
    throw CppSQLite3Exception(CPPSQLITE_ERROR, CString(name) + u" 不是整数：" + text);
}

double NumberField(CppSQLite3Query& q, const char16_t* name, double nullValue)
{
    const int col = q.fieldIndex(name);
    const int type = q.fieldDataType(col);
    if (type == 5 /* SQLITE_NULL */)
        return nullValue;
    if (type == 1 /* SQLITE_INTEGER */)
        return static_cast<double>(q.getInt64Field(col));
    // A real as SQLite gives it as text (15 digits), without the round trip through wide characters.
    if (type == 2 /* SQLITE_FLOAT */) {
        // Fifteen digits drop the noise of binary arithmetic: a stored 0.30000000000000004 is
        // printed as 0.3 and read back as the double nearest to 0.3. An infinite value reads as
        // nullValue.
        const double stored = q.getFloatField(col);
        if (!std::isfinite(stored))
            return nullValue;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.15g", stored);
        return std::strtod(digits, nullptr);
    }
    const CString text = FieldText(q, col);
    if (text.IsEmpty())
        return nullValue;
    const std::string bytes = platform::WideToUtf8(text.str());
    char* end = nullptr;
    // Only the start of the text has to be a number, unlike in IntField: "12.5kg" gives 12.5,
    // while "kg" gives nullValue.
    const double value = std::strtod(bytes.c_str(), &end);
    if (end == bytes.c_str() || !std::isfinite(value))
        return nullValue;
    return value;
}

CString CleanField(CppSQLite3Query& q, const char16_t* name)
{
    return COXAUpdateDlg::StripInvalidChars(CString(q.getStringField(name)));
}

CString TodayStamp()
{
    // The time is fixed text, so calls on the same day give the same stamp. A step that wants one
    // stamp for all its rows takes it once before its loop.
    return CTime::GetCurrentTime().Format(u"%Y-%m-%d 00:00:01");
}

CString Digest(const CString& strJoined)
{
    return CMVGetJsonData::GetMd5Text(strJoined);
}

CString ReversedGuid(CVantorWTS& wts)
{
    CString guid = wts.CreateUserGUID(CString());
    guid.MakeReverse();
    guid.Remove(u'-');
    return guid;
}

CString PinyinCode(const CString& strText, int nLimit)
{
    CSysBLL sys;
    CString text = strText;
    CString code;
    sys.GetFirstPY(text, code);
    code = COXAUpdateDlg::LowerCaseLetters(code);
    // The limit counts characters of the finished code, not of the source text.
    if (nLimit > 0 && code.GetLength() > nLimit)
        code = code.Left(nLimit);
    return code;
}

// The value is passed as a variable argument, so the format must hold exactly one conversion and
// it must take a double. "%.02f" with 2.5 gives "2.50".
CString FormatWith(const CString& strFormat, double value)
{
    CString text;
    text.Format(strFormat, value);
    return text;
}

bool HasTable(CppSQLite3DB& db, const char16_t* table)
{
    // Views are not counted, and the name is compared with exact case.
    CppSQLite3Statement st =
        db.compileStatement(u"SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?");
    st.bind(1, table);
    CppSQLite3Query q = st.execQuery();
    return !q.eof() && q.getIntField(0) > 0;
}

bool HasColumn(CppSQLite3DB& db, const char16_t* table, const char16_t* column)
{
    CppSQLite3Statement st = db.compileStatement(u"SELECT COUNT(*) FROM pragma_table_info(?) WHERE name=?");
    st.bind(1, table);
    st.bind(2, column);
    CppSQLite3Query q = st.execQuery();
    return !q.eof() && q.getIntField(0) > 0;
}

// In a ledger without the table the set stays empty, and For then sends every row to account 1.
KeptAccounts::KeptAccounts(CppSQLite3DB& db)
{
    if (!HasTable(db, u"SettleAcct"))
        return;
    for (CppSQLite3Query q = db.execQuery(u"SELECT SettleAcctID FROM SettleAcct"); !q.eof(); q.nextRow())
        m_ids.insert(IntField(q, u"SettleAcctID"));
}

long long KeptAccounts::For(long long oldAcctId) const
{
    // With accounts 1 and 3 kept, 3 stays 3, while 7 and 0 become 1. The test above zero also
    // rejects the 0 that IntField gives for a NULL id.
    return oldAcctId > 0 && m_ids.count(oldAcctId) > 0 ? oldAcctId : 1;
}

BOOL Guarded(COXAUpdateDlg& dlg, const CString& strSubject, const std::function<BOOL()>& body)
{
    // A FALSE returned by the body passes through with no message, so the body must report that
    // failure itself, as StoreFailed does. Only exceptions get a text here.
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        dlg.StepMessage(strSubject + u"出错！错误：" + e.errorMessage());
    } catch (const std::exception&) {
        CString text;
        text.Format(strSubject + u"出错!Error code:%d", static_cast<int>(::GetLastError()));
        dlg.StepMessage(text);
    }
    return FALSE;
}

BOOL StoreFailed(COXAUpdateDlg& dlg)
{
    dlg.StepMessage(dlg.m_pStore != nullptr ? dlg.m_pStore->LastError() : CString(u"数据副本未打开"));
    return FALSE;
}

} // namespace olddata

CString COXAUpdateDlg::LowerCaseLetters(CString strText)
{
    // Only the letters A to Z change; Chinese characters and full-width letters stay as they are,
    // whatever the locale.
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char16_t c = strText[i];
        if (c >= u'A' && c <= u'Z')
            strText.SetAt(i, static_cast<char16_t>(c - u'A' + u'a'));
    }
    return strText;
}

CString COXAUpdateDlg::StripInvalidChars(CString strText)
{
    // U+FFFF is not a character, and U+FFFD is what decoders put in place of bytes they could not
    // read.
    strText.Remove(u'\xFFFF');
    strText.Remove(u'\xFFFD');
    return strText;
}

void COXAUpdateDlg::StepMessage(const CString& strText)
{
    // While a collecting text is set, messages are added to it one per line and no box interrupts
    // the run.
    if (m_pStepMessage != nullptr) {
        if (!m_pStepMessage->IsEmpty())
            *m_pStepMessage += u"\n";
        *m_pStepMessage += strText;
        return;
    }
    ShowMessageBox(nullptr, strText, 96, 0, nullptr);
}
