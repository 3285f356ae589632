/*
 * Reads members of a JSON request leniently: a missing or unusable value gives empty text or the
 * caller's fallback, not an error. Member finds the value, and Text, Int and Real pass it to the
 * matching converter. Has is the way to tell an absent member from a real zero or empty text.
 */
#include "commands/Request.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace msbd {

namespace {
// Member returns a reference, so its null result must outlive the call.
const Json::Value kNull;
}

bool Request::Has(const char* key) const
{
    return m_value.isObject() && m_value.isMember(key) && !m_value[key].isNull();
}

const Json::Value& Request::Member(const char* key) const
{
    if (!m_value.isObject())
        return kNull;
    const Json::Value* found = m_value.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

std::string Request::Text(const char* key) const
{
    return TextOf(Member(key));
}

std::int64_t Request::Int(const char* key, std::int64_t fallback) const
{
    return IntOf(Member(key), fallback);
}

double Request::Real(const char* key, double fallback) const
{
    return RealOf(Member(key), fallback);
}

std::string Request::TextOf(const Json::Value& v)
{
    if (v.isString())
        return v.asString();
    if (v.isBool())
        return v.asBool() ? "1" : "0";
    // JsonCpp counts a whole-valued double as an Int64, so 3.0 becomes "3" here.
    if (v.isInt64())
        return std::to_string(v.asInt64());
    if (v.isUInt64())
        return std::to_string(v.asUInt64());
    if (v.isDouble()) {
        std::ostringstream out;
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        out.precision(15);
        out << v.asDouble();
        return out.str();
    }
    return {};
}

std::int64_t Request::IntOf(const Json::Value& v, std::int64_t fallback)
{
    if (v.isInt64())
        return v.asInt64();
    if (v.isDouble()) {
        double d = v.asDouble();
        // The bound lies just under 2^63, past which the cast is undefined; 3.7 becomes 3.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
        return fallback;
    }
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    if (v.isString()) {
        const std::string s = v.asString();
        char* end = nullptr;
        // strtoll sets errno only on failure, so a stale value must be cleared first.
        errno = 0;
        long long n = std::strtoll(s.c_str(), &end, 10);
        if (end != s.c_str() && errno == 0)
            return n;
    }
    return fallback;
}

double Request::RealOf(const Json::Value& v, double fallback)
{
    if (v.isNumeric() && !v.isBool()) {
        double d = v.asDouble();
        return std::isfinite(d) ? d : fallback;
    }
    if (v.isString()) {
        const std::string s = v.asString();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // Rejects text without a leading number, and also "nan" or "1e999".
        if (end != s.c_str() && std::isfinite(d))
            return d;
    }
    return fallback;
}

}  // namespace msbd
