#pragma once
// A result-set reply as the service writes it ("flds" and "rows"), its texts as
// the client keeps them, for the tests of rules that read replies by column name.
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <json/value.h>

#include <string>
#include <vector>

namespace oxa::test {

inline Json::Value ResultSetReply(const std::vector<std::string>& fields,
                                  const std::vector<std::vector<Json::Value>>& rows)
{
    Json::Value reply;
    for (const std::string& field : fields)
        reply["flds"].append(field);
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& row : rows) {
        Json::Value cells(Json::arrayValue);
        for (const Json::Value& cell : row)
            cells.append(cell.isString() ? Json::Value(CMVGetJsonData::ToJsonString(
                                               CString(platform::Utf8ToWide(cell.asString()).c_str())))
                                         : cell);
        reply["rows"].append(cells);
    }
    return reply;
}

} // namespace oxa::test
