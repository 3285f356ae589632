/*
 * Picks single values out of small XML replies and escapes text that goes into such documents.
 * RootChildText parses the document properly, while TextAfterUpToTag only searches the characters.
 */
#include "host/PortalXml.h"

#include <platform/kits/Markup.h>

namespace {

CString RootChildText(const CString& strXml, const char16_t* name)
{
    CMarkup xml;
    // Each step moves the parser's position: to the root, inside it, then to its first child of
    // that name. A failing step ends the chain with an empty text.
    if (!xml.SetDoc(strXml) || !xml.FindElem() || !xml.IntoElem() || !xml.FindElem(name))
        return CString();
    return xml.GetData();
}

} // namespace

CString GetXmlStatus(CString strXml)
{
    return RootChildText(strXml, u"status");
}

CString GetXmlReturnCode(CString strXml)
{
    return RootChildText(strXml, u"returnCode");
}

namespace host {

CString XmlEscaped(const CString& strText)
{
    CString strOut;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // One pass over the input, so the "&" of an entity just written is not escaped again.
        switch (const char16_t c = strText[i]) {
        case u'&': strOut += u"&amp;"; break;
        case u'<': strOut += u"&lt;"; break;
        case u'>': strOut += u"&gt;"; break;
        case u'"': strOut += u"&quot;"; break;
        case u'\'': strOut += u"&apos;"; break;
        default: strOut += c; break;
        }
    }
    return strOut;
}

CString TextAfterUpToTag(const CString& strXml, const CString& strPattern)
{
    const int at = strXml.Find(strPattern);
    if (at < 0)
        return CString();
    const int start = at + strPattern.GetLength();
    // The pattern "code:" in "code:17<" gives start 5 and end 7, hence "17". Entities in the
    // result are not decoded.
    const int end = strXml.Find(u'<', start);
    if (end < 0)
        return CString();
    return strXml.Mid(start, end - start);
}

} // namespace host
