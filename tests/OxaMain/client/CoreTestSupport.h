// Small helpers of the tests of the client's core operations.
#pragma once

#include "ClientHarness.h"

#include <platform/CString.h>
#include <platform/CodePage.h>

#include <json/value.h>

#include <string>

namespace oxa::test::core {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline ClientHarness::Options NoService()
{
    ClientHarness::Options options;
    options.start = false;
    return options;
}

inline ClientHarness::Options StartedNotSignedIn()
{
    ClientHarness::Options options;
    options.signIn = false;
    return options;
}

// SQL run straight by the service, around the client; rst of the reply.
inline int RawExec(const ClientHarness& harness, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "exec_sql";
    request["sql"] = sql;
    return harness.Raw(request)["rst"].asInt();
}

// The rows of a query run straight by the service (UTF-8 texts).
inline Json::Value RawRows(const ClientHarness& harness, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = sql;
    return harness.Raw(request)["rows"];
}

} // namespace oxa::test::core
