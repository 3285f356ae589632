/*
 * Turns the services of the app list into "|"-joined entry texts, and such an entry back into the
 * texts and flags of a tile. LoadEntries walks the list through userapps::ForEachService, drops
 * what ShowsInCentre refuses and puts each MakeEntry text into the on or the off list. SplitEntry
 * takes an entry apart again. Nothing is kept between calls.
 */
#include "appcentre/AppCentreRules.h"

#include "appcentre/UserAppList.h"
#include "framework/Utils.h"

#include <Widgetry/CoreListPanel.h>

namespace appcentre {

CString MakeEntry(const CString& strName, const CString& strCode, const CString& strIcon, const CString& strHot)
{
    CString strEntry;
    strEntry.Format(u"%s|%s|%s|%s", strName.GetString(), strCode.GetString(), strIcon.GetString(), strHot.GetString());
    return strEntry;
}

bool SplitEntry(const CString& strEntry, TileEntry& tile)
{
    CStringArray parts;
    // The count is checked before the first assignment, so a short entry leaves tile as it was.
    if (CUtils::SplitString(strEntry, u'|', parts) < 4)
        return false;
    tile.strName = parts[0];
    tile.strCode = parts[1];
    tile.strIcon = parts[2];
    tile.strMark = parts[3];
    return true;
}

bool ShowsInCentre(const CString& strFuncSite)
{
    if (strFuncSite.IsEmpty())
        return false;
    CStringArray flags;
    CUtils::SplitString(strFuncSite, u'|', flags);
    // "0|0|1|0" shows and "0|0|0" does not; "1|1" has no third flag and shows. The size test must
    // come first, as it keeps index 2 inside the array.
    return flags.GetSize() < 3 || flags[2] != u"0";
}

int LoadEntries(const CString& strFile, CStringArray& arrOn, CStringArray& arrOff)
{
    arrOn.RemoveAll();
    arrOff.RemoveAll();
    // These index texts in the order of the names passed below; change both together.
    enum { kCode, kName, kSite, kIcon, kUse, kHot };
    userapps::ForEachService(strFile, {u"FuncCode", u"FuncName", u"FuncSite", u"BigIcon", u"IsUse", u"IsHot"},
                             [&](const CStringArray& texts, CMarkup&) {
                                 // Only a use flag of exactly "0" goes to arrOff; an empty one
                                 // counts as on.
                                 if (ShowsInCentre(texts[kSite])) {
                                     const CString strEntry =
                                         MakeEntry(texts[kName], texts[kCode], texts[kIcon], texts[kHot]);
                                     (texts[kUse] == u"0" ? arrOff : arrOn).Add(strEntry);
                                 }
                                 return true;
                             });
    return static_cast<int>(arrOn.GetSize() + arrOff.GetSize());
}

bool IsBuiltInApp(const CString& strName)
{
    for (const char16_t* name : {u"打印模板设置", u"短信群发", u"网络备份", u"淘宝数据同步", u"备忘录"})
        if (strName == name)
            return true;
    return false;
}

DWORD TileFlags(const CString& strName, const CString& strMark, const CString& strSisterName)
{
    // The sister product's "2" replaces its own mark: marked "1" it still gets 4, not 8.
    const CString strShown = !strSisterName.IsEmpty() && strName == strSisterName ? CString(u"2") : strMark;
    DWORD flags = 0;
    if (strShown == u"1")
        flags |= CORELIST_NEW;
    else if (strShown == u"2")
        flags |= CORELIST_HOT;
    // Added to the mark's flag, not instead of it: a built-in app marked "2" gets 4 + 2 = 6.
    if (IsBuiltInApp(strName))
        flags |= CORELIST_SYSTEM;
    return flags;
}

} // namespace appcentre
