/*
 * Turns parsed JSON values into text, integers and reals by switching on the value's type, with an
 * empty or zero result for types that have no reading. Strings go through JsonText first, so the
 * number readers parse decoded text. JsonMember feeds them: a missing member becomes a null value,
 * which they read as empty or 0.
 */
#include "client/JsonAccess.h"

#include "client/Marlow.h"

#include <platform/CRuntime.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

CString JsonText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
        return CMarlow::FromAnsiBytes(value.asCString());
    case Json::booleanValue:
        return value.asBool() ? u"true" : u"false";
    case Json::intValue:
    case Json::uintValue:
        return CString(value.asString().c_str());
    case Json::realValue:
        return JsonRealText(value.asDouble());
    default:
        return CString();
    }
}

CString JsonRealText(double value)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return CString(text);
}

int JsonNumberInt(double value)
{
    const double d = std::trunc(value);
    // Trunc passes NaN on, and converting NaN to int is undefined, so it is caught before the
    // comparisons.
    if (std::isnan(d))
        return 0;
    // Both bounds are tested before the cast: 3e9 gives 2147483647, while -2.7 gives -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

int JsonInt(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return JsonNumberInt(value.asDouble());
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    case Json::stringValue:
        return _wtoi(JsonText(value));
    default:
        return 0;
    }
}

double JsonReal(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return value.asDouble();
    case Json::booleanValue:
        return value.asBool() ? 1.0 : 0.0;
    case Json::stringValue:
        return wcstod(JsonText(value), nullptr);
    default:
        return 0.0;
    }
}

const Json::Value& JsonMember(const Json::Value& value, const char* key)
{
    // Static because a reference to it is returned; a found member, in contrast, lives only as
    // long as value.
    static const Json::Value null;
    if (!value.isObject())
        return null;
    const Json::Value* found = value.find(key, key + std::strlen(key));
    return found ? *found : null;
}
