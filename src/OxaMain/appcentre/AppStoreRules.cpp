/*
 * Builds an app record from the store's data text, adds it to the user's app list and composes the
 * address of the store page. AddStoreApp leads: it checks the icon's name, copies the picture into
 * the icon folder, has FillStoreRecord read the fields and hands the record to the list's writer.
 * StorePageAddress stands apart and works from the settings alone.
 */
#include "appcentre/AppStoreRules.h"

#include "appcentre/AppIcons.h"
#include "appcentre/UserAppList.h"
#include "cloud/ForumPortal.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

#include <platform/FileSystem.h>

#include <algorithm>

namespace appstore {

CString DataElement(const CString& strData, const char16_t* element)
{
    return GetXmlElementText(strData, CString(), CString(element));
}

int LeadingNumber(const CString& strText)
{
    int nValue = 0;
    // Stops at the first character that is no digit: "640px" gives 640, "-5" gives 0.
    for (int i = 0; i < strText.GetLength() && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        // Tested before the multiplication, so the result stays at or below 1000000009 and fits an
        // int. "1234567890" stops after nine digits and gives 123456789.
        if (nValue > 100000000)
            break;
        nValue = nValue * 10 + (strText[i] - u'0');
    }
    return nValue;
}

void FillStoreRecord(const CString& strData, const CString& strIconName, CFuncInfo& info)
{
    // Fields not assigned here keep what the caller's record held.
    const CString strCode = DataElement(strData, u"appCode");
    info.FuncCode = strCode;
    info.productId = strCode;
    info.productCode = strCode;
    info.FuncName = DataElement(strData, u"appName");
    info.Desc = DataElement(strData, u"summary");
    info.SmallIcon = strIconName;
    info.BigIcon = strIconName;
    // The third flag is "1", so appcentre::ShowsInCentre lists the app.
    info.FuncSite = u"0|0|1|0|0|0|0|0";
    info.FuncURL = DataElement(strData, u"url");
    info.IsApply = 1;
    info.IsUse = 1;
    info.m_bFromStore = 1;
    info.Width = LeadingNumber(DataElement(strData, u"initWidth"));
    info.Height = LeadingNumber(DataElement(strData, u"initHeight"));
    // 46 by 46 gives 3, 45 by 600 gives 4. A missing size reads as 0 and so gives 4 too.
    info.FuncStyle = info.Width > 45 && info.Height > 45 ? 3 : 4;
}

CString StoreIconName(const CString& strIconPath)
{
    // An absent separator gives -1, so the larger value is the last separator of either kind; with
    // neither, the whole text is kept.
    const int nCut = std::max(strIconPath.ReverseFind(u'\\'), strIconPath.ReverseFind(u'/'));
    return appicons::IconFileName(strIconPath.Mid(nCut + 1));
}

int AddStoreApp(const CString& strWorkPath, const CString& strData, const CString& strIconPath, CFuncInfo& info)
{
    const CString strIconName = StoreIconName(strIconPath);
    if (!strIconName.IsEmpty()) {
        const CString strFolder = appicons::IconFolder(strWorkPath);
        SHCreateDirectoryEx(nullptr, strFolder, nullptr);
        // A failed copy leaves the tile without its picture, as before.
        CopyFile(strIconPath, strFolder + u"\\" + strIconName, FALSE);
    }
    FillStoreRecord(strData, strIconName, info);
    return userapps::FuncInfoToStrings(userapps::UserAppFile(strWorkPath), &info, 0);
}

CString StorePageAddress()
{
    const CString strBase = host::ReadServiceAddress(u"AppStoreAddress");
    if (strBase.IsEmpty())
        return CString();
    CString strCode = host::ReadSystemSetting(u"OnlineServices", u"AppStoreClientCode", u"", 128);
    strCode.Trim();
    // An address that already carries a query is continued with "&" instead of opening a second
    // "?".
    return strBase + (strBase.Find(u'?') >= 0 ? u"&client=" : u"?client=") + CVantorWTS().URLEncode(strCode) +
           u"&ver=2.0";
}

} // namespace appstore
