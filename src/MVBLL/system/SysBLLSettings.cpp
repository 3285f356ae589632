// Name-value settings of SysSetting and the default kind of sales bill.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>

#include <platform/CppSQLite3.h>

namespace {

// Shared by the three getters below, so they all read a setting through the same statement.
constexpr const char16_t* kSettingRow = u"SELECT SettingVal FROM SysSetting WHERE SettingType = ? LIMIT 1";

} // namespace

CString CSysBLL::GetSysSetting(CppSQLite3DB& db, CString name)
{
    return mvbll::BoundScalarText(db, kSettingRow, name);
}

// The default covers both a missing row and a NULL value.
int CSysBLL::GetSysSettingForint(CppSQLite3DB& db, CString name, int defaultValue)
{
    CppSQLite3Query row = mvbll::BoundQuery(db, kSettingRow, name);
    if (row.eof() || row.fieldIsNull(0))
        return defaultValue;
    return row.getIntField(0);
}

// The default is for a missing row only; a setting stored as empty text stays empty.
CString CSysBLL::GetSysSettingForCString(CppSQLite3DB& db, CString name, CString defaultValue)
{
    CppSQLite3Query row = mvbll::BoundQuery(db, kSettingRow, name);
    if (row.eof())
        return defaultValue;
    return CString(row.getStringField(0));
}

// Inserts the name on first use and updates it afterwards, so callers need not create a setting
// beforehand.
int CSysBLL::UpdateSysSetting(CppSQLite3DB& db, CString name, CString value)
{
    if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM SysSetting WHERE SettingType = ?", name) == 0)
        return mvbll::BoundDML(db, u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES (?, ?)", name, value);
    return mvbll::BoundDML(db, u"UPDATE SysSetting SET SettingVal = ? WHERE SettingType = ?", value, name);
}

// Settles the default bill kind once: the first call counts the bills and stores the result, and
// later calls return the stored value.
int CSysBLL::GetSysSetting_SaleBillType(CppSQLite3DB& db)
{
    // -1 marks "not stored yet", so it cannot serve as a real bill kind.
    const int stored = GetSysSettingForint(db, u"BillType", -1);
    if (stored != -1)
        return stored;
    const int first = db.execScalar(u"SELECT COUNT(*) AS S  FROM SaleBills WHERE BillType=1;");
    const int second = db.execScalar(u"SELECT COUNT(*) AS S  FROM SaleBills WHERE BillType=2;");
    // Kind 2 needs a strict majority: 3 bills against 5 gives 2, while 4 against 4 or no bills at
    // all gives 1.
    const int kind = second > first ? 2 : 1;
    UpdateSysSetting(db, u"BillType", kind == 2 ? u"2" : u"1");
    return kind;
}
