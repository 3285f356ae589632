#pragma once
// What the report tests share over plain values: texts as UTF-8, a print
// variable's "value|type", and a reply as the service writes it with its texts
// as the client keeps them.
#include "client/MVGetJsonData.h"
#include "client/PrintVariableMap.h"

#include <platform/CodePage.h>

#include <json/value.h>

#include <string>
#include <vector>

namespace oxa::test::replyrig {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// "<none>" when the print has no such variable.
inline std::string Var(const PrintVariableMap& vars, const char16_t* key)
{
    const auto found = vars.find(key);
    return found == vars.end() ? std::string("<none>") : U8(found->second);
}

inline Json::Value Reply(const std::vector<std::string>& fields, const std::vector<std::vector<Json::Value>>& rows)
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

} // namespace oxa::test::replyrig
