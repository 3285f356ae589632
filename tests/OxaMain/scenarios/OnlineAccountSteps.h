// The steps of a person at the online-account dialogs: the portal stand-ins named in
// the program folder's settings, a main-menu entry chosen, a field typed and left,
// the help tooltip found; shared by the online-account scenarios.
#pragma once

#include "ScenarioHarness.h"
#include "StoreSteps.h"

#include "CloudSyncStandIn.h"
#include "RecordingStandIn.h"

#include <platform/CString.h>

#include <json/value.h>

#include <string>

class CPPToolTip;

namespace oxa::scenario::online {

// The portal API (TLS, its certificate trusted while this lives) and the service portal
// (plain HTTP), named in [OnlineServices] of the program folder before the program starts.
class PortalStandIns {
public:
    explicit PortalStandIns(ScenarioHarness& harness);
    ~PortalStandIns();
    PortalStandIns(const PortalStandIns&) = delete;
    PortalStandIns& operator=(const PortalStandIns&) = delete;

    test::TlsRecordingStandIn api;
    test::RecordingStandIn service;
};

// msbd's cloud-sync forwarding pointed at the stand-in (TLS, trusted through the test's CA
// file) before the program starts; the environment is restored at the end.
class CloudSyncBehindService {
public:
    explicit CloudSyncBehindService(ScenarioHarness& harness);
    ~CloudSyncBehindService();
    CloudSyncBehindService(const CloudSyncBehindService&) = delete;
    CloudSyncBehindService& operator=(const CloudSyncBehindService&) = delete;

    msbd::test::CloudSyncStandIn stand;

private:
    std::string m_before;
};

std::string Utf8(const CString& text);
CString Wide(const std::string& utf8);

// The first row of a query straight through the service while the program is not running.
Json::Value FirstRow(ScenarioHarness& harness, const char* sql);

// The main menu opened under the logo, the entry put into it (its own items never hold the
// online-account entries) and clicked, as a person chooses an entry.
void ChooseMenuEntry(Driver& person, HWND main, const CString& text);
// Whether the main menu window, when there is one, lists the entry (GUI thread).
bool MenuListsEntry(const CString& text);

// The field clicked (the keyboard's focus there), its text replaced by what the person types.
void TypeInto(Driver& person, HWND field, const QString& text);
// The focus moved on to the next field by a click: the first one's check on leaving runs.
void LeaveFor(Driver& person, HWND next);

// The help tooltip shown now (owned by owner, any when null; holding containing when
// given), its text into text, or null (GUI thread).
HWND ShownTooltip(HWND owner, CString* text = nullptr, const CString& containing = CString());
// The visible help tooltip showing text, or null after the time.
HWND WaitTooltip(Driver& person, const CString& text);

// The message box with that text answered; false when it never came.
bool AnswerBox(Driver& person, const CString& text);

} // namespace oxa::scenario::online
