#pragma once
// Read access to a request's members. Callers of the service write numbers as JSON
// numbers, but requests built by format strings may carry them as texts; both read.
#include <json/value.h>

#include <cstdint>
#include <string>

namespace msbd {

class Request {
public:
    explicit Request(const Json::Value& value) : m_value(value) {}

    const Json::Value& Value() const { return m_value; }
    bool Has(const char* key) const;
    // Text of a member; numbers give their decimal form; missing or null give "".
    std::string Text(const char* key) const;
    // Whole number; texts are read as decimal numbers; anything else gives the fallback.
    std::int64_t Int(const char* key, std::int64_t fallback = 0) const;
    double Real(const char* key, double fallback = 0.0) const;
    // A nested object ("bill") or array ("items"); a null value when missing.
    const Json::Value& Member(const char* key) const;

    static std::string TextOf(const Json::Value& v);
    static std::int64_t IntOf(const Json::Value& v, std::int64_t fallback = 0);
    static double RealOf(const Json::Value& v, double fallback = 0.0);

private:
    const Json::Value& m_value;
};

}  // namespace msbd
