// Reading the forum's and the portal's answers.
#include "cloud/ForumPortal.h"

#include "host/PortalXml.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace forum {
namespace {

// Numbers and booleans are accepted as text too: 1 gives "1" and true gives "true". A missing,
// null, array or object member gives an empty text; asking jsoncpp for an array or object as a
// string would throw.
CString MemberText(const Json::Value& root, const char* name)
{
    const Json::Value& value = root[name];
    if (value.isString() || value.isNumeric() || value.isBool())
        return CString(platform::Utf8ToWide(value.asString()));
    return CString();
}

} // namespace

// Any type other than "error" counts as success, including one this program does not know.
bool ForumPostReply::Succeeded() const
{
    return !strType.IsEmpty() && strType != u"error";
}

CString ForumPostReply::FailureText() const
{
    // Both members are empty when the answer could not be read, which is reported as a network
    // problem. The forum's own message is added only for the type "error".
    if (strType.IsEmpty() && strMsg.IsEmpty())
        return u"登录系统失败，请检查网络是否通畅！";
    CString strText = u"你的问题提交失败！";
    if (strType == u"error")
        strText += strMsg;
    return strText;
}

void ForumPostReply::ShowFailure() const
{
    ShowMessageBox(u"信息提示", FailureText(), 48, 0, nullptr);
}

ForumPostReply ReadForumPostReply(const CString& strAnswer)
{
    const std::string text = platform::WideToUtf8(strAnswer.str());
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    ForumPostReply reply;
    // The object test is needed because looking up a member by name in an array or a plain value
    // throws in jsoncpp.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
        return reply;
    reply.strType = MemberText(root, "type");
    reply.strMsg = MemberText(root, "msg");
    reply.strUrl = MemberText(root, "url");
    return reply;
}

} // namespace forum

// With an empty attribute name, "nickName" searches for "<nickName>", so
// "<nickName>Ann</nickName>" gives "Ann". With "attr name" and "x" it searches for <attr
// name="x">.
CString GetXmlElementText(CString strXml, CString strAttrName, CString strValue)
{
    CString strPattern;
    if (strAttrName.IsEmpty())
        strPattern.Format(u"<%s>", strValue.GetString());
    else
        strPattern.Format(u"<%s=\"%s\">", strAttrName.GetString(), strValue.GetString());
    return host::TextAfterUpToTag(strXml, strPattern);
}
