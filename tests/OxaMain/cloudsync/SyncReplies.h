#pragma once
// Replies of the local data service as the cloud-sync tests script them: members
// by name, texts as the service sends them (code page 936 bytes).
#include "client/MVGetJsonData.h"

#include <json/value.h>

#include <initializer_list>
#include <utility>

namespace oxa::test {

inline Json::Value Reply(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    Json::Value value(Json::objectValue);
    for (const auto& [key, member] : members)
        value[key] = member;
    return value;
}

inline Json::Value Text(const char16_t* text)
{
    return CMVGetJsonData::ToJsonString(CString(text));
}

} // namespace oxa::test
