// The main window's SMS, status and portal calls on a loopback stand-in of the
// maker's service: what goes out, how the replies read, and that a service
// that never answers holds no caller beyond the call limit.
#include "ClientHarness.h"
#include "NoticesStandIn.h"
#include "ShellTestSupport.h"

#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "host/PortalXml.h"
#include "shell/OnlineNotices.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace oxa::test {
namespace {

class ShellNotices : public ::testing::Test {
protected:
    // The space and the ampersand in the last value show later whether it is escaped when it is
    // put into a request.
    void SetUp() override { Configure(m_service.Address(), m_service.Address(), "P-77", "imsi 1&2"); }

    // Opening the stream empties the file, so each call replaces all settings at once. The
    // temporary stream is closed at the end of the statement, so the text is on disk before the
    // next call into the program.
    void Configure(const std::string& sms, const std::string& portal, const std::string& partner,
                   const std::string& imsi)
    {
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nSmsService=" << sms << "\nServicePortal=" << portal << "\nPartnerId=" << partner
            << "\nServiceImsi=" << imsi << "\n";
    }

    // Sets the contact of user 1, the number the reminder tests find in mobileNum. The value goes
    // into the SQL text as it is, so pass digits or nothing. A failed ASSERT leaves this helper
    // only, not the calling test.
    void SetOwnerContact(const std::string& contact)
    {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = "update users set contact='" + contact + "' where id=1";
        ASSERT_EQ(m_harness.Raw(exec)["rst"].asInt(), 1);
    }

    ClientHarness m_harness;
    NoticesStandIn m_service;
};

TEST_F(ShellNotices, SystemSmsReadsTheReturnCode)
{
    struct Case {
        std::string reply;
        BOOL sent;
    };
    // Only a returnCode of 0 counts as sent. Another code, a reply without the element and text
    // that is not XML are all failures.
    for (const Case& c : {Case{"<r><returnCode>0</returnCode></r>", TRUE}, Case{"<r><returnCode>7</returnCode></r>", FALSE},
                          Case{"<r><msg>0</msg></r>", FALSE}, Case{"not xml", FALSE}}) {
        m_service.Answer(c.reply);
        CString out;
        EXPECT_EQ(SendSystemSms(u"139&x=1", u"今日营业额 100 元", out), c.sent) << c.reply;
        // On failure the caller gets the service's raw reply in place of OK, even when it is not
        // XML.
        EXPECT_EQ(out, c.sent ? CString(u"OK") : CString(platform::Utf8ToWide(c.reply))) << c.reply;
    }
    const auto requests = m_service.Requests();
    // Four calls make four requests, so a failed send is not repeated.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "/tlx/sms/sendSysSMS");
    // The mobile stays one value: it cannot add parameters.
    EXPECT_EQ(requests[0].params.count("x"), 0u);
    // Unescaped, 139&x=1 would arrive as the mobile 139 and a second parameter x.
    EXPECT_EQ(requests[0].params.find("mobileNum")->second, "139&x=1");
    EXPECT_EQ(requests[0].params.find("content")->second, "今日营业额 100 元");
}

TEST_F(ShellNotices, StatusQueryComparesExactly)
{
    // The whole body is compared: "1 ok" starts with the good answer and still fails.
    for (const auto& [reply, expected] : {std::pair<std::string, BOOL>{"1", TRUE}, {"0", FALSE}, {"1 ok", FALSE}}) {
        m_service.Answer(reply);
        CString out;
        EXPECT_EQ(QueryServiceStatus(u"imsi&a=b", u"1", out), expected) << reply;
        EXPECT_EQ(out, expected ? CString(u"OK") : CString(platform::Utf8ToWide(reply)));
    }
    const auto requests = m_service.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/tlx/liant/getStatus");
    EXPECT_EQ(requests[0].params.find("imsi")->second, "imsi&a=b");
    EXPECT_EQ(requests[0].params.count("a"), 0u);
}

TEST_F(ShellNotices, StoreSummaryEndsAfterTheStatusQuery)
{
    // This is the answer that the test above reads as TRUE, so the missing SMS is not the result
    // of a failed query.
    m_service.Answer("1");
    m_harness.Main().SendStoreSummarySms();
    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);  // the status query, and no SMS after it
    EXPECT_EQ(requests[0].path, "/tlx/liant/getStatus");
    EXPECT_EQ(requests[0].params.find("imsi")->second, "imsi 1&2");
}

TEST_F(ShellNotices, ReminderSmsSendsOnlyWhatMaySend)
{
    CMVMainDlg& main = m_harness.Main();
    // A reminder needs both an account name and a contact of 11 digits. They are set first and
    // taken away one at a time at the end.
    main.m_strCloudAccount = u"店主&1";
    SetOwnerContact("13800138000");
    m_service.Answer("0");

    // These two kinds return an empty string without a request, although the account and the
    // contact are in order.
    EXPECT_EQ(main.RunReminder(u"VIPMember", u"会员生日"), CString());
    EXPECT_EQ(main.RunReminder(u"StoreTestRemind", u"x"), CString());
    EXPECT_TRUE(m_service.Requests().empty());

    // The return value is the service's own reply, so "0" is a success here and an empty string
    // means that nothing was sent.
    EXPECT_EQ(main.RunReminder(u"DailyReport", u"今日销售 5 笔&amp"), CString(u"0"));
    auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/tlx/sms/sendMsgForCharge");
    httplib::Params body;
    // The fields travel form-encoded in the request body and not in the query, so they are parsed
    // from there.
    httplib::detail::parse_query_text(requests[0].body, body);
    EXPECT_EQ(body.find("mobileNum")->second, "13800138000");
    EXPECT_EQ(body.find("nbUserName")->second, "店主&1");
    EXPECT_EQ(body.find("content")->second, "今日销售 5 笔&amp");
    EXPECT_NE(LogText().find("DailyReport  发送短信成功"), std::string::npos);

    // The reply is handed on unchanged, and the log names the lacking balance as the reason.
    m_service.Answer("-2");
    EXPECT_EQ(main.RunReminder(u"Balance", u"x"), CString(u"-2"));
    EXPECT_NE(LogText().find("Balance  发送短信失败，余额不足"), std::string::npos);

    // A body beyond the limit is not sent rather than cut.
    CString longText;
    // One 长 is three bytes in UTF-8 and nine characters when percent-encoded, so a thousand of
    // them come to 9000 before the other fields are added.
    for (int i = 0; i < 1000; ++i)
        longText += u"长";
    EXPECT_EQ(main.RunReminder(u"Long", longText), CString());
    // Still the two requests for DailyReport and Balance.
    EXPECT_EQ(m_service.Requests().size(), 2u);

    // Ten digits, twelve digits and no number at all: each is refused before a request is made.
    for (const char* contact : {"1380013800", "138001380001", ""}) {
        SetOwnerContact(contact);
        EXPECT_EQ(main.RunReminder(u"DailyReport", u"x"), CString()) << contact;
    }
    // The contact is valid again, so the empty account is the only thing left to stop the
    // reminder.
    SetOwnerContact("13800138000");
    main.m_strCloudAccount.Empty();
    EXPECT_EQ(main.RunReminder(u"DailyReport", u"x"), CString());
    EXPECT_EQ(m_service.Requests().size(), 2u);
}

TEST_F(ShellNotices, OnlineUserInfoSendsTheEscapedAccountAndReadsTheAttributes)
{
    m_service.Answer("<response><status>0</status><attr name=\"nickName\">小青</attr>"
                     "<attr name=\"lastLoginTime\">2024-05-06 07:08</attr></response>");
    // Starts with a known text, so the check below shows that the call replaced it.
    CString last = u"before";
    EXPECT_EQ(GetOnlineUserInfo(u"a<b>&\"c", last), CString(u"小青"));
    EXPECT_EQ(last, CString(u"2024-05-06 07:08"));

    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/federation/commonservice/servicePortal.do");
    EXPECT_EQ(requests[0].params.find("partnerId")->second, "P-77");
    EXPECT_EQ(requests[0].params.find("alg")->second, "0");
    CVantorWTS wts;
    // The vector is sent in plain next to the cipher and must be the program's own, or the
    // decryption below would not give the request back.
    const CString iv(platform::Utf8ToWide(requests[0].params.find("iv")->second));
    EXPECT_EQ(iv, host::ProgramAesIv());
    const CString plain = wts.AESDecryption(CString(platform::Utf8ToWide(requests[0].params.find("cipherCode")->second)),
                                            host::ProgramAesKey(), iv);
    // All four special characters in the account are escaped, so the name cannot end its element
    // or add another. Find returns -1 when the text is absent.
    EXPECT_NE(plain.Find(u"<attr name=\"userAccount\">a&lt;b&gt;&amp;&quot;c</attr></data></request>"), -1) << Utf8(plain);

    // Status 0 without a nick name: an empty name, the time read.
    m_service.Answer("<response><status>0</status><attr name=\"lastLoginTime\">t2</attr></response>");
    EXPECT_EQ(GetOnlineUserInfo(u"a", last), CString());
    EXPECT_EQ(last, CString(u"t2"));
    // Another status: nothing read.
    m_service.Answer("<response><status>1</status><attr name=\"nickName\">x</attr></response>");
    EXPECT_EQ(GetOnlineUserInfo(u"a", last), CString());
    EXPECT_EQ(last, CString(u"t2"));
}

TEST_F(ShellNotices, AServiceThatNeverAnswersHoldsNoCallerBeyondTheLimit)
{
    m_service.Hold();
    m_harness.Main().m_strCloudAccount = u"shop";
    SetOwnerContact("13800138000");
    // Each call must come back far sooner than the network's own minute-long wait.
    const auto bounded = [](auto call) {
        // The steady clock is not moved by changes to the system time. The limit holds for each
        // call by itself, so the four calls together may take up to 48 seconds.
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(12);
    };
    CString out;
    CString last = u"kept";
    EXPECT_TRUE(bounded([&] { EXPECT_EQ(GetOnlineUserInfo(u"a", last), CString()); }));
    // A call that runs out of time leaves the output parameter as it was.
    EXPECT_EQ(last, CString(u"kept"));
    EXPECT_TRUE(bounded([&] { EXPECT_FALSE(SendSystemSms(u"1", u"x", out)); }));
    EXPECT_TRUE(bounded([&] { EXPECT_FALSE(QueryServiceStatus(u"i", u"1", out)); }));
    EXPECT_TRUE(bounded([&] { EXPECT_EQ(m_harness.Main().RunReminder(u"K", u"x"), CString()); }));
    // Lets the held requests go before the fixture is taken down.
    m_service.Release();
}

TEST_F(ShellNotices, WithoutAddressesNothingIsSent)
{
    // An ftp address counts as no portal address, just as an empty one does for the SMS service.
    Configure("", "ftp://127.0.0.1", "", "");
    // The account and the contact are in order, so they are not what keeps the reminder from being
    // sent.
    m_harness.Main().m_strCloudAccount = u"shop";
    SetOwnerContact("13800138000");
    CString out;
    CString last;
    EXPECT_FALSE(SendSystemSms(u"1", u"x", out));
    EXPECT_FALSE(QueryServiceStatus(u"i", CString(), out));
    EXPECT_EQ(GetOnlineUserInfo(u"a", last), CString());
    EXPECT_EQ(m_harness.Main().RunReminder(u"K", u"x"), CString());
    EXPECT_TRUE(m_service.Requests().empty());
}

// The account site's pages open through the portal's sign-on with the saved
// account; without the portal's sign-on (or with no web page to open) the box
// says the service is not set and nothing opens.
TEST_F(ShellNotices, AnAccountPageOpensSignedOnOrSaysTheServiceIsNotSet)
{
    std::vector<std::string> opened;
    // Catches the address instead of opening it and reports success. It refers to the local list
    // above, so it has to be removed before the test ends.
    platform::SetShellOpenHook([&](const CString& path) {
        opened.push_back(platform::WideToUtf8(path.str()));
        return true;
    });
    ClientHarness::AnswerBoxesWith(1);
    ClientHarness::TakeBoxes();
    const CString page = u"https://account.example/user/userList.do";
    CMVMainDlg& main = m_harness.Main();
    main.m_strCloudAccount = u"shop-owner";
    CString unused;
    // Saves the account as fields joined by bars, the second being the protected password. Its
    // ampersand shows later how the password is encoded in the sign-on document.
    ASSERT_TRUE(CMVGetJsonData().AccessKeyValue(
        1, u"OnlineUser", u"shop-owner|" + protected_text::Protect(u"pw&1") + u"|" + main.m_strUserName + u"|1",
        u"保存云平台账号", unused));

    Configure("", "", "", "");
    main.OpenForumPage(page);
    // Replaces the whole file, so the sign-on server is now set and the next two calls are refused
    // because of their pages: one is not a web address, the other is empty.
    std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
        << "[OnlineServices]\nPortalApiServer=127.0.0.1:9\n";
    main.OpenForumPage(u"file:///etc/passwd");
    main.OpenForumPage(CString());
    const auto boxes = ClientHarness::TakeBoxes();
    // One box for each refused call: no server, a file address and an empty page.
    ASSERT_EQ(boxes.size(), 3u);
    for (const ShownBox& box : boxes)
        EXPECT_EQ(platform::WideToUtf8(box.text.str()), "此服务地址尚未配置。");
    EXPECT_TRUE(opened.empty());

    main.OpenForumPage(page);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = "https://127.0.0.1:9/api/login.do?";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    const std::size_t at = opened[0].find("&cipherCode=");
    ASSERT_NE(at, std::string::npos) << opened[0];
    // The cipher goes form-encoded.
    std::string cipher;
    // 12 is the length of &cipherCode=. Everything after it is taken as the cipher, so that
    // parameter has to be the last one.
    const std::string encoded = opened[0].substr(at + 12);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // %2B turns into +, while a bare + turns into a space. Adding 2 here and 1 in the loop
        // moves past all three characters of an escape.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            cipher += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            cipher += encoded[i] == '+' ? ' ' : encoded[i];
        }
    }
    const CString plain = CVantorWTS().AESDecryption(CString(platform::Utf8ToWide(cipher)), host::ProgramAesKey(),
                                                     host::ProgramAesIv());
    const std::string document = platform::WideToUtf8(plain.str());
    // Inside the document the account and the password are percent-encoded, even the hyphen:
    // shop-owner becomes shop%2Downer and pw&1 becomes pw%261. The page address stands as it is.
    EXPECT_NE(document.find("<attr name=\"userAccount\">shop%2Downer</attr>"), std::string::npos) << document;
    EXPECT_NE(document.find("<attr name=\"password\">pw%261</attr>"), std::string::npos) << document;
    EXPECT_NE(document.find("<attr name=\"relayState\">https://account.example/user/userList.do</attr>"),
              std::string::npos)
        << document;
    // An empty hook takes away the one that refers to this test's local list.
    platform::SetShellOpenHook({});
    main.m_strCloudAccount.Empty();
}

TEST(ShellNoticesXml, StatusAndAttributeReading)
{
    EXPECT_EQ(GetXmlStatus(u"<a><b>1</b><status>0</status></a>"), CString(u"0"));
    EXPECT_EQ(GetXmlStatus(u"<a><b><status>0</status></b></a>"), CString());  // only the root's child
    // Text that is not XML gives an empty status and no error.
    EXPECT_EQ(GetXmlStatus(u"Offline"), CString());
    EXPECT_EQ(GetXmlReturnCode(u"<r><returnCode>-1</returnCode></r>"), CString(u"-1"));

    struct Case {
        const char16_t* xml;
        const char16_t* name;
        const char16_t* value;
    };
    // The name must match in full, so nick is passed over for nickName. An element without its end
    // gives nothing although text follows it. A missing name and an empty value both read as
    // empty, so a caller cannot tell them apart.
    for (const Case& c : {Case{u"<x name=\"nickName\">青</x>", u"nickName", u"青"},
                          Case{u"<x name=\"nick\">a</x><x name=\"nickName\">b</x>", u"nickName", u"b"},
                          Case{u"<x name=\"nickName\">no end", u"nickName", u""},
                          Case{u"<x name=\"other\">a</x>", u"nickName", u""},
                          Case{u"<x name=\"nickName\"></x>", u"nickName", u""}}) {
        EXPECT_EQ(GetXmlAttrValue(c.xml, c.name), CString(c.value)) << Utf8(c.xml);
    }
}

} // namespace
} // namespace oxa::test
