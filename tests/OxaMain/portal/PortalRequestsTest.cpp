// The online account's portal API requests (over a TLS stand-in) and the
// service-portal request (over a plain stand-in): forms and their encodings, the
// codes read from the replies, the size limit, and the enciphered XML document.
#include "PortalStandIns.h"
#include "shell/ShellTestSupport.h"

#include "cloud/PortalAccount.h"
#include "cloud/ServicePortal.h"
#include "host/PortalApi.h"
#include "host/PortalXml.h"

#include <Widgetry/VantorWTS.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using PortalRequests = PortalFixture;

// Calls and requests are paired by index, so each call must send exactly one request and in this
// order. The count is asserted before the loop, because one missing request would make every later
// index point at the wrong case.
TEST_F(PortalRequests, EachActionPostsItsFieldsInOrderEncodedAsUtf8)
{
    struct Case {
        std::function<void()> call;
        std::string body;
    };
    CString reply;
    // A blank becomes "+", and even "-", "." and "_" are escaped: "ab c-d" goes out as "ab+c%2Dd".
    // Other text is escaped byte by byte from its UTF-8 form, so one Chinese character gives three
    // "%XX" groups. The "source" value is the PortalSourceCode that Configure wrote.
    const std::vector<Case> cases = {
        {[] { PortalCheckPassword(u"ab c-d", u"p&w=1+"); },
         "action=checkpwd&name=ab+c%2Dd&password=p%26w%3D1%2B&source=QWERT"},
        {[] { PortalCheckLoginName(u"店主"); }, "action=checkLoginName&loginName=%E5%BA%97%E4%B8%BB"},
        // The address is encoded too: "+" and "&" stay inside its value.
        {[] { PortalCheckUserEmail(u"a+b&c@x.cn"); }, "action=checkUserEmail&email=a%2Bb%26c%40x%2Ecn"},
        {[] { PortalCheckUserEmail(u"邮@x.cn"); }, "action=checkUserEmail&email=%E9%82%AE%40x%2Ecn"},
        {[&reply] { PortalRegisterUser(u"new_1", u"秘 密", u"n@x.cn", reply); },
         "action=commonReg&userName=new%5F1&password=%E7%A7%98+%E5%AF%86&email=n%40x%2Ecn&source=QWERT"},
    };
    for (const Case& c : cases)
        c.call();
    const auto requests = m_portal.Requests();
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(requests[i].path, "/api/portal.do") << i;
        EXPECT_EQ(requests[i].body, cases[i].body) << i;
        // Searching with rfind from position 0 can match only at the start, so the header may
        // carry more after the type, such as a charset.
        EXPECT_EQ(requests[i].contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << i;
    }
}

// Code 0 answers 1, code 1 answers 0, and everything else answers -1. The code has to be a direct
// child of the root: one nested in "<d>", or one that is itself the root, counts as unreadable.
TEST_F(PortalRequests, ChecksReadOnlyTheRootsReturnCode)
{
    struct Case {
        const char* reply;
        int answer;
    };
    for (const Case& c :
         {Case{"<r><returnCode>0</returnCode></r>", 1}, Case{"<r><returnCode>1</returnCode></r>", 0},
          Case{"<r><msg>x</msg><returnCode>1</returnCode></r>", 0}, Case{"<r><returnCode>2</returnCode></r>", -1},
          Case{"<r><returnCode></returnCode></r>", -1}, Case{"<r><d><returnCode>1</returnCode></d></r>", -1},
          Case{"<returnCode>0</returnCode>", -1}, Case{"<r><msg>0</msg></r>", -1}, Case{"not xml", -1}, Case{"", -1}}) {
        m_portal.Answer(c.reply);
        EXPECT_EQ(PortalCheckLoginName(u"name1"), c.answer) << c.reply;
        EXPECT_EQ(PortalCheckUserEmail(u"a@b.cn"), c.answer) << c.reply;
    }
    // The password check returns the reply text instead of a number, so the caller takes the code
    // out with GetXmlReturnCode.
    m_portal.Answer("<r><returnCode>1</returnCode></r>");
    EXPECT_EQ(GetXmlReturnCode(PortalCheckPassword(u"a", u"b")), CString(u"1"));
}

// Unlike the checks, registration has no -1: any outcome but code 0 gives 0, and the caller must
// look at the reply to tell a refusal from unreadable text. The reply starts as "before" to show
// that it is really overwritten.
TEST_F(PortalRequests, RegistrationHandsBackEveryReply)
{
    for (const auto& [text, result] : {std::pair<std::string, int>{"<r><returnCode>0</returnCode></r>", 1},
                                       {"<r><returnCode>3</returnCode><msg>重复</msg></r>", 0},
                                       {"oops", 0}}) {
        m_portal.Answer(text);
        CString reply = u"before";
        EXPECT_EQ(PortalRegisterUser(u"a", u"b", u"c@d.cn", reply), result) << text;
        EXPECT_EQ(Utf8Of(reply), text);
    }
    // With status 500 neither the old "before" nor the body "bad" may be left in the reply.
    m_portal.Answer("bad", 500);
    CString reply = u"before";
    EXPECT_EQ(PortalRegisterUser(u"a", u"b", u"c@d.cn", reply), 0);
    EXPECT_TRUE(reply.IsEmpty()) << "a failed exchange leaves the reply empty";
}

TEST_F(PortalRequests, AFormOver8192BytesIsNotSent)
{
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    const std::string prefix = "action=checkLoginName&loginName=";
    // The prefix takes 32 bytes and "a" encodes as itself, so 8160 letters make a body of exactly
    // 8192 bytes, the largest that is sent.
    const CString fits(std::u16string(8192 - prefix.size(), u'a'));
    EXPECT_EQ(PortalCheckLoginName(fits), 1);
    // One character more, or a value whose encoding grows past the limit.
    EXPECT_EQ(PortalCheckLoginName(fits + u"a"), -1);
    // Unencoded this would be only 2832 bytes, but each "-" becomes "%2D": 32 + 3 * 2800 = 8432.
    // The limit therefore has to be measured on the encoded form.
    EXPECT_EQ(PortalCheckLoginName(CString(std::u16string(2800, u'-'))), -1);
    const auto requests = m_portal.Requests();
    // Of the three calls only the first may arrive; the -1 answers alone would not show that
    // nothing was sent.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body.size(), 8192u);
}

TEST_F(PortalRequests, NoServerAnUnusableOneOrAnUntrustedCertificateSendNothing)
{
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    // In turn: no name, only blanks, port 0, a port above 65535, a path after the host, and a user
    // part before it. Configure rewrites the settings between calls, so the server has to be read
    // afresh for each request.
    for (const std::string server : {"", "   ", "127.0.0.1:0", "127.0.0.1:99999", "127.0.0.1/x", "user@127.0.0.1"}) {
        Configure(server, ForumHost());
        EXPECT_EQ(PortalCheckLoginName(u"name1"), -1) << server;
    }
    EXPECT_TRUE(m_portal.Requests().empty());

    // Without the test's trust the stand-in's own certificate is refused.
    Configure(PortalServer(), ForumHost());
    platform::net::TrustTestAuthoritiesForTests(std::string());
    EXPECT_EQ(PortalCheckLoginName(u"name1"), -1);
    // Server and reply stay the same and only the trust comes back, so the 1 that follows shows
    // that the certificate alone caused the -1 before it.
    platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
    EXPECT_EQ(PortalCheckLoginName(u"name1"), 1);
}

TEST_F(PortalRequests, ServicePortalDocumentKeepsMarkupInsideItsValues)
{
    using serviceportal::RequestType;
    // The bind document has no email attribute, which is why the last argument must not show up.
    // All five XML special characters turn into entities, quotes included, because otherwise a
    // value could end its element early.
    EXPECT_EQ(Utf8Of(serviceportal::PlainText(RequestType::BindToPartner, u"a<&b", u"p\"'>", u"ignored")),
              "<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<type>bindToPartner</type>\r<data>\r"
              "<attr name=\"userAccount\">a&lt;&amp;b</attr><attr name=\"password\">p&quot;&apos;&gt;</attr>"
              "</data></request>");
    EXPECT_EQ(Utf8Of(serviceportal::PlainText(RequestType::UserSync, u"店主", u"pw", u"x&y@z.cn")),
              "<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<type>userSync</type>\r<data>\r"
              "<attr name=\"userAccount\">店主</attr><attr name=\"password\">pw</attr>"
              "<attr name=\"email\">x&amp;y@z.cn</attr></data></request>");
}

TEST_F(PortalRequests, ServicePortalGetCarriesTheCipherOnceEncoded)
{
    using serviceportal::RequestType;
    CVantorWTS wts;
    struct Case {
        RequestType type;
        const char* partner;
        const char* reply;
        const char* status;
    };
    // The request type picks the partner: binding sends PortalLoginPartnerId (10001), syncing
    // sends PortalRegisterPartnerId (10002). The third reply nests its status below the root's
    // children, so the status reads as empty.
    for (const Case& c : {Case{RequestType::BindToPartner, "10001", "<r><status>2</status></r>", "2"},
                          Case{RequestType::UserSync, "10002", "<r><status>0</status></r>", "0"},
                          Case{RequestType::BindToPartner, "10001", "<r><d><status>0</status></d></r>", ""}}) {
        m_web.Answer(c.reply);
        const CString reply = ServicePortalRequest(c.type, u"a<&b+/=", u"p?&w", u"m@x.cn");
        EXPECT_EQ(Utf8Of(GetXmlStatus(reply)), c.status);
        const auto requests = m_web.Requests();
        ASSERT_FALSE(requests.empty());
        // Requests pile up over the cases, so the newest is at the back. The reference points into
        // the local "requests", which has to outlive it.
        const auto& last = requests.back();
        EXPECT_EQ(last.path, "/federation/commonservice/servicePortal.do");
        EXPECT_EQ(last.params.find("partnerId")->second, c.partner);
        EXPECT_EQ(last.params.find("alg")->second, "0");
        EXPECT_EQ(last.params.find("iv")->second, "7f3a52d8-c0e4-93");
        // Decoded once by the server, the cipher is the Base64 that deciphers to the document.
        const CString cipher = TextOf(last.params.find("cipherCode")->second);
        // Base64 may contain "+", "/" and "=". Sent unescaped, a "+" would arrive as a blank;
        // escaped twice, "%2B" would remain in the text. Either would spoil the deciphering.
        EXPECT_EQ(wts.AESDecryption(cipher, u"PRQ47WNA-5803-LT", u"7f3a52d8-c0e4-93"),
                  serviceportal::PlainText(c.type, u"a<&b+/=", u"p?&w", u"m@x.cn"));
    }
}

TEST_F(PortalRequests, ServicePortalWithoutAnAddressSendsNothing)
{
    // An address needs a scheme the client can use: "ftp" is refused, and so is a bare host and
    // port.
    for (const char* address : {"", "ftp://127.0.0.1", "127.0.0.1:80"}) {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the request reads it.
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nServicePortal=" << address << "\n";
        EXPECT_TRUE(ServicePortalRequest(serviceportal::RequestType::UserSync, u"a", u"b", u"c").IsEmpty()) << address;
    }
    EXPECT_TRUE(m_web.Requests().empty());
}

TEST_F(PortalRequests, NoPasswordFormOrAddressReachesTheLog)
{
    // Without this marker an empty or misplaced log would pass all the searches below.
    CSuperLog::WriteLog(u"portal log marker", enLogError);
    m_portal.Answer("bad", 500);
    m_web.Answer("Error", 500);
    CString reply;
    PortalCheckPassword(u"acct-x", u"Secret-Pw-1");
    PortalRegisterUser(u"acct-x", u"Secret-Pw-2", u"m@x.cn", reply);
    ServicePortalRequest(serviceportal::RequestType::BindToPartner, u"acct-x", u"Secret-Pw-3", u"");
    Configure("127.0.0.1:1", ForumHost()); // nothing listens: the failure path
    PortalCheckPassword(u"acct-x", u"Secret-Pw-4");
    const std::string log = LogText();
    ASSERT_NE(log.find("portal log marker"), std::string::npos) << "the log is where the test reads it";
    // "Pw%2D" catches a password logged in its encoded form; "checkpwd" and "commonReg" would give
    // away a logged form body, and "cipherCode" a logged request address.
    for (const char* secret : {"Secret", "Pw%2D", "cipherCode", "checkpwd", "commonReg"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

} // namespace
} // namespace oxa::test
