// The partner portal's sign-on: the request document, its cipher under the
// sign-on key and the program's vector, and the address handed to the browser.
#include "SmsStandIns.h"

#include "appcentre/PartnerPortalSignOn.h"

#include <Widgetry/VantorWTS.h>
#include <platform/Process.h>

#include <QUrl>
#include <QUrlQuery>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using PartnerPortalSignOn = SmsServicesFixture;

TEST_F(PartnerPortalSignOn, TheRequestEscapesItsValues)
{
    EXPECT_EQ(appcentre::SignOnRequest(u"店主", u"", u"https://p.example/a?x=1&y=<2>", 1700000000000),
              CString(u"<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<type>userLogin</type>\r<data>\r"
                      u"<attr name=\"userAccount\">店主</attr><attr name=\"password\"></attr>\r"
                      u"<attr name=\"relayState\">https://p.example/a?x=1&amp;y=&lt;2&gt;</attr>\r"
                      u"<attr name=\"time\">1700000000000</attr>\r<attr name=\"clientIp\"></attr></data></request>"));
    EXPECT_NE(appcentre::SignOnRequest(u"a", u"p&w<\"'", u"", 0).Find(u"p&amp;w&lt;&quot;&apos;"), -1);
}

TEST_F(PartnerPortalSignOn, TheBrowserGetsTheEncipheredRequest)
{
    std::vector<std::string> opened;
    platform::SetShellOpenHook([&opened](const CString& path) {
        opened.push_back(Utf8Of(path));
        return true;
    });
    OpenPartnerPortalBySingleSignOn(u"shop", u"p&w", u"https://p.example/fee");
    ASSERT_EQ(opened.size(), 1u);
    const QUrl url(QString::fromStdString(opened[0]));
    EXPECT_EQ(url.toString(QUrl::RemoveQuery).toStdString(), m_web.Base() + "/federation/commonservice/servicePortal.do");
    const QUrlQuery query(url);
    // A blank of the form encoding is "+".
    EXPECT_EQ(query.queryItemValue("partnerId", QUrl::FullyDecoded).toStdString(), "P+10");
    EXPECT_EQ(query.queryItemValue("alg").toStdString(), "0");
    EXPECT_EQ(query.queryItemValue("iv", QUrl::FullyDecoded).toStdString(), "7f3a52d8-c0e4-93");
    // "+" of the Base64 text is encoded, so the decoded value is the cipher itself.
    const QString cipher = query.queryItemValue("cipherCode", QUrl::FullyDecoded);
    CVantorWTS wts;
    const CString strPlain =
        wts.AESDecryption(CString(cipher.toStdU16String()), u"TVX52HMC-4017-QB", u"7f3a52d8-c0e4-93");
    EXPECT_NE(strPlain.Find(u"<attr name=\"password\">p&amp;w</attr>"), -1);
    EXPECT_NE(strPlain.Find(u"<attr name=\"relayState\">https://p.example/fee</attr>"), -1);

    // A key of the settings takes the build's place; no portal, nothing opened.
    Configure(true, "PortalSsoKey=KEY0123456789ABC\n");
    EXPECT_NE(appcentre::SignOnAddressFor(u"shop", u"p", u"x"), CString());
    Configure(false);
    opened.clear();
    OpenPartnerPortalBySingleSignOn(u"shop", u"p", u"https://p.example/fee");
    EXPECT_TRUE(opened.empty());
    platform::SetShellOpenHook({});
}

} // namespace
} // namespace oxa::test
