#pragma once
// The SMS services' tests on the portal tests' stand-ins: the portal API over
// TLS, and the plain one for the charged SMS service, the web order API and the
// service portal, all named in [OnlineServices].
#include "portal/PortalStandIns.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {

class SmsServicesFixture : public PortalFixture {
  protected:
    explicit SmsServicesFixture(ClientHarness::Options options = ClientHarness::Options{false, false, {}, false})
        : PortalFixture(std::move(options))
    {
    }

    void SetUp() override { Configure(true); }

    // Every service named, or (false) the section as shipped: every key empty.
    void Configure(bool bNamed, const std::string& extra = std::string())
    {
        std::ofstream ini(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini");
        ini << "[SysSetting]\nAesKey=PRQ47WNA-5803-LT\nAesIv=7f3a52d8-c0e4-93\n[OnlineServices]\n";
        if (bNamed)
            ini << "PortalApiServer=" << PortalServer() << "\nPortalSysCode=KPW$284$913\nSmsService=" << m_web.Base()
                << "\nPrintOrderService=" << m_web.Base() << "\nServicePortal=" << m_web.Base() << "\nPartnerId=P 10\n";
        ini << extra;
    }
};

} // namespace oxa::test
