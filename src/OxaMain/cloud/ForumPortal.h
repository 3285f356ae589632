// The maker's forum and portal as the check-up and notice screens reach them: a
// question posted as a forum thread, a page opened already signed in, the
// account's nick name, and the plain-text reading of the portal's answers. They
// keep no state, show nothing and block the calling thread for their exchange.
#pragma once

#include <platform/CString.h>

// The forum's answer to a new thread ([OnlineServices] ForumHost, "/plugin.php?");
// empty when nothing came back or no forum is set.
CString PostForumThread(CString strAuthor, CString strPassword, CString strSubject, CString strMessage,
                        CString strPlatform);
// Opens the target (empty: the forum board) in the browser through the portal's
// sign-on page. Nothing opens without a portal server, for a target that is not
// an http(s) address, or when the cipher cannot be made.
void OpenUrlBySingleSignOn(CString strAccount, CString strPassword, CString strTarget);
// The account's nick name at the portal, its last login time into strLastLogin;
// empty (strLastLogin unchanged) unless the portal answers returnCode "0".
CString QueryPortalUserNick(CString strAccount, CString& strLastLogin);
// The text after the first "<element>" (or "<attrName="value">" when attrName is
// given) up to the next "<", as it stands; empty when either is missing.
CString GetXmlElementText(CString strXml, CString strAttrName, CString strValue);

namespace forum {

// The forum's board and thread type of the questions.
inline constexpr int kBoardId = 587;
inline constexpr int kThreadType = 141;

// Lower-case hexadecimal MD5 of the text's bytes in the OEM code page.
CString Digest(const CString& strText);
// author + password digest + "yyyy-mm-dd" + secret: what the thread's "sign" digests.
CString SignatureSource(const CString& strAuthor, const CString& strPasswordDigest, int nYear, int nMonth, int nDay,
                        const CString& strSecret);

struct ThreadPost {
    CString strAuthor;
    CString strPassword;
    CString strSubject;
    CString strMessage;
    CString strPlatform;
    CString strVersion;
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
};
// The thread's form; the message's trailer (CR LF, "[platform Vversion]") is not encoded.
CString ThreadBody(const ThreadPost& post, const CString& strSecret);

// "http://<forum host>/forum.php?mod=forumdisplay&amp;fid=587"; empty without a forum host.
CString BoardAddress();
// The same page as the browser opens it ("&" plain); empty without a forum host.
CString BoardPage();
// The sign-on document: account and password form-encoded, the target XML-escaped.
CString SignOnRequest(const CString& strAccount, const CString& strPassword, const CString& strTarget);
// "https://<portal server>/api/login.do?shortName=…&iv=…&cipherCode=<cipher>"; empty without a server.
CString SignOnAddress(const CString& strCipher);

// The forum's JSON answer to a thread: "type", "msg" and "url" as texts.
struct ForumPostReply {
    CString strType;
    CString strMsg;
    CString strUrl;

    // Neither "error" nor empty.
    bool Succeeded() const;
    // What the user is told when it did not succeed.
    CString FailureText() const;
    // The failure text in a box ("信息提示", warning, one button, no parent).
    void ShowFailure() const;
};
// An answer that is no JSON object gives empty members.
ForumPostReply ReadForumPostReply(const CString& strAnswer);

} // namespace forum
