// Typed reads that throw on a member of the wrong type: a reply that is not what
// the bill screen expects stops the load or the print with its message.
#pragma once

#include "client/MVGetJsonData.h"

#include <json/value.h>

namespace billjson {

inline int AsInt(const Json::Value& value) { return value.asInt(); }
inline double AsReal(const Json::Value& value) { return value.asDouble(); }
inline CString AsText(const Json::Value& value) { return CMVGetJsonData::FromJsonString(value.asString()); }

} // namespace billjson
