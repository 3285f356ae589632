/*
 * Builds and sends the forum and portal requests. A question goes from PostForumThread through
 * ThreadBody, which digests the password and signs the form, and leaves as OEM code page bytes. A
 * signed-in page goes from OpenUrlBySingleSignOn through SignOnRequest, whose XML is encrypted and
 * placed in the address the browser opens. Both paths check the configured hosts before they do
 * any work. The nick name lookup is a plain portal request whose XML answer is read by element
 * name.
 */
#include "cloud/ForumPortal.h"

#include "host/PortalApi.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/Time.h>
#include <platform/kits/MD5Checksum.h>

#include <string>

namespace {

constexpr int kForumPort = 80;
constexpr int kPortalPort = 443;

} // namespace

namespace forum {

// The digest depends on the code page: text outside ASCII would give another value in UTF-8.
// PostForumThread converts the form with the same code page, so both are based on the same bytes.
// Lower case matters because the password digest is itself part of the signed text.
CString Digest(const CString& strText)
{
    const std::string bytes = platform::ToBytes(strText.str(), CP_OEMCP);
    CString strDigest =
        CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    strDigest.MakeLower();
    return strDigest;
}

// The parts are joined without separators and the month and day are padded to two digits. Author
// "ann", digest "d", 2024, 3, 5 and secret "s" give "annd2024-03-05s".
CString SignatureSource(const CString& strAuthor, const CString& strPasswordDigest, int nYear, int nMonth, int nDay,
                        const CString& strSecret)
{
    CString strSource;
    strSource.Format(u"%s%s%d-%02d-%02d%s", strAuthor.GetString(), strPasswordDigest.GetString(), nYear, nMonth, nDay,
                     strSecret.GetString());
    return strSource;
}

CString ThreadBody(const ThreadPost& post, const CString& strSecret)
{
    // Computed once, because the same digest is both the password field and a part of the
    // signature.
    const CString strDigest = Digest(post.strPassword);
    CString strBody;
    strBody.Format(u"id=openapi:thread&action=post&fid=%d&typeid=%d&author=%s", kBoardId, kThreadType,
                   portal::FormValue(post.strAuthor).GetString());
    strBody += u"&password=" + strDigest;
    strBody += u"&subject=" + portal::FormValue(post.strSubject);
    strBody += u"&message=" + portal::FormValue(post.strMessage) + u"\r\n[" + post.strPlatform + u" V" +
               post.strVersion + u"]";
    // The signature covers the author as typed, while the form carries the encoded one. Signing
    // the encoded text would change the result for names with special characters.
    strBody +=
        u"&sign=" + Digest(SignatureSource(post.strAuthor, strDigest, post.nYear, post.nMonth, post.nDay, strSecret));
    return strBody;
}

// The ampersand is already escaped because the address goes into the XML of SignOnRequest as it
// stands. The split only tests for a host; the address itself uses the whole setting.
CString BoardAddress()
{
    const host::HostPort forum = host::SplitHostPort(host::ForumHost(), kForumPort);
    if (forum.strHost.IsEmpty())
        return CString();
    CString strAddress;
    strAddress.Format(u"http://%s/forum.php?mod=forumdisplay&amp;fid=%d", host::ForumHost().GetString(), kBoardId);
    return strAddress;
}

// Undoes the XML escaping for direct use: "&amp;fid=587" becomes "&fid=587". An empty address
// stays empty.
CString BoardPage()
{
    CString strPage = BoardAddress();
    strPage.Replace(u"&amp;", u"&");
    return strPage;
}

CString SignOnRequest(const CString& strAccount, const CString& strPassword, const CString& strTarget)
{
    // Escaping every markup character (not only "&") keeps the target one value.
    const CString strRelay = strTarget.IsEmpty() ? BoardAddress() : host::XmlEscaped(strTarget);
    CString strXml = u"<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<data>\r";
    strXml += u"<attr name=\"userAccount\">" + portal::FormValue(strAccount) + u"</attr><attr name=\"password\">" +
              portal::FormValue(strPassword) + u"</attr>\r";
    strXml += u"<attr name=\"relayState\">" + strRelay + u"</attr>\r";
    strXml += u"</data>\r</request>";
    return strXml;
}

// Also serves OpenUrlBySingleSignOn as a test for a configured server, called with an empty
// cipher. The cipher is appended without form encoding, unlike the short name and the vector.
CString SignOnAddress(const CString& strCipher)
{
    const CString strServer = portal::ApiServer();
    if (host::SplitHostPort(strServer, kPortalPort).strHost.IsEmpty())
        return CString();
    return u"https://" + strServer + u"/api/login.do?shortName=" + portal::FormValue(host::PortalShortName()) +
           u"&iv=" + portal::FormValue(host::ProgramAesIv()) + u"&cipherCode=" + strCipher;
}

} // namespace forum

CString PostForumThread(CString strAuthor, CString strPassword, CString strSubject, CString strMessage,
                        CString strPlatform)
{
    const host::HostPort forum = host::SplitHostPort(host::ForumHost(), kForumPort);
    if (forum.strHost.IsEmpty())
        return CString();
    CVantorWTS wts;
    // The local date goes into the signature, so the computer's clock affects the value sent.
    const CTime now = CTime::GetCurrentTime();
    const forum::ThreadPost post{strAuthor,     strPassword,    strSubject,
                                 strMessage,    strPlatform,    wts.GetAppVersionInfo(nullptr),
                                 now.GetYear(), now.GetMonth(), now.GetDay()};
    // Kept in a named variable so that the buffer lives until the request below has finished with
    // it.
    const std::string bytes = platform::ToBytes(forum::ThreadBody(post, host::ForumSignSecret()).str(), CP_OEMCP);
    CString strReply;
    wts.PostRequestAndGetResponse(forum.strHost, u"/plugin.php?", host::BytesInStorage(bytes),
                                  static_cast<int>(bytes.size()), strReply, 0, forum.nPort);
    return strReply;
}

// Each condition that can stop the call is tested before the account data is put into a request
// and encrypted.
void OpenUrlBySingleSignOn(CString strAccount, CString strPassword, CString strTarget)
{
    if (!strTarget.IsEmpty() && !platform::IsWebAddress(strTarget.str()))
        return;
    if (strTarget.IsEmpty() && forum::BoardAddress().IsEmpty())
        return;
    if (forum::SignOnAddress(CString()).IsEmpty())
        return;
    CVantorWTS wts;
    const CString strCipher = wts.AESEncryption(forum::SignOnRequest(strAccount, strPassword, strTarget),
                                                host::ProgramAesKey(), host::ProgramAesIv(), 1);
    if (strCipher.IsEmpty())
        return;
    wts.OpenUrl(forum::SignOnAddress(strCipher));
}

CString QueryPortalUserNick(CString strAccount, CString& strLastLogin)
{
    const CString strReply =
        portal::Request(u"getUserNick", {{u"userName", strAccount}, {u"source", host::PortalNickSource()}});
    // Tested before anything is stored, so a refused request leaves the caller's strLastLogin as
    // it was.
    if (GetXmlReturnCode(strReply) != u"0")
        return CString();
    strLastLogin = GetXmlElementText(strReply, CString(), u"lastLoginTime");
    return GetXmlElementText(strReply, CString(), u"nickName");
}
