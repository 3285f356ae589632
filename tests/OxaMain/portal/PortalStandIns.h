#pragma once
// The portal tests' program folder and stand-ins: the portal API over TLS (its
// certificate trusted for the test's lifetime only), and a plain HTTP one for the
// service portal and the forum, all named in [OnlineServices].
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

inline std::string Utf8Of(const CString& text)
{
    return platform::WideToUtf8(text.str());
}
inline CString TextOf(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

class PortalFixture : public ::testing::Test {
  protected:
    // The requests alone need no running window; a dialog's flows do.
    explicit PortalFixture(ClientHarness::Options options = ClientHarness::Options{false, false, {}, false})
        : m_harness(std::move(options)), m_portal(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
    {
        platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
    }
    ~PortalFixture() override { platform::net::TrustTestAuthoritiesForTests(std::string()); }

    void SetUp() override { Configure(PortalServer(), ForumHost()); }

    std::string PortalServer() const { return "127.0.0.1:" + std::to_string(m_portal.Port()); }
    std::string ForumHost() const { return "127.0.0.1:" + std::to_string(m_web.Port()); }

    // The [OnlineServices] section as the tests need it.
    void Configure(const std::string& portalServer, const std::string& forumHost)
    {
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nPortalApiServer=" << portalServer
            << "\nPortalSourceCode=QWERT\nServicePortal=" << m_web.Base()
            << "\nPortalLoginPartnerId=10001\nPortalRegisterPartnerId=10002\nForumHost=" << forumHost
            << "\nForumSignSecret=sig-secret-0123456789\n";
    }

    ClientHarness m_harness;
    TlsRecordingStandIn m_portal;
    RecordingStandIn m_web;
};

} // namespace oxa::test
