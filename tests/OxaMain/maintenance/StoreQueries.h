// Set-up and checks on a harness's live store, straight to the service.
#pragma once

#include "ClientHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

// "exec_sql"; a refusal fails the test.
inline void StoreExec(ClientHarness& h, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "exec_sql";
    request["sql"] = sql;
    EXPECT_EQ(h.Raw(request)["rst"].asInt(), 1) << sql;
}

// The first cell of a query, empty without a row.
inline std::string StoreCell(ClientHarness& h, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = sql;
    request["$flag"] = 1;
    const Json::Value reply = h.Raw(request);
    return reply["rows"].isArray() && !reply["rows"].empty() ? reply["rows"][0][0].asString() : "";
}

// What a restore is compared by: the units by name, the numbers of products and sales.
inline std::string StoreSummary(ClientHarness& h)
{
    std::string out;
    for (const char* sql : {"SELECT name FROM punits ORDER BY name", "SELECT count(*) FROM products",
                            "SELECT count(*) FROM sales"}) {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        out += h.Raw(request).toStyledString();
    }
    return out;
}

} // namespace oxa::test
