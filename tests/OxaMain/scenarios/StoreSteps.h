// Key-value entries of the store written and read straight through the service while
// the program is not running (before harness.Run, or after it has ended); shared by the
// scenarios that lay out or check the saved online account and token.
#pragma once

#include "ScenarioHarness.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

namespace oxa::scenario {

inline void WriteKv(ScenarioHarness& harness, const char* key, const std::string& value)
{
    harness.PrepareStore([&](const auto& request) {
        Json::Value write;
        write["cmd"] = "kv.w";
        write["key"] = key;
        write["val"] = value;
        ASSERT_EQ(request(write)["rst"].asInt(), 1) << key;
    });
}

inline std::string ReadKv(ScenarioHarness& harness, const char* key)
{
    std::string value;
    harness.PrepareStore([&](const auto& request) {
        Json::Value read;
        read["cmd"] = "kv.r";
        read["key"] = key;
        value = request(read)["val"].asString();
    });
    return value;
}

} // namespace oxa::scenario
