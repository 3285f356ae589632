// The function catalogue (Func) and the integer function states of SysSetting.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/LikeText.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The columns of a catalogue row, by their place in the array of values.
constexpr int kFuncValues = 37;
// The index here is also the index in the caller's values array, so moving or inserting a name
// shifts the values written to the columns after it. The place constants and the ranges given to
// Places must then change too.
constexpr std::array<const char16_t*, kFuncValues> kFuncColumns = {
    u"FuncCode",     u"FuncName",    u"FuncType",   u"Desc",          u"SmallIcon",  u"BigIcon",   u"FuncStyle",
    u"FuncURL",      u"Width",       u"Height",     u"ResCode",       u"IsNormal",   u"IsNetStore", u"IsApply",
    u"IsUse",        u"OrderNo",     u"Price",      u"ReleaseDate",   u"StartDate",  u"ExpireDate", u"LimitVersion",
    u"IsRecommend",  u"TotalUsers",  u"TotalComments", u"Rating",     u"Version",    u"Remark",    u"Store_Id",
    u"ShelfId",      u"ProductType", u"ProductId",  u"ProductCode",   u"OrderUrl",   u"StoreUrl",  u"PriceLabel",
    u"FuncSite",     u"FuncId"};

constexpr int kFuncCode = 0, kFuncName = 1, kReleaseDate = 17, kFuncId = 36;

// The places of [from, to] in order.
std::vector<int> Places(std::initializer_list<std::pair<int, int>> ranges)
{
    // Both ends of a range are included and the ranges keep their given order: {36, 36}, {1, 12},
    // {15, 26} gives 36, 1 to 12, 15 to 26, which is 25 places.
    std::vector<int> places;
    for (const auto& [from, to] : ranges)
        for (int i = from; i <= to; ++i)
            places.push_back(i);
    return places;
}

// Desc is an SQL keyword and would be a syntax error as a bare column name.
CString Quoted(int place) { return CString(u"\"") + kFuncColumns[place] + u"\""; }

// "UPDATE Func SET a = ?, b = ? ... WHERE <where>"
CString UpdateText(const std::vector<int>& places, const char16_t* where)
{
    // The marks in the where text come after those of the SET list, so their values must be bound
    // last, as RunBound does with its extra texts.
    CString sql = u"UPDATE Func SET ";
    for (std::size_t i = 0; i < places.size(); ++i)
        sql += (i ? u", " : u"") + Quoted(places[i]) + u" = ?";
    return sql + u" WHERE " + where;
}

CString InsertText(const std::vector<int>& places)
{
    // Columns and marks grow in the same loop, which keeps their counts equal.
    CString columns, marks;
    for (std::size_t i = 0; i < places.size(); ++i) {
        columns += (i ? u", " : u"") + Quoted(places[i]);
        marks += i ? u", ?" : u"?";
    }
    return u"INSERT INTO Func(" + columns + u") VALUES (" + marks + u")";
}

// Runs sql with the values of the places bound in order, then the extra texts.
int RunBound(CppSQLite3DB& db, const CString& sql, const CStringArray& values, const std::vector<int>& places,
             std::initializer_list<CString> extra = {})
{
    // Bind positions start at 1 and run on into the extra texts: with 25 places and one extra, the
    // extra is parameter 26. The places must be the same list the statement was built from.
    CppSQLite3Statement st = db.compileStatement(sql);
    int n = 0;
    for (const int place : places)
        st.bind(++n, values[place]);
    for (const CString& text : extra)
        st.bind(++n, text);
    const int changed = st.execDML();
    st.finalize();
    return changed;
}

// One catalogue write: by count of the key's rows, the update or the insert.
// The log names the operation and holds the statement that failed.
template <typename Write>
int CatalogueWrite(const char16_t* name, const CStringArray& values, Write&& write)
{
    // The write callback fills this before running its statement and the log lambda reads it by
    // reference. It is still empty if the callback's count query fails.
    CString statement;
    auto logText = [&](const CString& message) {
        CString text;
        text.Format(u" %s() Err%s;\r\n%s", name, message, statement);
        return text;
    };
    if (values.GetSize() < kFuncValues) {
        // A short row would leave columns unset: refused before any statement.
        CSuperLog::WriteLog(logText(u"a catalogue row needs 37 values"), enLogError, true);
        return 0;
    }
    // Zero changed rows still counts as success; 0 is returned when the wrapper throws.
    return GuardedCall([&](const CppSQLite3Exception& e) { return logText(e.errorMessage()); }, 0,
                       [&] { return write(statement) >= 0 ? 1 : 0; });
}

} // namespace

// Tells whether the catalogue has a row with this code; the row's IsUse value is not consulted.
int CSysBLL::FuncIsUse(CppSQLite3DB& db, CString funcCode)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Func WHERE FuncCode = ?", funcCode) > 0 ? 1 : 0;
}

CppSQLite3Query CSysBLL::GetFuncListBySite(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return db.execQuery(u"SELECT * FROM Func ORDER BY  OrderNO ASC;");
}

CppSQLite3Query CSysBLL::GetFuncList(CppSQLite3DB& db, CString funcType, CString keyword, bool all)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // The NULL test is needed because NULL <> '0' is not true in SQL, and rows without a value
    // would drop out.
    CString visible = u"(IsNormal IS NULL OR IsNormal <> '0')";
    if (!all)
        visible += u" AND IsUse = '1' AND IsApply = '1'";
    else if (funcType == u"3" || funcType == u"4")
        visible += u" AND IsApply = '1'";
    // With "all" the type only chooses the condition above.
    const bool byType = !all && !funcType.IsEmpty();
    const bool byWord = !keyword.IsEmpty();

    CString sql = u"SELECT * FROM Func WHERE " + visible;
    if (byType)
        sql += u" AND FuncType = ?";
    // The parentheses keep the OR from bypassing the conditions joined before it by AND.
    if (byWord)
        sql += u" AND (FuncName LIKE ? ESCAPE '\\' OR \"Desc\" LIKE ? ESCAPE '\\')";
    // Only a list without type or keyword condition is grouped by IsApply first.
    sql += byType || byWord ? u" ORDER BY OrderNo, ID" : u" ORDER BY IsApply, OrderNo, ID";

    CppSQLite3Statement st = db.compileStatement(sql);
    // The binds follow the same flags and order as the text above: type and keyword together use
    // parameters 1, 2 and 3, a keyword alone uses 1 and 2.
    int n = 0;
    if (byType)
        st.bind(++n, funcType);
    if (byWord) {
        const CString pattern = mvbll::LikeContains(keyword);
        st.bind(++n, pattern);
        st.bind(++n, pattern);
    }
    return st.execQuery();
}

CppSQLite3Query CSysBLL::GetFuncByName(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM Func WHERE FuncName = ? ORDER BY FuncType, OrderNo", name);
}

CppSQLite3Query CSysBLL::GetFuncByCode(CppSQLite3DB& db, CString code)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM Func WHERE FuncCode = ? ORDER BY FuncType, OrderNo", code);
}

int CSysBLL::UpdateFunc(CppSQLite3DB& db, CStringArray& values)
{
    return CatalogueWrite(u"UpdateFun", values, [&](CString& statement) {
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Func WHERE FuncCode = ?", values[kFuncCode]) > 0) {
            // The shop's own switches (IsApply, IsUse) and the shelf columns stay.
            const auto places = Places({{kFuncId, kFuncId}, {1, 12}, {15, 26}});
            statement = UpdateText(places, u"FuncCode = ?");
            return RunBound(db, statement, values, places, {values[kFuncCode]});
        }
        // A new row also receives its code, IsApply and IsUse from the values. Places 27 to 35 are
        // not named, so those columns take the table's defaults.
        const auto places = Places({{kFuncId, kFuncId}, {0, 26}});
        statement = InsertText(places);
        return RunBound(db, statement, values, places);
    });
}

int CSysBLL::UpdateFuncByName(CppSQLite3DB& db, CStringArray& values)
{
    return CatalogueWrite(u"UpdateFunByName", values, [&](CString& statement) {
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Func WHERE FuncName = ?", values[kFuncName]) > 0) {
            // Only an older release is replaced; the code and IsUse stay.
            const auto places = Places({{1, 13}, {15, 36}});
            // The 35 column values are followed by the name as parameter 36 and the new release
            // date as 37. A row with the same or a later date, or with a NULL date, stays
            // unchanged, and the call still returns 1.
            statement = UpdateText(places, u"FuncName = ? AND ReleaseDate < ?");
            return RunBound(db, statement, values, places, {values[kFuncName], values[kReleaseDate]});
        }
        const auto places = Places({{0, kFuncValues - 1}});
        statement = InsertText(places);
        return RunBound(db, statement, values, places);
    });
}

// Reading a state that does not exist yet creates it as '0', so this call can write to the
// database. No guard is used here: a wrapper exception reaches the caller.
int CSysBLL::GetFunState(CppSQLite3DB& db, CString name)
{
    CppSQLite3Query row =
        mvbll::BoundQuery(db, u"SELECT SettingVal FROM SysSetting WHERE SettingType = ? LIMIT 1", name);
    if (row.eof()) {
        // Ends the read on SysSetting before the same table is written.
        row.finalize();
        mvbll::BoundDML(db, u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES (?, '0')", name);
        return 0;
    }
    return row.getIntField(0);
}

int CSysBLL::SetFunState(CppSQLite3DB& db, CString name, int value)
{
    // Called for its side effect: it makes sure the row exists, since the UPDATE below would
    // otherwise match nothing.
    GetFunState(db, name);
    CString text;
    text.Format(u"%d", value);
    // Each row of this SettingType is set, so if there are duplicates, GetFunState reads the new
    // value whichever one its LIMIT 1 picks.
    mvbll::BoundDML(db, u"UPDATE SysSetting SET SettingVal = ? WHERE SettingType = ?", text, name);
    return 1;
}
