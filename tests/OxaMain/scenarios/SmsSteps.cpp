// The steps of a person at the SMS screens.
#include "SmsSteps.h"

#include "BillSteps.h"
#include "SettingsSteps.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "cloud/UserRegDlg.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"
#include "sms/AddressBookRequests.h"
#include "sms/AddressBookRules.h"
#include "sms/SmsContactsDlg.h"

#include <platform/GuiThread.h>

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace oxa::scenario::sms {

namespace {

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

} // namespace

// Registers the handlers, binds a port, then starts the listening thread. The order matters: the
// port is known as soon as the bind returns, before the thread runs, and a request that arrives
// early already finds its handler.
SmsServicesStandIn::SmsServicesStandIn()
{
    // The handler runs on the server's own threads while the test thread calls the setters and
    // getters, which is why the shared members are read and written under m_lock.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        response.set_content(Answer(request), "text/plain; charset=utf-8");
    };
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop before the listening began would not end it: wait until it runs (bounded).
    for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// listen_after_bind returns only once the server is stopped, so the stop has to come before the
// join. The join in turn keeps the thread from using this object after its members are gone.
SmsServicesStandIn::~SmsServicesStandIn()
{
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

// The text is sent back unchanged as the whole body of the next count replies, until it is set
// again.
void SmsServicesStandIn::SetCount(const std::string& count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_count = count;
}

// Replaces whatever replies are still queued. Each send request takes one from the front, and once
// the queue is empty a send is answered with "0". With {"1", "0", "2"} the fourth send gets "0".
void SmsServicesStandIn::SendRepliesInTurn(std::vector<std::string> replies)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sendReplies.assign(replies.begin(), replies.end());
}

void SmsServicesStandIn::AddOrder(const Order& order)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_orders.push_back(order);
}

// Sets only the flag. The order's status becomes 2 when the client next asks for that order
// through ajax_queryOrdersIntf; until then the engine's list (sub 60) still shows the old status.
// A code that matches no order changes nothing.
void SmsServicesStandIn::Approve(const std::string& code)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (Order& order : m_orders)
        if (order.code == code)
            order.approved = true;
}

// Returns a copy taken under the lock, so the caller can walk it while requests go on arriving.
std::vector<SmsServicesStandIn::Order> SmsServicesStandIn::Orders() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_orders;
}

std::vector<SmsServicesStandIn::Request> SmsServicesStandIn::Requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

// Works on the copy from Requests() and takes no lock itself; m_lock is a std::mutex, which the
// same thread must not lock twice. The path has to match exactly.
std::vector<SmsServicesStandIn::Request> SmsServicesStandIn::RequestsTo(const std::string& path) const
{
    std::vector<Request> found;
    for (const Request& request : Requests())
        if (request.path == path)
            found.push_back(request);
    return found;
}

// Counts the engine requests whose body holds this sub number. The comma demanded after the digits
// keeps sub 5 from counting a body with 59; it also means that sub must be followed by another
// member to be counted.
std::size_t SmsServicesStandIn::EngineRequests(int sub) const
{
    const std::regex head("\"sub\"\\s*:\\s*" + std::to_string(sub) + "\\s*,");
    std::size_t n = 0;
    for (const Request& request : RequestsTo("/engine"))
        n += std::regex_search(request.body, head) ? 1 : 0;
    return n;
}

// Holds m_lock from start to end, so requests are recorded and answered one at a time.
// EngineAnswer is called inside that lock and must not take it again.
std::string SmsServicesStandIn::Answer(const httplib::Request& request)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Recorded before the path is looked at, so requests to paths with no answer of their own,
    // which get an empty body, can be checked too.
    m_requests.push_back({request.path, request.params, request.body});
    const std::string& path = request.path;
    if (path == "/engine")
        return EngineAnswer(request.body);
    if (path == "/tlx/sms/queryMsgCount")
        return m_count;
    if (path == "/tlx/sms/sendMsgForCharge") {
        if (m_sendReplies.empty())
            return "0";
        std::string reply = m_sendReplies.front();
        m_sendReplies.pop_front();
        return reply;
    }
    // Hands out a running number and remembers it for the order that follows. With m_nextOrder at
    // 7 the reply is DX20260007, and the next one ends in 0008.
    if (path == "/tlx/sc/ajax_creatOrderNumb") {
        char number[32];
        std::snprintf(number, sizeof number, "DX2026%04d", m_nextOrder++);
        m_lastOrderNumber = number;
        return m_lastOrderNumber;
    }
    if (path == "/tlx/sc/ajax_queryOrdersIntf") {
        // The state of each order asked for that the service knows.
        const std::string asked = "," + request.get_param_value("orderNumb") + ",";
        Json::Value contents(Json::arrayValue);
        for (Order& order : m_orders) {
            // Both sides are wrapped in commas so that whole numbers are compared. Asked for
            // "A1,A12", the text is ",A1,A12,": order A1 is found, while order A is not, as ",A,"
            // does not occur.
            if (asked.find("," + order.code + ",") == std::string::npos)
                continue;
            // The loop holds a reference, so the new status stays in m_orders and shows up in
            // later lists as well.
            if (order.approved)
                order.status = 2;
            Json::Value element;
            element["orderNumb"] = order.code;
            // The status is text in this reply, but a number in the engine's list of orders.
            element["status"] = std::to_string(order.status);
            element["auditRemark"] = "";
            element["auditInfo"] = order.content;
            element["title"] = order.title;
            contents.append(element);
        }
        Json::Value reply;
        reply["contents"] = contents;
        return Compact(reply);
    }
    // Acknowledges the update without touching m_orders.
    if (path == "/tlx/sc/ajax_updateOrderStatus")
        return "000";
    return "";
}

// Answers by the sub number in the body; the caller must already hold m_lock. The replies share
// rst 1 and errcode 0, and a body with no sub counts as 0 and gets the token.
std::string SmsServicesStandIn::EngineAnswer(const std::string& body)
{
    Json::Value reply;
    reply["rst"] = 1;
    reply["errcode"] = 0;
    std::smatch sub;
    // Takes the first "sub" found anywhere in the text, before any parsing, so a nested one that
    // came earlier would win.
    const int nSub = std::regex_search(body, sub, std::regex("\"sub\"\\s*:\\s*(\\d+)")) ? std::stoi(sub[1]) : 0;
    if (nSub == 59) {
        // The order takes the number the order API gave last.
        Json::Value request;
        Json::Reader().parse(body, request);
        Order order;
        // Relies on the client having called ajax_creatOrderNumb first. Two orders sent after a
        // single number would share one code, and Approve would then mark both.
        order.code = m_lastOrderNumber;
        const Json::Value& data = request["body"];
        order.title = data.get("title", "").asString();
        order.content = data.get("content", "").asString();
        m_orders.push_back(order);
    } else if (nSub == 60) {
        Json::Value data(Json::arrayValue);
        for (const Order& order : m_orders) {
            Json::Value row;
            row["orderNumb"] = order.code;
            row["title"] = order.title;
            row["content"] = order.content;
            row["status"] = order.status;
            data.append(row);
        }
        reply["data"] = data;
    } else {
        // The sign-in and the rest.
        reply["mvtoken"] = "tok-sms";
    }
    return Compact(reply);
}

// The same base address goes under three keys, so one server plays the three services and tells
// them apart by path. The members are built before this body runs, so web exists when its address
// is written.
SmsServices::SmsServices(ScenarioHarness& harness) : portals(harness)
{
    const CString file = u"\\SysCfg\\SysSetting.ini";
    for (const char16_t* key : {u"SmsService", u"PrintOrderService", u"CloudEngineAddress"})
        harness.WriteSetting(file, u"OnlineServices", key, Wide(web.Base()));
    // The sign-in's password check at the portal.
    portals.api.Answer("<r><returnCode>0</returnCode></r>");
}

std::string Utf8(const CString& text)
{
    return online::Utf8(text);
}

CString Wide(const std::string& utf8)
{
    return online::Wide(utf8);
}

// Opens the account dialog with a click on opener, signs in and waits until the main window holds
// the account. The services argument is not read, but the caller must have them built, since they
// supply the addresses and the password answer.
bool SignInOnline(Driver& person, SmsServices&, HWND opener)
{
    person.Click(opener);
    HWND account = person.WaitWindow(u"会员注册与登录");
    EXPECT_NE(account, nullptr) << person.DescribeWindows();
    if (account == nullptr)
        return false;
    online::TypeInto(person, person.Item(account, CUserRegDlg::IDC_LOGIN_ACCOUNT), QString::fromUtf8(kAccount));
    online::TypeInto(person, person.Item(account, CUserRegDlg::IDC_LOGIN_PASSWORD), QString::fromUtf8(kPassword));
    // A fatal assertion inside a helper ends only that helper, so it has to be looked for here
    // before the submit button is pressed. A fatal failure from earlier in the test stops the step
    // too.
    if (::testing::Test::HasFatalFailure())
        return false;
    person.Click(person.Item(account, CUserRegDlg::IDC_SUBMIT));
    if (!online::AnswerBox(person, u"登录成功!"))
        return false;
    const bool signedIn = person.WaitFor([] { return g_pMainDlg->m_strCloudAccount == Wide(kAccount); });
    EXPECT_TRUE(signedIn) << "the main window has no online account";
    EXPECT_TRUE(person.WaitGone(account)) << "the account dialog stayed";
    // A dialog that stays open is recorded as a failure but does not change this result.
    return signedIn;
}

HWND OpenSmsSettings(Driver& person)
{
    CDlgSetCenter* centre = settings::OpenCentre(person);
    if (centre == nullptr)
        return nullptr;
    // Posted, so this thread does not wait for the page to open; the wait below does that.
    platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"短信提醒设置"); });
    HWND page = nullptr;
    person.WaitFor([&] {
        CWnd* wnd = centre->InstalledPage(setcenter::PAGE_SMS);
        // The page must be installed, current and visible at once. It is set back to null on each
        // round that falls short, so a timeout returns null and not a handle from an earlier
        // round.
        page = wnd != nullptr && centre->CurrentPage() == setcenter::PAGE_SMS && ::IsWindowVisible(wnd->GetSafeHwnd())
                   ? wnd->GetSafeHwnd()
                   : nullptr;
        return page != nullptr;
    });
    EXPECT_NE(page, nullptr) << "the SMS page did not show; " << person.DescribeWindows();
    return page;
}

CSmsContactsDlg* WaitAddressBook(Driver& person)
{
    CSmsContactsDlg* book = nullptr;
    person.WaitFor([&] {
        // Cleared on each round, so that a window found earlier and closed since is not returned.
        book = nullptr;
        HWND found = nullptr;
        ::EnumWindows(
            [](HWND hwnd, LPARAM param) -> BOOL {
                // FromHandlePermanent gives null for windows that have no lasting CWnd object, and
                // dynamic_cast passes null through, so windows of other kinds are simply skipped.
                if (dynamic_cast<CSmsContactsDlg*>(CWnd::FromHandlePermanent(hwnd)) != nullptr &&
                    ::IsWindowVisible(hwnd)) {
                    *reinterpret_cast<HWND*>(param) = hwnd;
                    // Stops the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found != nullptr)
            book = dynamic_cast<CSmsContactsDlg*>(CWnd::FromHandlePermanent(found));
        // The tree is filled in the window's first steps.
        return book != nullptr && book->RootItem() != nullptr;
    });
    EXPECT_NE(book, nullptr) << "the address book did not show; " << person.DescribeWindows();
    return book;
}

// An empty name means the root. Otherwise only the root's direct children are searched; the first
// of several equal names wins, and null means there is none. It reads the tree directly, so it
// belongs on the GUI thread, as in GroupPoint.
HTREEITEM GroupItem(CSmsContactsDlg* book, const CString& name)
{
    CTreeCtrl& tree = book->Tree();
    HTREEITEM root = book->RootItem();
    if (name.IsEmpty())
        return root;
    for (HTREEITEM item = tree.GetChildItem(root); item != nullptr; item = tree.GetNextSiblingItem(item))
        if (tree.GetItemText(item) == name)
            return item;
    return nullptr;
}

// Gives the middle of the group's label, or (-1, -1) when the group is missing or has no
// rectangle; callers must test for that before they click.
QPoint GroupPoint(Driver& person, CSmsContactsDlg* book, const CString& name)
{
    QPoint at(-1, -1);
    person.OnGui([&] {
        HTREEITEM item = GroupItem(book, name);
        if (item == nullptr)
            return;
        // Scrolling comes first: an item out of view has no rectangle, and scrolling afterwards
        // would make the point stale.
        book->Tree().EnsureVisible(item);
        CRect label;
        if (book->Tree().GetItemRect(item, &label, TRUE))
            at = bills::CentreOf(label);
    });
    return at;
}

bool ChooseGroup(Driver& person, CSmsContactsDlg* book, const CString& name)
{
    const QPoint at = GroupPoint(person, book, name);
    EXPECT_NE(at, QPoint(-1, -1)) << "no group " << Utf8(name);
    if (at == QPoint(-1, -1))
        return false;
    HWND tree = person.Item(book->GetSafeHwnd(), CSmsContactsDlg::IDC_GROUP_TREE);
    person.MoveMouse(tree, at);
    person.Click(tree, at);
    // The grid fills while the service answers (the window's messages run meanwhile), so a caller
    // waits for the rows it wants.
    const bool shown = person.WaitFor([&] { return book->CurrentGroupName() == name; });
    EXPECT_TRUE(shown) << "the grid shows " << Utf8(book->CurrentGroupName()) << ", not " << Utf8(name);
    return shown;
}

// The position counts from 0. True means that the menu closed, not that the chosen command
// succeeded.
bool GroupMenuChoice(Driver& person, CSmsContactsDlg* book, const CString& name, int position)
{
    const QPoint at = GroupPoint(person, book, name);
    EXPECT_NE(at, QPoint(-1, -1)) << "no group " << Utf8(name);
    if (at == QPoint(-1, -1))
        return false;
    HWND tree = person.Item(book->GetSafeHwnd(), CSmsContactsDlg::IDC_GROUP_TREE);
    // The book reads where the pointer is for the menu and the group.
    person.PointAt(tree, at);
    person.RightClick(tree, at);
    HWND menu = person.WaitMenu();
    EXPECT_NE(menu, nullptr) << "no menu on " << Utf8(name) << "; " << person.DescribeWindows();
    if (menu == nullptr)
        return false;
    // The first Down lands on the first entry, so position 2 takes three presses.
    for (int i = 0; i <= position; ++i)
        person.Key(menu, Qt::Key_Down);
    person.Key(menu, Qt::Key_Return);
    return person.WaitGone(menu);
}

// Lists the root's direct children in tree order, without the root itself.
std::vector<std::string> ShownGroups(Driver& person, CSmsContactsDlg* book)
{
    std::vector<std::string> groups;
    person.OnGui([&] {
        CTreeCtrl& tree = book->Tree();
        for (HTREEITEM item = tree.GetChildItem(book->RootItem()); item != nullptr;
             item = tree.GetNextSiblingItem(item))
            groups.push_back(Utf8(tree.GetItemText(item)));
    });
    return groups;
}

std::vector<std::string> ShownContacts(Driver& person, CSmsContactsDlg* book)
{
    using D = CSmsContactsDlg;
    std::vector<std::string> rows;
    person.OnGui([&] {
        HWND grid = book->Grid();
        for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
            // The grid can have more rows than contacts; a row without an id holds none and is
            // left out.
            if (CUtils::GetCellText(grid, D::COL_ID, row).IsEmpty())
                continue;
            rows.push_back(Utf8(CUtils::GetCellText(grid, D::COL_NAME, row)) + "/" +
                           Utf8(CUtils::GetCellText(grid, D::COL_MOBILE, row)));
        }
    });
    return rows;
}

// Grid rows start at 1, so 0 can stand for "not found". The loop ends at the first match, which is
// the row returned for a repeated name.
long ContactRow(Driver& person, CSmsContactsDlg* book, const CString& name)
{
    long found = 0;
    person.OnGui([&] {
        HWND grid = book->Grid();
        for (long row = 1; row <= SSGetMaxRows(grid) && found == 0; ++row)
            if (!CUtils::GetCellText(grid, CSmsContactsDlg::COL_ID, row).IsEmpty() &&
                CUtils::GetCellText(grid, CSmsContactsDlg::COL_NAME, row) == name)
                found = row;
    });
    return found;
}

// Asks the service for the contacts instead of reading the grid, so it shows what was really
// saved. A row reads like "GroupA/NameB/555/1".
std::vector<std::string> StoredContacts(Driver& person)
{
    std::vector<std::string> rows;
    person.OnGui([&] {
        Json::Value fields;
        // The cells are read below by position, 0 to 3, in the order of this list; a change here
        // needs the same change there.
        fields["flds"] = "grp_name,name,mobile,is_choice";
        const addressbook::Outcome out = addressbook::Send("linkman.q", fields);
        EXPECT_EQ(out.answer, addressbook::Answer::Done) << Utf8(out.msg);
        for (const Json::Value& row : ReplyRows(out.reply))
            rows.push_back(Utf8(JsonText(RowCell(row, 0))) + "/" + Utf8(JsonText(RowCell(row, 1))) + "/" +
                           Utf8(JsonText(RowCell(row, 2))) + "/" + std::to_string(JsonInt(RowCell(row, 3))));
    });
    return rows;
}

} // namespace oxa::scenario::sms
