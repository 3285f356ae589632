#pragma once
// The SMS services' tests: the portal API over TLS (its certificate trusted for
// the test's lifetime only) and one plain stand-in for the charged SMS service,
// the web order API and the service portal, all named in [OnlineServices].
#include "ClientHarness.h"
#include "shell/RecordingStandIn.h"

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/TestTrust.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {

inline std::string Utf8Of(const CString& text) { return platform::WideToUtf8(text.str()); }
inline CString TextOf(const std::string& utf8) { return CString(platform::Utf8ToWide(utf8)); }

class SmsServicesFixture : public ::testing::Test {
  protected:
    explicit SmsServicesFixture(ClientHarness::Options options = ClientHarness::Options{false, false, {}, false})
        : m_harness(std::move(options)), m_portal(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
    {
        platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
    }
    ~SmsServicesFixture() override { platform::net::TrustTestAuthoritiesForTests(std::string()); }

    void SetUp() override { Configure(true); }

    // Every service named, or (false) the section as shipped: every key empty.
    void Configure(bool bNamed, const std::string& extra = std::string())
    {
        std::ofstream ini(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini");
        ini << "[SysSetting]\nAesKey=PRQ47WNA-5803-LT\nAesIv=7f3a52d8-c0e4-93\n[OnlineServices]\n";
        if (bNamed)
            ini << "PortalApiServer=127.0.0.1:" << m_portal.Port() << "\nPortalSysCode=KPW$284$913\nSmsService="
                << m_web.Base() << "\nPrintOrderService=" << m_web.Base() << "\nServicePortal=" << m_web.Base()
                << "\nPartnerId=P 10\n";
        ini << extra;
    }

    ClientHarness m_harness;
    TlsRecordingStandIn m_portal;
    RecordingStandIn m_web;
};

} // namespace oxa::test
