// The app list over the XML kit: documents are loaded whole, walked by element
// name and saved whole (the kit writes a new file and renames it over the old).
#include "appcentre/UserAppList.h"

#include <platform/kits/Markup.h>

namespace userapps {
namespace {

// The elements of one service in the file's order, with the index of the text
// that fills each; -1 is a counter that always starts at "0".
struct ServiceElement {
    const char16_t* name;
    int nText;
};
constexpr ServiceElement kServiceElements[] = {
    {u"FuncCode", 0},      {u"FuncName", 1},     {u"FuncId", 36},      {u"FuncType", 2},     {u"STORE_ID", 27},
    {u"ShelfId", 28},      {u"productType", 29}, {u"productId", 30},   {u"productCode", 31}, {u"orderUrl", 32},
    {u"storeUrl", 33},     {u"priceLabel", 34},  {u"FuncSite", 35},    {u"Desc", 3},         {u"SmallIcon", 4},
    {u"BigIcon", 5},       {u"FuncStyle", 6},    {u"FuncURL", 7},      {u"Width", 8},        {u"Height", 9},
    {u"ResCode", 10},      {u"IsNormal", 11},    {u"IsNetStore", 12},  {u"IsApply", 13},     {u"IsUse", 14},
    {u"OrderNo", 15},      {u"Price", 16},       {u"ReleaseDate", 17}, {u"StartDate", 18},   {u"ExpireDate", 19},
    {u"LimitVersion", 20}, {u"IsRecommend", 21}, {u"UseCount", -1},    {u"TotalUsers", 22},  {u"TotalComments", 23},
    {u"Rating", 24},       {u"Version", 25},     {u"IsHot", -1},       {u"Remark", 26}};

// What the switch and the installed test read of each service before IsUse is theirs.
constexpr std::initializer_list<const char16_t*> kSwitchElements = {u"FuncCode", u"FuncName", u"FuncSite",
                                                                    u"BigIcon", u"IsUse"};

CString Number(int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    return strText;
}

CString Decimal(float fValue)
{
    CString strText;
    strText.Format(u"%.02lf", static_cast<double>(fValue));
    return strText;
}

// The text of the current element's child of that name, wherever it stands.
CString AnyChildText(CMarkup& xml, const char16_t* name, bool& present)
{
    xml.ResetChildPos();
    present = xml.FindChildElem(name);
    return present ? xml.GetChildData() : CString();
}

} // namespace

CString UserAppFile(const CString& strWorkPath)
{
    return strWorkPath + u"\\SysCfg\\UserApp.xml";
}

int ForEachService(const CString& strFile, std::initializer_list<const char16_t*> names, const ServiceVisit& visit)
{
    CMarkup xml;
    if (!xml.Load(strFile) || !xml.FindElem())
        return -1;
    xml.IntoElem();
    if (!xml.FindElem(u"serviceList"))
        return 1;
    xml.IntoElem();
    CStringArray arrTexts;
    while (xml.FindElem(u"service")) {
        arrTexts.RemoveAll();
        for (const char16_t* name : names)
            arrTexts.Add(xml.FindChildElem(name) ? xml.GetChildData() : CString());
        if (!visit(arrTexts, xml))
            break;
    }
    return 1;
}

int SetServiceUse(const CString& strFile, const CString& strCode, int nUse)
{
    CMarkup xml;
    if (!xml.Load(strFile) || !xml.FindElem())
        return -1;
    xml.IntoElem();
    if (!xml.FindElem(u"serviceList"))
        return 0;
    xml.IntoElem();
    while (xml.FindElem(u"service")) {
        // The children before IsUse are read in the file's order, each after the one before.
        const CString strFound = xml.FindChildElem(u"FuncCode") ? xml.GetChildData() : CString();
        for (const char16_t* name : {u"FuncName", u"FuncSite", u"BigIcon"})
            xml.FindChildElem(name);
        const bool bIsUse = xml.FindChildElem(u"IsUse");
        if (strFound != strCode)
            continue;
        // Only a service that has its IsUse element can be switched.
        if (!bIsUse)
            return 0;
        xml.SetChildData(Number(nUse));
        return xml.Save(strFile) ? 0 : -1;
    }
    return 0;
}

int IsServiceInstalled(const CString& strFile, const CString& strCode)
{
    int nFound = 0;
    ForEachService(strFile, kSwitchElements, [&](const CStringArray& arrTexts, CMarkup&) {
        if (arrTexts[0] == strCode) {
            nFound = 1;
            return false;
        }
        return true;
    });
    return nFound;
}

void FuncInfoTexts(const CFuncInfo& info, CStringArray& arrTexts)
{
    const CString texts[kFuncTextCount] = {
        info.FuncCode,
        info.FuncName,
        info.FuncType,
        info.Desc,
        info.SmallIcon,
        info.BigIcon,
        Number(info.FuncStyle),
        info.FuncURL,
        Number(info.Width),
        Number(info.Height),
        info.ResCode,
        Number(info.IsNormal),
        Number(info.IsNetStore),
        Number(info.IsApply),
        Number(info.IsUse),
        info.OrderNo,
        Decimal(info.Price),
        info.ReleaseDate,
        info.StartDate,
        info.ExpireDate,
        info.LimitVersion,
        Number(info.IsRecommend),
        Number(info.TotalUsers),
        Number(info.TotalComments),
        Decimal(info.Rating),
        info.Version,
        info.Remark,
        info.STORE_ID,
        info.ShelfId,
        info.productType,
        info.productId,
        info.productCode,
        info.orderUrl,
        info.storeUrl,
        info.priceLabel,
        info.FuncSite,
        Number(info.FuncId),
    };
    arrTexts.RemoveAll();
    for (const CString& strText : texts)
        arrTexts.Add(strText);
}

int MergeUserApp(const CString& strFile, const CStringArray& arrTexts, AppKey key)
{
    if (arrTexts.GetSize() < kFuncTextCount)
        return 0;
    CMarkup xml;
    if (!xml.Load(strFile) || !xml.FindElem())
        return 0;
    xml.IntoElem();
    // Without a list there is nowhere to put the entry: it is dropped.
    if (!xml.FindElem(u"serviceList"))
        return 1;
    const char16_t* keyElement = key == AppKey::Code ? u"FuncCode" : u"FuncName";
    const CString& strKey = arrTexts[key == AppKey::Code ? 0 : 1];
    xml.IntoElem();
    while (xml.FindElem(u"service")) {
        bool present = false;
        const CString strListed = AnyChildText(xml, keyElement, present);
        if (present && strListed == strKey)
            return 1;
    }
    xml.ResetMainPos();
    if (!xml.AddElem(u"service"))
        return 0;
    xml.IntoElem();
    for (const ServiceElement& element : kServiceElements)
        xml.AddElem(element.name, element.nText < 0 ? CString(u"0") : arrTexts[element.nText]);
    return xml.Save(strFile) ? 1 : 0;
}

int FuncInfoToStrings(const CString& strFile, const CFuncInfo* pInfo, int nSelector)
{
    if (pInfo == nullptr)
        return 0;
    CStringArray arrTexts;
    FuncInfoTexts(*pInfo, arrTexts);
    return MergeUserApp(strFile, arrTexts, nSelector != 0 ? AppKey::Code : AppKey::Name);
}

} // namespace userapps
