// The forum thread, the single sign-on, the nick name and the reading of the
// forum's and portal's answers.
#include "PortalStandIns.h"

#include "cloud/ForumPortal.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"

#include <Widgetry/VantorWTS.h>
#include <platform/Process.h>
#include <platform/Time.h>

#include <httplib.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Pages handed to the browser are kept.
class ForumPortal : public PortalFixture {
  protected:
    // Takes the place of the browser: an address the code under test opens lands in m_opened, and
    // the true returned counts as a successful open.
    void SetUp() override
    {
        PortalFixture::SetUp();
        platform::SetShellOpenHook([this](const CString& path) {
            m_opened.push_back(Utf8Of(path));
            return true;
        });
    }
    // The hook captures this fixture, so it has to be taken off before the fixture is gone.
    void TearDown() override { platform::SetShellOpenHook({}); }
    std::vector<std::string> m_opened;
};

// MD5 of "pw", lower-case.
constexpr char kPwDigest[] = "8fe4c11451281c094a6578e6ddbf5eed";

TEST_F(ForumPortal, SignatureCoversTheAuthorsOemBytesAndTheBodyKeepsItsTrailerRaw)
{
    // The author, subject and message are form-encoded from UTF-8: a space becomes +, the question
    // mark %3F and the line break %0D%0A. The trailer with product and version goes in after that,
    // with its line break and brackets as they are. The password travels as its MD5 digest.
    forum::ThreadPost post{u"店主", u"pw", u"进货 单?", u"第一行\r\n第二行", u"PC", u"1.2.3.4", 2026, 3, 7};
    EXPECT_EQ(Utf8Of(forum::Digest(u"pw")), kPwDigest);
    // Author, digest, date and secret are run together without separators. Month and day are
    // padded to two digits, so 3 and 7 give 03-07.
    EXPECT_EQ(Utf8Of(forum::SignatureSource(u"店主", u"d", 2026, 3, 7, u"s")), "店主d2026-03-07s");
    // The digest of the source in GBK bytes (B5EA D6F7 for the author), not of its UTF-8.
    EXPECT_EQ(Utf8Of(forum::ThreadBody(post, u"sig-secret-0123456789")),
              std::string("id=openapi:thread&action=post&fid=587&typeid=141&author=%E5%BA%97%E4%B8%BB") +
                  "&password=" + kPwDigest + "&subject=%E8%BF%9B%E8%B4%A7+%E5%8D%95%3F" +
                  "&message=%E7%AC%AC%E4%B8%80%E8%A1%8C%0D%0A%E7%AC%AC%E4%BA%8C%E8%A1%8C\r\n[PC V1.2.3.4]" +
                  "&sign=b3584106e502a23f09984f2d2017a64d");
}

TEST_F(ForumPortal, PostForumThreadPostsToThePluginAndReturnsTheAnswer)
{
    m_web.Answer(R"({"type":"success","url":"http://f/t/1"})");
    // Taken before the call so that, with the time taken after it, both days the signature may
    // have used are known.
    const CTime before = CTime::GetCurrentTime();
    const CString answer = PostForumThread(u"店主", u"pw", u"标题", u"内容", u"PC");
    EXPECT_EQ(Utf8Of(answer), R"({"type":"success","url":"http://f/t/1"})");
    const auto requests = m_web.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/plugin.php");
    httplib::Params form;
    // Undoes the form encoding, so the fields below are compared as plain text.
    httplib::detail::parse_query_text(requests[0].body, form);
    EXPECT_EQ(form.find("author")->second, "店主");
    EXPECT_EQ(form.find("password")->second, kPwDigest);
    EXPECT_EQ(form.find("fid")->second, "587");
    EXPECT_EQ(form.find("typeid")->second, "141");
    const std::string message = form.find("message")->second;
    // Found at position 0, so the message starts with this. The version after the V belongs to the
    // running build, so only the text around it is checked.
    EXPECT_EQ(message.rfind("内容\r\n[PC V", 0), 0u) << message;
    EXPECT_EQ(message.back(), ']');
    // The sign is today's (the day before or after, should the call cross midnight).
    const CTime after = CTime::GetCurrentTime();
    std::vector<std::string> signs;
    // Usually both days are the same and the two signatures equal. They differ only when midnight
    // passes during the call, and then either one is right.
    for (const CTime& day : {before, after})
        signs.push_back(Utf8Of(forum::Digest(forum::SignatureSource(
            u"店主", TextOf(kPwDigest), day.GetYear(), day.GetMonth(), day.GetDay(), u"sig-secret-0123456789"))));
    EXPECT_TRUE(form.find("sign")->second == signs[0] || form.find("sign")->second == signs[1]);

    m_web.Answer("refused", 403);
    EXPECT_TRUE(PostForumThread(u"a", u"b", u"c", u"d", u"PC").IsEmpty()) << "only a 200 answer counts";
    Configure(PortalServer(), "");
    EXPECT_TRUE(PostForumThread(u"a", u"b", u"c", u"d", u"PC").IsEmpty());
    // The accepted post and the refused one. The third call had no host to go to and returned
    // before sending.
    EXPECT_EQ(m_web.Requests().size(), 2u) << "no forum host, no request";
}

TEST_F(ForumPortal, SignOnDocumentEscapesTheTargetAndDefaultsToTheBoard)
{
    // Account and password are URL-encoded inside the XML, a<&b becoming a%3C%26b and the space a
    // +, while the relay target is XML-escaped instead. Lines end in a bare carriage return, so
    // the comparison is exact to the byte.
    const std::string head = "<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<data>\r"
                             "<attr name=\"userAccount\">a%3C%26b</attr><attr name=\"password\">p+w</attr>\r"
                             "<attr name=\"relayState\">";
    const std::string tail = "</attr>\r</data>\r</request>";
    // An empty target is replaced by the board's page on the configured forum host, with its
    // ampersand escaped like that of a given target.
    const std::string board =
        "http://127.0.0.1:" + std::to_string(m_web.Port()) + "/forum.php?mod=forumdisplay&amp;fid=587";
    struct Case {
        const char16_t* target;
        std::string relay;
    };
    // The escaping does not look for entities already there: a target holding &amp; comes out as
    // &amp;amp;, so that reading the XML gives back exactly the text passed in.
    for (const Case& c : {Case{u"", board}, Case{u"http://h/p?a=1&b=2", "http://h/p?a=1&amp;b=2"},
                          Case{u"http://h/p?a=1&amp;b=2", "http://h/p?a=1&amp;amp;b=2"},
                          Case{u"http://h/\"x\"<y>'", "http://h/&quot;x&quot;&lt;y&gt;&apos;"}})
        EXPECT_EQ(Utf8Of(forum::SignOnRequest(u"a<&b", u"p w", c.target)), head + c.relay + tail) << c.relay;
}

TEST_F(ForumPortal, OpensThePortalsSignOnAddressWithTheEncipheredDocument)
{
    OpenUrlBySingleSignOn(u"店主&1", u"p<w", u"https://h/p?a=1&b=2");
    ASSERT_EQ(m_opened.size(), 1u);
    const std::string prefix =
        "https://" + PortalServer() + "/api/login.do?shortName=qormsb&iv=7f3a52d8%2Dc0e4%2D93&cipherCode=";
    ASSERT_EQ(m_opened[0].rfind(prefix, 0), 0u) << m_opened[0];
    // Passing true turns a bare + into a space, so a + in the cipher text survives only if the
    // address carries it percent-encoded.
    const std::string cipher = httplib::detail::decode_url(m_opened[0].substr(prefix.size()), true);
    CVantorWTS wts;
    // Deciphering and comparing with the plain document checks key, initial vector and content
    // together, without fixing the cipher text in the test.
    EXPECT_EQ(wts.AESDecryption(TextOf(cipher), u"PRQ47WNA-5803-LT", u"7f3a52d8-c0e4-93"),
              forum::SignOnRequest(u"店主&1", u"p<w", u"https://h/p?a=1&b=2"));
}

TEST_F(ForumPortal, OpensNothingWithoutAPortalOrForOtherThanAWebTarget)
{
    // Refused by their form: a local file, a script and an address with no scheme. Portal and
    // forum are both configured here, so nothing else stops them.
    for (const char16_t* target : {u"file:///etc/passwd", u"javascript:alert(1)", u"h/p"})
        OpenUrlBySingleSignOn(u"a", u"b", target);
    Configure("", ForumHost());
    OpenUrlBySingleSignOn(u"a", u"b", u"");
    OpenUrlBySingleSignOn(u"a", u"b", u"https://h/p");
    // With the portal back but no forum host, an empty target has no board to fall back on. A
    // target of its own does not need the forum, as the last call shows.
    Configure(PortalServer(), "");
    OpenUrlBySingleSignOn(u"a", u"b", u""); // no board to default to
    EXPECT_TRUE(m_opened.empty());
    OpenUrlBySingleSignOn(u"a", u"b", u"https://h/p");
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(ForumPortal, NickNameComesOnlyWithReturnCodeZero)
{
    m_portal.Answer(
        "<r><returnCode>0</returnCode><nickName>小王</nickName><lastLoginTime>2026-01-02 08:00</lastLoginTime></r>");
    // A marker value: the last login time may be written only when the query succeeds, and a
    // failed one must leave the caller's text alone.
    CString last = u"unchanged";
    EXPECT_EQ(Utf8Of(QueryPortalUserNick(u"店 主", last)), "小王");
    EXPECT_EQ(Utf8Of(last), "2026-01-02 08:00");
    const auto requests = m_portal.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/portal.do");
    EXPECT_EQ(requests[0].body, "action=getUserNick&userName=%E5%BA%97+%E4%B8%BB&source=Zerad");

    // A return code other than 0, a code of 0 that is nested a level too deep, and an empty
    // answer. The nick name is there in the first two and must still be ignored.
    for (const char* reply : {"<r><returnCode>1</returnCode><nickName>x</nickName></r>",
                              "<r><d><returnCode>0</returnCode></d><nickName>x</nickName></r>", ""}) {
        m_portal.Answer(reply);
        last = u"unchanged";
        EXPECT_TRUE(QueryPortalUserNick(u"a", last).IsEmpty()) << reply;
        EXPECT_EQ(Utf8Of(last), "unchanged") << reply;
    }
}

TEST_F(ForumPortal, XmlTextsByParserAndByTextSearch)
{
    // This one goes through the parser and wants returnCode as a child of the root element. Being
    // the root itself, or not being XML at all, gives an empty text.
    EXPECT_EQ(Utf8Of(GetXmlReturnCode(u"<r><returnCode>0</returnCode></r>")), "0");
    EXPECT_EQ(Utf8Of(GetXmlReturnCode(u"<returnCode>0</returnCode>")), "");
    EXPECT_EQ(Utf8Of(GetXmlReturnCode(u"returnCode 0")), "");

    struct Case {
        const char16_t* xml;
        const char16_t* attr;
        const char16_t* name;
        const char* text;
    };
    // This one searches the text: it needs no root element, takes the first match, minds upper and
    // lower case and leaves entities such as &amp; undecoded. A missing end tag gives an empty
    // text. With an attribute given, the element is found by that attribute's value instead of its
    // tag name.
    for (const Case& c : {
             Case{u"<r><nickName>王 &amp; 李</nickName></r>", u"", u"nickName", "王 &amp; 李"},
             Case{u"<nickName>a</nickName><nickName>b</nickName>", u"", u"nickName", "a"},
             Case{u"<r><nickName/></r>", u"", u"nickName", ""},
             Case{u"<r><nickName></nickName></r>", u"", u"nickName", ""},
             Case{u"<r><nickName>no end", u"", u"nickName", ""},
             Case{u"<r><NickName>x</NickName></r>", u"", u"nickName", ""},
             Case{u"<d><attr name=\"nickName\">小王</attr></d>", u"attr name", u"nickName", "小王"},
             Case{u"<d><attr name=\"nick\">x</attr></d>", u"attr name", u"nickName", ""},
         })
        EXPECT_EQ(Utf8Of(GetXmlElementText(c.xml, c.attr, c.name)), c.text) << Utf8Of(c.xml);
}

TEST_F(ForumPortal, ForumPostReplyDecidesAndWordsTheFailure)
{
    struct Case {
        const char* answer;
        bool succeeded;
        const char* url;
        const char* failure;
    };
    // Both "success" and "ok" succeed, with or without an address. An error adds its msg to the
    // wording, but a msg without any type is left out. Where neither field holds text, as with
    // empty strings, an object or array as value, or an answer that is no JSON object, the failure
    // is worded as a login or network problem.
    for (const Case& c : {
             Case{R"({"type":"success","url":"http://f/t/9"})", true, "http://f/t/9", ""},
             Case{R"({"type":"ok"})", true, "", ""},
             Case{R"({"type":"error","msg":"标题重复"})", false, "", "你的问题提交失败！标题重复"},
             Case{R"({"type":"error"})", false, "", "你的问题提交失败！"},
             Case{R"({"msg":"x"})", false, "", "你的问题提交失败！"},
             Case{R"({"type":"","msg":""})", false, "", "登录系统失败，请检查网络是否通畅！"},
             Case{"", false, "", "登录系统失败，请检查网络是否通畅！"},
             Case{"not json", false, "", "登录系统失败，请检查网络是否通畅！"},
             Case{R"(["error","x"])", false, "", "登录系统失败，请检查网络是否通畅！"},
             Case{R"({"type":{"a":1},"msg":[1]})", false, "", "登录系统失败，请检查网络是否通畅！"},
         }) {
        const forum::ForumPostReply reply = forum::ReadForumPostReply(TextOf(c.answer));
        EXPECT_EQ(reply.Succeeded(), c.succeeded) << c.answer;
        EXPECT_EQ(Utf8Of(reply.strUrl), c.url) << c.answer;
        // The failure text is looked at only for failed answers; nothing is laid down for it after
        // a success.
        if (!c.succeeded) {
            EXPECT_EQ(Utf8Of(reply.FailureText()), c.failure) << c.answer;
        }
    }
}

TEST_F(ForumPortal, ShippedSettingsReachNoServiceAndKeepTheBuildsNames)
{
    std::filesystem::copy_file(OXA_SHIPPED_SYSCFG,
                               std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Utf8Of(host::PortalShortName()), "qormsb");
    EXPECT_EQ(Utf8Of(host::PortalNickSource()), "Zerad");
    EXPECT_EQ(Utf8Of(host::ForumSignSecret()), "qmw_forum_sig_keyval");
    EXPECT_TRUE(host::ForumHost().IsEmpty());
    EXPECT_TRUE(host::PasswordRetrievalPage().IsEmpty());

    EXPECT_TRUE(PostForumThread(u"a", u"b", u"c", u"d", u"PC").IsEmpty());
    OpenUrlBySingleSignOn(u"a", u"b", u"");
    // An explicit web target is not enough either: the sign-on address is built on the portal
    // host.
    OpenUrlBySingleSignOn(u"a", u"b", u"https://h/p");
    CString last;
    EXPECT_TRUE(QueryPortalUserNick(u"a", last).IsEmpty());
    EXPECT_TRUE(m_opened.empty());
    // Both local servers are still listening, so these would show any request that went to them in
    // spite of the shipped settings.
    EXPECT_TRUE(m_web.Requests().empty());
    EXPECT_TRUE(m_portal.Requests().empty());
}

} // namespace
} // namespace oxa::test
