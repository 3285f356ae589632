/*
 * Reads the version file into a notice and derives from it the names and addresses the update
 * check works with. Elements are looked up by name from the first child, so their order is free.
 */
#include "shell/UpgradeCheck.h"

#include "host/TextRequests.h"

#include <platform/kits/Markup.h>

namespace shell {

BOOL ReadVersionNotice(const CString& strText, VersionNotice& notice)
{
    // Cleared first, so a notice used twice keeps nothing of the earlier text.
    notice = VersionNotice();
    CMarkup xml;
    if (!xml.SetDoc(strText))
        return FALSE;
    xml.ResetPos();
    // XML without "ver" still answers TRUE with empty fields; the caller stops at the empty new
    // version.
    if (!xml.FindElem() || !xml.IntoElem() || !xml.FindElem(u"ver"))
        return TRUE;
    const auto child = [&xml](const char16_t* name) {
        xml.ResetChildPos();
        return xml.FindChildElem(name) ? xml.GetChildData() : CString();
    };
    notice.strOld = child(u"old");
    notice.strNew = child(u"new");
    notice.strFileName = child(u"filename");
    notice.strLink = child(u"link");
    notice.strDescription = child(u"description");
    return TRUE;
}

BOOL IsPlainFileName(const CString& strName)
{
    if (strName.IsEmpty() || strName.Find(u"..") >= 0)
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const char16_t c = strName[i];
        if (c == u'/' || c == u'\\' || c == u':' || c < 0x20)
            return FALSE;
    }
    return TRUE;
}

CString InstallerFileName(const VersionNotice& notice)
{
    CString strName = notice.strFileName;
    strName.Trim();
    if (strName.IsEmpty())
        strName = notice.strLink.Mid(notice.strLink.ReverseFind(u'/') + 1);
    if (strName.IsEmpty())
        return CString();
    // The version goes before the ending, so "setup.exe" becomes "setup4.10.0.0.exe".
    const int cut = strName.GetLength() > 4 ? strName.GetLength() - 4 : 0;
    // The cut is four characters from the end, not at the dot: "x.html" becomes "x.4.10.0.0html".
    // A name of four characters or fewer gets the version in front.
    strName = strName.Left(cut) + notice.strNew + strName.Mid(cut);
    // Tested after joining, because the version text comes from the file too.
    return IsPlainFileName(strName) ? strName : CString();
}

CString WithoutLastPart(const CString& strVersion)
{
    const int dot = strVersion.ReverseFind(u'.');
    return dot < 0 ? strVersion : strVersion.Left(dot);
}

CString ServiceFileAddress(const char16_t* key, const char16_t* path)
{
    const CString strBase = host::ReadServiceAddress(key);
    return strBase.IsEmpty() ? CString() : strBase + path;
}

} // namespace shell
