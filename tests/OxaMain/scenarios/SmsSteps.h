// The steps of a person at the SMS screens, shared by the SMS scenarios: the shop's
// SMS services on one loopback stand-in (the dedicated SMS gateway, the web order
// API and the cloud engine, each answering by its own path or sub-command), the
// online account signed in at the dialog the screens open, the reminder page
// reached from the settings centre, a group of the address book's tree found and
// right-clicked, an item of the open popup menu chosen.
#pragma once

#include "OnlineAccountSteps.h"
#include "ScenarioHarness.h"

#include <platform/CString.h>
#include <platform/mfc/TreeCtrl.h>

#include <httplib.h>

#include <QPoint>
#include <QString>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSmsContactsDlg;

namespace oxa::scenario::sms {

inline constexpr const char* kAccount = "shop-sms";
inline constexpr const char* kPassword = "sms-pass-1";

// The maker's SMS gateway, web order API and cloud engine as one loopback service.
// Every request is kept; the count, the send replies and the template orders are
// what the test sets.
class SmsServicesStandIn {
public:
    struct Request {
        std::string path;
        httplib::Params params; // the query's, and a form body's
        std::string body;

        // A parameter's value, empty when the request has none.
        std::string Param(const std::string& name) const
        {
            const auto found = params.find(name);
            return found != params.end() ? found->second : std::string();
        }
    };
    struct Order {
        std::string code;
        std::string title;
        std::string content;
        int status = 1;        // as the engine lists it: 1 under review, 2 approved
        bool approved = false; // decided at the order API, which the engine's list follows once reported
    };

    SmsServicesStandIn();
    ~SmsServicesStandIn();
    SmsServicesStandIn(const SmsServicesStandIn&) = delete;
    SmsServicesStandIn& operator=(const SmsServicesStandIn&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // The remaining count the gateway answers.
    void SetCount(const std::string& count);
    // The next sends get these replies in turn, then "0" (sent).
    void SendRepliesInTurn(std::vector<std::string> replies);
    // An order of the account, as the engine lists it and the order API reports it.
    void AddOrder(const Order& order);
    // The order approved at the order API; the engine lists it so once the API has said it.
    void Approve(const std::string& code);
    std::vector<Order> Orders() const;

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    // The engine requests of that sub-command so far.
    std::size_t EngineRequests(int sub) const;

private:
    std::string Answer(const httplib::Request& request);
    std::string EngineAnswer(const std::string& body);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::string m_count = "0";
    std::deque<std::string> m_sendReplies;
    std::vector<Order> m_orders;
    int m_nextOrder = 1;
    std::string m_lastOrderNumber;
};

// The stand-ins the SMS screens talk to, named in [OnlineServices] before the program starts:
// the portal (the online account's sign-in) and the SMS services.
class SmsServices {
public:
    explicit SmsServices(ScenarioHarness& harness);

    online::PortalStandIns portals;
    SmsServicesStandIn web;
};

std::string Utf8(const CString& text);
CString Wide(const std::string& utf8);

// The online account's dialog opened by a click on opener: the account typed and signed in;
// false when the dialog never came or the main window has no account after it.
bool SignInOnline(Driver& person, SmsServices& services, HWND opener);

// "系统设置" clicked, then the title "短信提醒设置" as the app centre opens it: the page's window.
HWND OpenSmsSettings(Driver& person);

// The modal address book opened by title, or by the send page's button: its window once it shows.
CSmsContactsDlg* WaitAddressBook(Driver& person);

// The tree item of a group (the root when name is empty); null when none (GUI thread).
HTREEITEM GroupItem(CSmsContactsDlg* book, const CString& name);
// The centre of the item's label in the tree's client coordinates, or (-1, -1).
QPoint GroupPoint(Driver& person, CSmsContactsDlg* book, const CString& name);
// A click on the group's label; true once the grid shows that group.
bool ChooseGroup(Driver& person, CSmsContactsDlg* book, const CString& name);
// The group right-clicked (the pointer there first), the menu's item at position (0 the
// first) chosen with the keys; false when no menu came.
bool GroupMenuChoice(Driver& person, CSmsContactsDlg* book, const CString& name, int position);
// The group names the tree shows under the root.
std::vector<std::string> ShownGroups(Driver& person, CSmsContactsDlg* book);
// "name/mobile" of each filled row of the grid.
std::vector<std::string> ShownContacts(Driver& person, CSmsContactsDlg* book);
// The grid's row holding the contact, 0 for none.
long ContactRow(Driver& person, CSmsContactsDlg* book, const CString& name);

// "group/name/mobile/ticked" of every stored contact, through the service.
std::vector<std::string> StoredContacts(Driver& person);

} // namespace oxa::scenario::sms
