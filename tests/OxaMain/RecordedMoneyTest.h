#pragma once
// A money test whose client can talk to the store through a recorder put in
// front of it, counting what a page sends; and the report pages' tests built on
// it: boxes answered yes, an administrator, a window to hold the page, and the
// options and rights given back afterwards.
#include "GuiWait.h"
#include "ReportPageRig.h"
#include "billsave/RequestRecorder.h"
#include "client/MoneyFixture.h"

#include "host/MainHost.h"

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class RecordedMoneyTest : public MoneyTest {
  protected:
    // From here on the recorder counts what the page sends.
    void Record() { recorder = RecorderInFront(h.Port()); }
    // The client back at the store, the recorder gone.
    void StopRecording()
    {
        PointClientAt(h.Port());
        recorder.reset();
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    Json::Value SentRequest(const std::string& cmd) const { return recorder->Request(cmd); }
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn) { return PastRecorder(recorder, h.Port(), fn); }

    std::unique_ptr<RequestRecorder> recorder;
};

class ReportPageTest : public RecordedMoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        g_pMainDlg = &h.Main();
        h.Main().m_bIsAdmin = 1;
        owner = reportrig::NewPageHost(1000, 620);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        StopRecording();
        ClosePageAndOwner();
        h.Main().m_bIsAdmin = 1;
        h.Main().m_nIsUseSymbol = 0;
        h.Main().m_arrRights.RemoveAll();
        Settle();
    }
    // The page (and whatever holds it) gone, then the owner window.
    virtual void ClosePageAndOwner() = 0;

    HWND owner = nullptr;
};

} // namespace oxa::test
