#pragma once
// The lost-password and shop-binding tests' program folder: a real service with
// the owner signed in, and the portal API's TLS stand-in (its certificate trusted
// for the test's lifetime only) named in [OnlineServices].
#include "ClientHarness.h"
#include "ModalRun.h"
#include "shell/RecordingStandIn.h"

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/TestTrust.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {

inline std::string Utf8Of(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A form value as the portal reads it: "+" a blank, "%XX" a byte, the bytes UTF-8.
inline std::string FormDecoded(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+')
            out += ' ';
        else if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += value[i];
    }
    return out;
}

// The raw (still encoded) value of one field of a form body.
inline std::string FormField(const std::string& body, const std::string& key)
{
    const std::string start = "&" + key + "=";
    std::size_t at = ("&" + body).find(start);
    if (at == std::string::npos)
        return "<none>";
    at += start.size() - 1;
    const std::size_t end = body.find('&', at);
    return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class LostBindFixture : public ::testing::Test {
  protected:
    explicit LostBindFixture(std::string extraConf = {})
        : m_harness(ClientHarness::Options{true, true, std::move(extraConf), true}),
          m_portal(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
    {
        platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nPortalApiServer=127.0.0.1:" << m_portal.Port()
            << "\nQqMailDomain=qq.example\nServiceQq=800012345\n";
    }
    ~LostBindFixture() override { platform::net::TrustTestAuthoritiesForTests(std::string()); }

    ClientHarness m_harness;
    TlsRecordingStandIn m_portal;
};

} // namespace oxa::test
