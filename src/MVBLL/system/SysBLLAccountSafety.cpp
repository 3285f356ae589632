// Account safety of the shop: the QQ number and mail address kept in SystemInfo
// with which a forgotten password is recalled, and the recall list of operators.
#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/SysBLL.h>

#include <platform/Profile.h>

namespace {

// The log text "<format with the wrapper's message>".
auto LogText(const char16_t* format)
{
    return [format](const CppSQLite3Exception& e) {
        CString text;
        text.Format(format, e.errorMessage());
        return text;
    };
}

// One value of the shop's system information row; empty when there is none.
CString SafetyValue(CppSQLite3DB& db, const char16_t* logFormat, const char16_t* sql)
{
    return GuardedCall(LogText(logFormat), CString(), [&] { return mvbll::BoundScalarText(db, sql); });
}

// Sets it on every row, cleaned; IsSend 0, since synchronisation follows SystemInfo.
void SetSafetyValue(CppSQLite3DB& db, const char16_t* logFormat, const char16_t* sql, CString value)
{
    CSysBLL::GetSafeString(value);
    GuardedCall(LogText(logFormat), -1, [&] { return mvbll::BoundDML(db, sql, value); });
}

// The mail domain whose mailbox names are QQ numbers: [AccountSafety] FreeMailDomain of
// "\SysCfg\SysSetting.ini" under the work path, qq.com unless set (an empty value: none).
CString FreeMailDomain(CSysBLL& bll)
{
    CString folder;
    bll.GetCurrentDirectoryW(folder);
    const CString file = folder + u"SysCfg\\SysSetting.ini";
    char16_t value[256] = {};
    GetPrivateProfileStringW(u"AccountSafety", u"FreeMailDomain", u"qq.com", value, 256, file);
    return CString(value).Trim();
}

} // namespace

CString CSysBLL::GetSafeQQ(CppSQLite3DB& db)
{
    return SafetyValue(db, u"GetSafeQQ Error:%s", u"SELECT Field3 FROM SystemInfo");
}

void CSysBLL::UpdateSafeQQ(CppSQLite3DB& db, CString qq)
{
    SetSafetyValue(db, u"UpdateSafeQQ Error:%s", u"UPDATE SystemInfo SET Field3 = ?, IsSend = 0", qq);
}

CString CSysBLL::GetSafeEmail(CppSQLite3DB& db)
{
    return SafetyValue(db, u"GetSafeEmail Error:%s", u"SELECT SafeEmail FROM SystemInfo");
}

void CSysBLL::UpdateSafeEmail(CppSQLite3DB& db, CString email)
{
    SetSafetyValue(db, u"UpdateSafeEmail Error:%s", u"UPDATE SystemInfo SET SafeEmail = ?, IsSend = 0", email);
}

BOOL CSysBLL::ValidateSafeEmail(CppSQLite3DB& db, CString text)
{
    GetSafeString(text);
    if (text.IsEmpty())
        return FALSE;
    const CString domain = FreeMailDomain(*this);
    BOOL match = FALSE;
    GuardedCall(LogText(u"ValidateSafeEmail Error:%s"), false, [&] {
        CppSQLite3Query q = db.execQuery(u"SELECT * FROM SystemInfo");
        if (q.eof())
            return true;
        const CString email = q.getStringField(u"SafeEmail");
        match = text == email || text == CString(q.getStringField(u"Field3"));
        // An address of that domain also names its mailbox, the QQ number.
        if (!match && !domain.IsEmpty() && email.Find(domain) > 0) {
            const int at = email.Find(u'@');
            match = text == (at < 0 ? CString() : email.Left(at));
        }
        return true;
    });
    return match;
}

CString CSysBLL::GetUserPsw(CppSQLite3DB& db)
{
    // The names of the operators who may sign in; no password is part of the recall.
    CString lines;
    GuardedCall(LogText(u"GetUserPsw Error:%s"), false, [&] {
        CppSQLite3Query q = db.execQuery(u"SELECT * FROM User WHERE IsDisable != 1 AND IsDelete != 1");
        for (; !q.eof(); q.nextRow())
            lines += CString(q.getStringField(u"UserName")) + u"\r\n";
        return true;
    });
    return lines;
}
