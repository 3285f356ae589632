/*
 * Builds escaped SQL text for requests and reads the replies that come back. Column numbers found
 * by field name lead to cells of a row, with shared empty values standing in for absent ones. The
 * save checks first need a successful exchange and an integer "rst" of 1, and only then look at
 * the key the reply names.
 */
#include "client/ReplyHelpers.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

CString SqlQuoted(const CString& text)
{
    CString doubled(text);
    doubled.Replace(u"'", u"''");
    // O'Neil becomes 'O''Neil'.
    return u"'" + doubled + u"'";
}

CString SqlContains(const CString& column, const CString& fragment)
{
    // The escape character first, so the marks added next are not doubled.
    CString pattern(fragment);
    // The fragment 5%! turns into 5%!! here and 5!%!! on the next line; in the other order the "!"
    // put before "%" would itself be doubled.
    pattern.Replace(u"!", u"!!");
    pattern.Replace(u"%", u"!%");
    pattern.Replace(u"_", u"!_");
    return column + u" like " + SqlQuoted(u"%" + pattern + u"%") + u" escape '!'";
}

const Json::Value& ReplyRows(const Json::Value& reply)
{
    // Static, since the caller receives a reference that must outlive this call.
    static const Json::Value none(Json::arrayValue);
    const Json::Value& rows = JsonMember(reply, "rows");
    return rows.isArray() ? rows : none;
}

const Json::Value& RowCell(const Json::Value& row, int index)
{
    static const Json::Value null;
    if (!row.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= row.size())
        return null;
    return row[static_cast<Json::ArrayIndex>(index)];
}

ReplyColumns::ReplyColumns(const Json::Value& reply) : m_strFields(CMVGetJsonData::JoinFieldNames(reply, u"flds")) {}

int ReplyColumns::operator()(const char16_t* name) const
{
    return CMVGetJsonData::GetFieldIndex(m_strFields, name);
}

int LookupAnswer(BOOL bOk, const Json::Value& reply)
{
    if (!bOk)
        return -1;
    return JsonInt(JsonMember(reply, "id")) > 0 ? 1 : 0;
}

bool IsRstOne(const Json::Value& reply)
{
    const Json::Value& rst = JsonMember(reply, "rst");
    // The type is tested first: asLargestInt would turn 1.7 or true into 1, and throws on a text.
    return (rst.type() == Json::intValue || rst.type() == Json::uintValue) && rst.asLargestInt() == 1;
}

BOOL NewIdAnswered(BOOL bOk, const Json::Value& reply, int* pNewId)
{
    if (!bOk || !IsRstOne(reply))
        return FALSE;
    const int id = JsonInt(JsonMember(reply, "id"));
    if (id <= 0)
        return FALSE;
    if (pNewId)
        *pNewId = id;
    return TRUE;
}

BOOL NewIdAnswered(BOOL bOk, const Json::Value& reply, CString& strNewId)
{
    // A local number takes the id, so strNewId is written only after the checks pass.
    int id = 0;
    if (!NewIdAnswered(bOk, reply, &id))
        return FALSE;
    strNewId.Format(u"%d", id);
    return TRUE;
}

BOOL SavedKeyAnswered(BOOL bOk, const Json::Value& reply)
{
    if (!bOk || !IsRstOne(reply))
        return FALSE;
    return JsonText(JsonMember(reply, "md")).IsEmpty() ? FALSE : TRUE;
}
