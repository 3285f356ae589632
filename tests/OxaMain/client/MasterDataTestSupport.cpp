/*
 * Looks up result-set cells by column name and posts raw requests through the harness for the
 * client tests. A reply without "flds" or "rows" arrays counts as having no cells, so a lookup in
 * it gives null. ResultIds is built on the row count and the cell lookup, so it follows the same
 * rules.
 */
#include "MasterDataTestSupport.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <cstring>

namespace oxa::test {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

const Json::Value& ResultCell(const Json::Value& reply, int row, const char* name)
{
    // Static, because the function returns a reference; a found cell instead refers into reply,
    // which must outlive it.
    static const Json::Value null;
    if (!reply.isObject() || !reply["flds"].isArray() || !reply["rows"].isArray())
        return null;
    const Json::Value& fields = reply["flds"];
    const Json::Value& rows = reply["rows"];
    if (row < 0 || static_cast<Json::ArrayIndex>(row) >= rows.size())
        return null;
    // A name's position in "flds" is its cell's index in the row; of two equal names the first
    // wins.
    for (Json::ArrayIndex i = 0; i < fields.size(); ++i)
        if (fields[i].isString() && std::strcmp(fields[i].asCString(), name) == 0)
            return rows[static_cast<Json::ArrayIndex>(row)][i];
    return null;
}

int ResultRowCount(const Json::Value& reply)
{
    return reply.isObject() && reply["rows"].isArray() ? static_cast<int>(reply["rows"].size()) : 0;
}

std::vector<int> ResultIds(const Json::Value& reply)
{
    std::vector<int> ids;
    for (int row = 0; row < ResultRowCount(reply); ++row)
        ids.push_back(ResultCell(reply, row, "id").asInt());
    return ids;
}

Json::Value RawRecord(const ClientHarness& h, const char* table, int id, const char* fields)
{
    Json::Value request;
    request["cmd"] = "rec.r";
    request["tbl"] = table;
    request["id"] = id;
    request["flds"] = fields;
    return h.Raw(request);
}

void ExpireSessionBeyondRenewal(ClientHarness& h)
{
    // The password changes first, while the session can still carry the request. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    Json::Value password;
    password["cmd"] = "user.pwd.w";
    password["id"] = 1;
    password["pwd"] = "not-remembered";
    ASSERT_EQ(h.Raw(password)["rst"].asInt(), 1);
    Json::Value logout;
    logout["cmd"] = "sys.logout";
    ASSERT_EQ(h.Raw(logout)["rst"].asInt(), 1);
}

} // namespace oxa::test
