#pragma once
// The lost-password and shop-binding tests' program folder: a real service with
// the owner signed in, and the portal API's TLS stand-in (its certificate trusted
// for the test's lifetime only) named in [OnlineServices].
#include "ClientHarness.h"
#include "ModalRun.h"
#include "portal/PortalForms.h"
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
