// Named values, the shop's options, SQL pass-through and single records.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ClientHost.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <vector>

namespace {

// One row of the option table: the key the value is stored under, the remark and default written
// when it has no value yet, and the host field that receives it. LoadSystemOptions walks these
// rows.
struct SystemOption {
    const char16_t* key;
    const char16_t* remark;
    const char16_t* byDefault;
    // A pointer to member names the field without a host object, so the table can be constant; the
    // object is supplied with ->* when the value is stored.
    int CClientHost::*value;
    bool isSwitch; // 1 for any non-zero number, else the number itself
};

// Values come back by position in the order of these rows. A new row is enough to have an option
// read, given its default and stored; no other code has to change.
const SystemOption kSystemOptions[] = {
    {u"cfg.PriceDecimalDot", u"单价小数位", u"2", &CClientHost::m_nPriceDecimals, false},
    {u"cfg.CountDecimalDot", u"数量小数位", u"2", &CClientHost::m_nCountDecimals, false},
    {u"cfg.IsProdCode", u"使用货品代码", u"0", &CClientHost::m_nIsProdCode, true},
    {u"cfg.IsStockWarning", u"库存预警提示", u"0", &CClientHost::m_nIsStockWarning, true},
    {u"cfg.IsUseSymbol", u"打印货币符号", u"0", &CClientHost::m_nIsUseSymbol, true},
    {u"cfg.IsCheckPrice", u"销售价低于进货价提示", u"0", &CClientHost::m_nIsCheckPrice, true},
    {u"cfg.IsUsePicture", u"使用图片", u"0", &CClientHost::m_nIsUsePicture, true},
    {u"cfg.IsUseCustPrice", u"使用大客户价", u"1", &CClientHost::m_nIsUseCustPrice, true},
    {u"cfg.IsUseEachDiscount", u"使用单行折扣", u"0", &CClientHost::m_nIsUseEachDiscount, true},
};

} // namespace

// Mode 0 reads the key and mode 1 writes value and remark; another mode answers FALSE before
// anything is sent. strRead changes only after a successful read, so a writer can pass a throwaway
// string.
BOOL CMVGetJsonData::AccessKeyValue(int nMode, CString strKey, CString strValue, CString strRemark, CString& strRead)
{
    if (nMode != 0 && nMode != 1)
        return FALSE;
    Json::Value request = NewRequest(nMode == 0 ? u"kv.r" : u"kv.w");
    PutText(request, "key", strKey);
    if (nMode == 1) {
        PutText(request, "val", strValue);
        PutText(request, "remark", strRemark);
    }
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    if (nMode == 0)
        strRead = JsonText(JsonMember(reply, "val"));
    return TRUE;
}

BOOL CMVGetJsonData::ReadKeyValue(CString strKey, Json::Value& reply)
{
    Json::Value request = NewRequest(u"kv.r");
    PutText(request, "key", strKey);
    return Exec(request, reply);
}

// Reads many keys in one request. The list is emptied first, so after a failure it holds no values
// from an earlier call, and on success values[i] belongs to keys[i].
BOOL CMVGetJsonData::ReadKeyValues(const std::vector<CString>& keys, std::vector<CString>& values)
{
    values.clear();
    Json::Value request = NewRequest(u"kv.rs");
    Json::Value& list = request["keys"];
    // Makes "keys" an array from the start, so an empty key list is sent as an empty array and not
    // as null.
    list = Json::Value(Json::arrayValue);
    for (const CString& key : keys)
        list.append(ToJsonString(key));
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    const Json::Value& vals = JsonMember(reply, "vals");
    // The answer carries no keys, only positions. A list of another length could not be matched
    // up, and LoadSystemOptions would index past its end.
    if (!vals.isArray() || vals.size() != keys.size())
        return FALSE;
    for (const Json::Value& val : vals)
        values.push_back(JsonText(val));
    return TRUE;
}

// Stops with FALSE at the first failure. Options handled before that point keep their new values
// in the host, and the rest keep what they had.
BOOL CMVGetJsonData::LoadSystemOptions()
{
    // All the options in one read; only a missing one is written (its default).
    std::vector<CString> keys;
    for (const SystemOption& option : kSystemOptions)
        keys.emplace_back(option.key);
    std::vector<CString> values;
    if (!ReadKeyValues(keys, values))
        return FALSE;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SystemOption& option = kSystemOptions[i];
        CString value = values[i];
        // An empty value takes the default and is also written back with its remark. So an empty
        // cfg.PriceDecimalDot is stored as "2", and m_nPriceDecimals becomes 2 in the same pass.
        if (value.IsEmpty()) {
            CString unused;
            if (!AccessKeyValue(1, option.key, option.byDefault, option.remark, unused))
                return FALSE;
            value = option.byDefault;
        }
        CClientHost* pHost = GetClientHost();
        if (!pHost)
            return FALSE;
        const int number = _wtoi(value);
        // A switch is reduced to 0 or 1, so "5" gives 1, while a plain number such as "3" for the
        // decimals stays 3. Text that does not start with a number reads as 0.
        pHost->*option.value = option.isSwitch ? (number != 0 ? 1 : 0) : number;
    }
    return TRUE;
}

// The statement is sent exactly as given, so text put into it must already have been quoted by the
// caller, as the other methods do with SqlQuoted.
BOOL CMVGetJsonData::SelectSql(CString strSql, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sele_sql");
    PutText(request, "sql", strSql);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ExecSql(CString strSql, Json::Value& reply)
{
    Json::Value request = NewRequest(u"exec_sql");
    PutText(request, "sql", strSql);
    return Exec(request, reply);
}

// Sends the first nCount statements of the list in one request, in list order; the first parameter
// plays no part.
BOOL CMVGetJsonData::ExecSqls(CString /*strUnused*/, Json::Value& reply, int nCount, const CStringArray& sqls)
{
    Json::Value request = NewRequest(u"exec_sqls");
    // A count beyond the list sends the statements there are.
    const int count = std::min(nCount, static_cast<int>(sqls.GetSize()));
    // With a count of zero or less the loop does not run and the request goes out without "sqls".
    for (int i = 0; i < count; ++i)
        request["sqls"][i] = ToJsonString(sqls.GetAt(i));
    return Exec(request, reply);
}

// Fetches the named columns of one record from any table by id or by name. The id and name go in
// through conditional helpers, which is why the lookups by name pass 0 as the id.
BOOL CMVGetJsonData::ReadRecord(CString strTable, int nId, CString strName, CString strColumns, Json::Value& reply)
{
    Json::Value request = NewRequest(u"rec.r");
    PutIdIfPositive(request, "id", nId);
    PutTextIfAny(request, "name", strName);
    PutText(request, "tbl", strTable);
    PutText(request, "flds", strColumns);
    return Exec(request, reply);
}

// Joins row and field into the key and value and type into the entry: row "3", field "qty", value
// "12" and type "N" give map["3|qty"] = "12|N". Setting the same row and field again replaces the
// earlier entry.
void CMVGetJsonData::SetPrintVariable(CString strRow, CString strField, CString strValue, CString strType,
                                      PrintVariableMap& map)
{
    CString key;
    key.Format(u"%s|%s", strRow.GetString(), strField.GetString());
    map[key] = strValue + u"|" + strType;
}
