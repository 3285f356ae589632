// The migration's identity check, shop list and account binding against a real
// store and the engine's stand-in: what each dialog asks the engine, shows and
// keeps, driven from inside its modal loop.
#include "../ClientHarness.h"
#include "../GuiWait.h"
#include "../ModalScript.h"
#include "../shell/EngineStandIn.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/TextRequests.h"
#include "maintenance/DlgBindTlx.h"
#include "maintenance/DlgManageShop.h"
#include "maintenance/DlgVerify.h"
#include "maintenance/MigrationDialogRules.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using migration_dialogs::Field;

// SetUp gives this guid to the main window as its own shop. Tests then put it into engine replies
// to mark the local shop's entry, and look for it as "shop_guid" in the bind request.
constexpr const char16_t* kLocalGuid = u"6f1c2a90-local-shop";

std::string Utf8(const CString& text)
{
    // Texts are compared as UTF-8, so that expectations can be plain narrow literals and a failed
    // check prints a readable std::string.
    return platform::WideToUtf8(text.str());
}

CString Wide(const std::string& text)
{
    return CString(platform::Utf8ToWide(text));
}

// The dialogs with their balloons in reach.
template <class Dialog>
class Probe : public Dialog {
public:
    using Dialog::Dialog;
    // The this-> is needed because the base class depends on the template parameter; a bare m_tip
    // would not be looked up there.
    std::string ShownTip() const { return Utf8(this->m_tip.GetShownText()); }
    // Called between attempts so that a tip read afterwards belongs to the latest click and not to
    // an earlier one.
    void HideTip() { this->m_tip.HideTooltip(); }
};

HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

void Click(const CWnd& dlg, int id)
{
    // SendMessageW returns after the button's handler has run, so a test can read tips, boxes,
    // focus and engine requests on the very next line. A posted click would make those reads too
    // early.
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

void Retype(const CWnd& dlg, int id, const CString& text)
{
    // The field is emptied first because several tests type into the same field twice, for example
    // a wrong password and then the right one.
    SetWindowTextW(Item(dlg, id), u"");
    TypeText(Item(dlg, id), text);
}

std::string Text(const CWnd& dlg, int id)
{
    return WindowText(Item(dlg, id));
}

// The "body" of an engine request.
Json::Value BodyOf(const std::string& request)
{
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Text that does not parse gives a null value. Looking up a key in it and taking asString()
    // then yields an empty string, so the caller's comparison fails instead of throwing.
    if (!reader->parse(request.data(), request.data() + request.size(), &parsed, &errors))
        return Json::Value();
    return parsed["body"];
}

// Every key appears, in this order.
bool KeysInOrder(const std::string& request, std::initializer_list<const char*> keys)
{
    // Searches the raw text because a parsed Json::Value sorts its keys by name and loses the
    // order in which they were sent. Each search starts just past the previous hit, so for "sub"
    // then "ver" a "ver" that stands before "sub" does not count. The pattern includes the colon,
    // which must directly follow the closing quote.
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = request.find(std::string("\"") + key + "\":", at);
        if (found == std::string::npos)
            return false;
        at = found + 1;
    }
    return true;
}

class Migration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address has to be in the settings file before a dialog opens, since the identity
        // check in cloud mode already asks the engine while opening.
        SetEngineAddress(Wide(m_engine.Base()));
        m_harness.Main().m_strShopGuid = kLocalGuid;
        m_harness.Main().m_strBoundUser.Empty();
        m_harness.Main().m_strBoundPassword.Empty();
        // Drops boxes recorded before the test body starts, so that the counts in the tests begin
        // at none.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        m_engine.Release();
        // The address lives in a file under g_strWorkPath and not in the fixture, so it is emptied
        // here instead of being left pointing at this test's engine.
        SetEngineAddress(u"");
    }
    // An empty address is also how the tests play an unreachable engine: requests then fail and
    // the dialogs report a network failure.
    static void SetEngineAddress(const CString& strAddress)
    {
        WritePrivateProfileString(u"OnlineServices", u"CloudEngineAddress", strAddress,
                                  g_strWorkPath + u"\\SysCfg\\SysSetting.ini");
    }

    std::vector<std::string> Bodies() const
    {
        // The bodies come oldest first and pile up over the whole test, across changed answers and
        // several dialogs. Tests that loop over dialogs therefore index from the end.
        std::vector<std::string> bodies;
        for (const auto& request : m_engine.Requests())
            bodies.push_back(request.body);
        return bodies;
    }
    Json::Value Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        return m_harness.Raw(request);
    }
    void Exec(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        // A failed ASSERT leaves only this helper, not the calling test. The test is marked as
        // failed but goes on with its next statement.
        ASSERT_EQ(m_harness.Raw(request)["rst"].asInt(), 1) << sql;
    }
    std::string FirstCell(const std::string& sql)
    {
        const Json::Value reply = Sql(sql);
        return reply["rows"].isArray() && !reply["rows"].empty() ? reply["rows"][0u][0u].asString() : "<none>";
    }
    std::string KeyValue(const CString& key)
    {
        CString value;
        // Reads back a value the client has stored under the key. The tests take an empty result
        // as a sign that nothing was saved.
        CMVGetJsonData().AccessKeyValue(0, key, CString(), CString(), value);
        return Utf8(value);
    }

    // Runs the dialog with the steps; the script's failure, if any, fails the test.
    template <class Dialog>
    INT_PTR Run(Dialog& dlg, const std::function<void(ModalScript&)>& steps)
    {
        // Ending with IDABORT gives the script a way out of the modal loop, with a result
        // different from the IDOK and IDCANCEL the tests expect.
        ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
        // Waiting for visibility comes before the test's own steps because they look up controls,
        // read the focus and test IsWindowVisible, none of which means anything before the window
        // is shown.
        script.WaitFor("the dialog is up", [&dlg] { return dlg.m_hWnd != nullptr && IsWindowVisible(dlg.m_hWnd); });
        // This call only queues steps; no window exists yet. Code that touches controls must sit
        // inside a Do or WaitFor closure, not directly in the function passed to Run.
        steps(script);
        script.Start();
        // Blocks until the dialog ends. This is why the script has to be started beforehand, and
        // why the steps may capture the test's locals by reference: those are still alive while
        // the loop runs.
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(script.Failure(), "");
        return result;
    }

    ClientHarness m_harness;
    EngineStandIn m_engine;
};

// ---- the identity check ----

TEST_F(Migration, VerifyLocalModeShowsTheLastActiveAdministratorAndSignsInWithoutKeepingTheSession)
{
    CMVGetJsonData data;
    // The three users cover the choice of account: an active administrator, a stopped
    // administrator and a plain clerk. The flags are set by SQL below.
    for (const char16_t* name : {u"店长", u"停用经理", u"店员"}) {
        Json::Value reply;
        ASSERT_TRUE(data.AddUser(name, reply));
    }
    ASSERT_TRUE(data.SetUserPassword(u"店长", u"secret6"));
    Exec("update users set is_mgr = 1 where usr in ('店长', '停用经理')");
    Exec("update users set is_stop = 1 where usr = '停用经理'");
    // Taken before the dialog opens, to be compared with the session id after a successful check.
    const CString sid = m_harness.Main().GetSid();

    Probe<CDlgVerify> dlg;
    dlg.SetServerId(u"S-100");
    std::string shown, tipAfterWrong;
    // Both flags start at the opposite of what is expected, so a step that never ran cannot pass
    // for a good result.
    bool netIdShown = true, accountEnabled = true;
    HWND focusAfterWrong = nullptr, passwordEdit = nullptr;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            shown = Text(dlg, CDlgVerify::IDC_ACCOUNT);
            netIdShown = IsWindowVisible(Item(dlg, CDlgVerify::IDC_NETID)) ||
                         IsWindowVisible(Item(dlg, CDlgVerify::IDC_NETID_LABEL));
            accountEnabled = IsWindowEnabled(Item(dlg, CDlgVerify::IDC_ACCOUNT));
            // The wrong password has to leave the dialog open with the focus back in the password
            // field, because the next step types the right one into the same window.
            Retype(dlg, CDlgVerify::IDC_PASSWORD, u"wrong66");
            Click(dlg, IDOK);
            tipAfterWrong = dlg.ShownTip();
            focusAfterWrong = GetFocus();
            passwordEdit = Item(dlg, CDlgVerify::IDC_PASSWORD);
        });
        script.Do([&] {
            Retype(dlg, CDlgVerify::IDC_PASSWORD, u"secret6");
            Click(dlg, IDOK);
        });
    });
    // 老板 is an administrator too, but 店长 comes last; the stopped one and the clerk never show.
    EXPECT_EQ(shown, "店长");
    EXPECT_FALSE(netIdShown);
    EXPECT_FALSE(accountEnabled);
    EXPECT_EQ(tipAfterWrong, "密码错误！请确认用户身份和密码是否正确?");
    EXPECT_EQ(focusAfterWrong, passwordEdit);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_harness.Main().GetSid(), sid) << "the check's sign-in is not kept";
    EXPECT_TRUE(m_engine.Requests().empty()) << "the local check never asks the engine";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(Migration, VerifyCloudModeShowsTheAccountAndChecksThePasswordWithTheEngine)
{
    // The account shows whatever "rst" says.
    m_engine.Answer(R"({"rst":0,"user":"云上老板"})");
    // The answer is set above, before the dialog runs, because the account name is fetched during
    // opening. That reply has "rst" 0 and its user is still shown.
    Probe<CDlgVerify> dlg;
    dlg.SetServerId(u"S-100");
    dlg.SetCloudMode(1);
    std::string account, netId;
    size_t requestsAfterEmpty = 0;
    std::vector<ShownBox> emptyBoxes, refusedBoxes;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            account = Text(dlg, CDlgVerify::IDC_ACCOUNT);
            netId = Text(dlg, CDlgVerify::IDC_NETID);
            // Clicked with the password still empty. The request count stays at 1, which is the
            // account lookup made on opening.
            Click(dlg, IDOK);
            requestsAfterEmpty = m_engine.Requests().size();
            // Taking the boxes also clears the record, so the ones taken after the next click
            // belong to the refused sign-in alone.
            emptyBoxes = ClientHarness::TakeBoxes();
            m_engine.Answer(R"({"rst":0,"msg":"云账号密码不正确"})");
            // A double quote and an apostrophe in the password show how the request is escaped:
            // the quote goes out with a backslash, the apostrophe as it is.
            Retype(dlg, CDlgVerify::IDC_PASSWORD, u"p\"w'd");
            Click(dlg, IDOK);
            refusedBoxes = ClientHarness::TakeBoxes();
            m_engine.Answer(R"({"rst":1})");
            // Nothing is retyped here; the password is still in its field after the refusal, so a
            // second click is enough.
            Click(dlg, IDOK);
        });
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(account, "云上老板");
    EXPECT_EQ(netId, "S-100");
    EXPECT_EQ(requestsAfterEmpty, 1u) << "an empty password is never sent";
    ASSERT_EQ(emptyBoxes.size(), 1u);
    EXPECT_EQ(Utf8(emptyBoxes[0].text), "密码不能为空！");
    EXPECT_EQ(Utf8(emptyBoxes[0].caption), "提示");
    EXPECT_EQ(emptyBoxes[0].iconKind, 64);
    ASSERT_EQ(refusedBoxes.size(), 1u);
    EXPECT_EQ(Utf8(refusedBoxes[0].text), "云账号密码不正确");
    EXPECT_EQ(refusedBoxes[0].iconKind, 96);
    const auto bodies = Bodies();
    // One account lookup, one refused sign-in and one accepted sign-in. The click with the empty
    // password adds none.
    ASSERT_EQ(bodies.size(), 3u);
    // Compared as exact text, so key order and spacing count too: a space follows the colons in
    // the head but not those in the body.
    EXPECT_EQ(bodies[0], R"({"head": {"cmd": 101,"sub": 89,"ver": 1},"body": {"server_id":"S-100"}})");
    EXPECT_EQ(bodies[1], R"({"head": {"cmd": 101,"sub": 2,"ver": 1},"body": {"server_id":"S-100","capcode":"",)"
                         R"("usr":"云上老板","pwd":"p\"w'd"}})");
}

TEST_F(Migration, VerifyCloudModeWithoutTheEngineLeavesTheAccountEmptyAndTellsAtTheLogin)
{
    SetEngineAddress(u"");
    Probe<CDlgVerify> dlg;
    dlg.SetServerId(u"S-100");
    dlg.SetCloudMode(1);
    // Starts with a marker text because the expected account is empty; an unread value must not
    // look like a correct one.
    std::string account = "<unread>";
    std::vector<ShownBox> openBoxes, loginBoxes;
    INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            account = Text(dlg, CDlgVerify::IDC_ACCOUNT);
            // Boxes are taken before the sign-in click, which separates what opening showed from
            // what the click shows.
            openBoxes = ClientHarness::TakeBoxes();
            Retype(dlg, CDlgVerify::IDC_PASSWORD, u"secret6");
            Click(dlg, IDOK);
            loginBoxes = ClientHarness::TakeBoxes();
            // Esc (the dialog's cancel) does not end the check; the close button does.
            SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        script.Do([&] { Click(dlg, CDlgVerify::IDC_CLOSE); });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(account, "");
    EXPECT_TRUE(openBoxes.empty()) << "a failed account request shows nothing";
    ASSERT_EQ(loginBoxes.size(), 1u);
    EXPECT_EQ(Utf8(loginBoxes[0].text), "网络异常，请确认网络情况是否正常！");
    EXPECT_EQ(loginBoxes[0].iconKind, 96);
}

// ---- the shop list ----

struct ListedRow {
    std::string name, lastSale, guid;
};

std::vector<ListedRow> ListedRows(HWND grid)
{
    std::vector<ListedRow> rows;
    // Row 0 holds the column headers, so data starts at 1 and the last row counts too.
    for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
        const CString name = CUtils::GetCellText(grid, CDlgManageShop::COL_NAME, row);
        // Rows without a name are blank grid rows and are left out, so the result holds just the
        // shops listed.
        if (name.IsEmpty())
            continue;
        rows.push_back({Utf8(name), Utf8(CUtils::GetCellText(grid, CDlgManageShop::COL_LAST_SALE, row)),
                        Utf8(CUtils::GetCellText(grid, CDlgManageShop::COL_GUID, row))});
    }
    return rows;
}

class ShopListProbe : public CDlgManageShop {
public:
    using CDlgManageShop::CDlgManageShop;
    // m_nNextRow is the row that will be filled next and begins at 1. After three shops it is 4,
    // giving 3; with nothing listed it is 1, giving 0.
    long FilledRows() const { return m_nNextRow - 1; }
};

TEST_F(Migration, ShopListShowsTheAccountsOtherShopsThenTheLocalOne)
{
    Exec("update sysinfo set name = '东门店'");
    // Two sales with different times, so that the local row must show the later one, '2026-05-02
    // 09:30:00', and not just any sale.
    Exec("insert into sales(code, revise_at) values('XS1', '2026-03-01 10:00:00'), ('XS2', '2026-05-02 09:30:00')");
    const std::string localName = FirstCell("select name from sysinfo");
    const std::string lastSale = FirstCell("select max(revise_at) from sales");
    // Of five entries two are listed. "g-west" has status 1 and "g-north" has no status, and both
    // appear. The entry with the local guid is left out, as are the shop with status 2 and the
    // element that is no object. The local row, filled from the store, makes the third.
    m_engine.Answer(std::string(R"({"rst":1,"errcode":0,"shop_data":[)") +
                    R"({"guid":"g-west","name":"西门店","alter_time":"2026-04-01 08:00:00","status":1},)"
                    R"({"guid":")" + Utf8(kLocalGuid) + R"(","name":"本店在云上","alter_time":"x","status":1},)"
                    R"({"guid":"g-gone","name":"已删店","alter_time":"x","status":2},)"
                    R"("not a shop",)"
                    R"({"guid":"g-north","name":"北门店","alter_time":"2026-04-03 18:00:00"}]})");
    ShopListProbe dlg;
    dlg.SetServerId(u"S-100");
    std::vector<ListedRow> rows;
    std::vector<std::string> headers;
    CRect window;
    Run(dlg, [&](ModalScript& script) {
        // The rows may not be there yet when the window appears, so the script waits for three of
        // them before reading the grid.
        script.WaitFor("the list", [&] { return dlg.FilledRows() >= 3; });
        script.Do([&] {
            // Grid, headers and window size are read here because the window is gone once DoModal
            // returns.
            rows = ListedRows(dlg.Grid());
            for (int col = 0; col <= 2; ++col)
                headers.push_back(Utf8(CUtils::GetCellText(dlg.Grid(), col, 0)));
            dlg.GetWindowRect(&window);
            dlg.EndDialog(IDOK);
        });
    });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "西门店");
    EXPECT_EQ(rows[0].lastSale, "2026-04-01 08:00:00");
    EXPECT_EQ(rows[0].guid, "g-west");
    EXPECT_EQ(rows[1].name, "北门店");
    // The local shop comes last, under the name in the store with a suffix, and not under the name
    // the engine's reply gave for the same guid.
    EXPECT_EQ(rows[2].name, localName + "(本地)");
    EXPECT_EQ(rows[2].lastSale, lastSale);
    EXPECT_EQ(rows[2].guid, Utf8(kLocalGuid));
    EXPECT_EQ(headers, (std::vector<std::string>{"序号", "门店名称", "最近一笔销售单"}));
    EXPECT_EQ(window.Width(), 480);
    EXPECT_EQ(window.Height(), 340);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u) << "one listing, no refresh";
    EXPECT_EQ(bodies[0], R"({"head": {"cmd": 101,"sub": 11,"ver": 3},"body": {"server_id":"S-100"}})");
}

TEST_F(Migration, ShopListWithoutOtherShopsShowsJustTheLocalRow)
{
    const std::string localName = FirstCell("select name from sysinfo");
    struct Case {
        const char* what;
        std::string reply;
    };
    // Each reply leaves no other shop to list, for a different reason. The third has "rst" 1 but a
    // non-zero "errcode", so both values must be good before "shop_data" is used. The last carries
    // an object where an array is needed.
    const std::vector<Case> cases = {
        {"only the local shop", R"({"rst":1,"errcode":0,"shop_data":[{"guid":")" + Utf8(kLocalGuid) + R"(","name":"云"}]})"},
        {"a refusal", R"({"rst":0,"errcode":9,"msg":"x","shop_data":[{"guid":"g-other","name":"别家"}]})"},
        {"an error code", R"({"rst":1,"errcode":3,"shop_data":[{"guid":"g-other","name":"别家"}]})"},
        {"no array", R"({"rst":1,"errcode":0,"shop_data":{"guid":"g-other"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_engine.Answer(c.reply);
        ShopListProbe dlg;
        std::vector<ListedRow> rows;
        Run(dlg, [&](ModalScript& script) {
            script.WaitFor("the list", [&] { return dlg.FilledRows() >= 1; });
            script.Do([&] {
                rows = ListedRows(dlg.Grid());
                dlg.EndDialog(IDOK);
            });
        });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, localName + "(本地)");
        // A refused listing is silent here and still shows the local row; an unreachable engine,
        // by contrast, brings a box and leaves the list empty.
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    }
}

TEST_F(Migration, ShopListWithoutTheEngineTellsAndStaysEmpty)
{
    SetEngineAddress(u"");
    ShopListProbe dlg;
    std::vector<ShownBox> boxes;
    Run(dlg, [&](ModalScript& script) {
        script.WaitFor("the listing's box", [&] {
            // The condition may run many times and each TakeBoxes empties the record, so the boxes
            // are gathered in a local. Testing TakeBoxes directly would lose the very box that
            // ended the wait.
            for (const ShownBox& box : ClientHarness::TakeBoxes())
                boxes.push_back(box);
            return !boxes.empty();
        });
        script.Do([&] { dlg.EndDialog(IDCANCEL); });
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "网络异常，请确认网络情况是否正常！");
    // Not even the local row is added when the request itself fails.
    EXPECT_EQ(dlg.FilledRows(), 0);
}

// ---- the account binding: checks without a window ----

TEST_F(Migration, BindChecksRefuseInTheirOrder)
{
    struct Case {
        const char16_t* phone;
        const char16_t* password;
        const char16_t* confirm;
        const char16_t* code;
        Field field;
        const char* text;
        Field focus;
    };
    // Each row is valid up to the check it is meant to fail, which pins the order. "1381234567号"
    // is 11 characters long, so it gets the message about Chinese characters instead of the one
    // about length. " 1234 " has six characters but four once trimmed and is refused; " 123456 "
    // is eight raw and six trimmed and passes. The code is thus trimmed before it is measured.
    const Case cases[] = {
        {u"1381234567", u"secret6", u"secret6", u"123456", Field::Phone,
         "手机号格式不正确, 请填写有效的11位手机号码!", Field::Phone},
        {u"138123456789", u"secret6", u"secret6", u"123456", Field::Phone,
         "手机号格式不正确, 请填写有效的11位手机号码!", Field::Phone},
        {u"1381234567号", u"secret6", u"secret6", u"123456", Field::Phone, "账号不能含有中文！", Field::Phone},
        {u"13812345678", u"12345", u"12345", u"123456", Field::Password, "密码格式不正确！", Field::Password},
        {u"13812345678", u"secret6", u"secret7", u"123456", Field::Confirm, "两次密码输入不一样！", Field::Password},
        {u"13812345678", u"secret6", u"secret6", u"12345", Field::GetCode, "验证码格式不正确！", Field::Code},
        {u"13812345678", u"secret6", u"secret6", u"1234567", Field::GetCode, "验证码格式不正确！", Field::Code},
        {u"13812345678", u"secret6", u"secret6", u" 1234 ", Field::GetCode, "验证码格式不正确！", Field::Code},
        {u"13812345678", u"secret6", u"secret6", u" 123456 ", Field::None, "", Field::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.phone)) + " / " + Utf8(CString(c.code)));
        const auto refusal = migration_dialogs::CheckRegister(c.phone, c.password, c.confirm, c.code);
        // The field marked and the field to focus can differ: a differing confirmation is reported
        // at Confirm but sends the user to Password, and a bad code is reported at GetCode with
        // the focus on Code.
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(Utf8(CString(refusal.text)), c.text);
        EXPECT_EQ(refusal.focus, c.focus);
    }

    struct SignIn {
        const char16_t* account;
        const char16_t* password;
        const char* text;
    };
    // Tests both edges of the account length: 3 characters are refused, 4 and 20 accepted, 21
    // refused. The last case has a good account and a password of five characters, one too few.
    for (const SignIn& c : {SignIn{u"abc", u"secret6", "账号由4-20个字符,数字组成！"},
                            SignIn{u"abcd", u"secret6", ""},
                            SignIn{u"abcdefghij0123456789", u"secret6", ""},
                            SignIn{u"abcdefghij0123456789x", u"secret6", "账号由4-20个字符,数字组成！"},
                            SignIn{u"abcd", u"12345", "请输入正确的密码！"}}) {
        SCOPED_TRACE(Utf8(CString(c.account)));
        EXPECT_EQ(Utf8(CString(migration_dialogs::CheckSignIn(c.account, c.password).text)), c.text);
    }

    struct Hint {
        const char16_t* password;
        const char16_t* other;
        const char* confirmHint;
        const char* loginHint;
    };
    // The second value serves both functions, as the confirmation and as the sign-in password.
    // Empty, it brings no confirmation hint but the format hint for signing in. "12345" typed
    // twice still gets the mismatch text although both are equal, because its length is below 6.
    // The last value has 21 characters, one too many.
    for (const Hint& c : {Hint{u"secret6", u"", "", "(由6-20个字符,数字组成)"},
                          Hint{u"secret6", u"secret7", "两次输入的密码不一样!", ""},
                          Hint{u"12345", u"12345", "两次输入的密码不一样!", "密码不能少于6或多于20个字符!"},
                          Hint{u"secret6", u"secret6", "", ""},
                          Hint{u"secret6", u"abcdefghij0123456789x", "两次输入的密码不一样!",
                               "密码不能少于6或多于20个字符!"}}) {
        EXPECT_EQ(Utf8(migration_dialogs::ConfirmHint(c.password, c.other)), c.confirmHint);
        EXPECT_EQ(Utf8(migration_dialogs::LoginPasswordHint(c.other)), c.loginHint);
    }
}

// ---- the account binding: the window ----

TEST_F(Migration, BindCodeRequestChecksTheNumberThenCountsDownFrom59)
{
    m_engine.Answer(R"({"rst":1,"errcode":0})");
    Probe<CDlgBindTlx> dlg;
    std::vector<std::string> tips;
    // Starts at 99 because 0 is the expected count; a step that did not run would otherwise pass.
    size_t requestsAfterChecks = 99;
    std::string firstCaption, lastCountdown, finalCaption;
    bool disabledWhileCounting = false, enabledAfter = false;
    HWND focus = nullptr, phoneEdit = nullptr;
    int countdownAfter = 0;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            // Ten digits, then eleven digits beginning with 120, then eleven characters ending in
            // a letter, and finally a valid number.
            for (const char16_t* phone : {u"1381234567", u"12012345678", u"1381234567x", u"13812345678"}) {
                dlg.HideTip();
                Retype(dlg, CDlgBindTlx::IDC_PHONE, phone);
                // Counted before the click with the valid number, so the figure covers just the
                // three refused ones.
                if (CString(phone) == u"13812345678")
                    requestsAfterChecks = m_engine.Requests().size();
                Click(dlg, CDlgBindTlx::IDC_GET_CODE);
                tips.push_back(dlg.ShownTip());
            }
            focus = GetFocus();
            phoneEdit = Item(dlg, CDlgBindTlx::IDC_PHONE);
            disabledWhileCounting = !IsWindowEnabled(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
            // The timer's ticks, as its messages come.
            SendMessageW(dlg.m_hWnd, WM_TIMER, CDlgBindTlx::kCountdownTimer, 0);
            firstCaption = Text(dlg, CDlgBindTlx::IDC_GET_CODE);
            // One tick has already brought the caption to 59, so 58 more bring it to 1. The next
            // tick, the sixtieth, ends the countdown: the button is enabled again and m_nCountdown
            // is back at 60 for another request.
            for (int i = 0; i < 58; ++i)
                SendMessageW(dlg.m_hWnd, WM_TIMER, CDlgBindTlx::kCountdownTimer, 0);
            lastCountdown = Text(dlg, CDlgBindTlx::IDC_GET_CODE);
            SendMessageW(dlg.m_hWnd, WM_TIMER, CDlgBindTlx::kCountdownTimer, 0);
            finalCaption = Text(dlg, CDlgBindTlx::IDC_GET_CODE);
            enabledAfter = IsWindowEnabled(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
            countdownAfter = dlg.m_nCountdown;
            Click(dlg, CDlgBindTlx::IDC_CANCEL);
        });
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(tips.size(), 4u);
    // The message for a wrong length ends in an exclamation mark, while the one for a wrong
    // pattern does not. The two texts come from separate checks and must not be merged.
    EXPECT_EQ(tips[0], "手机号格式不正确！");
    EXPECT_EQ(tips[1], "手机号格式不正确");
    EXPECT_EQ(tips[2], "手机号格式不正确");
    EXPECT_EQ(requestsAfterChecks, 0u) << "a refused number is never sent";
    EXPECT_EQ(focus, phoneEdit);
    EXPECT_TRUE(disabledWhileCounting);
    EXPECT_EQ(firstCaption, " 59s后重试");
    EXPECT_EQ(lastCountdown, " 1s后重试");
    // This caption has two spaces in the middle, unlike the one a fresh dialog shows, which the
    // next test expects without them.
    EXPECT_EQ(finalCaption, "获  取");
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(countdownAfter, 60);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], R"({"head": {"cmd": 101,"sub": 14,"ver": 1},"body": {"phone":"13812345678","type":1}})");
}

TEST_F(Migration, BindCodeRequestOfARegisteredNumberTellsAndKeepsTheButton)
{
    struct Case {
        const char* reply;
        const char* tip;
        size_t boxes;
    };
    // Code 1502 means a box and no tip, even with "rst" 1. Another refusal shows the engine's
    // "msg" as a tip and no box.
    for (const Case& c : {Case{R"({"rst":1,"errcode":1502,"msg":"已注册"})", "", 1},
                          Case{R"({"rst":0,"errcode":7,"msg":"发送太频繁"})", "发送太频繁", 0}}) {
        SCOPED_TRACE(c.reply);
        m_engine.Answer(c.reply);
        Probe<CDlgBindTlx> dlg;
        std::string tip;
        bool enabled = false;
        std::string caption;
        std::vector<ShownBox> boxes;
        Run(dlg, [&](ModalScript& script) {
            script.Do([&] {
                Retype(dlg, CDlgBindTlx::IDC_PHONE, u"13812345678");
                Click(dlg, CDlgBindTlx::IDC_GET_CODE);
                tip = dlg.ShownTip();
                boxes = ClientHarness::TakeBoxes();
                enabled = IsWindowEnabled(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
                caption = Text(dlg, CDlgBindTlx::IDC_GET_CODE);
                Click(dlg, CDlgBindTlx::IDC_CANCEL);
            });
        });
        // An enabled button with its first caption shows that the countdown has not begun, so the
        // user can ask again at once.
        EXPECT_TRUE(enabled);
        EXPECT_EQ(caption, "获取");
        EXPECT_EQ(tip, c.tip);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes == 1) {
            EXPECT_EQ(Utf8(boxes[0].text), "手机号已注册过，请直接登录。如需注册新账号请换另外手机号进行注册。");
            EXPECT_EQ(Utf8(boxes[0].caption), "注册提示");
            EXPECT_EQ(boxes[0].iconKind, 96);
        }
    }
}

TEST_F(Migration, BindSignInKeepsTheTokenSavesTheAccountAndWritesTheSetServerId)
{
    m_engine.Answer(R"({"rst":1,"errcode":0,"netid":"N-REPLY","token":"T-42"})");
    // The reply names a netid in both rounds. In the first round the id set on the dialog wins and
    // is stored; in the second it is empty and the reply's "N-REPLY" is stored instead.
    for (const char16_t* serverId : {u"S-SET", u""}) {
        SCOPED_TRACE(Utf8(CString(serverId)));
        Probe<CDlgBindTlx> dlg;
        dlg.SetServerId(serverId);
        std::string modeCaption;
        const INT_PTR result = Run(dlg, [&](ModalScript& script) {
            script.Do([&] {
                Click(dlg, CDlgBindTlx::IDC_HAVE_ACCOUNT);
                modeCaption = Text(dlg, CDlgBindTlx::IDC_SUBMIT);
                Retype(dlg, CDlgBindTlx::IDC_ACCOUNT, u"qh_owner");
                // The password holds the same "|" that separates account and password in the
                // stored value, so a mix-up of the two parts would show.
                Retype(dlg, CDlgBindTlx::IDC_LOGIN_PASSWORD, u"pass|word");
                Click(dlg, CDlgBindTlx::IDC_SUBMIT);
            });
        });
        EXPECT_EQ(modeCaption, "登 录");
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(Utf8(dlg.GetToken()), "T-42");
        EXPECT_EQ(KeyValue(u"sys.user.token"), "T-42");
        const std::string saved = KeyValue(u"OnlineUser");
        // The stored value is the account, a "|" and the sealed password. rfind with position 0
        // checks the start of the string only.
        ASSERT_EQ(saved.rfind("qh_owner|", 0), 0u) << saved;
        const CString sealed = Wide(saved.substr(std::string("qh_owner|").size()));
        EXPECT_TRUE(protected_text::IsProtected(sealed)) << "never in clear";
        EXPECT_EQ(Utf8(protected_text::Unprotect(sealed)), "pass|word");
        EXPECT_EQ(FirstCell("select netid from sysinfo"), CString(serverId).IsEmpty() ? "N-REPLY" : "S-SET");
        EXPECT_EQ(Utf8(m_harness.Main().m_strBoundUser), "qh_owner");
        EXPECT_EQ(Utf8(m_harness.Main().m_strBoundPassword), "pass|word");
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

        const auto bodies = Bodies();
        ASSERT_GE(bodies.size(), 2u);
        // Requests of both rounds add up, so the current ones are found from the end: the binding
        // is last and the sign-in comes just before it.
        const std::string& login = bodies[bodies.size() - 2];
        EXPECT_TRUE(KeysInOrder(login, {"sub", "ver", "mvusr", "pwd", "pos_flag"})) << login;
        EXPECT_NE(login.find(R"("sub": 2,"ver": 9)"), std::string::npos) << login;
        // asInt() gives 0 for a missing key as well; that "pos_flag" is really present is shown by
        // the key order check above.
        EXPECT_EQ(BodyOf(login)["pos_flag"].asInt(), 0);
        // The binding sends the token just received and the id set on the dialog. In the second
        // round "server_id" is therefore empty, although the reply's netid goes into the store.
        EXPECT_EQ(bodies.back(), R"({"head": {"cmd": 101,"sub": 25,"ver": 4},"body": {"mvtoken":"T-42","server_id":")" +
                                     Utf8(CString(serverId)) + R"(","shop_guid":")" + Utf8(kLocalGuid) + R"("}})");
        for (const std::string& body : bodies)
            EXPECT_EQ(body.find("pass|word"), std::string::npos) << "the password only as its cipher";
    }
}

TEST_F(Migration, BindPasswordCipherKeyIsTheAccountCutOrFilledTo16)
{
    m_engine.Answer(R"({"rst":1,"errcode":0,"netid":"N","token":"T"})");
    const CString filler = host::AccountKeyFiller();
    ASSERT_EQ(filler.GetLength(), 16);
    struct Case {
        const char16_t* account;
        CString key;
    };
    // The key always has 16 characters. "qh01" has 4 and takes the first 12 of the filler; an
    // account of exactly 16 is used as it is; one of 20 loses its last four, "6789".
    for (const Case& c : {Case{u"qh01", CString(u"qh01") + filler.Left(12)},
                          Case{u"abcdefghij012345", u"abcdefghij012345"},
                          Case{u"abcdefghij0123456789", u"abcdefghij012345"}}) {
        SCOPED_TRACE(Utf8(CString(c.account)));
        Probe<CDlgBindTlx> dlg;
        ASSERT_EQ(Run(dlg, [&](ModalScript& script) {
                      script.Do([&] {
                          Click(dlg, CDlgBindTlx::IDC_HAVE_ACCOUNT);
                          Retype(dlg, CDlgBindTlx::IDC_ACCOUNT, c.account);
                          // Chinese characters in the password show that the text survives
                          // encryption and decryption, not just its ASCII part.
                          Retype(dlg, CDlgBindTlx::IDC_LOGIN_PASSWORD, u"密码secret");
                          Click(dlg, CDlgBindTlx::IDC_SUBMIT);
                      });
                  }),
                  IDOK);
        const auto bodies = Bodies();
        ASSERT_GE(bodies.size(), 2u);
        const CString cipher = Wide(BodyOf(bodies[bodies.size() - 2])["pwd"].asString());
        // Decrypting the sent value with the expected key gives the typed password back only if
        // the dialog built the same key.
        EXPECT_EQ(Utf8(CVantorWTS().AESDecryption(cipher, c.key, host::ProgramAesIv())), "密码secret");
    }
}

TEST_F(Migration, BindSignInRefusedKeepsTheTriedAccountInMemoryOnly)
{
    struct Case {
        bool engine;
        const char* reply;
        const char* tip;
    };
    // A refusal by "rst", a refusal by "errcode" with "rst" 1, and no engine at all. The first two
    // show the engine's own "msg"; the last has no reply, so the dialog uses a text of its own.
    for (const Case& c : {Case{true, R"({"rst":0,"errcode":5,"msg":"账号或密码错误"})", "账号或密码错误"},
                          Case{true, R"({"rst":1,"errcode":4,"msg":"账号已冻结"})", "账号已冻结"},
                          Case{false, "", "网络连接失败 , 请重试 ! "}}) {
        SCOPED_TRACE(c.tip);
        SetEngineAddress(c.engine ? Wide(m_engine.Base()) : CString());
        m_engine.Answer(c.reply);
        Probe<CDlgBindTlx> dlg;
        std::string tip;
        const INT_PTR result = Run(dlg, [&](ModalScript& script) {
            script.Do([&] {
                Click(dlg, CDlgBindTlx::IDC_HAVE_ACCOUNT);
                Retype(dlg, CDlgBindTlx::IDC_ACCOUNT, u"qh_tried");
                Retype(dlg, CDlgBindTlx::IDC_LOGIN_PASSWORD, u"tried66");
                Click(dlg, CDlgBindTlx::IDC_SUBMIT);
                tip = dlg.ShownTip();
                Click(dlg, CDlgBindTlx::IDC_CANCEL);
            });
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        // The main window holds the tried account and password even after a refusal, while neither
        // the saved account nor the token reaches the store.
        EXPECT_EQ(Utf8(m_harness.Main().m_strBoundUser), "qh_tried");
        EXPECT_EQ(Utf8(m_harness.Main().m_strBoundPassword), "tried66");
        EXPECT_EQ(KeyValue(u"OnlineUser"), "");
        EXPECT_EQ(KeyValue(u"sys.user.token"), "");
    }
}

TEST_F(Migration, BindRegistrationSendsTheFieldsThenSignsIn)
{
    const CString appstore = g_strWorkPath + u"\\SysCfg\\Appstore.ini";
    // The value written here is expected again as "pack_origin" in the registration request.
    ASSERT_TRUE(WritePrivateProfileString(u"PackOrigin", u"DownFrom", u"官网", appstore));
    // A refused code first: its tip at the code edit.
    m_engine.Answer(R"({"rst":0,"errcode":9,"msg":"无效的验证码"})");
    Probe<CDlgBindTlx> dlg;
    dlg.SetServerId(u"S-REG");
    std::string refusedTip, tipAtSubmit;
    HWND focusAfterRefusal = nullptr, passwordEdit = nullptr;
    size_t requestsAfterLocalRefusal = 99;
    std::vector<ShownBox> boxes;
    const INT_PTR result = Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            Retype(dlg, CDlgBindTlx::IDC_PHONE, u"13812345678");
            Retype(dlg, CDlgBindTlx::IDC_PASSWORD, u"secret6");
            Retype(dlg, CDlgBindTlx::IDC_CONFIRM, u"secret7");
            // The spaces around the code must not reach the engine; the request is expected to
            // carry "654321".
            Retype(dlg, CDlgBindTlx::IDC_CODE, u" 654321 ");
            Click(dlg, CDlgBindTlx::IDC_SUBMIT);
            requestsAfterLocalRefusal = m_engine.Requests().size();
            focusAfterRefusal = GetFocus();
            passwordEdit = Item(dlg, CDlgBindTlx::IDC_PASSWORD);
            Retype(dlg, CDlgBindTlx::IDC_CONFIRM, u"secret6");
            // The confirmation now matches, so the request goes out and the refusal comes from the
            // engine. The fields keep their contents for the next click.
            Click(dlg, CDlgBindTlx::IDC_SUBMIT);
            refusedTip = dlg.ShownTip();
            // One answer serves the three requests that follow from a single click: registration,
            // sign-in and binding.
            m_engine.Answer(R"({"rst":1,"errcode":0,"netid":"N-NEW","token":"T-NEW"})");
            Click(dlg, CDlgBindTlx::IDC_SUBMIT);
            boxes = ClientHarness::TakeBoxes();
        });
    });
    // A null key removes the whole section, so later tests do not find this origin. It stands
    // before the checks because a failing ASSERT would leave the test and skip it.
    WritePrivateProfileString(u"PackOrigin", nullptr, nullptr, appstore);
    EXPECT_EQ(requestsAfterLocalRefusal, 0u);
    EXPECT_EQ(focusAfterRefusal, passwordEdit) << "a differing confirmation goes back to the password";
    EXPECT_EQ(refusedTip, "无效的验证码");
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "恭喜您注册成功 !");
    EXPECT_EQ(Utf8(boxes[0].caption), "提示信息");
    EXPECT_EQ(Utf8(dlg.GetToken()), "T-NEW");
    EXPECT_EQ(FirstCell("select netid from sysinfo"), "S-REG");

    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 4u);  // refused register, register, sign-in, bind
    // Index 1 is the accepted registration; index 0 is the one refused for its code.
    const std::string& reg = bodies[1];
    EXPECT_TRUE(KeysInOrder(reg, {"phone", "vcode", "name", "nickname", "password", "email", "gender", "origin",
                                  "pack_origin"}))
        << reg;
    const Json::Value body = BodyOf(reg);
    EXPECT_EQ(body["vcode"].asString(), "654321");
    EXPECT_EQ(body["gender"].asString(), "0");
    EXPECT_EQ(body["origin"].asInt(), 3);
    EXPECT_EQ(body["pack_origin"].asString(), "官网");
    // The password travels encrypted under a key made from the phone number, which is the new
    // account's name.
    EXPECT_EQ(Utf8(CVantorWTS().AESDecryption(Wide(body["password"].asString()), host::CloudAccountKey(u"13812345678"),
                                              host::ProgramAesIv())),
              "secret6");
    // The sign-in after registering uses the phone number as the account, without the user typing
    // it again.
    EXPECT_NE(bodies[2].find(R"("mvusr":"13812345678")"), std::string::npos);
}

TEST_F(Migration, BindModesShowTheirRowsAndHintsOnLeavingAField)
{
    Probe<CDlgBindTlx> dlg;
    bool registerShown = false, signInHidden = false, signInShown = false, registerHidden = false;
    std::string registerCaption, confirmHint, loginHint;
    RECT codeRect{}, buttonRect{}, submitRect{};
    Run(dlg, [&](ModalScript& script) {
        script.Do([&] {
            registerCaption = Text(dlg, CDlgBindTlx::IDC_SUBMIT);
            registerShown = IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_PHONE)) &&
                            IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
            signInHidden = !IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_ACCOUNT));
            // Positions are read while the window exists; these two belong to the registration
            // mode, the submit button's is taken after switching to sign-in.
            codeRect = RectInParent(Item(dlg, CDlgBindTlx::IDC_CODE));
            buttonRect = RectInParent(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
            Retype(dlg, CDlgBindTlx::IDC_PASSWORD, u"secret6");
            Retype(dlg, CDlgBindTlx::IDC_CONFIRM, u"secret");
            // Leaving the field is played by sending its notification: control id and EN_KILLFOCUS
            // packed in wParam, the control's handle in lParam. The confirmation "secret" lacks
            // the last character of "secret6", so the mismatch hint is due.
            SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(CDlgBindTlx::IDC_CONFIRM, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(Item(dlg, CDlgBindTlx::IDC_CONFIRM)));
            confirmHint = dlg.ShownTip();
            Click(dlg, CDlgBindTlx::IDC_HAVE_ACCOUNT);
            signInShown = IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_ACCOUNT)) != FALSE;
            registerHidden = !IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_PHONE)) &&
                             !IsWindowVisible(Item(dlg, CDlgBindTlx::IDC_GET_CODE));
            // The sign-in password is still empty at this point, which calls for the format hint
            // and not the one about a wrong length.
            SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(CDlgBindTlx::IDC_LOGIN_PASSWORD, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(Item(dlg, CDlgBindTlx::IDC_LOGIN_PASSWORD)));
            loginHint = dlg.ShownTip();
            submitRect = RectInParent(Item(dlg, CDlgBindTlx::IDC_SUBMIT));
            Click(dlg, CDlgBindTlx::IDC_CANCEL);
        });
    });
    EXPECT_EQ(registerCaption, "注 册");
    EXPECT_TRUE(registerShown);
    EXPECT_TRUE(signInHidden);
    EXPECT_TRUE(signInShown);
    EXPECT_TRUE(registerHidden);
    EXPECT_EQ(confirmHint, "两次输入的密码不一样!");
    EXPECT_EQ(loginHint, "(由6-20个字符,数字组成)");
    EXPECT_EQ(codeRect.left, 80);
    EXPECT_EQ(codeRect.right, 180);
    EXPECT_EQ(codeRect.top, 246);
    // The code edit ends at 180 and the button starts at 190, so the two share a row with a gap of
    // 10.
    EXPECT_EQ(buttonRect.left, 190);
    EXPECT_EQ(buttonRect.right, 280);
    EXPECT_EQ(submitRect.left, 320);
    EXPECT_EQ(submitRect.right, 400);
    // Switching modes and showing hints is done locally, without asking the engine.
    EXPECT_TRUE(m_engine.Requests().empty());
}

}  // namespace
}  // namespace oxa::test
