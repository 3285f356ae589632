// The lost-password mail's texts.
#include "cloud/LostPasswordRules.h"

#include <sys/random.h>

namespace lostpwd {

namespace {

constexpr const char16_t* kParagraphStart =
    u"<p class=MsoNormal><span style='font-size:10.0pt;font-family:宋体;color:black'>";
constexpr const char16_t* kParagraphEnd = u"<o:p></o:p></span></p>";

CString Paragraph(const CString& strText)
{
    return CString(kParagraphStart) + strText + kParagraphEnd;
}

} // namespace

CString MailAddress(const CString& strRecorded, const CString& strQqDomain)
{
    if (strRecorded.Find(u'@') >= 0)
        return strRecorded;
    return strRecorded + u"@" + strQqDomain;
}

CString MailSubject(const CString& strTitle)
{
    return strTitle + u"客服中心！";
}

CString PasswordLine(const CString& strName, const CString& strPassword)
{
    return strName + u" 的密码是：\"" + strPassword + u"\"\r\n";
}

// Builds the HTML in reading order: greeting, password line, advice to change the password with
// the service number, and a note not to reply. Each call to Paragraph closes its own tags, so
// paragraphs can be added or moved independently.
CString MailBody(const CString& strTitle, const CString& strPasswordLine, const CString& strServiceQq)
{
    CString body(u"<html><body lang=ZH-CN link=blue vlink=purple style='text-justify-trim:punctuation'>"
                 u"<div class=Section1>");
    body += Paragraph(u"尊敬的" + strTitle + u"用户：");
    body += Paragraph(u"您好！");
    body += Paragraph(u"您的" + strTitle + u"登陆密码如下：");
    body += Paragraph(strPasswordLine + u" 。");
    body += Paragraph(CString(u"请登录后在\"设置\"菜单\"用户管理\"中修改用户密码！如有任何问题，请加企业QQ：") +
                      strServiceQq + u",由客服人员为您处理。");
    body += u"<p class=MsoNormal><span lang=EN-US><o:p>&nbsp;</o:p></span></p>";
    body += Paragraph(u"此邮件为系统自动发送，请不要回复！");
    body += u"</div></body></html>";
    return body;
}

// Returns ten random characters, or an empty text when the system gives no full block of random
// bytes. RunSend treats the empty text as a failure and mails nothing.
CString TemporaryPassword()
{
    // Leaves out characters that are easily confused when copied from a mail, such as 0 and O or 1
    // and l.
    static constexpr char16_t kAlphabet[] = u"ABCDEFGHJKMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    // The 1 taken off is the terminating zero, which leaves 55 characters.
    constexpr unsigned kSize = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
    CString password;
    // One block of 16 bytes usually suffices; if too many are dropped, another is fetched.
    while (password.GetLength() < 10) {
        unsigned char b[16];
        if (::getrandom(b, sizeof b, 0) != static_cast<ssize_t>(sizeof b))
            return CString();
        for (unsigned char c : b) {
            // Bytes past the last whole round of the alphabet are dropped: no letter is likelier.
            if (c < 256 - 256 % kSize && password.GetLength() < 10)
                password += kAlphabet[c % kSize];
        }
    }
    return password;
}

} // namespace lostpwd
